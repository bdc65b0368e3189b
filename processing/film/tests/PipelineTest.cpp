// PipelineTest.cpp - both film pipelines against the independently computed golden outputs, with the progress
// each one reports, and the properties every output has.
#include "FilmEngine.h"
#include "GoldenFilm.inc"
#include "ProgressRecorder.h"
#include "ReferencePipelines.h"
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

const DWORD kGoldenPixels = kGoldenSide * kGoldenSide;

std::vector<BYTE> OpaqueWhite(DWORD n)
{
    return std::vector<BYTE>((size_t)n * 4, 255);
}

// "" when equal, else where and how the first pixel differs.
std::string Difference(const BYTE* got, const BYTE* expected, DWORD n)
{
    for (DWORD i = 0; i < n * 4; i++) {
        if (got[i] == expected[i]) continue;
        const DWORD p = i / 4 * 4;
        std::ostringstream s;
        s << "pixel " << i / 4 << " (BGRA): got " << (int)got[p] << "," << (int)got[p + 1] << "," << (int)got[p + 2]
          << "," << (int)got[p + 3] << " expected " << (int)expected[p] << "," << (int)expected[p + 1] << ","
          << (int)expected[p + 2] << "," << (int)expected[p + 3];
        return s.str();
    }
    return "";
}

std::vector<CProgressRecorder::Call> Expected(const std::vector<GoldenCall>& calls)
{
    std::vector<CProgressRecorder::Call> out;
    for (const GoldenCall& c : calls) out.push_back({c.isSet != 0, c.value});
    return out;
}

// A fixed pseudo-random picture.
std::vector<BYTE> Noise(DWORD n)
{
    std::vector<BYTE> p((size_t)n * 4);
    unsigned seed = 2024;
    for (BYTE& b : p) seed = seed * 1103515245 + 12345, b = (BYTE)(seed >> 16);
    return p;
}

// Colours that the colour tone pass's tone layers take to the edges of its hue ranges (44..46, 74..76, 104..106,
// ..., 194..196) and round hue 0 (359, 360, 0, 1), up to eight of each, found among every third level of
// each channel; the fused pass decides those hues by integer rules of its own.
std::vector<BYTE> EdgeHueColours()
{
    std::vector<BYTE> candidates;
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3) candidates.insert(candidates.end(), {(BYTE)b, (BYTE)g, (BYTE)r, 255});
    const DWORD n = (DWORD)(candidates.size() / 4);
    std::vector<BYTE> toned(candidates.size());
    ReferenceToneSteps(toned.data(), candidates.data(), n);
    int taken[361] = {};
    std::vector<BYTE> edges;
    for (DWORD i = 0; i < n; i++) {
        int hsv[3];
        RgbToHsv(hsv, &toned[i * 4]);
        const int hue = hsv[0], offset = (hue + 16) % 30;  // 0..2 for 44..46, 74..76, ..., 194..196
        const bool edge = hsv[1] > 0 && (hue < 2 || hue > 358 || (hue > 40 && hue < 200 && offset < 3));
        if (!edge || taken[hue]++ >= 8) continue;
        edges.insert(edges.end(), &candidates[i * 4], &candidates[i * 4 + 4]);
    }
    return edges;
}

// Every 15th level of each channel (the corners of the colour cube included), colours toned to the edges of
// the hue ranges, then noise; alpha varies. The count is no multiple of 8 or 4, the fused pass's groups.
std::vector<BYTE> ColourCubeAndNoise()
{
    std::vector<BYTE> p;
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) p.insert(p.end(), {(BYTE)b, (BYTE)g, (BYTE)r, (BYTE)(r + g)});
    const std::vector<BYTE> edges = EdgeHueColours();
    p.insert(p.end(), edges.begin(), edges.end());
    const std::vector<BYTE> noise = Noise(16384 + 3);
    p.insert(p.end(), noise.begin(), noise.end());
    return p;
}

}  // namespace

