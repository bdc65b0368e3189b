// ExifTiff.cpp - CExifTiff reading: the IFDs of a TIFF file (or of one in memory) read straight from the
// stream into a CExif, with the IPTC datasets of tag 0x83BB or 0x8649, the IFD1 thumbnail and the picture
// facts of IFD0.
//
// Every value offset and length is checked against the file's size in 64-bit arithmetic before anything is
// allocated or read; an entry that fails is skipped and the walk goes on with the next. Each IFD offset is
// read once, an IFD id already on the path is never entered again, and the values copied in one walk stay
// below twice the file's size, so no file can make the reader loop or allocate without bound.
#include "ExifTiff.h"
#include "ExifIfdEntry.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <algorithm>
#include <new>

namespace Tembra {

namespace {

// Upper bound on the IFDs one walk enters, checked against the visited offsets in _ReadTiffIFD
// before any directory is read.
const size_t kMaxIfds = 16;
// An out-of-line value longer than this is skipped as unreadable, whatever room the file has.
const unsigned long long kMaxValue = 256ull << 20;     // no single tag of a real file comes near this
// Applies both to a JPEG thumbnail's length and to the total of its strips; a larger thumbnail is
// refused with a message, not truncated.
const unsigned long long kMaxThumbnail = 16ull << 20;  // thumbnail bytes read from the file
// An IFD1 whose width and height are both nonzero and at most this counts as a small image, and so
// as a thumbnail.
const DWORD kMaxThumbnailSide = 2048;

// First item of `tag` in `ifd`, or null; callers treat null as the tag being absent.
CExifItem* Find(std::vector<CExifItem*>& items, WORD ifd, WORD tag)
{
    return CExif::EIList_Get(items, ifd, tag, 0, ExifOrderII, ExifDataRgb);
}

}  // namespace

int CExifTiff::ReadFromFile(const char* name, CExif& exif)
{
    // The stream and path are supplied by _ReadFile, which calls _Read through this lambda;
    // ReadFromMem below shares the same _Read.
    return _ReadFile(name, exif, [&](std::istream& in, const char* path) { return _Read(in, exif, path); });
}

int CExifTiff::ReadFromMem(const BYTE* data, DWORD size, CExif& exif)
{
    return _ReadMem(data, size, exif, [&](std::istream& in, const char* path) { return _Read(in, exif, path); });
}

int CExifTiff::_Read(std::istream& in, CExif& exif, const char* path)
{
    std::vector<CExifItem*>& items = *exif.GetItemList();
    tagExifByteOrder order;
    // _ReadTiffStruct returns 0 or -2, so only a failed header or IFD0 stops the read; the byte
    // order is set only after that succeeds.
    if (_ReadTiffStruct(in, items, order) < -1) return -2;
    exif.SetByteOrder(order);

    CExifItem* photometric = Find(items, ExifIfd0, TiffTag::PhotometricInterpretation);
    // PhotometricInterpretation 6 is YCbCr in TIFF 6.0; any other value, or no tag, counts as RGB.
    exif.SetImgDataFormat(photometric && photometric->GetNumValue(0) == 6 ? ExifDataYCbCr : ExifDataRgb);

    std::vector<CExifItem*>& iptc = *exif.GetIptcList();
    CExifItem* naa = Find(items, ExifIfd0, TiffTag::IptcNaa);
    // The IPTC datasets of the NAA tag are tried first; when that tag is absent or does not parse,
    // the list is cleared and the Photoshop resources are tried, and a failure there leaves the
    // list empty.
    if (!naa || !_ParseTiffIPTC(iptc, naa->GetValue(), naa->GetSize())) {
        CExif::EIList_Clear(iptc);
        CExifItem* resources = Find(items, ExifIfd0, TiffTag::Photoshop);
        if (resources &&
            !_ParseIPTC(iptc, resources->GetValue(), (int)std::min<DWORD>(resources->GetSize(), 0x7FFFFFFF)))
            CExif::EIList_Clear(iptc);
    }

    tagImageInformation& info = _Info(exif);
    info.path = path;
    // Clamps a tag value to [0, limit], truncating: 300.7 gives 300, -5 or NaN gives 0 (the
    // negated test catches NaN), 70000 with limit 65535 gives 65535.
    auto whole = [](double value, double limit) -> DWORD {
        return !(value > 0.0) ? 0 : value >= limit ? (DWORD)limit : (DWORD)value;
    };
    info.width = whole(exif.GetItemNumValue(ExifIfd0, TiffTag::ImageWidth, 0), 4294967295.0);
    info.height = whole(exif.GetItemNumValue(ExifIfd0, TiffTag::ImageLength, 0), 4294967295.0);
    DWORD bits = 0;
    if (CExifItem* bitsPerSample = Find(items, ExifIfd0, TiffTag::BitsPerSample)) {
        DWORD samples = whole(exif.GetItemNumValue(ExifIfd0, TiffTag::SamplesPerPixel, 0), 65535.0);
        // Sums one BitsPerSample value per sample, never past the values present: SamplesPerPixel
        // 3 with {8,8,8} gives 24; four samples with three values gives 24 too.
        for (DWORD i = 0; i < samples && i < bitsPerSample->GetCount(); ++i)
            bits += whole(bitsPerSample->GetNumValue((int)i), 65535.0);
    }
    info.bits = (WORD)std::min<DWORD>(bits, 0xFFFF);
    info.xDensity = (WORD)whole(exif.GetItemNumValue(ExifIfd0, TiffTag::XResolution, 0), 65535.0);
    info.yDensity = (WORD)whole(exif.GetItemNumValue(ExifIfd0, TiffTag::YResolution, 0), 65535.0);
    DWORD unit = whole(exif.GetItemNumValue(ExifIfd0, TiffTag::ResolutionUnit, 0), 65535.0);
    // TIFF ResolutionUnit 2 (inch) becomes 1 and 3 (centimetre) becomes 2; other values pass
    // through unchanged.
    info.densityUnit = (WORD)(unit == 2 ? 1 : unit == 3 ? 2 : unit);
    // Without a width, height and bit depth the picture facts are unusable, so all of them are
    // reset together rather than left partly filled.
    if (!info.width || !info.height || !info.bits) info = tagImageInformation();

    // Hands the directories and entries the walk could not read to the set; after the swap
    // m_walk.unread holds what the set's list held before.
    _Unread(exif).swap(m_walk.unread);
    // Maker note bytes are fetched through _ReadAt, so the same file-size check bounds them.
    _ReadMakerNote(exif, [&](unsigned long long offset, DWORD length, std::vector<BYTE>& out) {
        return _ReadAt(in, offset, length, out);
    });
    exif.SortExifList();
    exif.SortItemList();
    return 0;
}

int CExifTiff::_ReadTiffStruct(std::istream& in, std::vector<CExifItem*>& items, tagExifByteOrder& order)
{
    CExif::EIList_Clear(items);
    order = (tagExifByteOrder)0;
    // The walk state is reset on every read, so the visited offsets, the byte budget and the loss
    // counts describe this file only.
    m_walk = stuTiffWalk();
    // Clears any eof or fail state left by earlier reads; without it the seek to the end would
    // fail.
    in.clear();
    in.seekg(0, std::ios_base::end);
    std::streamoff end = in.tellg();
    // A failed tellg gives size 0, which makes every later _ReadAt fail instead of reading.
    m_walk.fileSize = end > 0 ? (unsigned long long)end : 0;

    std::vector<BYTE> header;
    // The 8-byte header is two order bytes, the number 42 and the signed IFD0 offset.
    if (!_ReadAt(in, 0, 8, header)) {
        m_strErr = "Read Tiff Head Fail";
        return -2;
    }
    tagExifByteOrder found;
    if (header[0] == 'I' && header[1] == 'I') found = ExifOrderII;
    else if (header[0] == 'M' && header[1] == 'M') found = ExifOrderMM;
    else {
        m_strErr = "Invalid Byte Order";
        return -2;
    }
    if (CExifUtil::GetShort(header.data() + 2, found) != 42) {
        m_strErr = "Invalid 0x2A fixed";
        return -2;
    }
    LONG offset = CExifUtil::GetSLong(header.data() + 4, found);
    // An offset below 8 would put IFD0 inside the header; a negative one is also refused here.
    if (offset < 8) {
        m_strErr = "Invalid IFD0 Offset";
        return -2;
    }
    int result = _ReadTiffIFD(ExifIfd0, offset, in, items, found);
    if (result < 0) {
        // On failure no partial items survive and the order stays 0.
        CExif::EIList_Clear(items);
        return result;
    }
    order = found;
    return 0;
}

bool CExifTiff::_ReadAt(std::istream& in, unsigned long long offset, DWORD length, std::vector<BYTE>& out)
{
    // The sum is 64-bit, so a large offset cannot wrap: with fileSize 100, offset 96 and length 4
    // pass, length 5 fails and leaves `out` untouched.
    if (offset + length > m_walk.fileSize) return false;
    out.resize(length);
    in.clear();
    in.seekg((std::streamoff)offset);
    in.read((char*)out.data(), length);
    return (DWORD)in.gcount() == length;
}

int CExifTiff::_ReadTiffIFD(WORD ifdId, int offset, std::istream& in, std::vector<CExifItem*>& items,
                            tagExifByteOrder order)
{
    const bool isIfd0 = ifdId == ExifIfd0;
    std::vector<BYTE> bytes;
    // Refuses a negative offset, a full IFD cap, an offset already read, an IFD id already on the
    // current path (a pointer loop) and an unreadable count; a refused sub-IFD is skipped quietly,
    // but IFD0 makes the whole read fail.
    if (offset < 0 || m_walk.visited.size() >= kMaxIfds ||
        std::find(m_walk.visited.begin(), m_walk.visited.end(), (DWORD)offset) != m_walk.visited.end() ||
        std::find(m_walk.path.begin(), m_walk.path.end(), ifdId) != m_walk.path.end() ||
        !_ReadAt(in, (DWORD)offset, 2, bytes)) {
        if (!isIfd0) return 0;
        m_strErr = "IFD Point Overflow\r\n";
        return -2;
    }
    const DWORD count = CExifUtil::GetShort(bytes.data(), order);
    // The entries that lie in the file, read at once. A directory whose entries are not sound is no directory:
    // nothing is made of its bytes, and the set records that it could not be read.
    const unsigned long long first = (unsigned long long)(DWORD)offset + 2;
    // Counts only the entries that lie wholly inside the file; the 2-byte count was readable, so
    // first never exceeds fileSize. Example: fileSize 100, offset 8 gives first 10 and 90/12 = 7,
    // so a count of 20 leaves 7 present.
    const DWORD present = (DWORD)std::min<unsigned long long>(count, (m_walk.fileSize - first) / 12);
    std::vector<BYTE> entries;
    if (!_ReadAt(in, first, 12 * present, entries) || !AreSoundEntries(entries.data(), present, order)) {
        if (!isIfd0) {
            RecordUnread(m_walk.unread, ifdId);
            return 0;
        }
        m_strErr = "IFD Entries Unsound\r\n";
        return -2;
    }
    // The directory is marked visited and on the path only after its entries are accepted; the
    // path is popped again at both exits below.
    m_walk.visited.push_back((DWORD)offset);
    m_walk.path.push_back(ifdId);

    for (DWORD k = 0; k < count; ++k) {
        unsigned long long position = first + 12ull * k;
        // Entries past the end of the file become no items; in IFD0 they are counted as lost,
        // which makes a rebuild refuse the file.
        if (k >= present) {
            m_strErr += "Read IFD Item Overflow\r\n";
            if (isIfd0) ++m_walk.lostIfd0Entries;
            continue;
        }
        const BYTE* entry = entries.data() + 12 * k;
        const stuIfdEntry e = ReadIfdEntry(entry, order);
        const unsigned long long length = e.length;
        if (length == 0) {
            if (isIfd0) ++m_walk.lostIfd0Entries;
            if (e.count != 0) RecordUnread(m_walk.unread, ifdId, e.tag, e.type);  // a type the library cannot size
            continue;
        }
        std::vector<BYTE> value;
        DWORD valueOffset;
        // Values of up to 4 bytes sit in the entry itself; their offset is recorded as their file
        // position, e.g. entry 2 of an IFD at 8 lies at 34, so its value is at 42.
        if (length <= 4) {
            valueOffset = (DWORD)(position + 8);
            value.assign(entry + 8, entry + 12);
        } else {
            valueOffset = e.field;
            if (valueOffset + length > m_walk.fileSize) {
                m_strErr += "Read Item Value Fail\r\n";
                if (isIfd0) ++m_walk.lostIfd0Entries;
                continue;
            }
            // Both caps must hold: 256 MiB per value and a running total below twice the file
            // size.
            bool readable = length <= kMaxValue && m_walk.valueBytes + length <= 2 * m_walk.fileSize;
            try {
                // A resize that throws is caught, so an entry that cannot be allocated is skipped
                // instead of ending the walk.
                readable = readable && _ReadAt(in, valueOffset, (DWORD)length, value);
            } catch (const std::bad_alloc&) {
                readable = false;
            }
            if (!readable) {
                m_strErr += value.size() == length ? "Read Item Value Fail\r\n" : "Memory alloc error\r\n";
                if (isIfd0) ++m_walk.lostIfd0Entries;
                continue;
            }
            m_walk.valueBytes += length;
        }
        CExifItem* item = new (std::nothrow) CExifItem;
        if (!item) {
            m_strErr += "Memory alloc error\r\n";
            if (isIfd0) ++m_walk.lostIfd0Entries;
            continue;
        }
        if (!item->Set(ifdId, e.tag, valueOffset, e.type, e.count, value.data(), order)) {
            delete item;
            m_strErr += "Set Exif Item Data Fail\r\n";
            if (isIfd0) ++m_walk.lostIfd0Entries;
            continue;
        }
        items.push_back(item);

        DWORD sub = 0;
        // Pointer tags are followed only from IFD0 or the Exif IFD, and only to offsets that fit
        // the signed parameter.
        if (IsPointerTag(e.tag) && (isIfd0 || ifdId == ExifIfdExif) && PointerOffset(item, sub) && sub <= 0x7FFFFFFF) {
            int result = _ReadTiffIFD(PointerTarget(e.tag), (int)sub, in, items, order);
            if (result < 0) return result;
        }
    }

    std::vector<BYTE> nextBytes;
    // The next-IFD link follows all `count` entries; when it cannot be read the directory still
    // counts as read, not failed.
    if (!_ReadAt(in, (unsigned long long)(DWORD)offset + 2 + 12ull * count, 4, nextBytes)) {
        m_strErr += "Read NextIFD Offset Overflow";
        m_walk.path.pop_back();
        return 0;
    }
    DWORD next = CExifUtil::GetLong(nextBytes.data(), order);
    int result = 0;
    if (isIfd0) {
        // Only IFD0's link is followed, always as IFD1; a failure there is kept as the result
        // after the path is popped.
        if (next != 0 && next <= 0x7FFFFFFF) {
            int r = _ReadTiffIFD(ExifIfd1, (int)next, in, items, order);
            if (r < 0) result = r;
        }
    } else if (ifdId == ExifIfd1) {
        // IFD1's own link is not followed; it only marks that further pages exist. The thumbnail
        // is read here, after every IFD1 entry has become an item.
        m_walk.morePages = next != 0;
        _ReadThumbnail(in, items, order);
    }
    m_walk.path.pop_back();
    return result;
}

// The IFD1 thumbnail, when IFD1 is one: flagged as a reduced-resolution image, a JPEG interchange stream, or
// small enough. A second page of a multi-page file is not read into memory as a "thumbnail".
void CExifTiff::_ReadThumbnail(std::istream& in, std::vector<CExifItem*>& items, tagExifByteOrder order)
{
    DWORD subfile = 0, width = 0, height = 0;
    // Bit 0 of NewSubfileType marks a reduced-resolution image in TIFF 6.0.
    bool reduced = ShortOrLong(Find(items, ExifIfd1, TiffTag::NewSubfileType), 0, subfile) && (subfile & 1);
    bool interchange = Find(items, ExifIfd1, TiffTag::JpegInterchangeFormat) != nullptr;
    bool small = ShortOrLong(Find(items, ExifIfd1, TiffTag::ImageWidth), 0, width) &&
                 ShortOrLong(Find(items, ExifIfd1, TiffTag::ImageLength), 0, height) && width && height &&
                 width <= kMaxThumbnailSide && height <= kMaxThumbnailSide;
    DWORD compression = 0;
    if (!(reduced || interchange || small) || !ShortOrLong(Find(items, ExifIfd1, TiffTag::Compression), 0, compression))
        return;

    std::vector<BYTE> data;
    // Compression 6 is old-style JPEG (one interchange stream), 1 is uncompressed strips; any
    // other compression is not read.
    if (compression == 6) {
        DWORD start = 0, length = 0;
        CExifItem* startItem = Find(items, ExifIfd1, TiffTag::JpegInterchangeFormat);
        CExifItem* lengthItem = Find(items, ExifIfd1, TiffTag::JpegInterchangeFormatLength);
        // A tag that is present but unreadable stops here; absent tags leave 0, which the next
        // line refuses.
        if ((startItem && !ShortOrLong(startItem, 0, start)) || (lengthItem && !ShortOrLong(lengthItem, 0, length)))
            return;
        if (!start || !length) return;
        if (length > kMaxThumbnail) {
            m_strErr += "Thumbnail memory alloc error\r\n";
            return;
        }
        if (!_ReadAt(in, start, length, data)) {
            m_strErr += "Read Thumbnail Data Error.\r\n";
            return;
        }
    } else if (compression == 1) {
        CExifItem* offsets = Find(items, ExifIfd1, TiffTag::StripOffsets);
        CExifItem* counts = Find(items, ExifIfd1, TiffTag::StripByteCounts);
        if (!offsets) return;
        DWORD probe;
        if (!ShortOrLong(offsets, 0, probe) || (counts && !ShortOrLong(counts, 0, probe))) return;
        // Strips are paired by index; one without a byte count is not read.
        DWORD strips = counts ? std::min(offsets->GetCount(), counts->GetCount()) : 0;
        unsigned long long total = 0;
        for (DWORD i = 0; i < strips; ++i) {
            DWORD length = 0;
            ShortOrLong(counts, i, length);
            total += length;
        }
        if (total == 0) return;
        // Strips totalling more than the file cannot all lie in it, so they are refused before
        // anything is reserved.
        if (total > kMaxThumbnail || total > m_walk.fileSize) {
            m_strErr += "Thumbnail memory alloc error\r\n";
            return;
        }
        data.reserve((size_t)total);
        for (DWORD i = 0; i < strips; ++i) {
            DWORD start = 0, length = 0;
            ShortOrLong(offsets, i, start);
            ShortOrLong(counts, i, length);
            std::vector<BYTE> strip;
            if (!_ReadAt(in, start, length, strip)) {
                m_strErr += "Read Thumbnail Data Error.\r\n";
                return;
            }
            data.insert(data.end(), strip.begin(), strip.end());
        }
    } else {
        return;
    }
    // The flag is set only when the bytes became a thumbnail record; the writer accepts an IFD1
    // only when it is set.
    if (_ParseThumb(items, data.data(), (DWORD)data.size(), order)) m_walk.ifd1Thumbnail = true;
}

// Reads IPTC IIM datasets: a 0x1C marker, record number, dataset number and a big-endian 2-byte
// length, then the data; a block shorter than 5 bytes parses as empty and returns 1.
int CExifTiff::_ParseTiffIPTC(std::vector<CExifItem*>& items, const BYTE* data, DWORD size)
{
    CExif::EIList_Clear(items);
    if (!data) {
        m_strErr = "IPTC Data Pointer is NULL\r\n";
        return 0;
    }
    DWORD p = 0;
    // p never passes size, since each step adds at most size - p; fewer than 5 trailing bytes are
    // ignored. Example: size 20 and length 10 leave p at 15, and the 5 remaining bytes are read as
    // the next header.
    while (size - p >= 5) {
        if (data[p] != 0x1C) {
            m_strErr = "TagMarker No 0x1C\r\n";
            return 0;
        }
        DWORD length = CExifUtil::GetShort(data + p + 3, ExifOrderMM);
        // A set high bit marks an extended IIM length, which is refused rather than read.
        if (length > 0x7FFF) {
            m_strErr = "Extend Tag Size Error\r\n";
            return 0;
        }
        if (length > size - p - 5) {
            m_strErr += "Count Overflow\r\n";
            return 0;
        }
        const char* error = nullptr;
        if (!_AddIptcItem(items, data[p + 1], data[p + 2], p + 5, data + p + 5, length, error)) {
            m_strErr = error;
            return 0;
        }
        p += 5 + length;
    }
    return 1;
}

int CExifTiff::Create(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
                      tagExifImgDataFormat format)
{
    // Only RGB and YCbCr can be created; when creation fails, the set's message is kept and the
    // set is released, so no half-built data remains.
    if (format != ExifDataRgb && format != ExifDataYCbCr) return 0;
    if (m_exif.CreateNormal(width, height, xres, yres, unit, order, format)) return 1;
    m_strErr = m_exif.GetErrMsg();
    m_exif.Release();
    return 0;
}

}  // namespace Tembra
