// ProcessPipelineTest.cpp - the pipeline: the same result as its steps run one after the other, the progress
// it reports, the reuse of its pictures from one run to the next, and the runs that end early.
#include "FrameRender.h"
#include "MarkRender.h"
#include "PipelineTestUtil.h"
#include "ProcessPipeline.h"
#include "TbTestFiles.h"
#include <gtest/gtest.h>
#include <set>
#ifdef _WIN32
#include "FilmProgressBar.h"
#include "UProgress.h"
#else
#include "ProgressRecorder.h"
#endif

namespace {

#ifdef _WIN32
// Under Wine the skinned bar itself, without a window.
class CTestBar
{
public:
    CFilmProgress* Bar() { return &m_progress; }
    int GetPos() const { return m_bar.GetPos(); }
    void SetPos(int pos) { m_bar.SetPos(pos); }

private:
    Tembra::CUProgress m_bar;
    CFilmProgressBar m_progress{&m_bar};
};
#else
// Natively the recorder, which also keeps every move.
typedef CProgressRecorder CTestBar;
#endif

CTbImage Photo(int width = 60, int height = 40)
{
    CTbImage photo;
    MakePicture(photo, width, height, false, 240.0);
    return photo;
}

// Film, frame and both marks on; the signature lies over the watermark in the top-left corner.
PipelineSettings AllSteps()
{
    PipelineSettings s;
    s.film.nChroma = 3;
    s.film.nSharpen = 2;
    s.frame.bUse = TRUE;
    s.watermark.bUse = s.signature.bUse = TRUE;
    s.watermark.imgMark = Solid(10, 6, 0xFFFF0000);
    s.signature.bText = FALSE;
    s.signature.nAlignH = s.signature.nAlignV = kAlignNear;
    s.signature.dOffsetX = s.signature.dOffsetY = 25;
    s.signature.imgMark = Solid(4, 4, 0xFF0000FF);
    return s;
}

}  // namespace

TEST(ProcessPipeline, ResultIsTheStepsInOrder)
{
    const CTbImage photo = Photo();
    const PipelineSettings s = AllSteps();
    CTbImage expected;
    ASSERT_TRUE(RenderFilm(expected, photo, s.film, nullptr, 92));
    RECT margins;
    ASSERT_TRUE(RenderFrame(expected, s.frame, &margins));
    ASSERT_TRUE(RenderMark(expected, s.watermark, nullptr, nullptr));
    ASSERT_TRUE(RenderMark(expected, s.signature, nullptr, nullptr));

    CProcessPipeline pipeline;
    CTestBar bar;
    ASSERT_EQ(pipeline.ProcessImage(photo, s, nullptr, nullptr, bar.Bar()), kPipelineDone);
    EXPECT_TRUE(SamePixels(pipeline.GetResult(), expected));
    EXPECT_EQ(pipeline.GetResult().GetResolution(), 240.0);
    EXPECT_EQ(pipeline.GetPhotoRect().left, 17);
    EXPECT_EQ(pipeline.GetPhotoRect().bottom, 32);
    EXPECT_EQ(PixelAt(pipeline.GetResult(), 25, 25), 0xFF0000FFu);  // the signature over the watermark
    EXPECT_EQ(PixelAt(pipeline.GetResult(), 23, 23), 0xFFFF0000u);
    EXPECT_EQ(bar.GetPos(), kProgressSignature);
}

TEST(ProcessPipeline, ProgressOfEachStep)
{
    const CTbImage photo = Photo();
    for (BOOL useFilm : {TRUE, FALSE}) {
        PipelineSettings s;
        s.film.bUse = useFilm;
        CProcessPipeline pipeline;
        CTestBar bar;
        bar.SetPos(50);
        ASSERT_EQ(pipeline.ProcessImage(photo, s, nullptr, nullptr, bar.Bar()), kPipelineDone);
        EXPECT_EQ(bar.GetPos(), 98);
        if (!useFilm) {
            EXPECT_TRUE(SamePixels(pipeline.GetResult(), photo));  // no film: a copy
        }
        EXPECT_EQ(pipeline.GetPhotoRect().right, 0);
#ifndef _WIN32
        // From 0 through the film's share to 92, then one position per step.
        const auto& calls = bar.Calls();
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ(calls[1], (CProgressRecorder::Call{true, 0}));
        int pos = 50;
        for (size_t i = 1; i + 3 < calls.size(); i++) pos = calls[i].isSet ? calls[i].value : pos + calls[i].value;
        EXPECT_EQ(pos, kProgressFilmShare);
        EXPECT_EQ(calls[calls.size() - 3], (CProgressRecorder::Call{true, 94}));
        EXPECT_EQ(calls[calls.size() - 2], (CProgressRecorder::Call{true, 96}));
        EXPECT_EQ(calls[calls.size() - 1], (CProgressRecorder::Call{true, 98}));
#endif
    }
}

TEST(ProcessPipeline, RunsOfTheSameSizeAllocateNothing)
{
    const CTbImage photo = Photo();
    for (BOOL frame : {FALSE, TRUE}) {
        PipelineSettings s = AllSteps();
        s.frame.bUse = frame;
        CProcessPipeline pipeline;
        CTbImage shown;  // the after view's picture
        ASSERT_EQ(pipeline.ProcessImage(photo, s, nullptr, nullptr, nullptr), kPipelineDone);
        pipeline.SwapResult(shown);
        ASSERT_EQ(pipeline.ProcessImage(photo, s, nullptr, nullptr, nullptr), kPipelineDone);
        pipeline.SwapResult(shown);
        // Every picture the pipeline and the view hold now was made by the first two runs.
        const std::set<const BYTE*> made = {shown.GetBits(), pipeline.GetResult().GetBits()};
        const CTbImage first = pipeline.GetResult();
        ASSERT_EQ(pipeline.ProcessImage(photo, s, nullptr, nullptr, nullptr), kPipelineDone);
        EXPECT_EQ(made.count(pipeline.GetResult().GetBits()), 1u) << "frame " << frame;
        EXPECT_TRUE(SamePixels(pipeline.GetResult(), first)) << "frame " << frame;
        EXPECT_TRUE(SamePixels(pipeline.GetResult(), shown)) << "frame " << frame;
    }
}

TEST(ProcessPipeline, RunsThatEndEarly)
{
    CProcessPipeline pipeline;
    CTestBar bar;
    const std::atomic<bool> stop(true);
    EXPECT_EQ(pipeline.ProcessImage(Photo(), AllSteps(), nullptr, nullptr, bar.Bar(), &stop), kPipelineStopped);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(pipeline.ProcessImage(CTbImage(), AllSteps(), nullptr, nullptr, bar.Bar()), kPipelineNoSource);

    PipelineSettings huge = AllSteps();
    for (double& v : huge.frame.adUnderlay) v = 100000;  // a canvas beyond the largest picture
    EXPECT_EQ(pipeline.ProcessImage(Photo(), huge, nullptr, nullptr, bar.Bar()), kPipelineNoMemory);
    EXPECT_EQ(bar.GetPos(), kProgressFilmShare);  // the film was done; the frame could not be made
}
