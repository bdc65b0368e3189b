// MetadataAccountTest.cpp - a save accounts for every piece of metadata the photograph's file holds: a JPEG with
// one piece of every kind and a TIFF with every block and more Photoshop resources than the IPTC, saved as JPEG
// and TIFF, each piece carried, made anew, left behind by the declared list or named; files shaped like real
// photographs whose pieces used to vanish without a word; metadata that could not be read, named; and common
// camera photographs, saved without a notice.
#include "CameraExifFixture.h"
#include "ImageSave.h"
#include "PhotoMetadataFixture.h"
#include "PhotoOpen.h"
#include "RefusedAllocations.h"
#include "SavedMetadata.h"
#include "TbUtil.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <memory>

using namespace Tembra;

namespace {

const char kSoftware[] = "Pellucine Test";

// A photograph as the single-image page opens it.
struct COpened
{
    CTbImage picture;
    CExif exif;
    stuTbImageMetadata metadata;
    explicit COpened(const std::string& path)
    {
        MarkFileInfo file;
        EXPECT_TRUE(OpenPhotograph(path.c_str(), picture, exif, metadata, file)) << path;
    }
};

ImageSaveOptions SaveOptions(ImageFormat format)
{
    ImageSaveOptions options;
    options.nFormat = format;
    options.strSoftware = kSoftware;
    return options;
}

// Saves the opened photograph; what was named left out.
std::vector<std::string> Save(COpened& photo, const std::string& path, ImageFormat format,
                              ImageSaveResult expected = kSaveDone)
{
    std::vector<std::string> leftOut;
    EXPECT_EQ(SaveProcessedImage(path.c_str(), photo.picture, SaveOptions(format), &photo.exif, &photo.metadata, FALSE,
                                 nullptr, &leftOut),
              expected)
        << path;
    return leftOut;
}

// The fates the save gives the photograph's pieces.
std::vector<MetadataFate> Fates(const COpened& photo, ImageFormat format)
{
    MetadataSave save;
    save.nFormat = format;
    std::vector<MetadataFate> fates;
    SavedMetadata(&photo.metadata, save, photo.picture, MetadataTitles(), nullptr, &fates);
    return fates;
}

// The metadata of a saved file as the image core reads it back.
stuTbImageMetadata ReadBack(const std::string& path, ImageFormat format)
{
    stuTbImageMetadata back;
    EXPECT_TRUE(ReadImageMetadata(path.c_str(), format, back)) << path;
    return back;
}

// IPTC datasets without the zeros a TIFF pads them with (damaged ones come back as stored, padding and all).
Bytes WithoutPadding(Bytes iptc)
{
    while (!iptc.empty() && iptc.back() == 0) iptc.pop_back();
    return iptc;
}

// The bytes of the first piece of that kind as text; empty when there is none.
std::string TextOf(const std::vector<stuTbMetadataPiece>& pieces, TbPieceKind kind)
{
    const stuTbMetadataPiece* piece = FindPiece(pieces, kind);
    return piece ? std::string(piece->bytes.begin(), piece->bytes.end()) : std::string();
}

// A piece of the account, by kind (and a resource's id), with its fate in a saved JPEG and TIFF.
struct stuDeclared
{
    TbPieceKind kind;
    WORD id;
    MetadataFate jpeg, tiff;
};

// Each declared piece has its fate, and the saved file holds it when it was carried (or made anew, where the
// format has the kind) and not otherwise.
void ExpectDeclared(const COpened& photo, const std::vector<stuDeclared>& declared, ImageFormat format,
                    const stuTbImageMetadata& saved)
{
    const std::vector<stuTbMetadataPiece>& pieces = photo.metadata.pieces;
    const std::vector<MetadataFate> fates = Fates(photo, format);
    ASSERT_EQ(fates.size(), pieces.size());
    ASSERT_EQ(declared.size(), pieces.size());  // every piece is declared here: none goes unseen
    for (const stuDeclared& d : declared) {
        SCOPED_TRACE(std::to_string(d.kind) + " " + std::to_string(d.id));
        const stuTbMetadataPiece* piece = FindPiece(pieces, d.kind, d.id);
        ASSERT_NE(piece, nullptr);
        const MetadataFate fate = fates[(size_t)(piece - pieces.data())];
        const MetadataFate expected = format == TB_FORMAT_JPEG ? d.jpeg : d.tiff;
        EXPECT_EQ(fate, expected);
        if (expected == kFateRemade && format == TB_FORMAT_TIFF) continue;  // a TIFF's own tags, not a piece
        EXPECT_EQ(FindPiece(saved.pieces, d.kind, d.id) != nullptr,
                  expected == kFateCarried || expected == kFateRemade);
    }
}

}  // namespace

