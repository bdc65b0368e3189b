// MfcAppTest.cpp - a program built the MFC way (a global CWinApp-derived object, WinMain from AfxliteMain) that
// checks the start-up: the application object is known, the instance and names are set, the common controls
// and OLE are ready; a main dialog closed from its own OnInitDialog through AfxGetMainWnd ends DoModal, and
// m_pMainWnd is cleared when its window goes; a dialog opened with no parent is owned by the main window. The exit code
// is ExitInstance's result: 0 when every check held.
#include "afxwin.h"
#include <stdio.h>

namespace {

int g_failures = 0;

void Check(bool ok, const char* what)
{
    if (!ok) {
        g_failures++;
        fprintf(stderr, "check failed: %s\n", what);
    }
}

struct DialogTemplate
{
    DLGTEMPLATE dlg;
    WORD menu, windowClass, title;
};

// Opened with no parent from inside the main dialog: owned by the main dialog, which is disabled meanwhile.
class CNestedDlg : public CDialog
{
public:
    explicit CNestedDlg(HWND hMain) : m_hMain(hMain) { InitModalIndirect(&s_template.dlg); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        Check(::GetWindow(m_hWnd, GW_OWNER) == m_hMain, "a dialog without a parent is owned by the main window");
        Check(!::IsWindowEnabled(m_hMain), "the owner is disabled while the nested dialog runs");
        EndDialog(IDOK);
        return TRUE;
    }

private:
    HWND m_hMain;
    static const DialogTemplate s_template;
};

const DialogTemplate CNestedDlg::s_template = {{WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 80, 40}, 0, 0, 0};

class CClosingDlg : public CDialog
{
public:
    CClosingDlg() { InitModalIndirect(&s_template.dlg); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        Check(AfxGetMainWnd() == this, "the dialog is the main window");
        CNestedDlg nested(m_hWnd);
        Check(nested.DoModal() == IDOK, "the nested dialog ends");
        Check(IsWindowEnabled(), "the main dialog is enabled again");
        AfxGetMainWnd()->PostMessage(WM_CLOSE);  // closes through DefDlgProc: WM_COMMAND IDCANCEL
        SetTimer(1, 10000, nullptr);             // a failing run still ends
        return TRUE;
    }

protected:
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }
    DECLARE_MESSAGE_MAP()

private:
    static const DialogTemplate s_template;
};

const DialogTemplate CClosingDlg::s_template = {{WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 0, 100, 50}, 0, 0, 0};

BEGIN_MESSAGE_MAP(CClosingDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("Afxlite application test") {}
    BOOL InitInstance() override
    {
        Check(AfxGetApp() == this, "AfxGetApp");
        Check(m_hInstance == GetModuleHandleA(nullptr), "m_hInstance");
        Check(lstrcmpA(AfxGetAppName(), "Afxlite application test") == 0, "the application name");
        Check(m_pszExeName && lstrcmpiA(m_pszExeName, "mfc_app_test") == 0, "the program name");
        WNDCLASSA wc;
        Check(GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc) != 0, "common controls registered");
        Check(CoInitialize(nullptr) == S_FALSE, "OLE already initialised");
        CoUninitialize();

        CClosingDlg dlg;
        m_pMainWnd = &dlg;
        Check(dlg.DoModal() == IDCANCEL, "WM_CLOSE ends the dialog with IDCANCEL");
        Check(m_pMainWnd == nullptr, "m_pMainWnd cleared when the main window went");
        return FALSE;  // ends the program through ExitInstance
    }
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return g_failures == 0 ? 0 : 1;
    }
};

CTestApp theApp;

}  // namespace
