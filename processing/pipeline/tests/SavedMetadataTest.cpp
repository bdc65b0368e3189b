// SavedMetadataTest.cpp - the photograph's colour profile, IPTC and XMP from its opened file into the saved one:
// JPEG and TIFF photographs saved as JPEG and TIFF keep all of it with their EXIF (read back with the EXIF library,
// libjpeg's marker list and libtiff), without the EXIF choice only the profile goes, a PNG keeps the profile in
// iCCP, the XMP packet says what the saved picture is, and the EXIF items of a TIFF make way for the blocks.
#include "CameraExifFixture.h"
#include "ExifTiff.h"
#include "ImageExif.h"
#include "ImageSave.h"
#include "PhotoMetadataFixture.h"
#include "PhotoOpen.h"
#include "SavedMetadata.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace Tembra;

namespace {

const char kSoftware[] = "Pellucine Test";

// The blocks a saved file carries, as libjpeg and libtiff read them (a PNG's profile through the image core).
stuTbImageMetadata BlocksIn(const std::string& path, ImageFormat format)
{
    stuTbImageMetadata blocks;
    if (format == TB_FORMAT_JPEG) {
        TbMetadataFromJpegSegments(LibjpegMarkers(path), blocks);
    } else if (format == TB_FORMAT_TIFF) {
        blocks.icc = LibtiffBytes(path, TIFFTAG_ICCPROFILE);
        blocks.iptc = LibtiffBytes(path, TIFFTAG_RICHTIFFIPTC);
        const Bytes xmp = LibtiffBytes(path, TIFFTAG_XMLPACKET);
        blocks.xmp.assign(xmp.begin(), xmp.end());
    } else if (format == TB_FORMAT_PNG) {
        ReadImageMetadata(path.c_str(), format, blocks);
    }
    return blocks;
}

bool ReadExif(const std::string& path, ImageFormat format, CExif& exif)
{
    if (format == TB_FORMAT_JPEG) return ReadJpegExif(path, exif);
    return CExifTiff().ReadFromFile(path.c_str(), exif) >= 0 && !exif.IsEmpty();
}

// The text of an IPTC dataset as the EXIF library lists it.
std::string IptcText(CExif& exif, BYTE record, BYTE dataset)
{
    for (const CExifItem* item : *exif.GetIptcList())
        if (item->GetIFD() == ExifIfdIptc + record && item->GetTag() == dataset)
            return std::string((const char*)item->GetValue(), item->GetSize());
    return std::string();
}

}  // namespace

