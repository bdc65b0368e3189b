// DialogFrameTest.cpp - CUDialog under Wine, driven by messages: the frame's caption, borders, caption
// buttons and client fill against the skin's cells, inactive and disabled frames, hit testing, the caption
// buttons' press-and-release rules, maximise, restore and minimise, the window region and who owns it, the
// system's caption never showing through, focus coming back on activation, the background answer for
// controls, skins and the engine font for the children.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TbGdi.h"
#include "UDialog.h"
#include "UIEngine.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

enum { kLabel = 1001, kFirst = 1002, kSecond = 1003 };

const DWORD kFrameStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | DS_SETFONT;
const int kWidth = 300, kHeight = 200;

// A dialog that records what reaches it, with the frame's state opened up for the checks.
class CTestDialog : public CUDialog
{
public:
    using CUWndFrame::_CalcCaptionPos;
    using CUWndFrame::m_nDownHit;
    using CUWndFrame::m_nHotHit;
    using CUWndFrame::m_pWndData;
    using CUWndFrame::m_rgnWnd;
    using CUWndFrame::stuCaptionPos;

    int oks = 0, cancels = 0, closes = 0;
    std::vector<int> clicks;

protected:
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED) clicks.push_back(LOWORD(wParam));
        return CUDialog::OnCommand(wParam, lParam);
    }
    afx_msg void OnClose() { ++closes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CUDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// A visible dialog of kWidth x kHeight at (60, 60) with a label and two push buttons.
std::unique_ptr<CTestDialog> MakeDialog(DWORD style = kFrameStyle, int skin = 0)
{
    CTestTemplate t("Frame test", 200, 120, style);
    t.Control(kLabel, 0x0082, nullptr, "Label", SS_LEFT, 10, 40, 80, 10);
    t.Control(kFirst, 0x0080, nullptr, "First", BS_PUSHBUTTON | WS_TABSTOP, 10, 60, 50, 14);
    t.Control(kSecond, 0x0080, nullptr, "Second", BS_PUSHBUTTON | WS_TABSTOP, 70, 60, 50, 14);
    auto dlg = std::make_unique<CTestDialog>();
    if (!dlg->CreateIndirect(t.Get(), nullptr)) return nullptr;
    dlg->SetDefWndSkin(skin, FALSE);
    dlg->SetWindowPos(nullptr, 60, 60, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    dlg->SendMessage(WM_NCACTIVATE, TRUE);
    dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return dlg;
}

CPoint OnScreen(CWnd& wnd, int x, int y)
{
    CRect w;
    wnd.GetWindowRect(&w);
    return CPoint(w.left + x, w.top + y);
}

LPARAM ScreenParam(const CPoint& p)
{
    return MAKELPARAM((WORD)(short)p.x, (WORD)(short)p.y);
}

LPARAM ClientParam(CWnd& wnd, CPoint p)
{
    wnd.ScreenToClient(&p);
    return ScreenParam(p);
}

// Every opaque pixel of a caption-button cell shows as it is in the strip.
void ExpectButtonCell(const CTbImage& shot, int x, int y, const CTbImage& strip, int column, int row)
{
    int compared = 0;
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            const DWORD cell = PixelAt(strip, column * 16 + i, row * 16 + j);
            if ((cell >> 24) != 255) continue;
            ++compared;
            ASSERT_EQ(Px(shot, x + i, y + j), Rgb(cell)) << "cell " << column << "," << row << " at " << i << "," << j;
        }
    }
    EXPECT_GT(compared, 40);
}

// The frame's pieces where they lie: caption ends and middle, the three borders, the client fill (the
// middle part of skin 0, stripes tiled down from the client's top) right of the controls.
void ExpectFrameFrom(const CTbImage& shot, const CTbImage& skin)
{
    const int w = shot.GetWidth(), h = shot.GetHeight();
    for (int y : {8, 12, 20}) {
        EXPECT_EQ(Px(shot, 3, y), Px(skin, 3, y)) << "caption left, row " << y;
        EXPECT_EQ(Px(shot, 12, y), Px(skin, 9, y)) << "caption middle, row " << y;
        EXPECT_EQ(Px(shot, w - 3, y), Px(skin, 29, y)) << "caption right, row " << y;
    }
    EXPECT_EQ(Px(shot, 0, 100), Px(skin, 0, 30));
    EXPECT_EQ(Px(shot, w - 1, 100), Px(skin, 31, 30));
    EXPECT_EQ(Px(shot, w / 2, h - 1), Px(skin, 16, 39));
    for (int y : {23, 24, 26, 39, 100})
        EXPECT_EQ(Px(shot, 270, y), Px(skin, 5, 23 + (y - 23) % 16)) << "client fill, row " << y;
}

}  // namespace

