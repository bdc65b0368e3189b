// EditTest.cpp - CUEdit under Wine, driven by messages: typed input through each input type's filter (refused
// keys leave the text as it was), deletions (the Delete key with its modifiers), cuts and pastes (by every
// route: WM_PASTE, Ctrl+V, Shift+Insert, the context menu) with their feedback, the length limits, the
// number read and write helpers for every type, the colours and background modes, the flat and the 3-pixel
// sunken border, the icon with its margin and cursor, the init protocol and the tooltip.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "TbUtil.h"
#include "EditInput.h"
#include "UDialog.h"
#include "UEdit.h"
#include "UIEngine.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);  // what the parent paints under its controls

// An edit that counts its skin set-ups.
class CCountingEdit : public CUEdit
{
public:
    int setups = 0;

protected:
    void PreSubclassWindow() override
    {
        if (m_bInitSkin) ++setups;
        CUEdit::PreSubclassWindow();
    }
};

struct Rig
{
    CTestParent parent{kBack};
    CCountingEdit edit;

    explicit Rig(DWORD style = WS_BORDER | ES_AUTOHSCROLL)
    {
        if (!parent.CreateTop(300, 120)) return;
        edit.Create(WS_CHILD | WS_VISIBLE | style, CRect(20, 20, 220, 44), &parent, 31);
    }
    // The text with the caret at `caret` (-1: the end) or the selection start..end.
    void Set(const char* text, int start = -1, int end = -1)
    {
        edit.SetText(text);
        if (start < 0) start = end = (int)strlen(text);
        if (end < 0) end = start;
        edit.SetSel(start, end, TRUE);
    }
    void Type(const char* keys)
    {
        for (const char* k = keys; *k; ++k) edit.SendMessage(WM_CHAR, (BYTE)*k, 1);
    }
    std::string Text() const { return (const char*)edit.GetText(); }
    bool AllSelected() const
    {
        int start = -1, end = -1;
        edit.GetSel(start, end);
        return start == 0 && end == edit.GetWindowTextLength();
    }
    CPoint ClientOrigin() const
    {
        CRect window;
        edit.GetWindowRect(&window);
        CPoint origin(0, 0);
        edit.ClientToScreen(&origin);
        return origin - window.TopLeft();
    }
    CTbImage Shot()
    {
        edit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        return CaptureWindow(edit.m_hWnd);
    }
};

void PutOnClipboard(const char* text, HWND owner)
{
    ASSERT_TRUE(CopyTextToClipboard(text, owner));
}

}  // namespace

// Each case types its keys into a fresh text; what the filter refuses is dropped silently.
TEST(Edit, TypedInputPassesThroughTheFilterOfItsType)
{
    struct Case
    {
        int type;
        UINT maxLen, decimals;
        BOOL minus;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {3, 3, 0, TRUE, "1234.", "123"},          // a fourth digit, and a point without decimals
        {3, 10, 3, TRUE, "-12.3456", "-12.345"},  // three decimals at most
        {3, 10, 3, TRUE, "1-2", "12"},            // the minus only in front
        {3, 10, 3, TRUE, "1.2.3", "1.23"},        // one point
        {3, 10, 3, FALSE, "-5x/%", "5"},          // no minus, letters, slash or percent
        {3, 0, 2, TRUE, "1.25", ".25"},           // no integer part...
        {3, 0, 2, TRUE, "0.25", "0.25"},          // ...but a single 0
        {3, 0, 2, TRUE, "00", "0"},
        {4, 5, 2, TRUE, "1.5/4", "15/4"},  // fractions take no point
        {4, 5, 0, TRUE, "3/4", "34"},      // nor a slash without decimals
        {5, 5, 2, TRUE, "1/2", "1/2"},
        {5, 5, 2, TRUE, "1.5/2", "1.52"},  // not both separators
        {6, 5, 2, TRUE, "-50%", "-50%"},
        {6, 5, 2, TRUE, "5%0", "5%"},                                    // the percent sign stays last
        {2, 0, 0, TRUE, "12:3x-4 a", "12:3-4 "},                         // date characters only
        {2, 0, 0, TRUE, "2024-01-31 12:34:567", "2024-01-31 12:34:56"},  // 19 at most
        {2, 0, 0, TRUE, "\x16", ""},                                     // Ctrl+V typed is refused
        {7, 4, 0, TRUE, "1aFz90", "1aF9"},                               // hexadecimal digits, 4 at most
        {0, 3, 0, TRUE, "a-b.c/", "a-b.c/"},                             // no filter
        {1, 3, 0, TRUE, "abcd", "abc"},                                  // the control's own limit
    };
    Rig rig;
    ASSERT_TRUE(rig.edit.GetSafeHwnd());
    for (const Case& c : cases) {
        rig.edit.SetInputType(c.type, c.maxLen, c.decimals, c.minus);
        rig.Set("");
        rig.Type(c.keys);
        EXPECT_EQ(rig.Text(), c.text) << "type " << c.type << " keys " << c.keys;
        EXPECT_FALSE(rig.AllSelected() && !rig.Text().empty()) << "a refused typed key gives no feedback";
    }
}

