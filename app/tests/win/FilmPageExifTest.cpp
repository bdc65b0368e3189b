// FilmPageExifTest.cpp - the single-image page's EXIF button: off without a photograph; with one it opens the
// EXIF editor on the page's photograph, and on OK the page takes the edited resolution and counts its
// histogram again; Cancel changes nothing. The editor is driven by a timer of the test's thread while it runs
// modally.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>

#include "DlgFilm.h"
#include "Exif.h"
#include "ExifLib.h"
#include "ModalDriver.h"
#include "Resource.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestFolder.h"
#include "TestWindows.h"
#include "ToolsText.h"

namespace {

// The page, counting how often its histogram is stopped and started.
class CCountingFilmPage : public CDlgFilm
{
public:
    int m_stops = 0, m_starts = 0;

protected:
    void _StopHistogram() override { ++m_stops; }
    void _StartHistogram() override { ++m_starts; }
};

class FilmPageExif : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        static const BYTE key[16] = {PL_EXIF_DATA_KEY};
        ASSERT_EQ(Tembra::ExifInitialize(key, "en-US"), 1) << "the tag database beside the tests";
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    CRect(0, 0, 640, 420), nullptr, 0));
        ASSERT_TRUE(m_page.Create(IDD_FILM, &m_host));
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        m_host.DestroyWindow();
        Tembra::ExifUnInitialize();
    }
    bool ExifButtonOn() { return m_page.GetDlgItem(IDC_FILM_EXIF)->IsWindowEnabled() != FALSE; }
    // Clicks the EXIF button; `inEditor` runs once the editor shows.
    void RunEditor(std::function<void(HWND)> inEditor)
    {
        CModalDriver driver(CModalDriver::WithTitle(ToolsText("DlgExifEditor", "DlgTitle")), std::move(inEditor));
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILM_EXIF, BN_CLICKED), 0);
        EXPECT_TRUE(driver.Ran());
    }

    CTestDir m_dir;
    CWnd m_host;
    CCountingFilmPage m_page;
    CMessageBoxRecorder m_boxes;
};

}  // namespace

TEST_F(FilmPageExif, OkKeepsTheEditAndTheResolution)
{
    EXPECT_FALSE(ExifButtonOn()) << "no photograph";
    const std::string path = m_dir.Path("photo.jpg");
    ASSERT_TRUE(MakeJpeg(path, 8, 6, 3, Bytes(8 * 6 * 3, 0x60)));
    ASSERT_TRUE(m_page.OpenImageFile(path.c_str()));
    ASSERT_TRUE(ExifButtonOn());
    ASSERT_TRUE(m_page.m_exif.IsEmpty()) << "a JPEG without EXIF";
    const int stops = m_page.m_stops, starts = m_page.m_starts;

    // Cancel: nothing changes. The editor knows the photograph's file (Modify is on).
    RunEditor([](HWND editor) {
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(editor, IDC_EXIF_MODIFY)));
        ::SetDlgItemTextA(editor, IDC_EXIF_RESOLUTION, "100");
        ::PostMessageA(editor, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(m_page.m_exif.IsEmpty());
    // The count stops while the editor is open (its thread reads the EXIF the editor may rewrite).
    EXPECT_EQ(m_page.m_stops, stops + 1);
    EXPECT_EQ(m_page.m_starts, starts + 1);

    // OK: the set is made for the photograph and holds the fields; the photograph takes the resolution, given
    // in pixels per centimetre; the histogram counts again.
    RunEditor([](HWND editor) {
        ::SetDlgItemTextA(editor, IDC_EXIF_SHUTTER, "1/60");
        ::SetDlgItemTextA(editor, IDC_EXIF_RESOLUTION, "100");
        ::SendDlgItemMessageA(editor, IDC_EXIF_RESOLUTIONUNIT, CB_SETCURSEL, 1, 0);
        ::PostMessageA(editor, WM_COMMAND, IDOK, 0);
    });
    ASSERT_FALSE(m_page.m_exif.IsEmpty());
    EXPECT_DOUBLE_EQ(m_page.m_exif.GetItemNumValue(Tembra::ExifIfdExif, 0x829A, 0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(m_page.m_exif.GetItemNumValue(Tembra::ExifIfdExif, 0xA002, 0), 8.0) << "the page's photograph";
    EXPECT_DOUBLE_EQ(m_page.m_exif.GetItemNumValue(Tembra::ExifIfd0, 0x011A, 0), 100.0);
    EXPECT_DOUBLE_EQ(m_page.m_exif.GetItemNumValue(Tembra::ExifIfd0, 0x0128, 0), 3.0);
    EXPECT_DOUBLE_EQ(m_page.m_imgSource.GetResolution(), 254.0);
    EXPECT_EQ(m_page.m_stops, stops + 2);
    EXPECT_EQ(m_page.m_starts, starts + 2);
    EXPECT_TRUE(m_boxes.Texts().empty());
}
