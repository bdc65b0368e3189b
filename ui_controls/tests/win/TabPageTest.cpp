// TabPageTest.cpp - CUTabPage: its window class, pages added, inserted and removed with the active page kept
// right, selection by click with the parent's notifications, tooltips, the page windows it owns, and the tab
// column painted from the skin's cells (a flat skin, so that each cell is one colour).
#include <gtest/gtest.h>

#include "UIEngine.h"
#include "UTabPage.h"
#include "UiTestWindows.h"

using Tembra::CUTabPage;

namespace {

const COLORREF kParent = RGB(0x20, 0x40, 0x60);
const int kTabW = 40, kTabH = 44, kPitch = kTabH - 11;
const DWORD kNormal = 0xFF80C080, kHot = 0xFFC0C040, kActive = 0xFFFFFFFF;

// A page window that counts its deletions.
class CCountedPage : public CWnd
{
public:
    explicit CCountedPage(int* deleted) : m_deleted(deleted) {}
    ~CCountedPage() override { ++*m_deleted; }
    int* m_deleted;
};

struct TabPage
{
    CTestParent parent{kParent};
    CUTabPage tabs;
    int deleted = 0;
    TabPage()
    {
        CUTabPage::sm_sfImg = FlatStrip(kTabW, kTabH, {kNormal, kHot, kActive});
        parent.CreateTop(400, 260);
        EXPECT_TRUE(tabs.Create(WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 55));
    }
    ~TabPage()
    {
        if (parent.GetSafeHwnd()) parent.DestroyWindow();
        CUTabPage::sm_sfImg.Free();  // the next control reads the real skin again
    }
    CWnd* NewPage()
    {
        CWnd* page = new CCountedPage(&deleted);
        page->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 0);
        return page;
    }
    void AddPages(int count)
    {
        for (int i = tabs.GetPageCount(), end = i + count; i < end; ++i) {
            const CString name = CString("page") + char('0' + i), tip = CString("tip ") + char('0' + i);
            tabs.AddPage(NewPage(), name, nullptr, tip, nullptr);
        }
    }
    void Click(int tab)
    {
        const LPARAM at = MAKELPARAM(kTabW / 2, tab * kPitch + kPitch / 2);
        tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        tabs.SendMessage(WM_LBUTTONUP, 0, at);
    }
    CString Tooltip(int tab)
    {
        TOOLINFOA info = {};
        if (!tabs.m_tooltip.GetToolInfo(&info, &tabs, tab + 1)) return "(none)";
        char text[80] = "";
        info.lpszText = text;
        tabs.m_tooltip.SendMessage(TTM_GETTEXTA, sizeof(text), (LPARAM)&info);
        return text;
    }
    CTbImage Shot()
    {
        tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        PumpMessages();
        return CaptureWindow(tabs.m_hWnd);
    }
};

}  // namespace

TEST(TabPage, WindowClassAndSetUp)
{
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(Tembra::GetUIEngine()->GetInstance(), "TembraTabPage", &wc));
    EXPECT_EQ(wc.style, (UINT)(CS_VREDRAW | CS_HREDRAW | CS_PARENTDC | CS_GLOBALCLASS));
    TabPage t;
    EXPECT_EQ(t.tabs.m_nTabWidth, kTabW);
    EXPECT_EQ(t.tabs.m_nTabHeight, kTabH);
    EXPECT_EQ(t.tabs.GetActivePage(), nullptr);
    EXPECT_FALSE(t.tabs.m_bInitSkin);
    EXPECT_NE(t.tabs.m_tooltip.GetSafeHwnd(), nullptr);
    CRect panel, client;
    t.tabs.GetClientRect(&client);
    t.tabs.GetPanelRect(panel);
    EXPECT_EQ(panel, CRect(kTabW, 1, client.right - 1, client.bottom - 1));
    CRect tab;
    t.tabs.GetTabRect(0, tab);
    EXPECT_TRUE(tab.IsRectEmpty());  // no pages yet
}