// Deletions are checked against what they would leave; a refused one leaves the text, selects all of it
// (and beeps).
TEST(Edit, DeletionsAndCutsAreFiltered)
{
    struct Case
    {
        const char* text;
        int start, end;
        UINT message;                // WM_CHAR (backspace), WM_KEYDOWN (Delete), WM_CUT or WM_CLEAR
        std::vector<int> modifiers;  // held with the Delete key
        const char* after;
        bool refused;
    };
    const Case cases[] = {
        {"12.34", 3, 3, WM_CHAR, {}, "12.34", true},     // would give 1234: two integer digits at most
        {"12.34", 2, 2, WM_KEYDOWN, {}, "12.34", true},  // the same with the Delete key
        {"12.34", 5, 5, WM_CHAR, {}, "12.3", false},
        {"12.34", 0, 0, WM_CHAR, {}, "12.34", false},  // nothing before the caret: allowed, nothing happens
        {"12.34", 2, 3, WM_CUT, {}, "12.34", true},
        {"12.34", 2, 3, WM_CLEAR, {}, "12.34", true},
        {"12.34", 3, 5, WM_CLEAR, {}, "12.", false},
        {"12.34", 4, 4, WM_KEYDOWN, {}, "12.3", false},
        // Shift+Delete takes the character before the caret, Ctrl+Delete the rest of the line; with both
        // held the control does nothing.
        {"12.34", 3, 3, WM_KEYDOWN, {VK_SHIFT}, "12.34", true},
        {"12.34", 5, 5, WM_KEYDOWN, {VK_SHIFT}, "12.3", false},
        {"12.34", 2, 2, WM_KEYDOWN, {VK_CONTROL}, "12", false},
        {"12.34", 2, 2, WM_KEYDOWN, {VK_SHIFT, VK_CONTROL}, "12.34", false},
        {"12.34", 2, 3, WM_KEYDOWN, {VK_SHIFT}, "12.34", true},  // a selection is cut
        {"12.34", 3, 5, WM_KEYDOWN, {VK_SHIFT}, "12.", false},
    };
    Rig rig;
    rig.edit.SetInputType(3, 2, 2, TRUE);
    for (const Case& c : cases) {
        const std::string what = std::string(c.text) + " " + std::to_string(c.start) + ".." + std::to_string(c.end) +
                                 " message " + std::to_string(c.message) + " with " +
                                 std::to_string(c.modifiers.size()) + " modifiers";
        rig.Set(c.text, c.start, c.end);
        if (c.message == WM_CHAR) {
            rig.edit.SendMessage(WM_CHAR, VK_BACK, 1);
        } else if (c.message == WM_KEYDOWN) {
            CHeldKeys held(c.modifiers);
            rig.edit.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
        } else {
            rig.edit.SendMessage(c.message);
        }
        EXPECT_EQ(rig.Text(), c.after) << what;
        EXPECT_EQ(rig.AllSelected(), c.refused) << what;
    }
}

