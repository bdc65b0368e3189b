// SliderTest.cpp - CUSlider: position, range, line and page steps by keys and messages, ALT keys left to the
// dialog (its mnemonics) and the system (ALT+F4), the thumb cell and channel by pixel in every orientation and
// tick side (pressed and disabled too), tick positions for a table of ranges and frequencies, whole repaints
// without a repaint loop, and the tooltip.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <commctrl.h>

#include <vector>

#include "USlider.h"
#include "UiTestWindows.h"

using Tembra::CUSlider;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);
const LPARAM kAltDown = 1 | (1 << 29);  // one key press, the ALT bit set
const DWORD kChannel = 0xFF30A030, kTickRgb = 0x7F7F7F;

// Every thumb cell of the flat skin has a colour of its own: column c, row r.
DWORD ThumbColour(int column, int row)
{
    return 0xFF000000u | (DWORD)(0x40 + row * 0x20) << 16 | (DWORD)(column ? 0xF0 : 0x10) << 8 | 0xC0;
}

// A flat "silder.png" and the channels made from it as the set-up makes them.
void UseFlatSkin()
{
    CTbImage skin;
    skin.CreateFilled(26, 89, 72.0, 0, TRUE);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 2; ++c) skin.FillRect(c * 13, r * 14, 13, 14, ThumbColour(c, r));
    skin.FillRect(0, 84, 12, 5, kChannel);
    CUSlider::sm_sfArrow = skin;
    CUSlider::sm_sfChannelH = FlatImage(12, 5, kChannel);
    CUSlider::sm_sfChannelV = FlatImage(5, 12, kChannel);
}

// A slider that counts its paints.
class CCountingSlider : public CUSlider
{
public:
    int m_paints = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_PAINT) ++m_paints;
        return CUSlider::WindowProc(msg, wParam, lParam);
    }
};

struct Bar
{
    CTestParent parent{kBack};
    CCountingSlider slider;
    explicit Bar(DWORD style, CRect rc = CRect(10, 20, 210, 60))
    {
        UseFlatSkin();
        parent.CreateTop(300, 260);
        slider.Create(WS_CHILD | WS_VISIBLE | style, rc, &parent, 9);
        Repaint();
    }
    void Repaint()
    {
        slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();
    }
    DWORD At(int x, int y) { return Px(slider.m_imgBack, x, y); }
    CRect Channel()
    {
        CRect k;
        slider.GetChannelRect(&k);
        if ((slider.GetStyle() & TBS_VERT) && k.Width() > k.Height()) k = CRect(k.top, k.left, k.bottom, k.right);
        return k;
    }
    CRect Thumb()
    {
        CRect t;
        slider.GetThumbRect(&t);
        return t;
    }
};

}  // namespace

TEST(Slider, PositionRangeAndStepsByKeysAndMessages)
{
    Bar b(TBS_HORZ | TBS_AUTOTICKS);
    CUSlider& s = b.slider;
    s.SetRange(0, 100, TRUE);
    s.SetLineSize(5);
    s.SetPageSize(20);
    s.SetPos(50);
    EXPECT_EQ(s.GetPos(), 50);
    s.SetFocus();
    struct Step
    {
        UINT key;
        int pos;
    };
    const Step steps[] = {{VK_RIGHT, 55}, {VK_DOWN, 60}, {VK_NEXT, 80}, {VK_NEXT, 100}, {VK_RIGHT, 100}, {VK_PRIOR, 80},
                          {VK_LEFT, 75},  {VK_UP, 70},   {VK_HOME, 0},  {VK_LEFT, 0},   {VK_END, 100}};
    for (const Step& step : steps) {
        PressKey(step.key);
        EXPECT_EQ(s.GetPos(), step.pos) << "key " << step.key;
    }
    s.SetPos(500);
    EXPECT_EQ(s.GetPos(), 100);
    s.SetRange(-20, 20, TRUE);
    EXPECT_EQ(s.GetPos(), 20);
    s.SetPos(-50);
    EXPECT_EQ(s.GetPos(), -20);
    EXPECT_EQ(s.GetRangeMin(), -20);
    EXPECT_EQ(s.GetRangeMax(), 20);

    // ALT with a key never moves the thumb.
    for (UINT key : {VK_RIGHT, VK_END, VK_NEXT}) {
        s.SendMessage(WM_SYSKEYDOWN, key, kAltDown);
        s.SendMessage(WM_SYSKEYUP, key, kAltDown | 0xC0000000);
        EXPECT_EQ(s.GetPos(), -20) << "key " << key;
    }
}

