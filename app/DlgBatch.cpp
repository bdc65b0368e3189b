// DlgBatch.cpp - the batch dialog: its construction with the option pages, the file list (add, remove, preview),
// the output group, the layout and background, and Begin Process handing a copy of the batch to the run dialog.
#include "DlgBatch.h"

#include <algorithm>

#include "BatchPaths.h"
#include "DlgBatchProcess.h"
#include "DlgFilmFrame.h"
#include "DlgFilmMark.h"
#include "DlgFilmSim.h"
#include "Exif.h"
#include "FitDialogToDpi.h"
#include "OptionPage.h"
#include "OptionPages.h"
#include "PellucineApp.h"
#include "PhotoOpen.h"
#include "Resource.h"
#include "TbFileDialog.h"
#include "TbImageFormat.h"
#include "TbPngFile.h"
#include "TbUtil.h"
#include "UIEngine.h"
#include "UserShell.h"

namespace {

// This is the preview's width only when it is created in OnInitDialog; OnSize then sets its width
// from the dialog's client width.
const int kPreviewWidth = 300;
// The smallest size, in pixels, that OnGetMinMaxInfo lets the user drag the dialog down to.
const int kMinTrackWidth = 794, kMinTrackHeight = 556;

}  // namespace

// Indexed by the format combo's selection, so the order must match the "OutputFileType" list in
// the language file; OnFormatChange and OnOption also rely on index 0 being JPEG and index 1 being
// TIFF.
const ImageFormat CDlgBatch::sm_formats[4] = {TB_FORMAT_JPEG, TB_FORMAT_TIFF, TB_FORMAT_PNG, TB_FORMAT_BMP};

BEGIN_MESSAGE_MAP(CDlgBatch, Tembra::CUDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_BATCH_ADD, OnAdd)
    ON_BN_CLICKED(IDC_BATCH_REMOVEALL, OnRemoveAll)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_BATCH_LIST, OnItemChanged)
    ON_BN_CLICKED(IDC_BATCH_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_BATCH_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_BATCH_BEGIN, OnBeginProcess)
    ON_NOTIFY(LVN_KEYDOWN, IDC_BATCH_LIST, OnListKeyDown)
    ON_NOTIFY(TCN_SELCHANGE, IDC_BATCH_TABS, OnTabSelChange)
    ON_BN_CLICKED(IDC_BATCH_OPTION, OnOption)
    ON_CBN_SELCHANGE(IDC_BATCH_FORMAT, OnFormatChange)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDlgBatch::CDlgBatch(CWnd* parent)
    : Tembra::CUDialog(IDD_BATCH, parent), m_clrBack(0xF0F0F0), m_pPageFilm(nullptr), m_pPageWatermark(nullptr),
      m_pPageSignature(nullptr), m_pPageFrame(nullptr), m_pApp(GetPellucineApp())
{
    // One brush in the background colour, created once and owned by the dialog; OnCtlColor hands
    // it out for every static control.
    m_brBack.CreateSolidBrush(m_clrBack);
}

CDlgBatch::~CDlgBatch() {}

void CDlgBatch::DoDataExchange(CDataExchange* pDX)
{
    Tembra::CUDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BATCH_LIST, m_listFiles);
    DDX_Control(pDX, IDC_BATCH_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_BATCH_REMOVE, m_btnRemove);
    DDX_Control(pDX, IDC_BATCH_REMOVEALL, m_btnRemoveAll);
    DDX_Control(pDX, IDC_BATCH_CAPTION, m_edtCaption);
    DDX_Control(pDX, IDC_BATCH_TABS, m_tabSheet);
    DDX_Control(pDX, IDC_BATCH_OUTPUT, m_stOutput);
    DDX_Control(pDX, IDC_BATCH_FORMATLABEL, m_stFormat);
    DDX_Control(pDX, IDC_BATCH_FORMAT, m_cbFormat);
    DDX_Control(pDX, IDC_BATCH_OPTION, m_btnOption);
    DDX_Control(pDX, IDC_BATCH_FOLDERLABEL, m_stFolder);
    DDX_Control(pDX, IDC_BATCH_FOLDER, m_edtFolder);
    DDX_Control(pDX, IDC_BATCH_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_BATCH_PREFIXLABEL, m_stPrefix);
    DDX_Control(pDX, IDC_BATCH_PREFIX, m_edtPrefix);
    DDX_Control(pDX, IDC_BATCH_BEGIN, m_btnBegin);
}

