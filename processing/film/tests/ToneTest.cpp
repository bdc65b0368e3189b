// ToneTest.cpp - grey, gamma tables, levels, the channel mixer and the hue/saturation/value helpers.
#include "FilmEngine.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// n pixels with every colour byte = the pixel's index (0..255), alpha 200.
std::vector<BYTE> Ramp()
{
    std::vector<BYTE> p(256 * 4);
    // The comma operator sets alpha in the same statement, so pixel i has every colour byte equal
    // to i.
    for (int i = 0; i < 256; i++) p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = (BYTE)i, p[i * 4 + 3] = 200;
    return p;
}

std::vector<BYTE> GammaTable(float gamma)
{
    std::vector<BYTE> t(256);
    BuildGammaTable(t.data(), gamma);
    return t;
}

// What AdjustLevels with the full ranges makes of the ramp, channel by channel.
std::vector<BYTE> LevelsOfRamp(float gamma, int channel)
{
    std::vector<BYTE> src = Ramp(), dst(src.size());
    // Full input and output ranges leave the gamma as the only change; the channel code is passed
    // through as a char.
    AdjustLevels(dst.data(), src.data(), 256, 0, 255, 0, 255, gamma, (char)channel);
    std::vector<BYTE> out(256);
    // Reads the green byte when only 'G' is written, else the blue byte, which channel 0 and 'B'
    // both write.
    for (int i = 0; i < 256; i++) out[i] = dst[i * 4 + (channel == 'G' ? 1 : 0)];
    return out;
}

std::vector<int> Hsv(BYTE r, BYTE g, BYTE b)
{
    const BYTE p[4] = {b, g, r, 0};
    // Prefilled with -1 so that a component left unwritten shows up in the comparison.
    int hsv[3] = {-1, -1, -1};
    RgbToHsv(hsv, p);
    return {hsv[0], hsv[1], hsv[2]};
}

}  // namespace

TEST(Tone, GrayscaleSumsTheLumaTablesWithRounding)
{
    // Red, green and blue alone give 76, 150 and 29, which sum to 255 for white; alpha 33 must
    // pass through untouched.
    const struct
    {
        BYTE r, g, b, grey;
    } cases[] = {{5, 5, 5, 5},    {255, 255, 255, 255}, {255, 0, 0, 76}, {0, 255, 0, 150},
                 {0, 0, 255, 29}, {10, 20, 30, 18},     {0, 0, 0, 0}};
    for (const auto& c : cases) {
        BYTE p[4] = {c.b, c.g, c.r, 33};
        ToGrayscale(p, p, 1);
        EXPECT_EQ(p[0], c.grey) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
        EXPECT_EQ(p[1], c.grey);
        EXPECT_EQ(p[2], c.grey);
        EXPECT_EQ(p[3], 33);
    }
}

TEST(Tone, GammaTableCurveAndClamp)
{
    const std::vector<BYTE> identity = GammaTable(1.0f);
    // Gamma 1 must give the identity table, entry by entry.
    for (int i = 0; i < 256; i++) ASSERT_EQ(identity[i], i);
    const std::vector<BYTE> two = GammaTable(2.0f);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[64], 128);  // sqrt(64 / 255) * 255 = 127.75
    EXPECT_EQ(two[255], 255);
    EXPECT_GT(GammaTable(1.5f)[100], 100);  // above 1 brightens
    // Gamma is held to 0.1..9.99: zero, negative values and NaN all build the 0.1 table, and 50
    // builds the 9.99 one.
    EXPECT_EQ(GammaTable(0.0f), GammaTable(0.1f));
    EXPECT_EQ(GammaTable(-3.0f), GammaTable(0.1f));
    EXPECT_EQ(GammaTable(std::numeric_limits<float>::quiet_NaN()), GammaTable(0.1f));
    EXPECT_EQ(GammaTable(50.0f), GammaTable(9.99f));
    // A null table must return without writing anything.
    BuildGammaTable(nullptr, 1.0f);  // no table: nothing
}

