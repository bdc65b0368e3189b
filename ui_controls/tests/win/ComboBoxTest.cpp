// ComboBoxTest.cpp - CUComboBox: the edit and list parts taken over in both forms, the selection history by
// messages and keys with one notification per change (and a parent that refuses a choice), every choice heard
// after selections the system made by itself, the read-only combo (the wheel included), the edit part's text,
// the face by pixel against the skin cells in each state, the edit part shown over the face, the list part's
// skinned scroll bar, and the tooltip.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "UComboBox.h"
#include "UWindowScrollBar.h"
#include "UiTestWindows.h"
#include "WindowShot.h"

using Tembra::CUComboBox;
using Tembra::CUEdit;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);

// A flat strip of four cells whose parts differ: the left cap, the stretched column 10, the wide arrow
// (columns 21-22) and the narrow one (23-40), each cell in a colour family of its own.
DWORD PartColour(int cell, int part)
{
    return 0xFF000000u | (DWORD)(0x30 + cell * 0x30) << 16 | (DWORD)(0x20 + part * 0x40) << 8 | 0x90;
}
enum { kCapPart, kMiddlePart, kWideArrowPart, kArrowPart };

CTbImage PartStrip()
{
    CTbImage strip;
    strip.CreateFilled(164, 22, 72.0, 0, TRUE);
    for (int cell = 0; cell < 4; ++cell) {
        const int x = cell * 41;
        strip.FillRect(x, 0, 10, 22, PartColour(cell, kCapPart));
        strip.FillRect(x + 10, 0, 11, 22, PartColour(cell, kMiddlePart));
        strip.FillRect(x + 21, 0, 2, 22, PartColour(cell, kWideArrowPart));
        strip.FillRect(x + 23, 0, 18, 22, PartColour(cell, kArrowPart));
    }
    return strip;
}

// A parent that records each selection change with the history the combo box shows while the parent
// hears it, and that can refuse a choice by setting the previous selection back.
class CComboParent : public CTestParent
{
public:
    struct Change
    {
        int cur, prev;
    };
    CComboParent() : CTestParent(kBack) {}
    CUComboBox* m_pCombo = nullptr;
    std::vector<Change> m_changes;
    BOOL m_refuse = FALSE;

protected:
    afx_msg void OnSelChange()
    {
        m_changes.push_back({m_pCombo->GetCurSel(), m_pCombo->GetPrevSel()});
        if (m_refuse) m_pCombo->SetCurSel(m_pCombo->GetPrevSel());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CComboParent, CTestParent)
    ON_CBN_SELCHANGE(11, OnSelChange)
END_MESSAGE_MAP()

struct Combo
{
    CComboParent parent;
    CUComboBox combo;
    explicit Combo(DWORD type, int items = 5)
    {
        // The pointer away from the test windows, so that no combo box turns hot by itself.
        ::SetCursorPos(0, 0);
        CUComboBox::sm_imgDropDown = PartStrip();
        CUComboBox::sm_imgDropList = PartStrip();
        parent.CreateTop(320, 240);
        parent.m_pCombo = &combo;
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | type, CRect(10, 10, 170, 200), &parent, 11);
        const char* films[] = {"Velvia 50\tslide",
                               "Portra 400\tnegative",
                               "Tri-X 400\tblack and white",
                               "Ektachrome\tslide",
                               "Superia 200\tnegative",
                               "Provia 100\tslide",
                               "HP5 Plus\tblack and white",
                               "Gold 200\tnegative",
                               "Pan F 50",
                               "Delta 3200",
                               "Acros 100",
                               "Ektar 100"};
        for (int i = 0; i < items && i < 12; ++i) combo.AddString(films[i]);
        PumpMessages();
    }
    void Repaint()
    {
        combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
    }
    DWORD Back(int x, int y) { return Px(combo.m_imgBack, x, y); }
    // How often the parent's handler heard of a new selection.
    int SelChanges() const { return (int)parent.m_changes.size(); }
};

}  // namespace

