// TbBmpFile.cpp - CTbBmpFile: reading and writing Windows bitmap files. Every offset and size in the file
// is checked against the bytes read before it is used; palette indices past the table give black.
#include "TbBmpFile.h"
#include "TbMemory.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>
#include "TbTempFile.h"

namespace {

// Reads a little-endian 32-bit value, the byte order of every multi-byte field in a bitmap header.
DWORD _Le32(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

WORD _Le16(const BYTE* p)
{
    return (WORD)(p[0] | (p[1] << 8));
}

// Writes v as two little-endian bytes; with _Put32 it builds the header of the saved file.
void _Put16(BYTE* p, WORD v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
}

void _Put32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; i++) p[i] = (BYTE)(v >> (8 * i));
}

// Where one colour sits in a bit-field pixel, and how to bring it to 8 bits.
struct stuField
{
    // The mask as given; shift counts the zero bits below its lowest set bit, and bits counts the
    // run of ones from there.
    DWORD mask;
    int shift;
    int bits;

    // For 0x7C00 the first loop gives shift 10 and the second bits 5; a zero mask leaves both at
    // 0, which Get reads as an absent channel.
    explicit stuField(DWORD m) : mask(m), shift(0), bits(0)
    {
        if (!m) return;
        while (!(m & 1)) {
            m >>= 1;
            shift++;
        }
        while (m & 1) {
            m >>= 1;
            bits++;
        }
    }
    // Brings the field to 8 bits by shifting alone, without repeating low bits: a 5-bit value of
    // 31 becomes 31 << 3 = 248, and a 10-bit field loses its two lowest bits.
    BYTE Get(DWORD pixel) const
    {
        if (!bits) return 0;
        DWORD v = (pixel & mask) >> shift;
        return (BYTE)(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
    }
};

// The destination row of source row i (rows are stored bottom-up in the image too).
DWORD* _DestRow(CTbImage* image, const stuTbDibLayout& layout, int i)
{
    // A bottom-up source (positive height) keeps its row order and a top-down one is reversed, so
    // row 0 of a 10-row top-down bitmap lands in image row 9.
    int row = layout.topDown ? layout.height - 1 - i : i;
    return (DWORD*)image->GetBits() + (size_t)row * layout.width;
}

// The index is cut to 8 bits so it stays inside the 256-entry array; _ParseDib zeroes that array
// first, so indices past paletteCount give opaque black.
DWORD _PaletteColor(const stuTbDibLayout& layout, unsigned index)
{
    const RGBQUAD& q = layout.palette[index & 0xFF];
    return 0xFF000000u | ((DWORD)q.rgbRed << 16) | ((DWORD)q.rgbGreen << 8) | q.rgbBlue;
}

}  // namespace

// A width of 0 or below counts as 0. Width 10 at 4 bits gives 5 bytes, padded to 8; width 3 at 24
// bits gives 9, padded to 12.
size_t CTbBmpFile::_RowStride(int bitCount, int width, BOOL pad)
{
    size_t w = width > 0 ? (size_t)width : 0, n;
    switch (bitCount) {
    case 1: n = (w + 7) / 8; break;
    case 4: n = (w + 1) / 2; break;
    case 8:
    case 16:
    case 24:
    case 32: n = w * (size_t)(bitCount / 8); break;
    default: return 0;
    }
    return pad ? (n + 3) & ~(size_t)3 : n;
}

