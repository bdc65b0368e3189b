// FilmPipelines.cpp - the two film pipelines (colour reversal and black-and-white) and the colour tone pass
// they share: fixed chains of the engine's buffer functions that advance a progress bar by fixed parts.
#include "FilmEngine.h"
#include <memory>
#include <new>

namespace {

// A scratch pixel buffer that reports a failed allocation instead of throwing.
class CScratch
{
public:
    explicit CScratch(DWORD n)
    {
        if ((size_t)n <= (size_t)-1 / 4) m_pBytes.reset(new (std::nothrow) BYTE[(size_t)n * 4]);
    }
    BYTE* Get() const { return m_pBytes.get(); }

private:
    std::unique_ptr<BYTE[]> m_pBytes;
};

// The progress accounting of one pipeline call: f = share / 100 in single precision, an advance by k moves
// the bar by trunc(f * k), and the end puts the bar at its starting position + share whatever the
// truncations did. Does nothing without a bar.
class CFilmSteps
{
public:
    CFilmSteps(CUProgress* progress, int share)
        : m_pProgress(progress), m_nShare(share), m_fFactor((float)(share * 0.01))
    {
        if (m_pProgress) m_nStart = FilmProgressGetPos(m_pProgress);
    }
    // trunc(f * k), the product formed in double from the single-precision f.
    int Part(int k) const { return (int)((double)m_fFactor * k); }
    void Advance(int k) const
    {
        if (m_pProgress) FilmProgressOffsetPos(m_pProgress, Part(k));
    }
    void Finish() const
    {
        if (m_pProgress) FilmProgressSetPos(m_pProgress, m_nStart + m_nShare);
    }

private:
    CUProgress* m_pProgress;
    int m_nShare;
    float m_fFactor;
    int m_nStart = 0;
};

inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Alpha from the integer average of each pixel's colour bytes: alpha = curve(avg).
template <typename Curve>
void SetAlphaByAverage(BYTE* p, DWORD n, Curve curve)
{
    for (DWORD i = 0; i < n; i++, p += 4) p[3] = (BYTE)curve((p[0] + p[1] + p[2]) / 3);
}

// Levels over the three colour bytes with the full input and output ranges.
inline void Levels(BYTE* dst, const BYTE* src, DWORD n, float gamma, char channel)
{
    AdjustLevels(dst, src, n, 0, 255, 0, 255, gamma, channel);
}

}  // namespace

float ExposureGamma(int exposure)
{
    const int k = ClampInt(exposure, -8, 8) + 1;
    if (k >= 0) return (float)(1 + 0.25 * k);
    if (k >= -4) return (float)(1 + 0.125 * k);
    return (float)(0.5 + 0.0625 * (k + 4));
}

BOOL ApplyColorFilmTone(BYTE* dst, const BYTE* src, DWORD n, float gamma, int portrait, CUProgress* progress,
                        int share)
{
    if (!dst || !src || n < 1) return TRUE;
    CScratch scratch(n);
    BYTE* tmp = scratch.Get();
    if (!tmp) return FALSE;
    CFilmSteps steps(progress, share);
    steps.Advance(5);

    BlendSoftLight(dst, src, src, n);
    steps.Advance(10);

    BlendOverlay(tmp, src, dst, n);
    SetChannel(tmp, n, 'A', 128);
    CompositeLayer(dst, tmp, dst, n);
    steps.Advance(10);

    BlendScreen(tmp, src, src, n);
    SetAlphaByAverage(tmp, n, [](int avg) { return (((255 - avg) * (255 - avg) * (255 - avg)) >> 16) + 2; });
    steps.Advance(10);

    Levels(tmp, tmp, n, 0.8f, 0);
    CompositeLayer(dst, tmp, dst, n);
    steps.Advance(10);

    BlendMultiply(tmp, src, dst, n);
    SetChannel(tmp, n, 'A', 128);
    CompositeLayer(dst, tmp, dst, n);
    steps.Advance(10);

    BlendMultiply(tmp, src, src, n);
    SetAlphaByAverage(tmp, n, [](int avg) {
        const int lifted = avg + 16 < 255 ? avg + 16 : 255;
        return ((lifted * lifted) >> 8) + 1;
    });
    steps.Advance(5);

    CompositeLayer(dst, tmp, dst, n);
    steps.Advance(10);

    // Richer yellows, greens and cyans.
    AdjustHsv(dst, dst, n, 0, 20, 0, 45, 75);
    steps.Advance(5);
    AdjustHsv(dst, dst, n, 0, 20, 0, 105, 135);
    steps.Advance(10);
    AdjustHsv(dst, dst, n, 0, 20, 0, 165, 195);
    steps.Advance(5);

    Levels(dst, dst, n, gamma, 0);
    steps.Advance(5);

    if (portrait) MixChannels(dst, dst, n, 100, 0, 0, 10, 90, 0, 20, 5, 75);
    else MixChannels(dst, dst, n, 104, -2, -2, -2, 104, -2, -2, -2, 104);
    steps.Finish();
    return TRUE;
}