TEST(SavedMetadata, JpegAndTiffPhotographsKeepEverythingInJpegAndTiff)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const stuTbImageMetadata blocks = FixtureBlocks(40, 30);
    WriteBytes(dir.Path("camera.jpg"), FixtureJpegWithBlocks(40, 30, blocks));
    WriteBytes(dir.Path("camera.tif"), FixtureTiffWithBlocks(40, 30, blocks));
    // Big-endian with the IPTC tag typed LONG, as most writers store it: the datasets are taken as stored.
    WriteBytes(dir.Path("camera-mm.tif"), FixtureTiffWithBlocks(40, 30, blocks, ExifOrderMM, true));

    for (const char* source : {"camera.jpg", "camera.tif", "camera-mm.tif"}) {
        CTbImage picture;
        CExif exif;
        stuTbImageMetadata metadata;
        MarkFileInfo file;
        ASSERT_TRUE(OpenPhotograph(dir.Path(source).c_str(), picture, exif, metadata, file)) << source;
        EXPECT_TRUE(metadata.icc == blocks.icc) << source;
        EXPECT_TRUE(metadata.iptc == blocks.iptc) << source;
        EXPECT_EQ(metadata.xmp, blocks.xmp) << source;
        ASSERT_TRUE(picture.Rotate(90));  // turned on the page: 30 x 40, and the packet's Orientation 6 is past

        for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            const std::string path =
                dir.Path(std::string("from-") + source + (format == TB_FORMAT_JPEG ? ".jpg" : ".tif"));
            SCOPED_TRACE(path);
            ImageSaveOptions options;
            options.nFormat = format;
            options.strSoftware = kSoftware;
            ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, &metadata, TRUE), kSaveDone);

            // The EXIF and the IPTC datasets as the EXIF library reads them.
            CExif back;
            ASSERT_TRUE(ReadExif(path, format, back));
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), "Canon");
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), kSoftware);
            EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::IsoSpeedRatings, 0), 200.0);
            EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 30.0);
            EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelYDimension, 0), 40.0);
            EXPECT_EQ(IptcText(back, 2, 120), "A caption");
            EXPECT_EQ(IptcText(back, 2, 25), "keyword");

            // The blocks as libjpeg and libtiff read them; the packet now tells the saved picture's size and
            // orientation, the rest of it as it was.
            const stuTbImageMetadata saved = BlocksIn(path, format);
            EXPECT_TRUE(saved.icc == blocks.icc);
            EXPECT_TRUE(IptcDatasets(saved.iptc) == blocks.iptc);
            EXPECT_EQ(saved.xmp, FixtureXmp(1, 30, 40));
            if (format == TB_FORMAT_JPEG) {
                // Each block once, in its own segments; none of them inside the EXIF block.
                const std::vector<stuTbJpegSegment> markers = LibjpegMarkers(path);
                EXPECT_EQ(SegmentsStartingWith(markers, 0xE1, std::string("Exif\0\0", 6)).size(), 1u);
                EXPECT_EQ(SegmentsStartingWith(markers, 0xE1, "http://ns.adobe.com/xap/1.0/").size(), 1u);
                EXPECT_EQ(SegmentsStartingWith(markers, 0xE2, "ICC_PROFILE").size(), 2u);
                EXPECT_EQ(SegmentsStartingWith(markers, 0xED, "Photoshop 3.0").size(), 1u);
                for (WORD tag : {TiffTag::InterColorProfile, TiffTag::IptcNaa, TiffTag::XmlPacket})
                    EXPECT_EQ(back.GetItem(ExifIfd0, tag, 0), nullptr) << tag;
            } else {
                CTbImageLoader loader;
                ASSERT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE));
                EXPECT_EQ(MaxChannelDiff(*loader.GetImage(), picture), 0);
                // The IPTC tag as those writers store it: LONGs, the datasets padded to a multiple of 4 bytes.
                const CExifItem* iptc = back.GetItem(ExifIfd0, TiffTag::IptcNaa, 0);
                ASSERT_NE(iptc, nullptr);
                EXPECT_EQ(iptc->GetType(), ExifTypeLong);
                EXPECT_EQ(saved.iptc.size(), (blocks.iptc.size() + 3) / 4 * 4);
            }
        }
    }
}

TEST(SavedMetadata, WithoutTheExifChoiceOnlyTheProfileGoes)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const stuTbImageMetadata blocks = FixtureBlocks(40, 30);
    WriteBytes(dir.Path("camera.jpg"), FixtureJpegWithBlocks(40, 30, blocks));
    CTbImage picture;
    CExif exif;
    stuTbImageMetadata metadata;
    MarkFileInfo file;
    ASSERT_TRUE(OpenPhotograph(dir.Path("camera.jpg").c_str(), picture, exif, metadata, file));

    const struct
    {
        const char* name;
        ImageFormat format;
        BOOL saveExif;
        bool exifAndText;  // EXIF, IPTC and XMP in the file
    } cases[] = {
        {"plain.jpg", TB_FORMAT_JPEG, FALSE, false}, {"plain.tif", TB_FORMAT_TIFF, FALSE, false},
        {"ticked.png", TB_FORMAT_PNG, TRUE, false},  {"plain.png", TB_FORMAT_PNG, FALSE, false},
        {"ticked.bmp", TB_FORMAT_BMP, TRUE, false},  {"ticked.tif", TB_FORMAT_TIFF, TRUE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path(c.name);
        ImageSaveOptions options;
        options.nFormat = c.format;
        options.bSaveExif = c.saveExif;
        options.strSoftware = kSoftware;
        ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, &metadata, FALSE), kSaveDone);
        const stuTbImageMetadata saved = BlocksIn(path, c.format);
        EXPECT_TRUE(saved.icc == (c.format == TB_FORMAT_BMP ? Bytes() : blocks.icc));
        EXPECT_EQ(saved.iptc.empty(), !c.exifAndText);
        EXPECT_EQ(saved.xmp.empty(), !c.exifAndText);
        if (c.format == TB_FORMAT_JPEG || c.format == TB_FORMAT_TIFF) {
            CExif back;
            ReadImageExif(&back, nullptr, path.c_str(), c.format);  // a TIFF's own tags at least
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), c.exifAndText ? "Canon" : "");
            EXPECT_EQ(CExif::EIList_Count(*back.GetItemList(), ExifIfdExif) > 0, c.exifAndText);
            EXPECT_TRUE(back.GetIptcList()->empty() != c.exifAndText);
        }
    }
}

