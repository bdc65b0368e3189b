// FilmTone.cpp - the film engine's tone and colour helpers: grey, gamma curves and levels, the channel mixer,
// and the hue/saturation/value conversions with the hue-range adjustment built on them.
#include "FilmEngine.h"
#include "FilmPixel.h"
#include "TbBlendTables.h"
#include <cmath>
#include <cstdlib>

using FilmPixel::Clamp;
using FilmPixel::TruncToByte;

void ToGrayscale(BYTE* dst, const BYTE* src, DWORD n)
{
    if (!dst || !src || n < 1) return;
    for (DWORD i = 0; i < n; i++, dst += 4, src += 4) {
        // The three weighted table entries plus 0.5, then truncated, round the grey to the nearest
        // byte. The alpha byte of dst is not written.
        const double sum =
            (double)LumaTables.blue[src[0]] + (double)LumaTables.red[src[2]] + (double)LumaTables.green[src[1]] + 0.5;
        const BYTE y = (BYTE)(int)sum;
        dst[0] = dst[1] = dst[2] = y;
    }
}

void BuildGammaTable(BYTE* table, float gamma)
{
    if (!table) return;
    if (!(gamma >= 0.1f)) gamma = 0.1f;  // also catches NaN
    if (gamma > 9.99f) gamma = 9.99f;
    const double exponent = 1.0 / gamma;
    // Each entry is 255 (i / 255)^(1 / gamma) rounded: gamma 2 maps 64 to 128 (127.75 + 0.5).
    for (int i = 0; i < 256; i++) table[i] = (BYTE)(int)(std::pow(i * (1.0 / 255), exponent) * 255 + 0.5);
}

void FilmPixel::BuildLevelsLut(BYTE* lut, int low1, int high1, int low2, int high2, float gamma)
{
    low1 = Clamp(low1, 0, 255);
    high1 = Clamp(high1, 0, 255);
    low2 = Clamp(low2, 0, 253);
    high2 = Clamp(high2, 2, 255);
    // The input bounds always end at least 2 apart: low2 200 with high2 150 makes high2 202. The
    // output bounds may cross.
    if (high2 - low2 < 2) high2 = low2 + 2;

    // The gamma is cut to hundredths from its single-precision value widened to double, so 0.9 (stored as
    // 0.8999999762) gives 0.89; the clamp bounds are doubles, so 20 gives 9.99.
    double g = gamma;
    if (!(g >= 0.1)) g = 0.1;
    if (g > 9.99) g = 9.99;
    g = (int)(g * 100) / 100.0;

    BYTE table[256];
    BuildGammaTable(table, (float)g);
    for (int i = 0; i < 256; i++) {
        // The output limits are applied after the curve. When low1 > high1 the second test wins
        // above high1, so every entry ends at low1 or high1.
        if (i < low1) table[i] = (BYTE)low1;
        if (i > high1) table[i] = (BYTE)high1;
    }
    // Input clip and curve in one lookup.
    for (int v = 0; v < 256; v++) lut[v] = table[v < low2 ? 0 : (v > high2 ? 255 : v)];
}

void AdjustLevels(BYTE* dst, const BYTE* src, DWORD n, int low1, int high1, int low2, int high2, float gamma,
                  char channel)
{
    if (!dst || !src || n < 1) return;
    BYTE lut[256];
    FilmPixel::BuildLevelsLut(lut, low1, high1, low2, high2, gamma);
    int only;
    // Channel 0 maps all three colour bytes; 'B', 'G' or 'R' maps that byte only, leaving dst's
    // other bytes unwritten; any other value writes nothing.
    switch (channel) {
    case 0:
        for (DWORD i = 0; i < n; i++, dst += 4, src += 4) {
            const BYTE b = src[0], g = src[1], r = src[2];
            dst[0] = lut[b];
            dst[1] = lut[g];
            dst[2] = lut[r];
        }
        return;
    case 'B': only = 0; break;
    case 'G': only = 1; break;
    case 'R': only = 2; break;
    default: return;
    }
    for (DWORD i = 0; i < n; i++, dst += 4, src += 4) dst[only] = lut[src[only]];
}

FilmPixel::MixTerms::MixTerms(const int* weights)
{
    for (int k = 0; k < 9; k++) {
        const int w = Clamp(weights[k], -200, 200);
        for (int v = 0; v < 256; v++) {
            // The product is an int before scaling: v 255 with w 200 gives 510, held to 255; v 50
            // with w -3 gives -1.5, truncated to -1.
            double x = (v * w) * 0.01;
            if (x < -255) x = -255;
            if (x > 255) x = 255;
            term[k][v] = (int)x;
        }
    }
}

void MixChannels(BYTE* dst, const BYTE* src, DWORD n, int redR, int redG, int redB, int greenR, int greenG, int greenB,
                 int blueR, int blueG, int blueB)
{
    if (!dst || !src || n < 1) return;
    const int weights[9] = {redR, redG, redB, greenR, greenG, greenB, blueR, blueG, blueB};
    const FilmPixel::MixTerms mix(weights);
    for (DWORD i = 0; i < n; i++, dst += 4, src += 4) mix.Apply(dst, src);
}

