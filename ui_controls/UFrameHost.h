// UFrameHost.h - CUFrameHost: the message handlers that every window class with the skinned frame shares
// (CUDialog over CDialog, CUFrameWnd over CFrameWnd), each passing its message to CUWndFrame. A window class
// adds the handlers in which it differs (activation, size, enabling, hit testing) and its built-in skins.
#pragma once
#include <afxwin.h>

#include <utility>

#include "UWndFrame.h"

namespace Tembra {

template <class TBase> class CUFrameHost : public TBase, public CUWndFrame
{
public:
    // Selects a built-in skin of the window class (each class has its own records).
    virtual void SetDefWndSkin(int type, BOOL redraw) = 0;
    // The window rectangle for a client rectangle, with the skin's frame widths.
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = CWnd::adjustBorder) override
    {
        _CalcWindowRect(lpClientRect);
    }

protected:
    template <class... TArgs>
    explicit CUFrameHost(TArgs&&... args) : TBase(std::forward<TArgs>(args)...), CUWndFrame(static_cast<CWnd&>(*this))
    {
    }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (_FrameDefWindowProc(message, wParam, lParam, result)) return result;
        return TBase::DefWindowProc(message, wParam, lParam);
    }

    afx_msg void OnNcPaint() { _DrawWnd(); }
    // A new window starts with the class's first built-in skin and no menu.
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (!TBase::OnNcCreate(lpCreateStruct)) return FALSE;
        _OnNcCreate();
        SetDefWndSkin(0, FALSE);
        return TRUE;
    }
    afx_msg void OnNcDestroy()
    {
        _OnNcDestroy();
        TBase::OnNcDestroy();
    }
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) { _OnNcCalcSize(lpncsp); }
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint) { _OnNcLButtonDown(nHitTest); }
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint) { _OnNcLButtonUp(nHitTest); }
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint) { _OnNcMouseMove(nHitTest); }
    afx_msg void OnLButtonUp(UINT, CPoint point) { _OnLButtonUp(point); }
    afx_msg void OnMouseMove(UINT, CPoint point) { _OnMouseMove(point); }
    afx_msg void OnActivate(UINT nState, CWnd*, BOOL) { _OnActivate(nState); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return _OnEraseBkgnd(pDC); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_TEMPLATE_MESSAGE_MAP(CUFrameHost, TBase, TBase)
ON_WM_NCPAINT()
ON_WM_NCCREATE()
ON_WM_NCDESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONUP()
ON_WM_NCMOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_ACTIVATE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP
()

}  // namespace Tembra
