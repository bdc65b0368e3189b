// ExifMNOlympus.cpp - Olympus maker notes: "OLYMP" 00 01 or 00 02, the IFD at 8, EXIF-block offsets; rebuilt
// with the header it was read with ("OLYMP" 00 02 00 for a note that was not read).
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include <cstring>

namespace Tembra {

namespace {
const DWORD kHeaderLength = 8;
const char kHeader[kHeaderLength] = {'O', 'L', 'Y', 'M', 'P', 0, 2, 0};
}  // namespace

int CExifMNOlympus::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    if (makerNote->GetSize() < kHeaderLength) return 0;
    if (std::memcmp(note, "OLYMP\0\1", 7) != 0 && std::memcmp(note, "OLYMP\0\2", 7) != 0) return 0;
    return _ReadNoteIFD(makerNote, kHeaderLength, makerNote->GetOffset32() + kHeaderLength, makerNote->GetByteOrder(),
                        true);
}

int CExifMNOlympus::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    return asRead >= 0 ? asRead
                       : _WriteNoteIFD(makerNote, order, offset, kHeader, kHeaderLength, offset + kHeaderLength);
}

}  // namespace Tembra
