// ListExTest.cpp - CListEx under Wine, driven by messages: the rows of a camera-like set (line breaks of a
// meaning shown as spaces), the group colours of an EXIF list (the parent never sees the drawing
// notifications), the scroll-bar hit test, the context menu's entries and states, the copy commands read back
// from the clipboard, the selection commands, and the four export forms read back (the XML ones parsed by the
// system's XML parser, MSXML, through COM), the code-page form on several code pages. A screenshot of
// the list in a plain skinned dialog goes to build/screenshots/exif-list.png.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxres.h>
#include <msxml.h>

#include <cstring>
#include <functional>
#include <set>

#include "Exif.h"
#include "ExifExportFile.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifMakerNote.h"
#include "ExifToolsFixtures.h"
#include "ListEx.h"
#include "TbTestFiles.h"
#include "TbUtil.h"
#include "ToolsText.h"
#include "ToolsWinTest.h"
#include "UDialog.h"
#include "UserShell.h"
#include "WindowShot.h"

using namespace Tembra;

namespace {

const UINT kListId = 1110;

// A parent that records the list notifications it is offered (those the list does not consume).
class CListParent : public CWnd
{
public:
    std::vector<UINT> m_seen;

protected:
    afx_msg void OnListDraw(NMHDR* header, LRESULT* result)
    {
        m_seen.push_back(header->code);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListParent, CWnd)
    ON_NOTIFY(NM_CUSTOMDRAW, kListId, OnListDraw)
    ON_NOTIFY(NM_RCLICK, kListId, OnListDraw)
END_MESSAGE_MAP()

// A parent with a report list of the single-image page's four columns (the last two hidden). Nothing here
// needs it on screen, where it would lie over the windows of other tests.
struct stuListWindow
{
    CListParent parent;
    CListEx list;
    explicit stuListWindow(int infoList = 1, int width = 360, int height = 300)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        EXPECT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "list", WS_POPUP, CRect(30, 30, 30 + width, 30 + height),
                                    nullptr, 0));
        EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, width, height),
                                &parent, kListId));
        list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "Entry", LVCFMT_LEFT, 105);
        list.InsertColumn(1, "Value", LVCFMT_LEFT, 131);
        list.InsertColumn(2, "Tag", LVCFMT_CENTER, 0);
        list.InsertColumn(3, "Type", LVCFMT_CENTER, 0);
        list.m_nInfoList = infoList;
    }
    ~stuListWindow() { parent.DestroyWindow(); }
    LRESULT Notify(NMHDR& header)
    {
        header.hwndFrom = list.m_hWnd;
        header.idFrom = kListId;
        return parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&header);
    }
    void Select(std::set<int> rows)
    {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, rows.count(row) ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    std::set<int> Selected()
    {
        std::set<int> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) rows.insert(row);
        return rows;
    }
};

// The camera JPEG's set, with an Artist of code page 1252 (e with diaeresis) and a long description.
void CameraSet(CExif& exif, const std::string& description = "Harbour")
{
    const Bytes jpeg = FxCameraJpeg(ExifOrderII);
    ASSERT_EQ(CExifJpeg().ReadFromMem(jpeg.data(), (DWORD)jpeg.size(), exif), 0);
    const char artist[] = "Zo\xEB";
    exif.GetItem(ExifIfd0, 0x013B, 0)->SetValue(artist, sizeof(artist), ExifOrderII);
    exif.GetItem(ExifIfd0, 0x010E, 1)->SetValue(description.c_str(), (DWORD)description.size() + 1, ExifOrderII);
}

std::string Cell(CListEx& list, int row, int column)
{
    return (LPCSTR)list.GetItemText(row, column);
}

std::string MeaningOf(const CExifItem* item)
{
    std::string value, meaning;
    item->GetStrMeaning(value, meaning);
    return meaning;
}