TEST(SavedMetadata, XmpSaysWhatTheSavedPictureIs)
{
    CTbImage picture;
    ASSERT_TRUE(picture.CreateFilled(640, 480, 72.0, 0xFF000000, FALSE));
    const std::string rdf = "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" ";
    const std::string ns =
        rdf + "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"";
    const struct
    {
        const char* what;
        std::string packet;
        BOOL reoriented;
        BOOL described;
        std::string expected;
    } cases[] = {
        {"attributes", "<d " + ns + " tiff:ImageWidth=\"4000\" tiff:ImageLength = '3000' tiff:Orientation=\"6\"/>",
         TRUE, TRUE, "<d " + ns + " tiff:ImageWidth=\"640\" tiff:ImageLength = '480' tiff:Orientation=\"1\"/>"},
        {"orientation kept when the pixels were not turned", "<d " + ns + " tiff:Orientation=\"6\"/>", FALSE, TRUE,
         "<d " + ns + " tiff:Orientation=\"6\"/>"},
        {"elements under other prefixes",
         "<d " + rdf +
             "xmlns:t='http://ns.adobe.com/tiff/1.0/' xmlns:e=\"http://ns.adobe.com/exif/1.0/\">"
             "<e:PixelXDimension>4000</e:PixelXDimension><t:Orientation>8</t:Orientation></d>",
         TRUE, TRUE,
         "<d " + rdf +
             "xmlns:t='http://ns.adobe.com/tiff/1.0/' xmlns:e=\"http://ns.adobe.com/exif/1.0/\">"
             "<e:PixelXDimension>640</e:PixelXDimension><t:Orientation>1</t:Orientation></d>"},
        {"elements with markup inside, and empty ones, are taken out",
         "<d " + ns +
             "><tiff:Orientation><rdf:Seq><rdf:li>6</rdf:li></rdf:Seq></tiff:Orientation>"
             "<exif:PixelYDimension/><exif:PixelXDimension>4000</exif:PixelXDimension></d>",
         TRUE, TRUE, "<d " + ns + "><exif:PixelXDimension>640</exif:PixelXDimension></d>"},
        {"look-alikes stay",
         "<d " + ns + " xmlns:my=\"http://example.com/\" my:Orientation=\"6\" tiff:OrientationNote=\"6\"" +
             " xtiff:Orientation=\"6\"><my:ImageWidth>4000</my:ImageWidth></d>",
         TRUE, TRUE,
         "<d " + ns + " xmlns:my=\"http://example.com/\" my:Orientation=\"6\" tiff:OrientationNote=\"6\"" +
             " xtiff:Orientation=\"6\"><my:ImageWidth>4000</my:ImageWidth></d>"},
        {"a prefix bound elsewhere", "<d " + rdf + "xmlns:tiff=\"http://example.com/\" tiff:ImageWidth=\"4000\"/>",
         TRUE, TRUE, "<d " + rdf + "xmlns:tiff=\"http://example.com/\" tiff:ImageWidth=\"4000\"/>"},
        {"an attribute without its closing quote", "<d " + ns + " tiff:ImageWidth=\"4000/>", TRUE, FALSE, ""},
        {"an attribute without a value", "<d " + ns + " tiff:ImageWidth />", TRUE, FALSE, ""},
        {"an element without its end", "<d " + ns + "><tiff:ImageLength>3000</d>", TRUE, FALSE, ""},
    };
    for (const auto& c : cases) {
        std::string packet = c.packet;
        EXPECT_EQ(DescribeSavedXmp(packet, picture, c.reoriented), c.described) << c.what;
        if (c.described) {
            EXPECT_EQ(packet, c.expected) << c.what;
        }
    }

    // A packet that cannot be brought up to date is left out of the saved file; the profile and IPTC still go.
    stuTbImageMetadata photo = FixtureBlocks(4000, 3000);
    photo.xmp += " tiff:ImageWidth=\"4000";  // past its end: no closing quote
    const stuTbImageMetadata saved = SavedMetadata(&photo, TRUE, picture, FALSE);
    EXPECT_TRUE(saved.xmp.empty());
    EXPECT_TRUE(saved.icc == photo.icc);
    EXPECT_TRUE(saved.iptc == photo.iptc);
    EXPECT_TRUE(SavedMetadata(nullptr, TRUE, picture, FALSE).IsEmpty());
}

