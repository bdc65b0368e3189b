// RawOutputTest.cpp - the bilinear demosaic, the 45-degree rotation, the conversion with its histogram, the
// in-place flip and the 8-bit output (white point, gamma table, row order, pixel aspect).
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include "RawTestKit.h"

using namespace camraw;
using namespace rawtest;

namespace {

void fill_mosaic(int w, int h, uint32_t cfa, int colors, const int* per_color)
{
    PrepareState(w, h, w, h, 0, 0, cfa, colors);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            const int f = filter_color(r, c);
            raw.work_image[r * w + c][f] = (u16)per_color[f];
        }
}

}  // namespace

TEST(RawDemosaicTest, FlatFieldsFillEveryMissingChannel)
{
    struct Case
    {
        uint32_t cfa;
        int colors, w, h;
    };
    const int values[4] = {1000, 2000, 3000, 4000};
    for (const Case& c : {Case{0x94949494, 3, 5, 5}, Case{0xE1E4E1E4, 4, 6, 9}, Case{0x16161616, 3, 3, 3}}) {
        fill_mosaic(c.w, c.h, c.cfa, c.colors, values);
        vng_interpolate();
        for (int r = 0; r < c.h; r++)
            for (int col = 0; col < c.w; col++) {
                const u16* p = raw.work_image[r * c.w + col];
                const bool inner = r > 0 && col > 0 && r < c.h - 1 && col < c.w - 1;
                for (int ch = 0; ch < c.colors; ch++) {
                    // Inner pixels get every colour; the outer ring keeps only its own.
                    const int expected = (inner || ch == filter_color(r, col)) ? values[ch] : 0;
                    ASSERT_EQ(p[ch], expected) << std::hex << c.cfa << std::dec << " " << r << "," << col << " " << ch;
                }
            }
    }
}

TEST(RawDemosaicTest, NeighbourWeightsAndMissingColours)
{
    // BGGR: a red pixel with greens 40, 100, 200, 60 on its edges and blues 7, 9, 11, 13 on its diagonals.
    PrepareState(3, 3, 3, 3, 0, 0, 0x16161616);
    auto set = [](int r, int c, int v) { raw.work_image[r * 3 + c][filter_color(r, c)] = (u16)v; };
    set(0, 0, 7), set(0, 1, 40), set(0, 2, 9), set(1, 0, 100), set(1, 2, 200), set(2, 0, 11), set(2, 1, 60);
    set(2, 2, 13), set(1, 1, 999);
    vng_interpolate();
    const u16* centre = raw.work_image[4];
    EXPECT_EQ(centre[0], 999);
    EXPECT_EQ(centre[1], (40 + 100 + 200 + 60) * 2 / 8);
    EXPECT_EQ(centre[2], (7 + 9 + 11 + 13) / 4);
    // A file-given pattern in which some colour never neighbours a position leaves that channel alone.
    PrepareState(4, 12, 4, 12, 0, 0, 0x00020000);  // colour 2 only at row 4, column 0
    for (int i = 0; i < 48; i++) raw.work_image[i][filter_color(i / 4, i % 4)] = 50;
    vng_interpolate();
    EXPECT_EQ(raw.work_image[1 * 4 + 1][2], 0);   // row 1 has no colour-2 neighbour
    EXPECT_EQ(raw.work_image[5 * 4 + 1][2], 50);  // row 5 has one at (4, 0)
}

