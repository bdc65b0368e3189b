// ButtonTest.cpp - CUButton under Wine, driven by messages: each skinned type's face against its skin cells
// in every state, the plain types' frames, clicks that reach the parent once (a double click twice), Enter
// and Esc in a skinned dialog, hot tracking, fit-to-content sizing, the tooltip, and the type's colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "UButton.h"
#include "UDialog.h"
#include "UIEngine.h"
#include "UIFitSize.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);  // what the parent paints under its controls

struct Rig
{
    CTestParent parent{kBack};
    CUButton button;

    explicit Rig(int type, int w = 90, int h = 50)
    {
        if (!parent.CreateTop(300, 200)) return;
        button.Create("", WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 20 + w, 20 + h), &parent, 77);
        button.SetType(type, 0, TRUE);
    }
    CTbImage Shot()
    {
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return CaptureWindow(button.m_hWnd);
    }
};

}  // namespace

TEST(Button, StateOrderOfAnOwnerDrawnItem)
{
    EXPECT_EQ(CUButton::_StateOf(0, FALSE), 1);
    EXPECT_EQ(CUButton::_StateOf(ODS_FOCUS, FALSE), 4);
    EXPECT_EQ(CUButton::_StateOf(ODS_FOCUS, TRUE), 3);
    EXPECT_EQ(CUButton::_StateOf(ODS_SELECTED | ODS_FOCUS, TRUE), 2);
    EXPECT_EQ(CUButton::_StateOf(ODS_DISABLED | ODS_SELECTED, TRUE), 5);
}

// The corners of a skinned face are the cell's corners 1:1 over the parent's background. For each type and
// state: which cell shows (0: none) and at what opacity.
TEST(Button, SkinnedFacesShowTheirStateCells)
{
    struct Case
    {
        int type;
        int cells[5];  // normal, pressed, hot, focused, disabled
        int disabledOpacity;
        const CTbImage* skin;
        int cellW, cellH, corner;
    };
    const Case cases[] = {
        {3, {1, 2, 3, 4, 5}, 100, &CUButton::sm_imgWinXP, 19, 19, 4},
        {4, {1, 2, 3, 3, 1}, 70, &CUButton::sm_imgMacAqua, 40, 23, 10},
        {5, {1, 2, 3, 3, 1}, 70, &CUButton::sm_imgMacBevel, 44, 46, 10},
        {6, {0, 2, 3, 0, 0}, 100, &CUButton::sm_imgMacFlat, 24, 24, 3},
        {7, {1, 2, 3, 1, 1}, 70, &CUButton::sm_imgMacGlass, 24, 24, 3},
    };
    for (const Case& c : cases) {
        Rig rig(c.type);
        ASSERT_TRUE(rig.button.GetSafeHwnd());
        ASSERT_FALSE(c.skin->IsEmpty()) << "type " << c.type;
        const int w = 90, h = 50;
        for (int state = 1; state <= 5; ++state) {
            SCOPED_TRACE(::testing::Message() << "type " << c.type << " state " << state);
            // Bring the button into the state by messages.
            if (state == 3) rig.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            if (state == 2) rig.button.SendMessage(BM_SETSTATE, TRUE);
            if (state == 4) rig.button.SetFocus();
            if (state == 5) rig.button.EnableWindow(FALSE);
            const CTbImage shot = rig.Shot();
            const int cell = c.cells[state - 1], opacity = state == 5 ? c.disabledOpacity : 100;
            // Top-left and bottom-right corner blocks, pixel by pixel.
            for (int y = 0; y < c.corner; ++y) {
                for (int x = 0; x < c.corner; ++x) {
                    const int bottomY = c.cellH - c.corner + y, rightX = c.cellW - c.corner + x;
                    const DWORD tl = cell ? PixelAt(*c.skin, (cell - 1) * c.cellW + x, y) : 0;
                    const DWORD br = cell ? PixelAt(*c.skin, (cell - 1) * c.cellW + rightX, bottomY) : 0;
                    ASSERT_TRUE(Near(Px(shot, x, y), Over(tl, kBack, opacity), opacity < 100 ? 2 : 1))
                        << std::hex << Px(shot, x, y) << " at " << std::dec << x << "," << y;
                    ASSERT_TRUE(Near(Px(shot, w - c.corner + x, h - c.corner + y), Over(br, kBack, opacity),
                                     opacity < 100 ? 2 : 1))
                        << "bottom right at " << x << "," << y;
                }
            }
            if (state == 3) rig.button.SendMessage(WM_MOUSELEAVE);
            if (state == 2) rig.button.SendMessage(BM_SETSTATE, FALSE);
            if (state == 4) rig.parent.SetFocus();
        }
        rig.parent.DestroyWindow();
    }
}

