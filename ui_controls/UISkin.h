// UISkin.h - reading the controls' skin pictures from the engine's skin folder (internal to the library).
#pragma once
#include "TbImage.h"

namespace Tembra {

// Reads "<skin folder>\<fileName>" (PNG) into `image` in DIB storage; 0 leaves the image empty.
BOOL LoadSkinImage(CTbImage& image, const char* fileName);

}  // namespace Tembra