// The engine works each pixel through all steps at once; it must give what the reference chains of buffer
// functions give, whatever the destination held before (the alpha-over steps read its alpha).
TEST(Pipelines, MatchTheReferenceChains)
{
    const std::vector<BYTE> src = ColourCubeAndNoise();
    const DWORD n = (DWORD)(src.size() / 4);
    ASSERT_EQ(n, 18u * 18 * 18 + 22 * 8 + 16384 + 3);  // every edge hue found
    const std::vector<BYTE> before = Noise(n * 2);
    for (int exposure : {-8, 0, 8})
        for (int chroma : {-10, -3, 0, 4, 10})
            for (int portrait : {0, 1}) {
                std::vector<BYTE> expected(before.begin(), before.begin() + n * 4), got = expected;
                ReferenceReversalFilm(expected.data(), src.data(), n, exposure, chroma, portrait);
                ImitateReversalFilm(got.data(), src.data(), n, exposure, chroma, portrait, nullptr, 92);
                EXPECT_EQ(Difference(got.data(), expected.data(), n), "")
                    << "colour: exposure " << exposure << " chroma " << chroma << " portrait " << portrait;
            }
    for (int exposure : {-8, 1, 8})
        for (int chroma : {-10, 0, 7})
            for (int flags = 0; flags < 8; flags++) {
                const int lightPriority = flags & 1, proofBlack = (flags >> 1) & 1, opaque = flags >> 2;
                std::vector<BYTE> expected(before.begin() + n * 4, before.end());
                if (opaque) expected.assign(n * 4, 255);  // the film page's opaque white
                std::vector<BYTE> got = expected;
                ReferenceBWFilm(expected.data(), src.data(), n, exposure, chroma, lightPriority, proofBlack);
                ImitateBWFilm(got.data(), src.data(), n, exposure, chroma, lightPriority, proofBlack, nullptr, 92);
                EXPECT_EQ(Difference(got.data(), expected.data(), n), "")
                    << "black and white: exposure " << exposure << " chroma " << chroma << " light priority "
                    << lightPriority << " proof black " << proofBlack << " opaque " << opaque;
            }
}

TEST(Pipelines, ReversalFilmMatchesGolden)
{
    for (const GoldenColourCase& c : kGoldenColourCases) {
        SCOPED_TRACE(testing::Message() << "exposure " << c.exposure << " chroma " << c.chroma << " portrait "
                                        << c.portrait);
        std::vector<BYTE> dst = OpaqueWhite(kGoldenPixels);
        CProgressRecorder bar(kGoldenStart);
        EXPECT_TRUE(ImitateReversalFilm(dst.data(), kGoldenSource, kGoldenPixels, c.exposure, c.chroma, c.portrait,
                                        bar.Bar(), kGoldenShare));
        EXPECT_EQ(Difference(dst.data(), c.expected, kGoldenPixels), "");
        EXPECT_EQ(bar.Calls(), Expected(c.calls));
        EXPECT_EQ(bar.GetPos(), c.endPos);

        std::vector<BYTE> quiet = OpaqueWhite(kGoldenPixels);  // no bar: the same picture
        ImitateReversalFilm(quiet.data(), kGoldenSource, kGoldenPixels, c.exposure, c.chroma, c.portrait, nullptr,
                            kGoldenShare);
        EXPECT_EQ(quiet, dst);
    }
}

