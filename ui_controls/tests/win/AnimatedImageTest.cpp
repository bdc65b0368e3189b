// AnimatedImageTest.cpp - CUImage under Wine: loading still and animated pictures by type, the playing thread
// (frames in order, the GIF delays asked of the wait, loops, stopping from either side, no thread left
// behind), composing the frames by their disposal over either background, centring, and the click that
// notifies the parent and opens only web links.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "TbImageLoader.h"
#include "UIEngine.h"
#include "UIShell.h"
#include "UImage.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);  // what the parent paints under its controls
const std::vector<uint32_t> kMap = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF, 0, 0x808080};

// A control that records the frame each drawing shows, the waits its thread asks for and how the control's own
// waits ended; with `instant` the thread's timed waits end at once (the stop event is still honoured), so the
// animation runs without waiting for its delays.
class CTimedImage : public CUImage
{
public:
    bool instant = true;
    std::vector<unsigned> drawn;
    std::mutex lock;
    std::vector<DWORD> waits;
    std::vector<DWORD> waited;  // what the control's own waits returned
    DWORD threadId = 0;

protected:
    DWORD _WaitForStop(DWORD milliseconds) override
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            waits.push_back(milliseconds);
            threadId = ::GetCurrentThreadId();
        }
        if (instant && milliseconds != INFINITE) return ::WaitForSingleObject(m_hStopEvent, 0);
        const DWORD result = CUImage::_WaitForStop(milliseconds);
        std::lock_guard<std::mutex> hold(lock);
        waited.push_back(result);
        return result;
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_UI_IMGDRAWFRAME) drawn.push_back(GetCurrentFrame());
        return CUImage::DefWindowProc(message, wParam, lParam);
    }
};

struct Rig
{
    CTestParent parent{kBack};
    CTimedImage image;
    CTestDir dir;

    explicit Rig(CRect rc = CRect(10, 10, 110, 60), DWORD style = 0)
    {
        parent.CreateTop();
        image.Create("", WS_CHILD | WS_VISIBLE | style, rc, &parent, 301);
    }
    // A GIF of three frames over a 4 x 2 screen with the given delays.
    std::string ThreeFrames(int d0, int d1, int d2)
    {
        // Disposal 1 makes every frame carry its own control extension, a delay of 0 included.
        const std::string path = dir.Path("three.gif");
        MakeGif(path, 4, 2, kMap, 5,
                {{0, 0, 4, 2, Bytes(8, 0), -1, false, d0, 1},
                 {0, 0, 4, 2, Bytes(8, 1), -1, false, d1, 1},
                 {0, 0, 4, 2, Bytes(8, 2), -1, false, d2, 1}});
        return path;
    }
    // Lets the thread run until it has stopped.
    testing::AssertionResult PumpUntilStopped()
    {
        return WaitUntil("the animation to end", [this] { return !image.IsPlaying(); });
    }
};

// Whether the thread with this id has ended.
bool ThreadEnded(DWORD id)
{
    HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, id);
    if (!thread) return true;
    const bool ended = ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    return ended;
}

}  // namespace