int RowOf(CListEx& list, const CExifItem* item)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemData(row) == (DWORD_PTR)item) return row;
    return -1;
}

}  // namespace

// The set's rows: a group per IFD with items, in the page's order, each item under its own IFD; the maker
// note's group last; item cells with title, meaning, tag and type; meanings cut after 255 characters.
TEST(ListEx, RowsOfACameraSet)
{
    ASSERT_TRUE(HasTagDatabase());
    stuListWindow window;
    CExif exif;
    CameraSet(exif, std::string(300, 'd'));
    window.list.m_pExif = &exif;
    window.list.AddExifRows(exif);
    window.list.AddGroupRow("File", 7);
    window.list.AddPlainRow("File name", "camera.jpg");
    CListEx& list = window.list;
    // A list made by code has its skinned header too.
    EXPECT_NE(CWnd::FromHandlePermanent((HWND)list.SendMessage(LVM_GETHEADER)), nullptr);

    // Group rows and the IFD of the items under each.
    const struct
    {
        const char* title;
        WORD ifd;
    } groups[] = {{"Image", ExifIfd0},
                  {"Exif", ExifIfdExif},
                  {"GPS", ExifIfdGps},
                  {"Interoperability", ExifIfdInterop},
                  {"Thumbnail", ExifIfd1},
                  {"Thumbnail Image", ExifIfdThumbnail},
                  {"Canon Maker Note", ExifIfdCanon},
                  {"File", 0}};
    size_t group = 0;
    int itemRows = 0;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const DWORD_PTR data = list.GetItemData(row);
        if (data == 0) {
            ASSERT_LT(group, sizeof(groups) / sizeof(groups[0]));
            EXPECT_EQ(Cell(list, row, 0), groups[group++].title) << "row " << row;
        } else if (data != CListEx::kPlainRow) {
            ++itemRows;
            EXPECT_EQ(((CExifItem*)data)->GetIFD(), groups[group - 1].ifd) << "row " << row;
        }
    }
    EXPECT_EQ(group, sizeof(groups) / sizeof(groups[0]));
    EXPECT_EQ(itemRows, (int)(exif.GetItemList()->size() + exif.GetMakerNote()->GetItemList()->size()));
    EXPECT_EQ(list.GetItemData(list.GetItemCount() - 1), (DWORD_PTR)CListEx::kPlainRow);
    EXPECT_EQ(Cell(list, list.GetItemCount() - 1, 1), "camera.jpg");

    const struct
    {
        WORD ifd, tag;
        const char *title, *meaning, *tagText, *type;
    } items[] = {
        {ExifIfd0, 0x010F, "Camera Maker", "Canon", "010F", "A"},
        {ExifIfd0, kUnknownIfd0Tag, nullptr, "kept as it is", "7777", "A"},
        {ExifIfdExif, 0x8827, nullptr, nullptr, "8827", "S"},
        {ExifIfdExif, 0x829A, "Exposure Time", nullptr, "829A", "R"},
        {ExifIfdExif, 0x9201, nullptr, nullptr, "9201", "SR"},
        {ExifIfdExif, kUnknownExifTag, nullptr, nullptr, "EEEE", "U"},
    };
    for (const auto& i : items) {
        CExifItem* item = exif.GetItem(i.ifd, i.tag, 0);
        const int row = RowOf(list, item);
        ASSERT_GE(row, 0) << i.tagText;
        EXPECT_EQ(Cell(list, row, 0), i.title ? i.title : item->GetTitle()) << i.tagText;
        EXPECT_EQ(Cell(list, row, 1), i.meaning ? i.meaning : MeaningOf(item)) << i.tagText;
        EXPECT_EQ(Cell(list, row, 2), i.tagText);
        EXPECT_EQ(Cell(list, row, 3), i.type);
    }
    EXPECT_EQ(Cell(list, RowOf(list, exif.GetItem(ExifIfd0, 0x010E, 0)), 1), std::string(255, 'd') + " ...");

    // 254 characters are shown whole; an empty set has no rows.
    CExif shorter, empty;
    CameraSet(shorter, std::string(254, 'e'));
    list.DeleteAllItems();
    list.AddExifRows(shorter);
    EXPECT_EQ(Cell(list, RowOf(list, shorter.GetItem(ExifIfd0, 0x010E, 0)), 1), std::string(254, 'e'));
    list.DeleteAllItems();
    list.AddExifRows(empty);
    EXPECT_EQ(list.GetItemCount(), 0);
}

