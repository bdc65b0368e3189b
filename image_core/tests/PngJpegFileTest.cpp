// PngJpegFileTest.cpp - the PNG, TPF and JPEG readers and writers: colour types, transparency, resolution,
// CMYK conversion, reduced JPEG decoding, and corrupt files through the libraries' long jumps.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include "TbImageFormat.h"
#include "TbJpegFile.h"
#include "TbPngFile.h"
#include "TbTpfFile.h"
#include "TbTestFiles.h"

namespace {

// The offset of a chunk's data in a PNG file, or 0.
size_t FindChunk(const Bytes& png, const char* type)
{
    // Chunks follow the 8-byte PNG signature; the loop stops once fewer than the 8 bytes of a
    // length and type remain, so a cut file ends the search instead of reading past the buffer.
    for (size_t i = 8; i + 8 <= png.size();) {
        // Chunk lengths are big-endian, as PNG stores all its integers.
        uint32_t len = (uint32_t)png[i] << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3];
        // The returned offset lies just past the length and type; chunk data starts at 16 or
        // later, so 0 can mean "not found".
        if (memcmp(&png[i + 4], type, 4) == 0) return i + 8;
        // Length, type and CRC add 12 bytes to the data, so IHDR with its 13 data bytes moves the
        // scan from offset 8 to 33; a huge length jumps past the end and ends the loop.
        i += 12 + (size_t)len;
    }
    return 0;
}

// The caller must keep o + 4 within the buffer, as the pHYs checks do once FindChunk has found the
// chunk.
uint32_t Be32(const Bytes& b, size_t o)
{
    return (uint32_t)b[o] << 24 | b[o + 1] << 16 | b[o + 2] << 8 | b[o + 3];
}

}  // namespace

// Each spec gives width, height, PNG colour type and bit depth for a 2 x 1 picture, and pixels
// compare as alpha in the top byte, then red, green, blue: rgb samples 10, 20, 30 give 0xFF0A141E.
// An rgba pixel with alpha 0 keeps its colour (0x000A141E), and grey-alpha 200, 99 gives
// 0x63C8C8C8.
TEST(PngFile, ColourTypesLoadAsBgra)
{
    CTestDir dir;
    struct Case
    {
        const char* name;
        stuPngSpec spec;
        Bytes samples;  // 2 x 1 pixels
        DWORD expect[2];
    } cases[] = {
        {"rgb", {2, 1, 2, 8}, {10, 20, 30, 40, 50, 60}, {0xFF0A141E, 0xFF28323C}},
        {"rgba", {2, 1, 6, 8}, {10, 20, 30, 0, 40, 50, 60, 128}, {0x000A141E, 0x8028323C}},
        {"grey", {2, 1, 0, 8}, {7, 200}, {0xFF070707, 0xFFC8C8C8}},
        {"grey-alpha", {2, 1, 4, 8}, {7, 0, 200, 99}, {0x00070707, 0x63C8C8C8}},
        {"palette", {2, 1, 3, 8}, {1, 2}, {0xFF00FF00, 0xFF0000FF}},
        {"palette-2bit", {2, 1, 3, 2}, {0x70}, {0xFF00FF00, 0xFFFFFFFF}},
        {"grey-1bit", {2, 1, 0, 1}, {0x40}, {0xFF000000, 0xFFFFFFFF}},
        {"rgb16", {2, 1, 2, 16}, {10, 1, 20, 2, 30, 3, 40, 4, 50, 5, 60, 6}, {0xFF0A141E, 0xFF28323C}},
    };
    // Packed depths take their samples from the high bits: palette-2bit 0x70 is 01 11 00 00,
    // indices 1 and 3, and grey-1bit 0x40 is bits 0 then 1, black then white. For rgb16 only the
    // high byte of each 16-bit sample shows, so 10, 1 reads as 0x0A.
    for (Case& c : cases) {
        std::string path = dir.Path(std::string(c.name) + ".png");
        ASSERT_TRUE(MakePng(path, c.spec, c.samples)) << c.name;
        CTbImage image;
        ASSERT_TRUE(CTbPngFile()._LoadFile(path.c_str(), &image, 0)) << c.name;
        EXPECT_EQ(PixelAt(image, 0, 0), c.expect[0]) << c.name;
        EXPECT_EQ(PixelAt(image, 1, 0), c.expect[1]) << c.name;
        // A file with no pHYs chunk loads at 72 dpi.
        EXPECT_DOUBLE_EQ(image.GetResolution(), 72.0) << c.name;
    }
}

