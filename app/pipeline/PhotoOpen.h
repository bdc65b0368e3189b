// PhotoOpen.h - opening a photograph for processing, as the single-image page opens one and a batch run opens
// each of its files: the picture (pictures with transparency flattened over white), its EXIF, its colour
// profile, IPTC and XMP, and the facts of its file that the text macros show.
#pragma once
#include "MarkSettings.h"
#include "TbImageFile.h"
#include "TbImageMetadata.h"

namespace Tembra {
class CExif;
}

// Loads path (format detected) into picture; TIFF, PNG, GIF and PSD pictures are flattened over opaque white.
// exif gets the EXIF of a JPEG or TIFF file (a JPEG's resolution taken from it; emptied for other files),
// metadata the colour profile, IPTC and XMP of a JPEG, TIFF or PNG file (emptied for others) and file the path,
// times and size of the file. *format (may be null) the format id. FALSE when the file does not open as a
// picture: picture, exif, metadata and file are then left as they were.
BOOL OpenPhotograph(const char* path, CTbImage& picture, Tembra::CExif& exif, stuTbImageMetadata& metadata,
                    MarkFileInfo& file, ImageFormat* format = nullptr);

// The path, times and size of a file; FALSE (file emptied) when it cannot be read.
BOOL GetMarkFileInfo(const char* path, MarkFileInfo& file);
