// UiShellTest.cpp - message boxes through the library's seam: the sink gets the top-level window of the asking
// control, or the thread's active window when none is named; the system's box is owned by that window and
// opens centred over it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>

#include "ModalDriver.h"
#include "UIShell.h"

using namespace Tembra;

namespace {

HWND g_sinkOwner = nullptr;

int RecordOwner(HWND owner, const char*, const char*, UINT)
{
    g_sinkOwner = owner;
    return IDOK;
}

// A top-level window away from the screen's corner, with a child control that asks for the box.
struct CAskingWindows
{
    CWnd top, child;
    CAskingWindows()
    {
        EXPECT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "asking", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 CRect(700, 450, 1200, 800), nullptr, 0));
        EXPECT_TRUE(child.CreateEx(0, "BUTTON", "ask", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &top, 1));
    }
    ~CAskingWindows() { top.DestroyWindow(); }
};

bool IsMessageBox(HWND wnd)
{
    char cls[16] = "";
    ::GetClassNameA(wnd, cls, sizeof cls);
    return ::IsWindowVisible(wnd) && lstrcmpA(cls, "#32770") == 0;
}

}  // namespace

TEST(UIMessageBox, TheSinkGetsTheAskingTopLevelWindowOrTheActiveOne)
{
    CAskingWindows asking;
    const UIMessageBoxSink previous = SetUIMessageBoxSink(&RecordOwner);
    UIMessageBox(asking.child.m_hWnd, "text", "caption", MB_OK);
    EXPECT_EQ(g_sinkOwner, asking.top.m_hWnd);
    asking.top.SetActiveWindow();
    ASSERT_EQ(::GetActiveWindow(), asking.top.m_hWnd);
    UIMessageBox(nullptr, "text", "caption", MB_OK);
    EXPECT_EQ(g_sinkOwner, asking.top.m_hWnd);
    SetUIMessageBoxSink(previous);
}

TEST(UIMessageBox, TheSystemsBoxIsOwnedByAndCentredOverTheAskingWindow)
{
    CAskingWindows asking;
    HWND owner = nullptr;
    CRect box;
    CModalDriver driver({"a message box", &IsMessageBox}, [&](HWND wnd) {
        owner = ::GetWindow(wnd, GW_OWNER);
        ::GetWindowRect(wnd, &box);
        ::PostMessage(wnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(UIMessageBox(asking.child.m_hWnd, "A box over its window.", "Placement", MB_OK), IDOK);
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(owner, asking.top.m_hWnd);
    CRect top;
    asking.top.GetWindowRect(&top);
    EXPECT_LE(std::abs(box.CenterPoint().x - top.CenterPoint().x), 1);
    EXPECT_LE(std::abs(box.CenterPoint().y - top.CenterPoint().y), 1);
}
