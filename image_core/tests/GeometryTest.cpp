// GeometryTest.cpp - the cubic kernel and the natural spline, the point sampler of each method (values worked
// out by hand, edges), Resize (identity, hand values, and agreement with the sampler at every pixel), and
// rotation and flips as exact permutations.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include "ImageTestUtil.h"

using tbtest::Make;
using tbtest::Noise;

TEST(Geometry, CubicKernel)
{
    // Inside 1 the expected values follow 1 - 2x^2 + |x|^3, so 0.5 gives 1 - 0.5 + 0.125 = 0.625.
    // At 1.5 the kernel gives a negative lobe of -0.125. It is 0 at 1, 2 and 3, and negative x
    // mirrors positive x.
    const double cases[][2] = {{0, 1},        {1, 0},         {2, 0},
                               {3, 0},        {0.5, 0.625},   {-0.5, 0.625},
                               {1.5, -0.125}, {-1.5, -0.125}, {0.25, 1 - 2 * 0.0625 + 0.015625}};
    for (auto& c : cases) EXPECT_DOUBLE_EQ(CTbImage::CubicKernel(c[0]), c[1]) << c[0];
}

TEST(Geometry, NaturalSplineThroughAPeak)
{
    // Through (0, 0), (1, 1), (2, 0): c1 = -1.5, b0 = 1.5, d0 = -0.5, b1 = 0, d1 = 0.5.
    TbSplineNode n[3] = {};
    const double ys[3] = {0, 1, 0};
    // The nodes sit at x = 0, 1 and 2; SplineCoefficients fills in b, c and d.
    for (int i = 0; i < 3; ++i) n[i].x = i, n[i].y = ys[i];
    CTbImage::SplineCoefficients(n, 3);
    EXPECT_DOUBLE_EQ(n[1].c, -1.5);
    EXPECT_DOUBLE_EQ(n[0].b, 1.5);
    EXPECT_DOUBLE_EQ(n[0].d, -0.5);
    EXPECT_DOUBLE_EQ(n[1].b, 0);
    EXPECT_DOUBLE_EQ(n[1].d, 0.5);
    // At 0.5 the first segment gives 1.5 x 0.5 - 0.5 x 0.125 = 0.6875. At 3 the segment from node
    // 1, with t = 2, gives 1 + 0 - 1.5 x 4 + 0.5 x 8 = -1.
    const double at[][2] = {{0, 0},        {0.5, 0.6875}, {1, 1},
                            {1.5, 0.6875}, {2, 0},        {3, -1}};  // past the last node the last segment goes on
    // The last argument is the node count less one, here 2 for three nodes.
    for (auto& a : at) EXPECT_NEAR(CTbImage::SplineValue(a[0], n, 2), a[1], 1e-12) << a[0];
    // A count of 0, or no nodes at all, gives 0.
    EXPECT_EQ(CTbImage::SplineValue(0.5, n, 0), 0);
    EXPECT_EQ(CTbImage::SplineValue(0.5, nullptr, 2), 0);
    CTbImage::SplineCoefficients(nullptr, 3);  // harmless
}

TEST(Geometry, NaturalSplineOfALineIsTheLine)
{
    TbSplineNode n[5] = {};
    const double xs[5] = {0, 0.5, 2, 2.5, 4};  // uneven spacing
    for (int i = 0; i < 5; ++i) n[i].x = xs[i], n[i].y = 3 * xs[i] - 1;
    CTbImage::SplineCoefficients(n, 5);
    // A natural spline through points on one line is that line, so the values match 3x - 1 between
    // the nodes and past both ends, from -1 to 5.
    for (double x = -1; x <= 5; x += 0.25) EXPECT_NEAR(CTbImage::SplineValue(x, n, 4), 3 * x - 1, 1e-9) << x;
}

