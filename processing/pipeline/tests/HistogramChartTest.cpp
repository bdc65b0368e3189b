// HistogramChartTest.cpp - the histogram window's canvas (outline, grid, ramp, bars and curves, and no bars for
// a picture too small for the cap) by computed pixels, and its two information lines as strings with every
// fallback of the EXIF fields.
#include "Exif.h"
#include "ExifItem.h"
#include "HistogramChart.h"
#include "HistogramCount.h"
#include "HistogramInfo.h"
#include "PipelineTestUtil.h"
#include "TbBlendTables.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using namespace Tembra;

namespace {

const DWORD kGrey = 0xFF808080, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

CTbImage Canvas()
{
    CTbImage canvas;
    canvas.CreateFilled(kHistogramCanvasWidth, kHistogramCanvasHeight, 96.0, 0xFF123456, TRUE);
    DrawHistogramLayout(canvas);
    return canvas;
}

struct Counts
{
    DWORD c[4][256];
};

Counts CountsOf(const CTbImage& picture)
{
    Counts counts;
    CountHistogram(counts.c, picture.GetBits(), (size_t)picture.GetWidth() * picture.GetHeight(), nullptr);
    return counts;
}

// One value of an item of the Exif IFD: a SHORT, or a RATIONAL (type 5) or SRATIONAL (type 10) of two numbers.
void AddItem(CExif& exif, WORD tag, WORD type, const void* value)
{
    CExifItem item;
    ASSERT_EQ(1, item.Set(0x0102, tag, 0, type, 1, value, ExifOrderII));
    ASSERT_EQ(1, exif.AddItem(item));
}

void AddShort(CExif& exif, WORD tag, WORD value)
{
    AddItem(exif, tag, 3, &value);
}

void AddRational(CExif& exif, WORD tag, DWORD num, DWORD den, WORD type = 5)
{
    const DWORD value[2] = {num, den};
    AddItem(exif, tag, type, value);
}

// A translucent curve colour blended over black twice: where two segments of a curve meet.
DWORD CurveTip(DWORD colour)
{
    return BlendOpaque(BlendOpaque(kBlack, colour, 0xB0), colour, 0xB0);
}

std::string Meaning(CExif& exif, WORD tag)
{
    std::string value, meaning;
    exif.GetItemStrMeaning(value, meaning, 0x0102, tag);
    return meaning;
}

}  // namespace

TEST(HistogramChart, LayoutOfTheEmptyCanvas)
{
    const CTbImage canvas = Canvas();
    const struct
    {
        int x, y;
        DWORD argb;
    } pixels[] = {
        {0, 0, kGrey},         {257, 134, kGrey},    {0, 60, kGrey},         {128, 134, kGrey},   // outline
        {1, 1, kBlack},        {31, 49, kBlack},     {33, 10, kBlack},       {256, 100, kBlack},  // inside
        {32, 1, kGrey},        {224, 100, kGrey},    {160, 60, kGrey},       {225, 60, kBlack},   // vertical grid
        {1, 25, kGrey},        {256, 75, kGrey},     {100, 50, kGrey},       {100, 26, kBlack},   // horizontal grid
        {10, 101, kGrey},      {10, 106, kGrey},                                                  // around the ramp
        {1, 102, 0xFF010101},  {2, 103, 0xFF010101}, {129, 104, 0xFF808080}, {256, 105, kWhite},  // the ramp
        {32, 102, 0xFF1F1F1F}, {1, 120, kGrey},      {256, 120, kGrey},                           // separator
        {5, 110, kBlack},      {200, 128, kBlack},   {32, 101, kGrey},
    };
    for (const auto& p : pixels) EXPECT_EQ(PixelAt(canvas, p.x, p.y), p.argb) << p.x << ", " << p.y;
}

TEST(HistogramChart, BarsOfASolidPictureAndTheCap)
{
    // One solid colour: its bins reach the top, every other bin stays on the baseline.
    CTbImage canvas = Canvas();
    const CTbImage solid = Solid(100, 100, 0xFF204060);  // red 0x20, green 0x40, blue 0x60
    const Counts counts = CountsOf(solid);
    DrawHistogramBars(canvas, counts.c, 100 * 100);
    const int luma = (int)(LumaTables.red[0x20] + LumaTables.green[0x40] + LumaTables.blue[0x60] + 0.5);
    EXPECT_EQ(PixelAt(canvas, luma + 1, 1), kWhite);  // the full bar, 100 pixels high
    EXPECT_EQ(PixelAt(canvas, luma + 1, 100), kWhite);
    EXPECT_EQ(PixelAt(canvas, luma + 1, 0), kGrey);  // the outline above it is untouched
    EXPECT_EQ(PixelAt(canvas, luma + 1, kHistogramBaseline), kGrey);
    EXPECT_EQ(PixelAt(canvas, 200, 90), kBlack);  // no bar where no pixel counts
    // The red and blue curves peak at their bins (a segment up and a segment down meet there), translucent
    // over the black; on the baseline the grey line is drawn last.
    EXPECT_EQ(PixelAt(canvas, 0x21, 1), CurveTip(0xFFFF0000));
    EXPECT_EQ(PixelAt(canvas, 0x61, 1), CurveTip(0xFF0000FF));
    EXPECT_EQ(PixelAt(canvas, 150, kHistogramBaseline), kGrey);

    // Bins above 1.6 % count as 1.6 %: half red and half blue give full luminance bars at 76 and 29, and 32
    // pixels of dark red (a fifth of the 160 a bin may count) a bar 20 pixels high at 19. Where these bars
    // stand the curves run along the baseline.
    CTbImage halves = Solid(100, 100, 0xFF0000FF);
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 100; x++) PutPixel(halves, x, y, 0xFFFF0000);
    for (int x = 0; x < 32; x++) PutPixel(halves, x, 99, 0xFF400000);
    canvas = Canvas();
    DrawHistogramBars(canvas, CountsOf(halves).c, 100 * 100);
    EXPECT_EQ(PixelAt(canvas, 77, 1), kWhite);
    EXPECT_EQ(PixelAt(canvas, 30, 1), kWhite);
    EXPECT_EQ(PixelAt(canvas, 20, kHistogramBaseline - 20), kWhite);
    EXPECT_EQ(PixelAt(canvas, 20, kHistogramBaseline - 21), kBlack);
}

