// IndexPrintTest.cpp - CIndexPrint without a window system: the templet layouts and resolution limits, and the
// sheet drawn with a recording text engine (cells, captions and numbering, missing pictures, fit modes, the
// band with its logo, the title strip, the progress steps), pictures decoded at cell size against full size,
// photographs upright by their EXIF orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "IndexPrint.h"
#include "OrientationFixture.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "TbUnits.h"
#include "TbUtil.h"
#include "TestDatabase.h"

namespace {

const DWORD kBlack = 0xFF000000, kGrey = 0xFF808080, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Texts as fixed boxes: 6 pixels a character, titles 12 pixels high and the other fonts 9.
class CRecordedText : public CIndexText
{
public:
    struct Drawn
    {
        Font font;
        std::string text;
        RECT rect;
        BOOL wrap;
    };
    std::vector<Drawn> drawn;
    CTbImage* sheet = nullptr;
    int detached = 0;

    void Attach(CTbImage& s) override { sheet = &s; }
    void Detach() override { detached++; }
    SIZE Measure(Font font, const std::string& text) override
    {
        return {(LONG)(6 * text.size()), font == FONT_TITLE ? 12 : 9};
    }
    void Draw(Font font, const std::string& text, const RECT& rect, BOOL wrap) override
    {
        drawn.push_back({font, text, rect, wrap});
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> out;
        for (const Drawn& d : drawn)
            if (d.font == FONT_CAPTION) out.push_back(d.text);
        return out;
    }
    const Drawn* Find(Font font) const
    {
        for (const Drawn& d : drawn)
            if (d.font == font) return &d;
        return nullptr;
    }
};

class CRecordedProgress : public CIndexProgress
{
public:
    std::vector<std::string> calls;
    void SetRange32(int lower, int upper) override
    {
        calls.push_back("range " + std::to_string(lower) + " " + std::to_string(upper));
    }
    void SetPos(int pos) override { calls.push_back("pos " + std::to_string(pos)); }
    void SetStep(int step) override { calls.push_back("step " + std::to_string(step)); }
    void StepIt() override { calls.push_back("stepit"); }
};

// The calls a render with this many pictures and this many steps makes.
std::vector<std::string> ProgressCalls(int n, int steps)
{
    std::vector<std::string> calls = {"range 0 " + std::to_string(n + 5), "pos 0", "step 1"};
    calls.insert(calls.end(), (size_t)steps, "stepit");
    calls.push_back("pos " + std::to_string(n + 5));
    return calls;
}

// A one-colour picture file; the format follows the extension.
std::string WriteFlat(const CTestDir& dir, const std::string& name, int w, int h, DWORD argb)
{
    CTbImage image;
    image.CreateFilled(w, h, 72.0, argb, FALSE);
    std::string path = dir.Path(name);
    EXPECT_TRUE(SaveImageFile(path.c_str(), &image, 95, 0)) << name;
    return path;
}

// The first pixel of the rectangle that is not `argb` as "x,y=value", or "" when all are.
std::string Stray(const CTbImage& image, int x, int y, int w, int h, DWORD argb)
{
    for (int yy = y; yy < y + h; yy++)
        for (int xx = x; xx < x + w; xx++)
            if (PixelAt(image, xx, yy) != argb) {
                std::string s;
                FormatString(s, "%d,%d=%08X", xx, yy, (unsigned)PixelAt(image, xx, yy));
                return s;
            }
    return "";
}

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(IndexLayout, TempletsAndTheWorkedSheetSizes)
{
    struct Case
    {
        int templet;
        float dpi;
        float pageW, pageH;
        int unit, columns, rows, sheetW, sheetH, cellW, cellH, gap;
    } cases[] = {
        {0, 96, 6, 4, TB_UNIT_INCH, 8, 5, 576, 384, 69, 46, 1},
        {0, 300, 6, 4, TB_UNIT_INCH, 8, 5, 1800, 1200, 213, 142, 5},
        {6, 300, 105, 148, TB_UNIT_MM, 5, 7, 1240, 1748, 236, 157, 5},
        {8, 300, 210, 297, TB_UNIT_MM, 8, 12, 2480, 3508, 298, 199, 5},
        {9, 720, 210, 297, TB_UNIT_MM, 6, 10, 5953, 8419, 966, 644, 11},
        {10, 300, 6, 4, TB_UNIT_INCH, 12, 5, 1800, 1200, 139, 93, 5},  // the fallback
        {-1, 300, 6, 4, TB_UNIT_INCH, 12, 5, 1800, 1200, 139, 93, 5},
        {INT_MIN, 300, 6, 4, TB_UNIT_INCH, 12, 5, 1800, 1200, 139, 93, 5},
        {1, 120, 6, 4, TB_UNIT_INCH, 6, 4, 720, 480, 115, 77, 2},
        {2, 360, 6, 4, TB_UNIT_INCH, 4, 3, 2160, 1440, 527, 351, 5},
        {3, 300, 5, 3.5f, TB_UNIT_INCH, 8, 5, 1500, 1050, 176, 117, 5},
        {4, 300, 5, 3.5f, TB_UNIT_INCH, 6, 4, 1500, 1050, 238, 159, 5},
        {5, 300, 5, 3.5f, TB_UNIT_INCH, 4, 3, 1500, 1050, 362, 241, 5},
        {7, 300, 105, 148, TB_UNIT_MM, 4, 6, 1240, 1748, 297, 198, 5},
    };
    CIndexPrint print;
    for (const Case& c : cases) {
        print.SetLayout(c.templet, c.dpi);
        SCOPED_TRACE("templet " + std::to_string(c.templet) + " at " + std::to_string(c.dpi));
        EXPECT_EQ(print.m_fPageWidth, c.pageW);
        EXPECT_EQ(print.m_fPageHeight, c.pageH);
        EXPECT_EQ(print.m_nPageUnit, c.unit);
        EXPECT_EQ(print.m_nColumns, c.columns);
        EXPECT_EQ(print.m_nRows, c.rows);
        EXPECT_EQ(print.m_fResolution, c.dpi);
        EXPECT_EQ(print.m_nSheetWidth, c.sheetW);
        EXPECT_EQ(print.m_nSheetHeight, c.sheetH);
        EXPECT_EQ(print.m_nCellWidth, c.cellW);
        EXPECT_EQ(print.m_nCellHeight, c.cellH);
        EXPECT_EQ(print.GetGap(), c.gap);
    }
    // A new object describes templet 0 at 96 dpi, with no sheet yet.
    CIndexPrint fresh;
    EXPECT_EQ(fresh.m_nSheetWidth, 576);
    EXPECT_EQ(fresh.m_nCellHeight, 46);
    EXPECT_EQ(fresh.m_fResolution, 96.0f);
    EXPECT_TRUE(fresh.m_imgSheet.IsEmpty());
}

TEST(IndexLayout, ResolutionIsKeptWithin1To1440)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float dpi, used;
        int sheetW, sheetH, gap;
    } cases[] = {
        {2000, 1440, 8640, 5760, 22},
        {inf, 1440, 8640, 5760, 22},
        {1440, 1440, 8640, 5760, 22},
        {0.5f, 1, 6, 4, 0},
        {0, 1, 6, 4, 0},
        {-3, 1, 6, 4, 0},
        {-inf, 1, 6, 4, 0},
        {nan, 1, 6, 4, 0},
        {96.5f, 96.5f, 579, 386, 1},
    };
    CIndexPrint print;
    for (const Case& c : cases) {
        print.SetLayout(0, c.dpi);
        EXPECT_EQ(print.m_fResolution, c.used) << c.dpi;
        EXPECT_EQ(print.m_nSheetWidth, c.sheetW) << c.dpi;
        EXPECT_EQ(print.m_nSheetHeight, c.sheetH) << c.dpi;
        EXPECT_EQ(print.GetGap(), c.gap) << c.dpi;
    }
    // The render works from the clamped resolution too: the smallest sheet still has its band and strip.
    CIndexPrint tiny;
    CRecordedText text;
    EXPECT_EQ(tiny.RenderSheet(0, 0.5f, "", "", "", 3, 1, nullptr, {}, text, nullptr), 1);
    EXPECT_EQ(tiny.m_imgSheet.GetWidth(), 6);
    EXPECT_EQ(tiny.m_imgSheet.GetResolution(), 1.0);
}