TEST(DialogFrame, PaintsCaptionBordersButtonsAndClientFromTheSkin)
{
    auto dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    const stuUIWndData& skin = CUDialog::sm_DefSkin;
    ASSERT_FALSE(skin.imgActive.IsEmpty());
    ASSERT_FALSE(skin.imgButtons.IsEmpty());

    CTbImage shot = CaptureWindow(dlg->m_hWnd);
    ASSERT_EQ(shot.GetWidth(), kWidth);
    ExpectFrameFrom(shot, skin.imgActive);
    ExpectButtonCell(shot, kWidth - 24, 5, skin.imgButtons, 0, 0);  // close
    ExpectButtonCell(shot, kWidth - 45, 5, skin.imgButtons, 0, 1);  // maximise
    ExpectButtonCell(shot, kWidth - 66, 5, skin.imgButtons, 0, 3);  // minimise

    // Inactive: the inactive picture and the inactive button cells.
    dlg->SendMessage(WM_NCACTIVATE, FALSE);
    dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    shot = CaptureWindow(dlg->m_hWnd);
    EXPECT_FALSE(dlg->IsActivate());
    ExpectFrameFrom(shot, skin.imgInactive);
    ExpectButtonCell(shot, kWidth - 24, 5, skin.imgButtons, 3, 0);

    // Disabled while active: drawn as inactive too; enabled again: active.
    dlg->SendMessage(WM_NCACTIVATE, TRUE);
    dlg->EnableWindow(FALSE);
    dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    shot = CaptureWindow(dlg->m_hWnd);
    ExpectFrameFrom(shot, skin.imgInactive);
    ExpectButtonCell(shot, kWidth - 66, 5, skin.imgButtons, 3, 3);
    dlg->EnableWindow(TRUE);
    dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ExpectFrameFrom(CaptureWindow(dlg->m_hWnd), skin.imgActive);

    // While the mouse rests on any caption button all three light up.
    dlg->SendMessage(WM_NCMOUSEMOVE, HTMINBUTTON, ScreenParam(OnScreen(*dlg, kWidth - 58, 13)));
    shot = CaptureWindow(dlg->m_hWnd);
    ExpectButtonCell(shot, kWidth - 24, 5, skin.imgButtons, 1, 0);
    ExpectButtonCell(shot, kWidth - 66, 5, skin.imgButtons, 1, 3);
    dlg->SendMessage(WM_NCMOUSELEAVE);
    EXPECT_EQ(dlg->m_nHotHit, 0);
    ExpectButtonCell(CaptureWindow(dlg->m_hWnd), kWidth - 24, 5, skin.imgButtons, 0, 0);
}

TEST(DialogFrame, TheSystemsCaptionNeverShows)
{
    auto dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    // A new caption text and icon reach the system's default procedure, which would paint its own caption.
    dlg->SetWindowText("A caption set later");
    dlg->SetIcon(::LoadIcon(nullptr, IDI_APPLICATION), FALSE);
    CTbImage shot = CaptureWindow(dlg->m_hWnd);
    const CTbImage& skin = CUDialog::sm_DefSkin.imgActive;
    // Between the title and the buttons, and (below the rounded corners) at both ends.
    for (int y : {2, 6, 12, 18, 22}) EXPECT_EQ(Px(shot, kWidth - 80, y), Px(skin, 9, y)) << "row " << y;
    for (int y : {12, 18, 22}) {
        EXPECT_EQ(Px(shot, 3, y), Px(skin, 3, y)) << "row " << y;
        EXPECT_EQ(Px(shot, kWidth - 3, y), Px(skin, 29, y)) << "row " << y;
    }
    EXPECT_EQ(Px(shot, 0, 60), Px(skin, 0, 30));
    EXPECT_EQ(Px(shot, kWidth - 1, 60), Px(skin, 31, 30));
    CString text;
    dlg->GetWindowText(text);
    EXPECT_EQ(text, "A caption set later");
    EXPECT_EQ(dlg->GetStyle() & WS_CAPTION, (DWORD)WS_CAPTION);  // the style is back
    // The icon came along: it takes the caption's left end.
    EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, ScreenParam(OnScreen(*dlg, 12, 8))), HTSYSMENU);
}

