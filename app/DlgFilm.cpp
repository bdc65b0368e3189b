// DlgFilm.cpp - the single-image page as a window: its construction, layout, background, the skinned
// controls' background requests, the refresh after every change of the photograph and its end.
#include "DlgFilm.h"

#include "DlgFilmFrame.h"
#include "DlgFilmMark.h"
#include "DlgFilmSim.h"
#include "FitDialogToDpi.h"
#include "HistogramWnd.h"
#include "OptionPage.h"
#include "OptionPages.h"
#include "PellucineApp.h"
#include "ProcessPipeline.h"
#include "Resource.h"
#include "TbJpegFile.h"
#include "TbPngFile.h"
#include "UIEngine.h"
#include "UImgView.h"
#include "UserShell.h"

namespace {

// The page's background, also handed to the skinned controls when they ask for theirs.
const COLORREF kPageColour = 0xEEEEEE;
const COLORREF kTextButtonText = 0x606060, kTextButtonPressed = 0x000000, kDisabledText = 0xA0A0A0;
// COLORREF is 0x00BBGGRR, so Apply's hot and pressed texts are a bright and a dark blue.
const COLORREF kApplyHot = 0xF00000, kApplyPressed = 0x800000;

// Destroys and deletes a window the page made at run time.
template <class TWnd> void DestroyOwned(TWnd*& wnd)
{
    // Safe to call twice: the pointer is set to null after the delete.
    if (!wnd) return;
    wnd->DestroyWindow();
    delete wnd;
    wnd = nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgFilm, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_NOTIFY(TCN_SELCHANGE, IDC_FILM_TABS, OnTabSelChange)
    ON_WM_DROPFILES()
    ON_MESSAGE(UM_OPENCOMMANDLINE, OnOpenCommandLine)
    ON_BN_CLICKED(IDC_FILM_OPEN, OnOpen)
    ON_BN_CLICKED(IDC_FILM_FULLSIZE, OnFullSize)
    ON_BN_CLICKED(IDC_FILM_BESTFIT, OnBestFit)
    ON_BN_CLICKED(IDC_FILM_SAMEZOOM, OnSameZoom)
    ON_BN_CLICKED(IDC_FILM_ROTATE, OnRotate)
    ON_BN_CLICKED(IDC_FILM_FLIPH, OnFlipHorizontal)
    ON_BN_CLICKED(IDC_FILM_FLIPV, OnFlipVertical)
    ON_BN_CLICKED(IDC_FILM_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_FILM_RESIZE, OnResize)
    ON_BN_CLICKED(IDC_FILM_COMPARE, OnCompare)
    ON_BN_CLICKED(IDC_FILM_EXIF, OnExifEditor)
    ON_BN_CLICKED(IDC_FILM_APPLY, OnApply)
    ON_MESSAGE(UM_APPLYDONE, OnApplyDone)
    ON_BN_CLICKED(IDC_FILM_SAVE, OnSave)
END_MESSAGE_MAP()

CDlgFilm::CDlgFilm(CWnd* parent)
    : CDialog(IDD_FILM, parent), m_hIcon(nullptr), m_pDlgFilmSim(nullptr), m_pDlgWatermark(nullptr),
      m_pDlgSignature(nullptr), m_pDlgFrame(nullptr), m_pApp(GetPellucineApp()), m_pViewBefore(nullptr),
      m_pViewAfter(nullptr), m_pHistogram(nullptr), m_rcPhoto{0, 0, 0, 0}, m_bReoriented(FALSE), m_bBusy(false)
{
    // With LR_SHARED the system keeps the icon, so the page never destroys it.
    m_hIcon = (HICON)::LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON),
                                  MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, LR_SHARED);
}

CDlgFilm::~CDlgFilm() {}

