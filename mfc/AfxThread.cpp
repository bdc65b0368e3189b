// AfxThread.cpp - CWinThread and AfxBeginThread: worker and user-interface threads, each with a message queue
// made before the creator goes on, the thread's message loop with idle clean-up, thread-message maps, and
// the exception boundary at the thread's entry.
#include "AfxState.h"

// Map entries store every handler as one pointer type and are cast back to the type they were made from.
#pragma GCC diagnostic ignored "-Wcast-function-type"
#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread()
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(TRUE), m_hThread(nullptr), m_nThreadID(0), m_msgCur(),
      m_pfnThreadProc(nullptr), m_pThreadParams(nullptr), m_hReady(nullptr)
{
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread()
{
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread()
{
    if (m_hThread) ::CloseHandle(m_hThread);
    if (m_hReady) ::CloseHandle(m_hReady);
    AfxThreadState* st = AfxGetThreadState();
    if (st->pThread == this) st->pThread = nullptr;
}

unsigned __stdcall AfxThreadEntry(void* pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    AfxGetThreadState()->pThread = pThread;
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue exists from here on
    if (HANDLE hReady = pThread->m_hReady) {
        pThread->m_hReady = nullptr;  // the creator owns and closes the event
        ::SetEvent(hReady);
    }

    UINT nResult = (UINT)-1;
    // Nothing thrown by the thread's code unwinds into the system's thread start.
    AfxCallAtBoundary({"A thread stopped on an exception.", "A thread stopped on an unknown exception."}, nullptr, [&] {
        if (pThread->m_pfnThreadProc) nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
        else if (pThread->InitInstance()) nResult = (UINT)pThread->Run();
        else nResult = (UINT)pThread->ExitInstance();
    });

    AfxGetThreadState()->pThread = nullptr;
    AfxFreeThreadState();
    pThread->Delete();
    return nResult;
}

BOOL CWinThread::StartThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs, int nPriority)
{
    if (m_hThread) return FALSE;
    bool suspended = (dwCreateFlags & CREATE_SUSPENDED) != 0;
    m_hReady = suspended ? nullptr : ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    unsigned id = 0;
    m_hThread = reinterpret_cast<HANDLE>(
        _beginthreadex(lpSecurityAttrs, nStackSize, &AfxThreadEntry, this, CREATE_SUSPENDED, &id));
    if (!m_hThread) {
        if (m_hReady) ::CloseHandle(m_hReady);
        m_hReady = nullptr;
        return FALSE;
    }
    m_nThreadID = id;
    if (nPriority != THREAD_PRIORITY_NORMAL) ::SetThreadPriority(m_hThread, nPriority);
    if (!suspended) {
        HANDLE hReady = m_hReady;
        ::ResumeThread(m_hThread);
        if (hReady) {
            ::WaitForSingleObject(hReady, INFINITE);
            // The thread may already have ended and deleted this object: use only the local copy.
            ::CloseHandle(hReady);
        }
    }
    return TRUE;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    return StartThread(dwCreateFlags, nStackSize, lpSecurityAttrs, THREAD_PRIORITY_NORMAL);
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // The code WM_QUIT carried when the loop ended on it; 0 otherwise (a dialog-based program).
    return m_msgCur.message == WM_QUIT ? (int)m_msgCur.wParam : 0;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd) return m_pActiveWnd;
    return m_pMainWnd;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete) delete this;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    return AfxIsIdleMessageDefault(pMsg);
}

BOOL CWinThread::OnIdle(LONG)
{
    AfxIdleCleanup();
    return FALSE;  // one idle pass per empty queue
}

BOOL CWinThread::PumpMessage()
{
    if (::GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0) return FALSE;
    if (!m_msgCur.hwnd) {
        // A thread message: ON_THREAD_MESSAGE entries of this thread's map.
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
                if (e->nMessage == m_msgCur.message && e->nSig == AfxSig_vwl) {
                    (this->*reinterpret_cast<void (CWinThread::*)(WPARAM, LPARAM)>(e->pfn))(m_msgCur.wParam,
                                                                                            m_msgCur.lParam);
                    return TRUE;
                }
            }
        }
    }
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run()
{
    bool bIdle = true;
    LONG lIdleCount = 0;
    MSG peek;
    for (;;) {
        while (bIdle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) bIdle = false;
        }
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// The modal loops pump through the thread object when there is one, so thread messages reach its map.
BOOL AfxInternalPumpMessage(MSG& msg)
{
    if (CWinThread* pThread = AfxGetThread()) {
        BOOL ok = pThread->PumpMessage();
        msg = pThread->m_msgCur;
        return ok;
    }
    if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) return FALSE;
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pfnThreadProc) return nullptr;
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->StartThread(dwCreateFlags, nStackSize, lpSecurityAttrs, nPriority)) {
        delete pThread;
        return nullptr;
    }
    return pThread;
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (!pThread) return nullptr;
    if (!pThread->StartThread(dwCreateFlags, nStackSize, lpSecurityAttrs, nPriority)) {
        delete pThread;
        return nullptr;
    }
    return pThread;
}

void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    CWinThread* pThread = AfxGetThreadState()->pThread;
    AfxGetThreadState()->pThread = nullptr;
    AfxFreeThreadState();
    if (pThread && bDelete) pThread->Delete();
    _endthreadex(nExitCode);
}
