// ScrollBarTest.cpp - CUScrollBar: range, page and position rules, the thumb's geometry and drag on a
// table of bar lengths (bars shorter than the thumb included), the arrows and the track repeating by timer
// messages, the nothing-to-scroll bar, its faces by pixel against the skin cells, and the class the engine
// registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UIEngine.h"
#include "UScrollBar.h"
#include "UScrollFace.h"
#include "UIWndClass.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

// A parent that records the bar's messages and, when asked, scrolls as a program would.
class CScrollParent : public CTestParent
{
public:
    struct Event
    {
        UINT msg;
        int code, pos;
        HWND from;
    };
    std::vector<Event> events;
    CUScrollBar* applyTo = nullptr;     // the bar whose position follows the messages
    std::function<void(int)> onScroll;  // runs inside the handling of each message, with its code

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Event& e : events) codes.push_back(e.code);
        return codes;
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_HSCROLL && msg != WM_VSCROLL) return CTestParent::WindowProc(msg, wParam, lParam);
        const int code = LOWORD(wParam), pos = HIWORD(wParam);
        events.push_back({msg, code, pos, (HWND)lParam});
        if (onScroll) onScroll(code);
        if (CUScrollBar* bar = applyTo) {
            const int now = bar->GetScrollPos(), page = bar->GetPage();
            switch (code) {
            case SB_LINEUP: bar->SetScrollPos(now - 1, TRUE); break;
            case SB_LINEDOWN: bar->SetScrollPos(now + 1, TRUE); break;
            case SB_PAGEUP: bar->SetScrollPos(now - page, TRUE); break;
            case SB_PAGEDOWN: bar->SetScrollPos(now + page, TRUE); break;
            case SB_THUMBPOSITION: bar->SetScrollPos(pos, TRUE); break;
            }
        }
        return 0;
    }
};

struct Bar
{
    CTestMouseButton button;  // held unless a test lets it go
    CScrollParent parent;
    CUScrollBar bar;
    // A bar of `length` client pixels along, 0..max with the page.
    Bar(int length, BOOL vertical = FALSE, int max = 99, int page = 10)
    {
        parent.CreateTop(400, 400);
        const CRect rc = vertical ? CRect(10, 10, 25, 10 + length) : CRect(10, 10, 10 + length, 25);
        bar.Create(WS_VISIBLE | (vertical ? SBS_VERT : 0), rc, &parent, 41);
        bar.SetScrollRange(0, max, FALSE);
        bar.SetPage(page, FALSE);
        bar.UpdateWindow();
    }
    ~Bar() { parent.DestroyWindow(); }
    LPARAM Along(int along) const { return (bar.GetStyle() & SBS_VERT) ? MAKELPARAM(7, along) : MAKELPARAM(along, 7); }
    void Down(int along) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Along(along)); }
    void Move(int along) { bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Along(along)); }
    void Up(int along) { bar.SendMessage(WM_LBUTTONUP, 0, Along(along)); }
    void Tick() { bar.SendMessage(WM_TIMER, 101, 0); }
    void Paint()
    {
        bar.Invalidate(FALSE);
        bar.UpdateWindow();
    }
    DWORD At(int along, int across = 7)
    {
        return (bar.GetStyle() & SBS_VERT) ? PixelAt(bar.m_imgBack, across, along)
                                           : PixelAt(bar.m_imgBack, along, across);
    }
    CRect Thumb() const
    {
        CRect rc;
        bar.GetItemRect(nullptr, nullptr, &rc, nullptr);
        return rc;
    }
};

// Flat skins: every part of the layout one colour of its own, so that a pixel names the part and state.
const DWORD kArrow1[4] = {0xFF100000, 0xFF110000, 0xFF120000, 0xFF130000};
const DWORD kArrow2[4] = {0xFF200000, 0xFF210000, 0xFF220000, 0xFF230000};
const DWORD kNothing[4] = {0xFF300000, 0xFF310000, 0xFF320000, 0xFF330000};
const DWORD kCapStart[2] = {0xFF400000, 0xFF410000}, kCapEnd[2] = {0xFF500000, 0xFF510000};
const DWORD kTile[2] = {0xFF600000, 0xFF610000};
const DWORD kTrack = 0xFF700000, kTrackDisabled = 0xFF710000;