BOOL CTbBmpFile::_ParseDib(const BYTE* dib, size_t size, size_t offBits, BOOL icon, stuTbDibLayout* layout)
{
    memset(layout, 0, sizeof(*layout));
    // Every field read below lies within the first 40 bytes of a BITMAPINFOHEADER.
    if (!dib || size < 40) return FALSE;
    DWORD headerSize = _Le32(dib);
    LONG width = (LONG)_Le32(dib + 4), height = (LONG)_Le32(dib + 8);
    int bitCount = _Le16(dib + 14);
    DWORD compression = _Le32(dib + 16), clrUsed = _Le32(dib + 32);
    // The colour table or masks follow the header, so the header itself must lie within the
    // buffer.
    if (headerSize < 40 || headerSize > size) return FALSE;
    if (compression != BI_RGB && compression != BI_BITFIELDS) return FALSE;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return FALSE;
    // An icon's height counts the colour bitmap and the mask together, so only half of it is
    // decoded.
    if (icon) height /= 2;
    long long absHeight = height < 0 ? -(long long)height : height;
    // The cap is checked on the 32-bit image this becomes, with the product formed in 64 bits so
    // it cannot wrap.
    if (width < 1 || absHeight < 1 || (unsigned long long)width * absHeight * 4 > TB_MAX_IMAGE_BYTES) return FALSE;
    layout->width = width;
    layout->height = (int)absHeight;
    layout->topDown = height < 0;
    layout->bitCount = bitCount;
    layout->compression = compression;
    layout->xPelsPerMeter = (LONG)_Le32(dib + 24);

    size_t tableEnd = headerSize;
    if (bitCount <= 8) {
        // Icons and a zero biClrUsed take the full 2^bits table, e.g. 256 entries (1024 bytes) at
        // 8 bits. The count is compared by division so a huge biClrUsed cannot overflow entries *
        // 4; at most 256 entries are kept, but tableEnd skips all of them.
        size_t entries = (!icon && clrUsed) ? clrUsed : (size_t)1 << bitCount;
        if (entries > (size - tableEnd) / 4) return FALSE;
        size_t kept = entries < 256 ? entries : 256;
        memcpy(layout->palette, dib + tableEnd, kept * 4);
        layout->paletteCount = (int)kept;
        tableEnd += entries * 4;
    } else if (compression == BI_BITFIELDS) {
        // A 40-byte header is followed by three masks; the larger headers hold them (and alpha) inside.
        if (headerSize == 40) {
            // The three masks at bytes 40 to 51 must be present past the header.
            if (size - tableEnd < 12) return FALSE;
            tableEnd += 12;
        } else if (headerSize < 52) {
            // A header of 41 to 51 bytes cannot hold the masks at bytes 40 to 51.
            return FALSE;
        }
        for (int i = 0; i < 3; i++) layout->masks[i] = _Le32(dib + 40 + 4 * i);
        // Only headers of 56 bytes or more hold an alpha mask; otherwise masks[3] stays 0 and
        // _DecodeRows gives alpha 255.
        if (headerSize >= 56) layout->masks[3] = _Le32(dib + 52);
    } else if (bitCount == 16) {
        // Uncompressed 16-bit pixels are 5-5-5 red, green, blue; uncompressed 32-bit ones keep
        // zero masks and take the direct copy in _DecodeRows.
        layout->masks[0] = 0x7C00;
        layout->masks[1] = 0x03E0;
        layout->masks[2] = 0x001F;
    }

    // The rows may start after a gap, never inside the table, so an offBits of 0 means right after
    // the table.
    layout->pixelOffset = offBits > tableEnd ? offBits : tableEnd;
    layout->stride = _RowStride(bitCount, layout->width, TRUE);
    // Every row's pixels must be there; the last row's padding may be missing.
    size_t rowBytes = _RowStride(bitCount, layout->width, FALSE);
    if (layout->pixelOffset > size) return FALSE;
    size_t avail = size - layout->pixelOffset;
    // Room for height - 1 padded rows and one unpadded row, compared by division so nothing
    // overflows: width 3 at 24 bits (stride 12, 9 bytes) with height 2 needs at least 21 bytes.
    if (avail < rowBytes || (avail - rowBytes) / layout->stride < (size_t)layout->height - 1) return FALSE;
    return TRUE;
}

