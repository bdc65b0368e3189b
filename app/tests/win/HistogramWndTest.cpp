// HistogramWndTest.cpp - the histogram window: counting on its own thread and the canvas the window then
// shows (checked against the chart drawn directly, text rows aside), the empty and the too-small picture, a
// new start or a stop while the thread runs (a count held half-way ends there), the window's end during a run,
// the texts of the information lines (which date stands on the right), the context menu and the two copies on
// the clipboard, a thread that throws. It saves build/screenshots/histogram.png.
#include <gtest/gtest.h>

#include <afxres.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Exif.h"
#include "ExifItem.h"
#include "HistogramChart.h"
#include "HistogramCount.h"
#include "HistogramInfo.h"
#include "HistogramWnd.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "WindowShot.h"

namespace {

class CTestHistogram : public CHistogramWnd
{
public:
    CTestHistogram() : m_halfway(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~CTestHistogram() override { ::CloseHandle(m_halfway); }
    BOOL Make(CWnd* parent)
    {
        return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 265, 142), parent, 115);
    }
    using CHistogramWnd::_InfoTexts;
    using CHistogramWnd::m_imgCanvas;
    using CHistogramWnd::m_nCounts;

    // When set, the next count stops half-way (m_halfway signalled) until the stop flag is raised, then counts
    // the rest with the window's own counter, which must end at once. m_stopSeen: whether the stop came.
    bool m_bHoldHalfway = false;
    HANDLE m_halfway;
    testing::AssertionResult m_stopSeen = testing::AssertionSuccess();

protected:
    void _CountHistogram(DWORD counts[4][256], const BYTE* pixels, size_t n, const std::atomic<int>* stop) override
    {
        if (!m_bHoldHalfway) return CHistogramWnd::_CountHistogram(counts, pixels, n, stop);
        m_bHoldHalfway = false;
        const size_t half = n / 2;
        CHistogramWnd::_CountHistogram(counts, pixels, half, stop);
        ::SetEvent(m_halfway);
        // Bounded, so that a stop that never comes fails the test instead of hanging it.
        m_stopSeen = WaitUntilUnpumped("the histogram's stop", [stop] { return stop->load() != 0; });
        DWORD rest[4][256];
        CHistogramWnd::_CountHistogram(rest, pixels + half * 4, n - half, stop);
        for (int c = 0; c < 4; c++)
            for (int i = 0; i < 256; i++) counts[c][i] += rest[c][i];
    }
};

// A plain popup that holds the histogram window as the page does.
class CHost : public CTestDialog
{
public:
    BOOL Make() { return CTestDialog::Make(WS_POPUP | WS_VISIBLE | DS_CONTROL, 0, 180, 100); }
};

CTbImage Photo(int width, int height, double dpi = 300.0)
{
    CTbImage photo;
    MakePicture(photo, width, height, false, dpi);
    return photo;
}

// The chart part of the canvas (rows 0..106) as it must look for image: layout and, for a picture, the bars of
// its first counted pixels (all by default) scaled to the whole picture.
CTbImage ExpectedChart(const CTbImage* image, size_t counted = SIZE_MAX)
{
    CTbImage canvas;
    canvas.CreateFilled(kHistogramCanvasWidth, kHistogramCanvasHeight, 96.0, 0xFF000000, TRUE);
    DrawHistogramLayout(canvas);
    if (image && !image->IsEmpty()) {
        DWORD counts[4][256];
        const size_t n = (size_t)image->GetWidth() * image->GetHeight();
        CountHistogram(counts, image->GetBits(), std::min(counted, n), nullptr);
        DrawHistogramBars(canvas, counts, n);
    }
    return canvas;
}

bool SameChart(const CTbImage& a, const CTbImage& b)
{
    for (int y = 0; y < kHistogramChartHeight; y++)
        for (int x = 0; x < kHistogramCanvasWidth; x++)
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
    return true;
}

unsigned long long Total(const DWORD counts[256])
{
    unsigned long long total = 0;
    for (int i = 0; i < 256; i++) total += counts[i];
    return total;
}

void AddShort(Tembra::CExif& exif, WORD tag, WORD value)
{
    Tembra::CExifItem item;
    ASSERT_EQ(1, item.Set(0x0102, tag, 0, 3, 1, &value, Tembra::ExifOrderII));
    ASSERT_EQ(1, exif.AddItem(item));
}

