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
#include "ExifFileBase.h"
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

// The length of the block a set makes.
long BlockLength(CExif& exif)
{
    return CExifFileBase::_CreateExifStruct(nullptr, 0, *exif.GetItemList(), exif.GetMakerNote(), exif.GetByteOrder(),
                                            exif.GetImgDataFormat());
}

// The length of the EXIF block a saved JPEG carries.
long SavedBlockLength(const std::string& path)
{
    return (long)FxExifBlockOf(ReadBytes(path)).size();
}

// What an item takes of a block: its entry, and its value (rounded up to even) when longer than 4 bytes.
long ShareOfBlock(DWORD size)
{
    return 12 + (size > 4 ? (long)(size + (size & 1)) : 0);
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
    // A TIFF whose IFD0 describes the file rather than the photograph: its pixel data's layout, coding and
    // tables (a raw file's too), its page, its layers, and places of its own file (further images, free space,
    // old-style JPEG data); and whose Exif IFD says how strongly it was compressed and that its samples are RGB.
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
        FxShort(II, TiffTag::ColorResponseUnit, {3}),
        FxShort(II, TiffTag::TransferFunction, std::vector<DWORD>(3 * 256, 300)),
        FxShort(II, TiffTag::Predictor, {1}),
        FxShort(II, TiffTag::ColorMap, std::vector<DWORD>(3 * 256, 7)),
        FxShort(II, TiffTag::HalftoneHints, {0, 255}),
        FxLong(II, TiffTag::TileWidth, {16}),
        FxLong(II, TiffTag::TileLength, {16}),
        FxLong(II, TiffTag::BadFaxLines, {2}),
        FxShort(II, TiffTag::CleanFaxData, {1}),
        FxShort(II, TiffTag::ConsecutiveBadFaxLines, {1}),
        FxLong(II, TiffTag::SubIFDs, {8}),
        FxShort(II, TiffTag::InkSet, {1}),
        FxShort(II, TiffTag::ExtraSamples, {0}),
        FxShort(II, TiffTag::SampleFormat, {1, 1, 1}),
        FxRaw(TiffTag::ClipPath, ExifTypeByte, 6, Bytes{0, 1, 2, 3, 4, 5}),
        FxLong(II, TiffTag::XClipPathUnits, {24}),
        FxLong(II, TiffTag::YClipPathUnits, {20}),
        FxShort(II, TiffTag::Indexed, {1}),
        FxUndefined(TiffTag::JpegTables, Bytes{0xFF, 0xD8, 0xFF, 0xD9}),
        FxRational(II, TiffTag::Decode, {{0, 1}, {1, 1}}),
        FxShort(II, TiffTag::JpegProc, {1}),
        FxLong(II, TiffTag::JpegInterchangeFormat, {8}),
        FxLong(II, TiffTag::JpegInterchangeFormatLength, {8}),
        FxShort(II, TiffTag::JpegRestartInterval, {4}),
        FxRational(II, TiffTag::YCbCrCoefficients, {{299, 1000}, {587, 1000}, {114, 1000}}),
        FxShort(II, TiffTag::YCbCrSubSampling, {2, 1}),
        FxShort(II, TiffTag::YCbCrPositioning, {2}),
        FxRational(II, TiffTag::ReferenceBlackWhite, {{0, 1}, {255, 1}, {128, 1}, {255, 1}, {128, 1}, {255, 1}}),
        FxShort(II, TiffTag::Matteing, {1}),  // would make readers take the saved alpha as premultiplied
        FxShort(II, TiffTag::DataType, {1}),
        FxLong(II, TiffTag::ImageDepth, {1}),
        FxLong(II, TiffTag::ImageFullWidth, {48}),
        FxLong(II, TiffTag::ImageFullHeight, {40}),
        FxShort(II, TiffTag::CFARepeatPatternDim, {2, 2}),
        FxRaw(TiffTag::CFAPattern, ExifTypeByte, 4, Bytes{0, 1, 1, 2}),
        FxUndefined(TiffTag::ImageSourceData, Bytes(600, 0x5A)),  // the layers of a layered TIFF
        FxRaw(TiffTag::Cr2CfaPattern, ExifTypeByte, 4, Bytes{0, 1, 1, 2}),
        FxRaw(TiffTag::DngVersion, ExifTypeByte, 4, Bytes{1, 4, 0, 0}),
        FxShort(II, TiffTag::BlackLevel, {64}),
        FxLong(II, TiffTag::WhiteLevel, {4095}),
        FxLong(II, TiffTag::DefaultCropSize, {20, 16}),
        FxRational(II, TiffTag::ColorMatrix1, std::vector<std::pair<DWORD, DWORD>>(9, {1, 2})),
        FxRational(II, TiffTag::AsShotNeutral, {{1, 2}, {1, 1}, {2, 3}}),
        FxLong(II, TiffTag::ActiveArea, {0, 0, 20, 24}),
        FxRaw(TiffTag::CameraCalibrationSignature, ExifTypeByte, 4, Bytes{'c', 'a', 'm', 0}),
        FxAscii(TiffTag::ProfileCalibrationSignature, "cal"),
        FxLong(II, TiffTag::ExtraCameraProfiles, {8}),
        FxAscii(TiffTag::AsShotProfileName, "As shot"),
        FxAscii(TiffTag::ProfileName, "Camera Standard"),
        FxLong(II, TiffTag::ProfileHueSatMapDims, {2, 2, 1}),
        FxRaw(TiffTag::ProfileHueSatMapData1, ExifTypeFloat, 12, Bytes(48, 0x3F)),
        FxRaw(TiffTag::ProfileHueSatMapData2, ExifTypeFloat, 12, Bytes(48, 0x3E)),
        FxRaw(TiffTag::ProfileToneCurve, ExifTypeFloat, 4,
              Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F}),
        FxLong(II, TiffTag::ProfileEmbedPolicy, {1}),
        FxAscii(TiffTag::ProfileCopyright, "Copyright of the profile"),
        FxLong(II, TiffTag::ProfileLookTableDims, {2, 2, 1}),
        FxRaw(TiffTag::ProfileLookTableData, ExifTypeFloat, 12, Bytes(48, 0x3D)),
        FxUndefined(TiffTag::OpcodeList2, Bytes(16, 0x11)),
        FxLong(II, TiffTag::OriginalDefaultFinalSize, {48, 40}),
        FxLong(II, TiffTag::OriginalBestQualityFinalSize, {48, 40}),
        FxRational(II, TiffTag::OriginalDefaultCropSize, {{48, 1}, {40, 1}}),
        FxLong(II, TiffTag::ProfileHueSatMapEncoding, {1}),
        FxLong(II, TiffTag::ProfileLookTableEncoding, {1}),
        FxRaw(TiffTag::BaselineExposureOffset, ExifTypeSRational, 1, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}),
        FxLong(II, TiffTag::DefaultBlackRender, {1}),
    };
    const FxEntry oldExif[] = {
        FxRational(II, TiffTag::CompressedBitsPerPixel, {{4, 1}}),
        FxUndefined(TiffTag::ComponentsConfiguration, Bytes{4, 5, 6, 0}),  // R, G, B
    };
    WriteBytes(dir.Path("source.tif"), FxTiffFile(II, 24, 20, 10, [&](CFxBlock& block, int ifd0) {
                   block.Add(ifd0, FxAscii(TiffTag::Make, kFixtureMake));
                   for (const FxEntry& entry : oldFile) block.Add(ifd0, entry);
                   const int exifIfd = block.Ifd();
                   block.Pointer(ifd0, TiffTag::ExifIfdPointer, exifIfd);
                   block.Add(exifIfd, FxRational(II, TiffTag::ExposureTime, {{1, 125}}));
                   for (const FxEntry& entry : oldExif) block.Add(exifIfd, entry);
                   block.SortEntries(exifIfd);
               }));
    CExif exif;
    CTbImage picture;
    MakePicture(picture, 24, 20, true);  // with alpha, as a TIFF saves it
    ASSERT_TRUE(ReadImageExif(&exif, &picture, dir.Path("source.tif").c_str(), TB_FORMAT_TIFF));
    for (const FxEntry& entry : oldFile) ASSERT_TRUE(FxSameValue(exif.GetItem(ExifIfd0, entry.tag, 0), entry));
    for (const FxEntry& entry : oldExif) ASSERT_TRUE(FxSameValue(exif.GetItem(ExifIfdExif, entry.tag, 0), entry));
    for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
        const std::string path = dir.Path(format == TB_FORMAT_JPEG ? "saved.jpg" : "saved.tif");
        SCOPED_TRACE(path);
        ImageSaveOptions options;
        options.nFormat = format;
        options.strSoftware = kSoftware;
        ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, nullptr, FALSE), kSaveDone);
        CExif back;
        ASSERT_TRUE(ReadSavedExif(path, format, back));
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);
        EXPECT_DOUBLE_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::ExposureTime, 0), 1.0 / 125);
        // Gone, or (a TIFF's own FillOrder, a JPEG's YCbCrPositioning) saying what the saved file holds.
        for (const FxEntry& entry : oldFile)
            EXPECT_FALSE(FxSameValue(back.GetItem(ExifIfd0, entry.tag, 0), entry)) << entry.tag;
        EXPECT_EQ(back.GetItem(ExifIfdExif, TiffTag::CompressedBitsPerPixel, 0), nullptr);
        // A JPEG says how libjpeg coded it: chroma centred, components Y, Cb, Cr; a TIFF has RGB by its own tags.
        const CExifItem* positioning = back.GetItem(ExifIfd0, TiffTag::YCbCrPositioning, 0);
        const CExifItem* components = back.GetItem(ExifIfdExif, TiffTag::ComponentsConfiguration, 0);
        if (format == TB_FORMAT_JPEG) {
            ASSERT_NE(positioning, nullptr);
            EXPECT_EQ(positioning->GetType(), ExifTypeShort);
            EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::YCbCrPositioning, 0), 1.0);
            ASSERT_NE(components, nullptr);
            EXPECT_TRUE(components->GetSize() == 4 && memcmp(components->GetValue(), "\1\2\3\0", 4) == 0);
        } else {
            EXPECT_EQ(positioning, nullptr);
            EXPECT_EQ(components, nullptr);
            // Its alpha read back as written (unassociated), not as a stale Matteing would have it.
            CTbImageLoader loader;
            ASSERT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE));
            EXPECT_LE(MaxPremultipliedDiff(*loader.GetImage(), picture), 1);
        }
    }
}

