// FilmTonePass.cpp - CTonePass. A tile goes through steps 2 to 8 (table lookups, then the layering arithmetic
// four pixels at a time with SSE2), then only its pixels whose hue lies in one of the three hue ranges through
// the hue steps, then through the levels and the mixer; every byte as the step-by-step recipe makes it.
#include "FilmTonePass.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace FilmPixel {

namespace {

const int kPortraitWeights[9] = {100, 0, 0, 10, 90, 0, 20, 5, 75};
const int kStandardWeights[9] = {104, -2, -2, -2, 104, -2, -2, -2, 104};

int Cube(int x) { return x * x * x; }

// max - min of a pixel's colour bytes.
inline int Spread(const BYTE* p)
{
    const int b = p[0], g = p[1], r = p[2];
    const int mx = b > g ? (b > r ? b : r) : (g > r ? g : r), mn = b < g ? (b < r ? b : r) : (g < r ? g : r);
    return mx - mn;
}

#ifdef __SSE2__
// Composite(alpha, layer, base) of the three colour lanes of two pixels, with the alpha in the base's fourth
// lane: base + trunc(alpha (layer - base) / 255), from the magnitude |alpha (layer - base)| <= 65025, whose
// floor(u / 255) is (u * 0x8081) >> 23 for every u < 65536.
inline __m128i CompositeTwo(__m128i layer, __m128i base)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(base, 0xFF), 0xFF);
    const __m128i delta = _mm_sub_epi16(layer, base);
    const __m128i sign = _mm_srai_epi16(delta, 15);
    const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(delta, sign), sign);
    const __m128i product = _mm_mullo_epi16(alpha, magnitude);
    const __m128i quotient = _mm_srli_epi16(_mm_mulhi_epu16(product, _mm_set1_epi16((short)0x8081)), 7);
    return _mm_add_epi16(base, _mm_sub_epi16(_mm_xor_si128(quotient, sign), sign));
}

// multiply(s, s) = (s * s) >> 8 of 16-bit lanes.
inline __m128i SquareTwo(__m128i s) { return _mm_srli_epi16(_mm_mullo_epi16(s, s), 8); }
#endif

}  // namespace

const int CTonePass::kHueLows[3] = {45, 105, 165}, CTonePass::kHueHighs[3] = {75, 135, 195};

CTonePass::CTonePass(float gamma, int portrait)
    : m_hueTest(kHueLows, kHueHighs, 3),
      m_hueSteps{CHsvAdjustByHue(HsvAdjust(0, 20, 0, kHueLows[0], kHueHighs[0])),
                 CHsvAdjustByHue(HsvAdjust(0, 20, 0, kHueLows[1], kHueHighs[1])),
                 CHsvAdjustByHue(HsvAdjust(0, 20, 0, kHueLows[2], kHueHighs[2]))},
      m_hsv(CHsvTables::Get())
{
    BYTE levels08[256], step3[256], screen[256];
    BuildLevelsLut(levels08, 0, 255, 0, 255, 0.8f);
    for (int v = 0; v < 256; v++) {
        const BYTE s = (BYTE)v;
        const BYTE soft = SoftLight(s, s);                    // step 2
        step3[v] = Composite(128, Overlay(s, soft), soft);     // step 3
        screen[v] = Screen(s, s);
        m_aSquare[v] = Multiply(s, s);
        m_anAverages[v] = (DWORD)(screen[v] + (m_aSquare[v] << 10));
        m_aScreenAlpha[v] = (BYTE)((Cube(255 - v) >> 16) + 2);
        const int lifted = v + 16 < 255 ? v + 16 : 255;
        m_aSquareAlpha[v] = (BYTE)(((lifted * lifted) >> 8) + 1);
    }
    for (int avg = 0; avg < 256; avg++) {
        for (int v = 0; v < 256; v++) {
            const BYTE s = (BYTE)v;
            const BYTE step5 = Composite(m_aScreenAlpha[avg], levels08[screen[v]], step3[v]);
            m_aStep6[avg][v] = Composite(128, Multiply(s, step5), step5);
        }
    }

    for (int hue = 0; hue <= 360; hue++) {
        m_abHueStep[hue] = kNoHueStep;
        for (int k = 0; k < 3; k++)
            if (m_hueSteps[k].Contains(hue)) m_abHueStep[hue] = (BYTE)k;
    }

    BYTE levels[256];
    BuildLevelsLut(levels, 0, 255, 0, 255, gamma);
    const MixTerms mix(portrait ? kPortraitWeights : kStandardWeights);
    for (int k = 0; k < 9; k++) {
        const bool readsNewByte = k == 3 || k == 6 || k == 7;
        for (int v = 0; v < 256; v++) m_anMix[k][v] = mix.term[k][readsNewByte ? v : levels[v]];
    }
    for (int sum = -765; sum <= 765; sum++) m_abClamp[sum + 765] = (BYTE)Clamp(sum, 0, 255);
}

