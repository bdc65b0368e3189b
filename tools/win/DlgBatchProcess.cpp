// DlgBatchProcess.cpp - the batch-run dialog: Start and Stop, the run's thread and its end, the log and the two
// progress bars fed by the run's posted reports, and the log shown or hidden.
#include "DlgBatchProcess.h"

#include "Resource.h"
#include "TbPngFile.h"
#include "ToolsText.h"
#include "UIEngine.h"
#include "UserShell.h"

#include <algorithm>

namespace {

// The run's reports. Progress: wParam the files finished, lParam the oldest file's percentage. A log line:
// lParam a std::string made on the heap, deleted by the handler.
const UINT UM_RUNPROGRESS = WM_APP + 0x31;
const UINT UM_RUNLOGLINE = WM_APP + 0x32;

const char kSection[] = "DlgBatchProcess";

// While a run goes, its thread is looked at this often, so that its end is seen without its report too.
const UINT_PTR kRunWatchTimer = 1;
const UINT kRunWatchMs = 250;
// The height of the skin's small progress bar.
const int kProgressHeight = 12;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgBatchProcess, Tembra::CUDialog)
    ON_BN_CLICKED(IDC_BATCHRUN_VIEWLOG, OnViewLog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_BATCHRUN_START, OnStart)
    ON_BN_CLICKED(IDC_BATCHRUN_EXITTHREAD, OnExitThread)
    ON_BN_CLICKED(IDC_BATCHRUN_STOP, OnStop)
    ON_MESSAGE(UM_RUNPROGRESS, OnRunProgress)
    ON_MESSAGE(UM_RUNLOGLINE, OnRunLogLine)
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgBatchProcess::CDlgBatchProcess(CWnd* parent)
    : Tembra::CUDialog(IDD_BATCH_PROCESS, parent), m_clrBack(0xF0F0F0), m_pThread(nullptr), m_hStopEvent(nullptr),
      m_bRunEnded(false), m_bRan(FALSE), m_bClosePending(FALSE)
{
    m_brBack.CreateSolidBrush(m_clrBack);
}

CDlgBatchProcess::~CDlgBatchProcess()
{
    // Only when the window was torn down by someone else during a run: the run's threads never wait for this
    // thread (they only post), so waiting for them here cannot hang.
    if (m_pThread) {
        if (m_pProcessor) m_pProcessor->RequestStop();
        _JoinThread();
    }
    if (m_hStopEvent) ::CloseHandle(m_hStopEvent);
}

void CDlgBatchProcess::DoDataExchange(CDataExchange* pDX)
{
    Tembra::CUDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BATCHRUN_START, m_btnStart);
    DDX_Control(pDX, IDC_BATCHRUN_STOP, m_btnStop);
    DDX_Control(pDX, IDC_BATCHRUN_FILES, m_progFiles);
    DDX_Control(pDX, IDC_BATCHRUN_FILE, m_progFile);
    DDX_Control(pDX, IDC_BATCHRUN_VIEWLOG, m_chkViewLog);
    DDX_Control(pDX, IDC_BATCHRUN_EXITTHREAD, m_btnExitThread);
    DDX_Control(pDX, IDC_BATCHRUN_LOG, m_edtLog);
}

void CDlgBatchProcess::_SetupButton(Tembra::CUButton& button, const char* file, const char* key)
{
    CTbImage icon;
    CTbPngFile png;
    if (png._LoadFile(Tembra::GetUIEngine()->m_strModuleFolder + file, &icon, 0)) button.SetIcon(&icon, FALSE);
    button.SetType(6, 0, FALSE);
    button.SetText("", ToolsText(kSection, key).c_str(), TRUE);
}

