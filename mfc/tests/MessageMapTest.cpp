// MessageMapTest.cpp - message maps: a dispatch table of window messages with their cracked parameters and
// results, chaining from a derived map to its base, commands and notifications, the creation hook's order,
// subclassing, Default(), the exception boundary of the window procedure, and the handle maps.
#include <gtest/gtest.h>
#include "afxwin.h"
#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// RegisterWindowMessageA gives the same id for the same string within the session, so the map
// entry and the later SendMessage agree on this value without a fixed number.
const UINT kRegisteredMsg = RegisterWindowMessageA("AfxliteTestRegistered");

// Base window whose map handles WM_SIZE and WM_TIMER; the derived and mixin classes below chain to
// it, so which of its entries still run shows the order in which maps are searched.
class CBaseTestWnd : public CWnd
{
public:
    std::vector<std::string> log;
    // Each handler writes exactly one formatted entry, which lets a dispatch case compare the
    // whole log against a single expected string.
    void Log(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        CString s;
        s.FormatV(format, args);
        va_end(args);
        log.push_back((LPCSTR)s);
    }

protected:
    // nType arrives as wParam and cx, cy as the low and high words of lParam: SIZE_MAXIMIZED with
    // MAKELPARAM(30, 40) logs "Size 2 30 40".
    afx_msg void OnSize(UINT nType, int cx, int cy) { Log("Size %u %d %d", nType, cx, cy); }
    afx_msg void OnTimer(UINT_PTR nID) { Log("Timer %u", (unsigned)nID); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTestWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd
{
public:
    // Logged before the base call, so it must come first in the log; the creation hook test checks
    // it at index 0.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        Log("PreCreateWindow");
        return CBaseTestWnd::PreCreateWindow(cs);
    }
    void PreSubclassWindow() override { Log("PreSubclassWindow"); }
    // Only messages that no entry in the derived, base or CWnd maps handles reach this; 1234 is a
    // result no handler returns, so seeing it proves the fall-through.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP + 9) return 1234;  // reached only because nothing in the maps handles it
        return CBaseTestWnd::DefWindowProc(message, wParam, lParam);
    }

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        Log("NcCreate");
        return CBaseTestWnd::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        Log("Create");
        return CBaseTestWnd::OnCreate(cs);
    }
    // Hides the base's WM_TIMER entry because the derived map is searched first, so a timer logs
    // "DerivedTimer", never "Timer".
    afx_msg void OnTimer(UINT_PTR nID) { Log("DerivedTimer %u", (unsigned)nID); }
    // The point is cracked as signed words: MAKELPARAM(-5, 7) must give x = -5, not 65531.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { Log("LButtonDown %u %d %d", nFlags, pt.x, pt.y); }
    // nFlags is the low word of wParam (MK_SHIFT, 4) and zDelta its high word read as a short
    // (-120); the TRUE returned becomes the message result 1.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log("MouseWheel %u %d %d %d", nFlags, zDelta, pt.x, pt.y);
        return TRUE;
    }
    // nRep is the low word of lParam and nFlags the high word: MAKELPARAM(3, 0x1E) logs "3 30".
    afx_msg void OnChar(UINT nChar, UINT nRep, UINT nFlags) { Log("Char %u %u %u", nChar, nRep, nFlags); }
    afx_msg LRESULT OnNcHitTest(CPoint pt)
    {
        Log("NcHitTest %d %d", pt.x, pt.y);
        return HTCAPTION;
    }
    // wParam is wrapped as a CDC; the fake handle 0x1234 is only compared against, never drawn on.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        Log("EraseBkgnd %d", pDC && pDC->m_hDC == (HDC)0x1234);
        return TRUE;
    }
    // Logs nothing, so its case checks only that the returned code becomes the message result.
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        Log("SetCursor %d %u %u", pWnd == this, nHitTest, message);
        return TRUE;
    }
    // nState is the low word of wParam and bMinimized the high word: MAKEWPARAM(WA_CLICKACTIVE, 1)
    // logs "Activate 2 1".
    afx_msg void OnActivate(UINT nState, CWnd*, BOOL bMinimized) { Log("Activate %u %d", nState, bMinimized); }
    afx_msg void OnContextMenu(CWnd*, CPoint pt) { Log("ContextMenu %d %d", pt.x, pt.y); }
    // lParam is the window gaining the capture, wrapped as an object; the case passes the desktop
    // window so its handle can be checked.
    afx_msg void OnCaptureChanged(CWnd* pWnd)
    {
        Log("CaptureChanged %d", pWnd && pWnd->m_hWnd == ::GetDesktopWindow());
    }
    // The returned sum becomes the SendMessage result: 5 + 6 gives 11.
    afx_msg LRESULT OnAppMessage(WPARAM wParam, LPARAM lParam)
    {
        Log("App %d %d", (int)wParam, (int)lParam);
        return (LRESULT)(wParam + lParam);
    }
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM) { return 99; }
    // Default() passes the current message with its original parameters to the default procedure;
    // without it WM_SETTEXT would stop here and GetWindowText would read back the old empty title.
    afx_msg LRESULT OnSetTextThroughDefault(WPARAM, LPARAM)
    {
        Log("SetText");
        return Default();  // the default procedure stores the text
    }
    // Also matched by MAKEWPARAM(500, 1), an accelerator command, since only the low word of
    // wParam is the id.
    afx_msg void OnCommand500() { Log("Command500"); }
    // Covers 510 through 520 inclusive and receives the id: 515 logs "Range 515", while 521
    // matches nothing and yields 0.
    afx_msg void OnCommandRange(UINT nID) { Log("Range %u", nID); }
    afx_msg void OnEditChange600() { Log("EditChange600"); }
    // The value stored through pResult becomes the result of the WM_NOTIFY send, 5.
    afx_msg void OnClick700(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log("Notify %u", (unsigned)pNMHDR->idFrom);
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CHAR()
    ON_WM_NCHITTEST()
    ON_WM_ERASEBKGND()
    ON_WM_GETDLGCODE()
    ON_WM_SETCURSOR()
    ON_WM_ACTIVATE()
    ON_WM_CONTEXTMENU()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_APP + 1, &CDerivedTestWnd::OnAppMessage)
    ON_MESSAGE(WM_SETTEXT, &CDerivedTestWnd::OnSetTextThroughDefault)
    ON_REGISTERED_MESSAGE(kRegisteredMsg, &CDerivedTestWnd::OnRegistered)
    ON_COMMAND(500, &CDerivedTestWnd::OnCommand500)
    ON_COMMAND_RANGE(510, 520, &CDerivedTestWnd::OnCommandRange)
    ON_EN_CHANGE(600, &CDerivedTestWnd::OnEditChange600)
    ON_NOTIFY(NM_CLICK, 700, &CDerivedTestWnd::OnClick700)
