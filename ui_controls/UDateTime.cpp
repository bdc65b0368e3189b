// UDateTime.cpp - CUDateTime: set-up (border and font) and the border painting.
#include "UDateTime.h"

#include "UEdit.h"
#include "UIEngine.h"
#include "UStatic.h"

namespace Tembra {

BEGIN_MESSAGE_MAP(CUDateTime, CUSkinInit<CDateTimeCtrl>)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CUDateTime::CUDateTime() {}

CUDateTime::~CUDateTime() {}

void CUDateTime::PreSubclassWindow()
{
    if (m_bInitSkin) {
        CUStatic::_ModifyWndBorder(*this);
        SetFont(&GetUIEngine()->m_fontNormal12, TRUE);
    }
    CDateTimeCtrl::PreSubclassWindow();
}

// The drop-down button and the client area are the picker's own.
void CUDateTime::OnNcPaint()
{
    const DWORD both = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    if ((GetExStyle() & both) != both) CUStatic::_DrawWndBorder(*this);
    else CUEdit::_DrawSunkenFrame(*this);
}

}  // namespace Tembra
