// ImageFormatTest.cpp - format detection by content and extension, the loader, and saving by extension.
#include <gtest/gtest.h>
#include <cstring>
#include "TbImageFormat.h"
#include "TbImageLoader.h"
#include "TbJpegFile.h"
#include "TbRawFile.h"
#include "TbTestFiles.h"

namespace {

Bytes Text(const char* s)
{
    return Bytes(s, s + strlen(s));
}

Bytes TinyTiff()
{
    CTestDir dir;
    Bytes rgb(2 * 2 * 3, 0x40);
    MakeTiff(dir.Path("t.tif"), 2, 2, rgb, 0, 0);
    return ReadBytes(dir.Path("t.tif"));
}

}  // namespace

TEST(ImageFormat, DetectsByContentThenExtension)
{
    CTestDir dir;
    Bytes templet = Text("Exif0221");
    templet.push_back(0);
    templet.push_back(0);
    struct Case
    {
        const char* name;
        Bytes content;
        ImageFormat expected;
    } cases[] = {
        {"a.dat", Text("BMxxxx"), TB_FORMAT_BMP},
        {"photo.png", {0xFF, 0xD8, 0xFF, 0xE0}, TB_FORMAT_JPEG},  // content beats the extension
        {"b.dat", Text("II*"), TB_FORMAT_TIFF},                   // a short file reads as zero-padded
        {"b.tif", {'I', 'I', '*', 0}, TB_FORMAT_TIFF},
        {"c.dat", {'M', 'M', 0, '*'}, TB_FORMAT_TIFF},
        {"d.dat", {0x89, 'P', 'N', 'G'}, TB_FORMAT_PNG},
        {"e.png", Text("?TPFxxxx"), TB_FORMAT_TPF},
        {"f.dat", Text("GIF87a"), TB_FORMAT_GIF},
        {"g.dat", Text("GIF89a"), TB_FORMAT_GIF},
        {"h.dat", Text("GIF90a"), TB_FORMAT_NONE},
        {"i.dat", Text("8BPS"), TB_FORMAT_PSD},
        {"j.dat", templet, TB_FORMAT_TEMPLET},
        {"x.png", Text("hello"), TB_FORMAT_PNG},  // text: the extension decides
        {"x.JPEG", Text("hello"), TB_FORMAT_JPEG},
        {"icon.Ico", {0, 0, 1, 0}, TB_FORMAT_ICO},  // icons have no content test
        {"n.nef", Text("hello"), TB_FORMAT_RAW},
        {"t.exif", Text("hello"), TB_FORMAT_TEMPLET},
        {"u.txt", Text("hello"), TB_FORMAT_NONE},
        {"noext", Text("hello"), TB_FORMAT_NONE},
        {"empty.bmp", {}, TB_FORMAT_BMP},
    };
    for (const Case& c : cases) {
        std::string path = dir.Path(c.name);
        WriteBytes(path, c.content);
        EXPECT_EQ(GetImageFileFormat(path.c_str(), TRUE, TRUE), c.expected) << c.name;
    }
    // Content only, extension only.
    WriteBytes(dir.Path("y.png"), Text("hello"));
    EXPECT_EQ(GetImageFileFormat(dir.Path("y.png").c_str(), TRUE, FALSE), TB_FORMAT_NONE);
    EXPECT_EQ(GetImageFileFormat(dir.Path("photo.png").c_str(), FALSE, TRUE), TB_FORMAT_PNG);
    // A missing file is 0 whatever its extension, unless only the extension is asked for.
    EXPECT_EQ(GetImageFileFormat(dir.Path("missing.jpg").c_str(), TRUE, TRUE), TB_FORMAT_NONE);
    EXPECT_EQ(GetImageFileFormat(dir.Path("missing.jpg").c_str(), FALSE, TRUE), TB_FORMAT_JPEG);
    EXPECT_EQ(GetImageFileFormat(nullptr, TRUE, TRUE), TB_FORMAT_NONE);
}

TEST(ImageFormat, ExtensionIsTakenFromTheFileNameOnly)
{
    EXPECT_EQ(GetFileExtension("D:\\x.y\\name"), "");
    EXPECT_EQ(GetFileExtension("archive.tar.gz"), "gz");
    EXPECT_EQ(GetFileExtension("/tmp/a.b/c.TIFF"), "TIFF");
    EXPECT_EQ(GetImageFormatByExtension("D:\\x.png\\name"), TB_FORMAT_NONE);
    EXPECT_EQ(GetImageFormatByExtension("C:\\p\\OUT.JpEg"), TB_FORMAT_JPEG);
}

