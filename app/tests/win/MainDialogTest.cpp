// MainDialogTest.cpp - the main dialog with a stand-in page: the page's hand-over through the worker thread,
// the layout of page and toolbar, the toolbar's commands (help and web page reach a shell sink; the mode
// switch and About open their dialogs), drops, closing and the page's end.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <shlobj.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "PellucineDlg.h"
#include "Resource.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "UserShell.h"

namespace {

bool g_pageDeleted = false;

// The stand-in for the single-image page: an empty child dialog that counts the drops it gets.
class CStandInPage : public CDialog
{
public:
    CStandInPage() { g_pageDeleted = false; }
    ~CStandInPage() override { g_pageDeleted = true; }
    BOOL Make(CWnd* parent)
    {
#pragma pack(push, 2)
        struct
        {
            DLGTEMPLATE dlg;
            WORD menu, cls, title;
        } tmpl = {{WS_CHILD | DS_CONTROL, 0, 0, 0, 0, 100, 60}, 0, 0, 0};
#pragma pack(pop)
        return CreateIndirect(&tmpl.dlg, parent);
    }
    std::vector<std::string> m_drops;

protected:
    afx_msg void OnDropFiles(HDROP drop)
    {
        char path[MAX_PATH] = "";
        DragQueryFileA(drop, 0, path, MAX_PATH);
        m_drops.push_back(path);
        DragFinish(drop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStandInPage, CDialog)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

// The main dialog run modelessly, with the stand-in page, recording how it would end.
class CTestMainDlg : public CPellucineDlg
{
public:
    CStandInPage* m_pMadePage = nullptr;
    std::vector<int> m_ends;
    std::atomic<DWORD> m_pageTakenOn{0};  // the thread whose hand-over gave the dialog its page

    BOOL Make() { return Create(IDD_PELLUCINE_DIALOG, nullptr); }
    void EndDialog(int result) override { m_ends.push_back(result); }
    Tembra::CUSwitchBox& Switch() { return m_swMode; }
    void TakePage(CDialog* page) override
    {
        std::lock_guard<std::mutex> hold(m_takeLock);
        const bool first = m_pPage.load() == nullptr;
        CPellucineDlg::TakePage(page);
        if (first && page && m_pPage.load() == page) m_pageTakenOn = ::GetCurrentThreadId();
    }

protected:
    CDialog* _CreatePage(const CRect& rect) override
    {
        m_pMadePage = new CStandInPage;
        if (!m_pMadePage->Make(this)) return nullptr;
        m_pMadePage->MoveWindow(&rect, TRUE);
        m_pMadePage->ShowWindow(SW_SHOW);
        return m_pMadePage;
    }

private:
    std::mutex m_takeLock;  // the worker's and the dialog's own hand-over, one after the other
};

std::vector<std::pair<std::string, int>> g_opens;

struct ShellSink
{
    ShellSink()
    {
        g_opens.clear();
        SetShellOpenSink([](HWND, const char* target, int show) {
            g_opens.push_back({target, show});
            return TRUE;
        });
    }
    ~ShellSink() { SetShellOpenSink(nullptr); }
};

CRect RectIn(CWnd& parent, HWND child)
{
    CRect rc;
    ::GetWindowRect(child, &rc);
    parent.ScreenToClient(&rc);
    return rc;
}

}  // namespace

class MainDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestApp().StartWorker());
        ASSERT_TRUE(m_dlg.Make());
    }
    void TearDown() override
    {
        if (::IsWindow(m_dlg.m_hWnd)) m_dlg.DestroyWindow();
        TestApp().StopWorker();
    }
    CTestMainDlg m_dlg;
};