// A camera's maker note through a processed save into a JPEG and a TIFF: from a JPEG, and from a TIFF whose note
// lies beyond a large value that no JPEG can carry (so that the note cannot keep its place there). Notes whose value
// offsets count from the block's start and that reach values past their end, previews stored after the thumbnail
// or sub-directories: the standard values are kept, and everything the note reaches reads back the same in the
// saved file; only a note that cannot be rebuilt may be left out where it cannot keep its place, and is named.
TEST(ImageSave, AMakerNoteKeepsEveryEntryWhereverItGoes)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const tagExifByteOrder II = ExifOrderII;
    struct Note
    {
        std::string name;
        FxNoteShape shape;
        bool shown;
        FxCamera camera;
        DWORD outside;  // bytes it reaches past its end, by which it may grow when moved (0: not checked)
    };
    std::vector<Note> notes;
    // Canon notes, one or three of whose entries reach one value past the note's end.
    for (WORD last : {0x00B7, 0x00B9}) {
        auto entries = [last](DWORD at, DWORD size) {
            std::vector<FxEntry> all = FxNoteEntriesWithTables(II);
            for (WORD tag = 0x00B7; tag <= last; ++tag) all.push_back(FxLiteral(II, tag, ExifTypeLong, 2, at + size));
            return all;
        };
        // The note's length does not depend on where the value past its end lies.
        const DWORD size = (DWORD)FxCanonNote(II, entries(0, 0), 0).size();
        FxCamera camera;
        camera.note = [entries, size](DWORD at) { return FxCanonNote(II, entries(at, size), at); };
        camera.noteLength = size;
        notes.push_back(
            {last == 0x00B7 ? "Canon, a value past its end" : "Canon, a value past its end three entries share",
             FxNoteShape(), true, camera, 8});
    }
    for (const FxReachingNote& note : FxReachingNotes())
        notes.push_back({note.name, note.shape, note.shown, FxReachingCamera(note, II), 0});
    const std::string noteTitle = CExifUtil::GetTagTitle(ExifIfdExif, TiffTag::MakerNote);
    for (const Note& note : notes) {
        FxCamera camera = note.camera;
        WriteBytes(dir.Path("camera.jpg"), FxInsert(FxPicture(30, 36), 2, FxExifSegment(FxCameraBlock(II, camera))));
        camera.exifMore.push_back(FxUndefined(0x9010, Bytes(70000, 0x5A)));
        WriteBytes(dir.Path("camera.tif"), FxTiffFile(II, 30, 36, 36, [&](CFxBlock& block, int ifd0) {
                       FxAddCameraIfds(block, ifd0, camera);
                   }));
        for (ImageFormat from : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            const std::string source = dir.Path(from == TB_FORMAT_JPEG ? "camera.jpg" : "camera.tif");
            CExif exif;
            CTbImage opened = Picture();
            ASSERT_TRUE(ReadImageExif(&exif, &opened, source.c_str(), from));
            EXPECT_EQ(note.shown, exif.GetMakerNote() && exif.GetMakerNote()->GetItemList());
            const DWORD readAt = exif.GetItem(ExifIfdExif, TiffTag::MakerNote, 0)->GetOffset32();
            const DWORD readSize = exif.GetItem(ExifIfdExif, TiffTag::MakerNote, 0)->GetSize();
            const Bytes sourceBlock = from == TB_FORMAT_JPEG ? FxExifBlockOf(ReadBytes(source)) : ReadBytes(source);
            const FxReached before = FxNoteReaches(sourceBlock, readAt, II, note.shape);
            for (const auto& reached : before) ASSERT_FALSE(reached.second.empty()) << reached.first;
            for (ImageFormat to : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
                SCOPED_TRACE(note.name + ", " + (from == TB_FORMAT_JPEG ? "JPEG" : "TIFF") + " into " +
                             (to == TB_FORMAT_JPEG ? "JPEG" : "TIFF"));
                const std::string path = dir.Path(to == TB_FORMAT_JPEG ? "saved.jpg" : "saved.tif");
                ImageSaveOptions options;
                options.nFormat = to;
                options.strSoftware = kSoftware;
                std::vector<std::string> leftOut;
                ASSERT_EQ(
                    SaveProcessedImage(path.c_str(), Picture(), options, &exif, nullptr, FALSE, nullptr, &leftOut),
                    kSaveDone);

                CExif back;
                ASSERT_TRUE(ReadSavedExif(path, to, back));
                EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), note.camera.make);
                EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Model), "Model 1");
                EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 30.0);
                const CExifItem* saved = back.GetItem(ExifIfdExif, TiffTag::MakerNote, 0);
                const bool named = std::count(leftOut.begin(), leftOut.end(), noteTitle) == 1;
                if (!saved && !note.shown && from == TB_FORMAT_TIFF) {  // it could neither stay nor move
                    EXPECT_TRUE(named);
                    continue;
                }
                ASSERT_NE(saved, nullptr);
                EXPECT_FALSE(named);
                if (from == TB_FORMAT_TIFF && to == TB_FORMAT_JPEG) {
                    EXPECT_NE(saved->GetOffset32(), readAt);  // it moved
                    if (note.outside) {
                        EXPECT_LE(saved->GetSize(), readSize + note.outside);  // what it reaches, carried once
                    }
                }
                const Bytes file = ReadBytes(path);
                const Bytes block = to == TB_FORMAT_JPEG ? FxExifBlockOf(file) : file;
                EXPECT_EQ(before, FxNoteReaches(block, saved->GetOffset32(), II, note.shape));
            }
        }
    }
}

