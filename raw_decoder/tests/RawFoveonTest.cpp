// RawFoveonTest.cpp - Foveon X3F image data in both codings, the CAMF block (unscrambling, parameters,
// matrices, broken walks), the tone curves, and properties of the development.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <cstring>
#include <random>
#include "RawFamilyKit.h"

using namespace camraw;
using namespace rawtest;

TEST(RawFoveonDecodeTest, IndexedAndHuffmanImagesRoundTrip)
{
    struct Case
    {
        bool huffman;
        int width, height;
    };
    // Huffman rows of 5 pixels end inside a word; rows of 16 pixels (96 bits) end on a word boundary and are
    // followed by a padding word.
    for (const Case& c : {Case{false, 7, 3}, Case{true, 5, 3}, Case{true, 16, 3}}) {
        std::mt19937 rng(c.width);
        std::vector<uint16_t> pixels((size_t)c.width * c.height * 3);
        for (int row = 0; row < c.height; row++)
            for (int ch = 0; ch < 3; ch++) {
                int v = 0;
                for (int col = 0; col < c.width; col++) {
                    static const int steps[4] = {0, 1, -1, 100};
                    v += c.huffman ? steps[rng() % 4] : (int)(rng() % 601) - 300;
                    if (v < 0) v += c.huffman ? 1 : 300;  // stays a valid step for both tables
                    pixels[((size_t)row * c.width + col) * 3 + ch] = (uint16_t)v;
                }
            }
        const Bytes data =
            c.huffman ? FoveonHuffmanImage(pixels, c.width, c.height) : FoveonIndexedImage(pixels, c.width, c.height);
        FileInput input(data);
        PrepareState(c.width, c.height, c.width, c.height, 0, 0, 0, 3);
        raw.byte_order = 0x4949;
        foveon_decode_load_raw();
        int wrong = 0;
        for (int i = 0; i < c.width * c.height; i++)
            for (int ch = 0; ch < 3; ch++) wrong += raw.work_image[i][ch] != pixels[(size_t)i * 3 + ch];
        EXPECT_EQ(wrong, 0) << c.huffman << " " << c.width;
        EXPECT_EQ(raw.white_level, 65535);
        EXPECT_EQ(raw.clip_level, 65535);
    }
}

namespace {
// Points the decoder's CAMF lookups at a block held by the test.
struct CamfInMemory
{
    Bytes block;
    explicit CamfInMemory(const Bytes& b) : block(b)
    {
        raw.metadata_block = block.data();
        raw.metadata_size = (int)block.size();
        raw.input_path = "test";
    }
    ~CamfInMemory()
    {
        raw.metadata_block = nullptr;
        raw.metadata_size = 0;
    }
};

std::vector<float> as_floats(const std::vector<u32>& bits)
{
    std::vector<float> f(bits.size());
    memcpy(f.data(), bits.data(), bits.size() * 4);
    return f;
}
}  // namespace

