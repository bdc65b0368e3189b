// ImgButtonTest.cpp - CUImgButton, CUCheckBox and CURadioButton under Wine, driven by messages: the kinds
// from the button styles and what a click does to each (one notification each), the radio group (only the
// library's own enabled, visible radio buttons are unchecked, and no other window hears a message), space
// and arrow keys, check states, strip cells by state and check row against the strips and the real skins,
// the window region, the class-name answer and fit-to-content sizing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UCheckBox.h"
#include "UDialog.h"
#include "TbGdi.h"
#include "UIButtonLayout.h"
#include "UIEngine.h"
#include "UIFitSize.h"
#include "UImgButton.h"
#include "URadioButton.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);  // what the parent paints under its controls

// A strip of cols x rows flat cells; cell (c, r) has the colour colour(c, r).
template <class F> CTbImage GridStrip(int cell, int cols, int rows, F colour)
{
    CTbImage img;
    img.CreateFilled(cell * cols, cell * rows, 72.0, 0, TRUE);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) img.FillRect(c * cell, r * cell, cell, cell, colour(c, r));
    return img;
}

DWORD CellColour(int column, int row)
{
    return 0xFF000000u | (DWORD)(0x20 + column * 0x30) << 16 | (DWORD)(0x10 + row * 0x50) << 8 | 0x88;
}

void Click(CWnd& button)
{
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    PumpMessages();
}

int ClicksFrom(const CTestParent& parent, int id)
{
    int n = 0;
    for (const CTestParent::Command& c : parent.m_commands) n += c.id == id && c.code == BN_CLICKED;
    return n;
}

// Two regions cover the same pixels (however their rectangles are banded).
bool SameArea(const CRgn& a, const CRgn& b)
{
    CRgn difference;
    difference.CreateRectRgn(0, 0, 0, 0);
    return difference.CombineRgn(&a, &b, RGN_XOR) == NULLREGION;
}

CTbImage Shot(CWnd& control)
{
    control.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return CaptureWindow(control.m_hWnd);
}

// Records the WM_USER-range messages a plain window receives.
std::vector<UINT> g_userMessages;
WNDPROC g_plainProc = nullptr;
LRESULT CALLBACK SpyProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg >= WM_USER && msg < 0x8000) g_userMessages.push_back(msg);
    return ::CallWindowProcA(g_plainProc, wnd, msg, wp, lp);
}

}  // namespace

// The kind comes from the style the window is made with; a click changes the automatic kinds' state and the
// parent hears each click once.
TEST(ImgButton, KindsFromTheStyleAndWhatClicksDo)
{
    struct Case
    {
        DWORD style;
        int kind;
        int after[3];  // the check state after one, two and three clicks
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, 0, {0, 0, 0}},   {BS_DEFPUSHBUTTON, 0, {0, 0, 0}},   {BS_CHECKBOX, 2, {0, 0, 0}},
        {BS_AUTOCHECKBOX, 3, {1, 0, 1}}, {BS_RADIOBUTTON, 4, {0, 0, 0}},     {BS_3STATE, 5, {0, 0, 0}},
        {BS_AUTO3STATE, 6, {1, 2, 0}},   {BS_AUTORADIOBUTTON, 9, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style);
        CTestParent parent(kBack);
        ASSERT_TRUE(parent.CreateTop(200, 100));
        CUImgButton button;
        ASSERT_TRUE(button.Create("Option", WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 110, 40), &parent, 41));
        EXPECT_EQ(button.GetType(), c.kind);
        EXPECT_EQ(button.GetStyle() & 0x0F, (DWORD)BS_OWNERDRAW);
        EXPECT_EQ(button.m_dwStyle & 0x0F, c.style);
        EXPECT_EQ(button.GetFont()->GetSafeHandle(), GetUIEngine()->m_fontNormal12.GetSafeHandle());
        for (int i = 0; i < 3; ++i) {
            Click(button);
            EXPECT_EQ(button.GetCheck(), c.after[i]) << "click " << i + 1;
            EXPECT_EQ(ClicksFrom(parent, 41), i + 1);
        }
        EXPECT_EQ(button.SendMessage(BM_GETCHECK), c.after[2]);
        parent.DestroyWindow();
    }
}

