// HistogramChart.cpp - the canvas drawn with the image core's lines and rectangles; bin i stands at x = i + 1.
#include "HistogramChart.h"
#include "HistogramCount.h"
#include "TbImage.h"

namespace {

const DWORD kGrey = 0xFF808080;
const DWORD kBlack = 0xFF000000;
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kCurveColours[4] = {0, 0xB0FF0000, 0xB000FF00, 0xB00000FF};  // by channel; luminance is a bar
const int kLeft = 1, kRight = 256;                                       // the inside of the outline
const int kRampTop = 102, kRampBottom = 105;

void HorizontalLine(CTbImage& canvas, int y)
{
    canvas.DrawLine(kLeft, y, kRight, y, kGrey);
}

}  // namespace

void DrawHistogramLayout(CTbImage& canvas)
{
    canvas.DrawFrame(0, 0, kHistogramCanvasWidth, kHistogramCanvasHeight, kGrey, kBlack);
    for (int x = 32; x <= 224; x += 32) canvas.DrawLine(x, 1, x, kHistogramBaseline - 1, kGrey);
    for (int y = 25; y <= 75; y += 25) HorizontalLine(canvas, y);
    // The ramp between two grey rows; level 0 is drawn a step above black so that it shows on the black.
    HorizontalLine(canvas, kHistogramBaseline);
    for (int level = 0; level < 256; level++) {
        const DWORD grey = level == 0 ? 0xFF010101 : 0xFF000000 | (DWORD)level * 0x010101;
        canvas.DrawLine(level + 1, kRampTop, level + 1, kRampBottom, grey);
    }
    HorizontalLine(canvas, kRampBottom + 1);
    HorizontalLine(canvas, kHistogramLine2Top - 1);
}

void DrawHistogramBars(CTbImage& canvas, const DWORD counts[4][256], unsigned long long pixelCount)
{
    int heights[4][256];
    if (HistogramBarHeights(counts, pixelCount, heights)) {
        int previous[4] = {0, 0, 0, 0};
        for (int i = 0; i < 256; i++) {
            const int x = i + 1;
            canvas.DrawLine(x, kHistogramBaseline, x, kHistogramBaseline - heights[kHistLuminance][i], kWhite);
            for (int c = kHistRed; c <= kHistBlue; c++) {
                // Bin 0's curve starts at (1, baseline), each later one at the previous bin's point.
                const int fromX = i == 0 ? 1 : i;
                canvas.DrawLine(fromX, kHistogramBaseline - previous[c], x, kHistogramBaseline - heights[c][i],
                                kCurveColours[c]);
                previous[c] = heights[c][i];
            }
        }
    }
    HorizontalLine(canvas, kHistogramBaseline);
}

void ClearHistogramInfoBands(CTbImage& canvas)
{
    canvas.FillRect(kLeft, kHistogramLine1Top, kRight, 13, kBlack);
    canvas.FillRect(kLeft, kHistogramLine2Top, kRight, 13, kBlack);
}
