// UIMouseButton.h - whether the user still holds the primary mouse button, for the controls that repeat or
// drag while a press lasts and must stop when its release went elsewhere (a message box opened by the owner,
// another window that took the capture). Asked of the system unless a test set another probe.
#pragma once
#include <windows.h>

#include "SarnetApi.h"

namespace Tembra {

// TRUE while the primary button is down.
typedef BOOL (*UIButtonHeldProbe)();

// The physical state of the button that is primary (the right one when the buttons are swapped): a release
// that reached another thread's window counts too.
SARNET_API BOOL UIIsPrimaryButtonHeld();
// Whether the press of `control` still goes on: it holds the capture and the button is still down.
SARNET_API BOOL UIIsPressHeld(HWND control);

// Test seam: returns the probe it replaces; null puts the system's back.
SARNET_API UIButtonHeldProbe SetUIButtonHeldProbe(UIButtonHeldProbe probe);

}  // namespace Tembra
