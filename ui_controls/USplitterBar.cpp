// USplitterBar.cpp - CUSplitterBar: placement between the panes, the drag with its inverted band (given up
// when another window takes the capture), and the split cursors of the class library.
#include "USplitterBar.h"

namespace Tembra {

IMPLEMENT_DYNAMIC(CUSplitterBar, CWnd)

BEGIN_MESSAGE_MAP(CUSplitterBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_CREATE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

// A new bar is filled with the button face colour until SetBkColor says otherwise.
CUSplitterBar::CUSplitterBar()
    : m_crBk(::GetSysColor(COLOR_BTNFACE)), m_nBkMode(2), m_rcBar(), m_rcLastDrag(), m_rcTrack(), m_bDragging(FALSE),
      m_pPane1(nullptr), m_pPane2(nullptr), m_nMin1(0), m_nMin2(0), m_nRangeStart(0), m_nRangeEnd(0), m_nThickness(3),
      m_bVertBar(TRUE), m_nGrabOffset(0)
{
}

CUSplitterBar::~CUSplitterBar() {}

// The orientation is stored before the window exists, because OnCreate already calls _ReadRange,
// which picks left and right or top and bottom by m_bVertBar.
BOOL CUSplitterBar::Create(CWnd* parent, UINT id, BOOL vertical)
{
    m_bVertBar = vertical;
    // The window starts with an empty rectangle; SetPanes gives it its place and thickness later.
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
}

BOOL CUSplitterBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // Removing the caption and the edge styles leaves no non-client frame, so the client area is
    // the whole bar and m_nThickness is its full width.
    cs.style &= ~WS_CAPTION;
    cs.dwExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
    return CWnd::PreCreateWindow(cs);
}

CRect CUSplitterBar::_InParent(CWnd* wnd) const
{
    CRect rc;
    wnd->GetWindowRect(&rc);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
    return rc;
}

void CUSplitterBar::_ReadRange()
{
    // Without a parent the range keeps its previous values.
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect client;
    parent->GetClientRect(&client);
    // The range runs from pane1's leading edge to pane2's trailing edge; for example, with a
    // vertical bar, pane1 left at 10 and pane2 right at 400, the range is 10..400.
    if (m_pPane1) {
        const CRect pane1 = _InParent(m_pPane1);
        m_nRangeStart = m_bVertBar ? pane1.left : pane1.top;
    } else {
        m_nRangeStart = m_bVertBar ? client.left : client.top;
    }
    if (m_pPane2) {
        const CRect pane2 = _InParent(m_pPane2);
        m_nRangeEnd = m_bVertBar ? pane2.right : pane2.bottom;
    } else {
        m_nRangeEnd = m_bVertBar ? client.right : client.bottom;
    }
}

void CUSplitterBar::SetPanes(CWnd* pane1, int min1, CWnd* pane2, int min2, int thickness)
{
    // Nothing is stored when pane1 is null or the bar has no window yet, so the call does nothing
    // at all.
    if (!pane1 || !GetSafeHwnd()) return;
    m_pPane1 = pane1;
    m_pPane2 = pane2;
    m_nMin1 = min1 < 0 ? 0 : min1;
    m_nMin2 = min2 < 0 ? 0 : min2;
    m_nThickness = thickness < 1 ? 1 : thickness;
    const CRect rc = _InParent(pane1);
    // Integer halving centres the bar on pane1's far edge: a thickness of 3 puts its left edge at
    // rc.right - 1 and covers rc.right - 1 to rc.right + 2.
    if (m_bVertBar) MoveWindow(rc.right - m_nThickness / 2, rc.top, m_nThickness, rc.Height(), TRUE);
    else MoveWindow(rc.left, rc.bottom - m_nThickness / 2, rc.Width(), m_nThickness, TRUE);
    // The panes are fitted first so that the range is read from their new edges.
    MovePanes();
    _ReadRange();
}

void CUSplitterBar::MovePanes()
{
    // Pane1's far edge is cut to the bar's near edge and pane2's near edge is set to the bar's far
    // edge; each pane's other edges stay where they were.
    if (!m_pPane1 || !GetSafeHwnd()) return;
    const CRect bar = _InParent(this);
    CRect pane1 = _InParent(m_pPane1);
    if (m_bVertBar) pane1.right = bar.left;
    else pane1.bottom = bar.top;
    m_pPane1->MoveWindow(&pane1, FALSE);
    // The union here is the bounding rectangle of the two, so one invalidation of the parent
    // covers both panes and the bar.
    CRect area = pane1 | bar;
    if (m_pPane2) {
        CRect pane2 = _InParent(m_pPane2);
        if (m_bVertBar) pane2.left = bar.right;
        else pane2.top = bar.bottom;
        m_pPane2->MoveWindow(&pane2, FALSE);
        area |= pane2;
    }
    if (CWnd* parent = GetParent()) parent->InvalidateRect(&area, TRUE);
}

void CUSplitterBar::SetBkColor(COLORREF colour, int mode)
{
    m_crBk = colour;
    // Any mode other than 1 is stored as 2.
    m_nBkMode = mode == 1 ? 1 : 2;
    if (GetSafeHwnd()) Invalidate();
}

void CUSplitterBar::DrawDraggingBar(CPoint pt, DRAGFLAG mode)
{
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect band(m_rcBar);
    // Only the moving axis of `pt` is used: the band keeps m_rcBar's other edges and size.
    if (m_bVertBar) band.OffsetRect(pt.x - band.left, 0);
    else band.OffsetRect(0, pt.y - band.top);
    parent->ScreenToClient(&band);
    m_rcTrack = band;
    // The whole band is inverted; the last drawing only takes the previous band away.
    const CSize size = mode == DRAG_EXIT ? CSize(0, 0) : band.Size();
    const CRect last(m_rcLastDrag);
    CClientDC dc(parent);
    // DrawDragRect inverts, so inverting the previous band again at its own size restores what was
    // under it. DRAG_ENTER has no previous band, and with DRAG_EXIT's zero size no new band is
    // left on screen.
    dc.DrawDragRect(&band, size, mode == DRAG_ENTER ? nullptr : &last, last.Size());
    // The band is kept in the parent's client coordinates; the next call erases it.
    m_rcLastDrag = band;
}

void CUSplitterBar::OnPaint()
{
    CPaintDC dc(this);
    // Only the update rectangle is filled; in mode 1 the bar leaves its area unpainted.
    if (m_nBkMode == 2) dc.FillSolidRect(&dc.m_ps.rcPaint, m_crBk);
}

// The bar paints all it shows in OnPaint (nothing when transparent).
BOOL CUSplitterBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CUSplitterBar::OnNcHitTest(CPoint)
{
    // Every point counts as client, so the bar gets the mouse messages and OnSetCursor sees
    // HTCLIENT.
    return HTCLIENT;
}

int CUSplitterBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    GetWindowRect(&m_rcBar);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    _ReadRange();
    return 0;
}

