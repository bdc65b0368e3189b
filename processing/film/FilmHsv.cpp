// FilmHsv.cpp - the tables of CHsvTables and CHsvAdjustByHue, each entry computed by the plain conversions'
// own formulas.
#include "FilmHsv.h"
#include "FilmEngine.h"
#include <cstring>
#ifdef __SSE2__
#include "FilmSse2.h"
#endif

namespace FilmPixel {

const CHsvTables& CHsvTables::Get()
{
    static const CHsvTables tables;
    return tables;
}

CHsvTables::CHsvTables()
{
    // With R = trunc(2^32 / D) + 1 = (2^32 + e) / D, 0 < e <= D, a * R / 2^32 = a / D + a e / (D 2^32), and
    // a e < 2^32 keeps the excess below 1 / D: the truncation is that of a / D. Here a < 2^19 and D <= 510.
    m_aqReciprocal[0] = m_aqReciprocal[1] = 0;  // never used
    for (int divisor = 2; divisor <= 510; divisor++) m_aqReciprocal[divisor] = (1ull << 32) / divisor + 1;

    for (int mx = 0; mx < 256; mx++) m_aValue[mx] = (BYTE)(int)(mx * (100.0 / 255) + 0.5);

    for (int value = 0; value <= 100; value++) {
        m_adTop[value] = (float)(value / 100.0);
        m_abTop[value] = TruncToByte(m_adTop[value] * 255 + 0.5);
        m_abGrey[value] = TruncToByte(value * 2.55 + 0.5);
        for (int sat = 0; sat <= 100; sat++) {
            m_adBottom[sat][value] = value * (1 - sat / 100.0) / 100;
            m_abBottom[sat][value] = TruncToByte(m_adBottom[sat][value] * 255 + 0.5);
        }
    }

    // Bytes blue 0, green 1, red 2. Up to 60 red is v and green rises from m, up to 120 red falls to m, ...
    const struct
    {
        int end;
        BYTE top, bottom, moving, rising;
    } sextants[6] = {{60, 2, 0, 1, 1},  {120, 1, 0, 2, 0}, {180, 1, 2, 0, 1},
                     {240, 0, 2, 1, 0}, {300, 0, 1, 2, 1}, {360, 2, 1, 0, 0}};
    for (int hue = 0, s = 0; hue <= 360; hue++) {
        if (hue > sextants[s].end) s++;
        m_aRamp[hue] = {sextants[s].top, sextants[s].bottom, sextants[s].moving, sextants[s].rising,
                        hue - (sextants[s].end - 60)};
    }
}

int CHsvTables::PlainHue(const BYTE* pixel)
{
    int hsv[3];
    RgbToHsv(hsv, pixel);
    return hsv[0];
}

#ifdef __SSE2__

namespace {

// trunc(numerator / denominator) of four 32-bit lanes below 2^24 (denominators 1..510), by a single-precision
// division: a whole quotient comes out exact, any other lies at least 1/510 from the next whole number, far
// beyond the division's rounding (quotients stay below 2^9). Sets whole where the quotient is a whole number.
inline __m128i DivideFour(__m128i numerator, __m128i denominator, __m128i* whole)
{
    const __m128 q = _mm_div_ps(_mm_cvtepi32_ps(numerator), _mm_cvtepi32_ps(denominator));
    const __m128i truncated = _mm_cvttps_epi32(q);
    if (whole) *whole = _mm_castps_si128(_mm_cmpeq_ps(_mm_cvtepi32_ps(truncated), q));
    return truncated;
}

}  // namespace

void CHsvTables::ToHsvEight(short* hue, short* sat, short* val, const BYTE* eight, DWORD valid) const
{
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const EightHues hues(eight);

    // Value trunc(max * (100 / 255) + 0.5) = floor((200 max + 255) / 510), as no such quotient is a whole
    // number plus a half; floor(x / 510) = floor(floor(x / 2) / 255), and floor(u / 255) is (u * 0x8081) >> 23
    // for u < 65536.
    const __m128i twiceValue = _mm_add_epi16(_mm_mullo_epi16(hues.mx, _mm_set1_epi16(200)), _mm_set1_epi16(255));
    const __m128i value =
        _mm_srli_epi16(_mm_mulhi_epu16(_mm_srli_epi16(twiceValue, 1), _mm_set1_epi16((short)0x8081)), 7);

    // Saturation floor((200 d + max) / (2 max)) (see Saturation), 0 where d = 0.
    const __m128i satTop = _mm_add_epi16(_mm_mullo_epi16(hues.d, _mm_set1_epi16(200)), hues.mx);
    const __m128i satBottom = _mm_max_epi16(_mm_add_epi16(hues.mx, hues.mx), one);
    const __m128i saturation = _mm_andnot_si128(
        _mm_cmpeq_epi16(hues.d, zero),
        _mm_packs_epi32(DivideFour(_mm_unpacklo_epi16(satTop, zero), _mm_unpacklo_epi16(satBottom, zero), nullptr),
                        DivideFour(_mm_unpackhi_epi16(satTop, zero), _mm_unpackhi_epi16(satBottom, zero), nullptr)));

    // Hue floor((120 p + d) / (2 d)), 0 where the saturation is 0; at a whole quotient, the plain hue.
    const __m128i weights = _mm_set_epi16(1, 120, 1, 120, 1, 120, 1, 120);
    const __m128i hueBottom = _mm_max_epi16(_mm_add_epi16(hues.d, hues.d), one);
    __m128i wholeLow, wholeHigh;
    const __m128i hueLow = DivideFour(_mm_madd_epi16(_mm_unpacklo_epi16(hues.p, hues.d), weights),
                                      _mm_unpacklo_epi16(hueBottom, zero), &wholeLow);
    const __m128i hueHigh = DivideFour(_mm_madd_epi16(_mm_unpackhi_epi16(hues.p, hues.d), weights),
                                       _mm_unpackhi_epi16(hueBottom, zero), &wholeHigh);
    const __m128i grey = _mm_cmpeq_epi16(saturation, zero);
    const __m128i rounded = _mm_andnot_si128(grey, _mm_packs_epi32(hueLow, hueHigh));
    const __m128i ties = _mm_andnot_si128(grey, _mm_packs_epi32(wholeLow, wholeHigh));

    _mm_storeu_si128((__m128i*)hue, rounded);
    _mm_storeu_si128((__m128i*)sat, saturation);
    _mm_storeu_si128((__m128i*)val, value);
    int mask = _mm_movemask_epi8(_mm_packs_epi16(ties, zero)) & ((1 << valid) - 1);
    for (; mask != 0; mask &= mask - 1) {
        const int k = __builtin_ctz(mask);
        hue[k] = (short)PlainHue(eight + k * 4);
    }
}

void CHsvTables::ToHsvRun(short* hue, short* sat, short* val, const BYTE* pixels, DWORD n) const
{
    for (DWORD i = 0; i < n; i += 8) {
        if (n - i >= 8) {
            ToHsvEight(hue + i, sat + i, val + i, pixels + (size_t)i * 4, 8);
        } else {
            BYTE last[32] = {};
            memcpy(last, pixels + (size_t)i * 4, (n - i) * 4);
            ToHsvEight(hue + i, sat + i, val + i, last, n - i);
        }
    }
}

#else

void CHsvTables::ToHsvRun(short* hue, short* sat, short* val, const BYTE* pixels, DWORD n) const
{
    for (DWORD i = 0; i < n; i++) {
        int hsv[3];
        ToHsv(hsv, pixels + (size_t)i * 4);
        hue[i] = (short)hsv[0], sat[i] = (short)hsv[1], val[i] = (short)hsv[2];
    }
}

#endif

CHsvAdjustByHue::CHsvAdjustByHue(const HsvAdjust& adjust)
{
    memset(m_abSat, 0, sizeof m_abSat);
    memset(m_abValue, 0, sizeof m_abValue);
    bool built[31] = {};
    for (int hue = 0; hue <= 360; hue++) {
        m_abStep[hue] = kOutside;
        m_anHue[hue] = (short)hue;
        if (!adjust.Contains(hue)) continue;
        const int step = adjust.WeightStep(hue);
        const HsvAdjust::Scale scale = adjust.ScaleAt(hue);
        m_abStep[hue] = (BYTE)step;
        m_anHue[hue] = (short)scale.hue;
        if (built[step]) continue;
        built[step] = true;
        for (int v = 0; v <= 100; v++) {
            const int hsv[3] = {hue, v, v};
            int out[3];
            scale.Adjust(out, hsv);
            m_abSat[step][v] = (BYTE)out[1];
            m_abValue[step][v] = (BYTE)out[2];
        }
    }
}

}  // namespace FilmPixel
