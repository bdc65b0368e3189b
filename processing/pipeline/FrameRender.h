// FrameRender.h - the frame as the frame page renders it into the processed photograph: a canvas grown by
// the underlay, an optional stretched background, the border around (or inside the edges of) the photograph.
#pragma once
#include "FrameSettings.h"
#include "TbPlatform.h"

class CTbImage;

// The largest margin in pixels, whatever was typed (ten characters of inches at a high resolution would
// otherwise grow the canvas without bound).
const int kMaxFrameMargin = 65535;

// The alpha of a border at an opacity percent: the percent of 255, truncated (100 gives 255, 50 gives 127).
BYTE FrameBorderAlpha(int opacity);

// The final underlay widths and border widths in pixels at a resolution (single precision, as typed values
// are converted): underlay[4] and border[4] in FrameSide order, each 0..kMaxFrameMargin, after the rule that
// keeps the border within the underlay (or, for an inner border, within the picture of width x height).
void FrameMarginsInPixels(const FrameSettings& settings, double dpi, long long width, long long height, int underlay[4],
                          int border[4]);

// Replaces image by the framed picture and stores the margins (left and top: the photograph's position in
// it; right and bottom: widths); margins are all 0 when the frame is not used or the image is empty.
// canvas: a spare picture to build the frame in, reused when it already has the framed size; on success it
// holds the unframed picture afterwards (null: a picture of its own). FALSE when the canvas cannot be made:
// image, canvas and margins are then left as they were.
BOOL RenderFrame(CTbImage& image, const FrameSettings& settings, RECT* margins, CTbImage* canvas = nullptr);