TEST(Tone, LevelsCutTheGammaToHundredths)
{
    const struct
    {
        float given, used;
    } cases[] = {{0.9f, 0.89f}, {20.0f, 9.99f}, {0.8f, 0.8f},  {1.375f, 1.37f},
                 {1.2f, 1.2f},  {0.05f, 0.1f},  {1.25f, 1.25f}};
    // The cut truncates: 0.9f sits just below 0.9 and so becomes 0.89, 1.375 becomes 1.37, and
    // values outside the range take the clamped ends 0.1 and 9.99.
    for (const auto& c : cases) EXPECT_EQ(LevelsOfRamp(c.given, 0), GammaTable(c.used)) << c.given;
    // The cut shows in the tables at all: 0.9 and 0.89 differ.
    EXPECT_NE(GammaTable(0.9f), GammaTable(0.89f));
}

TEST(Tone, ExposureSliderGivesTheFilmGammas)
{
    const float used[17] = {0.31f, 0.37f, 0.43f, 0.5f,  0.62f, 0.75f, 0.87f, 1.0f, 1.25f,
                            1.5f,  1.75f, 2.0f,  2.25f, 2.5f,  2.75f, 3.0f,  3.25f};
    // Slider position e indexes used[e + 8]; -8 gives gamma 0.3125, which the levels cut to 0.31.
    for (int e = -8; e <= 8; e++) EXPECT_EQ(LevelsOfRamp(ExposureGamma(e), 0), GammaTable(used[e + 8])) << e;
    EXPECT_EQ(ExposureGamma(0), 1.25f);
    EXPECT_EQ(ExposureGamma(-1), 1.0f);
    EXPECT_EQ(ExposureGamma(-8), 0.3125f);
    // Positions beyond plus or minus 8 are held to the ends.
    EXPECT_EQ(ExposureGamma(99), ExposureGamma(8));
    EXPECT_EQ(ExposureGamma(-99), ExposureGamma(-8));
}

TEST(Tone, LevelsWriteOnlyTheChosenChannel)
{
    const struct
    {
        int channel;
        bool writes[4];
    } cases[] = {{0, {true, true, true, false}},      {'B', {true, false, false, false}},
                 {'G', {false, true, false, false}},  {'R', {false, false, true, false}},
                 {'A', {false, false, false, false}}, {'x', {false, false, false, false}}};
    // Equal source bytes and a distinct prefill in dst show which bytes are written: channel 0
    // writes the three colour bytes, a letter writes its own byte, and 'A' or an unknown code
    // writes none, so alpha is never written.
    const BYTE src[4] = {100, 100, 100, 100};
    const std::vector<BYTE> table = GammaTable(2.0f);
    for (const auto& c : cases) {
        BYTE dst[4] = {1, 2, 3, 4};
        AdjustLevels(dst, src, 1, 0, 255, 0, 255, 2.0f, (char)c.channel);
        const BYTE before[4] = {1, 2, 3, 4};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(dst[i], c.writes[i] ? table[100] : before[i]) << "channel " << c.channel << " byte " << i;
    }
}

TEST(Tone, LevelsClipInputAndLimitOutput)
{
    const struct
    {
        int low1, high1, low2, high2;
        BYTE in, out;
    } cases[] = {
        {100, 200, 0, 255, 0, 100}, {100, 200, 0, 255, 150, 150}, {100, 200, 0, 255, 250, 200},
        {0, 255, 50, 180, 49, 0},   {0, 255, 50, 180, 50, 50},    {0, 255, 50, 180, 181, 255},
        {0, 255, 50, 51, 52, 52},   {0, 255, 50, 51, 53, 255},   // high2 raised to low2 + 2
        {0, 255, 300, 0, 252, 0},   {0, 255, 300, 0, 253, 253},  // low2 held to 253, high2 to 255
        {-5, 999, -5, 999, 77, 77},
    };
    for (const auto& c : cases) {
        BYTE p[4] = {c.in, c.in, c.in, 0};
        // Gamma 1 isolates the ranges: input is clamped to low1..high1 without stretching (0
        // becomes 100 for 100..200), and a result below low2 becomes 0 and one above high2 becomes
        // 255.
        AdjustLevels(p, p, 1, c.low1, c.high1, c.low2, c.high2, 1.0f, 0);
        EXPECT_EQ(p[0], c.out) << c.low1 << " " << c.high1 << " " << c.low2 << " " << c.high2 << " in " << (int)c.in;
    }
}

