// ExifBuilder.cpp - CExifFileBase::_CreateExifStruct: an item list, its maker note and a byte order laid out
// as a TIFF-structured EXIF block: header, IFD0, Exif, GPS and Interoperability IFDs, IFD1 and the thumbnail.
// Every writer calls it twice, first to measure, then into a buffer of exactly that length.
//
// The builder works on a copy of the items. It makes the structural tags itself, with fixed types and
// independent of the tag database: the sub-IFD pointers and the thumbnail tags of IFD1 are LONG values of
// one component. Pointers of the old block that it cannot set (a pointer tag outside its IFD, IFD1 offsets
// without thumbnail data) are left out, since they would point at arbitrary bytes of the new block.
//
// A maker note goes back as the bytes it was read from: a note that no maker class has read, and one whose
// items are unchanged (or changed only in values that keep their size, patched in place). Such notes often
// hold offsets counted from the start of the block, so the note is placed at the very offset it was read
// from: the other pieces of the block are laid out around it, the gap before it filled with zeros. What a
// note's entries reach outside its bytes (values, previews, sub-directories; each span once) goes back to its
// old offsets the same way, for a parsed note and for one read only for what it reaches. Only a note whose
// offsets count from itself (with a byte order of its own, reaching nothing outside it) may go anywhere. A
// parsed note is rebuilt from its items (and the values kept from outside it) when they were changed
// otherwise, when its bytes cannot keep their place, or when the block is asked for in another byte order
// than the note was read in, and then only when they carry everything it held. When none of this is possible
// the block is not made (-1), rather than written with a note whose offsets point elsewhere or whose data was
// dropped.
#include "ExifFileBase.h"
#include "ExifIfdEntry.h"
#include "ExifItem.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

namespace Tembra {

namespace {

const WORD kBlockIfds[5] = {ExifIfd0, ExifIfdExif, ExifIfdGps, ExifIfdInterop, ExifIfd1};
const int kBlockIfd0 = 0, kBlockExif = 1, kBlockGps = 2, kBlockInterop = 3, kBlockIfd1 = 4;
const DWORD kMaxNoteGap = 65536;  // zeros allowed before a note kept at its offset
const unsigned long long kMaxBlock = 0x7FFFFFFF;

// Bytes kept at the offset they were read from: a maker note and the values it reaches outside itself, as
// spans from start to end; overlapping ones, and ones no piece could fit between, are one span.
struct stuSpan
{
    unsigned long long start, end;
};

unsigned long long Even(unsigned long long n)
{
    return n + (n & 1);
}

// The working copy, freed whatever way the build ends.
struct CWorkingCopy
{
    CExifItemList items;

