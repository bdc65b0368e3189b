// FilmHueTest.cpp - CHueRangeTest. With the integer form of the hue (FilmSse2.h), 2 d (h + 0.5) = 120 p + d,
// the rounded hue trunc(h + 0.5) is at least low exactly when 120 p - (2 low - 1) d >= 0, and at most high
// exactly when 120 p - (2 high + 1) d < 0. Where either is 0, h + 0.5 is a whole number and RgbToHsv's own
// rounding decides: such pixels are listed. Pixels whose saturation rounds to 0 have hue 0 and are listed when a
// range holds hue 0.
#include "FilmHueTest.h"
#include "FilmHsv.h"
#include <cstring>
#ifdef __SSE2__
#include "FilmSse2.h"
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

typedef short Coefficients[8];

inline __m128i Load(const short* lanes) { return _mm_loadu_si128((const __m128i*)lanes); }

// 120 p + c d for eight pixels, (p, d) interleaved in pd[0] (pixels 0..3) and pd[1], with the 32-bit sums held
// to 16 bits (which keeps their sign and zero).
inline __m128i Weigh(const __m128i* pd, const short* coefficients)
{
    const __m128i c = Load(coefficients);
    return _mm_packs_epi32(_mm_madd_epi16(pd[0], c), _mm_madd_epi16(pd[1], c));
}

// For each mask of eight pixels, the positions of its set bits in order and how many there are.
struct Positions
{
    BYTE index[256][8];
    BYTE count[256];
};

constexpr Positions MakePositions()
{
    Positions positions{};
    for (int mask = 0; mask < 256; mask++) {
        int count = 0;
        for (int bit = 0; bit < 8; bit++)
            if (mask >> bit & 1) positions.index[mask][count++] = (BYTE)bit;
        positions.count[mask] = (BYTE)count;
    }
    return positions;
}

constexpr Positions kPositions = MakePositions();

// The mask of the eight pixels at p that may lie in a range (bit i for pixel i).
inline int SelectEight(const BYTE* p, const Coefficients* lows, const Coefficients* highs, const short* greyListed)
{
    const EightHues hues(p);
    const __m128i zero = _mm_setzero_si128();
    const __m128i pd[2] = {_mm_unpacklo_epi16(hues.p, hues.d), _mm_unpackhi_epi16(hues.p, hues.d)};
    __m128i listed = zero;
    for (int k = 0; k < CHueRangeTest::kMaxRanges; k++) {
        const __m128i fromLow = Weigh(pd, lows[k]), fromHigh = Weigh(pd, highs[k]);
        const __m128i inside = _mm_andnot_si128(_mm_cmpgt_epi16(zero, fromLow), _mm_cmpgt_epi16(zero, fromHigh));
        const __m128i tie = _mm_or_si128(_mm_cmpeq_epi16(fromLow, zero), _mm_cmpeq_epi16(fromHigh, zero));
        listed = _mm_or_si128(listed, _mm_or_si128(inside, tie));
    }
    const __m128i grey = hues.Grey();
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
        // The listed indices without a branch per pixel: all eight slots are written, count moves on by the
        // number listed.
        const __m128i positions = _mm_loadl_epi64((const __m128i*)kPositions.index[mask]);
        const __m128i indices =
            _mm_add_epi16(_mm_unpacklo_epi8(positions, _mm_setzero_si128()), _mm_set1_epi16((short)i));
        _mm_storeu_si128((__m128i*)(listed + count), indices);
        count += kPositions.count[mask];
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
