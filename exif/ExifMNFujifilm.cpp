// ExifMNFujifilm.cpp - Fujifilm maker notes: "FUJIFILM", then the little-endian offset of the IFD from the
// note's start; the note is little-endian whatever the EXIF block is, and its offsets count from its start,
// so it reads and writes the same wherever it lies.
#include "ExifMakerNotes.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <cstring>
#include <vector>

namespace Tembra {

namespace {
const DWORD kHeaderLength = 12;
const char kHeader[kHeaderLength] = {'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 12, 0, 0, 0};
}  // namespace

int CExifMNFujifilm::Read(const CExifItem* makerNote)
{
    Release();
    if (!makerNote || makerNote->IsEmpty()) return 0;
    const BYTE* note = makerNote->GetValue();
    DWORD size = makerNote->GetSize();
    if (size <= 12 || std::memcmp(note, "FUJIFILM", 8) != 0) return 0;
    DWORD ifdOffset = CExifUtil::GetLong(note + 8, ExifOrderII);
    if (ifdOffset > size - 2) return 0;  // the IFD must start inside the note
    return _ReadNoteIFD(makerNote, ifdOffset, ifdOffset, ExifOrderII, false, true);
}

int CExifMNFujifilm::Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset)
{
    int asRead = _WriteAsRead(makerNote, order, offset);
    if (asRead >= 0) return asRead;
    if (!makerNote) return 0;
    long ifdLength = _CreateIFD(nullptr, 0, m_items, ExifOrderII, kHeaderLength);
    if (ifdLength < 0) return 0;
    std::vector<BYTE> bytes(kHeaderLength + (size_t)ifdLength);
    std::memcpy(bytes.data(), kHeader, kHeaderLength);
    if (_CreateIFD(bytes.data() + kHeaderLength, ifdLength, m_items, ExifOrderII, kHeaderLength) != ifdLength) return 0;
    // The bytes stay little-endian; the item carries the block's order like every other value.
    return makerNote->Set(ExifIfdExif, TiffTag::MakerNote, offset, ExifTypeUndefined, (DWORD)bytes.size(), bytes.data(),
                          order);
}

}  // namespace Tembra
