// DlgFilm.cpp - the single-image page as a window: its construction, layout, background, the skinned
// controls' background requests, the refresh after every change of the photograph and its end.
#include "DlgFilm.h"

#include "DlgFilmSim.h"
#include "FitDialogToDpi.h"
#include "OptionPage.h"
#include "PellucineApp.h"
#include "Resource.h"
#include "TbJpegFile.h"
#include "TbPngFile.h"
#include "UIEngine.h"
#include "UserShell.h"

namespace {

const COLORREF kPageColour = 0xEEEEEE;
const DWORD kPageArgb = 0xFFEEEEEE;
const COLORREF kTextButtonText = 0x606060, kTextButtonPressed = 0x000000, kDisabledText = 0xA0A0A0;
const COLORREF kApplyHot = 0xF00000, kApplyPressed = 0x800000;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgFilm, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_DROPFILES()
    ON_BN_CLICKED(IDC_FILM_OPEN, OnOpen)
    ON_BN_CLICKED(IDC_FILM_ROTATE, OnRotate)
    ON_BN_CLICKED(IDC_FILM_FLIPH, OnFlipHorizontal)
    ON_BN_CLICKED(IDC_FILM_FLIPV, OnFlipVertical)
    ON_BN_CLICKED(IDC_FILM_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_FILM_RESIZE, OnResize)
    ON_BN_CLICKED(IDC_FILM_COMPARE, OnCompare)
    ON_BN_CLICKED(IDC_FILM_EXIF, OnExifEditor)
END_MESSAGE_MAP()

CDlgFilm::CDlgFilm(CWnd* parent)
    : CDialog(IDD_FILM, parent), m_hIcon(nullptr), m_pDlgFilmSim(nullptr), m_pApp(GetPellucineApp()),
      m_rcPhoto{0, 0, 0, 0}, m_bBusy(false)
{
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
    DDX_Control(pDX, IDC_FILM_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_FILM_OPEN, m_btnOpen);
    DDX_Control(pDX, IDC_FILM_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_FILM_APPLY, m_btnApply);
}

CString CDlgFilm::_Text(const char* section, const char* key, int part) const
{
    return m_pApp->m_ini.GetString(section, key, "", part).c_str();
}

CString CDlgFilm::_ModulePath(const char* relative) const
{
    return m_pApp->m_strModuleFolder + relative;
}

void CDlgFilm::_SetupImageButton(Tembra::CUImgButton& button, CTbImage& picture, const char* file, const char* key)
{
    CTbPngFile png;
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

    _CreateOptionPages();

    m_progress.SetRange32(0, 100);
    m_progress.SetPos(0);
    m_btnApply.EnableWindow(FALSE);
    m_btnSave.EnableWindow(FALSE);
    _EnablePhotoButtons(FALSE);

    _LoadEmptyViews();
    _SetupInfoList();
    _OpenCommandLineFile();
    return TRUE;
}

void CDlgFilm::_CreateOptionPages()
{
    // The option pages lie over the tab sheet's page area; the page shows and hides them itself.
    CRect sheet;
    if (CWnd* tabs = GetDlgItem(IDC_FILM_TABS)) {
        tabs->GetWindowRect(&sheet);
        ScreenToClient(&sheet);
    }
    m_pDlgFilmSim = new CDlgFilmSim(nullptr);
    if (!m_pDlgFilmSim->Create(IDD_FILM_SIM, this)) {
        delete m_pDlgFilmSim;
        m_pDlgFilmSim = nullptr;
        return;
    }
    m_pDlgFilmSim->MoveWindow(&sheet, TRUE);
    m_pDlgFilmSim->ShowWindow(SW_SHOW);
}

void CDlgFilm::_LoadEmptyViews()
{
    // The program does not run without the pictures of its empty views: a missing one closes it.
    CTbJpegFile jpeg;
    CTbImage before, after;
    if (!jpeg._LoadFile(_ModulePath("data\\l_l.plj"), &before, 0) ||
        !jpeg._LoadFile(_ModulePath("data\\l_r.plj"), &after, 0)) {
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
    }
}

void CDlgFilm::_SetupInfoList()
{
    if (m_imageList.Create(IDB_INFO_IMAGES, 20, 1, RGB(255, 255, 255)))
        m_listInfo.SetImageList(&m_imageList, LVSIL_SMALL);
    m_listInfo.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listInfo.InsertColumn(0, _Text("DlgFilm", "Entry"), LVCFMT_LEFT, 105);
    m_listInfo.InsertColumn(1, _Text("DlgFilm", "Value"), LVCFMT_LEFT, 131);
    m_listInfo.InsertColumn(2, _Text("DlgFilm", "Tag"), LVCFMT_CENTER, 0);  // present but hidden
    m_listInfo.InsertColumn(3, _Text("DlgFilm", "Type"), LVCFMT_CENTER, 0);
    m_listInfo.SetColumnWidth(0, 105);
    m_listInfo.SetColumnWidth(1, 131);
}

void CDlgFilm::_OpenCommandLineFile()
{
    CCommandLineInfo info;
    m_pApp->ParseCommandLine(info);
    if (!info.m_strFileName.IsEmpty()) OpenImageFile(info.m_strFileName);
}

void CDlgFilm::_EnablePhotoButtons(BOOL enable)
{
    Tembra::CUImgButton* const buttons[] = {&m_btnRotate, &m_btnFlipH, &m_btnFlipV, &m_btnClear,
                                            &m_btnFullSize, &m_btnBestFit, &m_btnSameZoom};
    for (Tembra::CUImgButton* button : buttons) button->EnableWindow(enable);
    // Resize, compare and the EXIF editor wait for their dialogs.
    m_btnResize.EnableWindow(FALSE);
    m_btnCompare.EnableWindow(FALSE);
    m_btnExifEditor.EnableWindow(FALSE);
}

void CDlgFilm::RefreshControls()
{
    const BOOL photo = !m_imgSource.IsEmpty();
    m_btnSave.EnableWindow(FALSE);
    m_btnApply.EnableWindow(photo);
    _EnablePhotoButtons(photo);

    CString caption = m_pApp->m_strName;
    if (!m_strFile.IsEmpty()) caption += " - [" + m_strFile + "]";
    if (CWnd* parent = GetParent()) parent->SetWindowText(caption);

    m_progress.SetPos(0);
    m_rcPhoto = RECT{0, 0, 0, 0};
}

void CDlgFilm::FillInfoList()
{
    m_listInfo.DeleteAllItems();
}

BOOL CDlgFilm::BeginBusy()
{
    if (m_bBusy.exchange(true)) return FALSE;
    EnableWindow(FALSE);
    return TRUE;
}

void CDlgFilm::EndBusy()
{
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
    if (!::IsWindow(m_btnApply.m_hWnd)) return;  // still being made
    const int W = cx, H = cy;
    const int half = (W - 274) / 2, B = H - 240;

    auto own = [this](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        return rc;
    };
    if (::IsWindow(m_listInfo.m_hWnd)) m_listInfo.MoveWindow(W - 258, 163, 257, H - 165, TRUE);
    CRect rc = own(m_btnExifEditor);
    m_btnExifEditor.MoveWindow(W - 258, 139, rc.Width(), rc.Height(), TRUE);
    const CRect sheet(0, H - 175, W - 260, H);
    if (CWnd* tabs = GetDlgItem(IDC_FILM_TABS)) tabs->MoveWindow(&sheet, TRUE);
    if (m_pDlgFilmSim) m_pDlgFilmSim->MoveWindow(&sheet, TRUE);

    rc = own(m_btnApply);
    m_btnApply.MoveWindow(40, B + 36, rc.Width(), rc.Height(), TRUE);
    const CRect apply = own(m_btnApply);
    m_progress.MoveWindow(apply.right + 10, apply.top + 5, (W - 300) - (apply.right + 10), 12, TRUE);
    rc = own(m_btnOpen);
    m_btnOpen.MoveWindow(5, B + 8, rc.Width(), rc.Height(), TRUE);
    const CRect open = own(m_btnOpen);
    const CRect resize = own(m_btnResize);
    m_btnResize.MoveWindow(open.right + 30, B + 11, resize.Width(), resize.Height(), TRUE);
    int left = open.right + 30 + resize.Width();
    for (Tembra::CUImgButton* button : {&m_btnRotate, &m_btnFlipH, &m_btnFlipV, &m_btnClear}) {
        button->MoveWindow(left + 3, B + 11, resize.Width(), resize.Height(), TRUE);
        left += 3 + resize.Width();
    }
    m_btnFullSize.MoveWindow(half + 40, B + 11, resize.Width(), resize.Height(), TRUE);
    left = half + 40 + resize.Width();
    for (Tembra::CUImgButton* button : {&m_btnBestFit, &m_btnSameZoom}) {
        button->MoveWindow(left + 5, B + 11, resize.Width(), resize.Height(), TRUE);
        left += 5 + resize.Width();
    }
    rc = own(m_btnCompare);
    m_btnCompare.MoveWindow(left + 5, B + 11, rc.Width(), resize.Height(), TRUE);
    rc = own(m_btnSave);
    m_btnSave.MoveWindow(2 * half + 10 - rc.Width(), B + 8, rc.Width(), rc.Height(), TRUE);
    Invalidate(TRUE);
}

BOOL CDlgFilm::OnEraseBkgnd(CDC* pDC)
{
    ExcludeVisibleChildren(*this, *pDC);
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, kPageColour);
    // An etched line across the views just above the Apply row.
    CRect apply;
    m_btnApply.GetWindowRect(&apply);
    ScreenToClient(&apply);
    CRect client;
    GetClientRect(&client);
    const int half = (client.Width() - 274) / 2;
    pDC->Draw3dRect(CRect(5, apply.top - 4, 2 * half + 10, apply.top - 2), 0xA8A8A8, 0xFFFFFF);
    return TRUE;
}

