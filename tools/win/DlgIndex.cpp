// DlgIndex.cpp - the index photo dialog: the file list, the sheet's settings, Apply into the preview, Save, the
// logo with its colour key, and the layout of the list, the views and the content edit.
#include "DlgIndex.h"

#include <algorithm>
#include <vector>

#include "FitDialogToDpi.h"
#include "ReplaceAsk.h"
#include "Resource.h"
#include "SaveOptionAsk.h"
#include "TbFileDialog.h"
#include "TbImageFormat.h"
#include "TbPngFile.h"
#include "TbUtil.h"
#include "ToolsText.h"
#include "UIEngine.h"
#include "UserShell.h"

namespace {

const COLORREF kDialogColour = 0xEEEEEE;
const DWORD kCaptionBandArgb = 0xFFE6EDFA;  // red 230, green 237, blue 250: under the caption band
// A control whose client top, mapped into this dialog's client area, lies above 21 pixels gets the
// band colour in _OnDrawParentBkgnd; a top of 20 gets the band, a top of 21 gets the dialog
// colour.
const int kCaptionBandHeight = 21;
// _ResetColorKey puts the button back to this value, and OnColorKey reads it as "take the key off
// the logo".
const DWORD kNoColour = 0xFFFFFFFF;  // the colour button's "none"
// OnInitDialog sets the progress bar to this height after FitDialogToDpi has placed it, keeping
// the bar's left, top and width.
const int kProgressHeight = 12;

// File list columns.
enum { kColLabel, kColFileName, kColFolder, kColType };

// One entry of the resolution combo: the settings key of its text and the dots per inch kept as
// the entry's item data.
struct Resolution
{
    const char* key;
    int dpi;
};
// _SetupControls adds these in this order and selects the first; OnApply reads the dpi back and
// uses 96 when nothing is selected.
const Resolution kResolutions[] = {{"ScreenView", 96},
                                   {"ScreenViewL", 120},
                                   {"ColorPrint", 360},
                                   {"PhotoQualityPrint", 720},
                                   {"DigitalLaserPrint", 300}};

// A COLORREF (0x00BBGGRR) as opaque ARGB.
DWORD OpaqueArgb(COLORREF c)
{
    // The bytes are swapped into ARGB order; RGB(0x12, 0x34, 0x56), stored as 0x00563412, becomes
    // 0xFF123456.
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// The flags of the dialog's file dialogs (explorer style, long names, no read-only box).
const DWORD kOpenFlags = OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
// With OFN_OVERWRITEPROMPT the file dialog asks about the name as typed; a name that SavePathFor
// lengthens is asked about separately by AskReplaceAppendedName in OnSave.
const DWORD kSaveFlags = OFN_EXPLORER | OFN_LONGNAMES | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;

}  // namespace

// _SetupControls adds these texts in this order, and the first six get the language's word for a
// photo appended.
const char* const CDlgIndex::kTempletNames[INDEX_TEMPLET_COUNT] = {
    "8 x 5 - 4R ", "6 x 4 - 4R ", "4 x 3 - 4R ", "8 x 5 - 3R ", "6 x 4 - 3R ",
    "4 x 3 - 3R ", "5 x 7 - A6",  "4 x 6 - A6",  "8 x 12 - A4", "6 x 10 - A4"};

BEGIN_MESSAGE_MAP(CDlgIndex, Tembra::CUDialog)
    ON_WM_DESTROY()
    ON_WM_DROPFILES()
    ON_BN_CLICKED(IDC_INDEX_ADD, OnAdd)
    ON_BN_CLICKED(IDC_INDEX_DELETEALL, OnDeleteAll)
    ON_BN_CLICKED(IDC_INDEX_DELETE, OnDelete)
    ON_NOTIFY(LVN_ENDLABELEDITA, IDC_INDEX_FILES, OnEndLabelEdit)
    ON_BN_CLICKED(IDC_INDEX_APPLY, OnApply)
    ON_BN_CLICKED(IDC_INDEX_SAVE, OnSave)
    ON_BN_CLICKED(IDC_INDEX_LOGO, OnLogo)
    ON_BN_CLICKED(IDC_INDEX_FULLSIZE, OnZoomFullSize)
    ON_BN_CLICKED(IDC_INDEX_BESTFIT, OnZoomFitSize)
    ON_BN_CLICKED(IDC_INDEX_PRINTSIZE, OnZoomPrintSize)
    ON_BN_CLICKED(IDC_INDEX_COLORKEY, OnColorKey)
    ON_NOTIFY(LVN_KEYDOWN, IDC_INDEX_FILES, OnListKeyDown)
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_INDEX_NUMBER, OnIndexNumber)
    ON_WM_CTLCOLOR()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDlgIndex::CDlgIndex(CWnd* parent)
    : Tembra::CUDialog(IDD_INDEX, parent), m_pPreview(nullptr), m_pLogoView(nullptr), m_clrBack(kDialogColour)
{
    // The brush lives as long as the dialog; OnCtlColor hands it to every static control.
    m_brBack.CreateSolidBrush(m_clrBack);
}

