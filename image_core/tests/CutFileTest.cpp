// CutFileTest.cpp - files cut short. Where a reader's library tells that the file ended before its data (a JPEG,
// the rows of a PNG or GIF stored in order, the strips of a TIFF), the file opens with what it holds and the file
// object and the loader say that it ends early; a whole file, or one that lacks only what follows its picture's
// data, never says so, and a cut that leaves nothing to show still fails.
#include <gtest/gtest.h>
#include <zlib.h>
#include <algorithm>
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

// Where a JPEG's last scan starts: entropy-coded data never holds FF DA (a data byte FF is followed by 00).
size_t LastScanStart(const Bytes& jpeg)
{
    for (size_t i = jpeg.size() - 2; i > 0; i--)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i;
    return 0;
}

// Where the data of a JPEG's last scan starts, after the scan's header.
size_t LastScanData(const Bytes& jpeg)
{
    const size_t scan = LastScanStart(jpeg);
    return scan + 2 + (jpeg[scan + 2] << 8 | jpeg[scan + 3]);
}

uint32_t Be32At(const Bytes& b, size_t at)
{
    return (uint32_t)b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// Where the pixel data of a PNG (or TPF) file starts: the data of its first IDAT chunk.
size_t PngPixelDataStart(const Bytes& png)
{
    for (size_t at = 8; at + 8 <= png.size(); at += 12 + (size_t)Be32At(png, at))
        if (memcmp(&png[at + 4], "IDAT", 4) == 0) return at + 8;
    return 0;
}

// The rows of a PNG (or TPF) file of 8-bit samples stored in order whose data the file holds whole: its pixel
// data, as far as it goes, inflated, in rows of a filter byte and the samples.
int PngRowsHeld(const Bytes& png)
{
    const uint32_t width = Be32At(png, 16), height = Be32At(png, 20);
    const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    const size_t rowBytes = 1 + (size_t)width * channels[png[25]];
    Bytes data;
    for (size_t at = 8; at + 8 <= png.size(); at += 12 + (size_t)Be32At(png, at)) {
        const size_t start = at + 8, end = std::min(png.size(), start + Be32At(png, at));
        if (memcmp(&png[at + 4], "IDAT", 4) == 0 && start < end) data.insert(data.end(), &png[start], &png[0] + end);
    }
    Bytes rows(rowBytes * height);
    z_stream z = {};
    inflateInit(&z);
    z.next_in = data.data();
    z.avail_in = (uInt)data.size();
    z.next_out = rows.data();
    z.avail_out = (uInt)rows.size();
    inflate(&z, Z_SYNC_FLUSH);
    const int held = (int)(z.total_out / rowBytes);
    inflateEnd(&z);
    return held;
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

// What a cut copy opens with.
enum Shows {
    kNothing,        // it is refused
    kWhole,          // the whole picture, and it does not say that it ends early
    kPart,           // part of the picture (its top row as the whole's), and it says that it ends early
    kPartBottomIs,   // the same with its bottom row all bottomPixel
    kPartUnchecked,  // part of the picture, and it says that it ends early (its rows not compared)
    kRowsHeld,       // every row whose data the file holds whole, the others transparent; it says it ends early
};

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
    WriteBytes(dir.Path("scans.jpg"), MakeScanPerComponentJpeg());
    WriteBytes(dir.Path("arithmetic.jpg"), MakeArithmeticJpeg());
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
    const Bytes progressiveJpeg = ReadBytes(dir.Path("progressive.jpg")), scansJpeg = ReadBytes(dir.Path("scans.jpg"));
    const Bytes arithmeticJpeg = ReadBytes(dir.Path("arithmetic.jpg"));
    ASSERT_GT(scan, 0u);
    const Bytes pngBytes = ReadBytes(dir.Path("whole.png"));
    const size_t png = pngBytes.size(), pngPixels = PngPixelDataStart(pngBytes);
    const size_t tpf = ReadBytes(dir.Path("whole.tpf")).size();
    const size_t interlacedPng = ReadBytes(dir.Path("interlaced.png")).size();
    ASSERT_GT(pngPixels, 0u);
    ASSERT_GT(png - pngPixels, 4000u + 8192u);  // its pixel data outgrows the library's first block
    const size_t gif = ReadBytes(dir.Path("whole.gif")).size();
    const size_t strip = 32 * 8 * 3, tiff = ReadBytes(dir.Path("strips.tif")).size(), firstStrip = tiff - 4 * strip;
    struct Case
    {
        const char* name;
        const char* whole;  // the fixture the cut copy is made of
        size_t keep;        // its first bytes kept
        Shows shows;
        DWORD bottomPixel = 0;     // for kPartBottomIs
        bool lastChanged = false;  // the whole file with its last byte changed instead
    } cases[] = {
        // libjpeg puts an end of image where the file ends: the blocks it lacks are mid grey.
        {"jpeg cut in its scan", "whole.jpg", cutJpeg, kPartBottomIs, 0xFF808080},
        {"progressive jpeg cut in its last scan", "progressive.jpg", LastScanData(progressiveJpeg) + 1, kPartUnchecked},
        {"progressive jpeg cut before its last scan", "progressive.jpg", LastScanStart(progressiveJpeg),
         kPartUnchecked},
        {"jpeg of a scan a component cut before its last", "scans.jpg", LastScanStart(scansJpeg), kPartUnchecked},
        // Arithmetic-coded data that runs short raises no warning: a file that ends early is taken as cut.
        {"arithmetic-coded jpeg cut in its scan", "arithmetic.jpg", LastScanData(arithmeticJpeg) + 2, kPartUnchecked},
        {"jpeg cut before its scan", "whole.jpg", scan - 10, kNothing},
        // A picture whose data is all there is whole without its end marker.
        {"jpeg without its end marker", "whole.jpg", jpeg.size() - 2, kWhole},
        {"jpeg cut in its end marker", "whole.jpg", jpeg.size() - 1, kWhole},
        {"progressive jpeg without its end marker", "progressive.jpg", progressiveJpeg.size() - 2, kWhole},
        {"jpeg of a scan a component without its end marker", "scans.jpg", scansJpeg.size() - 2, kWhole},
        // The rows a PNG stores before its end are kept, as far as their data goes, the others transparent.
        {"png cut in its pixel data", "whole.png", png / 2, kRowsHeld},
        {"png cut within the first block of its pixel data", "whole.png", pngPixels + 4000, kRowsHeld},
        {"tpf cut in its pixel data", "whole.tpf", tpf / 2, kRowsHeld},
        {"png cut in its header", "whole.png", 40, kNothing},
        {"interlaced png cut in its passes", "interlaced.png", 64 * 128 * 3 / 2, kNothing},
        // What follows the last row of a PNG (the checksums, the end chunk) is not part of its picture.
        {"png without its end chunk", "whole.png", png - 12, kWhole},
        {"png cut in its end chunk", "whole.png", png - 2, kWhole},
        {"png cut in the checksum of its pixel data", "whole.png", png - 14, kWhole},
        {"png with a bad checksum on its end chunk", "whole.png", png, kWhole, 0, true},
        {"interlaced png without its end chunk", "interlaced.png", interlacedPng - 12, kWhole},
        // A GIF's rows not read show the screen's background, transparent.
        {"gif cut in its pixel data", "whole.gif", gif / 2, kPartBottomIs, 0x00102030},
        {"interlaced gif cut in its passes", "interlaced.gif", gif / 2, kNothing},
        // The strips that lie past the end are missing: libtiff gives the strip it read last in their place.
        {"tiff cut in its third strip", "strips.tif", firstStrip + 2 * strip + 100, kPart},
        {"tiff cut in its first strip", "strips.tif", firstStrip + 100, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTbImageLoader whole;
        ASSERT_TRUE(whole.Open(dir.Path(c.whole).c_str(), 0, TB_FORMAT_NONE));
        EXPECT_FALSE(whole.EndsEarly());
        const CTbImage& full = *whole.GetImage();

        const Bytes bytes = ReadBytes(dir.Path(c.whole));
        ASSERT_LE(c.keep, bytes.size());
        Bytes copy(bytes.begin(), bytes.begin() + c.keep);
        if (c.lastChanged) copy.back() ^= 0x55;
        const std::string path = dir.Path(std::string("cut-") + c.whole);
        WriteBytes(path, copy);
        CTbImageLoader cut;
        EXPECT_EQ(cut.Open(path.c_str(), 0, TB_FORMAT_NONE) != FALSE, c.shows != kNothing);
        EXPECT_EQ(cut.EndsEarly() != FALSE, c.shows != kNothing && c.shows != kWhole);
        if (c.shows == kNothing || cut.IsEmpty()) continue;
        const CTbImage& part = *cut.GetImage();
        ASSERT_EQ(part.GetWidth(), full.GetWidth());
        ASSERT_EQ(part.GetHeight(), full.GetHeight());
        if (c.shows == kPartUnchecked) continue;
        const int w = full.GetWidth(), h = full.GetHeight();
        for (int x = 0; x < w; x++) ASSERT_EQ(PixelAt(part, x, 0), PixelAt(full, x, 0)) << "top row, x " << x;
        if (c.shows == kWhole) {
            EXPECT_TRUE(SamePixels(part, full));
        } else if (c.shows == kPartBottomIs) {
            for (int x = 0; x < w; x++) ASSERT_EQ(PixelAt(part, x, h - 1), c.bottomPixel) << "bottom row, x " << x;
        } else if (c.shows == kRowsHeld) {
            const int held = PngRowsHeld(copy);
            ASSERT_GT(held, 0);
            ASSERT_LT(held, h);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    ASSERT_EQ(PixelAt(part, x, y), y < held ? PixelAt(full, x, y) : 0) << "x " << x << ", y " << y;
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
