// ImageSaveTest.cpp - saving a finished picture: every format with its options read back by the image core,
// the path a format is saved under, the photograph's EXIF kept in a JPEG or TIFF and made to describe the saved
// picture, and saves that fail (for the file or for memory, told apart) leaving the old file (or the picture without
// its EXIF) and no stray file.
#include "CameraExifFixture.h"
#include "ExifFixtures.h"
#include "ImageExif.h"
#include "ImageSave.h"
#include "RefusedAllocations.h"
#include "TbTestFiles.h"
#include "TestDatabase.h"
#include "ExifTiff.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tiffio.h>

using namespace Tembra;

namespace {

const char kSoftware[] = "Pellucine Test";

CTbImage Picture(int width = 30, int height = 36, double dpi = 300.0)
{
    CTbImage picture;
    MakePicture(picture, width, height, false, dpi);
    return picture;
}

long long FileSize(const std::string& path)
{
    return (long long)ReadBytes(path).size();
}

// A TIFF file's IFD0 tag as the EXIF library reads it.
double TiffTagValue(const std::string& path, WORD tag)
{
    CExif exif;
    return CExifTiff().ReadFromFile(path.c_str(), exif) >= 0 ? exif.GetItemNumValue(ExifIfd0, tag, 0) : -1.0;
}

// The EXIF of a saved JPEG or TIFF as the EXIF library reads it.
bool ReadSavedExif(const std::string& path, ImageFormat format, CExif& exif)
{
    if (format == TB_FORMAT_JPEG) return ReadJpegExif(path, exif);
    return CExifTiff().ReadFromFile(path.c_str(), exif) >= 0 && !exif.IsEmpty();
}

}  // namespace

TEST(ImageSave, EachFormatWithItsOptionsReadsBack)
{
    CTestDir dir;
    const CTbImage picture = Picture();
    struct Case
    {
        ImageFormat format;
        int option;  // JPEG quality or TIFF compression
        const char* name;
        int tolerance;  // largest channel difference read back
    } cases[] = {
        {TB_FORMAT_JPEG, 95, "q95.jpg", 12}, {TB_FORMAT_JPEG, 10, "q10.jpg", 80}, {TB_FORMAT_TIFF, 1, "none.tif", 0},
        {TB_FORMAT_TIFF, 5, "lzw.tif", 0},   {TB_FORMAT_PNG, 0, "p.png", 0},      {TB_FORMAT_BMP, 0, "b.bmp", 0},
    };
    for (const Case& c : cases) {
        ImageSaveOptions options;
        options.nFormat = c.format;
        options.nJpegQuality = options.nTiffCompression = c.option;
        const std::string path = dir.Path(c.name);
        ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, nullptr, nullptr, FALSE), kSaveDone) << c.name;
        CTbImageLoader loader;
        ASSERT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE)) << c.name;
        EXPECT_EQ(loader.GetFormat(), c.format) << c.name;
        EXPECT_NEAR(loader.GetResolution(), 300.0, 0.1) << c.name;
        const int diff = MaxChannelDiff(*loader.GetImage(), picture);
        EXPECT_GE(diff, 0) << c.name;
        EXPECT_LE(diff, c.tolerance) << c.name;
        if (c.format == TB_FORMAT_JPEG && c.option == 10) {
            EXPECT_GT(diff, 12) << "quality 10 is visibly coarser";
        }
    }
    // The options reach the files: a lower quality makes a smaller JPEG; the TIFFs say their compression.
    EXPECT_LT(FileSize(dir.Path("q10.jpg")), FileSize(dir.Path("q95.jpg")));
    EXPECT_EQ(TiffTagValue(dir.Path("none.tif"), TiffTag::Compression), 1.0);
    EXPECT_EQ(TiffTagValue(dir.Path("lzw.tif"), TiffTag::Compression), 5.0);
    EXPECT_EQ(dir.List().size(), 6u);  // no temporary file left behind
}

