// RawColorTest.cpp - white balance and scaling, camera matrices (named, fixed, from a file) and the repair
// of listed bad photosites.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include "RawTestKit.h"

using namespace camraw;
using namespace rawtest;

namespace {

// A Bayer image (RGGB) of w x h whose every sample is value, for the stages after loading.
void flat_mosaic(int w, int h, int value)
{
    PrepareState(w, h, w, h, 0, 0, 0x94949494);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) raw.work_image[r * w + c][filter_color(r, c)] = (u16)value;
}

int run_white_balance()
{
    testing::internal::CaptureStderr();
    int code = 0;
    try {
        apply_white_balance();
    } catch (const RawFatal& f) {
        code = f.code;
    }
    raw.input_path = "test";
    return code;
}

}  // namespace

TEST(RawWhiteBalanceTest, CameraMultipliersScaleIntoSixteenBits)
{
    flat_mosaic(4, 4, 1000);
    raw.camera_mul[0] = 2.0f, raw.camera_mul[1] = 1.0f, raw.camera_mul[2] = 1.5f, raw.camera_mul[3] = 1.0f;
    raw.black_level = 0;
    raw.work_image[0][0] = 5000;  // above the white level before scaling: clipped
    raw.work_image[3][1] = 0;     // zero samples stay zero
    EXPECT_EQ(run_white_balance(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FLOAT_EQ(raw.preset_mul[0], 32.0f);
    EXPECT_FLOAT_EQ(raw.preset_mul[1], 16.0f);
    EXPECT_FLOAT_EQ(raw.preset_mul[2], 24.0f);
    EXPECT_EQ(raw.white_level, 4095 * 16);
    EXPECT_EQ(raw.clip_level, 65535);
    EXPECT_EQ(raw.work_image[0][0], 65535);
    EXPECT_EQ(raw.work_image[2][0], 32000);
    EXPECT_EQ(raw.work_image[1][1], 16000);
    EXPECT_EQ(raw.work_image[5][2], 24000);
    EXPECT_EQ(raw.work_image[3][1], 0);
    // A sample equal to the black level scales to 0.
    flat_mosaic(2, 2, 300);
    raw.black_level = 300;
    raw.camera_mul[0] = raw.camera_mul[2] = 1.0f;
    run_white_balance();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(raw.work_image[0][0], 0);
}

TEST(RawWhiteBalanceTest, SourcesOfTheMultipliers)
{
    struct Case
    {
        const char* what;
        float red_mul;  // camera_mul[0]
        bool patch;
        bool warns;
        float red, blue;  // resulting multipliers before the 2^s scaling, relative to green
    };
    const Case cases[] = {
        {"camera multipliers", 2.0f, false, false, 2.0f, 1.0f},
        {"no camera balance recorded", 0.0f, false, true, 1.0f, 1.0f},
        {"an infinite multiplier", INFINITY, false, true, 1.0f, 1.0f},
        {"image average (-1)", -1.0f, false, false, 2.0f, 4.0f},
        {"white patch", 2.0f, true, false, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        // Red samples 500, green 1000, blue 250 (an average that wants 2 and 4).
        flat_mosaic(4, 4, 1000);
        for (int r = 0; r < 4; r++)
            for (int col = 0; col < 4; col++) {
                const int f = filter_color(r, col);
                raw.work_image[r * 4 + col][f] = f == 0 ? 500 : f == 2 ? 250 : 1000;
            }
        raw.camera_mul[0] = c.red_mul, raw.camera_mul[1] = 1, raw.camera_mul[2] = 1, raw.camera_mul[3] = 1;
        if (c.patch)
            for (int r = 0; r < 8; r++)
                for (int col = 0; col < 8; col++) {
                    const int f = filter_color(r, col);
                    raw.wb_patch[r][col] = f == 0 ? 200 : f == 2 ? 100 : 300;
                }
        run_white_balance();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("Cannot use camera white balance") != std::string::npos, c.warns) << c.what;
        const float green = raw.preset_mul[1];
        EXPECT_NEAR(raw.preset_mul[0] / green, c.red, 1e-5) << c.what;
        EXPECT_NEAR(raw.preset_mul[2] / green, c.blue, 1e-5) << c.what;
    }
}

TEST(RawWhiteBalanceTest, BlackAtOrAboveWhiteFailsTheLoad)
{
    flat_mosaic(2, 2, 100);
    raw.black_level = raw.white_level;
    EXPECT_EQ(run_white_balance(), FATAL_BAD_DATA);
    testing::internal::GetCapturedStderr();
    flat_mosaic(2, 2, 100);
    raw.black_level = 0x7FFFFFFF;  // a Kodak stream that stored no sample
    EXPECT_EQ(run_white_balance(), FATAL_BAD_DATA);
    testing::internal::GetCapturedStderr();
}

TEST(RawMatrixTest, CameraMatrixFromXyzAndItsFallbacks)
{
    // The inverse of the XYZ-from-sRGB matrix: the camera is sRGB, the conversion the identity.
    const double srgb_from_xyz[4][3] = {
        {3.240479, -1.537150, -0.498535}, {-0.969256, 1.875992, 0.041556}, {0.055648, -0.204043, 1.057311}};
    reset_state_for_identification();
    set_camera_matrix(srgb_from_xyz);
    EXPECT_EQ(raw.no_color_matrix, 0);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_NEAR(raw.cam_to_rgb[r][c], r == c, 1e-5);
    for (int c = 0; c < 3; c++) EXPECT_NEAR(raw.preset_mul[c], 1.0, 1e-5);
    // A singular matrix and a row summing to zero leave the camera channels unconverted.
    const double singular[4][3] = {{1, 2, 3}, {2, 4, 6}, {1, 1, 1}};
    const double zero_row[4][3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}};
    for (auto* m : {singular, zero_row}) {
        reset_state_for_identification();
        set_camera_matrix(m);
        EXPECT_EQ(raw.no_color_matrix, 1);
        EXPECT_FLOAT_EQ(raw.cam_to_rgb[0][0], 1.0f);
    }
}

TEST(RawMatrixTest, NamedAndFixedMatrices)
{
    struct Case
    {
        const char* make;
        const char* model;
        int colors;
        bool converted;
    };
    const Case cases[] = {
        {"Canon", "EOS 10D", 3, true},         {"Canon", "EOS 5D", 3, true},  // the catch-all "Canon EOS" row
        {"Canon", "EOS 20D", 3, false},  // its own row, whose values this decoder does not have
        {"Canon", "EOS-1D Mark II", 3, false}, {"NIKON", "D70s", 3, true},   {"NIKON", "D1H", 3, false},
        {"SONY", "DSC-F828", 4, true},         {"Leica", "M8", 3, false},
    };
    for (const Case& c : cases) {
        reset_state_for_identification();
        strcpy(raw.camera_make, c.make);
        strcpy(raw.camera_model, c.model);
        raw.color_count = c.colors;
        lookup_color_matrix();
        EXPECT_EQ(raw.no_color_matrix, c.converted ? 0 : 1) << c.model;
    }
    // The same values for "Canon EOS 10D" and the catch-all row.
    float m10d[3][4];
    reset_state_for_identification();
    strcpy(raw.camera_make, "Canon"), strcpy(raw.camera_model, "EOS 10D");
    lookup_color_matrix();
    memcpy(m10d, raw.cam_to_rgb, sizeof m10d);
    strcpy(raw.camera_model, "EOS 300D");
    raw.no_color_matrix = 1;
    lookup_color_matrix();
    EXPECT_EQ(0, memcmp(m10d, raw.cam_to_rgb, sizeof m10d));

    reset_state_for_identification();
    raw.color_count = 4;
    load_fixed_matrix(2);
    EXPECT_EQ(raw.no_color_matrix, 0);
    EXPECT_FLOAT_EQ(raw.cam_to_rgb[0][3], 2.584324f);
    EXPECT_FLOAT_EQ(raw.cam_to_rgb[2][0], -1.204965f);
    reset_state_for_identification();
    load_fixed_matrix(0);
    EXPECT_FLOAT_EQ(raw.cam_to_rgb[1][1], 1.4816f);
}

TEST(RawBadPixelTest, ListedPixelsTakeTheMeanOfTheirColour)
{
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/.badpixels", [] {
        const std::string text = "# column row time\n"
                                 "1 1 0      # blue: no blue within one step, three within two\n"
                                 "2 1 500\n"
                                 "0 0 0\n"
                                 "3 2 2000   # after the capture time: ignored\n"
                                 "9 9 0\n"
                                 "bad line\n";
        return Bytes(text.begin(), text.end());
    }());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    flat_mosaic(5, 5, 0);
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 5; c++) raw.work_image[r * 5 + c][filter_color(r, c)] = (u16)(100 * r + c);
    raw.capture_time = 1000;
    fix_bad_pixels();
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    auto at = [](int r, int c) { return raw.work_image[r * 5 + c][filter_color(r, c)]; };
    EXPECT_EQ(at(1, 1), (103 + 301 + 303) / 3);      // blue at (1,1): (1,3), (3,1), (3,3)
    EXPECT_EQ(at(1, 2), (2 + 101 + 103 + 202) / 4);  // green at (1,2): its four diagonal neighbours
    EXPECT_EQ(at(0, 0), (2 + 200 + 202) / 3);        // red corner: only neighbours inside the image
    EXPECT_EQ(at(2, 3), 203);                        // ignored lines change nothing
}
