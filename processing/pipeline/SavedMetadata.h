// SavedMetadata.h - the one place where a save accounts for every piece of metadata the photograph's file holds:
// it carries it (as stored, or rewritten where it states the picture's size or orientation), makes it anew (the
// EXIF with its thumbnail, the JPEG's own header), leaves it behind because it pictures or lays out the old file
// (the declared list, OldFileMetadata.h), or names it as left out. A piece of a kind nobody declared is named; a
// place of a block that holds nothing is neither carried nor named.
// Here too: the XMP packet made to say what the saved picture is, and the blocks' place among the EXIF items of
// a TIFF (whose EXIF library rebuilds the file's tags) or out of the EXIF block of a JPEG (where they have
// segments of their own).
#pragma once
#include "LeftOutNotice.h"
#include "SavedXmp.h"
#include "TbImageFile.h"
#include "TbImageMetadata.h"
#include <string>
#include <vector>

class CTbImage;
namespace Tembra {
class CExif;
}

// What a save does with one piece of the photograph's metadata.
enum MetadataFate {
    kFateCarried,  // into the saved file: as stored, or rewritten where it states the picture's size or orientation
    kFateRemade,   // made anew for the saved picture: the EXIF with its thumbnail, the JPEG's own header
    kFateOldFile,  // pictures or lays out the old file: stays behind by the declared list
    kFateNamed,    // the saved file cannot carry it: named in the notice of what was left out
    kFateEmpty,    // a place of a block that holds nothing: nothing to carry, nothing lost
};

// What a save asks of the photograph's metadata.
struct MetadataSave
{
    ImageFormat nFormat = TB_FORMAT_JPEG;
    BOOL bWithExif = TRUE;     // the EXIF choice: without it (or in a PNG or BMP) only the profile goes, untold
    BOOL bReoriented = FALSE;  // the pixels were turned or flipped since the photograph was opened
};

// The blocks a saved file gets from the photograph's metadata (null: none): the profile always; with the EXIF
// choice in a JPEG or TIFF the IPTC, the packet brought up to date with the picture (DescribeSavedXmp; one the
// rewrite cannot read goes as stored, unless the pixels were turned and its text names an orientation), the
// Photoshop resources and JPEG segments that describe the photograph, each piece of the account given its fate
// (in *fates, one per piece, when given). The titles of what it names are appended to *leftOut, each once, in
// the order of the pieces; first of all, in every format that carries a profile (all but BMP), with or without
// the EXIF choice, the metadata that could not be read when the photograph was opened (photo->unread).
stuTbImageMetadata SavedMetadata(const stuTbImageMetadata* photo, const MetadataSave& save, const CTbImage& picture,
                                 const MetadataTitles& titles, std::vector<std::string>* leftOut = nullptr,
                                 std::vector<MetadataFate>* fates = nullptr);

// The IFD0 items that hold the blocks in a TIFF (34675, 33723, 34377, 700; a set read from a TIFF has them) are
// taken out of exif, and for a TIFF (format 2) the given blocks put in: the EXIF library rewrites a TIFF's tags
// from the set, so they must be there. The IPTC datasets are those the image core read of the photograph's file,
// for a TIFF as for a JPEG: the set's own 33723 item gives way to them (it may hold what is no IPTC, or older
// datasets than the file's APP13). They go as LONGs padded to a multiple of 4 bytes; the Photoshop resources
// carried beside them go in 34377, with a resource of the IPTC datasets. A JPEG carries the blocks in segments of
// their own, never in its EXIF block.
void PlaceMetadataInExif(Tembra::CExif& exif, const stuTbImageMetadata& blocks, int format);
