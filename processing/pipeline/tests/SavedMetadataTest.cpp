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

// A packet whose rdf:RDF holds the photograph's description with the attributes (after rdf:about) and the
// content given.
std::string Packet(const std::string& attributes, const std::string& content = std::string())
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" " +
           attributes + (content.empty() ? "/>" : ">" + content + "</rdf:Description>") +
           "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

TEST(SavedMetadata, XmpSaysWhatTheSavedPictureIs)
{
    CTbImage picture;
    ASSERT_TRUE(picture.CreateFilled(640, 480, 72.0, 0xFF000000, FALSE));
    const std::string tiffNs = "http://ns.adobe.com/tiff/1.0/", exifNs = "http://ns.adobe.com/exif/1.0/";
    const std::string ns = "xmlns:tiff=\"" + tiffNs + "\" xmlns:exif=\"" + exifNs + "\"";
    const std::string mm = " xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\"";
    const std::string dc = " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
    // A top-level width, and the same names in a derived-from resource and a pantry item, which describe other
    // documents.
    const std::string nested =
        "<xmpMM:DerivedFrom rdf:parseType=\"Resource\"><tiff:ImageWidth>100</tiff:ImageWidth></xmpMM:DerivedFrom>"
        "<xmpMM:Ingredient tiff:Orientation=\"3\"/>"
        "<xmpMM:Pantry><rdf:Bag><rdf:li><rdf:Description tiff:ImageWidth=\"200\" tiff:Orientation=\"8\">"
        "<exif:PixelXDimension>200</exif:PixelXDimension></rdf:Description></rdf:li>"
        "<rdf:li rdf:parseType=\"Resource\"><exif:PixelYDimension>300</exif:PixelYDimension></rdf:li>"
        "</rdf:Bag></xmpMM:Pantry>";
    // The names in free text and in another property's value.
    const std::string mention = " photoshop:Instructions=\"keep tiff:Orientation = 6\" xmlns:photoshop="
                                "\"http://ns.adobe.com/photoshop/1.0/\"";
    const std::string caption = "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">Shot upright: "
                                "tiff:Orientation 6, &lt;tiff:ImageWidth&gt;4000</rdf:li></rdf:Alt></dc:description>";
    const struct
    {
        const char* what;
        std::string packet;
        BOOL reoriented;
        BOOL described;
        std::string expected;
    } cases[] = {
        {"attributes", Packet(ns + " tiff:ImageWidth=\"4000\" tiff:ImageLength = '3000' tiff:Orientation=\"6\""), TRUE,
         TRUE, Packet(ns + " tiff:ImageWidth=\"640\" tiff:ImageLength = '480' tiff:Orientation=\"1\"")},
        {"orientation kept when the pixels were not turned", Packet(ns + " tiff:Orientation=\"6\""), FALSE, TRUE,
         Packet(ns + " tiff:Orientation=\"6\"")},
        {"elements under other prefixes",
         Packet("xmlns:t='" + tiffNs + "' xmlns:e=\"" + exifNs + "\"",
                "<e:PixelXDimension>4000</e:PixelXDimension><t:Orientation>8</t:Orientation>"),
         TRUE, TRUE,
         Packet("xmlns:t='" + tiffNs + "' xmlns:e=\"" + exifNs + "\"",
                "<e:PixelXDimension>640</e:PixelXDimension><t:Orientation>1</t:Orientation>")},
        {"elements with markup inside, and empty ones, are taken out",
         Packet(ns, "<tiff:Orientation><rdf:Seq><rdf:li>6</rdf:li></rdf:Seq></tiff:Orientation>"
                    "<exif:PixelYDimension/><exif:PixelXDimension>4000</exif:PixelXDimension>"),
         TRUE, TRUE, Packet(ns, "<exif:PixelXDimension>640</exif:PixelXDimension>")},
        {"look-alikes stay",
         Packet(ns + " xmlns:my=\"http://example.com/\" my:Orientation=\"6\" tiff:OrientationNote=\"6\"" +
                    " xtiff:Orientation=\"6\"",
                "<my:ImageWidth>4000</my:ImageWidth>"),
         TRUE, TRUE,
         Packet(ns + " xmlns:my=\"http://example.com/\" my:Orientation=\"6\" tiff:OrientationNote=\"6\"" +
                    " xtiff:Orientation=\"6\"",
                "<my:ImageWidth>4000</my:ImageWidth>")},
        {"a prefix bound elsewhere", Packet("xmlns:tiff=\"http://example.com/\" tiff:ImageWidth=\"4000\""), TRUE, TRUE,
         Packet("xmlns:tiff=\"http://example.com/\" tiff:ImageWidth=\"4000\"")},
        {"a prefix bound again inside",
         Packet(ns + " tiff:ImageWidth=\"4000\"",
                "<tiff:ImageLength xmlns:tiff=\"http://example.com/\">3000</tiff:ImageLength>"),
         TRUE, TRUE,
         Packet(ns + " tiff:ImageWidth=\"640\"",
                "<tiff:ImageLength xmlns:tiff=\"http://example.com/\">3000</tiff:ImageLength>")},
        {"a pantry item and a derived-from resource stay",
         Packet(ns + mm + " tiff:Orientation=\"6\"", "<tiff:ImageWidth>4000</tiff:ImageWidth>" + nested), TRUE, TRUE,
         Packet(ns + mm + " tiff:Orientation=\"1\"", "<tiff:ImageWidth>640</tiff:ImageWidth>" + nested)},
        {"a free-text mention stays and does not cost the packet",
         Packet(ns + dc + mention + " tiff:ImageLength=\"3000\"", caption), TRUE, TRUE,
         Packet(ns + dc + mention + " tiff:ImageLength=\"480\"", caption)},
        {"default namespaces",
         Packet("xmlns=\"" + exifNs + "\" ImageWidth=\"4000\"",
                "<PixelXDimension>4000</PixelXDimension><ImageLength xmlns=\"" + tiffNs + "\">3000</ImageLength>"),
         TRUE, TRUE,
         Packet("xmlns=\"" + exifNs + "\" ImageWidth=\"4000\"",  // an attribute without a prefix has no namespace
                "<PixelXDimension>640</PixelXDimension><ImageLength xmlns=\"" + tiffNs + "\">480</ImageLength>")},
        {"RDF in the default namespace, the tiff prefix bound outside it",
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" xmlns:tiff=\"" + tiffNs +
             "\"><RDF xmlns=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><Description about=\"\" "
             "tiff:ImageWidth=\"4000\"/><Description><tiff:ImageLength>3000</tiff:ImageLength></Description>"
             "</RDF></x:xmpmeta>",
         TRUE, TRUE,
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" xmlns:tiff=\"" + tiffNs +
             "\"><RDF xmlns=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><Description about=\"\" "
             "tiff:ImageWidth=\"640\"/><Description><tiff:ImageLength>480</tiff:ImageLength></Description>"
             "</RDF></x:xmpmeta>"},
        {"a description outside rdf:RDF is no description of the photograph",
         "<d xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description " + ns +
             " tiff:ImageWidth=\"4000\"/></d>",
         TRUE, TRUE,
         "<d xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description " + ns +
             " tiff:ImageWidth=\"4000\"/></d>"},
        {"a broken packet that names neither namespace stays", Packet(dc + " dc:format=\"image/jpeg"), TRUE, TRUE,
         Packet(dc + " dc:format=\"image/jpeg")},
        {"an attribute without its closing quote", Packet(ns + " tiff:ImageWidth=\"4000"), TRUE, FALSE, ""},
        {"an attribute without a value", Packet(ns + " tiff:ImageWidth "), TRUE, FALSE, ""},
        {"an element without its end", Packet(ns, "<tiff:ImageLength>3000"), TRUE, FALSE, ""},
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
    photo.xmp.erase(photo.xmp.find("</rdf:Description>"), 18);  // the description never ends
    const stuTbImageMetadata saved = SavedMetadata(&photo, TRUE, picture, FALSE);
    EXPECT_TRUE(saved.xmp.empty());
    EXPECT_TRUE(saved.icc == photo.icc);
    EXPECT_TRUE(saved.iptc == photo.iptc);
    EXPECT_TRUE(SavedMetadata(nullptr, TRUE, picture, FALSE).IsEmpty());
}

// XMP allows UTF-16 and UTF-32 packets: one is carried as it is, and re-encoded as UTF-8 (its declaration saying
// so) when its properties are rewritten.
TEST(SavedMetadata, XmpInUtf16AndUtf32IsCarried)
{
    CTbImage picture;
    ASSERT_TRUE(picture.CreateFilled(640, 480, 72.0, 0xFF000000, FALSE));
    const std::string tiff =
        "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
    const std::string title = "<dc:title>Caf\xC3\xA9 \xF0\x9F\x93\xB7</dc:title>";  // past the BMP too
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    const std::string before = declaration + Packet(tiff + " tiff:ImageWidth=\"4000\"", title);
    const std::string after =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Packet(tiff + " tiff:ImageWidth=\"640\"", title);
    const struct
    {
        int unit;
        bool bigEndian, mark;
    } encodings[] = {{2, false, true}, {2, true, false}, {2, false, false}, {4, true, true}, {4, false, false}};
    for (const auto& e : encodings) {
        SCOPED_TRACE("unit " + std::to_string(e.unit) + (e.bigEndian ? " BE" : " LE") + (e.mark ? " BOM" : ""));
        std::string packet = Utf8As(before, e.unit, e.bigEndian, e.mark);
        ASSERT_TRUE(TbIsXmpPacket(packet));
        EXPECT_TRUE(DescribeSavedXmp(packet, picture, FALSE));
        EXPECT_EQ(packet, after);
        // Nothing to rewrite: the packet keeps its bytes.
        const std::string untouched = Utf8As(Packet(tiff, title), e.unit, e.bigEndian, e.mark);
        packet = untouched;
        EXPECT_TRUE(DescribeSavedXmp(packet, picture, TRUE));
        EXPECT_EQ(packet, untouched);
    }

    // Through the open and save road: a JPEG whose packet is UTF-16 saves it in UTF-8, brought up to date.
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    stuTbImageMetadata blocks = FixtureBlocks(40, 30);
    blocks.xmp = Utf8As(blocks.xmp, 2, true, true);
    WriteBytes(dir.Path("utf16.jpg"), FixtureJpegWithBlocks(40, 30, blocks));
    CExif exif;
    stuTbImageMetadata metadata;
    MarkFileInfo file;
    ASSERT_TRUE(OpenPhotograph(dir.Path("utf16.jpg").c_str(), picture, exif, metadata, file));
    EXPECT_EQ(metadata.xmp, blocks.xmp);
    ASSERT_TRUE(picture.Rotate(90));
    ImageSaveOptions options;
    options.nFormat = TB_FORMAT_JPEG;
    options.strSoftware = kSoftware;
    const std::string path = dir.Path("saved.jpg");
    ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, &metadata, TRUE), kSaveDone);
    EXPECT_EQ(BlocksIn(path, TB_FORMAT_JPEG).xmp, FixtureXmp(1, 30, 40));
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
