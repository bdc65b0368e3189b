// ProcessPipeline.h - the processing of one photograph, as Apply on the single-image page and each file of a
// batch run do it: film (with sharpening) up to 92 %, frame at 94 %, watermark at 96 %, signature at 98 %.
// It works from a copy of the four pages' settings and never reads a control, renders into pictures of its
// own and keeps them for the next run: a run at the same size allocates nothing.
#pragma once
#include "FilmRender.h"
#include "FrameSettings.h"
#include "MarkSettings.h"
#include <atomic>

namespace Tembra {
class CExif;
}

// The four option pages' settings, copied on the user-interface thread before a run.
struct PipelineSettings
{
    FilmSettings film;
    FrameSettings frame;
    MarkSettings watermark{kMarkWatermark};
    MarkSettings signature{kMarkSignature};
};

enum PipelineResult {
    kPipelineDone = 0,      // the result is ready
    kPipelineNoSource = 1,  // the source picture is empty
    kPipelineNoMemory = 2,  // a picture could not be made (the result is not to be shown)
    kPipelineStopped = 3,   // the stop flag was raised between two steps
    kPipelineFailed = 4,    // a step threw: the caller that caught it names the failure
};

// The steps of a run, in their order.
enum PipelineStep { kStepFilm = 0, kStepFrame, kStepWatermark, kStepSignature };

// Called before each step on the thread that runs it, with the run's stop flag (null for none). It may throw, as
// a step that runs out of memory does.
typedef void (*PipelineStepSink)(PipelineStep step, const std::atomic<bool>* stop);
// Test seam: returns the sink it replaces; null for none.
PipelineStepSink SetPipelineStepSink(PipelineStepSink sink);

// The marks a run left out because they could not be drawn (their font, drawing tools or canvas could not be
// made): the rest of the result is kept without them.
enum MarksLeftOut { kWatermarkLeftOut = 1, kSignatureLeftOut = 2 };

// The percentages the bar stands at after each step (the caller sets 100 once it shows the result).
enum PipelineProgress {
    kProgressFilmShare = 92,
    kProgressFrame = 94,
    kProgressWatermark = 96,
    kProgressSignature = 98,
};

class CProcessPipeline
{
public:
    // Renders source into the result. file and exif feed the text macros (either may be null); progress is
    // the bar (null for none), moved to 0 first; stop (null for none) is tested before each step. A mark that
    // cannot be drawn is left out (GetMarksLeftOut) and the run goes on.
    PipelineResult ProcessImage(const CTbImage& source, const PipelineSettings& settings, const MarkFileInfo* file,
                                Tembra::CExif* exif, CFilmProgress* progress, const std::atomic<bool>* stop = nullptr);

    // The last run's result and the frame margins around the photograph in it (all 0 without frame).
    const CTbImage& GetResult() const { return m_imgResult; }
    const RECT& GetPhotoRect() const { return m_rcPhoto; }
    // The marks the last run left out (MarksLeftOut bits; 0 when it drew every mark it was given).
    unsigned GetMarksLeftOut() const { return m_nMarksLeftOut; }

    // Hands the result over by exchange: shown gets the result, and the picture it held comes back to be
    // reused by the next run (the view's former picture is usually the next result's size).
    void SwapResult(CTbImage& shown) { shown.Swap(m_imgResult); }

private:
    CTbImage m_imgResult;  // the film's output, framed and marked in place
    CTbImage m_imgSpare;   // the frame's canvas; afterwards the unframed picture
    RECT m_rcPhoto = {0, 0, 0, 0};
    unsigned m_nMarksLeftOut = 0;
};
