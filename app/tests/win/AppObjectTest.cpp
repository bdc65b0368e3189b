// AppObjectTest.cpp - the application object: the language codes it accepts, the settings it loads from the
// build's data, the notice exchange it makes from them, and its worker thread (page hand-over, dropped
// messages, the notice check's cadence, a stop that ends a notice exchange under way or declines its box).
#include <winsock2.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"
#include "NoticeCheck.h"
#include "PellucineApp.h"
#include "PellucineDlg.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "ToolsText.h"
#include "UserShell.h"

namespace {

// A settings table in memory, in the system data's form.
void LoadSettings(CPellucineApp& app, const std::string& ini)
{
    ASSERT_TRUE(app.m_ini.LoadBuffer((const BYTE*)ini.data(), ini.size(), nullptr, CTbIniFile::kReplaceAll));
    app.m_strName = "Pellucine";
    app.m_strVersion = "1.0";
    app.m_strEdition = "Standard";
    app.m_strLangCode = "en-US";
}

int SilentBox(HWND, const char*, const char*, UINT)
{
    return IDOK;
}

}  // namespace

TEST(AppObject, AcceptsOnlyPlainLanguageCodesForFileNames)
{
    struct Case
    {
        const char* code;
        BOOL usable;
    };
    const Case cases[] = {
        {"en-US", TRUE},
        {"zh-CN", TRUE},
        {"de", TRUE},
        {"sr-Latn-RS", TRUE},
        {"0123456789abcdef", TRUE},
        {"0123456789abcdefg", FALSE},
        {"", FALSE},
        {nullptr, FALSE},
        {"..\\..\\x", FALSE},
        {"en/US", FALSE},
        {"en_US", FALSE},
        {"en US", FALSE},
        {"en-US.ini", FALSE},
        {"C:", FALSE},
        {"\xE4\xB8\xAD", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPellucineApp::IsUsableLanguageCode(c.code), c.usable) << (c.code ? c.code : "null");
}

TEST(AppObject, LoadsTheBuildsSystemDataAndLanguageFile)
{
    const CPellucineApp& app = TestApp();
    EXPECT_STREQ(app.m_strName, "Pellucine");
    EXPECT_STREQ(app.m_strVersion, "1.0");
    EXPECT_STREQ(app.m_strEdition, "Standard");
    EXPECT_STREQ(app.m_strLangCode, "en-US");
    EXPECT_EQ(app.m_strModuleFolder.Right(1), "\\");
    EXPECT_EQ(app.m_strModulePath.Left(app.m_strModuleFolder.GetLength()), app.m_strModuleFolder);
    EXPECT_EQ(app.m_ini.GetString("Other", "EK").size(), 32u);
    EXPECT_EQ(app.m_ini.GetString("Upgrade", "Server"), "");  // the shipped data makes no notice check
    EXPECT_EQ(app.m_ini.GetString("ToolBar", "Help", "", 0), "Help");
    EXPECT_EQ(ToolsText("ListEx", "CopyAll"), "Copy All") << "the tools read the same table";
    EXPECT_STREQ(app.GetLink("Pellucine"), "https://pellucine.example.org/pellucine/");
    EXPECT_TRUE(IsWebAddress(app.GetLink("Homepage")));
}

TEST(AppObject, MakesTheNoticeExchangeFromItsSettings)
{
    CPellucineApp app;
    LoadSettings(app, "[Upgrade]\nServer = notice.example.org\nRequest = /n\n"
                      "Data = s={software}&e={version}&l={language}\n"
                      "[Link]\nPellucine = https://example.org/{folder}/{folder}\nMainFolder = pl\n");
    CNoticeCheck check;
    app.MakeNoticeCheck(check);
    EXPECT_STREQ(check.m_strServer, "notice.example.org");
    EXPECT_STREQ(check.m_strObject, "/n");
    EXPECT_STREQ(check.m_strBody, "s=Pellucine 1.0&e=Standard&l=en-US");
    EXPECT_STREQ(check.m_strAgent, "Pellucine");
    EXPECT_STREQ(check.m_strProductLink, "https://example.org/pl/pl");
    EXPECT_EQ(check.m_nPort, 80);
    EXPECT_EQ(check.m_dwTimeout, CNoticeCheck().m_dwTimeout);
}

TEST(AppObject, WorkerHandsOverThePageDropsOtherMessagesAndStopsAtOnce)
{
    CPellucineApp app;
    LoadSettings(app, "[Upgrade]\nServer =\n");
    app.m_dwWorkerWait = INFINITE;  // no time-out ever wakes it: only the stop can end it
    ASSERT_TRUE(app.StartWorker());
    CWinThread* worker = app.m_pWorkerThread.load();
    ASSERT_NE(worker, nullptr);

    // Posted at once: the worker's queue exists when StartWorker returns.
    CPellucineDlg dlg(nullptr);
    CDialog page;
    EXPECT_TRUE(PostThreadMessageA(worker->m_nThreadID, WM_USER + 99, (WPARAM)&dlg, 0));
    EXPECT_TRUE(PostThreadMessageA(worker->m_nThreadID, UM_SETMAINPAGE, (WPARAM)&dlg, (LPARAM)&page));
    EXPECT_TRUE(WaitUntil("the worker to hand over the page", [&] { return dlg.m_pPage.load() != nullptr; }));
    EXPECT_EQ(dlg.m_pPage.load(), &page);
    dlg.m_pPage = nullptr;  // the page object is the test's

    const DWORD workerId = worker->m_nThreadID;
    EXPECT_TRUE(ReturnsWithoutWaitingFor(
        "the worker's time-out", [&] { app.StopWorker(); },
        [&] {
            // A worker that looks at the stop only at its time-outs gets one.
            app.m_dwWorkerWait = 0;
            PostThreadMessageA(workerId, WM_NULL, 0, 0);
        }));
    EXPECT_EQ(app.m_pWorkerThread.load(), nullptr);
    EXPECT_EQ(app.m_hStopEvent, nullptr);
}

TEST(AppObject, WorkerRepeatsAFailedNoticeCheckAndNeverASuccessfulOne)
{
    SetMessageBoxSink(&SilentBox);
    struct Case
    {
        const char* reply;
        bool repeated;
    };
    const Case cases[] = {
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n", true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nPL000", false},
    };
    for (const Case& c : cases) {
        CLoopbackHttpServer server(c.reply);
        CPellucineApp app;
        LoadSettings(app, "[Upgrade]\nServer = 127.0.0.1\nRequest = /n\nData = x\n");
        app.m_nNoticePort = (WORD)server.Port();
        app.m_dwWorkerWait = 1;  // a check at the first time-out, then at every 30th
        ASSERT_TRUE(app.StartWorker());
        // Past the second check point: the time-out it counts after the 30th follows whatever check it made.
        EXPECT_TRUE(WaitUntil(
            "the worker's 31st time-out", [&] { return app.m_nWorkerTimeouts.load() > 30; },
            [&] {
                return std::to_string(app.m_nWorkerTimeouts.load()) + " time-outs, " +
                       std::to_string(server.Requests().size()) + " check(s)";
            }));
        app.StopWorker();
        EXPECT_EQ(app.m_pWorkerThread.load(), nullptr);
        const size_t checks = server.Requests().size();
        if (c.repeated) {
            EXPECT_GE(checks, 2u) << c.reply;
        } else {
            EXPECT_EQ(checks, 1u) << c.reply;
        }
    }
    SetMessageBoxSink(nullptr);
}

