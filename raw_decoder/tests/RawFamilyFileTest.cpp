// RawFamilyFileTest.cpp - whole files of the interlaced, diagonal, packed, Phase One, Kodak, Sony, SMaL and
// Foveon families through identification and development, and a robustness sweep over damaged copies.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include "CameraRaw.h"
#include "RawFamilyKit.h"
#include "RawTestFixtures.h"
#include "TbImage.h"
#include "TbImageLoader.h"

using namespace camraw;
using namespace rawtest;

namespace {

std::vector<uint16_t> ramp(size_t count, int modulo, int start = 100)
{
    std::vector<uint16_t> v(count);
    for (size_t i = 0; i < count; i++) v[i] = (uint16_t)((start + i * 7) % modulo);
    return v;
}

// A baseline JPEG of w x h RGB pixels (libjpeg's default quality) with its bytes swapped in pairs.
Bytes swapped_jpeg(int w, int h)
{
    return SwapPairs(EncodeJpeg(w, h, 3, 75, [](int i, int y) { return (uint8_t)(40 + (i / 3 + y) % 150); }));
}

// Tree-coded data of a flat picture: every pass predicts all its columns in repeats of eight groups.
Bytes kodak_flat_tree(int width, int height)
{
    KodakTreeWriter w;
    for (int band = 0; band < height; band += 4) {
        for (int c = 0; c < 3; c++) w.Bits(16, 6);
        for (int pass = 0; pass < 4; pass++) {
            w.Token(1, 0);
            for (int col = width / 2; col > 0; col -= 16) {
                w.Token(9, 8);
                for (int i = 0; i < 4; i++) w.Token(10, 0);
            }
        }
    }
    return w.Finish();
}

Bytes sony_v3_file()
{
    const int raw_width = 3200, height = 4;
    std::vector<uint16_t> values((size_t)raw_width * height);
    for (size_t i = 0; i < values.size(); i++) values[i] = (uint16_t)(256 + (i * 5) % 3000);
    Bytes rows = Words16(values, false);
    const uint32_t key1 = 0x0BADCAFE, key2 = 0x600DF00D;
    SonyPad pad;
    uint8_t header[40] = {};
    for (int i = 0; i < 4; i++) header[22 + i] = (uint8_t)(key2 >> (8 * i));
    pad.Apply(header, 10, true, key1);
    for (int row = 0; row < height; row++) pad.Apply(&rows[(size_t)row * raw_width * 2], raw_width / 2, row == 0, key2);

    TiffBuilder t(true);
    const int ifd = t.AddIfd(), exif = t.AddIfd();
    t.Ascii(ifd, 271, "SONY");
    t.Ascii(ifd, 272, "DSC-V3");
    t.Long(ifd, 256, {(uint32_t)raw_width});
    t.Long(ifd, 257, {(uint32_t)height});
    t.IfdOffsets(ifd, 34665, {exif});
    t.BlobValue(exif, 37500, t.AddBlob(Bytes(8, 0x20)));  // the raw data follow the maker note
    t.AddBlob(rows);
    Bytes file = t.Build();
    file.resize(201000, 0);
    file[200896] = 5;
    for (int i = 0; i < 4; i++) file[200896 + 20 + i] = (uint8_t)(key1 >> (24 - 8 * i));
    memcpy(&file[164600], header, 40);
    return file;
}

Bytes smal_v9_file()
{
    Bytes data(200, 0);
    for (size_t i = 0; i < data.size(); i++) data[i] = (uint8_t)(i * 37 + 11);
    uint32_t size = 0;
    Bytes file;
    for (int pass = 0; pass < 2; pass++) {
        file = SmalFile(9, 16, 8, 128, {{0, 0}}, 200, 0, size);
        file.resize(128, 0);
        file.insert(file.end(), data.begin(), data.end());
        size = (uint32_t)file.size();
    }
    return file;
}

Bytes x3f_file()
{
    X3fOptions o;
    o.width = 160, o.height = 30;
    std::vector<uint16_t> pixels((size_t)o.width * o.height * 3, 0);
    for (int row = 0; row < o.height; row++)
        for (int col = 10; col < o.width; col++)
            for (int c = 0; c < 3; c++)  // steps of at most 400, which the coding table holds
                pixels[((size_t)row * o.width + col) * 3 + c] =
                    (uint16_t)std::min(2000 + c * 300 + col, (col - 9) * 400);
    o.image = FoveonIndexedImage(pixels, o.width, o.height);
    o.camf = FoveonDevelopCamf(FoveonCamfOptions());
    return X3fFile(o);
}

Bytes rollei_file()
{
    std::string text = "DSC-Image\nHDR=512\nX  =16\nY  =8\nTX =0\nTY =0\nEOHD\n";
    Bytes file(text.begin(), text.end());
    file.resize(512, 0);
    for (int i = 0; i < 16 * 8 * 10 / 8; i++) file.push_back((uint8_t)(i * 13));
    return file;
}

Bytes e900_file()
{
    // 963 x 1287 samples of 10 bits in rows of 1632 bytes, even rows first; the size names the camera.
    Bytes file(1581060, 0);
    for (int i = 0; i < 963; i++) {
        std::vector<uint16_t> row(1287);
        for (int col = 0; col < 1287; col++) row[(size_t)col] = (uint16_t)(200 + (col + i) % 600);
        const Bytes packed = PackMsb(row, 10);
        const size_t at =
            i < 482 ? (size_t)i * 1632 : ((size_t)482 * 1632 + 4095) / 4096 * 4096 + (size_t)(i - 482) * 1632;
        if (at + packed.size() <= file.size()) std::copy(packed.begin(), packed.end(), file.begin() + (long)at);
    }
    return file;
}

Bytes fuji_s5000_file()
{
    // The RAF container: a TIFF with make and model, and the raw data (diagonal lines of 1472 values).
    const Bytes tiff = MakeModelTiff("FUJIFILM", "FinePix S5000", false);
    ByteSink s(false);
    s.PutBytes("FUJIFILMCCD-RAW ", 16);
    s.PadTo(84);
    s.Put32(256 - 12);  // the TIFF
    s.PadTo(92);
    s.Put32(104);  // a Fuji directory without entries
    s.PadTo(100);
    s.Put32(4096);  // the raw data
    s.PadTo(256);
    s.PutBytes(tiff.data(), tiff.size());
    s.PadTo(4096 + 11824);
    for (int line = 0; line < 2152; line++)
        for (int i = 0; i < 1472; i++) s.Put16((unsigned)(500 + (line + i * 3) % 3000));
    return s.Data();
}

// A Leaf back's three-colour data: bands of 32 rows, each colour's 32 rows in turn, behind a first directory
// that gives the size, a filter pattern of zeros (no mosaic) and the tile table that names a Leaf file.
Bytes leaf_volare_file(int width, int height)
{
    std::vector<uint16_t> words;
    for (int band = 0; band < height - 32; band += 32)
        for (int c = 0; c < 3; c++)
            for (int row = band; row < band + 32; row++)
                for (int col = 0; col < width; col++)
                    words.push_back((uint16_t)(9000 + 6000 * c + 40 * row + 90 * col));
    TiffBuilder t;
    const int ifd0 = t.AddIfd();
    t.Long(ifd0, 256, {(uint32_t)width});
    t.Long(ifd0, 257, {(uint32_t)height});
    t.Raw(ifd0, 33422, 1, 4, {0, 0, 0, 0});
    t.BlobOffsets(ifd0, 324, {t.AddBlob(Words16(words, true))});
    return t.Build();
}

struct Family
{
    const char* name;
    Bytes data;
    const char* make;
    int width, height;  // of the developed picture
    int mutations;      // damaged copies in the sweep (the large pictures get fewer)
    size_t data_bytes;  // the raw data at the end of the file (0: not there, or the file's size names the camera)
};

std::vector<Family> family_files()
{
    std::vector<Family> f;
    PhaseOneHeader h;
    h.raw_width = 20, h.raw_height = 8, h.width = 16, h.height = 6, h.left = 2, h.top = 1, h.format = 1;
    h.key_a = 0x1357, h.key_b = 0x2468, h.model = "LightPhase";
    std::vector<uint16_t> words;
    const std::vector<uint16_t> raster = ramp(20 * 8, 60000);
    for (int row = 0; row < 8; row++) {
        std::vector<uint16_t> plain(raster.begin() + row * 20, raster.begin() + (row + 1) * 20);
        const std::vector<uint16_t> s = PhaseOneScramble(plain, h.key_a, h.key_b, 1);
        words.insert(words.end(), s.begin(), s.end());
    }
    const Bytes scrambled = Words16(words, true);
    f.push_back({"phase-one", PhaseOneFile(h, scrambled), "Phase One", 14, 4, 24, scrambled.size()});
    h.format = 4, h.model = "";
    const Bytes coded = EncodePhaseOneC(ramp(20 * 8, 16000), 20, 8, true);
    f.push_back({"phase-one-coded", PhaseOneFile(h, coded), "Phase One", 14, 4, 24, coded.size()});

    // A DC50: its tree-coded data at the fixed data offset. (A "Digital Camera 40" model never reaches the tree
    // loader: Kodak models are cut at 16 characters.)
    Bytes dc50 = RawStripTiff("KODAK", "DC50", 768, 512, Bytes(), 0);
    dc50.resize(19712, 0);
    const Bytes tree = kodak_flat_tree(768, 512);
    dc50.insert(dc50.end(), tree.begin(), tree.end());
    f.push_back({"kodak-tree", dc50, "KODAK", 766, 510, 2, tree.size()});
    const Bytes jpeg = swapped_jpeg(848, 488);
    f.push_back({"kodak-jpeg", RawStripTiff("KODAK", "DC120", 848, 976, jpeg, 7), "KODAK", 846, 974, 2, jpeg.size()});
    const Bytes c65000 = EncodeC65000Cfa(ramp(24 * 4, 4096), 24, 4);
    f.push_back(
        {"kodak-65000", RawStripTiff("KODAK", "DCS Pro 14N", 24, 4, c65000, 65000), "KODAK", 22, 2, 24, c65000.size()});
    std::vector<YccBlock> blocks;
    for (int i = 0; i < 8; i++) blocks.push_back({{{500 + i, 510}, {520, 530 + i}}, 40, -20});
    const Bytes ycc = EncodeC65000Ycc(blocks, 8, 4);
    f.push_back(
        {"kodak-ycc", RawStripTiff("KODAK", "DCS Pro 14N", 8, 4, ycc, 65000, 6), "KODAK", 8, 4, 24, ycc.size()});
    f.push_back({"sony", sony_v3_file(), "SONY", 3107, 2, 8});
    f.push_back({"smal", smal_v9_file(), "SMaL", 14, 6, 24});
    f.push_back({"x3f", x3f_file(), "SIGMA", 159, 60, 24});  // twice as high: the picture is so wide
    f.push_back({"rollei", rollei_file(), "Rollei", 14, 6, 24, 16 * 8 * 10 / 8});

    Bytes e300;
    for (int row = 0; row < 4; row++)
        for (int k = 0; k < 64; k++) e300.push_back((uint8_t)(row * 50 + k * 3));
    f.push_back({"olympus-e300", RawStripTiff("OLYMPUS", "E-300", 40, 4, e300, 1, 32803, true, 0x4F52), "OLYMPUS", 17,
                 2, 24, e300.size()});
    const Bytes leica = Words16(ramp(12 * 6, 65000), true);
    f.push_back({"leica", RawStripTiff("LEICA", "DIGILUX 2", 12, 6, leica), "LEICA", 10, 4, 24, leica.size()});
    // Three colours per pixel: the bands of rows 0..127 are stored, the last row is not.
    f.push_back({"leaf", leaf_volare_file(16, 129), "Leaf", 16, 129, 24, (size_t)4 * 3 * 32 * 16 * 2});
    f.push_back({"nikon-e900", e900_file(), "NIKON", 1285, 961, 0});
    f.push_back({"fuji-s5000", fuji_s5000_file(), "FUJIFILM", 2010, 1519, 0, (size_t)2152 * 1472 * 2});
    return f;
}

}  // namespace

