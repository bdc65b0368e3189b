// UIHotTrack.cpp - hot tracking of the controls with the common controls' mouse-leave tracking.
#include "UIHotTrack.h"

#include <commctrl.h>

namespace Tembra {

void BeginHotTracking(CWnd& control, BOOL& mouseOver)
{
    if (mouseOver) return;
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, control.m_hWnd, 0};
    mouseOver = _TrackMouseEvent(&tme);
    control.Invalidate();
}

void EndHotTracking(CWnd& control, BOOL& mouseOver)
{
    mouseOver = FALSE;
    control.Invalidate();
}

}  // namespace Tembra
