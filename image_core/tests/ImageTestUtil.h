// ImageTestUtil.h - small helpers of the image core's tests: images from pixel lists written top row first
// and reproducible noise images (pixels are read with the test support's PixelAt).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>
#include "TbImage.h"
#include "TbTestFiles.h"

namespace tbtest {

// pixels: w x h values, top row first (as a picture is read), stored bottom-up in the image.
inline void Make(CTbImage& img, int w, int h, std::initializer_list<DWORD> pixels, BOOL dib = FALSE)
{
    img.Create(w, h, 72.0, nullptr, dib);
    auto it = pixels.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixelRaw(x, y, it != pixels.end() ? *it++ : 0);
}

// A w x h image of pseudo-random pixels (all four bytes), the same for the same seed.
inline void Noise(CTbImage& img, int w, int h, uint32_t seed, BOOL dib = FALSE)
{
    img.Create(w, h, 72.0, nullptr, dib);
    DWORD* p = (DWORD*)img.GetBits();
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = seed ^ (seed >> 13);
    }
}

}  // namespace tbtest
