// UDlgColorSelect.cpp - CUDlgColorSelect: placement under (or above) its button, the colour cells, the mouse
// while the palette holds the capture (clicks passed to the cells, the screen picker) and the system colour
// dialog behind Custom.
#include "UDlgColorSelect.h"

#include <afxdlgs.h>

#include "SarnetResource.h"
#include "TbGdi.h"
#include "UIEngine.h"

namespace Tembra {

COLORREF CUDlgColorSelect::m_Colors[21] = {
    0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000080,
    0x008080, 0x008000, 0x808000, 0x800000, 0x800080, 0x8080C0, 0x80C080, 0xC08080, 0xD8E9EC, 0xFFFFFF,
};

BEGIN_MESSAGE_MAP(CUDlgColorSelect, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_DRAWITEM()
    ON_COMMAND(IDC_UI_COLOR_CUSTOM, OnOther)
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(IDC_UI_COLOR_NONE, IDC_UI_COLOR_LAST, OnColor)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

namespace {

const COLORREF kNoColour = 0xFFFFFFFF;
const COLORREF kCellLine = 0x808080;

}  // namespace

CUDlgColorSelect::CUDlgColorSelect(CWnd* parent)
    : CDialog(IDD_UI_COLORSELECT, parent), m_nIndex(-1), m_bPicking(FALSE), m_hPickCursor(nullptr),
      m_hOldCursor(nullptr), m_rcAnchor()
{
    m_penGray.CreatePen(PS_SOLID, 1, kCellLine);
}

CUDlgColorSelect::~CUDlgColorSelect() {}

void CUDlgColorSelect::SetColor(COLORREF colour)
{
    m_Colors[kCustomSlot] = colour;
    m_nIndex = kCustomSlot;
    if (GetSafeHwnd()) Invalidate();
}

COLORREF CUDlgColorSelect::GetColor() const
{
    return m_nIndex >= 0 && m_nIndex <= kCustomSlot ? m_Colors[m_nIndex] : kNoColour;
}

CString CUDlgColorSelect::_PickerText(COLORREF colour)
{
    CString text;
    text.Format("#%.2X%.2X%.2X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

void CUDlgColorSelect::EndDialog(int nResult)
{
    _EndPicking();
    ::ReleaseCapture();
    CDialog::EndDialog(nResult);
}

void CUDlgColorSelect::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UI_COLOR_PICKER, m_stcPicker);
}

BOOL CUDlgColorSelect::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CUIEngine* engine = GetUIEngine();
    m_bPicking = FALSE;
    if (!m_hPickCursor)
        m_hPickCursor =
            (HCURSOR)::LoadImageA(engine->GetInstance(), MAKEINTRESOURCEA(IDC_UI_PICKER), IMAGE_CURSOR, 0, 0, 0);

    // Under the button; above it when the screen ends below, and kept from reaching past the right edge.
    CRect rc;
    GetWindowRect(&rc);
    const int w = rc.Width(), h = rc.Height();
    int x = m_rcAnchor.left, y = m_rcAnchor.bottom;
    if (y + h > ::GetSystemMetrics(SM_CYSCREEN)) y = m_rcAnchor.top - h;
    if (x + w > ::GetSystemMetrics(SM_CXSCREEN)) x = ::GetSystemMetrics(SM_CXSCREEN) - w;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The picker shows its caption over the palette until it picks.
    m_stcPicker.SetBkMode(1);
    m_stcPicker.SetTextColor(engine->m_clrText);
    m_stcPicker.SetText(engine->GetLangText("Button", "Picker"));
    SetDlgItemText(IDC_UI_COLOR_CUSTOM, engine->GetLangText("Button", "Custom"));
    SetCapture();
    return TRUE;
}

CWnd* CUDlgColorSelect::_ChildAt(CPoint point)
{
    HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    return child && child != m_hWnd ? CWnd::FromHandle(child) : nullptr;
}

void CUDlgColorSelect::_EndPicking()
{
    if (!m_bPicking) return;
    m_bPicking = FALSE;
    ::SetCursor(m_hOldCursor);
}

// A press outside closes the palette with the colour it was opened with. Inside, the child under the mouse
// gets the press (the palette holds the capture); a press on the picker starts picking.
void CUDlgColorSelect::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    CPoint screen = point;
    ClientToScreen(&screen);
    if (!window.PtInRect(screen)) {
        EndDialog(IDOK);
        return;
    }
    if (CWnd* child = _ChildAt(point)) {
        child->SendMessage(WM_LBUTTONDOWN, 0, 0);
        if (child->m_hWnd == m_stcPicker.m_hWnd && !m_bPicking) {
            m_bPicking = TRUE;
            m_hOldCursor = ::SetCursor(m_hPickCursor ? m_hPickCursor : ::GetCursor());
            OnMouseMove(nFlags, point);
        }
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// While picking, the screen pixel under the mouse becomes the custom colour and the picker shows it.
void CUDlgColorSelect::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bPicking) {
        CPoint screen = point;
        ClientToScreen(&screen);
        HDC dc = ::GetDC(nullptr);
        const COLORREF colour = dc ? ::GetPixel(dc, screen.x, screen.y) : CLR_INVALID;
        if (dc) ::ReleaseDC(nullptr, dc);
        if (colour != CLR_INVALID) {
            m_Colors[kCustomSlot] = colour;
            m_nIndex = kCustomSlot;
            m_stcPicker.SetBkMode(2);
            m_stcPicker.SetBkColor(colour);
            m_stcPicker.SetTextColor(colour ^ 0xFFFFFF);
            m_stcPicker.SetText(_PickerText(colour));
        }
    }
    CDialog::OnMouseMove(nFlags, point);
}

