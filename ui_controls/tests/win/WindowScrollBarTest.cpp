// WindowScrollBarTest.cpp - CUWindowScrollBar over a window's own scroll bars: where the bars lie, the
// skin painted over them, clicks on arrows and track, the dragged thumb (also on a bar too short to carry
// the range), the owner's other non-client clicks left alone, copies, and the library's own owners (the image
// view, the bar list box) ending a press whose capture another window took.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UBarListBox.h"
#include "UImgView.h"
#include "UScrollFace.h"
#include "UWindowScrollBar.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

// A window with both standard bars that relays its non-client messages to the skinned bars, records their
// scroll messages and scrolls as a program would.
class CBarOwner : public CWnd
{
public:
    struct Event
    {
        UINT msg;
        int code, pos;
        LPARAM from;
    };
    CTestMouseButton button;  // held unless a test lets it go
    CUWindowScrollBar vbar, hbar;
    std::vector<Event> events;

    BOOL CreateOwner(int width, int height)
    {
        const CString cls =
            AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
        if (!CreateEx(0, cls, "owner", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL,
                      CRect(60, 60, 60 + width, 60 + height), nullptr, 0))
            return FALSE;
        for (int bar : {SB_VERT, SB_HORZ}) {
            SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 0, 0};
            ::SetScrollInfo(m_hWnd, bar, &info, FALSE);
        }
        vbar.Set(m_hWnd, TRUE);
        hbar.Set(m_hWnd, FALSE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        return TRUE;
    }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Event& e : events) codes.push_back(e.code);
        return codes;
    }
    CPoint OnVBar(int along) const
    {
        RECT bar;
        vbar.GetBarRect(&bar);
        return CPoint((bar.left + bar.right) / 2, bar.top + along);
    }
    LRESULT Send(UINT msg, CPoint screen) { return SendMessage(msg, HTVSCROLL, MAKELPARAM(screen.x, screen.y)); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_NCPAINT: {
            const LRESULT r = CWnd::WindowProc(msg, wParam, lParam);
            vbar.RelayMessage(msg, wParam, lParam);
            hbar.RelayMessage(msg, wParam, lParam);
            return r;
        }
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCMOUSEMOVE:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (vbar.RelayMessage(msg, wParam, lParam) || hbar.RelayMessage(msg, wParam, lParam)) return 0;
            break;
        case WM_CAPTURECHANGED:
            vbar.RelayMessage(msg, wParam, lParam);
            hbar.RelayMessage(msg, wParam, lParam);
            break;
        case WM_VSCROLL:
        case WM_HSCROLL: {
            const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ, code = LOWORD(wParam);
            events.push_back({msg, code, HIWORD(wParam), lParam});
            SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
            ::GetScrollInfo(m_hWnd, bar, &info);
            int pos = info.nPos;
            if (code == SB_LINEUP) pos -= 1;
            if (code == SB_LINEDOWN) pos += 1;
            if (code == SB_PAGEUP) pos -= (int)info.nPage;
            if (code == SB_PAGEDOWN) pos += (int)info.nPage;
            if (code == SB_THUMBPOSITION) pos = HIWORD(wParam);
            ::SetScrollPos(m_hWnd, bar, pos, FALSE);
            return 0;
        }
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

}  // namespace

