// CameraRawTest.cpp - the two entry points as the image core calls them: results and emptied outputs on
// failure, developed images of every loader family, orientation, two threads at once, and a sweep of
// truncated and bit-flipped files that must end cleanly.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>
#include "CameraRaw.h"
#include "RawTestFixtures.h"
#include "TbImage.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"

using namespace camraw;
using namespace rawtest;

namespace {

std::vector<uint16_t> ramp(size_t n, int max)
{
    std::vector<uint16_t> v(n);
    for (size_t i = 0; i < n; i++) v[i] = (uint16_t)(200 + (i * 29) % (size_t)(max - 200));
    return v;
}

// Small files of every family this build decodes, plus containers whose loaders come later.
std::vector<std::pair<std::string, Bytes>> family_fixtures()
{
    std::vector<std::pair<std::string, Bytes>> f;
    f.push_back({"crw", CrwFile(ramp(24 * 16, 1024), 24, 16, false, "Canon PowerShot Test")});
    f.push_back({"crw-lowbits", CrwFile(ramp(16 * 8, 4096), 16, 8, true, "Canon PowerShot Test")});
    std::vector<uint16_t> slices = ramp(3516 * 17, 4096);
    f.push_back({"canon-ljpeg", CanonLjpegTiff(3516, 17, EncodeLosslessJpeg(slices, 1758, 17, 2), "Canon EOS TEST")});
    DngOptions mosaic;
    f.push_back({"dng-rows", DngRows(mosaic, ramp(12 * 8, 4096))});
    DngOptions color;
    color.samples = 3, color.white = 4095, color.orientation = 6;
    f.push_back({"dng-linear", DngRows(color, ramp(12 * 8 * 3, 4096))});
    f.push_back({"dng-tiles", DngTiles(1, 20, 12, 16, 8, [](int r, int c, int) { return (uint16_t)(r * 90 + c); })});
    const uint16_t vpred[4] = {300, 300, 300, 300};
    const std::vector<uint16_t> nikon = ramp(18 * 6, 900);
    f.push_back({"nef", NefFile("NIKON D200", 34713, 18, 6, EncodeNikon(nikon, 18, 6, vpred), 1000, vpred)});
    BitWriter packed;
    for (uint16_t v : ramp(24 * 4, 4096)) packed.Put(v, 12);
    packed.Flush(false);
    f.push_back({"nef-packed", NefFile("NIKON D100", 1, 24, 4, packed.Data(), 4, vpred)});
    // Containers read by identification only in this build.
    ByteSink phase(true);
    phase.PutBytes("IIII", 4), phase.Put32(0x52617701), phase.Put32(16), phase.Pad(4);
    phase.Put32(3), phase.Put32(0);
    for (uint32_t tag : {0x0108u, 0x0109u, 0x010Fu}) phase.Put32(tag), phase.Put32(1), phase.Put32(4), phase.Put32(64);
    phase.Pad(256);
    f.push_back({"phase-one", phase.Data()});
    return f;
}

Bytes linear_dng_10x10()
{
    // 99 pixels (1000, 2000, 500) and one (4000, 4000, 4000); 12-bit white, no colour data.
    DngOptions o;
    o.raw_w = o.raw_h = 10, o.samples = 3, o.white = 4095;
    std::vector<uint16_t> v;
    for (int i = 0; i < 100; i++) {
        const bool bright = i == 57;
        v.push_back(bright ? 4000 : 1000), v.push_back(bright ? 4000 : 2000), v.push_back(bright ? 4000 : 500);
    }
    return DngRows(o, v);
}

}  // namespace

