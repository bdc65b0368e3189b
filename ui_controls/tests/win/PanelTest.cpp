// PanelTest.cpp - CUPanel: the native frame replaced by the flat frames and rounded region, the caption strip
// (skin pattern or plain colour) and body as painted and as given to the panel's controls, Enter and Escape,
// and a disabled panel's icon.
#include <gtest/gtest.h>

#include "TbGdi.h"
#include "UIEngine.h"
#include "UPanel.h"
#include "UiTestWindows.h"

using Tembra::CUPanel;

namespace {

const COLORREF kParent = RGB(0x20, 0x40, 0x60);

// A child panel made from a template, sized to 200 x 120 pixels on a test parent.
struct Panel
{
    CTestParent parent{kParent};
    CUPanel panel;
    explicit Panel(DWORD style, DWORD exStyle = 0)
    {
        parent.CreateTop(300, 200);
        CTestTemplate t("Panel", 100, 60, WS_CHILD | WS_VISIBLE | DS_SETFONT | style, exStyle);
        EXPECT_TRUE(panel.CreateIndirect(t.Get(), &parent));
        panel.SetWindowPos(nullptr, 10, 10, 200, 120, SWP_NOZORDER);
        Paint();
    }
    void Paint()
    {
        panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
    }
    // A point of the client area in the capture of the whole window.
    CPoint Window(int x, int y)
    {
        CPoint p(x, y);
        panel.ClientToScreen(&p);
        CRect rc;
        panel.GetWindowRect(&rc);
        return CPoint(p.x - rc.left, p.y - rc.top);
    }
    DWORD ClientPixel(const CTbImage& shot, int x, int y)
    {
        const CPoint p = Window(x, y);
        return Rgb(PixelAt(shot, p.x, p.y));
    }
};

// What a control at (x, y, w, h) of the panel's client area gets back when it asks for its background.
CTbImage AskPanel(CUPanel& panel, int x, int y, int w, int h)
{
    CStatic child;
    child.Create("", WS_CHILD, CRect(x, y, x + w, y + h), &panel, 77);
    CTbImage back;
    back.CreateFilled(1, 1, 72.0, 0, TRUE);
    Tembra::CopyParentWndClient(back, child, RGB(1, 2, 3));
    child.DestroyWindow();
    return back;
}

}  // namespace