TEST(Tone, MixChannelsRowsInOrderWhenInPlace)
{
    // Red doubles; green and blue copy the row above. In place they see the new values.
    const BYTE src[4] = {30, 20, 100, 9};
    BYTE separate[4] = {0, 0, 0, 9}, inPlace[4];
    memcpy(inPlace, src, 4);
    MixChannels(separate, src, 1, 200, 0, 0, 100, 0, 0, 0, 100, 0);
    // In place, green reads the new red 200 rather than the source's 100, and blue then reads the
    // new green.
    MixChannels(inPlace, inPlace, 1, 200, 0, 0, 100, 0, 0, 0, 100, 0);
    const BYTE expectedSeparate[4] = {20, 100, 200, 9}, expectedInPlace[4] = {200, 200, 200, 9};
    EXPECT_EQ(0, memcmp(separate, expectedSeparate, 4));
    EXPECT_EQ(0, memcmp(inPlace, expectedInPlace, 4));
}

TEST(Tone, MixChannelsTermsAndClamps)
{
    const struct
    {
        BYTE r, g, b;
        int w1, w2, w3;
        BYTE red;
    } cases[] = {
        {200, 100, 50, 104, -2, -2, 205}, {10, 0, 0, 98, 0, 0, 9},  // 9.8 truncates to 9
        {255, 10, 0, 100, -2, 0, 255},                              // -0.2 truncates to 0, not -1
        {255, 0, 0, 300, 0, 0, 255},                                // weight held to 200, the sum to 255
        {100, 10, 0, 250, -250, 0, 180},                            // weights held to 200 and -200
        {0, 200, 0, 0, -100, 0, 0},                                 // sum held to 0
        {255, 100, 0, 200, -100, 0, 155},                           // the red term held to 255 before the sum
    };
    for (const auto& c : cases) {
        BYTE p[4] = {c.b, c.g, c.r, 0};
        // Only the red row varies; the green and blue rows are identities, so p[2] carries the
        // whole result, for example 200 * 1.04 - 2 - 1 = 205.
        MixChannels(p, p, 1, c.w1, c.w2, c.w3, 0, 100, 0, 0, 0, 100);
        EXPECT_EQ(p[2], c.red) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
    }
}

TEST(Tone, RgbToHsvAtPrimariesAndEdges)
{
    // Hue is in degrees 0..360 and saturation and value are rounded percentages, for example
    // 200,100,50 gives value 200 / 255 = 78 and saturation 150 / 200 = 75; a hue just under 360
    // rounds to 360 instead of wrapping to 0.
    const struct
    {
        BYTE r, g, b;
        int h, s, v;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},           {255, 255, 255, 0, 0, 100},   {255, 0, 0, 0, 100, 100},
        {0, 255, 0, 120, 100, 100},   {0, 0, 255, 240, 100, 100},   {255, 255, 0, 60, 100, 100},
        {0, 255, 255, 180, 100, 100}, {255, 0, 255, 300, 100, 100}, {150, 0, 1, 360, 100, 59},  // 359.6
        {255, 254, 254, 0, 0, 100},  // saturation rounds to 0, so hue 0
        {128, 128, 128, 0, 0, 50},    {200, 100, 50, 20, 75, 78},   {10, 20, 30, 210, 67, 12},
        {1, 0, 0, 0, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hsv(c.r, c.g, c.b), (std::vector<int>{c.h, c.s, c.v}))
            << (int)c.r << "," << (int)c.g << "," << (int)c.b;
}

TEST(Tone, HsvToRgbSegmentsAndGrey)
{
    const struct
    {
        int h, s, v;
        BYTE b, g, r;
    } cases[] = {
        {0, 100, 100, 0, 0, 255},     {60, 100, 100, 0, 255, 255}, {120, 100, 100, 0, 255, 0},
        {180, 100, 100, 255, 255, 0}, {240, 100, 100, 255, 0, 0},  {300, 100, 100, 255, 0, 255},
        {360, 100, 100, 0, 0, 255},   {0, 0, 50, 127, 127, 127},   {0, 0, 10, 26, 26, 26},
        {30, 50, 80, 102, 153, 204},  {200, 20, 40, 102, 95, 82},
    };
    for (const auto& c : cases) {
        // Prefilling every byte with a non-result shows that all four are written, alpha always
        // becoming 255.
        BYTE p[4] = {1, 2, 3, 4};
        const int hsv[3] = {c.h, c.s, c.v};
        HsvToRgb(p, hsv);
        // Hue 360 gives the same red as hue 0, and saturation 0 sets all three colour bytes to one
        // grey.
        const BYTE expected[4] = {c.b, c.g, c.r, 255};
        EXPECT_EQ(0, memcmp(p, expected, 4)) << c.h << "," << c.s << "," << c.v;
    }
    BYTE p[4] = {1, 2, 3, 4};
    const int past[3] = {361, 50, 50};
    HsvToRgb(p, past);  // no such hue: colour stays, alpha becomes opaque
    const BYTE expected[4] = {1, 2, 3, 255};
    EXPECT_EQ(0, memcmp(p, expected, 4));
}