TEST(DialogFrame, HitTesting)
{
    const LRESULT kNotSizing = -1;  // whatever the system answers there, but no sizing zone
    struct Case
    {
        int x, y;  // from the window's top-left corner; negative: from the right or bottom edge
        LRESULT plain, modal, noSysMenu;
    };
    const Case cases[] = {
        {100, 10, HTCAPTION, HTCAPTION, HTCAPTION},     {-16, 13, HTCLOSE, HTCLOSE, HTCAPTION},
        {-37, 13, HTMAXBUTTON, HTMAXBUTTON, HTCAPTION}, {-58, 13, HTMINBUTTON, HTMINBUTTON, HTCAPTION},
        {150, 100, HTCLIENT, HTCLIENT, HTCLIENT},       {2, 100, HTLEFT, HTCLIENT, HTLEFT},
        {-2, 100, HTRIGHT, HTCLIENT, HTRIGHT},          {150, 2, HTTOP, kNotSizing, HTTOP},
        {150, -2, HTBOTTOM, HTCLIENT, HTBOTTOM},        {2, 2, HTTOPLEFT, kNotSizing, HTTOPLEFT},
        {10, 2, HTTOPLEFT, kNotSizing, HTTOPLEFT},      {-2, 10, HTTOPRIGHT, kNotSizing, HTTOPRIGHT},
        {2, -10, HTBOTTOMLEFT, HTCLIENT, HTBOTTOMLEFT}, {-2, -2, HTBOTTOMRIGHT, HTCLIENT, HTBOTTOMRIGHT},
    };
    auto expectHit = [](LRESULT hit, LRESULT expected) {
        if (expected == kNotSizing) EXPECT_TRUE(hit < HTLEFT || hit > HTBOTTOMRIGHT) << hit;
        else EXPECT_EQ(hit, expected);
    };
    auto plain = MakeDialog();
    auto modal = MakeDialog((kFrameStyle & ~WS_THICKFRAME) | DS_MODALFRAME);
    auto noSysMenu = MakeDialog(kFrameStyle & ~WS_SYSMENU);
    ASSERT_TRUE(plain && modal && noSysMenu);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
        const int x = c.x < 0 ? kWidth + c.x : c.x, y = c.y < 0 ? kHeight + c.y : c.y;
        expectHit(plain->SendMessage(WM_NCHITTEST, 0, ScreenParam(OnScreen(*plain, x, y))), c.plain);
        expectHit(modal->SendMessage(WM_NCHITTEST, 0, ScreenParam(OnScreen(*modal, x, y))), c.modal);
        expectHit(noSysMenu->SendMessage(WM_NCHITTEST, 0, ScreenParam(OnScreen(*noSysMenu, x, y))), c.noSysMenu);
    }
    // No icon, no system-menu spot; with one, its rectangle.
    EXPECT_EQ(plain->SendMessage(WM_NCHITTEST, 0, ScreenParam(OnScreen(*plain, 12, 8))), HTCAPTION);
    CTbImage icon = FlatImage(16, 16, 0xFF3366CC);
    plain->SetIconEx(&icon);
    EXPECT_EQ(plain->SendMessage(WM_NCHITTEST, 0, ScreenParam(OnScreen(*plain, 12, 8))), HTSYSMENU);
    // Without the system menu the caption shows neither icon nor buttons: the caption's own pixels there.
    noSysMenu->SetIconEx(&icon);
    const CTbImage shot = CaptureWindow(noSysMenu->m_hWnd);
    EXPECT_EQ(Px(shot, 12, 8), Px(CUDialog::sm_DefSkin.imgActive, 9, 8));
    EXPECT_EQ(Px(shot, kWidth - 16, 13), Px(CUDialog::sm_DefSkin.imgActive, 9, 13));
}