TEST(ImageSave, PathTakesTheFormatsExtension)
{
    const struct
    {
        const char* path;
        ImageFormat format;
        const char* expected;
    } cases[] = {
        {"shot.PNG", TB_FORMAT_PNG, "shot.PNG"},
        {"shot.jpg", TB_FORMAT_PNG, "shot.jpg.png"},
        {"photo.png", TB_FORMAT_JPEG, "photo.png.jpg"},
        {"a.JPEG", TB_FORMAT_JPEG, "a.JPEG"},
        {"a.tiff", TB_FORMAT_TIFF, "a.tiff"},
        {"a.Tif", TB_FORMAT_TIFF, "a.Tif"},
        {"dir.v2\\name", TB_FORMAT_BMP, "dir.v2\\name.bmp"},
        {"noext", TB_FORMAT_JPEG, "noext.jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathForFormat(c.path, c.format), c.expected) << c.path;
    EXPECT_STREQ(SaveExtension(TB_FORMAT_TIFF), "tif");
    EXPECT_STREQ(SaveExtension(TB_FORMAT_GIF), "");
}

TEST(ImageSave, JpegAndTiffKeepTheExifAndItDescribesTheSavedPicture)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    // The photograph as a camera wrote it: 30 x 36 pixels, 118 pixels per centimetre, Orientation 6.
    CExif camera;
    MakeCameraExif(camera, 30, 36);
    const std::string source = dir.Path("camera.jpg");
    ASSERT_TRUE(WriteCameraJpeg(source, Picture(30, 36, 72.0), camera));

    CExif exif;
    CTbImage opened = Picture(30, 36, 72.0);
    ASSERT_TRUE(ReadImageExif(&exif, &opened, source.c_str(), TB_FORMAT_JPEG));
    EXPECT_NEAR(opened.GetResolution(), 299.72, 1e-3);  // 118 per centimetre

    // Turned, resized and framed to 600 x 500 at 300 dpi, green all over.
    CTbImage saved;
    ASSERT_TRUE(saved.CreateFilled(600, 500, 300.0, 0xFF00C000, TRUE));
    const struct
    {
        const char* name;
        ImageFormat format;
        int compression;
        BOOL reoriented;
    } cases[] = {{"turned.jpg", TB_FORMAT_JPEG, 5, TRUE},
                 {"same.jpg", TB_FORMAT_JPEG, 5, FALSE},
                 {"turned.tif", TB_FORMAT_TIFF, 5, TRUE},
                 {"same.tif", TB_FORMAT_TIFF, 1, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BOOL reoriented = c.reoriented;
        ImageSaveOptions options;
        options.nFormat = c.format;
        options.nTiffCompression = c.compression;
        options.strSoftware = kSoftware;
        const std::string path = dir.Path(c.name);
        ASSERT_EQ(SaveProcessedImage(path.c_str(), saved, options, &exif, nullptr, reoriented), kSaveDone);

        CExif back;
        ASSERT_TRUE(ReadSavedExif(path, c.format, back));
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);  // the photograph's items are kept
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), kSoftware);
        EXPECT_EQ(ExifText(back, ExifIfdExif, ExifTagSoftwareName), kSoftware);
        EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), reoriented ? 1.0 : 6.0);
        EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 600.0);
        EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelYDimension, 0), 500.0);
        EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::ResolutionUnit, 0),
                  3.0);  // still centimetres, and the numbers say so
        EXPECT_NEAR(back.GetItemNumValue(ExifIfd0, TiffTag::XResolution, 0), 300.0 / 2.54, 1e-3);
        EXPECT_NEAR(back.GetItemNumValue(ExifIfd0, TiffTag::YResolution, 0), 300.0 / 2.54, 1e-3);
        // A TIFF is one page: no thumbnail as a second one.
        if (c.format == TB_FORMAT_TIFF) {
            EXPECT_EQ(back.GetItem(ExifIfdThumbnail, ExifTagThumbnail, 0), nullptr);
            EXPECT_EQ(CExif::EIList_Count(*back.GetItemList(), ExifIfd1), 0);
            TIFF* tiff = TIFFOpen(path.c_str(), "r");
            ASSERT_NE(tiff, nullptr);
            EXPECT_EQ(TIFFNumberOfDirectories(tiff), 1u);
            TIFFClose(tiff);
        }
        // A JPEG's thumbnail shows the saved picture: its shape in the old 160 x 120 box, green, not red.
        CTbImage thumb;
        if (c.format == TB_FORMAT_JPEG) {
            ASSERT_TRUE(back.GetThumbnail(thumb));
        }
        if (c.format == TB_FORMAT_JPEG) {
            EXPECT_EQ(thumb.GetWidth(), 144);
            EXPECT_EQ(thumb.GetHeight(), 120);
            const DWORD centre = PixelAt(thumb, 72, 60);
            EXPECT_LT((centre >> 16) & 0xFF, 0x20u);
            EXPECT_GT((centre >> 8) & 0xFF, 0xA0u);
        }
        // And the picture itself is there: the TIFF's pixels exactly, its strips as the options wrote them.
        CTbImageLoader loader;
        ASSERT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE));
        EXPECT_EQ(loader.GetWidth(), 600);
        if (c.format == TB_FORMAT_TIFF) {
            EXPECT_EQ(MaxChannelDiff(*loader.GetImage(), saved), 0);
            EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::Compression, 0), (double)c.compression);
        }
    }
    // The photograph's own set is stamped (as the page's set is after a save), but still describes the photograph.
    EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Software), kSoftware);
    EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 30.0);
    EXPECT_EQ(exif.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 6.0);

    // No EXIF where it is not asked for; a TIFF still names the program that wrote it.
    for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
        ImageSaveOptions options;
        options.nFormat = format;
        options.bSaveExif = FALSE;
        options.strSoftware = kSoftware;
        const std::string path = dir.Path(format == TB_FORMAT_JPEG ? "plain.jpg" : "plain.tif");
        ASSERT_EQ(SaveProcessedImage(path.c_str(), saved, options, &exif, nullptr, FALSE), kSaveDone);
        CExif back;
        ReadImageExif(&back, nullptr, path.c_str(), format);  // a TIFF's own tags only
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), "") << path;
        EXPECT_EQ(ExifText(back, ExifIfdExif, ExifTagSoftwareName), "") << path;
        EXPECT_EQ(CExif::EIList_Count(*back.GetItemList(), ExifIfdExif), 0) << path;
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), format == TB_FORMAT_TIFF ? kSoftware : "") << path;
    }
}

