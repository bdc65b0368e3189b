// Tagwell.h - the Tagwell library's public interface: the EXIF set and its items, the number codec and tag
// database lookups, value lists and the library object.
#pragma once
#include "TagwellApi.h"
#include "TbPlatform.h"
#include "Exif.h"
#include "ExifItem.h"
#include "ExifLib.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include "ExifValueList.h"

namespace Tembra {

// The image-core layout signature as Tagwell was compiled (the program compares it with its own).
TAGWELL_API DWORD TagwellCoreLayout();

}  // namespace Tembra
