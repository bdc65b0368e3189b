// MarkRenderTest.cpp - the mark renderer: placement by the nine anchors, offsets in units, picture marks
// checked at every pixel (their exact bounding box, colour-key holes, opacity against the blend rule),
// clipping, and the text canvas's colour and alpha.
#include "MarkRender.h"
#include "PipelineTestUtil.h"
#include <gtest/gtest.h>
#include <climits>

namespace {

// Both colours are opaque and far apart, so each pixel check can tell a covered pixel from an
// uncovered one.
const DWORD kGround = 0xFF646464, kMark = 0xFFC80000;

// Returns watermark-mode settings that are switched on and stamp the given picture at the given
// anchors and offsets. The opacity is left at the mode's starting value, which the next test shows
// is 100.
MarkSettings PictureMark(const CTbImage& picture, int alignH, int alignV, double ox, double oy)
{
    MarkSettings s(kMarkWatermark);
    s.bUse = TRUE;
    s.nAlignH = alignH;
    s.nAlignV = alignV;
    s.dOffsetX = ox;
    s.dOffsetY = oy;
    s.imgMark = picture;
    return s;
}

}  // namespace

TEST(MarkRender, NewPagesStartFromTheirModesValues)
{
    const MarkSettings watermark(kMarkWatermark), signature(kMarkSignature);
    EXPECT_FALSE(watermark.bUse);
    EXPECT_FALSE(watermark.bText);
    EXPECT_EQ(watermark.nAlignH, kAlignNear);
    EXPECT_EQ(watermark.nAlignV, kAlignNear);
    EXPECT_EQ(watermark.dOffsetX, 22);
    EXPECT_EQ(watermark.dOffsetY, 22);
    EXPECT_EQ(watermark.nOpacity, 100);
    EXPECT_FALSE(signature.bUse);
    EXPECT_TRUE(signature.bText);
    EXPECT_EQ(signature.nAlignH, kAlignFar);
    EXPECT_EQ(signature.nAlignV, kAlignFar);
    EXPECT_EQ(signature.dOffsetX, 17);
    EXPECT_EQ(signature.dOffsetY, 10);
    EXPECT_EQ(signature.nUnit, TB_UNIT_PIXEL);
}

// PlaceMark takes the photograph's size (W, H) and the mark's size (w, h). A near anchor gives the
// offset itself. A centre anchor gives (W - w) / 2 plus the offset. A far anchor gives W - w minus
// the offset. For example, 101 - 50 - 3 = 48.
TEST(MarkRender, PlacementByAnchorAndOffset)
{
    struct Case
    {
        long long W, H, w, h;
        int alignH, alignV;
        long long ox, oy;
        LONG x, y;
    };
    const Case cases[] = {
        {101, 81, 50, 20, kAlignNear, kAlignNear, 3, 4, 3, 4},
        {101, 81, 50, 20, kAlignCentre, kAlignCentre, 0, 0, 25, 30},  // (101 - 50) / 2 truncated
        {101, 81, 50, 20, kAlignFar, kAlignFar, 3, 4, 48, 57},
        {101, 81, 50, 20, kAlignCentre, kAlignFar, -7, -2, 18, 63},
        {1000, 800, 200, 30, kAlignFar, kAlignFar, 17, 10, 783, 760},
        {40, 40, 51, 51, kAlignCentre, kAlignCentre, 0, 0, -5, -5},  // -11 / 2 truncates toward zero
        {40, 40, 51, 10, kAlignFar, kAlignNear, 0, 0, -11, 0},       // wider than the picture: starts left of it
        {10, 10, 1, 1, kAlignFar, kAlignFar, -3000000000LL, 0, INT_MAX, 9},  // held to the int range
    };
    for (const Case& c : cases) {
        const POINT p = PlaceMark(c.W, c.H, c.w, c.h, c.alignH, c.alignV, c.ox, c.oy);
        EXPECT_EQ(p.x, c.x) << c.W << " " << c.w << " " << c.alignH << " " << c.ox;
        EXPECT_EQ(p.y, c.y) << c.H << " " << c.h << " " << c.alignV << " " << c.oy;
    }
}