void CTbBmpFile::_DecodeRows(const stuTbDibLayout& layout, const BYTE* dib, CTbImage* image)
{
    const BYTE* src = dib + layout.pixelOffset;
    const int w = layout.width;
    bool anyAlpha = false;
    stuField r(layout.masks[0]), g(layout.masks[1]), b(layout.masks[2]), a(layout.masks[3]);
    // Uncompressed pixels, or masks in the usual blue, green, red byte order, already match the
    // image's DWORD layout on a little-endian machine and are copied whole.
    bool plain32 = layout.bitCount == 32 &&
                   (layout.compression == BI_RGB ||
                    (layout.masks[0] == 0xFF0000 && layout.masks[1] == 0xFF00 && layout.masks[2] == 0xFF));

    for (int i = 0; i < layout.height; i++, src += layout.stride) {
        DWORD* dst = _DestRow(image, layout, i);
        switch (layout.bitCount) {
        case 1:
            // Bit 7 of each byte is the leftmost pixel; at 4 bits the high nibble comes first.
            for (int x = 0; x < w; x++) dst[x] = _PaletteColor(layout, (src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < w; x++) dst[x] = _PaletteColor(layout, (x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4);
            break;
        case 8:
            for (int x = 0; x < w; x++) dst[x] = _PaletteColor(layout, src[x]);
            break;
        case 16:
            for (int x = 0; x < w; x++) {
                // Little-endian words split by the masks; 16-bit pixels are always opaque.
                DWORD px = _Le16(src + 2 * x);
                dst[x] = 0xFF000000u | ((DWORD)r.Get(px) << 16) | ((DWORD)g.Get(px) << 8) | b.Get(px);
            }
            break;
        case 24:
            for (int x = 0; x < w; x++) {
                const BYTE* p = src + 3 * x;
                dst[x] = 0xFF000000u | ((DWORD)p[2] << 16) | ((DWORD)p[1] << 8) | p[0];
            }
            break;
        case 32:
            if (plain32) {
                memcpy(dst, src, (size_t)w * 4);
                // The scan for a non-zero alpha stops at the first one, since a single one keeps
                // the alpha of the whole picture.
                for (int x = 0; x < w && !anyAlpha; x++) anyAlpha = (dst[x] >> 24) != 0;
            } else {
                for (int x = 0; x < w; x++) {
                    DWORD px = _Le32(src + 4 * x);
                    // Without an alpha mask every pixel gets 255, which sets anyAlpha and keeps
                    // the decoded picture as it is.
                    BYTE alpha = a.bits ? a.Get(px) : 255;
                    anyAlpha = anyAlpha || alpha != 0;
                    dst[x] = ((DWORD)alpha << 24) | ((DWORD)r.Get(px) << 16) | ((DWORD)g.Get(px) << 8) | b.Get(px);
                }
            }
            break;
        }
    }
    // Most 32-bit bitmaps leave the fourth byte 0: such a picture is opaque, not invisible.
    if (layout.bitCount == 32 && !anyAlpha) image->SetChannel(0, 255);
}

BOOL CTbBmpFile::_DecodeDib(const BYTE* dib, size_t size, CTbImage* image, size_t offBits)
{
    // Freed first, so every failure leaves an empty image.
    image->Free();
    stuTbDibLayout layout;
    if (!_ParseDib(dib, size, offBits, FALSE, &layout)) return FALSE;
    // Pixels per metre to dots per inch, rounded: 2835 gives 72 and 3780 gives 96; 0 or a negative
    // value falls back to 72.
    double dpi = (int)(layout.xPelsPerMeter * 0.0254 + 0.5);
    if (dpi < 1) dpi = 72.0;
    if (!image->CreateEmpty(layout.width, layout.height, dpi, image->IsDIB())) return FALSE;
    _DecodeRows(layout, dib, image);
    return TRUE;
}

BOOL CTbBmpFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    if (!path) return FALSE;
    FILE* f = fopen(path, "rb");
    if (!f) return FALSE;
    BYTE header[14];
    long length = -1;
    std::vector<BYTE> dib;
    // The 14-byte file header must start with "BM"; seeking to the end gives the file's length.
    if (fread(header, 1, 14, f) == 14 && header[0] == 'B' && header[1] == 'M' && fseek(f, 0, SEEK_END) == 0)
        length = ftell(f);
    // At least a 40-byte info header must follow; the upper bound allows the largest image plus 64
    // KiB for header and table.
    if (length >= 14 + 40 && (unsigned long long)length - 14 <= TB_MAX_IMAGE_BYTES + 0x10000ull &&
        fseek(f, 14, SEEK_SET) == 0) {
        // A big file may not fit in a 32-bit address space: that is a failed load, not an exception.
        try {
            dib.resize((size_t)length - 14);
        } catch (const std::bad_alloc&) {
            TbNoteOutOfMemory();
        }
        // A short read empties dib, so it fails just like a failed allocation.
        if (fread(dib.data(), 1, dib.size(), f) != dib.size()) dib.clear();
    }
    fclose(f);
    if (dib.empty()) return FALSE;
    // The rows start where the file header says when that lies past the colour table (some writers leave
    // a gap); never inside the table.
    DWORD offBits = _Le32(header + 10);
    // offBits counts from the start of the file and the DIB starts after the 14-byte file header;
    // 14 or less becomes 0, which _ParseDib replaces by the end of the table.
    return _DecodeDib(dib.data(), dib.size(), image, offBits > 14 ? offBits - 14 : 0);
}

BOOL CTbBmpFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    if (!path || !image || image->IsEmpty()) return FALSE;
    const BITMAPINFOHEADER* bih = image->GetBitmapInfo();
    size_t pixels = image->GetBitsSize();
    // A 14-byte file header and a 40-byte BITMAPINFOHEADER; the fields left at zero give
    // compression BI_RGB and no colour table.
    BYTE header[54] = {'B', 'M'};
    _Put32(header + 2, (DWORD)(pixels + 54));
    _Put32(header + 10, 54);
    _Put32(header + 14, 40);
    _Put32(header + 18, (DWORD)image->GetWidth());
    // The height is written positive, so readers take the rows bottom-up, the order the image
    // keeps them in.
    _Put32(header + 22, (DWORD)image->GetHeight());
    _Put16(header + 26, 1);
    _Put16(header + 28, 32);
    _Put32(header + 38, (DWORD)bih->biXPelsPerMeter);
    _Put32(header + 42, (DWORD)bih->biYPelsPerMeter);

    // The bytes go to a temporary file, and Commit runs only after both writes succeed; a failed
    // write returns before it.
    CTbTempFile temp(path);
    FILE* f = temp.Open();
    if (!f || fwrite(header, 1, sizeof(header), f) != sizeof(header) ||
        fwrite(image->GetBits(), 1, pixels, f) != pixels)
        return FALSE;
    return temp.Commit();
}
