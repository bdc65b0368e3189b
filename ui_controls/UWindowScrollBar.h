// UWindowScrollBar.h - CUWindowScrollBar: paints the skinned scroll bar over the standard horizontal or
// vertical scroll bar in the non-client area of any window and handles its mouse input, so that the owner's
// own scrolling code (WM_HSCROLL / WM_VSCROLL, SetScrollInfo) keeps working. It shares the skin strips and
// the layout of CUScrollBar, stretched to the system's scroll-bar size.
//
// The owner passes its non-client messages to RelayMessage and skips its default processing when the result
// is not zero. Because WM_NCPAINT answers 1, an owner with borders or with both bars paints its default
// non-client area first and then relays WM_NCPAINT to each bar. While a part of the bar is held the owner has
// the mouse captured, so it relays WM_MOUSEMOVE and WM_LBUTTONUP as well, and WM_CAPTURECHANGED, which ends
// the press when another window takes the capture (a move that finds the button up ends it too).
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"

namespace Tembra {

class SARNET_API CUWindowScrollBar
{
public:
    CUWindowScrollBar();
    virtual ~CUWindowScrollBar();

    // Binds the object to the owner's vertical (non-zero) or horizontal bar.
    void Set(HWND owner, BOOL vertical);
    int GetSBStyle() const { return m_bVert ? SB_VERT : SB_HORZ; }
    // 1 when the message was handled (the owner then skips its default processing), else 0.
    LRESULT RelayMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The bar's rectangle on the screen; FALSE when the owner shows no such bar.
    BOOL GetBarRect(RECT* bar) const;

    static CTbImage sm_sfImgH;
    static CTbImage sm_sfImgV;

private:
    BOOL _GetInfo(SCROLLINFO& info) const;
    void _GetThumb(const SCROLLINFO& info, int length, int& start, int& end) const;
    int _Length(const RECT& bar) const;
    int _ArrowLength() const;
    void _Paint();
    BOOL _OnButtonDown(CPoint screen);
    BOOL _OnMouseMove(CPoint screen);
    BOOL _OnButtonUp();
    void _Notify(UINT code, int pos) const;

public:
    CTbImage m_imgBack;
    HWND m_hWndOwner;
    int m_bVert;
    int m_nTrackPos;
    int m_nHit;  // the part held: UI_SB_HIT_* of UScrollFace.h
    CPoint m_ptDown;
    int m_nDragStartPos;
};

}  // namespace Tembra
