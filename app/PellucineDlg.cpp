// PellucineDlg.cpp - the main dialog: skinned frame with caption icon, toolbar, the single-image page and its
// hand-over to the worker, drops, help, the web page, the mode switch and the About dialog.
#include "PellucineDlg.h"

#include "DlgAbout.h"
#include "DlgBatch.h"
#include "DlgFilm.h"
#include "DlgIndex.h"
#include "FitDialogToDpi.h"
#include "HtmlHelpShim.h"
#include "PellucineApp.h"
#include "Resource.h"
#include "TbImage.h"
#include "TbPngFile.h"
#include "TbUtil.h"
#include "UIEngine.h"
#include "UserShell.h"

namespace {

// The page hand-over waits at most this many times 10 ms for the worker.
const int kHandOverPolls = 3000;

// The toolbar's caption colours as _SetupButton hands them to SetTextColor: the same grey for its
// first two colours, black as the third and a lighter grey as the fourth. The mode switch takes
// only the first grey.
const COLORREF kToolbarText = 0x606060, kToolbarPressed = 0x000000, kToolbarDisabled = 0x7F7F7F;

}  // namespace

BEGIN_MESSAGE_MAP(CPellucineDlg, Tembra::CUDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_MAIN_HELP, OnHelp)
    ON_BN_CLICKED(IDC_MAIN_ONLINE, OnOnline)
    ON_WM_DROPFILES()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_HELPINFO()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_MAIN_SWITCH, OnSwitchMode)
    ON_BN_CLICKED(IDC_MAIN_ABOUT, OnAbout)
END_MESSAGE_MAP()

CPellucineDlg::CPellucineDlg(CWnd* parent)
    : Tembra::CUDialog(IDD_PELLUCINE_DIALOG, parent), m_hIcon(nullptr), m_pPage(nullptr), m_pApp(GetPellucineApp())
{
    // The 16×16 caption icon is loaded with LR_SHARED, so the system keeps it and the empty
    // destructor has nothing to destroy. OnPaint and OnQueryDragIcon use the same handle.
    m_hIcon = (HICON)::LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON),
                                  MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, LR_SHARED);
}

CPellucineDlg::~CPellucineDlg() {}

void CPellucineDlg::TakePage(CDialog* page)
{
    CDialog* none = nullptr;
    // Only the first page offered is kept, since the store happens only while m_pPage is still
    // null. This runs on the worker when UM_SETMAINPAGE arrives and again on this thread in
    // _HandOverPage. When the worker stored the page first, the second call leaves it as it is.
    m_pPage.compare_exchange_strong(none, page);
}

void CPellucineDlg::DoDataExchange(CDataExchange* pDX)
{
    Tembra::CUDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIN_ABOUT, m_btnAbout);
    DDX_Control(pDX, IDC_MAIN_SWITCH, m_swMode);
    DDX_Control(pDX, IDC_MAIN_ONLINE, m_btnOnline);
    DDX_Control(pDX, IDC_MAIN_HELP, m_btnHelp);
}

CString CPellucineDlg::_ModulePath(const char* relative) const
{
    return m_pApp->m_strModuleFolder + relative;
}

BOOL CPellucineDlg::OnInitDialog()
{
    Tembra::CUDialog::OnInitDialog();
    // Stretches the dialog to the DPI before any size below is taken from it.
    FitDialogToDpi(this);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    SetDefWndSkin(1, FALSE);  // "Aqua Wide": the frame with the toolbar band

    CTbImage icon;
    CTbPngFile png;
    if (png._LoadFile(_ModulePath("image\\plicon_new.png"), &icon, 0)) SetIconEx(&icon);
    SetWindowText(m_pApp->m_strName);

    CRect pageRect;
    GetClientRect(&pageRect);
    // The page lies under the toolbar band. OnSize later also deflates it by 5 pixels on each
    // side.
    pageRect.top += kToolbarHeight;
    CDialog* page = _CreatePage(pageRect);
    _SetupToolbar();
    // The page is made before the toolbar but handed over after it. A page that could not be made
    // is never offered, so m_pPage stays null.
    if (page) _HandOverPage(page);

    DragAcceptFiles(TRUE);
    CRect client;
    GetClientRect(&client);
    // The first layout. It runs only now, when m_pPage is set and the toolbar controls have their
    // fixed sizes.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return TRUE;
}

CDialog* CPellucineDlg::_CreatePage(const CRect& rect)
{
    CDlgFilm* page = new CDlgFilm(nullptr);
    // When the template cannot be made, the page is deleted here and the caller gets null.
    if (!page->Create(IDD_FILM, this)) {
        delete page;
        return nullptr;
    }
    page->MoveWindow(&rect, TRUE);
    page->ShowWindow(SW_SHOW);
    return page;
}

