// ImageCorpusSweep.cpp - every image reader, and the readers of the colour profile, IPTC and XMP, over a folder
// of damaged files: fixtures of every format made here, copied truncated, with flipped bits and with stomped
// header bytes. The natively built program runs under AddressSanitizer and UBSan, so any out-of-bounds access
// or overflow ends it.
//   image_core_sweep [gtest options]           the tests
//   image_core_sweep [gtest options] FOLDER... a tool: the same readers and checks over every file under the
//                                              folders (a folder that holds no file is a failure)
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "CameraRaw.h"
#include "TbGifFile.h"
#include "TbImageFormat.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"

namespace {

// A small deterministic generator, so that every run sweeps the same files.
class CRandom
{
public:
    explicit CRandom(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    size_t Below(size_t n) { return n ? Next() % n : 0; }

private:
    uint32_t m_state;
};

// The fixtures: a few small files of every format and layout the readers take.
void MakeFixtures(const CTestDir& dir)
{
    CTbImage rgba, opaque;
    MakePicture(rgba, 19, 13, true, 150.0);
    MakePicture(opaque, 24, 17, false, 300.0);
    SaveImageFile(dir.Path("rgba.png").c_str(), &rgba, 0, TB_FORMAT_NONE);
    CreateImageFile(TB_FORMAT_TPF)->_SaveFile(dir.Path("rgba.tpf").c_str(), &rgba, 0);
    SaveImageFile(dir.Path("opaque.jpg").c_str(), &opaque, 85, TB_FORMAT_NONE);
    SaveImageFile(dir.Path("rgba.bmp").c_str(), &rgba, 0, TB_FORMAT_NONE);
    SaveImageFile(dir.Path("rgba.tif").c_str(), &rgba, 1, TB_FORMAT_NONE);
    SaveImageFile(dir.Path("lzw.tif").c_str(), &opaque, 5, TB_FORMAT_NONE);
    // A profile of two JPEG chunks, IPTC datasets and an XMP packet in each format that carries them.
    stuTbImageMetadata blocks;
    blocks.icc = MakeIccProfile(66000);
    blocks.iptc = {0x1C, 2, 120, 0, 4, 'n', 'o', 't', 'e', 0x1C, 2, 25, 0, 2, 'k', 'w'};
    blocks.xmp =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" tiff:Orientation=\"6\"/></rdf:RDF></x:xmpmeta>";
    for (const char* name : {"blocks.jpg", "blocks.tif", "blocks.png"})
        SaveImageFile(dir.Path(name).c_str(), &opaque, 85, TB_FORMAT_NONE, &blocks);
    // Damaged IPTC, kept and saved as stored: a first dataset that overruns the next (9 bytes counted, "note"
    // holds 4), and a last one cut short.
    const struct
    {
        const char* name;
        Bytes iptc;
    } damagedIptc[] = {
        {"iptc-overrun", {0x1C, 2, 120, 0, 9, 'n', 'o', 't', 'e', 0x1C, 2, 25, 0, 2, 'k', 'w'}},
        {"iptc-cut", {0x1C, 2, 120, 0, 4, 'n', 'o', 't', 'e', 0x1C, 2, 25, 0, 9, 'k', 'w'}},
    };
    for (const auto& row : damagedIptc) {
        stuTbImageMetadata damaged;
        damaged.iptc = row.iptc;
        for (const char* ext : {".jpg", ".tif"})
            SaveImageFile(dir.Path(row.name + std::string(ext)).c_str(), &opaque, 85, TB_FORMAT_NONE, &damaged);
    }

    Bytes grey(9 * 7), palette(5 * 7), rgb16(9 * 7 * 6);  // 4-bit rows of 9 pixels take 5 bytes
    for (size_t i = 0; i < rgb16.size(); i++) rgb16[i] = (uint8_t)(i * 7);
    for (size_t i = 0; i < grey.size(); i++) grey[i] = (uint8_t)(i * 4);
    for (size_t i = 0; i < palette.size(); i++)
        palette[i] = (uint8_t)(i * 0x13) & 0x33;  // indices 0 to 3: the fixture palette has four colours
    stuPngSpec g{9, 7, 0, 8, true, 12}, p{9, 7, 3, 4}, w{9, 7, 2, 16};
    MakePng(dir.Path("grey-interlaced.png"), g, grey);
    MakePng(dir.Path("palette.png"), p, palette);
    MakePng(dir.Path("rgb16.png"), w, rgb16);

    Bytes cmyk(8 * 8 * 4), rgb(8 * 8 * 3);
    for (size_t i = 0; i < cmyk.size(); i++) cmyk[i] = (uint8_t)(i * 3);
    for (size_t i = 0; i < rgb.size(); i++) rgb[i] = (uint8_t)(i * 5);
    MakeJpeg(dir.Path("cmyk.jpg"), 8, 8, 4, cmyk);
    MakeJpeg(dir.Path("grey.jpg"), 8, 8, 1, Bytes(rgb.begin(), rgb.begin() + 64));
    MakeTiff(dir.Path("rgb.tif"), 8, 8, rgb, 118.0f, 3);

    std::vector<uint32_t> table;
    for (uint32_t i = 0; i < 16; i++) table.push_back(i * 0x0F0F0F);
    WriteBytes(dir.Path("4bit.bmp"), MakeBmp(5, 3, 4, BI_RGB, table, Bytes(12, 0x5A), 16));
    WriteBytes(dir.Path("1bit.bmp"), MakeBmp(9, -2, 1, BI_RGB, {0, 0xFFFFFF}, Bytes(8, 0xA5)));
    WriteBytes(dir.Path("565.bmp"), MakeBmp(3, 2, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x1F}, Bytes(16, 0x3C)));

