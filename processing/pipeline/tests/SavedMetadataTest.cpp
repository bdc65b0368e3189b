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

// A save in `format` with the EXIF choice and the program's name.
ImageSaveOptions SaveOptions(ImageFormat format)
{
    ImageSaveOptions options;
    options.nFormat = format;
    options.strSoftware = kSoftware;
    return options;
}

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
            const ImageSaveOptions options = SaveOptions(format);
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

// Both outputs carry the IPTC the opened file holds: a TIFF's IPTC tag only when it holds datasets, else the
// datasets of its Photoshop resources; a JPEG's APP13, whatever older IPTC tag its EXIF carries, and the IPTC tag
// of a JPEG's EXIF when the file has no APP13.
TEST(SavedMetadata, JpegAndTiffGetTheFilesOwnIptcAlike)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const Bytes caption = FxIptc({{2, 120, "A caption"}});
    const Bytes resources = FxResources({{0x03ED, Bytes(16, 1)}, {0x0404, caption}});
    // A camera's TIFF whose IPTC tag (typed LONG) holds what is no IPTC, beside the resources.
    auto tiffWith = [&](tagExifByteOrder order, const Bytes& iptcTag) {
        return FxTiffFile(order, 40, 30, 10, [&](CFxBlock& block, int ifd0) {
            FxAddCameraIfds(block, ifd0, FxCamera());
            block.AddInOrder(ifd0, FxRaw(33723, ExifTypeLong, (DWORD)iptcTag.size() / 4, iptcTag));
            block.AddInOrder(ifd0, FxRaw(34377, ExifTypeByte, (DWORD)resources.size(), resources));
        });
    };
    // A camera's JPEG whose EXIF carries an older caption in IFD0's IPTC tag, beside a newer one in APP13.
    FxCamera camera;
    Bytes old = FxIptc({{2, 120, "An older caption"}});
    old.resize((old.size() + 3) / 4 * 4, 0);
    camera.ifd0More.push_back(FxRaw(33723, ExifTypeLong, (DWORD)old.size() / 4, old));
    const Bytes segments = Cat({FxExifSegment(FxCameraBlock(ExifOrderMM, camera)), FxIptcSegment(resources)});
    const Bytes picture = FxPicture(40, 30);
    // A JPEG without APP13 whose EXIF carries its caption in IFD0's IPTC tag, as a TIFF would.
    FxCamera exifOnly;
    Bytes padded = caption;
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    exifOnly.ifd0More.push_back(FxRaw(33723, ExifTypeLong, (DWORD)padded.size() / 4, padded));
    const struct
    {
        const char* name;
        Bytes file;
    } sources[] = {
        {"junk.tif", tiffWith(ExifOrderMM, FixtureChars("JUNKJUNK", 8))},
        {"zeros.tif", tiffWith(ExifOrderII, Bytes(8, 0))},
        {"older.jpg", FxInsert(picture, FxAfterJfif(picture), segments)},
        {"exif-only.jpg", FxInsert(picture, FxAfterJfif(picture), FxExifSegment(FxCameraBlock(ExifOrderII, exifOnly)))},
    };
    for (const auto& source : sources) {
        WriteBytes(dir.Path(source.name), source.file);
        CTbImage opened;
        CExif exif;
        stuTbImageMetadata metadata;
        MarkFileInfo file;
        ASSERT_TRUE(OpenPhotograph(dir.Path(source.name).c_str(), opened, exif, metadata, file)) << source.name;
        EXPECT_TRUE(metadata.iptc == caption) << source.name;
        for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            const std::string path =
                dir.Path(std::string("from-") + source.name + (format == TB_FORMAT_JPEG ? ".jpg" : ".tif"));
            SCOPED_TRACE(path);
            const ImageSaveOptions options = SaveOptions(format);
            ASSERT_EQ(SaveProcessedImage(path.c_str(), opened, options, &exif, &metadata, FALSE), kSaveDone);
            EXPECT_TRUE(IptcDatasets(BlocksIn(path, format).iptc) == caption);
            CExif back;
            ASSERT_TRUE(ReadExif(path, format, back));
            EXPECT_EQ(IptcText(back, 2, 120), "A caption");
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), kSoftware);
            EXPECT_EQ(back.GetItem(ExifIfd0, TiffTag::Photoshop, 0), nullptr);
            if (format == TB_FORMAT_JPEG) {
                EXPECT_EQ(back.GetItem(ExifIfd0, TiffTag::IptcNaa, 0), nullptr);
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

// Writes a 40 x 30 JPEG holding `blocks` at path, opens it as the program does and turns it on the page (30 x 40,
// the packet's Orientation 6 past): a saved file's packet must then be brought up to date. Not turned when turn
// is false.
void OpenTurnedJpeg(const std::string& path, const stuTbImageMetadata& blocks, CTbImage& picture, CExif& exif,
                    stuTbImageMetadata& metadata, bool turn = true)
{
    WriteBytes(path, FixtureJpegWithBlocks(40, 30, blocks));
    MarkFileInfo file;
    ASSERT_TRUE(OpenPhotograph(path.c_str(), picture, exif, metadata, file));
    if (turn) ASSERT_TRUE(picture.Rotate(90));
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
    // Elements nested 300 000 deep (in no namespace: every one of them is looked up), and 100 000 descriptions
    // of the photograph: read in one pass, without recursion, and rewritten in one.
    const size_t depth = 300000;
    std::string deep = "<dc:subject>";
    for (size_t i = 0; i < depth; i++) deep += "<n>";
    for (size_t i = 0; i < depth; i++) deep += "</n>";
    deep += "</dc:subject>";
    std::string many, manyRewritten;
    for (int i = 0; i < 100000; i++) {
        many += "<rdf:Description " + ns + " tiff:ImageWidth=\"4000\"/>";
        manyRewritten += "<rdf:Description " + ns + " tiff:ImageWidth=\"640\"/>";
    }
    const std::string rdf = "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">";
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
        {"a binding ends with its element",
         Packet(dc, "<dc:a xmlns:tiff=\"" + tiffNs + "\">1</dc:a><dc:b xmlns:tiff=\"" + tiffNs +
                        "\"/><tiff:ImageWidth>4000</tiff:ImageWidth>"),
         TRUE, TRUE,
         Packet(dc, "<dc:a xmlns:tiff=\"" + tiffNs + "\">1</dc:a><dc:b xmlns:tiff=\"" + tiffNs +
                        "\"/><tiff:ImageWidth>4000</tiff:ImageWidth>")},
        {"deep nesting",
         Packet(ns + dc + " tiff:ImageWidth=\"4000\"", deep + "<tiff:ImageLength>3000</tiff:ImageLength>"), TRUE, TRUE,
         Packet(ns + dc + " tiff:ImageWidth=\"640\"", deep + "<tiff:ImageLength>480</tiff:ImageLength>")},
        {"many descriptions", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">" + rdf + many + "</rdf:RDF></x:xmpmeta>", TRUE,
         TRUE, "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">" + rdf + manyRewritten + "</rdf:RDF></x:xmpmeta>"},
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

    // The note of an extended XMP that stays behind is taken out, as an attribute or as an element; without the
    // extension staying behind, or in another namespace, it stays.
    const std::string note = " xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\"";
    const struct
    {
        const char* what;
        std::string packet;
        BOOL withoutExtension;
        std::string expected;
    } notes[] = {
        {"an attribute", Packet(ns + note + " xmpNote:HasExtendedXMP=\"0123\" tiff:ImageWidth=\"4000\""), TRUE,
         Packet(ns + note + " tiff:ImageWidth=\"640\"")},
        {"an element", Packet(note, "<xmpNote:HasExtendedXMP>0123</xmpNote:HasExtendedXMP><dc:x/>"), TRUE,
         Packet(note, "<dc:x/>")},
        {"the extension goes", Packet(note + " xmpNote:HasExtendedXMP=\"0123\""), FALSE,
         Packet(note + " xmpNote:HasExtendedXMP=\"0123\"")},
        {"another namespace", Packet(" xmlns:xmpNote=\"http://example.com/\" xmpNote:HasExtendedXMP=\"0123\""), TRUE,
         Packet(" xmlns:xmpNote=\"http://example.com/\" xmpNote:HasExtendedXMP=\"0123\"")},
    };
    for (const auto& c : notes) {
        std::string packet = c.packet;
        EXPECT_TRUE(DescribeSavedXmp(packet, picture, FALSE, c.withoutExtension)) << c.what;
        EXPECT_EQ(packet, c.expected) << c.what;
    }

    // A packet that cannot be brought up to date goes as stored; with turned pixels, one that names an orientation
    // is left out and named. The profile and IPTC go either way.
    stuTbImageMetadata photo = FixtureBlocks(4000, 3000);
    photo.xmp.erase(photo.xmp.find("</rdf:Description>"), 18);  // the description never ends
    for (BOOL reoriented : {FALSE, TRUE}) {
        std::vector<std::string> leftOut = {"Thumbnail"};
        MetadataSave save;
        save.bReoriented = reoriented;
        const stuTbImageMetadata saved = SavedMetadata(&photo, save, picture, MetadataTitles(), &leftOut);
        EXPECT_EQ(saved.xmp, reoriented ? std::string() : photo.xmp) << reoriented;
        const std::vector<std::string> expected =
            reoriented ? std::vector<std::string>{"Thumbnail", "XMP"} : std::vector<std::string>{"Thumbnail"};
        EXPECT_EQ(leftOut, expected);
        EXPECT_TRUE(saved.icc == photo.icc);
        EXPECT_TRUE(saved.iptc == photo.iptc);
    }
    EXPECT_TRUE(SavedMetadata(nullptr, MetadataSave(), picture, MetadataTitles()).IsEmpty());
}

// A packet the rewrite cannot read (a name no XML allows, as a raw converter writes it; a packet cut before the
// description's end) goes into JPEG and TIFF outputs as the photograph's file stored it, unless the picture was
// turned and the packet names an orientation: then it is left out and named. A NUL in a packet is its data.
TEST(SavedMetadata, XmpTheRewriteCannotReadIsCarriedAsStored)
{
    ASSERT_TRUE(UseShippedDatabase());
    const std::string fixture = FixtureXmp(6, 40, 30);
    const std::string badName = std::string(fixture).insert(
        fixture.find("   <dc:description>"), "   <exif:TIFF/EPStandardID>1 0 0 0</exif:TIFF/EPStandardID>\n");
    const std::string cut = fixture.substr(0, fixture.find("</rdf:Description>"));
    const std::string orientation = "tiff:Orientation=\"6\" ";
    const std::string cutUnturned = std::string(cut).erase(cut.find(orientation), orientation.size());
    auto withNul = [](std::string packet) { return packet.insert(packet.find("A caption") + 9, 1, '\0'); };
    const std::vector<std::string> none, xmp = {"XMP"};
    const struct
    {
        const char* what;
        std::string packet;  // as the photograph's JPEG stores it
        bool turned;
        std::string saved;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"a name no XML allows", badName, false, badName, none},
        {"a name no XML allows, turned", badName, true, "", xmp},
        {"cut short, in UTF-16", Utf8As(cut, 2, true, true), false, Utf8As(cut, 2, true, true), none},
        {"cut short, turned, naming no orientation", cutUnturned, true, cutUnturned, none},
        {"a NUL in UTF-16, turned", Utf8As(withNul(fixture), 2, false, true), true, withNul(FixtureXmp(1, 30, 40)),
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTestDir dir;
        stuTbImageMetadata blocks = FixtureBlocks(40, 30);
        blocks.xmp = c.packet;
        CTbImage picture;
        CExif exif;
        stuTbImageMetadata metadata;
        ASSERT_NO_FATAL_FAILURE(OpenTurnedJpeg(dir.Path("camera.jpg"), blocks, picture, exif, metadata, c.turned));
        ASSERT_EQ(metadata.xmp, c.packet);
        for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            const std::string path = dir.Path(format == TB_FORMAT_JPEG ? "saved.jpg" : "saved.tif");
            const ImageSaveOptions options = SaveOptions(format);
            std::vector<std::string> leftOut;
            ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, &metadata, c.turned, nullptr, &leftOut),
                      kSaveDone)
                << path;
            EXPECT_EQ(leftOut, c.leftOut) << path;
            const stuTbImageMetadata saved = BlocksIn(path, format);
            EXPECT_EQ(saved.xmp, c.saved) << path;
            EXPECT_TRUE(IptcDatasets(saved.iptc) == blocks.iptc) << path;
        }
    }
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
    CExif exif;
    stuTbImageMetadata metadata;
    ASSERT_NO_FATAL_FAILURE(OpenTurnedJpeg(dir.Path("utf16.jpg"), blocks, picture, exif, metadata));
    EXPECT_EQ(metadata.xmp, blocks.xmp);
    const ImageSaveOptions options = SaveOptions(TB_FORMAT_JPEG);
    const std::string path = dir.Path("saved.jpg");
    ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, &metadata, TRUE), kSaveDone);
    EXPECT_EQ(BlocksIn(path, TB_FORMAT_JPEG).xmp, FixtureXmp(1, 30, 40));
}

