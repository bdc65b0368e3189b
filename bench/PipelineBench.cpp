// PipelineBench.cpp - the single-image pipeline end to end next to the film engine's own time, and the
// histogram's counting next to a plain copy, on a 24-megapixel photograph-like picture (6000 x 4000), one core.
//   PipelineBench [runs]    prints medians of runs (default 5) of wall time and the thread's processor time:
//     memcpy             a plain copy of the picture's 96 MB
//     engine             ImitateReversalFilm, chroma 0, into a buffer already filled white (its own time)
//     pipeline           Apply as the page runs it: colour film, chroma 0, no sharpening, frame and marks off,
//                        the skinned bar (without window) moved, the result swapped into the shown picture
//     pipeline, first    the first run, which allocates the pictures the later runs reuse
//     apply, threaded    Apply as the page's click starts it: the run on its own thread (CApplyThread), the
//                        completion message taken by this thread's message loop, the result swapped in and
//                        handed to the after view (CUImgView::SetImage), the bar set to 100
//     after view paint   the after view's first paint of the new result at best fit (apart, for reference)
//     histogram          CountHistogram of the picture
// Needs a display for the view (run it under Wine with one); without the UI engine the threaded run is left out.
#include "ApplyThread.h"
#include "BenchSupport.h"
#include "FilmEngine.h"
#include "FilmProgressBar.h"
#include "HistogramCount.h"
#include "ProcessPipeline.h"
#include "TbImage.h"
#include "UIEngine.h"
#include "UImgView.h"
#include "UProgress.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Result
{
    double wall, cpu;
};

Result MedianOf(int runs, const std::function<void()>& work)
{
    std::vector<double> walls, cpus;
    for (int r = 0; r < runs; r++) {
        const Timing t = Seconds(work);
        walls.push_back(t.wall);
        cpus.push_back(t.cpu);
    }
    return {Median(walls), Median(cpus)};
}

void Print(const char* name, const Result& r, const char* versus, const Result& base)
{
    printf("  %-18s %8.4f s  processor %8.4f s", name, r.wall, r.cpu);
    if (versus) printf("   %5.2f x %s (processor %5.2f x)", r.wall / base.wall, versus, r.cpu / base.cpu);
    printf("\n");
}

// Apply end to end as the single-image page runs it, on a window of this thread.
void ApplyThreaded(int runs, const CTbImage& source, const PipelineSettings& settings, const Result& engine)
{
    if (!Tembra::GetUIEngine() || !Tembra::GetUIEngine()->Initialize("en-US")) {
        printf("  (the UI engine did not start: no threaded run)\n");
        return;
    }
    CWnd page;
    const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!page.CreateEx(0, cls, "PipelineBench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 820, 620), nullptr,
                       0)) {
        printf("  (no window: no threaded run)\n");
        return;
    }
    Tembra::CUImgView after;
    after.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 810, 610), &page, 114);
    Tembra::CUProgress bar;
    CApplyThread apply;
    CTbImage shown;
    const MarkFileInfo file;
    bool failed = false;
    const auto run = [&] {
        if (apply.Start(page.m_hWnd, source, settings, file, nullptr, &bar) != kApplyStarted) {
            failed = true;
            return;
        }
        for (MSG msg; ::GetMessageA(&msg, nullptr, 0, 0);) {
            if (msg.message == UM_APPLYDONE && msg.hwnd == page.m_hWnd) {
                PipelineResult result = kPipelineDone;
                failed |= !apply.Finish(msg.wParam, shown, &result) || result != kPipelineDone;
                break;
            }
            ::DispatchMessageA(&msg);
        }
        after.SetImage(&shown);
        bar.SetPos(100);
    };
    const Timing first = Seconds(run);
    const Result threaded = MedianOf(runs, run);
    std::vector<double> paints;
    for (int r = 0; r < runs; r++) {
        after.Invalidate(FALSE);
        paints.push_back(Seconds([&] { after.UpdateWindow(); }).wall);
    }
    if (failed) {
        printf("  the threaded run failed\n");
        return;
    }
    Print("apply, threaded", threaded, "engine", engine);
    Print("apply, first", Result{first.wall, first.cpu}, "engine", engine);
    printf("  %-18s %8.4f s\n", "after view paint", Median(paints));
    page.DestroyWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const std::vector<BYTE> pixels = PhotoLike();
    std::vector<BYTE> dst(pixels.size());
    printf("%d x %d pixels (%.1f MP), median of %d runs\n", kBenchWidth, kBenchHeight, kBenchPixels / 1e6, runs);

    const Result copy = MedianOf(runs, [&] { memcpy(dst.data(), pixels.data(), dst.size()); });
    Print("memcpy", copy, nullptr, copy);

    std::vector<double> engineWalls, engineCpus;
    for (int r = 0; r < runs; r++) {
        std::fill(dst.begin(), dst.end(), 255);  // the caller's opaque white, outside the engine's time
        const Timing t =
            Seconds([&] { ImitateReversalFilm(dst.data(), pixels.data(), kBenchPixels, 0, 0, 0, nullptr, 92); });
        engineWalls.push_back(t.wall);
        engineCpus.push_back(t.cpu);
    }
    const Result engine = {Median(engineWalls), Median(engineCpus)};
    Print("engine", engine, "memcpy", copy);

    CTbImage source;
    if (!source.Create(kBenchWidth, kBenchHeight, 72.0, (const DWORD*)pixels.data(), TRUE)) {
        printf("no memory for the source picture\n");
        return 1;
    }
    PipelineSettings settings;  // the colour film at chroma 0, no sharpening; frame and marks off
    CProcessPipeline pipeline;
    Tembra::CUProgress bar;
    CFilmProgressBar progress(&bar);
    CTbImage shown;
    bool failed = false;
    const auto apply = [&] {
        bar.SetRange32(0, 100);
        failed |= pipeline.ProcessImage(source, settings, nullptr, nullptr, progress.Get()) != kPipelineDone;
        pipeline.SwapResult(shown);
        bar.SetPos(100);
    };
    const Timing first = Seconds(apply);
    const Result steady = MedianOf(runs, apply);
    if (failed) {
        printf("the pipeline failed\n");
        return 1;
    }
    Print("pipeline", steady, "engine", engine);
    Print("pipeline, first", Result{first.wall, first.cpu}, "engine", engine);

    ApplyThreaded(runs, source, settings, engine);

    DWORD counts[4][256];
    const Result histogram = MedianOf(runs, [&] { CountHistogram(counts, pixels.data(), kBenchPixels, nullptr); });
    Print("histogram", histogram, "memcpy", copy);
    return 0;
}
