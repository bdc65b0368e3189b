// FilmSse2.h - the film engine's SSE2 building blocks: layering (Composite) and multiply of 16-bit lanes, and
// the integer form of RgbToHsv's hue for eight pixels at a time. Internal to the engine; include only where
// __SSE2__ is defined.
#pragma once
#include "TbPlatform.h"
#include <emmintrin.h>

namespace FilmPixel {

// Composite(alpha, layer, base) of 16-bit lanes: base + trunc(alpha (layer - base) / 255), from the magnitude
// |alpha (layer - base)| <= 65025, whose floor(u / 255) is (u * 0x8081) >> 23 for every u < 65536.
inline __m128i LayerLanes(__m128i layer, __m128i base, __m128i alpha)
{
    const __m128i delta = _mm_sub_epi16(layer, base);
    const __m128i sign = _mm_srai_epi16(delta, 15);
    const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(delta, sign), sign);
    const __m128i product = _mm_mullo_epi16(alpha, magnitude);
    const __m128i quotient = _mm_srli_epi16(_mm_mulhi_epu16(product, _mm_set1_epi16((short)0x8081)), 7);
    return _mm_add_epi16(base, _mm_sub_epi16(_mm_xor_si128(quotient, sign), sign));
}

// The fourth lane of each of two pixels (four lanes each) in all four of its lanes.
inline __m128i FourthLane(__m128i twoPixels)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(twoPixels, 0xFF), 0xFF);
}

// multiply(a, b) = (a * b) >> 8 of 16-bit lanes holding bytes.
inline __m128i MultiplyLanes(__m128i a, __m128i b)
{
    return _mm_srli_epi16(_mm_mullo_epi16(a, b), 8);
}

// The integer form of the hue. With max the largest channel, d = max - min and n the difference of the other
// two in RgbToHsv's order (red tested first, then green), the hue is h = 60 p / d with p = n (red, n >= 0),
// n + 6 d (red, n < 0: the hues RgbToHsv wraps by 360), n + 2 d (green) or n + 4 d (blue). So
// 2 d (h + 0.5) = 120 p + d exactly.
struct EightHues
{
    __m128i mx, d, p;  // 16-bit lanes, one per pixel

    explicit EightHues(const BYTE* pixels)
    {
        const __m128i low4 = _mm_loadu_si128((const __m128i*)pixels);
        const __m128i high4 = _mm_loadu_si128((const __m128i*)(pixels + 16));
        const __m128i byteMask = _mm_set1_epi32(0xFF), zero = _mm_setzero_si128();
        const __m128i b = _mm_packs_epi32(_mm_and_si128(low4, byteMask), _mm_and_si128(high4, byteMask));
        const __m128i g = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low4, 8), byteMask),
                                          _mm_and_si128(_mm_srli_epi32(high4, 8), byteMask));
        const __m128i r = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low4, 16), byteMask),
                                          _mm_and_si128(_mm_srli_epi32(high4, 16), byteMask));
        mx = _mm_max_epi16(_mm_max_epi16(r, g), b);
        d = _mm_sub_epi16(mx, _mm_min_epi16(_mm_min_epi16(r, g), b));

        const __m128i redMax = _mm_cmpeq_epi16(r, mx);
        const __m128i greenMax = _mm_andnot_si128(redMax, _mm_cmpeq_epi16(g, mx));
        const __m128i blueMax = _mm_andnot_si128(_mm_or_si128(redMax, greenMax), _mm_cmpeq_epi16(zero, zero));
        const __m128i n = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(redMax, _mm_sub_epi16(g, b)), _mm_and_si128(greenMax, _mm_sub_epi16(b, r))),
            _mm_and_si128(blueMax, _mm_sub_epi16(r, g)));
        const __m128i d2 = _mm_add_epi16(d, d), d4 = _mm_add_epi16(d2, d2);
        const __m128i wrapped = _mm_and_si128(redMax, _mm_cmpgt_epi16(zero, n));
        const __m128i offset = _mm_or_si128(_mm_or_si128(_mm_and_si128(greenMax, d2), _mm_and_si128(blueMax, d4)),
                                            _mm_and_si128(wrapped, _mm_add_epi16(d4, d2)));
        p = _mm_add_epi16(n, offset);
    }
};

}  // namespace FilmPixel