TEST(WindowScrollBar, BarsLieAlongTheClientArea)
{
    CBarOwner owner;
    ASSERT_TRUE(owner.CreateOwner(300, 200));
    EXPECT_EQ(owner.vbar.GetSBStyle(), SB_VERT);
    EXPECT_EQ(owner.hbar.GetSBStyle(), SB_HORZ);
    CRect client;
    owner.GetClientRect(&client);
    owner.ClientToScreen(&client);
    RECT v, h;
    ASSERT_TRUE(owner.vbar.GetBarRect(&v));
    ASSERT_TRUE(owner.hbar.GetBarRect(&h));
    EXPECT_EQ(v.left, client.right);
    EXPECT_EQ(v.right - v.left, ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(v.top, client.top);
    EXPECT_EQ(v.bottom, client.bottom);
    EXPECT_EQ(h.top, client.bottom);
    EXPECT_EQ(h.bottom - h.top, ::GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(h.left, client.left);
    EXPECT_EQ(h.right, client.right);

    // The skin is painted over both: the track slice stretched across the bar.
    owner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    PumpMessages();
    const CTbImage shot = CaptureWindow(owner.m_hWnd);
    CRect window;
    owner.GetWindowRect(&window);
    const DWORD vTrack = Rgb(PixelAt(CUWindowScrollBar::sm_sfImgV, 7, 29));
    const DWORD hTrack = Rgb(PixelAt(CUWindowScrollBar::sm_sfImgH, 29, 7));
    EXPECT_EQ(Rgb(PixelAt(shot, (v.left + v.right) / 2 - window.left, v.bottom - 40 - window.top)), vTrack);
    EXPECT_EQ(Rgb(PixelAt(shot, h.right - 40 - window.left, (h.top + h.bottom) / 2 - window.top)), hTrack);
    EXPECT_EQ(owner.vbar.m_imgBack.GetWidth(), v.right - v.left);
    EXPECT_EQ(owner.vbar.m_imgBack.GetHeight(), v.bottom - v.top);

    // A copy has its own back buffer.
    CUWindowScrollBar copy(owner.vbar);
    EXPECT_EQ(copy.m_hWndOwner, owner.m_hWnd);
    EXPECT_EQ(copy.m_imgBack.GetWidth(), owner.vbar.m_imgBack.GetWidth());
    EXPECT_NE(copy.m_imgBack.GetBits(), owner.vbar.m_imgBack.GetBits());
    owner.DestroyWindow();
}

TEST(WindowScrollBar, ArrowsTrackAndOtherClicks)
{
    CBarOwner owner;
    ASSERT_TRUE(owner.CreateOwner(300, 200));
    RECT v;
    owner.vbar.GetBarRect(&v);
    const int length = v.bottom - v.top;
    EXPECT_EQ(owner.Send(WM_NCLBUTTONDOWN, owner.OnVBar(length - 2)), 0);  // relayed: the owner answers 0
    EXPECT_EQ(owner.vbar.m_nHit, UI_SB_HIT_SECOND);
    EXPECT_EQ(::GetCapture(), owner.m_hWnd);
    owner.Send(WM_NCLBUTTONUP, owner.OnVBar(length - 2));
    EXPECT_EQ(owner.Codes(), std::vector<int>({SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(owner.GetScrollPos(SB_VERT), 1);
    EXPECT_NE(::GetCapture(), owner.m_hWnd);
    for (const CBarOwner::Event& e : owner.events) {
        EXPECT_EQ(e.msg, (UINT)WM_VSCROLL);
        EXPECT_EQ(e.from, 0);
    }

    owner.events.clear();
    owner.vbar.RelayMessage(WM_NCLBUTTONDOWN, HTVSCROLL,
                            MAKELPARAM(owner.OnVBar(length - 30).x, owner.OnVBar(length - 30).y));
    owner.vbar.RelayMessage(WM_LBUTTONUP, 0, 0);  // released over the client area, mouse captured
    owner.vbar.RelayMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(owner.OnVBar(2).x, owner.OnVBar(2).y));
    owner.vbar.RelayMessage(WM_NCLBUTTONUP, HTVSCROLL, 0);
    EXPECT_EQ(owner.Codes(), std::vector<int>({SB_PAGEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(owner.GetScrollPos(SB_VERT), 10);

    // Clicks elsewhere in the frame are not the bar's: the owner's default runs.
    owner.events.clear();
    CRect window;
    owner.GetWindowRect(&window);
    EXPECT_EQ(owner.vbar.RelayMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(window.left, window.top)), 0);
    EXPECT_EQ(owner.vbar.RelayMessage(WM_NCLBUTTONUP, HTBORDER, MAKELPARAM(window.left, window.top)), 0);
    EXPECT_EQ(owner.vbar.RelayMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(window.left, window.top)), 0);
    EXPECT_EQ(owner.vbar.RelayMessage(WM_SETCURSOR, 0, 0), 0);
    EXPECT_TRUE(owner.events.empty());

    // Nothing to scroll: the standard bar's behaviour stays.
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 100, 0, 0};
    ::SetScrollInfo(owner.m_hWnd, SB_VERT, &info, FALSE);
    EXPECT_EQ(owner.vbar.RelayMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(owner.OnVBar(2).x, owner.OnVBar(2).y)),
              0);
    EXPECT_EQ(owner.vbar.m_nHit, UI_SB_HIT_NONE);
    owner.DestroyWindow();
}

// The drag carries the range over the bar less 34 pixels; a bar of that length or less leaves the track.
TEST(WindowScrollBar, ThumbDragOnLongAndShortBars)
{
    for (int height : {300, 50}) {
        SCOPED_TRACE(::testing::Message() << "owner height " << height);
        CBarOwner owner;
        ASSERT_TRUE(owner.CreateOwner(200, height));
        RECT v;
        ASSERT_TRUE(owner.vbar.GetBarRect(&v));
        const int length = v.bottom - v.top, s = ::GetSystemMetrics(SM_CYVSCROLL);
        if (height == 50) {
            // No room for a thumb: held all the same, the drag moves nothing and divides by nothing.
            ASSERT_LE(length, 34);
            owner.vbar.m_nHit = UI_SB_HIT_THUMB;
            owner.vbar.m_ptDown = CPoint(3, 1);
            owner.SetCapture();  // as the press would have
            EXPECT_EQ(owner.Send(WM_NCMOUSEMOVE, owner.OnVBar(length - 1)), 0);
            EXPECT_EQ(owner.vbar.m_nTrackPos, 0);
            owner.Send(WM_NCLBUTTONUP, owner.OnVBar(length - 1));
            EXPECT_EQ(owner.Codes(), std::vector<int>({SB_THUMBPOSITION, SB_ENDSCROLL}));
            EXPECT_EQ(owner.events[0].pos, 0);
            owner.DestroyWindow();
            continue;
        }
        const int thumbStart = s, thumbLength = (length - 2 * s) * 10 / 100;
        const int grip = thumbStart + thumbLength / 2;
        owner.Send(WM_NCLBUTTONDOWN, owner.OnVBar(grip));
        EXPECT_EQ(owner.vbar.m_nHit, UI_SB_HIT_THUMB);
        owner.Send(WM_NCMOUSEMOVE, owner.OnVBar(grip + 30));
        const int expected = std::min(90, 30 * 100 / (length - 34));
        EXPECT_EQ(owner.vbar.m_nTrackPos, expected);
        // Over the client area with the mouse captured, the drag goes on.
        CPoint inClient = owner.OnVBar(grip + 30);
        owner.ScreenToClient(&inClient);
        inClient.x -= 50;
        owner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inClient.x, inClient.y));
        EXPECT_EQ(owner.vbar.m_nTrackPos, expected);
        owner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inClient.x, inClient.y));
        ASSERT_EQ(owner.events.size(), 4u);
        EXPECT_EQ(owner.events[0].code, SB_THUMBTRACK);
        EXPECT_EQ(owner.events[0].pos, 0);
        EXPECT_EQ(owner.events[1].code, SB_THUMBTRACK);
        EXPECT_EQ(owner.events[1].pos, expected);
        EXPECT_EQ(owner.events[2].code, SB_THUMBPOSITION);
        EXPECT_EQ(owner.events[2].pos, expected);
        EXPECT_EQ(owner.events[3].code, SB_ENDSCROLL);
        EXPECT_EQ(owner.GetScrollPos(SB_VERT), expected);
        EXPECT_EQ(owner.vbar.m_nHit, UI_SB_HIT_NONE);
        owner.DestroyWindow();
    }
}

