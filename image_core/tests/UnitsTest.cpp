// UnitsTest.cpp - rounding and length-unit conversion: every pair of units once, and the rounding rules.
#include <gtest/gtest.h>
#include "TbUnits.h"
#include <climits>

// Halves round toward positive infinity: 7.5 becomes 8 but -7.5 becomes -7, and -1.25 at one
// decimal becomes -1.2 rather than -1.3.
TEST(Units, RoundTo)
{
    struct Case
    {
        double value;
        // Number of decimal places kept; 0 rounds to a whole number.
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {7.5, 0, 8.0}, {-7.5, 0, -7.0}, {0.125, 2, 0.13}, {1.23456, 4, 1.2346}, {2.0, 0, 2.0}, {-1.25, 1, -1.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundTo(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

// Results are rounded up to the next whole pixel, and negative values also round up toward zero:
// 0.1 inch at 72 dpi is 7.2 and gives 8, while -2.5 pixels gives -2. Values beyond the int range
// are clamped to INT_MAX or INT_MIN.
TEST(Units, UnitToPixels)
{
    struct Case
    {
        double value;
        int unit;
        // Not used for pixel input, so the 0 dpi case still yields 11 from 10.2.
        double dpi;
        int pixels;
    };
    const Case cases[] = {
        {1.0, TB_UNIT_CM, 72.0, 29},  // 28.35 rounded up
        {10.0, TB_UNIT_PIXEL, 300.0, 10},
        {10.2, TB_UNIT_PIXEL, 0.0, 11},
        {0.1, TB_UNIT_INCH, 72.0, 8},
        {1.0, TB_UNIT_MM, 300.0, 12},
        {1.0, TB_UNIT_POINT, 72.0, 1},
        {1.0, TB_UNIT_PICA, 72.0, 12},
        {1.5, 9, 72.0, 2},  // an unknown unit counts as pixels
        {-2.5, TB_UNIT_PIXEL, 72.0, -2},
        {1e20, TB_UNIT_INCH, 300.0, INT_MAX},  // typed nonsense stays defined
        {-1e20, TB_UNIT_INCH, 300.0, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitToPixels(c.value, c.unit, c.dpi), c.pixels) << c.value << " in unit " << c.unit;
}

// Only conversions to or from pixels depend on dpi. The others use fixed ratios such as 72 points
// or 6 picas to the inch, so 1 pica is 25.4 / 6 = 4.2333 mm at four decimals.
TEST(Units, ConvertUnit)
{
    // Every pair of units once (rows: from), plus equal and unknown units.
    struct Case
    {
        // The destination comes before the source, matching the order ConvertUnit takes its
        // arguments.
        int to, from;
        double value;
        int decimals;
        double dpi, expected;
    };
    // In the pixel rows, 150 px at 300 dpi is half an inch, so 12.7 mm or 36 points. The last two
    // rows have an unknown unit on one side, and the value comes back unchanged apart from
    // rounding.
    const Case cases[] = {
        {TB_UNIT_INCH, TB_UNIT_PIXEL, 300.0, 3, 300.0, 1.0},
        {TB_UNIT_CM, TB_UNIT_PIXEL, 300.0, 2, 300.0, 2.54},
        {TB_UNIT_MM, TB_UNIT_PIXEL, 150.0, 1, 300.0, 12.7},
        {TB_UNIT_POINT, TB_UNIT_PIXEL, 150.0, 1, 300.0, 36.0},
        {TB_UNIT_PICA, TB_UNIT_PIXEL, 150.0, 1, 300.0, 3.0},
        {TB_UNIT_PIXEL, TB_UNIT_INCH, 2.0, 0, 300.0, 600.0},
        {TB_UNIT_CM, TB_UNIT_INCH, 1.0, 2, 72.0, 2.54},
        {TB_UNIT_MM, TB_UNIT_INCH, 1.0, 1, 72.0, 25.4},
        {TB_UNIT_POINT, TB_UNIT_INCH, 1.0, 0, 72.0, 72.0},
        {TB_UNIT_PICA, TB_UNIT_INCH, 1.0, 0, 72.0, 6.0},
        {TB_UNIT_PIXEL, TB_UNIT_CM, 2.54, 0, 72.0, 72.0},
        {TB_UNIT_INCH, TB_UNIT_CM, 2.54, 4, 72.0, 1.0},
        {TB_UNIT_MM, TB_UNIT_CM, 1.5, 1, 72.0, 15.0},
        {TB_UNIT_POINT, TB_UNIT_CM, 2.54, 2, 72.0, 72.0},
        {TB_UNIT_PICA, TB_UNIT_CM, 2.54, 2, 72.0, 6.0},
        {TB_UNIT_PIXEL, TB_UNIT_MM, 25.4, 0, 300.0, 300.0},
        {TB_UNIT_INCH, TB_UNIT_MM, 254.0, 2, 72.0, 10.0},
        {TB_UNIT_CM, TB_UNIT_MM, 15.0, 1, 72.0, 1.5},
        {TB_UNIT_POINT, TB_UNIT_MM, 25.4, 1, 72.0, 72.0},
        {TB_UNIT_PICA, TB_UNIT_MM, 25.4, 2, 72.0, 6.0},
        {TB_UNIT_PIXEL, TB_UNIT_POINT, 72.0, 0, 300.0, 300.0},
        {TB_UNIT_INCH, TB_UNIT_POINT, 144.0, 2, 72.0, 2.0},
        {TB_UNIT_CM, TB_UNIT_POINT, 72.0, 4, 72.0, 2.54},
        {TB_UNIT_MM, TB_UNIT_POINT, 72.0, 2, 72.0, 25.4},
        {TB_UNIT_PICA, TB_UNIT_POINT, 72.0, 2, 72.0, 6.0},
        {TB_UNIT_PIXEL, TB_UNIT_PICA, 6.0, 0, 300.0, 300.0},
        {TB_UNIT_INCH, TB_UNIT_PICA, 12.0, 2, 72.0, 2.0},
        {TB_UNIT_CM, TB_UNIT_PICA, 6.0, 2, 72.0, 2.54},
        {TB_UNIT_MM, TB_UNIT_PICA, 1.0, 4, 72.0, 4.2333},
        {TB_UNIT_POINT, TB_UNIT_PICA, 2.0, 0, 72.0, 24.0},
        {TB_UNIT_POINT, TB_UNIT_POINT, 12.3456, 2, 72.0, 12.35},
        {TB_UNIT_PIXEL, 9, 3.14159, 2, 300.0, 3.14},
        {9, TB_UNIT_INCH, 3.14159, 3, 300.0, 3.142},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ConvertUnit(c.to, c.from, c.value, c.decimals, c.dpi), c.expected)
            << c.value << " from " << c.from << " to " << c.to;
    }
}