TEST(RawFamilyFileTest, EveryFamilyDevelopsThroughTheEntryPoints)
{
    for (const Family& f : family_files()) {
        TempFile file(f.data);
        std::string make, model;
        CTbImage image;
        testing::internal::CaptureStderr();
        const int identified = CameraRaw_Identify(file.Path(), &make, &model, nullptr);
        const int loaded = CameraRaw_Load(file.Path(), &image);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(identified, 1) << f.name << messages;
        EXPECT_EQ(loaded, 1) << f.name << messages;
        EXPECT_EQ(make, f.make) << f.name;
        EXPECT_EQ(image.GetWidth(), f.width) << f.name << " " << model;
        EXPECT_EQ(image.GetHeight(), f.height) << f.name << " " << model;
        // Something of the picture came through: not every pixel is black.
        int lit = 0;
        for (int i = 0; !image.IsEmpty() && i < image.GetWidth() * image.GetHeight(); i++)
            lit += image.GetBits()[i * 4 + 1] != 0;
        EXPECT_GT(lit, 0) << f.name;
    }
}

TEST(RawFamilyFileTest, FamiliesOpenThroughTheImageLoader)
{
    CameraRaw_Register();  // as the program does at start-up
    // Format detection finds them by content: the TIFF-structured ones through their raw extension.
    const std::pair<const char*, const char*> named[] = {
        {"nikon-e900", "DSCN0001.raw"}, {"olympus-e300", "P1010001.ORF"},
        {"rollei", "picture.mdc"},      {"phase-one-coded", "back.iiq"},
        {"kodak-65000", "dcs.dcr"},     {"sony", "DSC01234.srf"},
        {"smal", "shot.raw"},           {"x3f", "IMG00001.X3F"}};
    const std::vector<Family> families = family_files();
    for (const auto& n : named) {
        const Family* f = nullptr;
        for (const Family& family : families)
            if (!strcmp(family.name, n.first)) f = &family;
        ASSERT_TRUE(f) << n.first;
        TempFile file(n.second, f->data);
        CTbImageLoader loader;
        testing::internal::CaptureStderr();
        const BOOL opened = loader.Open(file.Path(), 0, TB_FORMAT_NONE);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << n.second;
        EXPECT_EQ(loader.GetFormat(), TB_FORMAT_RAW) << n.second;
        EXPECT_EQ(loader.GetWidth(), f->width) << n.second;
        EXPECT_EQ(loader.GetHeight(), f->height) << n.second;
    }
}

