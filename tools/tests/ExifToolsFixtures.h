// ExifToolsFixtures.h - what the EXIF editor and item list tests share: the shipped tag database and the
// tools' English texts (set up once for the whole program), camera-like JPEG and TIFF files made with the EXIF
// library's fixture writer, and a short text form of an item's type, count and value.
#pragma once
#include <string>

#include "ExifFixtures.h"

namespace Tembra {
class CExif;
class CExifItem;
}  // namespace Tembra

// Unknown to the tag database: a text in IFD0 and bytes in the Exif IFD, which every write must keep.
constexpr WORD kUnknownIfd0Tag = 0x7777, kUnknownExifTag = 0xEEEE;

// A camera-like set of tags: IFD0 (Make "Canon", Model, resolution, Software, DateTime, Artist, an unknown
// text), the Exif IFD (exposure, f-number and their APEX values, ISO, dates, a Canon maker note, a user
// comment, unknown bytes), Interoperability and GPS, and a JPEG thumbnail in IFD1 when `thumbnail` is set.
void FxAddCameraTags(CFxBlock& block, int ifd0, bool thumbnail);
// A 32 x 24 JPEG picture carrying that block after its JFIF segment.
Bytes FxCameraJpeg(Tembra::tagExifByteOrder order);
// A 12 x 8 RGB TIFF file whose IFD0 carries those tags (no thumbnail).
Bytes FxCameraTiff(Tembra::tagExifByteOrder order);

// "R1 1/250", "SR1 -1/3", "S1 25", "L1 3072", "A6 Canon\0", "U4 0221": the type's abbreviation, the count and
// the values (texts and bytes as they stand, a NUL as "\0", other control bytes as "\xNN"). "" for no item.
std::string Describe(const Tembra::CExifItem* item);
std::string Describe(Tembra::CExif& exif, WORD ifd, WORD tag);

// The tag database loaded (true) for tests that need it.
bool HasTagDatabase();
