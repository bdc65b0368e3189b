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
#include <unordered_map>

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
    read.spans.clear();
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
    read.spans.clear();
    read.outside.clear();
    read.subdirectories.clear();
    read.unkept = false;
    const std::vector<BYTE>& note = read.bytes;
    if (note.empty() || read.unreadable || !readBlock) return;
    const unsigned long long size = note.size();
    // The entry count of a directory at `at` in the note; 0 when it does not fit there.
    auto entriesAt = [&](unsigned long long at) -> DWORD {
        if (at + 2 > size) return 0;
        const DWORD count = CExifUtil::GetShort(note.data() + at, read.noteOrder);
        return at + 2 + 12ull * count <= size ? count : 0;
    };
    const DWORD count = entriesAt(read.directory);
    // A range of the block that an entry reaches, and that entry; an entry whose field lies outside the note has
    // the field's block offset in fieldAt until the spans are known.
    struct stuReach
    {
        unsigned long long at, length;
        stuOutsideEntry entry;
    };
    // A sub-directory to walk once the note's own directory is: where it lies, its tag, its record.
    struct stuNested
    {
        unsigned long long at;
        WORD tag;
        size_t index;
    };
    // A sub-directory that lies outside the note, as read from the block at `at`.
    struct stuOutsideDirectory
    {
        unsigned long long at;
        WORD tag;
        std::vector<BYTE> bytes;  // its count and entries
    };
    std::vector<bool> kept;
    bool subdirectoriesMove = true;  // every offset in a sub-directory can be moved by a rebuild
    try {
        kept.assign(count, false);
        std::vector<stuReach> reaches;
        std::vector<stuReach> emptyDirectories;       // offsets that reached no directory, each given one
        std::vector<stuSubdirectory> subdirectories;  // every one found; only those held as values are moved
        std::vector<stuNested> nested;
        std::vector<stuOutsideDirectory> outsideDirectories;
        // Where bytes reached by the value offset `field` lie in the block, when they lie outside the note.
        auto outsideAt = [&](DWORD field, unsigned long long length, unsigned long long& at) {
            const long long place = ValuePlace(read.origin, field, read.base);
            if (InsideNote(place, length, read.directory, note.size())) return false;
            const long long start = (long long)m_dwOffset + place;
            if (start < 8 || (unsigned long long)start + length > 0xFFFFFFFFull) return false;  // over the header
            at = (unsigned long long)start;
            return true;
        };
        // The entries of one directory (tag 0: the note's own) and its start/length pairs: what they reach outside
        // the note, and, in a sub-directory held as a value [from, to), what they reach inside it. Its bytes are
        // the note's at `at`, or, for one outside the note, those read from the block at `at`.
        auto walk = [&](const BYTE* bytes, DWORD entries, unsigned long long at, bool outside, WORD directory,
                        stuSubdirectory* held, long long from, long long to) {
            auto inHeld = [&](DWORD field, unsigned long long length) {
                const long long place = ValuePlace(read.origin, field, read.base);
                return held && place >= from && (unsigned long long)place + length <= (unsigned long long)to;
            };
            // The entry's record; the place of its value field, in the note or (for now) in the block.
            auto record = [&](WORD tag, WORD type, DWORD components, DWORD k, bool start) {
                const DWORD fieldAt = (DWORD)(at + 2 + 12ull * k + 8);
                stuOutsideEntry entry{directory, tag, type, components, k, fieldAt, start, 0, 0};
                entry.fieldInSpan = outside;
                return entry;
            };
            unsigned long long reached = 0;
            for (DWORD k = 0; k < entries; ++k) {
                const stuIfdEntry e = ReadIfdEntry(bytes + 2 + 12 * k, read.noteOrder);
                const bool subdirectory =
                    directory == 0 && std::find(read.reaches.subdirectories.begin(), read.reaches.subdirectories.end(),
                                                e.tag) != read.reaches.subdirectories.end();
                if (subdirectory &&
                    ((e.type == ExifTypeUndefined && e.length > 4) || (e.type == ExifTypeLong && e.count == 1))) {
                    const long long place = ValuePlace(read.origin, e.field, read.base);
                    const bool value = e.type == ExifTypeUndefined;
                    // Each sub-directory is walked once: a tag met again is left as it stands.
                    const bool first = std::none_of(nested.begin(), nested.end(),
                                                    [&](const stuNested& sub) { return sub.tag == e.tag; }) &&
                                       std::none_of(outsideDirectories.begin(), outsideDirectories.end(),
                                                    [&](const stuOutsideDirectory& sub) { return sub.tag == e.tag; }) &&
                                       std::none_of(emptyDirectories.begin(), emptyDirectories.end(),
                                                    [&](const stuReach& sub) { return sub.entry.tag == e.tag; });
                    if (first && InsideNote(place, value ? e.length : 2, read.directory, note.size())) {
                        subdirectories.push_back({e.tag, e.field, value ? (DWORD)e.length : 0, {}});
                        nested.push_back({(unsigned long long)place, e.tag, subdirectories.size() - 1});
                        if (value) continue;  // its value is the directory, an item of the note
                    } else if (first && !value && (place < 0 || place >= (long long)size) &&
                               outsideAt(e.field, 2, reached)) {
                        // A directory outside the note is a span like any value: its count, entries and next
                        // link, its entries' own values walked after this directory.
                        std::vector<BYTE> directoryBytes, link;
                        bool whole = readBlock(reached, 2, directoryBytes) && directoryBytes.size() == 2;
                        if (whole) {
                            const DWORD there = CExifUtil::GetShort(directoryBytes.data(), read.noteOrder);
                            whole = readBlock(reached, 2 + 12 * there, directoryBytes) &&
                                    directoryBytes.size() == 2 + 12ull * there &&
                                    reached + directoryBytes.size() + 4 <= 0xFFFFFFFFull;
                        }
                        if (whole) {
                            unsigned long long length = directoryBytes.size();
                            if (readBlock(reached + length, 4, link) && link.size() == 4) length += 4;
                            reaches.push_back({reached, length, record(e.tag, e.type, e.count, k, false)});
                            outsideDirectories.push_back({reached, e.tag, std::move(directoryBytes)});
                        } else {
                            // It reached no directory (its count runs past the block): it is given an empty one of
                            // its own, six zero bytes where it points, so that it reaches none wherever the note
                            // goes, and never another structure of a new block.
                            emptyDirectories.push_back({reached, 6, record(e.tag, e.type, e.count, k, false)});
                        }
                    }
                    subdirectoriesMove = false;  // reached by offset alone, or outside: a rebuild could not move it
                }
                if (e.count == 0 || e.length <= 4 || e.length > kMaxOutsideBytes) continue;
                if (outsideAt(e.field, e.length, reached))
                    reaches.push_back({reached, e.length, record(e.tag, e.type, e.count, k, false)});
                else if (inHeld(e.field, e.length)) held->inside.push_back({k, (WORD)ExifTypeLong});
                else if (held) subdirectoriesMove = false;
            }
            for (const stuStartLength& pair : read.reaches.pairs) {
                if (pair.directory != directory) continue;
                // The pair's two numbers, each a SHORT or LONG of one component.
                DWORD startEntry = entries, start = 0, length = 0;
                WORD startType = 0;
                bool haveLength = false;
                for (DWORD k = 0; k < entries; ++k) {
                    const stuIfdEntry e = ReadIfdEntry(bytes + 2 + 12 * k, read.noteOrder);
                    if (e.count != 1 || (e.type != ExifTypeShort && e.type != ExifTypeLong)) continue;
                    const DWORD number =
                        e.type == ExifTypeShort ? CExifUtil::GetShort(bytes + 2 + 12 * k + 8, read.noteOrder) : e.field;
                    if (e.tag == pair.startTag && startEntry == entries) {
                        startEntry = k;
                        start = number;
                        startType = e.type;
                    } else if (e.tag == pair.lengthTag && !haveLength) {
                        haveLength = true;
                        length = number;
                    }
                }
                if (startEntry == entries || !haveLength || length == 0 || length > kMaxOutsideBytes) continue;
                if (outsideAt(start, length, reached))
                    reaches.push_back({reached, length, record(pair.startTag, startType, 1, startEntry, true)});
                else if (inHeld(start, length)) held->inside.push_back({startEntry, startType});
                else if (held) subdirectoriesMove = false;
            }
        };
        walk(note.data() + read.directory, count, read.directory, false, 0, nullptr, 0, 0);
        for (const stuNested& sub : nested) {
            stuSubdirectory& held = subdirectories[sub.index];
            walk(note.data() + sub.at, entriesAt(sub.at), sub.at, false, sub.tag, held.length ? &held : nullptr,
                 (long long)sub.at, (long long)sub.at + held.length);
        }
        for (const stuOutsideDirectory& sub : outsideDirectories)
            walk(sub.bytes.data(), (DWORD)(sub.bytes.size() - 2) / 12, sub.at, true, sub.tag, nullptr, 0, 0);
        for (const stuSubdirectory& held : subdirectories)
            if (held.length) read.subdirectories.push_back(held);
        // Each range once: overlapping ranges are one span, read from the block once.
        std::sort(reaches.begin(), reaches.end(), [](const stuReach& a, const stuReach& b) { return a.at < b.at; });
        unsigned long long budget = kMaxOutsideBytes;
        for (size_t first = 0; first < reaches.size();) {
            unsigned long long end = reaches[first].at + reaches[first].length;
            size_t last = first + 1;
            while (last < reaches.size() && reaches[last].at <= end) {
                end = std::max(end, reaches[last].at + reaches[last].length);
                ++last;
            }
            const unsigned long long start = reaches[first].at;
            stuOutsideSpan span{(DWORD)start, {}};
            if (end - start <= budget && readBlock(start, (DWORD)(end - start), span.bytes) &&
                span.bytes.size() == end - start) {
                budget -= end - start;
                for (size_t r = first; r < last; ++r) {
                    stuOutsideEntry entry = reaches[r].entry;
                    entry.span = read.spans.size();
                    entry.delta = (DWORD)(reaches[r].at - start);
                    read.outside.push_back(entry);
                    if (entry.directory == 0 && !entry.start) kept[entry.entry] = true;
                }
                read.spans.push_back(std::move(span));
            } else {
                subdirectoriesMove = false;  // what they reach stays behind
            }
            first = last;
        }
        // The span (sorted by offset, apart from one another) that holds `length` bytes at block offset `at`, or
        // the number of spans.
        const size_t readSpans = read.spans.size();
        auto spanHolding = [&](unsigned long long at, unsigned long long length) {
            auto after = std::upper_bound(
                read.spans.begin(), read.spans.begin() + (std::ptrdiff_t)readSpans, at,
                [](unsigned long long offset, const stuOutsideSpan& span) { return offset < span.offset; });
            if (after == read.spans.begin()) return readSpans;
            const size_t i = (size_t)(after - read.spans.begin()) - 1;
            return at + length <= read.spans[i].offset + (unsigned long long)read.spans[i].bytes.size() ? i : readSpans;
        };
        // A field in a sub-directory outside the note is named by its span and its place there; one whose
        // directory stayed behind cannot be moved, and is left as it stands.
        size_t named = 0;
        for (stuOutsideEntry& entry : read.outside) {
            if (entry.fieldInSpan) {
                const size_t i = spanHolding(entry.fieldAt, 4);
                if (i == readSpans) continue;
                entry.fieldSpan = i;
                entry.fieldAt -= read.spans[i].offset;
            }
            read.outside[named++] = entry;
        }
        read.outside.resize(named);
        // The empty directories go where their offsets pointed, one for the offsets that pointed at the same
        // place. Where the note or bytes it keeps lie there, the offset could only be kept by changing what it
        // reaches: then the note cannot be written.
        std::sort(emptyDirectories.begin(), emptyDirectories.end(),
                  [](const stuReach& a, const stuReach& b) { return a.at < b.at; });
        for (stuReach& empty : emptyDirectories) {
            const unsigned long long end = empty.at + empty.length;
            const bool made = read.spans.size() > readSpans;  // the last span is the empty directory made last
            if (!made || read.spans.back().offset != empty.at) {
                const size_t before =
                    (size_t)(std::lower_bound(read.spans.begin(), read.spans.begin() + (std::ptrdiff_t)readSpans, end,
                                              [](const stuOutsideSpan& span, unsigned long long offset) {
                                                  return span.offset < offset;
                                              }) -
                             read.spans.begin());
                const bool overNote = empty.at < (unsigned long long)m_dwOffset + size && end > m_dwOffset;
                const bool overSpan =
                    before > 0 &&
                    read.spans[before - 1].offset + (unsigned long long)read.spans[before - 1].bytes.size() > empty.at;
                const bool overMade = made && read.spans.back().offset + 6ull > empty.at;
                if (overNote || overSpan || overMade || end > 0xFFFFFFFFull) {
                    read.unkept = true;
                    continue;
                }
                read.spans.push_back({(DWORD)empty.at, std::vector<BYTE>((size_t)empty.length, 0)});
            }
            empty.entry.span = read.spans.size() - 1;
            empty.entry.delta = 0;
            read.outside.push_back(empty.entry);
        }
    } catch (const std::bad_alloc&) {
        read.spans.clear();
        read.outside.clear();
        read.subdirectories.clear();
        kept.assign(kept.size(), false);
        subdirectoriesMove = false;
    }
    read.carried = subdirectoriesMove && read.values.size() == m_items.size() &&
                   EveryByteCarried(note, read.noteOrder, read.directory, read.headerEnd, read.origin, read.base,
                                    m_items.size(), kept);
}