// Inches times dpi gives 0.306 * 300 = 91.8, which goes up to 92, and 2.5 * 300 = 750. Pixel
// offsets are rounded up as well, so -2.5 becomes -2 and not -3, and 2.5 becomes 3.
TEST(MarkRender, OffsetsInUnitsAreRoundedUpAtTheDestinationsResolution)
{
    MarkSettings s;
    s.dOffsetX = 0.306;
    s.dOffsetY = 2.5;
    s.nUnit = TB_UNIT_INCH;
    POINT p = MarkOffsetsInPixels(s, 300.0);
    EXPECT_EQ(p.x, 92);  // 91.8
    EXPECT_EQ(p.y, 750);
    s.nUnit = TB_UNIT_PIXEL;
    s.dOffsetX = -2.5;
    p = MarkOffsetsInPixels(s, 300.0);
    EXPECT_EQ(p.x, -2);  // pixels are rounded up too
    EXPECT_EQ(p.y, 3);
}

// Every anchor with offsets, on a 101 x 81 photograph: the 20 x 10 picture covers exactly its box.
TEST(MarkRender, PictureMarkCoversExactlyItsBoxAtEveryAnchor)
{
    const CTbImage picture = Solid(20, 10, kMark);
    for (int alignV = 0; alignV < 3; alignV++) {
        for (int alignH = 0; alignH < 3; alignH++) {
            CTbImage dst = Solid(101, 81, kGround);
            ASSERT_TRUE(RenderMark(dst, PictureMark(picture, alignH, alignV, 3, 4), nullptr, nullptr));
            // A centre anchor starts at (101 - 20) / 2 = 40 plus the offset. A far anchor starts
            // at 101 - 3 - 20 = 78.
            const int left = alignH == 0 ? 3 : alignH == 1 ? 40 + 3 : 101 - 3 - 20;
            const int top = alignV == 0 ? 4 : alignV == 1 ? 35 + 4 : 81 - 4 - 10;
            // Every wrong pixel in the whole photograph is counted, so a box that is one pixel too
            // big or too small on any side fails.
            int wrong = 0;
            for (int y = 0; y < 81; y++)
                for (int x = 0; x < 101; x++) {
                    const bool in = x >= left && x < left + 20 && y >= top && y < top + 10;
                    if (PixelAt(dst, x, y) != (in ? kMark : kGround)) wrong++;
                }
            EXPECT_EQ(wrong, 0) << "anchor " << alignH << ", " << alignV;
        }
    }
}

TEST(MarkRender, ColourKeyLeavesHolesAndOpacityBlendsByTheRule)
{
    CTbImage picture = Solid(4, 2, kMark);
    // The key colour is put at two alphas. The assertions below expect both pixels to be keyed
    // out.
    PutPixel(picture, 1, 0, 0xFF00FF00);  // the key colour, at two alphas
    PutPixel(picture, 2, 1, 0x8000FF00);
    picture.SetColorKey(0x0000FF00, 0xFF00FF00, 0);  // what the page sets for a chosen colour

    struct Case
    {
        int opacity;
        DWORD marked;  // a mark pixel that is not keyed out
    };
    // At 50 the expected mark pixel is the blend rule's mix of ground and mark at 128. At 0 the
    // ground stays as it was.
    const Case cases[] = {{100, kMark}, {50, BlendOpaque(kGround, kMark, 128)}, {0, kGround}};
    for (const Case& c : cases) {
        CTbImage dst = Solid(6, 4, kGround);
        MarkSettings s = PictureMark(picture, kAlignNear, kAlignNear, 1, 1);
        s.nOpacity = c.opacity;
        ASSERT_TRUE(RenderMark(dst, s, nullptr, nullptr));
        // With the picture at offset (1, 1), its pixel (1, 0) lands on (2, 1) and its pixel (2, 1)
        // lands on (3, 2).
        EXPECT_EQ(PixelAt(dst, 2, 1), kGround) << "opacity " << c.opacity;  // keyed out: a hole
        EXPECT_EQ(PixelAt(dst, 3, 2), kGround) << "opacity " << c.opacity;
        EXPECT_EQ(PixelAt(dst, 1, 1), c.marked) << "opacity " << c.opacity;
        EXPECT_EQ(PixelAt(dst, 4, 2), c.marked) << "opacity " << c.opacity;
        // The 4 x 2 picture covers x 1 to 4 and y 1 to 2, so (5, 3) and (0, 0) lie outside it.
        EXPECT_EQ(PixelAt(dst, 5, 3), kGround);
        EXPECT_EQ(PixelAt(dst, 0, 0), kGround);
    }
    // The settings were rendered at 50 and 0, yet the picture's own opacity still reads 100.
    EXPECT_EQ(picture.GetOpacity(), 100);  // the settings' picture is never changed
}

