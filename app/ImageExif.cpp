// ImageExif.cpp - reading the photograph's EXIF with the EXIF library's JPEG and TIFF containers.
#include "ImageExif.h"

#include "Exif.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "TbImage.h"
#include "TbImageFile.h"

#include <cmath>

namespace {

// Reads a photograph's EXIF from a JPEG or TIFF file and, for a JPEG, sets the picture's
// resolution from the IFD0 XResolution and ResolutionUnit. GetExifDpi takes the unit from
// GetExifResolutionUnit, and ReadImageExif calls it only after a JPEG read succeeds. Every failed
// read releases exif.
const WORD kTagXResolution = 282, kTagResolutionUnit = 296;
const WORD kUnitCentimetre = 3;

}  // namespace

WORD GetExifResolutionUnit(Tembra::CExif& exif)
{
    const double unit = exif.GetItemNumValue(Tembra::ExifIfd0, kTagResolutionUnit, 0);
    return unit >= 0 && unit < 65536 ? (WORD)unit : 0;
}

double GetExifDpi(Tembra::CExif& exif)
{
    const float x = (float)exif.GetItemNumValue(Tembra::ExifIfd0, kTagXResolution, 0);
    // XResolution is narrowed to float before any scaling, so 118.11 pixels per centimetre becomes
    // about 300 dpi.
    const double dpi = GetExifResolutionUnit(exif) == kUnitCentimetre ? x * 2.54 : x;
    return std::isfinite(dpi) && dpi > 0 ? dpi : 0;
}

BOOL ReadImageExif(Tembra::CExif* exif, CTbImage* image, const CString& path, int format)
{
    if (path.IsEmpty()) return FALSE;
    if (format == TB_FORMAT_JPEG) {
        Tembra::CExifJpeg jpeg;
        if (jpeg.ReadFromFile(path, *exif) < 0) {
            exif->Release();
            return FALSE;  // the picture keeps the resolution its loader gave it
        }
        const double dpi = GetExifDpi(*exif);
        // A JPEG whose EXIF has no usable resolution gets 72 dpi, not the loader's value.
        image->SetResolution(dpi > 0 ? dpi : 72.0);
        return TRUE;
    }
    if (format == TB_FORMAT_TIFF) {
        Tembra::CExifTiff tiff;
        if (tiff.ReadFromFile(path, *exif) >= 0) return TRUE;
        exif->Release();
        return FALSE;
    }
    // Formats other than JPEG and TIFF are not read at all.
    exif->Release();
    return FALSE;
}