TEST(TabPage, PagesAndTheActivePage)
{
    TabPage t;
    EXPECT_EQ(t.tabs.AddPage(nullptr, "x", nullptr, nullptr, nullptr), -1);
    CWnd* page0 = t.NewPage();
    EXPECT_EQ(t.tabs.AddPage(page0, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(t.tabs.AddPage(page0, "page0", "text", "tip 0", nullptr), 0);
    t.AddPages(2);
    ASSERT_EQ(t.tabs.GetPageCount(), 3);
    EXPECT_STREQ(t.tabs.GetPageName(0), "page0");
    EXPECT_EQ(t.tabs.GetPageName(3), nullptr);
    EXPECT_EQ(t.tabs.GetPage(-1), nullptr);
    // Added pages are hidden and lie on the panel; none is active.
    CRect panel, rc;
    t.tabs.GetPanelRect(panel);
    page0->GetWindowRect(&rc);
    t.tabs.ScreenToClient(&rc);
    EXPECT_EQ(rc, panel);
    EXPECT_FALSE(page0->IsWindowVisible());
    EXPECT_EQ(t.tabs.GetActivePage(), nullptr);
    CRect tab;
    t.tabs.GetTabRect(2, tab);
    EXPECT_EQ(tab, CRect(0, 2 * kPitch, kTabW, 3 * kPitch));
    t.tabs.GetTabHeadRect(tab, FALSE);
    EXPECT_EQ(tab.bottom, 11 + 3 * kPitch);

    EXPECT_EQ(t.tabs.SetActivePage(3), 0);
    EXPECT_EQ(t.tabs.SetActivePage(1), 1);
    EXPECT_EQ(t.tabs.GetActivePage(), t.tabs.GetPage(1));
    EXPECT_TRUE(t.tabs.GetPage(1)->IsWindowVisible());
    EXPECT_EQ(t.tabs.SetActivePage(2), 1);
    EXPECT_FALSE(t.tabs.GetPage(1)->IsWindowVisible());
    EXPECT_TRUE(t.tabs.GetPage(2)->IsWindowVisible());

    // The active tab shows no tooltip; the others show theirs.
    EXPECT_EQ(t.Tooltip(0), "tip 0");
    EXPECT_EQ(t.Tooltip(1), "tip 1");
    EXPECT_EQ(t.Tooltip(2), "");

    // Inserted first: the active page keeps its tab, the new page stays hidden.
    EXPECT_EQ(t.tabs.InsertPage(0, "first", nullptr, "tip new", nullptr), 3);
    EXPECT_STREQ(t.tabs.GetPageName(0), "first");
    EXPECT_FALSE(t.tabs.GetPage(0)->IsWindowVisible());
    EXPECT_GE(t.tabs.GetPage(0)->GetDlgCtrlID(), 11);
    EXPECT_STREQ(t.tabs.GetPageName(t.tabs.GetActiveIndex()), "page2");
    EXPECT_EQ(t.Tooltip(0), "tip new");
    EXPECT_EQ(t.Tooltip(3), "");
    EXPECT_EQ(t.tabs.InsertPage(99, nullptr, nullptr, nullptr, nullptr), -1);

    // Removing a page before the active one keeps the active page; removing the active one leaves none.
    t.tabs.RemovePage(1);  // "page0"
    EXPECT_EQ(t.deleted, 1);
    EXPECT_STREQ(t.tabs.GetPageName(t.tabs.GetActiveIndex()), "page2");
    EXPECT_EQ(t.tabs.m_tooltip.GetToolCount(), 3);
    EXPECT_EQ(t.Tooltip(1), "tip 1");
    t.tabs.RemovePage(t.tabs.GetActiveIndex());
    EXPECT_EQ(t.deleted, 2);
    EXPECT_EQ(t.tabs.GetActivePage(), nullptr);
    EXPECT_EQ(t.tabs.m_tooltip.GetToolCount(), 2);
    EXPECT_EQ(t.Tooltip(2), "(none)");

    // Destroying the control destroys and deletes the pages it still has.
    t.tabs.DestroyWindow();
    EXPECT_EQ(t.deleted, 3);  // the inserted page is a plain window of the control's own
    EXPECT_EQ(t.tabs.GetPageCount(), 0);
}

TEST(TabPage, ClicksAndNotifications)
{
    TabPage t;
    t.AddPages(3);
    t.tabs.SetActivePage(0);

    t.Click(2);
    ASSERT_EQ(t.parent.m_notifications.size(), 2u);
    EXPECT_EQ((int)t.parent.m_notifications[0].code, TCN_SELCHANGING);
    EXPECT_EQ((int)t.parent.m_notifications[1].code, TCN_SELCHANGE);
    EXPECT_EQ(t.parent.m_notifications[0].hwndFrom, t.tabs.m_hWnd);
    EXPECT_EQ(t.parent.m_notifications[0].idFrom, 55u);
    EXPECT_EQ(t.tabs.GetActiveIndex(), 2);

    // The parent refuses: nothing changes and no TCN_SELCHANGE follows.
    t.parent.m_notifications.clear();
    t.parent.m_notifyAnswer = 1;
    t.Click(1);
    ASSERT_EQ(t.parent.m_notifications.size(), 1u);
    EXPECT_EQ((int)t.parent.m_notifications[0].code, TCN_SELCHANGING);
    EXPECT_EQ(t.tabs.GetActiveIndex(), 2);

    // The active tab and a disabled page's tab do nothing.
    t.parent.m_notifications.clear();
    t.parent.m_notifyAnswer = 0;
    t.tabs.EnablePage(0, FALSE);
    t.Click(0);
    t.Click(2);
    EXPECT_TRUE(t.parent.m_notifications.empty());
    EXPECT_EQ(t.tabs.GetActiveIndex(), 2);
    // Below the tabs: nothing either.
    t.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 3 * kPitch + 20));
    EXPECT_TRUE(t.parent.m_notifications.empty());
}