// One JPEG holding a piece of every kind and one TIFF holding every block, Photoshop resources with more than the
// IPTC and a private tag, saved as JPEG and TIFF: each piece meets its declared fate, what is carried reads back
// as it was (the packet brought up to date), and the notice names exactly what could not go, in the order of the
// pieces, each once. A piece of a kind nobody declared (a camera's APP6) is named, not dropped.
TEST(MetadataAccount, EveryPieceOfAJpegAndATiffMeetsItsDeclaredFate)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    WriteBytes(dir.Path("kinds.jpg"), FixtureEveryKindJpeg());
    const stuTbImageMetadata tiffBlocks = FixtureBlocks(EveryKind::kWidth, EveryKind::kHeight);
    WriteBytes(dir.Path("kinds.tif"), FixtureEveryKindTiff(tiffBlocks));
    const MetadataTitles t;
    const std::string unknown = "APP6 segment \"GoPro\"";

    const std::vector<stuDeclared> jpegPieces = {
        {TbPieceJfif, 0, kFateRemade, kFateRemade},
        {TbPieceMultiPictureIndex, 0, kFateOldFile, kFateOldFile},
        {TbPieceJfifThumbnail, 0, kFateOldFile, kFateOldFile},
        {TbPieceExif, 0, kFateRemade, kFateRemade},
        {TbPieceXmp, 0, kFateCarried, kFateCarried},
        {TbPieceXmpExtension, 0, kFateCarried, kFateNamed},
        {TbPieceXmpFurther, 0, kFateCarried, kFateNamed},
        {TbPieceFlashPix, 0, kFateOldFile, kFateOldFile},
        {TbPieceDucky, 0, kFateOldFile, kFateOldFile},
        {TbPieceWebSaveText, 0, kFateCarried, kFateNamed},
        {TbPieceCameraText, 0, kFateCarried, kFateNamed},
        {TbPieceAdobe, 0, kFateOldFile, kFateOldFile},
        {TbPieceComment, 0, kFateCarried, kFateNamed},
        {TbPieceUnknown, 0, kFateNamed, kFateNamed},
        {TbPieceIcc, 0, kFateCarried, kFateCarried},
        {TbPieceIptc, 1028, kFateCarried, kFateCarried},
        {TbPiecePhotoshopResource, 1034, kFateCarried, kFateCarried},
        {TbPiecePhotoshopResource, 1036, kFateOldFile, kFateOldFile},
        {TbPiecePhotoshopResource, 4000, kFateNamed, kFateNamed},
        {TbPieceMultiPictureImages, 0, kFateOldFile, kFateOldFile},
    };
    const std::vector<stuDeclared> tiffPieces = {
        {TbPieceIcc, 0, kFateCarried, kFateCarried},
        {TbPieceIptc, 0, kFateCarried, kFateCarried},
        {TbPieceXmp, 0, kFateCarried, kFateCarried},
        {TbPieceIptc, 1028, kFateCarried, kFateCarried},
        {TbPiecePhotoshopResource, 1034, kFateCarried, kFateCarried},
        {TbPiecePhotoshopResource, 1036, kFateOldFile, kFateOldFile},
        {TbPiecePhotoshopResource, 4000, kFateNamed, kFateNamed},
    };
    const struct
    {
        const char* source;
        const std::vector<stuDeclared>& declared;
        std::vector<std::string> namedInJpeg, namedInTiff;
    } sources[] = {
        {"kinds.jpg",
         jpegPieces,
         {unknown, t.strResources},
         {t.strXmpExtension, t.strXmpFurther, t.strWebSaveText, t.strCameraText, t.strComment, unknown,
          t.strResources}},
        {"kinds.tif", tiffPieces, {t.strResources}, {t.strResources}},
    };
    for (const auto& s : sources) {
        COpened photo(dir.Path(s.source));
        for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            const std::string path =
                dir.Path(std::string("saved-") + s.source + (format == TB_FORMAT_JPEG ? ".jpg" : ".tif"));
            SCOPED_TRACE(path);
            const std::vector<std::string> named = Save(photo, path, format);
            EXPECT_EQ(named, format == TB_FORMAT_JPEG ? s.namedInJpeg : s.namedInTiff);
            const stuTbImageMetadata saved = ReadBack(path, format);
            ExpectDeclared(photo, s.declared, format, saved);

            // What was carried reads back as it was; the packet tells the saved size, and keeps its note of the
            // extension only where the extension went too.
            EXPECT_TRUE(saved.icc == photo.metadata.icc);
            EXPECT_TRUE(IptcDatasets(saved.iptc) == IptcDatasets(photo.metadata.iptc));
            EXPECT_NE(saved.xmp.find("tiff:ImageWidth=\"24\""), std::string::npos);
            const stuTbMetadataPiece* copyright = FindPiece(saved.pieces, TbPiecePhotoshopResource, 1034);
            ASSERT_NE(copyright, nullptr);
            EXPECT_EQ(copyright->bytes, FxResources({{1034, Bytes{1}}}));
            CExif back;
            ASSERT_TRUE(ReadSavedExif(path, format, back));
            EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), "Canon");
            if (s.source == std::string("kinds.tif")) {
                EXPECT_EQ(ExifText(back, ExifIfd0, 0xC350), "A private note");
                continue;
            }
            EXPECT_EQ(saved.xmp.find("HasExtendedXMP") != std::string::npos, format == TB_FORMAT_JPEG);
            EXPECT_NE(saved.xmp.find("<rdf:li>kept</rdf:li>"), std::string::npos);
            if (format != TB_FORMAT_JPEG) continue;
            EXPECT_EQ(TextOf(saved.pieces, TbPieceXmpExtension), EveryKind::kExtension);
            EXPECT_NE(TextOf(saved.pieces, TbPieceXmpFurther).find(EveryKind::kSecondTitle), std::string::npos);
            // libjpeg reads the comment, the camera's text and the web-save texts (without the quality) as they were.
            const std::vector<stuTbJpegSegment> markers = LibjpegMarkers(path);
            EXPECT_EQ(SegmentsStartingWith(markers, 0xFE, EveryKind::kComment).size(), 1u);
            EXPECT_EQ(SegmentsStartingWith(markers, 0xEC, EveryKind::kCameraText).size(), 1u);
            EXPECT_EQ(SegmentsStartingWith(markers, 0xEC, "Ducky"), std::vector<Bytes>{EveryKind::WebSaveTexts()});
        }
    }
}