TEST(HistogramChart, NoBarsForAPictureTooSmallForTheCap)
{
    CTbImage canvas = Canvas();
    const CTbImage before = canvas;
    const CTbImage tiny = Solid(7, 8, kWhite);  // 56 pixels: the cap is 0
    DrawHistogramBars(canvas, CountsOf(tiny).c, 56);
    EXPECT_TRUE(SamePixels(canvas, before));
}

TEST(HistogramChart, InfoBandsAreClearedBlack)
{
    CTbImage canvas = Canvas();
    canvas.FillRect(0, 105, 258, 30, kWhite);
    ClearHistogramInfoBands(canvas);
    EXPECT_EQ(PixelAt(canvas, 1, 107), kBlack);
    EXPECT_EQ(PixelAt(canvas, 256, 119), kBlack);
    EXPECT_EQ(PixelAt(canvas, 1, 121), kBlack);
    EXPECT_EQ(PixelAt(canvas, 256, 133), kBlack);
    EXPECT_EQ(PixelAt(canvas, 10, 120), kWhite);  // the separator row is not a band
    EXPECT_EQ(PixelAt(canvas, 0, 110), kWhite);   // nor the outline
}

TEST(HistogramInfo, ShootingLineWithItsFallbacks)
{
    ASSERT_TRUE(UseShippedDatabase());
    CExif empty;
    EXPECT_EQ(HistogramShootingLine(empty), "-- --\" F-- +0EV --mm ISO-- ");  // every field falls back; no AWB

    CExif full;
    full.SetByteOrder(ExifOrderII);
    AddShort(full, 0x8822, 3);            // aperture priority
    AddRational(full, 0x829A, 1, 125);    // ExposureTime
    AddRational(full, 0x829D, 56, 10);    // FNumber
    AddRational(full, 0x9204, 1, 3, 10);  // ExposureBiasValue
    AddRational(full, 0x920A, 50, 1);     // FocalLength
    AddShort(full, 0xA405, 75);           // FocalLengthIn35mmFilm wins over FocalLength
    AddShort(full, 0x8827, 400);          // ISOSpeedRatings
    AddShort(full, 0xA403, 0);            // automatic white balance
    const std::string expected = "Av " + Meaning(full, 0x829A) + " " + Meaning(full, 0x829D) + " " +
                                 Meaning(full, 0x9204) + " " + Meaning(full, 0xA405) + " ISO" + Meaning(full, 0x8827) +
                                 " AWB";
    for (WORD tag : {0x829A, 0x829D, 0x9204, 0xA405, 0x8827}) ASSERT_FALSE(Meaning(full, tag).empty()) << tag;
    EXPECT_EQ(HistogramShootingLine(full), expected);

    // The APEX values stand in for a missing time and f-number; manual white balance leaves the field empty.
    const struct
    {
        WORD program;
        DWORD shutterNum, shutterDen, apertureNum, apertureDen;
        const char* expected;
    } cases[] = {
        {1, 1, 1, 4, 1, "M 0.5\" F4 +0EV 35mm ISO-- "},
        {8, 3, 1, 5, 1, "LM 0.125\" F5.7 +0EV 35mm ISO-- "},
        {9, 0, 1, 0, 1, "-- --\" F-- +0EV 35mm ISO-- "},  // an unknown program; values of 0 give placeholders
    };
    for (const auto& c : cases) {
        CExif apex;
        apex.SetByteOrder(ExifOrderII);
        AddShort(apex, 0x8822, c.program);
        AddRational(apex, 0x9201, c.shutterNum, c.shutterDen, 10);
        AddRational(apex, 0x9202, c.apertureNum, c.apertureDen);
        AddRational(apex, 0x920A, 35, 1);
        AddShort(apex, 0xA403, 1);
        std::string line = HistogramShootingLine(apex);
        // The focal length is the library's meaning text; compare the rest around it.
        const std::string focal = Meaning(apex, 0x920A);
        const size_t at = line.find(focal);
        ASSERT_NE(at, std::string::npos) << line;
        line.replace(at, focal.size(), "35mm");
        EXPECT_EQ(line, c.expected);
    }
}

TEST(HistogramInfo, ShootingDateAndSizeLine)
{
    CExif exif;
    exif.SetByteOrder(ExifOrderII);
    EXPECT_EQ(HistogramShootingDate(exif), "");
    const char date[] = "2021:05:06 07:08:09";
    CExifItem item;
    ASSERT_EQ(1, item.Set(0x0102, 0x9003, 0, 2, sizeof date, date, ExifOrderII));
    ASSERT_EQ(1, exif.AddItem(item));
    EXPECT_EQ(HistogramShootingDate(exif), date);

    EXPECT_EQ(HistogramSizeLine(Solid(3072, 2048, kBlack, 300.0)), "3072 x 2048  300DPI");
    EXPECT_EQ(HistogramSizeLine(Solid(5, 4, kBlack, 72.5)), "5 x 4  72.5DPI");
    EXPECT_EQ(HistogramSizeLine(Solid(5, 4, kBlack, 299.72)), "5 x 4  299.72DPI");
}
