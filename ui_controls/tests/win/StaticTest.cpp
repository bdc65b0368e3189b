// StaticTest.cpp - CUStatic: set-up of subclassed and created labels, flat borders, group lines, and the
// shared icon and text placement.
#include <gtest/gtest.h>

#include "TbGdi.h"
#include "UIEngine.h"
#include "UStatic.h"
#include "UiTestWindows.h"

using Tembra::CUStatic;

namespace {

// A native static made as a dialog template would make it, then subclassed.
HWND NativeStatic(CWnd& parent, const char* text, DWORD style, const CRect& rc)
{
    return ::CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.Width(), rc.Height(),
                             parent.m_hWnd, (HMENU)100, nullptr, nullptr);
}

}  // namespace

TEST(Static, SetUpMovesTheTextAndFlattensTheBorder)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop());
    CUStatic label;
    ASSERT_TRUE(label.SubclassWindow(
        NativeStatic(parent, "Template text", SS_LEFT | SS_SUNKEN | SS_NOPREFIX, CRect(10, 10, 150, 40))));
    EXPECT_EQ(label.GetText(), "Template text");
    CString windowText;
    label.GetWindowText(windowText);
    EXPECT_TRUE(windowText.IsEmpty());
    EXPECT_FALSE(label.GetStyle() & SS_SUNKEN);
    EXPECT_FALSE(label.GetStyle() & SS_NOPREFIX);
    EXPECT_TRUE(label.m_dwStyle & SS_NOPREFIX);  // kept for its drawing flags
    EXPECT_TRUE(label.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_EQ(label.GetFont()->GetSafeHandle(), Tembra::GetUIEngine()->m_fontNormal12.GetSafeHandle());

    // The flat static edge: dark along the top and left, light along the bottom and right.
    label.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const CTbImage shot = CaptureWindow(label.m_hWnd);
    EXPECT_EQ(Rgb(PixelAt(shot, 0, 5)), 0x9F9F9Fu);
    EXPECT_EQ(Rgb(PixelAt(shot, 5, 0)), 0x9F9F9Fu);
    EXPECT_EQ(Rgb(PixelAt(shot, shot.GetWidth() - 1, 5)), 0xFAFAFAu);
    EXPECT_EQ(Rgb(PixelAt(shot, 5, shot.GetHeight() - 1)), 0xFAFAFAu);

    // Created (not subclassed): the same set-up through the creation path.
    CUStatic created;
    ASSERT_TRUE(created.Create("Created", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(10, 50, 150, 70), &parent));
    EXPECT_EQ(created.GetText(), "Created");
    created.GetWindowText(windowText);
    EXPECT_TRUE(windowText.IsEmpty());
    EXPECT_FALSE(created.m_bInitSkin);
    parent.DestroyWindow();
}

// A separator line without text: two lines across the middle, in the group colours or, disabled, in the
// disabled colour and white; the parent's background above and below.
TEST(Static, SeparatorLineColours)
{
    CTestParent parent(RGB(0x30, 0x60, 0x90));
    ASSERT_TRUE(parent.CreateTop());
    CUStatic line;
    ASSERT_TRUE(line.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 20), &parent));
    line.SetGroupLine(1, RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66));
    line.UpdateWindow();
    CTbImage shot = CaptureWindow(line.m_hWnd);
    EXPECT_EQ(Rgb(PixelAt(shot, 50, 5)), 0x112233u);
    EXPECT_EQ(Rgb(PixelAt(shot, 50, 6)), 0x445566u);
    EXPECT_EQ(Rgb(PixelAt(shot, 50, 1)), 0x306090u);

    line.EnableWindow(FALSE);
    shot = CaptureWindow(line.m_hWnd);
    EXPECT_EQ(Rgb(PixelAt(shot, 50, 5)), ArgbOf(Tembra::GetUIEngine()->m_clrDisabledText));
    EXPECT_EQ(Rgb(PixelAt(shot, 50, 6)), 0xFFFFFFu);

    // Opaque mode paints the label's own colour instead of asking the parent.
    line.SetBkMode(2);
    line.SetBkColor(RGB(0xAB, 0xCD, 0xEF));
    line.Invalidate();
    line.UpdateWindow();
    shot = CaptureWindow(line.m_hWnd);
    EXPECT_EQ(Rgb(PixelAt(shot, 50, 1)), 0xABCDEFu);
    parent.DestroyWindow();
}

