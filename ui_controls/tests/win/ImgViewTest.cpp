// ImgViewTest.cpp - CUImgView under Wine, driven by calls and messages: the zoom table, fitting and print
// size on a table of picture and window sizes (the shown rectangle worked out by hand and read back from the
// window), scroll limits and notifications, painting against the image core's scaled copy and blend,
// ScrollDC repainting only the uncovered strip, each mouse tool, the cursors, the context menu's items,
// copy and paste through the clipboard, snapshots, cut and the empty view.
#include <gtest/gtest.h>

#include <afxres.h>

#include <cmath>
#include <string>
#include <vector>

#include "SarnetResource.h"
#include "TbGdi.h"
#include "UIEngine.h"
#include "UImgView.h"
#include "UWindowScrollBar.h"
#include "UiTestWindows.h"
#include "WindowShot.h"

using namespace Tembra;

namespace {

const UINT kViewId = 113;

// A picture whose every pixel names its own position (x in red and the high nibble of green, y in blue and
// the low nibble of green), so that what the window shows can be traced back to the source pixel.
CTbImage CodedImage(int w, int h, double dpi = 72.0)
{
    CTbImage img;
    img.CreateEmpty(w, h, dpi, TRUE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixelRaw(x, y,
                            0xFF000000u | (DWORD)(x & 0xFF) << 16 | (DWORD)((x >> 8) & 0xF) << 12 |
                                (DWORD)((y >> 8) & 0xF) << 8 | (DWORD)(y & 0xFF));
    return img;
}

CPoint Decode(DWORD argb)
{
    return CPoint((int)((argb >> 16) & 0xFF) | (int)((argb >> 12) & 0xF) << 8,
                  (int)(argb & 0xFF) | (int)((argb >> 8) & 0xF) << 8);
}

struct Rig
{
    CTestParent parent;
    CUImgView view;

    explicit Rig(int cw = 400, int ch = 300, BOOL create = TRUE)
    {
        if (GetUIEngine()->m_strResFolder.IsEmpty()) GetUIEngine()->Initialize("en-US");
        view.m_fScreenDpi = 96.0f;
        if (create && parent.CreateTop(cw + 40, ch + 40))
            view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 20, 20 + cw, 20 + ch), &parent, kViewId);
    }
    CTbImage Shot()
    {
        view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();
        return CaptureWindow(view.m_hWnd);
    }
    int ScrollNotices()
    {
        PumpMessages();
        int n = 0;
        for (const CTestParent::Command& c : parent.m_commands) n += c.id == (int)kViewId && c.code == IVN_SCROLLED;
        parent.m_commands.clear();
        return n;
    }
    void Mouse(UINT msg, int x, int y)
    {
        view.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
};

// Where the zoomed picture starts in the client area.
CPoint Offset(const CUImgView& v, int cw, int ch)
{
    const int zw = v.m_rcZoom.right, zh = v.m_rcZoom.bottom;
    return CPoint(zw < cw ? (cw - zw) / 2 : 0, zh < ch ? (ch - zh) / 2 : 0);
}

// The view painted into an image of the client size by DrawImage.
CTbImage Painted(CUImgView& view, int cw, int ch)
{
    CTbImage out;
    out.CreateFilled(cw, ch, 72.0, 0xFF000000, TRUE);
    CTbMemoryDC mem(nullptr, out.GetBitmap());
    view.DrawImage(CDC::FromHandle(mem), nullptr);
    GdiFlush();
    return out;
}

}  // namespace

TEST(ImgView, ZoomTableStepsAndClamps)
{
    Rig rig;
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CTbImage img = CodedImage(100, 50);
    rig.view.SetImage(&img);

    rig.view.ZoomTo(0.001f, FALSE);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 0.01f);
    rig.view.ZoomTo(20.0f, FALSE);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 16.0f);
    rig.view.ZoomTo(0.3333f, FALSE);
    EXPECT_EQ(CRect(rig.view.m_rcZoom), CRect(0, 0, 33, 17));
    EXPECT_FLOAT_EQ(rig.view.GetZoomRateMax(), 16.0f);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRateMin(), 0.01f);

    const struct
    {
        float from;
        BOOL in;
        float to;
    } steps[] = {{1.0f, TRUE, 2.0f},      {0.7f, TRUE, 1.0f},   {16.0f, FALSE, 12.0f},     {0.01f, FALSE, 0.01f},
                 {0.0833f, TRUE, 0.125f}, {16.0f, TRUE, 16.0f}, {0.0833f, FALSE, 0.0625f}, {2.5f, FALSE, 2.0f}};
    for (const auto& s : steps) {
        rig.view.ZoomTo(s.from, FALSE);
        if (s.in) rig.view.ZoomIn(nullptr);
        else rig.view.ZoomOut(nullptr);
        EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), s.to) << s.from << (s.in ? " in" : " out");
    }
}

