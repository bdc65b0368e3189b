// DlgAbout.cpp - the About dialog: its pictures and texts, and the two web pages it opens.
#include "DlgAbout.h"

#include "FitDialogToDpi.h"
#include "PellucineApp.h"
#include "Resource.h"
#include "Sarnet.h"
#include "TbImage.h"
#include "TbPngFile.h"
#include "UIEngine.h"
#include "UserShell.h"

BEGIN_MESSAGE_MAP(CDlgAbout, Tembra::CUDialog)
    ON_BN_CLICKED(IDC_ABOUT_UPDATE, OnUpdate)
    ON_BN_CLICKED(IDC_ABOUT_HOMEPAGE, OnHomePage)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDlgAbout::CDlgAbout(CWnd* parent) : Tembra::CUDialog(IDD_ABOUT, parent) {}

// DDX_Control subclasses each dialog item into its skinned member, after the base exchange has
// run; every member used in OnInitDialog must be bound here first.
CDlgAbout::~CDlgAbout() {}

void CDlgAbout::DoDataExchange(CDataExchange* pDX)
{
    Tembra::CUDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_TITLE, m_stTitle);
    DDX_Control(pDX, IDC_ABOUT_UPDATE, m_btnUpdate);
    DDX_Control(pDX, IDC_ABOUT_HOMEPAGE, m_btnHomePage);
    DDX_Control(pDX, IDC_ABOUT_LEGAL, m_btnLegal);
    DDX_Control(pDX, IDC_ABOUT_INFO, m_edInfo);
    DDX_Control(pDX, IDC_ABOUT_VERSION, m_stVersion);
    DDX_Control(pDX, IDC_ABOUT_LOGO, m_stLogo);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CDlgAbout::OnInitDialog()
{
    Tembra::CUDialog::OnInitDialog();
    // The dialog is fitted to the screen's DPI first, so the loop at the end sets the heights of
    // OK, Home Page and Update to kButtonHeight after any scaling.
    FitDialogToDpi(this);
    const CPellucineApp* app = GetPellucineApp();
    // Each text is read from section "DlgAbout" of the language file and converted from
    // std::string to CString; app is a pointer captured by value.
    auto text = [app](const char* key) { return CString(app->m_ini.GetString("DlgAbout", key).c_str()); };
    const Tembra::CUIEngine* engine = Tembra::GetUIEngine();
    SetWindowText(text("DlgTitle"));

    // Logo and title: one picture file object serves both. A missing picture leaves its static empty.
    CTbPngFile png;
    // The title statics show only their picture, so their text is emptied; a failed Load skips
    // SetIcon and leaves the static blank.
    if (png.Load(app->m_strModuleFolder + "image\\tembralogo.png", 0)) m_stLogo.SetIcon(png.GetImage());
    m_stLogo.SetText("");
    m_stLogo.FixSize(TRUE);
    if (png.Load(app->m_strModuleFolder + "image\\pl_240.png", 0)) m_stTitle.SetIcon(png.GetImage());
    m_stTitle.SetText("");

    m_stVersion.SetText(text("ProfessionalVersion"));
    m_stVersion.SetTextShadow(TRUE, 0xFFFFFF);
    m_stVersion.SetTextColor(0x333333);
    m_stVersion.SendMessage(WM_SETFONT, (WPARAM)engine->m_fontBold12.GetSafeHandle(), TRUE);

    // The legal line is an image button used only as a styled text line, so it has no entry in the
    // message map.
    m_btnLegal.SetText(text("Copyright"), "", FALSE);
    m_btnLegal.SetTextColor(0x666666, 0x666666, 0x666666, (COLORREF)-1, TRUE);
    m_btnLegal.SendMessage(WM_SETFONT, (WPARAM)engine->m_fontBold11.GetSafeHandle(), TRUE);
    m_btnLegal.CalcFixSize(9, TRUE);

    m_btnOK.SetText(text("Ok"), "", FALSE);
    m_btnOK.SetType(4, 0, TRUE);  // Mac Aqua
    m_btnHomePage.SetText(text("Homepage"), "", FALSE);
    m_btnHomePage.SetType(4, 0, TRUE);
    m_btnHomePage.SendMessage(WM_SETFONT, (WPARAM)engine->m_fontBold12.GetSafeHandle(), TRUE);
    m_btnHomePage.SetTextColor(0xFF0000, 0xFF0000, 0x800000, (COLORREF)-1, TRUE);  // blue, like a link
    m_btnUpdate.SetText(text("Support"), "", FALSE);
    m_btnUpdate.SetType(4, 0, TRUE);

    m_edInfo.SetTextColor(0x333333, TRUE);
    m_edInfo.SetText(text("Adv"));

    // Each button keeps its fitted position and width; only its height is replaced, after
    // converting its screen rectangle to client coordinates.
    Tembra::CUButton* const buttons[] = {&m_btnOK, &m_btnUpdate, &m_btnHomePage};
    for (Tembra::CUButton* button : buttons) {
        CRect rc;
        button->GetWindowRect(&rc);
        ScreenToClient(&rc);
        button->MoveWindow(rc.left, rc.top, rc.Width(), kButtonHeight, TRUE);
    }
    return TRUE;
}

void CDlgAbout::OnHomePage()
{
    // Home Page opens the link named "Homepage"; the Update button below opens the one named
    // "Pellucine".
    OpenWebAddress(m_hWnd, GetPellucineApp()->GetLink("Homepage"));
}

void CDlgAbout::OnUpdate()
{
    OpenWebAddress(m_hWnd, GetPellucineApp()->GetLink("Pellucine"));
}

BOOL CDlgAbout::OnEraseBkgnd(CDC* pDC)
{
    // Outside Windows 98, the children's rectangles are first passed to _ExcludeAllChildWndRect on
    // pDC, then the base class erases the background.
    if (!Tembra::IsWin98()) _ExcludeAllChildWndRect(pDC);
    return Tembra::CUDialog::OnEraseBkgnd(pDC);
}