CDlgIndex::~CDlgIndex()
{
    // The logo loader is closed here as well as when the Logo box is unchecked, so a logo still
    // open at the end is released.
    m_logo.Close();
}

// ---- Texts and files ---------------------------------------------------------------------------------------

CString CDlgIndex::_Text(const char* key) const
{
    // Part -1 takes the whole value of DlgIndex/key, converted to a CString for the window calls.
    return _Setting("DlgIndex", key, -1).c_str();
}

std::string CDlgIndex::_Setting(const char* section, const char* key, int part) const
{
    return ToolsText(section, key, part);
}

std::string CDlgIndex::_Message(const char* key) const
{
    return _Setting("Message", key, -1);
}

CString CDlgIndex::_ModulePath(const char* relative) const
{
    // The relative path is appended to the tools folder as it stands, with no separator added
    // between them.
    return CString(ToolsFolder().c_str()) + relative;
}

std::string CDlgIndex::SavePathFor(const std::string& typed, DWORD filterIndex, ImageFormat* format)
{
    struct Kind
    {
        ImageFormat format;
        const char* appended;
        const char* other;  // a second extension the format takes as it stands
    };
    static const Kind kKinds[] = {{TB_FORMAT_JPEG, "jpg", "jpeg"},
                                  {TB_FORMAT_TIFF, "tif", "tiff"},
                                  {TB_FORMAT_PNG, "png", nullptr},
                                  {TB_FORMAT_BMP, "bmp", nullptr}};
    // filterIndex 1, 2 and 3 pick JPEG, TIFF and PNG; 0, 4 or any other value picks BMP.
    const Kind& kind = kKinds[filterIndex >= 1 && filterIndex <= 3 ? filterIndex - 1 : 3];
    *format = kind.format;
    const std::string extension = GetFileExtension(typed.c_str());
    // The typed extension counts when it matches either of the kind's extensions. With TIFF
    // chosen, "sheet.TIFF" stays as typed, while "sheet.jpg" becomes "sheet.jpg.tif".
    const bool known = CompareText(extension.c_str(), kind.appended, 1) == 0 ||
                       (kind.other && CompareText(extension.c_str(), kind.other, 1) == 0);
    return known ? typed : typed + "." + kind.appended;
}

std::string CDlgIndex::FileNameOf(const CString& title)
{
    // Each reserved character and each control character below 32 is replaced in place, so the
    // length is unchanged: "A/B: 1" becomes "A_B_ 1".
    std::string name = (LPCSTR)title;
    for (char& c : name)
        if (strchr("\\/:*?\"<>|", c) || (unsigned char)c < 32) c = '_';
    return name;
}

// ---- Set-up ------------------------------------------------------------------------------------------------