TEST(ImgView, FitsAndCentresOnATableOfSizes)
{
    const struct
    {
        int w, h, cw, ch;
        float rate;
        int zw, zh, ox, oy;  // worked out by hand
    } cases[] = {
        {200, 100, 400, 300, 1.0f, 200, 100, 100, 100},    // small pictures are never enlarged
        {1000, 500, 400, 300, 0.4f, 400, 200, 0, 50},      // the width decides
        {300, 900, 400, 300, 1.0f / 3, 100, 300, 150, 0},  // the height decides
        {400, 300, 400, 300, 1.0f, 400, 300, 0, 0},        // exactly the client
        {800, 600, 200, 150, 0.25f, 200, 150, 0, 0},       // same shape: the width's rate
    };
    for (const auto& c : cases) {
        Rig rig(c.cw, c.ch);
        ASSERT_TRUE(rig.view.GetSafeHwnd());
        CTbImage img = CodedImage(c.w, c.h);
        rig.view.SetImage(&img);
        EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), c.rate) << c.w << "x" << c.h;
        EXPECT_EQ(CRect(rig.view.m_rcZoom), CRect(0, 0, c.zw, c.zh)) << c.w << "x" << c.h;
        EXPECT_EQ(rig.view.GetZoomPos().x, 0);
        EXPECT_EQ(rig.view.GetZoomPos().y, 0);

        // On screen: the view's colour around the picture, a black frame just outside it, the first and
        // last source pixels at its corners.
        const CTbImage shot = rig.Shot();
        EXPECT_EQ(Decode(PixelAt(shot, c.ox, c.oy)), CPoint(0, 0));
        EXPECT_EQ(Decode(PixelAt(shot, c.ox + c.zw - 1, c.oy + c.zh - 1)), CPoint(c.w - 1, c.h - 1));
        if (c.ox > 0) {
            EXPECT_EQ(Rgb(PixelAt(shot, c.ox - 1, c.oy + 5)), 0u);
            EXPECT_EQ(Rgb(PixelAt(shot, c.ox - 3, c.oy + 5)), 0x7F7F7Fu);
            EXPECT_EQ(Rgb(PixelAt(shot, c.ox + c.zw, c.oy + 5)), 0u);
        }
        if (c.oy > 0) {
            EXPECT_EQ(Rgb(PixelAt(shot, c.ox + 5, c.oy - 1)), 0u);
            EXPECT_EQ(Rgb(PixelAt(shot, c.ox + 5, c.oy + c.zh + 1)), 0x7F7F7Fu);
        }
    }
}

TEST(ImgView, ZoomsToPrintSizeAndFullSize)
{
    Rig rig;
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CTbImage img300 = CodedImage(1000, 800, 300.0), img1 = CodedImage(20, 10, 1.0);
    rig.view.SetImage(&img300);
    rig.view.ZoomToPrintSize();
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 0.32f);
    rig.view.ZoomToFullSize();
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 1.0f);
    EXPECT_EQ(rig.view.GetZoomPos().x, 300);  // recentred: (1000 - 400) / 2
    EXPECT_EQ(rig.view.GetZoomPos().y, 250);
    rig.view.SetImage(&img1);
    rig.view.ZoomToPrintSize();
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 16.0f);
}