TEST(AnimatedImage, LoadsStillAndAnimatedPicturesByType)
{
    Rig rig;
    const std::string gif = rig.ThreeFrames(1, 1, 1);
    CTbImage picture;
    MakePicture(picture, 7, 5, false);
    const std::string png = rig.dir.Path("still.png"), jpg = rig.dir.Path("still.jpg");
    ASSERT_TRUE(SaveImageFile(png.c_str(), &picture, 0, TB_FORMAT_NONE));
    ASSERT_TRUE(SaveImageFile(jpg.c_str(), &picture, 90, TB_FORMAT_NONE));
    ASSERT_TRUE(::CopyFileA(gif.c_str(), rig.dir.Path("animation.bin").c_str(), FALSE));
    const struct
    {
        std::string path;
        const char* type;
        BOOL result;
        int frames, width, height;
    } cases[] = {
        {gif, nullptr, 3, 3, 4, 2}, {rig.dir.Path("animation.bin"), "gif", 3, 3, 4, 2},
        {gif, "TIFF", 0, 0, 0, 0},  {png, nullptr, 1, 1, 7, 5},
        {jpg, "jpeg", 1, 1, 7, 5},  {jpg, "JPG", 1, 1, 7, 5},
        {png, "jpg", 0, 0, 0, 0},   {rig.dir.Path("missing.gif"), nullptr, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        rig.image.SetImage(picture);  // something to release first
        EXPECT_EQ(rig.image.LoadFile(c.path.c_str(), c.type), c.result) << c.path << " " << (c.type ? c.type : "");
        EXPECT_EQ(rig.image.GetFrameSize(), c.frames) << c.path;
        EXPECT_EQ(rig.image.IsEmpty(), c.frames == 0) << c.path;
        EXPECT_EQ(rig.image.GetImageWidth(), c.width) << c.path;
        EXPECT_EQ(rig.image.GetImageHeight(), c.height) << c.path;
    }
    EXPECT_FALSE(rig.image.LoadFile(nullptr, "GIF"));

    // A still picture is one frame that never animates.
    EXPECT_TRUE(rig.image.SetImage(picture));
    ASSERT_EQ(rig.image.GetFrameSize(), 1);
    EXPECT_EQ(rig.image.m_frames[0].m_nDelay, -1);
    EXPECT_EQ(rig.image.m_frames[0].m_nDisposal, 2);
    EXPECT_TRUE(SamePixels(rig.image.m_frames[0].m_image, picture));
    EXPECT_FALSE(rig.image.Play(0, 0));
}

TEST(AnimatedImage, SetImageTakesOneOfItsOwnFrames)
{
    Rig rig(CRect(10, 10, 14, 12));  // the client area is the 4 x 2 screen
    const std::string gif = rig.ThreeFrames(1, 1, 1);
    CTbImage still = FlatImage(4, 2, 0xFF336699);
    // The second frame of an animation (all index 1, green), and the frame of a still picture.
    const struct
    {
        const char* name;
        bool animation;
        unsigned frame;
        DWORD colour;
    } cases[] = {{"animation", true, 1, 0x00FF00}, {"still", false, 0, 0x336699}};
    for (const auto& c : cases) {
        if (c.animation) ASSERT_EQ(rig.image.LoadFile(gif.c_str(), nullptr), 3) << c.name;
        else rig.image.SetImage(still);
        const CTbImage expected = rig.image.m_frames[c.frame].m_image;
        EXPECT_TRUE(rig.image.SetImage(rig.image.m_frames[c.frame].m_image)) << c.name;
        ASSERT_EQ(rig.image.GetFrameSize(), 1) << c.name;
        EXPECT_TRUE(SamePixels(rig.image.m_frames[0].m_image, expected)) << c.name;
        EXPECT_EQ(rig.image.GetImageWidth(), 4) << c.name;
        EXPECT_EQ(rig.image.GetImageHeight(), 2) << c.name;
        rig.image.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const CTbImage shot = CaptureWindow(rig.image.m_hWnd);
        EXPECT_EQ(Px(shot, 0, 0), c.colour) << c.name;
        EXPECT_EQ(Px(shot, 3, 1), c.colour) << c.name;
    }
}

TEST(AnimatedImage, PlaysEachFrameForItsDelayAndStopsAfterItsLoops)
{
    Rig rig;
    ASSERT_EQ(rig.image.LoadFile(rig.ThreeFrames(7, 0, 25).c_str(), nullptr), 3);
    ASSERT_TRUE(rig.image.Play(0, 1));
    EXPECT_TRUE(rig.image.IsPlaying());
    EXPECT_FALSE(rig.image.Play(0, 1));  // already playing
    ASSERT_TRUE(rig.PumpUntilStopped());
    // Frames 0, 1 and 2, then the first once more; the waits are the delays in milliseconds, then the wait for
    // the stop that the posted WM_UI_IMGSTOP gives.
    EXPECT_EQ(rig.image.drawn, (std::vector<unsigned>{0, 1, 2, 0}));
    EXPECT_EQ(rig.image.waits, (std::vector<DWORD>{70, 0, 250, INFINITE}));
    EXPECT_EQ(rig.image.GetCurrentFrame(), 0u);
    EXPECT_EQ(rig.image.m_nLoopCount, 1);
    EXPECT_EQ(rig.image.m_pThread, nullptr);
    EXPECT_EQ(rig.image.m_hStopEvent, nullptr);
    EXPECT_TRUE(ThreadEnded(rig.image.threadId));

    // Two loops, starting past the end: the last frame first.
    rig.image.drawn.clear();
    rig.image.waits.clear();
    ASSERT_TRUE(rig.image.Play(5, 2));
    ASSERT_TRUE(rig.PumpUntilStopped());
    EXPECT_EQ(rig.image.drawn, (std::vector<unsigned>{2, 0, 1, 2, 0}));
    EXPECT_EQ(rig.image.m_nLoopCount, 2);
}

TEST(AnimatedImage, StopsFromEitherSideAndOnDestroyWithoutLeavingItsThread)
{
    Rig rig;
    rig.image.instant = false;  // each frame waits its delay: the thread is inside a wait when stopped
    ASSERT_EQ(rig.image.LoadFile(rig.ThreeFrames(50, 50, 50).c_str(), nullptr), 3);
    EXPECT_FALSE(rig.image.Stop());

    // The control's own messages.
    rig.image.SendMessage(WM_UI_IMGPLAY);
    EXPECT_TRUE(rig.image.IsPlaying());
    EXPECT_EQ(rig.image.m_nLoopLimit, 0u);
    PumpMessages();
    EXPECT_TRUE(rig.image.SendMessage(WM_UI_IMGSTOP));
    EXPECT_FALSE(rig.image.IsPlaying());
    EXPECT_TRUE(ThreadEnded(rig.image.threadId));

    // Stop while the thread waits in a drawing it sent: Stop answers the drawing and returns.
    rig.image.instant = true;
    rig.image.drawn.clear();
    ASSERT_TRUE(rig.image.Play(1, 0));
    EXPECT_TRUE(rig.image.Stop());
    EXPECT_FALSE(rig.image.IsPlaying());
    EXPECT_FALSE(rig.image.drawn.empty());
    EXPECT_EQ(rig.image.drawn[0], 1u);
    EXPECT_TRUE(ThreadEnded(rig.image.threadId));

    // A new picture stops the animation; so does destroying the window.
    ASSERT_TRUE(rig.image.Play(0, 0));
    CTbImage still = FlatImage(3, 3, 0xFF00FF00);
    rig.image.SetImage(still);
    EXPECT_FALSE(rig.image.IsPlaying());
    ASSERT_EQ(rig.image.LoadFile(rig.ThreeFrames(1, 1, 1).c_str(), nullptr), 3);
    ASSERT_TRUE(rig.image.Play(0, 0));
    PumpMessages();
    rig.image.DestroyWindow();
    EXPECT_FALSE(rig.image.IsPlaying());
    EXPECT_TRUE(ThreadEnded(rig.image.threadId));
    EXPECT_FALSE(rig.image.Play(0, 0));  // no window
}

// The delays are the system's timed waits on the stop event: each of the three ended on its time-out, which the
// system gives only once the time has passed, and the next frame came only then.
TEST(AnimatedImage, WaitsTheGifDelaysInRealTime)
{
    Rig rig;
    rig.image.instant = false;
    ASSERT_EQ(rig.image.LoadFile(rig.ThreeFrames(3, 3, 3).c_str(), nullptr), 3);
    ASSERT_TRUE(rig.image.Play(0, 1));
    ASSERT_TRUE(rig.PumpUntilStopped());
    EXPECT_EQ(rig.image.drawn, (std::vector<unsigned>{0, 1, 2, 0}));
    ASSERT_GE(rig.image.waits.size(), 3u);
    EXPECT_EQ(std::vector<DWORD>(rig.image.waits.begin(), rig.image.waits.begin() + 3),
              (std::vector<DWORD>{30, 30, 30}));
    ASSERT_GE(rig.image.waited.size(), 3u);
    EXPECT_EQ(std::vector<DWORD>(rig.image.waited.begin(), rig.image.waited.begin() + 3),
              (std::vector<DWORD>{WAIT_TIMEOUT, WAIT_TIMEOUT, WAIT_TIMEOUT}));
}

TEST(AnimatedImage, ComposesFramesByDisposalOverItsBackground)
{
    Rig rig(CRect(10, 10, 14, 12));  // the client area is the 4 x 2 screen
    // 0: red everywhere. 1 (keep): green at (1, 0), the rest transparent (index 7). 2 (background first):
    // blue at (2, 1). 3 (undone afterwards): yellow at (3, 0). 4 (keep): cyan at (0, 0).
    const std::string path = rig.dir.Path("disposal.gif");
    ASSERT_TRUE(MakeGif(path, 4, 2, kMap, 5,
                        {{0, 0, 4, 2, Bytes(8, 0), -1, false, 1, 0},
                         {0, 0, 4, 2, {7, 1, 7, 7, 7, 7, 7, 7}, 7, false, 1, 1},
                         {2, 1, 1, 1, {2}, -1, false, 1, 2},
                         {3, 0, 1, 1, {3}, -1, false, 1, 3},
                         {0, 0, 1, 1, {4}, -1, false, 1, 1}}));
    ASSERT_EQ(rig.image.LoadFile(path.c_str(), nullptr), 5);
    rig.image.SetBackground(RGB(0xFF, 0xFF, 0xFF), 2, FALSE);
    const DWORD R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, Y = 0xFFFF00, C = 0x00FFFF, W = 0xFFFFFF;
    const struct
    {
        unsigned frame;
        DWORD row0[4], row1[4];
    } steps[] = {
        {0, {R, R, R, R}, {R, R, R, R}}, {1, {R, G, R, R}, {R, R, R, R}}, {2, {W, W, W, W}, {W, W, B, W}},
        {3, {W, W, W, Y}, {W, W, B, W}}, {4, {C, W, W, W}, {W, W, B, W}},
    };
    for (const auto& s : steps) {
        rig.image.m_nCurFrame = s.frame;
        rig.image.SendMessage(WM_UI_IMGDRAWFRAME);
        const CTbImage& back = rig.image.m_imgBack;
        ASSERT_EQ(back.GetWidth(), 4);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Px(back, x, 0), s.row0[x]) << "frame " << s.frame << " x " << x;
            EXPECT_EQ(Px(back, x, 1), s.row1[x]) << "frame " << s.frame << " x " << x;
        }
    }
    // What the buffer holds is what the window shows.
    const CTbImage shot = CaptureWindow(rig.image.m_hWnd);
    EXPECT_EQ(Px(shot, 0, 0), C);
    EXPECT_EQ(Px(shot, 2, 1), B);
}

