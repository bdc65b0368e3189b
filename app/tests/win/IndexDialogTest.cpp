// IndexDialogTest.cpp - the index photo dialog driven by messages: its set-up and layout, pictures added
// through the open dialog's sink (unknown types refused with a message), removed by button and Delete key,
// Apply rendering into the preview, Save through the save dialog's and the save options' sinks into a
// temporary folder (the file read back), and the logo with its colour key. It saves
// build/screenshots/index-dialog.png with a rendered sheet in the preview.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <tiffio.h>
#include <vector>

#include "DlgIndex.h"
#include "ModalDriver.h"
#include "Resource.h"
#include "SaveOptionAsk.h"
#include "Sarnet.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestFolder.h"
#include "UserShell.h"
#include "WindowShot.h"

namespace {

class CTestIndex : public CDlgIndex
{
public:
    BOOL Make() { return Create(IDD_INDEX, nullptr); }
    void Click(CWnd& control)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(control.GetDlgCtrlID(), BN_CLICKED), (LPARAM)control.m_hWnd);
    }
    // A click on a check box, as the user's: the box toggles itself on the click, then the dialog hears it.
    void Check(Tembra::CUCheckBox& box, int check)
    {
        ASSERT_NE(box.GetCheck(), check);
        Click(box);
        ASSERT_EQ(box.GetCheck(), check);
    }
    LRESULT Notify(UINT code, WORD key = 0)
    {
        NMLVKEYDOWN nm = {};
        nm.hdr = {m_listFiles.m_hWnd, (UINT_PTR)IDC_INDEX_FILES, code};
        nm.wVKey = key;
        NMLVDISPINFOA info = {};
        info.hdr = nm.hdr;
        return SendMessage(WM_NOTIFY, IDC_INDEX_FILES, code == LVN_KEYDOWN ? (LPARAM)&nm : (LPARAM)&info);
    }
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < m_listFiles.GetItemCount(); row++)
            texts.push_back((LPCSTR)m_listFiles.GetItemText(row, column));
        return texts;
    }
};

CRect RectIn(CWnd& parent, CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

// What the sinks were asked and answer.
std::vector<std::string> g_openPaths;  // the files the open dialogs choose; empty: cancelled
std::string g_savePath;                // the name the save dialog returns ("" cancels)
DWORD g_saveFilter = 1;
std::string g_proposedName, g_defExt, g_saveFilterText;
int g_optionsAnswer = IDOK;
std::vector<ImageFormat> g_optionsAsked;
std::vector<std::string> g_messages;
int g_messageAnswer = IDOK;

struct Sinks
{
    Sinks()
    {
        g_openPaths.clear();
        g_savePath.clear();
        g_saveFilter = 1;
        g_optionsAnswer = IDOK;
        g_optionsAsked.clear();
        g_messages.clear();
        g_messageAnswer = IDOK;
        SetOpenFilesDialogSink(
            [](std::vector<std::string>& paths, DWORD*, const char*, HWND, const char*, DWORD flags) {
                EXPECT_TRUE(flags & OFN_ALLOWMULTISELECT);
                paths = g_openPaths;
                return paths.empty() ? 0 : 1;
            });
        SetOpenFileDialogSink([](std::string& path, DWORD*, const char*, HWND, const char*, DWORD) {
            path = g_openPaths.empty() ? "" : g_openPaths[0];
            return path.empty() ? 0 : 1;
        });
        SetSaveFileDialogSink([](std::string& path, DWORD* filter, const char* defExt, const char* filterText, HWND,
                                 const char*, DWORD, const char*) {
            g_proposedName = path;
            g_defExt = defExt;
            g_saveFilterText = filterText;
            path = g_savePath;
            *filter = g_saveFilter;
            return path.empty() ? 0 : 1;
        });
        SetSaveOptionsSink([](ImageFormat format, HWND, unsigned* options) {
            g_optionsAsked.push_back(format);
            *options = format == TB_FORMAT_JPEG ? 90 : 1;
            return g_optionsAnswer;
        });
        SetMessageBoxSink([](HWND, const char* text, const char*, UINT) {
            g_messages.push_back(text);
            return g_messageAnswer;
        });
    }
    ~Sinks()
    {
        SetOpenFilesDialogSink(nullptr);
        SetOpenFileDialogSink(nullptr);
        SetSaveFileDialogSink(nullptr);
        SetSaveOptionsSink(nullptr);
        SetMessageBoxSink(nullptr);
    }
};

void WriteFlat(const std::string& path, int w, int h, DWORD argb)
{
    CTbImage image;
    image.CreateFilled(w, h, 72.0, argb, FALSE);
    ASSERT_TRUE(SaveImageFile(path.c_str(), &image, 95, 0)) << path;
}

bool Near(DWORD a, DWORD b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

}  // namespace

class IndexDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(m_dlg.Make());
        m_dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (::IsWindow(m_dlg.m_hWnd)) m_dlg.DestroyWindow();
    }
    // Adds pictures through the open dialog's sink.
    void Add(const std::vector<std::string>& paths)
    {
        g_openPaths = paths;
        m_dlg.Click(m_dlg.m_btnAdd);
    }
    Sinks m_sinks;
    CTestIndex m_dlg;
    CTestDir m_dir;
};

