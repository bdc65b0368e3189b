// FilmPageTest.cpp - the single-image page: opening every picture format the image core reads (camera raw
// included) by the page's own road, a file that cannot be read keeping the photograph that was open (and a
// picture that finds no memory saying so rather than that it cannot be opened), a file cut short opening with
// the user told, drops
// built as the shell hands them over, paste from the clipboard, rotation and flips as exact permutations of
// the picture, clearing, a new size with the EXIF resolution in its unit, the EXIF resolution of an opened
// JPEG, the caption, the busy page that refuses every change, the page's background answers, and the image
// size and compare dialogs opened with the photograph.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "CameraRaw.h"
#include "DlgCompare.h"
#include "DlgFilm.h"
#include "DlgFilmSim.h"
#include "Exif.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include "ModalDriver.h"
#include "RawTestFixtures.h"
#include "RefusedAllocations.h"
#include "Resource.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "UserShell.h"
#include "UImgView.h"
#include "WindowShot.h"

namespace {

// The top-level window the page lives in, as the main dialog holds it; the page writes its caption.
class CHostWindow : public CTestDialog
{
public:
    BOOL Make() { return CTestDialog::Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_CONTROLPARENT, 640, 420); }
};

// The page with its histogram's busy state under the test's control, counting the histogram's redraws.
// The histogram is played by a flag: no count runs (a real one would read the photograph that these tests turn
// while the flag says the count is over).
class CTestFilmPage : public CDlgFilm
{
public:
    bool m_histogramBusy = false;
    int m_histogramRedraws = 0;

protected:
    void _StartHistogram() override {}
    void _StopHistogram() override {}
    BOOL _IsHistogramBusy() const override { return m_histogramBusy; }
    void _RedrawHistogram() override { m_histogramRedraws++; }
};

CString CaptionOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// A picture's pixels as a list, y from the top.
std::vector<DWORD> PixelsOf(const CTbImage& image)
{
    std::vector<DWORD> pixels;
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++) pixels.push_back(PixelAt(image, x, y));
    return pixels;
}

// Whether the view shows the picture pixel for pixel somewhere in its client area (at full size).
bool ViewShows(Tembra::CUImgView& view, const CTbImage& picture)
{
    view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CTbImage shot = CaptureWindowDC(view.m_hWnd);
    const int w = picture.GetWidth(), h = picture.GetHeight();
    for (int top = 0; top + h <= shot.GetHeight(); top++)
        for (int left = 0; left + w <= shot.GetWidth(); left++) {
            bool same = true;
            for (int y = 0; y < h && same; y++)
                for (int x = 0; x < w && same; x++)
                    same = (PixelAt(shot, left + x, top + y) & 0xFFFFFF) == (PixelAt(picture, x, y) & 0xFFFFFF);
            if (same) return true;
        }
    return false;
}

// A rational of an EXIF item as numerator / denominator.
double RationalOf(Tembra::CExif& exif, WORD tag)
{
    return exif.GetItemNumValue(Tembra::ExifIfd0, tag, 0);
}

}  // namespace

class FilmPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Make());
        m_page = new CTestFilmPage;
        ASSERT_TRUE(m_page->Create(IDD_FILM, &m_host));
        CRect client;
        m_host.GetClientRect(&client);
        m_page->MoveWindow(&client, TRUE);
        m_page->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_page) {
            m_page->DestroyWindow();
            delete m_page;
        }
        m_host.DestroyWindow();
    }

    // A file in the test folder made from a picture, in the format its extension names.
    std::string SavePicture(const char* name, const CTbImage& picture)
    {
        const std::string path = m_dir.Path(name);
        EXPECT_TRUE(SaveImageFile(path.c_str(), &picture, 0, TB_FORMAT_NONE)) << name;
        return path;
    }
    void Command(UINT id) { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    bool Enabled(UINT id) { return m_page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    CTestDir m_dir;
    CHostWindow m_host;
    CTestFilmPage* m_page = nullptr;
    CMessageBoxRecorder m_boxes;
};

TEST_F(FilmPage, StartsWithoutAPhotograph)
{
    EXPECT_TRUE(m_page->m_imgSource.IsEmpty());
    EXPECT_TRUE(Enabled(IDC_FILM_OPEN));
    for (UINT id :
         {IDC_FILM_APPLY, IDC_FILM_SAVE, IDC_FILM_RESIZE, IDC_FILM_ROTATE, IDC_FILM_FLIPH, IDC_FILM_FLIPV,
          IDC_FILM_CLEAR, IDC_FILM_EXIF, IDC_FILM_COMPARE, IDC_FILM_FULLSIZE, IDC_FILM_SAMEZOOM, IDC_FILM_BESTFIT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(m_page->m_progress.GetPos(), 0);
    int low = -1, high = -1;
    m_page->m_progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    // The information list's four columns; Tag and Type are there but hidden.
    CHeaderCtrl* header = m_page->m_listInfo.GetHeaderCtrl();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->GetItemCount(), 4);
    EXPECT_EQ(m_page->m_listInfo.GetColumnWidth(0), 105);
    EXPECT_EQ(m_page->m_listInfo.GetColumnWidth(1), 131);
    EXPECT_EQ(m_page->m_listInfo.GetColumnWidth(2), 0);
    EXPECT_EQ(m_page->m_listInfo.GetColumnWidth(3), 0);
    // Enter and Esc leave the page as it is.
    m_page->SendMessage(WM_COMMAND, IDOK, 0);
    m_page->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(m_page->m_hWnd));
    EXPECT_TRUE(m_page->IsWindowVisible());
}

TEST_F(FilmPage, OpensEveryFormatByItsOwnRoad)
{
    CTbImage opaque;
    MakePicture(opaque, 6, 4, false);
    // A half-transparent black pixel shows as the grey it makes over white in the formats that keep alpha.
    CTbImage translucent;
    MakePicture(translucent, 6, 4, false);
    translucent.SetPixelRaw(0, 0, 0x80000000);
    const DWORD overWhite = 0xFF7F7F7F;

    const std::string tpf = SavePicture("photo-tpf.png", opaque);
    Bytes tpfBytes = ReadBytes(tpf);
    memcpy(tpfBytes.data(), "?TPF", 4);
    WriteBytes(m_dir.Path("photo.tpf"), tpfBytes);
    Bytes samples(6 * 4 * 3, 0x60);
    MakeJpeg(m_dir.Path("photo.jpg"), 6, 4, 3, samples);
    Bytes rgb(6 * 4 * 3, 0x30);
    MakeTiff(m_dir.Path("photo.tif"), 6, 4, rgb, 300, 2);
    ASSERT_TRUE(MakeGif(m_dir.Path("photo.gif"), 6, 4, {0x000000, 0xFF0000}, 0,
                        {{0, 0, 6, 4, Bytes(24, 1), 0}}));  // index 0 is transparent, unused
    std::vector<Bytes> planes(4, Bytes(24, 0x40));
    planes[3][0] = 0x80;  // alpha of the first pixel
    WriteBytes(m_dir.Path("photo.psd"), MakePsd(6, 4, planes, false));
    std::vector<uint32_t> icon(16 * 16, 0xFF2040A0);
    WriteBytes(m_dir.Path("photo.ico"), MakeIcoFile({MakeIconImage32(16, icon, std::vector<bool>(256, false))}));
    CameraRaw_Register();  // as the program does at start-up
    rawtest::DngOptions dng;
    dng.raw_w = dng.raw_h = 10, dng.samples = 3, dng.white = 4095;
    WriteBytes(m_dir.Path("photo.dng"), rawtest::DngRows(dng, std::vector<uint16_t>(10 * 10 * 3, 1000)));
    // The raw decoder develops a camera raw file upright by its own Orientation (6: 12 x 8 becomes 8 x 12);
    // the page turns it no further.
    rawtest::DngOptions turned;
    turned.samples = 3, turned.white = 4095, turned.orientation = 6;
    WriteBytes(m_dir.Path("turned.dng"), rawtest::DngRows(turned, std::vector<uint16_t>(12 * 8 * 3, 1000)));

    struct Case
    {
        std::string path;
        int format, width, height;
        DWORD firstPixel;  // 0: not checked
    };
    const Case cases[] = {
        {m_dir.Path("photo.jpg"), TB_FORMAT_JPEG, 6, 4, 0},
        {SavePicture("photo.png", translucent), TB_FORMAT_PNG, 6, 4, overWhite},
        {SavePicture("photo.bmp", opaque), TB_FORMAT_BMP, 6, 4, PixelAt(opaque, 0, 0)},
        {m_dir.Path("photo.tif"), TB_FORMAT_TIFF, 6, 4, 0xFF303030},
        {m_dir.Path("photo.gif"), TB_FORMAT_GIF, 6, 4, 0xFFFF0000},
        {m_dir.Path("photo.psd"), TB_FORMAT_PSD, 6, 4, 0},
        {m_dir.Path("photo.ico"), TB_FORMAT_ICO, 16, 16, 0xFF2040A0},
        {m_dir.Path("photo.tpf"), TB_FORMAT_TPF, 6, 4, PixelAt(opaque, 0, 0)},
        {m_dir.Path("photo.dng"), TB_FORMAT_RAW, 10, 10, 0},
        {m_dir.Path("turned.dng"), TB_FORMAT_RAW, 8, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTbImageLoader probe;
        ASSERT_TRUE(probe.Open(c.path.c_str(), 0, TB_FORMAT_NONE));
        EXPECT_EQ(probe.GetFormat(), c.format);

        ASSERT_TRUE(m_page->OpenImageFile(c.path.c_str()));
        EXPECT_EQ(m_page->m_imgSource.GetWidth(), c.width);
        EXPECT_EQ(m_page->m_imgSource.GetHeight(), c.height);
        if (c.firstPixel) {
            EXPECT_EQ(PixelAt(m_page->m_imgSource, 0, 0), c.firstPixel);
        }
        for (DWORD p : PixelsOf(m_page->m_imgSource)) ASSERT_EQ(p >> 24, 0xFFu) << "every pixel opaque";
        EXPECT_STREQ(m_page->m_strFile, c.path.c_str());
        EXPECT_STREQ(CaptionOf(m_host), ("Pellucine - [" + c.path + "]").c_str());
        EXPECT_EQ(m_page->m_fileStatus.m_size, ReadBytes(c.path).size());
        EXPECT_NE(m_page->m_fileStatus.m_szFullName[0], '\0');
        EXPECT_TRUE(Enabled(IDC_FILM_APPLY));
        EXPECT_TRUE(Enabled(IDC_FILM_ROTATE));
        EXPECT_FALSE(Enabled(IDC_FILM_SAVE));
        EXPECT_FALSE(m_page->m_bReoriented);
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());

    // The 32-bit BMP keeps its transparency: only TIFF, PNG, GIF and PSD are flattened.
    const std::string bmp = m_dir.Path("alpha.bmp");
    WriteBytes(bmp, MakeBmp(1, 1, 32, 0, {}, {0x10, 0x20, 0x30, 0x80}));
    ASSERT_TRUE(m_page->OpenImageFile(bmp.c_str()));
    EXPECT_EQ(PixelAt(m_page->m_imgSource, 0, 0), 0x80302010u);
}

TEST_F(FilmPage, AFileThatCannotBeReadKeepsThePhotographAndSaysWhy)
{
    const std::string good = m_dir.Path("good.jpg");
    WriteBytes(good, JpegWithExif(m_dir, [](TiffBuilder& t, int ifd0) {
                   t.Rational(ifd0, 282, {{300, 1}});
                   t.Rational(ifd0, 283, {{300, 1}});
                   t.Short(ifd0, 296, {2});
               }));
    ASSERT_TRUE(m_page->OpenImageFile(good.c_str()));
    const std::vector<DWORD> before = PixelsOf(m_page->m_imgSource);
    ASSERT_FALSE(m_page->m_exif.IsEmpty());
    const CString caption = CaptionOf(m_host);

    Bytes truncated = ReadBytes(good);
    truncated.resize(truncated.size() / 3);
    WriteBytes(m_dir.Path("broken.jpg"), truncated);
    WriteBytes(m_dir.Path("noise.png"), Bytes(200, 0x5A));
    for (const std::string& bad : {m_dir.Path("broken.jpg"), m_dir.Path("noise.png"), m_dir.Path("missing.jpg")}) {
        SCOPED_TRACE(bad);
        m_boxes.Clear();
        EXPECT_FALSE(m_page->OpenImageFile(bad.c_str()));
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].text, "The picture cannot be opened: \r\n" + bad);
        EXPECT_EQ(m_boxes.Boxes()[0].type, (UINT)(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(PixelsOf(m_page->m_imgSource), before);
        EXPECT_STREQ(m_page->m_strFile, good.c_str());
        EXPECT_STREQ(CaptionOf(m_host), caption);
        EXPECT_FALSE(m_page->m_exif.IsEmpty());
        EXPECT_EQ(m_page->m_imgSource.GetResolution(), 300.0);
        EXPECT_TRUE(Enabled(IDC_FILM_APPLY));
    }
}

// A file cut short opens with what it holds, as viewers show it, and the user is told that it ends early; a
// whole file tells nothing.
TEST_F(FilmPage, AFileCutShortOpensAndTheUserIsToldItEndsEarly)
{
    CTbImage picture;
    MakePicture(picture, 48, 40, false);
    const std::string whole = SavePicture("whole.jpg", picture), cut = m_dir.Path("cut.jpg");
    WriteBytes(cut, JpegCutInItsScan(ReadBytes(whole)));
    ASSERT_TRUE(m_page->OpenImageFile(cut.c_str()));
    EXPECT_EQ(m_boxes.Texts(),
              std::vector<std::string>{TestApp().m_ini.GetString("Message", "OpenEndsEarly") + ": \r\n" + cut});
    EXPECT_EQ(m_boxes.Boxes()[0].type, (UINT)(MB_OK | MB_ICONINFORMATION));
    EXPECT_STREQ(m_page->m_strFile, cut.c_str());
    ASSERT_EQ(m_page->m_imgSource.GetWidth(), 48);
    ASSERT_EQ(m_page->m_imgSource.GetHeight(), 40);
    EXPECT_EQ(PixelAt(m_page->m_imgSource, 0, 39), 0xFF808080u);  // the part the file lacks, grey
    EXPECT_TRUE(Enabled(IDC_FILM_APPLY));

    m_boxes.Clear();
    ASSERT_TRUE(m_page->OpenImageFile(whole.c_str()));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A picture that the memory left cannot hold is a picture all the same: the message says that memory ran out,
// and the photograph that was open stays.
TEST_F(FilmPage, APictureWithoutMemoryForItSaysSoAndKeepsThePhotograph)
{
    CTbImage small, large;
    MakePicture(small, 12, 10, false);
    MakePicture(large, 50, 40, false);
    const std::string open = SavePicture("open.png", small), big = SavePicture("big.png", large);
    ASSERT_TRUE(m_page->OpenImageFile(open.c_str()));
    {
        CRefusedAllocations refused(50 * 40 * 4);
        EXPECT_FALSE(m_page->OpenImageFile(big.c_str()));
        EXPECT_EQ(refused.Refused(), 1);
    }
    EXPECT_EQ(m_boxes.Texts(),
              std::vector<std::string>{TestApp().m_ini.GetString("Message", "OpenNoMemory") + ": \r\n" + big});
    EXPECT_EQ(m_boxes.Boxes()[0].type, (UINT)(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, small));
    EXPECT_STREQ(m_page->m_strFile, open.c_str());
    // With the memory back it opens.
    ASSERT_TRUE(m_page->OpenImageFile(big.c_str()));
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, large));
}

TEST_F(FilmPage, TakesAJpegsResolutionFromItsExif)
{
    struct Case
    {
        const char* name;
        std::function<void(TiffBuilder&, int)> entries;  // null: no EXIF block at all
        double dpi;
        bool exif;
    };
    const Case cases[] = {
        {"inch.jpg",
         [](TiffBuilder& t, int ifd0) {
             t.Rational(ifd0, 282, {{300, 1}});
             t.Short(ifd0, 296, {2});
         },
         300.0, true},
        {"cm.jpg",
         [](TiffBuilder& t, int ifd0) {
             t.Rational(ifd0, 282, {{118, 1}});
             t.Short(ifd0, 296, {3});
         },
         (double)(118.0f * 2.54), true},
        {"no-resolution.jpg", [](TiffBuilder& t, int ifd0) { t.Ascii(ifd0, 271, "Maker"); }, 72.0, true},
        {"no-exif.jpg", nullptr, 96.0, false},  // the JFIF density stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.Path(c.name);
        if (c.entries) WriteBytes(path, JpegWithExif(m_dir, c.entries));
        else MakeJpeg(path, 8, 6, 3, Bytes(8 * 6 * 3, 0x80), 1, 96);
        ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));
        EXPECT_NEAR(m_page->m_imgSource.GetResolution(), c.dpi, 1e-9);
        EXPECT_EQ(m_page->m_exif.IsEmpty() == 0, c.exif);
    }
    // A PNG has no EXIF: the set read before is released.
    CTbImage picture;
    MakePicture(picture, 3, 3, false);
    ASSERT_TRUE(m_page->OpenImageFile(SavePicture("photo.png", picture).c_str()));
    EXPECT_TRUE(m_page->m_exif.IsEmpty());
}

