// ThreadTest.cpp - AfxBeginThread: a worker's queue exists when AfxBeginThread returns, a suspended worker that
// its owner keeps and deletes, an exception stopped at the thread's entry, and a user-interface thread with a
// thread-message map.
#include <gtest/gtest.h>
#include "afxwin.h"
#include <stdexcept>

namespace {

const UINT UM_WORK = WM_USER + 10;

struct WorkerData
{
    HANDLE hDone;
    WPARAM received = 0;
};

UINT __cdecl WaitForOneMessage(LPVOID p)
{
    auto* data = static_cast<WorkerData*>(p);
    MSG msg;
    if (GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message == UM_WORK) data->received = msg.wParam;
    SetEvent(data->hDone);
    return 0;
}

TEST(Threads, WorkerReceivesAThreadMessagePostedRightAfterTheStart)
{
    WorkerData data;
    data.hDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CWinThread* pThread = AfxBeginThread(WaitForOneMessage, &data);
    ASSERT_NE(pThread, nullptr);
    // Auto-delete: the object may be gone once the thread ends, so take the id now.
    DWORD id = pThread->m_nThreadID;
    EXPECT_TRUE(PostThreadMessageA(id, UM_WORK, 5, 0));  // the queue already exists
    EXPECT_EQ(WaitForSingleObject(data.hDone, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(data.received, 5u);
    CloseHandle(data.hDone);
}

UINT __cdecl ReturnParam(LPVOID p)
{
    return (UINT)(UINT_PTR)p;
}

UINT __cdecl Throw(LPVOID)
{
    throw std::runtime_error("worker failed");
}

DWORD RunKeptThread(AFX_THREADPROC proc, LPVOID param)
{
    CWinThread* pThread = AfxBeginThread(proc, param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!pThread) return 0xDEAD;
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    // The owner waits as the program does, still answering messages sent to this thread.
    while (MsgWaitForMultipleObjectsEx(1, &pThread->m_hThread, 10000, QS_SENDMESSAGE, 0) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    DWORD code = 0;
    GetExitCodeThread(pThread->m_hThread, &code);
    delete pThread;
    return code;
}

TEST(Threads, SuspendedWorkerKeptByItsOwnerAndExceptionsStoppedAtTheEntry)
{
    EXPECT_EQ(RunKeptThread(ReturnParam, (LPVOID)1234), 1234u);
    EXPECT_EQ(RunKeptThread(Throw, nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(AfxBeginThread((AFX_THREADPROC) nullptr, nullptr), nullptr);
}

HANDLE g_uiStarted = nullptr;

class CTestUiThread : public CWinThread
{
    DECLARE_DYNCREATE(CTestUiThread)
public:
    static LPARAM s_received;
    BOOL InitInstance() override
    {
        SetEvent(g_uiStarted);
        return TRUE;
    }

protected:
    afx_msg void OnPing(WPARAM wParam, LPARAM lParam)
    {
        s_received = lParam;
        PostQuitMessage((int)wParam);
    }
    DECLARE_MESSAGE_MAP()
};

LPARAM CTestUiThread::s_received = 0;
IMPLEMENT_DYNCREATE(CTestUiThread, CWinThread)

BEGIN_MESSAGE_MAP(CTestUiThread, CWinThread)
    ON_THREAD_MESSAGE(WM_APP + 30, &CTestUiThread::OnPing)
END_MESSAGE_MAP()

TEST(Threads, UserInterfaceThreadDispatchesThreadMessagesThroughItsMap)
{
    g_uiStarted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CTestUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(g_uiStarted, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(pThread->PostThreadMessage(WM_APP + 30, 7, 77));
    ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(pThread->m_hThread, &code);
    EXPECT_EQ(code, 7u);  // Run ends with ExitInstance, which returns WM_QUIT's code
    EXPECT_EQ(CTestUiThread::s_received, 77);
    delete pThread;
    CloseHandle(g_uiStarted);
}

}  // namespace