TEST(ComboBox, TakesOverItsEditAndListParts)
{
    for (DWORD type : {(DWORD)CBS_DROPDOWN, (DWORD)CBS_DROPDOWNLIST}) {
        Combo c(type);
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetComboBoxInfo(c.combo.m_hWnd, &info));
        EXPECT_EQ(c.combo.m_listBox.GetSafeHwnd(), info.hwndList) << type;
        EXPECT_NE(info.hwndList, nullptr);
        if (type == CBS_DROPDOWN) {
            EXPECT_EQ(c.combo.GetEditCtrl()->GetSafeHwnd(), info.hwndItem);
            EXPECT_NE(info.hwndItem, nullptr);
        } else {
            EXPECT_EQ(c.combo.GetEditCtrl()->GetSafeHwnd(), nullptr);
        }
        EXPECT_EQ(c.combo.GetCurSel(), -1);
        EXPECT_EQ(c.combo.GetPrevSel(), -1);
        c.combo.DestroyWindow();
        EXPECT_EQ(c.combo.m_listBox.GetSafeHwnd(), nullptr);
        EXPECT_EQ(c.combo.m_edit.GetSafeHwnd(), nullptr);
    }
}

TEST(ComboBox, SelectionHistoryByMessages)
{
    Combo c(CBS_DROPDOWNLIST);
    CUComboBox& cb = c.combo;
    struct Step
    {
        const char* what;
        int cur, prev, before;
    };
    std::vector<Step> log;
    auto note = [&](const char* what) { log.push_back({what, cb.GetCurSel(), cb.GetPrevSel(), cb.GetBeforeSel()}); };
    cb.SetCurSel(1);
    note("select 1");
    cb.SetCurSel(3);
    note("select 3");
    cb.SetCurSel(3);
    note("select 3 again");
    cb.DeleteString(0);  // the selection moves with its item: 3 becomes 2
    note("delete 0");
    cb.DeleteString(2);  // the selected item itself
    note("delete the selected item");
    cb.SetCurSel(2);
    note("select 2");
    cb.ResetContent();
    note("reset");
    const Step expected[] = {
        {"select 1", 1, -1, -1},
        {"select 3", 3, 1, 1},
        {"select 3 again", 3, 1, 3},
        {"delete 0", 2, 3, 3},
        {"delete the selected item", -1, 2, 2},
        {"select 2", 2, -1, -1},
        {"reset", -1, 2, 2},
    };
    ASSERT_EQ(log.size(), std::size(expected));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].cur, expected[i].cur) << expected[i].what;
        EXPECT_EQ(log[i].prev, expected[i].prev) << expected[i].what;
        EXPECT_EQ(log[i].before, expected[i].before) << expected[i].what;
    }
    // Messages do not notify the parent.
    EXPECT_EQ(c.SelChanges(), 0);
}

TEST(ComboBox, SelectionByKeysNotifiesOncePerChange)
{
    Combo c(CBS_DROPDOWNLIST);
    CUComboBox& cb = c.combo;
    cb.SetCurSel(0);
    cb.SetFocus();
    struct Step
    {
        UINT key;
        int sel, changes;
    };
    const Step steps[] = {{VK_DOWN, 1, 1}, {VK_DOWN, 2, 2}, {VK_UP, 1, 3}, {VK_END, 4, 4},
                          {VK_DOWN, 4, 4}, {VK_HOME, 0, 5}, {VK_UP, 0, 5}, {VK_RIGHT, 1, 6}};
    for (const Step& s : steps) {
        PressKey(s.key);
        EXPECT_EQ(cb.GetCurSel(), s.sel) << "key " << s.key;
        EXPECT_EQ(c.SelChanges(), s.changes) << "key " << s.key;
    }
    // While the parent hears the change, the previous selection is the one before the user's choice.
    ASSERT_EQ(c.parent.m_changes.size(), 6u);
    EXPECT_EQ(c.parent.m_changes[0].cur, 1);
    EXPECT_EQ(c.parent.m_changes[0].prev, 0);
    EXPECT_EQ(c.parent.m_changes[3].cur, 4);
    EXPECT_EQ(c.parent.m_changes[3].prev, 1);

    // A parent that refuses the choice puts the old one back; the refused one is then the previous.
    c.parent.m_refuse = TRUE;
    PressKey(VK_DOWN);
    EXPECT_EQ(cb.GetCurSel(), 1);
    EXPECT_EQ(cb.GetPrevSel(), 2);
    EXPECT_EQ(c.SelChanges(), 7);
}