TEST(Button, PlainTypesFillAndFrame)
{
    const CUIEngine* engine = GetUIEngine();
    Rig plain(0);
    const int w = 90, h = 50;
    CTbImage shot = plain.Shot();
    EXPECT_EQ(Px(shot, 0, 0), ArgbOf(engine->m_clr3DLight));           // raised: light top-left
    EXPECT_EQ(Px(shot, w - 1, h - 1), ArgbOf(engine->m_clr3DShadow));  // dark bottom-right
    EXPECT_EQ(Px(shot, 3, h / 2), ArgbOf(engine->m_clrBackground));
    plain.button.SendMessage(BM_SETSTATE, TRUE);
    shot = plain.Shot();
    EXPECT_EQ(Px(shot, 0, 0), ArgbOf(engine->m_clr3DShadow));  // sunken
    EXPECT_EQ(Px(shot, w - 1, h - 1), ArgbOf(engine->m_clr3DLight));

    // Flat until hot: the parent's background, then the hot background framed.
    Rig flat(1);
    shot = flat.Shot();
    EXPECT_EQ(Px(shot, 0, 0), ArgbOf(kBack));
    EXPECT_EQ(Px(shot, 3, h / 2), ArgbOf(kBack));
    flat.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    shot = flat.Shot();
    EXPECT_EQ(Px(shot, 3, h / 2), 0xFFFCEBu);  // 0xEBFCFF as a COLORREF
    EXPECT_EQ(Px(shot, 0, 0), ArgbOf(engine->m_clr3DLight));

    // A link draws no background at all, and shows the hand cursor.
    Rig link(2);
    shot = link.Shot();
    EXPECT_EQ(Px(shot, 0, 0), ArgbOf(kBack));
    EXPECT_TRUE(link.button.SendMessage(WM_SETCURSOR, (WPARAM)link.button.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), engine->m_hHandCursor);
}

TEST(Button, ClicksReachTheParentOnce)
{
    Rig rig(4);
    ASSERT_TRUE(rig.button.GetSafeHwnd());
    rig.button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    rig.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    PumpMessages();
    ASSERT_EQ(rig.parent.m_commands.size(), 1u);
    EXPECT_EQ(rig.parent.m_commands[0].id, 77);
    EXPECT_EQ(rig.parent.m_commands[0].code, BN_CLICKED);

    // Released outside: no click. A double click: two clicks.
    rig.parent.m_commands.clear();
    rig.button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    rig.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
    EXPECT_TRUE(rig.parent.m_commands.empty());
    rig.button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    rig.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    rig.button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    rig.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(rig.parent.m_commands.size(), 2u);
}

namespace {

// A skinned dialog with OK and Cancel as Aqua buttons, recording its commands.
class CKeysDialog : public CUDialog
{
public:
    CUButton m_ok, m_cancel, m_other;
    int oks = 0, cancels = 0;
    std::vector<int> clicks;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDOK, m_ok);
        DDX_Control(pDX, IDCANCEL, m_cancel);
        DDX_Control(pDX, 1005, m_other);
    }
    BOOL OnInitDialog() override
    {
        CUDialog::OnInitDialog();
        for (CUButton* b : {&m_ok, &m_cancel, &m_other}) b->SetType(4, 0, FALSE);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        clicks.push_back(LOWORD(wParam));
        return CUDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
};

}  // namespace

