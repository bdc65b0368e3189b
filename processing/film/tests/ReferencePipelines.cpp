// ReferencePipelines.cpp - the reference chains: the film pipelines one step at a time over whole buffers (no
// progress bar).
#include "ReferencePipelines.h"
#include <vector>

namespace {

int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Alpha from the integer average of each pixel's colour bytes.
template <typename Curve> void SetAlphaByAverage(BYTE* p, DWORD n, Curve curve)
{
    // Each pixel is four bytes with alpha last; the average truncates, so colour bytes 10, 20, 30
    // give 20, and only the alpha byte is rewritten with the curve's result.
    for (DWORD i = 0; i < n; i++, p += 4) p[3] = (BYTE)curve((p[0] + p[1] + p[2]) / 3);
}

void Levels(BYTE* dst, const BYTE* src, DWORD n, float gamma, char channel)
{
    // Levels over the full input and output ranges, so only the gamma acts; channel 0 writes all
    // three colour bytes.
    AdjustLevels(dst, src, n, 0, 255, 0, 255, gamma, channel);
}

int Cube(int x)
{
    return x * x * x;
}

}  // namespace

void ReferenceToneSteps(BYTE* dst, const BYTE* src, DWORD n)
{
    // The size is computed in size_t, so n * 4 cannot wrap in DWORD arithmetic where size_t is
    // wider.
    std::vector<BYTE> scratch((size_t)n * 4);
    BYTE* tmp = scratch.data();
    BlendSoftLight(dst, src, src, n);  // soft light of the picture over itself
    BlendOverlay(tmp, src, dst, n);    // overlay at half opacity
    SetChannel(tmp, n, 'A', 128);
    CompositeLayer(dst, tmp, dst, n);
    BlendScreen(tmp, src, src, n);  // the screened picture, levelled, by an alpha from its darkness
    // Dark pixels get a near opaque layer: average 0 gives (16581375 >> 16) + 2 = 255, while
    // average 255 gives 0 + 2 = 2.
    SetAlphaByAverage(tmp, n, [](int avg) { return (Cube(255 - avg) >> 16) + 2; });
    Levels(tmp, tmp, n, 0.8f, 0);
    CompositeLayer(dst, tmp, dst, n);
    BlendMultiply(tmp, src, dst, n);  // multiply at half opacity
    SetChannel(tmp, n, 'A', 128);
    CompositeLayer(dst, tmp, dst, n);
    BlendMultiply(tmp, src, src, n);  // the squared picture by an alpha from its brightness
    SetAlphaByAverage(tmp, n, [](int avg) {
        // Bright pixels get the strong alpha: average 0 lifts to 16, giving (256 >> 8) + 1 = 2,
        // and any average from 239 lifts to 255, giving 254 + 1 = 255.
        const int lifted = avg + 16 < 255 ? avg + 16 : 255;
        return ((lifted * lifted) >> 8) + 1;
    });
    CompositeLayer(dst, tmp, dst, n);
}

void ReferenceColorFilmTone(BYTE* dst, const BYTE* src, DWORD n, float gamma, int portrait)
{
    ReferenceToneSteps(dst, src, n);
    // Each of the three hue bands gains 20 saturation; every pass reads the previous one's output,
    // so a pixel moved into a later band is adjusted again there.
    AdjustHsv(dst, dst, n, 0, 20, 0, 45, 75);
    AdjustHsv(dst, dst, n, 0, 20, 0, 105, 135);
    AdjustHsv(dst, dst, n, 0, 20, 0, 165, 195);
    Levels(dst, dst, n, gamma, 0);
    // The non-portrait rows each sum to 100 percent, boosting a channel by 4 while taking 2 from
    // each of the others.
    if (portrait) MixChannels(dst, dst, n, 100, 0, 0, 10, 90, 0, 20, 5, 75);
    else MixChannels(dst, dst, n, 104, -2, -2, -2, 104, -2, -2, -2, 104);
}

void ReferenceReversalFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int portrait)
{
    const float gamma = ExposureGamma(exposure);
    ReferenceColorFilmTone(dst, src, n, gamma, portrait);
    // Negative chroma only desaturates over every hue: chroma -3 gives saturation -15, and the
    // value is held to -100.
    if (chroma < 0) {
        AdjustHsv(dst, dst, n, 0, ClampInt(5 * chroma, -100, 100), 0, 0, 359);
    } else if (chroma > 0) {
        std::vector<BYTE> scratch((size_t)n * 4);
        BYTE* tmp = scratch.data();
        // Positive chroma tones the result a second time at gamma 1.375 and lays that copy over at
        // an opacity of the clamped 10 * chroma (0..100) scaled to 0..255 and truncated, so any
        // chroma from 10 up gives the same strength.
        ReferenceColorFilmTone(tmp, dst, n, 1.375f, portrait);
        SetChannel(tmp, n, 'A', (BYTE)(int)(ClampInt(10 * chroma, -100, 100) * 2.55f));
        CompositeLayer(dst, tmp, dst, n);
    }
}

void ReferenceBWFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int lightPriority, int proofBlack)
{
    std::vector<BYTE> scratch((size_t)n * 4);
    BYTE* tmp = scratch.data();
    // Every row has the same weights, so all three channels of the mix get one grey value, 101
    // percent in total.
    MixChannels(tmp, src, n, 44, 33, 24, 44, 33, 24, 44, 33, 24);
    if (lightPriority) {
        BlendSoftLight(dst, src, tmp, n);
        BlendScreen(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 16);
        BlendOver(dst, tmp, dst, n);
        BlendOverlay(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
        BlendScreen(tmp, src, src, n);
        SetAlphaByAverage(tmp, n, [](int avg) { return (Cube(255 - avg) >> 16) + 2; });
        // Levels keeps gamma only to hundredths, so 0.9 acts as 0.89.
        Levels(tmp, tmp, n, 0.9f, 0);
        CompositeLayer(dst, tmp, dst, n);
        BlendMultiply(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
        BlendMultiply(tmp, src, src, n);
        // Here the squared picture is weighted by brightness: average 255 gives 253 + 2 = 255, and
        // average 0 gives 2.
        SetAlphaByAverage(tmp, n, [](int avg) { return (Cube(avg) >> 16) + 2; });
        CompositeLayer(dst, tmp, dst, n);
    } else {
        BlendSoftLight(dst, src, tmp, n);
        BlendOverlay(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
        BlendScreen(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
    }
    // Grey comes before the exposure levels, so the gamma acts on equal channels.
    ToGrayscale(dst, dst, n);
    Levels(dst, dst, n, ExposureGamma(exposure), 0);
    // Proof black curves the green byte alone, at gamma 1.2.
    if (proofBlack) Levels(dst, dst, n, 1.2f, 'G');
    const int value = ClampInt(5 * chroma, -100, 100);
    // After the grey conversion, chroma moves brightness rather than saturation: chroma 2 gives
    // value +10, and zero skips the pass.
    if (value != 0) AdjustHsv(dst, dst, n, 0, 0, value, 0, 359);
}