// The system moves the selection by itself (a string selected, an item inserted before the selection, the
// list following what is typed into the edit part) without telling the parent; the user's next choice is
// still heard, once, with the selection it replaced as the previous one. Programmatic changes are not heard.
TEST(ComboBox, EveryChoiceIsHeardOnceAfterSelectionsTheSystemMade)
{
    const WPARAM wheelDown = MAKEWPARAM(0, -WHEEL_DELTA), wheelUp = MAKEWPARAM(0, WHEEL_DELTA);
    struct Case
    {
        const char* what;
        DWORD type;
        std::function<void(Combo&)> program;  // what the program does, unheard
        std::function<void(Combo&)> user;     // the user's choice
        int sel;                              // the selection after the user's choice
        int prev;                             // the previous selection the parent finds as it first hears
        int heard;                            // how often the parent heard of it
    };
    const Case cases[] = {
        {"a string selected, then the old item chosen", CBS_DROPDOWNLIST,
         [](Combo& c) {
             c.combo.SetCurSel(2);
             EXPECT_EQ(c.combo.SelectString(-1, "Ekta"), 3);
         },
         [](Combo& c) { PressKey(VK_UP); }, 2, 3, 1},
        {"an item inserted before the selection", CBS_DROPDOWNLIST,
         [](Combo& c) {
             c.combo.SetCurSel(1);
             c.combo.InsertString(0, "Agfa Vista 200");
             EXPECT_EQ(c.combo.GetCurSel(), 2);
         },
         [](Combo& c) { PressKey(VK_UP); }, 1, 2, 1},
        {"an item added to the end", CBS_DROPDOWNLIST,
         [](Combo& c) {
             c.combo.SetCurSel(1);
             c.combo.AddString("Agfa Vista 200");
         },
         [](Combo& c) { PressKey(VK_DOWN); }, 2, 1, 1},
        {"text typed into the edit part, then the old item chosen", CBS_DROPDOWN,
         [](Combo& c) {
             c.combo.SetCurSel(0);
             c.combo.m_edit.SetFocus();
             c.combo.m_edit.SendMessage(WM_CHAR, 'x', 1);
             EXPECT_EQ(c.combo.GetCurSel(), -1);
         },
         [](Combo& c) { PressKey(VK_DOWN); }, 0, -1, 1},
        {"the wheel, down and up", CBS_DROPDOWNLIST, [](Combo& c) { c.combo.SetCurSel(1); },
         [&](Combo& c) {
             c.combo.SendMessage(WM_MOUSEWHEEL, wheelDown, 0);
             c.combo.SendMessage(WM_MOUSEWHEEL, wheelUp, 0);
         },
         1, 1, 2},
        {"the wheel on a read-only combo box", CBS_DROPDOWNLIST,
         [](Combo& c) {
             c.combo.SetCurSel(1);
             c.combo.SetReadOnly(TRUE);
         },
         [&](Combo& c) {
             c.combo.SendMessage(WM_MOUSEWHEEL, wheelDown, 0);
             c.combo.SendMessage(WM_MOUSEWHEEL, wheelUp, 0);
             c.combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
         },
         1, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Combo c(k.type);
        c.combo.SetFocus();
        k.program(c);
        EXPECT_EQ(c.SelChanges(), 0) << "programmatic changes are not heard";
        if (k.type == CBS_DROPDOWN) c.combo.m_edit.SetFocus();
        else c.combo.SetFocus();
        k.user(c);
        EXPECT_EQ(c.combo.GetCurSel(), k.sel);
        EXPECT_EQ(c.SelChanges(), k.heard);
        if (k.heard && c.SelChanges() > 0) {
            EXPECT_EQ(c.parent.m_changes.back().cur, k.sel);
            EXPECT_EQ(c.parent.m_changes[0].prev, k.prev);
        }
    }
}

TEST(ComboBox, ReadOnlyIgnoresKeysCharactersAndListClicks)
{
    Combo c(CBS_DROPDOWNLIST);
    CUComboBox& cb = c.combo;
    cb.SetCurSel(2);
    EXPECT_EQ(cb.SetReadOnly(TRUE), 1);
    EXPECT_TRUE(cb.m_listBox.GetReadOnly());
    cb.SetFocus();
    for (UINT key : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_LEFT, VK_RIGHT}) {
        PressKey(key);
        EXPECT_EQ(cb.GetCurSel(), 2) << "key " << key;
    }
    cb.SendMessage(WM_CHAR, 'V', 1);  // would select "Velvia 50"
    EXPECT_EQ(cb.GetCurSel(), 2);
    EXPECT_EQ(c.SelChanges(), 0);

    cb.SetReadOnly(FALSE);
    cb.SendMessage(WM_CHAR, 'V', 1);
    EXPECT_EQ(cb.GetCurSel(), 0);
    PressKey(VK_DOWN);
    EXPECT_EQ(cb.GetCurSel(), 1);

    // The drop-down form: the edit part becomes read-only too, and Left/Right/Home/End stay the caret's.
    Combo d(CBS_DROPDOWN);
    d.combo.SetReadOnly(TRUE);
    EXPECT_TRUE(d.combo.m_edit.GetStyle() & ES_READONLY);
    d.combo.SetCurSel(1);
    d.combo.m_edit.SetFocus();
    d.combo.m_edit.SetSel(0, 0);
    PressKey(VK_END);
    int start = 0, end = 0;
    d.combo.m_edit.GetSel(start, end);
    EXPECT_EQ(start, (int)strlen("Portra 400\tnegative"));
    PressKey(VK_DOWN);
    EXPECT_EQ(d.combo.GetCurSel(), 1);
}

