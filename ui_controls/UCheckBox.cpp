// UCheckBox.cpp - CUCheckBox: the check box strips, read from the skin folder on first use.
#include "UCheckBox.h"

#include "UISkin.h"

namespace Tembra {

CTbImage CUCheckBox::sm_imgBox;
CTbImage CUCheckBox::sm_imgBoxS;

CUCheckBox::CUCheckBox()
{
    CUImgButton::SetType(3, 0, FALSE);
    SetCheckBoxStyle(FALSE, FALSE, FALSE);
}

CUCheckBox::~CUCheckBox() {}

void CUCheckBox::SetCheckBoxStyle(BOOL smallBox, BOOL textLeft, BOOL fit)
{
    CTbImage& strip = smallBox ? sm_imgBoxS : sm_imgBox;
    if (strip.IsEmpty()) LoadSkinImage(strip, smallBox ? "checkbox_small.png" : "checkbox.png");
    m_pImgStrip = &strip;
    m_nCellWidth = m_nCellHeight = smallBox ? 15 : 18;
    m_nArrange = textLeft ? 1 : 0;
    if (fit && GetSafeHwnd()) CalcFixSize(0, TRUE);
    if (GetSafeHwnd()) Invalidate();
}

}  // namespace Tembra
