// MarkTextTest.cpp - text marks drawn with GDI, checked by what the fonts cannot change: the canvas's alpha is
// the red of the drawing, the mark's colour is the chosen one, the stamped pixels lie inside the box the anchor
// gives, and the text's height follows the picture's resolution, held to the capital height each face itself
// gives (never to glyph pixels of a reference: the fonts differ between systems); a mark too large to be drawn
// left out of a run that keeps the rest; and a screenshot of a marked result.
#include "FrameSettings.h"
#include "MarkMacros.h"
#include "MarkRender.h"
#include "PipelineTestUtil.h"
#include "ProcessPipeline.h"
#include "TbGdi.h"
#include "TbImageLoader.h"
#include "TbIniFile.h"
#include "TestFont.h"
#include "WindowShot.h"
#include <gtest/gtest.h>

#include <cstring>

TEST(MarkText, CanvasAlphaIsTheDrawnRed)
{
    CTbImage drawn;
    ASSERT_TRUE(DrawMarkText(drawn, "Pellucine 2024\r\nsecond line", MarkFont(), 96.0, 1000));
    ASSERT_FALSE(drawn.IsEmpty());
    EXPECT_EQ(drawn.GetResolution(), 72.0);
    CTbImage tinted = drawn;
    TintMarkCanvas(tinted, RGB(200, 100, 50));
    int inked = 0, wrong = 0;
    for (int y = 0; y < drawn.GetHeight(); y++) {
        for (int x = 0; x < drawn.GetWidth(); x++) {
            const DWORD d = PixelAt(drawn, x, y), t = PixelAt(tinted, x, y);
            if ((t >> 24) != ((d >> 16) & 0xFF) || (t & 0xFFFFFF) != 0xC86432) wrong++;
            if ((d >> 16) & 0xFF) inked++;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inked, 0);  // something was drawn
    EXPECT_LT(inked, drawn.GetWidth() * drawn.GetHeight());

    CTbImage nothing;
    EXPECT_TRUE(DrawMarkText(nothing, "", MarkFont(), 96.0, 1000));
    EXPECT_TRUE(nothing.IsEmpty());
}

TEST(MarkText, TwoLinesAreTallerThanOneAndNoWiderThanTheWidestLine)
{
    CTbImage one, two, wide;
    ASSERT_TRUE(DrawMarkText(one, "Signature", MarkFont(), 96.0, 10));
    ASSERT_TRUE(DrawMarkText(two, "Signature\r\nSig", MarkFont(), 96.0, 10));
    ASSERT_TRUE(DrawMarkText(wide, "Signature & more", MarkFont(), 96.0, 10));  // wider than the start, no wrap
    EXPECT_GT(two.GetHeight(), one.GetHeight());
    EXPECT_EQ(two.GetWidth(), one.GetWidth());
    EXPECT_EQ(wide.GetHeight(), one.GetHeight());
    EXPECT_GT(wide.GetWidth(), one.GetWidth());
}

TEST(MarkText, SignatureLandsInsideItsBoxAtTheBottomRight)
{
    MarkSettings s(kMarkSignature);  // right and bottom, 17 and 10 pixels in
    s.bUse = TRUE;
    s.strText = "Signature <ImageSize/>";
    s.clrText = RGB(0, 0, 0);
    CTbImage dst = Solid(1000, 800, 0xFFFFFFFF, 96.0);
    ASSERT_TRUE(RenderMark(dst, s, nullptr, nullptr));

    CTbImage canvas;  // the same text as the renderer draws it (no macro table: the tag is removed)
    ASSERT_TRUE(DrawMarkText(canvas, "Signature ", s.font, 96.0, 1000));
    const int right = 1000 - 17, bottom = 800 - 10, left = right - canvas.GetWidth(), top = bottom - canvas.GetHeight();
    int changed = 0, outside = 0;
    for (int y = 0; y < 800; y++)
        for (int x = 0; x < 1000; x++)
            if (PixelAt(dst, x, y) != 0xFFFFFFFF) {
                changed++;
                if (x < left || x >= right || y < top || y >= bottom) outside++;
            }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(outside, 0);
}

namespace {

// The rows from the first to the last one a black text mark of capitals inks on a white picture of that
// resolution, in `font`.
int StampedInkHeight(const MarkFont& font, double dpi)
{
    MarkSettings s(kMarkWatermark);
    s.bUse = TRUE;
    s.bText = TRUE;
    s.strText = "HH";
    s.clrText = RGB(0, 0, 0);
    s.font = font;
    CTbImage dst = Solid(600, 400, 0xFFFFFFFF, dpi);
    if (!RenderMark(dst, s, nullptr, nullptr)) return -1;
    int top = -1, bottom = -1;
    for (int y = 0; y < dst.GetHeight(); y++)
        for (int x = 0; x < dst.GetWidth(); x++)
            if (PixelAt(dst, x, y) != 0xFFFFFFFF) {
                if (top < 0) top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// How high `font`'s capitals stand at an em of `em` pixels, as the font's own metrics give it (a measurement,
// not pixels of a drawing); 0 when the font cannot tell.
int CapitalHeight(const MarkFont& font, int em)
{
    LOGFONTA logFont = MarkFontToLogFont(font);
    logFont.lfHeight = -em;
    CTbMemoryDC dc(nullptr);
    CTbGdiObj<HFONT> face(::CreateFontIndirectA(&logFont));
    CTbSelectObject selected(dc, face);
    OUTLINETEXTMETRICA metrics = {};
    metrics.otmSize = sizeof metrics;
    if (!selected.IsSelected() || !::GetOutlineTextMetricsA(dc, sizeof metrics, &metrics)) return 0;
    return (int)metrics.otmsCapEmHeight;
}

// A font file added to this process's fonts while it lives.
class CAddedFont
{
public:
    explicit CAddedFont(const Bytes& file)
    {
        DWORD count = 0;
        m_font = ::AddFontMemResourceEx((void*)file.data(), (DWORD)file.size(), nullptr, &count);
    }
    ~CAddedFont()
    {
        if (m_font) ::RemoveFontMemResourceEx(m_font);
    }
    CAddedFont(const CAddedFont&) = delete;
    CAddedFont& operator=(const CAddedFont&) = delete;
    bool Added() const { return m_font != nullptr; }

private:
    HANDLE m_font;
};

}  // namespace

TEST(MarkText, TextKeepsItsPhysicalSizeAtThePicturesResolution)
{
    // The point size chosen on a 96-dpi screen keeps its size in inches at the picture's resolution: the screen's
    // 40-pixel em becomes 40 x dpi / 96 pixels on the picture (a renderer that scaled by dpi / 72 would make it a
    // third larger). The ink of capitals is held to what the face itself gives its capitals at that em, so that
    // the check holds whatever part of the em they fill: a face whose capitals fill 0.6 of it is built here.
    const char kBoxFace[] = "Pellucine Box Capitals";
    const CAddedFont boxFace(BuildBoxCapitalFont(kBoxFace, 600));
    ASSERT_TRUE(boxFace.Added());
    for (const char* face : {"Arial", "Courier New", kBoxFace}) {
        MarkFont font;
        font.strFace = face;
        font.lHeight = -40;  // 30 points on the screen
        if (strcmp(face, kBoxFace) == 0) {
            EXPECT_EQ(CapitalHeight(font, 40), 24) << "the built face's capitals do not fill 0.6 of the em";
        }
        for (const double dpi : {96.0, 72.0, 300.0}) {
            const int expected = CapitalHeight(font, ::MulDiv(40, (int)dpi, 96));
            ASSERT_GT(expected, 0) << face;
            EXPECT_NEAR(StampedInkHeight(font, dpi), expected, 2) << face << " at " << dpi << " dpi";
        }
    }
}

TEST(MarkText, FontOfThePageRoundTrips)
{
    LOGFONTA page = {};
    page.lfHeight = -16;
    page.lfWeight = FW_BOLD;
    page.lfItalic = 1;
    page.lfCharSet = ANSI_CHARSET;
    strcpy(page.lfFaceName, "Courier New");
    const MarkFont font = MarkFontFromLogFont(page);
    EXPECT_EQ(font.strFace, "Courier New");
    EXPECT_EQ(font.lHeight, -16);
    const LOGFONTA back = MarkFontToLogFont(font);
    EXPECT_EQ(0, memcmp(&back, &page, sizeof page));
}

// A text that, at the highest resolution a picture may be given (30,000 dpi, where a 9-point font is 3,750
// pixels high), needs a canvas beyond the largest picture.
const char kUndrawableText[] = "Copyright Pellucine photographs, every right reserved, printing or copying only "
                               "with written permission of the photographer";

TEST(MarkText, AMarkThatCannotBeDrawnIsLeftOutAndTheRestKept)
{
    const CTbImage photo = Solid(64, 48, 0xFF336699, 30000.0);
    MarkSettings text(kMarkWatermark);
    text.bUse = TRUE;
    text.bText = TRUE;
    text.strText = kUndrawableText;
    CTbImage dst = photo;
    EXPECT_FALSE(RenderMark(dst, text, nullptr, nullptr));
    EXPECT_TRUE(SamePixels(dst, photo));  // the destination is left as it was

    // In a run the film and frame result is kept, without the marks that could not be drawn.
    struct Case
    {
        bool watermark, signature;
        unsigned leftOut;
    };
    const Case cases[] = {{true, false, kWatermarkLeftOut},
                          {false, true, kSignatureLeftOut},
                          {true, true, kWatermarkLeftOut | kSignatureLeftOut}};
    for (const Case& c : cases) {
        PipelineSettings s;
        s.film.bUse = TRUE;
        s.frame.bUse = TRUE;
        CProcessPipeline reference;
        ASSERT_EQ(reference.ProcessImage(photo, s, nullptr, nullptr, nullptr), kPipelineDone);
        if (c.watermark) s.watermark = text;
        if (c.signature) {
            s.signature = text;
            s.signature.nAlignH = s.signature.nAlignV = kAlignFar;
        }
        CProcessPipeline pipeline;
        ASSERT_EQ(pipeline.ProcessImage(photo, s, nullptr, nullptr, nullptr), kPipelineDone) << c.leftOut;
        EXPECT_EQ(pipeline.GetMarksLeftOut(), c.leftOut);
        EXPECT_TRUE(SamePixels(pipeline.GetResult(), reference.GetResult())) << c.leftOut;
        EXPECT_EQ(reference.GetMarksLeftOut(), 0u);
    }
}

// A framed photograph with a picture watermark and a text signature, saved beside the build folders as
// build/screenshots/pipeline-marks.png for a look.
TEST(MarkText, FramedAndMarkedPhotographScreenshot)
{
    CTbImage photo = Solid(480, 320, 0xFF000000, 96.0);
    for (int y = 0; y < 320; y++)
        for (int x = 0; x < 480; x++)
            PutPixel(photo, x, y, 0xFF000000 | (x * 255 / 479) << 16 | (y * 255 / 319) << 8 | 160);
    PipelineSettings s;
    s.film.bUse = FALSE;
    s.frame.bUse = TRUE;
    SetFrameTemplet(s.frame, kTempletWhiteOnBlack);
    s.watermark.bUse = TRUE;
    s.watermark.imgMark = Solid(60, 40, 0xFFFFFFFF);
    PutPixel(s.watermark.imgMark, 0, 0, 0xFF000000);
    s.watermark.nOpacity = 50;
    s.signature.bUse = TRUE;
    s.signature.strText = "Pellucine\r\n<ImageSize/>";
    const char language[] =
        "[Macro]\nSystemMacro = Date, Time\n"
        "ImageMacro = FileName, CreateDate, CreateTime, ModifyDate, ModifyTime, FileSize, ImageSize\n";
    CTbIniFile ini;
    ini.LoadBuffer((const BYTE*)language, sizeof language - 1, nullptr, CTbIniFile::kReplaceAll);
    auto macros = std::make_shared<CMacroTable>();
    macros->Build(ini, nullptr);
    s.signature.pMacros = macros;
    s.signature.clrText = RGB(255, 255, 0);
    s.signature.font.lHeight = -24;
    CProcessPipeline pipeline;
    ASSERT_EQ(pipeline.ProcessImage(photo, s, nullptr, nullptr, nullptr), kPipelineDone);

    EXPECT_TRUE(SaveImageFile(ScreenshotPath("pipeline-marks.png").c_str(), &pipeline.GetResult(), 0, (ImageFormat)0));
}