TEST(AnimatedImage, TransparentPixelsShowTheParentAndCentringPlacesThePicture)
{
    Rig rig(CRect(10, 10, 18, 14), SS_CENTERIMAGE);  // 8 x 4 around a 4 x 2 picture
    const std::string path = rig.dir.Path("hole.gif");
    ASSERT_TRUE(MakeGif(path, 4, 2, kMap, 5, {{0, 0, 4, 2, {0, 0, 0, 0, 0, 7, 0, 0}, 7}}));
    ASSERT_EQ(rig.image.LoadFile(path.c_str(), nullptr), 1);
    rig.image.SetBackground(0, 1, FALSE);
    rig.image.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CTbImage& back = rig.image.m_imgBack;
    ASSERT_EQ(back.GetWidth(), 8);
    EXPECT_EQ(Px(back, 0, 0), ArgbOf(kBack));
    EXPECT_EQ(Px(back, 2, 1), 0xFF0000u);
    EXPECT_EQ(Px(back, 3, 2), ArgbOf(kBack));  // the transparent pixel
    EXPECT_EQ(Px(back, 5, 2), 0xFF0000u);
    EXPECT_EQ(Px(back, 7, 3), ArgbOf(kBack));

    // Without frames the control shows its colour, or the parent in mode 1.
    rig.image.ReleaseImage();
    rig.image.SetBackground(RGB(0x11, 0x22, 0x33), 2, TRUE);
    rig.image.UpdateWindow();
    EXPECT_EQ(Px(CaptureWindow(rig.image.m_hWnd), 1, 1), ArgbOf(RGB(0x11, 0x22, 0x33)));
    rig.image.SetBackground(RGB(0x11, 0x22, 0x33), 1, TRUE);
    rig.image.UpdateWindow();
    EXPECT_EQ(Px(CaptureWindow(rig.image.m_hWnd), 1, 1), ArgbOf(kBack));
    COLORREF colour = 0;
    int mode = 0;
    rig.image.GetBackground(colour, mode);
    EXPECT_EQ(colour, RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(mode, 1);
    rig.image.SetBackground(colour, 7, FALSE);
    rig.image.GetBackground(colour, mode);
    EXPECT_EQ(mode, 2);
}

namespace {

std::vector<std::string> g_opened;

BOOL RecordOpen(HWND, const char* target, int)
{
    g_opened.push_back(target);
    return TRUE;
}

}  // namespace

TEST(AnimatedImage, AClickNotifiesTheParentOnceAndOpensOnlyWebLinks)
{
    const UIShellOpenSink previous = SetUIShellOpenSink(&RecordOpen);
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {{"https://example.com/pellucine", true},
                 {"HTTP://example.com", true},
                 {"C:\\Windows\\notepad.exe", false},
                 {"file:///C:/Windows/notepad.exe", false},
                 {"", false},
                 {nullptr, false}};
    for (const auto& c : cases) {
        Rig rig;
        g_opened.clear();
        rig.image.SetURL(c.url);
        rig.image.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(::GetCapture(), rig.image.m_hWnd);
        rig.image.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(::GetCapture(), nullptr);
        PumpMessages();
        EXPECT_EQ(g_opened.size(), c.opened ? 1u : 0u) << (c.url ? c.url : "null");
        if (c.opened && !g_opened.empty()) {
            EXPECT_EQ(g_opened[0], c.url);
        }
        ASSERT_EQ(rig.parent.m_commands.size(), 1u) << (c.url ? c.url : "null");
        EXPECT_EQ(rig.parent.m_commands[0].id, 301);
        EXPECT_EQ(rig.parent.m_commands[0].code, 0);

        // A release outside the control neither opens nor notifies; over a link the cursor is the hand.
        rig.image.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        rig.image.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
        PumpMessages();
        EXPECT_EQ(rig.parent.m_commands.size(), 1u);
        rig.image.SendMessage(WM_SETCURSOR, (WPARAM)rig.image.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        if (c.url && *c.url) {
            EXPECT_EQ(::GetCursor(), GetUIEngine()->m_hHandCursor);
        }
    }
    SetUIShellOpenSink(previous);
}

TEST(AnimatedImage, SetUpFixSizeAndTooltip)
{
    Rig rig(CRect(10, 10, 110, 60), SS_NOPREFIX | WS_BORDER);
    EXPECT_TRUE(rig.image.GetStyle() & SS_NOTIFY);
    EXPECT_FALSE(rig.image.GetStyle() & SS_NOPREFIX);
    EXPECT_TRUE(rig.image.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(rig.image.GetFont()->m_hObject, GetUIEngine()->m_fontNormal12.m_hObject);
    CTbImage picture = FlatImage(30, 20, 0xFF336699);
    rig.image.SetImage(picture);
    const CRect fit = rig.image.FixSize(TRUE);
    CRect client, window;
    rig.image.GetClientRect(&client);
    rig.image.GetWindowRect(&window);
    rig.parent.ScreenToClient(&window);
    EXPECT_EQ(client.Size(), CSize(30, 20));
    EXPECT_EQ(fit, window);
    rig.image.SetTooltipText("Animation", TRUE);
    EXPECT_EQ(ToolText(rig.image.m_tooltip, rig.image), "Animation");

    CUImage windowless;
    EXPECT_TRUE(windowless.FixSize(TRUE).IsRectNull());
}
