// FilmBlend.cpp - the film engine's blends of two pixel buffers, layer compositing and channel setting.
// Each pixel is read whole before it is written, so a destination may be one of its sources.
#include "FilmEngine.h"
#include "MulTable.h"

// Works on n four-byte pixels in blue, green, red, alpha order; only bytes 0 to 2 are written, so
// dst keeps its own alpha. Null buffers or n of 0 leave dst untouched.
void BlendMultiply(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    if (!dst || !a || !b || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, a += 4, b += 4) {
        const BYTE a0 = a[0], a1 = a[1], a2 = a[2], b0 = b[0], b1 = b[1], b2 = b[2];
        dst[0] = (BYTE)(CMulTable::Product(a0, b0) >> 8);
        dst[1] = (BYTE)(CMulTable::Product(a1, b1) >> 8);
        dst[2] = (BYTE)(CMulTable::Product(a2, b2) >> 8);
    }
}

void BlendScreen(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    if (!dst || !a || !b || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, a += 4, b += 4) {
        const BYTE a0 = a[0], a1 = a[1], a2 = a[2], b0 = b[0], b1 = b[1], b2 = b[2];
        // The result is 254, not 255, minus the high byte of the inverse product; the alpha byte
        // is left as it was.
        dst[0] = (BYTE)(254 - (CMulTable::InverseProduct(a0, b0) >> 8));
        dst[1] = (BYTE)(254 - (CMulTable::InverseProduct(a1, b1) >> 8));
        dst[2] = (BYTE)(254 - (CMulTable::InverseProduct(a2, b2) >> 8));
    }
}

// b picks the formula: 127 takes the doubled product (shift by 7 instead of 8), 128 takes 255
// minus the doubled inverse product.
static inline BYTE Overlay(BYTE a, BYTE b)
{
    return b < 128 ? (BYTE)(CMulTable::Product(a, b) >> 7) : (BYTE)(255 - (CMulTable::InverseProduct(a, b) >> 7));
}

// Channel by channel, b decides between the two halves of Overlay; the alpha byte of dst is not
// written.
void BlendOverlay(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    if (!dst || !a || !b || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, a += 4, b += 4) {
        const BYTE a0 = a[0], a1 = a[1], a2 = a[2], b0 = b[0], b1 = b[1], b2 = b[2];
        dst[0] = Overlay(a0, b0);
        dst[1] = Overlay(a1, b1);
        dst[2] = Overlay(a2, b2);
    }
}

// trunc(m + (s - m) * b / 256) with m = trunc(a * b / 256) and s = 255 - (255 - a)(255 - b) / 256. In units of
// 1/256, s is the integer 65280 - (255 - a)(255 - b), never below 256 m, so the real formula is exact in
// integers: m + floor((256 s - 256 m) * b / 65536).
static inline BYTE SoftLight(BYTE a, BYTE b)
{
    const int m = CMulTable::Product(a, b) >> 8;
    const int s256 = 65280 - CMulTable::InverseProduct(a, b);
    return (BYTE)((m * 65536 + (s256 - m * 256) * b) >> 16);
}

// Only the colour bytes go through SoftLight; dst's alpha stays.
void BlendSoftLight(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    if (!dst || !a || !b || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, a += 4, b += 4) {
        const BYTE a0 = a[0], a1 = a[1], a2 = a[2], b0 = b[0], b1 = b[1], b2 = b[2];
        dst[0] = SoftLight(a0, b0);
        dst[1] = SoftLight(a1, b1);
        dst[2] = SoftLight(a2, b2);
    }
}

// The result alpha is al + (1 - al / 255) ab, and each colour moves from base towards layer by t =
// al / ao. For example, al 255 gives ao 255 and t 1, so dst takes the layer's colour.
void BlendOver(BYTE* dst, const BYTE* layer, const BYTE* base, DWORD n)
{
    if (!dst || !layer || !base || n < 1) return;
    static const float kInv255 = 1.0f / 255.0f;  // single precision, as the result alpha is
    for (DWORD i = 0; i < n; i++, dst += 4, layer += 4, base += 4) {
        const int al = layer[3], ab = base[3];
        // With both alphas 0, ao would be 0 and t a division by zero, so the pixel is cleared
        // instead.
        if (al == 0 && ab == 0) {
            dst[0] = dst[1] = dst[2] = dst[3] = 0;
            continue;
        }
        const float ao = (float)(al + (1.0 - al * (double)kInv255) * ab);
        const double t = al / (double)ao;
        const BYTE l0 = layer[0], l1 = layer[1], l2 = layer[2], s0 = base[0], s1 = base[1], s2 = base[2];
        dst[0] = (BYTE)(int)(s0 + (l0 - s0) * t);
        dst[1] = (BYTE)(int)(s1 + (l1 - s1) * t);
        dst[2] = (BYTE)(int)(s2 + (l2 - s2) * t);
        dst[3] = (BYTE)(int)ao;
    }
}

// Moves base towards layer by alpha / 255 of their difference. Integer division truncates towards
// zero, so the step is rounded down in size whether the layer is darker or lighter.
static inline BYTE Composite(int alpha, BYTE layer, BYTE base)
{
    const int diff = (int)CMulTable::Product((BYTE)alpha, layer) - (int)CMulTable::Product((BYTE)alpha, base);
    return (BYTE)(base + diff / 255);
}

// The layer's own alpha is the opacity and the base's alpha is ignored; every result is opaque.
void CompositeLayer(BYTE* dst, const BYTE* layer, const BYTE* base, DWORD n)
{
    if (!dst || !layer || !base || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, layer += 4, base += 4) {
        const int al = layer[3];
        const BYTE l0 = layer[0], l1 = layer[1], l2 = layer[2], s0 = base[0], s1 = base[1], s2 = base[2];
        dst[0] = Composite(al, l0, s0);
        dst[1] = Composite(al, l1, s1);
        dst[2] = Composite(al, l2, s2);
        dst[3] = 255;
    }
}

// Channel 0 fills all four bytes with value. 'B', 'G', 'R' and 'A' pick bytes 0 to 3, and any
// other channel leaves the buffer as it was.
void SetChannel(BYTE* dst, DWORD n, char channel, BYTE value)
{
    if (!dst || n < 1) return;
    int offset;
    switch (channel) {
    case 0:
        for (DWORD i = 0; i < n; i++, dst += 4) dst[0] = dst[1] = dst[2] = dst[3] = value;
        return;
    case 'B': offset = 0; break;
    case 'G': offset = 1; break;
    case 'R': offset = 2; break;
    case 'A': offset = 3; break;
    default: return;
    }
    // The size_t index keeps i * 4 from wrapping in 32 bits when n is large.
    for (DWORD i = 0; i < n; i++) dst[(size_t)i * 4 + offset] = value;
}