// Templet 0 at 96 dpi: a 576 x 384 sheet, cells 69 x 46, g = 1. The 6 pixels the cell width leaves over go to
// the first six gaps, so the columns start at 2, 74, 146, 218, 290, 362, 434, 505. With captions 9 pixels high
// each row takes 46 + 9 + 2; the band starts at 2 + 5 x 57 = 287 and is 384 - 12 - 287 - 2 = 83 high.
TEST(IndexSheet, CellsCaptionsBandStripAndProgress)
{
    CTestDir dir;
    std::vector<IndexPicture> pictures = {
        {"a", WriteFlat(dir, "red.png", 60, 40, kRed)},
        {"b", dir.Path("missing.png")},
        {"c", WriteFlat(dir, "green.png", 20, 60, kGreen)},  // portrait: covers the cell, cropped
        {"d", WriteFlat(dir, "blue.bmp", 90, 60, kBlue)},
    };
    CIndexPrint print;
    CRecordedText text;
    CRecordedProgress progress;
    ASSERT_EQ(print.RenderSheet(0, 96, "Trip", "Me", "Some words", 3, 1, nullptr, pictures, text, &progress), 1);
    const CTbImage& sheet = print.m_imgSheet;
    ASSERT_EQ(sheet.GetWidth(), 576);
    ASSERT_EQ(sheet.GetHeight(), 384);
    EXPECT_EQ(sheet.GetResolution(), 96.0);
    EXPECT_EQ(text.sheet, &print.m_imgSheet);
    EXPECT_EQ(text.detached, 1);

    const int xs[8] = {2, 74, 146, 218, 290, 362, 434, 505};
    EXPECT_EQ(Stray(sheet, xs[0], 2, 69, 46, kRed), "");
    EXPECT_EQ(Stray(sheet, xs[1], 2, 69, 46 + 1 + 9, kBlack), "");  // missing: black, no caption
    EXPECT_EQ(Stray(sheet, xs[2], 2, 69, 46, kGreen), "");
    EXPECT_EQ(Stray(sheet, xs[3], 2, 69, 46, kBlue), "");
    for (int c = 4; c < 8; c++) EXPECT_EQ(Stray(sheet, xs[c], 2, 69, 46, kBlack), "") << "cell " << c;
    EXPECT_EQ(Stray(sheet, 0, 0, 576, 2, kBlack), "");     // top margin
    EXPECT_EQ(Stray(sheet, 0, 0, 2, 287, kBlack), "");     // left margin
    EXPECT_EQ(Stray(sheet, 574, 0, 2, 287, kBlack), "");   // right margin
    EXPECT_EQ(Stray(sheet, 71, 2, 3, 46, kBlack), "");     // gap after the first cell
    EXPECT_EQ(Stray(sheet, 0, 48, 576, 239, kBlack), "");  // the empty rows under the first
    EXPECT_EQ(Stray(sheet, 2, 287, 572, 83, kGrey), "");   // the band
    EXPECT_EQ(Stray(sheet, 0, 287, 2, 97, kBlack), "");    // beside the band and the strip
    EXPECT_EQ(Stray(sheet, 574, 287, 2, 97, kBlack), "");
    EXPECT_EQ(Stray(sheet, 2, 370, 572, 14, kBlack), "");  // the title strip

    // Numbering goes on over the missing picture; the texts in their rectangles, in drawing order.
    struct Expected
    {
        CIndexText::Font font;
        const char* text;
        RECT rect;
        BOOL wrap;
    } expected[] = {
        {CIndexText::FONT_CAPTION, "1. a", {2, 49, 70, 58}, FALSE},
        {CIndexText::FONT_CAPTION, "3. c", {146, 49, 214, 58}, FALSE},
        {CIndexText::FONT_CAPTION, "4. d", {218, 49, 286, 58}, FALSE},
        {CIndexText::FONT_CONTENT, "Some words", {10, 289, 570, 368}, TRUE},
        {CIndexText::FONT_TITLE, "Trip", {2, 371, 26, 383}, FALSE},
        {CIndexText::FONT_SIGNATURE, "Me", {562, 374, 574, 383}, FALSE},
    };
    ASSERT_EQ(text.drawn.size(), std::size(expected));
    for (size_t i = 0; i < text.drawn.size(); i++) {
        EXPECT_EQ(text.drawn[i].font, expected[i].font) << i;
        EXPECT_EQ(text.drawn[i].text, expected[i].text) << i;
        EXPECT_TRUE(text.drawn[i].rect == expected[i].rect) << i << ": " << text.drawn[i].text;
        EXPECT_EQ(text.drawn[i].wrap, expected[i].wrap) << i;
    }
    // One step for the sheet, one per cell (the missing picture too), one each for logo, content and title.
    EXPECT_EQ(progress.calls, ProgressCalls(4, 1 + 4 + 3));

    // The same arguments give the same sheet.
    CTbImage first = sheet;
    CRecordedText again;
    print.RenderSheet(0, 96, "Trip", "Me", "Some words", 3, 1, nullptr, pictures, again, nullptr);
    EXPECT_EQ(MaxChannelDiff(first, print.m_imgSheet), 0);
    EXPECT_EQ(again.Captions(), text.Captions());
}

