// BlendTest.cpp - the product table, the two-source blends, layer compositing and channel setting.
#include "FilmEngine.h"
#include "MulTable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {

// The blends, BlendOver and CompositeLayer all share this shape (destination, two sources, pixel
// count), so one table row or one loop can hold any of them.
typedef void (*BlendFn)(BYTE*, const BYTE*, const BYTE*, DWORD);

// One pixel whose three colour channels carry three different (a, b) pairs, so that a channel mix-up shows.
struct ByteCase
{
    // a and b are one channel's bytes from the first and second source, and expected is what that
    // channel of the destination must become.
    BYTE a, b, expected;
};

// Each call checks one pixel, and each colour channel carries its own case. A blend that reads the
// wrong channel, or writes alpha, fails here.
void CheckBlend(BlendFn fn, const char* name, const ByteCase (&cases)[3])
{
    // The destination starts with distinct bytes and alpha 0x5A, so any alpha write shows at the
    // last check.
    BYTE a[4], b[4], dst[4] = {1, 2, 3, 0x5A};
    for (int c = 0; c < 3; c++) a[c] = cases[c].a, b[c] = cases[c].b;
    // The source alphas (7, 9) differ from each other and from the destination's, so copying
    // either source's alpha would show.
    a[3] = 7;
    b[3] = 9;
    fn(dst, a, b, 1);
    for (int c = 0; c < 3; c++)
        EXPECT_EQ(dst[c], cases[c].expected) << name << " of " << (int)cases[c].a << ", " << (int)cases[c].b;
    EXPECT_EQ(dst[3], 0x5A) << name << " must not write alpha";
}

}  // namespace

// The table's symmetry shows in 3 * 200 and 200 * 3 both giving 600.
TEST(MulTable, HoldsProductsReadFromBothEnds)
{
    ASSERT_TRUE(CMulTable::IsBuilt());
    EXPECT_EQ(CMulTable::Product(0, 0), 0);
    EXPECT_EQ(CMulTable::Product(255, 255), 65025);
    EXPECT_EQ(CMulTable::Product(3, 200), 600);
    EXPECT_EQ(CMulTable::Product(200, 3), 600);
    EXPECT_EQ(CMulTable::InverseProduct(0, 0), 65025);
    EXPECT_EQ(CMulTable::InverseProduct(255, 255), 0);
    // (55, 252) sits at index 55 * 256 + 252 = 14332, and 65535 - 14332 = 51203 = 200 * 256 + 3,
    // whose entry is 200 * 3.
    EXPECT_EQ(CMulTable::InverseProduct(55, 252), 200 * 3);
    // The constructor sees that the first entry is no longer 0xFFFF and returns without
    // rebuilding.
    CMulTable again;  // a second instance finds the table built and leaves it
    EXPECT_EQ(CMulTable::Product(255, 255), 65025);
}

// Each row gives four pixels of three cases. Multiply is the truncated a * b / 256, so 100 and 200
// give 20000 / 256 = 78.1, which becomes 78.
TEST(Blends, EdgeValuesPerChannel)
{
    const struct
    {
        BlendFn fn;
        const char* name;
        ByteCase cases[4][3];
    } table[] = {
        {BlendMultiply,
         "multiply",
         {{{255, 255, 254}, {0, 255, 0}, {128, 128, 64}},
          {{127, 128, 63}, {255, 0, 0}, {1, 255, 0}},
          {{255, 127, 126}, {128, 255, 127}, {0, 0, 0}},
          {{100, 200, 78}, {200, 100, 78}, {255, 128, 127}}}},
        {BlendScreen,
         "screen",
         {{{255, 255, 254}, {0, 0, 0}, {128, 128, 191}},
          {{127, 128, 191}, {255, 0, 254}, {0, 255, 254}},
          {{127, 127, 190}, {1, 1, 2}, {200, 100, 221}},
          {{128, 127, 191}, {254, 254, 254}, {64, 0, 64}}}},
        {BlendOverlay,
         "overlay",
         {{{255, 127, 253}, {127, 127, 126}, {0, 255, 255}},
          {{128, 128, 129}, {255, 0, 0}, {0, 0, 0}},
          {{255, 255, 255}, {127, 128, 128}, {128, 127, 127}},
          {{200, 100, 156}, {100, 200, 189}, {255, 128, 255}}}},
        {BlendSoftLight,
         "soft light",
         {{{255, 255, 254}, {0, 0, 0}, {128, 128, 127}},
          {{127, 255, 254}, {255, 0, 0}, {0, 255, 254}},
          {{127, 127, 126}, {128, 127, 126}, {127, 128, 127}},
          {{200, 100, 134}, {100, 200, 190}, {255, 128, 191}}}},
    };
    // Every row's four pixels run as separate one-pixel calls.
    for (const auto& row : table)
        for (const auto& cases : row.cases) CheckBlend(row.fn, row.name, cases);
}

