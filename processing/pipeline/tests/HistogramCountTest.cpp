// HistogramCountTest.cpp - the histogram's counting against a plain reference (solid colours, a gradient,
// random pixels across the stop checks) and the bar heights with their cap, including the picture too small
// for the cap.
#include "HistogramCount.h"
#include "TbBlendTables.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Counts
{
    DWORD c[4][256];
};

// The counting rule written plainly, one pixel at a time.
Counts Reference(const std::vector<BYTE>& pixels)
{
    Counts r = {};
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        const BYTE b = pixels[i], g = pixels[i + 1], red = pixels[i + 2];
        const float sum = LumaTables.red[red] + LumaTables.green[g] + LumaTables.blue[b];
        r.c[kHistLuminance][(int)(sum + 0.5)]++;
        r.c[kHistRed][red]++;
        r.c[kHistGreen][g]++;
        r.c[kHistBlue][b]++;
    }
    return r;
}

std::vector<BYTE> Pixels(size_t n, DWORD argb)
{
    std::vector<BYTE> p(n * 4);
    for (size_t i = 0; i < n; i++) memcpy(&p[i * 4], &argb, 4);
    return p;
}

}  // namespace

TEST(HistogramCount, CountsAsThePlainRule)
{
    std::vector<std::vector<BYTE>> pictures = {Pixels(1, 0xFF102030), Pixels(7, 0xFFFFFFFF), Pixels(100, 0xFF050505)};
    std::vector<BYTE> gradient(256 * 4);
    for (int i = 0; i < 256; i++) {
        gradient[i * 4] = (BYTE)i;
        gradient[i * 4 + 1] = (BYTE)(255 - i);
        gradient[i * 4 + 2] = (BYTE)(i * 7);
        gradient[i * 4 + 3] = 255;
    }
    pictures.push_back(gradient);
    std::vector<BYTE> noise(100003 * 4);  // odd, and across several stop checks
    unsigned seed = 3;
    for (BYTE& v : noise) seed = seed * 1103515245 + 12345, v = (BYTE)(seed >> 16);
    pictures.push_back(noise);

    for (const auto& p : pictures) {
        Counts counts;
        memset(&counts, 0xAB, sizeof counts);  // stale counts are cleared
        CountHistogram(counts.c, p.data(), p.size() / 4, nullptr);
        const Counts expected = Reference(p);
        EXPECT_EQ(0, memcmp(&counts, &expected, sizeof counts)) << p.size() / 4 << " pixels";
    }
    Counts solid;
    CountHistogram(solid.c, Pixels(100, 0xFF050505).data(), 100, nullptr);
    EXPECT_EQ(solid.c[kHistLuminance][5], 100u);  // 5, 5, 5 is grey 5 (the half rounds it up)
    EXPECT_EQ(solid.c[kHistRed][5], 100u);
}

TEST(HistogramCount, RaisedStopAndMissingBuffers)
{
    const std::vector<BYTE> p = Pixels(50000, 0xFF808080);
    Counts counts;
    std::atomic<int> stop(1);
    CountHistogram(counts.c, p.data(), 50000, &stop);
    DWORD total = 0;
    for (int i = 0; i < 256; i++) total += counts.c[kHistRed][i];
    EXPECT_EQ(total, 0u);  // stopped before the first pixel: the counts are cleared and stay so
    stop = 0;
    CountHistogram(counts.c, p.data(), 50000, &stop);
    EXPECT_EQ(counts.c[kHistRed][128], 50000u);

    memset(&counts, 0xAB, sizeof counts);
    CountHistogram(counts.c, nullptr, 10, nullptr);
    EXPECT_EQ(counts.c[0][0], 0xABABABABu);  // nothing happens without pixels
    CountHistogram(nullptr, p.data(), 10, nullptr);
}

TEST(HistogramCount, BarHeights)
{
    int heights[4][256];
    // A solid colour: its bins reach the top, every other bin stays at 0.
    Counts solid;
    CountHistogram(solid.c, Pixels(10000, 0xFF102030).data(), 10000, nullptr);
    ASSERT_TRUE(HistogramBarHeights(solid.c, 10000, heights));
    EXPECT_EQ(heights[kHistRed][0x10], 100);
    EXPECT_EQ(heights[kHistBlue][0x30], 100);
    EXPECT_EQ(heights[kHistRed][0x11], 0);

    // The cap: 10000 pixels allow 160 per bin; 200 counts as 160, 53 is ceil(53 * 100 / 160) = 34.
    Counts c = {};
    c.c[kHistLuminance][0] = 200;
    c.c[kHistGreen][3] = 160;
    c.c[kHistBlue][9] = 53;
    c.c[kHistBlue][10] = 1;
    ASSERT_TRUE(HistogramBarHeights(c.c, 10000, heights));
    EXPECT_EQ(heights[kHistLuminance][0], 100);
    EXPECT_EQ(heights[kHistGreen][3], 100);
    EXPECT_EQ(heights[kHistBlue][9], 34);
    EXPECT_EQ(heights[kHistBlue][10], 1);
    EXPECT_EQ(heights[kHistRed][0], 0);

    // Below 63 pixels the cap is 0: no bars, not a division by zero.
    Counts tiny;
    CountHistogram(tiny.c, Pixels(62, 0xFFFFFFFF).data(), 62, nullptr);
    heights[0][0] = 7;
    EXPECT_FALSE(HistogramBarHeights(tiny.c, 62, heights));
    for (int ch = 0; ch < 4; ch++)
        for (int i = 0; i < 256; i++) ASSERT_EQ(heights[ch][i], 0);
    CountHistogram(tiny.c, Pixels(63, 0xFFFFFFFF).data(), 63, nullptr);
    EXPECT_TRUE(HistogramBarHeights(tiny.c, 63, heights));  // cap 1
    EXPECT_EQ(heights[kHistRed][255], 100);
}
