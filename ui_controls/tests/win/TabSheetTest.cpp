// TabSheetTest.cpp - CUTabSheet under Wine, driven by messages: tab layout (widths from the text extents,
// the row centred), pages placed, shown and hidden, clicks with their two notifications (once each, vetoed,
// or none for the active and disabled tabs), insertion and removal, tooltips, the hit test, background
// requests in both modes, and the painted head and frame against the skin cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "TbGdi.h"
#include "UIEngine.h"
#include "UTabSheet.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);  // the parent's background
const COLORREF kPageColour = RGB(0xC0, 0x30, 0x90);

// A parent that records the sheet's notifications and may veto a change of tab.
class CNotifyParent : public CTestParent
{
public:
    CNotifyParent() : CTestParent(kBack) {}
    std::vector<UINT> m_codes;
    int m_activeAtChanging = -2;  // the sheet's active tab when it asked
    BOOL m_veto = FALSE;
    CUTabSheet* m_pSheet = nullptr;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const NMHDR* nm = (const NMHDR*)lParam;
        m_codes.push_back(nm->code);
        if (nm->code == (UINT)TCN_SELCHANGING && m_pSheet) m_activeAtChanging = m_pSheet->GetActiveIndex();
        *pResult = nm->code == (UINT)TCN_SELCHANGING ? m_veto : 0;
        return TRUE;
    }
};

// A plain child window in one colour: a page of the sheet.
class CPage : public CWnd
{
public:
    BOOL CreatePage(CWnd* parent, UINT id)
    {
        static CTbGdiObj<HBRUSH> brush(::CreateSolidBrush(kPageColour));
        const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), brush);
        return Create(cls, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, id);
    }
};

struct Rig
{
    CNotifyParent parent;
    CPage pages[3];
    CUTabSheet sheet;

    explicit Rig(int w = 360, int h = 200)
    {
        if (GetUIEngine()->m_strResFolder.IsEmpty()) GetUIEngine()->Initialize("en-US");
        if (!parent.CreateTop(w + 40, h + 40)) return;
        parent.m_pSheet = &sheet;
        // The pages first, so that they lie above the sheet.
        for (int i = 0; i < 3; ++i) pages[i].CreatePage(&parent, 200 + i);
        sheet.Create(WS_VISIBLE, CRect(20, 20, 20 + w, 20 + h), &parent, 1056);
    }
    void Click(CPoint p)
    {
        sheet.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        sheet.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void ClickTab(int i) { Click(CRect(sheet.GetPage(i)->m_rcItem).CenterPoint()); }
    void AddThree()
    {
        sheet.AddPage("Film", "The film's look", nullptr, &pages[0]);
        sheet.AddPage("Frame and border", "Frames", nullptr, &pages[1]);
        sheet.AddPage("Mark", "Watermark and signature", nullptr, &pages[2]);
    }
    std::vector<bool> Visible() const
    {
        std::vector<bool> v;
        for (const CPage& p : pages) v.push_back(p.IsWindowVisible() != FALSE);
        return v;
    }
};

int TextWidth(CWnd& wnd, const char* text)
{
    CClientDC dc(&wnd);
    CTbSelectObject font(dc, GetUIEngine()->m_fontNormal12.GetSafeHandle());
    return dc.GetTextExtent(text, (int)strlen(text)).cx;
}

}  // namespace