TEST(ImgView, ScrollsWithinThePictureAndNotifiesTheParent)
{
    Rig rig;
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CTbImage wide = CodedImage(1000, 200), narrow = CodedImage(100, 1000);
    rig.view.SetImage(&wide);
    rig.view.ZoomTo(1.0f, FALSE);
    rig.ScrollNotices();

    const struct
    {
        long x, y, ex, ey;
    } cases[] = {{10000, 5, 600, 0}, {-5, 0, 0, 0}, {123, 7, 123, 0}};
    for (const auto& c : cases) {
        rig.view.ScrollTo(c.x, c.y, TRUE, FALSE);
        EXPECT_EQ(rig.view.GetZoomPos().x, c.ex) << c.x;
        EXPECT_EQ(rig.view.GetZoomPos().y, c.ey) << c.x;
    }
    EXPECT_EQ(rig.ScrollNotices(), 3);
    rig.view.ScrollTo(50, 0, FALSE, FALSE);
    EXPECT_EQ(rig.ScrollNotices(), 0);

    rig.view.SetImage(&narrow);
    rig.view.ZoomTo(1.0f, FALSE);
    rig.view.ScrollTo(-5, 10, FALSE, FALSE);
    EXPECT_EQ(rig.view.GetZoomPos().x, 0);
    EXPECT_EQ(rig.view.GetZoomPos().y, 10);
    rig.view.ScrollTo(5, 10000, FALSE, FALSE);
    EXPECT_EQ(rig.view.GetZoomPos().x, 0);
    EXPECT_EQ(rig.view.GetZoomPos().y, 700);

    // Logical coordinates: the centring offset taken off, the scroll position added.
    POINT p = {160, 20};
    rig.view.DPtoLP(p);
    EXPECT_EQ(p.x, 160 - 150);
    EXPECT_EQ(p.y, 20 + 700);

    // Resizing keeps the zoom and keeps the scroll position inside the picture.
    rig.view.SetWindowPos(nullptr, 0, 0, 400, 600, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 1.0f);
    EXPECT_EQ(rig.view.GetZoomPos().y, 400);
}

// The view's sampling (a column map made once per zoom) matches the image core's scaled copy and scaled blend
// pixel for pixel, at zooms below, at and above full size, scrolled and centred.
TEST(ImgView, PaintsWhatTheImageCoreScaledCopyAndBlendGive)
{
    const int cw = 300, ch = 200;
    Rig rig(cw, ch);
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CTbImage img = CodedImage(523, 347);
    // Every second column half transparent, so that the blend shows.
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 1; x < img.GetWidth(); x += 2)
            img.SetPixelRaw(
                x, y,
                (((const DWORD*)img.GetBits())[(size_t)(img.GetHeight() - 1 - y) * img.GetWidth() + x] & 0x00FFFFFF) |
                    0x80000000u);
    rig.view.SetImage(&img);
    const struct
    {
        float rate;
        long sx, sy;
        BOOL blend;
    } cases[] = {{0.3333f, 0, 0, FALSE},  {0.5f, 0, 0, TRUE},       {1.0f, 57, 31, FALSE},  {1.0f, 223, 147, TRUE},
                 {3.0f, 400, 333, FALSE}, {12.0f, 2001, 999, TRUE}, {0.6667f, 10, 3, FALSE}};
    for (const auto& c : cases) {
        rig.view.m_bBlendDraw = c.blend;
        rig.view.ZoomTo(c.rate, FALSE);
        rig.view.ScrollTo(c.sx, c.sy, FALSE, FALSE);
        const CTbImage got = Painted(rig.view, cw, ch);

        // The reference: the image core's scaled copy or blend of the picture at the view's zoom and scroll
        // position, on a grey buffer of the client size clipped to where the picture lies.
        const CPoint o = Offset(rig.view, cw, ch);
        const int zw = rig.view.m_rcZoom.right, zh = rig.view.m_rcZoom.bottom;
        const CRect update(o.x, o.y, o.x + std::min(cw, zw), o.y + std::min(ch, zh));
        CTbImage ref;
        ref.CreateFilled(cw, ch, 72.0, 0xFF7F7F7F, TRUE);
        ref.SetClipRect(update);
        const int dx = o.x - rig.view.GetZoomPos().x, dy = o.y - rig.view.GetZoomPos().y;
        if (c.blend) {
            ref.SetBlendMode(1);
            ref.StretchBlendImage(dx, dy, zw, zh, &img, 0, 0, img.GetWidth(), img.GetHeight(), 0, 0, FALSE);
        } else {
            ref.StretchCopyImage(dx, dy, zw, zh, &img, 0, 0, img.GetWidth(), img.GetHeight(), 0, 0, TRUE);
        }
        int wrong = 0;
        for (int y = update.top; y < update.bottom; ++y)
            for (int x = update.left; x < update.right; ++x)
                wrong += Rgb(PixelAt(got, x, y)) != Rgb(PixelAt(ref, x, y));
        EXPECT_EQ(wrong, 0) << "rate " << c.rate << (c.blend ? " blended" : "");
    }
}