    std::vector<uint32_t> px(16 * 16);
    std::vector<bool> mask(16 * 16);
    for (size_t i = 0; i < px.size(); i++) {
        px[i] = 0x80000000u | (uint32_t)i * 0x010203;
        mask[i] = i % 3 == 0;
    }
    WriteBytes(dir.Path("two.ico"), MakeIcoFile({MakeIconImage32(16, px, mask), MakeIconImage32(4, px, mask)}));

    std::vector<Bytes> planes;
    for (int c = 0; c < 4; c++) planes.push_back(Bytes(11 * 6, (uint8_t)(c * 60)));
    planes[1][5] = 9;
    WriteBytes(dir.Path("raw.psd"), MakePsd(11, 6, planes, false));
    WriteBytes(dir.Path("rle.psd"), MakePsd(11, 6, planes, true));

    stuGifFrame a{2, 1, 5, 4, Bytes(20, 1), 0, false, 7, 2}, b{0, 0, 3, 9, Bytes(27, 2), -1, true};
    MakeGif(dir.Path("two-frames.gif"), 8, 9, {0x102030, 0xFFFFFF, 0xFF0000}, 0, {a, b});
    MakeGif(dir.Path("interlaced.gif"), 3, 9, {0x102030, 0xFFFFFF, 0xFF0000, 0x00FF00}, 3, {b});
    // Frames reaching past the screen and lying off it are cut to it.
    stuGifFrame past{3, 2, 5, 4, Bytes(20, 2), 1, true}, off{9, 0, 2, 2, Bytes(4, 1)};
    MakeGif(dir.Path("cut-frames.gif"), 6, 5, {0x102030, 0xFFFFFF, 0xFF0000}, 0, {past, off, a});
}

// Truncated copies, copies with flipped bits and copies with header bytes set to 0x00 or 0xFF.
void MakeDamagedCopies(const CTestDir& fixtures, const CTestDir& corpus)
{
    uint32_t seed = 1;
    for (const std::string& name : fixtures.List()) {
        Bytes good = ReadBytes(fixtures.Path(name));
        CRandom rnd(seed++);
        size_t n = good.size();
        int k = 0;
        auto emit = [&](const Bytes& b) { WriteBytes(corpus.Path(name + "." + std::to_string(k++) + "." + name), b); };
        for (size_t len : {(size_t)0, (size_t)1, (size_t)3, (size_t)7, (size_t)15, (size_t)33, (size_t)70, n / 4, n / 2,
                           3 * n / 4, n - 1})
            if (len < n) emit(Bytes(good.begin(), good.begin() + len));
        for (int i = 0; i < 100; i++) {
            Bytes b = good;
            int flips = 1 + (int)rnd.Below(6);
            for (int f = 0; f < flips; f++) b[rnd.Below(n)] ^= (uint8_t)(1 << rnd.Below(8));
            emit(b);
        }
        for (int i = 0; i < 60; i++) {
            Bytes b = good;
            size_t at = rnd.Below(std::min<size_t>(n, 160));  // the headers live near the start
            for (size_t j = at; j < at + 4 && j < n; j++) b[j] = (rnd.Next() & 1) ? 0xFF : 0x00;
            emit(b);
        }
    }
}

// What a reader keeps of the IPTC is what a save carries: nothing, or datasets that open with one. From a piece
// that holds together they follow one another to their end; from a damaged one (a dataset that overruns the
// next, one cut short) they are as stored.
void ExpectIptcAsSaved(const stuTbImageMetadata& blocks, const std::string& path)
{
    const stuTbMetadataPiece* source = nullptr;
    for (const stuTbMetadataPiece& piece : blocks.pieces)
        if (piece.kind == TbPieceIptc && piece.source) {
            EXPECT_EQ(source, nullptr) << path << ": two pieces are the IPTC's source";
            source = &piece;
        }
    if (blocks.iptc.empty()) {
        EXPECT_EQ(source, nullptr) << path << ": the IPTC's source gave nothing";
        return;
    }
    EXPECT_EQ(blocks.iptc[0], 0x1C) << path;
    if (!source) {
        ADD_FAILURE() << path << ": IPTC kept from no piece";
    } else if (!source->damaged) {
        EXPECT_EQ(TbIptcLength(blocks.iptc.data(), blocks.iptc.size()), blocks.iptc.size()) << path;
    }
}

// Every reader over one file: each fails cleanly (empty image) or gives a sane image.
int SweepFile(const std::string& path)
{
    int loaded = 0;
    for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF, TB_FORMAT_PNG, TB_FORMAT_GIF, TB_FORMAT_BMP,
                               TB_FORMAT_ICO, TB_FORMAT_PSD, TB_FORMAT_RAW, TB_FORMAT_TPF}) {
        std::unique_ptr<CTbImageFile> file = CreateImageFile(format);
        CTbImage image;
        for (unsigned options : {0u, 1u}) {
            if (file->_LoadFile(path.c_str(), &image, options)) {
                loaded++;
                EXPECT_GT(image.GetWidth(), 0) << path;
                EXPECT_GT(image.GetHeight(), 0) << path;
                EXPECT_GT(image.GetResolution(), 0.0) << path;
                // Touch the pixels: a short buffer shows up under the sanitizers. Huge pictures (sizes a
                // flipped bit made) only at their ends.
                volatile DWORD sum = 0;
                const DWORD* px = (const DWORD*)image.GetBits();
                size_t count = image.GetBitsSize() / 4, step = count > (1u << 22) ? count / 4096 : 1;
                for (size_t i = 0; i < count; i += step) sum += px[i];
                sum += px[count - 1];
            } else {
                EXPECT_TRUE(image.IsEmpty()) << path << " format " << format;
            }
            if (format != TB_FORMAT_ICO) break;
        }
    }
    // Every frame of an animation.
    int w = 0, h = 0;
    COLORREF background = 0;
    std::vector<CTbGifFrame> frames;
    if (LoadGifFrames(path.c_str(), w, h, frames, background) > 0) {
        loaded++;
        for (const CTbGifFrame& f : frames) {
            EXPECT_GE(f.m_nLeft, 0) << path;
            EXPECT_LE(f.m_nRight, w) << path;
            EXPECT_LE(f.m_nBottom, h) << path;
            EXPECT_EQ(f.m_image.GetWidth(), f.m_nRight - f.m_nLeft) << path;
        }
    } else {
        EXPECT_TRUE(frames.empty()) << path;
    }
    CTbImageLoader loader;
    if (loader.Open(path.c_str(), 0, TB_FORMAT_NONE)) EXPECT_NE(loader.GetImage(), nullptr) << path;
    else EXPECT_TRUE(loader.IsEmpty());
    // Whatever the metadata readers keep passes its check; a reader that fails keeps nothing.
    for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF, TB_FORMAT_PNG}) {
        stuTbImageMetadata blocks;
        const BOOL read = ReadImageMetadata(path.c_str(), format, blocks);
        EXPECT_TRUE(read || blocks.IsEmpty()) << path;
        if (!blocks.IsEmpty()) loaded++;
        EXPECT_TRUE(blocks.icc.empty() || TbIsRgbIccProfile(blocks.icc.data(), blocks.icc.size())) << path;
        ExpectIptcAsSaved(blocks, path);
        EXPECT_TRUE(blocks.xmp.empty() || TbIsXmpPacket(blocks.xmp)) << path;
    }
    return loaded;
}

}  // namespace