// Releasing after picking keeps the last colour. The child under the mouse gets the release, so that a
// press the palette passed on ends as a click.
void CUDlgColorSelect::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bPicking) {
        _EndPicking();
        EndDialog(IDOK);
    }
    if (CWnd* child = _ChildAt(point)) child->SendMessage(WM_LBUTTONUP, 0, 0);
    CDialog::OnLButtonUp(nFlags, point);
}

void CUDlgColorSelect::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl < IDC_UI_COLOR_NONE || nIDCtl > IDC_UI_COLOR_LAST) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rc(lpDrawItemStruct->rcItem);
    const bool none = nIDCtl == IDC_UI_COLOR_NONE;
    CBrush fill(none ? 0xFFFFFF : m_Colors[nIDCtl - IDC_UI_COLOR_FIRST]);
    CTbSelectObject pen(*dc, m_penGray);
    CTbSelectObject brush(*dc, fill);
    dc->Rectangle(&rc);
    if (none) {
        dc->MoveTo(rc.left, rc.top);
        dc->LineTo(rc.right, rc.bottom);
        dc->MoveTo(rc.left, rc.bottom - 1);
        dc->LineTo(rc.right, rc.top - 1);
    }
}

// The system colour dialog, opened with the chosen colour; its OK makes its colour the custom one and closes
// the palette, its Cancel returns to the palette.
void CUDlgColorSelect::OnOther()
{
    ::ReleaseCapture();
    const COLORREF initial = m_nIndex >= 0 && m_nIndex <= kCustomSlot ? m_Colors[m_nIndex] & 0xFFFFFF : 0xFFFFFF;
    CColorDialog dlg(initial, CC_RGBINIT | CC_FULLOPEN, this);
    if (dlg.DoModal() == IDOK) {
        m_Colors[kCustomSlot] = dlg.GetColor();
        m_nIndex = kCustomSlot;
        EndDialog(IDOK);
        return;
    }
    SetCapture();
}

void CUDlgColorSelect::OnDestroy()
{
    _EndPicking();
    CDialog::OnDestroy();
    if (m_hPickCursor) ::DestroyCursor(m_hPickCursor);
    m_hPickCursor = nullptr;
}

// The palette sees a click outside only while it holds the capture. A cell it passed a press to takes the
// capture and lets it go on its release, wherever that happens, and another window may take it for a while:
// whenever the palette's loop runs out of messages and no window holds the capture, the palette takes it
// back. It never takes it from a window that holds it.
LRESULT CUDlgColorSelect::OnKickIdle(WPARAM, LPARAM)
{
    if (!::GetCapture() && IsWindowVisible()) SetCapture();
    return 0;
}

// 5100 is no colour (-1), 5101-5120 the fixed colours.
void CUDlgColorSelect::OnColor(UINT nID)
{
    m_nIndex = (int)nID - IDC_UI_COLOR_FIRST;
    EndDialog(IDOK);
}

}  // namespace Tembra