namespace {

// A stand-in camera-raw decoder: files that start with "FAKERAW" and every TIFF-shaped file, whatever its name,
// are its raw files, which develop into a 3 x 2 picture. It counts the questions it is asked.
int s_identifyCalls = 0;

int FakeIdentify(const char* path, std::string* make, std::string* model, std::string* extra)
{
    s_identifyCalls++;
    Bytes head = ReadBytes(path);
    const bool fake = head.size() >= 7 && memcmp(head.data(), "FAKERAW", 7) == 0;
    const bool tiff =
        head.size() >= 4 && (memcmp(head.data(), "II*\0", 4) == 0 || memcmp(head.data(), "MM\0*", 4) == 0);
    bool raw = fake || tiff;
    if (make) *make = raw ? "Maker" : "";
    if (model) *model = raw ? "Model" : "";
    if (extra) extra->clear();
    return raw ? 1 : 0;
}

int FakeLoad(const char* path, CTbImage* image)
{
    image->Free();
    if (!FakeIdentify(path, nullptr, nullptr, nullptr)) return 0;
    MakePicture(*image, 3, 2, false);
    return 1;
}

// Registers the stand-in for one test and takes it away again however the test ends.
struct FakeRawDecoder
{
    FakeRawDecoder()
    {
        s_identifyCalls = 0;
        SetRawDecoder(FakeLoad, FakeIdentify);
    }
    ~FakeRawDecoder() { SetRawDecoder(nullptr, nullptr); }
};

}  // namespace

// The decoder takes every TIFF-shaped file for raw, so the name alone decides: a TIFF-shaped file with a raw
// extension (any case) goes to the decoder before the TIFF reader and is RAW; under any other name it is a
// TIFF and the decoder is never asked.
TEST(ImageFormat, TiffShapedRawFileGoesToTheRawIdentifierFirst)
{
    CTestDir dir;
    const Bytes tiff = TinyTiff();
    ASSERT_FALSE(tiff.empty());
    FakeRawDecoder decoder;
    const struct
    {
        const char* name;
        ImageFormat expected;
    } cases[] = {
        {"shot.dng", TB_FORMAT_RAW},      {"shot.NEF", TB_FORMAT_RAW},    {"shot.nrw", TB_FORMAT_RAW},
        {"shot.pef", TB_FORMAT_RAW},      {"shot.dcr", TB_FORMAT_RAW},    {"shot.kdc", TB_FORMAT_RAW},
        {"shot.orf", TB_FORMAT_RAW},      {"shot.Cr2", TB_FORMAT_RAW},    {"shot.arw", TB_FORMAT_RAW},
        {"shot.srf", TB_FORMAT_RAW},      {"shot.sr2", TB_FORMAT_RAW},    {"shot.erf", TB_FORMAT_RAW},
        {"shot.mos", TB_FORMAT_RAW},      {"shot.mef", TB_FORMAT_RAW},    {"shot.3fr", TB_FORMAT_RAW},
        {"shot.crw", TB_FORMAT_RAW},      {"shot.mrw", TB_FORMAT_RAW},    {"shot.RAF", TB_FORMAT_RAW},
        {"plain.tif", TB_FORMAT_TIFF},    {"plain.TIFF", TB_FORMAT_TIFF}, {"shot.jpg", TB_FORMAT_TIFF},
        {"no-extension", TB_FORMAT_TIFF},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path(c.name);
        WriteBytes(path, tiff);
        s_identifyCalls = 0;
        EXPECT_EQ(GetImageFileFormat(path.c_str(), TRUE, TRUE), c.expected) << c.name;
        EXPECT_EQ(s_identifyCalls, c.expected == TB_FORMAT_RAW ? 1 : 0) << c.name;
    }
}

