// DialogPlacementTest.cpp - where the program's dialogs open. Each dialog is opened modally as the program opens
// it (most without a parent, so that the main window owns it) while a stand-in main window lies away from the
// screen's corner, then near its bottom-right edge: it opens centred over that window, moved inside the work
// area where the window's centre is too close to the edge. A message the program shows from inside a dialog
// belongs to that dialog.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "DlgAbout.h"
#include "DlgBatch.h"
#include "DlgBatchProcess.h"
#include "DlgExifEditor.h"
#include "DlgIndex.h"
#include "DlgSize.h"
#include "Exif.h"
#include "ExifLib.h"
#include "FontDialogPro.h"
#include "ModalDriver.h"
#include "Resource.h"
#include "SaveOptionAsk.h"
#include "TestApp.h"
#include "TestWindows.h"

namespace {

struct Opened
{
    bool seen = false;
    CRect rect;
    HWND owner = nullptr;
};

// Runs `open`, which opens one dialog modally; once the dialog shows, where it lies and who owns it are taken
// and the dialog is cancelled.
Opened OpenAndMeasure(const std::function<void()>& open)
{
    Opened opened;
    const DWORD thread = ::GetCurrentThreadId();
    CModalDriver driver({"an owned window of this thread shown",
                         [thread](HWND wnd) {
                             return ::IsWindowVisible(wnd) && ::GetWindow(wnd, GW_OWNER) != nullptr &&
                                    ::GetWindowThreadProcessId(wnd, nullptr) == thread;
                         }},
                        [&](HWND wnd) {
                            opened.seen = true;
                            ::GetWindowRect(wnd, &opened.rect);
                            opened.owner = ::GetWindow(wnd, GW_OWNER);
                            ::PostMessage(wnd, WM_COMMAND, IDCANCEL, 0);
                        });
    open();
    return opened;
}

CRect WorkArea()
{
    CRect area;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Where a window of `size` centred over `over` lies once moved inside the work area.
CPoint CentredTopLeft(const CRect& over, CSize size)
{
    const CRect area = WorkArea();
    int x = (int)((over.left + over.right) / 2 - size.cx / 2), y = (int)((over.top + over.bottom) / 2 - size.cy / 2);
    x = std::max((int)area.left, std::min(x, (int)(area.right - size.cx)));
    y = std::max((int)area.top, std::min(y, (int)(area.bottom - size.cy)));
    return CPoint(x, y);
}

class DialogPlacement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        static const BYTE key[16] = {PL_EXIF_DATA_KEY};
        ASSERT_EQ(Tembra::ExifInitialize(key, "en-US"), 1) << "the tag database beside the tests";
        m_image.CreateFilled(64, 48, 300.0, 0xFF808080, FALSE);
    }
    void TearDown() override
    {
        TestApp().m_pMainWnd = nullptr;
        if (m_main.m_hWnd) m_main.DestroyWindow();
        Tembra::ExifUnInitialize();
    }
    // The stand-in main window at `rect` (screen coordinates).
    void PlaceMain(const CRect& rect)
    {
        TestApp().m_pMainWnd = nullptr;  // the main window's end would end the program's loop
        if (m_main.m_hWnd) m_main.DestroyWindow();
        ASSERT_TRUE(m_main.Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 200, 120));
        m_main.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
        TestApp().m_pMainWnd = &m_main;
    }
    CTestDialog m_main;
    CTbImage m_image;
    Tembra::CExif m_exif;
};

}  // namespace

TEST_F(DialogPlacement, EveryDialogOpensCentredOverTheWindowThatOpenedIt)
{
    struct Case
    {
        const char* dialog;
        std::function<void(CWnd& main)> open;
    };
    const Case cases[] = {
        {"About", [](CWnd&) { CDlgAbout(nullptr).DoModal(); }},
        {"Image Size",
         [](CWnd&) {
             CDlgSize dlg(nullptr);
             dlg.SetImageInfo(640, 480, 72.0f);
             dlg.DoModal();
         }},
        {"Batch", [](CWnd&) { CDlgBatch(nullptr).DoModal(); }},
        {"Batch run", [](CWnd& main) { CDlgBatchProcess(&main).DoModal(); }},  // the batch dialog opens it
        {"Index Photo", [](CWnd&) { CDlgIndex(nullptr).DoModal(); }},
        {"EXIF editor", [this](CWnd&) { CDlgExifEditor(&m_exif, &m_image, nullptr, nullptr).DoModal(); }},
        {"JPEG options",
         [](CWnd&) {
             unsigned options = 0;
             AskSaveOptions(TB_FORMAT_JPEG, nullptr, &options);
         }},
        {"TIFF options",
         [](CWnd&) {
             unsigned options = 0;
             AskSaveOptions(TB_FORMAT_TIFF, nullptr, &options);
         }},
        {"Font",
         [](CWnd&) {
             LOGFONTA lf = {};
             lf.lfHeight = -12;
             lstrcpyA(lf.lfFaceName, "Arial");
             CFontDialogPro(&lf, CF_TTONLY | CF_EFFECTS | CF_SCREENFONTS, nullptr, nullptr).DoModal();
         }},
    };
    const CRect area = WorkArea();
    const CRect mains[] = {CRect(area.left + 500, area.top + 300, area.left + 1000, area.top + 600),
                           CRect(area.right - 300, area.bottom - 200, area.right + 200, area.bottom + 100)};
    for (const CRect& place : mains) {
        PlaceMain(place);
        CRect main;
        m_main.GetWindowRect(&main);
        for (const Case& c : cases) {
            const Opened opened = OpenAndMeasure([&] { c.open(m_main); });
            ASSERT_TRUE(opened.seen) << c.dialog;
            EXPECT_EQ(opened.owner, m_main.m_hWnd) << c.dialog;
            const CPoint expected = CentredTopLeft(main, opened.rect.Size());
            EXPECT_LE(std::abs(opened.rect.left - expected.x), 1) << c.dialog << " over " << main.left;
            EXPECT_LE(std::abs(opened.rect.top - expected.y), 1) << c.dialog << " over " << main.left;
        }
    }
}

// A failure reported while a dialog is open is told in a box over that dialog, not behind it.
TEST_F(DialogPlacement, AReportWhileADialogIsOpenBelongsToThatDialog)
{
    PlaceMain(CRect(400, 250, 1000, 650));
    CMessageBoxRecorder boxes;
    HWND about = nullptr;
    CModalDriver driver(CModalDriver::WithChild(IDC_ABOUT_HOMEPAGE), [&](HWND wnd) {
        about = wnd;
        TestApp().ReportException("The operation failed.", nullptr);
        ::PostMessage(wnd, WM_COMMAND, IDCANCEL, 0);
    });
    CDlgAbout(nullptr).DoModal();
    ASSERT_NE(about, nullptr);
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"The operation failed."});
    EXPECT_EQ(boxes.Boxes()[0].owner, about);
}