TEST(CameraRawTest, FailuresLeaveOutputsEmpty)
{
    CTbImage image;
    ASSERT_TRUE(image.CreateFilled(3, 3, 72.0, 0xFF00FF00, TRUE));
    EXPECT_EQ(CameraRaw_Load(nullptr, &image), 0);
    EXPECT_TRUE(image.IsEmpty());
    std::string make = "x", model = "y", extra = "z";
    EXPECT_EQ(CameraRaw_Identify(nullptr, &make, &model, &extra), 0);
    EXPECT_EQ(make + model + extra, "");

    const std::string missing = MakeTempDir() + "/missing.crw";
    image.CreateFilled(3, 3, 72.0, 0, TRUE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CameraRaw_Load(missing.c_str(), &image), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(missing), std::string::npos);
    EXPECT_TRUE(image.IsEmpty());
    std::filesystem::remove(std::filesystem::path(missing).parent_path());

    // A text file is not a raw file; an ordinary JPEG with EXIF names its camera but is refused quietly.
    TempFile text(Bytes(300, 'x'));
    testing::internal::CaptureStderr();
    make = "x";
    EXPECT_EQ(CameraRaw_Identify(text.Path(), &make, nullptr, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(text.Path()) + ": unsupported file format.\n");
    EXPECT_EQ(make, "");
    TiffBuilder t;
    t.Ascii(t.AddIfd(), 271, "Canon");
    const Bytes tiff = t.Build();
    ByteSink jpeg(false);
    jpeg.Put16(0xFFD8), jpeg.Put16(0xFFE0), jpeg.Put16(4), jpeg.Put16(0);
    jpeg.Put16(0xFFE1), jpeg.Put16((unsigned)(8 + tiff.size())), jpeg.PutBytes("Exif\0\0", 6);
    jpeg.PutBytes(tiff.data(), tiff.size()), jpeg.Put16(0xFFDA), jpeg.Pad(32);
    TempFile photo(jpeg.Data(), ".jpg");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CameraRaw_Identify(photo.Path(), &make, &model, &extra), 0);
    EXPECT_EQ(CameraRaw_Load(photo.Path(), &image), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("unsupported"), std::string::npos);
}

TEST(CameraRawTest, LinearDngDevelopsToHandComputedBytes)
{
    // Scaled by 16 (4095 x 16 >= 32768): (16000, 32000, 8000) and 64000. One pixel is 1 %: the white point is
    // level 4000 of green, 32000. Gamma: R 0.5 -> 180, G 1.0 -> 255, B 0.25 -> 125.
    TempFile file(linear_dng_10x10());
    CTbImage image;
    testing::internal::CaptureStderr();
    ASSERT_EQ(CameraRaw_Load(file.Path(), &image), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot use camera white balance"), std::string::npos);
    ASSERT_EQ(image.GetWidth(), 10);
    ASSERT_EQ(image.GetHeight(), 10);
    EXPECT_EQ(image.GetResolution(), 72.0);
    const BYTE* bits = image.GetBits();
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++) {
            const BYTE* p = bits + ((size_t)(9 - y) * 10 + x) * 4;
            const bool bright = y * 10 + x == 57;
            EXPECT_EQ(p[0], bright ? 255 : 125) << x << "," << y;
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], bright ? 255 : 180);
            EXPECT_EQ(p[3], 255);
        }
    std::string make, model;
    EXPECT_EQ(CameraRaw_Identify(file.Path(), &make, &model, nullptr), 1);
    EXPECT_EQ(make, "Maker");
    EXPECT_EQ(model, "Camera DNG");
}

TEST(CameraRawTest, GeneratedDngOpensThroughTheImageLoader)
{
    CameraRaw_Register();  // as the program does at start-up
    // Detection sees a TIFF; the raw extension makes it ask the raw decoder first.
    for (const char* name : {"photo.dng", "PHOTO.DNG"}) {
        TempFile file(name, linear_dng_10x10());
        CTbImageLoader loader;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(loader.Open(file.Path(), 0, TB_FORMAT_NONE)) << name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(loader.GetFormat(), TB_FORMAT_RAW);
        ASSERT_TRUE(loader.GetImage());
        EXPECT_EQ(loader.GetImage()->GetWidth(), 10);
        EXPECT_EQ(loader.GetImage()->GetBits()[2], 180);
    }
}

