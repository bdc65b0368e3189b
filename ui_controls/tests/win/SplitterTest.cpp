// SplitterTest.cpp - CUSplitterBar under Wine: its runtime class and window, placement between the panes,
// drags by messages (clamped by the minimum sizes, one notification each, the panes following), the inverted
// band while dragging, the fill and the split cursors from the resource chain.
#include <gtest/gtest.h>

#include <vector>

#include "USplitterBar.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);

// A parent that records the splitter's notifications; it paints under its children, as a parent of a
// transparent bar does.
class CSplitParent : public CTestParent
{
public:
    CSplitParent() : CTestParent(kBack) {}
    struct Moved
    {
        HWND bar;
        CRect rect;
    };
    std::vector<Moved> m_moved;

protected:
    afx_msg LRESULT OnSplitterMoved(WPARAM wParam, LPARAM lParam)
    {
        m_moved.push_back({(HWND)wParam, *(const RECT*)lParam});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSplitParent, CTestParent)
    ON_MESSAGE(WM_UI_SPLITTERMOVED, OnSplitterMoved)
END_MESSAGE_MAP()

struct Rig
{
    CSplitParent parent;
    CStatic left, right;
    CUSplitterBar bar;

    explicit Rig(BOOL vertical = TRUE, bool second = true)
    {
        const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        parent.CreateEx(0, cls, "split", WS_POPUP | WS_VISIBLE, CRect(40, 40, 560, 260), nullptr, 0);
        if (vertical) {
            left.Create("", WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 200, 100), &parent, 11);
            if (second) right.Create("", WS_CHILD | WS_VISIBLE | SS_GRAYRECT, CRect(203, 0, 500, 100), &parent, 12);
        } else {
            left.Create("", WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 300, 80), &parent, 11);
            if (second) right.Create("", WS_CHILD | WS_VISIBLE | SS_GRAYRECT, CRect(0, 83, 300, 200), &parent, 12);
        }
        bar.Create(&parent, 13, vertical);
    }
    CRect InParent(CWnd& wnd)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        parent.ScreenToClient(&rc);
        return rc;
    }
    // A press at (1, 1) of the bar, a move to `to` (parent client coordinates) and the release there.
    void Drag(CPoint to, bool move = true)
    {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        CPoint at = to;
        parent.MapWindowPoints(&bar, &at, 1);
        if (move) bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
};

}  // namespace

