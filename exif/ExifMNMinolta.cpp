// ExifMNMinolta.cpp - Minolta and Konica Minolta maker notes: a bare IFD with EXIF-block offsets. Notes that
// open with "+M+M+M+M", "MINOL" or "MLY" are formats of their own and are not read.
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include <cstring>

namespace Tembra {

int CExifMNMinolta::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    DWORD size = makerNote->GetSize();
    if ((size > 8 && std::memcmp(note, "+M+M+M+M", 8) == 0) || (size > 5 && std::memcmp(note, "MINOL", 5) == 0) ||
        (size > 3 && std::memcmp(note, "MLY", 3) == 0) || size <= 2)
        return 0;
    return _ReadNoteIFD(makerNote, 0, makerNote->GetOffset32(), makerNote->GetByteOrder(), true);
}

int CExifMNMinolta::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    return asRead >= 0 ? asRead : _WriteNoteIFD(makerNote, order, offset, nullptr, 0, offset);
}

}  // namespace Tembra
