// USwitchBox.cpp - CUSwitchBox: segments, selection by click or by call, layout, and painting from the
// "switchbutton.png" strip (state columns 10 wide: 0 normal, 1 pressed, 3 selected; rows 22 high for the
// first, middle and last segment).
#include "USwitchBox.h"

#include "TbGdi.h"
#include "UIEngine.h"
#include "UIFitSize.h"
#include "UIHotTrack.h"
#include "UISkin.h"
#include "UITooltip.h"
#include "UStatic.h"

#include <algorithm>

namespace Tembra {

CTbImage CUSwitchBox::sm_sfBackImg;

BEGIN_MESSAGE_MAP(CUSwitchBox, CButton)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {

// kColumn and kRow give the size of one strip cell; kCap is the width of the rounded end piece
// copied at the outer edge of the first and of the last segment.
const int kColumn = 10, kRow = 22, kCap = 7;
const int kColNormal = 0, kColPressed = 1, kColSelected = 3;
// Strip x of the separator pixel used when the segment to the right is the selected one; any other
// separator comes from x0 + 9, the last pixel of the current state column.
const int kSelectedSeparatorX = 19;  // the separator drawn before a selected segment
const int kMinHeight = 22;

}  // namespace

// -1 in m_nCurSel or m_nPrevSel means no selection, and m_ptDown at {-1, -1} means no press is
// waiting for its BN_CLICKED.
CUSwitchBox::CUSwitchBox()
    : m_nCurSel(-1), m_nPrevSel(-1), m_bMouseOver(FALSE), m_ptDown{-1, -1}, m_crText(GetUIEngine()->m_clrText)
{
    m_imgBack.SetDIB(TRUE);
}

CUSwitchBox::~CUSwitchBox()
{
    m_items.clear();
}

// Shared by PreSubclassWindow and OnDestroy, so a window subclassed again starts with no segments,
// no selection and no cached background.
void CUSwitchBox::_ResetState()
{
    m_nCurSel = m_nPrevSel = -1;
    m_bMouseOver = FALSE;
    m_ptDown = {-1, -1};
    m_imgBack.Free();
    m_items.clear();
}

void CUSwitchBox::PreSubclassWindow()
{
    _ResetState();
    // Captions come only from the segments, and BS_OWNERDRAW makes Windows route all painting
    // through DrawItem.
    SetWindowText("");
    SendMessage(BM_SETSTYLE, BS_OWNERDRAW, FALSE);
    CUStatic::_ModifyWndBorder(*this);
    SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
    CRect rc;
    GetWindowRect(&rc);
    // A control shorter than one strip row is grown to kMinHeight, keeping its width and position.
    if (rc.Height() < kMinHeight)
        SetWindowPos(nullptr, 0, 0, rc.Width(), kMinHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The strip is loaded once, by the first switch box that finds it empty, and is then shared by
    // all of them.
    if (sm_sfBackImg.IsEmpty()) LoadSkinImage(sm_sfBackImg, "switchbutton.png");
    CButton::PreSubclassWindow();
}

// Example: with 3 segments, InsertItem(1, ...) returns 1 and shifts the old segments 1 and 2 to 2
// and 3, while InsertItem(7, ...) or InsertItem(-1, ...) appends and returns 3; m_nCurSel and
// m_nPrevSel are not moved.
int CUSwitchBox::InsertItem(int index, const char* caption, const char* tooltip, const CTbImage* icon)
{
    if (!caption) return -1;
    CUItem item;
    item.Set(0, caption, tooltip, icon, 0, TRUE);
    if (index >= 0 && index < (int)m_items.size()) {
        m_items.insert(m_items.begin() + index, item);
        return index;
    }
    m_items.push_back(item);
    return (int)m_items.size() - 1;
}

void CUSwitchBox::Clear()
{
    m_items.clear();
    m_nCurSel = m_nPrevSel = -1;
}

// The index is stored even when it is out of range, which then matches no segment and shows none
// as selected.
int CUSwitchBox::SetCurSel(int index, BOOL notify)
{
    const int previous = m_nCurSel;
    m_nPrevSel = m_nCurSel;
    m_nCurSel = index;
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (notify && index >= 0 && index < (int)m_items.size() && parent) {
        // Clearing the press point first keeps OnChildNotify from re-selecting from an old click,
        // so the reflected BN_CLICKED only repaints.
        m_ptDown = {-1, -1};
        // Passes through this control's OnChildNotify (repaint) before the parent's handler runs.
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
    } else if (GetSafeHwnd()) {
        // Without notification, or for an invalid index, the new state is painted at once and the
        // parent is not told.
        Invalidate(FALSE);
        UpdateWindow();
    }
    return previous;
}

CUItem* CUSwitchBox::GetItem(int index)
{
    return (index >= 0 && index < (int)m_items.size()) ? &m_items[index] : nullptr;
}

void CUSwitchBox::EnableItem(int index, BOOL enable)
{
    CUItem* item = GetItem(index);
    if (!item) return;
    item->m_bEnabled = enable;
    if (GetSafeHwnd()) Invalidate();
}

void CUSwitchBox::SetTextColor(COLORREF colour, BOOL redraw)
{
    m_crText = colour;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUSwitchBox::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUSwitchBox::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

BOOL CUSwitchBox::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CUSwitchBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A double click acts as a second click.
    if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(message, wParam, lParam);
}

// The reflected BN_CLICKED is answered here before the parent's handler runs, so the parent
// already reads the new GetCurSel.
BOOL CUSwitchBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && LOWORD(wParam) == (UINT)GetDlgCtrlID() && HIWORD(wParam) == BN_CLICKED) {
        if (m_ptDown.x != -1 || m_ptDown.y != -1) {
            for (int i = 0; i < (int)m_items.size(); ++i) {
                // Segment rectangles touch but never overlap, so at most one matches the press
                // point. A press on a disabled segment or on the gap changes nothing, but the
                // parent still gets its BN_CLICKED. Clicking the selected segment again sets
                // m_nPrevSel equal to m_nCurSel.
                if (m_items[i].m_bEnabled && ::PtInRect(&m_items[i].m_rcItem, m_ptDown)) {
                    m_nPrevSel = m_nCurSel;
                    m_nCurSel = i;
                }
            }
        }
        // Reset so that a later click notification without a fresh press cannot reuse this point.
        m_ptDown = {-1, -1};
        Invalidate(FALSE);
        UpdateWindow();
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

HBRUSH CUSwitchBox::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)GetStockObject(NULL_BRUSH);
}