TEST(PngFile, TransparencyInterlaceAndRows)
{
    CTestDir dir;
    // A grey tRNS level becomes alpha 0 for that level only.
    stuPngSpec grey{3, 1, 0, 8};
    // trnsGray is matched against the raw grey sample: 50 matches, 51 and 0 do not.
    grey.trnsGray = 50;
    ASSERT_TRUE(MakePng(dir.Path("trns.png"), grey, {50, 51, 0}));
    CTbImage image;
    ASSERT_TRUE(CTbPngFile()._LoadFile(dir.Path("trns.png").c_str(), &image, 0));
    // 0x32 is 50; the transparent pixel keeps its grey level under alpha 0.
    EXPECT_EQ(PixelAt(image, 0, 0), 0x00323232u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0xFF333333u);
    EXPECT_EQ(PixelAt(image, 2, 0), 0xFF000000u);

    // An interlaced picture loads row for row like a plain one; the top row is the image's top row.
    stuPngSpec plain{9, 9, 0, 8}, laced = plain;
    laced.interlace = true;
    Bytes samples(81);
    // Sample i is i * 3, which stays below 256 for all 81 samples (80 * 3 = 240), so no level
    // wraps and every row differs.
    for (size_t i = 0; i < samples.size(); i++) samples[i] = (uint8_t)(i * 3);
    ASSERT_TRUE(MakePng(dir.Path("plain.png"), plain, samples));
    ASSERT_TRUE(MakePng(dir.Path("laced.png"), laced, samples));
    CTbImage a, b;
    ASSERT_TRUE(CTbPngFile()._LoadFile(dir.Path("plain.png").c_str(), &a, 0));
    ASSERT_TRUE(CTbPngFile()._LoadFile(dir.Path("laced.png").c_str(), &b, 0));
    // Adam7 deinterlacing must rebuild exactly the pixels of the plain file.
    EXPECT_EQ(MaxChannelDiff(a, b), 0);
    // Pixel (1, 0) is sample 1 (level 3) and (0, 8) is sample 72 (level 216, 0xD8), which shows
    // that y 0 is the file's first row.
    EXPECT_EQ(PixelAt(a, 1, 0), 0xFF030303u);
    EXPECT_EQ(PixelAt(a, 0, 8), 0xFFD8D8D8u);
}

