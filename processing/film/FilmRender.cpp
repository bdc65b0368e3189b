// FilmRender.cpp - the film page's rendering: copy or film pipeline into a new image, then sharpening.
#include "FilmRender.h"
#include "FilmEngine.h"
#include "TbConvolutionFilter.h"
#include "TbImage.h"
#include <cstring>

BOOL GetSharpenKernel(int position, int* weights)
{
    // The kernel sums to c - 4 (2, 3, 4, 6, 10), so each output is x + 4 (x - neighbours' mean) /
    // (c - 4): position 0 adds twice the difference, position 4 only 0.4 of it.
    static const int kCentre[5] = {6, 7, 8, 10, 14};
    if (!weights || position < 0 || position > 4) return FALSE;
    const int kernel[9] = {0, -1, 0, -1, kCentre[position], -1, 0, -1, 0};
    // The caller's array must hold nine ints.
    memcpy(weights, kernel, sizeof(kernel));
    return TRUE;
}

void SharpenFilm(CTbImage& image, int position)
{
    int weights[9];
    if (!GetSharpenKernel(position, weights)) return;
    CTbConvolutionFilter filter;
    // If SetKernel refuses the kernel, the image stays unsharpened.
    if (filter.SetKernel(weights, 3, 3)) filter.Apply(image);
}

BOOL RenderFilm(CTbImage& dst, const CTbImage& src, const FilmSettings& settings, CFilmProgress* progress, int share)
{
    const int width = src.GetWidth(), height = src.GetHeight();
    const double dpi = src.GetResolution();
    if (&dst == &src) return FALSE;  // the film reads src while it writes dst
    if (!settings.bUse) {
        // The plain copy skips both the Fill and the sharpening. The bar moves by the full share
        // even when dst cannot be made.
        const BOOL made = dst.CreateReusing(width, height, dpi, TRUE);
        if (made) memcpy(dst.GetBits(), src.GetBits(), src.GetBitsSize());
        if (progress) progress->SetPos(progress->GetPos() + share);
        return made;
    }
    if (src.IsEmpty() || !dst.CreateReusing(width, height, dpi, TRUE)) return FALSE;
    // Every byte, alpha included, is 0xFF before the film writes dst.
    dst.Fill(0xFFFFFFFF);

    const DWORD n = (DWORD)width * (DWORD)height;
    BOOL done;
    switch (settings.nFilm) {
    case kFilmFujiRVP:
        done = ImitateReversalFilm(dst.GetBits(), src.GetBits(), n, settings.nExposure, settings.nChroma,
                                   settings.bPortrait, progress, share);
        break;
    case kFilmKodakTMax100:
        done = ImitateBWFilm(dst.GetBits(), src.GetBits(), n, settings.nExposure, settings.nChroma,
                             settings.bLightPriority, settings.bProofBlack, progress, share);
        break;
    default:  // no film (the list offers no other): the picture as it is
        // Four bytes per pixel, the layout the film functions also read and write.
        memcpy(dst.GetBits(), src.GetBits(), (size_t)n * 4);
        done = TRUE;
        break;
    }
    // A failed film returns before sharpening, leaving whatever dst holds for the caller to
    // discard.
    if (!done) return FALSE;
    SharpenFilm(dst, settings.nSharpen);
    return TRUE;
}
