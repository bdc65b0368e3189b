// TbJpegFile.h - CTbJpegFile: JPEG files (format 1) through libjpeg. Reads grey, colour and CMYK/YCCK files
// into 32-bit BGRA, at full size or reduced by the library's DCT scaling; writes 3-component JFIF 1.02 with the
// resolution in dots per inch, quality = options, followed by the photograph's metadata segments when given.
// The row converters between the library's 8-bit rows and the image buffer.
#pragma once
#include "TbImageFile.h"
#include "TbImageMetadata.h"

class CTbJpegFile : public CTbImageFile
{
public:
    CTbJpegFile() { m_nFormat = TB_FORMAT_JPEG; }
    ~CTbJpegFile() override { Clear(); }

    // Later reads decode at the smallest of the library's scales (n/8 of the size) whose picture is at least
    // width x height, or at full size when no smaller one is (0 x 0, the default, always reads full size).
    // Much faster than a full decode for thumbnails: the small scales skip most of the inverse DCT.
    void SetMinimumSize(int width, int height)
    {
        m_nMinWidth = width;
        m_nMinHeight = height;
    }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;

    // The colour profile, IPTC and XMP of the JPEG file at path (metadata emptied first), read from a copy of
    // the whole file; FALSE when the file cannot be read, no memory is left for that copy (counted, TbMemory.h)
    // or the file holds no scan.
    static BOOL ReadMetadata(const char* path, stuTbImageMetadata& metadata);

    // [In-memory codec of the EXIF library] Defined in Tagwell (TbJpegMemory.cpp), the only module that uses
    // them. Encode: top-down R, G, B rows into a baseline JPEG; with a null `out` the length is measured
    // without an output buffer; 0 for bad arguments or an encoder error, -1 when `out` is too small.
    long EncodeJpegToMem(BYTE* out, DWORD outSize, const BYTE* rgb, DWORD width, DWORD height, BYTE writeJfif,
                         int quality);
    // Decode a whole JPEG stream held in memory into `image` (its storage mode kept); 0 on any failure.
    int DecodeJpegFromMem(CTbImage& image, const BYTE* data, DWORD size);

private:
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
};

// One row of R, G, B triples (or grey samples) into buffer row `row` (counted from the buffer start) as
// blue, green, red, alpha 255.
void RgbRowToImage(const BYTE* src, int width, BYTE* bits, int row);
void GrayRowToImage(const BYTE* src, int width, BYTE* bits, int row);
// The bottom-up BGRA buffer as a top-down buffer of R, G, B triples. 0 for a null pointer; 1 for a height
// below 1 (nothing written).
BOOL ImageToRgb24(BYTE* dst, const BYTE* bits, int width, int height);
