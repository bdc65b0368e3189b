// ImageCoreBench.cpp - speed of the image core's per-pixel operations on a 6000 x 4000 picture: blending with
// opacity, each resampling method down to 1500 x 1000 and up by 1.5, quarter-turn rotation and the flips, each
// beside a plain memcpy of the same buffer (the memory-bandwidth limit). Run by hand:
//   ImageCoreBench [runs]      (default 5; prints the median of the runs in megapixels per second)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include "TbImage.h"

namespace {

const int kWidth = 6000, kHeight = 4000;

// A stand-in for a photograph: smooth gradients with some grain, opaque.
void MakePhoto(CTbImage& img)
{
    img.CreateEmpty(kWidth, kHeight, 300.0, TRUE);
    DWORD* p = (DWORD*)img.GetBits();
    unsigned seed = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1103515245u + 12345u;
            int grain = (int)((seed >> 16) & 15) - 8;
            int r = std::clamp(x * 255 / kWidth + grain, 0, 255);
            int g = std::clamp(y * 255 / kHeight + grain, 0, 255);
            int b = std::clamp(((x + y) / 16 % 256) + grain, 0, 255);
            *p++ = 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | (DWORD)b;
        }
}

double Seconds(const std::function<void()>& prepare, const std::function<void()>& work)
{
    prepare();
    auto t0 = std::chrono::steady_clock::now();
    work();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Result
{
    const char* name;
    double seconds;    // median
    double srcPixels;  // pixels read (the source picture)
    double dstPixels;  // pixels written
};

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    CTbImage photo, work, overlay;
    MakePhoto(photo);
    overlay = photo;
    overlay.FlipHorizontal();
    overlay.SetOpacity(60);
    const double mp = (double)kWidth * kHeight;

    std::vector<Result> results;
    auto measure = [&](const char* name, double srcPixels, double dstPixels, const std::function<void()>& prepare,
                       const std::function<void()>& op) {
        std::vector<double> t;
        for (int i = 0; i < runs; ++i) t.push_back(Seconds(prepare, op));
        results.push_back({name, Median(t), srcPixels, dstPixels});
        printf("  %-34s %8.3f s\n", name, results.back().seconds);
        fflush(stdout);
    };
    auto fresh = [&] { work = photo; };
    auto nothing = [] {};

    printf("ImageCoreBench: %d x %d, %d runs each (medians)\n", kWidth, kHeight, runs);
    std::vector<BYTE> copy(photo.GetBitsSize());
    measure("memcpy of the buffer", mp, mp, nothing, [&] { memcpy(copy.data(), photo.GetBits(), copy.size()); });
    // Operations that make a new buffer pay for its first touch; on some machines (virtualised ones) that alone
    // costs far more than memcpy. These two rows show that cost for the two output sizes.
    CTbImage fill;
    measure(
        "CreateFilled 6000 x 4000 (new pages)", mp, mp, [&] { fill.Free(); },
        [&] { fill.CreateFilled(kWidth, kHeight, 72.0, 0xFF000000, TRUE); });
    measure(
        "CreateFilled 9000 x 6000 (new pages)", mp, 9000.0 * 6000, [&] { fill.Free(); },
        [&] { fill.CreateFilled(9000, 6000, 72.0, 0xFF000000, TRUE); });
    fill.Free();
    measure("BlendImage, opacity 60, mode 1", mp, mp, fresh,
            [&] { work.BlendImage(0, 0, &overlay, 0, 0, kWidth, kHeight, 0, FALSE); });
    measure(
        "FlattenAlpha (alpha 128)", mp, mp,
        [&] {
            work = photo;
            work.SetChannel(0, 128);
        },
        [&] { work.FlattenAlpha(0xFFFFFF); });
    const char* methods[4] = {"nearest", "bilinear", "bicubic", "spline"};
    static char names[8][48];
    for (int m = 0; m < 4; ++m) {
        snprintf(names[m], sizeof(names[m]), "Resize %s to 1500 x 1000", methods[m]);
        measure(names[m], mp, 1500.0 * 1000, fresh, [&] { work.Resize(1500, 1000, m); });
    }
    for (int m = 0; m < 4; ++m) {
        snprintf(names[4 + m], sizeof(names[4 + m]), "Resize %s up 1.5 (9000 x 6000)", methods[m]);
        measure(names[4 + m], mp, 9000.0 * 6000, fresh, [&] { work.Resize(9000, 6000, m); });
    }
    measure("Rotate 90", mp, mp, fresh, [&] { work.Rotate(90); });
    measure("Rotate 180", mp, mp, fresh, [&] { work.Rotate(180); });
    measure("FlipHorizontal", mp, mp, fresh, [&] { work.FlipHorizontal(); });
    measure("FlipVertical", mp, mp, fresh, [&] { work.FlipVertical(); });

    // The last column: how many memcpy passes over the same buffer the operation takes.
    double memcpySeconds = results[0].seconds;  // measured first
    printf("\n%-34s %10s %12s %12s %10s\n", "operation", "median s", "src MP/s", "dst MP/s", "x memcpy");
    for (const Result& r : results) {
        double src = r.srcPixels / r.seconds / 1e6, dst = r.dstPixels / r.seconds / 1e6;
        printf("%-34s %10.3f %12.1f %12.1f %10.1f\n", r.name, r.seconds, src, dst, r.seconds / memcpySeconds);
    }
    return 0;
}
