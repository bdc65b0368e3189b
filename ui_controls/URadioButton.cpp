// URadioButton.cpp - CURadioButton: the radio strip, read from the skin folder on first use.
#include "URadioButton.h"

#include "UISkin.h"

namespace Tembra {

CTbImage CURadioButton::sm_imgUI;

CURadioButton::CURadioButton()
{
    if (sm_imgUI.IsEmpty()) LoadSkinImage(sm_imgUI, "radio.png");
    m_pImgStrip = &sm_imgUI;
    m_nCellWidth = m_nCellHeight = 18;
    CUImgButton::SetType(9, 0, FALSE);
}

CURadioButton::~CURadioButton() {}

}  // namespace Tembra
