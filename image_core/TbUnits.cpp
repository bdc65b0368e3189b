// TbUnits.cpp - length-unit conversion. The factors are written out per pair, as the dialogs have always
// computed them, so that typed values round the same way everywhere.
#include "TbUnits.h"
#include <climits>
#include <cmath>

double RoundTo(double value, int decimals)
{
    // Halves round upwards: RoundTo(1.25, 1) gives 12.5 + 0.5 = 13, so 1.3, while RoundTo(-1.25,
    // 1) gives floor(-12), so -1.2.
    const double scale = pow(10.0, (double)(unsigned)decimals);
    return floor(value * scale + 0.5) / scale;
}

int UnitToPixels(double value, int unit, double dpi)
{
    double pixels;
    switch (unit) {
    case TB_UNIT_INCH: pixels = value * dpi; break;
    // Each factor is the unit's share of an inch: 1/2.54 per centimetre, 1/25.4 per millimetre,
    // 1/72 per point, 1/6 per pica.
    case TB_UNIT_CM: pixels = value * dpi * 0.39370078740157477; break;
    case TB_UNIT_MM: pixels = value * dpi * 0.03937007874015748; break;
    case TB_UNIT_POINT: pixels = value * dpi * 0.013888888888888888; break;
    case TB_UNIT_PICA: pixels = value * dpi * 0.16666666666666666; break;
    default: pixels = value; break;
    }
    // Any fraction counts as a whole pixel: 1.2 inch at 72 dpi is 86.4 and becomes 87.
    pixels = ceil(pixels);
    // Typed values can be anything: keep the conversion to int defined.
    if (!(pixels >= (double)INT_MIN)) return pixels != pixels ? 0 : INT_MIN;
    return pixels > (double)INT_MAX ? INT_MAX : (int)pixels;
}

namespace {

// The value in the target unit; products formed left to right as in the conversion table.
double Convert(int to, int from, double v, double d)
{
    // A pixel source divides by the resolution: 300 pixels at 300 dpi to centimetres is 300 * 2.54
    // / 300 = 2.54.
    switch (from) {
    case TB_UNIT_PIXEL:
        switch (to) {
        case TB_UNIT_INCH: return v / d;
        case TB_UNIT_CM: return v * 2.54 / d;
        case TB_UNIT_MM: return v * 25.4 / d;
        case TB_UNIT_POINT: return v * 72 / d;
        case TB_UNIT_PICA: return v * 6 / d;
        }
        break;
    case TB_UNIT_INCH:
        switch (to) {
        case TB_UNIT_PIXEL: return v * d;
        case TB_UNIT_CM: return v * 2.54;
        case TB_UNIT_MM: return v * 25.4;
        case TB_UNIT_POINT: return v * 72;
        case TB_UNIT_PICA: return v * 6;
        }
        break;
    case TB_UNIT_CM:
        switch (to) {
        // The same factor and order as in UnitToPixels, so a value gives the same pixel count here
        // before rounding as there before ceil.
        case TB_UNIT_PIXEL: return v * d * 0.39370078740157477;
        case TB_UNIT_INCH: return v * 0.39370078740157477;
        case TB_UNIT_MM: return v * 10;
        case TB_UNIT_POINT: return v * 28.346456692913385;
        case TB_UNIT_PICA: return v * 2.3622047244094486;
        }
        break;
    case TB_UNIT_MM:
        switch (to) {
        case TB_UNIT_PIXEL: return v * d * 0.03937007874015748;
        case TB_UNIT_INCH: return v * 0.03937007874015748;
        case TB_UNIT_CM: return v * 0.1;
        case TB_UNIT_POINT: return v * 2.8346456692913384;
        case TB_UNIT_PICA: return v * 0.23622047244094488;
        }
        break;
    case TB_UNIT_POINT:
        switch (to) {
        case TB_UNIT_PIXEL: return v * d * 0.013888888888888888;
        case TB_UNIT_INCH: return v * 0.013888888888888888;
        case TB_UNIT_CM: return v * 0.035277777777777776;
        case TB_UNIT_MM: return v * 0.35277777777777775;
        case TB_UNIT_PICA: return v * 0.08333333333333333;
        }
        break;
    case TB_UNIT_PICA:
        switch (to) {
        case TB_UNIT_PIXEL: return v * d * 0.16666666666666666;
        case TB_UNIT_INCH: return v * 0.16666666666666666;
        case TB_UNIT_CM: return v * 0.42333333333333334;
        case TB_UNIT_MM: return v * 4.2333333333333325;
        case TB_UNIT_POINT: return v * 12;
        }
        break;
    }
    return v;  // equal or unknown units
}

}  // namespace

double ConvertUnit(int toUnit, int fromUnit, double value, int decimals, double dpi)
{
    // The target unit comes before the source unit; Convert's result is rounded to the given
    // number of decimals.
    return RoundTo(Convert(toUnit, fromUnit, value, dpi), decimals);
}