// After the EXIF editor: a positive XResolution becomes the photograph's (per centimetre times 2.54); none
// leaves the resolution as it was.
TEST_F(FilmPage, TakesTheResolutionOfAnEditedExif)
{
    const std::string path = m_dir.Path("cm.jpg");
    WriteBytes(path, JpegWithExif(m_dir, [](TiffBuilder& t, int ifd0) {
                   t.Rational(ifd0, 282, {{118, 1}});
                   t.Short(ifd0, 296, {3});
               }));
    ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));
    Tembra::CExifItem* x = m_page->m_exif.GetItem(Tembra::ExifIfd0, 282, 0);
    ASSERT_NE(x, nullptr);
    Tembra::CExifUtil::SetRational(x->GetData(), x->GetByteOrder(), 118.11);
    m_page->ExifEdited();
    EXPECT_NEAR(m_page->m_imgSource.GetResolution(), 300.0, 0.01);

    m_page->m_exif.DelItem(Tembra::ExifIfd0, 282);
    m_page->ExifEdited();
    EXPECT_NEAR(m_page->m_imgSource.GetResolution(), 300.0, 0.01);
}

TEST_F(FilmPage, OpensTheFirstFileOfADrop)
{
    CTbImage one, two;
    MakePicture(one, 4, 3, false);
    MakePicture(two, 7, 5, false);
    const std::string first = SavePicture("one.png", one), second = SavePicture("two.png", two);
    HDROP drop = MakeDrop({first, second, m_dir.Path("three.png")});
    m_page->SendMessage(WM_DROPFILES, (WPARAM)drop, 0);
    EXPECT_EQ(GlobalSize(drop), 0u);  // released
    EXPECT_STREQ(m_page->m_strFile, first.c_str());
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, one));

    // A drop of a file that cannot be read says so, and the photograph stays.
    m_page->SendMessage(WM_DROPFILES, (WPARAM)MakeDrop({m_dir.Path("missing.png")}), 0);
    EXPECT_EQ(m_boxes.Texts(),
              std::vector<std::string>{"The picture cannot be opened: \r\n" + m_dir.Path("missing.png")});
    EXPECT_STREQ(m_page->m_strFile, first.c_str());
    // An empty drop is released and changes nothing.
    drop = MakeDrop({});
    m_page->SendMessage(WM_DROPFILES, (WPARAM)drop, 0);
    EXPECT_EQ(GlobalSize(drop), 0u);
    EXPECT_STREQ(m_page->m_strFile, first.c_str());
}