// Each case writes pixels per metre into pHYs and checks the dpi read back with a tight tolerance:
// 3780 x 0.0254 is 96.012 and 11811 x 0.0254 is 299.9994. Unequal x and y values (3780 against
// 3000) and zeros both fall back to 72 dpi.
TEST(PngFile, ResolutionFromAndIntoPhys)
{
    CTestDir dir;
    struct Case
    {
        uint32_t x, y;
        double dpi;
    } cases[] = {{3780, 3780, 96.012}, {3780, 3000, 72.0}, {0, 0, 72.0}, {11811, 11811, 299.9994}};
    for (const Case& c : cases) {
        stuPngSpec spec{1, 1, 0, 8};
        spec.ppmX = c.x;
        spec.ppmY = c.y;
        ASSERT_TRUE(MakePng(dir.Path("r.png"), spec, {9}));
        CTbImage image;
        ASSERT_TRUE(CTbPngFile()._LoadFile(dir.Path("r.png").c_str(), &image, 0));
        EXPECT_NEAR(image.GetResolution(), c.dpi, 1e-9) << c.x << "x" << c.y;
    }
    // 300 dpi is stored as 11811 pixels per metre, in metres.
    CTbImage pic;
    MakePicture(pic, 2, 2, true, 300.0);
    ASSERT_TRUE(CTbPngFile()._SaveFile(dir.Path("w.png").c_str(), &pic, 0));
    Bytes png = ReadBytes(dir.Path("w.png"));
    size_t phys = FindChunk(png, "pHYs");
    ASSERT_NE(phys, 0u);
    // 300 / 0.0254 is 11811.02, stored as 11811 in both the x and the y field.
    EXPECT_EQ(Be32(png, phys), 11811u);
    EXPECT_EQ(Be32(png, phys + 4), 11811u);
    // The unit byte follows the two densities; 1 marks metres, where 0 would leave the values as
    // an aspect ratio only.
    EXPECT_EQ(png[phys + 8], 1);
    // IHDR data holds width and height in 4 bytes each, so bit depth and colour type sit at data
    // offsets 8 and 9.
    size_t ihdr = FindChunk(png, "IHDR");
    EXPECT_EQ(png[ihdr + 8], 8);  // bit depth
    EXPECT_EQ(png[ihdr + 9], 6);  // RGBA

    // A resolution past what the chunk holds (a TIFF may carry any float) is stored as the chunk's limit.
    pic.SetResolution(1e12);
    ASSERT_TRUE(CTbPngFile()._SaveFile(dir.Path("huge.png").c_str(), &pic, 0));
    png = ReadBytes(dir.Path("huge.png"));
    phys = FindChunk(png, "pHYs");
    ASSERT_NE(phys, 0u);
    // 0x7FFFFFFF is 2^31 - 1, the largest value a PNG four-byte field may hold; both axes are
    // clamped alike.
    EXPECT_EQ(Be32(png, phys), 0x7FFFFFFFu);
    EXPECT_EQ(Be32(png, phys + 4), 0x7FFFFFFFu);
}

// The TPF writer's output must match the PNG writer's byte for byte, apart from the first four
// bytes, which hold "?TPF" in place of the start of the PNG signature.
TEST(TpfFile, IsAPngBehindItsOwnMagic)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 6, 4, true);
    std::string tpf = dir.Path("skin.dat"), png = dir.Path("skin.png");
    ASSERT_TRUE(CTbTpfFile()._SaveFile(tpf.c_str(), &pic, 0));
    ASSERT_TRUE(CTbPngFile()._SaveFile(png.c_str(), &pic, 0));
    Bytes t = ReadBytes(tpf), p = ReadBytes(png);
    // Equal sizes plus equal bytes from offset 4 on mean both writers produce identical chunks for
    // the same picture.
    ASSERT_EQ(t.size(), p.size());
    EXPECT_EQ(0, memcmp(t.data(), "?TPF", 4));
    EXPECT_TRUE(std::equal(t.begin() + 4, t.end(), p.begin() + 4));
    // Detection must name the file TPF from its own magic.
    EXPECT_EQ(GetImageFileFormat(tpf.c_str(), TRUE, TRUE), TB_FORMAT_TPF);

    CTbImage a, b, c;
    EXPECT_TRUE(CTbTpfFile()._LoadFile(tpf.c_str(), &a, 0));
    // The PNG reader also accepts the TPF file, and both readers restore the picture exactly; the
    // TPF reader in turn rejects a plain PNG and leaves the image empty.
    EXPECT_TRUE(CTbPngFile()._LoadFile(tpf.c_str(), &b, 0));
    EXPECT_EQ(MaxChannelDiff(a, pic), 0);
    EXPECT_EQ(MaxChannelDiff(b, pic), 0);
    EXPECT_FALSE(CTbTpfFile()._LoadFile(png.c_str(), &c, 0));
    EXPECT_TRUE(c.IsEmpty());
}

