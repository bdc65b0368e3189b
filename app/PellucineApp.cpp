// PellucineApp.cpp - start-up and shut-down of the program, the worker thread with its notice check and
// page hand-over, and the settings the other windows read.
#include "PellucineApp.h"

#include <afxsock.h>
#include <objbase.h>
#include <string.h>

#include <string>

#include "CameraRaw.h"
#include "NoticeCheck.h"
#include "PellucineDlg.h"
#include "ProgramData.h"
#include "Resource.h"
#include "Sarnet.h"
#include "Tagwell.h"
#include "TbLayout.h"
#include "TbUtil.h"
#include "ToolsText.h"
#include "UIEngine.h"
#include "UserShell.h"

namespace {

// The key of the system data file; the build enciphers the shipped "Pellucine.dat" with the same setting.
const BYTE kSystemDataKey[16] = {PL_SYSTEM_DATA_KEY};

// ExitInstance's wait for a worker that is still there (StopWorker has waited for it to its end).
const DWORD kExitWait = 1000;

// The worker runs a notice check at its first time-out and then at every 30th while none has succeeded.
const unsigned kTimeoutsPerCheck = 30;

// How often the stop looks for a notice box on the worker while it waits for the worker's end (a box may come
// up just after the stop was raised).
const DWORD kNoticeBoxLook = 50;

// A notice box of the worker (a dialog box, top-level on its thread) is answered as declining it: No to the
// offer of the product page, OK to a plain notice (the buttons it shows; a system may keep the others hidden).
// Posted, so that the box ends in its own thread.
BOOL CALLBACK DeclineNoticeBox(HWND wnd, LPARAM)
{
    char cls[16] = "";
    if (!GetClassNameA(wnd, cls, sizeof cls) || strcmp(cls, "#32770") != 0) return TRUE;
    for (int id : {IDCANCEL, IDNO, IDOK}) {
        const HWND button = GetDlgItem(wnd, id);
        if (button && IsWindowVisible(button)) {
            PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
            break;
        }
    }
    return TRUE;
}

CString Text(const CTbIniFile& ini, const char* section, const char* key)
{
    return ini.GetString(section, key).c_str();
}

}  // namespace

CPellucineApp* GetPellucineApp()
{
    return static_cast<CPellucineApp*>(AfxGetApp());
}

CPellucineApp::CPellucineApp()
    : m_pWorkerThread(nullptr), m_hStopEvent(nullptr), m_dwWorkerWait(10000), m_nWorkerTimeouts(0), m_nNoticePort(80),
      m_dwNoticeTimeout(10000), m_hWorkerThread(nullptr), m_dwWorkerThreadId(0), m_bStartupFailed(FALSE)
{
}

CPellucineApp::~CPellucineApp()
{
    // Only a worker that has ended gives up its handles; one still running keeps what it waits on.
    if (!m_pWorkerThread.load()) {
        if (m_hStopEvent) CloseHandle(m_hStopEvent);
        if (m_hWorkerThread) CloseHandle(m_hWorkerThread);
    }
}

BOOL CPellucineApp::_StartupFailed(const char* message)
{
    m_bStartupFailed = TRUE;
    UserMessageBox(nullptr, message, AfxGetAppName(), MB_OK);
    return FALSE;
}