// One bad unit in a UTF-16 packet (a lone surrogate in its caption) costs the packet nothing: it is read and
// carried as it is, and stands as U+FFFD (the replacement character) once the packet is re-encoded as UTF-8.
TEST(SavedMetadata, XmpWithABadUnitIsCarried)
{
    ASSERT_TRUE(UseShippedDatabase());
    // The fixture's packet with a mark after its caption, in UTF-16 with that mark's unit made a lone surrogate.
    auto withMark = [](const std::string& packet, const std::string& mark) {
        std::string marked = packet;
        marked.insert(marked.find("A caption") + 9, " " + mark);
        return marked;
    };
    auto badUnit = [&](const std::string& packet) {
        std::string utf16 = Utf8As(withMark(packet, "|"), 2, false, true);
        utf16.replace(utf16.find(std::string("|\0", 2)), 2, "\x3D\xD8");
        return utf16;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    CTestDir dir;
    stuTbImageMetadata blocks = FixtureBlocks(40, 30);
    blocks.xmp = badUnit(blocks.xmp);
    CTbImage picture;
    CExif exif;
    stuTbImageMetadata metadata;
    ASSERT_NO_FATAL_FAILURE(OpenTurnedJpeg(dir.Path("bad-unit.jpg"), blocks, picture, exif, metadata));
    EXPECT_EQ(metadata.xmp, blocks.xmp);
    for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
        const std::string path = dir.Path(format == TB_FORMAT_JPEG ? "saved.jpg" : "saved.tif");
        const ImageSaveOptions options = SaveOptions(format);
        ASSERT_EQ(SaveProcessedImage(path.c_str(), picture, options, &exif, &metadata, TRUE), kSaveDone) << path;
        EXPECT_EQ(BlocksIn(path, format).xmp, withMark(FixtureXmp(1, 30, 40), replacement)) << path;
    }

    // Nothing to rewrite: the packet keeps its bytes, the bad unit with them.
    const std::string plain =
        badUnit(Packet("xmlns:dc=\"http://purl.org/dc/elements/1.1/\"", "<dc:title>A caption</dc:title>"));
    std::string packet = plain;
    ASSERT_TRUE(TbIsXmpPacket(packet));
    EXPECT_TRUE(DescribeSavedXmp(packet, picture, TRUE));
    EXPECT_EQ(packet, plain);
}

