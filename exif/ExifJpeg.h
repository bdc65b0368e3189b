// ExifJpeg.h - CExifJpeg: the JPEG container. Reading walks the marker segments and keeps the metadata ones
// (APP0 JFIF, APP1 Exif, APP2 FPXR, APP13 Photoshop, the frame headers) (ExifJpeg.cpp); writing exchanges
// or inserts the APP1 "Exif" segment and removing takes it out (ExifJpegWrite.cpp). Every other byte of the
// file passes through unchanged, and the file is replaced only when the new one is complete.
#pragma once
#include "ExifFileBase.h"
#include <istream>
#include <string>
#include <vector>

namespace Tembra {

// One kept marker segment, stored whole: 0xFF, the marker, the length field and the payload.
struct tagJpegSection
{
    int marker;
    std::string identifier;  // "Exif", "FPXR", "JFIF", "JFXX", "Photoshop 3.0", "SOF0", "SOF1", "SOF2"
    DWORD offset;            // of the segment's 0xFF byte in the file
    DWORD length;            // the length field + 2
    std::vector<BYTE> data;
};

// The longest EXIF block one APP1 segment holds: the segment (block, "Exif" header and length field) must fit
// its 65535 bytes.
constexpr long kJpegMaxExifBlock = 65525;

class TAGWELL_API CExifJpeg : public CExifFileBase
{
public:
    CExifJpeg() { m_fileType = ExifFileImage; }
    ~CExifJpeg() override { Release(); }

    using CExifFileBase::ReadFromFile;  // the owned-set forms, shared by every container
    using CExifFileBase::WriteToFile;
    int ReadFromFile(const char* name, CExif& exif) override;
    int ReadFromMem(const BYTE* data, DWORD size, CExif& exif) override;
    int WriteToFile(const char* name, CExif& exif, tagExifByteOrder order) override;
    int RemoveFromFile(const char* name) override;
    int Create(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
               tagExifImgDataFormat format) override;

    // The kept segments in file order; the number kept, or -1 when the marker stream is unusable.
    int _ReadJMS(std::vector<tagJpegSection*>& sections, std::istream& in);
    static void _ReleaseJMS(std::vector<tagJpegSection*>& sections);
    static tagJpegSection* _GetJpegSection(std::vector<tagJpegSection*>& sections, int marker, const char* identifier);
    int ParseJpegSOF0(tagImageInformation& info, const BYTE* p, int n);
    int ParseJpegJFIF(tagImageInformation& info, const BYTE* p, int n);

private:
    int _Read(std::istream& in, CExif& exif, const char* path);
};

}  // namespace Tembra