TEST(IndexSheet, StartNumbers)
{
    CTestDir dir;
    const std::string red = WriteFlat(dir, "red.png", 30, 20, kRed);
    std::vector<IndexPicture> pictures = {{"a", red}, {"b", dir.Path("none.jpg")}, {"c", red}};
    struct Case
    {
        int start;
        std::vector<std::string> captions;
    } cases[] = {
        {1, {"1. a", "3. c"}},
        {5, {"5. a", "7. c"}},
        {0, {"a", "c"}},
        {-1, {"a", "c"}},
        {INT_MAX, {"2147483647. a", "2147483649. c"}},  // no overflow
    };
    CIndexPrint print;
    for (const Case& c : cases) {
        CRecordedText text;
        print.RenderSheet(0, 96, "", "", "", 3, c.start, nullptr, pictures, text, nullptr);
        EXPECT_EQ(text.Captions(), c.captions) << c.start;
    }
}

// A picture in the first cell (2, 2, 69 x 46): covering crops it, fitting leaves grey bars.
TEST(IndexSheet, FitModes)
{
    CTestDir dir;
    const std::string portrait = WriteFlat(dir, "p.png", 20, 60, kGreen), wide = WriteFlat(dir, "w.png", 90, 15, kRed);
    struct Case
    {
        const std::string* path;
        int mode;
        int dx, dy;  // in the cell
        DWORD argb;
    } cases[] = {
        {&portrait, 3, 0, 0, kGreen},   {&portrait, 3, 68, 45, kGreen}, {&portrait, 3, 34, 23, kGreen},
        {&portrait, 0, 0, 23, kGrey},   {&portrait, 0, 68, 23, kGrey},  {&portrait, 0, 34, 0, kGreen},
        {&portrait, 0, 34, 45, kGreen}, {&wide, 3, 0, 0, kRed},         {&wide, 3, 68, 45, kRed},
        {&wide, 0, 34, 0, kGrey},       {&wide, 0, 34, 45, kGrey},      {&wide, 0, 0, 23, kRed},
        {&wide, 0, 68, 23, kRed},
    };
    CIndexPrint print;
    for (const Case& c : cases) {
        CRecordedText text;
        print.RenderSheet(0, 96, "", "", "", c.mode, -1, nullptr, {{"x", *c.path}}, text, nullptr);
        EXPECT_EQ(PixelAt(print.m_imgSheet, 2 + c.dx, 2 + c.dy), c.argb)
            << (c.path == &wide ? "wide" : "portrait") << " mode " << c.mode << " at " << c.dx << "," << c.dy;
    }
}

