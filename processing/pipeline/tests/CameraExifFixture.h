// CameraExifFixture.h - what the save and batch tests share: a camera-like EXIF set (maker, orientation, pixel
// dimensions, a resolution in centimetres and a JPEG thumbnail), a JPEG photograph carrying it, and reading a
// saved file's EXIF back through the EXIF library.
#pragma once
#include "Exif.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include "TbImageLoader.h"
#include <cstring>
#include <string>
#include <vector>

const char kFixtureMake[] = "Fixture Camera Co.";

// An item put in place of the set's item of that id, or added.
inline void FixtureItem(Tembra::CExif& exif, WORD ifd, WORD tag, WORD type, DWORD count, const void* value)
{
    Tembra::CExifItem item;
    item.Set(ifd, tag, 0, type, count, value, exif.GetByteOrder());
    if (Tembra::CExifItem* old = exif.GetItem(ifd, tag, 0)) *old = item;
    else exif.AddItem(item);
}

inline void FixtureShort(Tembra::CExif& exif, WORD ifd, WORD tag, WORD value)
{
    BYTE bytes[2];
    Tembra::CExifUtil::SetShort(bytes, exif.GetByteOrder(), value);
    FixtureItem(exif, ifd, tag, Tembra::ExifTypeShort, 1, bytes);
}

// The set a camera would write for a width x height photograph, big-endian: maker, Orientation 6 (turn right to
// view), PixelX/YDimension, XResolution 118 per centimetre and a red 160 x 120 thumbnail.
inline void MakeCameraExif(Tembra::CExif& exif, int width, int height)
{
    using namespace Tembra;
    exif.Release();
    exif.SetByteOrder(ExifOrderMM);
    exif.SetImgDataFormat(ExifDataJpeg);
    FixtureItem(exif, ExifIfd0, TiffTag::Make, ExifTypeAscii, sizeof kFixtureMake, kFixtureMake);
    FixtureShort(exif, ExifIfd0, TiffTag::Orientation, 6);
    BYTE rational[8];
    CExifUtil::SetRational(rational, ExifOrderMM, ExifRational{118, 1});
    FixtureItem(exif, ExifIfd0, TiffTag::XResolution, ExifTypeRational, 1, rational);
    FixtureItem(exif, ExifIfd0, TiffTag::YResolution, ExifTypeRational, 1, rational);
    FixtureShort(exif, ExifIfd0, TiffTag::ResolutionUnit, 3);
    FixtureShort(exif, ExifIfdExif, TiffTag::PixelXDimension, (WORD)width);
    FixtureShort(exif, ExifIfdExif, TiffTag::PixelYDimension, (WORD)height);
    // The thumbnail record: format 3 (pixels of a JPEG thumbnail), compression 6, 160 x 120 R, G, B triples.
    std::vector<BYTE> record(16 + 160 * 120 * 3);
    CExifUtil::SetLong(&record[0], ExifOrderII, 3);
    CExifUtil::SetShort(&record[4], ExifOrderII, 6);
    CExifUtil::SetShort(&record[6], ExifOrderII, 6);
    CExifUtil::SetLong(&record[8], ExifOrderII, 160);
    CExifUtil::SetLong(&record[12], ExifOrderII, 120);
    for (size_t i = 16; i < record.size(); i += 3) record[i] = 0xFF;
    FixtureItem(exif, ExifIfdThumbnail, ExifTagThumbnail, ExifTypeUndefined, (DWORD)record.size(), record.data());
    exif.SortExifList();
}

// A JPEG of the picture with that EXIF written into it (and the colour profile, IPTC and XMP when given).
inline bool WriteCameraJpeg(const std::string& path, const CTbImage& picture, Tembra::CExif& exif,
                            const stuTbImageMetadata* blocks = nullptr)
{
    return SaveImageFile(path.c_str(), &picture, 95, TB_FORMAT_JPEG, blocks) &&
           Tembra::CExifJpeg().WriteToFile(path.c_str(), exif, exif.GetByteOrder()) == 1;
}

// The EXIF of a JPEG file; false when it has none.
inline bool ReadJpegExif(const std::string& path, Tembra::CExif& exif)
{
    return Tembra::CExifJpeg().ReadFromFile(path.c_str(), exif) >= 0 && !exif.IsEmpty();
}

// The EXIF of a saved JPEG or TIFF file; false when it has none.
inline bool ReadSavedExif(const std::string& path, ImageFormat format, Tembra::CExif& exif)
{
    if (format == TB_FORMAT_JPEG) return ReadJpegExif(path, exif);
    return Tembra::CExifTiff().ReadFromFile(path.c_str(), exif) >= 0 && !exif.IsEmpty();
}

// An ASCII item's text without its NUL.
inline std::string ExifText(Tembra::CExif& exif, WORD ifd, WORD tag)
{
    const Tembra::CExifItem* item = exif.GetItem(ifd, tag, 0);
    if (!item || item->GetType() != Tembra::ExifTypeAscii) return std::string();
    return std::string((const char*)item->GetValue(), strnlen((const char*)item->GetValue(), item->GetSize()));
}