// part picks one piece of a multi-part value; for example "Process" parts 0 and 1 give the two
// texts of the Begin button.
CString CDlgBatch::_Text(const char* section, const char* key, int part) const
{
    return m_pApp->m_ini.GetString(section, key, "", part).c_str();
}

// If the icon fails to load, the button gets no icon but still takes its type and tooltip.
// CalcFixSize comes last, so the size fits the icon and type just set; the visible text is empty
// and the tooltip key supplies the second text.
void CDlgBatch::_SetupIconButton(Tembra::CUButton& button, const char* file, int type, const char* tooltipKey)
{
    CTbImage icon;
    CTbPngFile png;
    if (png._LoadFile(m_pApp->m_strModuleFolder + file, &icon, 0)) button.SetIcon(&icon, FALSE);
    button.SetType(type, 0, FALSE);
    button.SetText("", _Text("DlgBatch", tooltipKey), FALSE);
    button.CalcFixSize(0, TRUE);
}

BOOL CDlgBatch::OnInitDialog()
{
    Tembra::CUDialog::OnInitDialog();
    SetWindowText(_Text("DlgBatch", "DlgTitle"));

    // 20-pixel icons with white as the mask colour; OnAdd picks a row's icon by index. If Create
    // fails, the list shows no icons.
    if (m_ilFileTypes.Create(IDB_FILE_TYPES, 20, 1, RGB(255, 255, 255)))
        m_listFiles.SetImageList(&m_ilFileTypes, LVSIL_SMALL);
    // Column 0 holds the file name, 1 the folder with its trailing separator, 2 the upper-cased
    // extension; GetRowPath joins columns 1 and 0.
    m_listFiles.InsertColumn(0, _Text("DlgBatch", "FilesList"), LVCFMT_LEFT, 180);
    m_listFiles.InsertColumn(1, _Text("DlgBatch", "Path"), LVCFMT_LEFT, 400);
    m_listFiles.InsertColumn(2, _Text("DlgBatch", "Type"), LVCFMT_LEFT, 40);
    m_listFiles.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);

    CRect list;
    m_listFiles.GetWindowRect(&list);
    ScreenToClient(&list);
    m_viewPreview.m_bMenuCopy = TRUE;
    m_viewPreview.m_bMenuPaste = FALSE;
    // The preview is created here, 30 pixels right of the list, because the template has no item
    // for it; OnSize moves and resizes it later. Its menu offers Copy but not Paste.
    m_viewPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                         CRect(list.right + 30, 5, list.right + 30 + kPreviewWidth, 285), this, IDC_BATCH_PREVIEW);
    m_viewPreview.ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);

    m_tabSheet.SetBkMode(1, FALSE);  // the tabs ask this dialog for their background
    m_tabSheet.SetTabStyle(1);       // small tabs
    for (const char* key : {"FilmImitation", "Watermark", "Signature", "Frame"})
        m_tabSheet.AddPage(_Text("DlgFilm", key), "", nullptr, nullptr);
    m_tabSheet.SetActivePage(0);
    // The tab sheet does not own the pages: this dialog shows and hides them on a change of tab.
    CRect sheet;
    // The sheet rectangle is mapped into dialog coordinates because the pages are made as children
    // of this dialog, not of the tab sheet.
    m_tabSheet.GetSheetRect(&sheet);
    m_tabSheet.MapWindowPoints(this, &sheet);
    const OptionPageSet pages = MakeOptionPages(this, sheet, &m_imgReference);
    // The four page pointers are owned here and deleted in OnDestroy; their order matches the tab
    // order added above.
    m_pPageFilm = pages.pFilm;
    m_pPageWatermark = pages.pWatermark;
    m_pPageSignature = pages.pSignature;
    m_pPageFrame = pages.pFrame;

    // Fitting runs after the pages exist and before the layout pass at the end of OnInitDialog.
    FitDialogToDpi(this);

    m_edtCaption.SetBkColor(m_clrBack, FALSE);
    _SetupIconButton(m_btnAdd, "image\\add.png", 7, "Add");
    _SetupIconButton(m_btnRemove, "image\\remove.png", 7, "Remove");
    _SetupIconButton(m_btnRemoveAll, "image\\removeall.png", 7, "RemoveAll");
    _SetupIconButton(m_btnOption, "image\\option.png", 6, "Option");
    _SetupIconButton(m_btnBrowse, "image\\folder.png", 6, "SelectFolder");
    m_stOutput.SetGroupLine(2, 0x7F7F7F, 0xFFFFFF);
    m_stOutput.SetText(_Text("DlgBatch", "OutputOption"));
    m_stFormat.SetText(_Text("DlgBatch", "ImgFormat"));
    m_stFolder.SetText(_Text("DlgBatch", "OutputFolder"));
    m_stPrefix.SetText(_Text("DlgBatch", "Prefix"));
    // The combo lists the formats in the language file's order, which must line up with
    // sm_formats.
    std::vector<std::string> formats;
    m_pApp->m_ini.GetStringList(formats, "DlgBatch", "OutputFileType");
    for (const std::string& format : formats) m_cbFormat.AddString(format.c_str());
    // Selecting JPEG programmatically sends no CBN_SELCHANGE, so OnFormatChange does not run; the
    // Option button stays in its template state.
    m_cbFormat.SetCurSel(0);
    m_edtFolder.SetWindowText("");
    m_edtPrefix.SetWindowText(_Text("DlgBatch", "PrefixChar"));
    m_btnBegin.SetType(4, 0, FALSE);
    m_btnBegin.SendMessage(WM_SETFONT, (WPARAM)Tembra::GetUIEngine()->m_fontBold12.GetSafeHandle(), TRUE);
    m_btnBegin.SetText(_Text("DlgBatch", "Process", 0), _Text("DlgBatch", "Process", 1), TRUE);

    CRect client;
    GetClientRect(&client);
    // One layout pass at the starting size; by now the list and the preview both have windows, so
    // OnSize's guard lets it through.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return TRUE;
}