TEST(TabPage, TabColumnFromTheSkinCells)
{
    TabPage t;
    CTbImage icon = FlatImage(16, 16, 0xFF0000FF);
    for (int i = 0; i < 3; ++i) t.tabs.AddPage(t.NewPage(), "p", nullptr, nullptr, &icon);
    const int inOverlap = kPitch + 5;  // a row of tab 0 that lies over tab 1's top
    const int iconX = kTabW / 2, iconY = kPitch + 5 + 8;
    {
        // No active page: every tab normal, each overlapping the one below; icons at opacity 90.
        const CTbImage shot = t.Shot();
        EXPECT_EQ(PixelAt(shot, 5, inOverlap), kNormal);
        const DWORD icon90 = PixelAt(shot, iconX, iconY);
        EXPECT_NEAR((int)(icon90 & 0xFF), (0xFF * 90 + 0x80 * 10) / 100, 1);
    }
    {
        // The second active: tab 0 is drawn only one pitch high, so the active tab's top shows in front.
        t.tabs.SetActivePage(1);
        const CTbImage shot = t.Shot();
        EXPECT_EQ(PixelAt(shot, 5, inOverlap), kActive);
        EXPECT_EQ(PixelAt(shot, 5, 5), kNormal);
        EXPECT_EQ(Rgb(PixelAt(shot, iconX, iconY)), 0x0000FFu);  // opacity 100
        // The column's edge line below the tabs, the parent's background beside it, the panel's frame.
        const int bottom = shot.GetHeight() - 3;
        EXPECT_EQ(Rgb(PixelAt(shot, kTabW - 1, bottom)), ArgbOf(0xE4BAA7));
        EXPECT_EQ(Rgb(PixelAt(shot, 10, bottom)), ArgbOf(kParent));
        EXPECT_EQ(Rgb(PixelAt(shot, 150, 0)), ArgbOf(0xE4BAA7));
        EXPECT_EQ(Rgb(PixelAt(shot, shot.GetWidth() - 1, 100)), ArgbOf(0xE4BAA7));
        EXPECT_EQ(Rgb(PixelAt(shot, 150, shot.GetHeight() - 1)), ArgbOf(0xE4BAA7));
    }
    {
        // The mouse over tab 2: hot; over a disabled page's tab: normal.
        t.tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 2 * kPitch + 20));
        EXPECT_TRUE(t.tabs.m_bMouseOver);
        CTbImage shot = t.Shot();
        EXPECT_EQ(PixelAt(shot, 5, 2 * kPitch + 20), kHot);
        t.tabs.EnablePage(2, FALSE);
        shot = t.Shot();
        EXPECT_EQ(PixelAt(shot, 5, 2 * kPitch + 20), kNormal);
        const DWORD grey = Rgb(PixelAt(shot, iconX, 2 * kPitch + 5 + 8));
        EXPECT_NE(grey, Rgb(kNormal));  // a greyed icon at opacity 50 still shows
        t.tabs.SendMessage(WM_MOUSELEAVE);
        EXPECT_FALSE(t.tabs.m_bMouseOver);
    }
}

TEST(TabPage, ForwardsBackgroundRequestsToItsParent)
{
    TabPage t;
    CStatic child;
    child.Create("", WS_CHILD, CRect(60, 30, 90, 50), &t.tabs, 3);
    CTbImage back = FlatImage(1, 1, 0);
    Tembra::CopyParentWndClient(back, child, RGB(1, 2, 3));
    EXPECT_EQ(Rgb(PixelAt(back, 10, 10)), ArgbOf(kParent));
    CRect expected(60, 30, 90, 50);
    t.tabs.MapWindowPoints(&t.parent, &expected);
    EXPECT_EQ(CRect(t.parent.m_lastRect), expected);
    EXPECT_EQ(t.parent.m_lastFrom, child.m_hWnd);
}
