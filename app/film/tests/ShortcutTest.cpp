// ShortcutTest.cpp - the exact shortcuts of the fused colour pipeline held to the plain conversions over their
// whole domains: hue/saturation/value from tables and reciprocals, the integer hue-range test, and the fact
// the tone pass relies on to skip a second look at a pixel's hue.
#include "FilmEngine.h"
#include "FilmHsv.h"
#include "FilmHueTest.h"
#include "FilmTonePass.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>
#include <vector>

using FilmPixel::CHsvTables;
using FilmPixel::CHueRangeTest;
using FilmPixel::CTonePass;

namespace {

std::string Colour(const BYTE* p)
{
    std::ostringstream s;
    s << "r " << (int)p[2] << " g " << (int)p[1] << " b " << (int)p[0];
    return s.str();
}

bool InAny(int hue, const int* lows, const int* highs, int count)
{
    for (int k = 0; k < count; k++)
        if (hue >= lows[k] && hue <= highs[k]) return true;
    return false;
}

}  // namespace

TEST(HsvShortcuts, ToHsvIsRgbToHsvForEveryColour)
{
    const CHsvTables& tables = CHsvTables::Get();
    int wrong = 0;
    for (int r = 0; r < 256; r++) {
        for (int g = 0; g < 256; g++) {
            for (int b = 0; b < 256; b++) {
                const BYTE p[4] = {(BYTE)b, (BYTE)g, (BYTE)r, 0};
                int plain[3], fast[3];
                RgbToHsv(plain, p);
                tables.ToHsv(fast, p);
                const int hue = tables.HueOf(p);
                if (fast[0] == plain[0] && fast[1] == plain[1] && fast[2] == plain[2] && hue == plain[0]) continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << Colour(p) << ": hsv " << plain[0] << "," << plain[1] << "," << plain[2]
                                  << " but " << fast[0] << "," << fast[1] << "," << fast[2] << " (hue alone " << hue
                                  << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(HsvShortcuts, ToRgbIsHsvToRgbForEveryHsv)
{
    const CHsvTables& tables = CHsvTables::Get();
    int wrong = 0;
    for (int hue = 0; hue <= 360; hue++) {
        for (int sat = 0; sat <= 100; sat++) {
            for (int value = 0; value <= 100; value++) {
                const int hsv[3] = {hue, sat, value};
                BYTE plain[4] = {1, 2, 3, 4}, fast[4] = {1, 2, 3, 4};
                HsvToRgb(plain, hsv);
                tables.ToRgb(fast, hsv);
                if (plain[0] == fast[0] && plain[1] == fast[1] && plain[2] == fast[2] && plain[3] == fast[3]) continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "hsv " << hue << "," << sat << "," << value << ": " << Colour(plain) << " but "
                                  << Colour(fast);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Every pixel whose hue lies in a range is listed; any other listed pixel is one whose exact hue sits on a
// rounding tie, which lands it just outside a range. The hue depends on the largest channel, the spread and
// the difference of the other two, so the colours whose largest channel is 255 hold every hue there is; other
// maxima add the greys and the near greys whose saturation rounds to 0 (spread 1 above 200). Runs whose length
// is no multiple of eight check the end of a run.
TEST(HsvShortcuts, HueRangeTestListsThePixelsInTheRanges)
{
    const struct
    {
        int count, lows[3], highs[3];
    } cases[] = {
        {3, {45, 105, 165}, {75, 135, 195}},  // the tone pass's steps
        {3, {0, 300, 170}, {10, 359, 170}},   // round 0 and the wrapped hues, a single hue
        {1, {0}, {359}},                      // every hue but 360
        {2, {59, 240}, {61, 240}},
    };
    const int kCases = sizeof cases / sizeof cases[0];
    std::vector<CHueRangeTest> tests;
    for (const auto& c : cases) tests.emplace_back(c.lows, c.highs, c.count);
    int missed[kCases] = {}, stray[kCases] = {}, ties[kCases] = {};
    std::vector<BYTE> run;
    std::vector<WORD> listed(65536);
    int colours = 0;
    auto check = [&]() {
        const DWORD n = (DWORD)(run.size() / 4);
        std::vector<int> hues(n);
        for (DWORD i = 0; i < n; i++) {
            int hsv[3];
            RgbToHsv(hsv, &run[i * 4]);
            hues[i] = hsv[0];
        }
        for (int t = 0; t < kCases; t++) {
            const auto& c = cases[t];
            const DWORD count = tests[t].Select(listed.data(), run.data(), n);
            std::vector<bool> isListed(n, false);
            for (DWORD k = 0; k < count; k++) isListed[listed[k]] = true;
            for (DWORD i = 0; i < n; i++) {
                const bool in = InAny(hues[i], c.lows, c.highs, c.count);
                if (in && !isListed[i] && ++missed[t] <= 5)
                    ADD_FAILURE() << "case " << t << ": " << Colour(&run[i * 4]) << " missed";
                if (in || !isListed[i]) continue;
                ties[t]++;
                const bool nextToRange = InAny(hues[i] + 1, c.lows, c.highs, c.count) ||
                                         InAny(hues[i] - 1, c.lows, c.highs, c.count);
                if (!nextToRange && ++stray[t] <= 5)
                    ADD_FAILURE() << "case " << t << ": " << Colour(&run[i * 4]) << " listed";
            }
        }
        colours += n;
        run.clear();
    };
    for (int mx : {255, 254, 201, 200, 120, 7, 1, 0})
        for (int r = 0; r <= mx; r++)
            for (int g = 0; g <= mx; g++)
                for (int b = 0; b <= mx; b++) {
                    if (r != mx && g != mx && b != mx) continue;
                    run.insert(run.end(), {(BYTE)b, (BYTE)g, (BYTE)r, 0x77});
                    if (run.size() == 65531 * 4) check();
                }
    check();
    for (int t = 0; t < kCases; t++) {
        EXPECT_EQ(missed[t], 0) << "case " << t;
        EXPECT_EQ(stray[t], 0) << "case " << t;
        EXPECT_LT(ties[t], colours / 100) << "case " << t;
    }
}

// A pixel changed by the first or second hue step has its hue looked at again only when its colour bytes end
// up within CTonePass::kMaxSpreadToMove of each other: over every hue those steps act on and every saturation
// and value they can write, a wider pixel never has its hue in a later step's range.
TEST(HsvShortcuts, HueStepsMoveOnlyNarrowPixelsToLaterRanges)
{
    int narrowMoves = 0;
    for (int step = 0; step < 2; step++) {
        for (int hue = CTonePass::kHueLows[step]; hue <= CTonePass::kHueHighs[step]; hue++) {
            for (int sat = 0; sat <= 100; sat++) {
                for (int value = 0; value <= 100; value++) {
                    const int hsv[3] = {hue, sat, value};
                    BYTE p[4];
                    HsvToRgb(p, hsv);
                    int after[3];
                    RgbToHsv(after, p);
                    const bool later = InAny(after[0], CTonePass::kHueLows + step + 1,
                                             CTonePass::kHueHighs + step + 1, 2 - step);
                    if (!later) continue;
                    const int mx = std::max(p[0], std::max(p[1], p[2])), mn = std::min(p[0], std::min(p[1], p[2]));
                    EXPECT_LE(mx - mn, CTonePass::kMaxSpreadToMove)
                        << "hsv " << hue << "," << sat << "," << value << " becomes hue " << after[0];
                    narrowMoves++;
                }
            }
        }
    }
    EXPECT_GT(narrowMoves, 0);  // such moves do happen: the second look stays for them
}