// However the press of the thumb ends without its release reaching the owner, the drag ends there: the owner
// hears the last track position and the end once, and later moves over the bar drag nothing.
TEST(WindowScrollBar, ADragThatLostItsReleaseEnds)
{
    for (const LostReleaseCase& c : kLostReleases) {
        CBarOwner owner;
        ASSERT_TRUE(owner.CreateOwner(200, 300));
        CTestParent other;
        other.CreateTop(100, 100);
        RECT v;
        ASSERT_TRUE(owner.vbar.GetBarRect(&v));
        const int s = ::GetSystemMetrics(SM_CYVSCROLL), grip = s + 5;
        owner.Send(WM_NCLBUTTONDOWN, owner.OnVBar(grip));
        owner.Send(WM_NCMOUSEMOVE, owner.OnVBar(grip + 20));
        const int track = owner.vbar.m_nTrackPos;
        ASSERT_GT(track, 0) << c.name;
        LoseRelease(c.way, other, owner.button);
        for (int along : {grip + 60, grip + 90}) owner.Send(WM_NCMOUSEMOVE, owner.OnVBar(along));
        owner.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 150));
        EXPECT_EQ(owner.Codes(), std::vector<int>({SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}))
            << c.name;
        if (owner.events.size() == 4) {
            EXPECT_EQ(owner.events[2].pos, track) << c.name;
        }
        EXPECT_EQ(owner.GetScrollPos(SB_VERT), track) << c.name;
        EXPECT_EQ(owner.vbar.m_nHit, UI_SB_HIT_NONE) << c.name;
        EXPECT_NE(::GetCapture(), owner.m_hWnd) << c.name;
        ::ReleaseCapture();
        other.DestroyWindow();
        owner.DestroyWindow();
    }
}

namespace {

// One of the library's owners of a window scroll bar, recording the vertical bar's messages it is sent.
template <class Owner> class CRecordingOwner : public Owner
{
public:
    std::vector<int> codes;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_VSCROLL) codes.push_back(LOWORD(wParam));
        return Owner::WindowProc(msg, wParam, lParam);
    }
};