END_MESSAGE_MAP()

struct DispatchCase
{
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expectedLog;  // "" when no handler should run
    LRESULT expectedResult;
};

// Each case sends one message to a fresh window; a handled WM_COMMAND is expected to return 1 and
// an unhandled one 0.
const DispatchCase kDispatchCases[] = {
    {"SizeFromBaseMap", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(30, 40), "Size 2 30 40", 0},
    {"DerivedEntryWins", WM_TIMER, 77, 0, "DerivedTimer 77", 0},
    {"MousePointIsSigned", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7), "LButtonDown 1 -5 7", 0},
    {"MouseWheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -120), MAKELPARAM(100, 200), "MouseWheel 4 -120 100 200", 1},
    {"Char", WM_CHAR, 'x', MAKELPARAM(3, 0x1E), "Char 120 3 30", 0},
    {"NcHitTestResult", WM_NCHITTEST, 0, MAKELPARAM(1, 2), "NcHitTest 1 2", HTCAPTION},
    {"EraseBkgndGetsTheDC", WM_ERASEBKGND, 0x1234, 0, "EraseBkgnd 1", 1},
    {"GetDlgCodeResult", WM_GETDLGCODE, 0, 0, "", DLGC_WANTALLKEYS},
    {"ActivateParts", WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, "Activate 2 1", 0},
    {"ContextMenuPoint", WM_CONTEXTMENU, 0, MAKELPARAM(3, 4), "ContextMenu 3 4", 0},
    {"CaptureChangedNamesTheNewOwner", WM_CAPTURECHANGED, 0, (LPARAM)GetDesktopWindow(), "CaptureChanged 1", 0},
    {"OnMessage", WM_APP + 1, 5, 6, "App 5 6", 11},
    {"Command", WM_COMMAND, 500, 0, "Command500", 1},
    {"AcceleratorIsACommand", WM_COMMAND, MAKEWPARAM(500, 1), 0, "Command500", 1},
    {"CommandRange", WM_COMMAND, 515, 0, "Range 515", 1},
    {"OutsideTheRange", WM_COMMAND, 521, 0, "", 0},
    {"UnhandledGoesToDefWindowProc", WM_APP + 9, 0, 0, "", 1234},
};