// Files shaped like real photographs whose pieces used to vanish without a word: each is carried as the file holds
// it, or named.
TEST(MetadataAccount, PiecesOfRealPhotographsAreCarriedOrNamed)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const Bytes picture = FxPicture(EveryKind::kWidth, EveryKind::kHeight);
    const Bytes exif = FxExifSegment(FxCameraBlock(ExifOrderMM, FxCamera()));
    const Bytes caption = FxIptc({{2, 120, "Witty caption here"}, {2, 25, "keyword"}});
    // A camera's IPTC whose first dataset (1:90, length 4) runs into the next one.
    const Bytes overrun = Cat({Bytes{0x1C, 1, 90, 0, 4, 0x1B, 0x25, 0x47}, FxIptc({{2, 10, "5"}}), caption});
    const Bytes pastItsData = Cat({caption, Bytes{'j', 'u', 'n', 'k', '!'}});
    const Bytes shortOfItsLast(caption.begin(), caption.end() - 3);
    auto tiffWithIptc = [&](const Bytes& iptc) {
        return FxTiffFile(ExifOrderII, EveryKind::kWidth, EveryKind::kHeight, 8, [&](CFxBlock& block, int ifd0) {
            FxAddCameraIfds(block, ifd0, FxCamera());
            block.AddInOrder(ifd0, FxUndefined(33723, iptc));
        });
    };
    FxCamera withIptc;
    withIptc.ifd0More.push_back(FxUndefined(33723, caption));
    const std::string text = "An extension: " + std::string(500, 'e');
    const std::string noted = XmpPacketWith(" xmpNote:HasExtendedXMP=\"" + EveryKind::kGuid + "\"");
    const std::string depth =
        XmpPacketWith(" GImage:Mime=\"image/jpeg\" GImage:Data=\"" + std::string(400, 'A') + "\"");
    const std::string second = XmpPacketWith("", "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Second"
                                                 "</rdf:li></rdf:Alt></dc:title>");
    const std::string agfa = "[picture info]\r\nOwner=J\xF6rg Weber\r\n[end]";
    // Its quality, then a comment that says it has 40 bytes and has 6.
    const Bytes webSaveRunningOver =
        Cat({FixtureChars("Ducky", 5), DuckyRecord(1, {0, 0, 0, 80}), Bytes{0, 2, 0, 40}, FixtureChars("A comm", 6)});
    FxCamera turned = FxCanonCamera(ExifOrderMM);  // with its maker note
    turned.orientation = 6;
    const Bytes exifResource = FxIptcSegment(FxResources({{1058, FxCameraBlock(ExifOrderMM, turned)}}));
    const MetadataTitles t;
    // An Interoperability offset that lands in other data; an entry of a type no reader can size (a Coolpix's
    // UserComment typed 14).
    FxCamera brokenInterop, unsized;
    brokenInterop.interopAt = FxBrokenDirectory(ExifOrderMM);
    unsized.exifMore.push_back(FxRaw(0xA420, 14, 33, Bytes(33, 'u')));
    const std::string interop =
        FormatTypedText(t.strDirectory.c_str(), {CExifUtil::GetIFDTitle(ExifIfdInterop).c_str()});
    const std::string unsizedTitle = CExifUtil::GetTagTitle(ExifIfdExif, 0xA420);
    const struct
    {
        const char* what;
        Bytes file;
        const char* name;
        std::vector<std::string> namedInJpeg, namedInTiff;
        Bytes iptc;                   // the IPTC the saved files carry (empty: not checked)
        const char* inJpeg;           // text the saved JPEG holds (null: not checked)
        const char* make = nullptr;   // the Make the saved files' EXIF states, standing upright (null: not checked)
        bool metadataUnread = false;  // the open finds no memory for the copy of the file its metadata is read from
    } cases[] = {
        {"a caption in the comment",
         JpegWithSegments(picture, Cat({exif, FxSegment(0xFE, FixtureChars(EveryKind::kComment.c_str(),
                                                                           EveryKind::kComment.size()))})),
         "comment.jpg",
         {},
         {t.strComment},
         {},
         EveryKind::kComment.c_str()},
        {"IPTC whose first dataset runs into the next",
         JpegWithSegments(picture, Cat({exif, FxIptcSegment(FxResources({{1028, overrun}}))})),
         "overrun.jpg",
         {},
         {},
         overrun,
         nullptr},
        {"an IPTC tag running past its data into junk",
         tiffWithIptc(pastItsData),
         "past.tif",
         {},
         {},
         pastItsData,
         nullptr},
        {"an IPTC tag short of its last dataset",
         tiffWithIptc(shortOfItsLast),
         "short.tif",
         {},
         {},
         shortOfItsLast,
         nullptr},
        {"an APP13 without IPTC beside an EXIF IPTC tag",
         JpegWithSegments(picture, Cat({FxExifSegment(FxCameraBlock(ExifOrderMM, withIptc)),
                                        FxIptcSegment(FxResources({{1034, Bytes{1}}}))})),
         "app13.jpg",
         {},
         {},
         caption,
         nullptr},
        {"an extended XMP",
         JpegWithSegments(picture, Cat({exif, XmpSegment(noted), XmpExtensionSegments(EveryKind::kGuid, text, 200)})),
         "extended.jpg",
         {},
         {t.strXmpExtension},
         {},
         "An extension: eee"},
        {"a depth photograph's extension: the old pixels",
         JpegWithSegments(picture, Cat({exif, XmpSegment(noted), XmpExtensionSegments(EveryKind::kGuid, depth, 200)})),
         "depth.jpg",
         {t.strXmpExtension},
         {t.strXmpExtension},
         {},
         nullptr},
        {"two packets",
         JpegWithSegments(picture, Cat({exif, XmpSegment(noted), XmpSegment(second)})),
         "two.jpg",
         {},
         {t.strXmpFurther},
         {},
         "Second</rdf:li>"},
        {"data after the picture",
         Cat({JpegWithSegments(picture, exif), FixtureChars("ftypmp42", 8)}),
         "trailer.jpg",
         {t.strTrailer},
         {t.strTrailer},
         {},
         nullptr},
        {"an Agfa camera's picture information, a byte outside ASCII in its text",
         JpegWithSegments(picture, Cat({exif, FxSegment(0xEC, FixtureChars(agfa.c_str(), agfa.size()))})),
         "agfa.jpg",
         {},
         {t.strCameraText},
         {},
         "Owner=J\xF6rg Weber"},
        {"a web-save segment whose records run over its end",
         JpegWithSegments(picture, Cat({exif, FxSegment(0xEC, webSaveRunningOver)})),
         "ducky.jpg",
         {"APP12 segment \"Ducky\""},
         {"APP12 segment \"Ducky\""},
         {},
         nullptr},
        {"an empty IPTC resource beside the copyright flag, as Photoshop writes them",
         JpegWithSegments(picture, Cat({exif, FxIptcSegment(FxResources({{1028, {}}, {1034, Bytes{1}}}))})),
         "empty-iptc.jpg",
         {},
         {},
         {},
         nullptr},
        {"an empty XMP segment",
         JpegWithSegments(picture, Cat({exif, XmpSegment("")})),
         "empty-xmp.jpg",
         {},
         {},
         {},
         nullptr},
        {"an EXIF held only in Photoshop's resources, turned by its Orientation",
         JpegWithSegments(picture, exifResource),
         "exif-resource.jpg",
         {},
         {},
         {},
         nullptr,
         "Canon"},
        {"an EXIF resource the EXIF library cannot read",
         JpegWithSegments(picture, FxIptcSegment(FxResources({{1058, FixtureChars("no TIFF here", 12)}}))),
         "exif-junk.jpg",
         {t.strExif},
         {t.strExif},
         {},
         nullptr},
        {"an extended XMP segment shorter than its header",
         JpegWithSegments(picture, Cat({exif, XmpSegment(XmpPacketWith("")),
                                        JpegSegment(0xE1, "http://ns.adobe.com/xmp/extension/", Bytes(20, '0'))})),
         "short-extension.jpg",
         {t.strXmpExtension},
         {t.strXmpExtension},
         {},
         nullptr},
        {"metadata that cannot be read for lack of memory",
         JpegWithSegments(picture, Cat({exif, XmpSegment(noted)})),
         "unread.jpg",
         {t.strUnread},
         {t.strUnread},
         {},
         nullptr,
         nullptr,
         true},
        {"a broken Interoperability directory",
         JpegWithSegments(picture, FxExifSegment(FxCameraBlock(ExifOrderMM, brokenInterop))),
         "interop.jpg",
         {interop},
         {interop},
         {},
         nullptr},
        {"an entry of a type no reader can size",
         JpegWithSegments(picture, FxExifSegment(FxCameraBlock(ExifOrderMM, unsized))),
         "unsized.jpg",
         {unsizedTitle},
         {unsizedTitle},
         {},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir.Path(c.name), c.file);
        std::unique_ptr<CRefusedAllocations> noMemory;
        if (c.metadataUnread) noMemory = std::make_unique<CRefusedAllocations>(c.file.size());
        COpened photo(dir.Path(c.name));
        noMemory.reset();
        for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF}) {
            const std::string path =
                dir.Path(std::string("saved-") + c.name + (format == TB_FORMAT_JPEG ? ".jpg" : ".tif"));
            EXPECT_EQ(Save(photo, path, format), format == TB_FORMAT_JPEG ? c.namedInJpeg : c.namedInTiff) << path;
            const stuTbImageMetadata saved = ReadBack(path, format);
            if (!c.iptc.empty()) {
                EXPECT_TRUE(WithoutPadding(saved.iptc) == c.iptc) << path;
            }
            if (c.inJpeg && format == TB_FORMAT_JPEG) {
                const Bytes file = ReadBytes(path);
                const Bytes wanted = FixtureChars(c.inJpeg, strlen(c.inJpeg));
                EXPECT_NE(std::search(file.begin(), file.end(), wanted.begin(), wanted.end()), file.end()) << path;
            }
            if (c.make) {
                CExif back;
                EXPECT_TRUE(ReadSavedExif(path, format, back)) << path;
                EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), c.make) << path;
                EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 1.0) << path;
            }
        }
    }

    // The depth photograph's packet no longer says it has an extension; the plain one, whose extension went, does.
    COpened depthPhoto(dir.Path("depth.jpg"));
    Save(depthPhoto, dir.Path("depth-saved.jpg"), TB_FORMAT_JPEG);
    EXPECT_EQ(ReadBack(dir.Path("depth-saved.jpg"), TB_FORMAT_JPEG).xmp.find("HasExtendedXMP"), std::string::npos);
    EXPECT_NE(ReadBack(dir.Path("saved-extended.jpg.jpg"), TB_FORMAT_JPEG).xmp.find("HasExtendedXMP"),
              std::string::npos);
}