TEST(ImgButton, CheckStatesAndKinds)
{
    CUImgButton button;
    button.SetCheck(1);
    EXPECT_EQ(button.GetCheck(), 0);  // a push button stays unchecked
    struct Case
    {
        UINT kind;
        int expectKind;
        int check, expectCheck;
    };
    const Case cases[] = {{2, 2, 2, 2}, {3, 3, 5, 2}, {5, 5, -1, 0}, {9, 9, 1, 1},
                          {7, 0, 1, 0}, {1, 0, 1, 0}, {8, 0, 1, 0},  {16 + 3, 0, 1, 0}};
    for (const Case& c : cases) {
        button.SetType(c.kind, 9, FALSE);
        EXPECT_EQ(button.GetType(), c.expectKind) << c.kind;
        EXPECT_EQ(button.GetArrange(), 3);
        button.SetCheck(c.check);
        EXPECT_EQ(button.GetCheck(), c.expectCheck) << c.kind;
    }
    button.SetArrange(-4, FALSE);
    EXPECT_EQ(button.GetArrange(), 0);

    // BM_SETCHECK and BM_GETCHECK go the same way.
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(200, 100));
    CUCheckBox box;
    ASSERT_TRUE(box.Create("Box", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(10, 10, 110, 40), &parent, 42));
    EXPECT_EQ(box.SendMessage(BM_SETCHECK, 2), 0);
    EXPECT_EQ(box.GetCheck(), 2);
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), 2);
    EXPECT_TRUE(parent.m_commands.empty());  // setting the state is no click
}

// Only the library's own automatic radio buttons that are enabled and visible are unchecked; the others of
// the group, a plain Windows radio button and the next group keep their state, and the plain button never
// receives a message of the WM_USER range.
TEST(ImgButton, RadioGroupUnchecksItsOwnSiblings)
{
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(300, 260));
    const DWORD child = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    CURadioButton first, second, third, hidden, disabled, nextGroup;
    ASSERT_TRUE(first.Create("First", child | WS_GROUP, CRect(10, 10, 150, 30), &parent, 51));
    ASSERT_TRUE(second.Create("Second", child, CRect(10, 35, 150, 55), &parent, 52));
    CButton plain;
    ASSERT_TRUE(plain.Create("Plain", child, CRect(10, 60, 150, 80), &parent, 53));
    ASSERT_TRUE(third.Create("Third", child, CRect(10, 85, 150, 105), &parent, 54));
    ASSERT_TRUE(hidden.Create("Hidden", child & ~WS_VISIBLE, CRect(10, 110, 150, 130), &parent, 55));
    ASSERT_TRUE(disabled.Create("Disabled", child | WS_DISABLED, CRect(10, 135, 150, 155), &parent, 56));
    ASSERT_TRUE(nextGroup.Create("Next", child | WS_GROUP, CRect(10, 160, 150, 180), &parent, 57));
    for (CURadioButton* r : {&second, &third, &hidden, &disabled, &nextGroup}) r->SetCheck(1);
    plain.SetCheck(1);
    g_userMessages.clear();
    g_plainProc = (WNDPROC)::SetWindowLongPtrA(plain.m_hWnd, GWLP_WNDPROC, (LONG_PTR)&SpyProc);

    Click(first);
    EXPECT_EQ(first.GetCheck(), 1);
    EXPECT_EQ(second.GetCheck(), 0);
    EXPECT_EQ(third.GetCheck(), 0);
    EXPECT_EQ(hidden.GetCheck(), 1);
    EXPECT_EQ(disabled.GetCheck(), 1);
    EXPECT_EQ(nextGroup.GetCheck(), 1);
    EXPECT_EQ(plain.SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(parent.m_commands.size(), 1u);
    EXPECT_EQ(ClicksFrom(parent, 51), 1);

    // Clicking a checked one again changes nothing but still notifies.
    Click(third);
    Click(third);
    EXPECT_EQ(first.GetCheck(), 0);
    EXPECT_EQ(third.GetCheck(), 1);
    EXPECT_EQ(ClicksFrom(parent, 54), 2);
    EXPECT_TRUE(g_userMessages.empty());
    ::SetWindowLongPtrA(plain.m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_plainProc);
    parent.DestroyWindow();
}

