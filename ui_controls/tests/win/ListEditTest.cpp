// ListEditTest.cpp - CUListEdit: the values and which one is current as they are added, inserted and
// deleted; the row's boxes by pixel; Tab, Shift+Tab and Enter moving the editor between the values with
// every keystroke kept (also across Esc and a lost focus); clicks on another box; the scroll bar of a row
// wider than the control; and the background the editor asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIEngine.h"
#include "UListEdit.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBoxFrame = 0xB99D7F;

// A modeless dialog holding the list editor (id 50, a tab stop) and an OK button after it; keys go through
// the modal loop's steps: the PreTranslateMessage walk, then the dialog's own navigation.
struct EditorDialog
{
    CTestParent top;
    CDialog dlg;
    CUListEdit list;
    CButton ok;
    std::vector<CTestParent::Command> commands;

    explicit EditorDialog(int width = 300)
    {
        top.CreateTop(500, 200);
        CTestTemplate t("editor", 240, 80, WS_CHILD | WS_VISIBLE | DS_SETFONT | DS_CONTROL);
        EXPECT_TRUE(dlg.CreateIndirect(t.Get(), &top));
        dlg.MoveWindow(0, 0, 500, 200);
        list.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 10, 10 + width, 50), &dlg, 50);
        ok.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(10, 80, 90, 104), &dlg, IDOK);
        PumpMessages();  // the posted set-up
        list.SetEditWidth(40);
    }
    ~EditorDialog() { top.DestroyWindow(); }
    void Key(HWND target, UINT vk)
    {
        ::PostMessage(target, WM_KEYDOWN, vk, 1);
        Pump();
    }
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (AfxPreTranslateMessage(&msg)) continue;
            if (::IsDialogMessage(dlg.m_hWnd, &msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    void Type(const char* text)
    {
        for (const char* p = text; *p; ++p) list.GetEditCtrl().SendMessage(WM_CHAR, (BYTE)*p, 1);
    }
    static void Shift(bool down)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    std::vector<std::string> Values() const
    {
        std::vector<std::string> v;
        list.GetItemTextList(v);
        return v;
    }
};

}  // namespace

TEST(ListEdit, ValuesAndTheCurrentOne)
{
    EditorDialog d;
    CUListEdit& l = d.list;
    EXPECT_EQ(l.GetCurItem(), -1);
    EXPECT_EQ(l.AddItem(nullptr), -1);
    EXPECT_EQ(l.AddItem("1"), 0);
    EXPECT_EQ(l.GetCurItem(), 0);  // the first value becomes current
    EXPECT_EQ(l.AddItem("2"), 1);
    EXPECT_EQ(l.AddItem("3"), 2);
    EXPECT_EQ(l.InsertItem(-5, "a"), 0);
    EXPECT_EQ(l.GetCurItem(), 1);  // still "1"
    EXPECT_EQ(l.InsertItem(99, "z"), 4);
    EXPECT_EQ(l.InsertItem(2, "m"), 2);
    EXPECT_EQ(d.Values(), std::vector<std::string>({"a", "1", "m", "2", "3", "z"}));
    EXPECT_STREQ(l.GetItemText(1), "1");
    EXPECT_EQ(l.GetItemText(6), nullptr);
    EXPECT_EQ(l.GetItemText(-1), nullptr);
    EXPECT_EQ(l.GetEditCtrl().GetText(), "1");

    EXPECT_FALSE(l.SetItemText(9, "x"));
    EXPECT_FALSE(l.SetItemText(0, nullptr));
    EXPECT_TRUE(l.SetItemText(1, "one"));
    EXPECT_EQ(l.GetEditCtrl().GetText(), "one");

    // Deleting: before the current value, the current value in the middle, the last one while current.
    EXPECT_FALSE(l.DeleteItem(6));
    EXPECT_TRUE(l.DeleteItem(0));
    EXPECT_EQ(l.GetCurItem(), 0);
    EXPECT_EQ(l.GetEditCtrl().GetText(), "one");
    EXPECT_TRUE(l.DeleteItem(0));
    EXPECT_EQ(l.GetCurItem(), 0);
    EXPECT_EQ(l.GetEditCtrl().GetText(), "m");  // the value that moved into its place
    l.SetCurItem(3, FALSE);
    EXPECT_EQ(l.GetEditCtrl().GetText(), "z");
    EXPECT_TRUE(l.DeleteItem(3));
    EXPECT_EQ(l.GetCurItem(), 2);
    EXPECT_EQ(l.GetEditCtrl().GetText(), "3");
    EXPECT_EQ(d.Values(), std::vector<std::string>({"m", "2", "3"}));
    l.SetCurItem(7, TRUE);  // ignored
    EXPECT_EQ(l.GetCurItem(), 2);

    // The only value: the list and the editor empty.
    l.DeleteItem(0);
    l.DeleteItem(0);
    EXPECT_TRUE(l.DeleteItem(0));
    EXPECT_EQ(l.GetItemCount(), 0);
    EXPECT_EQ(l.GetCurItem(), -1);
    EXPECT_EQ(l.GetEditCtrl().GetText(), "");
    CRect editor;
    l.GetEditCtrl().GetClientRect(&editor);
    EXPECT_TRUE(editor.IsRectEmpty());
}