void CDlgFilm::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILM_INFO, m_listInfo);
    DDX_Control(pDX, IDC_FILM_EXIF, m_btnExifEditor);
    DDX_Control(pDX, IDC_FILM_SAMEZOOM, m_btnSameZoom);
    DDX_Control(pDX, IDC_FILM_FULLSIZE, m_btnFullSize);
    DDX_Control(pDX, IDC_FILM_BESTFIT, m_btnBestFit);
    DDX_Control(pDX, IDC_FILM_COMPARE, m_btnCompare);
    DDX_Control(pDX, IDC_FILM_RESIZE, m_btnResize);
    DDX_Control(pDX, IDC_FILM_FLIPV, m_btnFlipV);
    DDX_Control(pDX, IDC_FILM_FLIPH, m_btnFlipH);
    DDX_Control(pDX, IDC_FILM_ROTATE, m_btnRotate);
    DDX_Control(pDX, IDC_FILM_CLEAR, m_btnClear);
    DDX_Control(pDX, IDC_FILM_TABS, m_tabSheet);
    DDX_Control(pDX, IDC_FILM_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_FILM_OPEN, m_btnOpen);
    DDX_Control(pDX, IDC_FILM_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_FILM_APPLY, m_btnApply);
}

CString CDlgFilm::_Text(const char* section, const char* key, int part) const
{
    // An empty string is passed as the default for a key the ini does not hold.
    return m_pApp->m_ini.GetString(section, key, "", part).c_str();
}

CString CDlgFilm::_ModulePath(const char* relative) const
{
    return m_pApp->m_strModuleFolder + relative;
}

void CDlgFilm::_SetupImageButton(Tembra::CUImgButton& button, CTbImage& picture, const char* file, const char* key)
{
    CTbPngFile png;
    // When the PNG cannot be read, the button keeps no pictures but still gets its tooltip text
    // and size. Each frame is 28x18.
    if (png._LoadFile(_ModulePath(file), &picture, 0)) button.SetImageList(picture, 28, 18, nullptr, FALSE);
    button.SetText("", _Text("DlgFilm", key, 1), FALSE);
    button.CalcFixSize(0, TRUE);
}

void CDlgFilm::_SetupTextButton(Tembra::CUButton& button, CTbImage& picture, const char* file, const char* key)
{
    CTbPngFile png;
    if (png._LoadFile(_ModulePath(file), &picture, 0)) button.SetIcon(&picture, FALSE);
    button.SetType(6, 0, TRUE);  // flat
    button.SetTextColor(kTextButtonText, kTextButtonText, kTextButtonPressed, kDisabledText, FALSE);
    button.SetTextShadow(TRUE, FALSE);
    // The font belongs to the UI engine and the button only uses its handle.
    button.SendMessage(WM_SETFONT, (WPARAM)Tembra::GetUIEngine()->m_fontBold12.GetSafeHandle(), TRUE);
    button.SetText(_Text("DlgFilm", key, 0), _Text("DlgFilm", key, 1), FALSE);
    button.CalcFixSize(0, TRUE);
}