TEST(RawCamfTest, UnscrambledBlockGivesParametersAndMatrices)
{
    CamfBuilder camf;
    camf.Params("IncludeBlocks", {{"ColorDQ", "yes"}, {"DarkDrift", "1"}});
    camf.Params("WhiteBalanceIlluminants", {{"Daylight", "IllumDaylight"}, {"Shade", "IllumShade"}});
    camf.Floats("Grid", {3, 4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});  // listed 3 then 4
    camf.Matrix("Halves", 6, {5}, {1, 2, 0xFFFF, 4, 5});
    camf.Ints("Deep", {1, 1, 1, 1}, {7});
    camf.Ints("Huge", {100000, 100000}, {1});
    camf.Ints("Short", {2}, {7, 8});

    // The block as the file holds it: the key, then the scrambled bytes.
    ByteSink file(true);
    file.Put32(0xBEEF);
    const Bytes scrambled = CamfScramble(camf.Data(), 0xBEEF);
    file.PutBytes(scrambled.data(), scrambled.size());
    FileInput input(file.Data());
    PrepareState(4, 4, 4, 4, 0, 0, 0, 3);
    raw.byte_order = 0x4949;
    Bytes block(camf.Data().size(), 0);
    CamfInMemory memory(block);
    raw.foveon_camf_offset = 0;
    foveon_camf_unscramble();
    ASSERT_EQ(memory.block, camf.Data());

    EXPECT_STREQ(foveon_camf_param("IncludeBlocks", "DarkDrift"), "1");
    EXPECT_STREQ(foveon_camf_param("WhiteBalanceIlluminants", "Shade"), "IllumShade");
    EXPECT_EQ(foveon_camf_param("WhiteBalanceIlluminants", "Tungsten"), nullptr);
    EXPECT_EQ(foveon_camf_param("NoSuchBlock", "ColorDQ"), nullptr);

    int dim[3] = {0, 0, 0};
    const std::vector<u32> grid = foveon_camf_matrix(dim, "Grid");
    EXPECT_EQ(dim[0], 4);
    EXPECT_EQ(dim[1], 3);
    EXPECT_EQ(dim[2], 1);
    EXPECT_EQ(as_floats(grid), std::vector<float>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(foveon_camf_matrix(dim, "Halves"), std::vector<u32>({1, 2, 0xFFFF, 4, 5}));

    // More than three dimensions, more values than the block holds, and no such matrix: missing, with the
    // message. A matrix with fewer values than asked for copies nothing.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(foveon_camf_matrix(dim, "Deep").empty());
    EXPECT_TRUE(foveon_camf_matrix(dim, "Huge").empty());
    EXPECT_TRUE(foveon_camf_matrix(dim, "Nothing").empty());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("test: \"Nothing\" matrix not found!"), std::string::npos) << message;
    int values[3] = {-1, -1, -1};
    EXPECT_EQ(foveon_camf_fixed(values, 3, "Short"), 0);
    EXPECT_EQ(values[0], -1);
    EXPECT_EQ(foveon_camf_fixed(values, 2, "Short"), 1);
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], 8);
}

TEST(RawCamfTest, BrokenSectionsEndTheWalk)
{
    CamfBuilder first, second;
    first.Params("A", {{"x", "1"}});
    second.Params("B", {{"y", "2"}});
    struct Case
    {
        const char* name;
        size_t at;  // offset inside the second section to overwrite
        uint32_t value;
        bool b_found;
    };
    const Case cases[] = {
        {"intact", 0, 0, true},
        {"no length", 8, 0, false},
        {"runs past the block", 8, 0x10000, false},
        {"name outside the block", 12, 0x7FFFFFF0, false},
        {"body outside the block", 16, 0x7FFFFFF0, false},
        {"not a section", 0, 0x78787878, false},
    };
    for (const Case& c : cases) {
        Bytes block = first.Data();
        Bytes b = second.Data();
        if (c.at || c.value) memcpy(&b[c.at], &c.value, 4);
        block.insert(block.end(), b.begin(), b.end());
        block.resize(block.size() + 3, 0x41);  // trailing bytes that are no text end
        CamfInMemory memory(block);
        raw.byte_order = 0x4949;
        EXPECT_STREQ(foveon_camf_param("A", "x"), "1") << c.name;
        EXPECT_EQ(foveon_camf_param("B", "y") != nullptr, c.b_found) << c.name;
    }
}

TEST(RawCamfTest, ParameterEntriesStayInsideTheirSection)
{
    // A block of two parameters whose section length ends after the first entry: the second entry (and
    // whatever lies behind the section) is not part of the block.
    CamfBuilder camf;
    camf.Params("A", {{"x", "1"}, {"z", "2"}});
    Bytes block = camf.Data();
    uint32_t body_at;
    memcpy(&body_at, &block[16], 4);
    const uint32_t first_entry_end = body_at + 8 + 8;  // count, base, one entry
    memcpy(&block[8], &first_entry_end, 4);
    CamfInMemory memory(block);
    raw.byte_order = 0x4949;
    EXPECT_STREQ(foveon_camf_param("A", "x"), "1");
    EXPECT_EQ(foveon_camf_param("A", "z"), nullptr);
}

