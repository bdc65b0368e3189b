// FilmBlend.cpp - the film engine's blends of two pixel buffers, layer compositing and channel setting.
// Each pixel is read whole before it is written, so a destination may be one of its sources.
#include "FilmEngine.h"
#include "FilmPixel.h"
#ifdef __SSE2__
#include "FilmSse2.h"
#endif

using namespace FilmPixel;

// The three colour bytes of dst = rule(a, b) per channel.
template <BYTE (*Rule)(BYTE, BYTE)> static void BlendColours(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    // Null pointers or a zero count return before any write; n counts 4-byte pixels, and only the
    // three colour bytes are written, so each alpha byte keeps its value.
    if (!dst || !a || !b || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, a += 4, b += 4) {
        // All six bytes are read before any write, so dst may be the same buffer as a or b without
        // a later channel seeing an already-blended value.
        const BYTE a0 = a[0], a1 = a[1], a2 = a[2], b0 = b[0], b1 = b[1], b2 = b[2];
        dst[0] = Rule(a0, b0);
        dst[1] = Rule(a1, b1);
        dst[2] = Rule(a2, b2);
    }
}

void BlendMultiply(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    BlendColours<Multiply>(dst, a, b, n);
}
void BlendScreen(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    BlendColours<Screen>(dst, a, b, n);
}
void BlendOverlay(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    BlendColours<Overlay>(dst, a, b, n);
}
void BlendSoftLight(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n)
{
    BlendColours<SoftLight>(dst, a, b, n);
}

void BlendOver(BYTE* dst, const BYTE* layer, const BYTE* base, DWORD n)
{
    if (!dst || !layer || !base || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, layer += 4, base += 4) {
        const int al = layer[3], ab = base[3];
        // Two fully transparent pixels give all-zero bytes and are handled before any Over is
        // built.
        if (al == 0 && ab == 0) {
            dst[0] = dst[1] = dst[2] = dst[3] = 0;
            continue;
        }
        // Over is built per pixel from both alphas; it combines each colour pair, and its alpha
        // fills the fourth byte.
        const Over over(al, ab);
        const BYTE l0 = layer[0], l1 = layer[1], l2 = layer[2], s0 = base[0], s1 = base[1], s2 = base[2];
        dst[0] = over.Colour(l0, s0);
        dst[1] = over.Colour(l1, s1);
        dst[2] = over.Colour(l2, s2);
        dst[3] = over.Alpha();
    }
}

void CompositeLayer(BYTE* dst, const BYTE* layer, const BYTE* base, DWORD n)
{
    if (!dst || !layer || !base || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, layer += 4, base += 4) {
        // Only the layer's alpha weights the mix; the base alpha is not read, and every result is
        // opaque.
        const BYTE al = layer[3];
        const BYTE l0 = layer[0], l1 = layer[1], l2 = layer[2], s0 = base[0], s1 = base[1], s2 = base[2];
        dst[0] = Composite(al, l0, s0);
        dst[1] = Composite(al, l1, s1);
        dst[2] = Composite(al, l2, s2);
        dst[3] = 255;
    }
}

void FilmPixel::CompositeRun(BYTE* base, const BYTE* layer, BYTE alpha, DWORD n)
{
    DWORD i = 0;
#ifdef __SSE2__
    // The SSE2 path takes four pixels per pass, widening each half of the 16-byte loads to 16-bit
    // lanes for LayerLanes; packus narrows them back, and OR with 0xFF000000 sets each alpha to
    // 255.
    const __m128i zero = _mm_setzero_si128(), a = _mm_set1_epi16(alpha), opaque = _mm_set1_epi32((int)0xFF000000);
    for (; i + 4 <= n; i += 4) {
        const __m128i b4 = _mm_loadu_si128((const __m128i*)(base + (size_t)i * 4));
        const __m128i l4 = _mm_loadu_si128((const __m128i*)(layer + (size_t)i * 4));
        const __m128i first = LayerLanes(_mm_unpacklo_epi8(l4, zero), _mm_unpacklo_epi8(b4, zero), a);
        const __m128i second = LayerLanes(_mm_unpackhi_epi8(l4, zero), _mm_unpackhi_epi8(b4, zero), a);
        _mm_storeu_si128((__m128i*)(base + (size_t)i * 4), _mm_or_si128(_mm_packus_epi16(first, second), opaque));
    }
#endif
    // The remaining 0..3 pixels (or every pixel without SSE2) go through Composite one channel at
    // a time.
    for (; i < n; i++) {
        BYTE* b = base + (size_t)i * 4;
        const BYTE* l = layer + (size_t)i * 4;
        for (int c = 0; c < 3; c++) b[c] = Composite(alpha, l[c], b[c]);
        b[3] = 255;
    }
}

void SetChannel(BYTE* dst, DWORD n, char channel, BYTE value)
{
    if (!dst || n < 1) return;
    int offset;
    switch (channel) {
    case 0:
        // Channel 0 fills all four bytes, so value 0 gives transparent black.
        for (DWORD i = 0; i < n; i++, dst += 4) dst[0] = dst[1] = dst[2] = dst[3] = value;
        return;
    // Offsets follow the byte order blue 0, green 1, red 2, alpha 3.
    case 'B': offset = 0; break;
    case 'G': offset = 1; break;
    case 'R': offset = 2; break;
    case 'A': offset = 3; break;
    default: return;
    }
    for (DWORD i = 0; i < n; i++) dst[(size_t)i * 4 + offset] = value;
}