TEST(Edit, PastesAreFiltered)
{
    struct Case
    {
        int type;
        UINT maxLen, decimals;
        const char* text;
        const char* clip;
        const char* after;
        bool refused;
    };
    const Case cases[] = {
        {3, 5, 2, "1", "12ab", "1", true},  // a letter
        {3, 5, 2, "1", "2.5", "12.5", false},
        {3, 5, 2, "1", "2.555", "1", true},  // three decimals
        {3, 5, 2, "", "-3", "-3", false},
        {4, 5, 2, "2", "1.5", "2", true},                                                    // a point in a fraction
        {2, 0, 0, "", "not a date at all, and long", "not a date at all, and long", false},  // not filtered
        {7, 4, 0, "a", "ff", "aff", false},
        {7, 4, 0, "a", "xyz", "a", true},
        {7, 4, 0, "a", "1234", "a", true},  // five characters
        {0, 0, 0, "", "anything", "anything", false},
    };
    Rig rig;
    rig.edit.SetFocus();
    // Every way of pasting is filtered alike (a typed Ctrl+V in a date field is refused as a typed key).
    for (PasteRoute route : {kPasteMessage, kPasteCtrlV, kPasteShiftInsert, kPasteContextMenu}) {
        for (const Case& c : cases) {
            if (route == kPasteCtrlV && c.type == CUEdit::kInputDate) continue;
            rig.edit.SetInputType(c.type, c.maxLen, c.decimals, TRUE);
            PutOnClipboard(c.clip, rig.edit.m_hWnd);
            rig.Set(c.text);
            PasteInto(rig.edit.m_hWnd, route);
            const std::string what =
                std::string(kPasteRouteNames[route]) + ", type " + std::to_string(c.type) + ", paste " + c.clip;
            EXPECT_EQ(rig.Text(), c.after) << what;
            EXPECT_EQ(rig.AllSelected(), c.refused) << what;
        }
    }
    // Shift with another key, and Ctrl+Insert (a copy), paste nothing.
    rig.edit.SetInputType(3, 5, 2, TRUE);
    PutOnClipboard("7", rig.edit.m_hWnd);
    rig.Set("1");
    {
        CHeldKeys shift({VK_SHIFT});
        rig.edit.SendMessage(WM_KEYDOWN, VK_HOME, 1);
    }
    {
        CHeldKeys control({VK_CONTROL});
        rig.edit.SendMessage(WM_KEYDOWN, VK_INSERT, 1);
    }
    EXPECT_EQ(rig.Text(), "1");
}

TEST(Edit, InputTypeAndTextLimit)
{
    Rig rig;
    rig.edit.SetInputType(9, 5, 1, FALSE);
    EXPECT_EQ(rig.edit.GetInputType(), 0);
    EXPECT_EQ(rig.edit.m_nMaxLen, 5u);
    EXPECT_EQ(rig.edit.m_nDecimals, 1u);
    EXPECT_FALSE(rig.edit.m_bAllowMinus);
    rig.edit.SetInputType(1, 5, 0, TRUE);
    EXPECT_EQ(rig.edit.GetLimitText(), 5u);
    rig.edit.SetInputType(3, 5, 0, TRUE);
    EXPECT_GT(rig.edit.GetLimitText(), 65535u);  // the system's maximum
    // The filter works on keys; text set by the program is not filtered, and the type leaves it alone.
    rig.edit.SetText("not a number");
    rig.edit.SetInputType(7, 2, 0, TRUE);
    EXPECT_EQ(rig.Text(), "not a number");

    // Before the window exists the values are only stored.
    CUEdit early;
    early.SetInputType(-1, 3, 2, TRUE);
    EXPECT_EQ(early.GetInputType(), 0);
    early.SetText("x");
    EXPECT_TRUE(early.GetText().IsEmpty());
    EXPECT_EQ(early.GetLong(), 0);
}

