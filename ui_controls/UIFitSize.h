// UIFitSize.h - FitWindowToClient: the fit-to-content sizing that the controls' FixSize and CalcFixSize
// share: the window gets a new client size, keeps its non-client size, and stays anchored where asked.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"

namespace Tembra {

// Which part of the old window rectangle stays put; without flags the left and top edges do.
enum {
    UI_FIT_HCENTER = 1,  // the horizontal centre
    UI_FIT_RIGHT = 2,    // the right edge
    UI_FIT_VCENTER = 4,  // the vertical centre
    UI_FIT_BOTTOM = 8,   // the bottom edge
};

// The window rectangle `wnd` needs for a client area of `client`, anchored by `align` (UI_FIT_*). With
// `move` and a parent window the window is moved there (repainting) and the rectangle comes back in the
// parent's client coordinates; otherwise nothing moves and it is in screen coordinates. Empty without a
// window.
SARNET_API CRect FitWindowToClient(CWnd& wnd, CSize client, UINT align, BOOL move);

}  // namespace Tembra
