// TbImageBGR24.cpp - CTbImage::SetBGR24 and GetBGR24: the image as 24-bit triples, the form in which Tagwell
// keeps decoded thumbnails. Declared with the image class; only Tagwell carries them.
#include "TbImage.h"

namespace {

// Bytes of one outside row: packed, or padded to a multiple of 4.
size_t RowBytes(int width, int rowPadding)
{
    size_t bytes = (size_t)width * 3;
    return rowPadding ? (bytes + 3) & ~(size_t)3 : bytes;
}

}  // namespace

BOOL CTbImage::SetBGR24(int width, int height, const BYTE* source, int order, int rowPadding, int flip, BOOL dib)
{
    if (width < 1 || height < 1 || !source || (order != 0 && order != 1)) return FALSE;
    if ((unsigned long long)width * (unsigned long long)height * 4 > TB_MAX_IMAGE_BYTES) return FALSE;
    if (!CreateEmpty(width, height, 72.0, dib)) return FALSE;
    const size_t stride = RowBytes(width, rowPadding);
    BYTE* pixels = GetBits();
    for (int r = 0; r < height; ++r) {  // r counts stored rows, bottom row first
        const BYTE* in = source + (size_t)(flip ? height - 1 - r : r) * stride;
        BYTE* out = pixels + (size_t)r * width * 4;
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = order ? in[2] : in[0];
            out[1] = in[1];
            out[2] = order ? in[0] : in[2];
            out[3] = 255;
        }
    }
    return TRUE;
}

DWORD CTbImage::GetBGR24(BYTE* dest, int order, int rowPadding, int flip) const
{
    if (IsEmpty()) return 0;
    const int width = GetWidth(), height = GetHeight();
    const size_t stride = RowBytes(width, rowPadding);
    if (!dest) return (DWORD)(stride * height);
    if (order != 0 && order != 1) return 0;
    const BYTE* pixels = GetBits();
    for (int i = 0; i < height; ++i) {  // i counts outside rows
        const BYTE* in = pixels + (size_t)(flip ? height - 1 - i : i) * width * 4;
        BYTE* out = dest + (size_t)i * stride;
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = order ? in[2] : in[0];
            out[1] = in[1];
            out[2] = order ? in[0] : in[2];
        }
        for (size_t pad = (size_t)width * 3; pad < stride; ++pad) dest[(size_t)i * stride + pad] = 0;
    }
    return 0;
}