TEST_F(FilmPage, PastesTheClipboardsPicture)
{
    CTbImage opened;
    MakePicture(opened, 4, 4, false, 300.0);
    ASSERT_TRUE(m_page->OpenImageFile(SavePicture("opened.png", opened).c_str()));

    // Nothing usable on the clipboard: no message, no change.
    ASSERT_TRUE(OpenClipboard(m_page->m_hWnd));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(m_page->PasteImage());
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, opened));
    EXPECT_TRUE(m_boxes.Boxes().empty());

    // A 24-bit DIB of 3 x 2 pixels, rows bottom-up.
    const int w = 3, h = 2;
    const size_t stride = 12;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + stride * h);
    BITMAPINFOHEADER* bih = (BITMAPINFOHEADER*)GlobalLock(mem);
    *bih = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 2835, 2835, 0, 0};
    BYTE* rows = (BYTE*)(bih + 1);
    memset(rows, 0, stride * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            BYTE* p = rows + (size_t)(h - 1 - y) * stride + x * 3;
            p[0] = (BYTE)(10 * x), p[1] = (BYTE)(50 * y), p[2] = 200;
        }
    GlobalUnlock(mem);
    ASSERT_TRUE(OpenClipboard(m_page->m_hWnd));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(CF_DIB, mem));
    CloseClipboard();

    // Paste in the after view's menu is not the page's; the before view's is.
    m_page->SendMessage(WM_COMMAND, ID_EDIT_PASTE, (LPARAM)m_page->m_pViewAfter->m_hWnd);
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, opened));
    m_page->SendMessage(WM_COMMAND, ID_EDIT_PASTE, (LPARAM)m_page->m_pViewBefore->m_hWnd);
    ASSERT_EQ(m_page->m_imgSource.GetWidth(), w);
    ASSERT_EQ(m_page->m_imgSource.GetHeight(), h);
    EXPECT_EQ(m_page->m_imgSource.GetResolution(), 72.0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            EXPECT_EQ(PixelAt(m_page->m_imgSource, x, y), 0xFFC80000u | (DWORD)(50 * y) << 8 | (DWORD)(10 * x));
    EXPECT_STREQ(m_page->m_strFile, "");
    EXPECT_EQ(m_page->m_fileStatus.m_szFullName[0], '\0');
    EXPECT_TRUE(m_page->m_exif.IsEmpty());
    EXPECT_STREQ(CaptionOf(m_host), "Pellucine");
    EXPECT_TRUE(Enabled(IDC_FILM_APPLY));
}

TEST_F(FilmPage, RotatesAndFlipsThePictureAsExactPermutations)
{
    CTbImage original;
    MakePicture(original, 5, 3, false);
    ASSERT_TRUE(m_page->OpenImageFile(SavePicture("turn.png", original).c_str()));
    const int w = 5, h = 3;

    struct Case
    {
        UINT command;
        int width, height;
        // Where the pixel at (x, y) of the picture before lands.
        std::function<POINT(int x, int y)> to;
    };
    const Case cases[] = {
        {IDC_FILM_ROTATE, h, w,
         [&](int x, int y) {
             return POINT{h - 1 - y, x};
         }},  // a quarter turn clockwise
        {IDC_FILM_FLIPH, w, h,
         [&](int x, int y) {
             return POINT{w - 1 - x, y};
         }},
        {IDC_FILM_FLIPV, w, h,
         [&](int x, int y) {
             return POINT{x, h - 1 - y};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(m_page->OpenImageFile(m_dir.Path("turn.png").c_str()));
        Command(c.command);
        ASSERT_EQ(m_page->m_imgSource.GetWidth(), c.width);
        ASSERT_EQ(m_page->m_imgSource.GetHeight(), c.height);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const POINT to = c.to(x, y);
                ASSERT_EQ(PixelAt(m_page->m_imgSource, to.x, to.y), PixelAt(original, x, y)) << x << "," << y;
            }
        EXPECT_FALSE(Enabled(IDC_FILM_SAVE));
        // The information list's last row, the picture size, follows the turn.
        CListEx& list = m_page->m_listInfo;
        EXPECT_EQ(std::string(list.GetItemText(list.GetItemCount() - 1, 1)),
                  std::to_string(c.width) + " x " + std::to_string(c.height));
        // The before view shows the turned picture.
        EXPECT_EQ(m_page->m_pViewBefore->GetImage(), &m_page->m_imgSource);
        Command(IDC_FILM_FULLSIZE);
        EXPECT_TRUE(ViewShows(*m_page->m_pViewBefore, m_page->m_imgSource));
    }
    // Four quarter turns give the picture back; each redraws the histogram (the flips leave it alone).
    ASSERT_TRUE(m_page->OpenImageFile(m_dir.Path("turn.png").c_str()));
    m_page->m_histogramRedraws = 0;
    for (int i = 0; i < 4; i++) Command(IDC_FILM_ROTATE);
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, original));
    EXPECT_EQ(m_page->m_histogramRedraws, 4);

    // While the histogram is being counted the picture stays as it is, and the page says why.
    m_page->m_histogramBusy = true;
    for (UINT id : {IDC_FILM_ROTATE, IDC_FILM_FLIPH, IDC_FILM_FLIPV}) Command(id);
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, original));
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>(3, TestApp().m_ini.GetString("Message", "HistogramCalcing")));
    EXPECT_EQ(m_page->m_histogramRedraws, 4);
}