class MessageDispatch : public ::testing::TestWithParam<DispatchCase>
{};

TEST_P(MessageDispatch, CracksParametersAndReturnsTheHandlersResult)
{
    const DispatchCase& c = GetParam();
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "dispatch", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Creation itself logs entries such as NcCreate and Create, so the log is cleared to keep only
    // what the tested message produced.
    wnd.log.clear();
    EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.expectedResult);
    if (*c.expectedLog) {
        ASSERT_EQ(wnd.log.size(), 1u);
        EXPECT_EQ(wnd.log[0], c.expectedLog);
    } else {
        EXPECT_TRUE(wnd.log.empty());
    }
    wnd.DestroyWindow();
}

// The case name becomes the test name, so every name in the table has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MessageMap, MessageDispatch, ::testing::ValuesIn(kDispatchCases),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MessageMap, CreationHookAttachesBeforeTheFirstMessage)
{
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "created", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, nullptr, nullptr));
    // At least PreCreateWindow, PreSubclassWindow, NcCreate and Create.
    ASSERT_GE(wnd.log.size(), 4u);
    EXPECT_EQ(wnd.log[0], "PreCreateWindow");
    EXPECT_EQ(wnd.log[1], "PreSubclassWindow");  // attached in the hook, before WM_NCCREATE
    // Gives the index of an entry, or the log's size when it is absent, so the check that Create's
    // index is below the size proves Create was logged.
    auto at = [&](const char* s) { return std::find(wnd.log.begin(), wnd.log.end(), s) - wnd.log.begin(); };
    EXPECT_LT(at("NcCreate"), at("Create"));
    EXPECT_LT(at("Create"), (long)wnd.log.size());
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);

    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);  // detached at WM_NCDESTROY
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(MessageMap, ControlNotificationsAndDefaultReachTheirHandlers)
{
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // A child EDIT with id 600 and no object of its own, so its notifications can only go to the
    // parent's map.
    HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 20, 20, wnd.m_hWnd, (HMENU)600, nullptr, nullptr);
    wnd.log.clear();

    // A control without an object of its own: the parent's ON_EN_CHANGE gets it.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(600, EN_CHANGE), (LPARAM)hEdit);
    // Fields in order: hwndFrom, idFrom, code.
    NMHDR nm = {hEdit, 700, (UINT)NM_CLICK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 700, (LPARAM)&nm), 5);
    nm.idFrom = 701;
    // No entry for id 701, so the notification goes unhandled and returns 0.
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 701, (LPARAM)&nm), 0);
    EXPECT_EQ(wnd.SendMessage(kRegisteredMsg, 0, 0), 99);

    // Default() passes WM_SETTEXT on, so the text is stored.
    wnd.SetWindowText("through default");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, "through default");

    std::vector<std::string> expected = {"EditChange600", "Notify 700", "SetText"};
    EXPECT_EQ(wnd.log, expected);
    wnd.DestroyWindow();
}