BOOL CDlgBatchProcess::OnInitDialog()
{
    Tembra::CUDialog::OnInitDialog();
    SetWindowText(ToolsText(kSection, "DlgTitle").c_str());
    _SetupButton(m_btnStart, "image\\start.png", "Start");
    _SetupButton(m_btnStop, "image\\stop.png", "Stop");
    m_chkViewLog.SetCheckBoxStyle(TRUE, FALSE, FALSE);
    m_chkViewLog.SetText(ToolsText(kSection, "ViewLog").c_str(), "", FALSE);
    m_chkViewLog.CalcFixSize(0, TRUE);
    m_edtLog.SetLimitText(0);  // as long as the run's lines make it
    m_edtLog.SetBkColor(0xFFFFFF, FALSE);
    m_progFiles.SetRange32(0, 1);
    m_progFile.SetRange32(0, 100);
    // The bars keep the skin's small style at every screen resolution: a template height that comes out above 12
    // pixels (6 dialog units at 120 dpi) gives the 20-pixel style, and the upper bar reaches over the lower.
    for (CWnd* bar : {(CWnd*)&m_progFiles, (CWnd*)&m_progFile}) {
        CRect rc;
        bar->GetWindowRect(&rc);
        ScreenToClient(&rc);
        bar->MoveWindow(rc.left, rc.top, rc.Width(), kProgressHeight, TRUE);
    }

    // The log is out of sight until a run ends.
    m_chkViewLog.SetCheck(BST_UNCHECKED);
    OnViewLog();
    CenterWindow();
    return TRUE;
}

void CDlgBatchProcess::OnDestroy()
{
    // Only when the window is torn down by someone else during a run: the run is told to stop (the destructor
    // joins it), and the lines it posted that no one will show are freed.
    if (m_pThread && m_pProcessor) m_pProcessor->RequestStop();
    for (MSG msg; ::PeekMessageA(&msg, m_hWnd, UM_RUNLOGLINE, UM_RUNLOGLINE, PM_REMOVE);)
        delete (std::string*)msg.lParam;
    Tembra::CUDialog::OnDestroy();
}

HBRUSH CDlgBatchProcess::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = Tembra::CUDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_EDIT) {
        pDC->SetBkColor(m_clrBack);
        return (HBRUSH)m_brBack.GetSafeHandle();
    }
    return brush;
}

void CDlgBatchProcess::OnStart()
{
    if (m_pThread || !m_pProcessor) return;
    // A processor runs once: a later Start runs its settings again on a fresh one.
    if (m_bRan) m_pProcessor.reset(new CBatchProcessor(m_pProcessor->GetSettings()));
    m_hStopEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_hStopEvent) {
        UserMessageBox(m_hWnd, ToolsText("Message", "CreateEventFail").c_str(), nullptr, MB_OK);
        return;
    }
    // Started suspended and kept (not deleting itself) so that its pointer is stored before it can end, and
    // the thread can be joined when it has ended.
    CWinThread* thread = AfxBeginThread(_ThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) {
        ::CloseHandle(m_hStopEvent);
        m_hStopEvent = nullptr;
        UserMessageBox(m_hWnd, ToolsText("Message", "CreateThreadFail").c_str(), nullptr, MB_OK);
        return;
    }
    thread->m_bAutoDelete = FALSE;
    m_pThread = thread;
    m_bRan = TRUE;
    m_bRunEnded = false;
    m_summary = BatchSummary();
    m_edtLog.SetWindowText("");
    m_progFiles.SetRange32(0, std::max<int>(1, (int)m_pProcessor->GetSettings().files.size()));
    m_progFiles.SetPos(0);
    m_progFile.SetPos(0);
    m_btnStart.EnableWindow(FALSE);
    m_btnStop.EnableWindow(TRUE);
    SetTimer(kRunWatchTimer, kRunWatchMs, nullptr);
    thread->ResumeThread();
}

UINT CDlgBatchProcess::_ThreadProc(LPVOID param)
{
    CDlgBatchProcess* dlg = (CDlgBatchProcess*)param;
    if (!dlg) return (UINT)-1;
    dlg->m_summary = dlg->m_pProcessor->Process(*dlg);
    dlg->m_bRunEnded = true;
    dlg->_PostRunEnd();  // when it is lost, the dialog's watch on this thread sees the end
    return 0;
}

BOOL CDlgBatchProcess::_PostRunEnd()
{
    return PostMessage(WM_COMMAND, MAKEWPARAM(IDC_BATCHRUN_EXITTHREAD, 0), (LPARAM)m_btnExitThread.m_hWnd);
}