TEST_F(IndexDialog, StartsWithItsTextsListsAndLayout)
{
    CString text;
    m_dlg.GetWindowText(text);
    EXPECT_STREQ(text, "Index Photo");
    m_dlg.m_editTitle.GetWindowText(text);
    EXPECT_STREQ(text, TestApp().m_ini.GetString("DlgIndex", "IndexPrint").c_str());

    ASSERT_EQ(m_dlg.m_cbTemplet.GetCount(), 10);
    m_dlg.m_cbTemplet.GetLBText(0, text);
    EXPECT_STREQ(text, "8 x 5 - 4R Photo");
    m_dlg.m_cbTemplet.GetLBText(9, text);
    EXPECT_STREQ(text, "6 x 10 - A4");
    EXPECT_EQ(m_dlg.m_cbTemplet.GetCurSel(), 0);
    const std::vector<int> dpis = {96, 120, 360, 720, 300};
    ASSERT_EQ(m_dlg.m_cbResolution.GetCount(), 5);
    for (int i = 0; i < 5; i++) EXPECT_EQ((int)m_dlg.m_cbResolution.GetItemData(i), dpis[i]);
    EXPECT_EQ(m_dlg.m_cbResolution.GetCurSel(), 0);

    EXPECT_EQ(m_dlg.m_chkFitMode.GetCheck(), 1);
    EXPECT_EQ(m_dlg.m_chkIndexNumber.GetCheck(), 0);
    EXPECT_FALSE(m_dlg.m_editStart.IsWindowEnabled());
    EXPECT_STREQ(m_dlg.m_editStart.GetText(), "1");
    EXPECT_FALSE(m_dlg.m_btnSave.IsWindowEnabled());
    EXPECT_FALSE(m_dlg.m_btnColorKey.IsWindowEnabled());
    EXPECT_EQ(m_dlg.m_btnColorKey.GetCurrentColor(), 0xFFFFFFFFu);
    EXPECT_EQ(m_dlg.m_listFiles.GetImageList(LVSIL_SMALL)->GetImageCount(), 7);
    EXPECT_EQ(m_dlg.m_listFiles.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              (DWORD)(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
    EXPECT_EQ(RectIn(m_dlg, m_dlg.m_progress).Height(), 12);

    // Numbering: the start edit is enabled exactly while its box is checked.
    m_dlg.Check(m_dlg.m_chkIndexNumber, 1);
    EXPECT_TRUE(m_dlg.m_editStart.IsWindowEnabled());
    m_dlg.Check(m_dlg.m_chkIndexNumber, 0);
    EXPECT_FALSE(m_dlg.m_editStart.IsWindowEnabled());

    MINMAXINFO limits = {};
    m_dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&limits);
    EXPECT_EQ(limits.ptMinTrackSize.x, 794);
    EXPECT_EQ(limits.ptMinTrackSize.y, 556);

    // Background requests: the dialog colour, or the caption band's blue for a control at the very top.
    struct Request
    {
        HWND from;
        DWORD fill;
    };
    for (const Request& r :
         {Request{m_dlg.m_btnAdd.m_hWnd, 0xFFE6EDFA}, Request{m_dlg.m_editTitle.m_hWnd, 0xFFEEEEEE}}) {
        CTbImage image;
        image.CreateFilled(8, 6, 72.0, 0xFF000000, FALSE);
        Tembra::stuUIBkgndRequest request = {1, nullptr, &image, r.from, 2, 1};
        RECT rect = {0, 0, 4, 3};
        EXPECT_EQ(m_dlg.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rect, (LPARAM)&request), 1);
        EXPECT_EQ(PixelAt(image, 2, 1), r.fill);
        EXPECT_EQ(PixelAt(image, 5, 3), r.fill);
        EXPECT_EQ(PixelAt(image, 6, 4), 0xFF000000u);
        EXPECT_EQ(PixelAt(image, 1, 1), 0xFF000000u);
    }
    RECT rect = {0, 0, 4, 3};
    EXPECT_EQ(m_dlg.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rect, 0), 0);

    // The layout: list at (5, 5), the preview right of it at 16:9, the content edit and the logo view reaching
    // the right edge. Enter does nothing.
    m_dlg.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(::IsWindow(m_dlg.m_hWnd));
    CRect client;
    m_dlg.GetClientRect(&client);
    for (const int cx : {(int)client.Width(), 600, 900}) {
        m_dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, client.Height()));
        const CRect list = RectIn(m_dlg, m_dlg.m_listFiles), preview = RectIn(m_dlg, *m_dlg.m_pPreview);
        EXPECT_EQ(list.TopLeft(), CPoint(5, 5));
        const int width = cx - 5 - list.right - 30, above = RectIn(m_dlg, m_dlg.m_btnSave).top - 5;
        EXPECT_EQ(preview, CRect(list.right + 30, 5, cx - 5, std::min(5 + (int)(width * 0.5625), above)));
        const CRect content = RectIn(m_dlg, m_dlg.m_editContent), logoBox = RectIn(m_dlg, m_dlg.m_chkLogo);
        EXPECT_EQ(content.right, cx - 5);
        EXPECT_EQ(RectIn(m_dlg, *m_dlg.m_pLogoView), CRect(logoBox.right + 5, logoBox.top, cx - 5, content.top - 5));
    }
}

