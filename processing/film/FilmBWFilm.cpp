// FilmBWFilm.cpp - CBWFilm. Over an opaque destination (the film page's case) the alpha-over steps do not depend
// on the pixel, so most of the chain becomes tables; with Light Priority the two layering steps with alphas
// from channel averages are worked four pixels at a time with SSE2. Any other destination alpha takes the
// general path pixel by pixel. Every byte as the chain of buffer functions makes it, one full pass per step.
#include "FilmBWFilm.h"
#include "FilmEngine.h"
#include "TbBlendTables.h"
#ifdef __SSE2__
#include "FilmSse2.h"
#endif

namespace FilmPixel {

namespace {

int Cube(int x)
{
    return x * x * x;
}

// The integer average of a pixel's three colour bytes looked up in a per-channel table.
inline int Average(const BYTE* table, const BYTE* p)
{
    return (table[p[0]] + table[p[1]] + table[p[2]]) / 3;
}

// Every pixel's alpha byte is 255.
bool AllOpaque(const BYTE* p, DWORD n)
{
    BYTE all = 255;
    for (DWORD i = 0; i < n; i++) all &= p[(size_t)i * 4 + 3];
    return all == 255;
}

// trunc(blue + red + green + 0.5) of the LumaTables entries, summed in double: the grey of ToGrayscale.
inline int Grey(const BYTE* p)
{
    return (int)((double)LumaTables.blue[p[0]] + (double)LumaTables.red[p[2]] + (double)LumaTables.green[p[1]] + 0.5);
}

}  // namespace

CBWFilm::CBWFilm(int exposure, int chroma, int lightPriority, int proofBlack) : m_bLightPriority(lightPriority)
{
    const int greyMix[9] = {44, 33, 24, 44, 33, 24, 44, 33, 24};
    const MixTerms mix(greyMix);
    for (int v = 0; v < 256; v++) {
        m_anMix[0][v] = mix.term[2][v];  // blue
        m_anMix[1][v] = mix.term[1][v];  // green
        m_anMix[2][v] = mix.term[0][v];  // red
        const BYTE s = (BYTE)v;
        m_aScreen[v] = Screen(s, s);
        m_aSquare[v] = Multiply(s, s);
        m_aScreenAlpha[v] = (BYTE)((Cube(255 - v) >> 16) + 2);
        m_aSquareAlpha[v] = (BYTE)((Cube(v) >> 16) + 2);
    }
    BYTE levels089[256];
    BuildLevelsLut(levels089, 0, 255, 0, 255, 0.9f);
    for (int v = 0; v < 256; v++) m_aLevels089[v] = levels089[m_aScreen[v]];

    for (int ab = 0; ab < 256; ab++) {
        m_aOver16[ab] = Over(16, ab);
        m_aOver128[ab] = Over(128, ab);
    }

    for (int mixed = 0; mixed < 256; mixed++) {
        for (int v = 0; v < 256; v++) {
            const BYTE s = (BYTE)v;
            BYTE d = SoftLight(s, (BYTE)mixed);
            int alpha = 255;
            if (lightPriority) {
                d = m_aOver16[alpha].Colour(Screen(s, d), d);
                alpha = m_aOver16[alpha].Alpha();
                d = m_aOver128[alpha].Colour(Overlay(s, d), d);
            } else {
                d = m_aOver128[alpha].Colour(Overlay(s, d), d);
                alpha = m_aOver128[alpha].Alpha();
                d = m_aOver128[alpha].Colour(Screen(s, d), d);
                alpha = m_aOver128[alpha].Alpha();
            }
            m_aOpaqueChain[mixed][v] = d;
            m_nOpaqueAlpha = (BYTE)alpha;
            m_aOpaqueMultiply[v][mixed] = m_aOver128[255].Colour(Multiply(s, (BYTE)mixed), (BYTE)mixed);
        }
    }

    BYTE levels[256], proof[256];
    BuildLevelsLut(levels, 0, 255, 0, 255, ExposureGamma(exposure));
    BuildLevelsLut(proof, 0, 255, 0, 255, 1.2f);
    const int value = ChromaPercent(chroma, 5);
    const HsvAdjust brightness(0, 0, value, 0, 359);
    for (int y = 0; y < 256; y++) {
        BYTE p[4] = {levels[y], levels[y], levels[y], 0};
        if (proofBlack) p[1] = proof[p[1]];
        bool opaque = false;
        if (value != 0) {
            int hsv[3];
            RgbToHsv(hsv, p);
            if (brightness.Contains(hsv[0])) brightness.Apply(p, hsv), opaque = true;
        }
        m_aTail[y] = {{p[0], p[1], p[2]}, opaque};
    }
}

void CBWFilm::Apply(BYTE* dst, const BYTE* src) const
{
    const BYTE s[3] = {src[0], src[1], src[2]};
    const int mixed = Clamp(m_anMix[2][s[2]] + m_anMix[1][s[1]] + m_anMix[0][s[0]], 0, 255);
    BYTE d[3];
    int alpha = dst[3];
    if (alpha == 255) {
        const BYTE* chain = m_aOpaqueChain[mixed];
        for (int c = 0; c < 3; c++) d[c] = chain[s[c]];
        if (m_bLightPriority) {
            const BYTE screenAlpha = m_aScreenAlpha[Average(m_aScreen, s)];
            for (int c = 0; c < 3; c++) d[c] = Composite(screenAlpha, m_aLevels089[s[c]], d[c]);
            for (int c = 0; c < 3; c++) d[c] = m_aOpaqueMultiply[s[c]][d[c]];
            const BYTE squareAlpha = m_aSquareAlpha[Average(m_aSquare, s)];
            for (int c = 0; c < 3; c++) d[c] = Composite(squareAlpha, m_aSquare[s[c]], d[c]);
        } else {
            alpha = m_nOpaqueAlpha;
        }
    } else if (m_bLightPriority) {
        for (int c = 0; c < 3; c++) d[c] = SoftLight(s[c], (BYTE)mixed);
        const Over& screenOver = m_aOver16[alpha];
        for (int c = 0; c < 3; c++) d[c] = screenOver.Colour(Screen(s[c], d[c]), d[c]);
        alpha = screenOver.Alpha();
        const Over& overlayOver = m_aOver128[alpha];
        for (int c = 0; c < 3; c++) d[c] = overlayOver.Colour(Overlay(s[c], d[c]), d[c]);
        const BYTE screenAlpha = m_aScreenAlpha[Average(m_aScreen, s)];
        for (int c = 0; c < 3; c++) d[c] = Composite(screenAlpha, m_aLevels089[s[c]], d[c]);
        const Over& multiplyOver = m_aOver128[255];  // over the now opaque dst
        for (int c = 0; c < 3; c++) d[c] = multiplyOver.Colour(Multiply(s[c], d[c]), d[c]);
        const BYTE squareAlpha = m_aSquareAlpha[Average(m_aSquare, s)];
        for (int c = 0; c < 3; c++) d[c] = Composite(squareAlpha, m_aSquare[s[c]], d[c]);
        alpha = 255;
    } else {
        for (int c = 0; c < 3; c++) d[c] = SoftLight(s[c], (BYTE)mixed);
        const Over& overlayOver = m_aOver128[alpha];
        for (int c = 0; c < 3; c++) d[c] = overlayOver.Colour(Overlay(s[c], d[c]), d[c]);
        alpha = overlayOver.Alpha();
        const Over& screenOver = m_aOver128[alpha];
        for (int c = 0; c < 3; c++) d[c] = screenOver.Colour(Screen(s[c], d[c]), d[c]);
        alpha = screenOver.Alpha();
    }

    const Tail& tail = m_aTail[Grey(d)];
    dst[0] = tail.colour[0], dst[1] = tail.colour[1], dst[2] = tail.colour[2];
    dst[3] = tail.opaque ? 255 : (BYTE)alpha;
}

void CBWFilm::PlainOverOpaque(BYTE* dst, const BYTE* src, DWORD n) const
{
    for (DWORD i = 0; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        const BYTE* chain = m_aOpaqueChain[Clamp(m_anMix[2][s[2]] + m_anMix[1][s[1]] + m_anMix[0][s[0]], 0, 255)];
        const BYTE d[3] = {chain[s[0]], chain[s[1]], chain[s[2]]};
        const Tail& tail = m_aTail[Grey(d)];
        BYTE* out = dst + (size_t)i * 4;
        out[0] = tail.colour[0], out[1] = tail.colour[1], out[2] = tail.colour[2];
        out[3] = tail.opaque ? 255 : m_nOpaqueAlpha;
    }
}

#ifdef __SSE2__

void CBWFilm::LightOverOpaque(BYTE* dst, const BYTE* src, DWORD n) const
{
    // The chain up to the overlay as a table, with the alpha of the screened source (from its darkness) in the
    // fourth byte; the levelled screen, with the alpha of the squared source (from its brightness) in its own.
    BYTE bases[kTile * 4], layers[kTile * 4];
    for (DWORD i = 0; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        const BYTE* chain = m_aOpaqueChain[Clamp(m_anMix[2][s[2]] + m_anMix[1][s[1]] + m_anMix[0][s[0]], 0, 255)];
        BYTE* base = bases + (size_t)i * 4;
        BYTE* layer = layers + (size_t)i * 4;
        base[0] = chain[s[0]], base[1] = chain[s[1]], base[2] = chain[s[2]];
        base[3] = m_aScreenAlpha[Average(m_aScreen, s)];
        layer[0] = m_aLevels089[s[0]], layer[1] = m_aLevels089[s[1]], layer[2] = m_aLevels089[s[2]];
        layer[3] = m_aSquareAlpha[Average(m_aSquare, s)];
    }
    // The levelled screen layered over the chain by the screened source's alpha.
    const __m128i zero = _mm_setzero_si128();
    DWORD i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i base = _mm_loadu_si128((const __m128i*)(bases + (size_t)i * 4));
        const __m128i layer = _mm_loadu_si128((const __m128i*)(layers + (size_t)i * 4));
        const __m128i first = _mm_unpacklo_epi8(base, zero), second = _mm_unpackhi_epi8(base, zero);
        const __m128i layered =
            _mm_packus_epi16(LayerLanes(_mm_unpacklo_epi8(layer, zero), first, FourthLane(first)),
                             LayerLanes(_mm_unpackhi_epi8(layer, zero), second, FourthLane(second)));
        _mm_storeu_si128((__m128i*)(bases + (size_t)i * 4), layered);
    }
    for (; i < n; i++) {
        BYTE* base = bases + (size_t)i * 4;
        const BYTE* layer = layers + (size_t)i * 4;
        for (int c = 0; c < 3; c++) base[c] = Composite(base[3], layer[c], base[c]);
    }
    // The multiply of source and chain at half opacity as a table by [s][dst]; the fourth byte takes the squared
    // source's alpha.
    for (i = 0; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        BYTE* base = bases + (size_t)i * 4;
        base[0] = m_aOpaqueMultiply[s[0]][base[0]], base[1] = m_aOpaqueMultiply[s[1]][base[1]];
        base[2] = m_aOpaqueMultiply[s[2]][base[2]], base[3] = layers[(size_t)i * 4 + 3];
    }
    // multiply(s, s) layered over that by its own alpha.
    for (i = 0; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128((const __m128i*)(src + (size_t)i * 4));
        const __m128i base = _mm_loadu_si128((const __m128i*)(bases + (size_t)i * 4));
        const __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
        const __m128i first = _mm_unpacklo_epi8(base, zero), second = _mm_unpackhi_epi8(base, zero);
        const __m128i layered = _mm_packus_epi16(LayerLanes(MultiplyLanes(sLow, sLow), first, FourthLane(first)),
                                                 LayerLanes(MultiplyLanes(sHigh, sHigh), second, FourthLane(second)));
        _mm_storeu_si128((__m128i*)(bases + (size_t)i * 4), layered);
    }
    for (; i < n; i++) {
        const BYTE* s = src + (size_t)i * 4;
        BYTE* base = bases + (size_t)i * 4;
        for (int c = 0; c < 3; c++) base[c] = Composite(base[3], m_aSquare[s[c]], base[c]);
    }
    // The grey and what follows it; the destination stays opaque.
    for (i = 0; i < n; i++) {
        const Tail& tail = m_aTail[Grey(bases + (size_t)i * 4)];
        BYTE* out = dst + (size_t)i * 4;
        out[0] = tail.colour[0], out[1] = tail.colour[1], out[2] = tail.colour[2], out[3] = 255;
    }
}

#endif

void CBWFilm::Run(BYTE* dst, const BYTE* src, DWORD n) const
{
    for (DWORD start = 0; start < n; start += kTile) {
        const DWORD count = n - start < kTile ? n - start : kTile;
        BYTE* const d = dst + (size_t)start * 4;
        const BYTE* const s = src + (size_t)start * 4;
        if (AllOpaque(d, count)) {
            if (!m_bLightPriority) {
                PlainOverOpaque(d, s, count);
                continue;
            }
#ifdef __SSE2__
            LightOverOpaque(d, s, count);
            continue;
#endif
        }
        for (DWORD i = 0; i < count; i++) Apply(d + (size_t)i * 4, s + (size_t)i * 4);
    }
}

}  // namespace FilmPixel
