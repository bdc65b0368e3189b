// PipelineTestUtil.h - what the pipeline's tests share: pictures of one colour or of distinct colours, pixel
// writes with y from the top (reads and comparisons are the test support's), and the blend rule of an opaque
// destination written out as the oracle.
#pragma once
#include "TbImage.h"
#include "TbTestFiles.h"
#include <cstring>

inline CTbImage Solid(int width, int height, DWORD argb, double dpi = 72.0)
{
    CTbImage image;
    image.CreateFilled(width, height, dpi, argb, TRUE);
    return image;
}

inline void PutPixel(CTbImage& image, int x, int y, DWORD argb)
{
    ((DWORD*)image.GetBits())[(size_t)(image.GetHeight() - 1 - y) * image.GetWidth() + x] = argb;
}

// One channel moved from d toward s by alpha / 255, rounded: the rule of blending onto an opaque picture.
inline int BlendChannel(int d, int s, int alpha)
{
    const int t = ((s > d ? s - d : d - s) * alpha * 2 + 255) / 510;
    return s > d ? d + t : d - t;
}

inline DWORD BlendOpaque(DWORD d, DWORD s, int alpha)
{
    DWORD out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (DWORD)BlendChannel((int)(d >> shift) & 0xFF, (int)(s >> shift) & 0xFF, alpha) << shift;
    return out;
}