BOOL ImitateReversalFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int portrait,
                         CUProgress* progress, int share)
{
    if (!dst || !src || n < 1) return TRUE;
    CFilmSteps steps(progress, share);
    const float gamma = ExposureGamma(exposure);

    if (chroma < 0) {
        if (!ApplyColorFilmTone(dst, src, n, gamma, portrait, progress, steps.Part(95))) return FALSE;
        AdjustHsv(dst, dst, n, 0, ClampInt(5 * chroma, -100, 100), 0, 0, 359);
    } else if (chroma > 0) {
        // A second tone pass over the first one's result, laid over it with the chroma as opacity.
        const int opacity = ClampInt(10 * chroma, -100, 100);
        const int pass = steps.Part(45);
        if (!ApplyColorFilmTone(dst, src, n, gamma, portrait, progress, pass)) return FALSE;
        CScratch scratch(n);
        BYTE* tmp = scratch.Get();
        if (!tmp) return FALSE;
        steps.Advance(5);
        if (!ApplyColorFilmTone(tmp, dst, n, 1.375f, portrait, progress, pass)) return FALSE;
        // The opacity in single precision, which makes chroma 10 fully opaque (255, where double gives 254).
        SetChannel(tmp, n, 'A', (BYTE)(int)(opacity * 2.55f));
        CompositeLayer(dst, tmp, dst, n);
    } else {
        if (!ApplyColorFilmTone(dst, src, n, gamma, portrait, progress, steps.Part(100))) return FALSE;
    }
    steps.Finish();
    return TRUE;
}

BOOL ImitateBWFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int lightPriority,
                   int proofBlack, CUProgress* progress, int share)
{
    if (!dst || !src || n < 1) return TRUE;
    CScratch scratch(n);
    BYTE* tmp = scratch.Get();
    if (!tmp) return FALSE;
    CFilmSteps steps(progress, share);
    steps.Advance(5);

    MixChannels(tmp, src, n, 44, 33, 24, 44, 33, 24, 44, 33, 24);
    steps.Advance(10);

    if (lightPriority) {
        BlendSoftLight(dst, src, tmp, n);
        steps.Advance(5);

        BlendScreen(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 16);
        BlendOver(dst, tmp, dst, n);
        steps.Advance(10);

        BlendOverlay(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
        steps.Advance(10);

        BlendScreen(tmp, src, src, n);
        SetAlphaByAverage(tmp, n, [](int avg) { return (((255 - avg) * (255 - avg) * (255 - avg)) >> 16) + 2; });
        steps.Advance(10);

        Levels(tmp, tmp, n, 0.9f, 0);
        CompositeLayer(dst, tmp, dst, n);
        steps.Advance(10);

        BlendMultiply(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
        steps.Advance(10);

        BlendMultiply(tmp, src, src, n);
        SetAlphaByAverage(tmp, n, [](int avg) { return ((avg * avg * avg) >> 16) + 2; });
        CompositeLayer(dst, tmp, dst, n);
        steps.Advance(10);
    } else {
        BlendSoftLight(dst, src, tmp, n);
        steps.Advance(15);

        BlendOverlay(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
        steps.Advance(20);

        BlendScreen(tmp, src, dst, n);
        SetChannel(tmp, n, 'A', 128);
        BlendOver(dst, tmp, dst, n);
        steps.Advance(25);
    }

    ToGrayscale(dst, dst, n);
    steps.Advance(10);
    Levels(dst, dst, n, ExposureGamma(exposure), 0);
    steps.Advance(10);
    if (proofBlack) Levels(dst, dst, n, 1.2f, 'G');  // lifts green only
    const int value = ClampInt(5 * chroma, -100, 100);
    if (value != 0) AdjustHsv(dst, dst, n, 0, 0, value, 0, 359);
    steps.Finish();
    return TRUE;
}