TEST(RawDecoderLink, DetectionAndTheRawFileReachOnlyTheRegisteredDecoder)
{
    CTestDir dir;
    WriteBytes(dir.Path("blob.bin"), Text("FAKERAW data"));
    WriteBytes(dir.Path("shot.dng"), TinyTiff());
    WriteBytes(dir.Path("plain.tif"), TinyTiff());
    CTbImage image;
    std::string make = "stale", model = "stale";

    // Without a decoder no file is raw, and the RAW file class develops nothing.
    EXPECT_EQ(RawIdentify(dir.Path("blob.bin").c_str(), &make, &model, nullptr), 0);
    EXPECT_EQ(make, "");
    EXPECT_EQ(model, "");
    EXPECT_EQ(GetImageFileFormat(dir.Path("blob.bin").c_str(), TRUE, FALSE), TB_FORMAT_NONE);
    EXPECT_EQ(GetImageFileFormat(dir.Path("shot.dng").c_str(), TRUE, TRUE), TB_FORMAT_TIFF);
    MakePicture(image, 2, 2, false);
    EXPECT_FALSE(CTbRawFile()._LoadFile(dir.Path("blob.bin").c_str(), &image, 0));
    EXPECT_TRUE(image.IsEmpty());

    {
        FakeRawDecoder decoder;
        EXPECT_EQ(RawIdentify(dir.Path("blob.bin").c_str(), &make, &model, nullptr), 1);
        EXPECT_EQ(make, "Maker");
        EXPECT_EQ(model, "Model");
        // An unknown content is put to the decoder last; a TIFF with a raw extension first; a plain TIFF never.
        s_identifyCalls = 0;
        EXPECT_EQ(GetImageFileFormat(dir.Path("blob.bin").c_str(), TRUE, FALSE), TB_FORMAT_RAW);
        EXPECT_EQ(GetImageFileFormat(dir.Path("shot.dng").c_str(), TRUE, TRUE), TB_FORMAT_RAW);
        EXPECT_EQ(GetImageFileFormat(dir.Path("plain.tif").c_str(), TRUE, TRUE), TB_FORMAT_TIFF);
        EXPECT_EQ(s_identifyCalls, 2);
        // The loader develops a raw file through the decoder.
        CTbImageLoader loader;
        ASSERT_TRUE(loader.Open(dir.Path("blob.bin").c_str(), 0, TB_FORMAT_NONE));
        EXPECT_EQ(loader.GetFormat(), TB_FORMAT_RAW);
        EXPECT_EQ(loader.GetWidth(), 3);
        EXPECT_EQ(loader.GetHeight(), 2);
    }

    // Taken away again: back to no raw files.
    EXPECT_EQ(GetImageFileFormat(dir.Path("blob.bin").c_str(), TRUE, FALSE), TB_FORMAT_NONE);
    CTbImageLoader loader;
    EXPECT_FALSE(loader.Open(dir.Path("blob.bin").c_str(), 0, TB_FORMAT_RAW));
}

TEST(ImageLoader, OpensByDetectionOrByNamedFormat)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 5, 4, false, 150.0);
    // A JPEG named .png opens as JPEG.
    ASSERT_TRUE(SaveImageFile(dir.Path("tmp.jpg").c_str(), &pic, 90, TB_FORMAT_NONE));
    WriteBytes(dir.Path("photo.png"), ReadBytes(dir.Path("tmp.jpg")));

    CTbImageLoader loader;
    EXPECT_TRUE(loader.IsEmpty());
    EXPECT_EQ(loader.GetImage(), nullptr);
    ASSERT_TRUE(loader.Open(dir.Path("photo.png").c_str(), 0, TB_FORMAT_NONE));
    EXPECT_FALSE(loader.IsEmpty());
    EXPECT_EQ(loader.GetFormat(), TB_FORMAT_JPEG);
    EXPECT_EQ(loader.GetWidth(), 5);
    EXPECT_EQ(loader.GetHeight(), 4);
    EXPECT_DOUBLE_EQ(loader.GetResolution(), 150.0);
    ASSERT_NE(loader.GetImage(), nullptr);

    // Named as PNG it fails, and the loader is empty afterwards.
    EXPECT_FALSE(loader.Open(dir.Path("photo.png").c_str(), 0, TB_FORMAT_PNG));
    EXPECT_TRUE(loader.IsEmpty());
    EXPECT_EQ(loader.GetFormat(), 0);
    EXPECT_EQ(loader.GetWidth(), 0);
    EXPECT_EQ(loader.GetResolution(), 0.0);

    // Ids without a class: the templet, 9, unknown; a null path; a missing file.
    Bytes templet = Text("Exif0221");
    templet.insert(templet.end(), 2, 0);
    WriteBytes(dir.Path("t.exif"), templet);
    EXPECT_FALSE(loader.Open(dir.Path("t.exif").c_str(), 0, TB_FORMAT_NONE));
    EXPECT_FALSE(loader.Open(dir.Path("photo.png").c_str(), 0, 9));
    EXPECT_FALSE(loader.Open(dir.Path("photo.png").c_str(), 0, 12));
    EXPECT_FALSE(loader.Open(nullptr, 0, TB_FORMAT_NONE));
    EXPECT_FALSE(loader.Open(dir.Path("missing.jpg").c_str(), 0, TB_FORMAT_NONE));
    EXPECT_EQ(loader.GetFormat(), 0);

    ASSERT_TRUE(loader.Open(dir.Path("tmp.jpg").c_str(), 0, TB_FORMAT_JPEG));
    loader.Close();
    EXPECT_TRUE(loader.IsEmpty());
}

