// TbBmpFile.h - CTbBmpFile: Windows bitmap files (format 5). Reads uncompressed (and bit-field) DIBs of 1,
// 4, 8, 16, 24 and 32 bits; writes 32-bit BGRA. Its DIB decoder also serves the icon reader.
#pragma once
#include <cstddef>
#include "TbImageFile.h"

// A DIB's layout, every part checked against the bytes that hold it.
struct stuTbDibLayout
{
    int width;
    int height;    // rows decoded (always positive)
    bool topDown;  // the first stored row is the top row
    int bitCount;
    DWORD compression;
    RGBQUAD palette[256];  // entries past the table are black
    int paletteCount;
    DWORD masks[4];      // red, green, blue, alpha (bit fields of 16- and 32-bit pixels; alpha may be 0)
    size_t pixelOffset;  // from the start of the header
    size_t stride;       // bytes per stored row, padded to 4
    LONG xPelsPerMeter;
};

class CTbBmpFile : public CTbImageFile
{
public:
    CTbBmpFile() { m_nFormat = TB_FORMAT_BMP; }
    ~CTbBmpFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;

    // Bytes of one row: 1, 4, 8, 16, 24, 32 bits as the pixels need, other bit counts 0; padded to a
    // multiple of 4 with pad set.
    static size_t _RowStride(int bitCount, int width, BOOL pad);

    // Decodes a DIB (header first, size bytes) into image. offBits: where the rows start, counted from the
    // header; an offset that does not lie past the header and its colour table or masks is not used.
    static BOOL _DecodeDib(const BYTE* dib, size_t size, CTbImage* image, size_t offBits = 0);

    // The parts of _DecodeDib, shared with the icon reader. _ParseDib fills layout from the header (icon:
    // the height covers two bitmaps, the table has 2^bits entries whatever biClrUsed says); 0 when the
    // header is not one this reader takes or the rows do not fit in size bytes.
    static BOOL _ParseDib(const BYTE* dib, size_t size, size_t offBits, BOOL icon, stuTbDibLayout* layout);
    // Decodes the rows into image (already created at the layout's size). 32-bit pixels keep their fourth
    // byte as alpha unless every one of them is 0, when the image is opaque.
    static void _DecodeRows(const stuTbDibLayout& layout, const BYTE* dib, CTbImage* image);
};