TEST(Geometry, SamplerByMethod)
{
    // One grey row (alpha 255): the value shows in blue, green and red alike.
    CTbImage img;
    // Pixels are 0xAARRGGBB, so 0xFF7F7F7F means 127 in each colour with full alpha.
    Make(img, 4, 1, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000});
    CTbImage ramp;
    Make(ramp, 4, 1, {0xFF000000, 0xFF000000, 0xFF646464, 0xFFC8C8C8});
    CTbImage dips;
    Make(dips, 4, 1, {0xFF000000, 0xFF646464, 0xFF000000, 0xFF646464});
    CTbImage corner;  // y counts from the top: the white pixel is in the top row
    Make(corner, 2, 2, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000});
    struct Case
    {
        const CTbImage* img;
        double x;
        int method;
        DWORD expect;
        const char* why;
        // y comes last, with a default of 0, so the one-row cases can leave it out.
        double y = 0;
    };
    // Bilinear weights are (int)(f x 256), so 0.5 gives 128 and 0.25 gives 64; alpha stays 255
    // because both sides carry it. Bicubic at 3.5 on 0, 0, 100, 200 puts weights -0.125, 0.625,
    // 0.625, -0.125 on 100, 200, 200, 200: -12.5 + 125 + 125 - 25 = 212.5, truncated to 212
    // (0xD4).
    const Case cases[] = {
        {&img, 0.5, 0, 0xFFFFFFFF, "nearest: 0.5 rounds up to column 1"},
        {&img, 0.49, 0, 0xFF000000, "nearest: 0.49 reads column 0"},
        {&ramp, 3.6, 0, 0xFFC8C8C8, "nearest: width - 0.4 is capped at the last column"},
        {&img, 0.5, 5, 0xFFFFFFFF, "method 5 samples as nearest"},
        {&img, 0.5, 1, 0xFF7F7F7F, "bilinear: (255 x 128) >> 8 = 127"},
        {&img, 0.25, 1, 0xFF3F3F3F, "bilinear: weight 64: (255 x 64) >> 8 = 63"},
        {&ramp, 3.5, 1, 0xFFC8C8C8, "bilinear at the last column reads it twice"},
        {&ramp, 3.5, 2, 0xFFD4D4D4, "bicubic at the last column: columns 2, 3, 3, 3 give 212.5"},
        {&ramp, 2.0, 2, 0xFF646464, "bicubic at a whole position is the pixel"},
        {&img, 1.5, 3, 0xFF929292, "spline through 0, 255, 0, 0 at 1.5 gives 146.625"},
        {&dips, 1.0, 3, 0xFF636363, "spline at a node: 99.99999999999999 truncates to 99"},
        {&corner, 0.6, 0, 0xFFFFFFFF, "nearest in two dimensions", 0.4},
        {&corner, 0.5, 1, 0xFF5F5F5F, "bilinear across then down: (127 x 192 + 0 x 64) >> 8 = 95", 0.25},
    };
    for (const Case& c : cases) EXPECT_EQ(c.img->_Sample(c.x, c.y, c.method), c.expect) << c.why;
}

