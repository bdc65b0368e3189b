// ImageFileWriteTest.cpp - every writable format read back, and writes that fail leave the old file alone.
#include <gtest/gtest.h>
#include <filesystem>
#include "TbBmpFile.h"
#include "TbImageLoader.h"
#include "TbPngFile.h"
#include "TbTempFile.h"
#include "TbTiffFile.h"
#include "TbTpfFile.h"
#include "TbTestFiles.h"

TEST(ImageFileWrite, RoundTripsEveryWritableFormat)
{
    CTestDir dir;
    CTbImage opaque, alpha;
    MakePicture(opaque, 37, 23, false, 300.0);
    MakePicture(alpha, 37, 23, true, 96.0);
    struct Case
    {
        const char* name;
        std::unique_ptr<CTbImageFile> writer;
        unsigned options;
        const CTbImage* image;
        int tolerance;  // per channel
        double dpi;     // as read back
    };
    Case cases[] = {
        {"a.png", std::make_unique<CTbPngFile>(), 0, &alpha, 0, 95.9866},  // 3779 pixels per metre
        {"a.tpf", std::make_unique<CTbTpfFile>(), 0, &alpha, 0, 95.9866},
        {"a.bmp", std::make_unique<CTbBmpFile>(), 0, &alpha, 0, 96.0},
        {"a.tif", std::make_unique<CTbTiffFile>(), 1, &alpha, 1, 96.0},  // premultiplied by the library
        {"lzw.tif", std::make_unique<CTbTiffFile>(), 5, &alpha, 1, 96.0},
        {"o.png", std::make_unique<CTbPngFile>(), 0, &opaque, 0, 299.9994},
        {"o.jpg", CreateImageFile(TB_FORMAT_JPEG), 100, &opaque, 12, 300.0},
    };
    for (Case& c : cases) {
        std::string path = dir.Path(c.name);
        ASSERT_TRUE(c.writer->_SaveFile(path.c_str(), c.image, c.options)) << c.name;
        CTbImageLoader loader;
        ASSERT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE)) << c.name;
        EXPECT_EQ(loader.GetFormat(), c.writer->GetFormat()) << c.name;
        int diff = c.writer->GetFormat() == TB_FORMAT_TIFF ? MaxPremultipliedDiff(*loader.GetImage(), *c.image)
                                                           : MaxChannelDiff(*loader.GetImage(), *c.image);
        EXPECT_GE(diff, 0) << c.name;
        EXPECT_LE(diff, c.tolerance) << c.name;
        EXPECT_NEAR(loader.GetResolution(), c.dpi, 0.001) << c.name;
    }
    // A JPEG drops alpha: read back opaque.
    ASSERT_TRUE(SaveImageFile(dir.Path("alpha.jpg").c_str(), &alpha, 95, TB_FORMAT_NONE));
    CTbImageLoader loader;
    ASSERT_TRUE(loader.Open(dir.Path("alpha.jpg").c_str(), 0, TB_FORMAT_NONE));
    EXPECT_EQ(PixelAt(*loader.GetImage(), 3, 3) >> 24, 255u);
    // A one-pixel image round-trips in every format.
    CTbImage one;
    MakePicture(one, 1, 1, false);
    for (const char* name : {"1.png", "1.bmp", "1.tif", "1.jpg"}) {
        ASSERT_TRUE(SaveImageFile(dir.Path(name).c_str(), &one, 90, TB_FORMAT_NONE)) << name;
        ASSERT_TRUE(loader.Open(dir.Path(name).c_str(), 0, TB_FORMAT_NONE)) << name;
        EXPECT_EQ(loader.GetWidth(), 1);
    }
}

TEST(ImageFileWrite, BmpLayoutAsWritten)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 3, 2, true, 300.0);
    ASSERT_TRUE(SaveImageFile(dir.Path("a.bmp").c_str(), &pic, 0, TB_FORMAT_NONE));
    Bytes b = ReadBytes(dir.Path("a.bmp"));
    ASSERT_EQ(b.size(), 3u * 2 * 4 + 54);
    auto le32 = [&](size_t o) { return (uint32_t)b[o] | b[o + 1] << 8 | b[o + 2] << 16 | (uint32_t)b[o + 3] << 24; };
    EXPECT_EQ(le32(2), b.size());
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 3u);
    EXPECT_EQ(le32(22), 2u);
    EXPECT_EQ(b[28], 32);
    EXPECT_EQ(le32(30), 0u);
    EXPECT_EQ(le32(38), 11811u);
    EXPECT_EQ(0, memcmp(b.data() + 54, pic.GetBits(), pic.GetBitsSize()));
}

