// ExifToolsFixtures.h - what the EXIF editor and item list tests share: the shipped tag database (set up once
// for the whole program), camera-like JPEG and TIFF files made with the EXIF library's fixture writer, and a
// short text form of an item's type, count and value.
#pragma once
#include <string>

#include "ExifFixtures.h"

namespace Tembra {
class CExif;
class CExifItem;
}  // namespace Tembra

// Unknown to the tag database: a text in IFD0 and bytes in the Exif IFD, which every write must keep.
constexpr WORD kUnknownIfd0Tag = 0x7777, kUnknownExifTag = 0xEEEE;

// The EXIF library's camera-like set (FxCameraBlock: IFD0, the Exif IFD with a Canon maker note, Interoperability,
// GPS) with Artist, an f-number, APEX values, a digitized date, Flash, ColorSpace and the two unknown tags: in a
// 32 x 24 JPEG picture after its JFIF segment, with a JPEG thumbnail in IFD1.
Bytes FxCameraJpeg(Tembra::tagExifByteOrder order);
// The same tags (no thumbnail) in the IFD0 of a 12 x 8 RGB TIFF file.
Bytes FxCameraTiff(Tembra::tagExifByteOrder order);

// Gives a camera's set an exposure that the editor's fields show rounded: 0.6 s with its APEX speed 0.75, an
// f-number with its APEX value 2.97, a maximum aperture of APEX 1.6, and an empty user comment (8 NULs).
void SetRoundedExposure(Tembra::CExif& exif, Tembra::tagExifByteOrder order);

// "R1 1/250", "SR1 -1/3", "S1 25", "L1 3072", "A6 Canon\0", "U4 0221": the type's abbreviation, the count and
// the values (texts and bytes as they stand, a NUL as "\0", other control bytes as "\xNN"). "" for no item.
std::string Describe(const Tembra::CExifItem* item);
std::string Describe(Tembra::CExif& exif, WORD ifd, WORD tag);

// The tag database loaded (true) for tests that need it.
bool HasTagDatabase();