TEST(ImgButton, AnswersItsClassName)
{
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(200, 100));
    CUCheckBox box;
    ASSERT_TRUE(box.Create("Box", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 110, 40), &parent, 42));
    struct Case
    {
        int size;
        LRESULT length;
        const char* text;
    };
    const Case cases[] = {{64, 11, "CUImgButton"}, {12, 11, "CUImgButton"}, {5, 4, "CUIm"}, {1, 0, ""}};
    for (const Case& c : cases) {
        char buffer[80];
        memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(box.SendMessage(WM_UI_GETCLASSNAME, (WPARAM)buffer, c.size), c.length) << c.size;
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], 'x');  // nothing written past the buffer
    }
    char untouched[4] = "abc";
    EXPECT_EQ(box.SendMessage(WM_UI_GETCLASSNAME, (WPARAM)untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
}

// Space clicks a focused check box; the arrow keys of a dialog move through a radio group and check the
// button they reach, which notifies the dialog once.
TEST(ImgButton, KeysCheckBoxesAndMoveThroughRadioGroups)
{
    class CKeysDialog : public CUDialog
    {
    public:
        CUCheckBox m_box;
        CURadioButton m_radio[3];
        std::vector<int> clicks;

    protected:
        void DoDataExchange(CDataExchange* pDX) override
        {
            DDX_Control(pDX, 1001, m_box);
            for (int i = 0; i < 3; ++i) DDX_Control(pDX, 1002 + i, m_radio[i]);
        }
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            if (HIWORD(wParam) == BN_CLICKED) clicks.push_back(LOWORD(wParam));
            return CUDialog::OnCommand(wParam, lParam);
        }
    };
    CTestTemplate t("Keys", 200, 100);
    t.Control(1001, 0x0080, nullptr, "Box", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 10, 10, 80, 12);
    t.Control(1002, 0x0080, nullptr, "One", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 10, 30, 80, 12);
    t.Control(1003, 0x0080, nullptr, "Two", BS_AUTORADIOBUTTON, 10, 45, 80, 12);
    t.Control(1004, 0x0080, nullptr, "Three", BS_AUTORADIOBUTTON, 10, 60, 80, 12);
    t.Control(IDOK, 0x0080, nullptr, "OK", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 120, 80, 50, 14);
    CKeysDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    EXPECT_EQ(dlg.m_box.GetType(), 3);  // subclassed from the template: the kind of its style
    EXPECT_EQ(dlg.m_radio[1].GetType(), 9);

    dlg.m_box.SetFocus();
    PressKey(VK_SPACE);
    EXPECT_EQ(dlg.m_box.GetCheck(), 1);
    EXPECT_EQ(dlg.clicks, std::vector<int>{1001});

    dlg.clicks.clear();
    dlg.m_radio[0].SetCheck(1);
    dlg.m_radio[0].SetFocus();
    PressKey(VK_DOWN);
    EXPECT_EQ(::GetFocus(), dlg.m_radio[1].m_hWnd);
    EXPECT_EQ(dlg.m_radio[0].GetCheck(), 0);
    EXPECT_EQ(dlg.m_radio[1].GetCheck(), 1);
    EXPECT_EQ(dlg.clicks, std::vector<int>{1003});
    PressKey(VK_UP);
    PressKey(VK_UP);  // wraps round to the last of the group
    EXPECT_EQ(::GetFocus(), dlg.m_radio[2].m_hWnd);
    EXPECT_EQ(dlg.m_radio[2].GetCheck(), 1);
    EXPECT_EQ(dlg.m_radio[0].GetCheck() + dlg.m_radio[1].GetCheck(), 0);
    EXPECT_EQ(dlg.clicks, (std::vector<int>{1003, 1002, 1004}));
    dlg.DestroyWindow();
}

