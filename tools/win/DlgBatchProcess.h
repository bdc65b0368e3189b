// DlgBatchProcess.h - CDlgBatchProcess: the batch-run dialog (template 253) that the batch dialog's Begin Process
// opens. Start runs the batch on a worker thread; the run reports its log lines and progress by messages posted
// to this window, so the user-interface thread never waits for it. Stop asks the run to end; the dialog cannot
// be closed while a run is going: a close request stops the run and the dialog ends when the run has ended.
// The end of a run is seen from the run's own report (ExitThread) or, should that report be lost, from the
// thread itself, which a timer watches while the run goes.
#pragma once
#include <afxwin.h>

#include <atomic>
#include <memory>
#include <string>

#include "BatchProcessor.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UDialog.h"
#include "UEdit.h"
#include "UProgress.h"

class CDlgBatchProcess : public Tembra::CUDialog, private IBatchReport
{
public:
    explicit CDlgBatchProcess(CWnd* parent = nullptr);
    ~CDlgBatchProcess() override;

    // The run Start carries out; Start does nothing without one. Each Start after the first runs the same
    // settings again.
    void SetProcessor(std::unique_ptr<CBatchProcessor> processor) { m_pProcessor = std::move(processor); }
    BOOL IsRunning() const { return m_pThread != nullptr; }
    // What the last run reported when it ended.
    const BatchSummary& GetSummary() const { return m_summary; }

    Tembra::CUButton m_btnStart;      // 1074
    Tembra::CUButton m_btnStop;       // 1192
    Tembra::CUProgress m_progFiles;   // 1017: files finished of the list
    Tembra::CUProgress m_progFile;    // 1034: how far the oldest file in hand is
    Tembra::CUCheckBox m_chkViewLog;  // 1193
    CButton m_btnExitThread;          // 1071, hidden: the worker posts its command when the run has ended
    Tembra::CUEdit m_edtLog;          // 1068
    COLORREF m_clrBack;
    CBrush m_brBack;
    CWinThread* m_pThread;  // the run's thread while a run is going, else null; joined and deleted at its end
    HANDLE m_hStopEvent;    // manual-reset: signalled by Stop, so every later look at it sees the request

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter starts and ends nothing
    // Closing while a run is going stops it first; the dialog ends when the run has ended.
    void OnCancel() override;

    afx_msg void OnDestroy();
    afx_msg void OnStart();
    afx_msg void OnStop();
    afx_msg void OnViewLog();
    afx_msg void OnExitThread();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnRunProgress(WPARAM filesDone, LPARAM filePercent);
    afx_msg LRESULT OnRunLogLine(WPARAM, LPARAM line);
    DECLARE_MESSAGE_MAP()

    // The run's report of its end, from the run's thread: FALSE when it could not be posted.
    virtual BOOL _PostRunEnd();

private:
    static UINT _ThreadProc(LPVOID param);
    // The run's reports, from its threads: posted to the window.
    void OnProgress(const BatchProgress& progress) override;
    void OnLogLine(const BatchLogLine& line) override;
    // Gives the window the client height `height`, keeping its left, top and width.
    void _SetClientHeight(int height);
    // Waits for the run's thread to end and deletes it (its last act is the post of ExitThread).
    void _JoinThread();
    // The dialog after a run that has ended: idle again with the log shown, or closed when a close was asked.
    void _RunEnded();
    void _SetupButton(Tembra::CUButton& button, const char* file, const char* key);

    std::unique_ptr<CBatchProcessor> m_pProcessor;
    std::atomic<bool> m_bRunEnded;  // set by the worker just before it posts ExitThread
    BOOL m_bRan;                    // a run was started before: the next Start makes a fresh processor
    BOOL m_bClosePending;           // the user closed the window during a run
    BatchSummary m_summary;
};
