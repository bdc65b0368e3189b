// IndexPrintRenderTest.cpp - CIndexPrint::Render on Windows: the pictures come from the rows of a report list,
// the texts are drawn with GDI into the sheet (checked only for being there, never glyph by glyph), the
// skinned progress bar ends full and every pixel is opaque. A sample sheet is saved to
// build/screenshots/index-sheet.png.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <commctrl.h>

#include <cmath>
#include <string>

#include "IndexGdiText.h"
#include "IndexPrint.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "UProgress.h"
#include "WindowShot.h"

namespace {

const DWORD kBlack = 0xFF000000, kGrey = 0xFF808080, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;
const char kProbe[] = "Afg\xB9\xFA";

// The dialog's file list as Render reads it: label, file name, folder with its separator.
struct FileList
{
    CWnd parent;
    CListCtrl list;
    FileList()
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        EXPECT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
        EXPECT_TRUE(list.Create(WS_CHILD | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 290, 190), &parent, 1032));
        list.InsertColumn(0, "Label", LVCFMT_LEFT, 160);
        list.InsertColumn(1, "Filename", LVCFMT_LEFT, 140);
        list.InsertColumn(2, "Path", LVCFMT_LEFT, 400);
        list.InsertColumn(3, "Type", LVCFMT_LEFT, 0);
    }
    ~FileList() { parent.DestroyWindow(); }
    void Add(const char* label, const CTestDir& dir, const std::string& name)
    {
        const int i = list.InsertItem(list.GetItemCount(), label);
        list.SetItemText(i, 1, name.c_str());
        list.SetItemText(i, 2, (dir.Folder() + "\\").c_str());
    }
};

void WriteFlat(const CTestDir& dir, const std::string& name, int w, int h, DWORD argb)
{
    CTbImage image;
    image.CreateFilled(w, h, 72.0, argb, FALSE);
    EXPECT_TRUE(SaveImageFile(dir.Path(name).c_str(), &image, 95, 0)) << name;
}

bool AllAre(const CTbImage& image, int x, int y, int w, int h, DWORD argb)
{
    for (int yy = y; yy < y + h; yy++)
        for (int xx = x; xx < x + w; xx++)
            if (PixelAt(image, xx, yy) != argb) return false;
    return true;
}

// Something brighter than `than` (in red) somewhere in the rectangle: text was drawn there.
bool HasBrighter(const CTbImage& image, const RECT& r, int than)
{
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            if ((int)(PixelAt(image, x, y) >> 16 & 0xFF) > than) return true;
    return false;
}

// The extents the renderer's text engine gives at a resolution.
SIZE Extent(float dpi, CIndexText::Font font, const std::string& text)
{
    CTbImage scratch;
    scratch.CreateFilled(8, 8, dpi, kBlack, TRUE);
    CIndexGdiText engine;
    engine.Attach(scratch);
    return engine.Measure(font, text);
}

}  // namespace