TEST(RawFlipTest, OrientationsPermuteInPlace)
{
    for (int flip = 1; flip < 8; flip++) {
        const int w = 4, h = 3;
        PrepareState(w, h, w, h, 0, 0, 0);
        for (int i = 0; i < w * h; i++)
            for (int c = 0; c < 4; c++) raw.work_image[i][c] = (u16)(i * 10 + c);
        raw.orientation = flip;
        raw.stretch_y = 2;
        flip_image();
        const bool swap = flip & 4;
        EXPECT_EQ(raw.image_width, swap ? h : w);
        EXPECT_EQ(raw.image_height, swap ? w : h);
        EXPECT_EQ(raw.stretch_x, swap ? 2 : 1);
        for (int j = 0; j < w * h; j++) {
            // Destination j takes the source pixel the orientation names.
            int row = swap ? j % h : j / w, col = swap ? j / h : j % w;
            if (flip & 2) row = h - 1 - row;
            if (flip & 1) col = w - 1 - col;
            const int s = row * w + col;
            ASSERT_EQ(raw.work_image[j][0], s * 10) << "flip " << flip << " index " << j;
            ASSERT_EQ(raw.work_image[j][3], s * 10 + 3);
        }
    }
    // 3 turns the picture by 180 degrees: the top-left pixel becomes the bottom-right one.
    PrepareState(4, 3, 4, 3, 0, 0, 0);
    raw.work_image[0][0] = 77;
    raw.orientation = 3;
    flip_image();
    EXPECT_EQ(raw.work_image[11][0], 77);
}

TEST(RawConvertTest, ModesClipAndHistogram)
{
    struct Case
    {
        const char* what;
        int colors;
        bool matrix;
        u16 in[4];
        u16 out[3];
    };
    const Case cases[] = {
        {"three colours, no matrix", 3, false, {100, 200, 300, 9}, {100, 200, 300}},
        {"four colours, greens merged", 4, false, {100, 200, 300, 400}, {100, 300, 300}},
        {"one colour: grey", 1, false, {500, 0, 0, 0}, {500, 500, 500}},
        {"matrix, clipped and floored", 3, true, {40000, 100, 1000, 0}, {60000, 0, 1000}},
    };
    for (const Case& c : cases) {
        PrepareState(3, 3, 3, 3, 0, 0, 0, c.colors);
        for (int i = 0; i < 9; i++) memcpy(raw.work_image[i], c.in, sizeof c.in);
        raw.work_image[0][0] = 12345;  // outside the inner area when the border is trimmed
        raw.border_trim = 1;
        raw.clip_level = 60000;
        if (c.matrix) {
            raw.no_color_matrix = 0;
            const float m[3][4] = {{2, 0, 0, 0}, {-1, 0.5f, 0, 0}, {0, 0, 1, 0}};
            memcpy(raw.cam_to_rgb, m, sizeof m);
        }
        convert_to_srgb();
        for (int ch = 0; ch < 3; ch++) EXPECT_EQ(raw.work_image[4][ch], c.out[ch]) << c.what << " " << ch;
        EXPECT_EQ(raw.work_image[0][0], 12345) << c.what;
        for (int ch = 0; ch < 3; ch++) EXPECT_EQ(raw.level_histogram[ch][c.out[ch] >> 3], 1) << c.what;
    }
}

