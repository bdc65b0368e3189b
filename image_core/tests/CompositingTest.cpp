// CompositingTest.cpp - the blend rule of each mode, the fill rule, clipping of writes, frames, lines,
// composition of one image onto another (colour key, opacity, grey, outside colour, both clip rectangles),
// scaled composition and flattening over a colour.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include "ImageTestUtil.h"

using tbtest::Make;

namespace {

// One SetPixel case: the mode given to SetBlendMode, the 1 x 1 image's starting pixel, the colour
// written and the pixel expected afterwards.
struct BlendCase
{
    int mode;
    DWORD dst, src, expect;
    const char* why;
};

// Hand-worked values of the blend rule (T = rounded x * y / 255).
const BlendCase kBlendRule[] = {
    {1, 0xFF000000, 0x80FF0000, 0xFF800000, "mode 1 up: 0 + T[255][128] = 128"},
    {1, 0xFFFFFFFF, 0x80000000, 0xFF7F7F7F, "mode 1 down: 255 - T[255][128] = 127"},
    {1, 0xFF102030, 0x4011222D, 0xFF10212F, "mode 1 small moves: T[1][64] = 0, T[2][64] = 1 up, T[3][64] = 1 down"},
    {1, 0x00ABCDEF, 0x00123456, 0xFFABCDEF, "mode 1 alpha 0 only makes the pixel opaque"},
    {1, 0x12345678, 0xFF9ABCDE, 0xFF9ABCDE, "mode 1 opaque source is stored"},
    {2, 0x800000FF, 0x80FF0000, 0xC0AA0055, "mode 2: A = 128 + 128 - 64 = 192, red 170, blue 85"},
    {2, 0x80646464, 0x30000000, 0x98454545, "mode 2 truncates toward zero: 100 - 4800 / 152 = 69"},
    {2, 0x00FFFFFF, 0x00112233, 0x00112233, "mode 2 over alpha 0 stores even a transparent source"},
    {2, 0x80FFFFFF, 0x00112233, 0x80FFFFFF, "mode 2 transparent source over alpha changes nothing"},
    {2, 0xFF000000, 0x80FF0000, 0xFF800000, "mode 2 over an opaque pixel blends as mode 1"},
    {2, 0x80000000, 0xFF010203, 0xFF010203, "mode 2 opaque source is stored"},
    {0, 0xFFFFFFFF, 0x00000000, 0x00000000, "mode 0 stores"},
};

}  // namespace

TEST(Compositing, SetPixelFollowsTheBlendRule)
{
    // Each case starts from its own 1 x 1 image, so rows never feed into one another. In mode 2
    // the result alpha is A = as + ad - T[as][ad], and each channel moves toward the source by (s
    // - d) * as / A. For example, red 0 + 255 * 128 / 192 = 170, and blue 255 - 170 = 85.
    for (const BlendCase& c : kBlendRule) {
        CTbImage img;
        Make(img, 1, 1, {c.dst});
        img.SetBlendMode(c.mode);
        // SetPixel returns TRUE for an in-range pixel even when the blend leaves it unchanged, as
        // in the mode 2 transparent-over-alpha row.
        EXPECT_TRUE(img.SetPixel(0, 0, c.src));
        // Mode 1 adds T[|s - d|][as] to each channel, or subtracts it when s < d, and forces alpha
        // to 255. In the small-moves row, the blue 0x30 toward 0x2D at alpha 64 drops by T[3][64]
        // = 1 to 0x2F.
        EXPECT_EQ(PixelAt(img, 0, 0), c.expect) << c.why;
    }
}

TEST(Compositing, FillRuleDiffersForOpaqueAndTransparentColours)
{
    struct Case
    {
        int mode;
        DWORD dst, colour, expect;
        const char* why;
    };
    const Case cases[] = {
        {1, 0x00ABCDEF, 0x00123456, 0x00ABCDEF, "mode 1: a transparent fill leaves the pixel transparent"},
        {2, 0x80FFFFFF, 0xFF010203, 0xFF010203, "an opaque colour is stored"},
        {2, 0x00FFFFFF, 0x00112233, 0x00112233, "mode 2 transparent over transparent follows the blend rule"},
        {1, 0xFF000000, 0x80FF0000, 0xFF800000, "a semi-transparent colour blends"},
        {2, 0x800000FF, 0x80FF0000, 0xC0AA0055, "mode 2 semi-transparent composites"},
    };
    for (const Case& c : cases) {
        CTbImage img;
        Make(img, 2, 2, {c.dst, c.dst, c.dst, c.dst});
        img.SetBlendMode(c.mode);
        // The fill rule differs from SetPixel in mode 1. There, SetPixel with a fully transparent
        // colour still makes the pixel opaque, while FillRect leaves it as it was.
        img.FillRect(0, 0, 2, 2, c.colour);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(PixelAt(img, x, y), c.expect) << c.why;
    }
}