void CPellucineDlg::_HandOverPage(CDialog* page)
{
    CWinThread* worker = m_pApp->m_pWorkerThread.load();
    if (worker && ::PostThreadMessageA(worker->m_nThreadID, UM_SETMAINPAGE, (WPARAM)this, (LPARAM)page)) {
        // Waits up to 3000 × 10 ms = 30 s for the worker's TakePage to store the page. The loop
        // leaves as soon as m_pPage is non-null.
        for (int i = 0; i < kHandOverPolls && !m_pPage.load(); i++) Sleep(10);
    }
    // A hand-over that did not arrive (no worker, a lost message) leaves the page with this dialog all the same.
    TakePage(page);
}

void CPellucineDlg::_SetupButton(Tembra::CUButton& button, const char* image, const char* key)
{
    CTbImage icon;
    CTbPngFile png;
    if (png._LoadFile(_ModulePath(image), &icon, 0)) button.SetIcon(&icon, TRUE);
    button.SetType(6, 0, FALSE);
    button.SetTextColor(kToolbarText, kToolbarText, kToolbarPressed, kToolbarDisabled, FALSE);
    button.SetTextShadow(TRUE, FALSE);
    button.SendMessage(WM_SETFONT, (WPARAM)Tembra::GetUIEngine()->m_fontBold12.GetSafeHandle(), TRUE);
    const CTbIniFile& ini = m_pApp->m_ini;
    // Parts 0 and 1 of the "ToolBar" key become the button's two texts. The mode switch below uses
    // part 1 for both of its texts.
    button.SetText(ini.GetString("ToolBar", key, "", 0).c_str(), ini.GetString("ToolBar", key, "", 1).c_str(), FALSE);
    button.CalcFixSize(0, TRUE);
}

void CPellucineDlg::_SetupToolbar()
{
    const CTbIniFile& ini = m_pApp->m_ini;
    struct Item
    {
        const char* image;
        const char* key;
    };
    const Item items[] = {{"image\\batch_18.png", "Batch"}, {"image\\index_18.png", "Index"}};
    for (int i = 0; i < 2; i++) {
        CTbImage icon;
        CTbPngFile png;
        const BOOL loaded = png._LoadFile(_ModulePath(items[i].image), &icon, 0);
        const std::string caption = ini.GetString("ToolBar", items[i].key, "", 1);
        // A missing picture gives an item without an icon. The indexes 0 and 1 are the ones
        // OnSwitchMode tells apart.
        m_swMode.InsertItem(i, caption.c_str(), caption.c_str(), loaded ? &icon : nullptr);
    }
    m_swMode.SendMessage(WM_SETFONT, (WPARAM)Tembra::GetUIEngine()->m_fontBold12.GetSafeHandle(), TRUE);
    // Fixes the switch's width, which OnSize reads back to place the buttons after it.
    m_swMode.CalcFixSize(TRUE);
    m_swMode.SetTextColor(kToolbarText, FALSE);

    _SetupButton(m_btnHelp, "image\\help_16.png", "Help");
    _SetupButton(m_btnAbout, "image\\tembra_16.png", "About");
    _SetupButton(m_btnOnline, "image\\support_16.png", "Support");
}

void CPellucineDlg::OnSize(UINT nType, int cx, int cy)
{
    Tembra::CUDialog::OnSize(nType, cx, cy);
    CDialog* page = m_pPage.load();
    // WM_SIZE may come while no page is stored, or after OnDestroy took the page away.
    if (page && ::IsWindow(page->m_hWnd)) {
        CRect rc;
        GetClientRect(&rc);
        rc.top += kToolbarHeight;
        rc.DeflateRect(5, 5);
        page->MoveWindow(&rc, TRUE);
    }
    // The toolbar, left to right; every control keeps its width and takes the switch's height.
    if (!::IsWindow(m_swMode.m_hWnd)) return;
    CRect sw;
    m_swMode.GetWindowRect(&sw);
    ScreenToClient(&sw);
    const int height = sw.Height();
    m_swMode.MoveWindow(7, 3, sw.Width(), height, TRUE);
    // For example, a switch 200 pixels wide puts Help at x = 227. With Help 60 pixels wide, About
    // follows at 297.
    int left = 7 + sw.Width() + 20;
    Tembra::CUButton* const buttons[] = {&m_btnHelp, &m_btnAbout, &m_btnOnline};
    for (Tembra::CUButton* button : buttons) {
        if (!::IsWindow(button->m_hWnd)) continue;
        CRect rc;
        button->GetWindowRect(&rc);
        button->MoveWindow(left, 3, rc.Width(), height, TRUE);
        left += rc.Width() + 10;
    }
}

void CPellucineDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kMinTrackWidth;
    lpMMI->ptMinTrackSize.y = kMinTrackHeight;
    // The minimum sizes are filled in before the default handling runs.
    Default();
}

void CPellucineDlg::OnPaint()
{
    if (!IsIconic()) {
        // Only the minimized window is painted here. Otherwise the skinned base draws the window.
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    CRect rc;
    GetClientRect(&rc);
    // The icon is centred, rounding up. For example, a 36-pixel client and a 32-pixel icon give x
    // = (36 − 32 + 1) / 2 = 2.
    const int x = (rc.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CPellucineDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

BOOL CPellucineDlg::OnEraseBkgnd(CDC* pDC)
{
    // The base class erases through _ExcludeAllChildWndRect's clipping of the dc.
    _ExcludeAllChildWndRect(pDC);
    return Tembra::CUDialog::OnEraseBkgnd(pDC);
}

void CPellucineDlg::OnClose()
{
    // While an Apply runs the page is disabled, and the program does not end under it.
    CDialog* page = m_pPage.load();
    // Close is ignored while the page is disabled.
    if (page && ::IsWindow(page->m_hWnd) && !page->IsWindowEnabled()) return;
    Default();
    // Ends the modal loop through CDialog's own OnOK, so InitInstance's DoModal returns and the
    // worker is stopped.
    CDialog::OnOK();
}

void CPellucineDlg::OnDestroy()
{
    CWnd::OnDestroy();
    // Exchanging m_pPage for null deletes the page once. Any later OnSize or OnDropFiles then
    // finds no page.
    if (CDialog* page = m_pPage.exchange(nullptr)) {
        page->DestroyWindow();
        delete page;
    }
}

void CPellucineDlg::OnDropFiles(HDROP hDropInfo)
{
    // The page opens the first file and releases the drop. A busy page (an Apply reads its photograph) gets
    // nothing, and the drop is released here.
    CDialog* page = m_pPage.load();
    // A page that is missing, gone or disabled does not receive the drop, and DragFinish releases
    // it here instead.
    if (page && ::IsWindow(page->m_hWnd) && page->IsWindowEnabled())
        page->SendMessage(WM_DROPFILES, (WPARAM)hDropInfo, 0);
    else ::DragFinish(hDropInfo);
    Default();
}

BOOL CPellucineDlg::OnHelpInfo(HELPINFO*)
{
    OnHelp();
    return TRUE;
}

void CPellucineDlg::OnHelp()
{
    // HelpDoc is relative to the module folder, and each "{language}" in it becomes the language
    // code.
    CString path = _ModulePath(m_pApp->m_ini.GetString("Software", "HelpDoc").c_str());
    path.Replace("{language}", m_pApp->m_strLangCode);
    std::string title, extension;
    SplitFileExt(title, extension, path, '\\');
    // A "chm" extension opens in HtmlHelpShim over the desktop window. Any other document goes to
    // OpenDocument.
    const BOOL opened = CompareText(extension.c_str(), "chm", 1) == 0
                            ? HtmlHelpShim(::GetDesktopWindow(), path, 0, 0) != nullptr
                            : OpenDocument(m_hWnd, path);
    if (!opened) _ShowOpenFailure("OpenHelpFail", path);
}

void CPellucineDlg::OnOnline()
{
    const CString address = m_pApp->GetLink("Pellucine");
    if (!OpenWebAddress(m_hWnd, address)) _ShowOpenFailure("OpenLinkFail", address);
}

// Without it the user would see nothing at all happen.
void CPellucineDlg::_ShowOpenFailure(const char* key, const CString& target)
{
    // The message's text, a colon, a line break, then the path or address that failed.
    const CString text = CString(m_pApp->m_ini.GetString("Message", key).c_str()) + ": \r\n" + target;
    UserMessageBox(m_hWnd, text, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
}

void CPellucineDlg::OnSwitchMode()
{
    // Item 0 runs the batch dialog and item 1 the index dialog, in the order _SetupToolbar
    // inserted them.
    switch (m_swMode.GetCurSel()) {
    case 0: {
        CDlgBatch dlg(nullptr);
        dlg.DoModal();
        break;
    }
    case 1: {
        CDlgIndex dlg(nullptr);
        dlg.DoModal();
        break;
    }
    default: break;
    }
    m_swMode.SetCurSel(-1, TRUE);  // no item stays selected
}

void CPellucineDlg::OnAbout()
{
    CDlgAbout dlg(nullptr);
    // Modal, so the main dialog waits until the About box closes.
    dlg.DoModal();
}