void AddRational(Tembra::CExif& exif, WORD tag, DWORD num, DWORD den)
{
    const DWORD value[2] = {num, den};
    Tembra::CExifItem item;
    ASSERT_EQ(1, item.Set(0x0102, tag, 0, 5, 1, value, Tembra::ExifOrderII));
    ASSERT_EQ(1, exif.AddItem(item));
}

// The EXIF of a photograph taken at 1/250 s, f/8, ISO 200, 50 mm, in aperture priority with auto white balance,
// on 5 April 2023 (DateTimeOriginal) unless withDate is false.
void ShootingData(Tembra::CExif& exif, bool withDate = true)
{
    exif.SetByteOrder(Tembra::ExifOrderII);
    AddShort(exif, 0x8822, 3);
    AddRational(exif, 0x829A, 1, 250);
    AddRational(exif, 0x829D, 8, 1);
    AddRational(exif, 0x920A, 50, 1);
    AddShort(exif, 0x8827, 200);
    AddShort(exif, 0xA403, 0);
    if (!withDate) return;
    const char date[] = "2023:04:05 06:07:08";
    Tembra::CExifItem item;
    ASSERT_EQ(1, item.Set(0x0102, 0x9003, 0, 2, sizeof date, date, Tembra::ExifOrderII));
    ASSERT_EQ(1, exif.AddItem(item));
}

CTbImage ClipboardPicture(HWND owner)
{
    CTbImage picture;
    picture.PasteFromClipboard(owner);
    return picture;
}

std::vector<std::string> g_menuItems;

// Runs inside the context menu's own loop: notes the items of the open menu and closes it.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menuWnd = FindWindowA("#32768", nullptr);
    if (!menuWnd) return;
    KillTimer(nullptr, timer);
    HMENU menu = (HMENU)SendMessageA(menuWnd, MN_GETHMENU, 0, 0);
    for (int i = 0; menu && i < GetMenuItemCount(menu); i++) {
        char text[128] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        g_menuItems.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + text);
    }
    EndMenu();
}

}  // namespace