TEST(Edit, ReadsItsTextAsNumbers)
{
    struct Case
    {
        int type;
        const char* text;
        long asLong;
        unsigned long asULong;
        double asDouble;
    };
    const Case cases[] = {
        {0, "010", 8, 8, 10.0},  // C prefix rules: octal
        {1, "0017", 15, 15, 17.0},
        {2, "2024-05", 2024, 2024, 2024.0},
        {3, "010", 10, 10, 10.0},
        {3, "-12.5", -12, 4294967284ul, -12.5},
        {4, "-3/4", -3, 4294967293ul, -0.75},
        {4, "3", 3, 3, 3.0},
        {5, "1/2", 1, 1, 0.5},
        {5, "0/2", 0, 0, 0.0},
        {5, "3/", 3, 3, 0.0},
        {5, "1.5", 1, 1, 1.5},
        {6, "50%", 50, 50, 0.5},
        {6, "12.5", 12, 12, 12.5},
        {7, "ff", 255, 255, 255.0},
        {7, "FFFFFFFF", LONG_MAX, 4294967295ul, 4294967295.0},
        {3, "", 0, 0, 0.0},
    };
    Rig rig;
    for (const Case& c : cases) {
        rig.edit.SetInputType(c.type, 20, 4, TRUE);
        rig.edit.SetText(c.text);
        EXPECT_EQ(rig.edit.GetLong(), c.asLong) << c.type << " " << c.text;
        EXPECT_EQ(rig.edit.GetULong(), c.asULong) << c.type << " " << c.text;
        EXPECT_DOUBLE_EQ(rig.edit.GetDouble(), c.asDouble) << c.text;
        EXPECT_FLOAT_EQ(rig.edit.GetFloat(), (float)rig.edit.GetDouble());
    }
}

TEST(Edit, WritesNumbersAsText)
{
    Rig rig;
    rig.edit.SetLong(-42);
    EXPECT_EQ(rig.Text(), "-42");
    rig.edit.SetLong(INT_MIN);
    EXPECT_EQ(rig.Text(), "-2147483648");
    rig.edit.SetULong(4294967295ul);
    EXPECT_EQ(rig.Text(), "4294967295");
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } doubles[] = {{2.0, 3, "2"}, {1.5, 3, "1.5"}, {1.23456, 2, "1.23"}, {100, 0, "100"}, {-0.25, 4, "-0.25"}};
    for (const auto& d : doubles) {
        rig.edit.SetDouble(d.value, d.decimals);
        EXPECT_EQ(rig.Text(), d.text) << d.value;
    }
    rig.edit.SetFloat(0.75f, 2);
    EXPECT_EQ(rig.Text(), "0.75");
    rig.edit.SetText(CString("as CString"));
    EXPECT_EQ(rig.Text(), "as CString");
}

TEST(Edit, ColoursAndModesReturnThePreviousValue)
{
    const CUIEngine* engine = GetUIEngine();
    CUEdit edit;
    EXPECT_EQ(edit.GetTextColor(), engine->m_clrText);
    EXPECT_EQ(edit.GetBkColor(), engine->m_clrBackground);
    EXPECT_EQ(edit.GetBkMode(), 2);
    EXPECT_EQ(edit.SetTextColor(0x123456, TRUE), engine->m_clrText);
    EXPECT_EQ(edit.SetTextColor(0x654321, FALSE), 0x123456u);
    EXPECT_EQ(edit.SetBkColor(0x00E0F0FF, FALSE), engine->m_clrBackground);
    LOGBRUSH lb = {};
    ASSERT_TRUE(::GetObject(edit.m_brBk.GetSafeHandle(), sizeof(lb), &lb));
    EXPECT_EQ(lb.lbColor, 0x00E0F0FFu);
    EXPECT_EQ(edit.SetBkMode(1, TRUE), 2);
    EXPECT_EQ(edit.SetBkMode(7, FALSE), 1);  // any value is stored
    EXPECT_EQ(edit.GetBkMode(), 7);
}

