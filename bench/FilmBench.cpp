// FilmBench.cpp - speed of the film pipelines on a 24-megapixel picture (6000 x 4000), one core, next to a
// memcpy of the same buffer in the same run. Two pictures: a photo-like one (smooth colour fields with a
// little grain) and plain noise (the worst case for the per-pixel branches).
//   FilmBench [runs]    prints the median of runs (default 3) per pipeline: seconds of wall time, megapixels/s,
//                       and the thread's own processor time (which other programs on a busy machine do not
//                       inflate)
#include "BenchSupport.h"
#include "FilmEngine.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<BYTE> dst((size_t)kBenchPixels * 4);
    const struct
    {
        const char* name;
        std::function<void(const BYTE*)> run;
    } pipelines[] = {
        {"colour, chroma 0",
         [&](const BYTE* s) { ImitateReversalFilm(dst.data(), s, kBenchPixels, 0, 0, 0, nullptr, 92); }},
        {"colour, chroma -5",
         [&](const BYTE* s) { ImitateReversalFilm(dst.data(), s, kBenchPixels, 0, -5, 0, nullptr, 92); }},
        {"colour, chroma +5",
         [&](const BYTE* s) { ImitateReversalFilm(dst.data(), s, kBenchPixels, 0, 5, 1, nullptr, 92); }},
        {"b/w", [&](const BYTE* s) { ImitateBWFilm(dst.data(), s, kBenchPixels, 0, 3, 0, 0, nullptr, 92); }},
        {"b/w, light priority",
         [&](const BYTE* s) { ImitateBWFilm(dst.data(), s, kBenchPixels, 0, 3, 1, 1, nullptr, 92); }},
    };
    const struct
    {
        const char* name;
        std::vector<BYTE> pixels;
    } pictures[] = {{"photo-like", PhotoLike()}, {"noise", Noise()}};

    printf("%d x %d pixels (%.1f MP), median of %d runs\n", kBenchWidth, kBenchHeight, kBenchPixels / 1e6, runs);
    for (const auto& picture : pictures) {
        std::vector<double> copy;
        for (int r = 0; r < runs; r++)
            copy.push_back(Seconds([&] { memcpy(dst.data(), picture.pixels.data(), dst.size()); }).wall);
        printf("\n%s\n  %-22s %8.4f s %9.0f MP/s\n", picture.name, "memcpy", Median(copy),
               kBenchPixels / 1e6 / Median(copy));
        for (const auto& p : pipelines) {
            std::vector<double> walls, cpus;
            for (int r = 0; r < runs; r++) {
                std::fill(dst.begin(), dst.end(), 255);  // the caller's opaque white
                const Timing t = Seconds([&] { p.run(picture.pixels.data()); });
                walls.push_back(t.wall);
                cpus.push_back(t.cpu);
            }
            const double t = Median(walls);
            printf("  %-22s %8.4f s %9.1f MP/s  (%.0fx memcpy)  processor %.3f s\n", p.name, t, kBenchPixels / 1e6 / t,
                   t / Median(copy), Median(cpus));
        }
    }
    return 0;
}