// Templet 2 at 96 dpi holds 4 x 3 cells of 141 x 94; its band starts at 2 + 3 x (94 + 9 + 2) = 317.
TEST(IndexSheet, MorePicturesThanCellsAndAnEmptyList)
{
    CTestDir dir;
    const std::string red = WriteFlat(dir, "red.png", 30, 20, kRed);
    std::vector<IndexPicture> many;
    for (int i = 0; i < 15; i++) many.push_back({"p" + std::to_string(i), red});
    CIndexPrint print;
    CRecordedText full, none;
    CRecordedProgress fullProgress, noneProgress;
    print.RenderSheet(2, 96, "T", "", "words", 3, 1, nullptr, many, full, &fullProgress);
    EXPECT_EQ(full.Captions().size(), 12u);
    EXPECT_EQ(full.Captions().back(), "12. p11");
    EXPECT_EQ(fullProgress.calls, ProgressCalls(15, 1 + 12 + 3));
    EXPECT_EQ(PixelAt(print.m_imgSheet, 574 - 141 + 1, 2 + 2 * 105), kRed);  // the last cell

    print.RenderSheet(2, 96, "T", "", "words", 3, 1, nullptr, {}, none, &noneProgress);
    EXPECT_EQ(noneProgress.calls, ProgressCalls(0, 4));
    EXPECT_TRUE(none.Captions().empty());
    EXPECT_EQ(Stray(print.m_imgSheet, 0, 0, 576, 317, kBlack), "");
    EXPECT_EQ(Stray(print.m_imgSheet, 2, 317, 572, 53, kGrey), "");
    ASSERT_TRUE(full.Find(CIndexText::FONT_CONTENT) && none.Find(CIndexText::FONT_CONTENT));
    EXPECT_TRUE(full.Find(CIndexText::FONT_CONTENT)->rect == none.Find(CIndexText::FONT_CONTENT)->rect);
    // An empty title still keeps the line of the title font.
    CRecordedText untitled;
    print.RenderSheet(2, 96, "", "", "words", 3, 1, nullptr, {}, untitled, nullptr);
    ASSERT_TRUE(untitled.Find(CIndexText::FONT_CONTENT));
    EXPECT_TRUE(untitled.Find(CIndexText::FONT_CONTENT)->rect == none.Find(CIndexText::FONT_CONTENT)->rect);
    EXPECT_EQ(Stray(print.m_imgSheet, 2, 317, 572, 53, kGrey), "");
}