// After a scroll only the uncovered strip is painted anew: the source is changed behind the view's back, and
// only the strip shows the change; the rest is the old picture moved by ScrollDC.
TEST(ImgView, ScrollingRepaintsOnlyTheUncoveredStrip)
{
    Rig rig(300, 200);
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CTbImage img = CodedImage(900, 700);
    rig.view.SetImage(&img);
    rig.view.ZoomTo(1.0f, FALSE);
    rig.view.ScrollTo(100, 100, FALSE, FALSE);
    rig.Shot();
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            DWORD& p = ((DWORD*)img.GetBits())[(size_t)y * img.GetWidth() + x];
            p ^= 0x00808080;  // marks every pixel: changed colours
        }

    rig.view.ScrollTo(137, 100, FALSE, TRUE);  // 37 columns uncovered at the right
    PumpMessages();
    const CTbImage shot = CaptureWindow(rig.view.m_hWnd);
    for (int y = 0; y < 200; y += 13) {
        for (int x = 0; x < 300; x += 7) {
            const DWORD px = PixelAt(shot, x, y);
            const bool strip = x >= 300 - 37;
            const CPoint src = Decode(strip ? px ^ 0x00808080 : px);
            EXPECT_EQ(src, CPoint(x + 137, y + 100)) << x << "," << y << (strip ? " strip" : " moved");
        }
    }
}

