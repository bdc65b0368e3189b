// DemoButton.cpp - draws the demo dialog's owner-drawn button: a blue face with a light bevel and white text.
#include "DemoButton.h"

void CDemoButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    const bool pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(&rc, pressed ? kPressedFace : kFace);
    pDC->Draw3dRect(&rc, RGB(0xC8, 0xDC, 0xF0), RGB(0x1E, 0x3C, 0x5A));
    CString text;
    GetWindowText(text);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (lpDIS->itemState & ODS_FOCUS) {
        rc.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rc);
    }
}