TEST(DialogFrame, CaptionButtonsActWhereTheyAreReleased)
{
    auto dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    const CPoint close = OnScreen(*dlg, kWidth - 16, 13), elsewhere = OnScreen(*dlg, 120, 10);

    // Pressed on close, moved off and released: nothing closes.
    dlg->SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, ScreenParam(close));
    EXPECT_EQ(dlg->m_nDownHit, HTCLOSE);
    EXPECT_EQ(::GetCapture(), dlg->m_hWnd);
    ExpectButtonCell(CaptureWindow(dlg->m_hWnd), kWidth - 24, 5, CUDialog::sm_DefSkin.imgButtons, 1, 0);
    dlg->SendMessage(WM_MOUSEMOVE, 0, ClientParam(*dlg, elsewhere));
    EXPECT_EQ(dlg->m_nHotHit, HTCAPTION);
    dlg->SendMessage(WM_LBUTTONUP, 0, ClientParam(*dlg, elsewhere));
    PumpMessages();
    EXPECT_EQ(dlg->closes, 0);
    EXPECT_EQ(dlg->m_nDownHit, 0);
    EXPECT_NE(::GetCapture(), dlg->m_hWnd);

    // Moved back onto it before the release: it closes, once.
    dlg->SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, ScreenParam(close));
    dlg->SendMessage(WM_MOUSEMOVE, 0, ClientParam(*dlg, elsewhere));
    dlg->SendMessage(WM_MOUSEMOVE, 0, ClientParam(*dlg, close));
    EXPECT_EQ(dlg->m_nHotHit, HTCLOSE);
    ExpectButtonCell(CaptureWindow(dlg->m_hWnd), kWidth - 24, 5, CUDialog::sm_DefSkin.imgButtons, 2, 0);
    dlg->SendMessage(WM_LBUTTONUP, 0, ClientParam(*dlg, close));
    PumpMessages();
    EXPECT_EQ(dlg->closes, 1);

    // A press elsewhere in the frame is the system's (a caption press starts a move there).
    dlg->SendMessage(WM_NCLBUTTONUP, HTCAPTION, ScreenParam(elsewhere));
    EXPECT_EQ(dlg->m_nDownHit, 0);
}

TEST(DialogFrame, MaximiseRestoreAndMinimise)
{
    auto dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    CRect before;
    dlg->GetWindowRect(&before);
    const CPoint max = OnScreen(*dlg, kWidth - 37, 13);

    dlg->SendMessage(WM_NCLBUTTONDOWN, HTMAXBUTTON, ScreenParam(max));
    dlg->SendMessage(WM_NCLBUTTONUP, HTMAXBUTTON, ScreenParam(max));
    PumpMessages();
    ASSERT_TRUE(dlg->IsZoomed());
    // The client area starts right below the caption at the screen's left edge; what lies beyond the
    // screen is cut off by the region.
    CRect client;
    dlg->GetClientRect(&client);
    dlg->ClientToScreen(&client);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 23);
    CRect window;
    dlg->GetWindowRect(&window);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(dlg->GetWindowRgn(region), ERROR);
    CRect box;
    region.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, window.right, window.bottom));
    // No sizing zones, and the restore symbol in place of maximise.
    EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, ScreenParam(CPoint(window.left + 200, 1))), HTCAPTION);
    dlg->SendMessage(WM_NCACTIVATE, TRUE);
    CTbImage shot = CaptureWindow(dlg->m_hWnd);
    CTestDialog::stuCaptionPos pos;
    dlg->_CalcCaptionPos(pos);
    ExpectButtonCell(shot, pos.rcMax.left - window.left, pos.rcMax.top - window.top, CUDialog::sm_DefSkin.imgButtons, 0,
                     2);

    // Restore: the same button brings the old rectangle back.
    const CPoint restore = pos.rcMax.CenterPoint();
    dlg->SendMessage(WM_NCLBUTTONDOWN, HTMAXBUTTON, ScreenParam(restore));
    dlg->SendMessage(WM_NCLBUTTONUP, HTMAXBUTTON, ScreenParam(restore));
    PumpMessages();
    EXPECT_FALSE(dlg->IsZoomed());
    dlg->GetWindowRect(&window);
    EXPECT_EQ(window, before);

    // Minimise, released elsewhere: nothing; released on it: minimised.
    const CPoint min = OnScreen(*dlg, kWidth - 58, 13);
    dlg->SendMessage(WM_NCLBUTTONDOWN, HTMINBUTTON, ScreenParam(min));
    dlg->SendMessage(WM_NCLBUTTONUP, HTCAPTION, ScreenParam(min));
    EXPECT_FALSE(dlg->IsIconic());
    dlg->SendMessage(WM_NCLBUTTONDOWN, HTMINBUTTON, ScreenParam(min));
    dlg->SendMessage(WM_NCLBUTTONUP, HTMINBUTTON, ScreenParam(min));
    PumpMessages();
    EXPECT_TRUE(dlg->IsIconic());
    dlg->ShowWindow(SW_RESTORE);
}