TEST_F(MainDialog, GetsItsPageThroughTheWorkerAndLaysOutPageAndToolbar)
{
    ASSERT_NE(m_dlg.m_pMadePage, nullptr);
    EXPECT_EQ(m_dlg.m_pPage.load(), m_dlg.m_pMadePage);
    // The worker handed it over: the dialog keeps it itself only when the worker's hand-over does not come.
    EXPECT_EQ(m_dlg.m_pageTakenOn.load(), TestApp().m_pWorkerThread.load()->m_nThreadID);
    CString caption;
    m_dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, "Pellucine");

    for (const CSize size : {CSize(900, 640), CSize(1100, 700)}) {
        m_dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect client;
        m_dlg.GetClientRect(&client);
        EXPECT_EQ(RectIn(m_dlg, m_dlg.m_pMadePage->m_hWnd), CRect(5, 37, client.right - 5, client.bottom - 5));

        const CRect sw = RectIn(m_dlg, m_dlg.Switch().m_hWnd), help = RectIn(m_dlg, m_dlg.m_btnHelp.m_hWnd);
        const CRect about = RectIn(m_dlg, m_dlg.m_btnAbout.m_hWnd), online = RectIn(m_dlg, m_dlg.m_btnOnline.m_hWnd);
        EXPECT_EQ(sw.TopLeft(), CPoint(7, 3));
        EXPECT_EQ(help.left, sw.right + 20);
        EXPECT_EQ(about.left, help.right + 10);
        EXPECT_EQ(online.left, about.right + 10);
        for (const CRect& button : {help, about, online}) {
            EXPECT_EQ(button.top, 3);
            EXPECT_EQ(button.Height(), sw.Height());
        }
    }

    MINMAXINFO limits = {};
    m_dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&limits);
    EXPECT_EQ(limits.ptMinTrackSize.x, 794);
    EXPECT_EQ(limits.ptMinTrackSize.y, 556);

    // The toolbar's texts come from the language file; the switch's items show part 1 of theirs.
    struct Text
    {
        CWnd& control;
        const char* text;
    };
    for (const Text& t :
         {Text{m_dlg.m_btnHelp, "Help"}, Text{m_dlg.m_btnAbout, "About"}, Text{m_dlg.m_btnOnline, "Online"}}) {
        CString text;
        t.control.GetWindowText(text);
        EXPECT_STREQ(text, t.text);
    }
    ASSERT_EQ(m_dlg.Switch().GetItemCount(), 2);
    EXPECT_STREQ(m_dlg.Switch().GetItem(0)->m_strCaption, "Batch");
    EXPECT_STREQ(m_dlg.Switch().GetItem(1)->m_strCaption, "Index");
    EXPECT_EQ(m_dlg.Switch().GetCurSel(), -1);
}

TEST_F(MainDialog, OpensCentredOnTheWorkArea)
{
    CRect area, window;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    m_dlg.GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(CPellucineDlg::kMinTrackWidth, CPellucineDlg::kMinTrackHeight));
    EXPECT_LE(std::abs(window.CenterPoint().x - area.CenterPoint().x), 1);
    EXPECT_LE(std::abs(window.CenterPoint().y - area.CenterPoint().y), 1);
}

TEST_F(MainDialog, HelpAndOnlineReachTheShell)
{
    ShellSink sink;
    const CString help = TestApp().m_strModuleFolder + "help\\Pellucine-en-US.html";
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_HELP, BN_CLICKED), (LPARAM)m_dlg.m_btnHelp.m_hWnd);
    HELPINFO info = {sizeof info, HELPINFO_WINDOW, 0, m_dlg.m_hWnd, 0, {0, 0}};
    EXPECT_TRUE(m_dlg.SendMessage(WM_HELP, 0, (LPARAM)&info));  // F1
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_ONLINE, BN_CLICKED), (LPARAM)m_dlg.m_btnOnline.m_hWnd);
    const std::vector<std::pair<std::string, int>> expected = {
        {(const char*)help, SW_SHOWNORMAL},
        {(const char*)help, SW_SHOWNORMAL},
        {"https://pellucine.example.org/pellucine/", SW_SHOWNORMAL},
    };
    EXPECT_EQ(g_opens, expected);
}

// A shell that opens nothing, and a web address the program refuses to hand it: the user is told which
// document or address did not open, in a box owned by the main window.
TEST_F(MainDialog, HelpAndOnlineSayWhatCouldNotBeOpened)
{
    CMessageBoxRecorder boxes;
    SetShellOpenSink([](HWND, const char*, int) { return FALSE; });
    const CString help = TestApp().m_strModuleFolder + "help\\Pellucine-en-US.html";
    const std::string helpFail = "The help document cannot be opened: \r\n" + std::string(help);
    const std::string linkFail = "The web page cannot be opened: \r\n";
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_HELP, BN_CLICKED), (LPARAM)m_dlg.m_btnHelp.m_hWnd);
    HELPINFO info = {sizeof info, HELPINFO_WINDOW, 0, m_dlg.m_hWnd, 0, {0, 0}};
    m_dlg.SendMessage(WM_HELP, 0, (LPARAM)&info);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_ONLINE, BN_CLICKED), (LPARAM)m_dlg.m_btnOnline.m_hWnd);
    SetShellOpenSink(nullptr);

    const CTbIniFile saved = TestApp().m_ini;
    const std::string refused = "[Link]\nPellucine = file:///C:/windows/{folder}.exe\n";
    TestApp().m_ini.LoadBuffer((const BYTE*)refused.data(), refused.size(), nullptr, CTbIniFile::kLaterWins);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_ONLINE, BN_CLICKED), (LPARAM)m_dlg.m_btnOnline.m_hWnd);
    TestApp().m_ini = saved;

    const std::vector<std::string> expected = {helpFail, helpFail,
                                               linkFail + "https://pellucine.example.org/pellucine/",
                                               linkFail + "file:///C:/windows/pellucine.exe"};
    EXPECT_EQ(boxes.Texts(), expected);
    for (const CMessageBoxRecorder::Box& box : boxes.Boxes()) {
        EXPECT_EQ(box.owner, m_dlg.m_hWnd) << box.text;
        EXPECT_EQ(box.type, (UINT)(MB_OK | MB_ICONINFORMATION)) << box.text;
    }
}

