// CompareDialogTest.cpp - the full-screen compare dialog: its client area covers the screen, the four layouts
// reached with the layout keys (through the dialog's own key handling, as the message loop hands keys over),
// the pictures each view shows, the zoom copy of Ctrl, keys outside the table, and Enter and Esc ending it. It
// saves build/screenshots/compare-dialog.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <vector>

#include "DlgCompare.h"
#include "Resource.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "WindowShot.h"

namespace {

// The dialog run modelessly; its keys go through the loop's pre-translation as in DoModal.
class CTestCompare : public CDlgCompare
{
public:
    CTestCompare(CTbImage* before, CTbImage* after)
    {
        m_pBefore = before;
        m_pAfter = after;
    }
    BOOL Make() { return Create(IDD_COMPARE, nullptr); }
    void EndDialog(int result) override { m_ends.push_back(result); }
    std::vector<int> m_ends;

    // A key pressed while the first view has the focus.
    void Press(UINT key, UINT message = WM_KEYDOWN)
    {
        ::PostMessageA(m_pView1->m_hWnd, message, key, 1);
        Pump();
    }
    static void Pump()
    {
        for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) {
            if (AfxPreTranslateMessage(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    CRect ViewRect(CWnd* view)
    {
        CRect rc;
        view->GetWindowRect(&rc);
        ScreenToClient(&rc);
        return rc;
    }
};

CSize ScreenSize()
{
    CClientDC screen(nullptr);
    return CSize(screen.GetDeviceCaps(HORZRES), screen.GetDeviceCaps(VERTRES));
}

// The same colour within a few steps per channel (one pixel of a ramp picture off).
bool Near(DWORD a, DWORD b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 8) return false;
    }
    return true;
}

// The processed picture of the tests: the ramp in warm tones.
void MakeToned(CTbImage& toned, const CTbImage& source)
{
    toned.CreateEmpty(source.GetWidth(), source.GetHeight(), 72.0, FALSE);
    for (int y = 0; y < source.GetHeight(); ++y)
        for (int x = 0; x < source.GetWidth(); ++x) {
            const DWORD p = PixelAt(source, x, y);
            const DWORD grey = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
            const DWORD r = std::min<DWORD>(255, grey + 60), g = std::min<DWORD>(255, grey + 25), b = grey;
            toned.SetPixelRaw(x, y, 0xFF000000 | r << 16 | g << 8 | b);
        }
}

}  // namespace

TEST(CompareDialog, CoversTheScreenSideBySide)
{
    CTbImage before, after;
    MakePicture(before, 480, 360, false);
    MakeToned(after, before);
    CTestCompare dlg(&before, &after);
    ASSERT_TRUE(dlg.Make());
    dlg.ShowWindow(SW_SHOW);
    const CSize screen = ScreenSize();
    CRect window, client;
    dlg.GetWindowRect(&window);
    dlg.GetClientRect(&client);
    EXPECT_EQ(window, CRect(0, 0, screen.cx, screen.cy));
    EXPECT_EQ(dlg.m_rcClient, CRect(0, 0, screen.cx, screen.cy));
    EXPECT_EQ(dlg.m_nLayout, CDlgCompare::kLayoutSideBySide);
    EXPECT_EQ(dlg.ViewRect(dlg.m_pView1), CRect(0, 0, screen.cx / 2 - 2, screen.cy));
    EXPECT_EQ(dlg.ViewRect(dlg.m_pView2), CRect(screen.cx / 2 + 2, 0, screen.cx, screen.cy));
    EXPECT_EQ(dlg.m_pView1->GetDlgCtrlID(), 119);
    EXPECT_EQ(dlg.m_pView2->GetDlgCtrlID(), 120);
    EXPECT_EQ(dlg.m_pView1->GetImage(), &before);
    EXPECT_EQ(dlg.m_pView2->GetImage(), &after);
    EXPECT_TRUE(dlg.m_pView1->m_bMenuCopy);

    // Drawn: each picture centred at full size in its view, black between the views.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CTestCompare::Pump();
    const CTbImage shot = CaptureWindowDC(dlg.m_hWnd);
    ASSERT_EQ(shot.GetWidth(), screen.cx);
    const int half = screen.cx / 2;
    for (int y : {0, (int)screen.cy / 2, (int)screen.cy - 1}) {
        for (int x = half - 2; x < half + 2; ++x) EXPECT_EQ(PixelAt(shot, x, y) & 0xFFFFFF, 0u) << x << "," << y;
    }
    const DWORD middleBefore = PixelAt(before, 240, 180), middleAfter = PixelAt(after, 240, 180);
    EXPECT_TRUE(Near(PixelAt(shot, (half - 2) / 2, screen.cy / 2), middleBefore));
    EXPECT_TRUE(Near(PixelAt(shot, half + 2 + (screen.cx - half - 2) / 2, screen.cy / 2), middleAfter));
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("compare-dialog.png").c_str()));
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_pView1, nullptr);
    EXPECT_EQ(dlg.m_pBefore, nullptr);
}