TEST(MarkRender, PictureLargerThanThePhotographIsCutOff)
{
    CTbImage picture = Solid(8, 3, kMark);
    PutPixel(picture, 7, 0, 0xFF0000FF);
    CTbImage dst = Solid(5, 5, kGround);
    // The far anchor puts the 8-wide picture at x = 5 - 8 = -3. Photograph column 0 then shows
    // picture column 3, and column 4 shows column 7, the blue pixel. Row 3 lies below the 3-row
    // picture.
    ASSERT_TRUE(RenderMark(dst, PictureMark(picture, kAlignFar, kAlignNear, 0, 0), nullptr, nullptr));
    EXPECT_EQ(PixelAt(dst, 0, 0), kMark);        // the picture starts 3 pixels left of the edge
    EXPECT_EQ(PixelAt(dst, 4, 0), 0xFF0000FFu);  // its last column on the photograph's last
    EXPECT_EQ(PixelAt(dst, 4, 3), kGround);
}

TEST(MarkRender, NothingToStampLeavesTheDestination)
{
    const CTbImage picture = Solid(2, 2, kMark);
    MarkSettings unused = PictureMark(picture, 0, 0, 0, 0);
    unused.bUse = FALSE;
    MarkSettings noPicture = PictureMark(CTbImage(), 0, 0, 0, 0);
    MarkSettings noText(kMarkSignature);
    noText.bUse = TRUE;
    // There are three cases: the mark turned off, a watermark with an empty picture, and a
    // signature with no text. Each still returns true and leaves every pixel as it was.
    for (const MarkSettings* s : {&unused, &noPicture, &noText}) {
        CTbImage dst = Solid(4, 4, kGround);
        const CTbImage before = dst;
        EXPECT_TRUE(RenderMark(dst, *s, nullptr, nullptr));
        EXPECT_TRUE(SamePixels(dst, before));
    }
}

TEST(MarkRender, TintTakesTheMarkColourAndTheDrawnRedAsAlpha)
{
    CTbImage canvas = Solid(4, 1, 0);
    const DWORD drawn[4] = {0x00000000, 0x00FFFFFF, 0x00808080, 0xFF3F3F3F};
    for (int x = 0; x < 4; x++) PutPixel(canvas, x, 0, drawn[x]);
    // RGB(10, 20, 30) holds red in the low byte, yet the canvas reads back 0x0A141E, with red in
    // bits 16 to 23. The alpha comes from the drawn red byte: 0x80 from 0x808080. The drawn alpha
    // of 0xFF3F3F3F is disregarded in favour of its red, 0x3F.
    TintMarkCanvas(canvas, RGB(10, 20, 30));
    const DWORD expected[4] = {0x000A141E, 0xFF0A141E, 0x800A141E, 0x3F0A141E};
    for (int x = 0; x < 4; x++) EXPECT_EQ(PixelAt(canvas, x, 0), expected[x]) << x;
    CTbImage empty;
    TintMarkCanvas(empty, 0);  // nothing to do, nothing touched
    EXPECT_TRUE(empty.IsEmpty());
}

#ifndef _WIN32
// Without a text painter, a signature with text still reports success and changes no pixel.
TEST(MarkRender, WithoutTextPainterTextMarksStampNothing)
{
    MarkSettings s(kMarkSignature);
    s.bUse = TRUE;
    s.strText = "Signature";
    CTbImage dst = Solid(40, 20, kGround);
    const CTbImage before = dst;
    EXPECT_TRUE(RenderMark(dst, s, nullptr, nullptr));
    EXPECT_TRUE(SamePixels(dst, before));
}
#endif