TEST(RawFamilyFileTest, DamagedFilesFailCleanly)
{
    // Cut and bit-flipped copies of every family file but the two largest: each call returns 0 or 1, the image is empty
    // exactly when the result is 0, and the native build's sanitizers watch every access.
    std::mt19937 rng(20240612);
    int loads = 0, developed = 0;
    testing::internal::CaptureStderr();
    for (const Family& f : family_files()) {
        if (!f.mutations) continue;
        const Bytes& original = f.data;
        std::vector<Bytes> variants;
        for (int k = 1; k < 8; k += f.mutations < 8 ? 3 : 1)
            variants.push_back(Bytes(original.begin(), original.begin() + (long)(original.size() * k / 8)));
        for (int k = 0; k < f.mutations; k++) variants.push_back(Mutate(original, rng));
        for (const Bytes& v : variants) {
            TempFile file(v);
            CTbImage image;
            const int identified = CameraRaw_Identify(file.Path(), nullptr, nullptr, nullptr);
            const int loaded = CameraRaw_Load(file.Path(), &image);
            EXPECT_TRUE(identified == 0 || identified == 1) << f.name;
            EXPECT_TRUE(loaded == 0 || loaded == 1) << f.name;
            EXPECT_EQ(image.IsEmpty(), loaded == 0) << f.name;
            loads++;
            developed += loaded;
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_GT(developed, loads / 4);
}

TEST(RawFamilyFileTest, RawDataCutLateOpensAndCutEarlyIsRefused)
{
    // Files whose raw data end early, cut inside the data at the end of each file. What is read is weighed
    // against what the layout stores, however that compares with the picture's pixels: a 45-degree layout
    // (FinePix S5000) stores fewer samples than its raster has pixels, a Leaf back three per pixel, and the
    // Rollei and Kodak tree loaders end with their data. More than half of the data opens, less is refused.
    const struct
    {
        const char* what;
        const char* family;  // null: every family whose raw data end the file
        size_t (*kept)(size_t data_bytes);
        int opens;
    } cuts[] = {{"all but two bytes", nullptr, [](size_t n) { return n - 2; }, 1},
                {"99 %", nullptr, [](size_t n) { return n * 99 / 100; }, 1},
                {"one diagonal line short", "fuji-s5000", [](size_t n) { return n - 1472 * 2; }, 1},
                {"a fifth", nullptr, [](size_t n) { return n / 5; }, 0},
                {"a tenth", nullptr, [](size_t n) { return n / 10; }, 0}};
    for (const Family& f : family_files()) {
        if (!f.data_bytes) continue;
        for (const auto& cut : cuts) {
            if (cut.family && strcmp(cut.family, f.name)) continue;
            ASSERT_LT(f.data_bytes, f.data.size()) << f.name;
            const size_t dropped = f.data_bytes - cut.kept(f.data_bytes);
            TempFile file(Bytes(f.data.begin(), f.data.end() - (long)dropped));
            CTbImage image;
            testing::internal::CaptureStderr();
            const int loaded = CameraRaw_Load(file.Path(), &image);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(loaded, cut.opens) << f.name << ", " << cut.what;
            EXPECT_EQ(image.IsEmpty(), loaded == 0) << f.name << ", " << cut.what;
            if (loaded) {
                EXPECT_EQ(image.GetWidth(), f.width) << f.name << ", " << cut.what;
                EXPECT_EQ(image.GetHeight(), f.height) << f.name << ", " << cut.what;
            }
        }
    }
}

namespace {

// A Kodak DC25 file of the large kind (rows of 512 bytes) or the small one (256): 244 rows behind a header of
// 15424 bytes, the 242 that the loader reads starting one row and a byte in; the picture darkens row by row.
Bytes dc25_file(bool large)
{
    const int raw_width = large ? 512 : 256;
    Bytes file = RawStripTiff("KODAK", "DC25", raw_width, 242, Bytes());
    file.resize(15424, 0);
    for (int k = 0; k < 244 * raw_width; k++) {
        const int row = (k - raw_width - 1) / raw_width, col = (k - raw_width - 1) % raw_width;
        file.push_back(k > raw_width && row < 242 ? (uint8_t)(40 + (242 - row) / 2 + col * 7 % 60) : 0);
    }
    return file;
}

// What identification makes of a file: its loader and the raw width it reads.
std::string kind_of(const std::string& path)
{
    RawSession s(path.c_str());
    testing::internal::CaptureStderr();
    const int result = s.Identify();
    testing::internal::GetCapturedStderr();
    return result ? "unidentified" : std::string(loader_name(raw.raw_loader)) + " " + std::to_string(raw.sensor_width);
}

// The top rows of a picture, whose rows are stored bottom-up.
Bytes top_rows(const CTbImage& image, int rows)
{
    const size_t stride = (size_t)image.GetWidth() * 4;
    const uint8_t* top = image.GetBits() + stride * (size_t)(image.GetHeight() - rows);
    return Bytes(top, top + stride * rows);
}

}  // namespace

TEST(RawFamilyFileTest, FileCutBetweenTwoKindsIsTheLargeKindCutShort)
{
    // Cameras that write two kinds of file told apart by the file's size. A file of the large kind cut to a size
    // that no whole file of the small kind has opens as the large kind with the whole file's top rows; cut below
    // the small kind's size, it is read as that kind cut short and refused with less than half of it left. A
    // whole file of the small kind opens as before.
    const struct
    {
        const char* camera;
        Bytes large, small;
        const char *large_kind, *small_kind;
        int between_percent, early_percent;  // of the large file's bytes
    } cameras[] = {
        {"E-300", OlympusE300File(true), OlympusE300File(false), "unpacked_load_raw 3360", "olympus_e300_load_raw 3360",
         94, 33},
        {"DC25", dc25_file(true), dc25_file(false), "kodak_easy_load_raw 512", "kodak_easy_load_raw 256", 70, 20},
    };
    for (const auto& c : cameras) {
        TempFile large(c.large), small(c.small);
        const auto cut = [&](int percent) {
            return Bytes(c.large.begin(), c.large.begin() + (long)(c.large.size() * percent / 100));
        };
        TempFile between(cut(c.between_percent)), early(cut(c.early_percent));
        EXPECT_EQ(kind_of(large.Path()), c.large_kind);
        EXPECT_EQ(kind_of(between.Path()), c.large_kind);
        EXPECT_EQ(kind_of(small.Path()), c.small_kind);

        CTbImage whole, opened, refused, small_image;
        testing::internal::CaptureStderr();
        const int loaded[] = {CameraRaw_Load(large.Path(), &whole), CameraRaw_Load(between.Path(), &opened),
                              CameraRaw_Load(early.Path(), &refused), CameraRaw_Load(small.Path(), &small_image)};
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded[0], 1) << c.camera;
        EXPECT_EQ(loaded[1], 1) << c.camera;
        EXPECT_EQ(loaded[2], 0) << c.camera;
        EXPECT_EQ(loaded[3], 1) << c.camera;
        ASSERT_EQ(opened.GetWidth(), whole.GetWidth()) << c.camera;
        ASSERT_EQ(opened.GetHeight(), whole.GetHeight()) << c.camera;
        EXPECT_TRUE(top_rows(opened, 16) == top_rows(whole, 16)) << c.camera;
        EXPECT_TRUE(refused.IsEmpty()) << c.camera;
    }
}
