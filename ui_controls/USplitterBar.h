// USplitterBar.h - CUSplitterBar: a thin bar between two sibling panes of one parent. Dragging it shows an
// inverted band that follows the mouse within the panes' minimum sizes; on release the bar moves there, the
// panes are resized to meet it, and the parent hears WM_UI_SPLITTERMOVED. A vertical bar divides left and
// right panes, a horizontal one upper and lower panes.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"

// Sent to the parent after a drag: wParam the bar's window, lParam a RECT* with the bar's new window rectangle
// in screen coordinates (valid during the call).
#define WM_UI_SPLITTERMOVED (WM_USER + 0xC9)

namespace Tembra {

class SARNET_API CUSplitterBar : public CWnd
{
    DECLARE_DYNAMIC(CUSplitterBar)
public:
    // DrawDraggingBar's modes: the first band of a drag (nothing to erase), the last (on release: the band
    // goes), and a band that follows the mouse (the previous one is erased).
    enum DRAGFLAG { DRAG_ENTER = 0, DRAG_EXIT = 1, DRAG_MOVE = 2 };

    CUSplitterBar();
    virtual ~CUSplitterBar();

    BOOL Create(CWnd* parent, UINT id, BOOL vertical);
    // Centres the bar on pane1's far edge, fits the panes to it and takes the drag range from the panes (or
    // the parent's client edge without a second pane). Minimum sizes below 0 become 0, a thickness below 1
    // becomes 1; pane1 is required.
    void SetPanes(CWnd* pane1, int min1, CWnd* pane2, int min2, int thickness);
    // The panes meet the bar where it is (not repainted), and the parent repaints under them.
    void MovePanes();
    // mode 1: the bar paints nothing; any other: it is filled with the colour.
    void SetBkColor(COLORREF colour, int mode);
    // The band at `pt` (screen coordinates; only the axis of movement counts), inverted on the parent.
    void DrawDraggingBar(CPoint pt, DRAGFLAG mode);

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    // The drag range from the panes, in the parent's client coordinates.
    void _ReadRange();
    // The bar's leading edge (screen coordinates) for a mouse point, kept within the range and the minimums.
    int _DragPosition(CPoint point);
    // A window's rectangle in the parent's client coordinates.
    CRect _InParent(CWnd* wnd) const;

public:
    COLORREF m_crBk;
    int m_nBkMode;  // 1 transparent, 2 filled with m_crBk
    RECT m_rcBar;   // the bar's window rectangle when the drag started (screen)
    RECT m_rcLastDrag;
    RECT m_rcTrack;
    BOOL m_bDragging;
    CWnd* m_pPane1;  // left or upper
    CWnd* m_pPane2;  // right or lower; null: the parent's client edge
    int m_nMin1;
    int m_nMin2;
    int m_nRangeStart;  // parent client coordinates, along the axis
    int m_nRangeEnd;
    int m_nThickness;
    BOOL m_bVertBar;
    int m_nGrabOffset;  // where in the bar the mouse took it, along the axis
};

}  // namespace Tembra