TEST_F(FilmPage, ClearClosesThePhotograph)
{
    CTbImage picture;
    MakePicture(picture, 4, 4, false);
    ASSERT_TRUE(m_page->OpenImageFile(SavePicture("photo.png", picture).c_str()));
    m_page->m_imgResult = picture;
    Command(IDC_FILM_CLEAR);
    EXPECT_TRUE(m_page->m_imgSource.IsEmpty());
    EXPECT_TRUE(m_page->m_imgResult.IsEmpty());
    EXPECT_STREQ(m_page->m_strFile, "");
    EXPECT_EQ(m_page->m_fileStatus.m_size, 0u);
    EXPECT_STREQ(CaptionOf(m_host), "Pellucine");
    for (UINT id : {IDC_FILM_APPLY, IDC_FILM_ROTATE, IDC_FILM_CLEAR, IDC_FILM_FULLSIZE}) EXPECT_FALSE(Enabled(id));
    Command(IDC_FILM_ROTATE);  // nothing to turn
    EXPECT_TRUE(m_page->m_imgSource.IsEmpty());
}

TEST_F(FilmPage, TakesANewSizeAndWritesTheExifResolutionInItsUnit)
{
    auto exifWith = [](WORD unit, bool withY) {
        return [unit, withY](TiffBuilder& t, int ifd0) {
            t.Rational(ifd0, 282, {{72, 1}});
            if (withY) t.Rational(ifd0, 283, {{72, 1}});
            t.Short(ifd0, 296, {unit});
        };
    };
    struct Case
    {
        const char* name;
        std::function<void(TiffBuilder&, int)> exif;
        int width, height;
        float dpi;
        double exifX, exifY;  // the EXIF X and Y resolution afterwards
    };
    const Case cases[] = {
        {"inch.jpg", exifWith(2, true), 8, 6, 300.0f, 300.0, 300.0},    // only the resolution: pixels kept
        {"cm.jpg", exifWith(3, true), 8, 6, 254.0f, 100.0, 100.0},      // pixels per centimetre
        {"only-x.jpg", exifWith(2, false), 8, 6, 300.0f, 72.0, 0.0},    // not both items: untouched
        {"resampled.jpg", exifWith(2, true), 4, 3, 72.0f, 72.0, 72.0},  // same resolution, new size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.Path(c.name);
        WriteBytes(path, JpegWithExif(m_dir, c.exif));
        ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));
        const std::vector<DWORD> before = PixelsOf(m_page->m_imgSource);
        ASSERT_TRUE(m_page->ResizeSource(c.width, c.height, c.dpi));
        EXPECT_EQ(m_page->m_imgSource.GetWidth(), c.width);
        EXPECT_EQ(m_page->m_imgSource.GetHeight(), c.height);
        EXPECT_EQ(m_page->m_imgSource.GetResolution(), (double)c.dpi);
        if (c.width == 8) {
            EXPECT_EQ(PixelsOf(m_page->m_imgSource), before);
        }
        EXPECT_NEAR(RationalOf(m_page->m_exif, 282), c.exifX, 1e-3);
        EXPECT_NEAR(RationalOf(m_page->m_exif, 283), c.exifY, 1e-3);
        EXPECT_EQ(RationalOf(m_page->m_exif, 296), c.name == std::string("cm.jpg") ? 3.0 : 2.0);
        EXPECT_FALSE(Enabled(IDC_FILM_SAVE));
    }
    // A size the picture cannot take changes nothing.
    const std::vector<DWORD> before = PixelsOf(m_page->m_imgSource);
    EXPECT_FALSE(m_page->ResizeSource(0, 3, 72.0f));
    EXPECT_EQ(PixelsOf(m_page->m_imgSource), before);
}

TEST_F(FilmPage, RefusesEveryChangeWhileBusy)
{
    CTbImage picture, other;
    MakePicture(picture, 5, 3, false);
    MakePicture(other, 2, 2, false);
    const std::string path = SavePicture("photo.png", picture), otherPath = SavePicture("other.png", other);
    ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));

    ASSERT_TRUE(m_page->BeginBusy());
    EXPECT_FALSE(m_page->BeginBusy());  // one worker at a time
    EXPECT_FALSE(m_page->IsWindowEnabled());
    for (UINT id : {IDC_FILM_ROTATE, IDC_FILM_FLIPH, IDC_FILM_FLIPV, IDC_FILM_CLEAR}) Command(id);
    HDROP drop = MakeDrop({otherPath});
    m_page->SendMessage(WM_DROPFILES, (WPARAM)drop, 0);
    EXPECT_EQ(GlobalSize(drop), 0u);  // released, not opened
    EXPECT_FALSE(m_page->OpenImageFile(otherPath.c_str()));
    EXPECT_FALSE(m_page->PasteImage());
    EXPECT_FALSE(m_page->ResizeSource(2, 2, 72.0f));
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, picture));
    EXPECT_STREQ(m_page->m_strFile, path.c_str());
    EXPECT_TRUE(m_boxes.Boxes().empty());

    m_page->EndBusy();
    EXPECT_TRUE(m_page->IsWindowEnabled());
    Command(IDC_FILM_FLIPH);
    EXPECT_FALSE(SamePixels(m_page->m_imgSource, picture));
}