TEST(ImageCorpusSweep, DamagedFilesNeverBreakAReader)
{
    CameraRaw_Register();  // the RAW reader is the raw decoder, as in the program
    CTestDir fixtures, corpus;
    MakeFixtures(fixtures);
    ASSERT_GE(fixtures.List().size(), 20u);
    // Every fixture is readable as it was made.
    for (const std::string& name : fixtures.List()) EXPECT_GT(SweepFile(fixtures.Path(name)), 0) << name;
    MakeDamagedCopies(fixtures, corpus);
    size_t files = 0;
    int loaded = 0;
    for (const std::string& name : corpus.List()) {
        loaded += SweepFile(corpus.Path(name));
        files++;
    }
    std::printf("swept %zu damaged files, %d loads succeeded\n", files, loaded);
    EXPECT_GT(files, 3000u);
}

namespace {

// The tool's run over the folders of the command line, registered in place of the tests.
class CFolderSweep : public testing::Test
{
public:
    explicit CFolderSweep(std::vector<std::string> folders) : m_folders(std::move(folders)) {}
    void TestBody() override
    {
        CameraRaw_Register();
        for (const std::string& folder : m_folders) {
            std::error_code error;
            ASSERT_TRUE(std::filesystem::is_directory(folder, error)) << folder << " is no folder";
            size_t files = 0;
            int loaded = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
                if (!entry.is_regular_file()) continue;
                loaded += SweepFile(entry.path().string());
                files++;
            }
            std::printf("%s: swept %zu files, %d loads succeeded\n", folder.c_str(), files, loaded);
            EXPECT_GT(files, 0u) << folder << " holds no file";
        }
    }

private:
    std::vector<std::string> m_folders;
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::vector<std::string> folders(argv + 1, argv + argc);
    if (!folders.empty()) {
        testing::RegisterTest("ImageCorpusSweep", "FilesOfTheGivenFolders", nullptr, nullptr, __FILE__, __LINE__,
                              [folders]() -> testing::Test* { return new CFolderSweep(folders); });
        testing::GTEST_FLAG(filter) = "ImageCorpusSweep.FilesOfTheGivenFolders";
    }
    return RUN_ALL_TESTS();
}