void CDlgBatchProcess::OnProgress(const BatchProgress& progress)
{
    PostMessage(UM_RUNPROGRESS, (WPARAM)progress.nFilesDone, (LPARAM)progress.nFilePercent);
}

void CDlgBatchProcess::OnLogLine(const BatchLogLine& line)
{
    std::string* text = new std::string(line.strText);
    if (!PostMessage(UM_RUNLOGLINE, 0, (LPARAM)text)) delete text;
}

LRESULT CDlgBatchProcess::OnRunProgress(WPARAM filesDone, LPARAM filePercent)
{
    m_progFiles.SetPos((int)filesDone);
    m_progFile.SetPos((int)filePercent);
    return 0;
}

LRESULT CDlgBatchProcess::OnRunLogLine(WPARAM, LPARAM line)
{
    std::unique_ptr<std::string> text((std::string*)line);
    if (!text) return 0;
    const int end = m_edtLog.GetWindowTextLength();
    m_edtLog.SetSel(end, end);
    m_edtLog.ReplaceSel((*text + "\r\n").c_str());
    return 0;
}

void CDlgBatchProcess::OnStop()
{
    if (!m_pThread || !m_hStopEvent) return;
    m_btnStop.EnableWindow(FALSE);
    ::SetEvent(m_hStopEvent);
    m_pProcessor->RequestStop();  // what the run's workers look at between files and between steps
}

void CDlgBatchProcess::_JoinThread()
{
    ::WaitForSingleObject(m_pThread->m_hThread, INFINITE);
    delete m_pThread;
    m_pThread = nullptr;
}

void CDlgBatchProcess::OnExitThread()
{
    // Only the run's own report of its end counts (the hidden button cannot be pressed, but its command can be
    // sent).
    if (!m_pThread || !m_bRunEnded) return;
    _RunEnded();
}

void CDlgBatchProcess::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRunWatchTimer) {
        Tembra::CUDialog::OnTimer(nIDEvent);
        return;
    }
    // The thread has ended, whether or not its report arrives (a post that failed, an exception that ended it).
    if (m_pThread && ::WaitForSingleObject(m_pThread->m_hThread, 0) == WAIT_OBJECT_0) _RunEnded();
}

void CDlgBatchProcess::_RunEnded()
{
    KillTimer(kRunWatchTimer);
    _JoinThread();
    ::CloseHandle(m_hStopEvent);
    m_hStopEvent = nullptr;
    m_progFile.SetPos(0);
    if (m_bClosePending) {
        EndDialog(IDCANCEL);
        return;
    }
    m_btnStop.EnableWindow(FALSE);
    m_btnStart.EnableWindow(TRUE);
    m_chkViewLog.SetCheck(BST_CHECKED);
    OnViewLog();
}

void CDlgBatchProcess::OnCancel()
{
    if (!m_pThread) {
        Tembra::CUDialog::OnCancel();
        return;
    }
    m_bClosePending = TRUE;
    m_btnStart.EnableWindow(FALSE);
    OnStop();
}

void CDlgBatchProcess::_SetClientHeight(int height)
{
    // The skinned frame sizes its own caption and borders: what the window has beyond its client area now is
    // what it will have.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int frame = window.Height() - client.Height();
    SetWindowPos(nullptr, 0, 0, window.Width(), height + frame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgBatchProcess::OnViewLog()
{
    // The dialog ends below the log, or below the View Log box, by the margin above the Start button.
    CRect start;
    m_btnStart.GetWindowRect(&start);
    ScreenToClient(&start);
    const int margin = std::max(0, (int)start.top);
    if (m_chkViewLog.GetCheck() == BST_CHECKED) {
        m_edtLog.ShowWindow(SW_SHOW);
        CRect log;
        m_edtLog.GetWindowRect(&log);
        ScreenToClient(&log);
        _SetClientHeight(log.bottom + margin);
        CenterWindow();
    } else {
        CRect box;
        m_chkViewLog.GetWindowRect(&box);
        ScreenToClient(&box);
        _SetClientHeight(box.bottom + margin);
        m_edtLog.ShowWindow(SW_HIDE);
    }
}