// A view made with scroll bars keeps them in step with the zoomed picture, scrolls by their messages and by
// clicks on them, and shows them skinned.
TEST(ImgView, ScrollsWithItsSkinnedScrollBars)
{
    Rig rig(400, 300, FALSE);
    ASSERT_TRUE(rig.parent.CreateTop(440, 340));
    ASSERT_TRUE(rig.view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                CRect(20, 20, 420, 320), &rig.parent, kViewId));
    CRect client;
    rig.view.GetClientRect(&client);
    // Without a picture both bars are there, with nothing to scroll.
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    ASSERT_TRUE(rig.view.GetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(info.nMax, 0);

    CTbImage img = CodedImage(1000, 800);
    rig.view.SetImage(&img);
    rig.view.ZoomTo(1.0f, FALSE);
    const POINT centred = rig.view.GetZoomPos();
    EXPECT_EQ(centred.x, (1000 - client.Width()) / 2);
    const struct
    {
        int bar;
        long zoomed, page, pos;
    } expected[2] = {{SB_HORZ, 1000, client.Width(), centred.x}, {SB_VERT, 800, client.Height(), centred.y}};
    for (const auto& e : expected) {
        ASSERT_TRUE(rig.view.GetScrollInfo(e.bar, &info));
        EXPECT_EQ(info.nMin, 0);
        EXPECT_EQ(info.nMax, e.zoomed - 1);
        EXPECT_EQ((long)info.nPage, e.page);
        EXPECT_EQ(info.nPos, e.pos);
    }

    // The bars' messages: a line is a tenth of the view, a page the whole view; the ends stop them.
    rig.ScrollNotices();
    rig.view.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(rig.view.GetZoomPos().x, centred.x + client.Width() / 10);
    rig.view.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(rig.view.GetZoomPos().y, std::max(0L, (long)centred.y - client.Height()));
    rig.view.SendMessage(WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(rig.view.GetZoomPos().x, 1000 - client.Width());
    EXPECT_EQ(rig.ScrollNotices(), 3);
    ASSERT_TRUE(rig.view.GetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(info.nPos, 1000 - client.Width());

    // A click on the left arrow of the horizontal bar, by its non-client messages.
    CRect window;
    rig.view.GetWindowRect(&window);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const CPoint arrow(window.left + 4, window.bottom - cy / 2);
    ASSERT_EQ(rig.view.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(arrow.x, arrow.y)), HTHSCROLL);
    rig.view.SendMessage(WM_NCLBUTTONDOWN, HTHSCROLL, MAKELPARAM(arrow.x, arrow.y));
    rig.view.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(rig.view.GetZoomPos().x, 1000 - client.Width() - client.Width() / 10);
    EXPECT_EQ(::GetCapture(), nullptr);

    // On screen: the skin's track slice (stretched across the bar's thickness) between the arrows.
    rig.view.SendMessage(WM_HSCROLL, SB_TOP, 0);
    rig.view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    PumpMessages();
    const CTbImage shot = CaptureWindow(rig.view.m_hWnd);
    const CTbImage& skin = CUWindowScrollBar::sm_sfImgH;
    ASSERT_FALSE(skin.IsEmpty());
    const int across = cy / 2, skinRow = (int)(across * 14.0f / (cy - 1) + 0.5f);
    const int x = client.Width() - 40;  // right of the thumb, left of the second arrow
    EXPECT_TRUE(
        Near(Px(shot, x, client.Height() + across), Over(PixelAt(skin, 29, skinRow), RGB(255, 255, 255), 100), 2));
}

TEST(ImgView, ToolsPanZoomAndZoomToTheBand)
{
    Rig rig;
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CTbImage img = CodedImage(1000, 800);
    rig.view.SetImage(&img);
    rig.view.ZoomTo(1.0f, FALSE);
    ASSERT_EQ(rig.view.GetZoomPos().x, 300);
    ASSERT_EQ(rig.view.GetZoomPos().y, 250);
    rig.ScrollNotices();

    // Pan (the default tool): the picture follows the pointer, within its limits.
    EXPECT_EQ(rig.view.GetAction(), 3);
    rig.Mouse(WM_LBUTTONDOWN, 100, 100);
    EXPECT_EQ(::GetCapture(), rig.view.m_hWnd);
    rig.Mouse(WM_MOUSEMOVE, 80, 90);
    rig.Mouse(WM_MOUSEMOVE, 60, 80);
    EXPECT_EQ(rig.view.GetZoomPos().x, 340);
    EXPECT_EQ(rig.view.GetZoomPos().y, 270);
    rig.Mouse(WM_MOUSEMOVE, 2000, 2000);
    EXPECT_EQ(rig.view.GetZoomPos().x, 0);
    EXPECT_EQ(rig.view.GetZoomPos().y, 0);
    rig.Mouse(WM_LBUTTONUP, 2000, 2000);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(rig.ScrollNotices(), 3);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 1.0f);

    // Zoom in by a click: the next rate, the clicked image point brought to the centre.
    EXPECT_EQ(rig.view.SetAction(1), 3);
    rig.view.ScrollTo(300, 250, FALSE, FALSE);
    rig.Mouse(WM_LBUTTONDOWN, 250, 180);
    rig.Mouse(WM_LBUTTONUP, 250, 180);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 2.0f);
    EXPECT_EQ(rig.view.GetZoomPos().x, (300 + 250) * 2 - 200);
    EXPECT_EQ(rig.view.GetZoomPos().y, (250 + 180) * 2 - 150);

    // Clicks and bands, each from full size (scroll 300, 250): the pointer goes down at the first point,
    // moves through the others and is released at the last.
    const struct
    {
        int tool;
        std::vector<CPoint> path;
        float rate;
        long sx, sy;  // -1: not checked
    } drags[] = {
        {2, {{200, 150}, {200, 150}}, 0.6667f, -1, -1},  // a click with the zoom-out tool: one step down
        // A band 100 x 50 in a 400 x 300 view: the width decides (50 < 100 x 300 / 400), rate x 4; its
        // centre (logical 400, 325) comes to the middle of the view.
        {1, {{50, 50}, {120, 80}, {150, 100}, {150, 100}}, 4.0f, 400 * 4 - 200, 325 * 4 - 150},
        {2, {{100, 100}, {120, 160}, {120, 160}}, 5.0f, -1, -1},   // 20 x 60: the height decides, 300 / 60
        {1, {{100, 100}, {130, 140}, {100, 100}}, 16.0f, -1, -1},  // back where it began: an empty band
    };
    for (const auto& d : drags) {
        rig.view.SetAction(d.tool);
        rig.view.ZoomTo(1.0f, FALSE);
        for (size_t i = 0; i < d.path.size(); ++i)
            rig.Mouse(i == 0                   ? WM_LBUTTONDOWN
                      : i + 1 == d.path.size() ? WM_LBUTTONUP
                                               : WM_MOUSEMOVE,
                      d.path[i].x, d.path[i].y);
        EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), d.rate) << d.tool << ", " << d.path.size() << " points";
        if (d.sx >= 0) {
            EXPECT_EQ(rig.view.GetZoomPos().x, d.sx);
            EXPECT_EQ(rig.view.GetZoomPos().y, d.sy);
            // What the window shows: the band's centre in the middle, and no band left on screen.
            const CTbImage shot = rig.Shot();
            EXPECT_EQ(Decode(PixelAt(shot, 200, 150)), CPoint(400, 325));
        }
    }

    // Move and crop only show their cursor: a drag does nothing.
    rig.view.SetAction(4);
    rig.view.ZoomTo(1.0f, FALSE);
    const POINT before = rig.view.GetZoomPos();
    rig.Mouse(WM_LBUTTONDOWN, 100, 100);
    rig.Mouse(WM_MOUSEMOVE, 10, 10);
    rig.Mouse(WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(rig.view.GetZoomPos().x, before.x);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 1.0f);
}