TEST(RawFoveonCurveTest, PointsEntriesAndLookups)
{
    // Filter 0 counts as 0.8: (int)(4 pi / 0.8) = 15 points.
    const FoveonCurve curve = foveon_make_curve(1, 1, 0);
    ASSERT_EQ(curve.size(), 16u);
    EXPECT_EQ(curve[0], 15);
    EXPECT_EQ(curve[1], 0);  // x = 0
    EXPECT_EQ(curve[2], (int)(((cos(0.8 * 0.25) + 1) * tanh(0.8) + 1) * 0.5));
    EXPECT_EQ(foveon_apply_curve(curve, 5), curve[6]);
    EXPECT_EQ(foveon_apply_curve(curve, -5), -curve[6]);
    EXPECT_EQ(foveon_apply_curve(curve, 14), curve[15]);
    EXPECT_EQ(foveon_apply_curve(curve, 15), 0);
    EXPECT_EQ(foveon_apply_curve(curve, -15), 0);

    // Curves of three ratios share the largest as their maximum; all ratios below 0 give empty curves.
    FoveonCurve c0, c1, c2;
    FoveonCurve* curves[3] = {&c0, &c1, &c2};
    const float dq[3] = {4, 1, -1}, divisor[3] = {2, 1, 1};
    foveon_make_curves(curves, dq, divisor, 0.5f);
    EXPECT_EQ(c0, foveon_make_curve(2, 2, 0.5));
    EXPECT_EQ(c1, foveon_make_curve(2, 1, 0.5));
    EXPECT_EQ(c2, foveon_make_curve(2, -1, 0.5));
    const float negative[3] = {-1, -2, -3};
    foveon_make_curves(curves, negative, divisor, 0.5f);
    EXPECT_EQ(c0[0], 0);
    EXPECT_EQ(foveon_apply_curve(c0, 0), 0);

    // Values a file can give: a multiplier of 0, a maximum that is no number or far too large.
    for (const FoveonCurve& c : {foveon_make_curve(1, 0, 0.8), foveon_make_curve(NAN, 1, 0.8),
                                 foveon_make_curve(-3, 1, 0.8), foveon_make_curve(1e30, 1e30, 0.8)}) {
        ASSERT_FALSE(c.empty());
        EXPECT_EQ(c.size(), (size_t)c[0] + 1);
    }
    EXPECT_EQ(foveon_make_curve(1e30, 1e30, 0.8)[0], 65535);
}

namespace {
typedef FoveonCamfOptions DevelopOptions;

// A picture (colour per pixel from paint) right of the dark shield columns 0..9. Sharpening works on the
// first value only, so the edge at column 10 takes on colour, and the chroma smoothing carries it some way
// into the picture: neutrality is checked from column 100 on.
void paint_image(const DevelopOptions& o, const std::function<void(int, int, u16*)>& paint)
{
    for (int row = 0; row < o.height; row++)
        for (int col = 0; col < o.width; col++) {
            u16* p = raw.work_image[row * o.width + col];
            p[0] = p[1] = p[2] = 0;
            if (col >= 10) paint(row, col, p);
        }
}

struct Developed
{
    std::vector<std::array<int, 3>> pixels;
    int width, height;
    int Spread(int row, int col) const
    {
        const auto& p = pixels[(size_t)row * width + col];
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    }
    int Max() const
    {
        int m = 0;
        for (auto& p : pixels) m = std::max({m, p[0], p[1], p[2]});
        return m;
    }
};

Developed develop(const DevelopOptions& o, const std::function<void(int, int, u16*)>& paint,
                  std::string* messages = nullptr)
{
    PrepareState(o.width, o.height, o.width, o.height, 0, 0, 0, 3);
    CamfInMemory memory(FoveonDevelopCamf(o));
    raw.byte_order = 0x4949;
    copy_text(raw.camera_model_extra, o.wb.c_str(), 64);
    paint_image(o, paint);
    testing::internal::CaptureStderr();
    foveon_interpolate();
    const std::string err = testing::internal::GetCapturedStderr();
    if (messages) *messages = err;
    Developed d;
    d.width = raw.image_width, d.height = raw.image_height;
    for (int i = 0; i < d.width * d.height; i++)
        d.pixels.push_back({raw.work_image[i][0], raw.work_image[i][1], raw.work_image[i][2]});
    return d;
}
}  // namespace

