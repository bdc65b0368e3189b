// ImageExif.h - the EXIF of the single-image page's photograph: read from a JPEG or TIFF file when it is
// opened (a JPEG's resolution comes from its EXIF).
#pragma once
#include <afxwin.h>

namespace Tembra {
class CExif;
}
class CTbImage;

// The EXIF resolution unit (IFD0 ResolutionUnit): 2 inches, 3 centimetres; 0 when it is missing or no 16-bit
// number.
WORD GetExifResolutionUnit(Tembra::CExif& exif);
// The EXIF horizontal resolution (IFD0 XResolution, single precision) in dots per inch: x 2.54 when the unit is
// centimetres. 0 when it is missing or not a positive finite number.
double GetExifDpi(Tembra::CExif& exif);

// Reads the EXIF of the file at path, of image-file format `format`, into exif (released when the file has
// none or is neither JPEG nor TIFF). For a JPEG the EXIF resolution becomes the picture's (x 2.54 for pixels
// per centimetre; 72 dpi when the EXIF gives none). TRUE when EXIF was read.
BOOL ReadImageExif(Tembra::CExif* exif, CTbImage* image, const CString& path, int format);
