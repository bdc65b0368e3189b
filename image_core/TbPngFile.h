// TbPngFile.h - CTbPngFile: PNG files (format 3) through libpng. Reads any PNG (and a TPF file) into
// 32-bit BGRA; writes 8-bit RGBA with the resolution in a pHYs chunk.
#pragma once
#include <cstdio>
#include "TbImageFile.h"

class CTbPngFile : public CTbImageFile
{
public:
    CTbPngFile() { m_nFormat = TB_FORMAT_PNG; }
    ~CTbPngFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;

    // The PNG stream after its first four signature bytes, read into image (the TPF reader shares it).
    static BOOL _ReadStream(FILE* file, CTbImage* image);
    // The whole PNG stream written from image at the file's current position.
    static BOOL _WriteStream(FILE* file, const CTbImage* image);
};
