// FilterTest.cpp - the convolution and rank filters on small images: kernel and window set-up, edge
// clamping, row order (y from the top), division, offset and clamping, and the rank selection rules.
#include <gtest/gtest.h>
#include "ImageTestUtil.h"
#include "TbConvolutionFilter.h"
#include "TbRankFilter.h"
#include <climits>
#include <vector>

using tbtest::Make;

namespace {

// r must stay within 0..255; a larger value would carry into the alpha byte, which the Apply cases
// check on its own.
DWORD Red(int r)
{
    return 0x80000000u | (DWORD)r << 16;  // half-transparent: the filters make it opaque
}

// Only bits 16 to 23 are read, so each case compares red alone; alpha is checked separately after
// each Apply.
std::vector<int> Reds(const CTbImage& img)
{
    std::vector<int> out;  // top row first
    for (int y = 0; y < img.GetHeight(); y++)
        for (int x = 0; x < img.GetWidth(); x++) out.push_back((PixelAt(img, x, y) >> 16) & 0xFF);
    return out;
}

}  // namespace

TEST(ConvolutionFilter, SetKernel)
{
    CTbConvolutionFilter f;
    // A new filter has no weights and a zero divisor until a SetKernel call succeeds.
    EXPECT_EQ(f.GetWeights(), nullptr);
    EXPECT_EQ(f.GetDivisor(), 0);

    const int sharpen[9] = {0, -1, 0, -1, 8, -1, 0, -1, 0};
    // The offset is set before SetKernel so that the check below shows a successful SetKernel puts
    // it back to 0.
    f.SetOffset(5);
    // The weights sum to 0 - 4 + 8 = 4, and that sum becomes the divisor.
    ASSERT_TRUE(f.SetKernel(sharpen, 3, 3));
    EXPECT_EQ(f.GetKernelWidth(), 3);
    EXPECT_EQ(f.GetKernelHeight(), 3);
    EXPECT_EQ(f.GetDivisor(), 4);
    EXPECT_EQ(f.GetOffset(), 0);

    // An even size grows by one; the new row and column weigh nothing.
    const int even[4] = {1, 2, 3, 4};
    ASSERT_TRUE(f.SetKernel(even, 2, 2));
    // The weights stay row by row in the grown 3 x 3 block, so 1 2 / 3 4 become 1 2 0 / 3 4 0 / 0
    // 0 0, and the divisor is still their sum, 10.
    EXPECT_EQ(std::vector<int>(f.GetWeights(), f.GetWeights() + 9), std::vector<int>({1, 2, 0, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(f.GetDivisor(), 10);
    const int wide[2] = {5, 6};  // one row of two columns
    // SetKernel takes rows before columns: 1 row of 2 columns grows to width 3 and keeps height 1,
    // because an odd size is left as it is.
    ASSERT_TRUE(f.SetKernel(wide, 1, 2));
    EXPECT_EQ(f.GetKernelWidth(), 3);
    EXPECT_EQ(f.GetKernelHeight(), 1);

    const int extreme[2] = {INT_MAX, 1};  // the sum wraps as 32-bit arithmetic does
    ASSERT_TRUE(f.SetKernel(extreme, 1, 2));
    EXPECT_EQ(f.GetDivisor(), INT_MIN);

    // A null kernel, or a size of zero or below, is refused with false.
    EXPECT_FALSE(f.SetKernel(nullptr, 3, 3));
    EXPECT_FALSE(f.SetKernel(sharpen, 0, 3));
    EXPECT_FALSE(f.SetKernel(sharpen, 3, -1));
    EXPECT_EQ(f.GetKernelWidth(), 3);  // a refused kernel changes nothing
}

TEST(ConvolutionFilter, Apply)
{
    struct Case
    {
        const char* what;
        std::vector<int> weights;
        int rows, columns, divisor, offset;  // divisor -1: the one SetKernel sets
        int w, h;
        std::vector<int> reds, expected;  // top row first
    };
    // Worked from the first case: the divisor is the sum 4 and edge pixels repeat, so pixel 0 is
    // (0 + 0 + 100) / 4 = 25 and pixel 3 is (200 + 80 + 40) / 4 = 80. In the zero-sum case the
    // centre gives 19 x 4 - 9 x 4 = 40, and the top middle gives 36 - 9 - 9 - 9 - 19 = -10,
    // clamped to 0.
    const Case cases[] = {
        {"1-2-1 across, edges repeat", {1, 2, 1}, 1, 3, -1, 0, 4, 1, {0, 100, 200, 40}, {25, 100, 135, 80}},
        {"left cell only: each pixel takes its left neighbour",
         {1, 0, 0},
         1,
         3,
         -1,
         0,
         3,
         1,
         {10, 20, 30},
         {10, 10, 20}},
        {"top cell only: each pixel takes the one above", {1, 0, 0}, 3, 1, -1, 0, 1, 3, {10, 20, 30}, {10, 10, 20}},
        {"weights summing to 0 divide by 1",
         {0, -1, 0, -1, 4, -1, 0, -1, 0},
         3,
         3,
         -1,
         0,
         3,
         3,
         {9, 9, 9, 9, 19, 9, 9, 9, 9},
         {0, 0, 0, 0, 40, 0, 0, 0, 0}},
        {"offset added, results clamped", {-1}, 1, 1, 1, 100, 3, 1, {30, 200, 0}, {70, 0, 100}},
        {"division truncates toward zero", {-1}, 1, 1, 2, 10, 2, 1, {5, 3}, {8, 9}},
        {"large weights clamp to 255", {1000}, 1, 1, 1, 0, 2, 1, {1, 0}, {255, 0}},
    };
    // The offset is added after dividing. With weight -1, divisor 2 and offset 10, a red of 5
    // gives -5 / 2 = -2 (toward zero) and then 8. A red of 200 with offset 100 gives -100, clamped
    // to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTbConvolutionFilter f;
        // Weight 0 is the top-left cell. {1, 0, 0} across copies each pixel's left neighbour, and
        // {1, 0, 0} down copies the pixel above; at the edge the pixel stands in for itself.
        ASSERT_TRUE(f.SetKernel(c.weights.data(), c.rows, c.columns));
        // SetKernel sets the divisor to the weight sum and the offset to 0, so both overrides must
        // come after it.
        if (c.divisor >= 0) f.SetDivisor(c.divisor);
        f.SetOffset(c.offset);
        CTbImage img;
        img.Create(c.w, c.h, 72.0, nullptr, FALSE);
        // Row-major fill: index i goes to column i % w and row i / w, with row 0 at the top.
        for (int i = 0; i < c.w * c.h; i++) img.SetPixelRaw(i % c.w, i / c.w, Red(c.reds[i]));
        f.Apply(img);
        EXPECT_EQ(Reds(img), c.expected);
        // Every result is opaque, although the input alpha was 0x80.
        EXPECT_EQ(PixelAt(img, 0, 0) >> 24, 0xFFu);
    }
}

TEST(ConvolutionFilter, UniformImagesStayUniform)
{
    // The weights sum to 12 - 8 = 4, the divisor. A flat channel of value v therefore gives (12v -
    // 8v) / 4 = v everywhere, edges included, since they repeat the same value.
    const int sharpen[9] = {-1, -1, -1, -1, 12, -1, -1, -1, -1};
    CTbConvolutionFilter f;
    ASSERT_TRUE(f.SetKernel(sharpen, 3, 3));
    CTbImage img;
    img.CreateFilled(5, 4, 72.0, 0x40A0B0C0, TRUE);
    f.Apply(img);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 5; x++) ASSERT_EQ(PixelAt(img, x, y), 0xFFA0B0C0u) << x << "," << y;

    CTbImage empty;
    f.Apply(empty);  // nothing to do
    EXPECT_TRUE(empty.IsEmpty());
    CTbConvolutionFilter none;
    none.Apply(img);  // no kernel: nothing changes
    EXPECT_EQ(PixelAt(img, 0, 0), 0xFFA0B0C0u);
}

TEST(RankFilter, SetWindow)
{
    CTbRankFilter f;
    const int mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // A null mask or a zero size leaves no window, so the width stays 0.
    f.SetWindow(nullptr, 3, 3);
    EXPECT_EQ(f.GetWindowWidth(), 0);
    f.SetWindow(mask, 0, 3);
    EXPECT_EQ(f.GetWindowWidth(), 0);
    // Unlike SetKernel, width comes first here; even sizes grow by one, so 4 x 2 becomes 5 x 3.
    f.SetWindow(mask, 4, 2);
    EXPECT_EQ(f.GetWindowWidth(), 5);
    EXPECT_EQ(f.GetWindowHeight(), 3);
    f.SetWindow(mask, 3, 3);
    EXPECT_EQ(f.GetWindowWidth(), 3);
    EXPECT_EQ(f.GetWindowHeight(), 3);
}

TEST(RankFilter, Apply)
{
    struct Case
    {
        const char* what;
        std::vector<int> mask;
        int mw, mh, keep, w, h;
        std::vector<int> reds, expected;
    };
    // Worked from the keep-1 case: pixel 3 (90) reads offsets -2, -1 and +1, that is 50, 60 and 0.
    // The end farther from 90 is dropped until one value is left, so 0 goes, then 50, and 60
    // stays. When keep is at least the count, the median is taken, the lower of two middles, so 10
    // and 90 give 10.
    const Case cases[] = {
        {"the centre alone changes nothing",
         {0, 0, 0, 0, 1, 0, 0, 0, 0},
         3,
         3,
         9,
         3,
         2,
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6}},
        {"3 x 3 median removes an outlier",
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         3,
         3,
         9,
         3,
         3,
         {10, 10, 10, 10, 250, 10, 10, 10, 10},
         {10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {"medians with edges repeated", {1, 1, 1}, 3, 1, 3, 3, 1, {0, 100, 200}, {0, 100, 200}},
        {"keep 1 trims toward the centre: 10 50 90 around 60 gives 50",
         {1, 1, 0, 1, 0},
         5,
         1,
         1,
         5,
         1,
         {10, 50, 60, 90, 0},
         {10, 60, 50, 60, 0}},
        {"on a tie the low end goes: 10 90 around 50 gives 90",
         {1, 0, 0, 0, 1},
         5,
         1,
         1,
         5,
         1,
         {10, 0, 50, 0, 90},
         {10, 0, 90, 0, 90}},
        {"an even count takes the lower middle",
         {1, 0, 0, 0, 1},
         5,
         1,
         9,
         5,
         1,
         {10, 0, 50, 0, 90},
         {10, 0, 10, 0, 50}},
        {"keep below 1 keeps one", {1, 1, 1}, 3, 1, -5, 3, 1, {0, 100, 200}, {0, 100, 200}},
        {"top cell only: each pixel takes the one above", {1, 0, 0}, 1, 3, 9, 1, 3, {10, 20, 30}, {10, 10, 20}},
    };
    // A keep of -5 acts as 1. Pixel 1 sees 0, 100 and 200 around 100: the tied low end 0 goes
    // first, then 200, leaving 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTbRankFilter f;
        // The window is given as width then height, so the 1 x 3 of the last case is one column of
        // three rows.
        f.SetWindow(c.mask.data(), c.mw, c.mh);
        CTbImage img;
        img.Create(c.w, c.h, 72.0, nullptr, FALSE);
        for (int i = 0; i < c.w * c.h; i++) img.SetPixelRaw(i % c.w, i / c.w, Red(c.reds[i]));
        f.Apply(img, c.keep);
        EXPECT_EQ(Reds(img), c.expected);
        // Ranking also makes every result opaque.
        EXPECT_EQ(PixelAt(img, 0, 0) >> 24, 0xFFu);
    }
}

TEST(RankFilter, ChannelsAreRankedSeparately)
{
    CTbImage img;
    Make(img, 3, 1, {0xFF0A1464, 0xFF1E0A32, 0xFF140F0A});  // R 10 30 20, G 20 10 15, B 100 50 10
    const int mask[3] = {1, 1, 1};
    CTbRankFilter f;
    f.SetWindow(mask, 3, 1);
    f.Apply(img, 3);
    // Each channel gets its own median, so the result need not equal any source pixel; here it
    // matches none of the three.
    EXPECT_EQ(PixelAt(img, 1, 0), 0xFF140F32u);  // medians 20, 15, 50
}

TEST(RankFilter, EmptyMaskLeavesPixelsUnchanged)
{
    CTbImage img;
    Make(img, 2, 2, {0x11223344, 0x55667788, 0x99AABBCC, 0x00000001});
    const int zeros[9] = {};
    CTbRankFilter f;
    // An all-zero mask selects nothing, and whole pixels stay as they were, alpha included, unlike
    // the opaque results above.
    f.SetWindow(zeros, 3, 3);
    f.Apply(img, 9);
    EXPECT_EQ(PixelAt(img, 0, 0), 0x11223344u);
    EXPECT_EQ(PixelAt(img, 1, 1), 0x00000001u);

    CTbImage empty;
    // An empty image and a filter with no window are both left as they are.
    f.Apply(empty, 9);
    CTbRankFilter none;
    none.Apply(img, 9);
    EXPECT_EQ(PixelAt(img, 1, 0), 0x55667788u);
}