void UseFlatSkins()
{
    CTbImage h = FlatImage(120, 75, 0);
    CTbImage v = FlatImage(60, 136, 0);
    for (int s = 0; s < 4; ++s) {
        h.FillRect(30 * s, 0, 30, 15, kArrow1[s]);
        h.FillRect(30 * s, 15, 30, 15, kArrow2[s]);
        h.FillRect(30 * s, 45, 30, 15, kNothing[s]);
        v.FillRect(15 * s, 0, 15, 30, kArrow1[s]);
        v.FillRect(15 * s, 30, 15, 30, kArrow2[s]);
        v.FillRect(15 * s, 90, 15, 1, kNothing[s]);
    }
    h.FillRect(29, 0, 1, 15, kTrack);
    h.FillRect(119, 0, 1, 15, kTrackDisabled);
    v.FillRect(0, 29, 15, 1, kTrack);
    v.FillRect(45, 29, 15, 1, kTrackDisabled);
    for (int held = 0; held < 2; ++held) {
        h.FillRect(30 * held, 30, 10, 15, kCapStart[held]);
        h.FillRect(30 * held + 20, 30, 10, 15, kCapEnd[held]);
        h.FillRect(30 * held, 60, 16, 15, kTile[held]);
        v.FillRect(15 * held, 60, 15, 10, kCapStart[held]);
        v.FillRect(15 * held, 80, 15, 10, kCapEnd[held]);
        v.FillRect(15 * held, 120, 15, 16, kTile[held]);
    }
    CUScrollBar::sm_sfImgH = h;
    CUScrollBar::sm_sfImgV = v;
}

void UseRealSkins()
{
    CUScrollBar::sm_sfImgH.Free();
    CUScrollBar::sm_sfImgV.Free();
}

}  // namespace

TEST(ScrollBar, RangePageAndPositionRules)
{
    Bar b(200, FALSE, 100, 10);
    CUScrollBar& s = b.bar;
    struct Case
    {
        int min, max, page, asked, stored;
    };
    const Case cases[] = {
        {0, 100, 10, 500, 91}, {0, 100, 10, -5, 0}, {0, 100, 0, 500, 100},   {0, 100, 1, 500, 100},
        {0, 100, 2, 500, 99},  {-50, 50, 10, 0, 0}, {-50, 50, 10, -60, -50}, {5, 5, 0, 9, 5},
    };
    for (const Case& c : cases) {
        s.SetScrollRange(c.min, c.max, FALSE);
        s.SetPage(c.page, FALSE);
        s.SetScrollPos(c.asked, FALSE);
        EXPECT_EQ(s.GetScrollPos(), c.stored) << c.min << ".." << c.max << " page " << c.page << " pos " << c.asked;
        EXPECT_EQ(s.GetTrackPos(), c.stored);
    }
    s.SetScrollRange(0, 99, FALSE);
    EXPECT_EQ(s.SetPage(200, FALSE), 0);
    EXPECT_EQ(s.GetPage(), 100);
    EXPECT_EQ(s.SetPage(-3, FALSE), 100);
    EXPECT_EQ(s.GetPage(), 0);
    EXPECT_EQ(s.GetScrollLimit(), 99);
    EXPECT_EQ(s.SetScrollPos(40, TRUE), 5);
    // A range shrunk below the page keeps the position at the start, not before it.
    s.SetPage(50, FALSE);
    s.SetScrollRange(0, 9, FALSE);
    EXPECT_EQ(s.GetScrollPos(), 0);

    SCROLLINFO info = {};
    info.cbSize = 20;
    info.fMask = SIF_ALL;
    info.nMax = 7;
    EXPECT_FALSE(s.SetScrollInfo(&info, TRUE));
    EXPECT_FALSE(s.GetScrollInfo(&info, SIF_ALL));
    EXPECT_EQ(s.GetScrollLimit(), 9);
    info = {sizeof(SCROLLINFO), SIF_ALL, 10, 209, 25, 150, 0};
    EXPECT_TRUE(s.SetScrollInfo(&info, TRUE));
    SCROLLINFO got = {};
    got.cbSize = sizeof(SCROLLINFO);
    EXPECT_TRUE(s.GetScrollInfo(&got, SIF_ALL));
    EXPECT_EQ(got.fMask, (UINT)SIF_ALL);
    EXPECT_EQ(got.nMin, 10);
    EXPECT_EQ(got.nMax, 209);
    EXPECT_EQ(got.nPage, 25u);
    EXPECT_EQ(got.nPos, 150);
    EXPECT_EQ(got.nTrackPos, 150);
    int min = 0, max = 0;
    s.GetScrollRange(&min, &max);
    EXPECT_EQ(min, 10);
    EXPECT_EQ(max, 209);

    // SIF_DISABLENOSCROLL disables a bar whose range is one value.
    EXPECT_TRUE(s.IsWindowEnabled());
    info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_DISABLENOSCROLL, 3, 3, 0, 0, 0};
    EXPECT_TRUE(s.SetScrollInfo(&info, TRUE));
    EXPECT_FALSE(s.IsWindowEnabled());
}

