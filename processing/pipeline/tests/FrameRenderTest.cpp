// FrameRenderTest.cpp - the frame renderer as a function of its settings: the templets, the underlay and border
// widths in pixels, a table of rendered frames checked pixel by pixel against the rule they follow, the
// background picture, the reused canvas and a canvas too large to make.
#include "FrameRender.h"
#include "PipelineTestUtil.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Tests the frame renderer through settings built by Used, which applies a templet and then
// switches the frame on. FrameMarginsInPixels turns the typed widths into pixel margins.
// RenderFrame then replaces the photograph with a canvas that is as large as the photograph plus
// its underlay margins. That canvas is checked pixel by pixel against a rule, or against pointer
// identity where buffers are expected to be kept or swapped. Failing or disabled renders are
// checked for what they leave untouched.
const DWORD kPhoto = 0xFF4080C0, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// The templet does not set bUse (see the first test), so the switch must be set after it.
FrameSettings Used(int templet = kTempletBlackOnWhite)
{
    FrameSettings s;
    SetFrameTemplet(s, templet);
    s.bUse = TRUE;
    return s;
}

// Half-open on both axes, so left 16 and width 102 cover x from 16 to 117.
bool Inside(int x, int y, int left, int top, int width, int height)
{
    return x >= left && x < left + width && y >= top && y < top + height;
}

}  // namespace

TEST(FrameRender, TempletsSetTheirValues)
{
    FrameSettings s;
    s.bUse = TRUE;
    s.bInner = TRUE;
    s.strBackground = "x.png";
    ASSERT_TRUE(SetFrameTemplet(s, kTempletWhiteOnBlack));
    EXPECT_TRUE(s.bUse);  // the switch is not the templet's
    EXPECT_EQ(s.adUnderlay[kFrameLeft], 17);
    EXPECT_EQ(s.adUnderlay[kFrameBottom], 32);
    EXPECT_EQ(s.adBorder[kFrameTop], 2);
    EXPECT_EQ(s.clrUnderlay, 0x000000u);
    EXPECT_EQ(s.clrBorder, 0xFFFFFFu);
    EXPECT_FALSE(s.bInner);
    EXPECT_TRUE(s.strBackground.empty());
    ASSERT_TRUE(SetFrameTemplet(s, kTempletBlackOnWhite));
    EXPECT_EQ(s.adBorder[kFrameRight], 1);
    EXPECT_EQ(s.clrUnderlay, 0xFFFFFFu);
    EXPECT_EQ(s.clrBorder, 0x000000u);
    // An unknown templet number returns false and leaves the earlier values in place.
    EXPECT_FALSE(SetFrameTemplet(s, 2));
    EXPECT_EQ(s.adBorder[kFrameRight], 1);

    const FrameSettings fresh;  // a new page: BlackOnWhite, frame off
    EXPECT_FALSE(fresh.bUse);
    EXPECT_EQ(fresh.adUnderlay[kFrameBottom], 32);
    EXPECT_EQ(fresh.clrBorder, 0x000000u);
    EXPECT_EQ(fresh.nOpacity, 100);
}

