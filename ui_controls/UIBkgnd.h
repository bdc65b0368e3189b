// UIBkgnd.h - building blocks of the windows that answer background requests (WM_UI_DRAWPARENTBKGND) for
// their controls: a plain colour painted where the request wants it, and a request passed on to the parent
// (internal to the library).
#pragma once
#include <afxwin.h>

#include "Sarnet.h"

namespace Tembra {

// A COLORREF (0x00BBGGRR) as an opaque ARGB value.
DWORD OpaqueArgb(COLORREF c);
// Fills the request's destination for `rect` (its size, at the request's x and y) with `colour`: 1 when it
// painted, 0 for another kind or a missing destination.
LRESULT FillBkgndRequest(const RECT& rect, const stuUIBkgndRequest& req, COLORREF colour);
// Sends the request on to the window's parent, the rectangle taken into the parent's client coordinates;
// the parent's answer, or 0 without parameters or parent.
LRESULT PassBkgndRequestToParent(HWND wnd, WPARAM wParam, LPARAM lParam);

}  // namespace Tembra