TEST(TabSheet, LaysTabsOutCentredEachTwentyTwoWiderThanItsContent)
{
    Rig rig;
    ASSERT_TRUE(rig.sheet.GetSafeHwnd());
    CTbImage icon = FlatImage(16, 16, 0xFF3070C0);
    rig.AddThree();
    rig.sheet.AddPage("", "icon only", &icon, nullptr);
    rig.sheet.AddPage("Info", nullptr, &icon, nullptr);
    ASSERT_EQ(rig.sheet.GetPageCount(), 5);

    const int expected[5] = {TextWidth(rig.sheet, "Film") + 22, TextWidth(rig.sheet, "Frame and border") + 22,
                             TextWidth(rig.sheet, "Mark") + 22, 16 + 22, TextWidth(rig.sheet, "Info") + 16 + 4 + 22};
    CRect client;
    rig.sheet.GetClientRect(&client);
    int row = 0;
    for (int w : expected) row += w;
    int x = (client.Width() - row) / 2;
    for (int i = 0; i < 5; ++i) {
        const CRect r(rig.sheet.GetPage(i)->m_rcItem);
        EXPECT_EQ(r, CRect(x, 0, x + expected[i], 23)) << i;
        x += expected[i];
    }
    // The small style: lower tabs and head; the sheet below the head, 2 pixels in from the sides and bottom.
    rig.sheet.SetTabStyle(1);
    EXPECT_EQ(rig.sheet.GetPage(0)->m_rcItem.bottom, 19);
    CRect head, sheetRect;
    rig.sheet.GetHeadRect(&head);
    rig.sheet.GetSheetRect(&sheetRect);
    EXPECT_EQ(head, CRect(0, 0, client.right, 26));
    EXPECT_EQ(sheetRect, CRect(2, 26, client.right - 2, client.bottom - 2));
    rig.sheet.SetTabStyle(0);
    rig.sheet.GetSheetRect(&sheetRect);
    EXPECT_EQ(sheetRect.top, 31);
    rig.sheet.GetSheetRect(nullptr);  // does nothing
}

TEST(TabSheet, PlacesPagesOnTheSheetAndSwitchesThemByClicks)
{
    Rig rig;
    ASSERT_TRUE(rig.sheet.GetSafeHwnd());
    rig.AddThree();
    // Added pages lie on the sheet rectangle (parent coordinates) and are hidden; none is active.
    CRect sheetRect;
    rig.sheet.GetSheetRect(&sheetRect);
    rig.sheet.ClientToScreen(&sheetRect);
    rig.parent.ScreenToClient(&sheetRect);
    for (CPage& page : rig.pages) {
        CRect rc;
        page.GetWindowRect(&rc);
        rig.parent.ScreenToClient(&rc);
        EXPECT_EQ(rc, sheetRect);
    }
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(rig.sheet.GetActiveIndex(), -1);
    EXPECT_EQ(rig.sheet.GetActivePage(), nullptr);
    EXPECT_EQ(rig.sheet.GetPage(1)->GetWParam(), (WPARAM)&rig.pages[1]);

    // A click on a tab: SELCHANGING (asked while the old tab is active), the switch, SELCHANGE; once each.
    rig.ClickTab(1);
    EXPECT_EQ(rig.parent.m_codes, (std::vector<UINT>{(UINT)TCN_SELCHANGING, (UINT)TCN_SELCHANGE}));
    EXPECT_EQ(rig.parent.m_activeAtChanging, -1);
    EXPECT_EQ(rig.sheet.GetActiveIndex(), 1);
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(rig.sheet.GetActivePage(), rig.sheet.GetPage(1));

    // The active tab, a disabled tab, and the head outside any tab: no notification, nothing changes.
    rig.parent.m_codes.clear();
    rig.ClickTab(1);
    rig.sheet.EnablePage(2, FALSE);
    rig.ClickTab(2);
    rig.Click(CPoint(1, 5));
    EXPECT_TRUE(rig.parent.m_codes.empty());
    EXPECT_EQ(rig.sheet.GetActiveIndex(), 1);

    // A veto keeps the old page, and no SELCHANGE follows.
    rig.parent.m_veto = TRUE;
    rig.ClickTab(0);
    EXPECT_EQ(rig.parent.m_codes, (std::vector<UINT>{(UINT)TCN_SELCHANGING}));
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{false, true, false}));
    rig.parent.m_veto = FALSE;

    // The program's own switch does not notify; an index out of range is refused.
    rig.parent.m_codes.clear();
    EXPECT_TRUE(rig.sheet.SetActivePage(0));
    EXPECT_TRUE(rig.sheet.SetActivePage(0));
    EXPECT_FALSE(rig.sheet.SetActivePage(3));
    EXPECT_FALSE(rig.sheet.SetActivePage(-1));
    EXPECT_TRUE(rig.parent.m_codes.empty());
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{true, false, false}));

    // Resizing moves the pages with the sheet.
    rig.sheet.SetWindowPos(nullptr, 0, 0, 300, 160, SWP_NOMOVE | SWP_NOZORDER);
    rig.sheet.GetSheetRect(&sheetRect);
    rig.sheet.ClientToScreen(&sheetRect);
    CRect pageRect;
    rig.pages[2].GetWindowRect(&pageRect);
    EXPECT_EQ(pageRect, sheetRect);
}

