// FileDialogTest.cpp - the common file dialogs and the folder browser, driven the way a user would from inside
// their own loops once these are idle: type a name, press OK or Cancel, close the error box; the save dialog's
// initial folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>
#include <commctrl.h>
#include <filesystem>
#include <string>
#include "ModalDriver.h"
#include "TbFileDialog.h"
#include "TbTestFiles.h"

namespace {

void TypeAndConfirm(HWND dlg, const char* text)
{
    SendMessageA(dlg, CDM_SETCONTROLTEXT, cmb13, (LPARAM)text);
    SendMessageA(dlg, CDM_SETCONTROLTEXT, edt1, (LPARAM)text);
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
}

// The text of the item selected in the folder browser's tree ("" while none is).
std::string SelectedFolderName(HWND dlg)
{
    HWND tree = FindWindowExA(dlg, nullptr, "SysTreeView32", nullptr);
    if (!tree) return std::string();
    HTREEITEM item = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    char text[MAX_PATH] = "";
    TVITEMA tvi = {};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = sizeof(text);
    if (!item || !SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tvi)) return std::string();
    return text;
}

const DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
const char kFilter[] = "JPEG (*.jpg)|*.jpg|All (*.*)|*.*|";

}  // namespace

TEST(FileDialog, CancelLeavesThePathEmpty)
{
    std::string path = "C:\\start.jpg";
    DWORD index = 2;
    // A record the dialog refuses (a wrong size) would show the error box instead.
    CModalDriver errorBox(CModalDriver::WithTitle("Error Message"),
                          [](HWND w) { PostMessageA(w, WM_COMMAND, IDOK, 0); });
    CModalDriver driver(CModalDriver::WithTitle("Pick one"), [](HWND w) { PostMessageA(w, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(ShowSaveFileDialog(path, &index, "jpg", kFilter, nullptr, "Pick one",
                                 OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER),
              0);
    EXPECT_TRUE(driver.Ran());  // the dialog accepted the record's size and showed
    EXPECT_FALSE(errorBox.Ran());
    EXPECT_EQ(path, "");
    EXPECT_EQ(index, 2u);
}

TEST(FileDialog, OpenOneAndSeveralFiles)
{
    CTestDir dir;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteBytes(dir.Path(name), {1});
    SetCurrentDirectoryA(dir.Folder().c_str());

    std::string path;
    DWORD index = 1;
    {
        CModalDriver driver(CModalDriver::WithTitle("Open one"),
                            [&](HWND w) { TypeAndConfirm(w, dir.Path("b.jpg").c_str()); });
        ASSERT_EQ(ShowOpenFileDialog(path, &index, kFilter, nullptr, "Open one", kOpenFlags), 1);
    }
    EXPECT_EQ(path, dir.Path("b.jpg"));
    EXPECT_EQ(index, 1u);

    std::vector<std::string> paths;
    {
        CModalDriver driver(CModalDriver::WithTitle("Open some"),
                            [](HWND w) { TypeAndConfirm(w, "\"a.jpg\" \"c.jpg\""); });
        ASSERT_EQ(ShowOpenFilesDialog(paths, &index, kFilter, nullptr, "Open some", kOpenFlags), 1);
    }
    std::string folder = std::filesystem::canonical(dir.Folder()).string();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_STRCASEEQ(std::filesystem::path(paths[0]).parent_path().string().c_str(), folder.c_str());
    EXPECT_EQ(std::filesystem::path(paths[0]).filename().string(), "a.jpg");
    EXPECT_EQ(std::filesystem::path(paths[1]).filename().string(), "c.jpg");
    SetCurrentDirectoryA("C:\\");
}

// The save dialog opens in its initial folder with the bare name in its box: confirmed as it is, the name is
// in that folder. A folder that has gone opens the dialog all the same, without an error.
TEST(FileDialog, SaveOpensInItsInitialFolder)
{
    CTestDir dir;
    const DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
    std::string path = "PL_photo";
    DWORD index = 1;
    {
        CModalDriver driver(CModalDriver::WithTitle("Save here"), [](HWND w) { PostMessageA(w, WM_COMMAND, IDOK, 0); });
        ASSERT_EQ(ShowSaveFileDialog(path, &index, "jpg", kFilter, nullptr, "Save here", flags, dir.Folder().c_str()),
                  1);
    }
    const std::filesystem::path chosen(path);
    EXPECT_EQ(chosen.filename().string(), "PL_photo.jpg");
    EXPECT_TRUE(std::filesystem::equivalent(chosen.parent_path(), dir.Folder())) << path;

    path = "PL_photo";
    const std::string gone = dir.Path("gone\\");
    CModalDriver errorBox(CModalDriver::WithTitle("Error Message"),
                          [](HWND w) { PostMessageA(w, WM_COMMAND, IDOK, 0); });
    CModalDriver driver(CModalDriver::WithTitle("Save elsewhere"),
                        [](HWND w) { PostMessageA(w, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(ShowSaveFileDialog(path, &index, "jpg", kFilter, nullptr, "Save elsewhere", flags, gone.c_str()), 0);
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(errorBox.Ran());
}

// The error box belongs to the file dialog's owner, so that it opens over the window that asked.
TEST(FileDialog, BufferTooSmallShowsItsMessageAndFails)
{
    CTestDir dir;
    WriteBytes(dir.Path("a-rather-long-file-name.jpg"), {1});
    const HWND owner = CreateWindowExA(0, "STATIC", "asking", WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 300, 400, 300,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    std::string path;
    DWORD index = 1;
    HWND boxOwner = nullptr;
    bool boxSeen = false;
    CModalDriver box(CModalDriver::WithTitle("Error Message"), [&](HWND w) {
        boxSeen = true;
        boxOwner = GetWindow(w, GW_OWNER);
        PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    CModalDriver driver(CModalDriver::WithTitle("Small"),
                        [&](HWND w) { TypeAndConfirm(w, dir.Path("a-rather-long-file-name.jpg").c_str()); });
    EXPECT_EQ(ShowFileDialog(FALSE, 8, nullptr, path, &index, nullptr, kFilter, owner, "Small", kOpenFlags), 0);
    EXPECT_TRUE(box.Ran());
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(boxOwner, owner);
    EXPECT_EQ(path, "");
    DestroyWindow(owner);
}

TEST(FileDialog, BrowseForFolderStartsAtTheGivenFolder)
{
    // A folder one level below a drive: Wine's browser fills deeper trees lazily.
    char windows[MAX_PATH] = "";
    ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
    OleInitialize(nullptr);
    std::string path = "stale";
    {
        // The start folder is selected while the tree fills: confirm once it is.
        const std::string name = std::filesystem::path(windows).filename().string();
        const CModalDriver::Match browser = CModalDriver::WithTitle("Browse for Folder");
        const CModalDriver::Match selected = {"the folder browser with " + name + " selected", [&](HWND w) {
                                                  return browser.test(w) &&
                                                         _stricmp(SelectedFolderName(w).c_str(), name.c_str()) == 0;
                                              }};
        CModalDriver driver(selected, [](HWND w) { PostMessageA(w, WM_COMMAND, IDOK, 0); });
        ASSERT_EQ(BrowseForFolder(path, "Output folder", windows, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, nullptr),
                  1);
    }
    EXPECT_STRCASEEQ(path.c_str(), windows);
    {
        CModalDriver driver(CModalDriver::WithTitle("Browse for Folder"),
                            [](HWND w) { PostMessageA(w, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ(BrowseForFolder(path, "Output folder", nullptr, BIF_RETURNONLYFSDIRS, nullptr), 0);
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_EQ(path, "");
    OleUninitialize();
}