BOOL CDlgFilm::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitDialogToDpi(this);

    // One picture serves every button in turn; a button whose picture cannot be read shows none.
    CTbImage picture;
    struct ImageButton
    {
        Tembra::CUImgButton& button;
        const char* file;
        const char* key;
    };
    for (const ImageButton& b : {ImageButton{m_btnRotate, "image\\btn_rotation.png", "Rotate"},
                                 ImageButton{m_btnClear, "image\\btn_clear.png", "Clear"},
                                 ImageButton{m_btnResize, "image\\btn_resize.png", "Resize"},
                                 ImageButton{m_btnFlipH, "image\\btn_fliph.png", "FlipHorizontal"},
                                 ImageButton{m_btnFlipV, "image\\btn_flipv.png", "FlipVertical"},
                                 ImageButton{m_btnFullSize, "image\\btn_zoomfull.png", "FullSize"},
                                 ImageButton{m_btnBestFit, "image\\btn_zoomfit.png", "BestFit"},
                                 ImageButton{m_btnSameZoom, "image\\btn_samezoom.png", "SameZoom"},
                                 ImageButton{m_btnCompare, "image\\btn_fullscreen.png", "FullScreen"}})
        _SetupImageButton(b.button, picture, b.file, b.key);

    _SetupTextButton(m_btnOpen, picture, "image\\open.png", "Open");
    _SetupTextButton(m_btnSave, picture, "image\\saveas.png", "SaveAs");
    _SetupTextButton(m_btnExifEditor, picture, "image\\exif.png", "ModifyEXIF");
    CTbPngFile png;
    if (png._LoadFile(_ModulePath("image\\btn_apply.png"), &picture, 0))
        m_btnApply.SetImageList(picture, 20, 20, nullptr, FALSE);
    m_btnApply.SetTextColor(kTextButtonText, kApplyHot, kApplyPressed, kDisabledText, FALSE);
    m_btnApply.SetTextShadow(TRUE, FALSE);
    m_btnApply.SendMessage(WM_SETFONT, (WPARAM)Tembra::GetUIEngine()->m_fontBold12.GetSafeHandle(), TRUE);
    m_btnApply.SetText(_Text("DlgFilm", "Apply", 0), _Text("DlgFilm", "Apply", 1), FALSE);
    m_btnApply.CalcFixSize(0, TRUE);

    // The order matters: the tab sheet must be set up before the option pages, which are placed on
    // its page area. _LoadEmptyViews needs the views to exist before it fills their empty
    // pictures.
    _CreateViews();
    _CreateHistogram();
    _SetupTabSheet();
    _CreateOptionPages();

    m_progress.SetRange32(0, 100);
    m_progress.SetPos(0);
    // Apply, Save and the photo buttons stay off until RefreshControls sees a photograph.
    m_btnApply.EnableWindow(FALSE);
    m_btnSave.EnableWindow(FALSE);
    _EnablePhotoButtons(FALSE);

    _LoadEmptyViews();
    _SetupInfoList();
    // The photograph named on the command line is opened once the page has its place: a view fits a picture
    // into the size it has when it gets it.
    PostMessage(UM_OPENCOMMANDLINE);
    return TRUE;
}

void CDlgFilm::_CreateViews()
{
    // Their places come with the first WM_SIZE.
    const CRect provisional(0, 0, 10, 10);
    m_pViewBefore = new Tembra::CUImgView;
    m_pViewBefore->m_bMenuCopy = TRUE;
    m_pViewBefore->m_bMenuPaste = TRUE;  // Paste comes back to the page as ID_EDIT_PASTE
    m_pViewBefore->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, provisional, this, IDC_FILM_VIEWBEFORE);
    m_pViewBefore->ShowWindow(SW_SHOW);
    m_pViewAfter = new Tembra::CUImgView;
    m_pViewAfter->m_bMenuCopy = TRUE;
    m_pViewAfter->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, provisional, this, IDC_FILM_VIEWAFTER);
    m_pViewAfter->ShowWindow(SW_SHOW);
}

void CDlgFilm::_SetupTabSheet()
{
    m_tabSheet.SetBkMode(1, FALSE);  // the tabs ask this page for their background
    m_tabSheet.SetTabStyle(1);       // small tabs
    for (const char* key : {"FilmImitation", "Watermark", "Signature", "Frame"})
        m_tabSheet.AddPage(_Text("DlgFilm", key), "", nullptr, nullptr);
    m_tabSheet.SetActivePage(0);
}

CRect CDlgFilm::_SheetRect() const
{
    CRect sheet;
    m_tabSheet.GetSheetRect(&sheet);
    // MapWindowPoints is not const, hence the cast. It turns the tab sheet's coordinates into this
    // page's.
    m_tabSheet.MapWindowPoints(const_cast<CDlgFilm*>(this), &sheet);
    return sheet;
}

std::array<CDialog*, 4> CDlgFilm::_OptionPages() const
{
    return {m_pDlgFilmSim, m_pDlgWatermark, m_pDlgSignature, m_pDlgFrame};
}

void CDlgFilm::_CreateOptionPages()
{
    // In the order of their tabs; the film page is the one shown first. The pages convert lengths at the
    // photograph's resolution.
    const OptionPageSet pages = MakeOptionPages(this, _SheetRect(), &m_imgSource);
    m_pDlgFilmSim = pages.pFilm;
    m_pDlgWatermark = pages.pWatermark;
    m_pDlgSignature = pages.pSignature;
    m_pDlgFrame = pages.pFrame;
}

