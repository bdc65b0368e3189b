// Tagwell.h - the Tagwell library's free functions.
#pragma once
#include "TagwellApi.h"
#include "TbPlatform.h"

namespace Tembra {

// The image-core layout signature as Tagwell was compiled (the program compares it with its own).
TAGWELL_API DWORD TagwellCoreLayout();

} // namespace Tembra