// Placement of an icon and a text: every arrangement and alignment, checked by relations (text sizes depend
// on the fonts present).
TEST(Static, CalcBoundRectPlacesIconAndText)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop());
    CClientDC dc(&parent);
    CTbSelectObject font(dc, Tembra::GetUIEngine()->m_fontNormal12);
    const CRect area(0, 0, 200, 60);
    const CString text("Label");
    const DWORD flagsCases[] = {DT_SINGLELINE, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                                DT_SINGLELINE | DT_RIGHT | DT_BOTTOM};
    for (int arrange = 0; arrange < 4; ++arrange) {
        for (DWORD flags : flagsCases) {
            CRect icon, textRc;
            const CRect bound = CUStatic::_CalcBoundRect(icon, textRc, arrange, flags, dc, area, 16, 16, &text, 4);
            SCOPED_TRACE(::testing::Message() << "arrange " << arrange << " flags " << flags);
            EXPECT_EQ(icon.Width(), 16);
            EXPECT_GT(textRc.Width(), 0);
            CRect both;
            both.UnionRect(&icon, &textRc);
            EXPECT_EQ(both, bound);
            if (arrange == 0) {
                EXPECT_EQ(textRc.left, icon.right + 4);
            }
            if (arrange == 1) {
                EXPECT_EQ(icon.left, textRc.right + 4);
            }
            if (arrange == 2) {
                EXPECT_EQ(textRc.top, icon.bottom + 4);
            }
            if (arrange == 3) {
                EXPECT_EQ(icon.top, textRc.bottom + 4);
            }
            if (flags & DT_CENTER) {
                EXPECT_LE(std::abs((bound.left - area.left) - (area.right - bound.right)), 1);
            }
            if (flags & DT_RIGHT) {
                EXPECT_EQ(bound.right, area.right);
            }
            if (flags & DT_BOTTOM) {
                EXPECT_EQ(bound.bottom, area.bottom);
            }
            if (!(flags & (DT_CENTER | DT_RIGHT))) {
                EXPECT_EQ(bound.left, area.left);
            }
        }
    }
    // No icon: no gap; no text: the icon alone.
    CRect icon, textRc;
    CRect bound = CUStatic::_CalcBoundRect(icon, textRc, 0, DT_SINGLELINE, dc, area, 0, 0, &text, 4);
    EXPECT_TRUE(icon.IsRectEmpty());
    EXPECT_EQ(bound.Width(), textRc.Width());
    const CString none;
    bound = CUStatic::_CalcBoundRect(icon, textRc, 1, DT_CENTER, dc, area, 16, 16, &none, 4);
    EXPECT_EQ(bound, CRect(92, 0, 108, 16));
    parent.DestroyWindow();
}

// A group box: the caption 10 pixels from its edge over the parent's background, the box line broken under
// it and half the caption's height down; without a caption the box is closed at the top.
TEST(Static, GroupBoxCaptionAndLines)
{
    CTestParent parent(RGB(0x30, 0x60, 0x90));
    ASSERT_TRUE(parent.CreateTop());
    const COLORREF dark = RGB(0x11, 0x22, 0x33);
    struct Case
    {
        const char* text;
        DWORD align;
    };
    const Case cases[] = {{"Caption", SS_RIGHT}, {"Caption", SS_LEFT}, {"", SS_LEFT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text '" << c.text << "' align " << c.align);
        CUStatic box;
        ASSERT_TRUE(box.Create(c.text, WS_CHILD | WS_VISIBLE | c.align, CRect(10, 10, 210, 90), &parent));
        box.SetGroupLine(2, dark, RGB(255, 255, 255));
        box.UpdateWindow();
        CSize ext;
        {
            CClientDC dc(&box);
            CTbSelectObject font(dc, AfxGdiHandle(box.GetFont()));
            ext = *c.text ? dc.GetTextExtent(c.text, (int)strlen(c.text)) : dc.GetTextExtent("A", 1);
        }
        const CTbImage shot = CaptureWindow(box.m_hWnd);
        const int top = ext.cy / 2, w = shot.GetWidth(), h = shot.GetHeight();
        EXPECT_EQ(Rgb(PixelAt(shot, 0, top + 10)), ArgbOf(dark));      // left side
        EXPECT_EQ(Rgb(PixelAt(shot, w - 2, top + 10)), ArgbOf(dark));  // right side, client right - 2
        EXPECT_EQ(Rgb(PixelAt(shot, 50, h - 2)), ArgbOf(dark));        // bottom, client bottom - 2
        if (!*c.text) {
            EXPECT_EQ(Rgb(PixelAt(shot, w / 2, top)), ArgbOf(dark));  // closed at the top
        } else {
            const int captionLeft = c.align == SS_RIGHT ? w - ext.cx - 10 : 10;
            EXPECT_EQ(Rgb(PixelAt(shot, captionLeft - 4, top)), ArgbOf(dark));
            EXPECT_EQ(Rgb(PixelAt(shot, captionLeft + ext.cx + 4, top)), ArgbOf(dark));
            // Two pixels each side of the caption: the parent's background, no line.
            EXPECT_EQ(Rgb(PixelAt(shot, captionLeft - 1, top)), 0x306090u);
            EXPECT_EQ(Rgb(PixelAt(shot, captionLeft + ext.cx + 1, top)), 0x306090u);
        }
        box.EnableWindow(FALSE);
        const CTbImage grey = CaptureWindow(box.m_hWnd);
        EXPECT_EQ(Rgb(PixelAt(grey, 0, top + 10)), ArgbOf(Tembra::GetUIEngine()->m_clrDisabledText));
        box.DestroyWindow();
    }
    parent.DestroyWindow();
}

// The icon is composed over the parent's background at its place, and grey while the label is disabled.
TEST(Static, IconTurnsGreyWhenDisabled)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop());
    CUStatic label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 60, 40), &parent));
    const CTbImage red = FlatImage(8, 8, 0xFFE02010);
    label.SetIcon(&red);
    label.UpdateWindow();
    CTbImage shot = CaptureWindow(label.m_hWnd);
    EXPECT_EQ(Rgb(PixelAt(shot, 3, 3)), 0xE02010u);
    EXPECT_EQ(Rgb(PixelAt(shot, 20, 3)), ArgbOf(parent.m_colour));
    label.EnableWindow(FALSE);
    shot = CaptureWindow(label.m_hWnd);
    const DWORD grey = Rgb(PixelAt(shot, 3, 3));
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    EXPECT_NE(grey, 0u);
    parent.DestroyWindow();
}
