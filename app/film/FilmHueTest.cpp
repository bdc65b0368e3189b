// FilmHueTest.cpp - CHueRangeTest. With max the largest channel, d = max - min and n the difference of the
// other two in RgbToHsv's order, the hue is h = 60 p / d, where p = n (red, n >= 0), n + 6 d (red, n < 0: the
// wrapped hues), n + 2 d (green) or n + 4 d (blue). So 2 d (h + 0.5) = 120 p + d exactly, and the rounded hue
// trunc(h + 0.5) is at least low exactly when 120 p - (2 low - 1) d >= 0, and at most high exactly when
// 120 p - (2 high + 1) d < 0. Where either is 0, h + 0.5 is a whole number and RgbToHsv's own rounding
// decides: such pixels are listed. Pixels whose saturation rounds to 0 have hue 0 and are listed when a range
// holds hue 0.
#include "FilmHueTest.h"
#include "FilmHsv.h"
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace FilmPixel {

CHueRangeTest::CHueRangeTest(const int* lows, const int* highs, int count)
{
    memset(m_abIn, 0, sizeof m_abIn);
    for (int k = 0; k < kMaxRanges; k++) {
        const bool used = k < count;
        for (int lane = 0; lane < 8; lane += 2) {
            m_anLow[k][lane] = m_anHigh[k][lane] = used ? 120 : 0;
            m_anLow[k][lane + 1] = (short)(used ? -(2 * lows[k] - 1) : -1);
            m_anHigh[k][lane + 1] = (short)(used ? -(2 * highs[k] + 1) : 1);
        }
        if (used)
            for (int hue = lows[k]; hue <= highs[k]; hue++) m_abIn[hue] = true;
    }
    for (int lane = 0; lane < 8; lane++) m_anGreyListed[lane] = (short)(m_abIn[0] ? -1 : 0);
}

#ifdef __SSE2__

namespace {

// The mask of the eight pixels at p that may lie in a range (bit i for pixel i).
typedef short Coefficients[8];

inline __m128i Load(const short* lanes) { return _mm_loadu_si128((const __m128i*)lanes); }

// 120 p + c d for eight pixels, (p, d) interleaved in pd[0] (pixels 0..3) and pd[1], with the 32-bit sums held
// to 16 bits (which keeps their sign and zero).
inline __m128i Weigh(const __m128i* pd, const short* coefficients)
{
    const __m128i c = Load(coefficients);
    return _mm_packs_epi32(_mm_madd_epi16(pd[0], c), _mm_madd_epi16(pd[1], c));
}

// The mask of the eight pixels at p that may lie in a range (bit i for pixel i).
inline int SelectEight(const BYTE* p, const Coefficients* lows, const Coefficients* highs, const short* greyListed)
{
    const __m128i low4 = _mm_loadu_si128((const __m128i*)p), high4 = _mm_loadu_si128((const __m128i*)(p + 16));
    const __m128i byteMask = _mm_set1_epi32(0xFF), zero = _mm_setzero_si128();
    // Blue, green and red of the eight pixels as 16-bit lanes.
    const __m128i b = _mm_packs_epi32(_mm_and_si128(low4, byteMask), _mm_and_si128(high4, byteMask));
    const __m128i g = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low4, 8), byteMask),
                                      _mm_and_si128(_mm_srli_epi32(high4, 8), byteMask));
    const __m128i r = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low4, 16), byteMask),
                                      _mm_and_si128(_mm_srli_epi32(high4, 16), byteMask));
    const __m128i mx = _mm_max_epi16(_mm_max_epi16(r, g), b);
    const __m128i d = _mm_sub_epi16(mx, _mm_min_epi16(_mm_min_epi16(r, g), b));

    // p by the maximum (red tested first, then green).
    const __m128i redMax = _mm_cmpeq_epi16(r, mx);
    const __m128i greenMax = _mm_andnot_si128(redMax, _mm_cmpeq_epi16(g, mx));
    const __m128i blueMax = _mm_andnot_si128(_mm_or_si128(redMax, greenMax), _mm_cmpeq_epi16(zero, zero));
    const __m128i n = _mm_or_si128(_mm_or_si128(_mm_and_si128(redMax, _mm_sub_epi16(g, b)),
                                                _mm_and_si128(greenMax, _mm_sub_epi16(b, r))),
                                   _mm_and_si128(blueMax, _mm_sub_epi16(r, g)));
    const __m128i d2 = _mm_add_epi16(d, d), d4 = _mm_add_epi16(d2, d2);
    const __m128i wrapped = _mm_and_si128(redMax, _mm_cmpgt_epi16(zero, n));
    const __m128i offset = _mm_or_si128(_mm_or_si128(_mm_and_si128(greenMax, d2), _mm_and_si128(blueMax, d4)),
                                        _mm_and_si128(wrapped, _mm_add_epi16(d4, d2)));
    const __m128i p16 = _mm_add_epi16(n, offset);
    const __m128i pd[2] = {_mm_unpacklo_epi16(p16, d), _mm_unpackhi_epi16(p16, d)};

    __m128i listed = zero;
    for (int k = 0; k < CHueRangeTest::kMaxRanges; k++) {
        const __m128i fromLow = Weigh(pd, lows[k]), fromHigh = Weigh(pd, highs[k]);
        const __m128i inside = _mm_andnot_si128(_mm_cmpgt_epi16(zero, fromLow), _mm_cmpgt_epi16(zero, fromHigh));
        const __m128i tie = _mm_or_si128(_mm_cmpeq_epi16(fromLow, zero), _mm_cmpeq_epi16(fromHigh, zero));
        listed = _mm_or_si128(listed, _mm_or_si128(inside, tie));
    }
    // Saturation 0 (hue 0): d = 0, or d = 1 with max above 200 (100 d / max + 0.5 < 1).
    const __m128i grey = _mm_or_si128(_mm_cmpeq_epi16(d, zero), _mm_and_si128(_mm_cmpeq_epi16(d, _mm_set1_epi16(1)),
                                                                             _mm_cmpgt_epi16(mx, _mm_set1_epi16(200))));
    listed = _mm_or_si128(_mm_andnot_si128(grey, listed), _mm_and_si128(grey, Load(greyListed)));
    return _mm_movemask_epi8(_mm_packs_epi16(listed, zero)) & 0xFF;
}

}  // namespace

DWORD CHueRangeTest::Select(WORD* listed, const BYTE* pixels, DWORD n) const
{
    DWORD count = 0;
    for (DWORD i = 0; i < n; i += 8) {
        int mask;
        if (n - i >= 8) {
            mask = SelectEight(pixels + (size_t)i * 4, m_anLow, m_anHigh, m_anGreyListed);
        } else {
            BYTE last[32] = {};
            memcpy(last, pixels + (size_t)i * 4, (n - i) * 4);
            mask = SelectEight(last, m_anLow, m_anHigh, m_anGreyListed) & ((1 << (n - i)) - 1);
        }
        for (; mask != 0; mask &= mask - 1) listed[count++] = (WORD)(i + __builtin_ctz(mask));
    }
    return count;
}

#else

// Without SSE2: each pixel's exact hue.
DWORD CHueRangeTest::Select(WORD* listed, const BYTE* pixels, DWORD n) const
{
    const CHsvTables& hsv = CHsvTables::Get();
    DWORD count = 0;
    for (DWORD i = 0; i < n; i++) {
        listed[count] = (WORD)i;
        count += m_abIn[hsv.HueOf(pixels + (size_t)i * 4)];
    }
    return count;
}

#endif

}  // namespace FilmPixel