// The thumb lies on the length less 50 (two arrows and its least length of 20); a bar too short for that
// keeps the thumb at the start and does not move it when dragged.
TEST(ScrollBar, ThumbGeometryAndDragOnATableOfLengths)
{
    struct Case
    {
        int length;
        BOOL vertical;
        int thumbStart, thumbEnd;  // range 0..99, page 10, position 45
        int dragged;               // the track position after moving 20 pixels along
    };
    const Case cases[] = {
        {250, FALSE, 105, 145, 55}, {150, FALSE, 60, 90, 65}, {150, TRUE, 60, 90, 65}, {60, FALSE, 19, 40, 90},
        {51, FALSE, 15, 35, 90},    {50, FALSE, 15, 35, 45},  {30, FALSE, 15, 35, 45}, {30, TRUE, 15, 35, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << (c.vertical ? " vertical" : ""));
        Bar b(c.length, c.vertical);
        CRect client;
        b.bar.GetClientRect(&client);
        ASSERT_EQ(c.vertical ? client.Height() : client.Width(), c.length);
        ASSERT_EQ(c.vertical ? client.Width() : client.Height(), 15);
        b.bar.SetScrollPos(45, TRUE);
        CRect first, second, thumb, track;
        b.bar.GetItemRect(&first, &second, &thumb, &track);
        const auto along = [&](const CRect& r) {
            return c.vertical ? std::make_pair((int)r.top, (int)r.bottom) : std::make_pair((int)r.left, (int)r.right);
        };
        EXPECT_EQ(along(first), std::make_pair(0, 15));
        EXPECT_EQ(along(second), std::make_pair(c.length - 15, c.length));
        EXPECT_EQ(along(track), std::make_pair(15, c.length - 15));
        EXPECT_EQ(along(thumb), std::make_pair(c.thumbStart, c.thumbEnd));

        const int grip = (c.thumbStart + c.thumbEnd) / 2;
        b.Down(grip);
        EXPECT_EQ(b.bar.m_nHit, UI_SB_HIT_THUMB);
        if (c.length == 250) {
            b.Move(grip + 1);  // a pixel is less than one step here: no message
            EXPECT_EQ(b.bar.GetTrackPos(), 45);
        }
        b.Move(grip + 20);
        EXPECT_EQ(b.bar.GetTrackPos(), c.dragged);
        EXPECT_EQ(b.bar.GetScrollPos(), 45);  // the parent here does not follow the drag
        b.Up(grip + 20);
        std::vector<CScrollParent::Event> expected = {{WM_HSCROLL, SB_THUMBTRACK, 45, b.bar.m_hWnd}};
        if (c.dragged != 45) expected.push_back({WM_HSCROLL, SB_THUMBTRACK, c.dragged, b.bar.m_hWnd});
        expected.push_back({WM_HSCROLL, SB_THUMBPOSITION, c.dragged, b.bar.m_hWnd});
        expected.push_back({WM_HSCROLL, SB_ENDSCROLL, 0, b.bar.m_hWnd});
        ASSERT_EQ(b.parent.events.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(b.parent.events[i].msg, (UINT)(c.vertical ? WM_VSCROLL : WM_HSCROLL)) << i;
            EXPECT_EQ(b.parent.events[i].code, expected[i].code) << i;
            EXPECT_EQ(b.parent.events[i].pos, expected[i].pos) << i;
            EXPECT_EQ(b.parent.events[i].from, b.bar.m_hWnd) << i;
        }
        EXPECT_EQ(b.bar.GetTrackPos(), 45);  // back to the position after the release
        EXPECT_EQ(b.bar.m_nHit, UI_SB_HIT_NONE);
        EXPECT_NE(::GetCapture(), b.bar.m_hWnd);
    }
}