TEST_F(IndexDialog, AddsPicturesByExtensionAndRemovesThem)
{
    const std::string folder = m_dir.Folder() + "\\";
    Add({folder + "one.jpg", folder + "notes.txt", folder + "two.Png", folder + "scan.tiff", folder + "three.jpg",
         folder + "raw.nef"});
    // A file whose extension names no picture format is refused by its extension alone.
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], TestApp().m_ini.GetString("Message", "SkipUnknowImage") + folder + "notes.txt");
    EXPECT_EQ(m_dlg.Column(0), (std::vector<std::string>{"one", "two", "scan", "three", "raw"}));
    EXPECT_EQ(m_dlg.Column(1), (std::vector<std::string>{"one.jpg", "two.Png", "scan.tiff", "three.jpg", "raw.nef"}));
    EXPECT_EQ(m_dlg.Column(2), std::vector<std::string>(5, folder));
    EXPECT_EQ(m_dlg.Column(3), (std::vector<std::string>{"JPG", "PNG", "TIFF", "JPG", "NEF"}));
    const std::vector<int> icons = {0, 5, 1, 0, 6};
    for (int row = 0; row < 5; row++) {
        LVITEMA item = {LVIF_IMAGE, row};
        ASSERT_TRUE(m_dlg.m_listFiles.GetItem(&item));
        EXPECT_EQ(item.iImage, icons[row]) << row;
    }
    // The same file may come twice; a cancelled open dialog adds nothing.
    Add({folder + "one.jpg"});
    Add({});
    EXPECT_EQ(m_dlg.m_listFiles.GetItemCount(), 6);

    // Delete removes the selected rows, and so does the Delete key; Delete All removes the rest. An edited label
    // stays (result 1).
    for (int row : {0, 2, 5}) m_dlg.m_listFiles.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_dlg.Click(m_dlg.m_btnDelete);
    EXPECT_EQ(m_dlg.Column(0), (std::vector<std::string>{"two", "three", "raw"}));
    m_dlg.m_listFiles.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(m_dlg.Notify(LVN_KEYDOWN, 'A'), 0);
    EXPECT_EQ(m_dlg.m_listFiles.GetItemCount(), 3);
    EXPECT_EQ(m_dlg.Notify(LVN_KEYDOWN, VK_DELETE), 0);
    EXPECT_EQ(m_dlg.Column(0), (std::vector<std::string>{"two", "raw"}));
    EXPECT_EQ(m_dlg.Notify(LVN_ENDLABELEDITA), 1);
    m_dlg.Click(m_dlg.m_btnDeleteAll);
    EXPECT_EQ(m_dlg.m_listFiles.GetItemCount(), 0);
}

