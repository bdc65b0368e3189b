// ExifIfdEntry.h - what every IFD walk of the library shares (the block parser, the TIFF reader and writer,
// the maker notes): one 12-byte directory entry decoded, the pointer tags that open the Exif, GPS and
// Interoperability IFDs, and the SHORT or LONG components of items read from a directory.
#pragma once
#include "Exif.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <initializer_list>
#include <new>
#include <vector>

namespace Tembra {

// One directory entry as stored: tag 2 bytes, type 2 bytes, count 4 bytes, then the value field, which
// holds the value itself when it is at most 4 bytes long and the value's offset otherwise.
struct stuIfdEntry
{
    WORD tag;
    WORD type;
    DWORD count;
    unsigned long long length;  // type size x count, without overflow; 0 for a type the library does not know
    DWORD field;                // the value field as a 32-bit number: the value's offset when length > 4
};

inline stuIfdEntry ReadIfdEntry(const BYTE* entry, tagExifByteOrder order)
{
    stuIfdEntry e;
    e.tag = CExifUtil::GetShort(entry, order);
    e.type = CExifUtil::GetShort(entry + 2, order);
    e.count = CExifUtil::GetLong(entry + 4, order);
    e.length = (unsigned long long)CExifUtil::TypeSize(e.type) * e.count;
    e.field = CExifUtil::GetLong(entry + 8, order);
    return e;
}

// True when `count` entries at `entries` read as a directory: a writer gives nearly every entry a type the library
// knows, while a count read in the wrong byte order, or an offset that lands in other data, makes entries of type
// 0 or of no type at all in most of them. An empty directory is sound: nothing is made of it.
inline bool AreSoundEntries(const BYTE* entries, DWORD count, tagExifByteOrder order)
{
    unsigned long long known = 0;
    for (DWORD k = 0; k < count; ++k)
        if (CExifUtil::TypeSize(CExifUtil::GetShort(entries + 12ull * k + 2, order)) != 0) ++known;
    return 2 * known > count || count == 0;
}

// Adds to a read's record of what it could not make items of; a record that finds no memory is not kept.
inline void RecordUnread(std::vector<tagExifUnread>& unread, WORD ifd, WORD tag = 0, WORD type = 0)
{
    try {
        unread.push_back({ifd, tag, type});
    } catch (const std::bad_alloc&) {
    }
}

// The tags whose value is the offset of the Exif, GPS or Interoperability IFD.
inline bool IsPointerTag(WORD tag)
{
    return tag == TiffTag::ExifIfdPointer || tag == TiffTag::GpsIfdPointer ||
           tag == TiffTag::InteroperabilityIfdPointer;
}

inline WORD PointerTarget(WORD tag)
{
    return tag == TiffTag::ExifIfdPointer ? ExifIfdExif : tag == TiffTag::GpsIfdPointer ? ExifIfdGps : ExifIfdInterop;
}

// The sub-IFD offset a pointer item holds: its first 32 bits, or the SHORT of a shorter value; false for
// any other value.
inline bool PointerOffset(const CExifItem* item, DWORD& offset)
{
    if (item->GetSize() >= 4) offset = CExifUtil::GetLong(item->GetValue(), item->GetByteOrder());
    else if (item->GetType() == ExifTypeShort) offset = CExifUtil::GetShort(item->GetValue(), item->GetByteOrder());
    else return false;
    return true;
}

// Gives the first item of `tag` in `ifd` the SHORT or LONG `values`, appending a new item when there is none;
// false when memory runs out.
inline bool SetNumbers(std::vector<CExifItem*>& items, WORD ifd, WORD tag, WORD type,
                       std::initializer_list<DWORD> values, tagExifByteOrder order)
{
    const int size = type == ExifTypeShort ? 2 : 4;
    std::vector<BYTE> bytes(values.size() * size);
    BYTE* p = bytes.data();
    for (DWORD value : values) {
        if (size == 2) CExifUtil::SetShort(p, order, (WORD)value);
        else CExifUtil::SetLong(p, order, value);
        p += size;
    }
    CExifItem* item = CExif::EIList_Get(items, ifd, tag, 0, order, ExifDataJpeg);
    if (!item) {
        item = new (std::nothrow) CExifItem;
        if (!CExifItemList::Append(items, item)) return false;
    }
    return item->Set(ifd, tag, 0, type, (DWORD)values.size(), bytes.data(), order) != 0;
}

// Component `index` of a SHORT or LONG item; false for a missing item or component or another type.
inline bool ShortOrLong(const CExifItem* item, DWORD index, DWORD& out)
{
    if (!item || index >= item->GetCount()) return false;
    if (item->GetType() == ExifTypeShort) out = CExifUtil::GetShort(item->GetValue() + 2 * index, item->GetByteOrder());
    else if (item->GetType() == ExifTypeLong)
        out = CExifUtil::GetLong(item->GetValue() + 4 * index, item->GetByteOrder());
    else return false;
    return true;
}

}  // namespace Tembra