// A meaning of several lines (the colour-filter pattern) is shown on one line, its line breaks as spaces; the
// copy commands and the export keep its lines.
TEST(ListEx, LineBreaksOfAMeaningShowAsSpaces)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    CameraSet(exif);
    const BYTE pattern[] = {2, 0, 2, 0, 0, 1, 1, 2};  // 2 x 2: red, green / green, blue
    CExifItem cfa;
    ASSERT_TRUE(cfa.Set(ExifIfdExif, 0xA302, 0, 7, sizeof(pattern), pattern, ExifOrderII));
    exif.AddItem(cfa);
    CExifItem* item = exif.GetItem(ExifIfdExif, 0xA302, 0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(MeaningOf(item), "[R,G],\r\n[G,B]");
    stuListWindow window;
    window.list.m_pExif = &exif;
    window.list.AddExifRows(exif);
    const int row = RowOf(window.list, item);
    ASSERT_GE(row, 0);

    // What the list view holds for the cell.
    char cell[64] = {};
    LVITEMA lv = {};
    lv.iSubItem = 1;
    lv.pszText = cell;
    lv.cchTextMax = sizeof(cell);
    window.list.SendMessage(LVM_GETITEMTEXTA, row, (LPARAM)&lv);
    EXPECT_STREQ(cell, "[R,G], [G,B]");

    window.Select({row});
    EXPECT_EQ(window.list.BuildCopyText(TRUE, TRUE), "[R,G],\r\n[G,B]\r\n");
    std::string xml;
    exif.BuildXML(xml, 1);
    EXPECT_NE(xml.find("<Value>[R,G],\r\n[G,B]</Value>"), std::string::npos);
}

// Every cell dark grey on white; in an EXIF list the cells of group rows blue. The parent never sees it.
TEST(ListEx, CustomDrawColoursGroupRowsOfAnExifList)
{
    const struct
    {
        int infoList;
        DWORD stage;
        LPARAM row;
        LRESULT result;
        COLORREF text;
    } cases[] = {
        {1, CDDS_PREPAINT, 0, CDRF_NOTIFYITEMDRAW, 0x123456},
        {1, CDDS_ITEMPREPAINT, 0, CDRF_NOTIFYSUBITEMDRAW, 0x123456},
        {1, CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, CDRF_NEWFONT, 0xF00000},
        {1, CDDS_ITEMPREPAINT | CDDS_SUBITEM, CListEx::kPlainRow, CDRF_NEWFONT, 0x303030},
        {1, CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0x1234, CDRF_NEWFONT, 0x303030},
        {0, CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, CDRF_NEWFONT, 0x303030},
        {1, CDDS_POSTPAINT, 0, CDRF_DODEFAULT, 0x123456},
        {1, CDDS_ITEMPOSTPAINT, 0, CDRF_DODEFAULT, 0x123456},
    };
    for (const auto& c : cases) {
        stuListWindow window(c.infoList);
        NMLVCUSTOMDRAW draw = {};
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = c.stage;
        draw.nmcd.lItemlParam = c.row;
        draw.clrText = draw.clrTextBk = 0x123456;
        EXPECT_EQ(window.Notify(draw.nmcd.hdr), c.result) << std::hex << c.stage;
        EXPECT_EQ(draw.clrText, c.text) << std::hex << c.stage;
        EXPECT_EQ(draw.clrTextBk, c.text == 0x123456 ? 0x123456u : 0xFFFFFFu);
        EXPECT_TRUE(window.parent.m_seen.empty());
    }
}