TEST(ImgView, EachToolHasItsCursor)
{
    Rig rig;
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CUImgView& v = rig.view;
    for (HCURSOR c : {v.m_hCurMove, v.m_hCurPan, v.m_hCurZoomIn, v.m_hCurZoomOut, v.m_hCurCrop}) ASSERT_NE(c, nullptr);
    const struct
    {
        int tool;
        HCURSOR cursor;
    } cases[] = {{1, v.m_hCurZoomIn}, {2, v.m_hCurZoomOut}, {3, v.m_hCurPan}, {4, v.m_hCurMove}, {6, v.m_hCurCrop}};
    for (const auto& c : cases) {
        v.SetAction(c.tool);
        ::SetCursor(nullptr);
        EXPECT_TRUE(v.SendMessage(WM_SETCURSOR, (WPARAM)v.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(::GetCursor(), c.cursor) << c.tool;
    }
    // Another tool, or the border: the default handling (the class's arrow).
    v.SetAction(5);
    ::SetCursor(nullptr);
    v.SendMessage(WM_SETCURSOR, (WPARAM)v.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));

    // The five cursors and the engine's hand, drawn side by side for a look.
    CTbImage sheet;
    ASSERT_TRUE(sheet.CreateFilled(6 * 40, 40, 72.0, 0xFFD8DEE6, TRUE));
    {
        CTbMemoryDC mem(nullptr, sheet.GetBitmap());
        int x = 4;
        for (HCURSOR c :
             {GetUIEngine()->m_hHandCursor, v.m_hCurPan, v.m_hCurZoomIn, v.m_hCurZoomOut, v.m_hCurMove, v.m_hCurCrop}) {
            ::DrawIconEx(mem, x, 4, c, 32, 32, 0, nullptr, DI_NORMAL);
            x += 40;
        }
        GdiFlush();
    }
    EXPECT_TRUE(SaveShot(sheet, ScreenshotPath("sarnet-cursors.png").c_str()));
}

namespace {

// The items of the context menu, read while it is open (a thread timer runs inside the menu's loop), then
// the menu is closed without a choice.
struct MenuItem
{
    UINT id;  // -1 for a submenu, 0 for a separator
    std::string text;
    bool grayed;
    int subItems;
};
std::vector<MenuItem> g_menu;

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menuWnd = ::FindWindowA("#32768", nullptr);
    if (!menuWnd) return;
    ::KillTimer(nullptr, id);
    HMENU menu = (HMENU)::SendMessage(menuWnd, MN_GETHMENU, 0, 0);
    g_menu.clear();
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = "";
        ::GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        HMENU sub = ::GetSubMenu(menu, i);
        g_menu.push_back({::GetMenuItemID(menu, i), text, (state & MF_GRAYED) != 0, sub ? ::GetMenuItemCount(sub) : 0});
    }
    ::EndMenu();
}

std::vector<MenuItem> OpenMenu(CUImgView& view)
{
    g_menu.clear();
    ::SetTimer(nullptr, 0, 30, ReadMenu);
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(120, 90));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(120, 90));
    PumpMessages();
    return g_menu;
}

std::string Lang(const char* key)
{
    return GetUIEngine()->m_iniLang.GetString("Menu", key, "", -1);
}

}  // namespace

