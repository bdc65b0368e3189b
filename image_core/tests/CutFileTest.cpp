// CutFileTest.cpp - files cut short. Where a reader's library tells that the file ended before its data (a JPEG,
// the rows of a PNG or GIF stored in order, the strips of a TIFF), the file opens with what it holds and the file
// object and the loader say that it ends early; a whole file never says so, and a cut that leaves nothing to
// show still fails.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>
#include "TbImageLoader.h"
#include "TbJpegFile.h"
#include "TbTestFiles.h"

namespace {

// Noise, so that the compressed data grows with the rows and a cut in its middle leaves part of them.
class CNoise
{
public:
    uint8_t Next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return (uint8_t)(m_state >> 16);
    }

private:
    uint32_t m_state = 7;
};

void MakeNoisePicture(CTbImage& image, int width, int height)
{
    CNoise noise;
    image.CreateEmpty(width, height, 72.0, FALSE);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.SetPixelRaw(x, y, 0xFF000000u | noise.Next() << 16 | noise.Next() << 8 | noise.Next());
}

Bytes NoiseBytes(size_t count)
{
    CNoise noise;
    Bytes bytes(count);
    for (uint8_t& b : bytes) b = noise.Next();
    return bytes;
}

// Where a JPEG's first scan starts (its first SOS marker).
size_t ScanStart(const Bytes& jpeg)
{
    for (size_t i = 2; i + 1 < jpeg.size(); i++)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i;
    return 0;
}

// An uncompressed 32 x 32 RGB TIFF of four strips of 8 rows, its directory before its pixels (as most cameras
// and scanners write it), so that a cut in the pixels leaves the directory whole.
Bytes StripTiff()
{
    const int width = 32, rows = 8, strips = 4;
    const uint32_t stripBytes = width * rows * 3;
    const Bytes pixels = NoiseBytes((size_t)stripBytes * strips);
    TiffBuilder b;
    const int ifd = b.AddIfd();
    b.Long(ifd, 256, {(uint32_t)width});
    b.Long(ifd, 257, {(uint32_t)(rows * strips)});
    b.Short(ifd, 258, {8, 8, 8});
    b.Short(ifd, 262, {2});
    std::vector<int> blobs;
    for (int s = 0; s < strips; s++)
        blobs.push_back(b.AddBlob(Bytes(pixels.begin() + s * stripBytes, pixels.begin() + (s + 1) * stripBytes)));
    b.BlobOffsets(ifd, 273, blobs);
    b.Short(ifd, 277, {3});
    b.Long(ifd, 278, {(uint32_t)rows});
    b.Long(ifd, 279, std::vector<uint32_t>(strips, stripBytes));
    return b.Build();
}

// What the bottom row of a cut file that opens holds.
enum Bottom { kBottomUnchecked, kBottomAsWhole, kBottomIs };

}  // namespace