TEST(ImageSave, AJpegKeepsTheStandardValuesOfExifTooLargeForIt)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const std::string thumbnail = CExifUtil::GetIFDTitle(ExifIfd1);
    const Bytes printIm(40000, 'p'), note(70000, 'n'), smallNote(2000, 'n'), large(66000, 'g');
    const std::string document(30000, 'd'), shortDocument(1000, 'd');
    const WORD kPrivateGps = 0x00F0, kPrivateInterop = 0x2000;  // tags no standard records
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
        {"the maker note when the standard values do not fit with it (named before the items)",
         {{ExifIfd0, 0x010D, ExifTypeAscii, 1001, shortDocument.c_str()},
          {ExifIfdExif, TiffTag::MakerNote, ExifTypeUndefined, 70000, note.data()}},
         {CExifUtil::GetTagTitle(ExifIfdExif, TiffTag::MakerNote), thumbnail}},
        {"a private item of the GPS IFD",
         {{ExifIfdGps, kPrivateGps, ExifTypeUndefined, 66000, large.data()}},
         {thumbnail, CExifUtil::GetTagTitle(ExifIfdGps, kPrivateGps)}},
        {"a private item of the Interoperability IFD beside its standard one",
         {{ExifIfdInterop, 0x0001, ExifTypeAscii, 4, "R98"},  // InteroperabilityIndex
          {ExifIfdInterop, kPrivateInterop, ExifTypeUndefined, 66000, large.data()}},
         {thumbnail, CExifUtil::GetTagTitle(ExifIfdInterop, kPrivateInterop)}},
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

    // Standard values beyond one segment cannot be saved: FitExifIntoJpeg says so, after all that may go went (the
    // program's own name too).
    CExif huge;
    MakeCameraExif(huge, 30, 36);
    const Bytes comment(70000, 'c');
    FixtureItem(huge, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, 70000, comment.data());
    std::vector<std::string> leftOut;
    EXPECT_FALSE(FitExifIntoJpeg(huge, kSoftware, &leftOut));
    EXPECT_EQ(leftOut, (std::vector<std::string>{thumbnail, CExifUtil::GetTagTitle(ExifIfdExif, ExifTagSoftwareName),
                                                 CExifUtil::GetTagTitle(ExifIfd0, TiffTag::Software)}));
    EXPECT_NE(huge.GetItem(ExifIfdExif, TiffTag::UserComment, 0), nullptr);
}

