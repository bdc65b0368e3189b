// UIFitSize.cpp - FitWindowToClient: a window sized to its content, anchored by an edge or its centre.
#include "UIFitSize.h"

namespace Tembra {

CRect FitWindowToClient(CWnd& wnd, CSize client, UINT align, BOOL move)
{
    if (!wnd.GetSafeHwnd()) return CRect();
    CRect window, oldClient;
    wnd.GetWindowRect(&window);
    wnd.GetClientRect(&oldClient);
    // The old difference between window and client size (borders, caption) is added, so the
    // non-client size stays the same.
    const int width = client.cx + window.Width() - oldClient.Width();
    const int height = client.cy + window.Height() - oldClient.Height();
    int left = window.left, top = window.top;
    // The old window's centre is kept: a window 100 wide fitted to 60 moves its left edge 20 to
    // the right.
    if (align & UI_FIT_HCENTER) left = window.left + (window.Width() - width) / 2;
    else if (align & UI_FIT_RIGHT) left = window.right - width;
    if (align & UI_FIT_VCENTER) top = window.top + (window.Height() - height) / 2;
    else if (align & UI_FIT_BOTTOM) top = window.bottom - height;
    // Still in screen coordinates, as GetWindowRect gave them.
    CRect fitted(left, top, left + width, top + height);
    CWnd* parent = wnd.GetParent();
    if (move && parent) {
        // MoveWindow on a child takes the parent's client coordinates, and the rectangle returned
        // is the converted one.
        parent->ScreenToClient(&fitted);
        wnd.MoveWindow(&fitted, TRUE);
    }
    return fitted;
}

}  // namespace Tembra
