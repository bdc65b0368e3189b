// FrameRender.cpp - the frame renderer: margins in pixels, the canvas, background, border and photograph.
#include "FrameRender.h"
#include "TbImage.h"
#include "TbImageLoader.h"
#include <algorithm>
#include <climits>

namespace {

// An opaque or translucent ARGB pixel of a COLORREF.
DWORD ToArgb(COLORREF colour, BYTE alpha)
{
    return ((DWORD)alpha << 24) | ((DWORD)GetRValue(colour) << 16) | ((DWORD)GetGValue(colour) << 8) |
           GetBValue(colour);
}

int MarginPixels(double value, int unit, double dpi)
{
    return std::clamp(UnitToPixels(value, unit, dpi), 0, kMaxFrameMargin);
}

}  // namespace

BYTE FrameBorderAlpha(int opacity)
{
    // In whole numbers: 100 x 2.55 in binary floating point is just below 255 and would truncate to 254.
    return (BYTE)(std::clamp(opacity, 0, 100) * 255 / 100);
}

void FrameMarginsInPixels(const FrameSettings& settings, double dpi, long long width, long long height, int underlay[4],
                          int border[4])
{
    const double single = (float)dpi;  // typed lengths are converted at the resolution in single precision
    for (int side = 0; side < 4; side++) {
        underlay[side] = MarginPixels(settings.adUnderlay[side], settings.nUnderlayUnit, single);
        border[side] = MarginPixels(settings.adBorder[side], settings.nBorderUnit, single);
    }
    if (!settings.bInner) {
        for (int side = 0; side < 4; side++) underlay[side] = std::max(underlay[side], border[side]);
        return;
    }
    // An inner border lies on the photograph: two opposite widths together cover at most all of it.
    const long long extent[2] = {width, height};
    for (int axis = 0; axis < 2; axis++) {
        int& first = border[axis == 0 ? kFrameLeft : kFrameTop];
        int& second = border[axis == 0 ? kFrameRight : kFrameBottom];
        if ((long long)first + second > extent[axis]) {
            first = (int)std::min<long long>(extent[axis], INT_MAX);
            second = 0;
        }
    }
}

BOOL RenderFrame(CTbImage& image, const FrameSettings& settings, RECT* margins, CTbImage* canvas)
{
    if (!settings.bUse || image.IsEmpty()) {
        if (margins) *margins = RECT{0, 0, 0, 0};
        return TRUE;
    }
    const int width = image.GetWidth(), height = image.GetHeight();
    int m[4], b[4];
    FrameMarginsInPixels(settings, image.GetResolution(), width, height, m, b);

    const long long canvasWidth = (long long)width + m[kFrameLeft] + m[kFrameRight];
    const long long canvasHeight = (long long)height + m[kFrameTop] + m[kFrameBottom];
    CTbImage own;
    CTbImage& frame = canvas && canvas != &image ? *canvas : own;
    if (canvasWidth > INT_MAX || canvasHeight > INT_MAX ||
        !frame.CreateReusing((int)canvasWidth, (int)canvasHeight, image.GetResolution(), TRUE))
        return FALSE;
    frame.Fill(ToArgb(settings.clrUnderlay, 255));

    if (settings.bBackground) {
        CTbImageLoader loader;  // a picture that does not open leaves the underlay colour
        if (loader.Open(settings.strBackground.c_str(), 0, (ImageFormat)0)) {
            const CTbImage* picture = loader.GetImage();
            frame.StretchBlendImage(0, 0, frame.GetWidth(), frame.GetHeight(), picture, 0, 0, picture->GetWidth(),
                                    picture->GetHeight(), TB_RESAMPLE_BILINEAR, 0, FALSE);
        }
    }

    const DWORD border = ToArgb(settings.clrBorder, FrameBorderAlpha(settings.nOpacity));
    const int left = m[kFrameLeft], top = m[kFrameTop];
    if (!settings.bInner) {
        frame.DrawFrame(left - b[kFrameLeft], top - b[kFrameTop], width + b[kFrameLeft] + b[kFrameRight],
                        height + b[kFrameTop] + b[kFrameBottom], border, border);
        frame.BlendImage(left, top, &image, 0, 0, width, height, 0, FALSE);
    } else {
        // The border colour over the whole photograph, then the photograph's inside again over it.
        frame.BlendImage(left, top, &image, 0, 0, width, height, 0, FALSE);
        frame.DrawFrame(left, top, width, height, border, border);
        frame.BlendImage(left + b[kFrameLeft], top + b[kFrameTop], &image, b[kFrameLeft], b[kFrameTop],
                         width - b[kFrameLeft] - b[kFrameRight], height - b[kFrameTop] - b[kFrameBottom], 0, FALSE);
    }

    image.Swap(frame);
    if (margins) *margins = RECT{m[kFrameLeft], m[kFrameTop], m[kFrameRight], m[kFrameBottom]};
    return TRUE;
}
