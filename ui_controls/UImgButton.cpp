// UImgButton.cpp - CUImgButton: set-up, kinds and check states, clicks on the automatic kinds with the radio
// group, hot tracking, and painting a strip cell and the text into a back buffer over the parent's background.
#include "UImgButton.h"

#include <algorithm>
#include <cstring>

#include "TbGdi.h"
#include "UIButtonLayout.h"
#include "UIEngine.h"
#include "UIHotTrack.h"
#include "UITooltip.h"
#include "UStatic.h"

namespace Tembra {

BEGIN_MESSAGE_MAP(CUImgButton, CButton)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// These are the button-style kinds of the low four style bits. Only these values are kept; every
// other value becomes a push button.
enum { kPush = 0, kCheck = 2, kAutoCheck = 3, kRadio = 4, kThreeState = 5, kAutoThreeState = 6, kAutoRadio = 9 };
// The strip's columns, one for each visual state. Rows are the check states.
enum { kColNormal = 0, kColPressed = 1, kColHot = 2, kColDisabled = 3, kColFocused = 4 };

// Opacity of the greyed cell, on the scale where 100 is fully drawn.
const BYTE kGreyedOpacity = 70;
// The name that WM_UI_GETCLASSNAME answers.
const char kClassName[] = "CUImgButton";

int KindOf(UINT kind)
{
    // Example: 3 (automatic check box) stays 3, while 1 (default push button) and 7 (group box)
    // become push buttons.
    return (kind >= kCheck && kind <= kAutoThreeState) || kind == kAutoRadio ? (int)kind : kPush;
}

}  // namespace

// The normal and disabled text colours come from the engine. The hot and pressed colours start as
// the normal one.
CUImgButton::CUImgButton()
    : m_pImgStrip(&m_imgStrip), m_nCellWidth(0), m_nCellHeight(0), m_nType(kPush), m_nCheck(0), m_nArrange(0),
      m_crText(GetUIEngine()->m_clrText), m_crTextHot(m_crText), m_crTextPressed(m_crText),
      m_crTextDisabled(GetUIEngine()->m_clrDisabledText), m_bTextShadow(FALSE), m_dwStyle(0), m_bMouseOver(FALSE)
{
    // DIB storage, because DrawItem selects the buffer's bitmap into a memory DC and draws on it
    // with GDI.
    m_imgBack.SetDIB(TRUE);
}

CUImgButton::~CUImgButton() {}

BOOL CUImgButton::SetImageList(CTbImage& strip, DWORD cellWidth, DWORD cellHeight, CRgn* shape, BOOL fit)
{
    if (strip.IsEmpty() || cellWidth == 0 || cellHeight == 0) return FALSE;
    // The strip needs at least two cells across and one row. Example: a strip 200 by 30 with cells
    // 40 by 30 gives 5 columns; a strip 60 wide gives 1 column and is refused.
    if ((DWORD)strip.GetWidth() / cellWidth < 2 || (DWORD)strip.GetHeight() < cellHeight) return FALSE;
    // Copied unless it is already the button's own strip, so the caller's picture may go away
    // afterwards.
    if (&strip != &m_imgStrip) m_imgStrip = strip;
    m_pImgStrip = &m_imgStrip;
    m_nCellWidth = (int)cellWidth;
    m_nCellHeight = (int)cellHeight;
    if (!GetSafeHwnd()) return TRUE;
    if (fit) CalcFixSize(1, TRUE);
    // The old window region is dropped first, so a call without a shape leaves the button
    // rectangular.
    SetWindowRgn(nullptr, FALSE);
    if (shape && shape->GetSafeHandle()) {
        if (!m_rgnShape.GetSafeHandle()) m_rgnShape.CreateRectRgn(0, 0, 0, 0);
        m_rgnShape.CopyRgn(shape);
        // The window owns the region it is given: it gets a copy of its own.
        CTbGdiObj<HRGN> given(::CreateRectRgn(0, 0, 0, 0));
        // The region is detached only when the window has taken it. On any failure the holder
        // keeps it.
        if (given && ::CombineRgn(given, (HRGN)m_rgnShape.GetSafeHandle(), nullptr, RGN_COPY) != ERROR &&
            ::SetWindowRgn(m_hWnd, given, TRUE))
            given.Detach();
    }
    Invalidate();
    return TRUE;
}

