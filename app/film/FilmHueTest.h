// FilmHueTest.h - CHueRangeTest: finds the pixels of a run whose RgbToHsv hue may lie in one of a few hue
// ranges, from integer comparisons (eight pixels at a time with SSE2) instead of the hue itself. Internal to
// the engine.
#pragma once
#include "TbPlatform.h"

namespace FilmPixel {

class CHueRangeTest
{
public:
    static const int kMaxRanges = 3;

    // Ranges low..high with 0 <= low <= high <= 359 (at most kMaxRanges).
    CHueRangeTest(const int* lows, const int* highs, int count);
    // Writes the indices of the pixels of pixels[0..n) (n <= 65536) whose hue may lie in a range to listed
    // (which holds n + 8 entries) and returns how many: every pixel whose hue does, and only those, except
    // that pixels whose hue the integer rule cannot settle (a tie, see CHsvTables::Hue) are listed too, for
    // the caller's exact hue to decide.
    DWORD Select(WORD* listed, const BYTE* pixels, DWORD n) const;

private:
    // Per range, the coefficients (120, -(2 low - 1)) and (120, -(2 high + 1)) of the signs tested (see the
    // source), four pairs each, one per pixel of a group of four. Unused ranges hold (0, -1) and (0, 1),
    // which no pixel with d > 0 passes.
    short m_anLow[kMaxRanges][8], m_anHigh[kMaxRanges][8];
    short m_anGreyListed[8];  // all bits set when hue 0, that of every grey pixel, lies in a range
    bool m_abIn[361];         // hue lies in a range
};

}  // namespace FilmPixel