// To the right of the client area and below it the list answers as its scroll bars.
TEST(ListEx, ScrollBarsAnswerAsScrollBars)
{
    stuListWindow window(0, 200, 150);
    window.list.SetColumnWidth(1, 400);
    for (int i = 0; i < 40; ++i) window.list.AddPlainRow("label", "value");
    CRect client;
    window.list.GetClientRect(&client);
    window.list.ClientToScreen(&client);
    const struct
    {
        int x, y;
        LRESULT hit;
    } cases[] = {
        {client.right + 2, client.top + 20, HTVSCROLL},
        {client.left + 20, client.bottom + 2, HTHSCROLL},
        {client.left + 20, client.top + 20, HTCLIENT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.list.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit) << c.x << "," << c.y;
}

namespace {

// What the context menu showed: per entry its text, command and whether it was enabled (empty: no menu).
struct stuMenuEntry
{
    std::string text;
    UINT command;
    bool enabled;
};
std::vector<stuMenuEntry> g_menu;

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND popup = ::FindWindowA("#32768", nullptr);
    if (!popup || !::IsWindowVisible(popup)) return;
    HMENU menu = (HMENU)::SendMessageA(popup, MN_GETHMENU, 0, 0);
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        char text[64] = "";
        ::GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        g_menu.push_back({text, ::GetMenuItemID(menu, i), !(state & (MF_GRAYED | MF_DISABLED))});
    }
    ::EndMenu();
}

// Right-clicks the list at row `item` (-1: below the rows) and reads the menu it tracks.
std::vector<stuMenuEntry> RightClick(stuListWindow& window, int item)
{
    g_menu.clear();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadMenu);
    NMITEMACTIVATE click = {};
    click.hdr.code = NM_RCLICK;
    click.iItem = item;
    click.ptAction = CPoint(20, item < 0 ? 250 : 30);
    window.Notify(click.hdr);
    ::KillTimer(nullptr, timer);
    return g_menu;
}

}  // namespace

// The menu of an EXIF list: its eight entries with their texts, and what is greyed by what there is to act
// on; a file list has none.
TEST(ListEx, ContextMenuOfAnExifList)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif camera, empty;
    CameraSet(camera);
    const char* const keys[8] = {"Copy",      "CopyValue",    "CopyAll", nullptr,
                                 "SelectAll", "InvertSelect", nullptr,   "ExportExifAs"};
    const UINT commands[8] = {
        ID_EDIT_COPY, ID_EDIT_CLEAR, ID_EDIT_CLEAR_ALL, 0, ID_EDIT_SELECT_ALL, ID_EDIT_REPEAT, 0, ID_FILE_SAVE_COPY_AS};
    const struct
    {
        const char* name;
        int infoList;
        bool rows;
        int item;
        CExif* exif;
        const char* enabled;  // per entry (separators included): 1 enabled, 0 greyed; "" no menu
    } cases[] = {
        {"on a row", 1, true, 2, &camera, "11101101"},  {"below the rows", 1, true, -1, &camera, "00101101"},
        {"no set", 1, true, 1, nullptr, "11101100"},    {"an empty set", 1, true, 1, &empty, "11101100"},
        {"no rows", 1, false, -1, &camera, "00000000"}, {"a file list", 0, true, 1, &camera, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stuListWindow window(c.infoList);
        if (c.rows) window.list.AddExifRows(camera);
        window.list.m_pExif = c.exif;
        const std::vector<stuMenuEntry> menu = RightClick(window, c.item);
        ASSERT_EQ(menu.size(), strlen(c.enabled));
        for (size_t i = 0; i < menu.size(); ++i) {
            EXPECT_EQ(menu[i].text, keys[i] ? TestText("ListEx", keys[i]) : std::string()) << i;
            EXPECT_EQ(menu[i].command, commands[i]) << i;
            if (keys[i]) {
                EXPECT_EQ(menu[i].enabled, c.enabled[i] == '1') << menu[i].text;
            }
        }
        EXPECT_TRUE(window.parent.m_seen.empty()) << "the list keeps its right-click";
    }
}

