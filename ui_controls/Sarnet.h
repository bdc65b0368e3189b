// Sarnet.h - the Sarnet library's free functions.
#pragma once
#include "SarnetApi.h"
#include "TbPlatform.h"

namespace Tembra {

// The image-core layout signature as Sarnet was compiled (the program compares it with its own).
SARNET_API DWORD SarnetCoreLayout();

} // namespace Tembra