namespace {

// What a thread timer of the test's own does when it goes off (once).
std::function<void()> g_onReferenceTimer;

void CALLBACK ReferenceTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (g_onReferenceTimer) g_onReferenceTimer();
    g_onReferenceTimer = nullptr;
}

}  // namespace

TEST(ScrollBar, HeldArrowRepeatsByTimer)
{
    Bar b(200);
    b.parent.applyTo = &b.bar;
    // The first repeat waits 500 ms. A quarter-second timer of the test's own, set before the press, goes off
    // before it: the system hands out timer messages in the order their times come, so the look it takes then
    // sees no repeat, however slow the machine is.
    bool quarter = false;
    size_t atQuarter = 0;
    g_onReferenceTimer = [&] {
        quarter = true;
        atQuarter = b.parent.events.size();
    };
    ASSERT_NE(::SetTimer(nullptr, 0, 250, &ReferenceTimer), 0u);
    b.Down(195);
    EXPECT_EQ(b.parent.Codes(), std::vector<int>({SB_LINEDOWN}));
    EXPECT_EQ(b.bar.m_nHit, UI_SB_HIT_SECOND);
    EXPECT_EQ(b.bar.m_nTimer, 101u);
    EXPECT_EQ(::GetCapture(), b.bar.m_hWnd);
    EXPECT_EQ(b.bar.GetScrollPos(), 1);

    ASSERT_TRUE(WaitUntil("the test's quarter-second timer", [&] { return quarter; }));
    EXPECT_EQ(atQuarter, 1u) << "the press repeated within a quarter of a second";

    // Each timer message repeats the press once; after the first the timer runs every 30 ms, and the repeats go
    // on by themselves.
    const size_t before = b.parent.events.size();
    b.Tick();
    EXPECT_EQ(b.parent.Codes(), std::vector<int>(before + 1, SB_LINEDOWN));
    EXPECT_TRUE(WaitUntil(
        "three more repeats of the held arrow", [&] { return b.parent.events.size() >= before + 4; },
        [&] { return std::to_string(b.parent.events.size()) + " scroll messages"; }));
    const size_t repeats = b.parent.events.size();

    b.Up(195);
    EXPECT_EQ(b.parent.events.size(), repeats + 1);
    EXPECT_EQ(b.parent.events.back().code, SB_ENDSCROLL);
    EXPECT_EQ(b.bar.m_nTimer, 0u);
    EXPECT_NE(::GetCapture(), b.bar.m_hWnd);
    b.Tick();  // a late timer message after the release does nothing
    EXPECT_EQ(b.parent.events.size(), repeats + 1);
    EXPECT_EQ(b.bar.GetScrollPos(), (int)repeats);

    // The first arrow scrolls back.
    b.parent.events.clear();
    b.Down(3);
    b.Up(3);
    EXPECT_EQ(b.parent.Codes(), std::vector<int>({SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(b.bar.GetScrollPos(), (int)repeats - 1);
}

// Paging repeats until the thumb comes under the held point, then only waits for the release.
TEST(ScrollBar, HeldTrackPagesUntilTheThumbReachesThePoint)
{
    Bar b(250);  // thumb 15 + pos * 2 .. + 40
    b.parent.applyTo = &b.bar;
    b.Down(150);
    EXPECT_EQ(b.bar.m_nHit, UI_SB_HIT_TRACK);
    for (int i = 0; i < 10; ++i) b.Tick();
    b.Up(150);
    const std::vector<int> codes = b.parent.Codes();
    // From 0 to 50 by pages: the thumb of position 50 (115..155) holds the point 150.
    EXPECT_EQ(codes, std::vector<int>({SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(b.bar.GetScrollPos(), 50);

    b.parent.events.clear();
    b.Down(20);  // before the thumb
    b.Up(20);
    EXPECT_EQ(b.parent.Codes(), std::vector<int>({SB_PAGEUP, SB_ENDSCROLL}));
    EXPECT_EQ(b.bar.GetScrollPos(), 40);
}

// However the press ends without its release reaching the bar, the repeat stops there: later ticks neither
// scroll nor take the capture back, and the parent hears the end of the scrolling once.
TEST(ScrollBar, APressThatLostItsReleaseStopsRepeating)
{
    const int kReleaseDelivered = kButtonUpElsewhere + 1;
    struct Case
    {
        const char* name;
        bool inHandler;  // the loss happens while the parent handles the first scroll message
        int way;         // a LostRelease, or kReleaseDelivered: a modal loop the parent runs delivers the release
    } cases[] = {{"another window takes the capture", false, kCaptureTaken},
                 {"the capture is released", false, kCaptureReleased},
                 {"the button goes up elsewhere", false, kButtonUpElsewhere},
                 {"a box the handler opens takes the capture", true, kCaptureTaken},
                 {"the handler's modal loop delivers the release", true, kReleaseDelivered}};
    for (const Case& c : cases) {
        Bar b(200);
        CTestParent other;
        other.CreateTop(100, 100);
        auto lose = [&]() {
            if (c.way == kReleaseDelivered) b.Up(195);
            else LoseRelease((LostRelease)c.way, other, b.button);
        };
        bool lost = false;
        if (c.inHandler)
            b.parent.onScroll = [&](int code) {
                if (code != SB_LINEDOWN || lost) return;
                lost = true;
                lose();
            };
        b.Down(195);
        if (!c.inHandler) {
            b.Tick();  // one repeat while the press lasts
            lose();
        }
        const size_t before = b.parent.events.size();
        for (int i = 0; i < 5; ++i) b.Tick();
        PumpMessages();
        const std::vector<int> codes = b.parent.Codes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), SB_LINEDOWN), c.inHandler ? 1 : 2) << c.name;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), SB_ENDSCROLL), 1) << c.name;
        EXPECT_LE(b.parent.events.size(), before + 1) << c.name;
        EXPECT_NE(::GetCapture(), b.bar.m_hWnd) << c.name;
        if (c.way == kCaptureTaken) {
            EXPECT_EQ(::GetCapture(), other.m_hWnd) << c.name;
        }
        EXPECT_EQ(b.bar.m_nTimer, 0u) << c.name;
        EXPECT_EQ(b.bar.m_nHit, UI_SB_HIT_NONE) << c.name;
        ::ReleaseCapture();
        other.DestroyWindow();
    }
}