// Each case starts from a valid 16 x 16 PNG damaged one way; every failed load must return FALSE
// and leave the image empty, even though it held a picture before.
TEST(PngFile, CorruptAndForeignFilesFailWithAnEmptyImage)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 16, 16, false);
    ASSERT_TRUE(CTbPngFile()._SaveFile(dir.Path("good.png").c_str(), &pic, 0));
    Bytes good = ReadBytes(dir.Path("good.png"));
    Bytes badCrc = good;
    // Offset 29 is 8 signature bytes, 8 for IHDR's length and type, then 13 data bytes: the first
    // CRC byte.
    badCrc[29] ^= 0xFF;  // the IHDR's CRC
    Bytes hugeWidth = good;
    // Offset 16 is the high byte of IHDR's big-endian width.
    hugeWidth[16] = 0x7F;  // width 0x7F000010: over the limits, refused before any allocation
    // Half the file keeps the signature and IHDR but cuts the chunk stream.
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    // A valid signature followed by 0xAB bytes, so the first chunk's length and type are nonsense.
    Bytes garbage(good.begin(), good.begin() + 8);
    garbage.insert(garbage.end(), 64, 0xAB);
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {{"crc", badCrc},
                 {"huge", hugeWidth},
                 {"short", truncated},
                 {"garbage", garbage},
                 {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}},
                 {"empty", {}}};
    // The "jpeg" case carries a JPEG start marker instead of the PNG signature, and "empty" is a
    // zero-byte file.
    for (const Case& c : cases) {
        std::string path = dir.Path(std::string(c.name) + ".png");
        WriteBytes(path, c.bytes);
        CTbImage image;
        // Filling the image first shows that a failure clears it instead of leaving the old
        // pixels.
        MakePicture(image, 2, 2, false);  // freed first
        EXPECT_FALSE(CTbPngFile()._LoadFile(path.c_str(), &image, 0)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
    CTbImage image;
    // A missing file and a null path both return FALSE.
    EXPECT_FALSE(CTbPngFile()._LoadFile(dir.Path("missing.png").c_str(), &image, 0));
    EXPECT_FALSE(CTbPngFile()._LoadFile(nullptr, &image, 0));
    // The reader still works after the long jumps.
    EXPECT_TRUE(CTbPngFile()._LoadFile(dir.Path("good.png").c_str(), &image, 0));
}

// MakeJpeg's last two arguments are the JFIF unit and density: unit 1 is dots per inch, unit 2
// dots per centimetre (118 x 2.54 = 299.72). Unit 0, an aspect ratio only, or a density of 0 falls
// back to 72 dpi.
TEST(JpegFile, ResolutionFromTheJfifDensity)
{
    CTestDir dir;
    struct Case
    {
        int unit, density;
        double dpi;
    } cases[] = {{1, 300, 300.0}, {2, 118, 299.72}, {0, 1, 72.0}, {1, 0, 72.0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeJpeg(dir.Path("d.jpg"), 2, 2, 1, Bytes(4, 128), c.unit, c.density));
        CTbImage image;
        ASSERT_TRUE(CTbJpegFile()._LoadFile(dir.Path("d.jpg").c_str(), &image, 0));
        EXPECT_NEAR(image.GetResolution(), c.dpi, 1e-9) << c.unit << "/" << c.density;
    }
}

// After the FFD8 start marker, APP0 (FFE0) begins at offset 2, its 2-byte length at 4 and the
// "JFIF" identifier at 6, so version, unit and densities lie at 11 to 17; the saved 72 dpi must
// appear as unit 1 with both densities 72.
TEST(JpegFile, WritesJfif102WithDotsPerInch)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 8, 8, false, 72.0);
    ASSERT_TRUE(CTbJpegFile()._SaveFile(dir.Path("w.jpg").c_str(), &pic, 75));
    Bytes j = ReadBytes(dir.Path("w.jpg"));
    ASSERT_GT(j.size(), 20u);
    EXPECT_EQ(j[2], 0xFF);
    EXPECT_EQ(j[3], 0xE0);
    EXPECT_EQ(0, memcmp(&j[6], "JFIF\0", 5));
    EXPECT_EQ(j[11], 1);  // version 1.02
    EXPECT_EQ(j[12], 2);
    EXPECT_EQ(j[13], 1);  // dots per inch
    EXPECT_EQ(j[14] << 8 | j[15], 72);
    EXPECT_EQ(j[16] << 8 | j[17], 72);
}