TEST(RawFoveonDevelopTest, NeutralGreyStaysNeutralInsideTheCrop)
{
    DevelopOptions o;
    const Developed d = develop(o, [](int, int, u16* p) { p[0] = p[1] = p[2] = 4000; });
    EXPECT_EQ(d.width, 159);  // active left 1 .. right 160
    EXPECT_EQ(d.height, 30);  // active bottom 32 - 2 - top 0
    int worst = 0, bright = 0;
    for (int row = 0; row < d.height; row++)
        for (int col = 100; col < d.width; col++) {
            worst = std::max(worst, d.Spread(row, col));
            bright += d.pixels[(size_t)row * d.width + col][1] > 1000;
        }
    EXPECT_LE(worst, 2);
    EXPECT_EQ(bright, 30 * 59);
    EXPECT_LE(d.Max(), 24000);

    // A bright grey is limited by the final transform.
    const Developed b = develop(o, [](int, int, u16* p) { p[0] = p[1] = p[2] = 30000; });
    EXPECT_LE(b.Max(), 24000);
    EXPECT_GE(b.pixels[(size_t)15 * b.width + 25][1], 23000);
}

TEST(RawFoveonDevelopTest, MissingCalibrationLeavesTheLoadedValues)
{
    auto paint = [](int row, int col, u16* p) { p[0] = (u16)(row * 10), p[1] = (u16)(col * 10), p[2] = 777; };
    struct Case
    {
        const char* name;
        std::string wb;
        bool spatial_gain;
        const char* message;
        std::vector<int> shield_cols;  // DarkShieldColRange when given
    };
    for (const Case& c : {Case{"unknown balance", "Cloudy", true, "test: Invalid white balance \"Cloudy\""},
                          Case{"balance without correction", "Tungsten", true, "Invalid white balance"},
                          Case{"no spatial gain", "Daylight", false, "\"SpatialGain\" matrix not found"},
                          Case{"shield range of two columns", "Daylight", true, "", {1, 2, 5, 9}},
                          Case{"shield range ending at the lowest int", "Daylight", true, "", {1, INT_MIN, 5, 9}}}) {
        DevelopOptions o;
        o.wb = c.wb;
        o.spatial_gain = c.spatial_gain;
        if (!c.shield_cols.empty()) o.shield_cols = c.shield_cols;
        std::string messages;
        const Developed d = develop(o, paint, &messages);
        EXPECT_EQ(d.width, o.width) << c.name;
        EXPECT_EQ(d.height, o.height) << c.name;
        int changed = 0;
        for (int row = 0; row < o.height; row++)
            for (int col = 0; col < o.width; col++) {
                u16 p[3] = {0, 0, 0};
                if (col >= 10) paint(row, col, p);
                for (int ch = 0; ch < 3; ch++) changed += d.pixels[(size_t)row * o.width + col][ch] != p[ch];
            }
        EXPECT_EQ(changed, 0) << c.name;
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.name << ": " << messages;
    }
}

TEST(RawFoveonDevelopTest, BadPixelsAndHighlights)
{
    // A bright pixel listed as bad takes the mean of its neighbours; one on the first row is left alone.
    {
        DevelopOptions o;
        auto entry = [](int row, int col) { return (int)((uint32_t)row << 20 | (uint32_t)col << 8 | 0xFF); };
        o.bad_pixels = {entry(12, 20), entry(0, 25)};
        const Developed d = develop(o, [](int row, int col, u16* p) {
            const u16 v =
                (row == 12 && col == 20) || (row == 0 && col == 25) || (row == 20 && col == 30) ? 12000 : 3000;
            p[0] = p[1] = p[2] = v;
        });
        auto green = [&](int row, int col) { return d.pixels[(size_t)row * d.width + col - 1][1]; };  // crop left 1
        EXPECT_NEAR(green(12, 20), green(12, 16), 40);
        EXPECT_GT(green(0, 25), green(0, 16) + 1000);
        EXPECT_GT(green(20, 30), green(20, 16) + 1000);  // an unlisted bright pixel stays bright
    }
    // Pixels whose three values all pass twice the threshold become grey at their largest value; with a
    // threshold above them they keep their colour.
    for (int saturation : {100, 60000}) {
        DevelopOptions o;
        o.saturation = saturation;
        const Developed d = develop(o, [](int, int, u16* p) { p[0] = 3000, p[1] = 2000, p[2] = 2500; });
        int worst = 0;
        for (int row = 0; row < d.height; row++)
            for (int col = 100; col < d.width; col++) worst = std::max(worst, d.Spread(row, col));
        if (saturation == 100) EXPECT_LE(worst, 2);
        else EXPECT_GT(worst, 200);
        EXPECT_LE(d.Max(), 24000);
    }
}
