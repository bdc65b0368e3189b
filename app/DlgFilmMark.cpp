// DlgFilmMark.cpp - the mark page: its controls' set-up for the watermark or the signature, text and image
// modes, the font and colour of the text, the macro menu, the picture mark (load, paste, clear, colour key),
// the unit list, and its controls read into and written from the mark renderer's settings.
#include "DlgFilmMark.h"

#include "ExifLib.h"
#include "ExifUtil.h"
#include "FitDialogToDpi.h"
#include "FontDialogPro.h"
#include "MarkRender.h"
#include "PellucineApp.h"
#include "Resource.h"
#include "TbImageLoader.h"
#include "UImgView.h"
#include "UserShell.h"

#include <algorithm>
#include <atomic>

namespace {

const COLORREF kGroupText = 0xB42800;
const COLORREF kLineDark = 0x7F7F7F, kLineLight = 0xFFFFFF;
// The picture-mark open dialog accepts only an existing file in an existing folder.
const DWORD kLoadFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
// The preview's child id; OnCommand recognises the preview's Paste by its window handle, not by
// this id.
const UINT kPreviewId = 118;
const COLORREF kNoColour = 0xFFFFFFFF;  // the colour button's "no colour"
const WORD kMacroIfds[4] = {0x0101, 0x0102, 0x0103, 0x0104};

// The default chooser offers TrueType screen fonts with effects, so a colour can be picked; on
// cancel font and colour are left as they came in, on OK both are overwritten from the dialog.
BOOL ChooseWithFontDialog(CWnd* owner, LOGFONTA& font, COLORREF& colour)
{
    CFontDialogPro dialog(&font, CF_TTONLY | CF_EFFECTS | CF_SCREENFONTS, nullptr, owner);
    dialog.SetColor(colour);
    if (dialog.DoModal() != IDOK) return FALSE;
    dialog.GetCurrentFont(&font);
    colour = dialog.GetColor();
    return TRUE;
}

// Atomic so that SetFontChooser and OnChooseFont can swap and read the pointer without tearing; it
// is never null, since SetFontChooser turns null into the default.
std::atomic<CDlgFilmMark::FontChooser> s_fontChooser{&ChooseWithFontDialog};

// A selection outside kAlignNear..kAlignFar, such as no selection at all, is pulled to the nearer
// end of that range before it is stored as an alignment.
int ClampedSel(const Tembra::CUComboBox& list)
{
    return std::clamp(list.GetCurSel(), (int)kAlignNear, (int)kAlignFar);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgFilmMark, COptionPage)
    ON_BN_CLICKED(IDC_MARK_USE, OnUseMark)
    ON_BN_CLICKED(IDC_MARK_TEXTMODE, ShowTextMode)
    ON_BN_CLICKED(IDC_MARK_IMAGEMODE, ShowImageMode)
    ON_BN_CLICKED(IDC_MARK_FONT, OnChooseFont)
    ON_BN_CLICKED(IDC_MARK_MACRO, ShowMacroMenu)
    ON_BN_CLICKED(IDC_MARK_LOAD, OnLoadImage)
    ON_BN_CLICKED(IDC_MARK_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_MARK_COLORKEY, OnColorKey)
    ON_EN_KILLFOCUS(IDC_MARK_OPACITY, OnOpacityKillFocus)
    ON_CBN_SELCHANGE(IDC_MARK_UNIT, OnUnitChange)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgFilmMark::FontChooser CDlgFilmMark::SetFontChooser(FontChooser chooser)
{
    // Returns the previous chooser so a test can put it back afterwards.
    return s_fontChooser.exchange(chooser ? chooser : &ChooseWithFontDialog);
}

// The macro table is made here and handed out by pointer, so every MarkSettings that GetSettings
// produces shares this one table; m_nMode stays the watermark unless the host changes it before
// Create.
CDlgFilmMark::CDlgFilmMark(CWnd* parent)
    : COptionPage(IDD_FILM_MARK, parent), m_nMode(kMarkWatermark), m_pImage(nullptr), m_pView(nullptr),
      m_pMacros(std::make_shared<CMacroTable>())
{
    m_pszSection = "DlgFilmMark";
}

CDlgFilmMark::~CDlgFilmMark()
{
    // The menus and the preview are released here as well for a page whose window ended without
    // OnDestroy; OnDestroy otherwise does both and nulls m_pView, so nothing is deleted twice.
    for (CMenu& menu : m_menuMacro) menu.DestroyMenu();
    delete m_pView;  // only when the window went without WM_DESTROY reaching the page
}

void CDlgFilmMark::DoDataExchange(CDataExchange* pDX)
{
    COptionPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MARK_LOCATION, m_grpLocation);
    DDX_Control(pDX, IDC_MARK_UNIT, m_cbUnit);
    DDX_Control(pDX, IDC_MARK_CLEAR, m_btnClear);
    DDX_Control(pDX, IDC_MARK_MACRO, m_btnMacro);
    DDX_Control(pDX, IDC_MARK_IMAGEMODE, m_rdoImage);
    DDX_Control(pDX, IDC_MARK_TEXTMODE, m_rdoText);
    DDX_Control(pDX, IDC_MARK_OPACITY, m_edOpacity);
    DDX_Control(pDX, IDC_MARK_USE, m_chkUse);
    DDX_Control(pDX, IDC_MARK_LOAD, m_btnLoad);
    DDX_Control(pDX, IDC_MARK_FONT, m_btnFont);
    DDX_Control(pDX, IDC_MARK_VALIGN, m_cbAlignV);
    DDX_Control(pDX, IDC_MARK_COLORKEY, m_btnColorKey);
    DDX_Control(pDX, IDC_MARK_HALIGN, m_cbAlignH);
    DDX_Control(pDX, IDC_MARK_VOFFSET, m_edOffsetY);
    DDX_Control(pDX, IDC_MARK_HOFFSET, m_edOffsetX);
    DDX_Control(pDX, IDC_MARK_TEXT, m_edText);
}