// Templet 0 at 96 dpi: 576 x 384, cells 69 x 46 at x = 2, 74, 146..., g = 1.
TEST(IndexPrintRender, ListPicturesGdiTextAndTheProgressBar)
{
    CTestDir dir;
    WriteFlat(dir, "red.png", 60, 40, kRed);
    WriteFlat(dir, "blue.bmp", 90, 60, kBlue);
    FileList files;
    files.Add("a", dir, "red.png");
    files.Add("b", dir, "missing.png");
    files.Add("c", dir, "blue.bmp");
    CTbImage logo;
    logo.CreateFilled(30, 20, 72.0, kGreen, FALSE);
    Tembra::CUProgress bar;

    CIndexPrint print;
    const CString title = "Index", signature = "Pellucine";
    ASSERT_EQ(print.Render(0, 96, title, signature, "A few words of content that wrap over more than one line", 3, 1,
                           &logo, &files.list, &bar),
              1);
    const CTbImage& sheet = print.m_imgSheet;
    ASSERT_EQ(sheet.GetWidth(), 576);
    ASSERT_EQ(sheet.GetHeight(), 384);
    ASSERT_TRUE(sheet.GetBitmap() != nullptr);  // a DIB section

    const int th = Extent(96, CIndexText::FONT_CAPTION, kProbe).cy;
    const int tth = Extent(96, CIndexText::FONT_TITLE, "Index").cy;
    const int gb = 2 + 5 * (46 + th + 2), bh = 384 - tth - gb - 2;
    ASSERT_GT(th, 0);
    ASSERT_GT(bh, 24);

    EXPECT_TRUE(AllAre(sheet, 2, 2, 69, 46, kRed));
    EXPECT_TRUE(AllAre(sheet, 74, 2, 69, 46 + 1 + th, kBlack));  // the missing picture: no cell, no caption
    EXPECT_TRUE(AllAre(sheet, 146, 2, 69, 46, kBlue));
    EXPECT_TRUE(HasBrighter(sheet, RECT{2, 49, 70, 49 + th}, 0));  // a caption under the first cell
    // The band, at its edges (outside every text rectangle), with the logo at (4, gb + 2).
    EXPECT_TRUE(AllAre(sheet, 3, gb, 1, bh, kGrey));
    EXPECT_TRUE(AllAre(sheet, 573, gb, 1, bh, kGrey));
    EXPECT_TRUE(AllAre(sheet, 2, gb, 572, 1, kGrey));
    EXPECT_TRUE(AllAre(sheet, 0, gb - 1, 576, 1, kBlack));
    EXPECT_TRUE(AllAre(sheet, 0, gb, 2, 384 - gb, kBlack));
    EXPECT_TRUE(AllAre(sheet, 574, gb, 2, 384 - gb, kBlack));
    EXPECT_TRUE(AllAre(sheet, 4, gb + 2, 30, 20, kGreen));
    EXPECT_TRUE(HasBrighter(sheet, RECT{40, gb + 2, 570, gb + bh - 2}, 0x80));  // the content
    // The title strip between the title and the signature.
    const int titleRight = 2 + Extent(96, CIndexText::FONT_TITLE, "Index").cx;
    const int signatureLeft = 574 - Extent(96, CIndexText::FONT_SIGNATURE, "Pellucine").cx;
    ASSERT_LT(titleRight, signatureLeft);
    EXPECT_TRUE(AllAre(sheet, titleRight + 1, gb + bh, signatureLeft - titleRight - 2, 384 - gb - bh, kBlack));
    EXPECT_TRUE(HasBrighter(sheet, RECT{2, gb + bh, titleRight, 383}, 0x80));
    EXPECT_TRUE(HasBrighter(sheet, RECT{signatureLeft, gb + bh, 574, 383}, 0x80));
    // GDI text leaves alpha 0 where it draws: the sheet is made opaque afterwards.
    const DWORD* px = (const DWORD*)sheet.GetBits();
    size_t transparent = 0;
    for (size_t i = 0; i < (size_t)576 * 384; i++) transparent += (px[i] >> 24) != 0xFF;
    EXPECT_EQ(transparent, 0u);

    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 3 + 5);
    EXPECT_EQ(bar.GetPos(), 3 + 5);

    // No list and no bar: the band and the texts alone.
    EXPECT_EQ(print.Render(0, 96, title, "", "", 3, 1, nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(AllAre(print.m_imgSheet, 0, 0, 576, gb, kBlack));
    EXPECT_TRUE(AllAre(print.m_imgSheet, 3, gb, 1, bh, kGrey));
}

// A contact sheet as a user would make one: templet 1 (6 x 4) at 120 dpi, landscape and portrait pictures
// (covering their cells), one picture missing, a logo with its white keyed out, title, signature and content.
TEST(IndexPrintRender, SampleSheetScreenshot)
{
    CTestDir dir;
    FileList files;
    for (int i = 0; i < 22; i++) {
        const bool portrait = i % 5 == 3;
        const int w = portrait ? 600 : 900, h = portrait ? 900 : 600;
        CTbImage photo;
        photo.CreateEmpty(w, h, 300.0, FALSE);
        // A sky over a hill with a sun; the hue moves from picture to picture.
        const double hue = i * 0.29, sunX = w * (0.25 + 0.05 * (i % 10)), sunY = h * 0.3;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const double t = (double)y / h, hill = h * (0.62 + 0.08 * std::sin(x * 6.0 / w + i));
                int r = (int)(90 + 80 * t + 40 * std::sin(hue)), g = (int)(140 + 60 * t);
                int b = (int)(230 - 40 * t + 20 * std::cos(hue));
                if (std::hypot(x - sunX, y - sunY) < h * 0.09) {
                    r = 255;
                    g = 236;
                    b = 150;
                } else if (y > hill) {
                    r = (int)(60 + 50 * std::sin(hue));
                    g = (int)(120 + 40 * std::cos(hue + x * 0.004));
                    b = (int)(50 + 20 * t);
                }
                photo.SetPixelRaw(x, y, 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | (DWORD)b);
            }
        const std::string name = "IMG_" + std::to_string(4100 + i) + ".jpg";
        if (i != 7) {
            ASSERT_TRUE(SaveImageFile(dir.Path(name).c_str(), &photo, 90, 0));
        }
        files.Add(("IMG_" + std::to_string(4100 + i)).c_str(), dir, name);
    }
    CTbImage logo;  // a blue disc and an orange bar on white, the white keyed out
    logo.CreateFilled(120, 90, 72.0, 0xFFFFFFFF, FALSE);
    for (int y = 0; y < 90; y++)
        for (int x = 0; x < 120; x++)
            if (std::hypot(x - 45, y - 45) < 40) logo.SetPixelRaw(x, y, 0xFF2050C0);
    logo.FillRect(60, 55, 58, 14, 0xFFF08020);
    logo.SetColorKey(0x00FFFFFF, 0xFFFFFFFF, 0);
    Tembra::CUProgress bar;

    CIndexPrint print;
    ASSERT_EQ(print.Render(1, 120, "Summer by the lake 2024", "Pellucine",
                           "Twenty-two pictures of the trip, in the order they were taken. Picture 8 could not be "
                           "read and is left out; its number is kept.",
                           3, 1, &logo, &files.list, &bar),
              1);
    ASSERT_EQ(print.m_imgSheet.GetWidth(), 720);
    EXPECT_EQ(bar.GetPos(), 22 + 5);
    const std::string path = ScreenshotPath("index-sheet.png");
    ASSERT_TRUE(SaveImageFile(path.c_str(), &print.m_imgSheet, 0, 0));
    CTbImageLoader back;
    ASSERT_TRUE(back.Open(path.c_str(), 0, 0));
    EXPECT_EQ(MaxChannelDiff(*back.GetImage(), print.m_imgSheet), 0);
}
