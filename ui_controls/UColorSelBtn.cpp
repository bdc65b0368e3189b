// UColorSelBtn.cpp - CUColorSelBtn: drawing the swatch, the separator and the arrow, and the click that runs
// the palette.
#include "UColorSelBtn.h"

#include "TbGdi.h"
#include "UITooltip.h"

namespace Tembra {

BEGIN_MESSAGE_MAP(CUColorSelBtn, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const COLORREF kNoColour = 0xFFFFFFFF;
const COLORREF kFrame = 0x7F7F7F, kGrey = 0x808080, kWhite = 0xFFFFFF;

}  // namespace

CUColorSelBtn::CUColorSelBtn() : m_crCurrent(kNoColour), m_dlgSelect(nullptr)
{
    m_penBlack.CreateStockObject(BLACK_PEN);
    m_penGray.CreatePen(PS_SOLID, 1, kGrey);
    m_penWhite.CreateStockObject(WHITE_PEN);
    m_brFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    m_brNull.CreateStockObject(NULL_BRUSH);
    m_penNull.CreateStockObject(NULL_PEN);
}

CUColorSelBtn::~CUColorSelBtn()
{
    // Stock objects belong to the system.
    m_penBlack.Detach();
    m_penWhite.Detach();
    m_brNull.Detach();
    m_penNull.Detach();
}

void CUColorSelBtn::SetCurrentColor(COLORREF colour)
{
    m_crCurrent = colour;
    m_dlgSelect.SetColor(colour);
    if (GetSafeHwnd()) Invalidate();
}

void CUColorSelBtn::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUColorSelBtn::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

// Owner-drawn, whether made from a template or with Create (the style holds before the window's creation
// reads it); font and border stay as they are.
void CUColorSelBtn::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    Invalidate();
    CButton::PreSubclassWindow();
}

BOOL CUColorSelBtn::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

BOOL CUColorSelBtn::OnClicked()
{
    GetWindowRect(&m_dlgSelect.m_rcAnchor);
    m_dlgSelect.SetColor(m_crCurrent);
    m_dlgSelect.m_pParentWnd = this;  // owned by the button's window
    if (m_dlgSelect.DoModal() != IDOK) return TRUE;
    m_crCurrent = m_dlgSelect.GetColor();
    Invalidate();
    return FALSE;
}

void CUColorSelBtn::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

void CUColorSelBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rc(lpDrawItemStruct->rcItem);
    const BOOL disabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    dc.FillRect(&rc, &m_brFace);
    dc.Draw3dRect(&rc, kFrame, kFrame);
    // Pressed, everything inside moves a pixel right and down.
    const int shift = (lpDrawItemStruct->itemState & ODS_SELECTED) ? 1 : 0;
    const int y = rc.bottom / 2 + shift;
    rc.OffsetRect(shift, shift);

    // The separator before the arrow.
    {
        CTbSelectObject pen(dc, m_penWhite);
        dc.MoveTo(rc.right - 10, rc.top + 4);
        dc.LineTo(rc.right - 10, rc.bottom - 4);
    }
    {
        CTbSelectObject pen(dc, m_penGray);
        dc.MoveTo(rc.right - 11, rc.top + 4);
        dc.LineTo(rc.right - 11, rc.bottom - 4);
    }

    // The arrow: rows of five, three and one pixels; disabled, grey with a white shadow.
    CPen& ink = disabled ? m_penGray : m_penBlack;
    {
        CTbSelectObject pen(dc, ink);
        dc.MoveTo(rc.right - 4, y - 1);
        dc.LineTo(rc.right - 9, y - 1);
        dc.MoveTo(rc.right - 5, y);
        dc.LineTo(rc.right - 8, y);
    }
    const COLORREF inkColour = disabled ? kGrey : 0;
    dc.SetPixelV(rc.right - 6, y + 1, inkColour);
    if (disabled) {
        dc.SetPixelV(rc.right - 4, y - 1, kWhite);
        dc.SetPixelV(rc.right - 5, y, kWhite);
        dc.SetPixelV(rc.right - 6, y + 1, kWhite);
    }

    // The swatch, outlined like the arrow; no colour shows a grey cross.
    const CRect swatch(rc.left + 5, rc.top + 4, rc.right - 15, rc.bottom - 4);
    const BOOL none = m_crCurrent == kNoColour;
    CBrush colour;
    if (!none) colour.CreateSolidBrush(m_crCurrent);
    {
        CTbSelectObject pen(dc, ink);
        CTbSelectObject brush(dc, none ? m_brNull : colour);
        dc.Rectangle(&swatch);
    }
    if (none) {
        CTbSelectObject pen(dc, m_penGray);
        dc.MoveTo(rc.left + 6, rc.top + 5);
        dc.LineTo(rc.right - 17, rc.bottom - 6);
        dc.MoveTo(rc.left + 6, rc.bottom - 6);
        dc.LineTo(rc.right - 17, rc.top + 5);
    }
}

}  // namespace Tembra