const DWORD kThumbNormal = 0xFF30C040, kThumbHeld = 0xFFC03040, kBarRest = 0xFF2040A0;

// A vertical strip whose thumb parts (caps and tile) are one colour in the normal column and another in the
// pressed one; everything else is a third.
CTbImage ThumbStripV()
{
    CTbImage strip = FlatImage(60, 136, kBarRest);
    for (int y : {60, 80, 120}) {
        const int length = y == 120 ? 16 : 10;
        strip.FillRect(0, y, 15, length, kThumbNormal);
        strip.FillRect(15, y, 15, length, kThumbHeld);
    }
    return strip;
}

// The middle of the owner's vertical thumb on the screen, as the bar lays it out from the owner's position.
CPoint ThumbMiddle(HWND owner)
{
    CUWindowScrollBar probe;
    probe.Set(owner, TRUE);
    RECT bar = {};
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    if (!probe.GetBarRect(&bar) || !::GetScrollInfo(owner, SB_VERT, &info)) return CPoint(-1, -1);
    const int s = ::GetSystemMetrics(SM_CYVSCROLL), usable = bar.bottom - bar.top - 2 * s;
    const long long range = (long long)info.nMax - info.nMin + 1;
    const int start = s + (int)((info.nPos - info.nMin) * usable / range);
    const int length = (int)(usable * (long long)info.nPage / range);
    return CPoint((bar.left + bar.right) / 2, bar.top + start + length / 2);
}

// What the screen shows at a screen point of the window.
DWORD ShownAt(HWND wnd, CPoint screen)
{
    RECT window;
    ::GetWindowRect(wnd, &window);
    return Px(CaptureWindow(wnd), screen.x - window.left, screen.y - window.top);
}

}  // namespace

// The image view and the bar list box pass the loss of their capture on to their bars: when another window takes
// the capture, or it is released, while the thumb is held, the thumb is drawn let go at once and the owner hears
// the position and the end of the scroll, without waiting for a move.
TEST(WindowScrollBar, ItsOwnersLetTheThumbGoWhenTheCaptureIsLost)
{
    const CTbImage savedV = CUWindowScrollBar::sm_sfImgV;
    CUWindowScrollBar::sm_sfImgV = ThumbStripV();
    CTbImage picture = FlatImage(600, 900, 0xFF808080);
    for (const LostReleaseCase& c : kLostReleases) {
        if (c.way == kButtonUpElsewhere) continue;  // no capture change: the next move ends it (above)
        CTestParent parent, other;
        ASSERT_TRUE(parent.CreateTop(460, 300));
        ASSERT_TRUE(other.CreateTop(100, 100));
        CRecordingOwner<CUImgView> view;
        view.m_fScreenDpi = 96.0f;
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                CRect(10, 10, 230, 270), &parent, 101));
        view.SetImage(&picture);
        view.ZoomTo(1.0f, FALSE);
        CRecordingOwner<CUBarListBox> list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                CRect(250, 10, 450, 270), &parent, 102));
        for (int i = 0; i < 60; i++) list.AddString(("item " + std::to_string(i)).c_str());
        list.SetTopIndex(20);
        parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages();

        const struct
        {
            const char* name;
            CWnd* owner;
            std::vector<int>* codes;
        } owners[] = {{"image view", &view, &view.codes}, {"bar list box", &list, &list.codes}};
        for (const auto& o : owners) {
            SCOPED_TRACE(std::string(o.name) + ", " + c.name);
            CTestMouseButton button;
            const HWND wnd = o.owner->m_hWnd;
            const CPoint thumb = ThumbMiddle(wnd);
            SCROLLINFO before = {sizeof(SCROLLINFO), SIF_ALL};
            ASSERT_TRUE(::GetScrollInfo(wnd, SB_VERT, &before));
            ASSERT_GT(before.nPos, 0);
            o.codes->clear();
            o.owner->SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(thumb.x, thumb.y));
            ASSERT_EQ(::GetCapture(), wnd);
            EXPECT_EQ(ShownAt(wnd, thumb), Rgb(kThumbHeld));

            LoseRelease(c.way, other, button);
            EXPECT_EQ(*o.codes, std::vector<int>({SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
            EXPECT_EQ(ShownAt(wnd, thumb), Rgb(kThumbNormal));
            EXPECT_NE(::GetCapture(), wnd);
            EXPECT_EQ(o.owner->GetScrollPos(SB_VERT), before.nPos);
            ::ReleaseCapture();
        }
        list.DestroyWindow();
        view.DestroyWindow();
        other.DestroyWindow();
        parent.DestroyWindow();
    }
    CUWindowScrollBar::sm_sfImgV = savedV;
}