// DrawItem covers the whole client from m_imgBack, so erasing would only flicker.
BOOL CUSwitchBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CUSwitchBox::OnDestroy()
{
    CButton::OnDestroy();
    _ResetState();
}

void CUSwitchBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Recorded before the base handler, which starts the button's pressed state; the press point
    // picks the segment when BN_CLICKED comes on release.
    m_ptDown = point;
    CButton::OnLButtonDown(nFlags, point);
}

void CUSwitchBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // m_bMouseOver gates the pressed look in _DrawSegment.
    BeginHotTracking(*this, m_bMouseOver);
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CUSwitchBox::OnMouseLeave(WPARAM, LPARAM)
{
    EndHotTracking(*this, m_bMouseOver);
    return 0;
}

void CUSwitchBox::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

void CUSwitchBox::OnNcPaint()
{
    CUStatic::_DrawWndBorder(*this);
}

// Natural widths, shared out over the client width; the last segment always ends at the right edge.
void CUSwitchBox::_RefreshAllItemRect(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int n = (int)m_items.size();
    if (n == 0) return;
    std::vector<int> widths(n);
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        const CUItem& item = m_items[i];
        const int iw = item.m_imgIcon.IsEmpty() ? 0 : item.m_imgIcon.GetWidth();
        const int tw = item.m_strCaption.IsEmpty() ? 0 : dc.GetTextExtent(item.m_strCaption).cx;
        // A segment's natural width is icon plus caption, with a gap of 4 only when it has both.
        widths[i] = iw + tw + (iw && tw ? 4 : 0);
        sum += widths[i];
    }
    // Example: client 200 and natural widths 40 and 60 give sum 100 and extra 50, so the
    // rectangles are 0..90 and 90..200. Client 50 with sum 100 and n = 3 gives equal shares of 16,
    // 16 and 18, because the last segment takes the remainder.
    const int extra = client.Width() < sum ? 0 : (client.Width() - sum) / n;
    int x = client.left;
    for (int i = 0; i < n; ++i) {
        const int w = client.Width() < sum ? client.Width() / n : widths[i] + extra;
        const int right = i == n - 1 ? client.right : x + w;
        const RECT rc = {x, client.top, right, client.bottom};
        m_items[i].SetRect(&rc);
        x = right;
    }
}

void CUSwitchBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    // The parent's client under this control becomes the background, so the segments blend over
    // the parent's skin.
    CopyParentWndClient(m_imgBack, *this, GetUIEngine()->m_clrBackground);
    if (m_imgBack.IsEmpty()) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(CDC::FromHandle(lpDrawItemStruct->hDC))) return;
    CTbSelectObject bitmap(mem, m_imgBack.GetBitmap());
    CTbSelectObject font(mem, AfxGdiHandle(GetFont()));
    mem.SetBkMode(TRANSPARENT);
    // The layout is recomputed on each paint with the control's font, so size, font and caption
    // changes need no separate layout call.
    _RefreshAllItemRect(mem);
    for (int i = 0; i < (int)m_items.size(); ++i) _DrawSegment(mem, i, lpDrawItemStruct->itemState);
    // Flushes batched GDI text output into the DIB before it is copied to the screen.
    GdiFlush();
    ::BitBlt(lpDrawItemStruct->hDC, 0, 0, client.Width(), client.Height(), mem.m_hDC, 0, 0, SRCCOPY);
}

void CUSwitchBox::_DrawSegment(CDC& dc, int index, UINT itemState)
{
    const CUItem& item = m_items[index];
    const CRect r(item.m_rcItem);
    const int n = (int)m_items.size();
    const BOOL enabled = item.m_bEnabled && IsWindowEnabled();
    // Example: the selected segment uses column 3; while the button is held down with the mouse
    // over the control, the segment under the press point uses column 1; a disabled segment always
    // uses column 0 at 70 opacity.
    int col = index == m_nCurSel ? kColSelected : kColNormal;
    if (m_bMouseOver && (itemState & ODS_SELECTED) && r.PtInRect(m_ptDown)) col = kColPressed;
    if (!enabled) col = kColNormal;
    const BYTE opacity = enabled ? 100 : 70;

    // Background pieces from the strip, each stretched to the segment's height.
    CTbImage& skin = sm_sfBackImg;
    if (!skin.IsEmpty()) {
        skin.SetOpacity(opacity);
        const int x0 = col * kColumn, h = r.Height();
        const bool nextSelected = index + 1 < n && index + 1 == m_nCurSel && m_items[index + 1].m_bEnabled;
        const int sepX = nextSelected ? kSelectedSeparatorX : x0 + 9;
        // Pieces with no destination width are skipped, as happens for a segment narrower than its
        // cap.
        auto piece = [&](int sx, int sy, int sw, int dx, int dw) {
            if (dw > 0) m_imgBack.StretchBlendImage(dx, r.top, dw, h, &skin, sx, sy, sw, kRow, 1, 0, FALSE);
        };
        // First segment, or a single one: row 0 with the left cap, a stretched middle pixel and
        // the separator. Middle segment: row 1 with fill and separator. Last segment: row 2 with
        // fill and the right cap.
        if (index == 0 || n == 1) {
            piece(x0, 0, kCap, r.left, kCap);
            piece(x0 + 7, 0, 1, r.left + kCap, r.Width() - kCap - 1);
            piece(sepX, 0, 1, r.right - 1, 1);
        } else if (index < n - 1) {
            piece(x0, kRow, 1, r.left, r.Width() - 1);
            piece(sepX, kRow, 1, r.right - 1, 1);
        } else {
            piece(x0 + 1, 2 * kRow, 1, r.left, r.Width() - kCap);
            piece(x0 + 3, 2 * kRow, kCap, r.right - kCap, kCap);
        }
        // The strip is shared, so its opacity goes back to full for the next segment and the next
        // control.
        skin.SetOpacity(100);
    }

    // Icon and caption inside the segment less its edges.
    CRect content(r.left + 2, r.top + 2, r.right - 2, r.bottom - 3);
    // The content box is the segment less 2 pixels on three sides and 3 at the bottom.
    if (content.IsRectEmpty()) return;
    const DWORD flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    CRect iconRc, textRc;
    // Arrangement 0 puts the icon left of the caption, with the same gap of 4 that the layout
    // used.
    CUStatic::_CalcBoundRect(iconRc, textRc, 0, flags, dc, content, &item.m_imgIcon, &item.m_strCaption, 4);
    if (!item.m_imgIcon.IsEmpty()) {
        // The cast only lets the icon's opacity change for this draw; the old value is restored
        // below.
        CTbImage& icon = const_cast<CTbImage&>(item.m_imgIcon);
        const BYTE oldOpacity = icon.SetOpacity(opacity);
        // The clip keeps a large icon inside its segment; afterwards the clip is reset to the
        // whole image for the next segment.
        m_imgBack.SetClipRect(content);
        m_imgBack.BlendImage(iconRc.left, iconRc.top, &icon, 0, 0, iconRc.Width(), iconRc.Height(), 0, !enabled);
        m_imgBack.SetClipRect(0, 0, m_imgBack.GetWidth(), m_imgBack.GetHeight());
        icon.SetOpacity(oldOpacity);
    }
    if (!item.m_strCaption.IsEmpty()) {
        // Direct writes to the DIB and GDI text must not interleave, hence the flush on both sides
        // of DrawText.
        GdiFlush();
        // SaveDC and RestoreDC undo the clip and the text colour.
        dc.SaveDC();
        dc.IntersectClipRect(&content);
        dc.SetTextColor(enabled ? m_crText : GetUIEngine()->m_clrDisabledText);
        CRect text = textRc;
        dc.DrawText(item.m_strCaption, &text, flags);
        dc.RestoreDC(-1);
        GdiFlush();
    }
}

CRect CUSwitchBox::CalcFixSize(BOOL move)
{
    CClientDC dc(this);
    CTbSelectObject font(dc, AfxGdiHandle(GetFont()));
    // The height starts from the font's line height and grows to the tallest icon.
    int width = 0, height = dc.GetTextExtent("A", 1).cy;
    for (const CUItem& item : m_items) {
        const int iw = item.m_imgIcon.IsEmpty() ? 0 : item.m_imgIcon.GetWidth();
        const int tw = item.m_strCaption.IsEmpty() ? 0 : dc.GetTextExtent(item.m_strCaption).cx;
        // Each segment needs its natural width plus 20 for its edges.
        width += tw + iw + (iw && tw ? 4 : 0) + 20;
        if (!item.m_imgIcon.IsEmpty()) height = std::max(height, item.m_imgIcon.GetHeight());
    }
    if (width == 0) width = 20;
    // Example: a line height of 15 with 16-pixel icons gives 16, so 22; 24-pixel icons give 29.
    // The size is a client size, and move decides whether the window is resized.
    height = height <= 16 ? 22 : height + 5;
    return FitWindowToClient(*this, CSize(width, height), 0, move);
}

}  // namespace Tembra