// A cell-sized button without text shows exactly the cell of its state and check row.
TEST(ImgButton, PaintsTheCellOfItsStateAndCheck)
{
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(200, 100));
    const int cell = 20;
    CUImgButton button;
    ASSERT_TRUE(
        button.Create("", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(10, 10, 10 + cell, 10 + cell), &parent, 61));
    CTbImage strip = GridStrip(cell, 5, 3, CellColour);
    ASSERT_TRUE(button.SetImageList(strip, cell, cell, nullptr, FALSE));
    struct Case
    {
        const char* state;
        int column;
    };
    for (int check = 0; check < 3; ++check) {
        button.SetCheck(check);
        for (const Case& c :
             {Case{"normal", 0}, Case{"hot", 2}, Case{"pressed", 1}, Case{"focused", 4}, Case{"disabled", 3}}) {
            const std::string state = c.state;
            if (state == "hot") button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
            if (state == "pressed") button.SendMessage(BM_SETSTATE, TRUE);
            if (state == "focused") button.SetFocus();
            if (state == "disabled") button.EnableWindow(FALSE);
            const CTbImage shot = Shot(button);
            EXPECT_EQ(Px(shot, 0, 0), Rgb(CellColour(c.column, check))) << c.state << " check " << check;
            EXPECT_EQ(Px(shot, cell - 1, cell - 1), Rgb(CellColour(c.column, check))) << c.state;
            if (state == "hot") button.SendMessage(WM_MOUSELEAVE);
            if (state == "pressed") button.SendMessage(BM_SETSTATE, FALSE);
            if (state == "focused") parent.SetFocus();
            if (state == "disabled") button.EnableWindow(TRUE);
        }
    }

    // Rows or columns the strip lacks fall back to row and column 0; a disabled button of a three-column
    // strip shows column 0 in grey at 70 % over the background.
    CTbImage narrow = GridStrip(cell, 3, 2, [](int c, int r) { return c == 0 && r == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
    ASSERT_TRUE(button.SetImageList(narrow, cell, cell, nullptr, FALSE));
    button.SetCheck(2);
    button.SetFocus();
    EXPECT_EQ(Px(Shot(button), 5, 5), 0xFF0000u);  // no focus column, no third row
    parent.SetFocus();
    button.EnableWindow(FALSE);
    const DWORD grey = (DWORD)(0.299 * 255 + 0.5);
    EXPECT_TRUE(Near(Px(Shot(button), 5, 5), Over(0xFF000000u | grey * 0x010101u, kBack, 70), 2))
        << std::hex << Px(Shot(button), 5, 5);
    EXPECT_EQ(narrow.GetOpacity(), 100);
}

// The library's boxes against their skin cells over the parent's background.
TEST(ImgButton, CheckBoxAndRadioShowTheirSkinCells)
{
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(300, 120));
    CUCheckBox box, smallBox;
    CURadioButton radio;
    smallBox.SetCheckBoxStyle(TRUE, FALSE, FALSE);
    const struct
    {
        CUImgButton* button;
        const CTbImage* skin;
        int cell;
        DWORD style;
    } cases[] = {{&box, &CUCheckBox::sm_imgBox, 18, BS_AUTOCHECKBOX},
                 {&smallBox, &CUCheckBox::sm_imgBoxS, 15, BS_AUTOCHECKBOX},
                 {&radio, &CURadioButton::sm_imgUI, 18, BS_AUTORADIOBUTTON}};
    int x = 10;
    for (const auto& c : cases) {
        ASSERT_FALSE(c.skin->IsEmpty());
        EXPECT_EQ(c.button->GetImgList(), c.skin);
        EXPECT_EQ(c.button->GetImgWidth(), c.cell);
        ASSERT_TRUE(c.button->Create("", WS_CHILD | WS_VISIBLE | c.style | WS_GROUP,
                                     CRect(x, 10, x + c.cell, 10 + c.cell), &parent, 70 + x));
        x += 40;
        for (int check = 0; check < 2; ++check) {
            c.button->SetCheck(check);
            for (int column : {0, 2, 3}) {
                if (column == 2) c.button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
                if (column == 3) c.button->EnableWindow(FALSE);
                const CTbImage shot = Shot(*c.button);
                for (int y = 0; y < c.cell; y += 2) {
                    for (int i = 0; i < c.cell; i += 2) {
                        const DWORD skin = PixelAt(*c.skin, column * c.cell + i, check * c.cell + y);
                        ASSERT_TRUE(Near(Px(shot, i, y), Over(skin, kBack, 100), 1))
                            << "cell " << c.cell << " column " << column << " row " << check << " at " << i << "," << y;
                    }
                }
                if (column == 2) c.button->SendMessage(WM_MOUSELEAVE);
                if (column == 3) c.button->EnableWindow(TRUE);
            }
        }
    }
}

// With its text on the left the box sits at the right end of a fitted check box.
TEST(ImgButton, CheckBoxWithTheTextOnTheLeft)
{
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(300, 120));
    CUCheckBox box;
    ASSERT_TRUE(box.Create("Keep EXIF", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 200, 40), &parent, 81));
    box.SetCheckBoxStyle(FALSE, TRUE, TRUE);
    EXPECT_EQ(box.GetArrange(), 1);
    CRect rc;
    box.GetClientRect(&rc);
    EXPECT_GT(rc.Width(), 18 + 4);
    EXPECT_EQ(rc.Height(), 18);  // the text is lower than the box
    box.SetCheck(1);
    const CTbImage shot = Shot(box);
    const int left = rc.Width() - 18;
    for (int y = 0; y < 18; y += 3)
        for (int i = 0; i < 18; i += 3)
            ASSERT_TRUE(Near(Px(shot, left + i, y), Over(PixelAt(CUCheckBox::sm_imgBox, i, 18 + y), kBack, 100), 1))
                << i << "," << y;
}

