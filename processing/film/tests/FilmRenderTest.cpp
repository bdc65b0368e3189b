// FilmRenderTest.cpp - the film page's rendering of an image: plain copy, the two films and the sharpening.
#include "FilmEngine.h"
#include "FilmRender.h"
#include "ProgressRecorder.h"
#include "TbImage.h"
#include "TbTestFiles.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// A w x h picture of one grey with a brighter pixel at (1, 1), 300 dpi.
CTbImage Spot(int w, int h, BYTE field, BYTE spot)
{
    // Multiplying the grey by 0x010101 puts it in the blue, green and red bytes, and 0xFF000000
    // makes every pixel opaque.
    std::vector<DWORD> pixels(w * h, 0xFF000000u | field * 0x010101u);
    pixels[(h - 2) * w + 1] = 0xFF000000u | spot * 0x010101u;  // row 1 from the top is stored at h - 2
    CTbImage image;
    image.Create(w, h, 300.0, pixels.data(), FALSE);
    return image;
}

BYTE At(const CTbImage& image, int x, int y)  // blue of (x, y), y from the top
{
    return (BYTE)PixelAt(image, x, y);
}

}  // namespace

// Start 5 plus share 92 gives the single set call to 97 expected below.
TEST(FilmRender, UnusedFilmCopiesAndMovesTheBarByTheShare)
{
    const CTbImage src = Spot(4, 3, 100, 200);
    FilmSettings settings;
    settings.bUse = FALSE;
    settings.nSharpen = 0;  // not applied when the film is not used
    CTbImage dst;
    CProgressRecorder bar(5);
    ASSERT_TRUE(RenderFilm(dst, src, settings, bar.Bar(), 92));
    EXPECT_TRUE(SamePixels(dst, src));
    EXPECT_EQ(dst.GetResolution(), 300.0);
    EXPECT_EQ(bar.Calls(), (std::vector<CProgressRecorder::Call>{{true, 97}}));
}

// With default settings the result equals the source and the bar gets no call at all, unlike the
// unused film, which still sets the bar.
TEST(FilmRender, NoFilmAndNoSharpeningCopies)
{
    const CTbImage src = Spot(4, 3, 100, 200);
    FilmSettings settings;
    settings.nFilm = kFilmNone;
    CTbImage dst;
    CProgressRecorder bar(5);
    ASSERT_TRUE(RenderFilm(dst, src, settings, bar.Bar(), 92));
    EXPECT_TRUE(SamePixels(dst, src));
    EXPECT_TRUE(bar.Calls().empty());
}

TEST(FilmRender, FilmsRenderTheirPipelineOverOpaqueWhite)
{
    const CTbImage src = Spot(5, 4, 90, 230);
    const DWORD n = 20;
    for (int film : {kFilmFujiRVP, kFilmKodakTMax100}) {
        FilmSettings settings;
        settings.nFilm = film;
        settings.nExposure = 2;
        settings.nChroma = -4;
        settings.bProofBlack = TRUE;
        // Each expectation is the engine's own pipeline run over opaque white with the same
        // exposure and chroma. The render must match it byte for byte and keep the source's size
        // and 300 dpi.
        std::vector<BYTE> expected(n * 4, 255);
        if (film == kFilmFujiRVP) ImitateReversalFilm(expected.data(), src.GetBits(), n, 2, -4, FALSE, nullptr, 50);
        else ImitateBWFilm(expected.data(), src.GetBits(), n, 2, -4, TRUE, TRUE, nullptr, 50);

        CTbImage dst;
        CProgressRecorder bar(10);
        ASSERT_TRUE(RenderFilm(dst, src, settings, bar.Bar(), 50));
        ASSERT_EQ(dst.GetWidth(), 5);
        ASSERT_EQ(dst.GetHeight(), 4);
        EXPECT_EQ(dst.GetResolution(), 300.0);
        EXPECT_EQ(0, memcmp(dst.GetBits(), expected.data(), n * 4)) << "film " << film;
        // The bar starts at 10 and the share is 50, so it must end at 60.
        EXPECT_EQ(bar.GetPos(), 60);
    }
}