std::array<CWnd*, 4> CDlgBatch::_Pages() const
{
    // Index i is the page of tab i, which OnTabSelChange relies on; pages that were never made, or
    // were already destroyed, appear as null.
    return {m_pPageFilm, m_pPageWatermark, m_pPageSignature, m_pPageFrame};
}

void CDlgBatch::_MovePagesOntoSheet()
{
    CRect sheet;
    m_tabSheet.GetSheetRect(&sheet);
    m_tabSheet.MapWindowPoints(this, &sheet);
    // The pages are not children of the tab sheet, so they must be moved onto its sheet rectangle
    // after every resize.
    for (CWnd* page : _Pages())
        if (page) page->MoveWindow(&sheet, TRUE);
}

void CDlgBatch::OnDestroy()
{
    Tembra::CUDialog::OnDestroy();
    // The view's pointer to the loader's picture is cleared before the loader is released. The
    // pages are destroyed, deleted and nulled so that _Pages yields only nulls afterwards.
    m_viewPreview.SetImage(nullptr);
    m_viewPreview.DestroyWindow();
    m_pPicture.reset();
    for (CWnd* page : _Pages())
        if (page) page->DestroyWindow();
    delete m_pPageFilm;
    delete m_pPageWatermark;
    delete m_pPageSignature;
    delete m_pPageFrame;
    m_pPageFilm = nullptr;
    m_pPageWatermark = m_pPageSignature = nullptr;
    m_pPageFrame = nullptr;
}

LRESULT CDlgBatch::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tabs ask for their background with this message (see SetBkMode in OnInitDialog): wParam
    // carries the rectangle, lParam the request, and the answer uses the dialog's colour.
    if (message == WM_UI_DRAWPARENTBKGND)
        return AnswerBkgndRequest((const RECT*)wParam, (const Tembra::stuUIBkgndRequest*)lParam, m_clrBack);
    return Tembra::CUDialog::DefWindowProc(message, wParam, lParam);
}

// ---- The file list --------------------------------------------------------------------------------------

CString CDlgBatch::GetRowPath(int row) const
{
    // For example, folder "C:\pics\" and name "a.jpg" give "C:\pics\a.jpg"; a row added without
    // any separator has an empty folder.
    return m_listFiles.GetItemText(row, 1) + m_listFiles.GetItemText(row, 0);
}