TEST(CompareDialog, LayoutKeys)
{
    CTbImage before, after;
    MakePicture(before, 64, 48, false);
    CTestCompare dlg(&before, &after);  // nothing processed yet: the processed picture is empty
    ASSERT_TRUE(dlg.Make());
    dlg.ShowWindow(SW_SHOW);
    const CSize s = ScreenSize();
    const CRect none(0, 0, 0, 0), whole(0, 0, s.cx, s.cy);
    struct Step
    {
        UINT key;
        int layout;
        CRect first, second;
        CTbImage* firstImage;
    };
    const Step steps[] = {
        {VK_TAB, 4, CRect(0, 0, s.cx, s.cy / 2 - 2), CRect(0, s.cy / 2 + 2, s.cx, s.cy / 2 * 2), &before},
        {VK_TAB, 1, whole, none, &before},
        {VK_SPACE, 2, whole, none, &after},
        {VK_NEXT, 3, CRect(0, 0, s.cx / 2 - 2, s.cy), CRect(s.cx / 2 + 2, 0, s.cx / 2 * 2, s.cy), &before},
        {'1', 1, whole, none, &before},
        {VK_PRIOR, 4, CRect(0, 0, s.cx, s.cy / 2 - 2), CRect(0, s.cy / 2 + 2, s.cx, s.cy / 2 * 2), &before},
        {VK_PRIOR, 3, CRect(0, 0, s.cx / 2 - 2, s.cy), CRect(s.cx / 2 + 2, 0, s.cx / 2 * 2, s.cy), &before},
        {'2', 2, whole, none, &after},
        {VK_F1, 2, whole, none, &after},  // outside the table
        {VK_NUMPAD4, 4, CRect(0, 0, s.cx, s.cy / 2 - 2), CRect(0, s.cy / 2 + 2, s.cx, s.cy / 2 * 2), &before},
        {'3', 3, CRect(0, 0, s.cx / 2 - 2, s.cy), CRect(s.cx / 2 + 2, 0, s.cx / 2 * 2, s.cy), &before},
        {VK_NUMPAD1, 1, whole, none, &before},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(n++);
        dlg.Press(step.key);
        EXPECT_EQ(dlg.m_nLayout, step.layout);
        EXPECT_EQ(dlg.ViewRect(dlg.m_pView1), step.first);
        EXPECT_EQ(dlg.ViewRect(dlg.m_pView2), step.second);
        EXPECT_EQ(dlg.m_pView1->GetImage(), step.firstImage);
        EXPECT_EQ(dlg.m_pView2->GetImage(), &after);  // kept out of sight in layouts 1 and 2
    }
    dlg.Press('4', WM_KEYUP);  // a key release changes nothing
    EXPECT_EQ(dlg.m_nLayout, 1);
    EXPECT_TRUE(dlg.m_ends.empty());
    dlg.DestroyWindow();
}

TEST(CompareDialog, CtrlGivesTheSecondViewTheFirstOnesZoom)
{
    CTbImage before, after;
    MakePicture(before, 900, 700, false);
    MakeToned(after, before);
    CTestCompare dlg(&before, &after);
    ASSERT_TRUE(dlg.Make());
    dlg.ShowWindow(SW_SHOW);
    const float fitted = dlg.m_pView2->GetZoomRate();
    dlg.m_pView1->ZoomTo(2.0f, TRUE);
    dlg.m_pView1->ScrollTo(300, 200, FALSE, TRUE);
    const POINT pos = dlg.m_pView1->GetZoomPos();
    EXPECT_EQ(dlg.m_pView2->GetZoomRate(), fitted);  // not yet
    dlg.Press(VK_CONTROL);
    EXPECT_EQ(dlg.m_pView2->GetZoomRate(), 2.0f);
    EXPECT_EQ(dlg.m_pView2->GetZoomPos().x, pos.x);
    EXPECT_EQ(dlg.m_pView2->GetZoomPos().y, pos.y);
    // The same detail: the pixel at the views' centres is the same pixel of the picture.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const CTbImage first = CaptureWindowDC(dlg.m_pView1->m_hWnd), second = CaptureWindowDC(dlg.m_pView2->m_hWnd);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    const int cx = first.GetWidth() / 2, cy = first.GetHeight() / 2;
    const int sx = (pos.x + cx) / 2, sy = (pos.y + cy) / 2;  // zoom 2: two screen pixels per picture pixel
    EXPECT_TRUE(Near(PixelAt(first, cx, cy), PixelAt(before, sx, sy)));
    EXPECT_TRUE(Near(PixelAt(second, cx, cy), PixelAt(after, sx, sy)));
    dlg.DestroyWindow();
}

TEST(CompareDialog, EnterAndEscEndIt)
{
    // Keys posted from the dialog's start reach it through DoModal's loop.
    class CScripted : public CDlgCompare
    {
    public:
        explicit CScripted(UINT key) : m_nKey(key) {}
        BOOL OnInitDialog() override
        {
            CDlgCompare::OnInitDialog();
            PostMessage(WM_KEYDOWN, '4', 1);
            PostMessage(WM_KEYDOWN, m_nKey, 1);
            return TRUE;
        }
        void EndDialog(int result) override
        {
            m_nLayoutAtEnd = m_nLayout;
            CDlgCompare::EndDialog(result);
        }
        UINT m_nKey;
        int m_nLayoutAtEnd = 0;
    };
    CTbImage before, after;
    MakePicture(before, 64, 48, false);
    for (const auto& [key, result] : {std::pair<UINT, int>{VK_ESCAPE, IDCANCEL}, {VK_RETURN, IDOK}}) {
        SCOPED_TRACE(key);
        CScripted dlg(key);
        dlg.m_pBefore = &before;
        dlg.m_pAfter = &after;
        EXPECT_EQ(dlg.DoModal(), result);
        EXPECT_EQ(dlg.m_nLayoutAtEnd, 4);
        EXPECT_EQ(dlg.m_pView1, nullptr);  // the views are gone with the window
    }
}