void CDlgIndex::DoDataExchange(CDataExchange* pDX)
{
    Tembra::CUDialog::DoDataExchange(pDX);
    // Each DDX_Control binds a member to its template control; the setup in OnInitDialog works on
    // these members, so it has to come after the binding.
    DDX_Control(pDX, IDC_INDEX_FILES, m_listFiles);
    DDX_Control(pDX, IDC_INDEX_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_INDEX_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_INDEX_DELETEALL, m_btnDeleteAll);
    DDX_Control(pDX, IDC_INDEX_FITMODE, m_chkFitMode);
    DDX_Control(pDX, IDC_INDEX_NUMBER, m_chkIndexNumber);
    DDX_Control(pDX, IDC_INDEX_START, m_editStart);
    DDX_Control(pDX, IDC_INDEX_APPLY, m_btnApply);
    DDX_Control(pDX, IDC_INDEX_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_INDEX_FULLSIZE, m_btnFullSize);
    DDX_Control(pDX, IDC_INDEX_BESTFIT, m_btnBestFit);
    DDX_Control(pDX, IDC_INDEX_PRINTSIZE, m_btnPrintSize);
    DDX_Control(pDX, IDC_INDEX_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_INDEX_TEMPLET, m_cbTemplet);
    DDX_Control(pDX, IDC_INDEX_RESOLUTION, m_cbResolution);
    DDX_Control(pDX, IDC_INDEX_TITLE, m_editTitle);
    DDX_Control(pDX, IDC_INDEX_SIGNATURE, m_editSignature);
    DDX_Control(pDX, IDC_INDEX_CONTENT, m_editContent);
    DDX_Control(pDX, IDC_INDEX_LOGO, m_chkLogo);
    DDX_Control(pDX, IDC_INDEX_COLORKEY, m_btnColorKey);
}

BOOL CDlgIndex::OnInitDialog()
{
    Tembra::CUDialog::OnInitDialog();
    SetWindowText(_Text("DlgTitle"));
    // The views are created before the DPI fit and before the WM_SIZE below, which places them.
    _CreateViews();
    _SetupFileList();
    FitDialogToDpi(this);
    CRect bar;
    m_progress.GetWindowRect(&bar);
    ScreenToClient(&bar);
    // The bar keeps the position and width the fit gave it; only the height is forced.
    m_progress.MoveWindow(bar.left, bar.top, bar.Width(), kProgressHeight, TRUE);
    _SetupControls();

    CRect client;
    GetClientRect(&client);
    // One WM_SIZE with the current client size lays out the list, preview, content box and logo
    // view before the dialog is first shown.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return TRUE;
}

void CDlgIndex::_CreateViews()
{
    struct View
    {
        Tembra::CUImgView*& view;
        UINT id;
        CRect rect;
    };
    // Each entry holds a reference to its member pointer, so the loop fills m_pPreview and
    // m_pLogoView directly; the rectangles are client pixels.
    for (const View& v : {View{m_pPreview, IDC_INDEX_PREVIEW, CRect(275, 10, 627, 274)},
                          View{m_pLogoView, IDC_INDEX_LOGOVIEW, CRect(511, 328, 627, 388)}}) {
        v.view = new Tembra::CUImgView;
        v.view->m_bMenuCopy = TRUE;
        v.view->m_bMenuPaste = FALSE;
        // When creation fails the member stays null, and every later use of the views tests the
        // pointer first.
        if (!v.view->CreateEx(WS_EX_STATICEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE, v.rect, this, v.id)) {
            delete v.view;
            v.view = nullptr;
        }
    }
    if (m_pLogoView) {
        m_pLogoView->m_argbBkColor = 0xFF808080;
        m_pLogoView->m_bBlendDraw = TRUE;  // the logo's colour key shows the grey through it
    }
}

