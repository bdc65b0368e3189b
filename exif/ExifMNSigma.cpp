// ExifMNSigma.cpp - Sigma and Foveon maker notes: "SIGMA" 00 00 00 or "FOVEON" 00 00, the IFD at 10,
// EXIF-block offsets; rebuilt with the header it was read with ("SIGMA" 00 00 00 01 00 for a note that was
// not read).
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include <cstring>

namespace Tembra {

namespace {
const DWORD kHeaderLength = 10;
const char kHeader[kHeaderLength] = {'S', 'I', 'G', 'M', 'A', 0, 0, 0, 1, 0};
}  // namespace

int CExifMNSigma::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    if (makerNote->GetSize() < 11) return 0;
    if (std::memcmp(note, "SIGMA\0\0\0", 8) != 0 && std::memcmp(note, "FOVEON\0\0", 8) != 0) return 0;
    return _ReadNoteIFD(makerNote, kHeaderLength, makerNote->GetOffset32() + kHeaderLength, makerNote->GetByteOrder(),
                        true);
}

int CExifMNSigma::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    return asRead >= 0 ? asRead
                       : _WriteNoteIFD(makerNote, order, offset, kHeader, kHeaderLength, offset + kHeaderLength);
}

}  // namespace Tembra