TEST(ScrollBar, NothingToScrollIgnoresClicks)
{
    UseFlatSkins();
    Bar b(200, FALSE, 99, 100);
    b.Down(195);
    b.Down(100);
    EXPECT_EQ(b.bar.m_nHit, UI_SB_HIT_NONE);
    EXPECT_TRUE(b.parent.events.empty());
    EXPECT_NE(::GetCapture(), b.bar.m_hWnd);
    b.Up(100);
    EXPECT_EQ(b.parent.Codes(), std::vector<int>({SB_ENDSCROLL}));
    b.Paint();
    for (int x : {0, 5, 100, 199}) EXPECT_EQ(b.At(x), kNothing[0]) << x;
    b.bar.EnableWindow(FALSE);
    b.Paint();
    EXPECT_EQ(b.At(100), kNothing[3]);
    UseRealSkins();
}

TEST(ScrollBar, FacesByPixel)
{
    UseFlatSkins();
    for (BOOL vertical : {FALSE, TRUE}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        Bar b(250, vertical);
        b.bar.SetScrollPos(45, FALSE);  // thumb 105..145, drawn from 103 to 147
        b.Paint();
        EXPECT_EQ(b.At(2), kArrow1[0]);
        EXPECT_EQ(b.At(28), kArrow1[0]);
        EXPECT_EQ(b.At(40), kTrack);
        EXPECT_EQ(b.At(102), kTrack);
        EXPECT_EQ(b.At(103), kCapStart[0]);
        EXPECT_EQ(b.At(112), kCapStart[0]);
        EXPECT_EQ(b.At(113), kTile[0]);
        EXPECT_EQ(b.At(136), kTile[0]);
        EXPECT_EQ(b.At(137), kCapEnd[0]);
        EXPECT_EQ(b.At(146), kCapEnd[0]);
        EXPECT_EQ(b.At(147), kTrack);
        EXPECT_EQ(b.At(221), kArrow2[0]);
        EXPECT_EQ(b.At(249), kArrow2[0]);
        EXPECT_EQ(b.At(120, 0), kTile[0]);
        EXPECT_EQ(b.At(120, 14), kTile[0]);

        // Held parts use the pressed column.
        b.Down(248);
        EXPECT_EQ(b.At(240), kArrow2[1]);
        EXPECT_EQ(b.At(5), kArrow1[0]);
        b.Up(248);
        b.Down(3);
        EXPECT_EQ(b.At(5), kArrow1[1]);
        b.Up(3);
        b.Down(120);
        EXPECT_EQ(b.At(110), kCapStart[1]);
        EXPECT_EQ(b.At(120), kTile[1]);
        EXPECT_EQ(b.At(140), kCapEnd[1]);
        b.Up(120);
        EXPECT_EQ(b.At(120), kTile[0]);

        // Disabled: disabled arrows and track, no thumb.
        b.bar.EnableWindow(FALSE);
        b.Paint();
        EXPECT_EQ(b.At(5), kArrow1[3]);
        EXPECT_EQ(b.At(240), kArrow2[3]);
        EXPECT_EQ(b.At(120), kTrackDisabled);
    }
    UseRealSkins();
}