TEST(ImageSave, TheOpenedTiffsLayoutAndLayersStayBehind)
{
    // A TIFF whose IFD0 describes the file rather than the photograph: its pixel data's layout and tables, its
    // page, its layers, and places of its own file (further images, free space, old-style JPEG data).
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const tagExifByteOrder II = ExifOrderII;
    const FxEntry oldFile[] = {
        FxLong(II, TiffTag::NewSubfileType, {0}),
        FxShort(II, TiffTag::Thresholding, {1}),
        FxShort(II, TiffTag::CellWidth, {2}),
        FxShort(II, TiffTag::CellLength, {2}),
        FxShort(II, TiffTag::FillOrder, {2}),
        FxShort(II, TiffTag::MinSampleValue, {0, 0, 0}),
        FxShort(II, TiffTag::MaxSampleValue, {255, 255, 255}),
        FxAscii(TiffTag::PageName, "Page one"),
        FxRational(II, TiffTag::XPosition, {{1, 1}}),
        FxRational(II, TiffTag::YPosition, {{2, 1}}),
        FxLong(II, TiffTag::FreeOffsets, {8}),
        FxLong(II, TiffTag::FreeByteCounts, {8}),
        FxShort(II, TiffTag::GrayResponseUnit, {2}),
        FxShort(II, TiffTag::PageNumber, {0, 3}),
        FxShort(II, TiffTag::Predictor, {1}),
        FxShort(II, TiffTag::ColorMap, std::vector<DWORD>(3 * 256, 7)),
        FxShort(II, TiffTag::HalftoneHints, {0, 255}),
        FxLong(II, TiffTag::TileWidth, {16}),
        FxLong(II, TiffTag::TileLength, {16}),
        FxLong(II, TiffTag::SubIFDs, {8}),
        FxShort(II, TiffTag::InkSet, {1}),
        FxShort(II, TiffTag::ExtraSamples, {0}),
        FxShort(II, TiffTag::SampleFormat, {1, 1, 1}),
        FxUndefined(TiffTag::JpegTables, Bytes{0xFF, 0xD8, 0xFF, 0xD9}),
        FxShort(II, TiffTag::JpegProc, {1}),
        FxLong(II, TiffTag::JpegInterchangeFormat, {8}),
        FxLong(II, TiffTag::JpegInterchangeFormatLength, {8}),
        FxShort(II, TiffTag::JpegRestartInterval, {4}),
        FxRational(II, TiffTag::YCbCrCoefficients, {{299, 1000}, {587, 1000}, {114, 1000}}),
        FxShort(II, TiffTag::YCbCrSubSampling, {2, 1}),
        FxShort(II, TiffTag::YCbCrPositioning, {2}),
        FxRational(II, TiffTag::ReferenceBlackWhite, {{0, 1}, {255, 1}, {128, 1}, {255, 1}, {128, 1}, {255, 1}}),
        FxUndefined(TiffTag::ImageSourceData, Bytes(600, 0x5A)),  // the layers of a layered TIFF
    };
    WriteBytes(dir.Path("source.tif"), FxTiffFile(II, 24, 20, 10, [&](CFxBlock& block, int ifd0) {
                   block.Add(ifd0, FxAscii(TiffTag::Make, kFixtureMake));
                   for (const FxEntry& entry : oldFile) block.Add(ifd0, entry);
               }));
    CExif exif;
    CTbImage picture = Picture(24, 20);
    ASSERT_TRUE(ReadImageExif(&exif, &picture, dir.Path("source.tif").c_str(), TB_FORMAT_TIFF));
    for (const FxEntry& entry : oldFile) ASSERT_TRUE(FxSameValue(exif.GetItem(ExifIfd0, entry.tag, 0), entry));
    for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
        const std::string path = dir.Path(format == TB_FORMAT_JPEG ? "saved.jpg" : "saved.tif");
        ImageSaveOptions options;
        options.nFormat = format;
        options.strSoftware = kSoftware;
        ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, nullptr, FALSE), kSaveDone) << path;
        CExif back;
        ASSERT_TRUE(ReadSavedExif(path, format, back)) << path;
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake) << path;
        // Gone, or (a TIFF's own FillOrder) saying what the saved file holds.
        for (const FxEntry& entry : oldFile)
            EXPECT_FALSE(FxSameValue(back.GetItem(ExifIfd0, entry.tag, 0), entry)) << path << " " << entry.tag;
    }
}