BOOL CDlgFilmMark::OnInitDialog()
{
    COptionPage::OnInitDialog();
    FitDialogToDpi(this);

    // The macro table is there from the start: a tag typed before the menu was ever opened still expands.
    m_pMacros->Build(GetPellucineApp()->m_ini, Tembra::ExifGetApp());

    // The Use label depends on m_nMode, which is why the mode must be set before Create.
    _SetupCheck(m_chkUse, _Text(m_nMode == kMarkSignature ? "UseSignature" : "UseWaterMark"), "", 0);
    _SetupCheck(m_rdoText, _Text("Text"), "", 0);
    _SetupCheck(m_rdoImage, _Text("Image"), "", 0);

    // Strings go in at the index that GetSettings stores as nAlignH and nAlignV, so their order is
    // the order of the alignments.
    for (const char* key : {"AlignLeft", "AlignCenter", "AlignRight"}) m_cbAlignH.AddString(_Text(key));
    for (const char* key : {"AlignTop", "AlignMiddle", "AlignBottom"}) m_cbAlignV.AddString(_Text(key));
    for (Tembra::CUEdit* offset : {&m_edOffsetX, &m_edOffsetY})
        offset->SetInputType(Tembra::CUEdit::kInputDecimal, 10, 3, TRUE);
    _FillUnitList(m_cbUnit);

    // The text's font starts as the edit's own (the template's, fitted to the screen).
    LOGFONTA logFont = {};
    if (CFont* edit = m_edText.GetFont()) edit->GetLogFont(&logFont);
    m_font.CreateFontIndirect(&logFont);

    _SetupIconButton(m_btnFont, "image\\font.png", _Text("SetFont"));
    _SetupIconButton(m_btnMacro, "image\\exifmacro.png", _Text("ExifMacro"));

    CRect textRect;
    m_edText.GetWindowRect(&textRect);
    ScreenToClient(&textRect);
    // The preview covers exactly the text edit's rectangle; _ShowMode shows only one of the two at
    // a time.
    m_pView = new Tembra::CUImgView;
    m_pView->m_bMenuCopy = TRUE;
    m_pView->m_bMenuPaste = TRUE;  // Paste comes back to the page as ID_EDIT_PASTE
    m_pView->m_bBlendDraw = TRUE;
    m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, textRect, this, kPreviewId);
    m_pView->ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    m_pView->ShowWindow(SW_SHOW);

    // Load and Clear take the places of Font and Macro, shown in image mode instead of them.
    struct Swap
    {
        Tembra::CUButton& button;
        const char* icon;
        const char* key;
        const Tembra::CUButton& place;
    };
    // Load is placed on Font's rectangle and Clear on Macro's; both stay hidden until image mode
    // shows them.
    for (const Swap& s : {Swap{m_btnLoad, "image\\load.png", "LoadImage", m_btnFont},
                          Swap{m_btnClear, "image\\remove.png", "Clear", m_btnMacro}}) {
        _SetupIconButton(s.button, s.icon, _Text(s.key));
        CRect place;
        s.place.GetWindowRect(&place);
        ScreenToClient(&place);
        s.button.MoveWindow(&place, TRUE);
        s.button.ShowWindow(SW_HIDE);
    }

    // Opacity takes whole numbers only; values above 100 are limited when the edit loses focus,
    // and SetSettings clamps to 0..100.
    m_edOpacity.SetInputType(Tembra::CUEdit::kInputDecimal, 3, 0, FALSE);
    m_edOpacity.SetTooltipText(_Text("Opacity", 1), TRUE);
    m_btnColorKey.SetTooltipText(_Text("ColorKey"), TRUE);
    m_grpLocation.SetText(_Text("Location", 0));
    m_grpLocation.SetTextColor(kGroupText);
    m_grpLocation.SetGroupLine(2, kLineDark, kLineLight);
    SetDlgItemText(IDC_MARK_UNITLABEL, _Text("Unit", 0));
    SetDlgItemText(IDC_MARK_HOFFSETLABEL, _Text("Offset", 0));
    SetDlgItemText(IDC_MARK_VOFFSETLABEL, _Text("Offset", 0));
    SetDlgItemText(IDC_MARK_OPACITYLABEL, _Text("Opacity", 0));

    // A new page's values for its mode, in the edit's font; the page starts switched off.
    MarkSettings settings(m_nMode);
    settings.font = MarkFontFromLogFont(logFont);
    // SetSettings does the rest of the set-up: mode visibility, values and enabling by the Use
    // check.
    SetSettings(settings);
    return TRUE;
}

