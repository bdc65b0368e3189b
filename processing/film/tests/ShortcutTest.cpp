// ShortcutTest.cpp - the exact shortcuts of the fused colour pipeline held to the plain conversions over their
// whole domains: hue, saturation and value from tables, reciprocals and single-precision divisions, the
// adjustment worked out per hue, and the fact the tone pass relies on to skip a second look at a pixel's hue.
#include "FilmEngine.h"
#include "FilmHsv.h"
#include "FilmTonePass.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

using FilmPixel::CHsvTables;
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

// Colours that reach every case of RgbToHsv: its value depends on the largest channel alone, its saturation on
// that and the spread d, its hue on which channel is largest, d and the difference of the other two. Colours
// whose largest channel is 255 (or 254, 201, ...) hold every hue case there is, and a largest channel of 201
// or 200 the near greys around the saturation's rounding to 0; the colours (m, m - d, m - d) in their three
// orders hold every value and saturation.
std::vector<BYTE> HsvCases()
{
    std::vector<BYTE> p;
    for (int mx : {255, 254, 201, 200, 120, 7, 1, 0})
        for (int r = 0; r <= mx; r++)
            for (int g = 0; g <= mx; g++)
                for (int b = 0; b <= mx; b++)
                    if (r == mx || g == mx || b == mx) p.insert(p.end(), {(BYTE)b, (BYTE)g, (BYTE)r, 0x77});
    for (int mx = 0; mx < 256; mx++)
        for (int d = 0; d <= mx; d++) {
            const BYTE top = (BYTE)mx, low = (BYTE)(mx - d);
            p.insert(p.end(), {low, low, top, 1, low, top, low, 2, top, low, low, 3});
        }
    return p;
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
                    ADD_FAILURE() << Colour(p) << ": hsv " << plain[0] << "," << plain[1] << "," << plain[2] << " but "
                                  << fast[0] << "," << fast[1] << "," << fast[2] << " (hue alone " << hue << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Runs eight pixels at a time, in lengths that are no multiple of 8.
TEST(HsvShortcuts, ToHsvRunsAreRgbToHsv)
{
    const CHsvTables& tables = CHsvTables::Get();
    const std::vector<BYTE> colours = HsvCases();
    const DWORD total = (DWORD)(colours.size() / 4), kRun = 65531;
    std::vector<short> hue(kRun + 8), sat(kRun + 8), val(kRun + 8);
    int wrong = 0;
    for (DWORD start = 0; start < total; start += kRun) {
        const DWORD n = total - start < kRun ? total - start : kRun;
        const BYTE* run = &colours[(size_t)start * 4];
        tables.ToHsvRun(hue.data(), sat.data(), val.data(), run, n);
        for (DWORD i = 0; i < n; i++) {
            const BYTE* p = run + (size_t)i * 4;
            int plain[3];
            RgbToHsv(plain, p);
            if ((hue[i] != plain[0] || sat[i] != plain[1] || val[i] != plain[2]) && ++wrong <= 5)
                ADD_FAILURE() << Colour(p) << ": hsv " << plain[0] << "," << plain[1] << "," << plain[2]
                              << " but in a run " << hue[i] << "," << sat[i] << "," << val[i];
        }
    }
    EXPECT_GT(total, 200000u);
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
                tables.ToRgb(fast, hue, sat, value);
                if (plain[0] == fast[0] && plain[1] == fast[1] && plain[2] == fast[2] && plain[3] == fast[3]) continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "hsv " << hue << "," << sat << "," << value << ": " << Colour(plain) << " but "
                                  << Colour(fast);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The per-hue tables of an adjustment give what HsvAdjust computes per pixel, for the pipelines' adjustments
// and others with a hue shift, a value change and a range wrapping through 0.
TEST(HsvShortcuts, AdjustByHueIsHsvAdjust)
{
    const struct
    {
        int shift, saturation, value, low, high;
    } cases[] = {{0, 20, 0, 45, 75},      {0, -25, 0, 0, 359},   {0, -50, 0, 0, 359}, {0, 0, 35, 0, 359},
                 {30, 10, -10, 100, 140}, {-40, 60, 5, 350, 10}, {0, 0, 0, 200, 200}, {0, 100, -100, 0, 359}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << " saturation " << c.saturation << " value " << c.value
                                        << " hues " << c.low << ".." << c.high);
        const FilmPixel::HsvAdjust adjust(c.shift, c.saturation, c.value, c.low, c.high);
        const FilmPixel::CHsvAdjustByHue byHue(adjust);
        int wrong = 0;
        for (int hue = 0; hue <= 360; hue++) {
            ASSERT_EQ(byHue.Contains(hue), adjust.Contains(hue)) << "hue " << hue;
            if (!adjust.Contains(hue)) continue;
            for (int sat = 0; sat <= 100; sat++) {
                for (int value = 0; value <= 100; value += 11) {
                    const int hsv[3] = {hue, sat, value};
                    BYTE plain[4] = {}, fast[4] = {};
                    adjust.Apply(plain, hsv);
                    int out[3];
                    byHue.Adjust(out, hue, sat, value);
                    HsvToRgb(fast, out);
                    if (memcmp(plain, fast, 4) != 0 && ++wrong <= 5)
                        ADD_FAILURE() << "hsv " << hue << "," << sat << "," << value << ": " << Colour(plain) << " but "
                                      << Colour(fast);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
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
                    const bool later =
                        InAny(after[0], CTonePass::kHueLows + step + 1, CTonePass::kHueHighs + step + 1, 2 - step);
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