TEST(ImageFileWrite, FailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    CTestDir dir;
    Bytes old = {'o', 'l', 'd'};
    // Too wide for JPEG (65500) and for libpng's limit (1000000): the libraries fail after the file was
    // opened, through their long jumps.
    CTbImage wideJpeg, widePng;
    ASSERT_TRUE(wideJpeg.CreateFilled(65501, 1, 72.0, 0xFF808080, FALSE));
    ASSERT_TRUE(widePng.CreateFilled(1000001, 1, 72.0, 0xFF808080, FALSE));
    struct Case
    {
        const char* name;
        const CTbImage* image;
    } cases[] = {{"keep.jpg", &wideJpeg}, {"keep.png", &widePng}};
    for (const Case& c : cases) {
        std::string path = dir.Path(c.name);
        WriteBytes(path, old);
        EXPECT_FALSE(SaveImageFile(path.c_str(), c.image, 90, TB_FORMAT_NONE)) << c.name;
        EXPECT_EQ(ReadBytes(path), old) << c.name;
    }
    EXPECT_FALSE(CTbTpfFile()._SaveFile(dir.Path("keep.png").c_str(), &widePng, 0));
    EXPECT_EQ(ReadBytes(dir.Path("keep.png")), old);
    // A folder that does not exist: nothing is written anywhere.
    CTbImage pic;
    MakePicture(pic, 2, 2, false);
    EXPECT_FALSE(SaveImageFile(dir.Path("nowhere/a.png").c_str(), &pic, 0, TB_FORMAT_NONE));
    EXPECT_EQ(dir.List().size(), 2u);

    // The writer still works after the failures, and replaces the old file.
    ASSERT_TRUE(SaveImageFile(dir.Path("keep.png").c_str(), &pic, 0, TB_FORMAT_NONE));
    EXPECT_NE(ReadBytes(dir.Path("keep.png")), old);
    EXPECT_EQ(dir.List().size(), 2u);
}

TEST(TempFile, OnlyCommitReplacesTheTarget)
{
    CTestDir dir;
    std::string target = dir.Path("t.bin");
    WriteBytes(target, {'o', 'l', 'd'});
    {
        CTbTempFile temp(target.c_str());
        FILE* f = temp.Open();
        ASSERT_NE(f, nullptr);
        fputs("new", f);
        EXPECT_EQ(dir.List().size(), 2u);
        EXPECT_NE(std::string(temp.GetPath()), target);
        // Beside the target, so that the final move stays on one volume.
        EXPECT_EQ(std::filesystem::path(temp.GetPath()).parent_path(), std::filesystem::path(target).parent_path());
    }  // abandoned
    EXPECT_EQ(ReadBytes(target), Bytes({'o', 'l', 'd'}));
    EXPECT_EQ(dir.List().size(), 1u);
    {
        CTbTempFile temp(target.c_str());
        FILE* f = temp.Open();
        ASSERT_NE(f, nullptr);
        fputs("new", f);
        EXPECT_TRUE(temp.Commit());
        EXPECT_FALSE(temp.Commit());
    }
    EXPECT_EQ(ReadBytes(target), Bytes({'n', 'e', 'w'}));
    EXPECT_EQ(dir.List().size(), 1u);
#ifdef _WIN32
    // A read-only target stays as it is, and the new data goes nowhere.
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        CTbTempFile temp(target.c_str());
        FILE* f = temp.Open();
        ASSERT_NE(f, nullptr);
        fputs("other", f);
        EXPECT_FALSE(temp.Commit());
    }
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(target), Bytes({'n', 'e', 'w'}));
    EXPECT_EQ(dir.List().size(), 1u);
#endif
    // Two writers of one target at once get different temporary files.
    CTbTempFile a(target.c_str()), b(target.c_str());
    ASSERT_TRUE(a.Reserve());
    ASSERT_TRUE(b.Reserve());
    EXPECT_STRNE(a.GetPath(), b.GetPath());
}