void CUImgButton::ReleaseImageList()
{
    m_imgStrip.Free();
    m_pImgStrip = &m_imgStrip;
    m_nCellWidth = m_nCellHeight = 0;
    if (!GetSafeHwnd()) return;
    SetWindowRgn(nullptr, FALSE);
    m_rgnShape.DeleteObject();
    // An empty region is kept rather than none, as PreSubclassWindow also leaves it, so CopyRgn
    // has a target.
    m_rgnShape.CreateRectRgn(0, 0, 0, 0);
    Invalidate();
}

void CUImgButton::SetType(UINT kind, int arrange, BOOL redraw)
{
    // The arrangement is clamped to 0..3, so 5 becomes 3 and -1 becomes 0.
    m_nArrange = std::clamp(arrange, 0, 3);
    m_nType = KindOf(kind);
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUImgButton::SetArrange(int arrange, BOOL redraw)
{
    m_nArrange = std::clamp(arrange, 0, 3);
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUImgButton::SetCheck(int check)
{
    // A push button is always unchecked. A negative value clears the check and a value above 2
    // becomes 2, so SetCheck(7) on a check box gives 2.
    m_nCheck = m_nType != kPush && check >= 0 ? std::min(check, 2) : 0;
    if (GetSafeHwnd()) Invalidate();
}

void CUImgButton::SetText(const char* text, const char* tooltip, BOOL redraw)
{
    if (GetSafeHwnd()) SetWindowText(text ? text : "");
    if (tooltip) SetTooltipText(tooltip, TRUE);
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUImgButton::SetTextColor(COLORREF normal, COLORREF hot, COLORREF pressed, COLORREF disabled, BOOL redraw)
{
    // CLR_NONE picks a default for each colour: system colours for the normal and disabled text,
    // fixed values for the hot and pressed text.
    m_crText = normal == CLR_NONE ? ::GetSysColor(COLOR_BTNTEXT) : normal;
    m_crTextHot = hot == CLR_NONE ? 0xFF0000 : hot;
    m_crTextPressed = pressed == CLR_NONE ? 0x0000FF : pressed;
    m_crTextDisabled = disabled == CLR_NONE ? ::GetSysColor(COLOR_GRAYTEXT) : disabled;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUImgButton::SetTextShadow(BOOL shadow, BOOL redraw)
{
    m_bTextShadow = shadow;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUImgButton::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUImgButton::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

CRect CUImgButton::CalcFixSize(int align, BOOL move)
{
    return FitButtonToContent(*this, m_dwStyle, m_nArrange, CSize(m_nCellWidth, m_nCellHeight), CRect(), 0, (UINT)align,
                              move);
}

// Runs at every subclassing: the kind comes from the style the window was made with.
void CUImgButton::PreSubclassWindow()
{
    m_bMouseOver = FALSE;
    m_dwStyle = GetStyle();
    // The kind is read before BS_OWNERDRAW replaces the style's kind bits. m_dwStyle keeps the
    // original style for the text flags.
    m_nType = KindOf(m_dwStyle & 0x0F);
    SendMessage(BM_SETSTYLE, BS_OWNERDRAW, FALSE);
    CUStatic::_ModifyWndBorder(*this);
    SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
    m_rgnShape.DeleteObject();
    m_rgnShape.CreateRectRgn(0, 0, 0, 0);
    CButton::PreSubclassWindow();
}

BOOL CUImgButton::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CUImgButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDBLCLK: message = WM_LBUTTONDOWN; break;  // a double click acts as a second click
    // The check is kept by the control, because the owner-drawn system button does not keep one.
    case BM_SETCHECK: SetCheck((int)wParam); return 0;
    case BM_GETCHECK: return m_nCheck;
    case WM_UI_GETCLASSNAME: return _AnswerClassName((char*)wParam, lParam);
    }
    return CButton::DefWindowProc(message, wParam, lParam);
}

LRESULT CUImgButton::_AnswerClassName(char* buffer, LPARAM size) const
{
    // At most size bytes are written, terminator included, and the length is returned. Size 4
    // gives "CUI" and 3; size 100 gives the whole name and 11.
    if (!buffer || size < 1) return 0;
    const size_t n = std::min<size_t>((size_t)size, sizeof(kClassName));
    memcpy(buffer, kClassName, n);
    buffer[n - 1] = 0;
    return (LRESULT)(n - 1);
}

BOOL CUImgButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only this button's reflected click is handled. The automatic kinds change their own check,
    // since the owner-drawn button does not do it for them.
    if (message == WM_COMMAND && LOWORD(wParam) == (UINT)GetDlgCtrlID() && HIWORD(wParam) == BN_CLICKED) {
        if (m_nType == kAutoCheck) {
            // A check box toggles between 0 and 1; a three-state box cycles 0, 1, 2 and back to 0.
            m_nCheck = m_nCheck == 0 ? 1 : 0;
        } else if (m_nType == kAutoThreeState) {
            m_nCheck = (m_nCheck + 1) % 3;
        } else if (m_nType == kAutoRadio) {
            m_nCheck = 1;
            _UncheckGroupSiblings();
        }
        Invalidate();
    }
    // The parent still hears the click.
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

// Walks the dialog group backwards from this button. Only the library's own image buttons are touched; they
// are known by the permanent window map, so no other window receives a message.
void CUImgButton::_UncheckGroupSiblings()
{
    CWnd* parent = GetParent();
    if (!parent) return;
    HWND current = m_hWnd;
    // A group never has more members than the parent has children; the bound also ends a walk that never
    // comes back to this button.
    int left = 0;
    // Counts the parent's children to bound the walk below.
    for (HWND child = ::GetWindow(parent->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) ++left;
    while (left-- > 0) {
        // Steps to the previous member, wrapping within the group, until the walk is back at this
        // button.
        current = ::GetNextDlgGroupItem(parent->m_hWnd, current, TRUE);
        if (!current || current == m_hWnd) break;
        CUImgButton* sibling = dynamic_cast<CUImgButton*>(CWnd::FromHandlePermanent(current));
        // Disabled or hidden siblings keep their check.
        if (sibling && sibling->IsWindowEnabled() && sibling->IsWindowVisible() && sibling->m_nType == kAutoRadio &&
            sibling->m_nCheck)
            sibling->SetCheck(0);
    }
}

UINT CUImgButton::OnGetDlgCode()
{
    // An automatic radio button moves through its group with the arrow keys itself.
    const UINT code = (UINT)Default();
    return m_nType == kAutoRadio ? code | DLGC_RADIOBUTTON | DLGC_WANTARROWS : code;
}

// An arrow key moves the focus to the next (right, down) or previous (left, up) member of the dialog group;
// an automatic radio button of the library that it reaches is clicked, which checks it and notifies the
// parent once.
void CUImgButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool arrow = nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT || nChar == VK_DOWN;
    CWnd* parent = GetParent();
    if (m_nType != kAutoRadio || !arrow || !parent) {
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Left and up step backwards; right and down step forwards.
    const HWND next = ::GetNextDlgGroupItem(parent->m_hWnd, m_hWnd, nChar == VK_LEFT || nChar == VK_UP);
    // A group of one has nowhere to move, and the key is used up here.
    if (!next || next == m_hWnd) return;
    ::SetFocus(next);
    CUImgButton* button = dynamic_cast<CUImgButton*>(CWnd::FromHandlePermanent(next));
    // Only an unchecked automatic radio button is clicked, so the parent is not told of a click
    // that changes nothing. The command goes through the parent, as a real click does.
    if (button && button->m_nType == kAutoRadio && !button->m_nCheck)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(next), BN_CLICKED), (LPARAM)next);
}

HBRUSH CUImgButton::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CUImgButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // m_bMouseOver is kept by the hot-tracking helpers, and DrawItem chooses the hot cell and text
    // colour from it.
    BeginHotTracking(*this, m_bMouseOver);
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CUImgButton::OnMouseLeave(WPARAM, LPARAM)
{
    EndHotTracking(*this, m_bMouseOver);
    return 0;
}

void CUImgButton::OnDestroy()
{
    CButton::OnDestroy();
    m_bMouseOver = FALSE;
    // The region goes with the window; the next subclassing makes a new empty one.
    m_rgnShape.DeleteObject();
}

void CUImgButton::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

void CUImgButton::OnNcPaint()
{
    CUStatic::_DrawWndBorder(*this);
}

void CUImgButton::_CellOf(UINT itemState, BOOL mouseOver, int check, int columns, int rows, int& column, int& row,
                          BOOL& greyed)
{
    greyed = FALSE;
    if (itemState & ODS_DISABLED) {
        column = kColDisabled;
        // A strip with at most three columns has no disabled cell, so the normal cell is drawn
        // greyed instead.
        if (columns <= 3) {
            column = kColNormal;
            greyed = TRUE;
        }
    } else if (itemState & ODS_SELECTED) {
        column = kColPressed;
    } else if (mouseOver) {
        column = kColHot;
    } else if (itemState & ODS_FOCUS) {
        column = kColFocused;
    } else {
        column = kColNormal;
    }
    // A state whose column the strip lacks falls back to normal. With 4 columns, focused (4) shows
    // the normal cell.
    if (column >= columns) column = kColNormal;
    // Rows follow the check state: 0 unchecked, 1 checked, 2 indeterminate. A check the strip has
    // no row for uses row 0.
    row = check >= 0 && check < rows ? check : 0;
}

void CUImgButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty()) return;
    // The back buffer starts as the parent's pixels under the button, so whatever the cell and the
    // text leave uncovered shows the parent through.
    CopyParentWndClient(m_imgBack, *this, GetUIEngine()->m_clrBackground);
    if (m_imgBack.IsEmpty()) return;
    CTbMemoryDC mem(lpDrawItemStruct->hDC, m_imgBack.GetBitmap());
    if (!mem.Get()) return;
    CDC* dc = CDC::FromHandle(mem);

    const CTbImage* strip = m_pImgStrip && !m_pImgStrip->IsEmpty() ? m_pImgStrip : nullptr;
    // Example: a strip 200 wide with cells 40 wide gives 5 columns, so every state has its own
    // cell.
    const int columns = strip && m_nCellWidth > 0 ? strip->GetWidth() / m_nCellWidth : 0;
    const int rows = strip && m_nCellHeight > 0 ? strip->GetHeight() / m_nCellHeight : 0;
    const UINT itemState = lpDrawItemStruct->itemState;
    int column = 0, row = 0;
    BOOL greyed = FALSE;
    _CellOf(itemState, m_bMouseOver, m_nCheck, columns, rows, column, row, greyed);

    COLORREF colour = m_crText;
    // Pressed wins over hot, and hot wins over disabled.
    if (itemState & ODS_SELECTED) colour = m_crTextPressed;
    else if (m_bMouseOver) colour = m_crTextHot;
    else if (itemState & ODS_DISABLED) colour = m_crTextDisabled;

    CString text;
    GetWindowText(text);
    CTbSelectObject font(mem, AfxGdiHandle(GetFont()));
    dc->SetBkMode(TRANSPARENT);
    const DWORD flags = ButtonTextFlags(m_dwStyle);
    CRect cellRc, textRc;
    CUStatic::_CalcBoundRect(cellRc, textRc, m_nArrange, flags, *dc, rc, strip ? m_nCellWidth : 0,
                             strip ? m_nCellHeight : 0, &text, m_nArrange < 2 ? 4 : 2);
    dc->SaveDC();
    dc->IntersectClipRect(&rc);
    m_imgBack.SetClipRect(rc);
    if (strip && columns > 0 && rows > 0) {
        CTbImage* picture = m_pImgStrip;
        // The opacity is lowered only for this blend and set back to 100 afterwards, because the
        // setting stays on the strip.
        picture->SetOpacity(greyed ? kGreyedOpacity : 100);
        m_imgBack.BlendImage(cellRc.left, cellRc.top, picture, column * m_nCellWidth, row * m_nCellHeight, m_nCellWidth,
                             m_nCellHeight, 0, greyed);
        picture->SetOpacity(100);
    }
    DrawButtonCaption(*dc, text, textRc, rc, flags, colour, m_bTextShadow);
    dc->RestoreDC(-1);
    // The clip is reset for later use. GDI is then flushed so the text drawn into the DIB is
    // complete before the buffer is copied to the button's DC.
    m_imgBack.SetClipRect(0, 0, m_imgBack.GetWidth(), m_imgBack.GetHeight());
    ::GdiFlush();
    ::BitBlt(lpDrawItemStruct->hDC, rc.left, rc.top, rc.Width(), rc.Height(), mem, 0, 0, SRCCOPY);
}

}  // namespace Tembra
