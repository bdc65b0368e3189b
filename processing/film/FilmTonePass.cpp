// FilmTonePass.cpp - CTonePass. A tile goes through the tone layers (table lookups, then the layering
// arithmetic four pixels at a time with SSE2), then, with the hues of all its pixels found eight at a time, only
// those whose hue lies in one of the three hue ranges through the hue steps, then through the levels and the
// mixer eight pixels at a time; every byte as the chain of buffer functions makes it, one full pass per step.
#include "FilmTonePass.h"
#include <cstring>
#ifdef __SSE2__
#include "FilmSse2.h"
#endif

namespace FilmPixel {

namespace {

constexpr int kPortraitWeights[9] = {100, 0, 0, 10, 90, 0, 20, 5, 75};
constexpr int kStandardWeights[9] = {104, -2, -2, -2, 104, -2, -2, -2, 104};

// Weights of at most 128 keep every product of a weight and a byte within 16 bits.
constexpr bool FitSixteenBits(const int* weights)
{
    for (int k = 0; k < 9; k++)
        if (weights[k] < -128 || weights[k] > 128) return false;
    return true;
}
static_assert(FitSixteenBits(kPortraitWeights) && FitSixteenBits(kStandardWeights), "mixer weights too large");

int Cube(int x)
{
    return x * x * x;
}

// max - min of a pixel's colour bytes.
inline int Spread(const BYTE* p)
{
    const int b = p[0], g = p[1], r = p[2];
    const int mx = b > g ? (b > r ? b : r) : (g > r ? g : r), mn = b < g ? (b < r ? b : r) : (g < r ? g : r);
    return mx - mn;
}

#ifdef __SSE2__
// The last tone layer for two pixels: multiply(s, s) layered over base, whose fourth lane holds the alpha.
inline __m128i ToneTwo(__m128i s, __m128i base)
{
    return LayerLanes(MultiplyLanes(s, s), base, FourthLane(base));
}

inline __m128i Load(const short* lanes)
{
    return _mm_loadu_si128((const __m128i*)lanes);
}

// The mixer's term trunc(v * w * 0.01) held to -255..255 for eight bytes v and a weight |w| <= 128. In double,
// (v w) * 0.01 truncates to the integer quotient (v w) / 100 for every product there is; that quotient is
// ((v w * 5243) >> 19) + 1 for a negative product, without the + 1 otherwise, over all 16-bit values.
inline __m128i MixTerm(__m128i v, const short* weight)
{
    const __m128i product = _mm_mullo_epi16(v, Load(weight));
    const __m128i quotient =
        _mm_sub_epi16(_mm_srai_epi16(_mm_mulhi_epi16(product, _mm_set1_epi16(5243)), 3), _mm_srai_epi16(product, 15));
    return _mm_min_epi16(_mm_max_epi16(quotient, _mm_set1_epi16(-255)), _mm_set1_epi16(255));
}

// A row's sum of three terms held to 0..255.
inline __m128i MixRow(__m128i a, __m128i b, __m128i c)
{
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(a, b), c);
    return _mm_min_epi16(_mm_max_epi16(sum, _mm_setzero_si128()), _mm_set1_epi16(255));
}
#endif

}  // namespace

const int CTonePass::kHueLows[3] = {45, 105, 165}, CTonePass::kHueHighs[3] = {75, 135, 195};

CTonePass::CTonePass(float gamma, int portrait)
    : m_hueSteps{CHsvAdjustByHue(HsvAdjust(0, 20, 0, kHueLows[0], kHueHighs[0])),
                 CHsvAdjustByHue(HsvAdjust(0, 20, 0, kHueLows[1], kHueHighs[1])),
                 CHsvAdjustByHue(HsvAdjust(0, 20, 0, kHueLows[2], kHueHighs[2]))},
      m_hsv(CHsvTables::Get()), m_mix(portrait ? kPortraitWeights : kStandardWeights)
{
    BYTE levels08[256], overlaid[256], screen[256];
    BuildLevelsLut(levels08, 0, 255, 0, 255, 0.8f);
    for (int v = 0; v < 256; v++) {
        const BYTE s = (BYTE)v;
        const BYTE soft = SoftLight(s, s);                     // soft light of the picture over itself
        overlaid[v] = Composite(128, Overlay(s, soft), soft);  // overlay at half opacity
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
            const BYTE screened = Composite(m_aScreenAlpha[avg], levels08[screen[v]], overlaid[v]);
            m_aMultiplied[avg][v] = Composite(128, Multiply(s, screened), screened);
        }
    }

    for (int hue = 0; hue <= 360; hue++) {
        m_abHueStep[hue] = kNoHueStep;
        for (int k = 0; k < 3; k++)
            if (m_hueSteps[k].Contains(hue)) m_abHueStep[hue] = (BYTE)k;
    }

    BuildLevelsLut(m_abLevels, 0, 255, 0, 255, gamma);
    const int* weights = portrait ? kPortraitWeights : kStandardWeights;
    for (int k = 0; k < 9; k++)
        for (int lane = 0; lane < 8; lane++) m_anWeights[k][lane] = (short)weights[k];
}