TEST(Pipelines, BlackAndWhiteFilmMatchesGolden)
{
    for (const GoldenBWCase& c : kGoldenBWCases) {
        SCOPED_TRACE(testing::Message() << "exposure " << c.exposure << " chroma " << c.chroma << " light priority "
                                        << c.lightPriority << " proof black " << c.proofBlack);
        std::vector<BYTE> dst = OpaqueWhite(kGoldenPixels);
        CProgressRecorder bar(kGoldenStart);
        EXPECT_TRUE(ImitateBWFilm(dst.data(), kGoldenSource, kGoldenPixels, c.exposure, c.chroma, c.lightPriority,
                                  c.proofBlack, bar.Bar(), kGoldenShare));
        EXPECT_EQ(Difference(dst.data(), c.expected, kGoldenPixels), "");
        EXPECT_EQ(bar.Calls(), Expected(c.calls));
        EXPECT_EQ(bar.GetPos(), c.endPos);

        std::vector<BYTE> quiet = OpaqueWhite(kGoldenPixels);
        ImitateBWFilm(quiet.data(), kGoldenSource, kGoldenPixels, c.exposure, c.chroma, c.lightPriority, c.proofBlack,
                      nullptr, kGoldenShare);
        EXPECT_EQ(quiet, dst);
    }
}