void CDlgBatch::OnAdd()
{
    std::vector<std::string> paths;
    DWORD filterIndex = 1;
    const DWORD flags =
        OFN_EXPLORER | OFN_LONGNAMES | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // Cancelling the file dialog adds nothing.
    if (!UserOpenFilesDialog(paths, &filterIndex, _Text("String", "OpenFileTypeFilter"), m_hWnd, nullptr, flags))
        return;
    // New rows are appended after the existing ones, in the order the dialog returned them.
    int row = m_listFiles.GetItemCount();
    for (const std::string& path : paths) {
        const int icon = CListEx::FileTypeIcon(GetImageFileFormat(path.c_str(), FALSE, TRUE));
        // A file of unknown format gets no icon index; it is reported by name and skipped, and the
        // other files are still added.
        if (icon < 0) {
            UserMessageBox(m_hWnd, _Text("Message", "SkipUnknowImage") + path.c_str(), nullptr, MB_ICONINFORMATION);
            continue;
        }
        // Both separators count; "C:\a\b.jpg" splits into "C:\a\" and "b.jpg", while "b.jpg" gives
        // an empty folder and the whole name.
        const size_t slash = path.find_last_of("\\/");
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const std::string name = path.substr(folder.size());
        CString type = GetFileExtension(path.c_str()).c_str();
        type.MakeUpper();
        m_listFiles.InsertItem(row, name.c_str(), icon);
        m_listFiles.SetItemText(row, 1, folder.c_str());
        m_listFiles.SetItemText(row, 2, type);
        ++row;
    }
}

void CDlgBatch::_ClearPreview()
{
    // Returns early when nothing is previewed; the view is cleared before the loader it points
    // into is freed.
    if (!m_pPicture) return;
    m_viewPreview.SetImage(nullptr);
    m_pPicture.reset();
    m_edtCaption.SetWindowText("");
}

void CDlgBatch::OnRemoveAll()
{
    m_listFiles.DeleteAllItems();
    _ClearPreview();
}

void CDlgBatch::OnRemove()
{
    // Selected rows are collected first, then deleted from the highest index down so lower indexes
    // stay valid: rows 1 and 3 are removed as 3, then 1.
    std::vector<int> selected;
    for (int row = m_listFiles.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listFiles.GetNextItem(row, LVNI_SELECTED))
        selected.push_back(row);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) m_listFiles.DeleteItem(*it);
    // The preview is cleared only when the list is left empty.
    if (m_listFiles.GetItemCount() == 0) _ClearPreview();
}

void CDlgBatch::OnListKeyDown(NMHDR* header, LRESULT* result)
{
    // The Delete key removes the selected rows, just as the Remove button does.
    if (((NMLVKEYDOWN*)header)->wVKey == VK_DELETE) OnRemove();
    *result = 0;
}

void CDlgBatch::OnItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const NMLISTVIEW* change = (const NMLISTVIEW*)header;
    // A row that has just become selected and holds the focus: a click, an arrow key or Ctrl+click, also on a
    // row that had the focus without the selection. Select All changes no focus and previews nothing.
    const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
    // The old-state test skips a row that was already selected and only gains the focus, so that
    // row is not loaded a second time.
    if (change->iItem < 0 || !(change->uChanged & LVIF_STATE) || (change->uNewState & both) != both ||
        (change->uOldState & LVIS_SELECTED))
        return;
    const CString path = GetRowPath(change->iItem);
    // The new loader stays local until it succeeds; any failure below discards it and leaves the
    // previous preview and its loader in place.
    std::unique_ptr<CTbImageLoader> picture(new CTbImageLoader);
    CWaitCursor wait;
    if (!picture->Open(path, 0, 0)) return;  // the preview and caption stay as they were
    CTbImage* image = picture->GetImage();
    // Read as the single-image page reads it: upright as the run will process it, at the resolution the file
    // holds (a JPEG's from its EXIF).
    Tembra::CExif exif;
    if (!image || !ReadExifAndTurnUpright(*image, path, picture->GetFormat(), exif)) return;
    // Alpha is flattened before the view gets the picture.
    image->FlattenAlpha(0xFFFFFFFF);
    m_viewPreview.SetImage(image);
    // The view now shows the new image, so the previous loader can be released here by the move.
    m_pPicture = std::move(picture);
    CString caption;
    // The caption reads like "a.jpg -- 4000 x 3000, " followed by the formatted resolution and
    // "dpi", using the upright picture's size.
    caption.Format("%s -- %d x %d, %sdpi", (const char*)m_listFiles.GetItemText(change->iItem, 0), image->GetWidth(),
                   image->GetHeight(), FormatDecimal(image->GetResolution(), 3, 1, 0).c_str());
    m_edtCaption.SetWindowText(caption);
}

// ---- Pages and output -----------------------------------------------------------------------------------