TEST(DialogFrame, RegionRoundsTheTopCornersAndBelongsToTheSystem)
{
    auto dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    // Given to the window: the dialog keeps no handle of it (the system deletes it with the window).
    EXPECT_EQ(dlg->m_rgnWnd.GetSafeHandle(), nullptr);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(dlg->GetWindowRgn(region), ERROR);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_FALSE(region.PtInRegion(kWidth - 1, 0));
    EXPECT_TRUE(region.PtInRegion(kWidth / 2, 0));
    EXPECT_TRUE(region.PtInRegion(0, 12));
    EXPECT_TRUE(region.PtInRegion(kWidth - 1, kHeight - 1));
    EXPECT_FALSE(region.PtInRegion(kWidth, kHeight - 1));

    // A new size, a new region; the old one went with the system.
    dlg->SetWindowPos(nullptr, 0, 0, 340, 220, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_NE(dlg->GetWindowRgn(region), ERROR);
    EXPECT_TRUE(region.PtInRegion(339, 219));
    EXPECT_EQ(dlg->m_rgnWnd.GetSafeHandle(), nullptr);
    // A size with a zero width or height leaves the region as it was (the system keeps windows wider
    // than zero, so the sizes come as messages).
    ::SetWindowRgn(dlg->m_hWnd, ::CreateRectRgn(0, 0, 50, 50), FALSE);
    CRect box;
    for (LPARAM size : {MAKELPARAM(0, 200), MAKELPARAM(300, 0)}) {
        dlg->SendMessage(WM_SIZE, SIZE_RESTORED, size);
        ASSERT_NE(dlg->GetWindowRgn(region), ERROR);
        region.GetRgnBox(&box);
        EXPECT_EQ(box, CRect(0, 0, 50, 50));
    }
    dlg->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(338, 196));
    ASSERT_NE(dlg->GetWindowRgn(region), ERROR);
    region.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 340, 220));
}

TEST(DialogFrame, ActivationKeepsTheFocusedControl)
{
    auto dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    CTestParent other;
    ASSERT_TRUE(other.CreateTop(100, 60));
    dlg->SetForegroundWindow();
    dlg->GetDlgItem(kSecond)->SetFocus();
    ASSERT_EQ(::GetFocus(), dlg->GetDlgItem(kSecond)->m_hWnd);
    EXPECT_TRUE(dlg->IsActivate());

    ::SetActiveWindow(other.m_hWnd);
    EXPECT_FALSE(dlg->IsActivate());
    ::SetActiveWindow(dlg->m_hWnd);
    EXPECT_TRUE(dlg->IsActivate());
    EXPECT_EQ(::GetFocus(), dlg->GetDlgItem(kSecond)->m_hWnd);
    other.DestroyWindow();
}

TEST(DialogFrame, AnswersBackgroundRequestsWithTheClientFill)
{
    auto dlg = MakeDialog(kFrameStyle, 1);  // "Aqua Wide": a 32-row toolbar band over the stripes
    ASSERT_TRUE(dlg);
    const CTbImage& skin = CUDialog::sm_DefSkinTb.imgActive;
    ASSERT_FALSE(skin.IsEmpty());
    CWnd inBand, below;
    ASSERT_TRUE(inBand.CreateEx(0, "STATIC", "", WS_CHILD, CRect(240, 5, 290, 25), dlg.get(), 2001));
    ASSERT_TRUE(below.CreateEx(0, "STATIC", "", WS_CHILD, CRect(240, 100, 290, 130), dlg.get(), 2002));
    CTbImage image;
    image.SetDIB(TRUE);
    CopyParentWndClient(image, inBand, RGB(255, 0, 255));
    ASSERT_EQ(image.GetHeight(), 20);
    for (int y : {0, 5, 19}) EXPECT_EQ(Px(image, 10, y), Px(skin, 12, 23 + 5 + y)) << "band row " << y;
    CopyParentWndClient(image, below, RGB(255, 0, 255));
    for (int y : {0, 5, 29}) EXPECT_EQ(Px(image, 10, y), Px(skin, 12, 55 + (100 - 32 + y) % 16)) << "stripe row " << y;
    // It lines up with the dialog's own fill there.
    const CTbImage shot = CaptureWindow(dlg->m_hWnd);
    for (int y : {0, 3, 29}) EXPECT_EQ(Px(image, 10, y), Px(shot, 1 + 250, 23 + 100 + y));

    // Into a device context, at the request's place.
    CTbImage canvas = FlatImage(60, 30, 0xFF000000);
    {
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CTbSelectObject bitmap(mem, canvas.GetBitmap());
        CRect part(10, 4, 30, 14);
        CopyParentWndClient(mem, below, RGB(255, 0, 255), &part);
        ::GdiFlush();
    }
    EXPECT_EQ(Px(canvas, 10, 4), Px(skin, 12, 55 + (104 - 32) % 16));
    EXPECT_EQ(Px(canvas, 9, 4), 0u);

    // Requests without a destination are not answered.
    RECT rc = {0, 0, 10, 10};
    stuUIBkgndRequest noImage = {1, nullptr, nullptr, nullptr, 0, 0};
    stuUIBkgndRequest noDC = {0, nullptr, nullptr, nullptr, 0, 0};
    stuUIBkgndRequest badKind = {2, nullptr, &image, nullptr, 0, 0};
    EXPECT_EQ(dlg->SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&noImage), 0);
    EXPECT_EQ(dlg->SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&noDC), 0);
    EXPECT_EQ(dlg->SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&badKind), 0);
    EXPECT_EQ(dlg->SendMessage(WM_UI_DRAWPARENTBKGND, 0, (LPARAM)&noImage), 0);
}