void CDlgIndex::_SetupFileList()
{
    // 20-pixel cells with white as the mask colour; when the list cannot be made, rows are still
    // added but show no icon.
    if (m_ilFileTypes.Create(IDB_FILE_TYPES, 20, 1, RGB(255, 255, 255)))
        m_listFiles.SetImageList(&m_ilFileTypes, LVSIL_SMALL);
    m_listFiles.SetExtendedStyle(m_listFiles.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listFiles.InsertColumn(kColLabel, _Text("Label"), LVCFMT_LEFT, 160);
    m_listFiles.InsertColumn(kColFileName, _Text("Filename"), LVCFMT_LEFT, 140);
    m_listFiles.InsertColumn(kColFolder, _Text("Path"), LVCFMT_LEFT, 400);
    // A zero-width column: it holds the upper-case extension _AddFile writes and is not seen.
    m_listFiles.InsertColumn(kColType, _Text("Type"), LVCFMT_LEFT, 0);
}

void CDlgIndex::_SetupIconButton(Tembra::CUButton& button, const char* image, const char* tooltipKey)
{
    CTbImage icon;
    CTbPngFile png;
    // A missing icon file only leaves the button without an icon; its type and tooltip are still
    // set.
    if (png._LoadFile(_ModulePath(image), &icon, 0)) button.SetIcon(&icon, FALSE);
    button.SetType(7, 0, FALSE);
    button.SetText("", _Text(tooltipKey), FALSE);
}

void CDlgIndex::_SetupStripButton(Tembra::CUImgButton& button, const char* image, int cellWidth, int cellHeight,
                                  const char* tooltip)
{
    CTbImage strip;
    CTbPngFile png;
    if (png._LoadFile(_ModulePath(image), &strip, 0)) button.SetImageList(strip, cellWidth, cellHeight, nullptr, FALSE);
    button.SetTooltipText(tooltip, TRUE);
}

void CDlgIndex::_SetupControls()
{
    // Part 1 of the DlgFilm "text, tooltip" values gives the tooltips of Apply and Save.
    const CString applyTip = _Setting("DlgFilm", "Apply", 1).c_str(),
                  saveTip = _Setting("DlgFilm", "SaveAs", 1).c_str();
    const HFONT bold = (HFONT)Tembra::GetUIEngine()->m_fontBold12.GetSafeHandle();

    _SetupIconButton(m_btnAdd, "image\\add.png", "Add");
    _SetupIconButton(m_btnDelete, "image\\remove.png", "Remove");
    _SetupIconButton(m_btnDeleteAll, "image\\removeall.png", "RemoveAll");

    m_chkFitMode.SetWindowText(_Text("ImageFitMode"));
    m_chkFitMode.SetCheck(1);
    m_chkIndexNumber.SetWindowText(_Text("IndexNumber"));
    m_chkIndexNumber.SetCheck(0);
    // Nine digits at most: start number + picture index stays within an int.
    m_editStart.SetInputType(Tembra::CUEdit::kInputDecimal, 9, 0, FALSE);
    m_editStart.SetText("1");
    // The start number stays disabled until the Index Number box is checked (OnIndexNumber).
    m_editStart.EnableWindow(FALSE);

    _SetupStripButton(m_btnApply, "image\\btn_apply.png", 20, 20, applyTip);
    m_btnApply.SetText(_Text("Apply"), applyTip, FALSE);
    m_btnApply.SetTextColor(0x606060, 0xF00000, 0x800000, 0xA0A0A0, FALSE);
    m_btnApply.SetTextShadow(TRUE, FALSE);
    m_btnApply.SendMessage(WM_SETFONT, (WPARAM)bold, TRUE);

    // A 0 to 100 range stepped by one; the render moves the bar during Apply.
    m_progress.SetRange32(0, 100);
    m_progress.SetPos(0);
    m_progress.SetStep(1);

    _SetupStripButton(m_btnFullSize, "image\\btn_zoomfull.png", 28, 18, _Text("FullSize"));
    _SetupStripButton(m_btnBestFit, "image\\btn_zoomfit.png", 28, 18, _Text("BestFit"));
    _SetupStripButton(m_btnPrintSize, "image\\btn_zoomprint.png", 28, 18, _Text("PrintSize"));

    CTbImage icon;
    CTbPngFile png;
    if (png._LoadFile(_ModulePath("image\\saveas.png"), &icon, 0)) m_btnSave.SetIcon(&icon, FALSE);
    m_btnSave.SetType(6, 0, FALSE);
    m_btnSave.SetText(_Text("SaveAs"), saveTip, FALSE);
    m_btnSave.SetTextColor(0x606060, 0x606060, 0, 0xA0A0A0, FALSE);
    m_btnSave.SetTextShadow(TRUE, FALSE);
    m_btnSave.SendMessage(WM_SETFONT, (WPARAM)bold, TRUE);
    m_btnSave.EnableWindow(FALSE);  // until the first Apply

    const CString photo = _Text("Photo");
    for (int i = 0; i < INDEX_TEMPLET_COUNT; i++)
        m_cbTemplet.AddString(i < 6 ? CString(kTempletNames[i]) + photo : CString(kTempletNames[i]));
    m_cbTemplet.SetCurSel(0);
    for (const Resolution& r : kResolutions)
        m_cbResolution.SetItemData(m_cbResolution.AddString(_Text(r.key)), (DWORD_PTR)r.dpi);
    m_cbResolution.SetCurSel(0);

    m_editTitle.SetText(_Text("IndexPrint"));
    m_editSignature.SetText("");
    m_chkLogo.SetWindowText(_Text("Logo"));
    m_btnColorKey.SetTooltipText(_Text("ColorKey"), TRUE);
    // No key and disabled until a logo has loaded in OnLogo.
    _ResetColorKey(FALSE);

    const struct
    {
        UINT id;
        const char* key;
    } labels[] = {{IDC_INDEX_TEMPLETLABEL, "Templet"},
                  {IDC_INDEX_RESOLUTIONLABEL, "Resolution"},
                  {IDC_INDEX_TITLELABEL, "Title"},
                  {IDC_INDEX_SIGNATURELABEL, "Signature"},
                  {IDC_INDEX_CONTENTLABEL, "Content"}};
    for (const auto& label : labels) SetDlgItemText(label.id, _Text(label.key));
}

void CDlgIndex::_ResetColorKey(BOOL enable)
{
    // Only the button changes here; the logo's own key is set in OnColorKey.
    m_btnColorKey.SetCurrentColor(kNoColour);
    m_btnColorKey.EnableWindow(enable);
}

// ---- The file list -----------------------------------------------------------------------------------------

void CDlgIndex::OnAdd()
{
    std::vector<std::string> paths;
    DWORD filterIndex = 1;
    const std::string filter = _Setting("String", "OpenFileTypeFilter", -1);
    // Several files may be chosen; cancelling returns with the list unchanged.
    if (!UserOpenFilesDialog(paths, &filterIndex, filter.c_str(), m_hWnd, nullptr, kOpenFlags | OFN_ALLOWMULTISELECT))
        return;
    // Files are added in the order the dialog returns them. One not in a picture format is skipped
    // with its own message, and a path already listed gets another row.
    for (const std::string& path : paths) _AddFile(path);
}

BOOL CDlgIndex::_AddFile(const std::string& path)
{
    // The format is found from the file; a negative icon means no picture format the list knows.
    const int icon = CListEx::FileTypeIcon(GetImageFileFormat(path.c_str(), FALSE, TRUE));
    if (icon < 0) {
        const std::string message = _Message("SkipUnknowImage") + path;
        UserMessageBox(m_hWnd, message.c_str(), AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    std::string folder, name, title, extension;
    // The folder, file name, title and extension are split out for the columns; the title becomes
    // the row's label.
    SplitPath(folder, name, path.c_str());
    SplitFileExt(title, extension, name.c_str());
    std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);

    // The new row always goes at the end of the list.
    const int row = m_listFiles.InsertItem(m_listFiles.GetItemCount(), title.c_str(), icon);
    m_listFiles.SetItemText(row, kColFileName, name.c_str());
    m_listFiles.SetItemText(row, kColFolder, folder.c_str());
    m_listFiles.SetItemText(row, kColType, extension.c_str());
    return TRUE;
}

void CDlgIndex::OnDeleteAll()
{
    // The preview and the rendered sheet remain, so Save still writes the last Apply.
    m_listFiles.DeleteAllItems();
}

void CDlgIndex::OnDelete()
{
    std::vector<int> selected;
    // The selected rows are collected first because each delete shifts the indices of the rows
    // after it.
    for (int row = m_listFiles.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listFiles.GetNextItem(row, LVNI_SELECTED))
        selected.push_back(row);
    // Deleting from the last index down keeps the rest valid: with rows 1 and 3 selected, 3 goes
    // first, then 1.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) m_listFiles.DeleteItem(*row);
}

void CDlgIndex::OnEndLabelEdit(NMHDR*, LRESULT* result)
{
    *result = 1;  // the edited label stays
}

void CDlgIndex::OnListKeyDown(NMHDR* header, LRESULT* result)
{
    // Delete in the list acts like the Remove button.
    if (((NMLVKEYDOWN*)header)->wVKey == VK_DELETE) OnDelete();
    *result = 0;
}

void CDlgIndex::OnDropFiles(HDROP drop)
{
    Default();  // the dialog takes no dropped files
    (void)drop;
}

// ---- The sheet ---------------------------------------------------------------------------------------------

void CDlgIndex::OnApply()
{
    const int fitMode = m_chkFitMode.GetCheck() ? 3 : 0;
    // -1 asks for no numbers; otherwise the start number typed, at most nine digits.
    const int startNumber = m_chkIndexNumber.GetCheck() ? (int)m_editStart.GetLong() : -1;
    // The logo is passed only while the Logo box is checked, and OnLogo unchecks it when no logo
    // loads.
    CTbImage* logo = m_chkLogo.GetCheck() ? m_logo.GetImage() : nullptr;
    const int templet = m_cbTemplet.GetCurSel();
    const int item = m_cbResolution.GetCurSel();
    const float dpi = item >= 0 ? (float)m_cbResolution.GetItemData(item) : 96.0f;

    BeginWaitCursor();
    CString content, signature, title;
    m_editContent.GetWindowText(content);
    m_editSignature.GetWindowText(signature);
    m_editTitle.GetWindowText(title);
    // The preview lets go of the old sheet first: the render frees it before it makes the new one.
    if (m_pPreview) m_pPreview->SetImage(nullptr);
    const int rendered = m_indexPrint.Render(templet, dpi, title, signature, content, fitMode, startNumber, logo,
                                             &m_listFiles, &m_progress);
    // A sheet counts only when Render reports success and left a non-empty image. Otherwise the
    // preview is cleared, Save disabled and the message shown, whatever made the render fail.
    const BOOL haveSheet = rendered && !m_indexPrint.m_imgSheet.IsEmpty();
    if (m_pPreview) m_pPreview->SetImage(haveSheet ? &m_indexPrint.m_imgSheet : nullptr);
    m_btnSave.EnableWindow(haveSheet);
    EndWaitCursor();
    if (!haveSheet)
        UserMessageBox(m_hWnd, _Message("SheetTooLarge").c_str(), AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
}

void CDlgIndex::OnSave()
{
    // Nothing to save before a successful Apply.
    if (m_indexPrint.m_imgSheet.IsEmpty()) return;
    CString title;
    m_editTitle.GetWindowText(title);
    // The title, made file-name safe, is proposed as the name.
    std::string typed = FileNameOf(title);
    DWORD filterIndex = 1;
    const std::string filter = _Setting("String", "SaveFileTypeFilter", -1);
    if (!UserSaveFileDialog(typed, &filterIndex, "jpg", filter.c_str(), m_hWnd, nullptr, kSaveFlags)) return;

    ImageFormat format = TB_FORMAT_NONE;
    // The format follows the chosen filter, and the path may gain that format's extension.
    const std::string path = SavePathFor(typed, filterIndex, &format);
    // The user may still refuse when the lengthened name differs from the typed one; that ends the
    // save.
    if (!AskReplaceAppendedName(m_hWnd, typed, path)) return;
    unsigned options = 0;
    // Anything but OK in the options dialog cancels the save.
    if (AskSaveOptions(format, m_hWnd, &options) != IDOK) return;
    const std::string software = _Setting("Software", "Name", -1);  // a TIFF names the program that wrote it
    if (!SaveImageFile(path.c_str(), &m_indexPrint.m_imgSheet, options, format, nullptr, software.c_str()))
        UserMessageBox(m_hWnd, _Message("SaveFileFail").c_str(), AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
}

void CDlgIndex::OnZoomFullSize()
{
    if (m_pPreview) m_pPreview->ZoomToFullSize();
}

void CDlgIndex::OnZoomFitSize()
{
    if (m_pPreview) m_pPreview->ZoomToFitSize();
}

void CDlgIndex::OnZoomPrintSize()
{
    if (m_pPreview) m_pPreview->ZoomToPrintSize();
}

void CDlgIndex::OnIndexNumber()
{
    // Only enables or disables the edit; its number is read at the next Apply.
    m_editStart.EnableWindow(m_chkIndexNumber.GetCheck() != 0);
}

// ---- The logo ----------------------------------------------------------------------------------------------

void CDlgIndex::OnLogo()
{
    // Unchecking drops the logo and its key; checking asks for a file every time.
    if (!m_chkLogo.GetCheck()) {
        m_logo.Close();
        if (m_pLogoView) m_pLogoView->SetImage(nullptr);
        _ResetColorKey(FALSE);
        return;
    }
    std::string path;
    DWORD filterIndex = 1;
    const std::string filter = _Setting("String", "OpenFileTypeFilter", -1);
    BOOL loaded = FALSE;
    if (UserOpenFileDialog(path, &filterIndex, filter.c_str(), m_hWnd, nullptr, kOpenFlags)) {
        BeginWaitCursor();
        if (m_pLogoView) m_pLogoView->SetImage(nullptr);  // the view lets go of the old logo before it is freed
        loaded = m_logo.Open(path.c_str(), 0, TB_FORMAT_NONE);
        EndWaitCursor();
    }
    // On cancel or a failed load the box is unchecked, so the check state matches whether a logo
    // is loaded.
    if (loaded) {
        if (m_pLogoView) m_pLogoView->SetImage(m_logo.GetImage());
        _ResetColorKey(TRUE);
    } else {
        m_logo.Close();
        if (m_pLogoView) m_pLogoView->SetImage(nullptr);
        m_chkLogo.SetCheck(0);
        _ResetColorKey(FALSE);
    }
}

void CDlgIndex::OnColorKey()
{
    CTbImage* logo = m_logo.GetImage();
    if (!logo) return;
    // The button's colour is compared with kNoColour to tell "no key" from a real colour.
    const COLORREF chosen = m_btnColorKey.GetCurrentColor();
    if (chosen == kNoColour) {
        logo->SetColorKey(0xFF000000, 0xFFFFFFFF, 100);  // no key
    } else {
        const DWORD argb = OpaqueArgb(chosen);
        logo->SetColorKey(argb & 0x00FFFFFF, argb, 0);  // exactly that colour becomes transparent
    }
    // Only the logo view repaints; the sheet shows the new key after the next Apply.
    if (m_pLogoView) m_pLogoView->Invalidate();
}

// ---- Windows -----------------------------------------------------------------------------------------------

void CDlgIndex::OnDestroy()
{
    Tembra::CUDialog::OnDestroy();
    // The base handler runs first; each view's window is then destroyed, the object deleted and
    // the pointer nulled, so later handlers skip it.
    for (Tembra::CUImgView** view : {&m_pPreview, &m_pLogoView}) {
        if (!*view) continue;
        (*view)->DestroyWindow();
        delete *view;
        *view = nullptr;
    }
}

BOOL CDlgIndex::OnEraseBkgnd(CDC* pDC)
{
    // Child rectangles are excluded from the clip so the fill does not paint over controls.
    _ExcludeAllChildWndRect(pDC);
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, m_clrBack);
    return TRUE;
}

HBRUSH CDlgIndex::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = Tembra::CUDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Only static controls get the dialog colour and brush; others keep the base class's brush.
    if (nCtlColor != CTLCOLOR_STATIC) return brush;
    pDC->SetBkColor(m_clrBack);
    return (HBRUSH)m_brBack.GetSafeHandle();
}

void CDlgIndex::OnSize(UINT nType, int cx, int cy)
{
    Tembra::CUDialog::OnSize(nType, cx, cy);
    // WM_SIZE can come before the controls exist, and a minimized window reports 0 by 0; neither
    // is laid out.
    if (!::IsWindow(m_listFiles.m_hWnd) || cx == 0 || cy == 0) return;
    auto rectOf = [this](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        return rc;
    };
    const CRect list = rectOf(m_listFiles);
    // The list moves to 5,5 and keeps its size.
    m_listFiles.MoveWindow(5, 5, list.Width(), list.Height(), TRUE);
    if (m_pPreview) {
        // 16:9, but never over the row of Apply and Save below it (the dialog's font can make that row higher).
        const int left = list.right + 30, width = cx - left - 5;
        const int row = std::min(rectOf(m_btnApply).top, rectOf(m_btnSave).top);
        m_pPreview->MoveWindow(left, 5, width, std::min((int)(width * 0.5625), row - 10), TRUE);
    }
    // The Content box ends 5 pixels inside the client's right and bottom edges, whatever the font made of the
    // template's last row.
    CRect content = rectOf(m_editContent);
    m_editContent.MoveWindow(content.left, content.top, cx - 5 - content.left, cy - 5 - content.top, TRUE);
    if (m_pLogoView) {
        const CRect logo = rectOf(m_chkLogo);
        // The logo view runs from 5 pixels right of the Logo box to 5 pixels inside the right
        // edge, and down to 5 pixels above the content box.
        m_pLogoView->MoveWindow(logo.right + 5, logo.top, cx - 5 - (logo.right + 5), content.top - 5 - logo.top, TRUE);
    }
}

void CDlgIndex::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The minimum track size is set before Default, and Default fills the rest of the structure.
    lpMMI->ptMinTrackSize.x = kMinTrackWidth;
    lpMMI->ptMinTrackSize.y = kMinTrackHeight;
    Default();
}

LRESULT CDlgIndex::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The skinned controls' background request is answered here; everything else goes to the base
    // class.
    if (message == WM_UI_DRAWPARENTBKGND) return _OnDrawParentBkgnd(wParam, lParam);
    return Tembra::CUDialog::DefWindowProc(message, wParam, lParam);
}

