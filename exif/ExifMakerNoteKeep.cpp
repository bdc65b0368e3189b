// ExifMakerNoteKeep.cpp - what a maker note keeps of the bytes it was read from, so that writing a set never
// loses what a camera wrote: the bytes themselves, where each item's value lies in them, the values its entries
// reach outside them (kept from the block it came from), whether the items and those values carry every byte
// (nothing else lies in the note: no preview, sub-directory or trailer that only offsets reach), and the rebuild
// in the layout the note came in.
//
// A note whose items are unchanged goes back as its bytes; values changed in place are patched where they
// lie, which keeps every offset of the note valid. Only a note whose items carry all its bytes may be
// rebuilt from them; a rebuilt note holds the values kept from outside it too, its entries pointing at them.
#include "ExifMakerNote.h"
#include "Exif.h"
#include "ExifIfdEntry.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <algorithm>
#include <new>

namespace Tembra {

namespace {

const unsigned long long kMaxOutsideBytes = 16ull << 20;  // values kept from outside one note

// Where a value offset v puts its value in the note's bytes: origin + (v - base), before them when negative.
long long ValuePlace(DWORD origin, DWORD field, DWORD base)
{
    return (long long)origin + field - (long long)base;
}

// True when a value lies where the note's reader takes values from: from its directory to its end.
bool InsideNote(long long place, unsigned long long length, DWORD directory, size_t size)
{
    return place >= (long long)directory && (unsigned long long)place + length <= size;
}

// True when every byte of the note is its header (before headerEnd), the directory at `directory` with a
// zero next-IFD link, the value of one of its `items` entries, or a zero byte; and when every entry with a
// value became an item or has its value kept from outside the note (keptOutside, by entry). Value offsets v
// of the directory lie at origin + (v - base).
bool EveryByteCarried(const std::vector<BYTE>& note, tagExifByteOrder order, DWORD directory, DWORD headerEnd,
                      DWORD origin, DWORD base, size_t items, const std::vector<bool>& keptOutside)
{
    const unsigned long long size = note.size();
    std::vector<bool> covered(note.size(), false);
    auto cover = [&](unsigned long long from, unsigned long long length) {
        if (from > size || length > size - from) return false;
        std::fill(covered.begin() + (std::ptrdiff_t)from, covered.begin() + (std::ptrdiff_t)(from + length), true);
        return true;
    };
    if (!cover(0, headerEnd) || (unsigned long long)directory + 2 > size) return false;
    const DWORD count = CExifUtil::GetShort(note.data() + directory, order);
    const unsigned long long next = (unsigned long long)directory + 2 + 12ull * count;
    if (!cover(directory, next - directory)) return false;
    if (next + 4 <= size) {
        if (CExifUtil::GetLong(note.data() + next, order) != 0) return false;  // a further directory
        cover(next, 4);
    }
    size_t withValue = 0;
    for (DWORD k = 0; k < count; ++k) {
        const stuIfdEntry e = ReadIfdEntry(note.data() + directory + 2 + 12 * k, order);
        if (e.count == 0) continue;       // no value: nothing to carry
        if (e.length == 0) return false;  // a type the library cannot size: its value would be lost
        if (e.length > 4) {
            const long long place = ValuePlace(origin, e.field, base);
            if (!InsideNote(place, e.length, directory, note.size())) {
                if (k >= keptOutside.size() || !keptOutside[k]) return false;
                continue;  // carried by the value kept from outside
            }
            cover((unsigned long long)place, e.length);
        }
        ++withValue;
    }
    if (withValue != items) return false;  // an entry that did not become an item
    for (size_t i = 0; i < note.size(); ++i)
        if (!covered[i] && note[i] != 0) return false;
    return true;
}

}  // namespace

bool CExifMN::_KeepRead(const CExifItem* makerNote, DWORD directory, DWORD headerEnd, DWORD origin, DWORD base)
{
    stuReadNote& read = m_read;
    try {
        read.bytes.assign(makerNote->GetValue(), makerNote->GetValue() + makerNote->GetSize());
        read.values.clear();
        read.values.reserve(m_items.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    read.blockOrder = makerNote->GetByteOrder();
    read.noteOrder = m_order;
    read.directory = directory;
    read.headerEnd = headerEnd;
    read.origin = origin;
    read.base = base;
    read.outside.clear();
    bool placed = true;
    for (const CExifItem* item : m_items) {
        unsigned long long place = (unsigned long long)origin + (DWORD)(item->GetOffset32() - base);
        if (place + item->GetSize() > read.bytes.size()) {
            placed = false;  // then the items can neither be matched with the bytes nor rebuilt safely
            break;
        }
        read.values.push_back({item->GetTag(), item->GetType(), item->GetCount(), (DWORD)place});
    }
    if (!placed) read.values.clear();
    read.carried =
        placed && EveryByteCarried(read.bytes, m_order, directory, headerEnd, origin, base, m_items.size(), {});
    return true;
}

void CExifMN::KeepValuesOutside(const BlockReader& readBlock)
{
    stuReadNote& read = m_read;
    read.outside.clear();
    const std::vector<BYTE>& note = read.bytes;
    if (note.empty() || !readBlock || (unsigned long long)read.directory + 2 > note.size()) return;
    const DWORD count = CExifUtil::GetShort(note.data() + read.directory, read.noteOrder);
    if ((unsigned long long)read.directory + 2 + 12ull * count > note.size()) return;
    std::vector<bool> kept;
    try {
        kept.assign(count, false);
        unsigned long long budget = kMaxOutsideBytes;
        for (DWORD k = 0; k < count; ++k) {
            const stuIfdEntry e = ReadIfdEntry(note.data() + read.directory + 2 + 12 * k, read.noteOrder);
            if (e.count == 0 || e.length <= 4 || e.length > budget) continue;
            const long long place = ValuePlace(read.origin, e.field, read.base);
            if (InsideNote(place, e.length, read.directory, note.size())) continue;
            const long long at = (long long)m_dwOffset + place;
            if (at < 8 || at > 0xFFFFFFFFLL) continue;  // over the block's header, or nowhere
            stuOutsideValue value{(DWORD)at, {}, e.tag, e.type, e.count};
            if (!readBlock((unsigned long long)at, (DWORD)e.length, value.bytes) || value.bytes.size() != e.length)
                continue;
            budget -= e.length;
            read.outside.push_back(std::move(value));
            kept[k] = true;
        }
    } catch (const std::bad_alloc&) {
        read.outside.clear();
        kept.assign(kept.size(), false);
    }
    read.carried =
        read.values.size() == m_items.size() && EveryByteCarried(note, read.noteOrder, read.directory, read.headerEnd,
                                                                 read.origin, read.base, m_items.size(), kept);
}

int CExifMN::GetKeptBytes(std::vector<BYTE>& bytes) const
{
    bytes.clear();
    if (m_read.bytes.empty() || m_items.size() != m_read.values.size()) return 0;
    // The items in the order they had after the read (sorted by id; the sort is stable).
    std::vector<const CExifItem*> items(m_items.begin(), m_items.end());
    std::stable_sort(items.begin(), items.end(),
                     [](const CExifItem* a, const CExifItem* b) { return a->GetID() < b->GetID(); });
    try {
        bytes = m_read.bytes;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const CExifItem* item = items[i];
        const stuReadValue& read = m_read.values[i];
        if (item->IsEmpty() || item->GetIFD() != m_wIFDMakerNote || item->GetTag() != read.tag ||
            item->GetType() != read.type || item->GetCount() != read.count) {
            bytes.clear();
            return 0;
        }
        CExifItem value(*item);
        if (value.IsEmpty()) {
            bytes.clear();
            return 0;
        }
        value.ChangeByteOrder(m_read.noteOrder);
        std::copy(value.GetValue(), value.GetValue() + value.GetSize(), bytes.begin() + read.place);
    }
    return 1;
}

int CExifMN::_WriteAsRead(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    if (m_read.bytes.empty()) return -1;
    // The items and the values kept from outside the note: the rebuilt note holds them all.
    std::vector<CExifItem*> items(m_items.begin(), m_items.end());
    CExifItemList outside;
    for (const stuOutsideValue& value : m_read.outside) {
        CExifItem item;
        if (!item.Set(m_wIFDMakerNote, value.tag, value.offset, value.type, value.count, value.bytes.data(),
                      m_read.noteOrder) ||
            !outside.AddCopy(item))
            return 0;
        items.push_back(outside.back());
    }
    const char* header = (const char*)m_read.bytes.data();
    if (m_read.ownStructure) return _WriteNoteTiff(makerNote, items, order, offset, header, m_read.headerLength);
    if (!m_read.selfContained)
        return _WriteNoteIFD(makerNote, items, order, offset, header, m_read.headerLength, offset + m_read.baseShift);
    // Offsets from the note itself, numbers in its own order: the item carries the block's order like every
    // other value, its bytes stay as they are.
    if (!_WriteNoteIFD(makerNote, items, m_read.noteOrder, offset, header, m_read.headerLength, m_read.ownBase))
        return 0;
    makerNote->ChangeByteOrder(order);
    return 1;
}

}  // namespace Tembra