TEST_F(IndexDialog, AppliesIntoThePreviewAndSavesTheSheet)
{
    const DWORD red = 0xFFE02020, blue = 0xFF2040E0;
    WriteFlat(m_dir.Path("red.jpg"), 60, 40, red);
    WriteFlat(m_dir.Path("blue.png"), 60, 40, blue);
    Add({m_dir.Path("red.jpg"), m_dir.Path("missing.jpg"), m_dir.Path("blue.png")});

    m_dlg.Click(m_dlg.m_btnApply);
    const CTbImage& sheet = m_dlg.m_indexPrint.m_imgSheet;
    ASSERT_EQ(sheet.GetWidth(), 576);  // templet 0 at 96 dpi
    ASSERT_EQ(sheet.GetHeight(), 384);
    EXPECT_EQ(m_dlg.m_pPreview->GetImage(), &sheet);
    EXPECT_TRUE(m_dlg.m_btnSave.IsWindowEnabled());
    int lower = 0, upper = 0;
    m_dlg.m_progress.GetRange(lower, upper);
    EXPECT_EQ(upper, 3 + 5);
    EXPECT_EQ(m_dlg.m_progress.GetPos(), 3 + 5);
    // Cells of 69 x 46 from (2, 2), 71 apart: the red picture, the missing one black, the blue one.
    const int cy = 2 + 23;
    EXPECT_TRUE(Near(PixelAt(sheet, 2 + 34, cy), red, 40));
    EXPECT_EQ(PixelAt(sheet, 2 + 71 + 34, cy), 0xFF000000u);
    EXPECT_TRUE(Near(PixelAt(sheet, 2 + 142 + 34, cy), blue, 8));
    m_dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&msg);
    EXPECT_TRUE(SaveWindowShotAs(m_dlg.m_hWnd, ScreenshotPath("index-dialog.png").c_str()));

    // The save dialog proposes the title as a file name it can hold.
    m_dlg.m_editTitle.SetWindowText("Trip: 3/4");
    m_dlg.Click(m_dlg.m_btnSave);
    EXPECT_EQ(g_proposedName, "Trip_ 3_4");
    EXPECT_EQ(g_defExt, "jpg");
    EXPECT_EQ(g_saveFilterText, TestApp().m_ini.GetString("String", "SaveFileTypeFilter"));

    struct Case
    {
        const char* typed;
        DWORD filter;
        const char* written;
        ImageFormat format;
    };
    for (const Case& c : {Case{"a.png", 1, "a.png.jpg", TB_FORMAT_JPEG}, Case{"b.JPEG", 1, "b.JPEG", TB_FORMAT_JPEG},
                          Case{"c", 2, "c.tif", TB_FORMAT_TIFF}, Case{"d.png", 3, "d.png", TB_FORMAT_PNG},
                          Case{"e.jpg", 4, "e.jpg.bmp", TB_FORMAT_BMP}}) {
        g_savePath = m_dir.Path(c.typed);
        g_saveFilter = c.filter;
        g_optionsAsked.clear();
        m_dlg.Click(m_dlg.m_btnSave);
        CTbImageLoader back;
        ASSERT_TRUE(back.Open(m_dir.Path(c.written).c_str(), 0, TB_FORMAT_NONE)) << c.written;
        EXPECT_EQ(back.GetFormat(), c.format) << c.written;
        EXPECT_EQ(back.GetWidth(), 576);
        EXPECT_EQ(back.GetHeight(), 384);
        const bool asks = c.format == TB_FORMAT_JPEG || c.format == TB_FORMAT_TIFF;
        EXPECT_EQ(g_optionsAsked, asks ? std::vector<ImageFormat>{c.format} : std::vector<ImageFormat>{}) << c.written;
        if (c.format == TB_FORMAT_PNG) {
            EXPECT_EQ(PixelAt(*back.GetImage(), 2 + 142 + 34, cy), PixelAt(sheet, 2 + 142 + 34, cy));
        }
        if (c.format == TB_FORMAT_TIFF) {  // the sheet names the program that wrote it
            TIFF* tiff = TIFFOpen(m_dir.Path(c.written).c_str(), "r");
            ASSERT_NE(tiff, nullptr);
            char* software = nullptr;
            EXPECT_TRUE(TIFFGetField(tiff, TIFFTAG_SOFTWARE, &software));
            EXPECT_STREQ(software, (LPCSTR)TestApp().m_strName);
            TIFFClose(tiff);
        }
    }
    EXPECT_TRUE(g_messages.empty());

    // Cancelled options write nothing; a name that an appended extension makes an existing file's asks again.
    g_optionsAnswer = IDCANCEL;
    g_savePath = m_dir.Path("f.jpg");
    m_dlg.Click(m_dlg.m_btnSave);
    EXPECT_EQ(::GetFileAttributesA(m_dir.Path("f.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
    g_optionsAnswer = IDOK;
    g_savePath = m_dir.Path("a.png");
    g_saveFilter = 1;
    g_messageAnswer = IDNO;
    const Bytes before = ReadBytes(m_dir.Path("a.png.jpg"));
    g_optionsAsked.clear();
    m_dlg.Click(m_dlg.m_btnSave);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find(m_dir.Path("a.png.jpg")), std::string::npos);
    EXPECT_TRUE(g_optionsAsked.empty());
    EXPECT_EQ(ReadBytes(m_dir.Path("a.png.jpg")), before);

    // A save that fails says so.
    g_savePath = m_dir.Path("no-such-folder\\g.png");
    g_saveFilter = 3;
    m_dlg.Click(m_dlg.m_btnSave);
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[1], TestApp().m_ini.GetString("Message", "SaveFileFail"));
}