// Copy, CopyValue and CopyAll as the menu sends them, read back from the clipboard; a meaning comes from its
// item even where the cell shows another; without a selection the clipboard is left alone.
TEST(ListEx, CopyCommandsPutTheRowsOnTheClipboard)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    CameraSet(exif);
    stuListWindow window;
    CListEx& list = window.list;
    list.m_pExif = &exif;
    CExifItem* make = exif.GetItem(ExifIfd0, 0x010F, 0);
    CExifItem* model = exif.GetItem(ExifIfd0, 0x0110, 0);
    CExifItem* time = exif.GetItem(ExifIfdExif, 0x829A, 0);
    list.AddGroupRow("Image");                    // 0
    list.AddItemRow(make);                        // 1
    list.AddItemRow(model);                       // 2
    list.AddGroupRow("Exif");                     // 3
    list.AddItemRow(time);                        // 4
    list.AddPlainRow("File name", "camera.jpg");  // 5
    list.SetItemText(4, 1, "stale");
    const std::string m1 = "Camera Maker = Canon\r\n", m2 = model->GetTitle() + " = Model 1\r\n";
    const std::string m4 = "Exposure Time = " + MeaningOf(time) + "\r\n";
    ASSERT_NE(MeaningOf(time), "stale");
    const struct
    {
        const char* name;
        std::set<int> selected;
        UINT command;
        std::string text;
    } cases[] = {
        {"from an item row: an empty line before the group", {1, 3, 4}, ID_EDIT_COPY, m1 + "\r\n[Exif]\r\n" + m4},
        {"from a group row: none", {0, 1}, ID_EDIT_COPY, "[Image]\r\n" + m1},
        {"a plain row", {5}, ID_EDIT_COPY, "File name = camera.jpg\r\n"},
        {"values of a plain row", {5}, ID_EDIT_CLEAR, "camera.jpg\r\n"},
        {"values of items and a group",
         {2, 3, 4},
         ID_EDIT_CLEAR,
         "Model 1\r\n\r\n[Exif]\r\n" + MeaningOf(time) + "\r\n"},
        {"every row",
         {2},
         ID_EDIT_CLEAR_ALL,
         "[Image]\r\n" + m1 + m2 + "\r\n[Exif]\r\n" + m4 + "File name = camera.jpg\r\n"},
        {"nothing selected", {}, ID_EDIT_COPY, "untouched"},
        {"nothing selected, values", {}, ID_EDIT_CLEAR, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CopyTextToClipboard("untouched", nullptr));
        window.Select(c.selected);
        list.SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(ClipboardText(), c.text);
    }
}

TEST(ListEx, SelectAllAndInvertSelection)
{
    stuListWindow window;
    for (int i = 0; i < 5; ++i) window.list.AddPlainRow("label", "value");
    window.Select({1, 3});
    window.list.SendMessage(WM_COMMAND, ID_EDIT_REPEAT, 0);
    EXPECT_EQ(window.Selected(), (std::set<int>{0, 2, 4}));
    window.list.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    EXPECT_EQ(window.Selected(), (std::set<int>{0, 1, 2, 3, 4}));
    window.list.SendMessage(WM_COMMAND, ID_EDIT_REPEAT, 0);
    EXPECT_TRUE(window.Selected().empty());
}

