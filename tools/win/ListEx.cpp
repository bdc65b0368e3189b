// ListEx.cpp - CListEx: its rows, colours, scroll-bar hit test, context menu, copy and export commands.
#include "ListEx.h"

#include <afxres.h>

#include "Exif.h"
#include "ExifExportFile.h"
#include "ExifItem.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include "TbUtil.h"
#include "ToolsText.h"
#include "UIEngine.h"
#include "UserShell.h"

using Tembra::CExif;
using Tembra::CExifItem;

BEGIN_MESSAGE_MAP(CListEx, CListCtrl)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCHITTEST()
    ON_COMMAND(ID_EDIT_COPY, OnCopy)
    ON_COMMAND(ID_EDIT_CLEAR, OnCopyValue)
    ON_COMMAND(ID_EDIT_CLEAR_ALL, OnCopyAll)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_EDIT_REPEAT, OnInvertSelect)
    ON_COMMAND(ID_FILE_SAVE_COPY_AS, OnExportExifAs)
END_MESSAGE_MAP()

namespace {

const COLORREF kTextColour = 0x303030, kGroupColour = 0xF00000, kBackColour = 0xFFFFFF;

// The context menu: its entries' keys in section "ListEx" and their commands.
const struct
{
    const char* key;
    UINT command;
} kMenu[] = {
    {"Copy", ID_EDIT_COPY},                  // the selected rows
    {"CopyValue", ID_EDIT_CLEAR},            // their values
    {"CopyAll", ID_EDIT_CLEAR_ALL},          // every row
    {nullptr, 0},                            // a separator
    {"SelectAll", ID_EDIT_SELECT_ALL},       // every row selected
    {"InvertSelect", ID_EDIT_REPEAT},        // every row's selection turned over
    {nullptr, 0},                            // a separator
    {"ExportExifAs", ID_FILE_SAVE_COPY_AS},  // the set as an XML or text file
};
const UINT kCopyPos = 0, kCopyValuePos = 1, kExportPos = 7;

// The abbreviation of an EXIF field type, by its number.
const char* TypeAbbreviation(WORD type)
{
    static const char* const kNames[13] = {"-", "B", "A", "S", "L", "R", "SB", "U", "SS", "SL", "SR", "F", "D"};
    return type < 13 ? kNames[type] : "?";
}

// An item's meaning as the copy commands and the rows show it: up to its first NUL.
std::string Meaning(const CExifItem* item)
{
    std::string value, meaning;
    item->GetStrMeaning(value, meaning);
    return meaning.substr(0, meaning.find('\0'));
}

// A text as a one-line cell shows it: each line break (CR LF, CR or LF) a space.
std::string OneLine(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

}  // namespace

CListEx::CListEx() : m_pExif(nullptr), m_nInfoList(0) {}

CListEx::~CListEx() {}

void CListEx::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    _Dress();
}

int CListEx::OnCreate(LPCREATESTRUCT create)
{
    if (CListCtrl::OnCreate(create) == -1) return -1;
    _Dress();
    return 0;
}

// A list made from a template is dressed when it is subclassed; one created by code only once the list view
// has made itself (and its header), at WM_CREATE.
void CListEx::_Dress()
{
    if (!::IsWindow(m_hWnd)) return;
    if (Tembra::CUIEngine* engine = Tembra::GetUIEngine())
        SendMessage(WM_SETFONT, (WPARAM)engine->m_fontNormal12.GetSafeHandle(), TRUE);
    HWND header = (HWND)SendMessage(LVM_GETHEADER);
    if (header && !m_header.GetSafeHwnd()) m_header.SubclassWindow(header);
}

void CListEx::OnDestroy()
{
    if (m_header.GetSafeHwnd()) m_header.UnsubclassWindow();
    CListCtrl::OnDestroy();
}

// The list's scroll bars answer as scroll bars, also where the skinned frame paints over them.
LRESULT CListEx::OnNcHitTest(CPoint point)
{
    CPoint p = point;
    ScreenToClient(&p);
    CRect client;
    GetClientRect(&client);
    if (p.x >= client.right && p.y < client.bottom) return HTVSCROLL;
    if (p.y >= client.bottom && p.x < client.right) return HTHSCROLL;
    return CListCtrl::OnNcHitTest(point);
}

void CListEx::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    NMLVCUSTOMDRAW* draw = (NMLVCUSTOMDRAW*)header;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT: *result = CDRF_NOTIFYSUBITEMDRAW; break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        draw->clrTextBk = kBackColour;
        draw->clrText = m_nInfoList == 1 && draw->nmcd.lItemlParam == 0 ? kGroupColour : kTextColour;
        *result = CDRF_NEWFONT;
        break;
    default: *result = CDRF_DODEFAULT; break;
    }
}

void CListEx::OnRClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (m_nInfoList != 1) return;
    const NMITEMACTIVATE* click = (const NMITEMACTIVATE*)header;
    CPoint at = click->ptAction;
    ClientToScreen(&at);

    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    for (const auto& entry : kMenu) {
        if (entry.key) menu.AppendMenu(MF_STRING, entry.command, ToolsText("ListEx", entry.key).c_str());
        else menu.AppendMenu(MF_SEPARATOR);
    }
    auto disable = [&](UINT position) { menu.EnableMenuItem(position, MF_BYPOSITION | MF_GRAYED); };
    if (GetItemCount() == 0) {
        for (UINT position = 0; position < sizeof(kMenu) / sizeof(kMenu[0]); ++position) disable(position);
    } else if (click->iItem < 0) {
        disable(kCopyPos);
        disable(kCopyValuePos);
    }
    if (!m_pExif || m_pExif->IsEmpty()) disable(kExportPos);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
}

