// AfxApp.cpp - the application object and the program's main: AfxWinMain runs InitInstance, then Run or
// ExitInstance; start-up initialises the common controls and OLE. Also the command line, wait cursors,
// AfxMessageBox and the Afx* accessors.
#include "AfxState.h"
#include <ole2.h>
#include <string.h>

namespace {

// The first CWinApp constructed registers itself here and its destructor clears it; every Afx*
// accessor below reads it.
CWinApp* g_pApp = nullptr;
// True only when OleInitialize succeeded in AfxWinInit; AfxWinTerm calls OleUninitialize only in
// that case.
bool g_oleInitialized = false;

// Heap copy including the terminator, made with new[]; the CWinApp destructor releases these
// copies through its *Buf members with delete[].
char* CopyString(LPCSTR s)
{
    size_t n = strlen(s) + 1;
    char* p = new char[n];
    memcpy(p, s, n);
    return p;
}

// The program file's name without folder and extension.
void ExeBaseName(char* out, size_t cb)
{
    // Starts empty, so a failing GetModuleFileNameA yields an empty name rather than garbage.
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* name = path;
    // Walks by character with CharNextA, so a trail byte of a multibyte character is never
    // mistaken for a separator; name ends just after the last backslash or slash.
    for (const char* p = path; *p; p = ::CharNextA(p)) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    lstrcpynA(out, name, (int)cb);
    // Only the last dot is cut: "C:\\app\\Tool.v2.exe" gives "Tool.v2.exe" and then "Tool.v2".
    if (char* dot = strrchr(out, '.')) *dot = 0;
}

}  // namespace

bool AfxStartupInitializedOle()
{
    return g_oleInitialized;
}

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