// Opaque: the own colour under the text; transparent: the parent's background. The flat border of a
// control with a client edge.
TEST(Edit, PaintsItsBackgroundAndFlatBorder)
{
    Rig rig;
    rig.edit.SetBkColor(RGB(0xFF, 0xF0, 0xE0), FALSE);
    EXPECT_TRUE(rig.edit.GetExStyle() & WS_EX_CLIENTEDGE);  // from WS_BORDER
    EXPECT_FALSE(rig.edit.GetStyle() & WS_BORDER);
    CTbImage shot = rig.Shot();
    const CPoint client = rig.ClientOrigin();
    EXPECT_EQ(client, CPoint(2, 2));
    EXPECT_EQ(Px(shot, client.x + 100, client.y + 10), 0xFFF0E0u);
    EXPECT_EQ(Px(shot, 0, 0), 0x9F9F9Fu);
    EXPECT_EQ(Px(shot, 199, 23), 0x9F9F9Fu);
    EXPECT_EQ(Px(shot, 1, 1), 0xFAFAFAu);
    EXPECT_EQ(Px(shot, 198, 22), 0xFAFAFAu);

    rig.edit.SetBkMode(1, TRUE);
    shot = rig.Shot();
    EXPECT_EQ(Px(shot, client.x + 100, client.y + 10), ArgbOf(kBack));
    // Typed text does not change the background beside it.
    rig.Type("12");
    shot = rig.Shot();
    EXPECT_EQ(Px(shot, client.x + 150, client.y + 10), ArgbOf(kBack));
}