void RgbToHsv(int* hsv, const BYTE* pixel)
{
    if (!hsv || !pixel) return;
    const int b = pixel[0], g = pixel[1], r = pixel[2];
    const int mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    // Value and saturation are rounded percentages: r 200, g 100, b 50 give value 78 (78.43),
    // saturation 75 (75.5 truncated after adding 0.5), and hue 20.
    hsv[2] = (int)(mx * (100.0 / 255) + 0.5);
    hsv[1] = mx == 0 ? 0 : (int)((mx - mn) * 100 / (double)mx + 0.5);
    // A small spread can round the saturation to 0 (max 255, min 254 gives 0.39 + 0.5), and the
    // hue is then reported as 0.
    if (hsv[1] == 0) {
        hsv[0] = 0;
        return;
    }
    const double d = mx - mn;
    double h;
    if (r == mx) h = (g - b) / d;
    else if (g == mx) h = 2 + (b - r) / d;
    else h = 4 + (r - g) / d;
    h *= 60;
    if (h < 0) h += 360;
    if (h >= 360) h = 0;
    hsv[0] = (int)(h + 0.5);  // hues from 359.5 give 360
}

void HsvToRgb(BYTE* pixel, const int* hsv)
{
    if (!pixel || !hsv) return;
    // Alpha is set before any test, so even a hue above 360, which leaves the colour bytes alone,
    // makes the pixel opaque.
    pixel[3] = 255;
    const int hue = hsv[0], sat = hsv[1], val = hsv[2];
    if (sat == 0) {
        // Grey: the value scaled to a byte, 40 giving 102.
        pixel[0] = pixel[1] = pixel[2] = TruncToByte(val * 2.55 + 0.5);
        return;
    }
    const double v = (float)(val / 100.0);  // single precision
    // m is the lowest channel, val (1 - sat / 100) / 100. In each 60-degree sector one channel
    // sits at v, one at m, and one moves linearly between them.
    const double m = val * (1 - sat / 100.0) / 100;
    double r, g, b;
    // A hue on a sector boundary takes the lower sector. Hue 360 gives r = v, g = b = m, the same
    // colour as hue 0.
    if (hue <= 60) {
        r = v;
        g = m + (v - m) * hue / 60;
        b = m;
    } else if (hue <= 120) {
        r = v + (m - v) * (hue - 60) / 60;
        g = v;
        b = m;
    } else if (hue <= 180) {
        r = m;
        g = v;
        b = m + (v - m) * (hue - 120) / 60;
    } else if (hue <= 240) {
        r = m;
        g = v + (m - v) * (hue - 180) / 60;
        b = v;
    } else if (hue <= 300) {
        r = m + (v - m) * (hue - 240) / 60;
        g = m;
        b = v;
    } else if (hue <= 360) {
        r = v;
        g = m;
        b = v + (m - v) * (hue - 300) / 60;
    } else {
        return;  // no such hue: the colour stays
    }
    pixel[0] = TruncToByte(b * 255 + 0.5);
    pixel[1] = TruncToByte(g * 255 + 0.5);
    pixel[2] = TruncToByte(r * 255 + 0.5);
}

FilmPixel::HsvAdjust::HsvAdjust(int hueShift, int saturation, int value, int hueLow, int hueHigh)
{
    m_nShift = Clamp(hueShift, -180, 180);
    m_nSaturation = Clamp(saturation, -100, 100);
    m_nValue = Clamp(value, -100, 100);
    m_nLow = Clamp(hueLow, 0, 359);
    m_nHigh = Clamp(hueHigh, 0, 359);
    if (m_nHigh == m_nLow) {
        m_nHigh = m_nLow + 1;
        if (m_nHigh == 360) m_nHigh = 0;
    }
    // A range that wraps past 0 gets a negative low: 350..10 becomes -10..10, with mid 0 and half
    // 10.
    if (m_nLow > m_nHigh) m_nLow -= 360;
    m_nMid = (m_nLow + m_nHigh) / 2;
    m_nHalf = (m_nHigh - m_nLow) / 2;
}

int FilmPixel::HsvAdjust::WeightStep(int hue) const
{
    // For 45..75 (mid 60, half 15), hues 45 to 75 give 30, 90 gives 15, and 105 or more gives 0.
    // In an odd-width range, the halving leaves 29 at the upper edge.
    return Clamp(m_nHalf - std::abs(m_nMid - hue) + 30, 0, 30);
}

FilmPixel::HsvAdjust::Scale FilmPixel::HsvAdjust::ScaleAt(int hue) const
{
    const double w = WeightStep(hue) / 30.0;
    Scale scale;
    // The shifted hue is truncated and wraps at most once. Exactly 360 stays 360, which HsvToRgb
    // treats like 0.
    scale.hue = (int)(m_nShift * w + hue);
    if (scale.hue < 0) scale.hue += 360;
    if (scale.hue > 360) scale.hue -= 360;  // a shift past 360 wraps round as well
    // At full weight, saturation 20 gives the factor 1.2, so 50 becomes 60; Adjust clamps the
    // result to 0..100.
    scale.saturation = w * m_nSaturation * 0.01 + 1;
    scale.value = w * m_nValue * 0.01 + 1;
    return scale;
}

void FilmPixel::HsvAdjust::Apply(BYTE* dst, const int* hsv) const
{
    int out[3];
    // The scale comes from the pixel's own hue, and HsvToRgb writes all four bytes.
    ScaleAt(hsv[0]).Adjust(out, hsv);
    HsvToRgb(dst, out);
}

void AdjustHsv(BYTE* dst, const BYTE* src, DWORD n, int hueShift, int saturation, int value, int hueLow, int hueHigh)
{
    if (!dst || !src || n < 1) return;
    const FilmPixel::HsvAdjust adjust(hueShift, saturation, value, hueLow, hueHigh);
    for (DWORD i = 0; i < n; i++, dst += 4, src += 4) {
        int hsv[3];
        RgbToHsv(hsv, src);
        // Out of place, pixels outside the range are copied whole; in place they stay as they are.
        if (adjust.Contains(hsv[0])) adjust.Apply(dst, hsv);
        else if (dst != src) dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = src[3];
    }
}
