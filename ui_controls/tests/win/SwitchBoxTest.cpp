// SwitchBoxTest.cpp - CUItem copies and CUSwitchBox: segments, selection by click and by call with the
// parent's notifications, layout when the segments do not fit, and the minimum height.
#include <gtest/gtest.h>

#include "USwitchBox.h"
#include "UiTestWindows.h"

using Tembra::CUItem;
using Tembra::CUSwitchBox;

TEST(Item, CopiesAreDeep)
{
    CUItem a;
    const CTbImage icon = FlatImage(4, 4, 0xFF00FF00);
    a.Set(3, "Caption", nullptr, &icon, 7, FALSE);
    const RECT rc = { 1, 2, 3, 4 };
    a.SetRect(&rc);
    a.SetWParam(9);
    CUItem b(a);
    EXPECT_EQ(b.m_strCaption, "Caption");
    EXPECT_EQ(b.m_strTooltip, "");
    EXPECT_EQ(b.m_nID, 3);
    EXPECT_FALSE(b.m_bEnabled);
    EXPECT_EQ(b.GetWParam(), 9u);
    EXPECT_NE(b.m_imgIcon.GetBits(), a.m_imgIcon.GetBits());
    b = b;
    EXPECT_EQ(b.m_imgIcon.GetWidth(), 4);
    b.Set(0, nullptr, "tip", nullptr, 0, TRUE);
    EXPECT_TRUE(b.m_imgIcon.IsEmpty());
    RECT kept;
    b.GetRect(&kept);
    EXPECT_EQ(kept.right, 3);   // Set leaves the rectangle
    b.Reset();
    EXPECT_TRUE(b.m_bEnabled);
    EXPECT_EQ(b.GetWParam(), 0u);
}

namespace {

struct Box {
    CTestParent parent;
    CUSwitchBox box;
    Box(int width, int height)
    {
        parent.CreateTop();
        HWND wnd = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, width, height,
                                     parent.m_hWnd, (HMENU)42, nullptr, nullptr);
        box.SubclassWindow(wnd);
        parent.m_pWatched = &box;
    }
    // A click at a point of the box, as the mouse gives it.
    void Click(int x, int y)
    {
        box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        PumpMessages();
    }
    CRect Segment(int i) { return CRect(box.GetItem(i)->m_rcItem); }
};

} // namespace

TEST(SwitchBox, InsertAndHeight)
{
    Box b(200, 18);
    CRect rc;
    b.box.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 22);   // raised to the skin's height
    EXPECT_EQ(b.box.InsertItem(0, "One", nullptr, nullptr), 0);
    EXPECT_EQ(b.box.InsertItem(5, "Three", nullptr, nullptr), 1);
    EXPECT_EQ(b.box.InsertItem(1, "Two", nullptr, nullptr), 1);
    EXPECT_EQ(b.box.InsertItem(0, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(b.box.GetItem(2)->m_strCaption, "Three");
    EXPECT_EQ(b.box.GetItem(3), nullptr);
    EXPECT_EQ(b.box.GetItem(-1), nullptr);
    EXPECT_EQ(b.box.GetCurSel(), -1);
}

TEST(SwitchBox, SelectionAndNotifications)
{
    Box b(240, 22);
    for (const char* c : { "Batch", "Index", "Single" }) b.box.InsertItem(99, c, nullptr, nullptr);
    b.box.UpdateWindow();   // lays the segments out
    PumpMessages();

    // By call with notification: the parent's handler already sees the new selection.
    EXPECT_EQ(b.box.SetCurSel(1, TRUE), -1);
    ASSERT_EQ(b.parent.m_commands.size(), 1u);
    EXPECT_EQ(b.parent.m_commands[0].id, 42);
    EXPECT_EQ(b.parent.m_commands[0].code, BN_CLICKED);
    EXPECT_EQ(b.parent.m_commands[0].curSel, 1);
    EXPECT_EQ(b.parent.m_commands[0].prevSel, -1);
    // Without notification, or out of range: no message.
    EXPECT_EQ(b.box.SetCurSel(7, FALSE), 1);
    EXPECT_EQ(b.box.GetCurSel(), 7);
    b.box.SetCurSel(9, TRUE);
    EXPECT_EQ(b.parent.m_commands.size(), 1u);
    b.box.SetCurSel(0, FALSE);

    struct Case { int segment; BOOL enabled; int cur, prev; };
    const Case cases[] = {
        { 2, TRUE, 2, 0 },    // a click selects
        { 2, TRUE, 2, 2 },    // clicking the selected segment: both equal
        { 1, FALSE, 2, 2 },   // a disabled segment changes nothing, but the parent hears the click
    };
    for (const Case& c : cases) {
        b.box.EnableItem(c.segment, c.enabled);
        b.parent.m_commands.clear();
        const CRect r = b.Segment(c.segment);
        b.Click(r.CenterPoint().x, r.CenterPoint().y);
        EXPECT_EQ(b.box.GetCurSel(), c.cur) << "segment " << c.segment;
        EXPECT_EQ(b.box.GetPrevSel(), c.prev) << "segment " << c.segment;
        ASSERT_EQ(b.parent.m_commands.size(), 1u);
        EXPECT_EQ(b.parent.m_commands[0].curSel, c.cur);
    }
}

TEST(SwitchBox, SegmentsShareANarrowBox)
{
    Box b(61, 22);
    for (const char* c : { "A long first caption", "A long second caption", "A long third caption" })
        b.box.InsertItem(-1, c, nullptr, nullptr);
    b.box.Invalidate();
    b.box.UpdateWindow();
    CRect client;
    b.box.GetClientRect(&client);
    EXPECT_EQ(b.Segment(0).Width(), client.Width() / 3);
    EXPECT_EQ(b.Segment(1).left, b.Segment(0).right);
    EXPECT_EQ(b.Segment(2).right, client.right);
    EXPECT_EQ(b.Segment(2).bottom, client.bottom);

    // Wide enough: natural widths plus an equal share of the rest, still ending at the right edge.
    b.box.Clear();
    b.box.InsertItem(-1, "a", nullptr, nullptr);
    b.box.InsertItem(-1, "b", nullptr, nullptr);
    b.box.SetWindowPos(nullptr, 0, 0, 300, 22, SWP_NOMOVE | SWP_NOZORDER);
    b.box.Invalidate();
    b.box.UpdateWindow();
    b.box.GetClientRect(&client);
    EXPECT_GT(b.Segment(0).Width(), 100);
    EXPECT_EQ(b.Segment(1).right, client.right);
}