TEST(HistogramWnd, CountsOnItsThreadAndShowsTheChart)
{
    TestApp();
    CHost host;
    ASSERT_TRUE(host.Make());
    CTestHistogram histogram;
    ASSERT_TRUE(histogram.Make(&host));
    CTbImage photo = Photo(300, 200);
    Tembra::CExif exif;
    ShootingData(exif);
    CFileStatus status;
    strcpy(status.m_szFullName, "C:\\photos\\shot.jpg");

    histogram.Start(&photo, &exif, &status);
    EXPECT_TRUE(histogram.IsBusy());
    EXPECT_TRUE(SameChart(histogram.m_imgCanvas, ExpectedChart(nullptr)));  // the empty chart while it counts
    ASSERT_TRUE(WaitForHistogram(histogram));

    DWORD counts[4][256];
    CountHistogram(counts, photo.GetBits(), 300 * 200, nullptr);
    EXPECT_EQ(0, memcmp(counts, histogram.m_nCounts, sizeof counts));
    EXPECT_TRUE(SameChart(histogram.m_imgCanvas, ExpectedChart(&photo)));

    // The window shows the canvas 1:1 inside its border.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const CTbImage shot = CaptureWindowDC(histogram.m_hWnd);
    ASSERT_EQ(shot.GetWidth(), 260);
    ASSERT_EQ(shot.GetHeight(), 137);
    int differing = 0;
    for (int y = 0; y < kHistogramChartHeight; y++)
        for (int x = 0; x < kHistogramCanvasWidth; x++)
            differing += (PixelAt(shot, x + 1, y + 1) & 0xFFFFFF) != (PixelAt(histogram.m_imgCanvas, x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(SaveWindowShotAs(histogram.m_hWnd, ScreenshotPath("histogram.png").c_str()));

    // The empty photograph and one too small for the 1.6 % cap: the layout without bars.
    histogram.Start(nullptr, nullptr, nullptr);
    ASSERT_TRUE(WaitForHistogram(histogram));
    EXPECT_TRUE(SameChart(histogram.m_imgCanvas, ExpectedChart(nullptr)));
    CTbImage tiny = Photo(6, 10);
    histogram.Start(&tiny, nullptr, nullptr);
    ASSERT_TRUE(WaitForHistogram(histogram));
    EXPECT_EQ(Total(histogram.m_nCounts[0]), 60u);
    EXPECT_TRUE(SameChart(histogram.m_imgCanvas, ExpectedChart(nullptr)));
    host.DestroyWindow();
}

TEST(HistogramWnd, InformationLinesAndTheDateOnTheRight)
{
    TestApp();
    CHost host;
    ASSERT_TRUE(host.Make());
    CTestHistogram histogram;
    ASSERT_TRUE(histogram.Make(&host));
    histogram.Start(nullptr, nullptr, nullptr);  // reads the window's title text
    ASSERT_TRUE(WaitForHistogram(histogram));

    CTbImage photo = Photo(300, 200, 72.5);
    Tembra::CExif shot, undated, none;
    ShootingData(shot);
    ShootingData(undated, false);
    CFileStatus file, pasted;  // pasted: no path
    strcpy(file.m_szFullName, "C:\\photos\\shot.jpg");
    file.m_mtime = CTime(2022, 12, 31, 23, 59, 58);
    const CString shooting = HistogramShootingLine(shot).c_str(), size = "300 x 200  72.5DPI";
    const CString title = TestApp().m_ini.GetString("DlgHistogram", "DlgTitle").c_str();
    ASSERT_FALSE(shooting.IsEmpty());

    // The right of the second line: the shooting date with EXIF, the file's time without.
    const struct
    {
        const char* what;
        CTbImage* image;
        Tembra::CExif* exif;
        CFileStatus* file;
        CString shooting, size, date;
    } cases[] = {
        {"EXIF with its date", &photo, &shot, &file, shooting, size, "2023:04:05 06:07:08"},
        {"EXIF without a date", &photo, &undated, &file, HistogramShootingLine(undated).c_str(), size, ""},
        {"an empty EXIF", &photo, &none, &file, "", size, "2022-12-31 23:59:58"},
        {"an empty EXIF, no file", &photo, &none, &pasted, "", size, ""},
        {"no EXIF set", &photo, nullptr, &file, "", size, ""},
        {"no picture", nullptr, &shot, &file, title, "", ""},
    };
    for (const auto& c : cases) {
        const HistogramInfoTexts texts = histogram._InfoTexts(c.image, c.exif, c.file);
        EXPECT_STREQ(texts.strShooting, c.shooting) << c.what;
        EXPECT_STREQ(texts.strSize, c.size) << c.what;
        EXPECT_STREQ(texts.strDate, c.date) << c.what;
    }
    host.DestroyWindow();
}

TEST(HistogramWnd, RestartStopAndEndWhileTheThreadRuns)
{
    TestApp();
    CHost host;
    ASSERT_TRUE(host.Make());
    CTestHistogram histogram;
    ASSERT_TRUE(histogram.Make(&host));
    CTbImage large = Photo(4000, 3000), small = Photo(50, 40);

    // A start while busy stops the running count first; only the new picture's counts remain.
    histogram.Start(&large, nullptr, nullptr);
    histogram.Start(&small, nullptr, nullptr);
    ASSERT_TRUE(WaitForHistogram(histogram));
    EXPECT_EQ(Total(histogram.m_nCounts[1]), 2000u);
    EXPECT_TRUE(SameChart(histogram.m_imgCanvas, ExpectedChart(&small)));

    // Stop ends a running count where it is: held half-way, the count takes no pixel after the stop, and the
    // window shows the chart of the half counted. Stop returns with the thread ended; its message, still
    // queued, changes nothing afterwards.
    histogram.m_bHoldHalfway = true;
    ::ResetEvent(histogram.m_halfway);
    histogram.Start(&large, nullptr, nullptr);
    ASSERT_EQ(::WaitForSingleObject(histogram.m_halfway, kWaitMs), WAIT_OBJECT_0) << "the count never got half-way";
    histogram.Stop();
    EXPECT_TRUE(histogram.m_stopSeen);
    EXPECT_FALSE(histogram.IsBusy());
    DWORD half[4][256];
    CountHistogram(half, large.GetBits(), 6000000, nullptr);
    EXPECT_EQ(0, memcmp(half, histogram.m_nCounts, sizeof half));
    EXPECT_TRUE(SameChart(histogram.m_imgCanvas, ExpectedChart(&large, 6000000)));
    histogram.Stop();  // nothing to stop
    PumpMessages();
    EXPECT_FALSE(histogram.IsBusy());

    // Redrawing the lines while the thread counts waits for the whole count.
    histogram.Start(&large, nullptr, nullptr);
    histogram.DrawHistogram(&large, nullptr, nullptr, TRUE);
    EXPECT_FALSE(histogram.IsBusy());
    EXPECT_EQ(Total(histogram.m_nCounts[2]), 12000000u);

    // The window goes while its thread counts: the thread is waited for.
    histogram.Start(&large, nullptr, nullptr);
    histogram.DestroyWindow();
    EXPECT_FALSE(histogram.IsBusy());
    host.DestroyWindow();
}

TEST(HistogramWnd, ContextMenuAndCopiesOnTheClipboard)
{
    TestApp();
    CHost host;
    ASSERT_TRUE(host.Make());
    CTestHistogram histogram;
    ASSERT_TRUE(histogram.Make(&host));
    CTbImage photo = Photo(120, 80);
    histogram.Start(&photo, nullptr, nullptr);
    ASSERT_TRUE(WaitForHistogram(histogram));

    g_menuItems.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadOpenMenu);
    histogram.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 40));
    KillTimer(nullptr, timer);
    const CTbIniFile& ini = TestApp().m_ini;
    const std::vector<std::string> items = {"57635 " + ini.GetString("DlgHistogram", "CopyH"),
                                            "57634 " + ini.GetString("DlgHistogram", "CopyHE")};
    EXPECT_EQ(g_menuItems, items);

    // "CopyH": the chart without the information lines; "CopyHE": the whole canvas.
    const struct
    {
        UINT command;
        int height;
    } copies[] = {{ID_EDIT_CUT, kHistogramChartHeight}, {ID_EDIT_COPY, kHistogramCanvasHeight}};
    for (const auto& copy : copies) {
        ASSERT_TRUE(OpenClipboard(host.m_hWnd));
        EmptyClipboard();
        CloseClipboard();
        histogram.SendMessage(WM_COMMAND, copy.command, 0);
        const CTbImage picture = ClipboardPicture(host.m_hWnd);
        ASSERT_EQ(picture.GetWidth(), kHistogramCanvasWidth);
        ASSERT_EQ(picture.GetHeight(), copy.height);
        int differing = 0;
        for (int y = 0; y < copy.height; y++)
            for (int x = 0; x < kHistogramCanvasWidth; x++)
                differing += (PixelAt(picture, x, y) & 0xFFFFFF) != (PixelAt(histogram.m_imgCanvas, x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << copy.command;
    }
    host.DestroyWindow();
}

namespace {

// A histogram whose thread throws while it draws, as a run that runs out of memory does.
class CFailingHistogram : public CTestHistogram
{
public:
    enum Failure { kNone, kNoMemory, kError };
    Failure m_failure = kNone;

protected:
    void _DrawCanvas() override
    {
        if (m_failure == kNoMemory) throw std::bad_alloc();
        if (m_failure == kError) throw std::runtime_error("the chart could not be drawn");
        CTestHistogram::_DrawCanvas();
    }
};

}  // namespace

TEST(HistogramWnd, AThreadThatThrowsStillEndsTheBusyState)
{
    TestApp();
    CMessageBoxRecorder boxes;
    CHost host;
    ASSERT_TRUE(host.Make());
    CFailingHistogram histogram;
    ASSERT_TRUE(histogram.Make(&host));
    CTbImage photo = Photo(120, 80);
    for (CFailingHistogram::Failure failure : {CFailingHistogram::kNoMemory, CFailingHistogram::kError}) {
        histogram.m_failure = failure;
        histogram.Start(&photo, nullptr, nullptr);
        EXPECT_TRUE(WaitForHistogram(histogram)) << failure;  // so the page's Rotate and Flip work again
    }
    // Nothing is shown from the thread, and the next run counts as ever.
    EXPECT_TRUE(boxes.Boxes().empty());
    histogram.m_failure = CFailingHistogram::kNone;
    histogram.Start(&photo, nullptr, nullptr);
    ASSERT_TRUE(WaitForHistogram(histogram));
    EXPECT_TRUE(SameChart(histogram.m_imgCanvas, ExpectedChart(&photo)));
    host.DestroyWindow();
}