TEST(JpegFile, GreyColourAndCmykFilesLoad)
{
    CTestDir dir;
    CTbImage image;
    // The fourth argument of MakeJpeg is the component count, here 1 for grey; 3 and 4 below give
    // colour and CMYK.
    ASSERT_TRUE(MakeJpeg(dir.Path("g.jpg"), 8, 8, 1, Bytes(64, 77)));
    ASSERT_TRUE(CTbJpegFile()._LoadFile(dir.Path("g.jpg").c_str(), &image, 0));
    // Grey level 77 is 0x4D, copied into red, green and blue with full alpha.
    EXPECT_EQ(PixelAt(image, 3, 3), 0xFF4D4D4Du);

    Bytes rgb;
    for (int i = 0; i < 64; i++) rgb.insert(rgb.end(), {200, 100, 50});
    ASSERT_TRUE(MakeJpeg(dir.Path("c.jpg"), 8, 8, 3, rgb));
    ASSERT_TRUE(CTbJpegFile()._LoadFile(dir.Path("c.jpg").c_str(), &image, 0));
    DWORD px = PixelAt(image, 4, 4);
    // JPEG is lossy, so each channel of the flat colour may be off by 3 levels, while alpha must
    // be exactly opaque.
    EXPECT_NEAR((int)(px >> 16 & 0xFF), 200, 3);
    EXPECT_NEAR((int)(px >> 8 & 0xFF), 100, 3);
    EXPECT_NEAR((int)(px & 0xFF), 50, 3);
    EXPECT_EQ(px >> 24, 255u);

    // An Adobe CMYK file stores inverted inks: samples (255, 155, 55, 255) are cyan 0, magenta 100, yellow
    // 200, no black, which is R 255, G 155, B 55 - not a black picture.
    Bytes cmyk;
    for (int i = 0; i < 64; i++) cmyk.insert(cmyk.end(), {255, 155, 55, 255});
    ASSERT_TRUE(MakeJpeg(dir.Path("k.jpg"), 8, 8, 4, cmyk));
    ASSERT_TRUE(CTbJpegFile()._LoadFile(dir.Path("k.jpg").c_str(), &image, 0));
    px = PixelAt(image, 4, 4);
    EXPECT_NEAR((int)(px >> 16 & 0xFF), 255, 3);
    EXPECT_NEAR((int)(px >> 8 & 0xFF), 155, 3);
    EXPECT_NEAR((int)(px & 0xFF), 55, 3);
    EXPECT_EQ(px >> 24, 255u);
}

