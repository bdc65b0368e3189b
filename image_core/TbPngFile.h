// TbPngFile.h - CTbPngFile: PNG files (format 3) through libpng. Reads any PNG (and a TPF file) into
// 32-bit BGRA; writes 8-bit RGBA with the resolution in a pHYs chunk and the photograph's colour profile in an
// iCCP chunk when given.
#pragma once
#include <cstdio>
#include <vector>
#include "TbImageFile.h"
#include "TbImageMetadata.h"

class CTbPngFile : public CTbImageFile
{
public:
    CTbPngFile() { m_nFormat = TB_FORMAT_PNG; }
    ~CTbPngFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;

    // The PNG stream after its first four signature bytes, read into image (the TPF reader shares it). A file
    // cut short keeps the complete rows it stores in order before its end (the rest transparent), *endsEarly
    // (may be null) then TRUE; one cut before its first row, or interlaced and cut before its last, fails. A
    // file that lacks only what follows its last row (its end chunk, a checksum) opens whole, *endsEarly FALSE.
    static BOOL _ReadStream(FILE* file, CTbImage* image, int* endsEarly = nullptr);
    // The whole PNG stream written from image at the file's current position, with the profile (null or empty:
    // none) in an iCCP chunk.
    static BOOL _WriteStream(FILE* file, const CTbImage* image, const std::vector<BYTE>* icc = nullptr);

    // The colour profile of the PNG file at path, from its iCCP chunk (the only block a PNG carries here;
    // metadata emptied first). FALSE when the file cannot be read up to its image data.
    static BOOL ReadMetadata(const char* path, stuTbImageMetadata& metadata);
};