TEST(Button, EnterAndEscapeInASkinnedDialog)
{
    CTestTemplate t("Keys", 200, 80);
    t.Control(1005, 0x0080, nullptr, "Other", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14);
    t.Control(IDOK, 0x0080, nullptr, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 80, 50, 50, 14);
    t.Control(IDCANCEL, 0x0080, nullptr, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 140, 50, 50, 14);
    CKeysDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    EXPECT_TRUE(dlg.m_ok.GetStyle() & BS_OWNERDRAW);
    EXPECT_TRUE(dlg.m_ok.m_dwStyle & BS_DEFPUSHBUTTON);  // kept from the template
    dlg.m_other.SetFocus();

    // Enter: the default button's command, once; Esc: Cancel's, once.
    PressKey(VK_RETURN);
    EXPECT_EQ(dlg.oks, 1);
    EXPECT_EQ(dlg.clicks, std::vector<int>{IDOK});
    PressKey(VK_ESCAPE);
    EXPECT_EQ(dlg.cancels, 1);
    EXPECT_EQ(dlg.clicks, (std::vector<int>{IDOK, IDCANCEL}));
    // Another default: Enter follows it.
    dlg.SetDefID(1005);
    PressKey(VK_RETURN);
    EXPECT_EQ(dlg.clicks.back(), 1005);
    EXPECT_EQ(dlg.oks, 1);
    dlg.DestroyWindow();
}

TEST(Button, HotTrackingFollowsTheMouse)
{
    Rig rig(4);
    EXPECT_FALSE(rig.button.m_bMouseOver);
    rig.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(rig.button.m_bMouseOver);  // leave tracking started
    const CTbImage hot = rig.Shot();
    rig.button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(rig.button.m_bMouseOver);
    const CTbImage normal = rig.Shot();
    for (int x : {2, 6}) {
        EXPECT_TRUE(Near(Px(hot, x, 5), Over(PixelAt(CUButton::sm_imgMacAqua, 80 + x, 5), kBack, 100), 1));
        EXPECT_TRUE(Near(Px(normal, x, 5), Over(PixelAt(CUButton::sm_imgMacAqua, x, 5), kBack, 100), 1));
    }
    rig.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    rig.button.DestroyWindow();
    EXPECT_FALSE(rig.button.m_bMouseOver);
}

TEST(Button, FitsItsContent)
{
    Rig rig(4, 200, 60);
    rig.button.SetWindowText("OK");
    const CRect fitted = rig.button.CalcFixSize(0, TRUE);
    EXPECT_EQ(fitted.TopLeft(), CPoint(20, 20));
    EXPECT_GE(fitted.Height(), 23);  // never below the Aqua skin
    EXPECT_LT(fitted.Width(), 200);
    EXPECT_GT(fitted.Width(), 8 + 8);
    CRect now;
    rig.button.GetWindowRect(&now);
    rig.parent.ScreenToClient(&now);
    EXPECT_EQ(now, fitted);

    // Kept centre and bottom; the size does not change between calls.
    rig.button.MoveWindow(20, 20, 200, 60);
    CRect centred = rig.button.CalcFixSize(UI_FIT_HCENTER | UI_FIT_BOTTOM, FALSE);
    rig.parent.ScreenToClient(&centred);
    EXPECT_EQ(centred.Size(), fitted.Size());
    EXPECT_LE(std::abs((centred.left - 20) - (220 - centred.right)), 1);
    EXPECT_EQ(centred.bottom, 80);

    // An icon grows it by the icon and the gap; a plain type has 1-pixel margins only.
    CTbImage icon = FlatImage(16, 16, 0xFF00FF00);
    rig.button.SetIcon(&icon, FALSE);
    const CRect withIcon = rig.button.CalcFixSize(0, FALSE);
    EXPECT_EQ(withIcon.Width(), fitted.Width() + 16 + 4);
    rig.button.SetType(0, 2, FALSE);  // icon above the text
    const CRect stacked = rig.button.CalcFixSize(0, FALSE);
    EXPECT_GE(stacked.Height(), 2 + 16 + 2);

    CUButton none;
    EXPECT_TRUE(none.CalcFixSize(0, TRUE).IsRectEmpty());
}

