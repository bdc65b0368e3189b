// ExifMakerNoteIfd.cpp - what the maker-note classes share: reading one IFD (or a TIFF structure of its own)
// out of a maker note and writing the items back as one. Value offsets are checked against the note in
// 64-bit arithmetic, and a note copies at most twice its size in values.
#include "ExifMakerNote.h"
#include "Exif.h"
#include "ExifIfdEntry.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <cstring>
#include <memory>
#include <new>

namespace Tembra {

namespace {

bool IsValidOrder(tagExifByteOrder order)
{
    return order == ExifOrderII || order == ExifOrderMM;
}

// A copy of the items, sorted by item id; false when an item cannot be copied.
bool SortedCopy(CExifItemList& copy, const std::vector<CExifItem*>& items)
{
    for (const CExifItem* item : items) {
        if (item->IsEmpty()) continue;
        if (!copy.AddCopy(*item)) {
            copy.Clear();
            return false;
        }
    }
    CExif::EIList_Sort(copy);
    return true;
}

}  // namespace

// Reads one directory whose value offsets count from `base`, the offset the directory's first byte
// has in those terms; any earlier contents of `items` are freed first.
int CExifMN::_ParseIFD(std::vector<CExifItem*>& items, WORD ifdId, const BYTE* ifd, DWORD size, tagExifByteOrder order,
                       DWORD base)
{
    CExif::EIList_Clear(items);
    if (!ifd || size < 2 || !IsValidOrder(order)) return 0;
    DWORD count = CExifUtil::GetShort(ifd, order);
    // The count word plus 12 bytes per entry must fit, computed in 64 bits so that even a count of
    // 0xFFFF cannot wrap; for example, 5 entries need 62 bytes.
    if (2ull + 12ull * count > size || !AreSoundEntries(ifd + 2, count, order)) return 0;

    unsigned long long copied = 0;
    // Overlapping offsets cannot copy without bound: a 1000-byte note copies at most 2000 bytes of
    // values kept outside the entries.
    const unsigned long long budget = 2ull * size;
    for (DWORD k = 0; k < count; ++k) {
        const BYTE* entry = ifd + 2 + 12 * k;
        const stuIfdEntry e = ReadIfdEntry(entry, order);
        // Entries with no byte length are skipped without failing the parse.
        if (e.length == 0) continue;
        const BYTE* value = entry + 8;
        // A value of at most 4 bytes lies in the entry's own field at entry + 8, and its offset is
        // base plus its distance from the directory start.
        DWORD itemOffset = base + (DWORD)(value - ifd);
        if (e.length > 4) {
            DWORD v = e.field;
            // The value must lie inside the note: v at or after base, and v - base + length within size.
            if (v < base || (unsigned long long)(v - base) + e.length > size || copied + e.length > budget) continue;
            copied += e.length;
            value = ifd + (v - base);
            itemOffset = v;
        }
        CExifItem* item = new (std::nothrow) CExifItem;
        // On allocation failure the items pushed so far stay in `items`; _ParseTiffIFD and
        // _ReadNoteIFD clear them.
        if (!item) return 0;
        if (!item->Set(ifdId, e.tag, itemOffset, e.type, e.count, value, order)) {
            delete item;
            continue;
        }
        items.push_back(item);
    }
    // Succeeds even when no entry became an item.
    return 1;
}

int CExifMN::_ParseTiffIFD(std::vector<CExifItem*>& items, tagExifByteOrder& order, WORD ifdId, const BYTE* data,
                           DWORD size)
{
    CExif::EIList_Clear(items);
    // A failed call leaves no valid order behind.
    order = (tagExifByteOrder)0;
    if (!data || size < 8) return 0;
    tagExifByteOrder found;
    if (data[0] == 'I' && data[1] == 'I') found = ExifOrderII;
    else if (data[0] == 'M' && data[1] == 'M') found = ExifOrderMM;
    else return 0;
    if (CExifUtil::GetShort(data + 2, found) != 42) return 0;
    DWORD offset = CExifUtil::GetLong(data + 4, found);
    // An offset equal to size leaves 0 bytes, which _ParseIFD rejects.
    if (offset > size) return 0;
    // Offsets in this structure count from its first byte, so the IFD's own offset is its base.
    if (!_ParseIFD(items, ifdId, data + offset, size - offset, found, offset)) {
        CExif::EIList_Clear(items);
        return 0;
    }
    order = found;
    return 1;
}

long CExifMN::_CreateIFD(BYTE* buffer, long bufferSize, const std::vector<CExifItem*>& items, tagExifByteOrder order,
                         DWORD base)
{
    if (items.empty() || !IsValidOrder(order)) return -1;
    CExifItemList copy;
    // Every entry is written from a sorted copy, and the count must fit the directory's 16-bit
    // count word.
    if (!SortedCopy(copy, items) || copy.empty() || copy.size() > 0xFFFF) return -1;

    const DWORD count = (DWORD)copy.size();
    // The length is the count word, the entries and a 4-byte next-IFD link, plus each out-of-line
    // value padded to even. For example, 3 items of 2, 6 and 9 bytes give 42 + 6 + 10 = 58.
    unsigned long long length = 2 + 12ull * count + 4;
    for (const CExifItem* item : copy)
        if (item->GetSize() > 4) length += item->GetSize() + (item->GetSize() & 1);
    if (length > 0x7FFFFFFF) return -1;
    // A null buffer only asks for the length; the writers call twice, once to size and once to
    // fill.
    if (!buffer) return (long)length;
    if (bufferSize < (long)length) return -1;

    // Zeroing leaves the next-IFD link, pad bytes and unused field bytes at 0.
    std::memset(buffer, 0, (size_t)length);
    CExifUtil::SetShort(buffer, order, (WORD)count);
    DWORD position = 2 + 12 * count + 4;
    for (DWORD k = 0; k < count; ++k) {
        CExifItem* item = copy[k];
        // Only the copy is turned, so the caller's items keep their byte order.
        item->ChangeByteOrder(order);
        BYTE* entry = buffer + 2 + 12 * k;
        CExifUtil::SetShort(entry, order, item->GetTag());
        CExifUtil::SetShort(entry + 2, order, item->GetType());
        CExifUtil::SetLong(entry + 4, order, item->GetCount());
        if (item->GetSize() <= 4) {
            std::memcpy(entry + 8, item->GetValue(), item->GetSize());
        } else {
            // The field holds the value's place as the reader counts it: base plus its place in
            // the buffer.
            CExifUtil::SetLong(entry + 8, order, base + position);
            std::memcpy(buffer + position, item->GetValue(), item->GetSize());
            position += item->GetSize() + (item->GetSize() & 1);
        }
    }
    return (long)length;
}

long CExifMN::_CreateTiffIFD(BYTE* buffer, long bufferSize, const std::vector<CExifItem*>& items,
                             tagExifByteOrder order)
{
    if (items.empty()) return -1;
    // The directory follows the 8-byte header, and offsets count from the header's first byte.
    long ifdLength = _CreateIFD(nullptr, 0, items, order, 8);
    if (ifdLength < 0) return -1;
    long length = ifdLength + 8;
    if (!buffer) return length;
    if (bufferSize < length) return -1;
    static const BYTE kHeaderII[8] = {'I', 'I', 0x2A, 0, 8, 0, 0, 0};
    static const BYTE kHeaderMM[8] = {'M', 'M', 0, 0x2A, 0, 0, 0, 8};
    std::memcpy(buffer, order == ExifOrderII ? kHeaderII : kHeaderMM, 8);
    // The fill must match the measured length, or the result is rejected.
    if (_CreateIFD(buffer + 8, bufferSize - 8, items, order, 8) != ifdLength) return -1;
    return length;
}

int CExifMN::_ReadNoteIFD(const CExifItem* makerNote, DWORD headerLength, DWORD base, tagExifByteOrder order,
                          bool tryOtherOrder, bool ownOffsets)
{
    DWORD size = makerNote->GetSize();
    // A header that leaves no directory bytes drops everything read before.
    if (headerLength >= size) {
        Release();
        return 0;
    }
    const BYTE* ifd = makerNote->GetValue() + headerLength;
    // The second order tried is the opposite of the one given.
    tagExifByteOrder orders[2] = {order, order == ExifOrderII ? ExifOrderMM : ExifOrderII};
    for (int i = 0; i < (tryOtherOrder ? 2 : 1); ++i) {
        if (_ParseIFD(m_items, m_wIFDMakerNote, ifd, size - headerLength, orders[i], base)) {
            m_order = orders[i];
            m_dwOffset = makerNote->GetOffset32();
            CExif::EIList_Sort(m_items);
            m_read.headerLength = headerLength;
            // baseShift lets a rewrite at another note offset keep offsets relative to the block:
            // _WriteAsRead adds it to the new offset.
            m_read.baseShift = base - m_dwOffset;
            m_read.ownBase = base;
            m_read.selfContained = ownOffsets;
            // _KeepRead fails only when memory runs out; then the other order is not tried and the
            // note is released.
            if (!_KeepRead(makerNote, headerLength, headerLength, headerLength, base)) break;
            return 1;
        }
    }
    Release();
    return 0;
}

int CExifMN::_ReadNoteTiff(const CExifItem* makerNote, DWORD headerLength)
{
    DWORD size = makerNote->GetSize();
    tagExifByteOrder order;
    if (headerLength >= size ||
        !_ParseTiffIFD(m_items, order, m_wIFDMakerNote, makerNote->GetValue() + headerLength, size - headerLength)) {
        Release();
        return 0;
    }
    m_order = order;
    m_dwOffset = makerNote->GetOffset32();
    CExif::EIList_Sort(m_items);
    m_read.headerLength = headerLength;
    m_read.ownStructure = true;
    m_read.selfContained = true;
    // The directory lies at the header plus the TIFF's first-IFD offset. Its value offsets count
    // from the TIFF start, hence origin headerLength and base 0, while the header and TIFF header
    // end at headerLength + 8.
    const DWORD directory = headerLength + CExifUtil::GetLong(makerNote->GetValue() + headerLength + 4, order);
    if (!_KeepRead(makerNote, directory, headerLength + 8, headerLength, 0)) {
        Release();
        return 0;
    }
    return 1;
}

int CExifMN::_WriteNoteIFD(CExifItem* makerNote, const std::vector<CExifItem*>& items, tagExifByteOrder order,
                           DWORD offset, const char* header, DWORD headerLength, DWORD base)
{
    if (!makerNote) return 0;
    long ifdLength = _CreateIFD(nullptr, 0, items, order, base);
    if (ifdLength < 0) return 0;
    // The header bytes are copied unchanged ahead of the directory built for `base`.
    DWORD total = headerLength + (DWORD)ifdLength;
    std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[total]);
    if (!bytes) return 0;
    if (headerLength) std::memcpy(bytes.get(), header, headerLength);
    if (_CreateIFD(bytes.get() + headerLength, ifdLength, items, order, base) != ifdLength) return 0;
    // The note item is rebuilt as an UNDEFINED MakerNote entry of the Exif IFD holding header and
    // directory.
    return makerNote->Set(ExifIfdExif, TiffTag::MakerNote, offset, ExifTypeUndefined, total, bytes.get(), order);
}

int CExifMN::_WriteNoteTiff(CExifItem* makerNote, const std::vector<CExifItem*>& items, tagExifByteOrder order,
                            DWORD offset, const char* header, DWORD headerLength)
{
    if (!makerNote) return 0;
    long tiffLength = _CreateTiffIFD(nullptr, 0, items, order);
    if (tiffLength < 0) return 0;
    std::vector<BYTE> bytes(headerLength + (size_t)tiffLength);
    if (headerLength) std::memcpy(bytes.data(), header, headerLength);
    // Length is measured first, then filled after the header; a mismatch fails the write.
    if (_CreateTiffIFD(bytes.data() + headerLength, tiffLength, items, order) != tiffLength) return 0;
    return makerNote->Set(ExifIfdExif, TiffTag::MakerNote, offset, ExifTypeUndefined, (DWORD)bytes.size(), bytes.data(),
                          order);
}

}  // namespace Tembra
