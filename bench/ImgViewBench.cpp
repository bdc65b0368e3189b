// ImgViewBench.cpp - the skinned image view (Sarnet's CUImgView) showing a 6000 x 4000 picture in a 1200 x 800
// view: whole repaints at 100 % and at fit, and scroll steps at 100 % (ScrollDC plus the uncovered strip),
// each beside a plain BitBlt of the same area to the same window, and beside the image core's generic scaled
// copy of that area into the view's back buffer. Needs a display (run under Wine with one).
//   ImgViewBench [runs]    medians of runs (default 5); each run repaints or scrolls 20 times
#include <windows.h>
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "TbGdi.h"
#include "UIEngine.h"
#include "UImgView.h"

using namespace Tembra;

namespace {

const int kViewW = 1200, kViewH = 800, kSteps = 20;
const int kStepX = 24, kStepY = 16;  // one scroll step: what a drag of the pan tool moves per mouse message

// Milliseconds per call of `work`, median over runs of kSteps calls.
double PerCall(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
        times.push_back(Seconds([&] {
                            for (int i = 0; i < kSteps; ++i) work();
                            GdiFlush();
                        }).wall);
    return Median(times) * 1000.0 / kSteps;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (!GetUIEngine() || !GetUIEngine()->Initialize("en-US")) {
        printf("the UI engine did not start (is tbuie beside Sarnet.dll?)\n");
        return 1;
    }
    const std::vector<BYTE> pixels = PhotoLike();
    CTbImage picture;
    if (!picture.Create(kBenchWidth, kBenchHeight, 72.0, (const DWORD*)pixels.data(), TRUE)) {
        printf("no memory for the picture\n");
        return 1;
    }

    CWnd frame;
    const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!frame.CreateEx(0, cls, "ImgViewBench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                        CRect(0, 0, kViewW + 20, kViewH + 20), nullptr, 0)) {
        printf("no window\n");
        return 1;
    }
    CUImgView view;
    view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kViewW, 10 + kViewH), &frame, 100);
    view.SetImage(&picture);
    frame.UpdateWindow();

    // The same area as a plain BitBlt from a memory bitmap to the view's window.
    CTbImage plain;
    plain.CreateFilled(kViewW, kViewH, 72.0, 0xFF808080, TRUE);
    CClientDC dc(&view);
    CTbMemoryDC mem(dc.m_hDC, plain.GetBitmap());
    auto blit = [&](int w, int h) { ::BitBlt(dc.m_hDC, 0, 0, w, h, mem, 0, 0, SRCCOPY); };
    auto repaint = [&] { view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    // The image core's generic scaled copy (one _Sample call per pixel) of the same area, for comparison.
    auto generic = [&] {
        CTbImage& buffer = view.m_imgBuffer;
        const POINT pos = view.GetZoomPos();
        buffer.StretchCopyImage(-pos.x, -pos.y, view.m_rcZoom.right, view.m_rcZoom.bottom, &picture, 0, 0,
                                picture.GetWidth(), picture.GetHeight(), 0, 0, TRUE);
    };

    printf("CUImgView, %d x %d picture in a %d x %d view; ms per call, median of %d runs of %d calls\n", kBenchWidth,
           kBenchHeight, kViewW, kViewH, runs, kSteps);
    printf("%-34s %10s %12s %16s\n", "", "view", "plain BitBlt", "generic sampling");

    view.ZoomTo(1.0f, TRUE);
    printf("%-34s %10.2f %12.2f %16.2f\n", "100 %: whole view repainted", PerCall(runs, repaint),
           PerCall(runs, [&] { blit(kViewW, kViewH); }), PerCall(runs, generic));

    // Scroll steps to the right and down, turning back at the picture's edge.
    int dirX = 1, dirY = 1;
    auto scroll = [&] {
        POINT p = view.GetZoomPos();
        const long limitX = view.m_rcZoom.right - kViewW, limitY = view.m_rcZoom.bottom - kViewH;
        if (p.x + dirX * kStepX < 0 || p.x + dirX * kStepX > limitX) dirX = -dirX;
        if (p.y + dirY * kStepY < 0 || p.y + dirY * kStepY > limitY) dirY = -dirY;
        view.ScrollTo(p.x + dirX * kStepX, p.y + dirY * kStepY, FALSE, TRUE);
    };
    // A strip's plain BitBlt: the two uncovered bands of one diagonal step.
    auto strips = [&] {
        ::BitBlt(dc.m_hDC, kViewW - kStepX, 0, kStepX, kViewH, mem, 0, 0, SRCCOPY);
        ::BitBlt(dc.m_hDC, 0, kViewH - kStepY, kViewW - kStepX, kStepY, mem, 0, 0, SRCCOPY);
    };
    auto scrollBlit = [&] {
        CRect client(0, 0, kViewW, kViewH);
        ::ScrollDC(dc.m_hDC, -kStepX, -kStepY, &client, &client, nullptr, nullptr);
        strips();
    };
    printf("%-34s %10.2f %12.2f\n", "100 %: one scroll step (24, 16)", PerCall(runs, scroll),
           PerCall(runs, scrollBlit));

    view.ZoomToFitSize();
    printf("%-34s %10.2f %12.2f %16.2f   (rate %.3f)\n", "fit: whole view repainted", PerCall(runs, repaint),
           PerCall(runs, [&] { blit(kViewW, kViewH); }), PerCall(runs, generic), view.GetZoomRate());

    view.DestroyWindow();
    frame.DestroyWindow();
    return 0;
}