PipelineSettings CDlgFilm::GetPipelineSettings() const
{
    return GatherPipelineSettings(m_pDlgFilmSim, m_pDlgWatermark, m_pDlgSignature, m_pDlgFrame);
}

void CDlgFilm::_LoadEmptyViews()
{
    // The program does not run without the pictures of its empty views: a missing one closes it.
    CTbJpegFile jpeg;
    struct Empty
    {
        const char* file;
        Tembra::CUImgView* view;
    };
    bool missing = false;
    for (const Empty& e : {Empty{"data\\l_l.plj", m_pViewBefore}, Empty{"data\\l_r.plj", m_pViewAfter}}) {
        CTbImage picture;
        // Swap hands the loaded picture to the view without copying it.
        if (jpeg._LoadFile(_ModulePath(e.file), &picture, 0)) picture.Swap(e.view->m_imgEmpty);
        else missing = true;
    }
    // The close is posted, so it comes after OnInitDialog has returned. Without a main window
    // nothing closes.
    if (missing)
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
}

void CDlgFilm::_SetupInfoList()
{
    // White is the transparent colour of the 20-pixel icons; if the bitmap fails, the list simply
    // has no icons.
    if (m_imageList.Create(IDB_INFO_IMAGES, 20, 1, RGB(255, 255, 255)))
        m_listInfo.SetImageList(&m_imageList, LVSIL_SMALL);
    m_listInfo.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listInfo.m_pExif = &m_exif;
    m_listInfo.m_nInfoList = 1;  // group rows coloured, the EXIF context menu
    m_listInfo.InsertColumn(0, _Text("DlgFilm", "Entry"), LVCFMT_LEFT, 105);
    m_listInfo.InsertColumn(1, _Text("DlgFilm", "Value"), LVCFMT_LEFT, 131);
    m_listInfo.InsertColumn(2, _Text("DlgFilm", "Tag"), LVCFMT_CENTER, 0);  // present but hidden
    m_listInfo.InsertColumn(3, _Text("DlgFilm", "Type"), LVCFMT_CENTER, 0);
    // The first two widths are set again after all four columns are inserted.
    m_listInfo.SetColumnWidth(0, 105);
    m_listInfo.SetColumnWidth(1, 131);
}

LRESULT CDlgFilm::OnOpenCommandLine(WPARAM, LPARAM)
{
    CCommandLineInfo info;
    // MFC's parser puts the first parameter that is not a flag into m_strFileName; an empty name
    // opens nothing.
    m_pApp->ParseCommandLine(info);
    if (!info.m_strFileName.IsEmpty()) OpenImageFile(info.m_strFileName);
    return 0;
}

void CDlgFilm::_EnablePhotoButtons(BOOL enable)
{
    Tembra::CUImgButton* const buttons[] = {&m_btnRotate,  &m_btnFlipH,    &m_btnFlipV,  &m_btnClear,  &m_btnFullSize,
                                            &m_btnBestFit, &m_btnSameZoom, &m_btnResize, &m_btnCompare};
    for (Tembra::CUImgButton* button : buttons) button->EnableWindow(enable);
    m_btnExifEditor.EnableWindow(enable);
}

void CDlgFilm::RefreshControls()
{
    // From the first photograph on, an empty view shows only its background.
    m_pViewBefore->m_imgEmpty.Free();
    m_pViewAfter->m_imgEmpty.Free();
    const BOOL photo = !m_imgSource.IsEmpty();
    m_pViewBefore->SetImage(photo ? &m_imgSource : nullptr);
    // Save goes off on every refresh, whatever the state. Only the presence of a photograph
    // decides Apply and the photo buttons.
    m_btnSave.EnableWindow(FALSE);
    m_btnApply.EnableWindow(photo);
    _EnablePhotoButtons(photo);

    CString caption = m_pApp->m_strName;
    // Worked example: name "App" with file "C:\a.jpg" gives "App - [C:\a.jpg]"; without a file,
    // the caption is just the name.
    if (!m_strFile.IsEmpty()) caption += " - [" + m_strFile + "]";
    if (CWnd* parent = GetParent()) parent->SetWindowText(caption);

    // The after view keeps the last result until the next Apply.
    m_pViewAfter->Invalidate(TRUE);
    m_progress.SetPos(0);
    m_rcPhoto = RECT{0, 0, 0, 0};
}

