// ExifThumb.cpp - the IFD1 thumbnail as a record item (ExifIfdThumbnail/ExifTagThumbnail): decoded to 24-bit pixels
// when read, turned back into thumbnail bytes when a block is written.
//
// Record: a 16-byte little-endian header (data format, compression, photometric, width, height), then for
// data formats 1 and 3 width x height R, G, B triples top row first, for data format 0 the stored bytes.
// A record decoded from a JPEG stream also keeps that stream behind its pixels, with a checksum of the
// pixels: as long as they are unchanged the original stream is written back as it was, so that writing EXIF
// never re-encodes (and degrades) the thumbnail. Readers of the record look at the pixels only.
#include "ExifFileBase.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include "TbJpegFile.h"
#include <cstring>
#include <new>
#include <vector>

namespace Tembra {

namespace {

const DWORD kHeaderSize = 16;
const DWORD kMaxSide = 2048;  // larger "thumbnails" are kept as raw bytes
const BYTE kKeptMagic[4] = {'T', 'W', 'J', 'K'};
const DWORD kKeptTrailer = 12;  // stream length, pixel checksum, magic

// FNV-1a over the pixels taken four bytes at a time (the checksum is ours alone, so its exact form is free).
DWORD PixelChecksum(const BYTE* pixels, DWORD width, DWORD height)
{
    DWORD hash = 2166136261u ^ width ^ (height << 16);
    const size_t count = (size_t)width * height * 3;
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        hash = (hash ^ ((DWORD)pixels[i] | (DWORD)pixels[i + 1] << 8 | (DWORD)pixels[i + 2] << 16 |
                        (DWORD)pixels[i + 3] << 24)) *
               16777619u;
    for (; i < count; ++i) hash = (hash ^ pixels[i]) * 16777619u;
    return hash;
}

// A 16-bit value of an IFD1 item, 0 when the item is missing or not a number of up to 32 bits.
DWORD ItemNumber(std::vector<CExifItem*>& items, WORD tag, bool shortOrLongOnly)
{
    CExifItem* item = CExif::EIList_Get(items, ExifIfd1, tag, 0, ExifOrderII, ExifDataJpeg);
    if (!item) return 0;
    switch (item->GetType()) {
    case ExifTypeShort: return CExifUtil::GetShort(item->GetValue(), item->GetByteOrder());
    case ExifTypeLong: return CExifUtil::GetLong(item->GetValue(), item->GetByteOrder());
    case ExifTypeByte: return shortOrLongOnly ? 0 : item->GetValue()[0];
    default: return 0;
    }
}

void PutHeader(BYTE* record, DWORD format, DWORD compression, DWORD photometric, DWORD width, DWORD height)
{
    CExifUtil::SetLong(record, ExifOrderII, format);
    CExifUtil::SetShort(record + 4, ExifOrderII, (WORD)compression);
    CExifUtil::SetShort(record + 6, ExifOrderII, (WORD)photometric);
    CExifUtil::SetLong(record + 8, ExifOrderII, width);
    CExifUtil::SetLong(record + 12, ExifOrderII, height);
}

// The JPEG stream a data-format-3 record keeps, when its pixels are still those it was decoded into.
bool KeptStream(const CExifItem* record, const BYTE*& stream, DWORD& length)
{
    const BYTE* p = record->GetValue();
    DWORD size = record->GetSize();
    DWORD width = CExifUtil::GetLong(p + 8, ExifOrderII);
    DWORD height = CExifUtil::GetLong(p + 12, ExifOrderII);
    unsigned long long pixels = 3ull * width * height;
    if (kHeaderSize + pixels + kKeptTrailer > size) return false;
    const BYTE* trailer = p + size - kKeptTrailer;
    if (std::memcmp(trailer + 8, kKeptMagic, 4) != 0) return false;
    DWORD kept = CExifUtil::GetLong(trailer, ExifOrderII);
    if (kHeaderSize + pixels + kept + kKeptTrailer != size || kept < 2) return false;
    if (CExifUtil::GetLong(trailer + 4, ExifOrderII) != PixelChecksum(p + kHeaderSize, width, height)) return false;
    stream = p + kHeaderSize + pixels;
    if (stream[0] != 0xFF || stream[1] != 0xD8) return false;
    length = kept;
    return true;
}

}  // namespace

int CExifFileBase::_ParseThumb(std::vector<CExifItem*>& items, const BYTE* data, DWORD size, tagExifByteOrder order)
{
    if (!data || size == 0) return 0;
    const DWORD compression = ItemNumber(items, TiffTag::Compression, false);
    const DWORD photometric = ItemNumber(items, TiffTag::PhotometricInterpretation, false);
    const DWORD width = ItemNumber(items, TiffTag::ImageWidth, true);
    const DWORD height = ItemNumber(items, TiffTag::ImageLength, true);

    std::vector<BYTE> record;
    if (compression == 6) {
        CTbImage image;
        image.SetDIB(FALSE);
        if (CTbJpegFile().DecodeJpegFromMem(image, data, size)) {
            DWORD w = (DWORD)image.GetWidth(), h = (DWORD)image.GetHeight();
            DWORD pixels = w * h * 3;  // at most 2048 x 2048 x 3
            unsigned long long total = (unsigned long long)kHeaderSize + pixels + size + kKeptTrailer;
            if (total > 0xFFFFFFFFull) return 0;
            try {
                record.resize((size_t)total);
            } catch (...) {
                return 0;
            }
            PutHeader(record.data(), 3, 6, photometric, w, h);
            image.GetBGR24(record.data() + kHeaderSize, 1, 0, 1);
            BYTE* kept = record.data() + kHeaderSize + pixels;
            std::memcpy(kept, data, size);
            BYTE* trailer = kept + size;
            CExifUtil::SetLong(trailer, ExifOrderII, size);
            CExifUtil::SetLong(trailer + 4, ExifOrderII, PixelChecksum(record.data() + kHeaderSize, w, h));
            std::memcpy(trailer + 8, kKeptMagic, 4);
        }
    } else if (compression == 1 && photometric == 2 && width && height && width <= kMaxSide && height <= kMaxSide &&
               3ull * width * height <= size) {
        DWORD pixels = width * height * 3;
        try {
            record.resize(kHeaderSize + pixels);
        } catch (...) {
            return 0;
        }
        PutHeader(record.data(), 1, 1, 2, width, height);
        std::memcpy(record.data() + kHeaderSize, data, pixels);
    }
    if (record.empty()) {  // kept as it is stored: a stream that does not decode, or other pixel layouts
        if (size > 0xFFFFFFFFu - kHeaderSize) return 0;
        try {
            record.resize((size_t)kHeaderSize + size);
        } catch (...) {
            return 0;
        }
        PutHeader(record.data(), 0, compression, photometric, 0, 0);
        std::memcpy(record.data() + kHeaderSize, data, size);
    }

    CExifItem* item = new (std::nothrow) CExifItem;
    if (!item) return 0;
    if (!item->Set(ExifIfdThumbnail, ExifTagThumbnail, 0, ExifTypeUndefined, (DWORD)record.size(), record.data(),
                   order)) {
        delete item;
        return 0;
    }
    items.push_back(item);
    return 1;
}

DWORD CExifFileBase::_CreateThumbnail(BYTE* buffer, DWORD size, CExifItem* record)
{
    if (!record || record->GetSize() < kHeaderSize) return 0;
    const BYTE* p = record->GetValue();
    DWORD format = CExifUtil::GetLong(p, ExifOrderII);
    const BYTE* bytes = p + kHeaderSize;
    DWORD length = record->GetSize() - kHeaderSize;

    if (format == 3) {
        if (!KeptStream(record, bytes, length)) {
            DWORD width = CExifUtil::GetLong(p + 8, ExifOrderII);
            DWORD height = CExifUtil::GetLong(p + 12, ExifOrderII);
            if (!width || !height || width > kMaxSide || height > kMaxSide ||
                kHeaderSize + 3ull * width * height > record->GetSize())
                return 0;
            return (DWORD)CTbJpegFile().EncodeJpegToMem(buffer, size, p + kHeaderSize, width, height, 0, 75);
        }
    }
    if (!buffer) return length;
    if (size < length) return 0;
    std::memcpy(buffer, bytes, length);
    return length;
}

}  // namespace Tembra