TEST(SavedMetadata, ExifItemsMakeWayForTheBlocks)
{
    ASSERT_TRUE(UseShippedDatabase());
    // A set read from a TIFF holds the TIFF's blocks as IFD0 items, old ones included.
    CExif read;
    read.SetByteOrder(ExifOrderII);
    const BYTE old[4] = {1, 2, 3, 4};
    for (WORD tag : {TiffTag::InterColorProfile, TiffTag::IptcNaa, TiffTag::Photoshop, TiffTag::XmlPacket})
        FixtureItem(read, ExifIfd0, tag, ExifTypeUndefined, 4, old);
    FixtureItem(read, ExifIfd0, TiffTag::Make, ExifTypeAscii, sizeof kFixtureMake, kFixtureMake);
    const stuTbImageMetadata blocks = FixtureBlocks(40, 30);

    CExif jpeg;
    jpeg = read;
    PlaceMetadataInExif(jpeg, blocks, TB_FORMAT_JPEG);
    ASSERT_EQ(jpeg.GetItemList()->size(), 1u);  // only Make: the blocks have segments of their own
    EXPECT_EQ(ExifText(jpeg, ExifIfd0, TiffTag::Make), kFixtureMake);

    // A TIFF's set gets the blocks, the IPTC datasets as LONGs padded to a multiple of 4 bytes; the set's own IPTC
    // item, read as its file stored it, stays in place of the datasets the image core read.
    Bytes padded = blocks.iptc;
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    const Bytes own = {0x1C, 2, 5, 0, 3, 'O', 'w', 'n'};
    const struct
    {
        const char* what;
        bool ownIptc;
        Bytes iptc;
    } cases[] = {{"datasets of the image core", false, padded}, {"the set's own item", true, own}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CExif tiff;
        tiff = read;
        if (c.ownIptc) FixtureItem(tiff, ExifIfd0, TiffTag::IptcNaa, ExifTypeLong, 2, own.data());
        else tiff.DelItem(ExifIfd0, TiffTag::IptcNaa);
        PlaceMetadataInExif(tiff, blocks, TB_FORMAT_TIFF);
        ASSERT_EQ(tiff.GetItemList()->size(), 4u);
        EXPECT_EQ(tiff.GetItem(ExifIfd0, TiffTag::Photoshop, 0), nullptr);  // the IPTC datasets stand in 33723
        const struct
        {
            WORD tag;
            WORD type;
            Bytes value;
        } expected[] = {{TiffTag::InterColorProfile, ExifTypeUndefined, blocks.icc},
                        {TiffTag::IptcNaa, ExifTypeLong, c.iptc},
                        {TiffTag::XmlPacket, ExifTypeByte, Bytes(blocks.xmp.begin(), blocks.xmp.end())}};
        for (const auto& e : expected) {
            const CExifItem* item = tiff.GetItem(ExifIfd0, e.tag, 0);
            ASSERT_NE(item, nullptr) << e.tag;
            EXPECT_EQ(item->GetType(), e.type) << e.tag;
            EXPECT_TRUE(Bytes(item->GetValue(), item->GetValue() + item->GetSize()) == e.value) << e.tag;
        }
        // Without blocks a TIFF's set keeps none of the old ones.
        PlaceMetadataInExif(tiff, stuTbImageMetadata(), TB_FORMAT_TIFF);
        EXPECT_EQ(tiff.GetItemList()->size(), 1u);
    }
}

// The fixture TIFF is a conforming file: its first directory lists its tags in ascending order.
TEST(SavedMetadata, FixtureTiffListsItsTagsInOrder)
{
    const stuTbImageMetadata blocks = FixtureBlocks(40, 30);
    for (tagExifByteOrder order : {ExifOrderII, ExifOrderMM}) {
        const std::vector<WORD> tags = FirstDirectoryTags(FixtureTiffWithBlocks(40, 30, blocks, order, true));
        ASSERT_GT(tags.size(), 10u);
        EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end())) << order;
        EXPECT_TRUE(std::adjacent_find(tags.begin(), tags.end()) == tags.end()) << order;
    }
}