TEST(ComboBox, EditPartTextInDropDownForm)
{
    Combo c(CBS_DROPDOWN);
    CUComboBox& cb = c.combo;
    CUEdit& edit = *cb.GetEditCtrl();
    cb.SetCurSel(3);
    EXPECT_EQ(edit.GetText(), "Ektachrome\tslide");
    // Typed text is the combo box's text; it selects nothing by itself.
    edit.SetText("");
    edit.SetFocus();
    for (char ch : std::string("Custom film")) edit.SendMessage(WM_CHAR, (BYTE)ch, 1);
    CString text;
    cb.GetWindowText(text);
    EXPECT_EQ(text, "Custom film");
    EXPECT_EQ(cb.SelectString(-1, "Gold"), -1);  // not in the five items
    EXPECT_EQ(cb.SelectString(-1, "Tri"), 2);
    EXPECT_EQ(edit.GetText(), "Tri-X 400\tblack and white");

    // The drop-down list's face shows the part of the text before the separator.
    Combo d(CBS_DROPDOWNLIST);
    d.combo.SetLBTextSplitStr("\t");
    d.combo.SetCurSel(1);
    d.combo.GetWindowText(text);
    EXPECT_EQ(text, "Portra 400");
}

// The face of a drop-down list: each part from its cell, in each state.
TEST(ComboBox, DropListFaceFromTheSkinCells)
{
    Combo c(CBS_DROPDOWNLIST);
    CUComboBox& cb = c.combo;
    CRect client;
    cb.GetClientRect(&client);
    const int w = client.Width(), h = client.Height(), y = h - 3;  // below the text
    auto expectFace = [&](int capCell, int middleCell, int arrowCell, int arrowPart, int arrowX, const char* what) {
        EXPECT_EQ(c.Back(2, y), Rgb(PartColour(capCell, kCapPart))) << what;
        EXPECT_EQ(c.Back(w / 2, y), Rgb(PartColour(middleCell, kMiddlePart))) << what;
        EXPECT_EQ(c.Back(arrowX, y), Rgb(PartColour(arrowCell, arrowPart))) << what;
        EXPECT_EQ(c.Back(w - 1, y), Rgb(PartColour(arrowCell, kArrowPart))) << what;
    };
    c.Repaint();
    expectFace(0, 0, 0, kWideArrowPart, w - 20, "normal");
    cb.m_bMouseOver = TRUE;
    c.Repaint();
    expectFace(2, 2, 2, kWideArrowPart, w - 20, "hot");
    cb.m_bMouseOver = FALSE;

    // Focused with the drop-down strip: the focused cell's cap and middle, the system highlight behind the
    // text; with the drop-list look the narrow arrow and no highlight.
    cb.SetFocus();
    c.Repaint();
    expectFace(3, 3, 0, kWideArrowPart, w - 20, "focused");
    EXPECT_EQ(c.Back(5, 5), ArgbOf(::GetSysColor(COLOR_HIGHLIGHT)));
    cb.SetDropListStyle(TRUE);
    c.Repaint();
    expectFace(3, 3, 0, kArrowPart, w - 18, "focused drop-list look");
    EXPECT_EQ(c.Back(5, 5), Rgb(PartColour(3, kCapPart)));
    EXPECT_EQ(c.Back(12, 5), Rgb(PartColour(3, kMiddlePart)));
    cb.SetDropListStyle(FALSE);
    c.parent.SetFocus();

    // Not focused, opaque mode fills the text area with the background colour; transparent shows the skin.
    cb.SetBkColor(RGB(0xF0, 0xE0, 0xD0), TRUE);
    c.Repaint();
    EXPECT_EQ(c.Back(12, 5), 0xF0E0D0u);
    cb.SetBkMode(1, TRUE);
    c.Repaint();
    EXPECT_EQ(c.Back(12, 5), Rgb(PartColour(0, kMiddlePart)));

    // Disabled: the skin at 70 % over the parent's background.
    cb.EnableWindow(FALSE);
    c.Repaint();
    EXPECT_TRUE(Near(c.Back(2, y), Over(PartColour(0, kCapPart), kBack, 70), 2));
    EXPECT_TRUE(Near(c.Back(w / 2, y), Over(PartColour(0, kMiddlePart), kBack, 70), 2));

    // What the window shows is the back buffer.
    cb.EnableWindow(TRUE);
    c.Repaint();
    const CTbImage shot = CaptureWindow(cb.m_hWnd);
    CRect window;
    cb.GetWindowRect(&window);
    CPoint origin(0, 0);
    cb.ClientToScreen(&origin);
    EXPECT_EQ(Px(shot, origin.x - window.left + w - 1, origin.y - window.top + y), Rgb(PartColour(0, kArrowPart)));
}