int CExifMN::KeepsBytesOf(const CExifItem& makerNote) const
{
    const std::vector<BYTE>& bytes = m_read.bytes;
    return !bytes.empty() && makerNote.GetOffset32() == m_dwOffset && makerNote.GetSize() == bytes.size() &&
                   std::equal(bytes.begin(), bytes.end(), makerNote.GetValue())
               ? 1
               : 0;
}

void CExifMN::_HideItems()
{
    m_items.Clear();
    m_read.values.clear();
    m_read.hidden = true;
}

bool CExifMN::_KeepUnreadable(const CExifItem* makerNote)
{
    Release();
    try {
        m_read.bytes.assign(makerNote->GetValue(), makerNote->GetValue() + makerNote->GetSize());
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_dwOffset = makerNote->GetOffset32();
    m_read.blockOrder = makerNote->GetByteOrder();
    m_read.hidden = true;
    m_read.unreadable = true;
    return true;
}

int CExifMN::GetKeptBytes(std::vector<BYTE>& bytes) const
{
    bytes.clear();
    if (m_read.bytes.empty() || m_read.unkept || m_read.unreadable || m_items.size() != m_read.values.size()) return 0;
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

int CExifMN::CanRebuild() const
{
    if (m_read.bytes.empty()) return 1;
    if (m_read.hidden || m_read.unkept) return 0;
    if (m_read.carried) return 1;
    std::vector<BYTE> kept;
    return m_read.selfContained && !m_read.spans.empty() && GetKeptBytes(kept) ? 1 : 0;
}

int CExifMN::_WriteAsRead(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    if (m_read.bytes.empty()) return -1;
    if (m_read.hidden) return 0;
    if (m_read.selfContained && !m_read.spans.empty()) {
        const int moved = _MoveWithSpans(makerNote, order);
        if (moved || !m_read.carried) return moved;
    }
    // The items, with a stand-in for each entry of its directory that reaches outside the note (a LONG of its tag,
    // whose value stays in the entry); the stand-ins are then pointed at the spans laid after the directory.
    std::vector<CExifItem*> items;
    CExifItemList standIns;
    std::vector<WORD> starts;  // the tags of starts that reach outside, whose items the stand-ins replace
    try {
        for (const stuOutsideEntry& entry : m_read.outside)
            if (entry.directory == 0 && entry.start) starts.push_back(entry.tag);
        std::sort(starts.begin(), starts.end());
        for (CExifItem* item : m_items)
            if (!std::binary_search(starts.begin(), starts.end(), item->GetTag())) items.push_back(item);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (const stuOutsideEntry& entry : m_read.outside) {
        if (entry.directory != 0) continue;
        const BYTE zero[4] = {0, 0, 0, 0};
        CExifItem item;
        if (!item.Set(m_wIFDMakerNote, entry.tag, 0, ExifTypeLong, 1, zero, m_read.noteOrder) ||
            !standIns.AddCopy(item))
            return 0;
        items.push_back(standIns.back());
    }
    const char* header = (const char*)m_read.bytes.data();
    const DWORD headerLength = m_read.headerLength;
    // Where the written directory lies in the note, the value offset that denotes it, and its byte order.
    DWORD directory = headerLength, directoryValue = 0;
    tagExifByteOrder written = order;
    if (m_read.ownStructure) {
        if (!_WriteNoteTiff(makerNote, items, order, offset, header, headerLength)) return 0;
        directory = headerLength + 8;
        directoryValue = 8;
    } else if (!m_read.selfContained) {
        directoryValue = offset + m_read.baseShift;
        if (!_WriteNoteIFD(makerNote, items, order, offset, header, headerLength, directoryValue)) return 0;
    } else {
        // Offsets from the note itself, numbers in its own order: the item carries the block's order like every
        // other value, its bytes stay as they are.
        directoryValue = m_read.ownBase;
        written = m_read.noteOrder;
        if (!_WriteNoteIFD(makerNote, items, written, offset, header, headerLength, directoryValue)) return 0;
        makerNote->ChangeByteOrder(order);
    }
    if (m_read.outside.empty() && m_read.subdirectories.empty()) return 1;
    return _CarrySpans(makerNote, directory, directoryValue, written);
}

namespace {

// The directory entry at `directory` + 12k in a note's bytes, 12 bytes.
BYTE* EntryField(std::vector<BYTE>& note, unsigned long long directory, DWORD k)
{
    return note.data() + directory + 2 + 12ull * k + 8;
}

// Lays the spans after a note's bytes, each at an even place, and says where (`placed`, by span); false when
// memory runs out or the note grows past what a block can hold.
bool AppendSpans(std::vector<BYTE>& note, const std::vector<CExifMN::stuOutsideSpan>& spans,
                 std::vector<unsigned long long>& placed)
{
    try {
        for (const CExifMN::stuOutsideSpan& span : spans) {
            if (note.size() & 1) note.push_back(0);
            placed.push_back(note.size());
            note.insert(note.end(), span.bytes.begin(), span.bytes.end());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return note.size() <= 0x7FFFFFFF;
}

// Sets a SHORT or LONG number in a value field; false when a SHORT cannot hold it.
bool SetNumber(BYTE* field, WORD type, unsigned long long value, tagExifByteOrder order)
{
    if (type == ExifTypeShort) {
        if (value > 0xFFFF) return false;
        CExifUtil::SetShort(field, order, (WORD)value);
        return true;
    }
    if (value > 0xFFFFFFFFull) return false;
    CExifUtil::SetLong(field, order, (DWORD)value);
    return true;
}

}  // namespace

int CExifMN::_CarrySpans(CExifItem* makerNote, DWORD directory, DWORD directoryValue, tagExifByteOrder order) const
{
    std::vector<BYTE> note;
    std::vector<unsigned long long> placed;  // where each span goes in the note
    try {
        note.assign(makerNote->GetValue(), makerNote->GetValue() + makerNote->GetSize());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!AppendSpans(note, m_read.spans, placed) || (unsigned long long)directory + 2 > note.size()) return 0;
    const DWORD count = CExifUtil::GetShort(note.data() + directory, order);
    if ((unsigned long long)directory + 2 + 12ull * count > note.size()) return 0;
    // The value offset of a place in the rebuilt note.
    auto valueOf = [&](unsigned long long place) { return (unsigned long long)directoryValue + place - directory; };
    // Sub-directories keep the byte order they were read in: the note around them must too.
    const bool turn = order != m_read.noteOrder;
    if (turn && !m_read.subdirectories.empty()) return 0;
    // Where each sub-directory held as a value went, found by its tag in the written directory.
    std::vector<unsigned long long> held(m_read.subdirectories.size(), 0);
    for (size_t i = 0; i < m_read.subdirectories.size(); ++i) {
        const stuSubdirectory& sub = m_read.subdirectories[i];
        for (DWORD k = 0; k < count && !held[i]; ++k) {
            const BYTE* entry = note.data() + directory + 2 + 12 * k;
            if (CExifUtil::GetShort(entry, order) != sub.tag ||
                CExifUtil::GetShort(entry + 2, order) != ExifTypeUndefined ||
                CExifUtil::GetLong(entry + 4, order) != sub.length)
                continue;
            const unsigned long long at =
                (unsigned long long)directory + CExifUtil::GetLong(entry + 8, order) - directoryValue;
            if (at + sub.length > note.size()) return 0;
            held[i] = at;
        }
        if (!held[i]) return 0;  // changed since the read: its offsets can no longer be told
        // Its offsets into itself move with it.
        const DWORD entries = CExifUtil::GetShort(note.data() + held[i], m_read.noteOrder);
        for (const stuSubdirectory::stuInside& inside : sub.inside) {
            if (inside.entry >= entries || 2 + 12ull * (inside.entry + 1) > sub.length) return 0;
            BYTE* field = EntryField(note, held[i], inside.entry);
            const DWORD old = inside.fieldType == ExifTypeShort ? CExifUtil::GetShort(field, m_read.noteOrder)
                                                                : CExifUtil::GetLong(field, m_read.noteOrder);
            if (!SetNumber(field, inside.fieldType, (unsigned long long)old + valueOf(held[i]) - sub.field,
                           m_read.noteOrder))
                return 0;
        }
    }
    // The stand-ins of the written directory (LONGs of one component with the value 0), by tag, in directory
    // order; each entry that reaches outside takes the next one of its tag.
    std::vector<std::pair<WORD, DWORD>> standIns;
    std::vector<std::pair<unsigned long long, unsigned long long>> turned;
    try {
        for (DWORD k = 0; k < count; ++k) {
            const BYTE* e = note.data() + directory + 2 + 12 * k;
            if (CExifUtil::GetShort(e + 2, order) == ExifTypeLong && CExifUtil::GetLong(e + 4, order) == 1 &&
                CExifUtil::GetLong(e + 8, order) == 0)
                standIns.push_back({CExifUtil::GetShort(e, order), k});
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::stable_sort(
        standIns.begin(), standIns.end(),
        [](const std::pair<WORD, DWORD>& a, const std::pair<WORD, DWORD>& b) { return a.first < b.first; });
    std::unordered_map<WORD, size_t> next;  // by tag: the next stand-in not yet taken
    // Values in another byte order than they were read in are turned, each by its type; two that share bytes
    // could not both be.
    for (const stuOutsideEntry& entry : m_read.outside) {
        const unsigned long long at = placed[entry.span] + entry.delta;
        BYTE* field = nullptr;
        if (entry.fieldInSpan) return 0;  // in a sub-directory outside the note, which only a move carries
        if (entry.directory != 0) {       // in a sub-directory held as a value
            size_t i = 0;
            while (i < m_read.subdirectories.size() && m_read.subdirectories[i].tag != entry.directory) ++i;
            if (i == m_read.subdirectories.size() || 2 + 12ull * (entry.entry + 1) > m_read.subdirectories[i].length)
                return 0;
            field = EntryField(note, held[i], entry.entry);
            if (!SetNumber(field, entry.start ? entry.type : (WORD)ExifTypeLong, valueOf(at), m_read.noteOrder))
                return 0;
            continue;
        }
        auto first = next.find(entry.tag);
        const size_t i =
            first != next.end()
                ? first->second
                : (size_t)(std::lower_bound(standIns.begin(), standIns.end(), std::make_pair(entry.tag, (DWORD)0)) -
                           standIns.begin());
        if (i == standIns.size() || standIns[i].first != entry.tag) return 0;
        next[entry.tag] = i + 1;
        field = EntryField(note, directory, standIns[i].second);
        if (!SetNumber(field, ExifTypeLong, valueOf(at), order)) return 0;
        if (entry.start) continue;  // a LONG start, pointing at the carried data
        CExifUtil::SetShort(field - 6, order, entry.type);
        CExifUtil::SetLong(field - 4, order, entry.count);
        if (!turn) continue;
        CExifItem value;
        if (!value.Set(m_wIFDMakerNote, entry.tag, 0, entry.type, entry.count, note.data() + at, m_read.noteOrder))
            return 0;
        value.ChangeByteOrder(order);
        std::copy(value.GetValue(), value.GetValue() + value.GetSize(), note.begin() + (std::ptrdiff_t)at);
        turned.push_back({at, at + value.GetSize()});
    }
    std::sort(turned.begin(), turned.end());
    for (size_t i = 1; i < turned.size(); ++i)
        if (turned[i].first < turned[i - 1].second) return 0;
    return makerNote->Set(ExifIfdExif, TiffTag::MakerNote, makerNote->GetOffset32(), ExifTypeUndefined,
                          (DWORD)note.size(), note.data(), makerNote->GetByteOrder());
}

int CExifMN::_MoveWithSpans(CExifItem* makerNote, tagExifByteOrder order) const
{
    std::vector<BYTE> note;
    if (!makerNote || !GetKeptBytes(note)) return 0;
    std::vector<unsigned long long> placed;
    if (!AppendSpans(note, m_read.spans, placed)) return 0;
    // The fields stay where they were read, in the note or in the span that holds their directory; only their
    // numbers change.
    for (const stuOutsideEntry& entry : m_read.outside) {
        const unsigned long long value = placed[entry.span] + entry.delta - m_read.origin + m_read.base;
        const unsigned long long at = entry.fieldInSpan ? placed[entry.fieldSpan] + entry.fieldAt : entry.fieldAt;
        if (at + 4 > note.size() ||
            !SetNumber(note.data() + at, entry.start ? entry.type : (WORD)ExifTypeLong, value, m_read.noteOrder))
            return 0;
    }
    return makerNote->Set(ExifIfdExif, TiffTag::MakerNote, m_dwOffset, ExifTypeUndefined, (DWORD)note.size(),
                          note.data(), order);
}

}  // namespace Tembra
