// BenchSupport.h - what the benchmark programs share: the 24-megapixel test pictures and the timing of a piece
// of work in wall time and in the thread's own processor time, with medians over runs.
#pragma once
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

const int kBenchWidth = 6000, kBenchHeight = 4000;
const DWORD kBenchPixels = (DWORD)kBenchWidth * kBenchHeight;

// A photograph-like picture (bytes blue, green, red, alpha): hue across, brightness down, a soft diagonal of
// saturation, plus +-6 of grain per channel.
inline std::vector<BYTE> PhotoLike()
{
    std::vector<BYTE> p((size_t)kBenchPixels * 4);
    unsigned seed = 7;
    for (int y = 0; y < kBenchHeight; y++) {
        for (int x = 0; x < kBenchWidth; x++) {
            const double hue = 6.0 * x / kBenchWidth, value = 0.15 + 0.85 * y / kBenchHeight;
            const double sat = 0.2 + 0.6 * (0.5 + 0.5 * std::sin((x + y) * 0.002));
            BYTE* q = &p[((size_t)y * kBenchWidth + x) * 4];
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

// Plain noise: the worst case for per-pixel branches.
inline std::vector<BYTE> Noise()
{
    std::vector<BYTE> p((size_t)kBenchPixels * 4);
    unsigned seed = 11;
    for (BYTE& b : p) seed = seed * 1103515245 + 12345, b = (BYTE)(seed >> 16);
    return p;
}

struct Timing
{
    double wall, cpu;
};

// User plus kernel time of this thread, in seconds.
inline double ThreadSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) { return ((unsigned long long)t.dwHighDateTime << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) * 1e-7;
}

inline Timing Seconds(const std::function<void()>& work)
{
    const double cpu = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ThreadSeconds() - cpu};
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
