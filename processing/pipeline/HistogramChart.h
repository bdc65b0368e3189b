// HistogramChart.h - the histogram window's picture without its text: the 258 x 135 canvas with its outline,
// grid, grey ramp and separator, the luminance bars and the red, green and blue curves over the grid, and the
// two black bands the information lines are written on.
#pragma once
#include "TbPlatform.h"

class CTbImage;

const int kHistogramCanvasWidth = 258;
const int kHistogramCanvasHeight = 135;
const int kHistogramChartHeight = 107;  // rows 0..106: grid, bars and ramp, without the information lines
const int kHistogramBaseline = 101;     // the row the bars stand on
const int kHistogramLine1Top = 107;     // the bands of the two information lines, 13 rows each
const int kHistogramLine2Top = 121;

// The canvas before counting: black inside a grey outline, the grid, the grey ramp and the separator.
void DrawHistogramLayout(CTbImage& canvas);

// The bars of the luminance (white) and the curves of red, green and blue (translucent, blended over what is
// drawn), then the baseline. counts come from a picture of pixelCount pixels; a picture too small for the
// 1.6 % cap gets no bars or curves.
void DrawHistogramBars(CTbImage& canvas, const DWORD counts[4][256], unsigned long long pixelCount);

// The two bands of the information lines, filled black.
void ClearHistogramInfoBands(CTbImage& canvas);