// A camera's maker note, whose value offsets count from the block's start and one of whose entries reaches a value
// past the note's end, through a processed save into a JPEG and a TIFF: from a JPEG, and from a TIFF whose note
// lies beyond a large value that no JPEG can carry (so that the note cannot keep its place there). The standard
// values are kept, and every entry of the note points at its value in the saved file.
TEST(ImageSave, AMakerNoteKeepsEveryEntryWhereverItGoes)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    DWORD size = 0;  // the note's: its length does not depend on where the value past its end lies
    auto entries = [&size](DWORD at) {
        std::vector<FxEntry> all = FxNoteEntriesWithTables(ExifOrderII);
        all.push_back(FxLiteral(ExifOrderII, 0x00B7, ExifTypeLong, 2, at + size));
        return all;
    };
    size = (DWORD)FxCanonNote(ExifOrderII, entries(0), 0).size();
    FxCamera camera;
    camera.note = [&](DWORD at) { return FxCanonNote(ExifOrderII, entries(at), at); };
    camera.noteLength = size;
    WriteBytes(dir.Path("camera.jpg"),
               FxInsert(FxPicture(30, 36), 2, FxExifSegment(FxCameraBlock(ExifOrderII, camera))));
    camera.exifMore.push_back(FxUndefined(0x9010, Bytes(70000, 0x5A)));
    WriteBytes(dir.Path("camera.tif"), FxTiffFile(ExifOrderII, 30, 36, 36, [&](CFxBlock& block, int ifd0) {
                   FxAddCameraIfds(block, ifd0, camera);
               }));
    for (ImageFormat from : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
        const std::string source = dir.Path(from == TB_FORMAT_JPEG ? "camera.jpg" : "camera.tif");
        CExif exif;
        CTbImage opened = Picture();
        ASSERT_TRUE(ReadImageExif(&exif, &opened, source.c_str(), from));
        ASSERT_NE(exif.GetMakerNote(), nullptr);
        const DWORD readAt = exif.GetItem(ExifIfdExif, TiffTag::MakerNote, 0)->GetOffset32();
        const Bytes sourceBlock = from == TB_FORMAT_JPEG ? FxExifBlockOf(ReadBytes(source)) : ReadBytes(source);
        for (ImageFormat to : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            SCOPED_TRACE(std::string(from == TB_FORMAT_JPEG ? "JPEG" : "TIFF") + " into " +
                         (to == TB_FORMAT_JPEG ? "JPEG" : "TIFF"));
            const std::string path = dir.Path(to == TB_FORMAT_JPEG ? "saved.jpg" : "saved.tif");
            ImageSaveOptions options;
            options.nFormat = to;
            options.strSoftware = kSoftware;
            ASSERT_EQ(SaveProcessedImage(path.c_str(), Picture(), options, &exif, nullptr, FALSE), kSaveDone);

            CExif back;
            ASSERT_TRUE(ReadSavedExif(path, to, back));
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), "Canon");
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Model), "Model 1");
            EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 30.0);
            const CExifItem* note = back.GetItem(ExifIfdExif, TiffTag::MakerNote, 0);
            ASSERT_NE(note, nullptr);
            if (from == TB_FORMAT_TIFF && to == TB_FORMAT_JPEG) {
                EXPECT_NE(note->GetOffset32(), readAt);  // it moved
            }
            const Bytes file = ReadBytes(path);
            const Bytes block = to == TB_FORMAT_JPEG ? FxExifBlockOf(file) : file;
            for (const FxEntry& e : entries(readAt)) {
                const size_t length = e.literalField ? 8 : e.value.size();
                const Bytes value = FxEntryValue(sourceBlock, readAt, ExifOrderII, e.tag, length);
                ASSERT_EQ(value.size(), length) << e.tag;
                EXPECT_EQ(value, FxEntryValue(block, note->GetOffset32(), ExifOrderII, e.tag, length)) << e.tag;
            }
        }
    }
}

