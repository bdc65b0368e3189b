// ApplyThread.cpp - the run's thread, started suspended so that this object (not MFC) ends its thread object,
// and the hand-over of the result on the page's thread.
#include "ApplyThread.h"

CApplyThread::~CApplyThread()
{
    Stop();
}

ApplyStart CApplyThread::Start(HWND page, const CTbImage& source, const PipelineSettings& settings,
                               const MarkFileInfo& file, Tembra::CExif* exif, Tembra::CUProgress* progress)
{
    if (m_pThread) return kApplyBusy;
    m_hPage = page;
    m_pSource = &source;
    m_settings = settings;
    m_file = file;
    m_pExif = exif;
    m_pProgress = progress;
    m_bStop = false;
    m_result = kPipelineDone;
    m_nRun++;
    CWinThread* thread = AfxBeginThread(&CApplyThread::_ThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) return kApplyNoThread;
    thread->m_bAutoDelete = FALSE;
    m_pThread = thread;
    ::ResumeThread(thread->m_hThread);
    return kApplyStarted;
}

UINT CApplyThread::_ThreadProc(LPVOID param)
{
    if (!param) return (UINT)-1;
    CApplyThread* self = static_cast<CApplyThread*>(param);
    self->m_result = self->m_pipeline.ProcessImage(*self->m_pSource, self->m_settings, &self->m_file, self->m_pExif,
                                                   self->m_pProgress, &self->m_bStop);
    ::PostMessageA(self->m_hPage, UM_APPLYDONE, self->m_nRun, 0);
    return 0;
}

BOOL CApplyThread::Finish(WPARAM run, CTbImage& shown, PipelineResult* result)
{
    if (!m_pThread || run != m_nRun) return FALSE;
    _WaitForThread();
    if (m_result == kPipelineDone) m_pipeline.SwapResult(shown);
    if (result) *result = m_result;
    return TRUE;
}

void CApplyThread::Stop()
{
    if (!m_pThread) return;
    m_bStop = true;
    _WaitForThread();
}

void CApplyThread::_WaitForThread()
{
    ::WaitForSingleObject(m_pThread->m_hThread, INFINITE);
    delete m_pThread;
    m_pThread = nullptr;
}