// The program's own items go into every saved set (the writer stamps them), so fitting counts them; they give
// way after the private items and before the photograph's standard values: 0xAFC0 first, then Software, each
// named. Only standard values that do not fit even without both are refused.
TEST(ImageSave, FittingCountsTheProgramsOwnItemsAndTheyGiveWayBeforeTheStandardValues)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const CTbImage picture = Picture();
    // Private items each smaller than the program's name (15 bytes with its NUL), largest first.
    const struct
    {
        WORD tag;
        std::string text;
    } privates[] = {{0xAFC1, "Lens 12345"}, {0xAFC2, "Film 12"}, {0xAFC3, "UV"}};
    const std::string lens = CExifUtil::GetTagTitle(ExifIfdExif, 0xAFC1),
                      film = CExifUtil::GetTagTitle(ExifIfdExif, 0xAFC2),
                      uv = CExifUtil::GetTagTitle(ExifIfdExif, 0xAFC3);
    const std::string ownName = CExifUtil::GetTagTitle(ExifIfdExif, ExifTagSoftwareName),
                      software = CExifUtil::GetTagTitle(ExifIfd0, TiffTag::Software);
    const long privatesShare = ShareOfBlock(11) + ShareOfBlock(8) + ShareOfBlock(3), stampShare = ShareOfBlock(15);
    const struct
    {
        const char* what;
        bool withPrivates;
        long beyond;  // what the block as written takes beyond the largest one that fits a segment
        ImageSaveResult result;
        std::vector<std::string> leftOut;
        long freed;  // what leaving them out takes off the block
    } cases[] = {
        {"standard values and the name up to the last byte", false, 0, kSaveDone, {}, 0},
        {"private items go in the name's place", true, 20, kSaveDone, {lens}, ShareOfBlock(11)},
        {"standard values that fit only without 0xAFC0", false, 2, kSaveDone, {ownName}, stampShare},
        {"standard values that fit only without both names",
         false,
         stampShare + 2,
         kSaveDone,
         {ownName, software},
         2 * stampShare},
        {"every private item, then 0xAFC0",
         true,
         privatesShare + 2,
         kSaveDone,
         {lens, film, uv, ownName},
         privatesShare + stampShare},
        {"standard values that do not fit even without the names", false, 2 * stampShare + 2, kSaveExifFailed, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CExif exif;
        MakeCameraExif(exif, 30, 36);
        exif.DelItem(ExifIfdThumbnail, ExifTagThumbnail);
        if (c.withPrivates)
            for (const auto& item : privates)
                FixtureItem(exif, ExifIfdExif, item.tag, ExifTypeAscii, (DWORD)item.text.size() + 1, item.text.c_str());
        // A UserComment that brings the block as it will be written (made to describe the picture, stamped) to
        // the length wanted; blocks have even lengths.
        const DWORD probe = 1000;
        const Bytes probeComment(probe, 'c');
        FixtureItem(exif, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, probe, probeComment.data());
        CExif written;
        written = exif;
        StampSoftwareName(written, kSoftware);
        DescribeSavedPicture(written, picture, FALSE, TB_FORMAT_JPEG);
        const long wanted = (kJpegMaxExifBlock & ~1L) + c.beyond;
        const DWORD size = probe + (DWORD)(wanted - BlockLength(written));
        const Bytes comment(size, 'c');
        FixtureItem(exif, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, size, comment.data());

        const std::string path = dir.Path("saved.jpg");
        ImageSaveOptions options;
        options.strSoftware = kSoftware;
        std::vector<std::string> leftOut = {"stale"};
        std::string reason;
        ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, nullptr, FALSE, &reason, &leftOut),
                  c.result);
        // The photograph's own set keeps the name whatever its saved copy had to leave out.
        EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Software), kSoftware);
        EXPECT_EQ(ExifText(exif, ExifIfdExif, ExifTagSoftwareName), kSoftware);
        CExif back;
        if (c.result == kSaveExifFailed) {
            EXPECT_FALSE(reason.empty());
            EXPECT_FALSE(ReadJpegExif(path, back));
            // Said before the writer is asked: the standard values do not fit, and they stay in the set.
            CExif fitted;
            fitted = exif;
            DescribeSavedPicture(fitted, picture, FALSE, TB_FORMAT_JPEG);
            EXPECT_FALSE(FitExifIntoJpeg(fitted, kSoftware, &leftOut));
            EXPECT_NE(fitted.GetItem(ExifIfdExif, TiffTag::UserComment, 0), nullptr);
            continue;
        }
        EXPECT_EQ(leftOut, c.leftOut);
        ASSERT_TRUE(ReadJpegExif(path, back));
        EXPECT_EQ(SavedBlockLength(path), wanted - c.freed);
        const auto named = [&](const std::string& title) {
            return std::find(c.leftOut.begin(), c.leftOut.end(), title) != c.leftOut.end();
        };
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), named(software) ? "" : kSoftware);
        EXPECT_EQ(ExifText(back, ExifIfdExif, ExifTagSoftwareName), named(ownName) ? "" : kSoftware);
        const CExifItem* kept = back.GetItem(ExifIfdExif, TiffTag::UserComment, 0);
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->GetSize() == size && memcmp(kept->GetValue(), comment.data(), size) == 0);
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);
        EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 30.0);
        EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::YCbCrPositioning, 0), 1.0);
        if (c.withPrivates) {
            EXPECT_EQ(back.GetItem(ExifIfdExif, 0xAFC1, 0), nullptr);
            EXPECT_EQ(ExifText(back, ExifIfdExif, 0xAFC2), named(film) ? "" : "Film 12");
            EXPECT_EQ(ExifText(back, ExifIfdExif, 0xAFC3), named(uv) ? "" : "UV");
        }
    }
}

