// HistogramCount.cpp - counting (two sets of counters, one for even and one for odd pixels, so that runs of
// one colour do not wait on their own increments) and bar heights.
#include "HistogramCount.h"
#include "TbBlendTables.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Pixels counted between two looks at the stop flag.
const size_t kStopCheckPixels = 1 << 14;

inline int LuminanceBin(const BYTE* pixel)
{
    // In the order the sum is defined: red, green and blue in single precision, then the half in double.
    const float sum = LumaTables.red[pixel[2]] + LumaTables.green[pixel[1]] + LumaTables.blue[pixel[0]];
    return std::min((int)((double)sum + 0.5), 255);  // 255 at most; the bound keeps any rounding in the table
}

}  // namespace

void CountHistogram(DWORD counts[4][256], const BYTE* pixels, size_t n, const std::atomic<int>* stop)
{
    if (!counts || !pixels) return;
    memset(counts, 0, sizeof(DWORD) * 4 * 256);
    DWORD odd[4][256] = {};
    for (size_t start = 0; start < n; start += kStopCheckPixels) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        const size_t end = std::min(n, start + kStopCheckPixels);
        size_t i = start;
        for (; i + 2 <= end; i += 2) {
            const BYTE* a = pixels + i * 4;
            const BYTE* b = a + 4;
            counts[kHistLuminance][LuminanceBin(a)]++;
            counts[kHistRed][a[2]]++;
            counts[kHistGreen][a[1]]++;
            counts[kHistBlue][a[0]]++;
            odd[kHistLuminance][LuminanceBin(b)]++;
            odd[kHistRed][b[2]]++;
            odd[kHistGreen][b[1]]++;
            odd[kHistBlue][b[0]]++;
        }
        if (i < end) {
            const BYTE* a = pixels + i * 4;
            counts[kHistLuminance][LuminanceBin(a)]++;
            counts[kHistRed][a[2]]++;
            counts[kHistGreen][a[1]]++;
            counts[kHistBlue][a[0]]++;
        }
    }
    for (int c = 0; c < 4; c++)
        for (int i = 0; i < 256; i++) counts[c][i] += odd[c][i];
}

BOOL HistogramBarHeights(const DWORD counts[4][256], unsigned long long pixelCount, int heights[4][256])
{
    memset(heights, 0, sizeof(int) * 4 * 256);
    const unsigned long long cap = (unsigned long long)((double)pixelCount * 0.016);
    unsigned long long largest = 0;
    for (int c = 0; c < 4; c++)
        for (int i = 0; i < 256; i++) largest = std::max(largest, std::min<unsigned long long>(counts[c][i], cap));
    if (largest == 0) return FALSE;
    for (int c = 0; c < 4; c++) {
        for (int i = 0; i < 256; i++) {
            const unsigned long long count = std::min<unsigned long long>(counts[c][i], cap);
            heights[c][i] = (int)std::min(std::ceil((double)count * 100.0 / (double)largest), 100.0);
        }
    }
    return TRUE;
}
