// ExifMNKodak.cpp - Kodak maker notes, read in Nikon's three layouts (notes under 8 bytes refused; in the
// "Nikon" 00 01 00 layout the value offsets count from the note's own offset), rebuilt in the layout it was
// read in (a note that was not read as Canon's bare IFD).
// The reader of a file never picks this class; a copied set re-creates it by its maker id.
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include <cstring>

namespace Tembra {

int CExifMNKodak::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    DWORD size = makerNote->GetSize();
    if (size < 8) return 0;
    if (size > 8 && std::memcmp(note, "Nikon\0\1\0", 8) == 0)
        return _ReadNoteIFD(makerNote, 8, makerNote->GetOffset32(), makerNote->GetByteOrder(), true);
    if (size > 10 && (std::memcmp(note, "Nikon\0\2\x10\0\0", 10) == 0 || std::memcmp(note, "Nikon\0\2\0\0\0", 10) == 0))
        return _ReadNoteTiff(makerNote, 10);
    return _ReadNoteIFD(makerNote, 0, makerNote->GetOffset32(), makerNote->GetByteOrder(), true);
}

int CExifMNKodak::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    return asRead >= 0 ? asRead : _WriteNoteIFD(makerNote, order, offset, nullptr, 0, offset);
}

}  // namespace Tembra
