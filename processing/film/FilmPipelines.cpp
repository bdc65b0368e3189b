// FilmPipelines.cpp - the two film pipelines (colour reversal and black-and-white) and the colour tone pass
// on its own.
//
// Every step of a film works on each pixel alone, so the pipelines take each tile of pixels through all of
// their steps at once (CTonePass, CBWFilm) instead of walking the whole buffer once per step: the per-channel
// parts of the chain become lookup tables prepared once per call, and what mixes the channels (averages, hue,
// grey) is computed per pixel with the same rules as the buffer functions. The result is byte for byte that of
// the chain of buffer functions run one full pass per step; the progress bar receives the same moves, spread
// over the run.
//
// [SECTION] Running a pipeline over the buffer
// [SECTION] The pipelines
#include "FilmEngine.h"
#include "FilmBWFilm.h"
#include "FilmHsv.h"
#include "FilmPixel.h"
#include "FilmProgressScript.h"
#include "FilmTonePass.h"
#include <initializer_list>
#include <memory>
#include <new>

using namespace FilmPixel;

namespace {

// [SECTION] Running a pipeline over the buffer

// Pixels per stretch between two looks at the progress script.
const DWORD kStretch = 1 << 16;

// Works every pixel with kernel(dst, src, count) over stretches of the buffers, playing the script's moves as
// the pixels get done.
template <typename Kernel>
void Run(BYTE* dst, const BYTE* src, DWORD n, CFilmProgressScript& script, const Kernel& kernel)
{
    script.PlayStart();
    for (DWORD done = 0; done < n;) {
        const DWORD count = n - done > kStretch ? kStretch : n - done;
        kernel(dst + (size_t)done * 4, src + (size_t)done * 4, count);
        done += count;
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

template <typename T, typename... Args> std::unique_ptr<T> Make(Args... args)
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

BOOL ApplyColorFilmTone(BYTE* dst, const BYTE* src, DWORD n, float gamma, int portrait, CFilmProgress* progress,
                        int share)
{
    if (!dst || !src || n < 1) return TRUE;
    const std::unique_ptr<CTonePass> pass = Make<CTonePass>(gamma, portrait);
    if (!pass) return FALSE;
    CFilmProgressScript script(progress);
    WriteTonePass(script, share);
    Run(dst, src, n, script, [&](BYTE* d, const BYTE* s, DWORD count) { pass->Run(d, s, count); });
    return TRUE;
}

BOOL ImitateReversalFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int portrait,
                         CFilmProgress* progress, int share)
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
        const CHsvAdjustByHue paler(HsvAdjust(0, ChromaPercent(chroma, 5), 0, 0, 359));
        const CHsvTables& hsvTables = CHsvTables::Get();
        Run(dst, src, n, script, [&](BYTE* d, const BYTE* s, DWORD count) {
            const DWORD kTile = CTonePass::kTile;
            short hues[kTile + 8], sats[kTile + 8], values[kTile + 8];
            for (DWORD start = 0; start < count; start += kTile) {
                const DWORD tile = count - start < kTile ? count - start : kTile;
                BYTE* const p = d + (size_t)start * 4;
                pass->Run(p, s + (size_t)start * 4, tile);
                hsvTables.ToHsvRun(hues, sats, values, p, tile);
                for (DWORD i = 0; i < tile; i++) {
                    if (!paler.Contains(hues[i])) continue;
                    int hsv[3];
                    paler.Adjust(hsv, hues[i], sats[i], values[i]);
                    hsvTables.ToRgb(p + (size_t)i * 4, hsv[0], hsv[1], hsv[2]);
                }
            }
        });
    } else if (chroma > 0) {
        // A second tone pass over the first one's result, laid over it with the chroma as opacity (in single
        // precision, which makes chroma 10 fully opaque: 255, where double gives 254).
        const std::unique_ptr<CTonePass> second = Make<CTonePass>(1.375f, portrait);
        if (!second) return FALSE;
        const BYTE opacity = (BYTE)(int)(ChromaPercent(chroma, 10) * 2.55f);
        const int part = script.Part(45);
        WriteTonePass(script, part);
        script.Advance(5);
        WriteTonePass(script, part);
        script.End();
        Run(dst, src, n, script, [&](BYTE* d, const BYTE* s, DWORD count) {
            const DWORD kTile = CTonePass::kTile;
            BYTE richer[kTile * 4];
            for (DWORD start = 0; start < count; start += kTile) {
                const DWORD tile = count - start < kTile ? count - start : kTile;
                BYTE* const first = d + (size_t)start * 4;
                pass->Run(first, s + (size_t)start * 4, tile);
                second->Run(richer, first, tile);
                CompositeRun(first, richer, opacity, tile);
            }
        });
    } else {
        WriteTonePass(script, script.Part(100));
        script.End();
        Run(dst, src, n, script, [&](BYTE* d, const BYTE* s, DWORD count) { pass->Run(d, s, count); });
    }
    return TRUE;
}

BOOL ImitateBWFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int lightPriority, int proofBlack,
                   CFilmProgress* progress, int share)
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
    Run(dst, src, n, script, [&](BYTE* d, const BYTE* s, DWORD count) { film->Run(d, s, count); });
    return TRUE;
}