// A UTF-16 packet that its JPEG holds, but whose UTF-8 form once rewritten outgrows one APP1 segment (a long
// description in Chinese): a saved JPEG takes it without its padding; one that does not fit even so is left out
// and named with what else was left out, whether the EXIF went or not. A TIFF carries it whole.
TEST(SavedMetadata, XmpTooLargeForAJpegLosesItsPaddingOrIsLeftOutAndNamed)
{
    ASSERT_TRUE(UseShippedDatabase());
    // The fixture's packet with a description of that many characters (each 3 bytes in UTF-8, 2 in UTF-16) and
    // that much padding before its trailer, in place of its line break there.
    auto packet = [](int orientation, int width, int height, size_t characters, size_t padding) {
        std::string xmp = FixtureXmp(orientation, width, height);
        std::string description;
        for (size_t i = 0; i < characters; i++) description += "\xE6\xBC\xA2";  // U+6F22
        xmp.replace(xmp.find("A caption"), 9, description);
        xmp.replace(xmp.rfind("\n<?xpacket end="), 1, padding, ' ');
        return xmp;
    };
    const std::vector<std::string> xmp = {"XMP"};
    const struct
    {
        const char* what;
        size_t characters;
        bool fits;  // without its padding
    } cases[] = {{"fits without its padding", 21000, true}, {"too large even so", 22000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTestDir dir;
        stuTbImageMetadata blocks = FixtureBlocks(40, 30);
        blocks.xmp = Utf8As(packet(6, 40, 30, c.characters, 2000), 2, true, true);
        ASSERT_LE(blocks.xmp.size(), kTbJpegMaxPayload - 29);  // the photograph's own JPEG holds it
        CTbImage picture;
        CExif exif;
        stuTbImageMetadata metadata;
        ASSERT_NO_FATAL_FAILURE(OpenTurnedJpeg(dir.Path("camera.jpg"), blocks, picture, exif, metadata));
        ASSERT_EQ(metadata.xmp, blocks.xmp);

        ImageSaveOptions options;
        options.strSoftware = kSoftware;
        std::vector<std::string> leftOut = {"stale"};
        const std::string jpeg = dir.Path("saved.jpg");
        ASSERT_EQ(SaveProcessedImage(jpeg.c_str(), picture, options, &exif, &metadata, TRUE, nullptr, &leftOut),
                  kSaveDone);
        EXPECT_EQ(leftOut, c.fits ? std::vector<std::string>() : xmp);
        EXPECT_EQ(BlocksIn(jpeg, TB_FORMAT_JPEG).xmp, c.fits ? packet(1, 30, 40, c.characters, 0) : "");
        CExif back;
        ASSERT_TRUE(ReadJpegExif(jpeg, back));
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), "Canon");
        EXPECT_EQ(IptcText(back, 2, 120), "A caption");

        // Without EXIF to write, and with EXIF that cannot be written, the packet is named all the same.
        CExif none;
        ASSERT_EQ(SaveProcessedImage(jpeg.c_str(), picture, options, &none, &metadata, TRUE, nullptr, &leftOut),
                  kSaveDone);
        EXPECT_EQ(leftOut, c.fits ? std::vector<std::string>() : xmp);
        CExif tooLarge;
        tooLarge = exif;
        const std::vector<BYTE> comment(70000, 'x');
        FixtureItem(tooLarge, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, (DWORD)comment.size(),
                    comment.data());
        ASSERT_EQ(SaveProcessedImage(jpeg.c_str(), picture, options, &tooLarge, &metadata, TRUE, nullptr, &leftOut),
                  kSaveExifFailed);
        EXPECT_EQ(leftOut, c.fits ? std::vector<std::string>() : xmp);
        EXPECT_EQ(BlocksIn(jpeg, TB_FORMAT_JPEG).xmp, c.fits ? packet(1, 30, 40, c.characters, 0) : "");

        // A TIFF has room for it, padding and all.
        options.nFormat = TB_FORMAT_TIFF;
        const std::string tiff = dir.Path("saved.tif");
        ASSERT_EQ(SaveProcessedImage(tiff.c_str(), picture, options, &exif, &metadata, TRUE, nullptr, &leftOut),
                  kSaveDone);
        EXPECT_TRUE(leftOut.empty());
        EXPECT_EQ(BlocksIn(tiff, TB_FORMAT_TIFF).xmp, packet(1, 30, 40, c.characters, 2000));
    }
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

    // A TIFF's set gets the blocks, the IPTC datasets as LONGs padded to a multiple of 4 bytes: those the image
    // core read of the file, also when the set has an IPTC item of its own (junk, or older datasets than the
    // file's APP13).
    Bytes padded = blocks.iptc;
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    const Bytes own = {0x1C, 2, 5, 0, 3, 'O', 'w', 'n'};
    const struct
    {
        const char* what;
        bool ownIptc;
    } cases[] = {{"without an IPTC item of the set's own", false}, {"the set's own item gives way", true}};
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
                        {TiffTag::IptcNaa, ExifTypeLong, padded},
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