TEST(Splitter, HasItsOwnRuntimeClassAndAPlainChildWindow)
{
    Rig rig;
    EXPECT_STREQ(rig.bar.GetRuntimeClass()->m_lpszClassName, "CUSplitterBar");
    EXPECT_TRUE(rig.bar.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(rig.bar.IsKindOf(RUNTIME_CLASS(CUSplitterBar)));
    EXPECT_TRUE(rig.bar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(rig.bar.GetStyle() & WS_CAPTION);
    EXPECT_EQ(rig.bar.GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE), 0u);
    EXPECT_EQ(rig.bar.GetDlgCtrlID(), 13);
    // Before it has panes its range is the parent's width.
    EXPECT_EQ(rig.bar.m_nRangeStart, 0);
    EXPECT_EQ(rig.bar.m_nRangeEnd, 520);
}

TEST(Splitter, SitsOnTheFirstPanesEdgeAndThePanesMeetIt)
{
    Rig rig;
    rig.bar.SetPanes(&rig.left, -5, &rig.right, 50, 3);
    EXPECT_EQ(rig.InParent(rig.bar), CRect(199, 0, 202, 100));
    EXPECT_EQ(rig.InParent(rig.left), CRect(0, 0, 199, 100));
    EXPECT_EQ(rig.InParent(rig.right), CRect(202, 0, 500, 100));
    EXPECT_EQ(rig.bar.m_nMin1, 0);
    EXPECT_EQ(rig.bar.m_nMin2, 50);
    EXPECT_EQ(rig.bar.m_nRangeStart, 0);
    EXPECT_EQ(rig.bar.m_nRangeEnd, 500);

    // A horizontal bar of thickness 0 is one pixel; without a second pane the range ends at the client edge.
    Rig across(FALSE, false);
    across.bar.SetPanes(&across.left, 10, nullptr, 10, 0);
    EXPECT_EQ(across.InParent(across.bar), CRect(0, 80, 300, 81));
    EXPECT_EQ(across.InParent(across.left), CRect(0, 0, 300, 80));
    EXPECT_EQ(across.bar.m_nRangeEnd, 220);
}

TEST(Splitter, ADragMovesTheBarWithinTheMinimumsAndNotifiesOnce)
{
    const struct
    {
        BOOL vertical;
        bool second;
        int to;       // where the mouse is released, along the axis (parent client coordinates)
        int leading;  // the bar's left or top edge afterwards
    } cases[] = {
        {TRUE, true, 301, 300}, {TRUE, true, 20, 50},    {TRUE, true, 480, 447},
        {TRUE, true, 448, 447}, {TRUE, false, 515, 467}, {FALSE, true, 101, 100},
        {FALSE, true, 5, 50},   {FALSE, true, 190, 147}, {FALSE, false, 210, 167},
    };
    for (const auto& c : cases) {
        Rig rig(c.vertical, c.second);
        rig.bar.SetPanes(&rig.left, 50, c.second ? &rig.right : nullptr, 50, 3);
        rig.Drag(c.vertical ? CPoint(c.to, 10) : CPoint(10, c.to));
        const CRect bar = rig.InParent(rig.bar);
        EXPECT_EQ(c.vertical ? bar.left : bar.top, c.leading) << c.to;
        EXPECT_EQ(c.vertical ? bar.Width() : bar.Height(), 3) << c.to;
        EXPECT_FALSE(rig.bar.m_bDragging);
        EXPECT_EQ(::GetCapture(), nullptr);
        // The panes meet the bar.
        const CRect left = rig.InParent(rig.left);
        EXPECT_EQ(c.vertical ? left.right : left.bottom, c.leading) << c.to;
        if (c.second) {
            const CRect right = rig.InParent(rig.right);
            EXPECT_EQ(c.vertical ? right.left : right.top, c.leading + 3) << c.to;
        }
        // One notification with the new window rectangle in screen coordinates.
        ASSERT_EQ(rig.parent.m_moved.size(), 1u) << c.to;
        CRect screen;
        rig.bar.GetWindowRect(&screen);
        EXPECT_EQ(rig.parent.m_moved[0].bar, rig.bar.m_hWnd);
        EXPECT_EQ(rig.parent.m_moved[0].rect, screen);
    }
    // A press and release without a move still ends the drag with one notification, in place.
    Rig still;
    still.bar.SetPanes(&still.left, 50, &still.right, 50, 3);
    still.Drag(CPoint(200, 10), false);
    EXPECT_EQ(still.InParent(still.bar).left, 199);
    EXPECT_EQ(still.parent.m_moved.size(), 1u);
}

TEST(Splitter, TheBandIsInvertedWhileDraggingAndGoneAfterwards)
{
    Rig rig;
    rig.bar.SetPanes(&rig.left, 50, &rig.right, 50, 3);
    rig.parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Below the panes only the parent's own colour shows; the band runs there too when the bar is taller.
    const CTbImage before = CaptureWindow(rig.parent.m_hWnd);
    EXPECT_EQ(Px(before, 300, 100), ArgbOf(kBack));
    CRect screen;
    rig.bar.GetWindowRect(&screen);
    rig.bar.m_rcBar = CRect(screen.left, screen.top, screen.right, screen.top + 150);
    rig.bar.DrawDraggingBar(CPoint(screen.left + 100, 0), CUSplitterBar::DRAG_ENTER);
    EXPECT_EQ(CRect(rig.bar.m_rcLastDrag), CRect(299, 0, 302, 150));
    const CTbImage during = CaptureWindow(rig.parent.m_hWnd);
    int changed = 0;
    for (int y = 110; y < 150; ++y)
        for (int x = 299; x < 302; ++x) changed += Px(during, x, y) != ArgbOf(kBack);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(Px(during, 305, 120), ArgbOf(kBack));
    rig.bar.DrawDraggingBar(CPoint(screen.left + 100, 0), CUSplitterBar::DRAG_EXIT);
    const CTbImage after = CaptureWindow(rig.parent.m_hWnd);
    for (int y = 110; y < 150; ++y)
        for (int x = 299; x < 302; ++x) EXPECT_EQ(Px(after, x, y), ArgbOf(kBack)) << x << "," << y;
}

// A drag whose capture another window takes (or that loses it to a release elsewhere) is given up: its band
// goes, the bar and the panes stay, the parent hears nothing, and the release that comes later moves nothing.
TEST(Splitter, ALostCaptureGivesUpTheDragAndErasesItsBand)
{
    for (bool released : {false, true}) {
        SCOPED_TRACE(released ? "the capture is released" : "another window takes the capture");
        Rig rig;
        rig.bar.SetPanes(&rig.left, 50, &rig.right, 50, 3);
        rig.parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const CRect barBefore = rig.InParent(rig.bar), leftBefore = rig.InParent(rig.left);
        const CTbImage before = CaptureWindow(rig.parent.m_hWnd);
        rig.bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        CPoint at(300, 10);
        rig.parent.MapWindowPoints(&rig.bar, &at, 1);
        rig.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        const CRect band(rig.bar.m_rcLastDrag);
        ASSERT_EQ(band.left, 299);
        const CTbImage during = CaptureWindow(rig.parent.m_hWnd);
        int inverted = 0;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x) inverted += Px(during, x, y) != Px(before, x, y);
        ASSERT_GT(inverted, 0);

        if (released) ::ReleaseCapture();
        else rig.left.SetCapture();
        EXPECT_FALSE(rig.bar.m_bDragging);
        const CTbImage after = CaptureWindow(rig.parent.m_hWnd);
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left - 1; x <= band.right; ++x)
                ASSERT_EQ(Px(after, x, y), Px(before, x, y)) << x << "," << y;

        // What the mouse does afterwards is not a drag.
        ::ReleaseCapture();
        rig.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        rig.bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        EXPECT_TRUE(rig.parent.m_moved.empty());
        EXPECT_EQ(rig.InParent(rig.bar), barBefore);
        EXPECT_EQ(rig.InParent(rig.left), leftBefore);
        const CTbImage last = CaptureWindow(rig.parent.m_hWnd);
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x) ASSERT_EQ(Px(last, x, y), Px(before, x, y)) << x << "," << y;
    }
}