BOOL CDlgFilm::BeginBusy()
{
    // exchange returns the previous value, so a second caller sees true and gets FALSE. Only one
    // worker can hold the page at a time.
    if (m_bBusy.exchange(true)) return FALSE;
    EnableWindow(FALSE);
    return TRUE;
}

void CDlgFilm::EndBusy()
{
    // The page is enabled before the flag clears, so no command can run while it is still
    // disabled.
    EnableWindow(TRUE);
    m_bBusy = false;
}

void CDlgFilm::OnPaint()
{
    CPaintDC dc(this);  // the background and the children paint everything
}

HCURSOR CDlgFilm::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

void CDlgFilm::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // During creation WM_SIZE can arrive before the histogram exists, and then nothing is laid
    // out.
    if (!m_pHistogram || !::IsWindow(m_pHistogram->m_hWnd)) return;  // still being made
    const int W = cx, H = cy;
    // Worked example for 1280x800: half is 503 and B is 560. The before view spans x 5..508 and
    // the after view x 513..1016, both 555 high. The right 260-pixel column holds the histogram,
    // the EXIF button and the list.
    const int half = (W - 274) / 2, B = H - 240;
    m_pHistogram->MoveWindow(W - 260, 0, 260, 137, TRUE);

    auto rectOf = [this](const CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        return rc;
    };
    m_listInfo.MoveWindow(W - 258, 163, 257, H - 165, TRUE);
    CRect rc = rectOf(m_btnExifEditor);
    m_btnExifEditor.MoveWindow(W - 258, 139, rc.Width(), rc.Height(), TRUE);
    // The tab sheet fills the bottom 175 pixels left of that column, and the pages then follow its
    // new page area.
    m_tabSheet.MoveWindow(0, H - 175, W - 260, 175, TRUE);
    const CRect sheet = _SheetRect();
    for (CDialog* page : _OptionPages())
        if (page) page->MoveWindow(&sheet, TRUE);
    m_pViewBefore->MoveWindow(5, 5, half, B - 5, TRUE);
    m_pViewAfter->MoveWindow(half + 10, 5, half, B - 5, TRUE);

    rc = rectOf(m_btnApply);
    m_btnApply.MoveWindow(40, B + 36, rc.Width(), rc.Height(), TRUE);
    const CRect apply = rectOf(m_btnApply);
    // The progress bar runs from 10 pixels past Apply to x = W - 300, and it is 12 pixels high.
    m_progress.MoveWindow(apply.right + 10, apply.top + 5, (W - 300) - (apply.right + 10), 12, TRUE);
    rc = rectOf(m_btnOpen);
    m_btnOpen.MoveWindow(5, B + 8, rc.Width(), rc.Height(), TRUE);
    // The tool buttons take the size of Resize; Save's right edge is the after view's.
    const CRect open = rectOf(m_btnOpen), resize = rectOf(m_btnResize);
    const int bw = resize.Width(), bh = resize.Height();
    int left = open.right + 30;
    m_btnResize.MoveWindow(left, B + 11, bw, bh, TRUE);
    for (Tembra::CUImgButton* button : {&m_btnRotate, &m_btnFlipH, &m_btnFlipV, &m_btnClear}) {
        left += bw + 3;
        button->MoveWindow(left, B + 11, bw, bh, TRUE);
    }
    // The zoom buttons begin 30 pixels inside the after view's left edge (half + 10).
    left = half + 40;
    m_btnFullSize.MoveWindow(left, B + 11, bw, bh, TRUE);
    for (Tembra::CUImgButton* button : {&m_btnBestFit, &m_btnSameZoom}) {
        left += bw + 5;
        button->MoveWindow(left, B + 11, bw, bh, TRUE);
    }
    rc = rectOf(m_btnCompare);
    m_btnCompare.MoveWindow(left + bw + 5, B + 11, rc.Width(), bh, TRUE);
    rc = rectOf(m_btnSave);
    // 2*half + 10 is the after view's right edge, 1016 at the 1280 width, so Save ends flush with
    // it.
    m_btnSave.MoveWindow(2 * half + 10 - rc.Width(), B + 8, rc.Width(), rc.Height(), TRUE);
    // Repainting the whole page keeps the black frame and the etched line in step with the new
    // places.
    Invalidate(TRUE);
}