TEST(FilmRender, RenderingAgainAtTheSameSizeReusesTheBufferWithTheSameResult)
{
    const CTbImage src = Spot(5, 4, 90, 230);
    for (BOOL use : {TRUE, FALSE}) {
        FilmSettings settings;
        settings.bUse = use;
        settings.nSharpen = 2;
        CTbImage fresh, reused;
        ASSERT_TRUE(RenderFilm(fresh, src, settings, nullptr, 92));
        // This stands in as an earlier result with another resolution, alpha 0 and opacity 10. A
        // render at the same size must write into the same bits, give the fresh result, and reset
        // the resolution to 300 and the opacity to 100.
        ASSERT_TRUE(reused.CreateFilled(5, 4, 72.0, 0x00123456, TRUE));  // a former result, alpha 0
        reused.SetOpacity(10);
        const BYTE* bits = reused.GetBits();
        ASSERT_TRUE(RenderFilm(reused, src, settings, nullptr, 92));
        EXPECT_EQ(reused.GetBits(), bits) << "use " << use;
        EXPECT_TRUE(SamePixels(reused, fresh)) << "use " << use;
        EXPECT_EQ(reused.GetResolution(), 300.0);
        EXPECT_EQ(reused.GetOpacity(), 100);
    }
    CTbImage same = src;
    // Rendering an image into itself fails.
    EXPECT_FALSE(RenderFilm(same, same, FilmSettings(), nullptr, 92));
}

TEST(FilmRender, SharpeningKernelsBySliderPosition)
{
    // The kernels are crosses with -1 at the four neighbours and a centre that grows with the
    // slider. Their sums are 2, 3, 4, 6 and 10.
    const int centre[5] = {6, 7, 8, 10, 14};
    for (int position = 0; position < 5; position++) {
        int w[9];
        ASSERT_TRUE(GetSharpenKernel(position, w));
        const int expected[9] = {0, -1, 0, -1, centre[position], -1, 0, -1, 0};
        EXPECT_EQ(0, memcmp(w, expected, sizeof(w))) << position;
    }
    int w[9];
    // Positions outside 0..4 and a null output fail.
    EXPECT_FALSE(GetSharpenKernel(5, w));
    EXPECT_FALSE(GetSharpenKernel(-1, w));
    EXPECT_FALSE(GetSharpenKernel(0, nullptr));
}

TEST(FilmRender, SharpeningDividesByTheKernelSum)
{
    const struct
    {
        int position;
        BYTE spot, neighbour;
    } cases[] = {
        {0, 160, 90},   // (6 * 120 - 4 * 100) / 2 and (6 * 100 - 120 - 300) / 2
        {4, 128, 98},   // (14 * 120 - 400) / 10 and (1400 - 420) / 10
        {5, 120, 100},  // none
    };
    for (const auto& c : cases) {
        FilmSettings settings;
        settings.nFilm = kFilmNone;
        settings.nSharpen = c.position;
        CTbImage dst;
        // The spot of 120 sits at (1, 1) in a field of 100, and position 5 has no kernel, so the
        // picture stays as it is.
        ASSERT_TRUE(RenderFilm(dst, Spot(4, 4, 100, 120), settings, nullptr, 92));
        EXPECT_EQ(At(dst, 1, 1), c.spot) << "position " << c.position;
        EXPECT_EQ(At(dst, 2, 1), c.neighbour) << "position " << c.position;
        // Each kernel's centre minus its four neighbours equals its divisor. A uniform 100
        // therefore gives (c * 100 - 400) / (c - 4) = 100.
        EXPECT_EQ(At(dst, 3, 3), 100) << "position " << c.position;  // a uniform field stays
    }
}

TEST(FilmRender, EmptySourceFails)
{
    const CTbImage empty;
    CTbImage dst;
    FilmSettings settings;
    // An empty source fails whether or not the film is used, and the destination is left empty.
    EXPECT_FALSE(RenderFilm(dst, empty, settings, nullptr, 92));
    settings.bUse = FALSE;
    EXPECT_FALSE(RenderFilm(dst, empty, settings, nullptr, 92));
    EXPECT_TRUE(dst.IsEmpty());
}
