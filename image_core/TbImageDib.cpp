// TbImageDib.cpp - CTbImage import from device-independent bitmaps: 1, 4 and 8 bits through the colour table,
// 16 and 32 bits by their bit-field masks, 24 bits as they are. LoadPackedDIB checks every offset of a block
// from outside (clipboard, BMP file) against its size before anything is read or the image is touched.
#include "TbImage.h"
#include <cstring>

namespace {

const size_t kHeaderSize = sizeof(BITMAPINFOHEADER);  // 40
const DWORD kStandardRed = 0x00FF0000, kStandardGreen = 0x0000FF00, kStandardBlue = 0x000000FF;

inline DWORD ReadDword(const BYTE* p)
{
    return (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
}

// One colour channel described by a bit-field mask, brought to 8 bits (shifted, not scaled: 5 bits x << 3).
struct MaskChannel
{
    DWORD mask = 0;
    int shift = 0, bits = 0;

    explicit MaskChannel(DWORD m = 0) : mask(m)
    {
        if (!m) return;
        while (!((m >> shift) & 1)) ++shift;
        for (DWORD v = m >> shift; v; v &= v - 1) ++bits;
    }
    DWORD Get(DWORD pixel) const
    {
        if (!mask) return 0;
        DWORD v = (pixel & mask) >> shift;
        return bits >= 8 ? (v >> (bits - 8)) & 0xFF : (v << (8 - bits)) & 0xFF;
    }
    // Alpha spans the whole range instead: a 1-bit alpha that is set means opaque (255), not 128.
    DWORD GetAlpha(DWORD pixel) const
    {
        if (!mask || bits >= 8) return Get(pixel);
        return ((pixel & mask) >> shift) * 255 / ((1u << bits) - 1);
    }
};

// Everything the decoder needs to know about a DIB, worked out from its header before any pixel is read.
struct DibLayout
{
    int width = 0, height = 0, bitCount = 0;
    size_t stride = 0;              // bytes per stored row, a multiple of 4
    DWORD masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha for 16 and 32 bits
    const RGBQUAD* table = nullptr;
    unsigned tableEntries = 0;  // entries the pixels may index (at least 1 for paletted DIBs)
    size_t tableBytes = 0;      // bytes the colour table occupies in a packed DIB
    size_t tableOffset = 0;     // from the header's start

    bool HasMasks() const { return bitCount == 16 || bitCount == 32; }
    bool StandardBgra() const
    {
        return masks[0] == kStandardRed && masks[1] == kStandardGreen && masks[2] == kStandardBlue &&
               (masks[3] == 0 || masks[3] == 0xFF000000);
    }
};

// Reads the layout from a header of which avail bytes may be read (the header, masks and colour table).
// Fails on what cannot be imported: other compressions, top-down or empty DIBs, parts past avail.
bool ReadLayout(const BYTE* info, unsigned long long avail, DibLayout& dib)
{
    if (avail < kHeaderSize) return false;
    BITMAPINFOHEADER h;
    memcpy(&h, info, kHeaderSize);
    if (h.biSize < kHeaderSize || h.biSize > avail) return false;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return false;
    if (h.biWidth < 1 || h.biHeight < 1)  // top-down DIBs (negative height) are refused
        return false;
    dib.width = h.biWidth;
    dib.height = h.biHeight;
    dib.bitCount = h.biBitCount;
    dib.stride = (size_t)((((unsigned long long)h.biWidth * h.biBitCount + 31) / 32) * 4);

    unsigned long long offset = h.biSize;
    if (dib.HasMasks()) {
        if (h.biCompression == BI_BITFIELDS) {
            // The masks follow a plain 40-byte header; larger headers (V4, V5) hold them at the same place.
            if (h.biSize == kHeaderSize) offset += 12;
            if (offset < kHeaderSize + 12 || offset > avail) return false;
            for (int i = 0; i < 3; ++i) dib.masks[i] = ReadDword(info + kHeaderSize + 4 * i);
            if (h.biSize >= kHeaderSize + 16) dib.masks[3] = ReadDword(info + kHeaderSize + 12);
        } else if (dib.bitCount == 16) {
            dib.masks[0] = 0x7C00, dib.masks[1] = 0x03E0, dib.masks[2] = 0x001F;  // 5-5-5
        } else {
            dib.masks[0] = kStandardRed, dib.masks[1] = kStandardGreen, dib.masks[2] = kStandardBlue;
            dib.masks[3] = 0xFF000000;
        }
    }

    // The colour table: biClrUsed entries (all 2^bits when 0) for paletted DIBs; deeper DIBs may carry an
    // optional table of biClrUsed entries that nothing reads but the pixels come after.
    unsigned long long entries = h.biClrUsed;
    if (dib.bitCount <= 8 && entries == 0) entries = 1ull << dib.bitCount;
    dib.tableOffset = (size_t)offset;
    unsigned long long tableBytes = entries * sizeof(RGBQUAD);
    if (tableBytes > avail - offset) return false;
    dib.tableBytes = (size_t)tableBytes;
    if (dib.bitCount == 1 || dib.bitCount == 4 || dib.bitCount == 8) {
        unsigned long long usable = 1ull << dib.bitCount;
        dib.tableEntries = (unsigned)(entries < usable ? entries : usable);
        if (dib.tableEntries == 0)
            return false;  // 2^bits entries were assumed above, so this needs biClrUsed without room
        dib.table = (const RGBQUAD*)(info + offset);
    }
    return true;
}

inline DWORD FromTable(const DibLayout& dib, unsigned index)
{
    // Indices past a short table take its last entry rather than reading beyond it.
    const RGBQUAD& q = dib.table[index < dib.tableEntries ? index : dib.tableEntries - 1];
    return 0xFF000000 | (DWORD)q.rgbRed << 16 | (DWORD)q.rgbGreen << 8 | q.rgbBlue;
}

// Decodes the rows (stored order, bottom-up) into the image's buffer of the same size.
void DecodeRows(const DibLayout& dib, const BYTE* bits, DWORD* out)
{
    const int w = dib.width;
    bool alphaFromData = false;
    switch (dib.bitCount) {
    case 32:
        if (dib.StandardBgra()) {
            for (int y = 0; y < dib.height; ++y)
                memcpy(out + (size_t)y * w, bits + (size_t)y * dib.stride, (size_t)w * 4);
            alphaFromData = true;
            break;
        }
        // other masks are decoded one channel at a time, as 16-bit pixels are
        [[fallthrough]];
    case 16: {
        MaskChannel r(dib.masks[0]), g(dib.masks[1]), b(dib.masks[2]), a(dib.masks[3]);
        alphaFromData = a.mask != 0;
        int bytes = dib.bitCount / 8;
        for (int y = 0; y < dib.height; ++y) {
            const BYTE* p = bits + (size_t)y * dib.stride;
            DWORD* o = out + (size_t)y * w;
            for (int x = 0; x < w; ++x, p += bytes) {
                DWORD v = bytes == 2 ? (DWORD)p[0] | (DWORD)p[1] << 8 : ReadDword(p);
                DWORD alpha = a.mask ? a.GetAlpha(v) : 0xFF;
                o[x] = alpha << 24 | r.Get(v) << 16 | g.Get(v) << 8 | b.Get(v);
            }
        }
        break;
    }
    case 24:
        for (int y = 0; y < dib.height; ++y) {
            const BYTE* p = bits + (size_t)y * dib.stride;
            DWORD* o = out + (size_t)y * w;
            for (int x = 0; x < w; ++x, p += 3) o[x] = 0xFF000000 | (DWORD)p[2] << 16 | (DWORD)p[1] << 8 | p[0];
        }
        break;
    case 8:
    case 4:
    case 1: {
        const int n = dib.bitCount, perByte = 8 / n;
        const unsigned mask = (1u << n) - 1;
        for (int y = 0; y < dib.height; ++y) {
            const BYTE* p = bits + (size_t)y * dib.stride;
            DWORD* o = out + (size_t)y * w;
            for (int x = 0; x < w; ++x) {
                // The leftmost pixel sits in the most significant bits of its byte.
                int shift = 8 - n * (x % perByte + 1);
                o[x] = FromTable(dib, (p[x / perByte] >> shift) & mask);
            }
        }
        break;
    }
    default:  // bit counts this system does not read: the picture stays cleared
        memset(out, 0, (size_t)w * dib.height * 4);
        break;
    }
    // Most 32-bit DIBs leave the fourth byte 0: when no pixel has any alpha the picture is opaque.
    if (alphaFromData) {
        size_t n = (size_t)w * dib.height;
        DWORD any = 0;
        for (size_t i = 0; i < n; ++i) any |= out[i];
        if (!(any & 0xFF000000))
            for (size_t i = 0; i < n; ++i) out[i] |= 0xFF000000;
    }
}

}  // namespace

BOOL CTbImage::LoadDIB(const BITMAPINFO* info, const void* bits, BOOL dib)
{
    if (!info || !bits) return FALSE;
    // The caller vouches for the header, its masks and colour table: take what the header says they span.
    DibLayout layout;
    if (!ReadLayout((const BYTE*)info, ~0ull >> 1, layout)) return FALSE;
    if (!CreateEmpty(layout.width, layout.height, 72.0, dib)) return FALSE;
    DecodeRows(layout, (const BYTE*)bits, m_pBits);
    return TRUE;
}

BOOL CTbImage::LoadPackedDIB(const void* block, size_t cbBlock, BOOL dib, size_t offBits)
{
    if (!block) return FALSE;
    const BYTE* p = (const BYTE*)block;
    DibLayout layout;
    if (!ReadLayout(p, cbBlock, layout)) return FALSE;
    unsigned long long start = offBits ? offBits : (unsigned long long)layout.tableOffset + layout.tableBytes;
    unsigned long long rows = (unsigned long long)layout.stride * (unsigned long long)layout.height;
    if (start > cbBlock || rows > cbBlock - start) return FALSE;
    if (!CreateEmpty(layout.width, layout.height, 72.0, dib)) return FALSE;
    DecodeRows(layout, p + start, m_pBits);
    return TRUE;
}
