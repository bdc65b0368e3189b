// FilmHsv.h - CHsvTables: RgbToHsv and HsvToRgb for the fused film pipelines, giving the very same integers and
// bytes from small tables and integer arithmetic instead of the divisions of the plain conversions (RgbToHsv
// eight pixels at a time with SSE2); and CHsvAdjustByHue, a hue-range adjustment with its results worked out
// per hue, saturation and value. Internal to the engine.
#pragma once
#include "FilmPixel.h"
#include <cstdint>

namespace FilmPixel {

class CHsvTables
{
public:
    // The one set of tables (built on first use; read-only afterwards).
    static const CHsvTables& Get();

    // = RgbToHsv(hsv, pixel).
    void ToHsv(int* hsv, const BYTE* pixel) const
    {
        const int b = pixel[0], g = pixel[1], r = pixel[2];
        const int mx = Max3(b, g, r), d = mx - Min3(b, g, r);
        hsv[2] = m_aValue[mx];
        hsv[1] = d == 0 ? 0 : Saturation(d, mx);
        hsv[0] = hsv[1] == 0 ? 0 : Hue(pixel, b, g, r, mx, d);
    }
    // = the hue of RgbToHsv(hsv, pixel), without its saturation and value.
    int HueOf(const BYTE* pixel) const
    {
        const int b = pixel[0], g = pixel[1], r = pixel[2];
        const int mx = Max3(b, g, r), d = mx - Min3(b, g, r);
        return IsGreyish(d, mx) ? 0 : Hue(pixel, b, g, r, mx, d);
    }
    // RgbToHsv of pixels[0..n) into hue[i], sat[i] and val[i]; the rows hold n rounded up to a multiple of 8.
    void ToHsvRun(short* hue, short* sat, short* val, const BYTE* pixels, DWORD n) const;
    // = HsvToRgb(pixel, {hue, sat, value}) for hue 0..360, saturation and value 0..100 (the range RgbToHsv
    // gives). There the plain conversion's bytes trunc(x * 255 + 0.5) never leave 0..255.
    void ToRgb(BYTE* pixel, int hue, int sat, int value) const
    {
        pixel[3] = 255;
        if (sat == 0) {
            pixel[0] = pixel[1] = pixel[2] = m_abGrey[value];
            return;
        }
        // The ramp as HsvToRgb computes it: from + (to - from) * step / 60, from being m when it rises, else v.
        const Ramp& ramp = m_aRamp[hue];
        const double ends[2] = {m_adTop[value], m_adBottom[sat][value]};  // picked by index: no branch
        const double from = ends[ramp.rising], to = ends[1 - ramp.rising];
        const double moving = from + (to - from) * ramp.step / 60;
        pixel[ramp.top] = m_abTop[value];
        pixel[ramp.bottom] = m_abBottom[sat][value];
        pixel[ramp.moving] = (BYTE)(int)(moving * 255 + 0.5);
    }

private:
    // Where a hue puts value (v), the bottom m = value * (1 - saturation) and the ramp between them: the byte
    // offsets of the three, whether the ramp rises from m to v, and the hue's step (0..60) along it.
    struct Ramp
    {
        BYTE top, bottom, moving, rising;
        int step;
    };

    CHsvTables();
    // RgbToHsv of the first valid of eight pixels (32 bytes) into eight entries of each row.
    void ToHsvEight(short* hue, short* sat, short* val, const BYTE* eight, DWORD valid) const;
    static int Max3(int a, int b, int c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
    static int Min3(int a, int b, int c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }
    // trunc(a / divisor) for 0 <= a < 2^19 and divisor 2..510 (see the tables' constructor).
    uint32_t Divide(uint32_t a, int divisor) const { return (uint32_t)((a * m_aqReciprocal[divisor]) >> 32); }
    // The saturation rounds to 0: 100 d / max + 0.5 < 1.
    static bool IsGreyish(int d, int mx) { return d == 0 || 200 * d < mx; }
    // trunc(d * 100 / max + 0.5) for d >= 1. The quotient is one correctly rounded division and adding 0.5
    // is exact, so it equals trunc((200 d + max) / (2 max)) exactly, ties included.
    int Saturation(int d, int mx) const { return (int)Divide(200 * d + mx, 2 * mx); }
    int Hue(const BYTE* pixel, int b, int g, int r, int mx, int d) const;
    // The hue where the integer rule meets a tie (below): the plain conversion's own arithmetic.
    static int PlainHue(const BYTE* pixel);

    uint64_t m_aqReciprocal[511];  // trunc(2^32 / divisor) + 1
    BYTE m_aValue[256];            // trunc(max * (100 / 255) + 0.5)
    Ramp m_aRamp[361];
    double m_adTop[101];  // v = value / 100 in single precision
    BYTE m_abTop[101];    // its byte, and the grey byte trunc(value * 2.55 + 0.5)
    BYTE m_abGrey[101];
    double m_adBottom[101][101];  // m = value * (1 - saturation / 100) / 100, by [saturation][value]
    BYTE m_abBottom[101][101];
};

// The integer rule of the hue: with max the channel tested first (red, green, blue), n the difference of the
// other two in the formula's order, d = max - min and base 0, 120 or 240 (360 for red with a negative
// difference, which the rule wraps), 2 d (h + 0.5) = 120 n + (2 base + 1) d exactly, so the hue trunc(h + 0.5)
// is that integer divided by 2 d. The plain arithmetic errs by less than 1e-12 and exact values lie at least
// 1/510 from the next integer, unless the quotient is a whole number (h + 0.5 lands exactly on an integer);
// only then may the plain arithmetic fall on either side, and the plain hue is taken.
inline int CHsvTables::Hue(const BYTE* pixel, int b, int g, int r, int mx, int d) const
{
    // Chosen by masks rather than branches: on busy pictures the largest channel changes from pixel to pixel.
    const int redMax = -(r == mx), greenMax = ~redMax & -(g == mx), blueMax = ~(redMax | greenMax);
    const int n = (redMax & (g - b)) | (greenMax & (b - r)) | (blueMax & (r - g));
    const int base2 = 1 + (greenMax & 240) + (blueMax & 480) + (redMax & (n >> 31) & 720);  // 2 base + 1
    const uint32_t twice = (uint32_t)(120 * n + base2 * d);
    const int hue = (int)Divide(twice, 2 * d);
    return (uint32_t)hue * (uint32_t)(2 * d) == twice ? PlainHue(pixel) : hue;
}

// An HsvAdjust worked out per hue: whether each hue 0..360 lies in its range and, if it does, the new hue and
// the new saturation and value by the old ones. The factors of saturation and value depend on the hue's
// weight step (0..30) alone, so there is one pair of byte tables per weight step.
class CHsvAdjustByHue
{
public:
    explicit CHsvAdjustByHue(const HsvAdjust& adjust);
    bool Contains(int hue) const { return m_abStep[hue] != kOutside; }
    // The adjusted hsv of a pixel whose hue lies in the range.
    void Adjust(int* out, int hue, int sat, int value) const
    {
        const int step = m_abStep[hue];
        out[0] = m_anHue[hue];
        out[1] = m_abSat[step][sat];
        out[2] = m_abValue[step][value];
    }

private:
    static const BYTE kOutside = 0xFF;
    BYTE m_abStep[361];  // the hue's weight step, or kOutside
    short m_anHue[361];
    BYTE m_abSat[31][101], m_abValue[31][101];
};

}  // namespace FilmPixel