TEST(Button, TooltipIsMadeOnceAndFollowsTheSize)
{
    Rig rig(7);
    rig.button.SetText("Apply", nullptr, TRUE);
    EXPECT_FALSE(rig.button.m_tooltip.GetSafeHwnd());  // no tooltip text, no tooltip
    rig.button.SetText("Apply", "Applies the settings", TRUE);
    ASSERT_TRUE(rig.button.m_tooltip.GetSafeHwnd());
    EXPECT_EQ(rig.button.m_tooltip.GetToolCount(), 1);
    EXPECT_EQ(rig.button.m_tooltip.GetMaxTipWidth(), 400);
    rig.button.SetText("Apply now", nullptr, TRUE);  // leaves the tooltip as it is
    rig.button.SetTooltipText("Another tip", TRUE);
    EXPECT_EQ(rig.button.m_tooltip.GetToolCount(), 1);
    EXPECT_EQ(ToolText(rig.button.m_tooltip, rig.button), "Another tip");
    rig.button.MoveWindow(20, 20, 120, 30);
    EXPECT_EQ(ToolRect(rig.button.m_tooltip, rig.button), CRect(0, 0, 119, 29));
}

TEST(Button, TypesSetTheirColoursAndMargins)
{
    const CUIEngine* engine = GetUIEngine();
    CUButton b;
    EXPECT_EQ(b.SetType(1, 7, FALSE), 0);
    EXPECT_EQ(b.m_crTextHot, 0xFF0000u);
    EXPECT_EQ(b.m_crTextPressed, 0xFF0000u);
    EXPECT_EQ(b.m_crBkHot, 0xEBFCFFu);
    EXPECT_EQ(b.GetArrange(), 3);  // clamped
    EXPECT_EQ(b.SetType(2, 0, FALSE), 1);
    EXPECT_EQ(b.m_crTextHot, 0xFF0000u);
    EXPECT_EQ(b.m_crTextPressed, 0x0000FFu);
    EXPECT_EQ(b.m_crBkHot, engine->m_clrBackground);
    EXPECT_EQ(CRect(b.m_rcMargin), CRect(0, 0, 0, 0));
    b.SetType(4, 0, FALSE);
    EXPECT_EQ(CRect(b.m_rcMargin), CRect(8, 3, 8, 4));
    EXPECT_EQ(b.m_crText, engine->m_clrText);
    EXPECT_EQ(b.m_crTextDisabled, engine->m_clrDisabledText);
    // Another type value: plain, margins kept.
    EXPECT_EQ(b.SetType(42, 0, FALSE), 4);
    EXPECT_EQ(b.m_nType, 0);
    EXPECT_EQ(CRect(b.m_rcMargin), CRect(8, 3, 8, 4));
    // CLR_NONE gives each colour its default.
    b.SetTextColor(CLR_NONE, CLR_NONE, CLR_NONE, CLR_NONE, FALSE);
    EXPECT_EQ(b.m_crText, ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(b.m_crTextHot, 0xFF0000u);
    EXPECT_EQ(b.m_crTextPressed, 0x0000FFu);
    EXPECT_EQ(b.m_crTextDisabled, ::GetSysColor(COLOR_GRAYTEXT));
    b.SetBkColor(CLR_NONE, CLR_NONE, FALSE);
    EXPECT_EQ(b.m_crBk, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(b.m_crBkHot, 0xEBFCFFu);
    b.SetTextColor(1, 2, 3, 4, FALSE);
    EXPECT_EQ(b.m_crTextDisabled, 4u);
}