BOOL CDlgFilm::OnEraseBkgnd(CDC* pDC)
{
    ExcludeVisibleChildren(*this, *pDC);
    // Before the views exist only the exclusion above is done.
    if (!m_pViewBefore || !m_pViewAfter) return TRUE;
    // A 5-pixel black frame around both views and between them.
    CRect before, after;
    m_pViewBefore->GetWindowRect(&before);
    m_pViewAfter->GetWindowRect(&after);
    ScreenToClient(&before);
    ScreenToClient(&after);
    CRect frame = before;
    frame.right = after.right;
    // The frame reaches 5 pixels beyond both views. The 5-pixel gap between them lies inside it
    // and turns black as well.
    frame.InflateRect(5, 5);
    pDC->FillSolidRect(&frame, 0x000000);
    // Excluding the frame keeps the page-colour fill below from covering it.
    pDC->ExcludeClipRect(&frame);
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, kPageColour);
    // An etched line across the views just above the Apply row.
    CRect apply;
    m_btnApply.GetWindowRect(&apply);
    ScreenToClient(&apply);
    // A 2-pixel band, dark on the top-left and light on the bottom-right, inset 5 pixels to the
    // views' outer edges.
    pDC->Draw3dRect(CRect(frame.left + 5, apply.top - 4, frame.right - 5, apply.top - 2), 0xA8A8A8, 0xFFFFFF);
    return TRUE;
}

LRESULT CDlgFilm::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the skinned controls' background request is answered here; every other message takes
    // the default path.
    if (message != WM_UI_DRAWPARENTBKGND) return CDialog::DefWindowProc(message, wParam, lParam);
    return AnswerBkgndRequest((const RECT*)wParam, (const Tembra::stuUIBkgndRequest*)lParam, kPageColour);
}

void CDlgFilm::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    const int active = m_tabSheet.GetActiveIndex();
    const std::array<CDialog*, 4> pages = _OptionPages();
    // Pages that were not made are skipped; only the active tab's page is shown.
    for (int i = 0; i < (int)pages.size(); i++)
        if (pages[i]) pages[i]->ShowWindow(i == active ? SW_SHOW : SW_HIDE);
    *pResult = 0;
}

void CDlgFilm::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_apply.IsRunning()) {  // a run still going is dropped, with its wait cursor
        m_apply.Stop();
        EndWaitCursor();
    }
    // The histogram's thread reads the photograph, so it is stopped before the windows and pages
    // go.
    _StopHistogram();
    DestroyOwned(m_pViewBefore);
    DestroyOwned(m_pViewAfter);
    DestroyOwned(m_pHistogram);
    DestroyOwned(m_pDlgFilmSim);
    DestroyOwned(m_pDlgWatermark);
    DestroyOwned(m_pDlgSignature);
    DestroyOwned(m_pDlgFrame);
}

void CDlgFilm::_ShowMessage(const char* key, const CString& detail)
{
    // The detail is appended straight after the message text, with nothing in between.
    _ShowText(_Text("Message", key) + detail);
}

void CDlgFilm::_ShowText(const CString& text)
{
    // Owned by the top-level window, so the box is modal to the whole program.
    UserMessageBox(GetTopLevelParent()->GetSafeHwnd(), text, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
}
