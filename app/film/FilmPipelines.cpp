// FilmPipelines.cpp - the two film pipelines (colour reversal and black-and-white) and the colour tone pass
// they share.
//
// Every step of the film recipe works on each pixel alone, so the pipelines take each pixel through all of
// their steps at once instead of walking the whole buffer once per step: the per-channel parts of the
// recipe become lookup tables prepared once per call, and what mixes the channels (averages, hue, grey) is
// computed per pixel with the same rules as the buffer functions. The result is byte for byte that of the
// step-by-step recipe; the progress bar receives the same moves, spread over the run.
//
// [SECTION] Colour tone pass tables
// [SECTION] Black-and-white tables
// [SECTION] Running a pipeline over the buffer
// [SECTION] The pipelines
#include "FilmEngine.h"
#include "FilmPixel.h"
#include "FilmProgressScript.h"
#include "TbBlendTables.h"
#include <initializer_list>
#include <memory>
#include <new>

using namespace FilmPixel;

namespace {

int Cube(int x) { return x * x * x; }

// The integer average of a pixel's three colour bytes looked up in a per-channel table.
inline int Average(const BYTE* table, const BYTE* p) { return (table[p[0]] + table[p[1]] + table[p[2]]) / 3; }

// [SECTION] Colour tone pass tables

// One colour tone pass for a given gamma and look. Steps 2 to 8 of the recipe act per channel except for
// two alphas taken from channel averages, so they reduce to tables indexed by the source byte (and by the
// first average); the hue steps, the levels and the mixer follow.
class CTonePass
{
public:
    CTonePass(float gamma, int portrait);
    // One pixel: dst from src (they may be the same pixel). Alpha becomes 255.
    void Apply(BYTE* dst, const BYTE* src) const;

private:
    BYTE m_aScreen[256];         // screen(s, s), whose average gives the alpha of step 4
    BYTE m_aSquare[256];         // multiply(s, s), layered in step 8 with the alpha of step 7
    BYTE m_aScreenAlpha[256];    // step 4's alpha by that average
    BYTE m_aSquareAlpha[256];    // step 7's alpha by that average
    BYTE m_aStep6[256][256];     // dst after step 6, by [step 4's average][s]
    BYTE m_aLevels[256];         // step 12
    MixTerms m_mix;              // step 13
    HsvAdjust m_hsv[3];          // steps 9 to 11
};

const int kPortraitWeights[9] = {100, 0, 0, 10, 90, 0, 20, 5, 75};
const int kStandardWeights[9] = {104, -2, -2, -2, 104, -2, -2, -2, 104};

CTonePass::CTonePass(float gamma, int portrait)
    : m_mix(portrait ? kPortraitWeights : kStandardWeights),
      m_hsv{HsvAdjust(0, 20, 0, 45, 75), HsvAdjust(0, 20, 0, 105, 135), HsvAdjust(0, 20, 0, 165, 195)}
{
    BYTE levels08[256], step3[256];
    BuildLevelsLut(levels08, 0, 255, 0, 255, 0.8f);
    BuildLevelsLut(m_aLevels, 0, 255, 0, 255, gamma);
    for (int v = 0; v < 256; v++) {
        const BYTE s = (BYTE)v;
        const BYTE soft = SoftLight(s, s);                    // step 2
        step3[v] = Composite(128, Overlay(s, soft), soft);     // step 3
        m_aScreen[v] = Screen(s, s);
        m_aSquare[v] = Multiply(s, s);
        m_aScreenAlpha[v] = (BYTE)((Cube(255 - v) >> 16) + 2);
        const int lifted = v + 16 < 255 ? v + 16 : 255;
        m_aSquareAlpha[v] = (BYTE)(((lifted * lifted) >> 8) + 1);
    }
    for (int avg = 0; avg < 256; avg++) {
        for (int v = 0; v < 256; v++) {
            const BYTE s = (BYTE)v;
            const BYTE step5 = Composite(m_aScreenAlpha[avg], levels08[m_aScreen[v]], step3[v]);
            m_aStep6[avg][v] = Composite(128, Multiply(s, step5), step5);
        }
    }
}

void CTonePass::Apply(BYTE* dst, const BYTE* src) const
{
    const BYTE* step6 = m_aStep6[Average(m_aScreen, src)];
    const BYTE squareAlpha = m_aSquareAlpha[Average(m_aSquare, src)];
    BYTE p[4];
    for (int c = 0; c < 3; c++) p[c] = Composite(squareAlpha, m_aSquare[src[c]], step6[src[c]]);  // step 8
    p[3] = 255;

    // Steps 9 to 11: a pixel changed by one hue range is looked at afresh by the next.
    int hsv[3];
    RgbToHsv(hsv, p);
    for (int k = 0; k < 3; k++) {
        if (!m_hsv[k].Contains(hsv[0])) continue;
        m_hsv[k].Apply(p, hsv);
        if (k < 2) RgbToHsv(hsv, p);
    }

    for (int c = 0; c < 3; c++) p[c] = m_aLevels[p[c]];
    m_mix.Apply(p, p);
    dst[0] = p[0], dst[1] = p[1], dst[2] = p[2], dst[3] = p[3];
}

// [SECTION] Black-and-white tables

class CBWFilm
{
public:
    CBWFilm(int exposure, int chroma, int lightPriority, int proofBlack);
    // One pixel: dst from src and dst's own alpha, which the alpha-over steps read.
    void Apply(BYTE* dst, const BYTE* src) const;

private:
    struct Tail
    {
        BYTE colour[3];
        bool opaque;  // the value step wrote the pixel (alpha 255); else the alpha stays
    };

