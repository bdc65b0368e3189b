// ProcessPipeline.cpp - the four steps in order, the progress between them and the choice of buffers.
#include "ProcessPipeline.h"
#include "FrameRender.h"
#include "MarkRender.h"
#include "TbImage.h"

namespace {

std::atomic<PipelineStepSink> g_stepSink{nullptr};

void BeginStep(PipelineStep step, const std::atomic<bool>* stop)
{
    if (const PipelineStepSink sink = g_stepSink.load()) sink(step, stop);
}

bool StopRaised(const std::atomic<bool>* stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

void SetProgress(CFilmProgress* progress, int pos)
{
    if (progress) progress->SetPos(pos);
}

bool SameSize(const CTbImage& a, const CTbImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

}  // namespace

PipelineStepSink SetPipelineStepSink(PipelineStepSink sink)
{
    return g_stepSink.exchange(sink);
}

PipelineResult CProcessPipeline::ProcessImage(const CTbImage& source, const PipelineSettings& settings,
                                              const MarkFileInfo* file, Tembra::CExif* exif, CFilmProgress* progress,
                                              const std::atomic<bool>* stop)
{
    m_nMarksLeftOut = 0;
    if (source.IsEmpty()) return kPipelineNoSource;
    SetProgress(progress, 0);
    if (StopRaised(stop)) return kPipelineStopped;

    // After a framed run the result buffer has the framed size and the spare the photograph's: take the one
    // that fits for the film, so that neither needs a new allocation.
    BeginStep(kStepFilm, stop);
    if (!SameSize(m_imgResult, source) && SameSize(m_imgSpare, source)) m_imgResult.Swap(m_imgSpare);
    if (!RenderFilm(m_imgResult, source, settings.film, progress, kProgressFilmShare)) return kPipelineNoMemory;

    if (StopRaised(stop)) return kPipelineStopped;
    BeginStep(kStepFrame, stop);
    if (!RenderFrame(m_imgResult, settings.frame, &m_rcPhoto, &m_imgSpare)) return kPipelineNoMemory;
    SetProgress(progress, kProgressFrame);

    // A mark that cannot be drawn leaves the picture as it was: the result is kept without it.
    if (StopRaised(stop)) return kPipelineStopped;
    BeginStep(kStepWatermark, stop);
    if (!RenderMark(m_imgResult, settings.watermark, file, exif)) m_nMarksLeftOut |= kWatermarkLeftOut;
    SetProgress(progress, kProgressWatermark);

    if (StopRaised(stop)) return kPipelineStopped;
    BeginStep(kStepSignature, stop);
    if (!RenderMark(m_imgResult, settings.signature, file, exif)) m_nMarksLeftOut |= kSignatureLeftOut;
    SetProgress(progress, kProgressSignature);
    return kPipelineDone;
}