// A photograph whose metadata could not be read when it was opened (no memory for the copy of its file): every
// save whose format would carry any of it names it, a PNG and a JPEG or TIFF without the EXIF choice (the profile
// would go) as well as a JPEG or TIFF with it; a BMP, which carries none, does not.
TEST(MetadataAccount, MetadataThatCouldNotBeReadIsNamedWhereverAnyWouldGo)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const Bytes file = FixtureJpegWithBlocks(24, 16, FixtureBlocks(24, 16));
    WriteBytes(dir.Path("blocks.jpg"), file);
    std::unique_ptr<COpened> photo;
    {
        CRefusedAllocations noMemory(file.size());
        photo = std::make_unique<COpened>(dir.Path("blocks.jpg"));
        EXPECT_GT(noMemory.Refused(), 0);
    }
    EXPECT_TRUE(photo->metadata.unread);
    EXPECT_TRUE(photo->metadata.icc.empty());
    const std::vector<std::string> unread = {MetadataTitles().strUnread};
    const struct
    {
        ImageFormat format;
        BOOL withExif;
        std::vector<std::string> named;
    } cases[] = {
        {TB_FORMAT_JPEG, TRUE, unread},  {TB_FORMAT_TIFF, TRUE, unread}, {TB_FORMAT_JPEG, FALSE, unread},
        {TB_FORMAT_TIFF, FALSE, unread}, {TB_FORMAT_PNG, TRUE, unread},  {TB_FORMAT_BMP, TRUE, {}},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path("saved-" + std::to_string(c.withExif) + "." + SaveExtension(c.format));
        SCOPED_TRACE(path);
        ImageSaveOptions options = SaveOptions(c.format);
        options.bSaveExif = c.withExif;
        std::vector<std::string> leftOut;
        EXPECT_EQ(SaveProcessedImage(path.c_str(), photo->picture, options, &photo->exif, &photo->metadata, FALSE,
                                     nullptr, &leftOut),
                  kSaveDone);
        EXPECT_EQ(leftOut, c.named);
    }
}