// The band of templet 0 at 96 dpi is 83 high: a logo up to 79 pixels high is drawn as it is at (4, 289).
TEST(IndexSheet, LogoInTheBand)
{
    CTbImage tall;  // 40 x 200: left half red, right half white, and white is its colour key
    tall.CreateFilled(40, 200, 72.0, 0xFFFFFFFF, FALSE);
    tall.FillRect(0, 0, 20, 200, kRed);
    tall.SetColorKey(0x00FFFFFF, 0xFFFFFFFF, 0);
    CTbImage small;
    small.CreateFilled(30, 20, 72.0, kBlue, FALSE);
    struct Case
    {
        const CTbImage* logo;
        int contentLeft;
        struct
        {
            int x, y;
            DWORD argb;
        } px[4];
    } cases[] = {
        // Scaled to 79 high and 40 x 79 / 200 = 15 wide; the keyed half shows the band.
        {&tall, 15 + 10, {{5, 300, kRed}, {17, 300, kGrey}, {5, 368, kGrey}, {19, 300, kGrey}}},
        {&small, 30 + 10, {{4, 289, kBlue}, {33, 308, kBlue}, {34, 289, kGrey}, {4, 309, kGrey}}},
        {nullptr, 10, {{4, 289, kGrey}, {33, 308, kGrey}, {5, 300, kGrey}, {17, 300, kGrey}}},
    };
    CIndexPrint print;
    for (const Case& c : cases) {
        CRecordedText text;
        CRecordedProgress progress;
        print.RenderSheet(0, 96, "T", "S", "content", 3, 1, c.logo, {}, text, &progress);
        ASSERT_TRUE(text.Find(CIndexText::FONT_CONTENT));
        EXPECT_EQ(text.Find(CIndexText::FONT_CONTENT)->rect.left, c.contentLeft);
        for (const auto& p : c.px) EXPECT_EQ(PixelAt(print.m_imgSheet, p.x, p.y), p.argb) << p.x << "," << p.y;
        EXPECT_EQ(progress.calls, ProgressCalls(0, 4));
    }
}