TEST_F(FilmPage, PaintsTheBackgroundOfItsSkinnedControls)
{
    const RECT control = {10, 20, 40, 30};
    CTbImage target;
    ASSERT_TRUE(target.CreateFilled(50, 20, 72.0, 0xFF000000, TRUE));
    Tembra::stuUIBkgndRequest request = {1, nullptr, &target, nullptr, 5, 4};
    EXPECT_EQ(m_page->SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&control, (LPARAM)&request), 1);
    EXPECT_EQ(PixelAt(target, 5, 4), 0xFFEEEEEEu);
    EXPECT_EQ(PixelAt(target, 34, 13), 0xFFEEEEEEu);
    EXPECT_EQ(PixelAt(target, 35, 13), 0xFF000000u);
    EXPECT_EQ(PixelAt(target, 4, 4), 0xFF000000u);
    EXPECT_EQ(m_page->SendMessage(WM_UI_DRAWPARENTBKGND, 0, (LPARAM)&request), 0);
    CTbImage empty;
    request.pImage = &empty;
    EXPECT_EQ(m_page->SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&control, (LPARAM)&request), 0);
}

// A handler that throws stops at the window procedure, and the program shows the exception's text.
TEST(ProgramExceptions, AreShownInTheProgramsMessageBox)
{
    class CThrowingWnd : public CTestDialog
    {
    public:
        BOOL Make() { return CTestDialog::Make(WS_POPUP, 0, 50, 50); }

    protected:
        BOOL OnCommand(WPARAM, LPARAM) override { throw std::runtime_error("no memory for the picture"); }
    };
    CMessageBoxRecorder boxes;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.Make());
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 1000, 0), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "no memory for the picture");
    EXPECT_EQ(boxes.Boxes()[0].caption, std::string(AfxGetAppName()));
    wnd.DestroyWindow();
}

TEST_F(FilmPage, ShowsThePhotographAndForgetsTheEmptyViewPictures)
{
    // Until the first photograph the views show the program's empty-view pictures.
    EXPECT_FALSE(m_page->m_pViewBefore->m_imgEmpty.IsEmpty());
    EXPECT_FALSE(m_page->m_pViewAfter->m_imgEmpty.IsEmpty());
    EXPECT_EQ(m_page->m_pViewBefore->GetImage(), nullptr);

    CTbImage picture;
    MakePicture(picture, 40, 30, false);
    ASSERT_TRUE(m_page->OpenImageFile(SavePicture("photo.png", picture).c_str()));
    EXPECT_EQ(m_page->m_pViewBefore->GetImage(), &m_page->m_imgSource);
    EXPECT_TRUE(m_page->m_pViewBefore->m_imgEmpty.IsEmpty());
    EXPECT_TRUE(m_page->m_pViewAfter->m_imgEmpty.IsEmpty());
    Command(IDC_FILM_CLEAR);
    EXPECT_EQ(m_page->m_pViewBefore->GetImage(), nullptr);
    EXPECT_TRUE(m_page->m_pViewBefore->m_imgEmpty.IsEmpty());  // gone for good
}

TEST_F(FilmPage, ClosesTheProgramWithoutItsEmptyViewPictures)
{
    // A program folder holding the before view's picture only.
    CPellucineApp& app = TestApp();
    const CString folder = app.m_strModuleFolder;
    CreateDirectoryA(m_dir.Path("data").c_str(), nullptr);
    WriteBytes(m_dir.Path("data\\l_l.plj"), ReadBytes((const char*)(folder + "data\\l_l.plj")));
    app.m_strModuleFolder = (m_dir.Folder() + "\\").c_str();
    CWnd* const main = app.m_pMainWnd;
    app.m_pMainWnd = &m_host;
    CTestFilmPage page;
    const BOOL made = page.Create(IDD_FILM, &m_host);
    app.m_strModuleFolder = folder;
    app.m_pMainWnd = main;
    ASSERT_TRUE(made);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, m_host.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_FALSE(page.m_pViewBefore->m_imgEmpty.IsEmpty());
    EXPECT_TRUE(page.m_pViewAfter->m_imgEmpty.IsEmpty());
    page.DestroyWindow();
}

TEST_F(FilmPage, ZoomsBothViewsAndGivesTheAfterViewTheSameZoom)
{
    m_page->MoveWindow(0, 0, 1000, 640, TRUE);  // views of 363 x 395 pixels
    CTbImage picture;
    MakePicture(picture, 1600, 1200, false);
    ASSERT_TRUE(m_page->OpenImageFile(SavePicture("big.png", picture).c_str()));
    m_page->m_imgResult = picture;
    m_page->m_pViewAfter->SetImage(&m_page->m_imgResult);

    Command(IDC_FILM_FULLSIZE);
    EXPECT_EQ(m_page->m_pViewBefore->GetZoomRate(), 1.0f);
    EXPECT_EQ(m_page->m_pViewAfter->GetZoomRate(), 1.0f);
    Command(IDC_FILM_BESTFIT);
    EXPECT_LT(m_page->m_pViewBefore->GetZoomRate(), 1.0f);
    EXPECT_EQ(m_page->m_pViewAfter->GetZoomRate(), m_page->m_pViewBefore->GetZoomRate());

    // A result framed 40 pixels on the left and 30 at the top, the before view at half size from its corner.
    m_page->m_pViewBefore->ZoomTo(0.5f, TRUE);
    m_page->m_pViewBefore->ScrollTo(0, 0, FALSE, TRUE);
    m_page->m_rcPhoto = RECT{40, 30, 40, 30};
    Command(IDC_FILM_SAMEZOOM);
    EXPECT_EQ(m_page->m_pViewAfter->GetZoomRate(), 0.5f);
    EXPECT_EQ(m_page->m_pViewAfter->GetZoomPos().x, 20);
    EXPECT_EQ(m_page->m_pViewAfter->GetZoomPos().y, 15);
}

