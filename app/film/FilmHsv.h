// FilmHsv.h - CHsvTables: RgbToHsv and HsvToRgb for the fused film pipelines, giving the very same integers and
// bytes from small tables and integer arithmetic instead of the divisions of the plain conversions; and
// CHsvAdjustByHue, a hue-range adjustment with its per-hue weights worked out once. Internal to the engine.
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
    // = HsvToRgb(pixel, hsv) for hue 0..360, saturation and value 0..100 (the range RgbToHsv gives).
    void ToRgb(BYTE* pixel, const int* hsv) const;

private:
    // Where a hue puts value (v), the bottom m = value * (1 - saturation) and the ramp between them: the byte
    // offsets of the three, whether the ramp rises from m to v, and the hue's step (0..60) along it.
    struct Ramp
    {
        BYTE top, bottom, moving, rising;
        int step;
    };

    CHsvTables();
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

    uint64_t m_aqReciprocal[511];   // trunc(2^32 / divisor) + 1
    BYTE m_aValue[256];             // trunc(max * (100 / 255) + 0.5)
    Ramp m_aRamp[361];
    double m_adTop[101];            // v = value / 100 in single precision
    BYTE m_abTop[101];              // its byte, and the grey byte trunc(value * 2.55 + 0.5)
    BYTE m_abGrey[101];
    double m_adBottom[101][101];    // m = value * (1 - saturation / 100) / 100, by [saturation][value]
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
    int n, base2;  // base2 = 2 base + 1
    if (r == mx) {
        n = g - b;
        base2 = n < 0 ? 721 : 1;
    } else if (g == mx) {
        n = b - r;
        base2 = 241;
    } else {
        n = r - g;
        base2 = 481;
    }
    const uint32_t twice = (uint32_t)(120 * n + base2 * d);
    const int hue = (int)Divide(twice, 2 * d);
    return (uint32_t)hue * (uint32_t)(2 * d) == twice ? PlainHue(pixel) : hue;
}

// An HsvAdjust worked out per hue: whether each hue 0..360 lies in its range and, if it does, its Scale.
class CHsvAdjustByHue
{
public:
    explicit CHsvAdjustByHue(const HsvAdjust& adjust);
    bool Contains(int hue) const { return m_abIn[hue] != 0; }
    // hsv (whose hue lies in the range) adjusted in place.
    void Adjust(int* hsv) const { m_aScale[hsv[0]].Adjust(hsv, hsv); }

private:
    BYTE m_abIn[361];
    HsvAdjust::Scale m_aScale[361];
};

}  // namespace FilmPixel