void CDlgBatch::OnTabSelChange(NMHDR*, LRESULT* result)
{
    // Only the page of the active tab is shown; the others are hidden.
    const int active = m_tabSheet.GetActiveIndex();
    const std::array<CWnd*, 4> pages = _Pages();
    for (int i = 0; i < (int)pages.size(); ++i)
        if (pages[i]) pages[i]->ShowWindow(i == active ? SW_SHOW : SW_HIDE);
    *result = 0;
}

void CDlgBatch::OnFormatChange()
{
    const int format = m_cbFormat.GetCurSel();
    // Only JPEG (0) and TIFF (1) have an option dialog; any other selection, or none, disables the
    // button.
    m_btnOption.EnableWindow(format == 0 || format == 1);
}

void CDlgBatch::OnOption()
{
    // The option dialogs are members, so their choices last between openings and BuildSettings
    // reads them.
    const int format = m_cbFormat.GetCurSel();
    if (format == 0) m_dlgJpegOpt.DoModal();
    else if (format == 1) m_dlgTiffOpt.DoModal();
}

void CDlgBatch::OnBrowse()
{
    CString start;
    m_edtFolder.GetWindowText(start);
    std::string folder;
    // Cancelling the folder browser leaves the field unchanged; the current text is offered as the
    // starting folder.
    if (UserBrowseForFolder(folder, _Text("DlgBatchProcess", "SelectFolder"), start, 0x41, m_hWnd))
        m_edtFolder.SetWindowText(folder.c_str());
}

BOOL CDlgBatch::_CheckOutputFolder()
{
    CString folder;
    m_edtFolder.GetWindowText(folder);
    folder.Trim();
    const char* refusal = nullptr;
    // The trimmed folder must be non-empty and absolute; the refusal key selects the message, and
    // the focus goes back to the field.
    if (folder.IsEmpty()) refusal = "BatchFolderEmpty";
    else if (!IsAbsolutePath((const char*)folder)) refusal = "BatchFolderRelative";
    if (!refusal) return TRUE;
    UserMessageBox(m_hWnd, _Text("Message", refusal), nullptr, MB_ICONINFORMATION);
    m_edtFolder.SetFocus();
    return FALSE;
}

BatchSettings CDlgBatch::BuildSettings() const
{
    BatchSettings settings;
    // Full paths, in list order.
    for (int row = 0; row < m_listFiles.GetItemCount(); ++row) settings.files.push_back((const char*)GetRowPath(row));
    settings.pipeline = GatherPipelineSettings(m_pPageFilm, m_pPageWatermark, m_pPageSignature, m_pPageFrame);
    settings.save.nJpegQuality = m_dlgJpegOpt.m_nQuality;
    settings.save.nTiffCompression = m_dlgTiffOpt.m_nCompression;
    settings.save.strSoftware = (const char*)m_pApp->m_strName;
    const int format = m_cbFormat.GetCurSel();
    // With no selection (-1) the format falls back to JPEG.
    settings.save.nFormat = format >= 0 && format < 4 ? sm_formats[format] : TB_FORMAT_JPEG;
    // Each format's own option dialog holds its EXIF choice.
    settings.save.bSaveExif =
        settings.save.nFormat == TB_FORMAT_TIFF ? m_dlgTiffOpt.m_bSaveExif : m_dlgJpegOpt.m_bSaveExif;
    CString text;
    m_edtFolder.GetWindowText(text);
    text.Trim();
    // The folder is trimmed, as _CheckOutputFolder trimmed it; the prefix is taken as typed.
    settings.strFolder = (const char*)text;
    m_edtPrefix.GetWindowText(text);
    settings.strPrefix = (const char*)text;
    ReadBatchLogTexts(m_pApp->m_ini, settings.texts);
    ReadMetadataTitles(m_pApp->m_ini, settings.save.titles);
    return settings;
}

void CDlgBatch::OnBeginProcess()
{
    if (!_CheckOutputFolder()) return;
    CDlgBatchProcess dlg(this);
    // The run dialog gets a processor built from a settings value made here, so later edits to
    // this dialog do not reach it.
    dlg.SetProcessor(std::unique_ptr<CBatchProcessor>(new CBatchProcessor(BuildSettings())));
    dlg.DoModal();
}

// ---- Background and layout ------------------------------------------------------------------------------

HBRUSH CDlgBatch::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = Tembra::CUDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Only static controls get the dialog colour and brush; every other control keeps the base
    // class's answer.
    if (nCtlColor != CTLCOLOR_STATIC) return brush;
    pDC->SetBkColor(m_clrBack);
    return (HBRUSH)m_brBack.GetSafeHandle();
}