    CExifItem* Find(WORD ifd, WORD tag)
    {
        for (CExifItem* item : items)
            if (item->GetIFD() == ifd && item->GetTag() == tag) return item;
        return nullptr;
    }
    void Delete(WORD ifd, WORD tag)
    {
        while (CExif::EIList_Delete(items, ifd, tag)) {
        }
    }
    // A SHORT or LONG value of one component, made when missing; false when memory runs out.
    bool SetNumber(WORD ifd, WORD tag, WORD type, DWORD value, tagExifByteOrder order)
    {
        return SetNumbers(items, ifd, tag, type, {value}, order);
    }
};

// One piece of the layout: an IFD's directory (item null) or one value longer than 4 bytes.
struct stuPiece
{
    int block;        // index into kBlockIfds, or -1 for the thumbnail data
    CExifItem* item;  // the value's item; null for a directory
    DWORD size;       // bytes taken in the layout (rounded up to even)
    DWORD offset;
};

}  // namespace

long CExifFileBase::_CreateExifStruct(BYTE* buffer, long bufferSize, const std::vector<CExifItem*>& items,
                                      CExifMN* makerNote, tagExifByteOrder order, tagExifImgDataFormat format)
{
    (void)format;  // the structural items are made without the tag database
    if (order != ExifOrderII && order != ExifOrderMM) return -1;

    // 1. The working copy in the requested byte order, without the items marked to be left out.
    CWorkingCopy copy;
    for (const CExifItem* item : items) {
        if (!item || item->IsEmpty() || (item->GetLParam() & 0x40)) continue;
        if (!copy.items.AddCopy(*item)) return -1;
        copy.items.back()->ChangeByteOrder(order);
    }

    // 2. The thumbnail tags of IFD1, by the record's data format and compression.
    CExifItem* record = copy.Find(ExifIfdThumbnail, ExifTagThumbnail);
    DWORD thumbLength = 0;
    bool thumbAsJpeg = false, thumbAsStrip = false;
    if (record) {
        thumbLength = record->GetSize() >= 16 ? _CreateThumbnail(nullptr, 0, record) : 0;
        if (thumbLength == 0 || thumbLength > kMaxBlock) {
            CExif::EIList_Delete(copy.items, ExifIfdThumbnail, ExifTagThumbnail);
            record = nullptr;
        }
    }
    if (record) {
        const BYTE* header = record->GetValue();
        DWORD dataFormat = CExifUtil::GetLong(header, ExifOrderII);
        DWORD compression = CExifUtil::GetShort(header + 4, ExifOrderII);
        DWORD photometric = CExifUtil::GetShort(header + 6, ExifOrderII);
        DWORD width = CExifUtil::GetLong(header + 8, ExifOrderII);
        DWORD height = CExifUtil::GetLong(header + 12, ExifOrderII);
        thumbAsJpeg = dataFormat == 3 || (dataFormat == 0 && compression == 6);
        thumbAsStrip = dataFormat == 1 || (dataFormat == 0 && compression == 1);
        bool ok = true;
        if (thumbAsJpeg) {
            if (dataFormat == 3) ok = copy.SetNumber(ExifIfd1, TiffTag::Compression, ExifTypeShort, compression, order);
            for (WORD tag : {TiffTag::PhotometricInterpretation, TiffTag::StripOffsets, TiffTag::StripByteCounts,
                             TiffTag::RowsPerStrip, TiffTag::ImageWidth, TiffTag::ImageLength})
                if (dataFormat == 3 || tag == TiffTag::StripOffsets || tag == TiffTag::StripByteCounts)
                    copy.Delete(ExifIfd1, tag);
            ok = ok && copy.SetNumber(ExifIfd1, TiffTag::JpegInterchangeFormat, ExifTypeLong, 0, order) &&
                 copy.SetNumber(ExifIfd1, TiffTag::JpegInterchangeFormatLength, ExifTypeLong, 0, order);
        } else if (thumbAsStrip) {
            if (dataFormat == 1) {
                ok = copy.SetNumber(ExifIfd1, TiffTag::Compression, ExifTypeShort, compression, order) &&
                     copy.SetNumber(ExifIfd1, TiffTag::PhotometricInterpretation, ExifTypeShort, photometric, order) &&
                     copy.SetNumber(ExifIfd1, TiffTag::ImageWidth, ExifTypeLong, width, order) &&
                     copy.SetNumber(ExifIfd1, TiffTag::ImageLength, ExifTypeLong, height, order) &&
                     copy.SetNumber(ExifIfd1, TiffTag::RowsPerStrip, ExifTypeLong, height, order);
            } else {
                copy.Delete(ExifIfd1, TiffTag::RowsPerStrip);  // the strips are joined into one
            }
            ok = ok && copy.SetNumber(ExifIfd1, TiffTag::StripOffsets, ExifTypeLong, 0, order) &&
                 copy.SetNumber(ExifIfd1, TiffTag::StripByteCounts, ExifTypeLong, 0, order);
            copy.Delete(ExifIfd1, TiffTag::JpegInterchangeFormat);
            copy.Delete(ExifIfd1, TiffTag::JpegInterchangeFormatLength);
        }
        if (!ok) return -1;
        if (!thumbAsJpeg && !thumbAsStrip) {  // no IFD1 tags could point at these bytes
            CExif::EIList_Delete(copy.items, ExifIfdThumbnail, ExifTagThumbnail);
            record = nullptr;
        }
    }
    if (!thumbAsJpeg) {
        copy.Delete(ExifIfd1, TiffTag::JpegInterchangeFormat);
        copy.Delete(ExifIfd1, TiffTag::JpegInterchangeFormatLength);
    }
    if (!thumbAsStrip) {
        copy.Delete(ExifIfd1, TiffTag::StripOffsets);
        copy.Delete(ExifIfd1, TiffTag::StripByteCounts);
    }

    // 3. The maker note: kept as the bytes it was read from, or rebuilt from its items (see above).
    CExifItem* note = copy.Find(ExifIfdExif, TiffTag::MakerNote);
    const bool noteObject = note && makerNote && !makerNote->IsEmpty();
    bool noteWritten = false;  // rebuilt: laid out again for its final place when the block is written
    bool notePinned = false;   // kept at the offset it was read from
    DWORD notePlace = 0;
    // What a kept note reaches outside its bytes, which goes back to its offsets with it.
    const std::vector<CExifMN::stuOutsideSpan>* outside = nullptr;
    auto rebuildNote = [&]() {
        if (!makerNote->CanRebuild() || !makerNote->Write(note, order, 0)) return false;
        noteWritten = true;
        notePinned = false;
        return true;
    };
    if (noteObject) {
        std::vector<BYTE> kept;
        const bool anyOrder = makerNote->IsSelfContained() != 0;
        if (makerNote->GetKeptBytes(kept) && (anyOrder || makerNote->GetReadOrder() == order)) {
            if (!note->Set(ExifIfdExif, TiffTag::MakerNote, makerNote->GetReadOffset(), ExifTypeUndefined,
                           (DWORD)kept.size(), kept.data(), order))
                return -1;
            outside = &makerNote->GetSpansOutside();
            notePinned = !anyOrder || !outside->empty();
        } else if (!rebuildNote()) {
            return -1;
        }
    } else if (note) {
        notePinned = note->GetSize() > 4 && note->GetOffset32() >= 8;
        // A note kept only for what it reaches (no items shown) brings that along, and is not written when it could
        // not keep all of it.
        if (makerNote && makerNote->KeepsBytesOf(*note)) {
            std::vector<BYTE> kept;
            if (!makerNote->GetKeptBytes(kept)) return -1;
            if (notePinned) outside = &makerNote->GetSpansOutside();
        }
    }
    if (notePinned) notePlace = note->GetOffset32();

    // 4. The sub-IFD pointers, each only where the reader follows it and only for an IFD that has items.
    for (CExifItem*& item : copy.items.Items()) {
        WORD tag = item->GetTag(), ifd = item->GetIFD();
        bool managed = ((tag == TiffTag::ExifIfdPointer || tag == TiffTag::GpsIfdPointer) && ifd == ExifIfd0) ||
                       (tag == TiffTag::InteroperabilityIfdPointer && ifd == ExifIfdExif);
        if (IsPointerTag(tag) && !managed && ifd >= ExifIfd0 && ifd <= ExifIfd1) {
            delete item;
            item = nullptr;
        }
    }
    std::vector<CExifItem*>& list = copy.items.Items();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    struct
    {
        WORD ifd, parent, tag;
    } const pointers[3] = {{ExifIfdInterop, ExifIfdExif, TiffTag::InteroperabilityIfdPointer},
                           {ExifIfdGps, ExifIfd0, TiffTag::GpsIfdPointer},
                           {ExifIfdExif, ExifIfd0, TiffTag::ExifIfdPointer}};
    for (const auto& pointer : pointers) {
        if (CExif::EIList_Count(copy.items, pointer.ifd) == 0) copy.Delete(pointer.parent, pointer.tag);
        else if (!copy.SetNumber(pointer.parent, pointer.tag, ExifTypeLong, 0, order)) return -1;
    }
    if (CExif::EIList_Count(copy.items, ExifIfd0) == 0) {
        copy.items.Clear();
        record = nullptr;
        note = nullptr;
    }
    CExif::EIList_Sort(copy.items);

    // 5. The pieces: each IFD present, its directory then its long values, then the thumbnail data.
    std::vector<stuPiece> pieces;
    std::vector<stuSpan> spans;
    DWORD entryCount[5] = {0, 0, 0, 0, 0};
    int directory[5] = {-1, -1, -1, -1, -1};
    int thumbPiece = -1;
    unsigned long long position = 8;
    // 1 laid out, 0 a pinned note cannot keep its place, -1 the block cannot be made.
    auto layOut = [&]() -> int {
        pieces.clear();
        for (int b = 0; b < 5; ++b) {
            entryCount[b] = 0;
            directory[b] = -1;
            for (CExifItem* item : copy.items)
                if (item->GetIFD() == kBlockIfds[b]) ++entryCount[b];
            if (entryCount[b] == 0) continue;
            if (entryCount[b] > 0xFFFF) return -1;
            directory[b] = (int)pieces.size();
            pieces.push_back({b, nullptr, 2 + 12 * entryCount[b] + 4, 0});
            for (CExifItem* item : copy.items) {
                if (item->GetIFD() != kBlockIfds[b] || item->GetSize() <= 4) continue;
                if (notePinned && item == note) continue;
                if (item->GetSize() > kMaxBlock) return -1;
                pieces.push_back({b, item, (DWORD)Even(item->GetSize()), 0});
            }
        }
        thumbPiece = -1;
        if (record) {
            thumbPiece = (int)pieces.size();
            pieces.push_back({-1, record, (DWORD)Even(thumbLength), 0});
        }

        // 6. Place them one after the other from offset 8; a pinned note takes its old offset, and so do the
        // values it reaches outside itself, the pieces that would cross them going after them.
        spans.clear();
        if (notePinned && note) {
            std::vector<stuSpan> kept = {{notePlace, (unsigned long long)notePlace + note->GetSize()}};
            if (outside)
                for (const CExifMN::stuOutsideSpan& span : *outside)
                    kept.push_back({span.offset, (unsigned long long)span.offset + span.bytes.size()});
            std::sort(kept.begin(), kept.end(), [](const stuSpan& a, const stuSpan& b) { return a.start < b.start; });
            for (const stuSpan& span : kept) {
                if (!spans.empty() && span.start < Even(spans.back().end))
                    spans.back().end = std::max(spans.back().end, span.end);
                else spans.push_back(span);
            }
        }
        position = 8;
        size_t nextSpan = 0;
        auto placeSpan = [&]() {
            const stuSpan& span = spans[nextSpan++];
            if (span.start < position || span.start - position > kMaxNoteGap) return false;
            position = Even(span.end);
            return true;
        };
        for (stuPiece& piece : pieces) {
            while (nextSpan < spans.size() && position + piece.size > spans[nextSpan].start)
                if (!placeSpan()) return 0;
            piece.offset = (DWORD)position;
            position += piece.size;
            if (position > kMaxBlock) return -1;
        }
        while (nextSpan < spans.size())
            if (!placeSpan()) return 0;
        if (pieces.empty()) position = 14;  // the empty block: header and an IFD0 without entries
        return position > kMaxBlock ? -1 : 1;
    };
    int laidOut = layOut();
    // A parsed note whose bytes cannot keep their place is rebuilt, when its items carry all it held.
    if (laidOut == 0 && noteObject && note && rebuildNote()) laidOut = layOut();
    if (laidOut != 1) return -1;
    const long length = (long)position;

    // 7. Measuring ends here.
    if (!buffer) return length;
    if (bufferSize < length) return -1;

    // 8. Write. The pointers and thumbnail tags get their offsets first, then every IFD and value is copied.
    auto pieceOffset = [&](int index) { return index >= 0 ? pieces[(size_t)index].offset : 0; };
    std::unordered_map<const CExifItem*, DWORD> valueOffsets;
    for (const stuPiece& piece : pieces)
        if (piece.item && piece.block >= 0) valueOffsets[piece.item] = piece.offset;
    if (!pieces.empty()) {
        if (directory[kBlockExif] >= 0)
            copy.SetNumber(ExifIfd0, TiffTag::ExifIfdPointer, ExifTypeLong, pieceOffset(directory[kBlockExif]), order);
        if (directory[kBlockGps] >= 0)
            copy.SetNumber(ExifIfd0, TiffTag::GpsIfdPointer, ExifTypeLong, pieceOffset(directory[kBlockGps]), order);
        if (directory[kBlockInterop] >= 0)
            copy.SetNumber(ExifIfdExif, TiffTag::InteroperabilityIfdPointer, ExifTypeLong,
                           pieceOffset(directory[kBlockInterop]), order);
        if (thumbPiece >= 0) {
            WORD startTag = thumbAsJpeg ? TiffTag::JpegInterchangeFormat : TiffTag::StripOffsets;
            WORD lengthTag = thumbAsJpeg ? TiffTag::JpegInterchangeFormatLength : TiffTag::StripByteCounts;
            copy.SetNumber(ExifIfd1, startTag, ExifTypeLong, pieceOffset(thumbPiece), order);
            copy.SetNumber(ExifIfd1, lengthTag, ExifTypeLong, thumbLength, order);
        }
    }
    std::memset(buffer, 0, (size_t)length);
    if (notePinned && note && outside)  // before the note, whose bytes win where the two meet
        for (const CExifMN::stuOutsideSpan& span : *outside)
            std::memcpy(buffer + span.offset, span.bytes.data(), span.bytes.size());
    buffer[0] = buffer[1] = order == ExifOrderII ? 'I' : 'M';
    CExifUtil::SetShort(buffer + 2, order, 0x2A);
    CExifUtil::SetLong(buffer + 4, order, pieces.empty() ? 8 : pieceOffset(directory[kBlockIfd0]));

    for (const stuPiece& piece : pieces) {
        if (piece.block < 0) continue;
        if (piece.item) {
            std::memcpy(buffer + piece.offset, piece.item->GetValue(), piece.item->GetSize());
            continue;
        }
        // A directory: its entries in item-id order, values of up to 4 bytes in place.
        BYTE* out = buffer + piece.offset;
        CExifUtil::SetShort(out, order, (WORD)entryCount[piece.block]);
        BYTE* entry = out + 2;
        for (CExifItem* item : copy.items) {
            if (item->GetIFD() != kBlockIfds[piece.block]) continue;
            if (item == note && noteWritten && note->GetSize() > 4) {
                // A maker note laid out for its final place; its length never depends on the place.
                DWORD before = note->GetSize();
                if (!makerNote->Write(note, order, valueOffsets[note]) || note->GetSize() != before) return -1;
            }
            item->ChangeByteOrder(order);
            CExifUtil::SetShort(entry, order, item->GetTag());
            CExifUtil::SetShort(entry + 2, order, item->GetType());
            CExifUtil::SetLong(entry + 4, order, item->GetCount());
            if (item->GetSize() <= 4) {
                std::memcpy(entry + 8, item->GetValue(), item->GetSize());
            } else if (notePinned && item == note) {
                CExifUtil::SetLong(entry + 8, order, notePlace);
                std::memcpy(buffer + notePlace, note->GetValue(), note->GetSize());
            } else {
                CExifUtil::SetLong(entry + 8, order, valueOffsets[item]);
            }
            entry += 12;
        }
        DWORD next = piece.block == kBlockIfd0 && directory[kBlockIfd1] >= 0 ? pieceOffset(directory[kBlockIfd1]) : 0;
        CExifUtil::SetLong(entry, order, next);
    }
    if (thumbPiece >= 0 && _CreateThumbnail(buffer + pieceOffset(thumbPiece), thumbLength, record) != thumbLength)
        return -1;
    return length;
}

}  // namespace Tembra
