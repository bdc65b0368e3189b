// ExifExportFile.h - the EXIF export files of the item list: the set's XML in UTF-8, in UTF-16LE or in the
// ANSI code page, or its text listing, written through a temporary file so that a failure leaves no partial
// file behind.
#pragma once
#include <string>

#include "TbPlatform.h"

namespace Tembra {
class CExif;
}

// The entries of the export's file-type filter ("ListEx"/"ExportFileTypeFilter"), in their order; any other
// index exports the text listing too.
enum ExifExportForm {
    ExifExportXmlUtf8 = 1,
    ExifExportXmlUtf16 = 2,
    ExifExportXmlAnsi = 3,
    ExifExportText = 4,
};

// The bytes of the export of a set in the form a filter index picks. codePage is the ANSI code page the set's
// texts are in (GetACP on Windows). The ANSI form declares the code page by its registered name, or is the
// UTF-8 form when the code page has none. Empty for an empty set or texts that cannot be converted.
std::string ExifExportBytes(Tembra::CExif& exif, int filterIndex, UINT codePage);

// Writes those bytes to `path` (replacing a file there only once they are all written). 1 on success; 0 when
// there is nothing to export or the file cannot be written, with `path` then as it was.
int SaveExifExport(Tembra::CExif& exif, const char* path, int filterIndex, UINT codePage);