namespace {

// The save dialog as the export opens it: what it was asked, and the answer the test gives.
struct stuSaveDialog
{
    int calls = 0;
    std::string filter, title, defExt;
    DWORD flags = 0, initialIndex = 0;
    HWND owner = nullptr;
    std::string answerPath;
    DWORD answerIndex = 1;
    int answer = 1;
} g_save;

int FakeSaveDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                   const char* title, DWORD flags, const char*)
{
    ++g_save.calls;
    g_save.filter = filter ? filter : "";
    g_save.title = title ? title : "";
    g_save.defExt = defExt ? defExt : "";
    g_save.flags = flags;
    g_save.owner = owner;
    g_save.initialIndex = *filterIndex;
    if (!g_save.answer) return 0;
    path = g_save.answerPath;
    *filterIndex = g_save.answerIndex;
    return 1;
}

std::wstring Wide(const std::string& text, UINT codePage)
{
    std::wstring out;
    ToWideString(out, text.c_str(), -1, codePage);
    return out;
}

// An XML file read by MSXML: the error's reason when it does not parse, else the text of the node a pattern
// selects ("<no node>" when none), for each pattern.
std::vector<std::wstring> ParseXml(const std::string& path, const std::vector<const wchar_t*>& patterns)
{
    std::vector<std::wstring> out;
    IXMLDOMDocument* doc = nullptr;
    if (FAILED(
            ::CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, (void**)&doc))) {
        out.push_back(L"<no MSXML>");
        return out;
    }
    doc->put_async(VARIANT_FALSE);
    VARIANT source;
    ::VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = ::SysAllocString(Wide(path, CP_ACP).c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    doc->load(source, &loaded);
    ::VariantClear(&source);
    if (loaded != VARIANT_TRUE) {
        IXMLDOMParseError* error = nullptr;
        BSTR reason = nullptr;
        if (SUCCEEDED(doc->get_parseError(&error)) && error) error->get_reason(&reason);
        out.push_back(std::wstring(L"<not parsed> ") + (reason ? reason : L""));
        if (reason) ::SysFreeString(reason);
        if (error) error->Release();
    } else {
        for (const wchar_t* pattern : patterns) {
            IXMLDOMNode* node = nullptr;
            BSTR query = ::SysAllocString(pattern);
            BSTR text = nullptr;
            if (SUCCEEDED(doc->selectSingleNode(query, &node)) && node && SUCCEEDED(node->get_text(&text)))
                out.push_back(text ? text : L"");
            else out.push_back(L"<no node>");
            if (text) ::SysFreeString(text);
            if (node) node->Release();
            ::SysFreeString(query);
        }
    }
    doc->Release();
    return out;
}

}  // namespace