// The drop-down combo draws its frame from the skin; the edit part shows the face (transparent) or the
// background colour (opaque) through its reflected colour message.
TEST(ComboBox, DropDownFaceAndEditPart)
{
    Combo c(CBS_DROPDOWN);
    CUComboBox& cb = c.combo;
    c.Repaint();
    CRect client, edit;
    cb.GetClientRect(&client);
    cb.m_edit.GetWindowRect(&edit);
    cb.ScreenToClient(&edit);
    const int w = client.Width(), y = client.Height() - 2;
    EXPECT_EQ(c.Back(2, y), Rgb(PartColour(0, kCapPart)));
    EXPECT_EQ(c.Back(w - 1, y), Rgb(PartColour(0, kArrowPart)));

    auto editPixel = [&]() {
        const CTbImage shot = CaptureWindow(cb.m_edit.m_hWnd);
        return Px(shot, edit.Width() - 3, edit.Height() / 2);  // right of any text
    };
    cb.SetBkColor(RGB(0xF2, 0xFC, 0xE8), TRUE);
    c.Repaint();
    EXPECT_EQ(editPixel(), 0xF2FCE8u);
    cb.SetBkMode(1, TRUE);
    c.Repaint();
    EXPECT_EQ(editPixel(), Rgb(PartColour(0, kMiddlePart)));

    // Hot only over the arrow button.
    cb.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 8));
    EXPECT_FALSE(cb.m_bMouseOver);
    cb.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(w - 5, 8));
    EXPECT_TRUE(cb.m_bMouseOver);
    cb.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(cb.m_bMouseOver);
}