TEST(ImageSave, AJpegKeepsTheStandardValuesOfExifTooLargeForIt)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const std::string thumbnail = CExifUtil::GetIFDTitle(ExifIfd1);
    const Bytes printIm(40000, 'p'), note(70000, 'n'), smallNote(2000, 'n');
    const std::string document(30000, 'd'), shortDocument(1000, 'd');
    struct Item
    {
        WORD ifd, tag, type;
        DWORD count;
        const void* value;
    };
    const struct
    {
        const char* what;
        std::vector<Item> items;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"all of it fits", {{ExifIfdExif, TiffTag::MakerNote, ExifTypeUndefined, 2000, smallNote.data()}}, {}},
        {"the thumbnail, then the largest item no standard records",
         {{ExifIfd0, TiffTag::PrintImageMatching, ExifTypeUndefined, 40000, printIm.data()},
          {ExifIfd0, 0x010D, ExifTypeAscii, 30001, document.c_str()},  // DocumentName
          {ExifIfdExif, TiffTag::MakerNote, ExifTypeUndefined, 2000, smallNote.data()}},
         {thumbnail, CExifUtil::GetTagTitle(ExifIfd0, TiffTag::PrintImageMatching)}},
        {"the maker note when the standard values do not fit with it",
         {{ExifIfd0, 0x010D, ExifTypeAscii, 1001, shortDocument.c_str()},
          {ExifIfdExif, TiffTag::MakerNote, ExifTypeUndefined, 70000, note.data()}},
         {thumbnail, CExifUtil::GetTagTitle(ExifIfdExif, TiffTag::MakerNote)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CExif exif;
        MakeCameraExif(exif, 30, 36);
        FixtureItem(exif, ExifIfd0, TiffTag::Model, ExifTypeAscii, 8, "Model 1");
        FixtureItem(exif, ExifIfd0, TiffTag::DateTime, ExifTypeAscii, 20, "2024:05:06 07:08:09");
        FixtureItem(exif, ExifIfdExif, TiffTag::DateTimeOriginal, ExifTypeAscii, 20, "2024:05:06 07:08:09");
        FixtureItem(exif, ExifIfdGps, 0x0001, ExifTypeAscii, 2, "N");  // GPSLatitudeRef
        for (const Item& item : c.items) FixtureItem(exif, item.ifd, item.tag, item.type, item.count, item.value);
        const std::string path = dir.Path("saved.jpg");
        ImageSaveOptions options;
        options.strSoftware = kSoftware;
        std::vector<std::string> leftOut = {"stale"};
        ASSERT_EQ(SaveProcessedImage(path.c_str(), Picture(), options, &exif, nullptr, FALSE, nullptr, &leftOut),
                  kSaveDone);
        EXPECT_EQ(leftOut, c.leftOut);

        // The standard values are there, and every item that was not left out.
        CExif back;
        ASSERT_TRUE(ReadJpegExif(path, back));
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Model), "Model 1");
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::DateTime), "2024:05:06 07:08:09");
        EXPECT_EQ(ExifText(back, ExifIfdExif, TiffTag::DateTimeOriginal), "2024:05:06 07:08:09");
        EXPECT_EQ(ExifText(back, ExifIfdGps, 0x0001), "N");
        EXPECT_EQ(ExifText(back, ExifIfdExif, ExifTagSoftwareName), kSoftware);
        EXPECT_EQ(back.GetItem(ExifIfdThumbnail, ExifTagThumbnail, 0) != nullptr, c.leftOut.empty());
        for (const Item& item : c.items) {
            const CExifItem* kept = back.GetItem(item.ifd, item.tag, 0);
            const std::string title = CExifUtil::GetTagTitle(item.ifd, item.tag);
            const bool wentOut = std::find(c.leftOut.begin(), c.leftOut.end(), title) != c.leftOut.end();
            EXPECT_EQ(kept == nullptr, wentOut) << title;
            if (kept) EXPECT_TRUE(memcmp(kept->GetValue(), item.value, kept->GetSize()) == 0) << title;
        }
    }

    // Standard values beyond one segment cannot be saved: FitExifIntoJpeg says so.
    CExif huge;
    MakeCameraExif(huge, 30, 36);
    const Bytes comment(70000, 'c');
    FixtureItem(huge, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, 70000, comment.data());
    std::vector<std::string> leftOut;
    EXPECT_FALSE(FitExifIntoJpeg(huge, &leftOut));
    EXPECT_EQ(leftOut, std::vector<std::string>{thumbnail});
    EXPECT_NE(huge.GetItem(ExifIfdExif, TiffTag::UserComment, 0), nullptr);
}

