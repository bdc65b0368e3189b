// WrapperTest.cpp - the smaller wrappers: menus with temporary sub-menu objects, image lists attached to a list
// view, the edit's line reading, and the minimal frame window that sizes its pane and deletes itself.
#include <gtest/gtest.h>
#include "afxcmn.h"
#include "DeletionTracked.h"

namespace {

TEST(Menu, PopupItemsStatesAndSubMenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 381, "Zoom in");
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, ID_EDIT_COPY, "&Copy"));
    EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), "View"));
    menu.EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_TRUE(menu.GetMenuState(ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED);
    CString text;
    menu.GetMenuString(ID_EDIT_COPY, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Copy");
    CMenu* pSub = menu.GetSubMenu(2);  // a temporary wrapper: destroying it must not destroy the menu
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->GetMenuItemID(0), 381u);
    HMENU hSub = pSub->m_hMenu;
    AfxDeleteTempMaps();
    EXPECT_TRUE(IsMenu(hSub));
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(IsMenu(hSub));  // went with its parent menu
}

TEST(ImageList, CellsAreAddedAndTheListCanBeHandedToAListView)
{
    CImageList images;
    ASSERT_TRUE(images.Create(20, 18, ILC_COLOR32 | ILC_MASK, 0, 4));
    CDC screen;
    screen.Attach(GetDC(nullptr));
    CBitmap strip;
    ASSERT_TRUE(strip.CreateCompatibleBitmap(&screen, 60, 18));  // three cells
    ReleaseDC(nullptr, screen.Detach());
    EXPECT_EQ(images.Add(&strip, RGB(255, 255, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 3);

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 90, 90), &parent, 1));
    EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);  // no list before
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL)->m_hImageList, images.m_hImageList);
    parent.DestroyWindow();
}

TEST(Edit, GetLineFillsTheCallersBufferAndNeverWritesPastIt)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 90, 60), &parent, 1));
    edit.SetWindowText("first\r\nsecond");
    char line[16] = {};
    EXPECT_EQ(edit.GetLine(1, line, sizeof line - 1), 6);
    EXPECT_STREQ(line, "second");
    char tiny[2] = {'x', '#'};  // room for one character: too small for the size word the control needs
    EXPECT_EQ(edit.GetLine(0, tiny, 1), 0);
    EXPECT_EQ(tiny[1], '#');
    parent.DestroyWindow();
}

using CTrackedFrame = CDeletionTracked<CFrameWnd>;

TEST(FrameWnd, SizesItsPaneAndDeletesItselfWhenDestroyed)
{
    bool deleted = false;
    auto* frame = new CTrackedFrame(&deleted);
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
    frame->MoveWindow(0, 0, 320, 240);
    CRect client, paneRect;
    frame->GetClientRect(&client);
    pane.GetClientRect(&paneRect);
    EXPECT_EQ(paneRect.Size(), client.Size());
    frame->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(pane.m_hWnd, nullptr);
}

}  // namespace