BOOL CDlgBatch::OnEraseBkgnd(CDC* pDC)
{
    // The clip box left after ExcludeVisibleChildren is filled with the background colour;
    // returning TRUE marks the background as erased.
    ExcludeVisibleChildren(*this, *pDC, {IDC_BATCH_OUTPUT});
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, m_clrBack);
    return TRUE;
}

void CDlgBatch::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
}

void CDlgBatch::OnSize(UINT nType, int cx, int cy)
{
    Tembra::CUDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the list and preview have windows, and a minimized dialog reports
    // a size of 0 by 0.
    if (!m_listFiles.m_hWnd || !m_viewPreview.m_hWnd || cx == 0 || cy == 0) return;
    // Most controls keep their current size and only move; the list's height, the sheet's width,
    // and the preview's and caption's sizes follow the dialog.
    auto sizeOf = [this](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return rc.Size();
    };
    auto place = [](CWnd& wnd, int x, int y, CSize size) { wnd.MoveWindow(x, y, size.cx, size.cy, TRUE); };

    const CSize list = sizeOf(m_listFiles);
    place(m_listFiles, 5, 5, CSize(list.cx, cy - 10));
    // For example, a list 300 wide gives x1 = 310, and Add buttons 30 wide give x2 = 345.
    const int x1 = list.cx + 10;

    const CSize button = sizeOf(m_btnAdd);
    place(m_btnAdd, x1, 5, button);
    place(m_btnRemove, x1, button.cy + 10, button);
    place(m_btnRemoveAll, x1, 2 * button.cy + 15, button);
    const int x2 = x1 + button.cx + 5;

    const CSize sheet = sizeOf(m_tabSheet);
    // The sheet sits on the bottom margin and stretches from x1 to 5 pixels from the right edge;
    // the pages follow it.
    place(m_tabSheet, x1, cy - 5 - sheet.cy, CSize(cx - x1 - 5, sheet.cy));
    m_tabSheet.Invalidate();
    _MovePagesOntoSheet();
    // top is 5 pixels above the sheet; the preview and its caption end there.
    const int top = cy - 5 - sheet.cy - 5;

    const CSize group = sizeOf(m_stOutput);
    place(m_stOutput, cx - 5 - group.cx, 5, group);
    // The group's left edge is cx - 5 - group.cx, so x3 places its contents 10 pixels inside it.
    const int x3 = cx - group.cx + 5;

    const CSize formatLabel = sizeOf(m_stFormat), format = sizeOf(m_cbFormat), option = sizeOf(m_btnOption);
    const CSize folderLabel = sizeOf(m_stFolder), folder = sizeOf(m_edtFolder), browse = sizeOf(m_btnBrowse);
    const CSize prefixLabel = sizeOf(m_stPrefix), prefix = sizeOf(m_edtPrefix);
    // The label and field rows are stacked from y = 25 inside the group, with 5-pixel gaps.
    int y = 25;
    place(m_stFormat, x3, y, formatLabel);
    y += formatLabel.cy + 5;
    place(m_cbFormat, x3, y, format);
    place(m_btnOption, x3 + format.cx + 5, y, option);
    y += format.cy + 5;
    place(m_stFolder, x3, y, folderLabel);
    y += folderLabel.cy + 5;
    place(m_edtFolder, x3, y, folder);
    place(m_btnBrowse, x3 + folder.cx + 5, y, browse);
    y += folder.cy + 5;
    place(m_stPrefix, x3, y, prefixLabel);
    y += prefixLabel.cy + 5;
    place(m_edtPrefix, x3, y, prefix);

    const CSize begin = sizeOf(m_btnBegin);
    // Begin is centred under the group, 40 pixels below it.
    place(m_btnBegin, cx - 5 - group.cx + (group.cx - begin.cx) / 2, 5 + group.cy + 40, begin);

    // The width runs from x2 to 5 pixels left of the group: with cx 794, a group 200 wide and x2
    // 345, the group starts at 589 and the width is 239.
    const int previewWidth = (cx - group.cx - 5) - 5 - x2;
    // The preview spans y 5 to top - 20; the 18-pixel caption starts at top - 18, leaving 2 pixels
    // between them.
    place(m_viewPreview, x2, 5, CSize(previewWidth, top - 25));
    place(m_edtCaption, x2, top - 18, CSize(previewWidth, 18));
}
