// SwitchBoxTest.cpp - CUItem copies and CUSwitchBox: segments, selection by click and by call with the
// parent's notifications, layout when the segments do not fit, the minimum height, and the skin cells each
// segment paints.
#include <gtest/gtest.h>

#include <utility>

#include "USwitchBox.h"
#include "UiTestWindows.h"

using Tembra::CUItem;
using Tembra::CUSwitchBox;

TEST(Item, CopiesAreDeep)
{
    CUItem a;
    const CTbImage icon = FlatImage(4, 4, 0xFF00FF00);
    a.Set(3, "Caption", nullptr, &icon, 7, FALSE);
    const RECT rc = {1, 2, 3, 4};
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
    EXPECT_EQ(kept.right, 3);  // Set leaves the rectangle
    b.Reset();
    EXPECT_TRUE(b.m_bEnabled);
    EXPECT_EQ(b.GetWParam(), 0u);
}

TEST(Item, CallerValuesHoldAPointer)
{
    // A window pointer kept by the tab sheet: every bit of it survives, on 64-bit systems too.
    CUItem item;
    CWnd page;
    item.SetWParam((WPARAM)&page);
    item.SetLParam((LPARAM)&item);
    static_assert(sizeof(item.GetWParam()) == sizeof(void*), "caller values are pointer-sized");
    const CUItem copy(item);
    EXPECT_EQ((CWnd*)copy.GetWParam(), &page);
    EXPECT_EQ((CUItem*)copy.GetLParam(), &item);
}

namespace {

struct Box
{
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

}  // namespace

TEST(SwitchBox, InsertAndHeight)
{
    Box b(200, 18);
    CRect rc;
    b.box.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 22);  // raised to the skin's height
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
    for (const char* c : {"Batch", "Index", "Single"}) b.box.InsertItem(99, c, nullptr, nullptr);
    b.box.UpdateWindow();  // lays the segments out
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

    struct Case
    {
        int segment;
        BOOL enabled;
        int cur, prev;
    };
    const Case cases[] = {
        {2, TRUE, 2, 0},   // a click selects
        {2, TRUE, 2, 2},   // clicking the selected segment: both equal
        {1, FALSE, 2, 2},  // a disabled segment changes nothing, but the parent hears the click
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
    for (const char* c : {"A long first caption", "A long second caption", "A long third caption"})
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

// Painting from a strip whose every pixel names its place: red = source column (0..39), green = row (0
// first, 1 middle, 2 last segment). The segments show the cells their position and state call for.
TEST(SwitchBox, SegmentsPaintTheirCells)
{
    CTbImage strip;
    strip.Create(40, 66, 72.0, nullptr, TRUE);
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 40; ++x) strip.SetPixelRaw(x, y, 0xFF000000u | (DWORD)x << 16 | (DWORD)(y / 22) << 8);
    CUSwitchBox::sm_sfBackImg = strip;
    {
        Box b(240, 22);
        for (int i = 0; i < 3; ++i) b.box.InsertItem(-1, "", nullptr, nullptr);  // no captions over the cells
        b.box.SetCurSel(1, FALSE);
        const CTbImage& back = b.box.m_imgBack;
        auto source = [&](int x) {  // (source column, row) shown at x, halfway down
            const DWORD p = PixelAt(back, x, 11);
            return std::make_pair((int)((p >> 16) & 0xFF), (int)((p >> 8) & 0xFF));
        };
        using P = std::pair<int, int>;
        const CRect first = b.Segment(0), middle = b.Segment(1), last = b.Segment(2);
        EXPECT_EQ(source(first.left), P(0, 0));  // left cap, normal column
        EXPECT_EQ(source(first.left + 6), P(6, 0));
        EXPECT_EQ(source(first.left + 20), P(7, 0));    // fill
        EXPECT_EQ(source(first.right - 1), P(19, 0));   // the separator before a selected segment
        EXPECT_EQ(source(middle.left + 20), P(30, 1));  // selected column
        EXPECT_EQ(source(middle.right - 1), P(39, 1));  // its own separator
        EXPECT_EQ(source(last.left + 20), P(1, 2));     // fill of the last segment
        EXPECT_EQ(source(last.right - 7), P(3, 2));     // right cap
        EXPECT_EQ(source(last.right - 1), P(9, 2));
        EXPECT_EQ(PixelAt(back, last.left + 20, 0), 0xFF010200u);  // the cell spans the full height
        EXPECT_EQ(PixelAt(back, last.left + 20, 21), 0xFF010200u);

        // The button held down over the last segment shows it pressed.
        b.box.m_bMouseOver = TRUE;
        const CPoint down = last.CenterPoint();
        b.box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        b.box.Invalidate(FALSE);
        b.box.UpdateWindow();
        EXPECT_EQ(source(last.left + 20), P(11, 2));
        b.box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x, down.y));
        PumpMessages();

        // The separator before a selected segment is the special one only while that segment is enabled;
        // a disabled segment shows the normal column at opacity 70 over the parent's background.
        b.box.SetCurSel(2, FALSE);
        EXPECT_EQ(source(middle.right - 1), P(19, 1));
        b.box.EnableItem(2, FALSE);
        b.box.UpdateWindow();
        EXPECT_EQ(source(middle.right - 1), P(9, 1));
        const DWORD faded = PixelAt(back, last.left + 20, 11);
        EXPECT_NE(faded, 0xFF010200u);
        const DWORD green = (faded >> 8) & 0xFF, blue = faded & 0xFF;
        EXPECT_GT(green, 2u);  // pulled from the skin's 2 toward the parent's 0x40
        EXPECT_LT(green, 0x40u);
        EXPECT_GT(blue, 0u);
    }
    CUSwitchBox::sm_sfBackImg.Free();
}
