// SavedMetadata.h - the photograph's colour profile, IPTC and XMP on their way into a saved file: which of them
// go, the XMP packet made to say what the saved picture is, and their place among the EXIF items of a TIFF (whose
// EXIF library rebuilds the file's tags) or out of the EXIF block of a JPEG (where they have segments of their
// own).
#pragma once
#include "SavedXmp.h"
#include "TbImageMetadata.h"
#include <string>
#include <vector>

class CTbImage;
namespace Tembra {
class CExif;
}

// The blocks a saved file gets: the colour profile always, IPTC and XMP only with the EXIF choice (withExif).
// The packet is brought up to date with the picture (DescribeSavedXmp); one the rewrite cannot read goes as it
// was stored, unless the pixels were turned (reoriented) and its text names an orientation: then it is left out
// and named ("XMP") in *leftOut, after what it holds already.
stuTbImageMetadata SavedMetadata(const stuTbImageMetadata* photo, BOOL withExif, const CTbImage& picture,
                                 BOOL reoriented, std::vector<std::string>* leftOut = nullptr);

// A JPEG holds the XMP packet in one APP1 segment: a packet too long for it gives up its padding, and one that
// still does not fit is taken out of the blocks and named ("XMP") in *leftOut, after what it holds already.
// FALSE when the packet was left out.
BOOL FitXmpIntoJpeg(stuTbImageMetadata& blocks, std::vector<std::string>* leftOut);

// The IFD0 items that hold the blocks in a TIFF (34675, 33723, 34377, 700; a set read from a TIFF has them) are
// taken out of exif, and for a TIFF (format 2) the given blocks put in: the EXIF library rewrites a TIFF's tags
// from the set, so they must be there. The IPTC datasets are those the image core read of the photograph's file,
// for a TIFF as for a JPEG: the set's own 33723 item gives way to them (it may hold what is no IPTC, or older
// datasets than the file's APP13). They go as LONGs padded to a multiple of 4 bytes. A JPEG carries the blocks in
// segments of their own, never in its EXIF block.
void PlaceMetadataInExif(Tembra::CExif& exif, const stuTbImageMetadata& blocks, int format);