TEST(AppObject, StopEndsANoticeExchangeTheServerHoldsOpen)
{
    CMessageBoxRecorder boxes;
    // The server takes the request and holds its answer back, and the exchange's own time limits lie far beyond
    // the server's hold: only the stop can end the exchange while the server holds its answer.
    CLoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nPL001", CLoopbackHttpServer::Send::kHeld);
    CPellucineApp app;
    LoadSettings(app, "[Upgrade]\nServer = 127.0.0.1\nRequest = /n\nData = x\n");
    app.m_nNoticePort = (WORD)server.Port();
    app.m_dwNoticeTimeout = 10 * CLoopbackHttpServer::kHoldMs;
    app.m_dwWorkerWait = 20;
    ASSERT_TRUE(app.StartWorker());
    ASSERT_TRUE(WaitUntil("the worker's request", [&] { return !server.Requests().empty(); }));
    ASSERT_EQ(server.Requests().size(), 1u);  // the worker is now blocked on the exchange

    app.StopWorker();
    EXPECT_FALSE(server.Replied()) << "the stop waited for the server's answer";
    EXPECT_EQ(app.m_pWorkerThread.load(), nullptr);  // ended: nothing of the program is in use any more
    EXPECT_EQ(app.m_hStopEvent, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());  // an exchange the stop ended shows nothing
}