std::initializer_list<UINT> CDlgFilmMark::_PaintedOverChildren() const
{
    // Static, so the array behind the returned initializer_list outlives the call.
    static const std::initializer_list<UINT> group = {IDC_MARK_LOCATION};
    return group;
}

MarkSettings CDlgFilmMark::GetSettings() const
{
    MarkSettings s(m_nMode);
    // Only a plain check (1) counts as on; an indeterminate state (2) reads as off.
    s.bUse = m_chkUse.GetCheck() == 1;
    s.bText = m_rdoText.GetCheck() == 1;
    s.nAlignH = ClampedSel(m_cbAlignH);
    s.nAlignV = ClampedSel(m_cbAlignV);
    s.dOffsetX = m_edOffsetX.GetDouble();
    s.dOffsetY = m_edOffsetY.GetDouble();
    s.nUnit = _SelectedUnit(m_cbUnit);
    s.nOpacity = _OpacityOf(m_edOpacity);
    CString text;
    m_edText.GetWindowText(text);
    s.strText = (const char*)text;
    // The text edit's font: the one chosen on the page.
    LOGFONTA logFont = {};
    // The font is read back from the edit itself, which _SetTextFont points at m_font; if the edit
    // has no font, logFont keeps its zeroed fields.
    if (HGDIOBJ font = (HGDIOBJ)::SendMessage(m_edText.m_hWnd, WM_GETFONT, 0, 0))
        ::GetObjectA(font, sizeof logFont, &logFont);
    s.font = MarkFontFromLogFont(logFont);
    s.clrText = m_edText.GetTextColor();
    // The copy shares the page's table, so a run expands macros with the same table the menu
    // shows.
    s.pMacros = m_pMacros;
    s.imgMark = m_imgMark;
    return s;
}

void CDlgFilmMark::SetSettings(const MarkSettings& s)
{
    // The check states come first, then visibility and values; OnUseMark runs last so enabling
    // follows bUse.
    m_chkUse.SetCheck(s.bUse ? 1 : 0);
    m_rdoText.SetCheck(s.bText ? 1 : 0);
    m_rdoImage.SetCheck(s.bText ? 0 : 1);
    _ShowMode(s.bText);
    // An out-of-range alignment in the settings, for example 7, selects the far end instead of
    // leaving the list empty.
    m_cbAlignH.SetCurSel(std::clamp(s.nAlignH, (int)kAlignNear, (int)kAlignFar));
    m_cbAlignV.SetCurSel(std::clamp(s.nAlignV, (int)kAlignNear, (int)kAlignFar));
    m_edOffsetX.SetDouble(s.dOffsetX, 3);
    m_edOffsetY.SetDouble(s.dOffsetY, 3);
    _SelectUnit(m_cbUnit, s.nUnit);
    // For example 150 is shown as 100 and -5 as 0.
    m_edOpacity.SetULong((unsigned long)std::clamp(s.nOpacity, 0, 100));
    m_edText.SetWindowText(s.strText.c_str());
    _SetTextFont(MarkFontToLogFont(s.font), s.clrText);
    m_imgMark = s.imgMark;
    _ShowMarkImage();
    // Called directly so the controls are enabled or disabled exactly as a click on Use would
    // leave them.
    OnUseMark();
}