TEST(JpegFile, MinimumSizeDecodesAtTheSmallestScaleNotBelowIt)
{
    // A smooth 100 x 75 colour picture at 300 dpi: each scale n/8 gives ceil(100 n / 8) x ceil(75 n / 8).
    const int w = 100, h = 75;
    Bytes rgb;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) rgb.insert(rgb.end(), {(uint8_t)(x * 2), (uint8_t)(y * 3), 128});
    CTestDir dir;
    ASSERT_TRUE(MakeJpeg(dir.Path("s.jpg"), w, h, 3, rgb, 1, 300));
    CTbImage full;
    ASSERT_TRUE(CTbJpegFile()._LoadFile(dir.Path("s.jpg").c_str(), &full, 0));
    struct Case
    {
        int minW, minH, w, h;
    } cases[] = {
        {0, 0, 100, 75}, {1, 1, 13, 10},   {13, 10, 13, 10},   {14, 10, 25, 19},  {13, 11, 25, 19},  {0, 20, 38, 29},
        {26, 1, 38, 29}, {99, 1, 100, 75}, {100, 75, 100, 75}, {101, 1, 100, 75}, {-5, -5, 100, 75}, {1, 2000, 100, 75},
    };
    // Worked from the formula: a minimum of 1 x 1 takes 1/8, 13 x 10; 14 wide is more than 13, so
    // 2/8 gives 25 x 19; a minimum height of 20 beats 19 and needs 3/8, 38 x 29; 99 wide is more
    // than 7/8 gives (88), so only full size fits. Minimums past the picture, such as 101 or 2000,
    // still decode at full size and never larger, and 0 x 0 or negative values mean no reduction.
    for (const Case& c : cases) {
        CTbJpegFile jpeg;
        jpeg.SetMinimumSize(c.minW, c.minH);
        CTbImage image;
        ASSERT_TRUE(jpeg._LoadFile(dir.Path("s.jpg").c_str(), &image, 0)) << c.minW << " x " << c.minH;
        EXPECT_EQ(image.GetWidth(), c.w) << c.minW << " x " << c.minH;
        EXPECT_EQ(image.GetHeight(), c.h) << c.minW << " x " << c.minH;
        // The resolution stays the file's 300 dpi at every scale.
        EXPECT_EQ(image.GetResolution(), 300.0);
        // Each scaled pixel is about the full picture around the same place.
        for (int y = 0; y < c.h; y += 3)
            for (int x = 0; x < c.w; x += 3) {
                // Scaled (x, y) maps to the full picture by the ratio of sizes, e.g. x 6 at width
                // 13 is full x 46; the tolerance of 24 covers the averaging and the gradient's
                // slope across one reduced pixel.
                DWORD a = PixelAt(image, x, y), b = PixelAt(full, x * w / c.w, y * h / c.h);
                for (int shift = 0; shift < 24; shift += 8)
                    ASSERT_NEAR((int)(a >> shift & 0xFF), (int)(b >> shift & 0xFF), 24)
                        << c.minW << " x " << c.minH << " at " << x << "," << y;
                // Alpha must stay fully opaque at every scale.
                ASSERT_EQ(a >> 24, 255u);
            }
    }
    // Grey and CMYK files scale too, keeping their colour.
    ASSERT_TRUE(MakeJpeg(dir.Path("g.jpg"), 64, 64, 1, Bytes(64 * 64, 77)));
    Bytes cmyk;
    for (int i = 0; i < 64 * 64; i++) cmyk.insert(cmyk.end(), {255, 155, 55, 255});
    ASSERT_TRUE(MakeJpeg(dir.Path("k.jpg"), 64, 64, 4, cmyk));
    for (const char* name : {"g.jpg", "k.jpg"}) {
        CTbJpegFile jpeg;
        // 16 is exactly 2/8 of 64, so both files decode at a quarter size; the expected colours
        // are the unscaled ones, grey 77 (0x4D) and 255, 155, 55 (0xFF9B37) for the CMYK samples.
        jpeg.SetMinimumSize(16, 16);
        CTbImage image;
        ASSERT_TRUE(jpeg._LoadFile(dir.Path(name).c_str(), &image, 0)) << name;
        EXPECT_EQ(image.GetWidth(), 16) << name;
        DWORD px = PixelAt(image, 8, 8), expected = name[0] == 'g' ? 0xFF4D4D4Du : 0xFFFF9B37u;
        // The loop includes alpha (shift 24), so alpha must also be within 3 of 255.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR((int)(px >> shift & 0xFF), (int)(expected >> shift & 0xFF), 3) << name;
    }
}

// Each damaged stream must fail through the library's error exit with the image emptied, and the
// reader must still decode the good file afterwards, within 16 levels of the saved picture.
TEST(JpegFile, CorruptFilesFailThroughTheErrorExit)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 16, 16, false);
    ASSERT_TRUE(CTbJpegFile()._SaveFile(dir.Path("good.jpg").c_str(), &pic, 90));
    Bytes good = ReadBytes(dir.Path("good.jpg"));
    // A start-of-frame with height 0 and a stream cut inside the headers are errors, not warnings.
    Bytes zeroHeight = good;
    // Finds the first baseline start-of-frame marker FFC0; its 2-byte length is at i + 2 and its
    // precision byte at i + 4, then come the two height bytes at i + 5 and i + 6.
    for (size_t i = 2; i + 9 < zeroHeight.size(); i++)
        if (zeroHeight[i] == 0xFF && zeroHeight[i + 1] == 0xC0) {
            zeroHeight[i + 5] = 0;
            zeroHeight[i + 6] = 0;
            break;
        }
    // 30 bytes end inside the headers, before any scan data.
    Bytes headerOnly(good.begin(), good.begin() + 30);
    // A bitmap-style start with no JPEG start marker.
    Bytes notJpeg = {'B', 'M', 0, 0};
    for (const Bytes& bytes : {zeroHeight, headerOnly, notJpeg, Bytes()}) {
        WriteBytes(dir.Path("bad.jpg"), bytes);
        CTbImage image;
        MakePicture(image, 2, 2, false);
        EXPECT_FALSE(CTbJpegFile()._LoadFile(dir.Path("bad.jpg").c_str(), &image, 0)) << bytes.size();
        EXPECT_TRUE(image.IsEmpty());
    }
    CTbImage image;
    EXPECT_TRUE(CTbJpegFile()._LoadFile(dir.Path("good.jpg").c_str(), &image, 0));
    EXPECT_LE(MaxChannelDiff(image, pic), 16);
}

