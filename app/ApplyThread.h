// ApplyThread.h - CApplyThread: Apply on the single-image page, one run of the processing pipeline on a thread
// of its own. The page owns one and hands it a copy of the option pages' settings; the page is busy (disabled)
// from before the run starts until its result is in. A run renders into pictures that belong to this object
// while the progress bar moves, and posts UM_APPLYDONE to the page however the run ends (an exception
// included: the thread catches it and the run's result names it); the page's handler (on the user-interface
// thread) calls Finish, which exchanges the result into the picture the after view shows. So the view never
// paints a picture that is being rebuilt, the thread never waits on the page, and the page always hears of
// the end of a run.
#pragma once
#include <afxwin.h>

#include <atomic>
#include <string>

#include "ProcessPipeline.h"

namespace Tembra {
class CUProgress;
}

// Posted to the page when a run has ended: wParam the run's number, for Finish.
const UINT UM_APPLYDONE = WM_APP + 0x105;

enum ApplyStart {
    kApplyStarted = 0,
    kApplyBusy = 1,      // a run is still going: refused, nothing changed
    kApplyNoThread = 2,  // the thread could not be made: nothing changed
};

class CApplyThread
{
public:
    CApplyThread() = default;
    ~CApplyThread();  // stops a run that is still going
    CApplyThread(const CApplyThread&) = delete;
    CApplyThread& operator=(const CApplyThread&) = delete;

    // Starts a run over source that posts UM_APPLYDONE to page when it is over. The thread reads source and
    // exif: the page leaves them unchanged until Finish; settings and file are copied. progress (may be null)
    // is the page's bar.
    ApplyStart Start(HWND page, const CTbImage& source, const PipelineSettings& settings, const MarkFileInfo& file,
                     Tembra::CExif* exif, Tembra::CUProgress* progress);

    // The page's answer to UM_APPLYDONE. For the message of the current run: waits for its thread (which has
    // done its work), gives shown the result when the run is done (shown's former picture is kept for the next
    // run) and returns TRUE with the run's result in *result. FALSE for a message of a run that Stop has
    // already ended.
    BOOL Finish(WPARAM run, CTbImage& shown, PipelineResult* result);

    BOOL IsRunning() const { return m_pThread != nullptr; }
    // The frame margins around the photograph in the last result (all 0 without frame).
    const RECT& GetPhotoRect() const { return m_pipeline.GetPhotoRect(); }
    // The marks the last run left out (MarksLeftOut bits).
    unsigned GetMarksLeftOut() const { return m_pipeline.GetMarksLeftOut(); }
    // The text of the exception that ended the last run (kPipelineFailed).
    const std::string& GetFailure() const { return m_strFailure; }

    // Asks a run to end between two steps and waits for it; its result is dropped. The thread only posts to
    // the page (the bar it moves only marks itself for repainting), so the page's thread may wait for it.
    void Stop();

private:
    static UINT _ThreadProc(LPVOID param);
    // The pipeline's run; an exception that ends it becomes the run's result.
    void _Run();
    void _WaitForThread();

    CProcessPipeline m_pipeline;  // the thread's pictures, reused from run to run
    CWinThread* m_pThread = nullptr;
    HWND m_hPage = nullptr;
    const CTbImage* m_pSource = nullptr;
    PipelineSettings m_settings;
    MarkFileInfo m_file;
    Tembra::CExif* m_pExif = nullptr;
    Tembra::CUProgress* m_pProgress = nullptr;
    std::atomic<bool> m_bStop{false};
    PipelineResult m_result = kPipelineDone;
    std::string m_strFailure;
    WPARAM m_nRun = 0;
};