TEST(Panel, ThickFrameRoundedRegionAndCaptionStrip)
{
    Panel p(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CUPanel& panel = p.panel;
    // The native caption and edges are gone; the styles as made are kept.
    EXPECT_FALSE((panel.GetStyle() & WS_CAPTION) == WS_CAPTION);
    EXPECT_FALSE(panel.GetStyle() & WS_SYSMENU);
    EXPECT_EQ(panel.m_dwSavedStyle & WS_CAPTION, (DWORD)WS_CAPTION);
    CRect window, client;
    panel.GetWindowRect(&window);
    panel.GetClientRect(&client);
    EXPECT_EQ(window.Width() - client.Width(), 4);  // two pixels on each side
    EXPECT_EQ(window.Height() - client.Height(), 4);

    // The rounded region belongs to the window now; the panel keeps no handle to it.
    EXPECT_EQ(panel.m_rgnWnd.GetSafeHandle(), nullptr);
    CTbGdiObj<HRGN> rgn(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(::GetWindowRgn(panel.m_hWnd, rgn), ERROR);
    EXPECT_FALSE(::PtInRegion(rgn, 0, 0));
    EXPECT_TRUE(::PtInRegion(rgn, 2, 0));
    EXPECT_TRUE(::PtInRegion(rgn, window.Width() / 2, window.Height() / 2));
    EXPECT_FALSE(::PtInRegion(rgn, window.Width() - 1, window.Height() - 1));

    const CTbImage shot = CaptureWindow(panel.m_hWnd);
    EXPECT_EQ(Rgb(PixelAt(shot, 0, 50)), 0x7F7F7Fu);  // outer frame line
    EXPECT_EQ(Rgb(PixelAt(shot, 1, 50)), 0xDDDDDDu);  // inner frame line
    EXPECT_EQ(Rgb(PixelAt(shot, 1, 1)), 0x7F7F7Fu);   // inner corner
    EXPECT_EQ(p.ClientPixel(shot, 0, 0), 0xDDDDDDu);  // client corner
    // The strip is the skin as a pattern from the client origin; the body is the body colour.
    const CTbImage& skin = panel.m_imgCaption;
    ASSERT_FALSE(skin.IsEmpty());
    EXPECT_EQ(panel.GetCaptionHeight(), skin.GetHeight());
    for (int x : {3, 11, 150}) EXPECT_EQ(p.ClientPixel(shot, x, 5), Rgb(PixelAt(skin, x % skin.GetWidth(), 5))) << x;
    EXPECT_EQ(p.ClientPixel(shot, 100, skin.GetHeight() + 20), ArgbOf(0xFAFAFA));

    // A control on the strip gets the pattern in its own place, one on the body the body colour.
    const CTbImage strip = AskPanel(panel, 13, 2, 10, 6);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Rgb(PixelAt(strip, i, 3)), Rgb(PixelAt(skin, (13 + i) % skin.GetWidth(), 5))) << i;
    EXPECT_EQ(Rgb(PixelAt(AskPanel(panel, 20, 60, 10, 10), 5, 5)), ArgbOf(0xFAFAFA));
    // Left to the parent, the body shows the parent's colour.
    panel.m_nBkMode = 1;
    EXPECT_EQ(Rgb(PixelAt(AskPanel(panel, 20, 60, 10, 10), 5, 5)), ArgbOf(kParent));
    p.parent.DestroyWindow();
}

TEST(Panel, CopyClientAnswersForItsArea)
{
    CRect area(10, 10, 50, 30);
    CTbImage image = FlatImage(8, 8, 0xFF000000);
    Tembra::stuUIBkgndRequest req = {1, nullptr, &image, nullptr, 2, 3};
    struct Case
    {
        RECT rect;
        LRESULT answered;
    } cases[] = {
        {{12, 12, 16, 16}, 1},  // inside
        {{0, 0, 12, 12}, 1},    // the bottom-right corner inside
        {{45, 25, 60, 40}, 1},  // the top-left corner inside
        {{0, 0, 5, 5}, 0},      // outside
    };
    for (const Case& c : cases) {
        RECT rc = c.rect;
        EXPECT_EQ(CUPanel::_OnCopyClient(area, RGB(0x10, 0x20, 0x30), (WPARAM)&rc, (LPARAM)&req), c.answered);
    }
    EXPECT_EQ(Rgb(PixelAt(image, 2, 3)), 0x102030u);
    RECT rc = {12, 12, 16, 16};
    EXPECT_EQ(CUPanel::_OnCopyClient(area, 0, 0, (LPARAM)&req), 0);
    EXPECT_EQ(CUPanel::_OnCopyClient(area, 0, (WPARAM)&rc, 0), 0);
    req.kind = 2;
    EXPECT_EQ(CUPanel::_OnCopyClient(area, 0, (WPARAM)&rc, (LPARAM)&req), 0);
}

TEST(Panel, FrameKinds)
{
    {
        // Neither frame style: no frame, no region, square corners.
        Panel p(0);
        CRect window, client;
        p.panel.GetWindowRect(&window);
        p.panel.GetClientRect(&client);
        EXPECT_EQ(window.Size(), client.Size());
        CTbGdiObj<HRGN> rgn(::CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(::GetWindowRgn(p.panel.m_hWnd, rgn), ERROR);
        const CTbImage shot = CaptureWindow(p.panel.m_hWnd);
        EXPECT_EQ(p.ClientPixel(shot, 0, 60), ArgbOf(0xFAFAFA));
        p.parent.DestroyWindow();
    }
    {
        // A static edge: one pixel, rounded.
        Panel p(0, WS_EX_STATICEDGE);
        CRect window, client;
        p.panel.GetWindowRect(&window);
        p.panel.GetClientRect(&client);
        EXPECT_EQ(window.Width() - client.Width(), 2);
        const CTbImage shot = CaptureWindow(p.panel.m_hWnd);
        EXPECT_EQ(Rgb(PixelAt(shot, 0, 50)), 0x959595u);
        EXPECT_EQ(p.ClientPixel(shot, client.right - 1, client.bottom - 1), 0x7F7F7Fu);
        CTbGdiObj<HRGN> rgn(::CreateRectRgn(0, 0, 0, 0));
        EXPECT_NE(::GetWindowRgn(p.panel.m_hWnd, rgn), ERROR);
        p.parent.DestroyWindow();
    }
}

TEST(Panel, PlainCaptionColourReachesItsControls)
{
    Panel p(WS_THICKFRAME);
    const COLORREF colour = RGB(0x30, 0xA0, 0x50);
    p.panel.SetCaption(24, colour, nullptr, TRUE);
    EXPECT_EQ(p.panel.GetCaptionHeight(), 24);
    p.Paint();
    const CTbImage shot = CaptureWindow(p.panel.m_hWnd);
    EXPECT_EQ(p.ClientPixel(shot, 40, 1), ArgbOf(colour));
    EXPECT_EQ(p.ClientPixel(shot, 40, 23), ArgbOf(colour));
    EXPECT_EQ(p.ClientPixel(shot, 40, 24), ArgbOf(0xFAFAFA));
    EXPECT_EQ(Rgb(PixelAt(AskPanel(p.panel, 30, 4, 20, 16), 10, 8)), ArgbOf(colour));
    // Into a device context, where the asker's rectangle lies.
    CStatic child;
    child.Create("", WS_CHILD, CRect(30, 4, 50, 20), &p.panel, 78);
    CTbImage target = FlatImage(20, 16, 0xFF000000);
    {
        CTbMemoryDC mem(nullptr, target.GetBitmap());
        CDC* dc = CDC::FromHandle(mem);
        Tembra::CopyParentWndClient(*dc, child, RGB(1, 2, 3));
        ::GdiFlush();
    }
    EXPECT_EQ(Rgb(PixelAt(target, 5, 5)), ArgbOf(colour));
    // A negative height gives no strip.
    p.panel.SetCaption(-3, colour, nullptr, FALSE);
    EXPECT_EQ(p.panel.GetCaptionHeight(), 0);
    p.parent.DestroyWindow();
}

TEST(Panel, EnterAndEscapeDoNotCloseIt)
{
    Panel p(WS_THICKFRAME);
    CButton ok;
    ok.Create("OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 40, 80, 64), &p.panel, IDOK);
    ok.SetFocus();
    for (UINT id : {IDOK, IDCANCEL}) p.panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)ok.m_hWnd);
    // Keys as the dialog manager handles them.
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        MSG msg = {ok.m_hWnd, WM_KEYDOWN, key, 0};
        ::IsDialogMessage(p.panel.m_hWnd, &msg);
    }
    PumpMessages();
    EXPECT_TRUE(::IsWindow(p.panel.m_hWnd));
    EXPECT_TRUE(p.panel.IsWindowVisible());
    p.parent.DestroyWindow();
}