TEST(Geometry, SplineSamplerFollowsTheSplineFunctions)
{
    // Rebuild method 3 from SplineCoefficients and SplineValue: four row splines, then one down the column.
    CTbImage img;
    Noise(img, 6, 5, 3);
    auto spline = [](const double v[4], double t) {
        TbSplineNode n[4] = {};
        for (int i = 0; i < 4; ++i) n[i].x = i, n[i].y = v[i];
        CTbImage::SplineCoefficients(n, 4);
        double r = CTbImage::SplineValue(t, n, 3);
        int b = (int)r;  // truncated toward zero, then held to 0..255
        return b < 0 ? 0 : (b > 255 ? 255 : b);
    };
    // Taps repeat the edge pixel: i0 = 0 of 6 gives 0, 0, 1, 2, and i0 = 5 gives 4, 5, 5, 5.
    auto taps = [](int i0, int size, int out[4]) {
        out[0] = i0 > 0 ? i0 - 1 : 0;
        out[1] = i0;
        out[2] = i0 + 1 < size ? i0 + 1 : size - 1;
        out[3] = i0 + 2 < size ? i0 + 2 : size - 1;
    };
    for (double x = 0; x < 6; x += 0.23)
        for (double y = 0; y < 5; y += 0.31) {
            int cx[4], cy[4];
            taps((int)x, 6, cx);
            taps((int)y, 5, cy);
            DWORD expect = 0;
            // Channel 0 is blue and channel 3 is alpha; all four are splined the same way.
            for (int ch = 0; ch < 4; ++ch) {
                double rows[4];
                for (int j = 0; j < 4; ++j) {
                    double v[4];
                    for (int i = 0; i < 4; ++i) v[i] = (PixelAt(img, cx[i], cy[j]) >> (ch * 8)) & 0xFF;
                    // Each row result becomes a whole byte before the column spline reads it, so
                    // truncation in the row pass carries into the column pass.
                    rows[j] = spline(v, x - cx[0]);
                }
                expect |= (DWORD)spline(rows, y - cy[0]) << (ch * 8);
            }
            ASSERT_EQ(img._Sample(x, y, 3), expect) << x << "," << y;
        }
}

TEST(Geometry, ResizeToTheSameSizeIsIdentityForExactMethods)
{
    CTbImage src;
    Noise(src, 7, 5, 42);
    // Only methods 0 to 2 are tested. At a whole position the cubic weights are 1, 0, 0, 0, but
    // the spline can land just below a node value, as 99.99999999999999 did above, and truncate
    // one lower.
    for (int method = 0; method < 3; ++method) {
        // Each method works on a copy, so each starts from the same noise.
        CTbImage img(src);
        ASSERT_TRUE(img.Resize(7, 5, method));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(PixelAt(img, x, y), PixelAt(src, x, y)) << "method " << method << " at " << x << "," << y;
    }
}

TEST(Geometry, ResizeHandValues)
{
    struct Case
    {
        int w, h, method;
        std::vector<DWORD> expect;
        const char* why;
    };
    // The source is black then white. Three columns scale by (2 - 1) / (3 - 1) = 0.5, so the
    // middle pixel samples 0.5. One output column scales by 0 and reads column 0 only. Two rows
    // from one row also scale by 0, so both read row 0.
    const Case cases[] = {
        {3, 1, 1, {0xFF000000, 0xFF7F7F7F, 0xFFFFFFFF}, "2 x 1 to 3 x 1 bilinear: middle 127"},
        {3, 1, 0, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}, "nearest: the middle 0.5 rounds up"},
        {1, 1, 1, {0xFF000000}, "width 1 samples the left column"},
        {2, 2, 1, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}, "a source row of height 1 is read throughout"},
    };
    for (const Case& c : cases) {
        CTbImage img;
        Make(img, 2, 1, {0xFF000000, 0xFFFFFFFF});
        ASSERT_TRUE(img.Resize(c.w, c.h, c.method)) << c.why;
        ASSERT_EQ(img.GetWidth(), c.w);
        ASSERT_EQ(img.GetHeight(), c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                EXPECT_EQ(PixelAt(img, x, y), c.expect[(size_t)(y * c.w + x)]) << c.why << " at " << x << "," << y;
    }
}