// Both a client and a static edge: the 3-pixel sunken frame of seven grey levels per row.
TEST(Edit, DrawsTheSunkenFrame)
{
    Rig rig;
    rig.edit.ModifyStyleEx(0, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    const CTbImage shot = rig.Shot();
    const int w = 200, h = 24;
    EXPECT_EQ(rig.ClientOrigin(), CPoint(3, 3));
    const DWORD rows[7][7] = {
        {0x696969, 0x777777, 0x7B7B7B, 0x7C7C7C, 0x7B7B7B, 0x777777, 0x696969},
        {0x9A9A9A, 0xB9B9B9, 0xC2C2C2, 0xC3C3C3, 0xC2C2C2, 0xB9B9B9, 0x9A9A9A},
        {0xB9B9B9, 0xDDDDDD, 0xEAEAEA, 0xF0F0F0, 0xEAEAEA, 0xDDDDDD, 0xB9B9B9},
        {0xB9B9B9, 0xE3E3E3, 0xFAFAFA, 0, 0xFAFAFA, 0xE3E3E3, 0xB9B9B9},
        {0xB9B9B9, 0xE3E3E3, 0xF5F5F5, 0xFAFAFA, 0xF7F7F7, 0xE3E3E3, 0xB9B9B9},
        {0xB9B9B9, 0xDDDDDD, 0xECECEC, 0xEEEEEE, 0xECECEC, 0xDDDDDD, 0xB9B9B9},
        {0xB4B4B4, 0xCFCFCF, 0xCFCFCF, 0xCFCFCF, 0xCFCFCF, 0xC5C5C5, 0xB4B4B4},
    };
    const int ys[7] = {0, 1, 2, h / 2, h - 3, h - 2, h - 1};
    for (int r = 0; r < 7; ++r) {
        const int xs[7] = {0, 1, 2, w / 2, w - 3, w - 2, w - 1};
        for (int i = 0; i < 7; ++i) {
            if (r == 3 && i == 3) continue;  // the client area
            EXPECT_EQ(Px(shot, xs[i], ys[r]), rows[r][i]) << "row " << ys[r] << " x " << xs[i];
        }
        EXPECT_EQ(Px(shot, 3, ys[r]), r == 3 ? Px(shot, w / 2, h / 2) : rows[r][3]) << "row " << ys[r];
    }
}

// The icon at the left end of the client area, greyed when disabled; the text starts after it, and the
// cursor over it is an arrow.
TEST(Edit, ShowsAnIconWithItsMarginAndCursor)
{
    Rig rig;
    CTbImage icon = FlatImage(16, 16, 0xFFFF0000);
    rig.edit.SetIcon(&icon, TRUE);
    icon.Fill(0xFF00FF00);  // the control keeps its own copy
    DWORD margins = rig.edit.GetMargins();
    EXPECT_EQ(LOWORD(margins), 16 + 5);
    EXPECT_EQ(HIWORD(margins), 1);
    const CPoint client = rig.ClientOrigin();
    CTbImage shot = rig.Shot();
    EXPECT_EQ(Px(shot, client.x + 1, client.y), 0xFF0000u);
    EXPECT_EQ(Px(shot, client.x + 16, client.y + 15), 0xFF0000u);
    EXPECT_EQ(Px(shot, client.x + 17, client.y + 5), 0xFFFFFFu);
    EXPECT_EQ(Px(shot, client.x, client.y + 5), 0xFFFFFFu);

    rig.edit.EnableWindow(FALSE);
    shot = rig.Shot();
    const DWORD grey = (DWORD)(0.299 * 255 + 0.5);
    EXPECT_TRUE(Near(Px(shot, client.x + 8, client.y + 8), Over(0xFF000000u | grey * 0x010101u, 0xFFFFFF, 70), 2));
    rig.edit.EnableWindow(TRUE);

    // The cursor follows the position of the current message.
    auto cursorAt = [&](int x) {
        CPoint pt(x, 5);
        rig.edit.ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        ::PostMessage(rig.edit.m_hWnd, WM_NULL, 0, 0);
        MSG msg;
        ::PeekMessage(&msg, rig.edit.m_hWnd, WM_NULL, WM_NULL, PM_REMOVE);
        rig.edit.SendMessage(WM_SETCURSOR, (WPARAM)rig.edit.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    EXPECT_EQ(cursorAt(10), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(cursorAt(21), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(cursorAt(60), ::LoadCursor(nullptr, IDC_IBEAM));

    rig.edit.SetIcon(nullptr, TRUE);
    margins = rig.edit.GetMargins();
    EXPECT_EQ(LOWORD(margins), 1);
    EXPECT_EQ(cursorAt(10), ::LoadCursor(nullptr, IDC_IBEAM));
}

// The skin set-up runs once whether the control is made with Create or subclassed from a dialog item.
TEST(Edit, SetUpRunsOnceEitherWay)
{
    Rig rig;
    EXPECT_EQ(rig.edit.setups, 1);
    EXPECT_FALSE(rig.edit.m_bInitSkin);
    EXPECT_EQ(rig.edit.GetFont()->GetSafeHandle(), GetUIEngine()->m_fontNormal12.GetSafeHandle());
    EXPECT_EQ(rig.edit.GetMargins(), (DWORD)MAKELONG(1, 1));

    class CEditDialog : public CUDialog
    {
    public:
        CCountingEdit m_edit;

    protected:
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1001, m_edit); }
    };
    CTestTemplate t("Edit", 150, 60);
    t.Control(1001, 0x0081, nullptr, "12", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 100, 12);
    CEditDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    EXPECT_EQ(dlg.m_edit.setups, 1);
    EXPECT_TRUE(dlg.m_edit.m_bInitSkin);
    EXPECT_TRUE(dlg.m_edit.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(dlg.m_edit.GetFont()->GetSafeHandle(), GetUIEngine()->m_fontNormal12.GetSafeHandle());
    dlg.m_edit.SetInputType(3, 3, 0, TRUE);
    dlg.m_edit.SetSel(2, 2);
    dlg.m_edit.SendMessage(WM_CHAR, '3');
    dlg.m_edit.SendMessage(WM_CHAR, '4');
    EXPECT_EQ(std::string(dlg.m_edit.GetText()), "123");
    dlg.DestroyWindow();
}

TEST(Edit, TooltipIsMadeOnceAndFollowsTheSize)
{
    Rig rig;
    rig.edit.SetTooltipText(nullptr, TRUE);
    EXPECT_FALSE(rig.edit.m_tooltip.GetSafeHwnd());
    rig.edit.ActivateTooltip(TRUE);  // no tool yet: nothing happens
    rig.edit.SetTooltipText("Width in pixels", FALSE);
    rig.edit.SetTooltipText("Height in pixels", TRUE);
    ASSERT_TRUE(rig.edit.m_tooltip.GetSafeHwnd());
    EXPECT_EQ(rig.edit.m_tooltip.GetToolCount(), 1);
    EXPECT_EQ(ToolText(rig.edit.m_tooltip, rig.edit), "Height in pixels");
    rig.edit.MoveWindow(20, 20, 150, 30);
    CRect client;
    rig.edit.GetClientRect(&client);
    EXPECT_EQ(ToolRect(rig.edit.m_tooltip, rig.edit), CRect(0, 0, client.Width() - 1, client.Height() - 1));
}