// Whether an extended XMP still describes the saved picture is told in time that grows with its length, however
// many prefixes it binds: one of 400,000 bindings (under as many prefixes, and to the tiff namespace) that uses
// none of their properties goes into a JPEG, one that states a width under the last of them is named.
TEST(MetadataAccount, AnExtensionOfManyBindingsIsReadOnce)
{
    CTbImage picture;
    ASSERT_TRUE(picture.CreateFilled(24, 16, 72.0, 0xFF000000, FALSE));
    std::string bindings;
    for (int i = 0; i < 400000; i++) bindings += " xmlns:t" + std::to_string(i) + "=\"http://ns.adobe.com/tiff/1.0/\"";
    for (bool states : {false, true}) {
        SCOPED_TRACE(states ? "states a width" : "uses none");
        stuTbImageMetadata photo;
        photo.xmp = XmpPacketWith("");
        stuTbMetadataPiece extension(TbPieceXmpExtension);
        const std::string text =
            XmpPacketWith(bindings + (states ? " t399999:ImageWidth=\"24\"" : " t399999:Note=\"24\""));
        extension.bytes.assign(text.begin(), text.end());
        extension.segments.push_back({0xE1, Bytes(10, 'x')});
        photo.pieces.push_back(extension);
        std::vector<std::string> leftOut;
        std::vector<MetadataFate> fates;
        SavedMetadata(&photo, MetadataSave(), picture, MetadataTitles(), &leftOut, &fates);
        ASSERT_EQ(fates.size(), 1u);
        EXPECT_EQ(fates[0], states ? kFateNamed : kFateCarried);
    }
}