TEST(CutFile, OpensWithWhatItHoldsAndSaysItEndsEarly)
{
    CTestDir dir;
    CTbImage noise;
    MakeNoisePicture(noise, 64, 128);
    ASSERT_TRUE(SaveImageFile(dir.Path("whole.jpg").c_str(), &noise, 90, TB_FORMAT_JPEG));
    ASSERT_TRUE(SaveImageFile(dir.Path("whole.png").c_str(), &noise, 0, TB_FORMAT_PNG));
    ASSERT_TRUE(CreateImageFile(TB_FORMAT_TPF)->_SaveFile(dir.Path("whole.tpf").c_str(), &noise, 0));
    WriteBytes(dir.Path("progressive.jpg"), MakeProgressiveGreyJpeg());
    stuPngSpec interlaced{64, 128, 2, 8, true};
    ASSERT_TRUE(MakePng(dir.Path("interlaced.png"), interlaced, NoiseBytes(64 * 128 * 3)));
    std::vector<uint32_t> map(256);
    for (size_t i = 0; i < map.size(); i++) map[i] = 0x102030u + (uint32_t)i * 0x010101u;
    stuGifFrame frame{0, 0, 64, 64, NoiseBytes(64 * 64)};
    ASSERT_TRUE(MakeGif(dir.Path("whole.gif"), 64, 64, map, 0, {frame}));
    frame.interlace = true;
    ASSERT_TRUE(MakeGif(dir.Path("interlaced.gif"), 64, 64, map, 0, {frame}));
    WriteBytes(dir.Path("strips.tif"), StripTiff());

    const Bytes jpeg = ReadBytes(dir.Path("whole.jpg"));
    const size_t scan = ScanStart(jpeg), cutJpeg = JpegCutInItsScan(jpeg).size();
    const size_t progressive = JpegCutInItsScan(ReadBytes(dir.Path("progressive.jpg"))).size();
    ASSERT_GT(scan, 0u);
    const size_t png = ReadBytes(dir.Path("whole.png")).size(), tpf = ReadBytes(dir.Path("whole.tpf")).size();
    const size_t gif = ReadBytes(dir.Path("whole.gif")).size();
    const size_t strip = 32 * 8 * 3, tiff = ReadBytes(dir.Path("strips.tif")).size(), firstStrip = tiff - 4 * strip;
    struct Case
    {
        const char* name;
        const char* whole;  // the fixture the cut copy is made of
        size_t keep;        // its first bytes kept
        bool opens;
        Bottom bottom;
        DWORD bottomPixel;  // for kBottomIs
    } cases[] = {
        // libjpeg puts an end of image where the file ends: the blocks it lacks are mid grey.
        {"jpeg cut in its scan", "whole.jpg", cutJpeg, true, kBottomIs, 0xFF808080},
        {"progressive jpeg cut in its last scan", "progressive.jpg", progressive, true, kBottomUnchecked, 0},
        {"jpeg cut before its scan", "whole.jpg", scan - 10, false, kBottomUnchecked, 0},
        // The rows a PNG stores before its end are kept, the others transparent.
        {"png cut in its pixel data", "whole.png", png / 2, true, kBottomIs, 0},
        {"png without its end chunk", "whole.png", png - 12, true, kBottomAsWhole, 0},
        {"tpf cut in its pixel data", "whole.tpf", tpf / 2, true, kBottomIs, 0},
        {"png cut in its header", "whole.png", 40, false, kBottomUnchecked, 0},
        {"interlaced png cut in its passes", "interlaced.png", 64 * 128 * 3 / 2, false, kBottomUnchecked, 0},
        // A GIF's rows not read show the screen's background, transparent.
        {"gif cut in its pixel data", "whole.gif", gif / 2, true, kBottomIs, 0x00102030},
        {"interlaced gif cut in its passes", "interlaced.gif", gif / 2, false, kBottomUnchecked, 0},
        // The strips that lie past the end are missing: libtiff gives the strip it read last in their place.
        {"tiff cut in its third strip", "strips.tif", firstStrip + 2 * strip + 100, true, kBottomUnchecked, 0},
        {"tiff cut in its first strip", "strips.tif", firstStrip + 100, false, kBottomUnchecked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTbImageLoader whole;
        ASSERT_TRUE(whole.Open(dir.Path(c.whole).c_str(), 0, TB_FORMAT_NONE));
        EXPECT_FALSE(whole.EndsEarly());
        const CTbImage& full = *whole.GetImage();

        const Bytes bytes = ReadBytes(dir.Path(c.whole));
        ASSERT_LT(c.keep, bytes.size());
        const std::string path = dir.Path(std::string("cut-") + c.whole);
        WriteBytes(path, Bytes(bytes.begin(), bytes.begin() + c.keep));
        CTbImageLoader cut;
        EXPECT_EQ(cut.Open(path.c_str(), 0, TB_FORMAT_NONE) != FALSE, c.opens);
        EXPECT_EQ(cut.EndsEarly() != FALSE, c.opens);
        if (!c.opens || cut.IsEmpty()) continue;
        const CTbImage& part = *cut.GetImage();
        ASSERT_EQ(part.GetWidth(), full.GetWidth());
        ASSERT_EQ(part.GetHeight(), full.GetHeight());
        const int w = full.GetWidth(), h = full.GetHeight();
        for (int x = 0; x < w; x++) ASSERT_EQ(PixelAt(part, x, 0), PixelAt(full, x, 0)) << "top row, x " << x;
        if (c.bottom == kBottomAsWhole) {
            EXPECT_TRUE(SamePixels(part, full));
        } else if (c.bottom == kBottomIs) {
            for (int x = 0; x < w; x++) ASSERT_EQ(PixelAt(part, x, h - 1), c.bottomPixel) << "bottom row, x " << x;
        }
    }
}

TEST(CutFile, AFileObjectForgetsTheCutWithItsNextRead)
{
    CTestDir dir;
    CTbImage noise;
    MakeNoisePicture(noise, 32, 32);
    ASSERT_TRUE(SaveImageFile(dir.Path("whole.jpg").c_str(), &noise, 90, TB_FORMAT_JPEG));
    const Bytes whole = ReadBytes(dir.Path("whole.jpg"));
    WriteBytes(dir.Path("cut.jpg"), Bytes(whole.begin(), whole.end() - whole.size() / 4));

    CTbJpegFile file;
    ASSERT_TRUE(file.Load(dir.Path("cut.jpg").c_str(), 0));
    EXPECT_TRUE(file.EndsEarly());
    ASSERT_TRUE(file.Load(dir.Path("whole.jpg").c_str(), 0));
    EXPECT_FALSE(file.EndsEarly());
    ASSERT_TRUE(file.Load(dir.Path("cut.jpg").c_str(), 0));
    file.Clear();
    EXPECT_FALSE(file.EndsEarly());
    EXPECT_FALSE(CTbImageLoader().EndsEarly());
}