TEST(Tone, HsvRoundTripsAtPrimariesAndSecondaries)
{
    const BYTE colours[][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
                               {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {0, 0, 0}};
    for (const auto& c : colours) {
        // Alpha 255 is used here because HsvToRgb always writes an opaque alpha, so the whole
        // pixel can be compared.
        const BYTE p[4] = {c[2], c[1], c[0], 255};
        int hsv[3];
        RgbToHsv(hsv, p);
        BYTE back[4] = {9, 9, 9, 9};
        HsvToRgb(back, hsv);
        EXPECT_EQ(0, memcmp(p, back, 4)) << (int)c[0] << "," << (int)c[1] << "," << (int)c[2];
    }
}

TEST(Tone, AdjustHsvActsOnlyInsideTheHueRange)
{
    const struct
    {
        BYTE r, g, b;
        int sat, val, low, high;
        BYTE er, eg, eb, ea;
    } cases[] = {
        {200, 190, 50, 20, 0, 45, 75, 199, 187, 20, 255},  // hue 56: saturation 75 -> 90
        {50, 200, 60, 20, 0, 45, 75, 50, 200, 60, 9},      // hue 124: copied whole, alpha too
        {200, 100, 50, 20, 0, 0, 359, 199, 80, 20, 255},
        {128, 128, 128, 0, 50, 0, 359, 191, 191, 191, 255},  // grey: value 50 -> 75
        {128, 128, 128, 0, -100, 0, 359, 0, 0, 0, 255},
        {255, 10, 20, -50, 0, 0, 359, 255, 133, 137, 255},   // hue 358, full weight
        {200, 0, 2, -100, 0, 0, 359, 199, 193, 193, 255},    // hue 359: weight 29/30 keeps 3 % saturation
        {150, 0, 1, -50, 0, 0, 359, 150, 0, 1, 9},           // hue 360 lies in no range
        {200, 0, 0, -100, 0, 359, 359, 199, 199, 199, 255},  // range 359..359 becomes -1..0
    };
    for (const auto& c : cases) {
        // Source alpha 9 tells the cases apart: a pixel outside the range is copied with alpha 9,
        // while an adjusted one comes back with alpha 255.
        const BYTE src[4] = {c.b, c.g, c.r, 9};
        BYTE dst[4] = {0, 0, 0, 0};
        AdjustHsv(dst, src, 1, 0, c.sat, c.val, c.low, c.high);
        const BYTE expected[4] = {c.eb, c.eg, c.er, c.ea};
        EXPECT_EQ(0, memcmp(dst, expected, 4))
            << (int)c.r << "," << (int)c.g << "," << (int)c.b << " range " << c.low << ".." << c.high << ": got "
            << (int)dst[2] << "," << (int)dst[1] << "," << (int)dst[0] << "," << (int)dst[3];
    }
}

TEST(Tone, NullBuffersAndEmptyCountsChangeNothing)
{
    // Each call has a null buffer or a zero count and must return without touching p or hsv; the
    // final compares check that all of them wrote nothing.
    BYTE p[4] = {1, 2, 3, 4};
    int hsv[3] = {7, 7, 7};
    ToGrayscale(p, nullptr, 1);
    ToGrayscale(p, p, 0);
    AdjustLevels(p, p, 0, 0, 255, 0, 255, 3.0f, 0);
    AdjustLevels(nullptr, p, 1, 0, 255, 0, 255, 3.0f, 0);
    MixChannels(p, p, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    MixChannels(p, nullptr, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    AdjustHsv(p, p, 0, 0, 0, 100, 0, 359);
    AdjustHsv(nullptr, p, 1, 0, 0, 100, 0, 359);
    RgbToHsv(hsv, nullptr);
    RgbToHsv(nullptr, p);
    HsvToRgb(nullptr, hsv);
    HsvToRgb(p, nullptr);
    const BYTE untouched[4] = {1, 2, 3, 4};
    EXPECT_EQ(0, memcmp(p, untouched, 4));
    EXPECT_EQ(hsv[0], 7);
}