TEST_F(FilmPage, ShowsTheOptionPageOfTheActiveTab)
{
    EXPECT_EQ(m_page->m_tabSheet.GetPageCount(), 4);
    const CTbIniFile& ini = TestApp().m_ini;
    const char* keys[] = {"FilmImitation", "Watermark", "Signature", "Frame"};
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(m_page->m_tabSheet.GetPage(i)->m_strCaption, ini.GetString("DlgFilm", keys[i]).c_str());
    ASSERT_TRUE(m_page->m_pDlgFilmSim);
    EXPECT_TRUE(m_page->m_pDlgFilmSim->IsWindowVisible());
    // The film page lies on the tab sheet's page area.
    CRect sheet, film;
    m_page->m_tabSheet.GetSheetRect(&sheet);
    m_page->m_tabSheet.ClientToScreen(&sheet);
    m_page->m_pDlgFilmSim->GetWindowRect(&film);
    EXPECT_EQ(film, sheet);

    NMHDR change = {m_page->m_tabSheet.m_hWnd, IDC_FILM_TABS, TCN_SELCHANGE};
    for (int tab : {1, 3, 0, -1}) {
        m_page->m_tabSheet.m_nActive = tab;
        m_page->SendMessage(WM_NOTIFY, IDC_FILM_TABS, (LPARAM)&change);
        EXPECT_EQ(m_page->m_pDlgFilmSim->IsWindowVisible() != FALSE, tab == 0) << tab;
    }
}

TEST_F(FilmPage, LaysOutItsControlsOnEveryResize)
{
    auto rectOf = [this](UINT id) {
        CRect rc;
        m_page->GetDlgItem(id)->GetWindowRect(&rc);
        m_page->ScreenToClient(&rc);
        return rc;
    };
    for (const CSize size : {CSize(1000, 640), CSize(800, 500)}) {
        m_page->MoveWindow(0, 0, size.cx, size.cy, TRUE);
        const int W = size.cx, H = size.cy, half = (W - 274) / 2, B = H - 240;
        SCOPED_TRACE(W);
        EXPECT_EQ(rectOf(IDC_FILM_VIEWBEFORE), CRect(5, 5, 5 + half, B));
        EXPECT_EQ(rectOf(IDC_FILM_VIEWAFTER), CRect(half + 10, 5, 2 * half + 10, B));
        EXPECT_EQ(rectOf(IDC_FILM_INFO), CRect(W - 258, 163, W - 1, H - 2));
        EXPECT_EQ(rectOf(IDC_FILM_EXIF).TopLeft(), CPoint(W - 258, 139));
        EXPECT_EQ(rectOf(IDC_FILM_TABS), CRect(0, H - 175, W - 260, H));
        const CRect apply = rectOf(IDC_FILM_APPLY), open = rectOf(IDC_FILM_OPEN), resize = rectOf(IDC_FILM_RESIZE);
        EXPECT_EQ(apply.TopLeft(), CPoint(40, B + 36));
        EXPECT_EQ(rectOf(IDC_FILM_PROGRESS), CRect(apply.right + 10, apply.top + 5, W - 300, apply.top + 17));
        EXPECT_EQ(open.TopLeft(), CPoint(5, B + 8));
        EXPECT_EQ(resize.TopLeft(), CPoint(open.right + 30, B + 11));
        int left = resize.right;
        for (UINT id : {IDC_FILM_ROTATE, IDC_FILM_FLIPH, IDC_FILM_FLIPV, IDC_FILM_CLEAR}) {
            EXPECT_EQ(rectOf(id), CRect(left + 3, B + 11, left + 3 + resize.Width(), resize.bottom)) << id;
            left += 3 + resize.Width();
        }
        EXPECT_EQ(rectOf(IDC_FILM_FULLSIZE), CRect(half + 40, B + 11, half + 40 + resize.Width(), resize.bottom));
        left = half + 40 + resize.Width();
        for (UINT id : {IDC_FILM_BESTFIT, IDC_FILM_SAMEZOOM, IDC_FILM_COMPARE}) {
            EXPECT_EQ(rectOf(id).TopLeft(), CPoint(left + 5, B + 11)) << id;
            EXPECT_EQ(rectOf(id).Height(), resize.Height()) << id;
            left = rectOf(id).right;
        }
        EXPECT_EQ(rectOf(IDC_FILM_SAVE).right, 2 * half + 10);
        EXPECT_EQ(rectOf(IDC_FILM_SAVE).top, B + 8);
    }
    m_page->MoveWindow(0, 0, 200, 150, TRUE);  // narrower than the fixed parts: the views get no width
    EXPECT_LE(rectOf(IDC_FILM_VIEWBEFORE).Width(), 0);
}

TEST_F(FilmPage, PaintsABlackFrameAroundTheViewsAndAnEtchedLine)
{
    CTbImage picture;
    MakePicture(picture, 300, 200, false);
    ASSERT_TRUE(m_page->OpenImageFile(SavePicture("photo.png", picture).c_str()));
    // The host's client area holds the whole page, so that nothing of it is cut off on the screen.
    CRect frame(0, 0, 1000, 640);
    ::AdjustWindowRectEx(&frame, m_host.GetStyle(), FALSE, m_host.GetExStyle());
    m_host.SetWindowPos(&CWnd::wndTop, 0, 0, frame.Width(), frame.Height(), SWP_NOMOVE);
    m_page->MoveWindow(0, 0, 1000, 640, TRUE);
    m_page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    const CTbImage shot = CaptureWindowDC(m_page->m_hWnd);
    ASSERT_FALSE(shot.IsEmpty());
    const int W = 1000, H = 640, half = (W - 274) / 2, B = H - 240;
    CRect apply;
    m_page->m_btnApply.GetWindowRect(&apply);
    m_page->ScreenToClient(&apply);
    struct Probe
    {
        int x, y;
        DWORD rgb;
    };
    for (const Probe& p : {Probe{2, 2, 0x000000}, Probe{half + 7, 100, 0x000000}, Probe{2 * half + 12, B + 2, 0x000000},
                           Probe{2, B + 6, 0xEEEEEE}, Probe{W - 270, H - 185, 0xEEEEEE},
                           Probe{20, apply.top - 4, 0xA8A8A8}, Probe{20, apply.top - 3, 0xFFFFFF}})
        EXPECT_EQ(PixelAt(shot, p.x, p.y) & 0xFFFFFF, p.rgb) << p.x << "," << p.y;
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("single-image-page.png").c_str()));
}