// The class library's split cursors, from the resource chain.
BOOL CUSplitterBar::OnSetCursor(CWnd*, UINT, UINT)
{
    // A vertical bar shows AFX_IDC_HSPLITBAR and a horizontal one AFX_IDC_VSPLITBAR; returning
    // TRUE keeps the default handling from resetting the cursor.
    const LPCSTR id = MAKEINTRESOURCEA(m_bVertBar ? AFX_IDC_HSPLITBAR : AFX_IDC_VSPLITBAR);
    ::SetCursor(::LoadCursorA(AfxFindResourceHandle(id, (LPCSTR)RT_GROUP_CURSOR), id));
    return TRUE;
}

int CUSplitterBar::_DragPosition(CPoint point)
{
    ClientToScreen(&point);
    CPoint origin(0, 0);
    if (CWnd* parent = GetParent()) parent->ClientToScreen(&origin);
    const int offset = m_bVertBar ? origin.x : origin.y;
    // Subtracting the grab offset keeps the bar under the same point of the mouse that took it.
    int position = (m_bVertBar ? point.x : point.y) - m_nGrabOffset;
    // For example, with the parent's origin at screen x 100, a range of 10..400, minimums of 50
    // and a thickness of 3, a position of 129 rises to 160 and 499 falls to 447. The upper limit
    // is applied last, so it wins when the range is too short for both minimums.
    if (position < offset + m_nRangeStart + m_nMin1) position = offset + m_nRangeStart + m_nMin1;
    const int end = offset + m_nRangeEnd - m_nMin2;
    if (end < position + m_nThickness) position = end - m_nThickness;
    return position;
}

void CUSplitterBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The range is read again at each press because the panes may have moved or been resized since
    // the last one.
    _ReadRange();
    SetCapture();
    m_bDragging = TRUE;
    // m_rcBar is refreshed here because DrawDraggingBar and the release both offset from it.
    GetWindowRect(&m_rcBar);
    CPoint screen = point;
    ClientToScreen(&screen);
    m_nGrabOffset = m_bVertBar ? screen.x - m_rcBar.left : screen.y - m_rcBar.top;
    DrawDraggingBar(CPoint(m_rcBar.left, m_rcBar.top), DRAG_ENTER);
    CWnd::OnLButtonDown(nFlags, point);
}

void CUSplitterBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // Moves without the left button held leave the band where it is.
    if (m_bDragging && (nFlags & MK_LBUTTON)) {
        const int position = _DragPosition(point);
        // The same value is given for x and y because DrawDraggingBar reads only the moving axis.
        DrawDraggingBar(CPoint(position, position), DRAG_MOVE);
        return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CUSplitterBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        const int position = _DragPosition(point);
        // The band is erased before the bar moves, while the parent's pixels are still the ones it
        // inverted.
        DrawDraggingBar(CPoint(position, position), DRAG_EXIT);
        CRect bar(m_rcBar);
        if (m_bVertBar) bar.OffsetRect(position - bar.left, 0);
        else bar.OffsetRect(0, position - bar.top);
        CRect inParent = bar;
        if (CWnd* parent = GetParent()) parent->ScreenToClient(&inParent);
        MoveWindow(&inParent, TRUE);
        Invalidate();
        m_bDragging = FALSE;
        // MovePanes reads the bar's new window rectangle, so it must come after MoveWindow.
        MovePanes();
        ::ReleaseCapture();
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_UI_SPLITTERMOVED, (WPARAM)m_hWnd, (LPARAM)&bar);
    }
    CWnd::OnLButtonUp(nFlags, point);
}

// Another window took the capture (or it was released) during a drag: the drag is given up where it stands,
// its band erased, the bar and the panes left where they were. A release ends the drag before it lets the
// capture go, so this finds nothing to give up then.
void CUSplitterBar::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bDragging && pWnd != this) {
        m_bDragging = FALSE;
        // The last band's top-left corner is converted back to screen coordinates, which puts the
        // erasing call exactly on the band still shown.
        CPoint last(m_rcLastDrag.left, m_rcLastDrag.top);
        if (CWnd* parent = GetParent()) parent->ClientToScreen(&last);
        DrawDraggingBar(last, DRAG_EXIT);
    }
    CWnd::OnCaptureChanged(pWnd);
}

}  // namespace Tembra
