// ListBoxTest.cpp - CUListBox: texts read back cut at the separator, the read-only list that ignores the
// mouse, and the flat border whether created or subclassed.
#include <gtest/gtest.h>

#include "UListBox.h"
#include "UiTestWindows.h"

using Tembra::CUListBox;

TEST(ListBox, TextsAreCutAtTheSeparator)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop());
    CUListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(10, 10, 200, 150), &parent, 5));
    EXPECT_TRUE(list.GetExStyle() & WS_EX_CLIENTEDGE);
    list.AddString("Anna\tremark");
    list.AddString("plain");
    list.AddString("x, y, z");

    char buffer[64];
    struct Case
    {
        const char* split;
        int index;
        const char* text;
    };
    // Each case gives the split string, the item index and the expected text: with ", " the item
    // "x, y, z" comes back as "x" (length 1), and an empty or null split returns the whole item,
    // tab included.
    const Case cases[] = {
        {"\t", 0, "Anna"}, {"\t", 1, "plain"}, {", ", 2, "x"}, {"", 0, "Anna\tremark"}, {nullptr, 2, "x, y, z"},
    };
    for (const Case& c : cases) {
        list.SetTextSplitStr(c.split);
        // The count that LB_GETTEXT returns must match the cut text's length, so both the buffer
        // and the return value reflect the cut.
        const int n = (int)list.SendMessage(LB_GETTEXT, c.index, (LPARAM)buffer);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(n, (int)strlen(c.text));
        CString text;
        list.GetText(c.index, text);
        EXPECT_EQ(text, c.text);
    }
    list.SetTextSplitStr("\t");
    // Index 9 lies past the three items, so the message fails with LB_ERR instead of writing to
    // the buffer.
    EXPECT_EQ(list.SendMessage(LB_GETTEXT, 9, (LPARAM)buffer), LB_ERR);
    EXPECT_EQ(list.GetTextLen(0), 11);  // the length of the whole item is not cut
    parent.DestroyWindow();
}

TEST(ListBox, ReadOnlyIgnoresClicks)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop());
    CTestTemplate t("list", 100, 60, WS_CHILD | DS_SETFONT);
    t.Control(310, 0x0083, nullptr, "", WS_BORDER | LBS_NOTIFY, 4, 4, 90, 50);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &parent));
    CUListBox list;
    ASSERT_TRUE(list.SubclassDlgItem(310, &dlg));
    EXPECT_TRUE(list.GetExStyle() & WS_EX_CLIENTEDGE);
    for (const char* s : {"one", "two", "three"}) list.AddString(s);
    CRect item;
    list.GetItemRect(1, &item);
    // The point is 5 pixels right and 2 down inside item 1's rectangle, so the clicks land on
    // "two".
    const LPARAM onTwo = MAKELPARAM(item.left + 5, item.top + 2);

    list.SetReadOnly(TRUE);
    EXPECT_TRUE(list.GetReadOnly());
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onTwo);
    list.SendMessage(WM_LBUTTONUP, 0, onTwo);
    // While read-only, the down/up pair leaves nothing selected; the same pair selects index 1
    // once read-only is cleared.
    EXPECT_EQ(list.GetCurSel(), LB_ERR);

    list.SetReadOnly(FALSE);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onTwo);
    list.SendMessage(WM_LBUTTONUP, 0, onTwo);
    EXPECT_EQ(list.GetCurSel(), 1);
    dlg.DestroyWindow();
    parent.DestroyWindow();
}