TEST(CameraRawTest, OrientationIsNormalisedAndApplied)
{
    struct Case
    {
        int recorded, flip;
    };
    for (const Case& c :
         {Case{270, 5}, Case{90, 6}, Case{180, 3}, Case{3, 3}, Case{-90, 5}, Case{3690, 6}, Case{45, 0}, Case{0, 0}}) {
        raw.orientation = c.recorded;
        normalize_orientation();
        EXPECT_EQ(raw.orientation, c.flip) << c.recorded;
    }
    // TIFF orientation 6 (rotate 90 clockwise): a 12 x 8 picture comes out 8 x 12.
    DngOptions o;
    o.samples = 3, o.white = 4095, o.orientation = 6;
    TempFile file(DngRows(o, ramp(12 * 8 * 3, 4096)));
    CTbImage image;
    testing::internal::CaptureStderr();
    ASSERT_EQ(CameraRaw_Load(file.Path(), &image), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(image.GetHeight(), 12);
}

TEST(CameraRawTest, EveryLoaderFamilyOpensAsAnImage)
{
    struct Case
    {
        const char* name;
        int width, height;  // of the developed image (mosaics lose their outer ring)
        const char* make;
    };
    const Case cases[] = {{"crw", 22, 14, "Canon"},          {"crw-lowbits", 14, 6, "Canon"},
                          {"canon-ljpeg", 3472, 1, "Canon"}, {"dng-rows", 10, 6, "Maker"},
                          {"dng-tiles", 18, 10, "Maker"},    {"nef", 16, 4, "NIKON"},
                          {"nef-packed", 22, 2, "NIKON"},    {"dng-linear", 8, 12, "Maker"}};
    const auto fixtures = family_fixtures();
    for (const Case& c : cases) {
        const Bytes* data = nullptr;
        for (auto& f : fixtures)
            if (f.first == c.name) data = &f.second;
        ASSERT_TRUE(data) << c.name;
        TempFile file(*data);
        CTbImage image;
        std::string make;
        testing::internal::CaptureStderr();
        EXPECT_EQ(CameraRaw_Identify(file.Path(), &make, nullptr, nullptr), 1) << c.name;
        EXPECT_EQ(CameraRaw_Load(file.Path(), &image), 1) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(make, c.make) << c.name;
        EXPECT_EQ(image.GetWidth(), c.width) << c.name;
        EXPECT_EQ(image.GetHeight(), c.height) << c.name;
        bool opaque = !image.IsEmpty();
        for (int i = 0; opaque && i < image.GetWidth() * image.GetHeight(); i++)
            opaque = image.GetBits()[i * 4 + 3] == 255;
        EXPECT_TRUE(opaque) << c.name;
    }
}

TEST(CameraRawTest, StreamThatStoresNoSampleFails)
{
    // A lossless-JPEG DNG whose tile is not a lossless JPEG: nothing is stored, no black picture is returned.
    Bytes file = DngTiles(1, 16, 8, 16, 8, [](int, int, int) { return (uint16_t)100; });
    const uint8_t sof3[2] = {0xFF, 0xC3};
    const auto at = std::search(file.begin(), file.end(), sof3, sof3 + 2);
    ASSERT_NE(at, file.end());
    at[1] = 0xC0;  // baseline, not lossless
    TempFile f(file);
    CTbImage image;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CameraRaw_Identify(f.Path(), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(CameraRaw_Load(f.Path(), &image), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.IsEmpty());
}

TEST(CameraRawTest, FileCutOffBeforeItsRawDataIsRefused)
{
    // Cut where the raw data begin there is no picture; cut inside the data what was read is shown.
    DngOptions strip, tiles;
    tiles.tile_w = 8, tiles.tile_h = 4;  // 2 x 2 tiles of 8 x 4 samples
    const std::vector<uint16_t> values = ramp(12 * 8, 4096);
    struct Case
    {
        const char* what;
        Bytes file;
        size_t data_bytes;  // the raw data at the end of the file
    };
    const Case cases[] = {{"strip", DngRows(strip, values), 12 * 8 * 2},
                          {"tiles", DngRows(tiles, values), 4 * 8 * 4 * 2}};
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        for (size_t keep : {(size_t)0, c.data_bytes / 2, c.data_bytes}) {
            TempFile file(Bytes(c.file.begin(), c.file.end() - (c.data_bytes - keep)));
            CTbImage image;
            EXPECT_EQ(CameraRaw_Load(file.Path(), &image), keep ? 1 : 0) << c.what << " " << keep;
            EXPECT_EQ(image.IsEmpty(), keep == 0);
            EXPECT_EQ(CameraRaw_Identify(file.Path(), nullptr, nullptr, nullptr), 1) << c.what << " " << keep;
        }
    }
    testing::internal::GetCapturedStderr();
}

// Where a lossless-JPEG stream begins in a file: at its start-of-image marker.
static size_t JpegStart(const Bytes& file)
{
    for (size_t i = 0; i + 2 < file.size(); i++)
        if (file[i] == 0xFF && file[i + 1] == 0xD8 && file[i + 2] == 0xFF) return i;
    return file.size();
}

TEST(CameraRawTest, RawDataThatRunOutBeforeHalfOfTheirSamplesAreRefused)
{
    // 64 x 40 samples stored uncompressed, as one lossless-JPEG tile and as four, each at the end of its file,
    // and the same mosaic on a 45-degree grid (a raster of 72 x 71 pixels, of which the samples fill half).
    // Cut at a tenth or three tenths of its data a file would develop little but what the readers make up
    // past its end (or, in tiles, stop at the first tile cut off): refused. Cut at nine tenths it shows what
    // it holds: the upper rows are those of the whole file (within the small shift of the output level that
    // the made-up rows cause).
    const int w = 64, h = 40;
    const std::vector<uint16_t> values = ramp((size_t)w * h, 4096);
    const auto value = [&](int r, int c, int) { return values[(size_t)r * w + c]; };
    DngOptions strip;
    strip.raw_w = w, strip.raw_h = h;
    const Bytes rows = DngRows(strip, values);
    strip.diagonal = true;
    const Bytes diagonal_rows = DngRows(strip, values);
    const Bytes tile = DngTiles(1, w, h, w, h, value);
    const Bytes tiles = DngTiles(1, w, h, w / 2, h / 2, value);
    const Bytes diagonal_tiles = DngTiles(1, w, h, w / 2, h / 2, value, true);
    struct Case
    {
        const char* what;
        Bytes file;
        size_t data_bytes;  // the raw data at the end of the file
        bool diagonal;      // turned by 45 degrees: the upper rows hold samples of the lower ones too
    };
    const Case cases[] = {{"uncompressed", rows, (size_t)w * h * 2, false},
                          {"diagonal uncompressed", diagonal_rows, (size_t)w * h * 2, true},
                          {"lossless JPEG", tile, tile.size() - JpegStart(tile), false},
                          {"lossless JPEG in four tiles", tiles, tiles.size() - JpegStart(tiles), false},
                          {"diagonal lossless JPEG in four tiles", diagonal_tiles,
                           diagonal_tiles.size() - JpegStart(diagonal_tiles), true}};
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        ASSERT_LT(c.data_bytes, c.file.size()) << c.what;
        TempFile whole(c.file);
        CTbImage full;
        ASSERT_EQ(CameraRaw_Load(whole.Path(), &full), 1) << c.what;
        for (int tenths : {1, 3, 9}) {
            const size_t keep = c.data_bytes * tenths / 10;
            TempFile file(Bytes(c.file.begin(), c.file.end() - (c.data_bytes - keep)));
            CTbImage image;
            EXPECT_EQ(CameraRaw_Load(file.Path(), &image), tenths == 9 ? 1 : 0) << c.what << " " << tenths;
            EXPECT_EQ(image.IsEmpty(), tenths != 9) << c.what << " " << tenths;
            EXPECT_EQ(CameraRaw_Identify(file.Path(), nullptr, nullptr, nullptr), 1) << c.what << " " << tenths;
            if (tenths != 9 || image.IsEmpty()) continue;
            ASSERT_EQ(image.GetWidth(), full.GetWidth()) << c.what;
            ASSERT_EQ(image.GetHeight(), full.GetHeight()) << c.what;
            if (c.diagonal) continue;
            for (int y = 0; y < h / 2; y++)
                for (int x = 0; x < image.GetWidth(); x++) {
                    const DWORD a = PixelAt(image, x, y), b = PixelAt(full, x, y);
                    for (int shift : {0, 8, 16})
                        ASSERT_NEAR((int)(a >> shift & 0xFF), (int)(b >> shift & 0xFF), 8)
                            << c.what << " at " << x << ", " << y;
                }
        }
    }
    testing::internal::GetCapturedStderr();
}