// A packet too large for a JPEG and ten EXIF items too many (a TIFF's): the notice names the packet first, then
// the items.
TEST(MetadataAccount, TheNoticeNamesBlocksBeforeExifItems)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    const std::string packet = XmpPacketWith("", "<!--" + std::string(70000, 'x') + "-->");
    WriteBytes(dir.Path("both.tif"), FxTiffFile(ExifOrderMM, 12, 8, 4, [&](CFxBlock& block, int ifd0) {
                   FxAddCameraIfds(block, ifd0, FxCamera());
                   for (WORD tag = 0xB000; tag < 0xB000 + 60; ++tag)
                       block.AddInOrder(ifd0, FxUndefined(tag, Bytes(2000, 'q')));
                   block.AddInOrder(
                       ifd0, FxRaw(700, ExifTypeByte, (DWORD)packet.size(), Bytes(packet.begin(), packet.end())));
               }));
    COpened photo(dir.Path("both.tif"));
    const std::vector<std::string> named = Save(photo, dir.Path("saved.jpg"), TB_FORMAT_JPEG);
    ASSERT_GT(named.size(), 11u);
    EXPECT_EQ(named[0], "XMP");
    EXPECT_EQ(named[1], CExifUtil::GetTagTitle(ExifIfd0, 0xB000));
    EXPECT_EQ(std::count(named.begin(), named.end(), std::string("XMP")), 1);
}