// The export through the save dialog it opens: the four forms read back (the XML ones by MSXML, the text as
// the library lists it); cancelling writes nothing; a file that cannot be written gives SaveFileFail.
TEST(ListEx, ExportFormsReadBack)
{
    ASSERT_TRUE(HasTagDatabase());
    ASSERT_EQ(::GetACP(), 1252u) << "the test's texts are in code page 1252";
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    CExif exif;
    CameraSet(exif);
    stuListWindow window;
    window.list.m_pExif = &exif;
    window.list.AddExifRows(exif);
    CTestDir dir;
    SetSaveFileDialogSink(FakeSaveDialog);
    CMessageRecorder messages(IDOK);

    const std::vector<const wchar_t*> patterns = {
        L"Exif/IFD[@ID='0101']/Entry[Tag='013B']/Value", L"Exif/IFD[@ID='0101']/Entry[Tag='010F']/Title",
        L"Exif/IFD[@ID='A001']/@NAME", L"Exif/IFD[@ID='0102']/Entry[Tag='EEEE']/Tag"};
    const std::vector<std::wstring> expected = {L"Zo\u00EB", L"Camera Maker", L"Canon Maker Note", L"EEEE"};
    const struct
    {
        DWORD filterIndex;
        const char* start;
        size_t startLength;
    } forms[] = {
        {ExifExportXmlUtf8, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Exif>", 46},
        {ExifExportXmlUtf16, "\xFF\xFE<\0?\0x\0m\0l\0 \0", 14},
        {ExifExportXmlAnsi, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\r\n<Exif>", 53},
        {ExifExportText, "[Image]\r\n", 9},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.filterIndex);
        g_save = stuSaveDialog();
        g_save.answerPath = dir.Path("camera-" + std::to_string(form.filterIndex) + ".exif");
        g_save.answerIndex = form.filterIndex;
        window.list.SendMessage(WM_COMMAND, ID_FILE_SAVE_COPY_AS, 0);
        ASSERT_EQ(g_save.calls, 1);
        EXPECT_EQ(g_save.title, TestText("ListEx", "ExportExifAs"));
        EXPECT_EQ(g_save.filter, TestText("ListEx", "ExportFileTypeFilter"));
        EXPECT_EQ(g_save.defExt, "exif");
        EXPECT_EQ(g_save.flags, 0x280806u);
        EXPECT_EQ(g_save.initialIndex, 1u);
        EXPECT_EQ(g_save.owner, window.parent.m_hWnd);

        const Bytes bytes = ReadBytes(g_save.answerPath);
        const std::string file(bytes.begin(), bytes.end());
        EXPECT_EQ(file, ExifExportBytes(exif, (int)form.filterIndex, 1252));
        EXPECT_EQ(file.substr(0, form.startLength), std::string(form.start, form.startLength));
        if (form.filterIndex == ExifExportText) {
            std::string text;
            exif.BuildTXT(text);
            EXPECT_EQ(file, text);
        } else {
            EXPECT_EQ(ParseXml(g_save.answerPath, patterns), expected);
        }
    }
    EXPECT_TRUE(messages.Shown().empty());

    // Cancelled: no file; a folder that is not there: the failure, and no file either.
    g_save = stuSaveDialog();
    g_save.answer = 0;
    window.list.SendMessage(WM_COMMAND, ID_FILE_SAVE_COPY_AS, 0);
    EXPECT_EQ(g_save.calls, 1);
    g_save = stuSaveDialog();
    g_save.answerPath = dir.Path("missing") + "\\camera.exif";
    window.list.SendMessage(WM_COMMAND, ID_FILE_SAVE_COPY_AS, 0);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "SaveFileFail"));
    EXPECT_EQ(messages.Shown()[0].type, (UINT)(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(dir.List().size(), 4u);

    // Nothing to export: no dialog.
    CExif empty;
    window.list.m_pExif = &empty;
    g_save = stuSaveDialog();
    window.list.SendMessage(WM_COMMAND, ID_FILE_SAVE_COPY_AS, 0);
    window.list.m_pExif = nullptr;
    window.list.SendMessage(WM_COMMAND, ID_FILE_SAVE_COPY_AS, 0);
    EXPECT_EQ(g_save.calls, 0);
    SetSaveFileDialogSink(nullptr);
    ::CoUninitialize();
}

// The code-page form of the export declares the code page it is written in, so that an XML reader decodes its
// texts: Central European and Cyrillic names read back as they were written. A code page without a registered
// name gets the UTF-8 form.
TEST(ListEx, CodePageExportReadsBackOnEveryCodePage)
{
    ASSERT_TRUE(HasTagDatabase());
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    CTestDir dir;
    const struct
    {
        UINT codePage;
        const char* artist;      // in that code page
        const wchar_t* unicode;  // what a reader must find
        const char* encoding;    // as declared
    } cases[] = {
        {1250,
         "\xA3\xF3"
         "d\x9F \x8A\xE8\xED",
         L"\u0141\u00F3d\u017A \u0160\u010D\u00ED", "windows-1250"},
        {1251, "\xCF\xB8\xF2\xF0", L"\u041F\u0451\u0442\u0440", "windows-1251"},
        {1252, "Zo\xEB", L"Zo\u00EB", "windows-1252"},
        {437, "Caf\x82", L"Caf\u00E9", "utf-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        CExif exif;
        CameraSet(exif);
        exif.GetItem(ExifIfd0, 0x013B, 0)->SetValue(c.artist, (DWORD)strlen(c.artist) + 1, ExifOrderII);
        const std::string path = dir.Path("artist-" + std::to_string(c.codePage) + ".xml");
        ASSERT_EQ(SaveExifExport(exif, path.c_str(), ExifExportXmlAnsi, c.codePage), 1);
        const Bytes bytes = ReadBytes(path);
        const std::string file(bytes.begin(), bytes.end());
        EXPECT_EQ(file.substr(0, file.find("\r\n")),
                  std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\" ?>");
        EXPECT_EQ(ParseXml(path, {L"Exif/IFD[@ID='0101']/Entry[Tag='013B']/Value"}),
                  std::vector<std::wstring>{c.unicode});
    }
    ::CoUninitialize();
}

namespace {

// A dialog template with one report listnamespace {

// A dialog template with one report list (id kListId) filling it, in dialog units.
struct alignas(4) stuListDialogTemplate
{
    DLGTEMPLATE header = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 1, 0, 0, 240, 200};
    WORD menu = 0, windowClass = 0, title = 0, pointSize = 9;
    wchar_t font[6] = L"Arial";
    alignas(4) DLGITEMTEMPLATE item = {
        WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 6, 6, 228, 188, (WORD)kListId};
    wchar_t itemClass[14] = L"SysListView32";
    WORD itemTitle = 0, itemData = 0;
};

}  // namespace

// The EXIF list in a plain skinned dialog, as the single-image page shows it: its header drawn from the skin.
TEST(ListEx, ScreenshotInASkinnedDialog)
{
    ASSERT_TRUE(HasTagDatabase());
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    static const stuListDialogTemplate tpl;
    Tembra::CUDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&tpl.header, nullptr));
    dialog.SetWindowText("EXIF");
    CListEx list;
    list.m_nInfoList = 1;
    ASSERT_TRUE(list.SubclassDlgItem(kListId, &dialog));
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Entry", LVCFMT_LEFT, 140);
    list.InsertColumn(1, "Value", LVCFMT_LEFT, 200);
    list.InsertColumn(2, "Tag", LVCFMT_CENTER, 0);
    list.InsertColumn(3, "Type", LVCFMT_CENTER, 0);
    CExif exif;
    CameraSet(exif);
    list.m_pExif = &exif;
    list.AddExifRows(exif);
    list.AddGroupRow("File");
    list.AddPlainRow("File name", "camera.jpg");
    // At the right edge of the screen, away from the windows other tests show.
    dialog.SetWindowPos(nullptr, ::GetSystemMetrics(SM_CXSCREEN) - 400, 40, 380, 420, SWP_NOZORDER | SWP_SHOWWINDOW);
    CRect area;
    dialog.GetClientRect(&area);
    area.DeflateRect(6, 6);
    list.MoveWindow(&area);
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);

    // The header shows the skin: its first item's body, a separator after it.
    ASSERT_FALSE(CSkinHeaderCtrl::sm_imgSkin.IsEmpty()) << "headctrl.png of the skin folder";
    HWND header = (HWND)list.SendMessage(LVM_GETHEADER);
    ASSERT_NE(CWnd::FromHandlePermanent(header), nullptr) << "the header is the list's skinned one";
    HDC dc = ::GetDC(header);
    auto skin = [](int x, int y) {
        const DWORD argb = PixelAt(CSkinHeaderCtrl::sm_imgSkin, x, y);
        return (COLORREF)RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    };
    EXPECT_EQ(::GetPixel(dc, 2, 2), skin(18, 2));
    EXPECT_EQ(::GetPixel(dc, 140, 2), skin(17, 2));
    ::ReleaseDC(header, dc);

    const CTbImage shot = CaptureOnScreen(dialog.m_hWnd);
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("exif-list.png").c_str()));
    dialog.DestroyWindow();
}