TEST(FrameRender, WidthsInPixels)
{
    struct Widths
    {
        double dpi;
        long long width, height;  // of the picture
        int underlay[4], border[4];
    };
    struct Case
    {
        const char* why;
        Widths widths;
        std::function<void(FrameSettings&)> set;
    };
    // Each case starts from the BlackOnWhite templet, with underlay 17 on three sides and 32 on
    // the bottom and a 1-pixel border, before its set function runs.
    const Case cases[] = {
        {"pixels as typed", {72, 100, 100, {17, 17, 17, 32}, {1, 1, 1, 1}}, [](FrameSettings&) {}},
        {"a border wider than its underlay widens it",
         {72, 100, 100, {25, 17, 17, 32}, {25, 1, 1, 1}},
         [](FrameSettings& s) { s.adBorder[kFrameLeft] = 25; }},
        {"inches at 300 dpi, rounded up (17 px shown as 0.057 in)",
         {300, 100, 100, {18, 18, 18, 18}, {1, 1, 1, 1}},
         [](FrameSettings& s) {
             // 0.057 inch at 300 dpi is 17.1 pixels, which rounds up to 18 on every side, the
             // 32-pixel bottom included.
             for (double& v : s.adUnderlay) v = 0.057;
             s.nUnderlayUnit = TB_UNIT_INCH;
         }},
        {"millimetres at 254 dpi",
         {254, 100, 100, {17, 20, 17, 32}, {10, 20, 5, 0}},
         [](FrameSettings& s) {
             // At 254 dpi a millimetre is 10 pixels, so the borders become 10, 20, 5 and 0; the
             // 20-pixel second border is wider than its 17-pixel underlay and widens it to 20.
             const double mm[4] = {1, 2, 0.5, 0};
             for (int side = 0; side < 4; side++) s.adBorder[side] = mm[side];
             s.nBorderUnit = TB_UNIT_MM;
         }},
        {"margins held to 65535 and never negative",
         {30000, 100, 100, {65535, 65535, 65535, 65535}, {1, 1, 0, 1}},
         [](FrameSettings& s) {
             // 9999999.999 inches and the 17- or 32-inch sides at 30000 dpi all exceed 65535 and
             // are held there; the border of -5 becomes 0.
             s.adUnderlay[kFrameLeft] = 9999999.999;
             s.nUnderlayUnit = TB_UNIT_INCH;  // the others are 17 and 32 inches at 30000 dpi
             s.adBorder[kFrameRight] = -5;
         }},
        {"inner: two borders wider than the picture give one the whole width",
         {72, 100, 80, {17, 17, 17, 32}, {100, 1, 0, 50}},
         [](FrameSettings& s) {
             // The inner borders must fit the 100-pixel width: 60 plus 60 gives the left all 100
             // and the right 0, while 1 plus 50 fits in the height of 80 and stays.
             s.bInner = TRUE;
             s.adBorder[kFrameLeft] = s.adBorder[kFrameRight] = 60;
             s.adBorder[kFrameBottom] = 50;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FrameSettings s = Used();
        c.set(s);
        int underlay[4], border[4];
        FrameMarginsInPixels(s, c.widths.dpi, c.widths.width, c.widths.height, underlay, border);
        for (int side = 0; side < 4; side++) {
            EXPECT_EQ(underlay[side], c.widths.underlay[side]) << "side " << side;
            EXPECT_EQ(border[side], c.widths.border[side]) << "side " << side;
        }
    }
    // The page shows a 17-pixel margin as 0.057 inch at 300 dpi, and 0.057 inch back as 17 pixels.
    EXPECT_EQ(ConvertUnit(TB_UNIT_INCH, TB_UNIT_PIXEL, 17, 3, 300), 0.057);
    // The reverse conversion with no decimals gives 17.1 to 17, while the margin conversion above
    // rounds the same value up to 18.
    EXPECT_EQ(ConvertUnit(TB_UNIT_PIXEL, TB_UNIT_INCH, 0.057, 0, 300), 17);
}

TEST(FrameRender, BorderAlphaIsTheTruncatedPercentOf255)
{
    const int opacity[] = {100, 50, 1, 0, 150, -5};
    // For example, 50 gives 127.5, truncated to 127, and 1 gives 2.55, truncated to 2; 150 is
    // clamped to 255 and -5 to 0.
    const int alpha[] = {255, 127, 2, 0, 255, 0};
    for (int i = 0; i < 6; i++) EXPECT_EQ(FrameBorderAlpha(opacity[i]), alpha[i]) << opacity[i];
}

// Each frame is checked at every pixel against the colour its rule gives there.
TEST(FrameRender, RenderedFrames)
{
    struct Shape
    {
        int width, height;  // of the framed picture
        RECT margins;
    };
    struct Case
    {
        const char* why;
        Shape shape;
        std::function<void(FrameSettings&)> set;
        std::function<DWORD(int x, int y)> expected;  // in the framed picture
    };
    // The photograph where it lies, 0 elsewhere.
    const auto photoAt = [](int left, int top) {
        // kPhoto is nonzero, so callers can use the result as a test of whether the photograph
        // covers the pixel.
        return [left, top](int x, int y) { return Inside(x, y, left, top, 100, 100) ? kPhoto : 0u; };
    };
    const Case cases[] = {
        {"black on white: a 1-pixel line at 16, 16 of 102 x 102",
         {134, 149, {17, 17, 17, 32}},
         [](FrameSettings&) {},
         [&](int x, int y) {
             // 134 is 17 + 100 + 17 and 149 is 17 + 100 + 32; the border lies in the underlay,
             // just outside the photograph.
             if (DWORD p = photoAt(17, 17)(x, y)) return p;
             return Inside(x, y, 16, 16, 102, 102) ? kBlack : kWhite;
         }},
        {"white on black: 2 pixels of white",
         {134, 149, {17, 17, 17, 32}},
         [](FrameSettings& s) { SetFrameTemplet(s, kTempletWhiteOnBlack); },
         [&](int x, int y) {
             if (DWORD p = photoAt(17, 17)(x, y)) return p;
             // A 2-pixel border starts 2 pixels before the photograph, at 15, and spans 100 + 2 +
             // 2 = 104.
             return Inside(x, y, 15, 15, 104, 104) ? kWhite : kBlack;
         }},
        {"a border wider than the underlay on the left",
         {137, 149, {20, 17, 17, 32}},
         [](FrameSettings& s) {
             s.adBorder[kFrameLeft] = 20;
             // The colour is stored with red in the low byte, so it renders as 0xFFFF0000.
             s.clrBorder = 0x0000FF;  // red
         },
         [&](int x, int y) {
             if (DWORD p = photoAt(20, 17)(x, y)) return p;
             // The left underlay widens to 20, so the width is 20 + 100 + 17 = 137 and the border
             // spans 0 to 120, which is 20 + 100 + 1.
             return Inside(x, y, 0, 16, 121, 102) ? 0xFFFF0000u : kWhite;
         }},
        {"opacity 0 draws no border",
         {134, 149, {17, 17, 17, 32}},
         [](FrameSettings& s) { s.nOpacity = 0; },
         [&](int x, int y) {
             if (DWORD p = photoAt(17, 17)(x, y)) return p;
             return kWhite;
         }},
        {"opacity 50 blends the border half into the underlay",
         {134, 149, {17, 17, 17, 32}},
         [](FrameSettings& s) { s.nOpacity = 50; },
         [&](int x, int y) {
             if (DWORD p = photoAt(17, 17)(x, y)) return p;
             // Opacity 50 gives alpha 127, and the black border is blended over the white
             // underlay.
             return Inside(x, y, 16, 16, 102, 102) ? BlendOpaque(kWhite, kBlack, 127) : kWhite;
         }},
        {"inner border of 10 at opacity 50: the photograph's edge blended, its inside untouched",
         {134, 149, {17, 17, 17, 32}},
         [](FrameSettings& s) {
             // Inner borders lie on the photograph: its outer 10 pixels, from 17 to 26, are
             // blended, and the 80 x 80 inside from 27 keeps the photograph.
             for (double& v : s.adBorder) v = 10;
             s.bInner = TRUE;
             s.nOpacity = 50;
         },
         [&](int x, int y) {
             if (Inside(x, y, 27, 27, 80, 80)) return kPhoto;
             if (Inside(x, y, 17, 17, 100, 100)) return BlendOpaque(kPhoto, kBlack, 127);
             return kWhite;
         }},
        {"underlay colour and no underlay at the top",
         {134, 132, {17, 0, 17, 32}},
         [](FrameSettings& s) {
             s.clrUnderlay = 0x00FF00;
             // With no top underlay the height is 0 + 100 + 32 = 132, and the border runs from row
             // 0 over 101 rows.
             s.adUnderlay[kFrameTop] = 0;
             s.adBorder[kFrameTop] = 0;
         },
         [&](int x, int y) {
             if (DWORD p = photoAt(17, 0)(x, y)) return p;
             return Inside(x, y, 16, 0, 102, 101) ? kBlack : 0xFF00FF00u;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FrameSettings s = Used();
        c.set(s);
        CTbImage image = Solid(100, 100, kPhoto);
        // Preset to -1 so that every side must be written by RenderFrame.
        RECT margins = {-1, -1, -1, -1};
        ASSERT_TRUE(RenderFrame(image, s, &margins));
        ASSERT_EQ(image.GetWidth(), c.shape.width);
        ASSERT_EQ(image.GetHeight(), c.shape.height);
        EXPECT_EQ(image.GetResolution(), 72.0);
        EXPECT_EQ(margins.left, c.shape.margins.left);
        EXPECT_EQ(margins.top, c.shape.margins.top);
        EXPECT_EQ(margins.right, c.shape.margins.right);
        EXPECT_EQ(margins.bottom, c.shape.margins.bottom);
        // Every wrong pixel fails the case, but only the first three are reported, to keep the
        // output short.
        int wrong = 0;
        for (int y = 0; y < c.shape.height; y++)
            for (int x = 0; x < c.shape.width; x++)
                if (PixelAt(image, x, y) != c.expected(x, y) && wrong++ < 3)
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << PixelAt(image, x, y) << " not "
                                  << c.expected(x, y);
    }
}

TEST(FrameRender, UnusedFrameLeavesThePictureAndZeroMargins)
{
    CTbImage image = Solid(10, 8, kPhoto);
    const BYTE* bits = image.GetBits();
    RECT margins = {5, 5, 5, 5};
    FrameSettings s = Used();
    s.bUse = FALSE;
    EXPECT_TRUE(RenderFrame(image, s, &margins));
    // An unchanged bits pointer shows the buffer was neither replaced nor reallocated.
    EXPECT_EQ(image.GetBits(), bits);
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 0);
    // An empty picture with the frame on succeeds, stays empty and still zeroes the margins.
    CTbImage empty;
    margins = RECT{5, 5, 5, 5};
    EXPECT_TRUE(RenderFrame(empty, Used(), &margins));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 0);
}

TEST(FrameRender, BackgroundPictureIsStretchedOverTheUnderlay)
{
    CTestDir dir;
    // A 2 x 1 picture, red on the left and blue on the right, is stretched over the whole 134 x
    // 149 canvas, so opposite corners take its two pixels.
    CTbImage picture = Solid(2, 1, 0xFFFF0000);
    PutPixel(picture, 1, 0, 0xFF0000FF);
    ASSERT_TRUE(SaveImageFile(dir.Path("back.bmp").c_str(), &picture, 0, (ImageFormat)0));

    FrameSettings s = Used();
    s.bBackground = TRUE;
    s.strBackground = dir.Path("back.bmp");
    CTbImage image = Solid(100, 100, kPhoto);
    ASSERT_TRUE(RenderFrame(image, s, nullptr));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFFFF0000u);      // the picture's left pixel
    EXPECT_EQ(PixelAt(image, 133, 148), 0xFF0000FFu);  // its right pixel
    EXPECT_EQ(PixelAt(image, 16, 16), kBlack);         // the border lies over it
    EXPECT_EQ(PixelAt(image, 17, 17), kPhoto);

    // A background file that cannot be opened does not fail the render.
    s.strBackground = dir.Path("missing.bmp");  // a picture that does not open leaves the underlay colour
    CTbImage plain = Solid(100, 100, kPhoto);
    ASSERT_TRUE(RenderFrame(plain, s, nullptr));
    EXPECT_EQ(PixelAt(plain, 0, 0), kWhite);
}

TEST(FrameRender, SpareCanvasIsReusedAndGetsThePhotograph)
{
    // The spare already has the framed size, 134 x 149, but a different resolution, opacity and
    // colour, all of which must not leak into the result.
    CTbImage image = Solid(100, 100, kPhoto), spare = Solid(134, 149, 0xFF123456, 300.0);
    spare.SetOpacity(20);
    const BYTE* photoBits = image.GetBits();
    const BYTE* spareBits = spare.GetBits();
    ASSERT_TRUE(RenderFrame(image, Used(), nullptr, &spare));
    EXPECT_EQ(image.GetBits(), spareBits);  // framed in the spare's buffer
    EXPECT_EQ(spare.GetBits(), photoBits);  // the spare now holds the photograph
    EXPECT_EQ(image.GetResolution(), 72.0);
    EXPECT_EQ(image.GetOpacity(), 100);
    CTbImage fresh = Solid(100, 100, kPhoto);
    ASSERT_TRUE(RenderFrame(fresh, Used(), nullptr));
    // The spare's stale 0xFF123456 pixels are fully overwritten, so the result equals a render
    // made without a spare.
    EXPECT_TRUE(SamePixels(image, fresh));
}

TEST(FrameRender, CanvasTooLargeLeavesEverythingAsItWas)
{
    FrameSettings s = Used();
    // Adding 65535 on each side to a 10 x 10 picture gives a canvas 131080 pixels wide;
    // RenderFrame returns false and leaves the image, the spare and the margins as they were.
    for (double& v : s.adUnderlay) v = 100000;  // 65535 on every side: far beyond the largest picture
    CTbImage image = Solid(10, 10, kPhoto), spare = Solid(3, 3, kWhite);
    const BYTE* bits = image.GetBits();
    const BYTE* spareBits = spare.GetBits();
    RECT margins = {1, 2, 3, 4};
    EXPECT_FALSE(RenderFrame(image, s, &margins, &spare));
    EXPECT_EQ(image.GetBits(), bits);
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(PixelAt(image, 5, 5), kPhoto);
    EXPECT_EQ(spare.GetBits(), spareBits);
    EXPECT_EQ(margins.left, 1);
    EXPECT_EQ(margins.bottom, 4);
}