namespace {

// The system's box, as the program shows it, with what it returned; and the shell's opens, only counted.
std::atomic<int> g_boxResult{0};
std::atomic<int> g_shellOpens{0};

int RecordedSystemBox(HWND owner, const char* text, const char* caption, UINT type)
{
    const int result = ::MessageBoxA(owner, text, caption, type);
    g_boxResult = result;
    return result;
}

BOOL CountedShellOpen(HWND, const char*, int)
{
    g_shellOpens++;
    return TRUE;
}

BOOL CALLBACK FindDialogBox(HWND wnd, LPARAM found)
{
    char cls[16] = "";
    if (!GetClassNameA(wnd, cls, sizeof cls) || strcmp(cls, "#32770") != 0) return TRUE;
    *(HWND*)found = wnd;
    return FALSE;
}

// The dialog box a thread shows at its top level; null when none.
HWND DialogBoxOf(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, &FindDialogBox, (LPARAM)&found);
    return found;
}

}  // namespace

// A notice box still open when the program ends is declined by the stop, so that the program does not outlive its
// window until the user answers: a plain notice is taken as read, the offer of the product page as refused.
TEST(AppObject, StopDeclinesANoticeBoxTheWorkerShows)
{
    SetMessageBoxSink(&RecordedSystemBox);
    SetShellOpenSink(&CountedShellOpen);
    struct Case
    {
        const char* body;
        int declinedAs;
    };
    const Case cases[] = {{"PL001\r\nA notice", IDOK}, {"PL002\r\nA new version is out. See it now?", IDNO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        g_boxResult = 0;
        g_shellOpens = 0;
        CLoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(strlen(c.body)) +
                                   "\r\nConnection: close\r\n\r\n" + c.body);
        CPellucineApp app;
        LoadSettings(app, "[Upgrade]\nServer = 127.0.0.1\nRequest = /n\nData = x\n"
                          "[Link]\nPellucine = https://pellucine.example.org/\n");
        app.m_nNoticePort = (WORD)server.Port();
        app.m_dwWorkerWait = 20;
        ASSERT_TRUE(app.StartWorker());
        const DWORD worker = app.m_pWorkerThread.load()->m_nThreadID;
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil("the worker's notice box", [&] { return (box = DialogBoxOf(worker)) != nullptr; }));

        // The test, as the user, answers only should the stop not return without that.
        EXPECT_TRUE(ReturnsWithoutWaitingFor(
            "the user's answer to the notice box", [&] { app.StopWorker(); },
            [&] { PostMessageA(box, WM_COMMAND, c.declinedAs, 0); }));
        EXPECT_EQ(app.m_pWorkerThread.load(), nullptr);
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(g_boxResult.load(), c.declinedAs);
        EXPECT_EQ(g_shellOpens.load(), 0);
    }
    SetMessageBoxSink(nullptr);
    SetShellOpenSink(nullptr);
}