TEST_F(IndexDialog, NumbersFromTheStartAndCaptionsWithTheEditedLabel)
{
    WriteFlat(m_dir.Path("one.jpg"), 60, 40, 0xFF808000);
    Add({m_dir.Path("one.jpg")});
    const CTbImage& sheet = m_dlg.m_indexPrint.m_imgSheet;
    m_dlg.Click(m_dlg.m_btnApply);
    const CTbImage plain = sheet;

    // Numbering from 0 gives the labels alone, as numbering off does; from 5 the caption changes. Only the
    // caption line under the cell differs (glyphs themselves are not compared).
    m_dlg.Check(m_dlg.m_chkIndexNumber, 1);
    m_dlg.m_editStart.SetText("0");
    m_dlg.Click(m_dlg.m_btnApply);
    EXPECT_TRUE(SamePixels(sheet, plain));
    m_dlg.m_editStart.SetText("5");
    m_dlg.Click(m_dlg.m_btnApply);
    EXPECT_FALSE(SamePixels(sheet, plain));
    auto differingRows = [&](const CTbImage& other) {
        int first = -1, last = -1;
        for (int y = 0; y < sheet.GetHeight(); y++)
            for (int x = 0; x < sheet.GetWidth(); x++)
                if (PixelAt(sheet, x, y) != PixelAt(other, x, y)) {
                    if (first < 0) first = y;
                    last = y;
                }
        return std::make_pair(first, last);
    };
    const auto rows = differingRows(plain);
    EXPECT_GE(rows.first, 2 + 46 + 1);  // below the cell, from its caption's top on
    EXPECT_LT(rows.second, 2 + 46 + 1 + 30);

    // An edited label is the next caption.
    m_dlg.Check(m_dlg.m_chkIndexNumber, 0);
    m_dlg.m_listFiles.SetItemText(0, 0, "a longer label");
    m_dlg.Click(m_dlg.m_btnApply);
    EXPECT_FALSE(SamePixels(sheet, plain));
    EXPECT_GE(differingRows(plain).first, 2 + 46 + 1);
}