TEST(RawOutputTest, WhitePointGammaRowOrderAndAspect)
{
    // 2 x 2 pixels, no border: every value below 1 % of the pixels above bin 32 gives white 256.
    PrepareState(2, 2, 2, 2, 0, 0, 0);
    const u16 px[4][3] = {{0, 50, 80}, {256, 1000, 5}, {4, 20, 255}, {4608 / 256, 30, 65535}};
    for (int i = 0; i < 4; i++) memcpy(raw.work_image[i], px[i], sizeof px[i]);
    raw.stretch_x = 2;
    raw.stretch_y = 2;
    convert_to_srgb();
    int w, h;
    ASSERT_TRUE(output_size(&w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    std::vector<u8> out((size_t)w * h * 4);
    render_bgra(out.data(), w, h);
    // The histogram here has one count above bin 32 per channel at most (perc 0): white is the largest
    // level among the counts, so compute the table entries the way the curve gives them.
    auto table = [](int v, double white) {
        double x = v / white;
        x = x <= 0.018 ? x * 4.5 : 1.099 * pow(x, 0.45) - 0.099;
        const double e = x * 256;
        return e >= 255 ? 255 : (int)e;
    };
    const double white = (65535 >> 3) * 8.0;
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            const u8* d = &out[((size_t)(3 - y) * 4 + x) * 4];  // stored bottom-up
            const u16* p = px[(y / 2) * 2 + x / 2];
            EXPECT_EQ(d[0], table(p[2], white)) << x << "," << y;
            EXPECT_EQ(d[1], table(p[1], white));
            EXPECT_EQ(d[2], table(p[0], white));
            EXPECT_EQ(d[3], 255);
        }

    // Fewer than 1 % of the pixels above bin 32 in every channel: white 256, so 256 and above map to 255;
    // below 0.018 of white the curve is linear: 4 / 256 x 4.5 x 256 = 18.
    PrepareState(20, 10, 20, 10, 0, 0, 0);
    for (int i = 0; i < 200; i++) raw.work_image[i][0] = raw.work_image[i][1] = raw.work_image[i][2] = 100;
    raw.work_image[7][0] = 256;
    raw.work_image[8][0] = 4;
    raw.work_image[9][0] = 0;
    convert_to_srgb();
    std::vector<u8> grey(20 * 10 * 4);
    render_bgra(grey.data(), 20, 10);
    const u8* top_row = &grey[(size_t)9 * 20 * 4];
    EXPECT_EQ(top_row[7 * 4 + 2], 255);
    EXPECT_EQ(top_row[8 * 4 + 2], 18);
    EXPECT_EQ(top_row[9 * 4 + 2], 0);
    // Without gamma the table is a straight line.
    raw.gamma_on = 0;
    render_bgra(grey.data(), 20, 10);
    EXPECT_EQ(top_row[0 * 4 + 2], 100);
}

TEST(RawOutputTest, BorderTrimAndPpm)
{
    PrepareState(5, 4, 5, 4, 0, 0, 0);
    for (int i = 0; i < 20; i++) raw.work_image[i][0] = raw.work_image[i][1] = raw.work_image[i][2] = 4000;
    raw.border_trim = 1;
    raw.stretch_y = 2;
    convert_to_srgb();
    int w, h;
    ASSERT_TRUE(output_size(&w, &h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 4);
    FILE* fp = tmpfile();
    ASSERT_TRUE(fp);
    write_ppm(fp);
    rewind(fp);
    char text[64] = {};
    ASSERT_EQ(fread(text, 1, 11, fp), 11u);
    EXPECT_STREQ(text, "P6\n3 4\n255\n");
    u8 body[3 * 4 * 3];
    EXPECT_EQ(fread(body, 1, sizeof body, fp), sizeof body);
    EXPECT_EQ(fgetc(fp), EOF);
    fclose(fp);
    // Too small after trimming: no output.
    PrepareState(2, 2, 2, 2, 0, 0, 0);
    raw.border_trim = 1;
    EXPECT_FALSE(output_size(&w, &h));
}

TEST(RawRotateTest, DiagonalSensorsTurnIntoARaster)
{
    // A flat image on a 45-degree grid: every rotated pixel that maps inside keeps the value.
    PrepareState(8, 12, 8, 12, 0, 0, 0);
    for (int i = 0; i < 96; i++) raw.work_image[i][0] = raw.work_image[i][1] = raw.work_image[i][2] = 1000;
    raw.diagonal_width = 4;
    fuji_rotate();
    EXPECT_EQ(raw.diagonal_width, 0);
    EXPECT_EQ(raw.image_width, (int)(4 / sqrt(0.5)));
    EXPECT_EQ(raw.image_height, (int)((12 - 4) / sqrt(0.5)));
    int inside = 0;
    for (int i = 0; i < raw.image_width * raw.image_height; i++) {
        const u16 v = raw.work_image[i][1];
        EXPECT_TRUE(v == 0 || v == 1000 || v == 999) << v;
        inside += v != 0;
    }
    EXPECT_GT(inside, 0);
    // A diagonal width that leaves no rows is refused.
    PrepareState(8, 4, 8, 4, 0, 0, 0);
    raw.diagonal_width = 6;
    int code = 0;
    try {
        fuji_rotate();
    } catch (const RawFatal& f) {
        code = f.code;
    }
    EXPECT_EQ(code, FATAL_BAD_DATA);
}