int CListEx::AddGroupRow(const char* title, int image)
{
    return InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, GetItemCount(), title, 0, 0, image, 0);
}

int CListEx::AddItemRow(CExifItem* item, int image)
{
    if (!item) return -1;
    const int row = InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, GetItemCount(), item->GetTitle().c_str(), 0, 0,
                               image, (LPARAM)item);
    if (row < 0) return row;
    // Shown on one line; the copy commands and the export take the meaning from the item as it is.
    std::string meaning = OneLine(Meaning(item));
    if (meaning.size() >= 255) meaning = meaning.substr(0, 255) + " ...";
    SetItemText(row, 1, meaning.c_str());
    SetItemText(row, 2, WordToHex(item->GetTag(), TRUE, TRUE).c_str());
    SetItemText(row, 3, TypeAbbreviation(item->GetType()));
    return row;
}

int CListEx::AddPlainRow(const char* label, const char* value)
{
    const int row = InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, GetItemCount(), label, 0, 0, -1, kPlainRow);
    if (row >= 0) SetItemText(row, 1, value);
    return row;
}

void CListEx::AddExifRows(CExif& exif)
{
    if (exif.IsEmpty()) return;
    // The standard IFDs in their order, with the cells of the page's image list that stand for them.
    static const struct
    {
        WORD ifd;
        int image;
    } kGroups[] = {{Tembra::ExifIfd0, 5},       {Tembra::ExifIfdExif, 6}, {Tembra::ExifIfdGps, 10},
                   {Tembra::ExifIfdInterop, 7}, {Tembra::ExifIfd1, 8},    {Tembra::ExifIfdThumbnail, 4}};
    for (const auto& group : kGroups) {
        const int title = AddGroupRow(Tembra::CExifUtil::GetIFDTitle(group.ifd).c_str(), group.image);
        bool any = false;
        for (CExifItem* item : *exif.GetItemList())
            if (item->GetIFD() == group.ifd) any = AddItemRow(item) >= 0 || any;
        if (!any) DeleteItem(title);
    }
    Tembra::CExifMN* note = exif.GetMakerNote();
    std::vector<CExifItem*>* noteItems = note ? note->GetItemList() : nullptr;
    if (!noteItems || noteItems->empty()) return;
    AddGroupRow(Tembra::CExifUtil::GetIFDTitle(note->GetIFDMakerNote()).c_str(), 9);
    for (CExifItem* item : *noteItems) AddItemRow(item);
}

std::string CListEx::BuildCopyText(BOOL selectedOnly, BOOL valuesOnly)
{
    std::string text;
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (selectedOnly && !(GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
        const LPARAM data = (LPARAM)GetItemData(row);
        const std::string title = (LPCSTR)GetItemText(row, 0);
        if (data == 0) {
            if (!text.empty()) text += "\r\n";
            text += "[" + title + "]\r\n";
            continue;
        }
        // An item row's meaning is read from the item again: the cell may hold a shortened one.
        const std::string value =
            data == kPlainRow ? std::string((LPCSTR)GetItemText(row, 1)) : Meaning((CExifItem*)data);
        text += (valuesOnly ? value : title + " = " + value) + "\r\n";
    }
    return text;
}

void CListEx::_Copy(BOOL selectedOnly, BOOL valuesOnly)
{
    const std::string text = BuildCopyText(selectedOnly, valuesOnly);
    if (!text.empty()) CopyTextToClipboard(text, m_hWnd);
}

void CListEx::OnCopy()
{
    _Copy(TRUE, FALSE);
}

void CListEx::OnCopyValue()
{
    _Copy(TRUE, TRUE);
}

void CListEx::OnCopyAll()
{
    _Copy(FALSE, FALSE);
}

void CListEx::OnSelectAll()
{
    SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

void CListEx::OnInvertSelect()
{
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row)
        SetItemState(row, (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
}

void CListEx::OnExportExifAs()
{
    if (!m_pExif || m_pExif->IsEmpty()) return;
    CWnd* parent = GetParent();
    const HWND owner = parent ? parent->GetSafeHwnd() : m_hWnd;
    std::string path;
    DWORD filterIndex = ExifExportXmlUtf8;
    const DWORD flags = OFN_LONGNAMES | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!UserSaveFileDialog(path, &filterIndex, "exif", ToolsText("ListEx", "ExportFileTypeFilter").c_str(), owner,
                            ToolsText("ListEx", "ExportExifAs").c_str(), flags))
        return;
    if (!SaveExifExport(*m_pExif, path.c_str(), (int)filterIndex, GetACP()))
        UserMessageBox(owner, ToolsText("Message", "SaveFileFail").c_str(), AfxGetAppName(),
                       MB_OK | MB_ICONINFORMATION);
}

int CListEx::FileTypeIcon(ImageFormat format)
{
    switch (format) {
    case TB_FORMAT_JPEG: return 0;
    case TB_FORMAT_TIFF: return 1;
    case TB_FORMAT_PSD: return 2;
    case TB_FORMAT_GIF: return 3;
    case TB_FORMAT_BMP: return 4;
    case TB_FORMAT_PNG: return 5;
    case TB_FORMAT_RAW: return 6;
    default: return -1;
    }
}
