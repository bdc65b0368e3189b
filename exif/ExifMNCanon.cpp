// ExifMNCanon.cpp - Canon maker notes: one IFD at the start of the note, value offsets in EXIF-block terms.
#include "ExifMakerNotes.h"
#include "ExifItem.h"

namespace Tembra {

int CExifMNCanon::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    return _ReadNoteIFD(makerNote, 0, makerNote->GetOffset32(), makerNote->GetByteOrder(), true);
}

int CExifMNCanon::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    return asRead >= 0 ? asRead : _WriteNoteIFD(makerNote, order, offset, nullptr, 0, offset);
}

}  // namespace Tembra