TEST(Panel, DisabledPanelGreysItsIcon)
{
    Panel p(WS_THICKFRAME);
    p.panel.SetCaption(24, RGB(0x80, 0x80, 0x80), nullptr, FALSE);
    CTbImage icon = FlatImage(8, 8, 0xFF2060E0);
    p.panel.Set(nullptr, &icon, 0, TRUE);
    p.Paint();
    // Without text the icon sits at the strip's left, centred in it less its margins (2, 2, 2, 1).
    const int ix = 2 + 4, iy = 2 + (24 - 3 - 8) / 2 + 4;
    EXPECT_EQ(p.ClientPixel(CaptureWindow(p.panel.m_hWnd), ix, iy), 0x2060E0u);

    p.panel.EnableWindow(FALSE);
    p.Paint();
    const DWORD grey = p.ClientPixel(CaptureWindow(p.panel.m_hWnd), ix, iy);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);  // grey, over a grey strip
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    EXPECT_NE(grey, 0x808080u);  // at opacity 70, not hidden
    p.parent.DestroyWindow();
}

TEST(Panel, TopLevelPanelIsDraggedByItsStrip)
{
    CTestParent owner;
    owner.CreateTop();
    CTestTemplate t("Panel", 100, 60, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT);
    CUPanel panel;
    ASSERT_TRUE(panel.CreateIndirect(t.Get(), &owner));
    panel.SetWindowPos(nullptr, 60, 60, 200, 120, SWP_NOZORDER);
    CRect rc;
    panel.GetWindowRect(&rc);
    EXPECT_EQ(panel.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + 50, rc.top + 4)), HTCAPTION);
    EXPECT_NE(panel.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + 50, rc.top + 60)), HTCAPTION);
    panel.SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_TRUE(panel.m_bActive);
    panel.DestroyWindow();
    owner.DestroyWindow();
}
