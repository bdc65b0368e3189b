// UIHotTrack.h - the hot state of a control that follows the mouse: the first move over the control starts
// mouse-leave tracking and shows the hot look; WM_MOUSELEAVE ends it (internal to the library).
#pragma once
#include <afxwin.h>

namespace Tembra {

// On WM_MOUSEMOVE: unless the control is hot already, tracking starts; `mouseOver` tells whether it runs.
void BeginHotTracking(CWnd& control, BOOL& mouseOver);
// On WM_MOUSELEAVE.
void EndHotTracking(CWnd& control, BOOL& mouseOver);

}  // namespace Tembra