TEST(Geometry, ResizeAgreesWithTheSamplerAtEveryPixel)
{
    // Resize shares work between neighbouring pixels; every pixel must still be what _Sample gives.
    struct Case
    {
        int sw, sh, dw, dh;
    };
    const Case sizes[] = {{9, 7, 4, 3}, {9, 7, 14, 11}, {5, 6, 23, 2}, {1, 4, 3, 9}, {4, 1, 1, 1}, {13, 2, 5, 8}};
    for (const Case& s : sizes)
        for (int method = 0; method < 4; ++method) {
            CTbImage src;
            // The seed differs for each size and method, so each pass sees different noise.
            Noise(src, s.sw, s.sh, (uint32_t)(s.sw * 100 + s.dw + method));
            CTbImage img(src);
            ASSERT_TRUE(img.Resize(s.dw, s.dh, method));
            // The scale maps the first and last output pixels onto the first and last source
            // pixels. Going from 9 to 4 gives 8 / 3, so x = 3 samples 8; a single output pixel
            // uses a scale of 0.
            double sx = s.dw == 1 ? 0.0 : (double)(s.sw - 1) / (s.dw - 1);
            double sy = s.dh == 1 ? 0.0 : (double)(s.sh - 1) / (s.dh - 1);
            for (int y = 0; y < s.dh; ++y)
                for (int x = 0; x < s.dw; ++x)
                    ASSERT_EQ(PixelAt(img, x, y), src._Sample(x * sx, y * sy, method))
                        << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh << " method " << method << " at " << x
                        << "," << y;
        }
}

TEST(Geometry, ResizeKeepsAttributesAndFailsCleanly)
{
    CTbImage img;
    Noise(img, 4, 3, 5);
    img.SetResolution(300.0);
    img.SetOpacity(40);
    img.SetClipRect(1, 1, 1, 1);
    CTbImage before(img);
    const int bad[][2] = {{0, 3}, {3, -1}, {65536, 65536}, {INT_MAX, 2}};
    // Each refused size must leave the width, the clip rectangle and the pixels as they were.
    for (auto& b : bad) {
        EXPECT_FALSE(img.Resize(b[0], b[1], 1));
        EXPECT_EQ(img.GetWidth(), 4);
        EXPECT_EQ(img.GetClipRect().left, 1);
        EXPECT_EQ(PixelAt(img, 3, 2), PixelAt(before, 3, 2));
    }
    CTbImage empty;
    EXPECT_FALSE(empty.Resize(2, 2, 0));
    // A successful resize keeps resolution and opacity, but it resets the clip rectangle to the
    // whole new image and updates the bitmap header sizes.
    ASSERT_TRUE(img.Resize(8, 6, 2));
    EXPECT_EQ(img.GetResolution(), 300.0);
    EXPECT_EQ(img.GetOpacity(), 40);
    EXPECT_FALSE(img.IsDIB());
    EXPECT_EQ(img.GetBitmapInfo()->biWidth, 8);
    EXPECT_EQ(img.GetBitmapInfo()->biHeight, 6);
    EXPECT_EQ(img.GetClipRect().right, 8);
    EXPECT_EQ(img.GetClipRect().bottom, 6);
}