TEST(ImgButton, StripsRegionsAndFitting)
{
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(300, 200));
    CUImgButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 20, 140, 60), &parent, 91));
    CTbImage strip = GridStrip(16, 4, 1, CellColour);
    ASSERT_TRUE(button.SetImageList(strip, 16, 16, nullptr, FALSE));

    // Refused: one cell wide, lower than a cell, no cell size. The previous strip stays.
    CTbImage oneCell = FlatImage(16, 16, 0xFFFFFFFF);
    EXPECT_FALSE(button.SetImageList(oneCell, 16, 16, nullptr, FALSE));
    EXPECT_FALSE(button.SetImageList(strip, 16, 17, nullptr, FALSE));
    EXPECT_FALSE(button.SetImageList(strip, 0, 16, nullptr, FALSE));
    EXPECT_EQ(button.GetImgList()->GetWidth(), 64);
    EXPECT_EQ(button.GetImgWidth(), 16);

    // A shape: the window gets its own copy; the caller's region stays the caller's.
    CRgn shape;
    shape.CreateEllipticRgn(0, 0, 40, 40);
    ASSERT_TRUE(button.SetImageList(strip, 16, 16, &shape, FALSE));
    CRgn windowRgn;
    windowRgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(button.m_hWnd, (HRGN)windowRgn.GetSafeHandle()), ERROR);
    EXPECT_TRUE(SameArea(windowRgn, shape));
    EXPECT_TRUE(SameArea(button.m_rgnShape, shape));
    RECT box;
    EXPECT_EQ(::GetRgnBox((HRGN)shape.GetSafeHandle(), &box), COMPLEXREGION);

    // Fit: a cell and no text, keeping the horizontal centre.
    ASSERT_TRUE(button.SetImageList(strip, 16, 16, nullptr, TRUE));
    CRect rc;
    button.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(112, 20, 128, 36));
    EXPECT_EQ(::GetWindowRgn(button.m_hWnd, (HRGN)windowRgn.GetSafeHandle()), ERROR);  // no shape, no region

    // With text the picture and the text lie side by side (4 pixels apart) or stacked (2 pixels apart).
    button.SetWindowText("Caption");
    const CRect beside = button.CalcFixSize(0, FALSE);
    CSize textSize;
    {
        CClientDC dc(&button);
        CTbSelectObject font(dc, AfxGdiHandle(button.GetFont()));
        textSize = dc.GetTextExtent(CString("Caption"));
    }
    // The fitted width keeps room for antialiased ink past the measured text.
    EXPECT_EQ(beside.Width(), 16 + 4 + textSize.cx + kCaptionInkSlack);
    EXPECT_EQ(beside.Height(), 16);
    button.SetArrange(2, FALSE);
    const CRect stacked = button.CalcFixSize(0, FALSE);
    EXPECT_GT(stacked.Height(), 16 + 2);
    EXPECT_LT(stacked.Width(), beside.Width());

    button.SetImageList(strip, 16, 16, &shape, FALSE);
    button.ReleaseImageList();
    EXPECT_TRUE(button.GetImgList()->IsEmpty());
    EXPECT_EQ(button.GetImgWidth(), 0);
    EXPECT_EQ(::GetWindowRgn(button.m_hWnd, (HRGN)windowRgn.GetSafeHandle()), ERROR);
    button.SetImageList(strip, 16, 16, &shape, FALSE);
    parent.DestroyWindow();  // the region the window owns goes with it
    EXPECT_EQ(::GetRgnBox((HRGN)shape.GetSafeHandle(), &box), COMPLEXREGION);
}

TEST(ImgButton, HotTrackingAndTooltip)
{
    CTestParent parent(kBack);
    ASSERT_TRUE(parent.CreateTop(300, 120));
    CURadioButton radio;
    ASSERT_TRUE(radio.Create("Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(10, 10, 110, 40), &parent, 95));
    radio.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(radio.m_bMouseOver);
    radio.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(radio.m_bMouseOver);

    radio.SetText("Radio", nullptr, TRUE);
    EXPECT_FALSE(radio.m_tooltip.GetSafeHwnd());
    radio.SetText("Radio", "First tip", TRUE);
    radio.SetTooltipText("Second tip", TRUE);
    ASSERT_TRUE(radio.m_tooltip.GetSafeHwnd());
    EXPECT_EQ(radio.m_tooltip.GetToolCount(), 1);
    EXPECT_EQ(ToolText(radio.m_tooltip, radio), "Second tip");
    radio.MoveWindow(10, 10, 80, 24);
    EXPECT_EQ(ToolRect(radio.m_tooltip, radio), CRect(0, 0, 79, 23));
}