// A mixin template with its own map between a class and its base: its entries, the derived class's entries and
// the base's entries are all reached, the derived ones first.
template <class TBase> class CCountingMixin : public TBase
{
public:
    int timers = 0;
    int sizes = 0;

protected:
    afx_msg void OnTimer(UINT_PTR) { ++timers; }
    afx_msg void OnSize(UINT, int, int) { ++sizes; }
    DECLARE_MESSAGE_MAP()
};

// The mixin's map chains to its template argument, so the lookup runs CMixedWnd, then the mixin,
// then CBaseTestWnd, then CWnd.
BEGIN_TEMPLATE_MESSAGE_MAP(CCountingMixin, TBase, TBase)
ON_WM_TIMER()
ON_WM_SIZE()
END_MESSAGE_MAP
()

    class CMixedWnd : public CCountingMixin<CBaseTestWnd>
{
public:
    int chars = 0;

protected:
    afx_msg void OnChar(UINT, UINT, UINT) { ++chars; }
    // Hides both the mixin's and the base's WM_SIZE entries: sizes stays 0 and no "Size" entry is
    // logged.
    afx_msg void OnSize(UINT, int, int) { Log("DerivedSize"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMixedWnd, CCountingMixin<CBaseTestWnd>)
    ON_WM_CHAR()
    ON_WM_SIZE()
END_MESSAGE_MAP()

TEST(MessageMap, TemplateMapsChainBetweenTheirBaseAndTheirDerivedClass)
{
    CMixedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    wnd.log.clear();
    wnd.SendMessage(WM_CHAR, 'a', 1);               // the derived class's own entry
    wnd.SendMessage(WM_TIMER, 7, 0);                // the mixin's entry, ahead of the base's
    wnd.SendMessage(WM_SIZE, 0, MAKELPARAM(3, 4));  // the derived entry hides both others
    EXPECT_EQ(wnd.chars, 1);
    EXPECT_EQ(wnd.timers, 1);
    EXPECT_EQ(wnd.sizes, 0);
    EXPECT_EQ(wnd.log, std::vector<std::string>{"DerivedSize"});
    wnd.DestroyWindow();
}

// Handlers that throw: the window procedure catches and answers as a failure.
class CThrowingWnd : public CWnd
{
public:
    bool failCreate = false;

protected:
    // When this throws, the window procedure answers WM_CREATE as a failure, so CreateEx returns
    // FALSE and m_hWnd stays null.
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (failCreate) throw std::runtime_error("creation failed");
        return CWnd::OnCreate(cs);
    }
    // AfxThrowResourceException throws and does not return, so the handler needs no return
    // statement.
    afx_msg LRESULT OnThrowMfc(WPARAM, LPARAM) { AfxThrowResourceException(); }
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("std"); }
    afx_msg LRESULT OnThrowOther(WPARAM, LPARAM) { throw 42; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_APP + 2, &CThrowingWnd::OnThrowMfc)
    ON_MESSAGE(WM_APP + 3, &CThrowingWnd::OnThrowStd)
    ON_MESSAGE(WM_APP + 4, &CThrowingWnd::OnThrowOther)
END_MESSAGE_MAP()

TEST(WindowProcedure, ExceptionsStopAtTheBoundary)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Each kind of throw leaves a result of 0 and a live window.
    for (UINT msg : {WM_APP + 2, WM_APP + 3, WM_APP + 4}) EXPECT_EQ(wnd.SendMessage(msg, 1, 1), 0);
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
    wnd.DestroyWindow();

