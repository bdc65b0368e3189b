// ExifMakerNoteFormats.cpp - the table of maker-note formats, a row per maker IFD id: the headers its notes
// open with (each putting the IFD and the origin of its value offsets somewhere), the layout a note that was
// not read is written in, whether a file's note of that maker is read at all, and what its entries reach
// beyond their values (sub-directories, start/length pairs of previews). Some makers' notes are read only for what they
// reach: their items are not shown, their bytes go back as they were with the data they point at. The one class that
// reads and writes a note by its row, and the factories that pick the row.
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace Tembra {

namespace {

// What follows a header.
enum tagNoteLayout : BYTE {
    NoteEnd = 0,     // ends a row's list of headers
    NoteRefused,     // the header of a format of its own: the note is not read
    NoteBlockIfd,    // an IFD in the item's byte order (or the other one); value offsets are block positions,
                     // counted from the note's offset + shift
    NoteOwnTiff,     // a TIFF structure of its own (byte-order mark, 42, its IFD's offset), offsets counted
                     // from its first byte
    NoteOwnIfd,      // little-endian; the header's last four bytes give the IFD's offset from the note's start,
                     // and value offsets count from the note's start too
    NoteOwnOffsets,  // an IFD right after the header, value offsets counted from the note's start
};

// One header: how many of its bytes tell it, how long it is, and what follows it.
struct stuNoteHeader
{
    tagNoteLayout layout;
    DWORD minSize;         // the shortest note read with this header (a shorter one tries the next)
    DWORD compared;        // the bytes that tell the header (0: every note has it)
    DWORD length;          // the bytes before the IFD or TIFF structure
    const char* bytes[2];  // the header (either of two); null when it is empty
    DWORD shift;           // NoteBlockIfd: value offsets count from the note's offset + shift
    DWORD orderAt;         // where the header holds "II" or "MM" for the note's byte order (0: none)
};

// How a row's notes are read from files.
enum tagNoteUse : BYTE {
    NoteShown,       // read into items
    NoteCopiedOnly,  // not read from files; only a copied set makes one
    NoteReaches,     // read only for what it reaches outside itself: no items shown, never rebuilt
};

struct stuMakerNoteFormat
{
    WORD maker;     // the maker IFD id of the note's items (0: the maker has none)
    WORD alsoMake;  // another maker id of Make texts whose notes this format reads (0: none)
    tagNoteUse use;
    const char* makes[2];              // Make texts of a maker without an id (upper case; null for none)
    stuNoteHeader read[4];             // tried in order: the first header the note opens with decides
    stuNoteHeader written;             // the layout of a note that was not read
    WORD subdirectories[5];            // entries whose value is, or points at, a directory (0: none)
    CExifMN::stuStartLength pairs[2];  // start/length pairs of previews (tags 0: none)
};

// A bare IFD at the note's start, value offsets at block positions: a note of at least minSize bytes.
constexpr stuNoteHeader BareIfd(DWORD minSize)
{
    return {NoteBlockIfd, minSize, 0, 0, {nullptr, nullptr}, 0, 0};
}
// The Nikon layout with a TIFF structure of its own, which Kodak's notes take too.
constexpr stuNoteHeader kNikonOwnTiff = {NoteOwnTiff, 11, 10, 10, {"Nikon\0\2\x10\0\0", "Nikon\0\2\0\0\0"}, 0, 0};

const stuMakerNoteFormat kFormats[] = {
    {ExifIfdCanon, 0, NoteShown, {}, {BareIfd(0)}, BareIfd(0), {}, {}},
    {ExifIfdNikon,
     0,
     NoteShown,
     {},
     {{NoteBlockIfd, 9, 8, 8, {"Nikon\0\1\0", nullptr}, 8, 0}, kNikonOwnTiff, BareIfd(0)},
     {NoteOwnTiff, 0, 10, 10, {"Nikon\0\2\x10\0\0", nullptr}, 0, 0},
     {0x0011},  // the preview directory
     {{0x0011, 0x0201, 0x0202}}},
    {ExifIfdFujifilm,
     0,
     NoteShown,
     {},
     {{NoteOwnIfd, 13, 8, 12, {"FUJIFILM", nullptr}, 0, 0}},
     {NoteOwnIfd, 0, 12, 12, {"FUJIFILM\x0C\0\0\0", nullptr}, 0, 0},
     {},
     {}},
    {ExifIfdKodak,
     0,
     NoteCopiedOnly,
     {},
     {{NoteBlockIfd, 9, 8, 8, {"Nikon\0\1\0", nullptr}, 0, 0}, kNikonOwnTiff, BareIfd(8)},
     BareIfd(0),
     {},
     {}},
    {ExifIfdOlympus,
     0,
     NoteShown,
     {},
     {{NoteBlockIfd, 8, 7, 8, {"OLYMP\0\1", "OLYMP\0\2"}, 8, 0}},
     {NoteBlockIfd, 0, 8, 8, {"OLYMP\0\2\0", nullptr}, 8, 0},
     {0x2010, 0x2020, 0x2030, 0x2040, 0x2050},  // Equipment, CameraSettings, RawDevelopment, ImageProcessing, FocusInfo
     {{0x2020, 0x0101, 0x0102}}},
    {ExifIfdSony,
     0,
     NoteShown,
     {},
     {{NoteBlockIfd, 13, 12, 12, {"SONY CAM \0\0\0", "SONY DSC \0\0\0"}, 12, 0}},
     {NoteBlockIfd, 0, 12, 12, {"SONY DSC \0\0\0", nullptr}, 12, 0},
     {},
     {}},
    {ExifIfdSigma,
     0,
     NoteShown,
     {},
     {{NoteBlockIfd, 11, 8, 10, {"SIGMA\0\0\0", "FOVEON\0\0"}, 10, 0}},
     {NoteBlockIfd, 0, 10, 10, {"SIGMA\0\0\0\1\0", nullptr}, 10, 0},
     {},
     {}},
    {ExifIfdMinolta,
     ExifIfdKonicaMinolta,
     NoteShown,
     {},
     {{NoteRefused, 9, 8, 8, {"+M+M+M+M", nullptr}, 0, 0},
      {NoteRefused, 6, 5, 5, {"MINOL", nullptr}, 0, 0},
      {NoteRefused, 4, 3, 3, {"MLY", nullptr}, 0, 0},
      BareIfd(3)},
     BareIfd(0),
     {},
     {{0, 0x0088, 0x0089}}},
    // "AOC" 00 and the byte order, block offsets; or "PENTAX " 00 and the byte order, offsets from the note's
    // start. The preview is stored after the thumbnail. Pentax, Ricoh's Pentax bodies and Samsung's GX models write
    // these notes. The "AOC" 00 notes of Asahi's Optio 330RS and 430RS hold Casio's layout instead, but it is read
    // the same way for what it reaches: an IFD at 6 with block offsets, the preview's start in 0x0004 and its length
    // in 0x0003; so this row reads them too, whatever their Make.
    {0,
     0,
     NoteReaches,
     {"PENTAX", "ASAHI"},
     {{NoteBlockIfd, 7, 4, 6, {"AOC\0", nullptr}, 6, 4}, {NoteOwnOffsets, 11, 8, 10, {"PENTAX \0", nullptr}, 0, 8}},
     {},
     {},
     {{0, 0x0004, 0x0003}}},
    // "QVC" 00 00 00, block offsets; the preview's bytes are also the value of the entry 0x2000.
    {ExifIfdCasio,
     0,
     NoteReaches,
     {},
     {{NoteBlockIfd, 7, 6, 6, {"QVC\0\0\0", nullptr}, 6, 0}},
     {},
     {},
     {{0, 0x0004, 0x0003}}},
};

const stuMakerNoteFormat* FindFormat(WORD maker)
{
    for (const stuMakerNoteFormat& format : kFormats)
        if (format.maker == maker) return &format;
    return nullptr;
}

// True when a note of `size` bytes at `note` opens with the header.
bool OpensWith(const stuNoteHeader& header, const BYTE* note, DWORD size)
{
    if (size < header.minSize || size < header.length || size < header.compared) return false;
    if (header.compared == 0) return true;
    for (const char* bytes : header.bytes)
        if (bytes && std::memcmp(note, bytes, header.compared) == 0) return true;
    return false;
}

// The byte order a header states at `at` ("II" or "MM"); 0 when it states none.
tagExifByteOrder StatedOrder(const stuNoteHeader& header, const BYTE* note)
{
    if (header.orderAt == 0) return (tagExifByteOrder)0;
    const BYTE* mark = note + header.orderAt;
    if (mark[0] == 'I' && mark[1] == 'I') return ExifOrderII;
    if (mark[0] == 'M' && mark[1] == 'M') return ExifOrderMM;
    return (tagExifByteOrder)0;
}

}  // namespace

int CExifMNFormat::Read(const CExifItem* makerNote)
{
    Release();
    const stuMakerNoteFormat* format = FindFormat(m_wIFDMakerNote);
    if (!format || !makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    const DWORD size = makerNote->GetSize();
    for (const stuNoteHeader& header : format->read) {
        if (header.layout == NoteEnd) break;
        if (!OpensWith(header, note, size)) continue;
        // The order a header states comes first; a note whose directory is not sound in it is read in the other
        // (Pentax bodies state "MM" over a little-endian directory), as one that states none is.
        const tagExifByteOrder stated = StatedOrder(header, note);
        const tagExifByteOrder order = stated ? stated : makerNote->GetByteOrder();
        int read = 0;
        switch (header.layout) {
        case NoteBlockIfd:
            read = _ReadNoteIFD(makerNote, header.length, makerNote->GetOffset32() + header.shift, order, true);
            break;
        case NoteOwnTiff: read = _ReadNoteTiff(makerNote, header.length); break;
        case NoteOwnIfd: {
            const DWORD ifd = CExifUtil::GetLong(note + header.length - 4, ExifOrderII);
            if (ifd > size - 2) return 0;  // the IFD must start inside the note
            read = _ReadNoteIFD(makerNote, ifd, ifd, ExifOrderII, false, true);
            break;
        }
        case NoteOwnOffsets: read = _ReadNoteIFD(makerNote, header.length, header.length, order, true, true); break;
        default: return 0;
        }
        if (!read) return 0;
        try {
            stuReaches reaches;
            for (WORD tag : format->subdirectories)
                if (tag) reaches.subdirectories.push_back(tag);
            for (const stuStartLength& pair : format->pairs)
                if (pair.startTag) reaches.pairs.push_back(pair);
            _SetReaches(reaches);
        } catch (const std::bad_alloc&) {
            Release();
            return 0;
        }
        return 1;
    }
    return 0;
}

int CExifMNFormat::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    if (asRead >= 0) return asRead;
    const stuMakerNoteFormat* format = FindFormat(m_wIFDMakerNote);
    if (!format) return 0;
    const stuNoteHeader& header = format->written;
    switch (header.layout) {
    case NoteBlockIfd:
        return _WriteNoteIFD(makerNote, m_items, order, offset, header.bytes[0], header.length, offset + header.shift);
    case NoteOwnTiff: return _WriteNoteTiff(makerNote, m_items, order, offset, header.bytes[0], header.length);
    case NoteOwnIfd:
        // The bytes stay little-endian; the item carries the block's order like every other value.
        if (!_WriteNoteIFD(makerNote, m_items, ExifOrderII, offset, header.bytes[0], header.length, header.length))
            return 0;
        makerNote->ChangeByteOrder(order);
        return 1;
    default: return 0;
    }
}

WORD CExifMNFormat::FormatForMake(WORD makerIfd)
{
    for (const stuMakerNoteFormat& format : kFormats)
        if (format.use == NoteShown && (format.maker == makerIfd || (format.alsoMake && format.alsoMake == makerIfd)))
            return format.maker;
    return 0;
}

CExifMN* CExifMNFormat::ReadForWhatItReaches(const CExifItem* makerNote, WORD makerIfd, const char* make)
{
    if (!makerNote || makerNote->IsEmpty()) return nullptr;
    std::string upper = make ? make : "";
    for (char& c : upper) c = (char)std::toupper((unsigned char)c);
    // True when the Make names the row's maker: its ids or its Make texts.
    auto claimed = [&](const stuMakerNoteFormat& format) {
        if (format.maker != 0 && (format.maker == makerIfd || (format.alsoMake && format.alsoMake == makerIfd)))
            return true;
        for (const char* text : format.makes)
            if (text && upper.find(text) != std::string::npos) return true;
        return false;
    };
    // How much of a note's reach a row knows: its sub-directories and start/length pairs.
    auto reachKnown = [](const stuMakerNoteFormat& format) {
        size_t known = 0;
        for (WORD tag : format.subdirectories) known += tag != 0;
        for (const CExifMN::stuStartLength& pair : format.pairs) known += pair.startTag != 0;
        return known;
    };
    // The note is known by its own header, whatever the Make says; a bare directory tells nothing, and a refused
    // header is a format of its own. Of the rows that share the header (Kodak's take Nikon's), the one that knows
    // most of what such a note reaches reads it, so that nothing it reaches is left pointing at other bytes; the
    // Make tells apart rows that know as much, else the first row, the header's own maker, reads it.
    const stuMakerNoteFormat* chosen = nullptr;
    bool chosenClaimed = false;
    for (const stuMakerNoteFormat& format : kFormats) {
        bool opens = false;
        for (const stuNoteHeader& header : format.read) {
            if (header.layout == NoteEnd) break;
            if (header.compared > 0 && header.layout != NoteRefused &&
                OpensWith(header, makerNote->GetValue(), makerNote->GetSize()))
                opens = true;
        }
        if (!opens) continue;
        const bool isClaimed = claimed(format);
        if (!chosen || reachKnown(format) > reachKnown(*chosen) ||
            (reachKnown(format) == reachKnown(*chosen) && isClaimed && !chosenClaimed)) {
            chosen = &format;
            chosenClaimed = isClaimed;
        }
    }
    if (!chosen) return nullptr;
    std::unique_ptr<CExifMNFormat> note(new (std::nothrow) CExifMNFormat(chosen->maker));
    if (!note) return nullptr;
    // A known header over a directory that cannot be read in either order: what the note reaches is unknown, so
    // it is kept as a note that cannot be written, never as raw bytes whose offsets would reach other ones.
    if (!note->Read(makerNote)) return note->_KeepUnreadable(makerNote) ? note.release() : nullptr;
    note->_HideItems();
    return note.release();
}

CExifMN* CExifMN::CreateByMaker(WORD makerIfd)
{
    const stuMakerNoteFormat* format = FindFormat(makerIfd);
    return format && format->use != NoteReaches ? new (std::nothrow) CExifMNFormat(makerIfd) : nullptr;
}

CExifMN* CExifMN::CreateCopy(const CExifMN& other)
{
    CExifMN* note = new (std::nothrow) CExifMNFormat(other.GetIFDMakerNote());
    if (note) *note = other;
    return note;
}

}  // namespace Tembra