TEST(TabSheet, InsertsRemovesAndKeepsCallerData)
{
    Rig rig;
    ASSERT_TRUE(rig.sheet.GetSafeHwnd());
    rig.AddThree();
    rig.sheet.SetActivePage(1);

    // Inserting clamps the index; the active tab stays the same tab.
    EXPECT_EQ(rig.sheet.InsertPage(-4, "First", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(rig.sheet.InsertPage(99, "Last", nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(rig.sheet.GetPageCount(), 5);
    EXPECT_EQ(rig.sheet.GetPage(0)->m_strCaption, "First");
    EXPECT_EQ(rig.sheet.GetPage(0)->m_nID, -4);
    EXPECT_EQ(rig.sheet.GetPage(4)->m_strCaption, "Last");
    EXPECT_EQ(rig.sheet.GetActiveIndex(), 2);
    EXPECT_EQ(rig.sheet.GetActivePage()->m_strCaption, "Frame and border");

    // Caller data, and nothing for an index out of range.
    rig.sheet.SetPageData(3, 0x1234);
    rig.sheet.SetPageData(9, 0x99);
    EXPECT_EQ(rig.sheet.GetPageData(3), 0x1234);
    EXPECT_EQ(rig.sheet.GetPageData(9), 0);
    EXPECT_EQ(rig.sheet.GetPage(-1), nullptr);

    // A caption set anew enables a disabled tab again and takes the index as its id.
    rig.sheet.EnablePage(3, FALSE);
    rig.sheet.SetPageCaption(3, "Marks", "tip", nullptr);
    EXPECT_TRUE(rig.sheet.GetPage(3)->m_bEnabled);
    EXPECT_EQ(rig.sheet.GetPage(3)->m_nID, 3);
    EXPECT_EQ(rig.sheet.GetPage(3)->m_strTooltip, "tip");

    // One tooltip tool per tab.
    EXPECT_EQ(rig.sheet.m_tooltip.GetToolCount(), 5);

    // Removing a tab before the active one keeps the same tab active; removing the active one leaves none,
    // and its page window as it was.
    rig.sheet.RemovePage(0);
    EXPECT_EQ(rig.sheet.GetActiveIndex(), 1);
    rig.sheet.RemovePage(1);
    EXPECT_EQ(rig.sheet.GetActiveIndex(), -1);
    EXPECT_TRUE(rig.pages[1].IsWindowVisible());
    rig.sheet.RemovePage(7);
    EXPECT_EQ(rig.sheet.GetPageCount(), 3);
    EXPECT_EQ(rig.sheet.m_tooltip.GetToolCount(), 3);
}

TEST(TabSheet, LetsTheMouseThroughToThePagesAndAnswersBackgroundRequests)
{
    Rig rig;
    ASSERT_TRUE(rig.sheet.GetSafeHwnd());
    CRect sheetRect;
    rig.sheet.GetSheetRect(&sheetRect);
    CPoint inSheet = sheetRect.CenterPoint(), inHead(5, 5);
    rig.sheet.ClientToScreen(&inSheet);
    rig.sheet.ClientToScreen(&inHead);
    EXPECT_EQ(rig.sheet.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inSheet.x, inSheet.y)), HTTRANSPARENT);
    EXPECT_EQ(rig.sheet.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inHead.x, inHead.y)), HTCLIENT);

    // Opaque (the default): the sheet's own colour.
    CTbImage img = FlatImage(10, 10, 0xFF000000);
    RECT rc = {30, 40, 34, 43};
    stuUIBkgndRequest req = {1, nullptr, &img, nullptr, 2, 3};
    rig.sheet.SetBkColor(RGB(0x11, 0x22, 0x33), FALSE);
    EXPECT_EQ(rig.sheet.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&req), 1);
    EXPECT_EQ(PixelAt(img, 2, 3), 0xFF112233u);
    EXPECT_EQ(PixelAt(img, 5, 5), 0xFF112233u);
    EXPECT_EQ(PixelAt(img, 6, 6), 0xFF000000u);
    EXPECT_EQ(rig.sheet.SendMessage(WM_UI_DRAWPARENTBKGND, 0, (LPARAM)&req), 0);
    stuUIBkgndRequest noImage = {1, nullptr, nullptr, nullptr, 0, 0};
    EXPECT_EQ(rig.sheet.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&noImage), 0);

    // Transparent: passed on to the parent in its coordinates, with the asker's record.
    EXPECT_EQ(rig.sheet.SetBkMode(1, FALSE), 2);
    req.hWndFrom = rig.pages[0].m_hWnd;
    EXPECT_EQ(rig.sheet.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&req), 1);
    EXPECT_EQ(CRect(rig.parent.m_lastRect), CRect(50, 60, 54, 63));
    EXPECT_EQ(rig.parent.m_lastFrom, rig.pages[0].m_hWnd);
    EXPECT_EQ(Rgb(PixelAt(img, 2, 3)), ArgbOf(kBack));
    rig.parent.m_answer = FALSE;
    EXPECT_EQ(rig.sheet.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&req), 0);
}