    CThrowingWnd failing;
    failing.failCreate = true;
    EXPECT_FALSE(failing.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(failing.m_hWnd, nullptr);
}

// An application whose exception report runs a message loop, as a message box does, and records how reports
// nest and whether the failed WM_PAINT was already answered when the report began.
class CPumpingReportApp : public CWinApp
{
public:
    // The window whose update region is checked when a report begins; null switches the check off.
    HWND hWatched = nullptr;
    int reports = 0, depth = 0, maxDepth = 0;
    bool stillInvalidWhenReported = false;
    // depth counts reports nested inside one another and maxDepth the deepest seen; the loop
    // dispatches at most 50 queued messages per report, as a message box would, and stops pumping
    // at depth 4 so a runaway nest still ends.
    void ReportException(LPCSTR, const MSG*) override
    {
        reports++;
        maxDepth = std::max(maxDepth, ++depth);
        // With a null rectangle, GetUpdateRect only reports whether the window still has an update
        // region, i.e. whether WM_PAINT is still pending.
        if (hWatched && GetUpdateRect(hWatched, nullptr, FALSE)) stillInvalidWhenReported = true;
        MSG msg;
        for (int i = 0; depth < 4 && i < 50 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); i++)
            DispatchMessageA(&msg);
        depth--;
    }
};

class CFailingPainter : public CWnd
{
public:
    int failures = 0;

protected:
    // Throws before any CPaintDC is made, so BeginPaint never validates the window; the boundary
    // has to do it, or the report's loop would be handed the same WM_PAINT again.
    afx_msg void OnPaint()
    {
        failures++;
        throw std::runtime_error("paint failed before BeginPaint");
    }
    // Each failure posts the next one until the count reaches 5, so calls 2 to 5 are dispatched by
    // the first report's loop while that report is still open.
    afx_msg LRESULT OnRepeatingFailure(WPARAM, LPARAM)
    {
        // Like a timer whose handler keeps failing: the next one is already queued.
        if (++failures < 5) PostMessage(WM_APP + 6);
        throw std::runtime_error("repeated failure");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingPainter, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_APP + 6, &CFailingPainter::OnRepeatingFailure)
END_MESSAGE_MAP()

TEST(WindowProcedure, FailuresAreReportedOneAtATimeAndAFailedPaintIsAnsweredFirst)
{
    CPumpingReportApp app;
    ASSERT_EQ(AfxGetApp(), &app);
    CFailingPainter wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    app.hWatched = wnd.m_hWnd;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);  // the first paint fails here

    // The first paint may fail more than once before it is validated; what matters is that it
    // leads to only one report.
    EXPECT_GE(wnd.failures, 1);
    EXPECT_EQ(app.reports, 1);
    EXPECT_EQ(app.maxDepth, 1);
    EXPECT_FALSE(app.stillInvalidWhenReported);  // validated before the report's loop could see it again
    EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));

    // A failure that repeats while its report is on screen is not stacked into a second report.
    app.hWatched = nullptr;
    // Resets the counters and turns the paint check off for the repeating-failure half.
    app.reports = app.maxDepth = wnd.failures = 0;
    wnd.SendMessage(WM_APP + 6);
    // One failure from SendMessage plus four from the report's own loop, all covered by a single
    // report.
    EXPECT_EQ(wnd.failures, 5);
    EXPECT_EQ(app.reports, 1);
    EXPECT_EQ(app.maxDepth, 1);
    wnd.SendMessage(WM_APP + 6);  // reported again once the first report is closed
    EXPECT_EQ(app.reports, 2);
    wnd.DestroyWindow();
}