TEST(DialogFrame, SkinsFontsAndFrameSize)
{
    auto dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    // Built-in skins by type; any other type is "Aqua". The records are shared, not copied.
    const struct
    {
        int type;
        const char* name;
        const stuUIWndData* record;
    } skins[] = {{1, "Aqua Wide", &CUDialog::sm_DefSkinTb},
                 {2, "Aqua Wide Large", &CUDialog::sm_DefSkinTbl},
                 {5, "Aqua", &CUDialog::sm_DefSkin},
                 {0, "Aqua", &CUDialog::sm_DefSkin}};
    for (const auto& s : skins) {
        dlg->SetDefWndSkin(s.type, TRUE);
        EXPECT_EQ(dlg->m_pWndData, s.record);
        EXPECT_EQ(dlg->m_pWndData->strName, s.name);
        EXPECT_FALSE(s.record->imgButtons.IsEmpty());
    }
    EXPECT_EQ(CUDialog::sm_DefSkinTbl.rcToolbar.bottom - CUDialog::sm_DefSkinTbl.rcToolbar.top, 55);

    // A caller's skin is copied: later changes to the caller's record do not reach the dialog.
    stuUIWndData mine = CUDialog::sm_DefSkin;
    mine.strName = "Mine";
    mine.imgActive = FlatImage(32, 40, 0xFF204060);
    mine.imgInactive = FlatImage(32, 40, 0xFF604020);
    const int sizes[6] = {2, 4, 2, 3, 5, 3}, modes[6] = {2, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) mine.anClientSize[i] = sizes[i], mine.anClientMode[i] = modes[i];
    dlg->SetWndSkin(mine, TRUE);
    mine.strName = "Changed";
    EXPECT_EQ(dlg->m_pWndData->strName, "Mine");
    const CTbImage shot = CaptureWindow(dlg->m_hWnd);
    EXPECT_EQ(Px(shot, 150, 12), 0x204060u);
    EXPECT_EQ(Px(shot, 270, 100), 0x204060u);
    EXPECT_EQ(Px(shot, 0, 100), 0x204060u);

    // The engine's normal font on every control; the window size of a client size is the skin's.
    EXPECT_EQ((HFONT)dlg->GetDlgItem(kFirst)->SendMessage(WM_GETFONT),
              (HFONT)GetUIEngine()->m_fontNormal12.GetSafeHandle());
    EXPECT_EQ((HFONT)dlg->GetDlgItem(kLabel)->SendMessage(WM_GETFONT),
              (HFONT)GetUIEngine()->m_fontNormal12.GetSafeHandle());
    CRect rc(0, 0, 100, 50);
    dlg->CalcWindowRect(&rc);
    EXPECT_EQ(rc, CRect(-1, -23, 101, 51));
    CRect client, window;
    dlg->GetClientRect(&client);
    dlg->GetWindowRect(&window);
    EXPECT_EQ(window.Width() - client.Width(), 2);
    EXPECT_EQ(window.Height() - client.Height(), 24);
}