TEST_F(MainDialog, ModeSwitchAndAboutOpenTheirDialogs)
{
    struct Case
    {
        int item;  // the switch item selected, or -1 for the About button
        const char* title;
    };
    for (const Case& c : {Case{0, "Batch Processing"}, Case{1, "Index Photo"}, Case{-1, "About Pellucine"}}) {
        CModalDriver closer(CModalDriver::WithTitle(c.title), [](HWND wnd) { ::PostMessageA(wnd, WM_CLOSE, 0, 0); });
        if (c.item >= 0) {
            m_dlg.Switch().SetCurSel(c.item, FALSE);
            m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_SWITCH, BN_CLICKED), (LPARAM)m_dlg.Switch().m_hWnd);
        } else {
            m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_ABOUT, BN_CLICKED), (LPARAM)m_dlg.m_btnAbout.m_hWnd);
        }
        EXPECT_TRUE(closer.Ran()) << c.title;
        EXPECT_EQ(m_dlg.Switch().GetCurSel(), -1) << c.title;  // no item stays selected
    }
}

TEST_F(MainDialog, DropsGoToAnIdlePageOnly)
{
    CStandInPage& page = *m_dlg.m_pMadePage;
    m_dlg.SendMessage(WM_DROPFILES, (WPARAM)MakeDrop({"C:\\photos\\one.jpg"}), 0);
    ASSERT_EQ(page.m_drops.size(), 1u);
    EXPECT_EQ(page.m_drops[0], "C:\\photos\\one.jpg");

    // While an Apply runs the page is disabled: the drop is released unopened.
    page.EnableWindow(FALSE);
    HDROP drop = MakeDrop({"C:\\photos\\two.jpg"});
    m_dlg.SendMessage(WM_DROPFILES, (WPARAM)drop, 0);
    EXPECT_EQ(page.m_drops.size(), 1u);
    EXPECT_EQ(GlobalSize(drop), 0u);  // released
}

TEST_F(MainDialog, EnterAndEscDoNothingAndCloseWaitsForAnIdlePage)
{
    m_dlg.SendMessage(WM_COMMAND, IDOK, 0);
    m_dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(m_dlg.m_ends.empty());

    m_dlg.m_pMadePage->EnableWindow(FALSE);
    m_dlg.SendMessage(WM_CLOSE);
    EXPECT_TRUE(m_dlg.m_ends.empty());

    m_dlg.m_pMadePage->EnableWindow(TRUE);
    m_dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(m_dlg.m_ends, std::vector<int>{IDOK});
}

TEST_F(MainDialog, DestroysAndDeletesItsPage)
{
    const HWND page = m_dlg.m_pMadePage->m_hWnd;
    m_dlg.DestroyWindow();
    EXPECT_FALSE(::IsWindow(page));
    EXPECT_TRUE(g_pageDeleted);
    EXPECT_EQ(m_dlg.m_pPage.load(), nullptr);
}

TEST(MainDialogAlone, KeepsItsPageAtOnceWhenNoWorkerRuns)
{
    ASSERT_EQ(TestApp().m_pWorkerThread.load(), nullptr);
    CTestMainDlg dlg;
    // A dialog that waited for a hand-over would get its page only from the test, standing in for a worker.
    BOOL made = FALSE;
    EXPECT_TRUE(ReturnsWithoutWaitingFor(
        "a worker's hand-over of its page", [&] { made = dlg.Make(); }, [&] { dlg.TakePage(dlg.m_pMadePage); }));
    ASSERT_TRUE(made);
    EXPECT_EQ(dlg.m_pPage.load(), dlg.m_pMadePage);
    EXPECT_EQ(dlg.m_pageTakenOn.load(), ::GetCurrentThreadId());
    dlg.DestroyWindow();
    EXPECT_TRUE(g_pageDeleted);
}
