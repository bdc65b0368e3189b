// PellucineApp.h - CPellucineApp: the program's application object and its shared state. InitInstance loads
// the system data and language files into one settings table, starts the UI engine, the EXIF library,
// sockets and the worker thread (notice check, page hand-over), runs the main dialog modally and stops the
// worker; the program then ends after ExitInstance.
#pragma once
#include <afxwin.h>

#include <atomic>

#include "NoticeStop.h"
#include "TbIniFile.h"

class CNoticeCheck;

// Thread message from the main dialog to the worker: wParam the main dialog, lParam its single-image page.
#define UM_SETMAINPAGE (WM_USER + 10)

class CPellucineApp : public CWinApp
{
public:
    CPellucineApp();
    ~CPellucineApp() override;

    // The whole run: start-up, the main dialog, the worker's stop. Always FALSE (a dialog program).
    BOOL InitInstance() override;
    // Waits briefly for the worker, ends the EXIF library; the base class's result, or 1 after a failed start.
    int ExitInstance() override;

    // Module path and folder, the settings table (system data, then the language file), name, version,
    // edition and language code. 1 on success.
    BOOL LoadSystemData();
    // Starts the EXIF library with its tag database (the key from the system data): 1 when it started. The
    // program runs on without the database when it does not.
    int StartExifLibrary();
    // One notice exchange (worker thread only): 1 when it is done for this run.
    BOOL CheckUpgrade();
    // The notice exchange as the settings describe it.
    void MakeNoticeCheck(CNoticeCheck& check) const;
    // "Link"/key with every "{folder}" replaced by "Link"/"MainFolder".
    CString GetLink(const char* key) const;

    // The worker thread: its stop event and the thread, whose message queue exists when this returns. FALSE
    // when either cannot be made.
    BOOL StartWorker();
    // Sets the stop event, ends a notice exchange under way, declines a notice box the worker shows and waits
    // until the worker has ended (answering the messages other threads send to this one meanwhile).
    void StopWorker();

    // An exception that a window procedure or thread stopped: its text in the program's message box.
    void ReportException(LPCSTR lpszText, const MSG* pMsg) override;

    // A language code that may become part of a file name: 1 to 16 letters, digits and hyphens.
    static BOOL IsUsableLanguageCode(const char* code);

    std::atomic<CWinThread*> m_pWorkerThread;  // NULL before the start and once the worker has ended
    HANDLE m_hStopEvent;                       // the worker's stop event (auto-reset)
    CTbIniFile m_ini;                          // system data and language file merged
    CString m_strModulePath;
    CString m_strModuleFolder;  // ends with a backslash
    CString m_strName;
    CString m_strVersion;
    CString m_strEdition;
    CString m_strLangCode;

    DWORD m_dwWorkerWait;                     // milliseconds the worker waits before it counts a time-out (10,000)
    std::atomic<unsigned> m_nWorkerTimeouts;  // the worker's time-outs, each counted after the check it brought
    WORD m_nNoticePort;                       // the notice server's port (80)
    DWORD m_dwNoticeTimeout;                  // the notice exchange's time limit for each of its steps (10,000 ms)

private:
    static UINT _WorkerThreadProc(LPVOID param);
    // The registry's language choice, or "" when there is none that may be used.
    static CString _RegistryLanguage(const char* subKey);
    BOOL _StartupFailed(const char* message);

    HANDLE m_hWorkerThread;    // the worker's thread handle, kept for the stop's wait
    DWORD m_dwWorkerThreadId;  // whose notice boxes the stop declines
    CNoticeStop m_noticeStop;  // ends the worker's notice exchange from the stopping thread
    BOOL m_bStartupFailed;
};

// The program's one application object.
CPellucineApp* GetPellucineApp();
