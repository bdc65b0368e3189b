// ExifMakerNoteFormats.cpp - the table of maker-note formats, a row per maker IFD id: the headers its notes
// open with (each putting the IFD and the origin of its value offsets somewhere), the layout a note that was
// not read is written in, and whether a file's note of that maker is read at all; the one class that reads
// and writes a note by its row, and the factory that picks the row.
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <cstring>
#include <new>

namespace Tembra {

namespace {

// What follows a header.
enum tagNoteLayout : BYTE {
    NoteEnd = 0,   // ends a row's list of headers
    NoteRefused,   // the header of a format of its own: the note is not read
    NoteBlockIfd,  // an IFD in the item's byte order (or the other one); value offsets are block positions,
                   // counted from the note's offset + shift
    NoteOwnTiff,   // a TIFF structure of its own (byte-order mark, 42, its IFD's offset), offsets counted
                   // from its first byte
    NoteOwnIfd,    // little-endian; the header's last four bytes give the IFD's offset from the note's start,
                   // and value offsets count from the note's start too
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
};

struct stuMakerNoteFormat
{
    WORD maker;             // the maker IFD id of the note's items
    WORD alsoMake;          // another maker id of Make texts whose notes this format reads (0: none)
    bool fromFiles;         // a file's note of this maker is read (otherwise only a copied set makes one)
    stuNoteHeader read[4];  // tried in order: the first header the note opens with decides
    stuNoteHeader written;  // the layout of a note that was not read
};

// A bare IFD at the note's start, value offsets at block positions: a note of at least minSize bytes.
constexpr stuNoteHeader BareIfd(DWORD minSize)
{
    return {NoteBlockIfd, minSize, 0, 0, {nullptr, nullptr}, 0};
}
// The Nikon layout with a TIFF structure of its own, which Kodak's notes take too.
constexpr stuNoteHeader kNikonOwnTiff = {NoteOwnTiff, 11, 10, 10, {"Nikon\0\2\x10\0\0", "Nikon\0\2\0\0\0"}, 0};

const stuMakerNoteFormat kFormats[] = {
    {ExifIfdCanon, 0, true, {BareIfd(0)}, BareIfd(0)},
    {ExifIfdNikon,
     0,
     true,
     {{NoteBlockIfd, 9, 8, 8, {"Nikon\0\1\0", nullptr}, 8}, kNikonOwnTiff, BareIfd(0)},
     {NoteOwnTiff, 0, 10, 10, {"Nikon\0\2\x10\0\0", nullptr}, 0}},
    {ExifIfdFujifilm,
     0,
     true,
     {{NoteOwnIfd, 13, 8, 12, {"FUJIFILM", nullptr}, 0}},
     {NoteOwnIfd, 0, 12, 12, {"FUJIFILM\x0C\0\0\0", nullptr}, 0}},
    {ExifIfdKodak,
     0,
     false,
     {{NoteBlockIfd, 9, 8, 8, {"Nikon\0\1\0", nullptr}, 0}, kNikonOwnTiff, BareIfd(8)},
     BareIfd(0)},
    {ExifIfdOlympus,
     0,
     true,
     {{NoteBlockIfd, 8, 7, 8, {"OLYMP\0\1", "OLYMP\0\2"}, 8}},
     {NoteBlockIfd, 0, 8, 8, {"OLYMP\0\2\0", nullptr}, 8}},
    {ExifIfdSony,
     0,
     true,
     {{NoteBlockIfd, 13, 12, 12, {"SONY CAM \0\0\0", "SONY DSC \0\0\0"}, 12}},
     {NoteBlockIfd, 0, 12, 12, {"SONY DSC \0\0\0", nullptr}, 12}},
    {ExifIfdSigma,
     0,
     true,
     {{NoteBlockIfd, 11, 8, 10, {"SIGMA\0\0\0", "FOVEON\0\0"}, 10}},
     {NoteBlockIfd, 0, 10, 10, {"SIGMA\0\0\0\1\0", nullptr}, 10}},
    {ExifIfdMinolta,
     ExifIfdKonicaMinolta,
     true,
     {{NoteRefused, 9, 8, 8, {"+M+M+M+M", nullptr}, 0},
      {NoteRefused, 6, 5, 5, {"MINOL", nullptr}, 0},
      {NoteRefused, 4, 3, 3, {"MLY", nullptr}, 0},
      BareIfd(3)},
     BareIfd(0)},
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
        switch (header.layout) {
        case NoteBlockIfd:
            return _ReadNoteIFD(makerNote, header.length, makerNote->GetOffset32() + header.shift,
                                makerNote->GetByteOrder(), true);
        case NoteOwnTiff: return _ReadNoteTiff(makerNote, header.length);
        case NoteOwnIfd: {
            const DWORD ifd = CExifUtil::GetLong(note + header.length - 4, ExifOrderII);
            if (ifd > size - 2) return 0;  // the IFD must start inside the note
            return _ReadNoteIFD(makerNote, ifd, ifd, ExifOrderII, false, true);
        }
        default: return 0;
        }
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
        if (format.fromFiles && (format.maker == makerIfd || (format.alsoMake && format.alsoMake == makerIfd)))
            return format.maker;
    return 0;
}

CExifMN* CExifMN::CreateByMaker(WORD makerIfd)
{
    return FindFormat(makerIfd) ? new (std::nothrow) CExifMNFormat(makerIfd) : nullptr;
}

}  // namespace Tembra