    int m_bLightPriority;
    int m_anMix[3][256];         // the grey mix 0.44 R + 0.33 G + 0.24 B, terms per channel (blue, green, red)
    BYTE m_aScreen[256];         // screen(s, s)
    BYTE m_aSquare[256];         // multiply(s, s)
    BYTE m_aScreenAlpha[256];    // ((255 - avg)^3 >> 16) + 2
    BYTE m_aSquareAlpha[256];    // (avg^3 >> 16) + 2
    BYTE m_aLevels089[256];      // levels of the screened source
    Over m_aOver16[256];         // alpha-over with layer alpha 16 and 128, by the base alpha
    Over m_aOver128[256];
    Tail m_aTail[256];           // from the grey value on: levels, Proof Black, value
    // Over an opaque destination (the film page's case) the alpha-over steps do not depend on the pixel, so
    // the per-channel chain becomes tables: up to the overlay step by [mix value][s] (the whole chain without
    // Light Priority), and the multiply step by [s][dst].
    BYTE m_aOpaqueChain[256][256];
    BYTE m_aOpaqueMultiply[256][256];
    BYTE m_nOpaqueAlpha;         // dst alpha after the chain without Light Priority
};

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
    const int value = Clamp(5 * chroma, -100, 100);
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

    const int grey = (int)((double)LumaTables.blue[d[0]] + (double)LumaTables.red[d[2]] +
                           (double)LumaTables.green[d[1]] + 0.5);
    const Tail& tail = m_aTail[grey];
    dst[0] = tail.colour[0], dst[1] = tail.colour[1], dst[2] = tail.colour[2];
    dst[3] = tail.opaque ? 255 : (BYTE)alpha;
}

// [SECTION] Running a pipeline over the buffer

// Pixels per stretch between two looks at the progress script.
const DWORD kStretch = 1 << 16;

// Works every pixel with kernel(dst pixel, src pixel), playing the script's moves as the pixels get done.
template <typename Kernel>
void Run(BYTE* dst, const BYTE* src, DWORD n, CFilmProgressScript& script, const Kernel& kernel)
{
    script.PlayStart();
    for (DWORD done = 0; done < n;) {
        const DWORD end = n - done > kStretch ? done + kStretch : n;
        for (DWORD i = done; i < end; i++) kernel(dst + (size_t)i * 4, src + (size_t)i * 4);
        done = end;
        script.PlayUpTo(done, n);
    }
    script.PlayAll();
}

// The moves of one colour tone pass: 95 of its 100 points in steps, then the end at start + share.
void WriteTonePass(CFilmProgressScript& script, int share)
{
    script.Begin(share);
    for (int k : {5, 10, 10, 10, 10, 10, 5, 10, 5, 10, 5, 5}) script.Advance(k);
    script.End();
}