void CPellucineApp::ReportException(LPCSTR lpszText, const MSG*)
{
    // Over the window the user is working in (a dialog the main window opened, say), not behind it.
    UserMessageBox(nullptr, lpszText, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
}

BOOL CPellucineApp::InitInstance()
{
    // The three modules share image objects, so they must agree on the image core's layout.
    if (!TbCheckLayout(Tembra::SarnetCoreLayout()) || !TbCheckLayout(Tembra::TagwellCoreLayout()))
        return _StartupFailed("The program's modules do not match. Please reinstall Pellucine.");
    CameraRaw_Register();  // the image core opens camera raw files through the decoder from now on
    if (!LoadSystemData()) return _StartupFailed("Initialize System Data Failed.");
    if (!Tembra::GetUIEngine()->Initialize(m_strLangCode)) return _StartupFailed("Initialize UIEngine Failed.");

    StartExifLibrary();

    if (!AfxSocketInit()) {
        CString text;
        text.LoadString(IDS_SOCKETS_INIT_FAILED);
        return _StartupFailed(text);
    }
    AfxEnableControlContainer();
    Enable3dControls();
    if (!StartWorker()) return _StartupFailed("Initialize Data Failed.");

    {
        CPellucineDlg dlg(nullptr);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        StopWorker();
    }
    m_pMainWnd = nullptr;
    return FALSE;
}

int CPellucineApp::ExitInstance()
{
    if (m_pWorkerThread.load() && m_hWorkerThread) WaitForSingleObject(m_hWorkerThread, kExitWait);
    Tembra::ExifUnInitialize();
    const int result = CWinApp::ExitInstance();
    return m_bStartupFailed ? 1 : result;
}

BOOL CPellucineApp::IsUsableLanguageCode(const char* code)
{
    if (!code) return FALSE;
    const size_t length = strlen(code);
    if (length < 1 || length > 16) return FALSE;
    for (size_t i = 0; i < length; i++) {
        const char c = code[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return FALSE;
    }
    return TRUE;
}

CString CPellucineApp::_RegistryLanguage(const char* subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return "";
    char value[1024] = {};
    DWORD type = 0, size = sizeof value - 1;  // the last byte stays the terminator
    const LONG rc = RegQueryValueExA(key, "Language", nullptr, &type, (BYTE*)value, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ || !IsUsableLanguageCode(value)) return "";
    return value;
}

int CPellucineApp::StartExifLibrary()
{
    BYTE exifKey[16];
    GetExifDataKey(m_ini, exifKey);
    return Tembra::ExifInitialize(exifKey, m_strLangCode);
}

BOOL CPellucineApp::LoadSystemData()
{
    char path[2048];
    const DWORD n = GetModuleFileNameA(m_hInstance, path, sizeof path);
    if (n == 0 || n >= sizeof path) return FALSE;
    std::string folder, file;
    SplitPath(folder, file, path, '\\');
    m_strModulePath = path;
    m_strModuleFolder = folder.c_str();
    SetToolsFolder(folder.c_str());

    if (!LoadSystemDataFile(m_ini, folder, kSystemDataKey)) return FALSE;
    m_strName = Text(m_ini, "Software", "Name");
    m_strVersion = Text(m_ini, "Software", "Version");
    m_strEdition = Text(m_ini, "Software", "Edition");

    m_strLangCode = _RegistryLanguage(m_ini.GetString("RegTab", "SubKey").c_str());
    if (m_strLangCode.IsEmpty()) m_strLangCode = "en-US";
    if (!MergeLanguageFile(m_ini, folder, (const char*)m_strLangCode)) return FALSE;
    m_strLangCode = Text(m_ini, "Language", "Code");
    SetToolsTextTable(&m_ini);  // the tool dialogs and lists read their texts from the same table

    return !m_strName.IsEmpty() && !m_strVersion.IsEmpty() && !m_strEdition.IsEmpty() &&
           IsUsableLanguageCode(m_strLangCode);
}

CString CPellucineApp::GetLink(const char* key) const
{
    CString link = Text(m_ini, "Link", key);
    link.Replace("{folder}", Text(m_ini, "Link", "MainFolder"));
    return link;
}

void CPellucineApp::MakeNoticeCheck(CNoticeCheck& check) const
{
    check.m_strServer = Text(m_ini, "Upgrade", "Server");
    check.m_strObject = Text(m_ini, "Upgrade", "Request");
    check.m_strBody = CNoticeCheck::FillBody(m_ini.GetString("Upgrade", "Data").c_str(), m_strName, m_strVersion,
                                             m_strEdition, m_strLangCode);
    check.m_strAgent = m_strName;
    check.m_strProductLink = GetLink("Pellucine");
    check.m_strCaption = m_strName;
    check.m_nPort = m_nNoticePort;
    check.m_dwTimeout = m_dwNoticeTimeout;
}

BOOL CPellucineApp::CheckUpgrade()
{
    CNoticeCheck check;
    MakeNoticeCheck(check);
    check.m_pStop = &m_noticeStop;
    return check.Run();
}

BOOL CPellucineApp::StartWorker()
{
    m_hStopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!m_hStopEvent) return FALSE;
    m_noticeStop.Reset();
    m_nWorkerTimeouts = 0;
    // The thread's queue exists when this returns, and the thread ends only after the stop event is set.
    CWinThread* thread = AfxBeginThread(&_WorkerThreadProc, this, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
    if (!thread) {
        CloseHandle(m_hStopEvent);
        m_hStopEvent = nullptr;
        return FALSE;
    }
    // The thread object deletes itself (and closes its handle) when the thread ends: keep a handle of our own.
    DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &m_hWorkerThread, SYNCHRONIZE, FALSE,
                    0);
    m_dwWorkerThreadId = thread->m_nThreadID;
    m_pWorkerThread = thread;
    return TRUE;
}

void CPellucineApp::StopWorker()
{
    if (!m_hStopEvent) return;
    SetEvent(m_hStopEvent);
    // A notice exchange under way ends at once, whatever step it is in: the program never goes on tearing down
    // what the worker may still use.
    m_noticeStop.Stop();
    // The worker never sends to this thread, but a notice box it shows may (its activation): sent messages are
    // answered while it is waited for, to its end. A notice box open on the worker (or coming up) is declined,
    // so that the program does not outlive its window until the user answers it.
    if (m_hWorkerThread) {
        for (;;) {
            EnumThreadWindows(m_dwWorkerThreadId, &DeclineNoticeBox, 0);
            const DWORD wake = MsgWaitForMultipleObjectsEx(1, &m_hWorkerThread, kNoticeBoxLook, QS_SENDMESSAGE, 0);
            if (wake == WAIT_OBJECT_0 + 1) {
                MSG msg;
                PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            } else if (wake != WAIT_TIMEOUT) {
                break;  // the worker has ended (or the wait cannot go on)
            }
        }
        CloseHandle(m_hWorkerThread);
        m_hWorkerThread = nullptr;
    }
    while (m_pWorkerThread.load()) Sleep(10);  // its last act, also without a handle to wait on
    CloseHandle(m_hStopEvent);
    m_hStopEvent = nullptr;
}

UINT CPellucineApp::_WorkerThreadProc(LPVOID param)
{
    CPellucineApp* app = static_cast<CPellucineApp*>(param);
    const HANDLE stop = app->m_hStopEvent;
    // The shell opens the product page from here.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BOOL noticeDone = FALSE;
    for (;;) {
        // MWMO_INPUTAVAILABLE: messages already in the queue wake the wait too.
        const DWORD wake = MsgWaitForMultipleObjectsEx(1, &stop, app->m_dwWorkerWait, QS_POSTMESSAGE | QS_SENDMESSAGE,
                                                       MWMO_INPUTAVAILABLE);
        if (wake == WAIT_TIMEOUT) {
            if (!noticeDone && app->m_nWorkerTimeouts.load() % kTimeoutsPerCheck == 0) noticeDone = app->CheckUpgrade();
            app->m_nWorkerTimeouts++;
        } else if (wake == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // Thread messages are not dispatched; all but the page hand-over are dropped.
                if (msg.message == UM_SETMAINPAGE && msg.wParam)
                    reinterpret_cast<CPellucineDlg*>(msg.wParam)->TakePage(reinterpret_cast<CDialog*>(msg.lParam));
            }
        } else {
            break;  // the stop event (or a wait that cannot go on)
        }
    }
    if (SUCCEEDED(com)) CoUninitialize();
    app->m_pWorkerThread = nullptr;  // the last act: the user-interface thread waits for it
    return 0;
}