// Common camera photographs: EXIF alone, or with a multi-picture index and its preview after the picture, or with
// FlashPix data: saved as JPEG and TIFF without a notice. Without the EXIF choice, or into PNG and BMP, nothing
// is named either, whatever the photograph holds.
TEST(MetadataAccount, CommonCameraPhotographsAreSavedWithoutANotice)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir dir;
    FxCamera camera;
    camera.thumbnail = FxPicture(8, 8);
    const Bytes picture = FxPicture(24, 16);
    const Bytes exif = FxExifSegment(FxCameraBlock(ExifOrderII, camera));
    const struct
    {
        const char* name;
        Bytes file;
    } photos[] = {
        {"exif.jpg", JpegWithSegments(picture, exif)},
        {"mpf.jpg", JpegWithMultiPicture(JpegWithSegments(picture, exif), FxPicture(16, 8))},
        {"fpxr.jpg",
         JpegWithMultiPicture(JpegWithSegments(picture, Cat({exif, JpegSegment(0xE2, "FPXR", Bytes(60, 1))})),
                              FxPicture(16, 8))},
    };
    for (const auto& p : photos) {
        WriteBytes(dir.Path(p.name), p.file);
        COpened photo(dir.Path(p.name));
        for (ImageFormat format : {TB_FORMAT_JPEG, TB_FORMAT_TIFF})
            EXPECT_TRUE(
                Save(photo, dir.Path(std::string("saved-") + p.name + "." + SaveExtension(format)), format).empty())
                << p.name << " " << format;
    }
    WriteBytes(dir.Path("kinds.jpg"), FixtureEveryKindJpeg());
    COpened photo(dir.Path("kinds.jpg"));
    for (ImageFormat format : {TB_FORMAT_PNG, TB_FORMAT_BMP})
        EXPECT_TRUE(Save(photo, dir.Path(std::string("kinds.") + SaveExtension(format)), format).empty());
    ImageSaveOptions options = SaveOptions(TB_FORMAT_JPEG);
    options.bSaveExif = FALSE;
    std::vector<std::string> leftOut = {"stale"};
    EXPECT_EQ(SaveProcessedImage(dir.Path("bare.jpg").c_str(), photo.picture, options, &photo.exif, &photo.metadata,
                                 FALSE, nullptr, &leftOut),
              kSaveDone);
    EXPECT_TRUE(leftOut.empty());
}