// The dropped list wears the skinned scroll bar, and keeps it while it scrolls.
TEST(ComboBox, ListPartHasTheSkinnedScrollBar)
{
    const CTbImage savedV = Tembra::CUWindowScrollBar::sm_sfImgV;
    Tembra::CUWindowScrollBar::sm_sfImgV = FlatImage(120, 60, 0xFF10E020);
    {
        Combo c(CBS_DROPDOWNLIST, 12);
        c.combo.SetCurSel(0);
        c.combo.ShowDropDown(TRUE);
        PumpMessages();
        RECT bar;
        ASSERT_TRUE(c.combo.m_listBox.m_bar.GetBarRect(&bar));
        auto barPixel = [&]() {
            const CTbImage shot = CaptureWindow(c.combo.m_listBox.m_hWnd);
            RECT window;
            c.combo.m_listBox.GetWindowRect(&window);
            return Px(shot, (bar.left + bar.right) / 2 - window.left, (bar.top + bar.bottom) / 2 - window.top);
        };
        EXPECT_EQ(barPixel(), 0x10E020u);
        c.combo.m_listBox.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        PumpMessages();
        EXPECT_GT(c.combo.m_listBox.GetTopIndex(), 0);
        EXPECT_EQ(barPixel(), 0x10E020u);
        c.combo.ShowDropDown(FALSE);
    }
    Tembra::CUWindowScrollBar::sm_sfImgV = savedV;
}

TEST(ComboBox, TooltipFollowsTheControl)
{
    Combo c(CBS_DROPDOWNLIST);
    c.combo.SetTooltipText(nullptr, TRUE);
    EXPECT_EQ(c.combo.m_tooltip.GetSafeHwnd(), nullptr);
    c.combo.SetTooltipText("Film type", TRUE);
    EXPECT_EQ(ToolText(c.combo.m_tooltip, c.combo), "Film type");
    c.combo.SetTooltipText("Film", TRUE);
    EXPECT_EQ(ToolText(c.combo.m_tooltip, c.combo), "Film");
    c.combo.SetWindowPos(nullptr, 0, 0, 140, 200, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    c.combo.GetClientRect(&client);
    // The tool follows the size the combo box is given (its list included).
    const CRect tool = ToolRect(c.combo.m_tooltip, c.combo);
    EXPECT_EQ(tool.left, 0);
    EXPECT_EQ(tool.right, client.right - 1);
    EXPECT_GE(tool.bottom, client.bottom - 1);
}

// With the real skins: the face and the dropped list with its skinned scroll bar, saved as
// build/screenshots/sarnet-combo-dropped.png (the combo box's parent and the list window side by side).
TEST(ComboBox, DroppedListScreenshot)
{
    CUComboBox::sm_imgDropDown.Free();
    CUComboBox::sm_imgDropList.Free();
    Tembra::CUWindowScrollBar::sm_sfImgV.Free();
    CTestParent parent(RGB(0xF0, 0xF2, 0xF5));
    ASSERT_TRUE(parent.CreateTop(220, 220));
    CUComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 200, 190), &parent, 11));
    combo.SetLBTextSplitStr("\t");
    for (const char* film : {"Velvia 50\tslide", "Portra 400\tnegative", "Tri-X 400\tblack and white", "Ektachrome",
                             "Superia 200", "Provia 100", "HP5 Plus", "Gold 200", "Pan F 50", "Delta 3200", "Acros 100",
                             "Ektar 100", "Ilford XP2", "Fomapan 100"})
        combo.AddString(film);
    combo.SetCurSel(4);
    combo.ShowDropDown(TRUE);
    PumpMessages();
    ASSERT_TRUE(combo.GetDroppedState());
    EXPECT_FALSE(CUComboBox::sm_imgDropDown.IsEmpty());

    // One picture: the parent's client area with the list window drawn where it lies.
    CTbImage shot = CaptureWindow(parent.m_hWnd);
    const CTbImage list = CaptureWindow(combo.m_listBox.m_hWnd);
    CRect top, lw;
    parent.GetWindowRect(&top);
    combo.m_listBox.GetWindowRect(&lw);
    ASSERT_FALSE(shot.IsEmpty());
    ASSERT_FALSE(list.IsEmpty());
    shot.CopyImage(lw.left - top.left, lw.top - top.top, &list, 0, 0, list.GetWidth(), list.GetHeight(), 0, FALSE);
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("sarnet-combo-dropped.png").c_str()));
    combo.ShowDropDown(FALSE);
}
