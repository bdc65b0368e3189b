// UIWndClass.h - RegisterControlClass: the window classes of the controls that have one of their own (scroll
// bar, list editor, tab page, image view, tab sheet, hex editor) are all registered the same way.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"

namespace Tembra {

// The class styles of most of them: redrawn on every resize, drawing into the parent's device context.
const UINT kControlClassStyle = CS_VREDRAW | CS_HREDRAW | CS_PARENTDC;

// Registers a global class of that name in the engine's module unless it exists already: the class styles
// given (CS_GLOBALCLASS added), the system's window procedure (the library attaches its objects to the
// windows), the arrow cursor and a white background. Throws the resource exception when the class cannot be
// registered.
SARNET_API BOOL RegisterControlClass(const char* className, UINT style = kControlClassStyle);

}  // namespace Tembra