LRESULT CDlgFilm::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_UI_DRAWPARENTBKGND) return CDialog::DefWindowProc(message, wParam, lParam);
    const RECT* rect = (const RECT*)wParam;
    const Tembra::stuUIBkgndRequest* request = (const Tembra::stuUIBkgndRequest*)lParam;
    if (!rect || !request) return 0;
    const CRect target(request->x, request->y, request->x + (rect->right - rect->left),
                       request->y + (rect->bottom - rect->top));
    if (request->kind == 0 && request->pDC) {
        request->pDC->FillSolidRect(&target, kPageColour);
        return 1;
    }
    if (request->kind == 1 && request->pImage && !request->pImage->IsEmpty()) {
        request->pImage->FillRect(target, kPageArgb);
        return 1;
    }
    return 0;
}

void CDlgFilm::OnDestroy()
{
    CDialog::OnDestroy();
    _StopHistogram();
    if (m_pDlgFilmSim) {
        m_pDlgFilmSim->DestroyWindow();
        delete m_pDlgFilmSim;
        m_pDlgFilmSim = nullptr;
    }
}

void CDlgFilm::_ShowMessage(const char* key, const CString& detail)
{
    UserMessageBox(GetTopLevelParent()->GetSafeHwnd(), _Text("Message", key) + detail, AfxGetAppName(),
                   MB_OK | MB_ICONINFORMATION);
}
