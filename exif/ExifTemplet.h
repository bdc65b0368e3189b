// ExifTemplet.h - CExifTemplet: an EXIF set kept on its own in a templet file: "Exif0221", two zero bytes,
// then sections (a 16-bit code, a 32-bit length, the data), all numbers little-endian; section 1 holds an
// EXIF block. The library writes exactly one section; an emptied templet is the 10-byte header alone.
#pragma once
#include "ExifFileBase.h"
#include <istream>

namespace Tembra {

class TAGWELL_API CExifTemplet : public CExifFileBase
{
public:
    CExifTemplet() { m_fileType = ExifFileTemplet; }
    ~CExifTemplet() override { Release(); }

    using CExifFileBase::ReadFromFile;  // the owned-set forms, shared by every container
    using CExifFileBase::WriteToFile;
    int ReadFromFile(const char* name, CExif& exif) override;
    int ReadFromMem(const BYTE* data, DWORD size, CExif& exif) override;
    int WriteToFile(const char* name, CExif& exif, tagExifByteOrder order) override;
    int RemoveFromFile(const char* name) override;
    int Create(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
               tagExifImgDataFormat format) override;

private:
    // The header and the first code-1 section with data; 0, -1 (no usable section) or -2 (no templet).
    int _ReadExifData(std::vector<BYTE>& data, std::istream& in);
    int _Read(std::istream& in, CExif& exif);
};

}  // namespace Tembra