TEST(CameraRawTest, TwoThreadsGetTheImagesOfOneThread)
{
    const auto fixtures = family_fixtures();
    std::vector<std::unique_ptr<TempFile>> files;
    std::vector<std::vector<BYTE>> expected;
    testing::internal::CaptureStderr();
    for (const char* name : {"crw", "nef", "dng-linear"}) {
        for (auto& f : fixtures)
            if (f.first == name) files.emplace_back(new TempFile(f.second));
        CTbImage image;
        EXPECT_EQ(CameraRaw_Load(files.back()->Path(), &image), 1);
        expected.emplace_back(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight() * 4);
    }
    std::atomic<int> mismatches{0};
    auto worker = [&](int offset) {
        for (int round = 0; round < 12; round++) {
            const size_t k = (size_t)(round + offset) % files.size();
            CTbImage image;
            std::string make;
            if (round % 3 == 2) {
                if (!CameraRaw_Identify(files[k]->Path(), &make, nullptr, nullptr) || make.empty()) mismatches++;
                continue;
            }
            if (!CameraRaw_Load(files[k]->Path(), &image) ||
                std::vector<BYTE>(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight() * 4) !=
                    expected[k])
                mismatches++;
        }
    };
    std::thread a(worker, 0), b(worker, 1);
    a.join();
    b.join();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(mismatches, 0);
}