namespace {

// A dialog with a button that has a mnemonic (ALT+A) and a slider, recording the commands it receives and the
// system commands that reach it.
class CAltKeysDialog : public CDialog
{
public:
    enum { kApplyId = 1201, kSliderId = 1202 };
    CUSlider m_slider;
    std::vector<int> m_commands;
    std::vector<UINT> m_sysCommands;
    int m_cancels = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_slider.SubclassDlgItem(kSliderId, this);
        m_slider.SetRange(0, 10, TRUE);
        m_slider.SetPos(5);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnCancel() override
    {
        ++m_cancels;
        DestroyWindow();
    }
    afx_msg void OnSysCommand(UINT id, LPARAM lParam)
    {
        m_sysCommands.push_back(id & 0xFFF0);
        CDialog::OnSysCommand(id, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAltKeysDialog, CDialog)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// Posts an ALT+key press and release to the focused window and runs them as a modal loop would: through the
// PreTranslateMessage walk (a dialog's IsDialogMessage), then translated (ALT+letter gives WM_SYSCHAR) and
// dispatched.
void PressAltKey(UINT key)
{
    const HWND focus = ::GetFocus();
    ::PostMessage(focus, WM_SYSKEYDOWN, key, kAltDown);
    ::PostMessage(focus, WM_SYSKEYUP, key, kAltDown | 0xC0000000);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (AfxPreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

}  // namespace

// While the slider has the focus, ALT+letter is the dialog's mnemonic and ALT+F4 closes the dialog: neither
// stays with the slider.
TEST(Slider, AltKeysReachTheDialogAndTheSystem)
{
    CTestTemplate t("Alt keys", 160, 60);
    t.Control(CAltKeysDialog::kApplyId, 0x0080, nullptr, "&Apply", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14);
    t.Control(CAltKeysDialog::kSliderId, 0, TRACKBAR_CLASSA, "", TBS_HORZ | WS_TABSTOP, 10, 30, 140, 20);
    CAltKeysDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    dlg.m_slider.SetFocus();
    ASSERT_EQ(::GetFocus(), dlg.m_slider.m_hWnd);

    PressAltKey('A');
    EXPECT_EQ(dlg.m_commands, std::vector<int>{CAltKeysDialog::kApplyId});
    EXPECT_EQ(dlg.m_slider.GetPos(), 5);

    dlg.m_slider.SetFocus();
    PressAltKey(VK_F4);
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{SC_CLOSE});
    EXPECT_EQ(dlg.m_cancels, 1);
    EXPECT_FALSE(::IsWindow(dlg.GetSafeHwnd()));
}

// Which thumb cell is drawn where, and where the ticks are, for each orientation and tick side.
TEST(Slider, ThumbCellChannelAndTickSidesByStyle)
{
    struct Case
    {
        DWORD style;
        int row, offset;
        bool ticksBefore, ticksAfter;
    };
    const Case cases[] = {
        {TBS_HORZ | TBS_BOTTOM, 2, 2, false, true},   {TBS_HORZ | TBS_TOP, 1, 7, true, false},
        {TBS_HORZ | TBS_BOTH, 0, 5, true, true},      {TBS_VERT | TBS_RIGHT, 5, 2, false, true},
        {TBS_VERT | TBS_LEFT, 4, 6, true, false},     {TBS_VERT | TBS_BOTH, 3, 4, true, true},
        {TBS_HORZ | TBS_NOTICKS, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        const bool vertical = (c.style & TBS_VERT) != 0;
        Bar b(c.style | TBS_AUTOTICKS, vertical ? CRect(20, 10, 70, 210) : CRect(10, 20, 210, 70));
        b.slider.SetRange(0, 4, TRUE);
        b.slider.SetPos(2);
        b.Repaint();
        const CRect k = b.Channel(), t = b.Thumb();
        // The thumb cell, by its colour at its corners.
        CRect cell;
        if (vertical) {
            const int top = t.top - (14 - t.Height()) / 2;
            cell = CRect(k.left - c.offset, top, k.left - c.offset + 13, top + 14);
        } else {
            const int left = t.left - (13 - t.Width()) / 2;
            cell = CRect(left, k.top - c.offset, left + 13, k.top - c.offset + 14);
        }
        const DWORD thumb = Rgb(ThumbColour(0, c.row));
        EXPECT_EQ(b.At(cell.left, cell.top), thumb) << c.style;
        EXPECT_EQ(b.At(cell.right - 1, cell.bottom - 1), thumb) << c.style;
        // The channel, beside the thumb.
        const int mid = vertical ? (k.left + k.right) / 2 : (k.top + k.bottom) / 2;
        const int along = vertical ? k.top + 3 : k.left + 3;
        EXPECT_EQ(vertical ? b.At(mid, along) : b.At(along, mid), Rgb(kChannel)) << c.style;
        // A tick of the middle value (2 of 0..4) beside the thumb on each side asked for.
        const int tickAt = vertical ? (int)(0.5 * (k.Height() - t.Height()) + k.top + t.Height() * 0.5)
                                    : (int)(0.5 * (k.Width() - t.Width()) + k.left + t.Width() * 0.5);
        const DWORD before = vertical ? b.At(cell.left - 4, tickAt) : b.At(tickAt, cell.top - 3);
        const DWORD after = vertical ? b.At(cell.right + 3, tickAt) : b.At(tickAt, cell.bottom + 3);
        EXPECT_EQ(before == kTickRgb, c.ticksBefore) << c.style;
        EXPECT_EQ(after == kTickRgb, c.ticksAfter) << c.style;
    }
}

TEST(Slider, PressedAndDisabledFaces)
{
    Bar b(TBS_HORZ | TBS_AUTOTICKS);
    b.slider.SetRange(0, 10, TRUE);
    b.slider.SetPos(5);
    b.Repaint();
    CRect k = b.Channel(), t = b.Thumb();
    const int x = (t.left + t.right) / 2, y = k.top - 1;  // the thumb above the channel
    EXPECT_EQ(b.At(x, y), Rgb(ThumbColour(0, 2)));

    // Held down, the thumb shows the pressed column; released, the normal one again.
    const LPARAM onThumb = MAKELPARAM(x, (t.top + t.bottom) / 2);
    b.slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onThumb);
    PumpMessages();
    EXPECT_EQ(b.At(x, y), Rgb(ThumbColour(1, 2)));
    b.slider.SendMessage(WM_LBUTTONUP, 0, onThumb);
    PumpMessages();
    EXPECT_EQ(b.At(x, y), Rgb(ThumbColour(0, 2)));

    // Disabled: thumb and channel at 70 % over the background, ticks at alpha 178.
    b.slider.EnableWindow(FALSE);
    b.Repaint();
    EXPECT_TRUE(Near(b.At(x, y), Over(ThumbColour(0, 2), kBack, 70), 2));
    EXPECT_TRUE(Near(b.At(k.left + 3, (k.top + k.bottom) / 2), Over(kChannel, kBack, 70), 2));
    const int tickY = k.top - 2 + 14 + 3;
    EXPECT_TRUE(Near(b.At(k.left + t.Width() / 2, tickY), Over(0xB2000000u | kTickRgb, kBack, 100), 2));
    b.slider.EnableWindow(TRUE);
    b.Repaint();
    EXPECT_EQ(b.At(x, y), Rgb(ThumbColour(0, 2)));
    EXPECT_EQ(b.At(k.left + t.Width() / 2, tickY), kTickRgb);
}

// Automatic ticks lie where their values lie on the channel, the ends included; a range of one value has
// its ticks at the start, with no division by zero.
TEST(Slider, TickPositionsForRangesAndFrequencies)
{
    struct Case
    {
        int lower, upper, frequency;
        std::vector<int> values;  // the values that carry a tick
    };
    const Case cases[] = {
        {0, 100, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {0, 10, 3, {0, 3, 6, 9, 10}},
        {-50, 50, 25, {-50, -25, 0, 25, 50}},
        {0, 1, 1, {0, 1}},
        {1, 200, 50, {1, 51, 101, 151, 200}},
        {7, 7, 1, {7}},
    };
    for (const Case& c : cases) {
        Bar b(TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, CRect(10, 20, 250, 60));
        b.slider.SetRange(c.lower, c.upper, TRUE);
        b.slider.SendMessage(TBM_SETTICFREQ, c.frequency, 0);
        b.slider.SetPos(c.lower);
        b.Repaint();
        const CRect k = b.Channel(), t = b.Thumb();
        const int row = k.top - 2 + 14 + 3, travel = k.Width() - t.Width();
        std::vector<int> expected;
        for (int v : c.values) {
            const double share = c.upper > c.lower ? (double)(v - c.lower) / (c.upper - c.lower) : 0.0;
            const int x = (int)(share * travel + k.left + t.Width() * 0.5);
            if (expected.empty() || expected.back() != x) expected.push_back(x);
        }
        std::vector<int> found;
        for (int x = 0; x < b.slider.m_imgBack.GetWidth(); ++x)
            if (b.At(x, row) == kTickRgb) found.push_back(x);
        EXPECT_EQ(found, expected) << c.lower << ".." << c.upper << " every " << c.frequency;
        // With an even spread the ticks are evenly spaced from the first to the last.
        if ((c.upper - c.lower) % c.frequency == 0 && expected.size() > 1) {
            const int n = (int)expected.size();
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(expected[i], (int)(i * (double)travel / (n - 1) + k.left + t.Width() * 0.5));
        }
    }
}

// Ticks set one by one are drawn where the trackbar places them.
TEST(Slider, TicksSetOneByOne)
{
    Bar b(TBS_HORZ | TBS_BOTTOM);
    b.slider.SetRange(0, 20, TRUE);
    b.slider.SendMessage(TBM_SETTIC, 0, 5);
    b.slider.SendMessage(TBM_SETTIC, 0, 12);
    b.Repaint();
    const CRect k = b.Channel();
    const int row = k.top - 2 + 14 + 3;
    for (int i = 0; i < 2; ++i) {
        const int x = b.slider.GetTicPos(i);
        ASSERT_GT(x, 0);
        EXPECT_EQ(b.At(x, row), kTickRgb) << i;
        EXPECT_NE(b.At(x + 2, row), kTickRgb) << i;
    }
}

// Every repaint covers the whole bar (the skinned thumb is larger than the native one), and once painted
// the bar stays quiet: no paint keeps asking for the next. What could ask for one is a part left to repaint or a
// message queued for the bar; after its paint there is neither.
TEST(Slider, RepaintsWholeAndSettles)
{
    Bar b(TBS_HORZ | TBS_AUTOTICKS);
    b.slider.SetRange(0, 100, TRUE);
    b.Repaint();
    CRect client;
    b.slider.GetClientRect(&client);
    for (int pos : {30, 31, 90, 0}) {
        SCOPED_TRACE(pos);
        b.slider.m_paints = 0;
        b.slider.SetPos(pos);
        CRect update;
        ASSERT_TRUE(b.slider.GetUpdateRect(&update, FALSE));
        EXPECT_EQ(update, client);
        b.slider.UpdateWindow();
        EXPECT_EQ(b.slider.m_paints, 1);
        ASSERT_FALSE(b.slider.GetUpdateRect(nullptr, FALSE)) << "the paint asked for the next";
        MSG msg;
        ASSERT_FALSE(::PeekMessage(&msg, b.slider.m_hWnd, 0, 0, PM_NOREMOVE))
            << "message " << msg.message << " waits for the bar after its paint";
        PumpMessages();
        EXPECT_EQ(b.slider.m_paints, 1);
    }
    // The back buffer shows the thumb at the last position and nothing of it at the first.
    const CRect t = b.Thumb(), k = b.Channel();
    EXPECT_EQ(b.At((t.left + t.right) / 2, k.top + 4), Rgb(ThumbColour(0, 2)));
}

TEST(Slider, TooltipAndBorder)
{
    Bar b(TBS_HORZ | WS_BORDER);
    b.slider.SetTooltipText(nullptr, TRUE);
    EXPECT_EQ(b.slider.m_tooltip.GetSafeHwnd(), nullptr);
    b.slider.SetTooltipText("JPEG quality", TRUE);
    ASSERT_NE(b.slider.m_tooltip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(ToolText(b.slider.m_tooltip, b.slider), "JPEG quality");
    b.slider.SetTooltipText("Sharpness", FALSE);
    EXPECT_EQ(ToolText(b.slider.m_tooltip, b.slider), "Sharpness");
    EXPECT_EQ(b.slider.m_tooltip.GetToolCount(), 1);
    b.slider.SetWindowPos(nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    b.slider.GetClientRect(&client);
    EXPECT_EQ(ToolRect(b.slider.m_tooltip, b.slider), CRect(0, 0, client.right - 1, client.bottom - 1));

    // WS_BORDER became the flat client edge: a dark outer and a light inner line.
    EXPECT_TRUE(b.slider.GetExStyle() & WS_EX_CLIENTEDGE);
    b.slider.SendMessage(WM_NCPAINT, 1);
    const CTbImage shot = CaptureWindow(b.slider.m_hWnd);
    EXPECT_EQ(Px(shot, 0, 10), 0x9F9F9Fu);
    EXPECT_EQ(Px(shot, 1, 10), 0xFAFAFAu);
}