// The tone layers: per pixel the lookups (dst after the multiply at half opacity and the squared picture's
// alpha, as the four bytes of a pixel), then multiply(s, s) layered over them by that alpha.
void CTonePass::ToneTile(BYTE* dst, const BYTE* src, DWORD n) const
{
    BYTE multiplied[kTile * 4];
    for (DWORD i = 0; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        const BYTE s0 = s[0], s1 = s[1], s2 = s[2];
        const DWORD sums = m_anAverages[s0] + m_anAverages[s1] + m_anAverages[s2];
        const BYTE* row = m_aMultiplied[(sums & 1023) / 3];
        BYTE* p = multiplied + (size_t)i * 4;
        p[0] = row[s0], p[1] = row[s1], p[2] = row[s2], p[3] = m_aSquareAlpha[(sums >> 10) / 3];
    }
    DWORD i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32((int)0xFF000000);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128((const __m128i*)(src + (size_t)i * 4));
        const __m128i base = _mm_loadu_si128((const __m128i*)(multiplied + (size_t)i * 4));
        const __m128i first = ToneTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(base, zero));
        const __m128i second = ToneTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(base, zero));
        _mm_storeu_si128((__m128i*)(dst + (size_t)i * 4), _mm_or_si128(_mm_packus_epi16(first, second), opaque));
    }
#endif
    for (; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        const BYTE* p = multiplied + (size_t)i * 4;
        BYTE* d = dst + (size_t)i * 4;
        for (int c = 0; c < 3; c++) d[c] = Composite(p[3], m_aSquare[s[c]], p[c]);
        d[3] = 255;
    }
}

// The hue ranges: the hue, saturation and value of every pixel of the tile, then the pixels whose hue lies in a
// range. A pixel changed by one hue range is looked at afresh by the next ones (the ranges do not overlap, so
// at most one of them holds its new hue). A pixel changed by the first or second range whose channels end up more than
// kMaxSpreadToMove apart keeps its hue in no later range; the tests check that over every hue, saturation and
// value those two steps can produce.
void CTonePass::AdjustHues(BYTE* p, DWORD n) const
{
    short hues[kTile + 8], sats[kTile + 8], values[kTile + 8];
    WORD listed[kTile];
    m_hsv.ToHsvRun(hues, sats, values, p, n);
    DWORD count = 0;  // listed without a branch per pixel
    for (DWORD i = 0; i < n; i++) {
        listed[count] = (WORD)i;
        count += m_abHueStep[hues[i]] != kNoHueStep;
    }
    for (DWORD k = 0; k < count; k++) {
        const DWORD i = listed[k];
        BYTE* pixel = p + (size_t)i * 4;
        int hsv[3] = {hues[i], sats[i], values[i]};
        for (int step = m_abHueStep[hsv[0]]; step != kNoHueStep;) {
            m_hueSteps[step].Adjust(hsv, hsv[0], hsv[1], hsv[2]);
            m_hsv.ToRgb(pixel, hsv[0], hsv[1], hsv[2]);
            if (step == 2 || Spread(pixel) > kMaxSpreadToMove) break;
            const int next = m_abHueStep[m_hsv.HueOf(pixel)];
            if (next == kNoHueStep || next <= step) break;
            m_hsv.ToHsv(hsv, pixel);
            step = next;
        }
    }
}

// The levels of the film's gamma and the channel mixer. The mixer works in place: the green row reads the new red, the
// blue row the new red and green. With SSE2 the levelled bytes go to one row of words per channel, and the mixer takes
// eight pixels at a time.
void CTonePass::LevelsAndMixTile(BYTE* p, DWORD n) const
{
#ifdef __SSE2__
    short red[kTile + 8], green[kTile + 8], blue[kTile + 8];
    for (DWORD i = 0; i < n; i++) {
        const BYTE* q = p + (size_t)i * 4;
        blue[i] = m_abLevels[q[0]], green[i] = m_abLevels[q[1]], red[i] = m_abLevels[q[2]];
    }
    for (DWORD i = n; i < n + 8; i++) red[i] = green[i] = blue[i] = 0;  // the last group's unused lanes
    const __m128i opaque = _mm_set1_epi16((short)0xFF00);
    for (DWORD i = 0; i < n; i += 8) {
        const __m128i r = Load(red + i), g = Load(green + i), b = Load(blue + i);
        const __m128i newRed =
            MixRow(MixTerm(r, m_anWeights[0]), MixTerm(g, m_anWeights[1]), MixTerm(b, m_anWeights[2]));
        const __m128i newGreen =
            MixRow(MixTerm(newRed, m_anWeights[3]), MixTerm(g, m_anWeights[4]), MixTerm(b, m_anWeights[5]));
        const __m128i newBlue =
            MixRow(MixTerm(newRed, m_anWeights[6]), MixTerm(newGreen, m_anWeights[7]), MixTerm(b, m_anWeights[8]));
        const __m128i blueGreen = _mm_or_si128(newBlue, _mm_slli_epi16(newGreen, 8));
        const __m128i redAlpha = _mm_or_si128(newRed, opaque);
        const __m128i pixels[2] = {_mm_unpacklo_epi16(blueGreen, redAlpha), _mm_unpackhi_epi16(blueGreen, redAlpha)};
        if (n - i >= 8) memcpy(p + (size_t)i * 4, pixels, 32);
        else memcpy(p + (size_t)i * 4, pixels, (n - i) * 4);
    }
#else
    for (DWORD i = 0; i < n; i++) {
        BYTE* q = p + (size_t)i * 4;
        for (int c = 0; c < 3; c++) q[c] = m_abLevels[q[c]];
        m_mix.Apply(q, q);
    }
#endif
}

void CTonePass::Run(BYTE* dst, const BYTE* src, DWORD n) const
{
    for (DWORD start = 0; start < n; start += kTile) {
        const DWORD count = n - start < kTile ? n - start : kTile;
        BYTE* const d = dst + (size_t)start * 4;
        ToneTile(d, src + (size_t)start * 4, count);
        AdjustHues(d, count);
        LevelsAndMixTile(d, count);
    }
}

}  // namespace FilmPixel