CWinThread* AFXAPI AfxGetThread()
{
    AfxThreadState* st = AfxGetThreadState();
    // The thread state's own thread object wins; the application object is only the fallback, and
    // only on the thread that registered it.
    if (st->pThread) return st->pThread;
    if (g_pApp && g_pApp->m_nThreadID == ::GetCurrentThreadId()) return g_pApp;
    return nullptr;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    // A thread without a main window of its own falls back to the application's main window.
    if (pThread && pThread->m_pMainWnd) return pThread->m_pMainWnd;
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    // Before AfxWinInit stores the instance, the handle of the program's module is returned
    // instead.
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

LPCSTR AFXAPI AfxGetAppName()
{
    if (g_pApp && g_pApp->m_pszAppName) return g_pApp->m_pszAppName;
    // Filled once, on the first call made without an application name, and returned unchanged
    // afterwards.
    static char name[MAX_PATH] = "";
    if (!name[0]) ExeBaseName(name, sizeof name);
    return name;
}

void AFXAPI AfxEnableControlContainer() {}

// --- CCommandLineInfo ---------------------------------------------------------------------------------------------
CCommandLineInfo::CCommandLineInfo()
    : m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE), m_nShellCommand(FileNew)
{
}

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL)
{
    // Only the first non-flag parameter is taken, and it switches the command from FileNew to
    // FileOpen; flags and any later file names are ignored.
    if (!bFlag && m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

// --- CWinApp ---------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_hInstance(nullptr), m_hPrevInstance(nullptr), m_lpCmdLine(nullptr), m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(nullptr), m_pszExeName(nullptr), m_nWaitCursorCount(0), m_hcurWaitCursorRestore(nullptr),
      m_pszAppNameBuf(nullptr), m_pszExeNameBuf(nullptr)
{
    // The copy is owned through m_pszAppNameBuf and freed by the destructor.
    if (lpszAppName) m_pszAppName = m_pszAppNameBuf = CopyString(lpszAppName);
    // The application object is the main thread's thread object; there is one per process.
    if (!g_pApp) {
        // Only the first application object registers; any later one gets neither thread id nor
        // handle here and leaves g_pApp as it is.
        g_pApp = this;
        m_nThreadID = ::GetCurrentThreadId();
        m_hThread = ::GetCurrentThread();
        AfxGetThreadState()->pThread = this;
    }
    m_bAutoDelete = FALSE;
}

CWinApp::~CWinApp()
{
    // Only the registered object clears the globals, so destroying a second CWinApp leaves the
    // first in place.
    if (g_pApp == this) {
        g_pApp = nullptr;
        AfxThreadState* st = AfxGetThreadState();
        if (st->pThread == this) st->pThread = nullptr;
    }
    m_hThread = nullptr;  // the pseudo handle of the main thread is not closed
    // m_pszAppName may point at m_pszExeName instead of its own buffer; only the two *Buf members
    // are owned, so nothing is deleted twice.
    delete[] m_pszAppNameBuf;
    delete[] m_pszExeNameBuf;
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // The code WM_QUIT carried when the loop ended on it; 0 otherwise (a dialog-based program).
    return m_msgCur.message == WM_QUIT ? (int)m_msgCur.wParam : 0;
}

int CWinApp::Run()
{
    // PostQuitMessage leaves WM_QUIT with code 0 in this thread's queue, so a program whose
    // InitInstance created no main window gets that code back from the loop.
    if (!m_pMainWnd) ::PostQuitMessage(0);  // nothing to run
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

void CWinApp::ReportException(LPCSTR lpszText, const MSG*)
{
    AfxMessageBox(lpszText, MB_OK | MB_ICONERROR);  // owned by the window the user is working in
}

void CWinApp::DoWaitCursor(int nCode)
{
    // Begin/end calls nest through m_nWaitCursorCount: positive nCode begins, negative ends, zero
    // re-shows the wait cursor while one is outstanding.
    HCURSOR hWait = ::LoadCursorA(nullptr, IDC_WAIT);
    if (nCode > 0) {
        // Only the 0 to 1 step remembers the cursor that was showing; nested begins just set the
        // wait cursor again.
        if (InterlockedIncrement(reinterpret_cast<LONG*>(&m_nWaitCursorCount)) == 1)
            m_hcurWaitCursorRestore = ::SetCursor(hWait);
        else ::SetCursor(hWait);
    } else if (nCode < 0) {
        // An end without a matching begin is ignored; the cursor is restored only when the count
        // returns to 0, e.g. begin, begin, end keeps the wait cursor, and the second end restores
        // it.
        if (m_nWaitCursorCount > 0 && InterlockedDecrement(reinterpret_cast<LONG*>(&m_nWaitCursorCount)) == 0)
            ::SetCursor(m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore : ::LoadCursorA(nullptr, IDC_ARROW));
    } else if (m_nWaitCursorCount > 0) {
        ::SetCursor(hWait);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    int argc = 0;
    // argv[0] is the program itself, so parameters are read from index 1; when the split fails
    // rCmdInfo is left as it was.
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv) return;
    for (int i = 1; i < argc; i++) {
        CString param(argv[i]);
        LPCSTR psz = param;
        // A leading '-' or '/' marks a flag and is stripped before ParseParam; the third argument
        // tells whether this is the last parameter.
        BOOL bFlag = psz[0] == '-' || psz[0] == '/';
        if (bFlag) psz++;
        rCmdInfo.ParseParam(psz, bFlag, i == argc - 1);
    }
    ::LocalFree(argv);
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const
{
    // The module holding the named icon group is looked up first, so icons may come from any
    // module AfxFindResourceHandle searches.
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const
{
    return ::LoadCursorA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

// --- Wait cursors on any command target --------------------------------------------------------------------------
void CCmdTarget::BeginWaitCursor()
{
    // Without an application object the cursor is set directly and nothing is counted, so nested
    // begins and ends do not pair up.
    if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(1);
    else ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(-1);
    else ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(0);
}

CWaitCursor::CWaitCursor()
{
    // A temporary command target only reaches the application's counting; constructor and
    // destructor pair one begin with one end for the object's scope.
    CCmdTarget().BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    CCmdTarget().EndWaitCursor();
}

void CWaitCursor::Restore()
{
    CCmdTarget().RestoreWaitCursor();
}

// --- Start and end ---------------------------------------------------------------------------------------------------
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    // The WinMain arguments go into the application object only if one exists; the control and OLE
    // start-up below runs either way.
    if (CWinApp* pApp = g_pApp) {
        pApp->m_hInstance = hInstance;
        pApp->m_hPrevInstance = hPrevInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->m_nThreadID = ::GetCurrentThreadId();
        AfxGetThreadState()->pThread = pApp;

        char exe[MAX_PATH];
        ExeBaseName(exe, sizeof exe);
        // Any earlier copy is freed before the new one, so a second call does not leak.
        delete[] pApp->m_pszExeNameBuf;
        pApp->m_pszExeName = pApp->m_pszExeNameBuf = CopyString(exe);
        // Name order: the constructor's argument, else a non-empty AFX_IDS_APP_TITLE string, else
        // the program's base name, shared with m_pszExeName rather than copied.
        if (!pApp->m_pszAppName) {
            CString title;
            if (title.LoadString(AFX_IDS_APP_TITLE) && !title.IsEmpty())
                pApp->m_pszAppName = pApp->m_pszAppNameBuf = CopyString(title);
            else pApp->m_pszAppName = pApp->m_pszExeName;
        }
    }

    // Every control class the dialogs may name, before the first template is created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                                ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES |
                                                ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    // OLE for the clipboard data objects and the shell's folder dialog.
    g_oleInitialized = SUCCEEDED(::OleInitialize(nullptr));
    // TRUE even when OLE failed; AfxStartupInitializedOle tells callers whether it is available.
    return TRUE;
}

void AFXAPI AfxWinTerm()
{
    AfxDeleteTempMaps();
    AfxSocketTerm();
    if (g_oleInitialized) ::OleUninitialize();
    g_oleInitialized = false;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    // The application object must exist before this runs, or the program ends with -1 after a
    // message box.
    CWinApp* pApp = AfxGetApp();
    if (!pApp) {
        ::MessageBoxA(nullptr, "The program has no application object.", AfxGetAppName(), MB_OK | MB_ICONERROR);
        return -1;
    }
    // Stays -1 when start-up fails or the boundary catches an exception.
    int nReturnCode = -1;
    AfxCallAtBoundary({"The program failed to start.", "The program stopped on an unknown exception."}, nullptr, [&] {
        if (AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) && pApp->InitApplication()) {
            // When InitInstance returns FALSE the program never enters the message loop, and
            // ExitInstance's result becomes the exit code.
            if (!pApp->InitInstance()) nReturnCode = pApp->ExitInstance();  // a dialog-based program ends here
            else nReturnCode = pApp->Run();
        }
    });
    // Runs after the boundary in every case, so OLE and the temporary maps are released even after
    // a caught exception.
    AfxWinTerm();
    return nReturnCode;
}

// --- Message boxes ---------------------------------------------------------------------------------------------------
int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT)
{
    // Owned like a modal dialog with no parent: the main window's last active popup.
    HWND hOwner = AfxHwnd(CWnd::GetSafeOwner(nullptr));
    // A hidden owner is dropped so the box is not tied to a window the user cannot see.
    if (hOwner && !::IsWindowVisible(hOwner)) hOwner = nullptr;
    // A null text shows as an empty box; the caption is always the application name.
    return ::MessageBoxA(hOwner, lpszText ? lpszText : "", AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}