TEST(JpegFile, ProgressiveFilesAreReadUpToAScanLimit)
{
    // A progressive grey picture, made in memory, then its last scan repeated until the file holds a given
    // number of scans (the decoder only warns about the repeats).
    Bytes file = MakeProgressiveGreyJpeg();

    // Each FF DA pair marks a start-of-scan; lastScan ends at the last one found.
    size_t scans = 0, lastScan = 0;
    for (size_t i = 2; i + 1 < file.size(); i++)
        if (file[i] == 0xFF && file[i + 1] == 0xDA) {
            scans++;
            lastScan = i;
        }
    // The made file must have several scans.
    ASSERT_GT(scans, 1u);
    // The file ends with the two-byte FFD9 end marker; scan runs from the last scan up to it, and
    // body is the whole file without it.
    Bytes scan(file.begin() + lastScan, file.end() - 2), body(file.begin(), file.end() - 2);
    // withScans(n) appends copies of the last scan until there are n scans in all, then puts the
    // end marker back; when n equals the file's own scan count it rebuilds the file as made.
    auto withScans = [&](size_t total) {
        Bytes b = body;
        for (size_t k = scans; k < total; k++) b.insert(b.end(), scan.begin(), scan.end());
        b.push_back(0xFF);
        b.push_back(0xD9);
        return b;
    };
    CTestDir dir;
    struct Case
    {
        size_t scans;
        BOOL ok;
    } cases[] = {{scans, TRUE}, {500, TRUE}, {501, FALSE}, {5000, FALSE}};
    for (const Case& c : cases) {
        WriteBytes(dir.Path("p.jpg"), withScans(c.scans));
        CTbImage image;
        EXPECT_EQ(CTbJpegFile()._LoadFile(dir.Path("p.jpg").c_str(), &image, 0), c.ok) << c.scans;
        EXPECT_EQ(image.IsEmpty(), !c.ok) << c.scans;
        if (c.ok) {
            // The repeated scans must not change the picture; the sampled pixel keeps its expected
            // level.
            EXPECT_NEAR((int)(PixelAt(image, 15, 3) & 0xFF), 240, 4) << c.scans;
        }
    }
}

TEST(JpegFile, RowHelpers)
{
    // Two rows of two BGRA pixels, 8 bytes a row.
    BYTE bits[2 * 2 * 4] = {};
    const BYTE rgb[] = {1, 2, 3, 4, 5, 6};
    // RgbRowToImage writes row 1 of the buffer (offset 8), turning R, G, B into B, G, R with alpha
    // 255: 1, 2, 3 becomes 3, 2, 1, FF.
    RgbRowToImage(rgb, 2, bits, 1);
    EXPECT_EQ(0, memcmp(bits + 8, "\x03\x02\x01\xFF\x06\x05\x04\xFF", 8));
    const BYTE grey[] = {9, 10};
    // GrayRowToImage copies each grey level into the three colour bytes of row 0.
    GrayRowToImage(grey, 2, bits, 0);
    EXPECT_EQ(0, memcmp(bits, "\x09\x09\x09\xFF\x0A\x0A\x0A\xFF", 8));
    // Bottom-up BGRA to top-down RGB: buffer row 1 is the top row.
    BYTE out[12];
    // The output takes buffer row 1, the RGB row, first, each pixel back in R, G, B order, and
    // then row 0's greys.
    EXPECT_TRUE(ImageToRgb24(out, bits, 2, 2));
    EXPECT_EQ(0, memcmp(out, "\x01\x02\x03\x04\x05\x06\x09\x09\x09\x0A\x0A\x0A", 12));
    // A null output fails, while a height of 0 succeeds.
    EXPECT_FALSE(ImageToRgb24(nullptr, bits, 2, 2));
    EXPECT_TRUE(ImageToRgb24(out, bits, 2, 0));
}