TEST(Compositing, WritesStayInsideTheClipRectangle)
{
    CTbImage img;
    ASSERT_TRUE(img.CreateFilled(6, 5, 72.0, 0, FALSE));
    img.SetBlendMode(0);
    ASSERT_TRUE(img.SetClipRect(1, 1, 3, 2));  // columns 1..3, rows 1..2
    // Each of these lies just outside the clip rectangle, one to the left, one to the right and
    // one below, and SetPixel reports FALSE for them.
    EXPECT_FALSE(img.SetPixel(0, 1, 9));
    EXPECT_FALSE(img.SetPixel(4, 1, 9));
    EXPECT_FALSE(img.SetPixel(1, 3, 9));
    // Coordinates far outside the image are clipped, so the fill writes 7 over exactly the clip
    // rectangle.
    img.FillRect(-100, -100, 1000, 1000, 7);
    // A RECT's right and bottom are exclusive: bottom 2 covers rows 0 and 1. Inside the clip, only
    // row 1 from column 2 becomes 8.
    RECT r{2, 0, 100, 2};
    img.FillRect(r, 8);
    // A null rectangle writes nothing, which is why no pixel ends up 9.
    img.FillRect(nullptr, 9);
    CTbImage whole;  // a rectangle wider than any 32-bit width still covers the image
    ASSERT_TRUE(whole.CreateFilled(2, 2, 72.0, 0, FALSE));
    whole.FillRect(RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0xFF00FF00);
    EXPECT_EQ(PixelAt(whole, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(whole, 1, 1), 0xFF00FF00u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            DWORD expect = 0;
            if (x >= 1 && x <= 3 && y >= 1 && y <= 2) expect = (x >= 2 && y == 1) ? 8 : 7;
            EXPECT_EQ(PixelAt(img, x, y), expect) << x << "," << y;
        }
    CTbImage empty;
    // An empty image has no pixel to write, so SetPixel returns FALSE.
    EXPECT_FALSE(empty.SetPixel(0, 0, 1));
    empty.FillRect(0, 0, 5, 5, 1);  // nothing to do, no crash
}

TEST(Compositing, FrameOutlineCornersAreWrittenTwice)
{
    CTbImage img;
    ASSERT_TRUE(img.CreateFilled(6, 5, 72.0, 0xFF000000, FALSE));
    // The frame covers columns 1..4 and rows 1..3, and only the two pixels inside the outline get
    // the opaque blue fill. Without a SetBlendMode call, the values follow the mode 1 rule.
    img.DrawFrame(1, 1, 4, 3, 0x80FFFFFF, 0xFF0000FF);
    // Edges: 0 + T[255][128] = 128; corners once more: 128 + T[127][128] = 192.
    const DWORD E = 0xFF808080, C = 0xFFC0C0C0, F = 0xFF0000FF, B = 0xFF000000;
    const DWORD expect[5][6] = {
        {B, B, B, B, B, B}, {B, C, E, E, C, B}, {B, E, F, F, E, B}, {B, C, E, E, C, B}, {B, B, B, B, B, B},
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelAt(img, x, y), expect[y][x]) << x << "," << y;
}

TEST(Compositing, FrameVariants)
{
    struct Case
    {
        int w;
        DWORD outline, fill;
        DWORD expect[3];
        const char* why;
    };
    // A 3-pixel column frame at x = 1 over opaque black, read at column 1, rows 0..2.
    const Case cases[] = {
        {1,
         0x80FFFFFF,
         0xFF0000FF,
         {0xFFE0E0E0, 0xFFC0C0C0, 0xFFE0E0E0},
         "w = 1: no fill; the column is left and right edge, the ends also top and bottom"},
        {1, 0x80FFFFFF, 0x80FFFFFF, {0xFF808080, 0xFF808080, 0xFF808080}, "same colours: every pixel once"},
        {1, 0x00FFFFFF, 0x00FFFFFF, {0xFF000000, 0xFF000000, 0xFF000000}, "same transparent colours: nothing"},
    };
    for (const Case& c : cases) {
        CTbImage img;
        ASSERT_TRUE(img.CreateFilled(3, 3, 72.0, 0xFF000000, FALSE));
        // With w = 1 the middle pixel is written twice, as left and right edge: 0 + 128, then 128
        // + T[127][128] = 192. The end pixels get a third pass as top or bottom edge, 192 +
        // T[63][128] = 224, or 0xE0. A fully transparent colour over opaque black leaves it black.
        img.DrawFrame(1, 0, c.w, 3, c.outline, c.fill);
        for (int y = 0; y < 3; ++y) EXPECT_EQ(PixelAt(img, 1, y), c.expect[y]) << c.why << ", row " << y;
        // The columns on either side stay black, so nothing spills past the frame's width.
        EXPECT_EQ(PixelAt(img, 0, 1), 0xFF000000u) << c.why;
        EXPECT_EQ(PixelAt(img, 2, 1), 0xFF000000u) << c.why;
    }
}

TEST(Compositing, LinesIncludeBothEnds)
{
    struct Case
    {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> points;
    };
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {0, 3, 2, 0, {{0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {2, 2, 2, 2, {{2, 2}}},
        {-2, 0, 1, 0, {{0, 0}, {1, 0}}},  // clipped to the image
    };
    for (const Case& c : cases) {
        CTbImage img;
        ASSERT_TRUE(img.CreateFilled(4, 4, 72.0, 0, FALSE));
        img.SetBlendMode(0);
        // Both endpoints are drawn, and reversing the first case's ends gives the same four
        // pixels. The steep (0, 3) to (2, 0) line places one pixel per row. The last case starts
        // at x = -2, so only columns 0 and 1 are written.
        img.DrawLine(c.x1, c.y1, c.x2, c.y2, 1);
        int count = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) count += PixelAt(img, x, y) == 1;
        // Mode 0 stores the value 1, so counting pixels equal to 1 also catches any extra pixel
        // the line touched.
        EXPECT_EQ(count, (int)c.points.size()) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        for (auto& p : c.points) EXPECT_EQ(PixelAt(img, p.first, p.second), 1u) << p.first << "," << p.second;
    }
}

TEST(Compositing, SourcePixelsArePreparedByKeyOpacityAndGrey)
{
    struct Case
    {
        DWORD pixel;
        DWORD keyLow, keyHigh;
        BYTE keyOpacity, opacity;
        BOOL grey;
        DWORD expect;  // in a store-mode destination that held 0x01010101
        const char* why;
    };
    // A destination that still reads this value was not written.
    const DWORD kUntouched = 0x01010101;
    const Case cases[] = {
        {0xFF102030, 0xFF000000, 0xFFFFFFFF, 0, 100, FALSE, kUntouched, "key 0 skips an opaque pixel"},
        {0x80102030, 0xFF000000, 0xFFFFFFFF, 0, 100, FALSE, 0x80102030, "key range excludes alpha 0x80"},
        {0xFF102030, 0xFF000000, 0xFFFFFFFF, 100, 100, FALSE, 0xFF102030, "key opacity 100 is off"},
        {0xFF102030, 0xFF100000, 0xFF10FFFF, 50, 100, FALSE, 0x80102030, "keyed: (255 x 50 + 50) / 100"},
        {0xFF112030, 0xFF100000, 0xFF10FFFF, 0, 100, FALSE, 0xFF112030, "every byte is tested: red 0x11 > 0x10"},
        {0xFF102030, 0, 0xFFFFFFFF, 100, 50, FALSE, 0x80102030, "opacity 50: (50 x 255 + 50) / 100 = 128"},
        {0xC8102030, 0, 0xFFFFFFFF, 50, 50, FALSE, 0x32102030, "key then opacity: 200 -> 100 -> 50"},
        {0xFF050505, 0, 0, 100, 100, TRUE, 0xFF040404, "grey of (5, 5, 5) is 4"},
        {0x80FF0000, 0, 0, 100, 100, TRUE, 0x804C4C4C, "grey keeps alpha: red 255 weighs 76"},
    };
    for (const Case& c : cases) {
        CTbImage src, dst;
        Make(src, 1, 1, {c.pixel});
        // A pixel is keyed only when each of its four bytes lies between the matching bytes of low
        // and high, alpha included. The keyed pixel's alpha is then scaled by the key opacity,
        // where 0 drops the pixel and 100 leaves it.
        src.SetColorKey(c.keyLow, c.keyHigh, c.keyOpacity);
        // Opacity scales alpha after the key, with rounding, (a * opacity + 50) / 100. For
        // example, a keyed alpha of 200 at key opacity 50 becomes 100, then 50 at opacity 50.
        src.SetOpacity(c.opacity);
        Make(dst, 1, 1, {kUntouched});
        dst.SetBlendMode(0);
        // Mode 0 stores, so the destination shows the prepared source pixel as it is. Grey
        // replaces the three colours with their weighted grey and keeps alpha.
        dst.BlendImage(0, 0, &src, 0, 0, 1, 1, 0, c.grey);
        EXPECT_EQ(PixelAt(dst, 0, 0), c.expect) << c.why;
    }
}

TEST(Compositing, BlendImageMapsOutsideAndHonoursBothClipRectangles)
{
    // Source 3 x 2 with a clip rectangle of its middle column only.
    CTbImage src, dst;
    Make(src, 3, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006});
    ASSERT_TRUE(src.SetClipRect(1, 0, 1, 2));
    ASSERT_TRUE(dst.CreateFilled(5, 4, 72.0, 0xEE, FALSE));
    dst.SetBlendMode(0);
    ASSERT_TRUE(dst.SetClipRect(0, 0, 4, 4));  // column 4 is protected
    // Destination (X, Y) reads source (X - 1, Y - 1); only source column 1, rows 0..1, is readable.
    dst.BlendImage(2, 1, &src, 1, 0, 4, 3, 0xAA, FALSE);
    // The covered destination area is columns 2..5 and rows 1..3. Pixels (2, 1) and (2, 2) read
    // source column 1, rows 0 and 1. Column 3 reads source column 2, outside the source clip, and
    // row 3 reads source row 2, past the source, so both get 0xAA. Column 4 lies outside the
    // destination clip and column 5 past the image.
    const DWORD O = 0xAA, U = 0xEE;
    const DWORD expect[4][5] = {
        {U, U, U, U, U},
        {U, U, 0xFF000002, O, U},
        {U, U, 0xFF000005, O, U},
        {U, U, O, O, U},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(dst, x, y), expect[y][x]) << x << "," << y;
}

TEST(Compositing, OutsideColourIsWrittenByTheBlendRule)
{
    CTbImage src, dst;
    Make(src, 1, 1, {0xFFFFFFFF});
    ASSERT_TRUE(dst.CreateFilled(2, 1, 72.0, 0xFF000000, FALSE));
    dst.BlendImage(0, 0, &src, -1, 0, 2, 1, 0x80FF0000, FALSE);  // column 0 maps outside
    // The outside colour 0x80FF0000 is not stored as it is: it blends over black by the mode 1
    // rule to 0xFF800000.
    EXPECT_EQ(PixelAt(dst, 0, 0), 0xFF800000u);
    EXPECT_EQ(PixelAt(dst, 1, 0), 0xFFFFFFFFu);
}

TEST(Compositing, StretchBlendMapsCornersToCorners)
{
    CTbImage src, dst;
    Make(src, 3, 1, {0xFF000010, 0xFF000020, 0xFF000030});
    // 5 wide: scale 0.5; columns sample 0, 0.5, 1, 1.5, 2 -> nearest 0, 1 (0.5 rounds up), 1, 2, 2.
    ASSERT_TRUE(dst.CreateFilled(7, 1, 72.0, 0, FALSE));
    dst.SetBlendMode(0);
    // With sampling argument 0 each destination column takes the nearest source column. The end
    // columns land on source 0 and 2, and columns 0 and 6 lie outside the target and stay 0.
    dst.StretchBlendImage(1, 0, 5, 1, &src, 0, 0, 3, 1, 0, 0xAA, FALSE);
    const DWORD expect[7] = {0, 0xFF000010, 0xFF000020, 0xFF000020, 0xFF000030, 0xFF000030, 0};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(PixelAt(dst, x, 0), expect[x]) << x;

    // One destination column samples only column srcX; bilinear between the two middle values.
    dst.Fill(0);
    // A one-column target over a one-column source reads exactly column 2, so bilinear sampling
    // returns 0x30 unmixed.
    dst.StretchBlendImage(0, 0, 1, 1, &src, 2, 0, 1, 1, 1, 0xAA, FALSE);
    EXPECT_EQ(PixelAt(dst, 0, 0), 0xFF000030u);
    RECT d{0, 0, 3, 1}, s{1, 0, 3, 1};
    dst.StretchBlendImage(&d, &src, &s, 1, 0xAA, FALSE);  // 3 columns over 2: 1, 1.5, 2
    EXPECT_EQ(PixelAt(dst, 0, 0), 0xFF000020u);
    // Halfway between 0x20 and 0x30, the bilinear blue is 0x28.
    EXPECT_EQ(PixelAt(dst, 1, 0), 0xFF000028u);
    EXPECT_EQ(PixelAt(dst, 2, 0), 0xFF000030u);
}

TEST(Compositing, StretchBlendWritesOutsideWhereTheSourceClipEnds)
{
    CTbImage src, dst;
    Make(src, 4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    ASSERT_TRUE(src.SetClipRect(0, 0, 2, 1));  // only columns 0 and 1 are readable
    ASSERT_TRUE(dst.CreateFilled(4, 1, 72.0, 0, FALSE));
    dst.SetBlendMode(0);
    src.SetOpacity(50);
    // Destination columns 2 and 3 map past the source clip of columns 0..1.
    dst.StretchBlendImage(0, 0, 4, 1, &src, 0, 0, 4, 1, 0, 0xAA, FALSE);
    EXPECT_EQ(PixelAt(dst, 0, 0), 0x80000001u);  // prepared: opacity applies
    EXPECT_EQ(PixelAt(dst, 1, 0), 0x80000002u);
    EXPECT_EQ(PixelAt(dst, 2, 0), 0xAAu);  // outside: written as it is
    EXPECT_EQ(PixelAt(dst, 3, 0), 0xAAu);
}

TEST(Compositing, FlattenAlphaComposesOverTheOpaqueColour)
{
    CTbImage img;
    Make(img, 4, 1, {0x80000000, 0x00123456, 0xFF123456, 0x40FF0000});
    img.FlattenAlpha(0x00FFFFFF);  // the colour's own alpha is ignored
    // Half-alpha black over white gives 255 - T[255][128] = 127 per channel. Alpha 0 leaves the
    // colour white, alpha 255 keeps the pixel, and every result is opaque.
    EXPECT_EQ(PixelAt(img, 0, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(PixelAt(img, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(img, 2, 0), 0xFF123456u);
    EXPECT_EQ(PixelAt(img, 3, 0), 0xFFFFBFBFu);  // 255 - T[255][64] = 191 for green and blue
}

TEST(Compositing, EmptyImagesAreLeftAlone)
{
    CTbImage empty, img;
    Make(img, 1, 1, {0x11223344});
    // An empty or null source leaves the destination untouched; not even the outside colour is
    // written.
    img.BlendImage(0, 0, &empty, 0, 0, 1, 1, 0xFFFFFFFF, FALSE);
    img.StretchBlendImage(0, 0, 1, 1, &empty, 0, 0, 1, 1, 0, 0xFFFFFFFF, FALSE);
    img.BlendImage(0, 0, nullptr, 0, 0, 1, 1, 0xFFFFFFFF, FALSE);
    EXPECT_EQ(PixelAt(img, 0, 0), 0x11223344u);
    // Each drawing call on an empty destination returns without creating pixels.
    empty.BlendImage(0, 0, &img, 0, 0, 1, 1, 0, FALSE);
    empty.DrawFrame(0, 0, 2, 2, 1, 2);
    empty.DrawLine(0, 0, 5, 5, 1);
    empty.FlattenAlpha(0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(Compositing, WholeRunsAgreeWithTheBlendRuleOfOnePixel)
{
    // Every source alpha against noise, odd width for the tail: BlendImage must write what SetPixel writes
    // for the same prepared value, in every mode, with and without opacity.
    CTbImage src, base;
    tbtest::Noise(src, 257, 31, 77);
    tbtest::Noise(base, 257, 31, 78);
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 257; ++x)
            src.SetPixelRaw(x, y, (PixelAt(src, x, y) & 0x00FFFFFF) | (DWORD)((x + y * 257) & 0xFF) << 24);
    for (int mode = 0; mode < 3; ++mode)
        for (BYTE opacity : {100, 37, 0}) {
            src.SetOpacity(opacity);
            CTbImage fast(base), slow(base);
            fast.SetBlendMode(mode);
            slow.SetBlendMode(mode);
            fast.BlendImage(0, 0, &src, 0, 0, 257, 31, 0, FALSE);
            for (int y = 0; y < 31; ++y)
                for (int x = 0; x < 257; ++x) {
                    DWORD v = PixelAt(src, x, y);
                    // The slow path prepares each pixel by hand with the same rounding as opacity;
                    // at 100 the pixel passes unchanged.
                    if (opacity < 100) v = (v & 0x00FFFFFF) | (((v >> 24) * opacity + 50) / 100) << 24;
                    slow.SetPixel(x, y, v);
                }
            // memcmp compares every byte of both buffers at once, and ASSERT stops at the first
            // mode and opacity that differ.
            ASSERT_EQ(memcmp(fast.GetBits(), slow.GetBits(), fast.GetBitsSize()), 0)
                << "mode " << mode << " opacity " << (int)opacity;
        }
}