// The share's parts are trunc(f * k) with f = share / 100 in single precision and the product in double:
// for 92 that is 0.92000002, so k = 100 gives 92 (a single-precision product would too, but 41 * 0.01 would
// not); the bar always ends at start + share.
TEST(Pipelines, ProgressEndsAtStartPlusShare)
{
    const BYTE src[8] = {10, 200, 30, 255, 90, 90, 90, 255};
    const struct
    {
        int chroma, share, start;
        std::vector<CProgressRecorder::Call> calls;
    } cases[] = {
        {0,
         92,
         0,
         {{false, 4},
          {false, 9},
          {false, 9},
          {false, 9},
          {false, 9},
          {false, 9},
          {false, 4},
          {false, 9},
          {false, 4},
          {false, 9},
          {false, 4},
          {false, 4},
          {true, 92},
          {true, 92}}},
        // Two passes of share 41 with an advance of 4 between them.
        {5, 92, 0, {{false, 2}, {false, 4}, {false, 4}, {false, 4}, {false, 4}, {false, 4}, {false, 2},
                    {false, 4}, {false, 2}, {false, 4}, {false, 2}, {false, 2}, {true, 41}, {false, 4},
                    {false, 2}, {false, 4}, {false, 4}, {false, 4}, {false, 4}, {false, 4}, {false, 2},
                    {false, 4}, {false, 2}, {false, 4}, {false, 2}, {false, 2}, {true, 86}, {true, 92}}},
        // A pass of share 87; the bar's range holds the end at 100.
        {-2,
         92,
         20,
         {{false, 4},
          {false, 8},
          {false, 8},
          {false, 8},
          {false, 8},
          {false, 8},
          {false, 4},
          {false, 8},
          {false, 4},
          {false, 8},
          {false, 4},
          {false, 4},
          {true, 107},
          {true, 112}}},
        {0,
         0,
         7,
         {{false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {false, 0},
          {true, 7},
          {true, 7}}},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> dst = OpaqueWhite(2);
        CProgressRecorder bar(c.start);
        ImitateReversalFilm(dst.data(), src, 2, 0, c.chroma, 0, bar.Bar(), c.share);
        EXPECT_EQ(bar.Calls(), c.calls) << "chroma " << c.chroma << " share " << c.share;
        EXPECT_EQ(bar.GetPos(), c.start + c.share > 100 ? 100 : c.start + c.share);
    }

    // One tone pass on its own: 95 of its 100 points in steps, then the end.
    std::vector<BYTE> dst = OpaqueWhite(2);
    CProgressRecorder bar(0);
    ApplyColorFilmTone(dst.data(), src, 2, 1.0f, 1, bar.Bar(), 100);
    const std::vector<CProgressRecorder::Call> tone = {{false, 5},  {false, 10}, {false, 10}, {false, 10}, {false, 10},
                                                       {false, 10}, {false, 5},  {false, 10}, {false, 5},  {false, 10},
                                                       {false, 5},  {false, 5},  {true, 100}};
    EXPECT_EQ(bar.Calls(), tone);
}

TEST(Pipelines, EveryOutputIsOpaqueAndBlackAndWhiteIsGrey)
{
    const DWORD n = 64 * 64;
    const std::vector<BYTE> src = Noise(n);
    for (int chroma : {-10, -1, 0, 1, 10}) {
        std::vector<BYTE> dst(n * 4, 0x33);  // whatever dst held, every byte is written
        ASSERT_TRUE(ImitateReversalFilm(dst.data(), src.data(), n, 2, chroma, chroma & 1, nullptr, 92));
        int transparent = 0;
        for (DWORD i = 0; i < n; i++) transparent += dst[i * 4 + 3] != 255;
        EXPECT_EQ(transparent, 0) << "colour, chroma " << chroma;
    }
    for (int flags = 0; flags < 4; flags++) {
        const int lightPriority = flags & 1, proofBlack = flags >> 1;
        std::vector<BYTE> dst = OpaqueWhite(n);
        ASSERT_TRUE(ImitateBWFilm(dst.data(), src.data(), n, -3, 4, lightPriority, proofBlack, nullptr, 92));
        int wrong = 0;
        for (DWORD i = 0; i < n; i++) {
            const BYTE* p = &dst[i * 4];
            wrong += p[3] != 255 || p[0] != p[2] || (!proofBlack && p[1] != p[0]);
        }
        EXPECT_EQ(wrong, 0) << "light priority " << lightPriority << " proof black " << proofBlack;
    }
}

// Chroma works as 5 or 10 times itself held to -100..100, so every chroma from 20 up acts as 20 and every one
// from -20 down as -20, whatever int it is: the product may not overflow into another setting.
TEST(Pipelines, ChromaBeyondTwentyActsAsTwenty)
{
    const DWORD n = 97;
    const std::vector<BYTE> src = Noise(n);
    const struct
    {
        int chroma, same;
    } cases[] = {{21, 20}, {1000, 20}, {429496730, 20}, {INT_MAX, 20}, {-21, -20}, {-858993460, -20}, {INT_MIN, -20}};
    for (const auto& c : cases) {
        std::vector<BYTE> got = OpaqueWhite(n), expected = OpaqueWhite(n);
        ImitateReversalFilm(got.data(), src.data(), n, 0, c.chroma, 0, nullptr, 92);
        ImitateReversalFilm(expected.data(), src.data(), n, 0, c.same, 0, nullptr, 92);
        EXPECT_EQ(Difference(got.data(), expected.data(), n), "") << "colour, chroma " << c.chroma;
        for (int lightPriority : {0, 1}) {
            got = expected = OpaqueWhite(n);
            ImitateBWFilm(got.data(), src.data(), n, 0, c.chroma, lightPriority, 0, nullptr, 92);
            ImitateBWFilm(expected.data(), src.data(), n, 0, c.same, lightPriority, 0, nullptr, 92);
            EXPECT_EQ(Difference(got.data(), expected.data(), n), "")
                << "black and white, chroma " << c.chroma << " light priority " << lightPriority;
        }
    }
}

TEST(Pipelines, NothingToDoChangesNothing)
{
    BYTE src[4] = {1, 2, 3, 4}, dst[4] = {5, 6, 7, 8};
    CProgressRecorder bar(10);
    EXPECT_TRUE(ImitateReversalFilm(dst, src, 0, 0, 0, 0, bar.Bar(), 92));
    EXPECT_TRUE(ImitateReversalFilm(dst, nullptr, 1, 0, 3, 0, bar.Bar(), 92));
    EXPECT_TRUE(ImitateBWFilm(nullptr, src, 1, 0, 0, 1, 1, bar.Bar(), 92));
    EXPECT_TRUE(ApplyColorFilmTone(dst, src, 0, 1.0f, 0, bar.Bar(), 92));
    const BYTE untouched[4] = {5, 6, 7, 8};
    EXPECT_EQ(0, memcmp(dst, untouched, 4));
    EXPECT_TRUE(bar.Calls().empty());
}