TEST_F(FilmPage, OpensTheFileChosenInTheOpenDialog)
{
    struct Dialog
    {
        std::string filter, answer;
        DWORD filterIndex = 0, flags = 0;
        HWND owner = nullptr;
        int shown = 0;
    };
    static Dialog s_dialog;
    s_dialog = Dialog();
    SetOpenFileDialogSink([](std::string& path, DWORD* filterIndex, const char* filter, HWND owner, const char*,
                             DWORD flags) {
        s_dialog.shown++;
        s_dialog.filter = filter, s_dialog.filterIndex = *filterIndex, s_dialog.flags = flags, s_dialog.owner = owner;
        path = s_dialog.answer;
        return s_dialog.answer.empty() ? 0 : 1;
    });
    CTbImage picture;
    MakePicture(picture, 4, 3, false);
    const std::string path = SavePicture("chosen.png", picture);

    Command(IDC_FILM_OPEN);  // cancelled
    EXPECT_EQ(s_dialog.shown, 1);
    EXPECT_TRUE(m_page->m_imgSource.IsEmpty());
    EXPECT_EQ(s_dialog.filter, TestApp().m_ini.GetString("String", "OpenFileTypeFilter"));
    EXPECT_EQ(s_dialog.filterIndex, 1u);
    EXPECT_EQ(s_dialog.flags,
              (DWORD)(OFN_LONGNAMES | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY));
    EXPECT_EQ(s_dialog.owner, m_page->m_hWnd);

    s_dialog.answer = path;
    Command(IDC_FILM_OPEN);
    SetOpenFileDialogSink(nullptr);
    EXPECT_STREQ(m_page->m_strFile, path.c_str());
    EXPECT_TRUE(SamePixels(m_page->m_imgSource, picture));
}

// Resize and compare open their dialogs with the photograph; the tests work the dialogs from inside their own
// loops as a user would, by messages.
TEST_F(FilmPage, ResizeAndCompareOpenTheirDialogsWithThePhotograph)
{
    auto type = [](HWND dialog, int id, const char* text) {
        HWND edit = ::GetDlgItem(dialog, id);
        ::SetFocus(edit);
        ::SendMessage(edit, EM_SETSEL, 0, -1);
        for (const char* c = text; *c; ++c) ::SendMessage(edit, WM_CHAR, (WPARAM)(BYTE)*c, 1);
    };
    auto click = [](HWND dialog, int id) {
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
    };
    auto textOf = [](HWND dialog, int id) {
        char text[64] = "";
        ::GetDlgItemTextA(dialog, id, text, sizeof text);
        return std::string(text);
    };
    // A photograph with the EXIF resolution in pixels per centimetre.
    const std::string path = m_dir.Path("cm.jpg");
    WriteBytes(path, JpegWithExif(m_dir, [](TiffBuilder& t, int ifd0) {
                   t.Rational(ifd0, 282, {{72, 1}});
                   t.Rational(ifd0, 283, {{72, 1}});
                   t.Short(ifd0, 296, {3});
               }));
    ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));
    EXPECT_TRUE(Enabled(IDC_FILM_RESIZE));
    EXPECT_TRUE(Enabled(IDC_FILM_COMPARE));
    const std::vector<DWORD> pixels = PixelsOf(m_page->m_imgSource);

    {  // Cancelled: nothing changes.
        CModalDriver driver(CModalDriver::WithChild(IDC_SIZE_PIXELWIDTH), [&](HWND dialog) {
            EXPECT_EQ(textOf(dialog, IDC_SIZE_PIXELWIDTH), "8");
            EXPECT_EQ(textOf(dialog, IDC_SIZE_PIXELHEIGHT), "6");
            type(dialog, IDC_SIZE_PIXELWIDTH, "4");
            click(dialog, IDCANCEL);
        });
        Command(IDC_FILM_RESIZE);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(PixelsOf(m_page->m_imgSource), pixels);
    }
    {  // Resample off and 254 pixels per inch: the same pixels, the EXIF resolution 100 per centimetre.
        CModalDriver driver(CModalDriver::WithChild(IDC_SIZE_PIXELWIDTH), [&](HWND dialog) {
            click(dialog, IDC_SIZE_RESAMPLE);
            type(dialog, IDC_SIZE_RESOLUTION, "254");
            click(dialog, IDOK);
        });
        Command(IDC_FILM_RESIZE);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(PixelsOf(m_page->m_imgSource), pixels);
        EXPECT_EQ(m_page->m_imgSource.GetResolution(), 254.0);
        EXPECT_NEAR(RationalOf(m_page->m_exif, 282), 100.0, 1e-3);
        EXPECT_NEAR(RationalOf(m_page->m_exif, 283), 100.0, 1e-3);
    }
    {  // Half the width, constrained.
        CModalDriver driver(CModalDriver::WithChild(IDC_SIZE_PIXELWIDTH), [&](HWND dialog) {
            EXPECT_EQ(textOf(dialog, IDC_SIZE_RESOLUTION), "254");
            type(dialog, IDC_SIZE_PIXELWIDTH, "4");
            click(dialog, IDOK);
        });
        Command(IDC_FILM_RESIZE);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(m_page->m_imgSource.GetWidth(), 4);
        EXPECT_EQ(m_page->m_imgSource.GetHeight(), 3);
        EXPECT_TRUE(m_boxes.Boxes().empty());
    }
    {  // A size beyond what a picture can hold in memory is said, and the photograph stays.
        const std::vector<DWORD> small = PixelsOf(m_page->m_imgSource);
        CModalDriver driver(CModalDriver::WithChild(IDC_SIZE_PIXELWIDTH), [&](HWND dialog) {
            type(dialog, IDC_SIZE_PIXELWIDTH, "30000");  // 30000 x 22500
            click(dialog, IDOK);
        });
        Command(IDC_FILM_RESIZE);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(PixelsOf(m_page->m_imgSource), small);
        EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{TestApp().m_ini.GetString("Message", "ResizeFail")});
    }
    {  // Compare shows the photograph and the (still empty) result; Esc closes it.
        CModalDriver driver(CModalDriver::WithChild(CDlgCompare::kIdFirstView), [&](HWND dialog) {
            auto* compare = dynamic_cast<CDlgCompare*>(CWnd::FromHandlePermanent(dialog));
            ASSERT_TRUE(compare);
            EXPECT_EQ(compare->m_pView1->GetImage(), &m_page->m_imgSource);
            EXPECT_EQ(compare->m_pView2->GetImage(), &m_page->m_imgResult);
            ::PostMessage(compare->m_pView1->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
        });
        Command(IDC_FILM_COMPARE);
        EXPECT_TRUE(driver.Ran());
    }
}
