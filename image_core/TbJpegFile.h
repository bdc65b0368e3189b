// TbJpegFile.h - CTbJpegFile: JPEG files (format 1) through libjpeg. Reads grey, colour and CMYK/YCCK files
// into 32-bit BGRA; writes 3-component JFIF 1.02 with the resolution in dots per inch, quality = options.
// The row converters between the library's 8-bit rows and the image buffer.
#pragma once
#include "TbImageFile.h"

class CTbJpegFile : public CTbImageFile
{
public:
    CTbJpegFile() { m_nFormat = TB_FORMAT_JPEG; }
    ~CTbJpegFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;
};

// One row of R, G, B triples (or grey samples) into buffer row `row` (counted from the buffer start) as
// blue, green, red, alpha 255.
void RgbRowToImage(const BYTE* src, int width, BYTE* bits, int row);
void GrayRowToImage(const BYTE* src, int width, BYTE* bits, int row);
// The bottom-up BGRA buffer as a top-down buffer of R, G, B triples. 0 for a null pointer; 1 for a height
// below 1 (nothing written).
BOOL ImageToRgb24(BYTE* dst, const BYTE* bits, int width, int height);