// Soft light computed in integers must equal the real-valued rule for every pair of bytes.
TEST(Blends, SoftLightMatchesTheRealRuleEverywhere)
{
    // The arrays are static because each is 256 KB. Pixel i pairs x = i >> 8 with y = i & 255, so
    // all 65536 byte pairs appear once in the same channel of both sources.
    static BYTE a[256 * 256 * 4], b[256 * 256 * 4], dst[256 * 256 * 4];
    for (int i = 0; i < 65536; i++) {
        a[i * 4] = a[i * 4 + 1] = a[i * 4 + 2] = (BYTE)(i >> 8);
        b[i * 4] = b[i * 4 + 1] = b[i * 4 + 2] = (BYTE)i;
    }
    BlendSoftLight(dst, a, b, 65536);
    int wrong = 0;
    for (int i = 0; i < 65536; i++) {
        const int x = i >> 8, y = i & 255;
        // m is the truncated multiply, and s is the screen kept unrounded. For x = y = 128: m =
        // 64, s = 255 - 16129 / 256 = 191.996, and the result is 64 + 127.996 * 128 / 256 =
        // 127.998, which truncates to 127, as in the edge table.
        const int m = (int)(x * y / 256.0);
        const double s = 255 - (255 - x) * (255 - y) / 256.0;
        const int expected = (int)(m + (s - m) * y / 256);
        // Mismatches are counted per channel, so one bad pixel adds up to 3.
        for (int c = 0; c < 3; c++) wrong += dst[i * 4 + c] != expected;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Blends, DestinationMayBeASource)
{
    BYTE p[8] = {255, 128, 0, 77, 10, 200, 255, 78};
    // Destination and both sources are one buffer. Alphas 77 and 78 must survive, and the first
    // pixel's bytes match the edge table's screen(255, 255) = 254, screen(128, 128) = 191 and
    // screen(0, 0) = 0.
    BlendScreen(p, p, p, 2);
    const BYTE expected[8] = {254, 191, 0, 77, 20, 243, 254, 78};
    EXPECT_EQ(0, memcmp(p, expected, 8));
}

TEST(Blends, CompositeLayerTruncatesTowardZeroAndMakesOpaque)
{
    const struct
    {
        BYTE layer, alpha, base, expected;
    } cases[] = {
        {255, 0, 77, 77},    // transparent layer: base stays
        {10, 255, 200, 10},  // opaque layer: layer
        {255, 128, 0, 128},  // (128 * 255) / 255
        {0, 128, 255, 127},  // 255 - 128
        {10, 100, 12, 12},   // -200 / 255 is 0, not -1
        {12, 100, 10, 10},   // 200 / 255 is 0
        {0, 1, 255, 254},    // -255 / 255 = -1
    };
    for (const auto& c : cases) {
        // The base alpha 13 plays no part in the checks below. Each output is the base moved
        // toward the layer by alpha / 255, truncated toward zero, with alpha set to 255.
        BYTE layer[4] = {c.layer, c.layer, c.layer, c.alpha}, base[4] = {c.base, c.base, c.base, 13}, dst[4];
        CompositeLayer(dst, layer, base, 1);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(dst[i], c.expected) << (int)c.layer << " at " << (int)c.alpha << " over " << (int)c.base;
        EXPECT_EQ(dst[3], 255);
    }
}

TEST(Blends, BlendOverUsesBothAlphas)
{
    const struct
    {
        BYTE layer, layerAlpha, base, baseAlpha;
        BYTE expected, expectedAlpha;
    } cases[] = {
        {255, 0, 0, 0, 0, 0},          // both transparent: all four bytes 0
        {255, 128, 0, 255, 128, 255},  // half over opaque: alpha stays 255
        {100, 128, 200, 255, 149, 255}, {255, 16, 0, 255, 16, 255},
        {30, 0, 40, 100, 40, 100},     // transparent layer keeps the base
        {10, 255, 20, 0, 10, 255},     // over a transparent base: the layer
        {255, 100, 0, 100, 158, 160},  // ao = 100 + (1 - 100/255) * 100 = 160.78
        {255, 1, 0, 1, 127, 1},
    };
    for (const auto& c : cases) {
        BYTE layer[4] = {c.layer, c.layer, c.layer, c.layerAlpha}, base[4] = {c.base, c.base, c.base, c.baseAlpha};
        // The destination starts as all 9s, so the both-transparent case proves all four bytes are
        // written.
        BYTE dst[4] = {9, 9, 9, 9};
        BlendOver(dst, layer, base, 1);
        for (int i = 0; i < 3; i++) EXPECT_EQ(dst[i], c.expected) << (int)c.layer << "/" << (int)c.layerAlpha;
        EXPECT_EQ(dst[3], c.expectedAlpha) << (int)c.layer << "/" << (int)c.layerAlpha;
    }
}

TEST(Blends, SetChannelWritesTheNamedByte)
{
    const struct
    {
        char channel;
        BYTE expected[4];
    } cases[] = {
        {0, {7, 7, 7, 7}},   {'B', {7, 2, 3, 4}}, {'G', {1, 7, 3, 4}}, {'R', {1, 2, 7, 4}},
        {'A', {1, 2, 3, 7}}, {'X', {1, 2, 3, 4}}, {1, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        BYTE p[8] = {1, 2, 3, 4, 1, 2, 3, 4};
        // Two pixels are passed and both are checked, so the count is honoured past the first
        // pixel.
        SetChannel(p, 2, c.channel, 7);
        EXPECT_EQ(0, memcmp(p, c.expected, 4)) << "channel " << (int)c.channel;
        EXPECT_EQ(0, memcmp(p + 4, c.expected, 4)) << "channel " << (int)c.channel;
    }
}

TEST(Blends, NullBuffersAndEmptyCountsChangeNothing)
{
    BYTE a[4] = {10, 20, 30, 40}, b[4] = {50, 60, 70, 80}, dst[4] = {1, 2, 3, 4};
    // Every combination below must return before writing: a zero count, either source null, or a
    // null destination.
    for (BlendFn fn : {BlendMultiply, BlendScreen, BlendOverlay, BlendSoftLight, BlendOver, CompositeLayer}) {
        fn(dst, a, b, 0);
        fn(dst, nullptr, b, 1);
        fn(dst, a, nullptr, 1);
        fn(nullptr, a, b, 1);
    }
    // Neither a zero count nor a null buffer may touch the buffer.
    SetChannel(dst, 0, 0, 99);
    SetChannel(nullptr, 1, 0, 99);
    const BYTE untouched[4] = {1, 2, 3, 4};
    EXPECT_EQ(0, memcmp(dst, untouched, 4));
}