TEST(ImgView, ContextMenuOffersAndEnablesItsItems)
{
    Rig rig;
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    // Only the zoom commands (the default): five items and a separator, all greyed without a picture.
    std::vector<MenuItem> items = OpenMenu(rig.view);
    ASSERT_EQ(items.size(), 6u);
    const UINT zoomIds[6] = {384, 385, 0, 382, 381, 383};
    const char* zoomKeys[6] = {"ViewZoomIn", "ViewZoomOut", "", "ViewFullSize", "ViewFitSize", "ViewPrintSize"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i].id, zoomIds[i]);
        if (zoomIds[i]) {
            EXPECT_EQ(items[i].text, Lang(zoomKeys[i]));
            EXPECT_TRUE(items[i].grayed) << zoomKeys[i];
        }
    }

    // With a picture at full size: full size greyed; at 16 zoom in greyed; at 0.01 zoom out greyed.
    CTbImage img = CodedImage(100, 80);
    rig.view.SetImage(&img);
    items = OpenMenu(rig.view);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_FALSE(items[0].grayed);
    EXPECT_FALSE(items[1].grayed);
    EXPECT_TRUE(items[3].grayed);
    EXPECT_FALSE(items[4].grayed);
    rig.view.ZoomTo(16.0f, FALSE);
    items = OpenMenu(rig.view);
    EXPECT_TRUE(items[0].grayed);
    EXPECT_FALSE(items[3].grayed);
    rig.view.ZoomTo(0.01f, FALSE);
    items = OpenMenu(rig.view);
    EXPECT_FALSE(items[0].grayed);
    EXPECT_TRUE(items[1].grayed);

    // Copy, cut and paste: the snapshot submenu, then the edit commands; paste only with a picture on the
    // clipboard.
    rig.view.m_bMenuZoom = FALSE;
    rig.view.m_bMenuCut = rig.view.m_bMenuCopy = rig.view.m_bMenuPaste = TRUE;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    items = OpenMenu(rig.view);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].id, 0u);
    EXPECT_EQ(items[1].id, (UINT)-1);
    EXPECT_EQ(items[1].text, Lang("EditSnap"));
    EXPECT_EQ(items[1].subItems, 2);
    EXPECT_EQ(items[2].id, 0u);
    EXPECT_EQ(items[3].id, (UINT)ID_EDIT_CUT);
    EXPECT_EQ(items[4].id, (UINT)ID_EDIT_COPY);
    EXPECT_EQ(items[4].text, Lang("EditCopy"));
    EXPECT_EQ(items[5].id, (UINT)ID_EDIT_PASTE);
    EXPECT_TRUE(items[5].grayed);
    EXPECT_FALSE(items[4].grayed);

    rig.Command(ID_EDIT_COPY);
    items = OpenMenu(rig.view);
    EXPECT_FALSE(items[5].grayed);

    // Paste alone: a separator and the one item.
    rig.view.m_bMenuCut = rig.view.m_bMenuCopy = FALSE;
    items = OpenMenu(rig.view);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].id, (UINT)ID_EDIT_PASTE);

    // Without a picture the copy commands and the submenu are greyed.
    rig.view.m_bMenuCopy = TRUE;
    rig.view.SetImage(nullptr);
    items = OpenMenu(rig.view);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[1].grayed);
    EXPECT_TRUE(items[3].grayed);
}

TEST(ImgView, CopiesPastesSnapshotsAndCuts)
{
    Rig rig(300, 200);
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    CTbImage img = CodedImage(120, 90);
    rig.view.SetImage(&img);

    // Copy: the picture at full size as a DIB; the system offers it as a bitmap too, and it comes back whole.
    rig.Command(ID_EDIT_COPY);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    CTbImage back;
    ASSERT_TRUE(back.PasteFromClipboard(rig.view.m_hWnd));
    ASSERT_EQ(back.GetWidth(), 120);
    ASSERT_EQ(back.GetHeight(), 90);
    EXPECT_EQ(memcmp(back.GetBits(), img.GetBits(), img.GetBitsSize()), 0);

    // Snapshots: what the view shows, at full and half size.
    const CTbImage shot = rig.Shot();
    rig.Command(ID_IMGVIEW_SNAP100);
    ASSERT_TRUE(back.PasteFromClipboard(rig.view.m_hWnd));
    ASSERT_EQ(back.GetWidth(), 300);
    ASSERT_EQ(back.GetHeight(), 200);
    int wrong = 0;
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 300; x += 3) wrong += Rgb(PixelAt(back, x, y)) != Rgb(PixelAt(shot, x, y));
    EXPECT_EQ(wrong, 0);
    rig.Command(ID_IMGVIEW_SNAP50);
    ASSERT_TRUE(back.PasteFromClipboard(rig.view.m_hWnd));
    EXPECT_EQ(back.GetWidth(), 150);
    EXPECT_EQ(back.GetHeight(), 100);
    EXPECT_EQ(Rgb(PixelAt(back, 2, 2)), 0x7F7F7Fu);

    // Paste goes to the parent, whatever the clipboard holds.
    rig.parent.m_commands.clear();
    rig.Command(ID_EDIT_PASTE);
    PumpMessages();
    ASSERT_EQ(rig.parent.m_commands.size(), 1u);
    EXPECT_EQ(rig.parent.m_commands[0].id, ID_EDIT_PASTE);
    EXPECT_EQ(rig.parent.m_commands[0].code, 0);

    // Menu zoom commands anchor where the menu was opened.
    rig.view.ZoomTo(1.0f, FALSE);
    rig.view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    rig.Command(ID_IMGVIEW_ZOOMIN);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 2.0f);
    rig.Command(ID_IMGVIEW_FITSIZE);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 1.0f);

    // Cut: copied, and the view lets the picture go (its owner keeps it).
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    rig.Command(ID_EDIT_CUT);
    EXPECT_EQ(rig.view.GetImage(), nullptr);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(img.IsEmpty());
    // Copy without a picture does nothing.
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    rig.Command(ID_EDIT_COPY);
    rig.Command(ID_IMGVIEW_SNAP100);
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_DIB));
}

