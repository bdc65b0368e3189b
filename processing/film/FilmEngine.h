// FilmEngine.h - the film imitation engine: free functions over flat buffers of 32-bit pixels (bytes blue,
// green, red, alpha; row order plays no part), and the two film pipelines built from them.
//
// Every function returns at once, changing nothing, when a buffer pointer is null or the count is below 1.
// Destination and sources may be the same buffer. Unless a function says otherwise only the colour bytes
// (blue, green, red) of the destination are written; its alpha byte keeps what it held.
#pragma once
#include "TbPlatform.h"
#include "FilmProgress.h"

// [SECTION] Blends of two sources (products come from CMulTable)

// Each colour byte = (a * b) >> 8.
void BlendMultiply(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n);
// Each colour byte = 254 - (((255 - a) * (255 - b)) >> 8): two whites give 254, two blacks 0.
void BlendScreen(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n);
// Keyed on b: b < 128 gives (a * b) >> 7, otherwise 255 - (((255 - a) * (255 - b)) >> 7).
void BlendOverlay(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n);
// Soft light with b as the weight: m = a * b / 256, s = 255 - (255 - a)(255 - b) / 256 (exact),
// result = trunc(m + (s - m) * b / 256).
void BlendSoftLight(BYTE* dst, const BYTE* a, const BYTE* b, DWORD n);
// Alpha-over of layer onto base using both alphas; writes all four bytes.
void BlendOver(BYTE* dst, const BYTE* layer, const BYTE* base, DWORD n);
// base + layer alpha * (layer - base) / 255 per colour byte (truncating toward zero); alpha 255.
void CompositeLayer(BYTE* dst, const BYTE* layer, const BYTE* base, DWORD n);
// channel 0: all four bytes = value; 'B', 'G', 'R', 'A': that byte only; any other channel: nothing.
void SetChannel(BYTE* dst, DWORD n, char channel, BYTE value);

// [SECTION] Tone and colour helpers

// Grey from LumaTables (blue + red + green + 0.5, truncated) into the three colour bytes.
void ToGrayscale(BYTE* dst, const BYTE* src, DWORD n);
// table[i] = trunc((i / 255)^(1 / gamma) * 255 + 0.5), gamma clamped to 0.1..9.99; above 1 brightens.
void BuildGammaTable(BYTE* table, float gamma);
// Input clip to low2..high2, gamma curve (cut to hundredths) limited to low1..high1. channel 0 writes blue,
// green and red; 'B', 'G', 'R' only that byte; any other channel nothing.
void AdjustLevels(BYTE* dst, const BYTE* src, DWORD n, int low1, int high1, int low2, int high2, float gamma,
                  char channel);
// Channel mixer with weights in percent (clamped to -200..200), rows red, green, blue. The rows are stored
// one after the other, so in place the green row sees the new red and the blue row the new red and green.
void MixChannels(BYTE* dst, const BYTE* src, DWORD n, int redR, int redG, int redB, int greenR, int greenG, int greenB,
                 int blueR, int blueG, int blueB);
// hsv = hue in degrees (0..360; 360 only for hues from 359.5), saturation and value in percent.
void RgbToHsv(int* hsv, const BYTE* pixel);
// Sets the pixel's alpha to 255 and, unless the hue is above 360, its colour from hsv.
void HsvToRgb(BYTE* pixel, const int* hsv);
// Shifts hue and scales saturation and value (percent) of the pixels whose hue lies in hueLow..hueHigh;
// every other pixel is copied whole.
void AdjustHsv(BYTE* dst, const BYTE* src, DWORD n, int hueShift, int saturation, int value, int hueLow, int hueHigh);

// [SECTION] Film pipelines
//
// They advance the progress bar (null for none) by fixed parts of share and end with it at its starting
// position + share. The caller fills dst with opaque white first; every colour byte of dst is written.
// FALSE when a scratch buffer cannot be allocated: dst and the bar are then untouched.

// The exposure slider (-8..8) as the gamma of the film's levels: 1.25 at 0, 1.0 at -1.
float ExposureGamma(int exposure);
// One colour film tone pass.
BOOL ApplyColorFilmTone(BYTE* dst, const BYTE* src, DWORD n, float gamma, int portrait, CFilmProgress* progress,
                        int share);
// Colour reversal film: exposure -8..8, chroma -10..10.
BOOL ImitateReversalFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int portrait,
                         CFilmProgress* progress, int share);
// Black-and-white film: exposure -8..8, chroma -10..10 (brightness of the result).
BOOL ImitateBWFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int lightPriority, int proofBlack,
                   CFilmProgress* progress, int share);
