// ExifFileBase.cpp - CExifFileBase: the bodies every container shares, the parser of TIFF-structured EXIF
// blocks (IFD0, Exif, GPS, Interoperability, IFD1 and its thumbnail data), the reader of IPTC datasets in
// Photoshop image resources, and the choice of the maker-note class.
//
// Every offset and count read from a block is checked in 64-bit arithmetic against the block before it is
// used. A block walk reads each IFD offset once, never descends into an IFD id already on its path, reads
// at most kMaxIfds directories and copies at most twice the block size in values, so that no block, however
// it is made, can loop or make the reader allocate without bound.
#include "ExifFileBase.h"
#include "ExifIfdEntry.h"
#include "ExifItem.h"
#include "ExifLib.h"
#include "ExifMakerNote.h"
#include "ExifMakerNotes.h"
#include "ExifMemStream.h"
#include "ExifUtil.h"
#include "TbImageMetadata.h"
#include "TbUtil.h"
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

namespace Tembra {

namespace {

const size_t kMaxIfds = 16;         // a camera block holds five; more is a damaged or hostile block
const WORD kIptcResource = 0x0404;  // the Photoshop image resource that holds IPTC datasets

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// [SECTION] Shared container bodies
// ---------------------------------------------------------------------------------------------------------

int CExifFileBase::ReadFromFile(const char* name)
{
    int result = ReadFromFile(name, m_exif);
    if (result >= -1) m_strFilename = name ? name : "";
    else Release();
    return result;
}

int CExifFileBase::WriteToFile(const char* name, tagExifByteOrder order)
{
    return WriteToFile(name, m_exif, order);
}

void CExifFileBase::Release()
{
    m_exif.Release();
    m_strFilename.clear();
}

int CExifFileBase::_ReadFile(const char* name, CExif& exif, const StreamReader& read)
{
    exif.Release();
    if (!name) {
        m_strErr = _Message("FilenameIsNull");
        return -2;
    }
    std::ifstream in(name, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open()) {
        m_strErr = _Message("OpenFileFail") + ":\r\n" + name;
        return -2;
    }
    return read(in, name);
}

int CExifFileBase::_ReadMem(const BYTE* data, DWORD size, CExif& exif, const StreamReader& read)
{
    exif.Release();
    if (!data || size == 0) return -2;
    CExifMemStream in(data, size);
    return read(in, "");
}

bool CExifFileBase::_OpenFile(const char* name, std::ifstream& in)
{
    if (!name) {
        m_strErr = _Message("FilenameIsNull");
        return false;
    }
    in.open(name, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open()) {
        m_strErr = _Message("OpenFileFail");
        return false;
    }
    return true;
}

std::string CExifFileBase::GetErrMsg()
{
    std::string text;
    text.swap(m_strErr);
    return text;
}

std::string CExifFileBase::_Message(const char* key)
{
    CExifLib* lib = ExifGetApp();
    return lib ? lib->GetString("Message", key) : std::string();
}

void CExifFileBase::_SetMakerNote(CExif& exif, CExifMN* makerNote)
{
    delete exif.m_pMakerNote;
    exif.m_pMakerNote = makerNote;
}

void CExifFileBase::_ReadMakerNote(CExif& exif, const CExifMN::BlockReader& block)
{
    if (exif.IsEmpty()) return;
    CExifItem* note = exif.GetItem(ExifIfdExif, TiffTag::MakerNote, 0);
    if (!note) return;
    exif.m_noteOrder = note->GetByteOrder();
    std::string make = exif.GetItemStrValue(ExifIfd0, TiffTag::Make);
    std::string model = exif.GetItemStrValue(ExifIfd0, TiffTag::Model);
    CExifMN* makerNote = nullptr;
    if (!_ParseMakerNote(&makerNote, note, make.c_str(), model.c_str())) {
        // A note whose items are not shown may still reach bytes outside itself that must go back with it; its
        // header tells how to read it, the Make only which of the layouts that share that header.
        makerNote = CExifMNFormat::ReadForWhatItReaches(note, CExifUtil::GetMakerIFD(make.c_str()), make.c_str());
        if (!makerNote) return;
    }
    makerNote->KeepValuesOutside(block);
    _SetMakerNote(exif, makerNote);
}

CExifMN::BlockReader CExifFileBase::_BlockInMemory(const BYTE* data, size_t size)
{
    return [data, size](unsigned long long offset, DWORD length, std::vector<BYTE>& out) {
        if (!data || offset > size || length > size - offset) return false;
        out.assign(data + offset, data + offset + length);
        return true;
    };
}

tagExifByteOrder CExifFileBase::_WriteOrder(CExif& exif, tagExifByteOrder order)
{
    CExifItem* note = exif.GetItem(ExifIfdExif, TiffTag::MakerNote, 0);
    if (!note || (note->GetLParam() & 0x40)) return order;  // no note goes out
    tagExifByteOrder read = exif.m_noteOrder;
    CExifMN* makerNote = exif.GetMakerNote();
    if (makerNote && !makerNote->IsEmpty()) {
        std::vector<BYTE> kept;
        // A note that reads the same in any block, or one that is rebuilt, takes the order asked for.
        if (makerNote->IsSelfContained() || !makerNote->GetKeptBytes(kept)) return order;
        read = makerNote->GetReadOrder();
    }
    return read == ExifOrderII || read == ExifOrderMM ? read : order;
}

int CExifFileBase::_ParseMakerNote(CExifMN** out, const CExifItem* makerNote, const char* make, const char* model)
{
    if (!out || !makerNote || makerNote->IsEmpty() || !make || !model) {
        m_strErr = "MakerNote Data is invalid";
        return 0;
    }
    WORD maker = CExifMNFormat::FormatForMake(CExifUtil::GetMakerIFD(make));
    delete *out;
    *out = nullptr;
    if (!maker) {
        m_strErr = "Unknow Maker Note";
        return 0;
    }
    CExifMN* note = CExifMN::CreateByMaker(maker);  // the table has its row: null only when memory runs out
    if (!note) {
        m_strErr = "Memory Alloc Fail";
        return 0;
    }
    if (note->Read(makerNote)) {
        *out = note;
        return 1;
    }
    m_strErr += note->GetErrMsg();  // added to, never replacing what the parsers reported before
    delete note;
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// [SECTION] EXIF block
// ---------------------------------------------------------------------------------------------------------

int CExifFileBase::_ParseExif(std::vector<CExifItem*>& items, tagExifByteOrder& order, const BYTE* data, int size,
                              std::vector<tagExifUnread>* unread)
{
    CExif::EIList_Clear(items);
    if (unread) unread->clear();
    order = (tagExifByteOrder)0;
    if (!data || size < 8) {
        m_strErr = "Exif Data Pointer is NULL";
        return 0;
    }
    if (data[0] == 'I' && data[1] == 'I') order = ExifOrderII;
    else if (data[0] == 'M' && data[1] == 'M') order = ExifOrderMM;
    else {
        m_strErr = "Invalid Byte Order";
        return 0;
    }
    if (CExifUtil::GetShort(data + 2, order) != 0x2A) {
        order = (tagExifByteOrder)0;
        m_strErr = "Invalid 0x2A fixed";
        return 0;
    }
    DWORD offset = CExifUtil::GetLong(data + 4, order);
    if (offset >= (DWORD)size) return 1;
    stuWalk walk;
    walk.valueBudget = 2ull * (DWORD)size;
    if (_ParseIFDWalk(walk, items, order, ExifIfd0, offset, data, (DWORD)size)) {
        if (unread) unread->swap(walk.unread);
        return 1;
    }
    CExif::EIList_Clear(items);
    order = (tagExifByteOrder)0;
    m_strErr += "Parse Exif IFD Error\r\n";
    return 0;
}

int CExifFileBase::_ParseIFDWalk(stuWalk& walk, std::vector<CExifItem*>& items, tagExifByteOrder order, WORD ifdId,
                                 DWORD ifdOffset, const BYTE* base, DWORD size)
{
    const bool isIfd0 = ifdId == ExifIfd0;
    if (std::find(walk.visited.begin(), walk.visited.end(), ifdOffset) != walk.visited.end() ||
        std::find(walk.path.begin(), walk.path.end(), ifdId) != walk.path.end() || walk.visited.size() >= kMaxIfds)
        return isIfd0 ? 0 : 1;
    // An offset into the block's header is no directory: writers give 0 for none.
    if (!isIfd0 && ifdOffset < 8) return 1;

    // A directory that runs past the block, or whose entries are not sound, is no directory: nothing is made of
    // its bytes, and the set records that it could not be read.
    const bool starts = size >= 2 && ifdOffset <= size - 2;
    const BYTE* ifd = starts ? base + ifdOffset : base;
    const DWORD count = starts ? CExifUtil::GetShort(ifd, order) : 0;
    const bool fits = starts && (unsigned long long)ifdOffset + 2 + 12ull * count + 4 <= size;
    if (!fits || !AreSoundEntries(ifd + 2, count, order)) {
        if (!isIfd0) {
            RecordUnread(walk.unread, ifdId);
            return 1;
        }
        m_strErr += !starts ? "IFD Point Overflow 1\r\n"
                    : !fits ? "IFD Point Overflow 2\r\n"
                            : "IFD Entries Unsound\r\n";
        return 0;
    }
    walk.visited.push_back(ifdOffset);
    walk.path.push_back(ifdId);

    for (DWORD k = 0; k < count; ++k) {
        const BYTE* entry = ifd + 2 + 12 * k;
        const stuIfdEntry e = ReadIfdEntry(entry, order);
        if (e.length == 0) {
            if (e.count != 0) RecordUnread(walk.unread, ifdId, e.tag, e.type);  // a type the library cannot size
            continue;
        }
        DWORD valueOffset = (DWORD)(entry + 8 - base);
        if (e.length > 4) {
            valueOffset = e.field;
            if (valueOffset + e.length > size || walk.valueBytes + e.length > walk.valueBudget) {
                m_strErr += "IFD Value Point Overflow\r\n";
                continue;
            }
            walk.valueBytes += e.length;
        }
        CExifItem* item = new (std::nothrow) CExifItem;
        if (!item) {
            m_strErr += "Memory alloc error\r\n";
            continue;
        }
        if (!item->Set(ifdId, e.tag, valueOffset, e.type, e.count, base + valueOffset, order)) {
            delete item;
            m_strErr += "Set Exif Item Data Fail\r\n";
            continue;
        }
        items.push_back(item);

        DWORD sub = 0;
        if (IsPointerTag(e.tag) && (ifdId == ExifIfd0 || ifdId == ExifIfdExif) && PointerOffset(item, sub)) {
            if (sub > size) m_strErr += "Sub IFD Point Overflow\r\n";
            else _ParseIFDWalk(walk, items, order, PointerTarget(e.tag), sub, base, size);
        }
    }

    int result = 1;
    DWORD next = CExifUtil::GetLong(ifd + 2 + 12 * count, order);
    if (isIfd0) {
        if (next != 0) {
            if (next <= size) result = _ParseIFDWalk(walk, items, order, ExifIfd1, next, base, size);
            else m_strErr += "IFD 1th Point Overflow\r\n";
        }
    } else if (ifdId == ExifIfd1) {
        _ExtractThumbnail(items, order, base, size);
    }
    walk.path.pop_back();
    return result;
}

// The IFD1 thumbnail as its compression stores it: one JPEG stream, or uncompressed strips joined in order.
void CExifFileBase::_ExtractThumbnail(std::vector<CExifItem*>& items, tagExifByteOrder order, const BYTE* base,
                                      DWORD size)
{
    CExifItem* compression = CExif::EIList_Get(items, ExifIfd1, TiffTag::Compression, 0, order, ExifDataJpeg);
    DWORD mode = 0;
    if (!ShortOrLong(compression, 0, mode)) return;

    if (mode == 6) {
        DWORD start = 0, length = 0;
        CExifItem* startItem =
            CExif::EIList_Get(items, ExifIfd1, TiffTag::JpegInterchangeFormat, 0, order, ExifDataJpeg);
        CExifItem* lengthItem =
            CExif::EIList_Get(items, ExifIfd1, TiffTag::JpegInterchangeFormatLength, 0, order, ExifDataJpeg);
        if ((startItem && !ShortOrLong(startItem, 0, start)) || (lengthItem && !ShortOrLong(lengthItem, 0, length)))
            return;
        if (start && length && (unsigned long long)start + length <= size)
            _ParseThumb(items, base + start, length, order);
    } else if (mode == 1) {
        CExifItem* offsets = CExif::EIList_Get(items, ExifIfd1, TiffTag::StripOffsets, 0, order, ExifDataJpeg);
        CExifItem* counts = CExif::EIList_Get(items, ExifIfd1, TiffTag::StripByteCounts, 0, order, ExifDataJpeg);
        if (!offsets || !counts) return;
        if ((offsets->GetType() != ExifTypeShort && offsets->GetType() != ExifTypeLong) ||
            (counts->GetType() != ExifTypeShort && counts->GetType() != ExifTypeLong))
            return;
        // Strips are paired by index; a strip without a byte count is not read.
        DWORD strips = std::min(offsets->GetCount(), counts->GetCount());
        unsigned long long total = 0;
        for (DWORD i = 0; i < strips; ++i) {
            DWORD start = 0, length = 0;
            ShortOrLong(offsets, i, start);
            ShortOrLong(counts, i, length);
            total += length;
            if ((unsigned long long)start + length > size || total > size) {
                m_strErr += "Thumbnail data point overflow.\r\n";
                return;
            }
        }
        if (total == 0) return;
        std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[(size_t)total]);
        if (!buffer) {
            m_strErr += "Thumbnail memory alloc error\r\n";
            return;
        }
        DWORD filled = 0;
        for (DWORD i = 0; i < strips; ++i) {
            DWORD start = 0, length = 0;
            ShortOrLong(offsets, i, start);
            ShortOrLong(counts, i, length);
            std::memcpy(buffer.get() + filled, base + start, length);
            filled += length;
        }
        _ParseThumb(items, buffer.get(), filled, order);
    }
}

// ---------------------------------------------------------------------------------------------------------
// [SECTION] IPTC in Photoshop image resources
// ---------------------------------------------------------------------------------------------------------

int CExifFileBase::_ParseIPTC(std::vector<CExifItem*>& items, const BYTE* data, int size)
{
    CExif::EIList_Clear(items);
    if (!data || size < 0) {
        m_strErr = "IPTC Data Pointer is NULL";
        return 0;
    }
    // Resources of any signature are stepped over; the datasets of every "8BIM" resource 0x0404 are read, one
    // whose length runs past the data up to the data's end.
    bool headerCut = false;
    std::vector<stuTbImageResource> streams;
    for (const stuTbImageResource& r : TbImageResources(data, (size_t)size, &headerCut))
        if (r.photoshop && r.id == kIptcResource) streams.push_back(r);
    if (streams.empty()) {
        if (headerCut) {
            m_strErr += "BlockSize\r\n";
            return 0;
        }
        m_strErr = "No IPTC Record\r\n";
        return 0;
    }

    for (const stuTbImageResource& stream : streams) {
        const DWORD streamStart = (DWORD)stream.offset, streamEnd = (DWORD)(stream.offset + stream.length);
        DWORD p = streamStart;
        while (streamEnd - p >= 5) {
            if (data[p] != 0x1C) {
                m_strErr += "TagMarker No 0x1C\r\n";
                return 0;
            }
            DWORD length = CExifUtil::GetShort(data + p + 3, ExifOrderMM);
            DWORD start = p + 5;
            if (length > 0x7FFF) {
                DWORD lengthBytes = length & 0x7FFF;
                if (lengthBytes > 4 || lengthBytes > streamEnd - start) {
                    m_strErr += "Extend Tag Size Error\r\n";
                    return 0;
                }
                length = CExifUtil::GetNumber(data + start, (WORD)lengthBytes, ExifOrderMM);
                start += lengthBytes;
            }
            if (length > streamEnd - start) {
                m_strErr += "Count Overflow\r\n";
                return 0;
            }
            const char* error = nullptr;
            if (!_AddIptcItem(items, data[p + 1], data[p + 2], start - streamStart, data + start, length, error)) {
                m_strErr += error;
                return 0;
            }
            p = start + length;
        }
    }
    return 1;
}

bool CExifFileBase::_AddIptcItem(std::vector<CExifItem*>& items, BYTE record, BYTE dataset, DWORD offset,
                                 const BYTE* data, DWORD length, const char*& error)
{
    WORD ifd = (WORD)(ExifIfdIptc + record);
    WORD type = (WORD)StrToULong(CExifUtil::GetTagInfo(ifd, dataset, "Type", -1, "").c_str(), 0);
    if (type == 0) type = ExifTypeAscii;
    if (CExifUtil::TypeSize(type) == 0) type = ExifTypeUndefined;  // a database type the library cannot size
    DWORD components = length / (DWORD)CExifUtil::TypeSize(type);
    if (components == 0) return true;  // nothing to keep
    CExifItem* item = new (std::nothrow) CExifItem;
    if (!item) {
        error = "New IPTC Item Error\r\n";
        return false;
    }
    if (!item->Set(ifd, dataset, offset, type, components, data, ExifOrderMM)) {
        delete item;
        error = "Set IPTC Item Error\r\n";
        return false;
    }
    items.push_back(item);
    return true;
}

}  // namespace Tembra
