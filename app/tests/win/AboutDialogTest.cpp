// AboutDialogTest.cpp - the About dialog: its texts and pictures from the language file and the program's
// folder, the 23-pixel buttons, the two web pages it opens, and empty texts when its keys are missing. It
// saves build/screenshots/about.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "DlgAbout.h"
#include "Resource.h"
#include "TestApp.h"
#include "UserShell.h"
#include "WindowShot.h"

namespace {

// Lifts the dialog's protected controls into public view so the tests can read them directly.
class CTestAbout : public CDlgAbout
{
public:
    // Creates the dialog modeless, with no owner; every test that calls this destroys the window
    // itself.
    BOOL Make() { return Create(IDD_ABOUT, nullptr); }
    using CDlgAbout::m_btnHomePage;
    using CDlgAbout::m_btnLegal;
    using CDlgAbout::m_btnOK;
    using CDlgAbout::m_btnUpdate;
    using CDlgAbout::m_edInfo;
    using CDlgAbout::m_stLogo;
    using CDlgAbout::m_stTitle;
    using CDlgAbout::m_stVersion;
};

CString TextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Records each target the shell-open sink receives, in order; it is cleared at the start of the
// test that uses it.
std::vector<std::string> g_opens;

}  // namespace

TEST(AboutDialog, ShowsItsTextsAndPictures)
{
    CTestAbout about;
    ASSERT_TRUE(about.Make());
    const CTbIniFile& ini = TestApp().m_ini;
    EXPECT_STREQ(TextOf(about), "About Pellucine");
    EXPECT_STREQ(about.m_stVersion.GetText(), ini.GetString("DlgAbout", "ProfessionalVersion").c_str());
    EXPECT_STREQ(TextOf(about.m_btnLegal), ini.GetString("DlgAbout", "Copyright").c_str());
    EXPECT_STREQ(TextOf(about.m_edInfo), ini.GetString("DlgAbout", "Adv").c_str());
    // Confirms the info text holds a line break, so the comparison above covers a multi-line text.
    EXPECT_NE(ini.GetString("DlgAbout", "Adv").find("\r\n"), std::string::npos);
    EXPECT_STREQ(TextOf(about.m_btnOK), "OK");
    EXPECT_STREQ(TextOf(about.m_btnHomePage), "Home Page");
    EXPECT_STREQ(TextOf(about.m_btnUpdate), "Update");
    for (CWnd* button : {(CWnd*)&about.m_btnOK, (CWnd*)&about.m_btnHomePage, (CWnd*)&about.m_btnUpdate}) {
        CRect rc;
        button->GetWindowRect(&rc);
        EXPECT_EQ(rc.Height(), CDlgAbout::kButtonHeight);
    }
    // The logo and the product title come from the program's pictures.
    EXPECT_EQ(about.m_stLogo.m_imgIcon.GetWidth(), 32);
    EXPECT_EQ(about.m_stTitle.m_imgIcon.GetWidth(), 240);
    // The logo shows only its picture and has no text.
    EXPECT_STREQ(about.m_stLogo.GetText(), "");

    about.ShowWindow(SW_SHOW);
    // Forces a full repaint of the dialog and its children, then drains the queue, so painting is
    // done before the screenshot is taken.
    about.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&msg);
    EXPECT_TRUE(SaveWindowShotAs(about.m_hWnd, ScreenshotPath("about.png").c_str()));
    about.DestroyWindow();
}

TEST(AboutDialog, OpensTheMakersAndTheProductsPages)
{
    g_opens.clear();
    SetShellOpenSink([](HWND, const char* target, int) {
        g_opens.push_back(target);
        return TRUE;
    });
    CTestAbout about;
    ASSERT_TRUE(about.Make());
    // Each click arrives as the BN_CLICKED command the button itself would send, carrying the
    // button's handle.
    about.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT_HOMEPAGE, BN_CLICKED), (LPARAM)about.m_btnHomePage.m_hWnd);
    about.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT_UPDATE, BN_CLICKED), (LPARAM)about.m_btnUpdate.m_hWnd);
    about.DestroyWindow();
    // Resets the sink so later tests no longer record opens.
    SetShellOpenSink(nullptr);
    const std::vector<std::string> expected = {"https://tembra.example.org/",
                                               "https://pellucine.example.org/pellucine/"};
    EXPECT_EQ(g_opens, expected);
}

TEST(AboutDialog, OpensWithEmptyTextsWhenItsKeysAreMissing)
{
    // The shared table is restored right after Make and before the ASSERT, so an early return
    // cannot leave later tests with an empty table.
    const CTbIniFile saved = TestApp().m_ini;
    TestApp().m_ini.Clear();
    CTestAbout about;
    const BOOL made = about.Make();
    TestApp().m_ini = saved;
    ASSERT_TRUE(made);
    // The caption and the OK text come back empty here too, so they are also read from the table.
    EXPECT_STREQ(TextOf(about), "");
    EXPECT_STREQ(about.m_stVersion.GetText(), "");
    EXPECT_STREQ(TextOf(about.m_edInfo), "");
    EXPECT_STREQ(TextOf(about.m_btnOK), "");
    about.DestroyWindow();
}
