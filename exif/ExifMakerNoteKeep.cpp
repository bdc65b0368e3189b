// ExifMakerNoteKeep.cpp - what a maker note keeps of the bytes it was read from, so that writing a set never
// loses what a camera wrote: the bytes themselves, where each item's value lies in them, whether the items
// carry every byte (nothing else lies in the note: no preview, sub-directory or trailer that only offsets
// reach), and the rebuild in the layout the note came in.
//
// A note whose items are unchanged goes back as its bytes; values changed in place are patched where they
// lie, which keeps every offset of the note valid. Only a note whose items carry all its bytes may be
// rebuilt from them.
#include "ExifMakerNote.h"
#include "Exif.h"
#include "ExifIfdEntry.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <algorithm>
#include <new>

namespace Tembra {

namespace {

// True when every byte of the note is its header (before headerEnd), the directory at `directory` with a
// zero next-IFD link, the value of one of its `items` entries, or a zero byte; and when every entry with a
// value became an item. Value offsets v of the directory lie at origin + (v - base).
bool EveryByteCarried(const std::vector<BYTE>& note, tagExifByteOrder order, DWORD directory, DWORD headerEnd,
                      DWORD origin, DWORD base, size_t items)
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
        ++withValue;
        if (e.length > 4 && (e.field < base || !cover(origin + (unsigned long long)(e.field - base), e.length)))
            return false;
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
    read.carried = placed && EveryByteCarried(read.bytes, m_order, directory, headerEnd, origin, base, m_items.size());
    return true;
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
    const char* header = (const char*)m_read.bytes.data();
    if (m_read.ownStructure) return _WriteNoteTiff(makerNote, order, offset, header, m_read.headerLength);
    if (!m_read.selfContained)
        return _WriteNoteIFD(makerNote, order, offset, header, m_read.headerLength, offset + m_read.baseShift);
    // Offsets from the note itself, numbers in its own order: the item carries the block's order like every
    // other value, its bytes stay as they are.
    if (!_WriteNoteIFD(makerNote, m_read.noteOrder, offset, header, m_read.headerLength, m_read.ownBase)) return 0;
    makerNote->ChangeByteOrder(order);
    return 1;
}

}  // namespace Tembra
