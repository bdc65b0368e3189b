// UIBkgnd.h - building blocks of the controls' backgrounds (internal to the library).
#pragma once
#include <afxwin.h>

#include "Sarnet.h"

namespace Tembra {

// A COLORREF (0x00BBGGRR) as an opaque ARGB value.
DWORD OpaqueArgb(COLORREF c);

}  // namespace Tembra
