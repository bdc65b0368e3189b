// UBarListBox.cpp - CUBarListBox: relaying the list's non-client messages to its skinned vertical bar.
#include "UBarListBox.h"

namespace Tembra {

CUBarListBox::CUBarListBox() {}

CUBarListBox::~CUBarListBox() {}

void CUBarListBox::PreSubclassWindow()
{
    CUListBox::PreSubclassWindow();
    m_bar.Set(m_hWnd, TRUE);
}

LRESULT CUBarListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCPAINT: {
        // The border and the standard bar first, the skinned bar over it.
        const LRESULT result = CUListBox::WindowProc(message, wParam, lParam);
        m_bar.RelayMessage(message, wParam, lParam);
        return result;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (m_bar.RelayMessage(WM_NCLBUTTONDOWN, wParam, lParam)) return 0;
        break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
    case WM_MOUSEMOVE:  // while a part of the bar is held the list has the mouse captured
    case WM_LBUTTONUP:
        if (m_bar.RelayMessage(message, wParam, lParam)) return 0;
        break;
    case WM_CAPTURECHANGED:  // another window took the capture: a held part of the bar is let go
        m_bar.RelayMessage(message, wParam, lParam);
        break;
    }
    const LRESULT result = CUListBox::WindowProc(message, wParam, lParam);
    if (_MayDrawSystemBar(message)) m_bar.RelayMessage(WM_NCPAINT, 1, 0);
    return result;
}

// The list sets its bar's range and position itself (items added or removed, scrolling by keys, wheel,
// mouse or timer, resizing, showing), and the system then draws the standard bar at once, outside
// WM_NCPAINT: after those messages the skinned bar is drawn again.
BOOL CUBarListBox::_MayDrawSystemBar(UINT message)
{
    bool may = message >= LB_ADDSTRING && message <= LB_MSGMAX;
    switch (message) {
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_TIMER:
    case WM_SIZE:
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED:
    case WM_SETREDRAW:
    case WM_ENABLE: may = true; break;
    }
    return may && ::IsWindow(m_hWnd) && (GetStyle() & WS_VSCROLL);
}

}  // namespace Tembra
