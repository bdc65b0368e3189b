// FilmHsv.cpp - the tables of CHsvTables and CHsvAdjustByHue, each entry computed by the plain conversions'
// own formulas.
#include "FilmHsv.h"
#include "FilmEngine.h"

namespace FilmPixel {

const CHsvTables& CHsvTables::Get()
{
    static const CHsvTables tables;
    return tables;
}

CHsvTables::CHsvTables()
{
    // With R = trunc(2^32 / D) + 1 = (2^32 + e) / D, 0 < e <= D, a * R / 2^32 = a / D + a e / (D 2^32), and
    // a e < 2^32 keeps the excess below 1 / D: the truncation is that of a / D. Here a < 2^19 and D <= 510.
    m_aqReciprocal[0] = m_aqReciprocal[1] = 0;  // never used
    for (int divisor = 2; divisor <= 510; divisor++) m_aqReciprocal[divisor] = (1ull << 32) / divisor + 1;

    for (int mx = 0; mx < 256; mx++) m_aValue[mx] = (BYTE)(int)(mx * (100.0 / 255) + 0.5);

    for (int value = 0; value <= 100; value++) {
        m_adTop[value] = (float)(value / 100.0);
        m_abTop[value] = TruncToByte(m_adTop[value] * 255 + 0.5);
        m_abGrey[value] = TruncToByte(value * 2.55 + 0.5);
        for (int sat = 0; sat <= 100; sat++) {
            m_adBottom[sat][value] = value * (1 - sat / 100.0) / 100;
            m_abBottom[sat][value] = TruncToByte(m_adBottom[sat][value] * 255 + 0.5);
        }
    }

    // Bytes blue 0, green 1, red 2. Up to 60 red is v and green rises from m, up to 120 red falls to m, ...
    const struct
    {
        int end;
        BYTE top, bottom, moving, rising;
    } sextants[6] = {{60, 2, 0, 1, 1}, {120, 1, 0, 2, 0}, {180, 1, 2, 0, 1},
                     {240, 0, 2, 1, 0}, {300, 0, 1, 2, 1}, {360, 2, 1, 0, 0}};
    for (int hue = 0, s = 0; hue <= 360; hue++) {
        if (hue > sextants[s].end) s++;
        m_aRamp[hue] = {sextants[s].top, sextants[s].bottom, sextants[s].moving, sextants[s].rising,
                        hue - (sextants[s].end - 60)};
    }
}

int CHsvTables::PlainHue(const BYTE* pixel)
{
    int hsv[3];
    RgbToHsv(hsv, pixel);
    return hsv[0];
}

void CHsvTables::ToRgb(BYTE* pixel, const int* hsv) const
{
    pixel[3] = 255;
    const int hue = hsv[0], sat = hsv[1], value = hsv[2];
    if (sat == 0) {
        pixel[0] = pixel[1] = pixel[2] = m_abGrey[value];
        return;
    }
    // The ramp as HsvToRgb computes it: from + (to - from) * step / 60, from being m when it rises, else v.
    const Ramp& ramp = m_aRamp[hue];
    const double top = m_adTop[value], bottom = m_adBottom[sat][value];
    const double from = ramp.rising ? bottom : top, to = ramp.rising ? top : bottom;
    const double moving = from + (to - from) * ramp.step / 60;
    pixel[ramp.top] = m_abTop[value];
    pixel[ramp.bottom] = m_abBottom[sat][value];
    pixel[ramp.moving] = TruncToByte(moving * 255 + 0.5);
}

CHsvAdjustByHue::CHsvAdjustByHue(const HsvAdjust& adjust)
{
    for (int hue = 0; hue <= 360; hue++) {
        m_abIn[hue] = adjust.Contains(hue);
        m_aScale[hue] = m_abIn[hue] ? adjust.ScaleAt(hue) : HsvAdjust::Scale{hue, 1, 1};
    }
}

}  // namespace FilmPixel