TEST(CameraRawTest, TruncatedAndBitFlippedFilesEndCleanly)
{
    // Every result is 0 or 1; the sanitizers of the native build catch any out-of-bounds access.
    std::mt19937 rng(20240611);
    int loads = 0, developed = 0;
    testing::internal::CaptureStderr();
    for (const auto& fixture : family_fixtures()) {
        const Bytes& original = fixture.second;
        std::vector<Bytes> variants;
        for (int k = 1; k < 8; k++)
            variants.push_back(Bytes(original.begin(), original.begin() + original.size() * k / 8));
        for (int k = 0; k < 30; k++) variants.push_back(Mutate(original, rng));
        for (const Bytes& v : variants) {
            TempFile file(v);
            CTbImage image;
            std::string make;
            const int identified = CameraRaw_Identify(file.Path(), &make, nullptr, nullptr);
            const int loaded = CameraRaw_Load(file.Path(), &image);
            EXPECT_TRUE(identified == 0 || identified == 1);
            EXPECT_TRUE(loaded == 0 || loaded == 1);
            EXPECT_EQ(image.IsEmpty(), loaded == 0) << fixture.first;
            loads++;
            developed += loaded;
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_GT(developed, 0);
    EXPECT_EQ(loads, (int)family_fixtures().size() * 37);
}
