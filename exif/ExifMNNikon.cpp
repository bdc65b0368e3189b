// ExifMNNikon.cpp - Nikon maker notes in their three layouts: "Nikon" 00 01 00 and an IFD at 8 with
// EXIF-block offsets; "Nikon" 00 02 and a TIFF structure of its own at 10 (offsets from its "II"/"MM"); or a
// bare IFD as Canon. Rebuilt in the layout it was read in; a note that was not read is written in the second
// layout, which reads the same wherever it lies.
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include <cstring>
#include <vector>

namespace Tembra {

namespace {
const DWORD kHeaderLength = 10;
const char kHeader[kHeaderLength] = {'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0};
}  // namespace

int CExifMNNikon::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    DWORD size = makerNote->GetSize();
    if (size > 8 && std::memcmp(note, "Nikon\0\1\0", 8) == 0)
        return _ReadNoteIFD(makerNote, 8, makerNote->GetOffset32() + 8, makerNote->GetByteOrder(), true);
    if (size > kHeaderLength &&
        (std::memcmp(note, "Nikon\0\2\x10\0\0", 10) == 0 || std::memcmp(note, "Nikon\0\2\0\0\0", 10) == 0))
        return _ReadNoteTiff(makerNote, kHeaderLength);
    return _ReadNoteIFD(makerNote, 0, makerNote->GetOffset32(), makerNote->GetByteOrder(), true);
}

int CExifMNNikon::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    return asRead >= 0 ? asRead : _WriteNoteTiff(makerNote, order, offset, kHeader, kHeaderLength);
}

}  // namespace Tembra