// A set with thousands of small private items (as converters and some cameras write them): they are ranked once
// and leave in one pass, the largest first and no more than must, so the block fills the segment as far as the
// items allow; the standard values and the program's items stay.
TEST(ImageSave, ManyPrivateItemsLeaveLargestFirstAndNoMoreThanMust)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    CExif exif;
    MakeCameraExif(exif, 30, 36);
    exif.DelItem(ExifIfdThumbnail, ExifTagThumbnail);
    FixtureItem(exif, ExifIfdExif, TiffTag::DateTimeOriginal, ExifTypeAscii, 20, "2024:05:06 07:08:09");
    // 16,000 texts of 1 to 9 bytes under tags no standard records.
    const WORD kFirstTag = 0x1000;
    const int kItems = 16000;
    std::vector<DWORD> sizes;
    for (int i = 0; i < kItems; ++i) {
        const std::string text((size_t)(i * 7 % 9), 'p');
        CExifItem item;
        ASSERT_TRUE(item.Set(ExifIfdExif, (WORD)(kFirstTag + i), 0, ExifTypeAscii, (DWORD)text.size() + 1,
                             (const BYTE*)text.c_str(), exif.GetByteOrder()));
        ASSERT_TRUE(exif.AddItem(item));
        sizes.push_back((DWORD)text.size() + 1);
    }
    exif.SortExifList();

    const std::string path = dir.Path("many.jpg");
    ImageSaveOptions options;
    options.strSoftware = kSoftware;
    std::vector<std::string> leftOut;
    ASSERT_EQ(SaveProcessedImage(path.c_str(), Picture(), options, &exif, nullptr, FALSE, nullptr, &leftOut),
              kSaveDone);
    CExif back;
    ASSERT_TRUE(ReadJpegExif(path, back));
    EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);
    EXPECT_EQ(ExifText(back, ExifIfdExif, TiffTag::DateTimeOriginal), "2024:05:06 07:08:09");
    EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), kSoftware);
    EXPECT_EQ(ExifText(back, ExifIfdExif, ExifTagSoftwareName), kSoftware);

    DWORD smallestGone = 0xFFFFFFFF, largestKept = 0;
    size_t gone = 0;
    for (int i = 0; i < kItems; ++i) {
        if (back.GetItem(ExifIfdExif, (WORD)(kFirstTag + i), 0)) {
            largestKept = std::max(largestKept, sizes[(size_t)i]);
        } else {
            smallestGone = std::min(smallestGone, sizes[(size_t)i]);
            ++gone;
        }
    }
    EXPECT_EQ(leftOut.size(), gone);
    ASSERT_GT(gone, 0u);
    EXPECT_LT(gone, (size_t)kItems);
    EXPECT_LE(largestKept, smallestGone);  // the largest went first
    // One item fewer gone would not have fitted.
    const long length = SavedBlockLength(path);
    EXPECT_LE(length, kJpegMaxExifBlock);
    EXPECT_GT(length + ShareOfBlock(smallestGone), kJpegMaxExifBlock);
}