// Three values 1, 2, 3: framed boxes one pitch apart, the editor on the first box inside its frame.
TEST(ListEdit, RowOfFramedBoxes)
{
    EditorDialog d;
    CUListEdit& l = d.list;
    for (const char* v : {"1", "2", "3"}) l.AddItem(v);
    l.RedrawWindow();
    PumpMessages();
    CRect cells[3], boxes[3];
    const int pitch = l.m_rcCell.right + l.m_rcSeparator.right;
    ASSERT_GT(l.m_rcSeparator.right, 0);
    for (int i = 0; i < 3; ++i) {
        const int at = l.GetCellRect(CPoint(i * pitch + 1, 2), &cells[i], &boxes[i], nullptr);
        EXPECT_EQ(at, i);
        EXPECT_EQ(boxes[i].left, i * pitch);
        EXPECT_EQ(boxes[i].Width(), 40);
    }
    EXPECT_EQ(l.GetCellRect(CPoint(3 * pitch + 1, 2), nullptr, nullptr, nullptr), -1);

    const CTbImage shot = CaptureWindow(l.m_hWnd);
    CRect window, client;
    l.GetWindowRect(&window);
    l.CWnd::GetClientRect(&client);
    l.ClientToScreen(&client);
    const int ox = client.left - window.left, oy = client.top - window.top;
    for (int i = 0; i < 3; ++i) {
        const CRect& b = boxes[i];
        const int midY = (b.top + b.bottom) / 2;
        EXPECT_EQ(Rgb(PixelAt(shot, ox + b.left, oy + midY)), ArgbOf(kBoxFrame)) << i;
        EXPECT_EQ(Rgb(PixelAt(shot, ox + b.right - 1, oy + midY)), ArgbOf(kBoxFrame)) << i;
        EXPECT_EQ(Rgb(PixelAt(shot, ox + b.left + 20, oy + b.top)), ArgbOf(kBoxFrame)) << i;
        EXPECT_EQ(Rgb(PixelAt(shot, ox + b.left + 20, oy + b.bottom - 1)), ArgbOf(kBoxFrame)) << i;
    }
    CRect editor;
    l.GetEditCtrl().GetWindowRect(&editor);
    l.ScreenToClient(&editor);
    EXPECT_EQ(editor, CRect(boxes[0].left + 1, boxes[0].top + 1, boxes[0].right - 1, boxes[0].bottom - 1));
    // The editor's background request: the edit boxes' colour in opaque mode.
    l.SetEditBkColor(RGB(0x10, 0x20, 0x30), FALSE);
    CTbImage back = FlatImage(4, 4, 0);
    CRect rc(0, 0, 4, 4);
    stuUIBkgndRequest req = {1, nullptr, &back, l.GetEditCtrl().m_hWnd, 0, 0};
    EXPECT_EQ(l.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&req), 1);
    EXPECT_EQ(PixelAt(back, 2, 2), 0xFF102030u);
    EXPECT_EQ(l.SendMessage(WM_UI_DRAWPARENTBKGND, 0, (LPARAM)&req), 0);
    // Transparent: the request goes on to the parent (the test parent's colour, the dialog answers nothing).
    l.SetBkMode(1, FALSE);
    EXPECT_EQ(l.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&req), 0);
}

TEST(ListEdit, KeysMoveBetweenValuesAndEveryChangeIsKept)
{
    EditorDialog d;
    CUListEdit& l = d.list;
    for (const char* v : {"1", "2", "3"}) l.AddItem(v);
    CUEdit& edit = l.GetEditCtrl();
    EditorDialog::Shift(false);
    l.SetFocus();
    d.Pump();
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    EXPECT_EQ(l.GetCurItem(), 0);
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 1));  // the whole value selected

    d.Type("7");
    EXPECT_EQ(d.Values()[0], "7");  // kept at once
    d.Key(edit.m_hWnd, VK_TAB);
    EXPECT_EQ(l.GetCurItem(), 1);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    EXPECT_EQ(edit.GetText(), "2");
    d.Type("8");
    d.Key(edit.m_hWnd, VK_RETURN);  // Enter moves on as Tab does
    EXPECT_EQ(l.GetCurItem(), 2);
    EditorDialog::Shift(true);
    d.Key(edit.m_hWnd, VK_TAB);
    EXPECT_EQ(l.GetCurItem(), 1);
    EditorDialog::Shift(false);
    d.Key(edit.m_hWnd, VK_TAB);
    d.Type("9");
    EXPECT_EQ(d.Values(), std::vector<std::string>({"7", "8", "9"}));

    // Tab on the last value leaves the control: the editor's lost focus reaches the dialog.
    d.Key(edit.m_hWnd, VK_TAB);
    EXPECT_EQ(::GetFocus(), d.ok.m_hWnd);
    EXPECT_EQ(l.GetCurItem(), 2);
    EXPECT_EQ(d.Values()[2], "9");
    // Shift+Tab from the button enters the control at its last value.
    EditorDialog::Shift(true);
    d.Key(d.ok.m_hWnd, VK_TAB);
    EditorDialog::Shift(false);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    EXPECT_EQ(l.GetCurItem(), 2);

    // Esc does not take a change back.
    d.Type("5");
    d.Key(edit.m_hWnd, VK_ESCAPE);
    EXPECT_EQ(d.Values()[2], "5");
}