class CSubclassProbe : public CWnd
{
public:
    int seen = 0;
    int presubclass = 0;
    // Counts calls so the test can show SubclassWindow runs it once and the refused second call
    // runs it not at all.
    void PreSubclassWindow() override { presubclass++; }

protected:
    afx_msg LRESULT OnProbe(WPARAM, LPARAM)
    {
        seen++;
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassProbe, CWnd)
    ON_MESSAGE(WM_APP + 5, &CSubclassProbe::OnProbe)
END_MESSAGE_MAP()

TEST(Subclassing, SubclassAndUnsubclassRestoreTheOriginalProcedure)
{
    // A STATIC with the four-character title "text", which its own procedure later reports through
    // WM_GETTEXTLENGTH.
    HWND h = CreateWindowExA(0, "STATIC", "text", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    WNDPROC original = (WNDPROC)GetWindowLongPtrA(h, GWLP_WNDPROC);
    {
        CSubclassProbe probe;
        ASSERT_TRUE(probe.SubclassWindow(h));
        EXPECT_EQ(probe.presubclass, 1);
        EXPECT_EQ(SendMessageA(h, WM_APP + 5, 0, 0), 7);
        EXPECT_EQ(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0), 4);  // the static's own procedure still answers
        EXPECT_FALSE(probe.SubclassWindow(h));                  // one window per object
        EXPECT_EQ(probe.UnsubclassWindow(), h);
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(h, GWLP_WNDPROC), original);
        // Restored to the static's own procedure, which does not handle the probe message and
        // gives 0, so seen stays 1.
        EXPECT_EQ(SendMessageA(h, WM_APP + 5, 0, 0), 0);
        EXPECT_EQ(probe.seen, 1);
    }
    EXPECT_TRUE(IsWindow(h));  // an unsubclassed object leaves the window alone when destroyed
    DestroyWindow(h);
}

TEST(HandleMaps, TemporaryObjectsArePerThreadAndPermanentOnesShared)
{
    HWND h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // No object is attached, so FromHandle creates a temporary one in this thread's map;
    // FromHandlePermanent still finds nothing.
    CWnd* temp = CWnd::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, h);
    EXPECT_EQ(CWnd::FromHandle(h), temp);  // stable within the message
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);

    CWnd* otherThreadTemp = nullptr;
    std::thread([&] {
        otherThreadTemp = CWnd::FromHandle(h);
        EXPECT_EQ(otherThreadTemp->m_hWnd, h);
    }).join();
    EXPECT_NE(otherThreadTemp, temp);  // each thread has its own (freed when that thread ended)

    CWnd owner;
    // Attach puts the object in the permanent map, which FromHandle prefers over the temporary map
    // and which a worker thread also sees.
    ASSERT_TRUE(owner.Attach(h));
    EXPECT_EQ(CWnd::FromHandle(h), &owner);
    CWnd* seenByWorker = nullptr;
    std::thread([&] { seenByWorker = CWnd::FromHandle(h); }).join();
    EXPECT_EQ(seenByWorker, &owner);
    // Detach removes the permanent entry and hands back the handle, leaving the window itself
    // alive.
    EXPECT_EQ(owner.Detach(), h);

    AfxDeleteTempMaps();
    // After the temporary maps are freed, FromHandle simply makes a new temporary object for the
    // same handle.
    EXPECT_EQ(CWnd::FromHandle(h)->m_hWnd, h);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    DestroyWindow(h);
    // Frees the temporary object made above, which still refers to the now-destroyed handle.
    AfxDeleteTempMaps();
}

TEST(HandleMaps, GdiWrappersFromHandleHaveTheHandlesClassAndNeverDeleteIt)
{
    HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
    // The wrapper's class follows the GDI object's type, so a brush handle yields a CBrush, and
    // CBrush::FromHandle returns that same object.
    CGdiObject* p = CGdiObject::FromHandle(hBrush);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_EQ(CBrush::FromHandle(hBrush), p);
    // Freeing the temporary wrapper leaves the GDI brush itself undeleted, as GetObjectA then
    // shows.
    AfxDeleteTempMaps();
    LOGBRUSH lb = {};
    EXPECT_EQ(GetObjectA(hBrush, sizeof lb, &lb), (int)sizeof lb);  // still alive
    {
        CBrush owned;
        // Attach makes this object the brush's owner, so its destructor at the end of the scope
        // deletes the handle and GetObjectA then fails with 0.
        owned.Attach(hBrush);
    }
    EXPECT_EQ(GetObjectA(hBrush, sizeof lb, &lb), 0);  // the owner deleted it
}

}  // namespace