// A JPEG is decoded at the smallest scale not below its cell; the cell must look as it does from a full
// decode. Templet 0 at 300 dpi: cells 213 x 142, the first at (10, 10); a 1600 x 1200 picture is read at 400 x 300.
TEST(IndexSheet, ReducedDecodeMatchesAFullDecode)
{
    CTestDir dir;
    struct Picture
    {
        const char* name;
        int w, h;
    } pictures[] = {{"landscape.jpg", 1600, 1200}, {"portrait.jpg", 1200, 1600}};
    for (const Picture& p : pictures) {
        CTbImage photo;
        photo.CreateEmpty(p.w, p.h, 300.0, FALSE);
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++) {
                const double r = std::hypot(x - p.w * 0.4, y - p.h * 0.6);
                const int ring = (int)(127 + 100 * std::sin(r / 60.0));
                photo.SetPixelRaw(
                    x, y, 0xFF000000u | (DWORD)(x * 255 / p.w) << 16 | (DWORD)ring << 8 | (DWORD)(y * 255 / p.h));
            }
        const std::string path = dir.Path(p.name);
        ASSERT_TRUE(SaveImageFile(path.c_str(), &photo, 95, 0));
        CTbImageLoader full;
        ASSERT_TRUE(full.Open(path.c_str(), 0, 0));
        for (int mode : {0, 3}) {
            CIndexPrint print;
            CRecordedText text;
            print.RenderSheet(0, 300, "", "", "", mode, -1, nullptr, {{"x", path}}, text, nullptr);
            // The expected cell: grey, the full picture stretched into the fitted rectangle, cropped.
            CTbImage expected, cell;
            expected.CreateFilled(213, 142, 300.0, kGrey, FALSE);
            const RECT box = {0, 0, 213, 142}, whole = {0, 0, full.GetWidth(), full.GetHeight()};
            const RECT fit = FitRect(box, whole, mode);
            expected.StretchBlendImage(&fit, full.GetImage(), &whole, TB_RESAMPLE_BILINEAR, kGrey, FALSE);
            cell.CreateEmpty(213, 142, 300.0, FALSE);
            long long sum = 0;
            for (int y = 0; y < 142; y++)
                for (int x = 0; x < 213; x++) {
                    DWORD v = PixelAt(print.m_imgSheet, 10 + x, 10 + y);
                    cell.SetPixelRaw(x, y, v);
                    for (int s = 0; s < 24; s += 8)
                        sum += std::abs((int)(v >> s & 0xFF) - (int)(PixelAt(expected, x, y) >> s & 0xFF));
                }
            EXPECT_LE(MaxChannelDiff(cell, expected), 8) << p.name << " mode " << mode;
            EXPECT_LE((double)sum / (213 * 142 * 3), 1.0) << p.name << " mode " << mode;
            EXPECT_GT(sum, 0) << p.name << " mode " << mode << ": read at full size, not reduced";
        }
    }
}

// Photographs stored under each EXIF orientation stand upright in their cells (templet 2 at 96 dpi: cells of
// 141 x 94, the blocks' own 3 : 2, starting at x 2, 146, 290, 433 and y 2, 107).
TEST(IndexSheet, PhotographsStandUprightInTheirCells)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    struct Format
    {
        const char* extension;
        bool (*write)(const std::string&, int);
        int tolerance;
    };
    for (const Format& f : {Format{"jpg", WriteOrientedJpeg, 40}, Format{"tif", WriteOrientedTiff, 8}}) {
        std::vector<IndexPicture> pictures;
        for (int orientation = 1; orientation <= 8; orientation++) {
            const std::string path = dir.Path("o" + std::to_string(orientation) + "." + f.extension);
            ASSERT_TRUE(f.write(path, orientation));
            pictures.push_back({std::to_string(orientation), path});
        }
        for (int mode : {0, 3}) {
            CIndexPrint print;
            CRecordedText text;
            print.RenderSheet(2, 96, "", "", "", mode, -1, nullptr, pictures, text, nullptr);
            for (int i = 0; i < 8; i++) {
                const int column = i % 4, row = i / 4;
                EXPECT_TRUE(UprightBlocksIn(print.m_imgSheet, 2 + 143 * column + std::min(column, 2), 2 + 105 * row,
                                            141, 94, f.tolerance))
                    << f.extension << " orientation " << i + 1 << " mode " << mode;
            }
        }
    }
}