TEST(Geometry, RotationIsAnExactPermutation)
{
    CTbImage src;
    Noise(src, 3, 2, 9);
    // Where the new pixel (x, y) comes from, for a source of width w and height h.
    struct Case
    {
        int angle;
        bool swapsSides;
        int (*fromX)(int x, int y, int w, int h);
        int (*fromY)(int x, int y, int w, int h);
    };
    // Worked for 90 on the 3 x 2 source: the new image is 2 x 3, and new (0, 0) comes from source
    // (0, 1), the bottom of the left column. Angles equal modulo 360 share a mapping: -270 and 450
    // act as 90, 270 acts as -90, and 360 and 0 change nothing.
    const Case cases[] = {
        {90, true, [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
        {-270, true, [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
        {-90, true, [](int, int y, int w, int) { return w - 1 - y; }, [](int x, int, int, int) { return x; }},
        {270, true, [](int, int y, int w, int) { return w - 1 - y; }, [](int x, int, int, int) { return x; }},
        {180, false, [](int x, int, int w, int) { return w - 1 - x; },
         [](int, int y, int, int h) { return h - 1 - y; }},
        {-180, false, [](int x, int, int w, int) { return w - 1 - x; },
         [](int, int y, int, int h) { return h - 1 - y; }},
        {450, true, [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
        {360, false, [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
        {0, false, [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
    };
    for (const Case& c : cases) {
        // Both storage settings of SetDIB must give the same pixels, and each must keep its
        // setting.
        for (BOOL dib : {FALSE, TRUE}) {
            CTbImage img(src);
            ASSERT_TRUE(img.SetDIB(dib));
            // The small clip rectangle must be replaced by the full new size after rotating.
            img.SetClipRect(1, 1, 1, 1);
            ASSERT_TRUE(img.Rotate(c.angle)) << c.angle;
            int w = c.swapsSides ? 2 : 3, h = c.swapsSides ? 3 : 2;
            ASSERT_EQ(img.GetWidth(), w);
            ASSERT_EQ(img.GetHeight(), h);
            EXPECT_EQ(img.GetBitmapInfo()->biWidth, w);
            EXPECT_EQ(img.IsDIB(), dib);
            EXPECT_EQ(img.GetClipRect().right, w);
            EXPECT_EQ(img.GetClipRect().bottom, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(PixelAt(img, x, y), PixelAt(src, c.fromX(x, y, 3, 2), c.fromY(x, y, 3, 2)))
                        << c.angle << " at " << x << "," << y;
        }
    }
    CTbImage img(src), empty;
    // 45 is not a quarter turn and is refused, leaving the width at 3; an empty image cannot be
    // rotated either.
    EXPECT_FALSE(img.Rotate(45));
    EXPECT_FALSE(empty.Rotate(90));
    EXPECT_EQ(img.GetWidth(), 3);
}

TEST(Geometry, RotationOfALargerImageCrossesTiles)
{
    // Sizes past the rotation's tile edge, odd on both sides.
    CTbImage src;
    Noise(src, 131, 70, 4);
    CTbImage img(src);
    ASSERT_TRUE(img.Rotate(90));
    for (int y = 0; y < 131; ++y)
        for (int x = 0; x < 70; ++x) ASSERT_EQ(PixelAt(img, x, y), PixelAt(src, y, 69 - x)) << x << "," << y;
    ASSERT_TRUE(img.Rotate(-90));
    // Turning back by -90 must restore the whole pixel buffer byte for byte.
    EXPECT_EQ(memcmp(img.GetBits(), src.GetBits(), src.GetBitsSize()), 0);
}

TEST(Geometry, FlipsMirrorAndUndoThemselves)
{
    // Width 1 mirrors onto itself, and width 5 has a middle column that stays put, while width 4
    // has none.
    for (int w : {1, 4, 5}) {
        CTbImage src;
        Noise(src, w, 3, (uint32_t)w);
        CTbImage h(src), v(src);
        // Flips also reset a clip rectangle to the whole image.
        h.SetClipRect(0, 0, 1, 1);
        v.SetClipRect(0, 0, 1, 1);
        h.FlipHorizontal();
        v.FlipVertical();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(PixelAt(h, x, y), PixelAt(src, w - 1 - x, y));
                ASSERT_EQ(PixelAt(v, x, y), PixelAt(src, x, 2 - y));
            }
        EXPECT_EQ(h.GetClipRect().right, w);
        EXPECT_EQ(v.GetClipRect().bottom, 3);
        // A second flip of each kind must restore the buffer exactly.
        h.FlipHorizontal();
        v.FlipVertical();
        EXPECT_EQ(memcmp(h.GetBits(), src.GetBits(), src.GetBitsSize()), 0);
        EXPECT_EQ(memcmp(v.GetBits(), src.GetBits(), src.GetBitsSize()), 0);
    }
    CTbImage empty;
    empty.FlipHorizontal();
    empty.FlipVertical();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(Geometry, BilinearSamplerFollowsItsFixedPointFormula)
{
    // All four channels of noise at many positions, edges included, against the 8-bit weight formula.
    CTbImage img;
    Noise(img, 7, 6, 21);
    for (double x = 0; x < 7; x += 0.13)
        for (double y = 0; y < 6; y += 0.17) {
            // The neighbour index stops at the last column (6) and the last row (5), so an edge
            // pixel is read twice.
            int x0 = (int)x, y0 = (int)y, x1 = x0 < 6 ? x0 + 1 : x0, y1 = y0 < 5 ? y0 + 1 : y0;
            // The weights are truncated to a whole number of 256ths, from 0 to 255.
            int wx = (int)((x - x0) * 256), wy = (int)((y - y0) * 256);
            DWORD expect = 0;
            for (int c = 0; c < 4; ++c) {
                auto ch = [&](int px, int py) { return (int)((PixelAt(img, px, py) >> (c * 8)) & 0xFF); };
                // Each row blend is shifted down to a whole value before the vertical blend, so
                // its truncation feeds into the final byte.
                int top = (ch(x0, y0) * (256 - wx) + ch(x1, y0) * wx) >> 8;
                int bottom = (ch(x0, y1) * (256 - wx) + ch(x1, y1) * wx) >> 8;
                expect |= (DWORD)((top * (256 - wy) + bottom * wy) >> 8) << (c * 8);
            }
            ASSERT_EQ(img._Sample(x, y, 1), expect) << x << "," << y;
        }
}

TEST(Geometry, BicubicSamplerFollowsItsKernelSums)
{
    // Column sums over the four rows in row order, then the columns from the fourth back, per channel.
    CTbImage img;
    Noise(img, 7, 6, 33);
    auto taps = [](int i0, int size, int out[4]) {
        // The taps stay inside the image: i0 = 0 gives 0, 0, 1, 2; i0 = 5 of 7 gives 4, 5, 6, 6;
        // and i0 = 6 gives 5, 6, 6, 6.
        int o0 = i0 - 1 < 0 ? 0 : -1, o2 = i0 + 1 > size - 1 ? 0 : 1, o3 = 2;
        if (i0 + 2 > size - 1) o3 = o2 == 1 ? 1 : 0;
        out[0] = i0 + o0, out[1] = i0, out[2] = i0 + o2, out[3] = i0 + o3;
    };
    for (double x = 0; x < 7; x += 0.19)
        for (double y = 0; y < 6; y += 0.23) {
            int cx[4], cy[4];
            taps((int)x, 7, cx);
            taps((int)y, 6, cy);
            double fx = x - (int)x, fy = y - (int)y;
            // The distances from x to the four taps are fx + 1, fx, 1 - fx and 2 - fx, so fx = 0
            // gives weights 0, 1, 0, 0.
            double wx[4] = {CTbImage::CubicKernel(fx + 1), CTbImage::CubicKernel(fx), CTbImage::CubicKernel(1 - fx),
                            CTbImage::CubicKernel(2 - fx)};
            double wy[4] = {CTbImage::CubicKernel(fy + 1), CTbImage::CubicKernel(fy), CTbImage::CubicKernel(1 - fy),
                            CTbImage::CubicKernel(2 - fy)};
            DWORD expect = 0;
            for (int c = 0; c < 4; ++c) {
                double col[4];
                for (int i = 0; i < 4; ++i) {
                    col[i] = 0;
                    for (int j = 0; j < 4; ++j) col[i] += ((PixelAt(img, cx[i], cy[j]) >> (c * 8)) & 0xFF) * wy[j];
                }
                double v = 0;
                // The order of the sums is kept as stated above, because another order can round a
                // double differently and change the truncated byte.
                for (int i = 3; i >= 0; --i) v += col[i] * wx[i];
                // The value is clamped before it is truncated, so a negative overshoot becomes 0
                // and anything above 255 becomes 255.
                int b = v < 0 ? 0 : (v > 255 ? 255 : (int)v);
                expect |= (DWORD)b << (c * 8);
            }
            ASSERT_EQ(img._Sample(x, y, 2), expect) << x << "," << y;
        }
}