TEST(Splitter, FillsItselfAndShowsTheSplitCursors)
{
    Rig rig;
    rig.bar.SetPanes(&rig.left, 0, &rig.right, 0, 5);
    EXPECT_EQ(rig.bar.m_nBkMode, 2);
    rig.bar.SetBkColor(RGB(0x80, 0x10, 0x20), 2);
    rig.bar.UpdateWindow();
    EXPECT_EQ(Px(CaptureWindow(rig.bar.m_hWnd), 2, 50), ArgbOf(RGB(0x80, 0x10, 0x20)));
    rig.bar.SetBkColor(RGB(0x80, 0x10, 0x20), 1);
    EXPECT_EQ(rig.bar.m_nBkMode, 1);
    rig.bar.SetBkColor(RGB(0x80, 0x10, 0x20), 0);
    EXPECT_EQ(rig.bar.m_nBkMode, 2);

    for (BOOL vertical : {TRUE, FALSE}) {
        Rig r(vertical);
        const LPCSTR id = MAKEINTRESOURCEA(vertical ? AFX_IDC_HSPLITBAR : AFX_IDC_VSPLITBAR);
        HCURSOR expected = ::LoadCursorA(AfxFindResourceHandle(id, (LPCSTR)RT_GROUP_CURSOR), id);
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(r.bar.SendMessage(WM_SETCURSOR, (WPARAM)r.bar.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(::GetCursor(), expected);
        EXPECT_EQ(r.bar.SendMessage(WM_NCHITTEST, 0, 0), HTCLIENT);
    }
}