// The background a skinned control asks for: the dialog colour, or the caption band's blue for a control
// whose top lies within the band.
LRESULT CDlgIndex::_OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam)
{
    const RECT* rect = (const RECT*)wParam;
    const Tembra::stuUIBkgndRequest* request = (const Tembra::stuUIBkgndRequest*)lParam;
    if (!rect || !request) return 0;
    // The area to fill has the size of the RECT, placed at the request's x and y.
    const CRect placed(CPoint(request->x, request->y), CSize(rect->right - rect->left, rect->bottom - rect->top));
    // Kind 0 fills through a device context, kind 1 fills an image, and any other kind returns 0
    // unanswered.
    if (request->kind == 0) {
        if (!request->pDC) return 0;
        request->pDC->FillSolidRect(&placed, m_clrBack);
        return 1;
    }
    if (request->kind != 1 || !request->pImage || request->pImage->IsEmpty()) return 0;
    CRect control(0, 0, 0, 0);
    // Without a live sending window the control rectangle stays at 0, whose top lies within the
    // band, so the band colour is used.
    if (request->hWndFrom && ::IsWindow(request->hWndFrom)) {
        ::GetClientRect(request->hWndFrom, &control);
        ::MapWindowPoints(request->hWndFrom, m_hWnd, (POINT*)&control, 2);
    }
    request->pImage->FillRect(placed, control.top < kCaptionBandHeight ? kCaptionBandArgb : OpaqueArgb(m_clrBack));
    return 1;
}