// The real skins: what the bar shows on screen are the skin's own cells.
TEST(ScrollBar, RealSkinOnScreen)
{
    UseRealSkins();
    Bar b(250);
    ASSERT_FALSE(CUScrollBar::sm_sfImgH.IsEmpty());
    ASSERT_EQ(CUScrollBar::sm_sfImgH.GetWidth(), 120);
    ASSERT_EQ(CUScrollBar::sm_sfImgH.GetHeight(), 75);
    b.bar.SetScrollPos(0, TRUE);
    PumpMessages();
    const CTbImage shot = CaptureWindow(b.bar.m_hWnd);
    const CTbImage& skin = CUScrollBar::sm_sfImgH;
    for (int y : {0, 7, 14}) {
        EXPECT_EQ(Rgb(PixelAt(shot, 3, y)), Rgb(PixelAt(skin, 3, y))) << y;          // first arrow
        EXPECT_EQ(Rgb(PixelAt(shot, 244, y)), Rgb(PixelAt(skin, 24, 15 + y))) << y;  // second arrow's end
        EXPECT_EQ(Rgb(PixelAt(shot, 200, y)), Rgb(PixelAt(skin, 29, y))) << y;       // the track slice
    }
    Bar v(250, TRUE);
    v.bar.SetScrollPos(0, TRUE);
    PumpMessages();
    const CTbImage vshot = CaptureWindow(v.bar.m_hWnd);
    const CTbImage& vskin = CUScrollBar::sm_sfImgV;
    for (int x : {0, 7, 14}) EXPECT_EQ(Rgb(PixelAt(vshot, x, 200)), Rgb(PixelAt(vskin, x, 29))) << x;
}

TEST(ScrollBar, EngineRegistersTheClassForTemplates)
{
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(GetUIEngine()->GetInstance(), "TembraScrollBar", &wc));
    EXPECT_EQ(wc.style, (UINT)(CS_VREDRAW | CS_HREDRAW | CS_PARENTDC | CS_GLOBALCLASS));
    EXPECT_TRUE(CUScrollBar::RegisterWindowClass());  // already there: nothing to do

    // A dialog item of the class, subclassed: set up once, 15 pixels thick with its border.
    CTestTemplate t("bars", 200, 100);
    t.Control(300, 0, "TembraScrollBar", "", WS_BORDER | SBS_VERT, 10, 10, 20, 60);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    CUScrollBar bar;
    ASSERT_TRUE(bar.SubclassDlgItem(300, &dlg));
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 15);
    EXPECT_TRUE(bar.GetExStyle() & WS_EX_CLIENTEDGE);
    dlg.DestroyWindow();

    // A class that cannot be registered raises the resource exception (the engine's start-up catches it).
    const std::string tooLong(300, 'x');
    BOOL thrown = FALSE;
    try {
        RegisterControlClass(tooLong.c_str());
    } catch (CException* e) {
        thrown = TRUE;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}
