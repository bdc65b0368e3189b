// ExifTypes.h - the value types every part of Tagwell shares: byte orders, field types, rationals, IFD ids,
// image data formats and the picture facts a container reads beside the EXIF block.
#pragma once
#include "TbPlatform.h"
#include "TbTiffTags.h"
#include <string>

namespace Tembra {

// Byte order of EXIF values ("II" little-endian, "MM" big-endian); no other value is valid.
enum tagExifByteOrder : int {
    ExifOrderII = 0x4949,
    ExifOrderMM = 0x4D4D,
};

// TIFF/EXIF field types; stored as a WORD wherever an item keeps its type.
enum tagExifType : WORD {
    ExifTypeByte = 1,
    ExifTypeAscii = 2,
    ExifTypeShort = 3,
    ExifTypeLong = 4,
    ExifTypeRational = 5,
    ExifTypeSByte = 6,
    ExifTypeUndefined = 7,
    ExifTypeSShort = 8,
    ExifTypeSLong = 9,
    ExifTypeSRational = 10,
    ExifTypeFloat = 11,
    ExifTypeDouble = 12,
};

struct ExifRational
{
    DWORD numerator;
    DWORD denominator;
};

struct ExifSRational
{
    LONG numerator;
    LONG denominator;
};

// The directories an item can belong to. An item id is the IFD id shifted left by 16 bits or-ed with the tag.
enum ExifIfdId : WORD {
    ExifIfd0 = 0x0101,
    ExifIfdExif = 0x0102,
    ExifIfdGps = 0x0103,
    ExifIfdInterop = 0x0104,
    ExifIfd1 = 0x0201,
    ExifIfdThumbnail = 0x0202,  // tag ExifTagThumbnail holds the decoded thumbnail record
    // maker notes, one id per maker
    ExifIfdMakerFirst = 0xA001,
    ExifIfdCanon = 0xA001,
    ExifIfdNikon = 0xA002,
    ExifIfdFujifilm = 0xA003,
    ExifIfdKodak = 0xA004,
    ExifIfdOlympus = 0xA005,
    ExifIfdSony = 0xA006,
    ExifIfdSanyo = 0xA007,
    ExifIfdCasio = 0xA008,
    ExifIfdSigma = 0xA009,
    ExifIfdKonicaMinolta = 0xA00A,
    ExifIfdKonica = 0xA00B,
    ExifIfdMinolta = 0xA00C,
    ExifIfdLeica = 0xA00D,
    ExifIfdEpson = 0xA00E,
    ExifIfdMakerLast = 0xA00E,
    ExifIfdIptc = 0x1C00,     // + record number
    ExifIfdIptcApp = 0x1C02,  // the IPTC application record
};

typedef DWORD ExifItemId;

// The one tag of ExifIfdThumbnail: the decoded thumbnail record.
constexpr WORD ExifTagThumbnail = 0x0001;

// This system's own text tags of the Exif IFD.
enum ExifPrivateTag : WORD {
    ExifTagSoftwareName = 0xAFC0,
    ExifTagLens = 0xAFC1,
    ExifTagFilm = 0xAFC2,
    ExifTagFilterLens = 0xAFC3,
    ExifTagScanner = 0xAFC4,
    ExifTagFlashLamp = 0xAFC5,
};

// The kind of image data a set describes; it picks the entries of the database keys "Recorded" and "Default".
enum tagExifImgDataFormat : int {
    ExifDataRgb = 1,    // uncompressed, chunky RGB
    ExifDataYCbCr = 2,  // uncompressed, YCbCr
    ExifDataJpeg = 3,   // compressed (JPEG)
};

// Facts about the picture that a container finds outside the EXIF block.
struct tagImageInformation
{
    std::string path;
    DWORD width = 0;
    DWORD height = 0;
    WORD xDensity = 0;
    WORD yDensity = 0;
    WORD densityUnit = 0;  // JFIF: 0 none, 1 per inch, 2 per centimetre
    WORD bits = 0;         // components x precision
};

// What a read found in a block but could not make items of: a directory that could not be read (tag 0) - its
// entries not sound, or its offset past the block - or an entry of a type the library cannot size (its tag and
// type). Nothing is made of its bytes: a write of the set leaves it behind.
struct tagExifUnread
{
    WORD ifd;
    WORD tag;
    WORD type;
};

}  // namespace Tembra
