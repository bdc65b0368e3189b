// TbUnits.h - lengths typed in pixels, inches, centimetres, millimetres, points or picas, converted at an
// image's resolution (dots per inch).
#pragma once

// LengthUnit
enum {
    TB_UNIT_PIXEL = 0,
    TB_UNIT_INCH = 1,
    TB_UNIT_CM = 2,
    TB_UNIT_MM = 3,
    TB_UNIT_POINT = 4,  // 1/72 inch
    TB_UNIT_PICA = 5,   // 1/6 inch
};

// floor(value x 10^decimals + 0.5) / 10^decimals: halves go up (-7.5 gives -7).
double RoundTo(double value, int decimals);
// The length in whole pixels, rounded up; a unit outside 0..5 counts as pixels.
int UnitToPixels(double value, int unit, double dpi);
// value from fromUnit to toUnit, rounded to decimals; equal or unknown units only round.
double ConvertUnit(int toUnit, int fromUnit, double value, int decimals, double dpi);
