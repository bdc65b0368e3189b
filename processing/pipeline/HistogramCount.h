// HistogramCount.h - the histogram window's arithmetic: the four histograms of a picture (luminance, red,
// green, blue) counted in one pass, and the heights of their bars with the 1.6 % cap.
#pragma once
#include "TbPlatform.h"
#include <atomic>
#include <cstddef>

enum HistogramChannel { kHistLuminance = 0, kHistRed = 1, kHistGreen = 2, kHistBlue = 3 };

// The tallest bar in pixels.
const int kHistogramBarHeight = 100;

// Zeroes counts and counts n pixels (bytes blue, green, red, alpha). The luminance bin of a pixel is
// trunc(LumaR[R] + LumaG[G] + LumaB[B] + 0.5). A raised stop flag (null: none) ends the counting early, with
// the pixels counted so far. Nothing happens for null counts or pixels.
void CountHistogram(DWORD counts[4][256], const BYTE* pixels, size_t n, const std::atomic<int>* stop);

// The bar heights (0..kHistogramBarHeight) of counts from a picture of pixelCount pixels: every counter is
// capped at trunc(pixelCount x 0.016), and h = min(ceil(count x 100 / M), 100) with M the largest capped
// counter. FALSE, with every height 0, when M is 0 (a picture too small for the cap): no bars to draw.
BOOL HistogramBarHeights(const DWORD counts[4][256], unsigned long long pixelCount, int heights[4][256]);