TEST_F(IndexDialog, DrawsTheLogoWithItsColourKey)
{
    // A logo: a green square on magenta, which the colour key takes out.
    CTbImage logo;
    logo.CreateFilled(30, 20, 72.0, 0xFFFF00FF, FALSE);
    logo.FillRect(10, 5, 10, 10, 0xFF00C000);
    ASSERT_TRUE(SaveImageFile(m_dir.Path("logo.png").c_str(), &logo, 0, TB_FORMAT_PNG));

    // A cancelled open dialog leaves the box unchecked.
    m_dlg.Click(m_dlg.m_chkLogo);
    EXPECT_EQ(m_dlg.m_chkLogo.GetCheck(), 0);
    EXPECT_FALSE(m_dlg.m_btnColorKey.IsWindowEnabled());

    g_openPaths = {m_dir.Path("logo.png")};
    m_dlg.Check(m_dlg.m_chkLogo, 1);
    ASSERT_FALSE(m_dlg.m_logo.IsEmpty());
    EXPECT_EQ(m_dlg.m_pLogoView->GetImage(), m_dlg.m_logo.GetImage());
    EXPECT_TRUE(m_dlg.m_btnColorKey.IsWindowEnabled());

    // Pixels of about that colour (the logo is drawn with bilinear sampling).
    auto countOf = [](const CTbImage& image, DWORD argb) {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); y++)
            for (int x = 0; x < image.GetWidth(); x++) n += Near(PixelAt(image, x, y), argb, 12);
        return n;
    };
    m_dlg.Click(m_dlg.m_btnApply);
    EXPECT_GE(countOf(m_dlg.m_indexPrint.m_imgSheet, 0xFFFF00FF), 300);
    EXPECT_GE(countOf(m_dlg.m_indexPrint.m_imgSheet, 0xFF00C000), 64);

    // The palette closed with OK on magenta: the button takes the colour, then the dialog hears the click (sent
    // here without the button's window, so that the button does not run its palette again).
    m_dlg.m_btnColorKey.SetCurrentColor(RGB(255, 0, 255));
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INDEX_COLORKEY, BN_CLICKED), 0);
    m_dlg.Click(m_dlg.m_btnApply);
    EXPECT_EQ(countOf(m_dlg.m_indexPrint.m_imgSheet, 0xFFFF00FF), 0);
    EXPECT_GE(countOf(m_dlg.m_indexPrint.m_imgSheet, 0xFF00C000), 64);

    // Unchecked, the logo is dropped; checked again it comes back without a key.
    m_dlg.Check(m_dlg.m_chkLogo, 0);
    EXPECT_TRUE(m_dlg.m_logo.IsEmpty());
    EXPECT_EQ(m_dlg.m_pLogoView->GetImage(), nullptr);
    EXPECT_FALSE(m_dlg.m_btnColorKey.IsWindowEnabled());
    m_dlg.Click(m_dlg.m_btnApply);
    EXPECT_EQ(countOf(m_dlg.m_indexPrint.m_imgSheet, 0xFF00C000), 0);
    m_dlg.Check(m_dlg.m_chkLogo, 1);
    EXPECT_EQ(m_dlg.m_btnColorKey.GetCurrentColor(), 0xFFFFFFFFu);
    m_dlg.Click(m_dlg.m_btnApply);
    EXPECT_GE(countOf(m_dlg.m_indexPrint.m_imgSheet, 0xFFFF00FF), 300);
}