// An unparsed maker note (of a make no maker class reads) keeps the place in the block it was read from, since its
// offsets may count from the block's start. When the new block cannot give it that place (a TIFF's note behind
// 225,000 bytes of pixels), the note is left out, the rest written and the user told; a note the block can keep
// where it was stays.
TEST(ImageSave, AMakerNoteThatCannotKeepItsPlaceIsLeftOutAndTheRestKept)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const tagExifByteOrder II = ExifOrderII;
    Bytes note(3000);
    for (size_t i = 0; i < note.size(); ++i) note[i] = (BYTE)(i * 31 + 7);
    // The TIFF's IFDs, then its pixels, then the note.
    auto tiffWithNoteBehindPixels = [&](int width, int height) {
        auto build = [&](DWORD noteOffset) {
            return FxTiffFile(II, width, height, height, [&](CFxBlock& block, int ifd0) {
                block.Add(ifd0, FxAscii(TiffTag::Make, kFixtureMake));
                const int exifIfd = block.Ifd();
                block.Pointer(ifd0, TiffTag::ExifIfdPointer, exifIfd);
                block.Add(exifIfd, FxRational(II, TiffTag::ExposureTime, {{1, 125}}));
                block.Add(exifIfd, FxAscii(TiffTag::DateTimeOriginal, "2024:05:06 07:08:09"));
                block.Add(exifIfd,
                          FxLiteral(II, TiffTag::MakerNote, ExifTypeUndefined, (DWORD)note.size(), noteOffset));
            });
        };
        Bytes file = build(0);
        file = build((DWORD)file.size());
        file.insert(file.end(), note.begin(), note.end());
        return file;
    };
    const std::string noteTitle = CExifUtil::GetTagTitle(ExifIfdExif, TiffTag::MakerNote);
    const struct
    {
        const char* what;
        int width, height;
        bool kept;
    } cases[] = {{"behind 225,000 bytes of pixels", 300, 250, false}, {"behind 3,600 bytes", 40, 30, true}};
    for (const auto& c : cases) {
        const std::string source = dir.Path("source.tif");
        WriteBytes(source, tiffWithNoteBehindPixels(c.width, c.height));
        CExif exif;
        ASSERT_TRUE(ReadImageExif(&exif, nullptr, source.c_str(), TB_FORMAT_TIFF));
        const CExifItem* read = exif.GetItem(ExifIfdExif, TiffTag::MakerNote, 0);
        ASSERT_NE(read, nullptr);
        ASSERT_GT(read->GetOffset32(), (DWORD)(c.width * c.height * 3));
        for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            const std::string path = dir.Path(format == TB_FORMAT_JPEG ? "saved.jpg" : "saved.tif");
            SCOPED_TRACE(std::string(c.what) + ", " + path);
            ImageSaveOptions options;
            options.nFormat = format;
            options.strSoftware = kSoftware;
            std::vector<std::string> leftOut = {"stale"};
            std::string reason;
            ASSERT_EQ(SaveProcessedImage(path.c_str(), Picture(), options, &exif, nullptr, FALSE, &reason, &leftOut),
                      kSaveDone)
                << reason;
            EXPECT_EQ(leftOut, c.kept ? std::vector<std::string>{} : std::vector<std::string>{noteTitle});
            CExif back;
            ASSERT_TRUE(ReadSavedExif(path, format, back));
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);
            EXPECT_DOUBLE_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::ExposureTime, 0), 1.0 / 125);
            EXPECT_EQ(ExifText(back, ExifIfdExif, TiffTag::DateTimeOriginal), "2024:05:06 07:08:09");
            EXPECT_EQ(ExifText(back, ExifIfdExif, ExifTagSoftwareName), kSoftware);
            const CExifItem* saved = back.GetItem(ExifIfdExif, TiffTag::MakerNote, 0);
            EXPECT_EQ(saved != nullptr, c.kept);
            if (saved) {
                EXPECT_EQ(saved->GetOffset32(), read->GetOffset32());
                EXPECT_TRUE(saved->GetSize() == note.size() &&
                            memcmp(saved->GetValue(), note.data(), note.size()) == 0);
            }
        }
    }

    // A note whose header the library knows over bytes that are a directory in neither byte order: what it reaches
    // cannot be told, so it is left out and named, wherever it could have gone.
    Bytes unreadable = {'A', 'O', 'C', 0, 'M', 'M', 0x7F, 0x7E};
    unreadable.resize(48, 0x55);
    FxCamera camera;
    camera.make = "PENTAX Corporation";
    camera.note = [unreadable](DWORD) { return unreadable; };
    camera.noteLength = (DWORD)unreadable.size();
    const std::string source = dir.Path("pentax.jpg");
    WriteBytes(source, FxInsert(FxPicture(30, 36), 2, FxExifSegment(FxCameraBlock(II, camera))));
    CExif exif;
    ASSERT_TRUE(ReadImageExif(&exif, nullptr, source.c_str(), TB_FORMAT_JPEG));
    for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
        const std::string path = dir.Path(format == TB_FORMAT_JPEG ? "pentax-saved.jpg" : "pentax-saved.tif");
        SCOPED_TRACE("a note that cannot be read, " + path);
        ImageSaveOptions options;
        options.nFormat = format;
        options.strSoftware = kSoftware;
        std::vector<std::string> leftOut;
        ASSERT_EQ(SaveProcessedImage(path.c_str(), Picture(), options, &exif, nullptr, FALSE, nullptr, &leftOut),
                  kSaveDone);
        EXPECT_EQ(leftOut, std::vector<std::string>{noteTitle});
        CExif back;
        ASSERT_TRUE(ReadSavedExif(path, format, back));
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), "PENTAX Corporation");
        EXPECT_EQ(back.GetItem(ExifIfdExif, TiffTag::MakerNote, 0), nullptr);
    }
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