TEST(ImageSave, FailuresLeaveTheOldFileOrThePictureWithoutExif)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    CExif exif;
    MakeCameraExif(exif, 36, 40);
    // Too wide for JPEG and for libpng: the libraries fail after the file was opened.
    CTbImage wideJpeg, widePng;
    ASSERT_TRUE(wideJpeg.CreateFilled(65501, 1, 72.0, 0xFF808080, FALSE));
    ASSERT_TRUE(widePng.CreateFilled(1000001, 1, 72.0, 0xFF808080, FALSE));
    const Bytes old = {'o', 'l', 'd'};
    const struct
    {
        const char* name;
        const CTbImage* picture;
        ImageFormat format;
        BOOL withExif;
    } cases[] = {{"exif.jpg", &wideJpeg, TB_FORMAT_JPEG, TRUE},
                 {"plain.jpg", &wideJpeg, TB_FORMAT_JPEG, FALSE},
                 {"wide.png", &widePng, TB_FORMAT_PNG, FALSE}};
    for (const auto& c : cases) {
        const std::string path = dir.Path(c.name);
        WriteBytes(path, old);
        ImageSaveOptions options;
        options.nFormat = c.format;
        ASSERT_EQ(SaveProcessedImage(path.c_str(), *c.picture, options, c.withExif ? &exif : nullptr, nullptr, FALSE),
                  kSaveFailed)
            << c.name;
        EXPECT_EQ(ReadBytes(path), old) << c.name;
    }
    EXPECT_EQ(dir.List().size(), 3u);

    // An EXIF block beyond what a JPEG segment holds: the picture is saved all the same, and the caller told.
    std::vector<BYTE> comment(70000, 'x');
    FixtureItem(exif, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, (DWORD)comment.size(), comment.data());
    const std::string path = dir.Path("exif.jpg");
    std::string reason;
    ImageSaveOptions options;
    options.strSoftware = kSoftware;
    ASSERT_EQ(SaveProcessedImage(path.c_str(), Picture(), options, &exif, nullptr, FALSE, &reason), kSaveExifFailed);
    EXPECT_FALSE(reason.empty());
    CTbImageLoader loader;
    ASSERT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE));
    EXPECT_EQ(loader.GetWidth(), 30);
    CExif back;
    EXPECT_FALSE(ReadJpegExif(path, back));
    EXPECT_EQ(dir.List().size(), 3u);
}