TEST(ListEdit, ParentHearsChangesAndTheLostFocus)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop());
    CUListEdit l;
    ASSERT_TRUE(l.Create(WS_VISIBLE, CRect(10, 10, 300, 40), &parent, 51));
    CButton other;
    other.Create("x", WS_CHILD | WS_VISIBLE, CRect(10, 60, 50, 80), &parent, 52);
    PumpMessages();
    l.AddItem("a");
    l.AddItem("b");
    parent.m_commands.clear();
    l.SetFocus();
    l.GetEditCtrl().SendMessage(WM_CHAR, 'q', 1);
    other.SetFocus();
    bool changed = false, lost = false;
    for (const CTestParent::Command& c : parent.m_commands) {
        if (c.id != 51) continue;
        changed |= c.code == EN_CHANGE;
        lost |= c.code == EN_KILLFOCUS;
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(lost);
    EXPECT_STREQ(l.GetItemText(0), "q");
    parent.DestroyWindow();
}

TEST(ListEdit, ClickOnAnotherBoxEditsIt)
{
    EditorDialog d;
    CUListEdit& l = d.list;
    for (const char* v : {"10", "20", "30"}) l.AddItem(v);
    CRect box;
    const int pitch = l.m_rcCell.right + l.m_rcSeparator.right;
    ASSERT_EQ(l.GetCellRect(CPoint(2 * pitch + 5, 5), nullptr, &box, nullptr), 2);
    l.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.left + 5, box.top + 5));
    if (HWND captured = ::GetCapture()) ::SendMessage(captured, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(l.GetCurItem(), 2);
    EXPECT_EQ(::GetFocus(), l.GetEditCtrl().m_hWnd);
    EXPECT_EQ(l.GetEditCtrl().GetText(), "30");
    // Between the boxes (on a separator) nothing changes.
    l.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(l.m_rcCell.right + 1, 5));
    EXPECT_EQ(l.GetCurItem(), 2);
}

// A row wider than the control: the scroll bar shows, a page is one cell and one separator, and Tab brings
// the next value into view.
TEST(ListEdit, WideRowScrolls)
{
    EditorDialog d(150);
    CUListEdit& l = d.list;
    for (const char* v : {"1", "2", "3", "4", "5", "6"}) l.AddItem(v);
    const int pitch = l.m_rcCell.right + l.m_rcSeparator.right;
    ASSERT_GT(6 * pitch, 150);
    EXPECT_TRUE(l.GetScrollBar().IsWindowVisible());
    CRect view, client;
    l.GetClientRect(&view);
    l.CWnd::GetClientRect(&client);
    EXPECT_EQ(view.Height(), client.Height() - 15);
    EXPECT_EQ(l.m_nScrollX, 0);
    HWND bar = l.GetScrollBar().m_hWnd;
    l.SendMessage(WM_HSCROLL, SB_PAGERIGHT, (LPARAM)bar);
    EXPECT_EQ(l.m_nScrollX, pitch);
    EXPECT_EQ(l.GetScrollBar().GetScrollPos(), pitch);
    l.SendMessage(WM_HSCROLL, SB_LINELEFT, (LPARAM)bar);
    EXPECT_EQ(l.m_nScrollX, pitch - 1);
    for (int i = 0; i < 20; ++i) l.SendMessage(WM_HSCROLL, SB_PAGERIGHT, (LPARAM)bar);
    EXPECT_EQ(l.m_nScrollX, 6 * pitch - l.m_rcSeparator.right - view.Width());  // the row's end at the right edge

    // Making the first value current scrolls back to it; the window fits its row.
    l.SetCurItem(0, TRUE);
    EXPECT_EQ(l.m_nScrollX, 0);
    const CRect fit = l.CalcFixSize(FALSE, FALSE);
    CRect window;
    l.GetWindowRect(&window);
    EXPECT_EQ(fit.Width() - window.Width(), 6 * pitch - l.m_rcSeparator.right - client.Width());
    EXPECT_EQ(fit.left, window.left);
}

TEST(ListEdit, EngineRegistersTheClass)
{
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(GetUIEngine()->GetInstance(), "TembraListEdit", &wc));
    EXPECT_EQ(wc.style, (UINT)(CS_VREDRAW | CS_HREDRAW | CS_PARENTDC | CS_GLOBALCLASS));
}
