// FilmBench.cpp - speed of the film pipelines on a 24-megapixel picture (6000 x 4000), one core, next to a
// memcpy of the same buffer in the same run. Two pictures: a photo-like one (smooth colour fields with a
// little grain) and plain noise (the worst case for the per-pixel branches).
//   FilmBench [runs]    prints the median of runs (default 3) per pipeline: seconds of wall time, megapixels/s,
//                       and the thread's own processor time (which other programs on a busy machine do not
//                       inflate)
#include "FilmEngine.h"
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

// No progress bar here: the engine's progress functions are never called with null.
int FilmProgressGetPos(Tembra::CUProgress*)
{
    return 0;
}
void FilmProgressOffsetPos(Tembra::CUProgress*, int) {}
void FilmProgressSetPos(Tembra::CUProgress*, int) {}

namespace {

const int kWidth = 6000, kHeight = 4000;
const DWORD kPixels = (DWORD)kWidth * kHeight;

// Hue across, brightness down, a soft diagonal of saturation, plus +-6 of grain per channel.
std::vector<BYTE> PhotoLike()
{
    std::vector<BYTE> p((size_t)kPixels * 4);
    unsigned seed = 7;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            const double hue = 6.0 * x / kWidth, value = 0.15 + 0.85 * y / kHeight;
            const double sat = 0.2 + 0.6 * (0.5 + 0.5 * std::sin((x + y) * 0.002));
            BYTE* q = &p[((size_t)y * kWidth + x) * 4];
            for (int c = 0; c < 3; c++) {
                const double h = std::fmod(hue + 2.0 * c, 6.0);
                const double ramp = std::min(1.0, std::max(0.0, std::fabs(h - 3.0) - 1.0));
                seed = seed * 1103515245 + 12345;
                const int grain = (int)((seed >> 16) % 13) - 6;
                const int v = (int)(255 * value * (1 - sat + sat * ramp)) + grain;
                q[c] = (BYTE)std::min(255, std::max(0, v));
            }
            q[3] = 255;
        }
    }
    return p;
}

std::vector<BYTE> Noise()
{
    std::vector<BYTE> p((size_t)kPixels * 4);
    unsigned seed = 11;
    for (BYTE& b : p) seed = seed * 1103515245 + 12345, b = (BYTE)(seed >> 16);
    return p;
}

struct Timing
{
    double wall, cpu;
};

// User plus kernel time of this thread, in seconds.
double ThreadSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) { return ((unsigned long long)t.dwHighDateTime << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) * 1e-7;
}

Timing Seconds(const std::function<void()>& work)
{
    const double cpu = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ThreadSeconds() - cpu};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<BYTE> dst((size_t)kPixels * 4);
    const struct
    {
        const char* name;
        std::function<void(const BYTE*)> run;
    } pipelines[] = {
        {"colour, chroma 0", [&](const BYTE* s) { ImitateReversalFilm(dst.data(), s, kPixels, 0, 0, 0, nullptr, 92); }},
        {"colour, chroma -5",
         [&](const BYTE* s) { ImitateReversalFilm(dst.data(), s, kPixels, 0, -5, 0, nullptr, 92); }},
        {"colour, chroma +5",
         [&](const BYTE* s) { ImitateReversalFilm(dst.data(), s, kPixels, 0, 5, 1, nullptr, 92); }},
        {"b/w", [&](const BYTE* s) { ImitateBWFilm(dst.data(), s, kPixels, 0, 3, 0, 0, nullptr, 92); }},
        {"b/w, light priority", [&](const BYTE* s) { ImitateBWFilm(dst.data(), s, kPixels, 0, 3, 1, 1, nullptr, 92); }},
    };
    const struct
    {
        const char* name;
        std::vector<BYTE> pixels;
    } pictures[] = {{"photo-like", PhotoLike()}, {"noise", Noise()}};

    printf("%d x %d pixels (%.1f MP), median of %d runs\n", kWidth, kHeight, kPixels / 1e6, runs);
    for (const auto& picture : pictures) {
        std::vector<double> copy;
        for (int r = 0; r < runs; r++)
            copy.push_back(Seconds([&] { memcpy(dst.data(), picture.pixels.data(), dst.size()); }).wall);
        printf("\n%s\n  %-22s %8.4f s %9.0f MP/s\n", picture.name, "memcpy", Median(copy),
               kPixels / 1e6 / Median(copy));
        for (const auto& p : pipelines) {
            std::vector<double> walls, cpus;
            for (int r = 0; r < runs; r++) {
                std::fill(dst.begin(), dst.end(), 255);  // the caller's opaque white
                const Timing t = Seconds([&] { p.run(picture.pixels.data()); });
                walls.push_back(t.wall);
                cpus.push_back(t.cpu);
            }
            const double t = Median(walls);
            printf("  %-22s %8.4f s %9.1f MP/s  (%.0fx memcpy)  processor %.3f s\n", p.name, t, kPixels / 1e6 / t,
                   t / Median(copy), Median(cpus));
        }
    }
    return 0;
}