// A writer whose copy of the picture finds no memory: nothing is written and the caller is told it was memory.
TEST(ImageSave, AWriterShortOfMemoryIsToldApartFromAFailedWrite)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    CExif exif;
    MakeCameraExif(exif, 30, 36);
    const CTbImage picture = Picture();
    const Bytes old = {'o', 'l', 'd'};
    const struct
    {
        const char* name;
        ImageFormat format;
        BOOL withExif;
        unsigned long long copy;  // the size of the writer's copy
    } cases[] = {{"plain.tif", TB_FORMAT_TIFF, FALSE, 30 * 36 * 4},
                 {"exif.tif", TB_FORMAT_TIFF, TRUE, 30 * 36 * 4},
                 {"rows.png", TB_FORMAT_PNG, FALSE, 36 * sizeof(void*)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path(c.name);
        WriteBytes(path, old);
        ImageSaveOptions options;
        options.nFormat = c.format;
        options.strSoftware = kSoftware;
        {
            CRefusedAllocations refused(c.copy);
            EXPECT_EQ(SaveProcessedImage(path.c_str(), picture, options, c.withExif ? &exif : nullptr, nullptr, FALSE),
                      kSaveNoMemory);
            EXPECT_EQ(refused.Refused(), 1);
        }
        EXPECT_EQ(ReadBytes(path), old);
        // With the memory back the same save goes through.
        EXPECT_EQ(SaveProcessedImage(path.c_str(), picture, options, c.withExif ? &exif : nullptr, nullptr, FALSE),
                  kSaveDone);
    }
    EXPECT_EQ(dir.List().size(), 3u);
}