template <typename T, typename... Args>
std::unique_ptr<T> Make(Args... args)
{
    return std::unique_ptr<T>(new (std::nothrow) T(args...));
}

}  // namespace

// [SECTION] The pipelines

float ExposureGamma(int exposure)
{
    const int k = Clamp(exposure, -8, 8) + 1;
    if (k >= 0) return (float)(1 + 0.25 * k);
    if (k >= -4) return (float)(1 + 0.125 * k);
    return (float)(0.5 + 0.0625 * (k + 4));
}

BOOL ApplyColorFilmTone(BYTE* dst, const BYTE* src, DWORD n, float gamma, int portrait, CUProgress* progress,
                        int share)
{
    if (!dst || !src || n < 1) return TRUE;
    const std::unique_ptr<CTonePass> pass = Make<CTonePass>(gamma, portrait);
    if (!pass) return FALSE;
    CFilmProgressScript script(progress);
    WriteTonePass(script, share);
    Run(dst, src, n, script, [&](BYTE* d, const BYTE* s) { pass->Apply(d, s); });
    return TRUE;
}

BOOL ImitateReversalFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int portrait,
                         CUProgress* progress, int share)
{
    if (!dst || !src || n < 1) return TRUE;
    const std::unique_ptr<CTonePass> pass = Make<CTonePass>(ExposureGamma(exposure), portrait);
    if (!pass) return FALSE;
    CFilmProgressScript script(progress);
    script.Begin(share);

    if (chroma < 0) {
        // The tone pass, then less saturation over every hue.
        WriteTonePass(script, script.Part(95));
        script.End();
        const HsvAdjust paler(0, Clamp(5 * chroma, -100, 100), 0, 0, 359);
        Run(dst, src, n, script, [&](BYTE* d, const BYTE* s) {
            pass->Apply(d, s);
            int hsv[3];
            RgbToHsv(hsv, d);
            if (paler.Contains(hsv[0])) paler.Apply(d, hsv);
        });
    } else if (chroma > 0) {
        // A second tone pass over the first one's result, laid over it with the chroma as opacity (in single
        // precision, which makes chroma 10 fully opaque: 255, where double gives 254).
        const std::unique_ptr<CTonePass> second = Make<CTonePass>(1.375f, portrait);
        if (!second) return FALSE;
        const BYTE opacity = (BYTE)(int)(Clamp(10 * chroma, -100, 100) * 2.55f);
        const int part = script.Part(45);
        WriteTonePass(script, part);
        script.Advance(5);
        WriteTonePass(script, part);
        script.End();
        Run(dst, src, n, script, [&](BYTE* d, const BYTE* s) {
            BYTE first[4], richer[4];
            pass->Apply(first, s);
            second->Apply(richer, first);
            for (int c = 0; c < 3; c++) d[c] = Composite(opacity, richer[c], first[c]);
            d[3] = 255;
        });
    } else {
        WriteTonePass(script, script.Part(100));
        script.End();
        Run(dst, src, n, script, [&](BYTE* d, const BYTE* s) { pass->Apply(d, s); });
    }
    return TRUE;
}

BOOL ImitateBWFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int lightPriority,
                   int proofBlack, CUProgress* progress, int share)
{
    if (!dst || !src || n < 1) return TRUE;
    const std::unique_ptr<CBWFilm> film = Make<CBWFilm>(exposure, chroma, lightPriority, proofBlack);
    if (!film) return FALSE;
    CFilmProgressScript script(progress);
    script.Begin(share);
    script.Advance(5);
    script.Advance(10);
    if (lightPriority) {
        for (int k : {5, 10, 10, 10, 10, 10, 10}) script.Advance(k);
    } else {
        for (int k : {15, 20, 25}) script.Advance(k);
    }
    script.Advance(10);  // grey
    script.Advance(10);  // levels
    script.End();
    Run(dst, src, n, script, [&](BYTE* d, const BYTE* s) { film->Apply(d, s); });
    return TRUE;
}