TEST(ImgView, ShowsTheEmptyPictureAndSwitchesOnlyToTheSameSize)
{
    Rig rig(300, 200);
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    // No picture and no placeholder: the view's colour everywhere.
    rig.view.m_argbSnapBkColor = 0xFF336699;
    CTbImage shot = rig.Shot();
    EXPECT_EQ(Rgb(PixelAt(shot, 0, 0)), 0x336699u);
    EXPECT_EQ(Rgb(PixelAt(shot, 150, 100)), 0x336699u);
    // A placeholder, centred 1:1.
    rig.view.m_imgEmpty = FlatImage(60, 40, 0xFFC08040);
    shot = rig.Shot();
    EXPECT_EQ(Rgb(PixelAt(shot, 120, 80)), 0xC08040u);
    EXPECT_EQ(Rgb(PixelAt(shot, 179, 119)), 0xC08040u);
    EXPECT_EQ(Rgb(PixelAt(shot, 119, 80)), 0x336699u);
    EXPECT_EQ(Rgb(PixelAt(shot, 180, 119)), 0x336699u);

    // The same size and resolution: shown at the same zoom and scroll; 96 instead of 72 dpi: nothing.
    CTbImage a = CodedImage(800, 600), b = CodedImage(800, 600), c = CodedImage(800, 600, 96.0);
    rig.view.SetImage(&a);
    rig.view.ZoomTo(2.0f, FALSE);
    rig.view.ScrollTo(123, 45, FALSE, FALSE);
    rig.view.SwitchSameImage(c);
    EXPECT_EQ(rig.view.GetImage(), &a);
    rig.view.SwitchSameImage(b);
    EXPECT_EQ(rig.view.GetImage(), &b);
    EXPECT_FLOAT_EQ(rig.view.GetZoomRate(), 2.0f);
    EXPECT_EQ(rig.view.GetZoomPos().x, 123);

    // Blended drawing: a half-transparent picture over the view's fill colour.
    CTbImage half = FlatImage(50, 50, 0x80FF0000);
    rig.view.m_bBlendDraw = TRUE;
    rig.view.m_argbBkColor = 0xFF0000FF;
    rig.view.SetImage(&half);
    shot = rig.Shot();
    const DWORD mixed = Rgb(PixelAt(shot, 150, 100));
    EXPECT_NEAR((int)(mixed >> 16), 0x80, 1);
    EXPECT_NEAR((int)(mixed & 0xFF), 0x7F, 1);
    rig.view.m_bBlendDraw = FALSE;
    shot = rig.Shot();
    EXPECT_EQ(Rgb(PixelAt(shot, 150, 100)), 0xFF0000u);  // the colour bytes as they are
}

TEST(ImgView, TakesItsClassFromTheEngineAndItsSkinOnce)
{
    if (GetUIEngine()->m_strResFolder.IsEmpty()) GetUIEngine()->Initialize("en-US");
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(GetUIEngine()->GetInstance(), "TembraImgView", &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    ASSERT_TRUE(::GetClassInfoA(GetUIEngine()->GetInstance(), "TembraTabSheet", &wc));
    EXPECT_TRUE(wc.style & CS_PARENTDC);
    EXPECT_TRUE(CUImgView::RegisterWindowClass());

    // Made with Create and no class name: the view's own class, set up once (border and buffers).
    Rig rig(200, 100);
    ASSERT_TRUE(rig.view.GetSafeHwnd());
    char cls[64];
    ::GetClassNameA(rig.view.m_hWnd, cls, sizeof(cls));
    EXPECT_STREQ(cls, "TembraImgView");
    EXPECT_EQ(rig.view.m_imgBuffer.GetWidth(), 200);
    EXPECT_EQ(rig.view.m_imgBuffer.GetHeight(), 100);
    EXPECT_FALSE(rig.view.m_bInitSkin);
}