TEST(ImageFile, CreateLoadClearAndPathKeeping)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 3, 2, false);
    std::string longName(2100, 'a');
    ASSERT_TRUE(SaveImageFile(dir.Path("p.jpg").c_str(), &pic, 90, TB_FORMAT_NONE));

    CTbJpegFile file;
    EXPECT_EQ(file.GetFormat(), TB_FORMAT_JPEG);
    EXPECT_EQ(file.GetImage(), nullptr);
    EXPECT_FALSE(file.Save(dir.Path("q.jpg").c_str(), 90));  // empty object
    ASSERT_TRUE(file.Load(dir.Path("p.jpg").c_str(), 0));
    EXPECT_STREQ(file.GetPath(), dir.Path("p.jpg").c_str());
    EXPECT_FALSE(file.Save(nullptr, 90));
    EXPECT_TRUE(file.Save(dir.Path("q.jpg").c_str(), 90));

    file.Clear();
    EXPECT_EQ(file.GetImage(), nullptr);
    EXPECT_STREQ(file.GetPath(), "");
    EXPECT_EQ(file.GetFormat(), 0);

    ASSERT_TRUE(file.Create(7, 5, 300.0));
    ASSERT_NE(file.GetImage(), nullptr);
    EXPECT_EQ(file.GetWidth(), 7);
    EXPECT_EQ(file.GetResolution(), 300.0);
    EXPECT_TRUE(file.GetImage()->IsDIB());
    EXPECT_EQ(PixelAt(*file.GetImage(), 6, 4), 0u);
    EXPECT_FALSE(file.Create(0, 5, 300.0));
    EXPECT_EQ(file.GetImage(), nullptr);
}

TEST(SaveImageFile, ChoosesTheWriterByExtensionOrFormat)
{
    CTestDir dir;
    CTbImage pic, empty;
    MakePicture(pic, 4, 4, false);
    struct Case
    {
        const char* name;
        ImageFormat format;
        BOOL ok;
        ImageFormat written;
    } cases[] = {
        {"OUT.JpEg", TB_FORMAT_NONE, TRUE, TB_FORMAT_JPEG},
        {"a.jpg", TB_FORMAT_NONE, TRUE, TB_FORMAT_JPEG},
        {"a.TIF", TB_FORMAT_NONE, TRUE, TB_FORMAT_TIFF},
        {"a.tiff", TB_FORMAT_NONE, TRUE, TB_FORMAT_TIFF},
        {"a.png", TB_FORMAT_NONE, TRUE, TB_FORMAT_PNG},
        {"a.bmp", TB_FORMAT_NONE, TRUE, TB_FORMAT_BMP},
        {"x.dat", TB_FORMAT_PNG, TRUE, TB_FORMAT_PNG},
        {"out.gif", TB_FORMAT_NONE, FALSE, 0},
        {"out2.gif", TB_FORMAT_GIF, FALSE, 0},
        {"out.tpf", TB_FORMAT_NONE, FALSE, 0},
        {"out2.tpf", TB_FORMAT_TPF, FALSE, 0},
        {"out.ico", TB_FORMAT_ICO, FALSE, 0},
        {"out.psd", TB_FORMAT_PSD, FALSE, 0},
        {"out.dng", TB_FORMAT_RAW, FALSE, 0},
        {"out.exif", TB_FORMAT_TEMPLET, FALSE, 0},
        {"noext", TB_FORMAT_NONE, FALSE, 0},
    };
    for (const Case& c : cases) {
        std::string path = dir.Path(c.name);
        EXPECT_EQ(SaveImageFile(path.c_str(), &pic, 80, c.format), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(GetImageFileFormat(path.c_str(), TRUE, FALSE), c.written) << c.name;
        }
    }
    EXPECT_FALSE(SaveImageFile(nullptr, &pic, 80, TB_FORMAT_NONE));
    EXPECT_FALSE(SaveImageFile(dir.Path("e.png").c_str(), &empty, 80, TB_FORMAT_NONE));
    EXPECT_FALSE(SaveImageFile(dir.Path("e.png").c_str(), nullptr, 80, TB_FORMAT_NONE));
    // Nothing but the written files is left in the folder (no temporary files).
    EXPECT_EQ(dir.List().size(), 7u);
}