TEST_F(IndexDialog, AsksTheSaveOptionsWithTheLibrarysDialogs)
{
    SetSaveOptionsSink(nullptr);
    m_dlg.Click(m_dlg.m_btnApply);  // an empty list: the band and the texts alone
    ASSERT_TRUE(m_dlg.m_btnSave.IsWindowEnabled());
    struct Case
    {
        const char* name;
        DWORD filter;
        const char* dialog;
        WPARAM answer;
    };
    for (const Case& c : {Case{"sheet.jpg", 1, "JPEG Options", IDOK}, Case{"sheet.tif", 2, "TIFF Options", IDCANCEL},
                          Case{"sheet2.tif", 2, "TIFF Options", IDOK}}) {
        g_savePath = m_dir.Path(c.name);
        g_saveFilter = c.filter;
        CModalDriver answer(CModalDriver::WithTitle(c.dialog),
                            [&c](HWND wnd) { ::PostMessageA(wnd, WM_COMMAND, c.answer, 0); });
        m_dlg.Click(m_dlg.m_btnSave);
        EXPECT_TRUE(answer.Ran()) << c.name;
        CTbImageLoader back;
        EXPECT_EQ(back.Open(m_dir.Path(c.name).c_str(), 0, TB_FORMAT_NONE), c.answer == IDOK) << c.name;
    }
}

TEST(IndexDialogSave, AppendsTheFormatsExtensionUnlessTheNameHasOne)
{
    struct Case
    {
        const char* typed;
        DWORD filter;
        const char* path;
        ImageFormat format;
    };
    for (const Case& c : {Case{"x.png", 1, "x.png.jpg", TB_FORMAT_JPEG}, Case{"x.JPEG", 1, "x.JPEG", TB_FORMAT_JPEG},
                          Case{"x.Jpg", 1, "x.Jpg", TB_FORMAT_JPEG}, Case{"x.tiff", 2, "x.tiff", TB_FORMAT_TIFF},
                          Case{"x.TIF", 2, "x.TIF", TB_FORMAT_TIFF}, Case{"x", 3, "x.png", TB_FORMAT_PNG},
                          Case{"dir.v2\\x", 4, "dir.v2\\x.bmp", TB_FORMAT_BMP},
                          Case{"x.bmp", 0, "x.bmp", TB_FORMAT_BMP}, Case{"x.png", 9, "x.png.bmp", TB_FORMAT_BMP}}) {
        ImageFormat format = TB_FORMAT_NONE;
        EXPECT_EQ(CDlgIndex::SavePathFor(c.typed, c.filter, &format), c.path) << c.typed;
        EXPECT_EQ(format, c.format) << c.typed;
    }
}
