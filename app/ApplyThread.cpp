// ApplyThread.cpp - the run's thread, started suspended so that this object (not MFC) ends its thread object,
// the exceptions that may end a run, and the hand-over of the result on the page's thread.
#include "ApplyThread.h"

#include <new>

#include "FilmProgressBar.h"
#include "ThreadEndPost.h"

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
    const CThreadEndPost done(self->m_hPage, UM_APPLYDONE, self->m_nRun);  // the page is busy until it hears
    self->_Run();
    return 0;
}

void CApplyThread::_Run()
{
    m_strFailure.clear();
    CFilmProgressBar bar(m_pProgress);
    try {
        m_result = m_pipeline.ProcessImage(*m_pSource, m_settings, &m_file, m_pExif, bar.Get(), &m_bStop);
    } catch (const std::bad_alloc&) {
        m_result = kPipelineNoMemory;
    } catch (CMemoryException* e) {
        e->Delete();
        m_result = kPipelineNoMemory;
    } catch (CException* e) {
        m_result = kPipelineFailed;
        char text[512] = "";
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        m_strFailure = text;
    } catch (const std::exception& e) {
        m_result = kPipelineFailed;
        m_strFailure = e.what();
    } catch (...) {
        m_result = kPipelineFailed;  // no text: the page names the failure itself
    }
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