void CDlgFilmMark::ApplyMark(CTbImage& dst, const MarkFileInfo* file, Tembra::CExif* exif)
{
    // Reads the controls through GetSettings, so it has to run on the user-interface thread.
    RenderMark(dst, GetSettings(), file, exif);
}

void CDlgFilmMark::OnUseMark()
{
    // Everything but the Use check follows its state, so the page can always be switched back on.
    _EnableAllBut(IDC_MARK_USE, m_chkUse.GetCheck() == 1);
}

void CDlgFilmMark::_ShowMode(BOOL text)
{
    for (CWnd* wnd : {(CWnd*)&m_edText, (CWnd*)&m_btnFont, (CWnd*)&m_btnMacro})
        wnd->ShowWindow(text ? SW_SHOW : SW_HIDE);
    // m_pView is null before OnInitDialog creates it and after OnDestroy, hence the check on each
    // window.
    for (CWnd* wnd : {(CWnd*)m_pView, (CWnd*)&m_btnLoad, (CWnd*)&m_btnClear, (CWnd*)&m_btnColorKey})
        if (wnd) wnd->ShowWindow(text ? SW_HIDE : SW_SHOW);
}

void CDlgFilmMark::ShowTextMode()
{
    _ShowMode(TRUE);
}

void CDlgFilmMark::ShowImageMode()
{
    _ShowMode(FALSE);
}

void CDlgFilmMark::_SetTextFont(const LOGFONTA& font, COLORREF colour)
{
    CFont chosen;
    // The new font is created first and the old one is deleted only on success, so a font that
    // cannot be made keeps the current one; the colour is applied either way.
    if (chosen.CreateFontIndirect(&font)) {
        m_font.DeleteObject();
        m_font.Attach(chosen.Detach());
        m_edText.SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
    }
    m_edText.SetTextColor(colour, TRUE);
    // A white text on a black background, any other on white, so that it stays readable.
    m_edText.SetBkColor((colour & 0xFFFFFF) == 0xFFFFFF ? 0x000000 : 0xFFFFFF, TRUE);
}

void CDlgFilmMark::OnChooseFont()
{
    LOGFONTA font = {};
    // The dialog starts from the current font; if m_font has no handle, it starts from a zeroed
    // LOGFONTA.
    if (m_font.GetSafeHandle()) m_font.GetLogFont(&font);
    COLORREF colour = m_edText.GetTextColor();
    // The chooser is loaded at click time, so a replacement set by SetFontChooser takes effect at
    // once.
    if (s_fontChooser.load()(this, font, colour)) _SetTextFont(font, colour);
}

void CDlgFilmMark::_BuildMacroMenu()
{
    for (CMenu& menu : m_menuMacro)
        if (!menu.CreatePopupMenu()) return;
    CMenu& popup = m_menuMacro[0];
    const std::vector<stuMacroItem>& items = m_pMacros->GetItems();
    int group = kMacroSystem;
    for (size_t k = 0; k < items.size(); k++) {
        const stuMacroItem& item = items[k];
        // Command ids are the item index plus one, so 0 stays free for "nothing chosen" from
        // TrackPopupMenu, and InsertMacro gets the same ids back.
        const UINT command = (UINT)(k + 1);
        // Items of the fixed groups go straight into the popup, with the group counter stepping
        // one separator per group passed.
        if (item.nGroup <= kMacroPhotography) {
            // A separator closes each of the three fixed lists.
            for (; group < item.nGroup; group++) popup.AppendMenu(MF_SEPARATOR);
            popup.AppendMenu(MF_STRING, command, item.strName.c_str());
            continue;
        }
        // An item goes into the submenu i + 1 whose kMacroIfds[i] equals its group; an item
        // matching none of them appears in no menu.
        for (int i = 0; i < 4; i++)
            if (item.nGroup == kMacroIfds[i]) m_menuMacro[i + 1].AppendMenu(MF_STRING, command, item.strName.c_str());
    }
    // Separators for fixed groups that had no items are still added, so the IFD submenus always
    // follow the same number of separators.
    for (; group <= kMacroPhotography; group++) popup.AppendMenu(MF_SEPARATOR);
    for (int i = 0; i < 4; i++)
        popup.AppendMenu(MF_POPUP, (UINT_PTR)m_menuMacro[i + 1].GetSafeHmenu(),
                         Tembra::CExifUtil::GetIFDTitle(kMacroIfds[i]).c_str());
}

