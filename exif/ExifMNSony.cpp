// ExifMNSony.cpp - Sony maker notes: "SONY CAM " or "SONY DSC " and three zero bytes, the IFD at 12,
// EXIF-block offsets; rebuilt with the header it was read with ("SONY DSC " for a note that was not read).
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include <cstring>

namespace Tembra {

namespace {
const DWORD kHeaderLength = 12;
const char kHeader[kHeaderLength + 1] = "SONY DSC \0\0\0";
}  // namespace

int CExifMNSony::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    if (makerNote->GetSize() < 13) return 0;
    if (std::memcmp(note, "SONY CAM \0\0\0", 12) != 0 && std::memcmp(note, "SONY DSC \0\0\0", 12) != 0) return 0;
    return _ReadNoteIFD(makerNote, kHeaderLength, makerNote->GetOffset32() + kHeaderLength, makerNote->GetByteOrder(),
                        true);
}

int CExifMNSony::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    return asRead >= 0 ? asRead
                       : _WriteNoteIFD(makerNote, order, offset, kHeader, kHeaderLength, offset + kHeaderLength);
}

}  // namespace Tembra
