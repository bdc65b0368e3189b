// UScrollBar.h - CUScrollBar: the library's scroll-bar control (window class "TembraScrollBar"), 15 pixels
// thick, drawn from "scrollbar_h.png" or "scrollbar_v.png" (SBS_VERT in the style picks the vertical bar). It
// keeps its own range, page and position and tells its parent as a standard scroll bar does, with WM_HSCROLL
// or WM_VSCROLL; a held arrow or track repeats after 500 ms and then every 30 ms while the button is down
// and the bar keeps the capture.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUScrollBar : public CUSkinInit<CWnd>
{
public:
    CUScrollBar();
    virtual ~CUScrollBar();

    // The engine registers the class at start-up; throws the resource exception when it cannot.
    static BOOL RegisterWindowClass();
    static const char* GetWndClassName() { return "TembraScrollBar"; }
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetScrollRange(int min, int max, BOOL redraw);
    void GetScrollRange(int* min, int* max) const;
    int SetScrollPos(int pos, BOOL redraw);  // returns the previous position
    int GetScrollPos() const { return m_nPos; }
    int GetTrackPos() const { return m_nTrackPos; }
    int SetPage(int page, BOOL redraw);  // 0 .. max - min + 1; returns the previous page
    int GetPage() const { return m_nPage; }
    int GetScrollLimit() const { return m_nMax; }
    // cbSize must be sizeof(SCROLLINFO); 0 otherwise, with nothing changed.
    BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw);
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask);
    // Client rectangles of the parts; any may be null.
    void GetItemRect(RECT* firstArrow, RECT* secondArrow, RECT* thumb, RECT* track) const;
    void ShowScrollBar(BOOL show);
    void ShowPosNumber(BOOL show);  // the position written on the thumb

    static CTbImage sm_sfImgH;
    static CTbImage sm_sfImgV;

protected:
    virtual void PreSubclassWindow();

    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL _IsVert() const;
    BOOL _CanScroll() const;  // the page is smaller than the range
    long long _Range() const { return (long long)m_nMax - m_nMin + 1; }
    int _Length() const;  // of the client area along the bar
    int _Along(CPoint point) const { return _IsVert() ? point.y : point.x; }
    void _DrawBar();
    void _DrawPos();
    void _DrawPosNumber(CDC& dc);
    void _Notify(UINT code, int pos);
    void _Redraw();
    void _EndPress();

public:
    CTbImage m_imgBack;
    int m_nPos;
    int m_nMin;
    int m_nMax;
    int m_nPage;
    int m_nTrackPos;
    int m_nHit;  // the part held: UI_SB_HIT_* of UScrollFace.h
    CPoint m_ptDown;
    int m_nDragStartPos;
    UINT_PTR m_nTimer;
    BOOL m_bShowPosNumber;
};

}  // namespace Tembra