void CDlgFilmMark::ShowMacroMenu()
{
    CRect button;
    m_btnMacro.GetWindowRect(&button);
    // The menu is built on the first click; the second check covers a build whose popup could not
    // be created.
    if (!m_menuMacro[0].GetSafeHmenu()) _BuildMacroMenu();
    if (!m_menuMacro[0].GetSafeHmenu()) return;
    // The choice comes back from the menu itself, not as WM_COMMAND: the commands of Date and Time (1 and 2)
    // would be those of Enter and Esc in the page's edits.
    const UINT command = (UINT)m_menuMacro[0].TrackPopupMenu(
        TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, button.left, button.bottom, this);
    // 0 means the menu was dismissed without a choice.
    if (command) InsertMacro(command);
    // Focus goes back to the text so that typing continues at the inserted tag.
    m_edText.SetFocus();
}

BOOL CDlgFilmMark::InsertMacro(UINT command)
{
    const std::string tag = m_pMacros->GetTag(command);
    if (tag.empty()) return FALSE;
    // With wParam TRUE the replacement can be undone; it replaces the selection, or inserts at the
    // caret when nothing is selected.
    m_edText.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)tag.c_str());
    return TRUE;
}

BOOL CDlgFilmMark::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the sending control's window, so only a Paste from the preview is handled
    // here; every other command goes to the base class.
    if (LOWORD(wParam) == ID_EDIT_PASTE && m_pView && (HWND)lParam == m_pView->m_hWnd) {
        PasteMarkImage();
        return TRUE;
    }
    return COptionPage::OnCommand(wParam, lParam);
}

void CDlgFilmMark::_ShowMarkImage()
{
    if (m_pView) m_pView->SetImage(m_imgMark.IsEmpty() ? nullptr : &m_imgMark);
}

BOOL CDlgFilmMark::PasteMarkImage()
{
    // The paste goes into a temporary first, so a failed paste leaves the current mark untouched.
    CTbImage pasted;
    if (!pasted.PasteFromClipboard(this)) return FALSE;
    // After the swap the former mark is in pasted and goes away with it at the end of the
    // function.
    m_imgMark.Swap(pasted);
    _ShowMarkImage();
    return TRUE;
}

BOOL CDlgFilmMark::LoadMarkImage(const CString& path)
{
    BeginWaitCursor();
    CTbImageLoader loader;
    const BOOL opened = loader.Open(path, 0, (ImageFormat)0);
    if (opened) {
        // The loader takes the former picture away with it; the new one has no colour key.
        m_imgMark.Swap(*loader.GetImage());
        _ShowMarkImage();
    }
    EndWaitCursor();
    return opened;
}

void CDlgFilmMark::OnLoadImage()
{
    std::string path;
    DWORD filter = 1;
    const CString filterText = GetPellucineApp()->m_ini.GetString("String", "OpenFileTypeFilter", "").c_str();
    // Only a result of 1 loads a file; a cancel or any other result leaves the mark as it was.
    if (UserOpenFileDialog(path, &filter, filterText, m_hWnd, nullptr, kLoadFlags) != 1) return;
    LoadMarkImage(path.c_str());
}

void CDlgFilmMark::OnClear()
{
    m_imgMark.Free();
    _ShowMarkImage();
}

void CDlgFilmMark::OnColorKey()
{
    // Without a picture there is nothing to key.
    if (m_imgMark.IsEmpty()) return;
    const COLORREF c = m_btnColorKey.GetCurrentColor();
    if (c == kNoColour) {
        m_imgMark.SetColorKey(0xFF000000, 0xFFFFFFFF, 100);  // a key that leaves out nothing
    } else {
        // Every pixel of exactly this colour, at any alpha, is left out.
        const DWORD rgb = ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
        m_imgMark.SetColorKey(rgb, 0xFF000000 | rgb, 0);
    }
    // The key changes what the preview draws, so it is repainted.
    if (m_pView) m_pView->Invalidate(TRUE);
}

void CDlgFilmMark::OnOpacityKillFocus()
{
    _LimitOpacity(m_edOpacity);
}

void CDlgFilmMark::OnUnitChange()
{
    // The offsets are converted into the newly selected unit at m_pImage's resolution.
    _ConvertUnits(m_cbUnit, {&m_edOffsetX, &m_edOffsetY}, m_pImage);
}

void CDlgFilmMark::OnDestroy()
{
    // The preview is destroyed and nulled after the base class, so the destructor does not delete
    // it again and the show functions skip it.
    COptionPage::OnDestroy();
    if (m_pView) {
        m_pView->DestroyWindow();
        delete m_pView;
        m_pView = nullptr;
    }
    for (CMenu& menu : m_menuMacro) menu.DestroyMenu();
}