// Steps 2 to 8: per pixel the lookups (dst after step 6 and the alpha of step 7, as the four bytes of a
// pixel), then step 8 layering multiply(s, s) over them.
void CTonePass::ToneTile(BYTE* dst, const BYTE* src, DWORD n) const
{
    BYTE step6[kTile * 4];
    for (DWORD i = 0; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        const BYTE s0 = s[0], s1 = s[1], s2 = s[2];
        const DWORD sums = m_anAverages[s0] + m_anAverages[s1] + m_anAverages[s2];
        const BYTE* row = m_aStep6[(sums & 1023) / 3];
        BYTE* p = step6 + (size_t)i * 4;
        p[0] = row[s0], p[1] = row[s1], p[2] = row[s2], p[3] = m_aSquareAlpha[(sums >> 10) / 3];
    }
    DWORD i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32((int)0xFF000000);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128((const __m128i*)(src + (size_t)i * 4));
        const __m128i base = _mm_loadu_si128((const __m128i*)(step6 + (size_t)i * 4));
        const __m128i first = CompositeTwo(SquareTwo(_mm_unpacklo_epi8(s, zero)), _mm_unpacklo_epi8(base, zero));
        const __m128i second = CompositeTwo(SquareTwo(_mm_unpackhi_epi8(s, zero)), _mm_unpackhi_epi8(base, zero));
        _mm_storeu_si128((__m128i*)(dst + (size_t)i * 4), _mm_or_si128(_mm_packus_epi16(first, second), opaque));
    }
#endif
    for (; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        const BYTE* p = step6 + (size_t)i * 4;
        BYTE* d = dst + (size_t)i * 4;
        for (int c = 0; c < 3; c++) d[c] = Composite(p[3], m_aSquare[s[c]], p[c]);
        d[3] = 255;
    }
}

// Steps 9 to 11 for a pixel the hue test listed: a pixel changed by one hue range is looked at afresh by the
// next ones (the ranges do not overlap, so at most one of them holds its new hue). A pixel changed by the
// first or second range whose channels end up more than kMaxSpreadToMove apart keeps its hue in no later
// range; the tests check that over every hue, saturation and value those two steps can produce.
void CTonePass::AdjustHues(BYTE* p) const
{
    int hsv[3];
    m_hsv.ToHsv(hsv, p);
    for (int step = m_abHueStep[hsv[0]]; step != kNoHueStep;) {
        m_hueSteps[step].Adjust(hsv);
        m_hsv.ToRgb(p, hsv);
        if (step == 2 || Spread(p) > kMaxSpreadToMove) return;
        const int next = m_abHueStep[m_hsv.HueOf(p)];
        if (next == kNoHueStep || next <= step) return;
        m_hsv.ToHsv(hsv, p);
        step = next;
    }
}

// Steps 12 and 13.
inline void CTonePass::LevelsAndMix(BYTE* p) const
{
    const BYTE b = p[0], g = p[1], r = p[2];
    const BYTE red = m_abClamp[765 + m_anMix[0][r] + m_anMix[1][g] + m_anMix[2][b]];
    const BYTE green = m_abClamp[765 + m_anMix[3][red] + m_anMix[4][g] + m_anMix[5][b]];
    const BYTE blue = m_abClamp[765 + m_anMix[6][red] + m_anMix[7][green] + m_anMix[8][b]];
    p[0] = blue, p[1] = green, p[2] = red;
}

void CTonePass::Run(BYTE* dst, const BYTE* src, DWORD n) const
{
    WORD listed[kTile];
    for (DWORD start = 0; start < n; start += kTile) {
        const DWORD count = n - start < kTile ? n - start : kTile;
        BYTE* const d = dst + (size_t)start * 4;
        ToneTile(d, src + (size_t)start * 4, count);
        const DWORD inRange = m_hueTest.Select(listed, d, count);
        for (DWORD k = 0; k < inRange; k++) AdjustHues(d + (size_t)listed[k] * 4);
        for (DWORD i = 0; i < count; i++) LevelsAndMix(d + (size_t)i * 4);
    }
}

}  // namespace FilmPixel