TEST(TabSheet, PaintsTabsFromTheSkinAndFramesThePages)
{
    Rig rig(360, 180);
    ASSERT_TRUE(rig.sheet.GetSafeHwnd());
    const CTbImage& skin = CUTabSheet::sm_imgSkinL;
    ASSERT_EQ(skin.GetWidth(), 44);
    ASSERT_EQ(skin.GetHeight(), 33);
    rig.AddThree();
    rig.sheet.SetActivePage(0);
    rig.sheet.SetBkColor(RGB(0xFA, 0xF0, 0xE0), FALSE);
    rig.pages[0].ShowWindow(SW_HIDE);  // the sheet's own fill shows where no page lies
    rig.sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    const CTbImage shot = CaptureWindow(rig.sheet.m_hWnd);
    const int W = shot.GetWidth(), H = shot.GetHeight(), t = 23;

    // Tab ends over the parent's background: the active tab from x 22 of the skin, the others from x 0.
    const CRect active(rig.sheet.GetPage(0)->m_rcItem), inactive(rig.sheet.GetPage(1)->m_rcItem);
    for (int y : {3, 12, 20}) {
        for (int dx : {1, 5, 9}) {
            EXPECT_TRUE(Near(Px(shot, active.left + dx, y), Over(PixelAt(skin, 22 + dx, y), kBack, 100), 2))
                << dx << "," << y;
            EXPECT_TRUE(Near(Px(shot, inactive.left + dx, y), Over(PixelAt(skin, dx, y), kBack, 100), 2))
                << dx << "," << y;
            EXPECT_TRUE(Near(Px(shot, inactive.right - 11 + dx, y), Over(PixelAt(skin, 11 + dx, y), kBack, 100), 2))
                << dx << "," << y;
        }
    }
    // The baseline's right end, stored as it is in the skin, right of the tabs.
    for (int y = t; y < 31; ++y)
        for (int dx : {0, 4, 10}) EXPECT_EQ(Px(shot, W - 13 + dx, y), Rgb(PixelAt(skin, 33 + dx, t + 2 + (y - t))));
    // The page frame, and the sheet filled with the background colour.
    const int mid = (t + H) / 2;
    EXPECT_EQ(Px(shot, 0, mid), 0xE0E0E0u);
    EXPECT_EQ(Px(shot, 1, mid), 0x666666u);
    EXPECT_EQ(Px(shot, W - 1, mid), 0xE0E0E0u);
    EXPECT_EQ(Px(shot, W - 2, mid), 0x666666u);
    EXPECT_EQ(Px(shot, W / 2, H - 2), 0x666666u);
    EXPECT_EQ(Px(shot, W / 2, H - 1), 0xF0F0F0u);
    EXPECT_EQ(Px(shot, W / 2, mid), 0xFAF0E0u);

    // A visible page keeps its own colour: the fill leaves it out.
    rig.pages[0].ShowWindow(SW_SHOW);
    rig.parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    const CTbImage withPage = CaptureWindow(rig.sheet.m_hWnd);
    EXPECT_EQ(Px(withPage, W / 2, mid), ArgbOf(kPageColour));
    EXPECT_TRUE(SaveWindowShot(rig.parent.m_hWnd, "sarnet-tabsheet.png"));
}
