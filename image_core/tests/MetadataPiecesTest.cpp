// MetadataPiecesTest.cpp - the readers' account of a file's metadata: the walk over a JPEG's segments and scans to
// the end of its picture, every piece told by its header (a JPEG holding one of every kind, Photoshop resources one
// by one, an extended XMP joined from its parts, what lies after the picture measured against its multi-picture
// index), damaged IPTC carried as the file stores it, copies of a block told apart from the block, and pieces told
// by what they hold (a web-save segment's texts, a camera's text, places that hold nothing, the resources' EXIF).
#include <gtest/gtest.h>
#include <algorithm>
#include "JpegPieces.h"
#include "TbImageLoader.h"
#include "TbImageMetadata.h"
#include "TbJpegMarkers.h"
#include "TbTestFiles.h"

namespace {

Bytes Picture(int width = 24, int height = 16)
{
    CTestDir dir;
    Bytes samples((size_t)width * height * 3);
    for (size_t i = 0; i < samples.size(); i++) samples[i] = (uint8_t)(i * 7);
    const std::string path = dir.Path("picture.jpg");
    if (!MakeJpeg(path, width, height, 3, samples)) return Bytes();
    return ReadBytes(path);
}

// The pieces of a JPEG file held in memory.
std::vector<stuTbMetadataPiece> PiecesOf(const Bytes& file, stuTbImageMetadata* blocks = nullptr)
{
    stuTbImageMetadata metadata;
    EXPECT_TRUE(TbMetadataFromJpegFile(file.data(), file.size(), metadata));
    if (blocks) *blocks = metadata;
    return metadata.pieces;
}

Bytes Iptc(int dataset, const std::string& text)
{
    Bytes out = {0x1C, 2, (uint8_t)dataset};
    PutBe16(out, (unsigned)text.size());
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// An EXIF segment whose IFD0 holds these entries (big-endian).
Bytes ExifSegment(const std::function<void(TiffBuilder&, int)>& entries)
{
    TiffBuilder b(false);
    const int ifd0 = b.AddIfd();
    b.Short(ifd0, 274, {1});
    entries(b, ifd0);
    return JpegSegment(0xE1, Cat({Bytes{'E', 'x', 'i', 'f', 0, 0}, b.Build()}));
}

}  // namespace

// The walk passes fill bytes, stuffed bytes and restart markers in a scan, every scan of a progressive file and
// the segments between them, and stops at the end-of-image marker; a segment cut short or a file that ends inside
// its header ends the walk with what came before.
TEST(JpegMarkers, WalkToTheEndOfThePicture)
{
    const Bytes plain = Picture();
    ASSERT_FALSE(plain.empty());
    const Bytes comment = JpegSegment(0xFE, Bytes{'h', 'i'});
    // A scan's data with a stuffed byte, a restart marker and fill bytes, then a comment and the end.
    Bytes handMade = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 1, 0xFF, 0x00, 2, 0xFF, 0xD3, 3, 0xFF, 0xFF};
    handMade.insert(handMade.end(), comment.begin(), comment.end());
    handMade.insert(handMade.end(), {0xFF, 0xD9, 0xAB, 0xCD});
    int scans = 0;
    const Bytes progressive = MakeProgressiveGreyJpeg(&scans);
    ASSERT_GT(scans, 1);
    const struct
    {
        const char* what;
        Bytes file;
        bool ok, whole, scanned;
        size_t end;       // where the picture ends (0: the file's size)
        size_t comments;  // COM segments found
    } cases[] = {
        {"a picture", JpegWithSegments(plain, comment), true, true, true, 0, 1},
        {"its data after the end", Cat({JpegWithSegments(plain, comment), Bytes{1, 2, 3}}), true, true, true,
         plain.size() + comment.size(), 1},
        {"stuffed bytes, restart and fill bytes in a scan", handMade, true, true, true, handMade.size() - 2, 1},
        {"a progressive picture", Cat({progressive, comment}), true, true, true, progressive.size(), 0},
        {"fill bytes before a marker",
         Cat({Bytes{0xFF, 0xD8, 0xFF, 0xFF, 0xFF}, Bytes(comment.begin() + 1, comment.end()), Bytes{0xFF, 0xD9}}), true,
         true, false, 0, 1},
        {"cut inside a segment", Bytes(plain.begin(), plain.begin() + 30), true, false, false, 0, 0},
        {"cut in its scan", JpegCutInItsScan(plain), true, false, true, 0, 0},
        {"no start of image", Bytes{0xFF, 0xD9, 0xFF, 0xD8}, false, false, false, 0, 0},
        {"a length below 2", Bytes{0xFF, 0xD8, 0xFF, 0xFE, 0, 1, 0xFF, 0xD9}, true, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stuTbJpegMarkers markers;
        ASSERT_EQ(TbReadJpegMarkers(c.file.data(), c.file.size(), markers), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(markers.whole, c.whole);
        EXPECT_EQ(markers.scanned, c.scanned);
        EXPECT_EQ(markers.pictureEnd, c.end ? c.end : c.file.size());
        EXPECT_EQ((size_t)std::count_if(markers.segments.begin(), markers.segments.end(),
                                        [](const stuTbJpegSegment& s) { return s.marker == 0xFE; }),
                  c.comments);
        for (const stuTbJpegSegment& s : markers.segments)  // each payload where the file holds it
            EXPECT_TRUE(std::equal(s.payload.begin(), s.payload.end(), c.file.begin() + (std::ptrdiff_t)s.offset));
    }
}

// A file of more segments than any writer makes keeps the most a walk keeps, and the rest is one piece of a kind
// nobody declared; a resource block of more resources than any writer makes, the same.
TEST(JpegMarkers, SegmentsPastTheMostKeptAreOnePiece)
{
    Bytes many;
    const Bytes comment = JpegSegment(0xFE, Bytes{'c'});
    for (size_t i = 0; i < kTbJpegMaxKeptSegments + 100; i++) many.insert(many.end(), comment.begin(), comment.end());
    const Bytes file = JpegWithSegments(Picture(), Cat({many, JpegSegment(0xE9, Bytes{'x'})}));
    stuTbJpegMarkers markers;
    ASSERT_TRUE(TbReadJpegMarkers(file.data(), file.size(), markers));
    EXPECT_EQ(markers.segments.size(), kTbJpegMaxKeptSegments);
    EXPECT_EQ(markers.passed, 101u + 1u);  // the comments past the JFIF header and 4095 of them, the APP9 segment
    const std::vector<stuTbMetadataPiece> pieces = PiecesOf(file);
    const stuTbMetadataPiece& last = pieces.back();
    EXPECT_EQ(last.kind, TbPieceUnknown);
    EXPECT_TRUE(last.damaged);
    EXPECT_EQ(last.marker, 0xFE);

    Bytes resources;
    const Bytes flag = PhotoshopResource(1034, {1});
    for (unsigned i = 0; i < 5000; i++) resources.insert(resources.end(), flag.begin(), flag.end());
    std::vector<stuTbMetadataPiece> resourcePieces;
    TbResourcePieces(resources.data(), resources.size(), resourcePieces);
    ASSERT_EQ(resourcePieces.size(), 4096u + 1);
    EXPECT_TRUE(resourcePieces.back().damaged);
    EXPECT_EQ(resourcePieces.back().bytes.size(), (5000u - 4096u) * flag.size());
}

// A photograph with one piece of every kind: each is told by its header, in a piece of its own (an extension's
// segments, a profile's chunks and the IPTC resources each as one), with what a save may carry of it.
TEST(MetadataPieces, EveryPieceOfAJpegIsTold)
{
    const Bytes picture = Picture();
    const Bytes exif = ExifSegment([](TiffBuilder&, int) {});
    stuTbImageMetadata blocks;
    const std::vector<stuTbMetadataPiece> pieces = PiecesOf(EveryKindJpeg(picture, exif), &blocks);
    const struct
    {
        TbPieceKind kind;
        WORD id;
        int marker;
        const char* label;
        bool source;
    } expected[] = {
        {TbPieceJfif, 0, 0xE0, "", false},
        {TbPieceMultiPictureIndex, 0, 0xE2, "", false},
        {TbPieceJfifThumbnail, 0, 0xE0, "", false},
        {TbPieceExif, 0, 0xE1, "", true},
        {TbPieceXmp, 0, 0xE1, "", true},
        {TbPieceXmpExtension, 0, 0xE1, "0123456789ABCDEF0123456789ABCDEF", false},
        {TbPieceXmpFurther, 0, 0xE1, "", false},
        {TbPieceFlashPix, 0, 0xE2, "", false},
        {TbPieceDucky, 0, 0xEC, "", false},
        {TbPieceWebSaveText, 0, 0xEC, "", false},
        {TbPieceCameraText, 0, 0xEC, "", false},
        {TbPieceAdobe, 0, 0xEE, "", false},
        {TbPieceComment, 0, 0xFE, "", false},
        {TbPieceUnknown, 0, 0xE6, "GoPro", false},
        {TbPieceIcc, 0, 0xE2, "", true},
        {TbPieceIptc, 1028, 0xED, "8BIM", true},
        {TbPiecePhotoshopResource, 1034, 0xED, "8BIM", false},
        {TbPiecePhotoshopResource, 1036, 0xED, "8BIM", false},
        {TbPiecePhotoshopResource, 4000, 0xED, "8BIM", false},
        {TbPieceMultiPictureImages, 0, 0, "", false},
    };
    ASSERT_EQ(pieces.size(), std::size(expected));
    for (size_t i = 0; i < pieces.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].kind, expected[i].kind);
        EXPECT_EQ(pieces[i].id, expected[i].id);
        EXPECT_EQ(pieces[i].marker, expected[i].marker);
        EXPECT_EQ(pieces[i].label, expected[i].label);
        EXPECT_EQ(pieces[i].source, expected[i].source);
        EXPECT_FALSE(pieces[i].damaged);
    }
    // What a save may carry: the comment and the camera's text as stored, the web-save texts without the quality,
    // the extension joined and in its own segments, the resources whole, the picture after the end measured.
    auto text = [&](TbPieceKind kind) {
        const stuTbMetadataPiece* piece = FindPiece(pieces, kind);
        return piece ? std::string(piece->bytes.begin(), piece->bytes.end()) : std::string();
    };
    EXPECT_EQ(text(TbPieceComment), EveryKind::kComment);
    EXPECT_EQ(text(TbPieceCameraText), EveryKind::kCameraText);
    EXPECT_EQ(FindPiece(pieces, TbPieceWebSaveText)->bytes, EveryKind::WebSaveTexts());
    EXPECT_EQ(text(TbPieceXmpExtension), EveryKind::kExtension);
    EXPECT_NE(text(TbPieceXmpFurther).find(EveryKind::kSecondTitle), std::string::npos);
    EXPECT_EQ(FindPiece(pieces, TbPieceXmpExtension)->segments.size(), (EveryKind::kExtension.size() + 199) / 200);
    EXPECT_EQ(FindPiece(pieces, TbPiecePhotoshopResource, 1034)->bytes, PhotoshopResource(1034, {1}));
    EXPECT_EQ(FindPiece(pieces, TbPieceMultiPictureImages)->size, picture.size());
    EXPECT_TRUE(blocks.iptc == Iptc(120, EveryKind::kCaption));
    EXPECT_EQ(blocks.icc, MakeIccProfile(400));
    EXPECT_NE(blocks.xmp.find("HasExtendedXMP"), std::string::npos);

    // From the file, as the program opens a photograph.
    CTestDir dir;
    WriteBytes(dir.Path("kinds.jpg"), EveryKindJpeg(picture, exif));
    stuTbImageMetadata read;
    ASSERT_TRUE(ReadImageMetadata(dir.Path("kinds.jpg").c_str(), TB_FORMAT_JPEG, read));
    EXPECT_EQ(read.pieces.size(), pieces.size());
}

// What lies after the picture: the pictures a multi-picture index lists there, and whatever else is there unless
// it is padding; an extension whose parts do not tile it is damaged, and so are a profile's broken chunks and a
// resource block that stops holding together.
TEST(MetadataPieces, TrailersExtensionsAndBrokenPieces)
{
    const Bytes picture = Picture();
    const Bytes image = Picture(8, 8);
    const Bytes listed = JpegWithMultiPicture(picture, image);
    const std::string text = EveryKind::kExtension;
    const Bytes parts = XmpExtensionSegments(EveryKind::kGuid, text, 150);
    const Bytes first = XmpExtensionSegments(EveryKind::kGuid, text.substr(0, 150), 150);
    const struct
    {
        const char* what;
        Bytes file;
        unsigned long long inPictures, trailer;  // the sizes of the pieces after the picture (0: none)
    } trailers[] = {
        {"a picture the index lists", listed, image.size(), 0},
        {"and zero padding after it", Cat({listed, Bytes(100, 0), Bytes(9, 0xFF)}), image.size(), 0},
        {"and data no index lists", Cat({listed, Bytes{'S', 'E', 'F', 'T'}}), image.size(), 4},
        {"data without an index", Cat({picture, Bytes{'M', 'P', '4'}}), 0, 3},
        {"a second picture without an index", Cat({picture, image}), 0, image.size()},
    };
    for (const auto& c : trailers) {
        SCOPED_TRACE(c.what);
        const std::vector<stuTbMetadataPiece> pieces = PiecesOf(c.file);
        const stuTbMetadataPiece* inPictures = FindPiece(pieces, TbPieceMultiPictureImages);
        const stuTbMetadataPiece* trailer = FindPiece(pieces, TbPieceTrailer);
        EXPECT_EQ(inPictures ? inPictures->size : 0, c.inPictures);
        EXPECT_EQ(trailer ? trailer->size : 0, c.trailer);
    }

    // Extended XMP: parts in any order are joined; one missing, or a length that differs, is damaged.
    Bytes reversed = parts;
    {
        stuTbJpegMarkers markers;
        const Bytes file = JpegWithSegments(picture, parts);
        ASSERT_TRUE(TbReadJpegMarkers(file.data(), file.size(), markers));
        reversed.clear();
        for (auto s = markers.segments.rbegin(); s != markers.segments.rend(); ++s)
            if (s->marker == 0xE1) reversed = Cat({reversed, JpegSegment(0xE1, s->payload)});
    }
    const Bytes otherLength = first;  // says 150 bytes in all
    const struct
    {
        const char* what;
        Bytes segments;
        bool damaged;
    } extensions[] = {
        {"in order", parts, false},
        {"in reverse order", reversed, false},
        {"a part missing", Bytes(parts.begin(), parts.begin() + (std::ptrdiff_t)first.size()), true},
        {"parts that say other lengths",
         Cat({otherLength, Bytes(parts.begin() + (std::ptrdiff_t)first.size(), parts.end())}), true},
        {"a header cut short", JpegSegment(0xE1, "http://ns.adobe.com/xmp/extension/", Bytes(20, '0')), true},
    };
    for (const auto& c : extensions) {
        SCOPED_TRACE(c.what);
        const std::vector<stuTbMetadataPiece> pieces = PiecesOf(JpegWithSegments(picture, c.segments));
        const stuTbMetadataPiece* extension = FindPiece(pieces, TbPieceXmpExtension);
        ASSERT_NE(extension, nullptr);
        EXPECT_EQ(extension->damaged, c.damaged);
        if (!c.damaged) {
            EXPECT_EQ(std::string(extension->bytes.begin(), extension->bytes.end()), text);
        }
    }

    // A profile whose chunks do not join, and resources that stop holding together after the IPTC.
    Bytes chunk = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 2};
    chunk.insert(chunk.end(), 100, 1);
    const Bytes resources = Cat({PhotoshopResource(1028, Iptc(120, "caption")), Bytes{'8', 'B', 'I', 'M', 0x0B}});
    const std::vector<stuTbMetadataPiece> pieces = PiecesOf(
        JpegWithSegments(picture, Cat({JpegSegment(0xE2, chunk), JpegSegment(0xED, "Photoshop 3.0", resources)})));
    const stuTbMetadataPiece* profile = FindPiece(pieces, TbPieceIcc);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->damaged);
    EXPECT_FALSE(profile->source);
    const stuTbMetadataPiece* rest = FindPiece(pieces, TbPiecePhotoshopResource);
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(rest->damaged);
    EXPECT_EQ(rest->size, 5u);
    EXPECT_TRUE(FindPiece(pieces, TbPieceIptc, 1028)->source);
}

// IPTC datasets that open with a dataset but run over or are cut short are the photograph's IPTC as stored, as
// other readers still read them; a block that holds no dataset is none, and a place that holds another block
// than the one carried is a copy that differs. A JPEG's APP13 without IPTC leaves the EXIF block's.
TEST(MetadataPieces, DamagedIptcIsTheBlockAsStored)
{
    const Bytes caption = Iptc(120, "Witty caption here");
    // The first dataset (1:90, length 4) runs into the next one, as a camera wrote it.
    Bytes overrun = {0x1C, 1, 90, 0, 4, 0x1B, 0x25, 0x47};
    overrun = Cat({overrun, Iptc(10, "5"), caption});
    const Bytes pastItsData = Cat({caption, Bytes{'j', 'u', 'n', 'k', '!'}});
    const Bytes shortOfItsLast = Bytes(caption.begin(), caption.end() - 3);
    const Bytes picture = Picture();
    auto withExifIptc = [&](const Bytes& iptc, const Bytes& more) {
        const Bytes exif =
            ExifSegment([&](TiffBuilder& b, int ifd0) { b.Raw(ifd0, 33723, 7, (uint32_t)iptc.size(), iptc); });
        return JpegWithSegments(picture, Cat({exif, more}));
    };
    const Bytes otherResources = JpegSegment(0xED, "Photoshop 3.0", PhotoshopResource(1034, {1}));
    const struct
    {
        const char* what;
        Bytes file;
        Bytes iptc;
        bool damaged;
    } cases[] = {
        {"APP13 whose first dataset runs into the next",
         JpegWithSegments(picture, JpegSegment(0xED, "Photoshop 3.0", PhotoshopResource(1028, overrun))), overrun,
         true},
        {"the EXIF block's tag running past its data", withExifIptc(pastItsData, {}), pastItsData, true},
        {"the EXIF block's tag short of its last dataset", withExifIptc(shortOfItsLast, {}), shortOfItsLast, true},
        {"an APP13 without IPTC beside the EXIF block's", withExifIptc(caption, otherResources), caption, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stuTbImageMetadata blocks;
        const std::vector<stuTbMetadataPiece> pieces = PiecesOf(c.file, &blocks);
        EXPECT_TRUE(blocks.iptc == c.iptc);
        const stuTbMetadataPiece* piece = FindPiece(pieces, TbPieceIptc);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->source);
        EXPECT_EQ(piece->damaged, c.damaged);
    }

    // A TIFF's tags as stored: the IPTC tag first when it holds datasets, whole before damaged; the Photoshop
    // resources' copy is the same or differs.
    const Bytes resources = Cat({PhotoshopResource(1028, caption), PhotoshopResource(1034, {1})});
    const Bytes junk = {'J', 'U', 'N', 'K', 'J', 'U', 'N', 'K'};
    const struct
    {
        const char* what;
        Bytes tag;
        Bytes iptc;
        bool tagIsSource, resourceSame;
    } tiffs[] = {
        {"the tag and the same resource", caption, caption, true, true},
        {"the tag running past its data", pastItsData, caption, false, false},
        {"the tag holding no dataset", junk, caption, false, false},
    };
    for (const auto& c : tiffs) {
        SCOPED_TRACE(c.what);
        stuTbImageMetadata blocks;
        TbMetadataFromTiffTags(nullptr, &c.tag, &resources, nullptr, blocks);
        EXPECT_TRUE(blocks.iptc == c.iptc);
        ASSERT_EQ(blocks.pieces.size(), 3u);  // the tag, the resources' IPTC, the copyright flag
        EXPECT_EQ(blocks.pieces[0].source, c.tagIsSource);
        EXPECT_EQ(blocks.pieces[1].source, !c.tagIsSource);
        EXPECT_EQ(blocks.pieces[1].sameAsBlock, c.resourceSame);
        EXPECT_EQ(blocks.pieces[2].kind, TbPiecePhotoshopResource);
    }
    stuTbImageMetadata alone;
    TbMetadataFromTiffTags(nullptr, &pastItsData, nullptr, nullptr, alone);
    EXPECT_TRUE(alone.iptc == pastItsData);  // damaged, but the only one: carried as stored
    EXPECT_TRUE(alone.pieces[0].damaged);
}

// The EXIF block's copies of a block that has a segment of its own: the same, or another copy; a place that holds
// no packet or profile at all is damaged.
TEST(MetadataPieces, CopiesOfABlockAreToldFromIt)
{
    const Bytes picture = Picture();
    const std::string packet = XmpPacketWith(" tiff:ImageWidth=\"24\"");
    const std::string older = XmpPacketWith(" tiff:ImageWidth=\"99\"");
    auto exifWith = [&](const std::string& xmp, const Bytes& icc) {
        return ExifSegment([&](TiffBuilder& b, int ifd0) {
            b.Raw(ifd0, 700, 1, (uint32_t)xmp.size(), Bytes(xmp.begin(), xmp.end()));
            b.Raw(ifd0, 34675, 7, (uint32_t)icc.size(), icc);
        });
    };
    Bytes chunk = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
    const Bytes profile = MakeIccProfile(400);
    chunk.insert(chunk.end(), profile.begin(), profile.end());
    const struct
    {
        const char* what;
        Bytes exif;
        bool xmpSame, iccSame, iccDamaged;
    } cases[] = {
        {"the same", exifWith(packet, profile), true, true, false},
        {"older ones", exifWith(older, MakeIccProfile(600)), false, false, false},
        {"no packet, a grey profile", exifWith("no packet", MakeIccProfile(400, "GRAY")), false, false, false},
        {"a profile that does not hold together", exifWith(packet, Bytes(200, 0x41)), true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stuTbImageMetadata blocks;
        const std::vector<stuTbMetadataPiece> pieces =
            PiecesOf(JpegWithSegments(picture, Cat({c.exif, XmpSegment(packet), JpegSegment(0xE2, chunk)})), &blocks);
        EXPECT_EQ(blocks.xmp, packet);
        EXPECT_EQ(blocks.icc, profile);
        for (const stuTbMetadataPiece& p : pieces) {
            if (p.kind != TbPieceXmp && p.kind != TbPieceIcc) continue;
            if (p.source) {
                EXPECT_EQ(p.marker, p.kind == TbPieceXmp ? 0xE1 : 0xE2);  // the segments of their own
                continue;
            }
            EXPECT_EQ(p.sameAsBlock, p.kind == TbPieceXmp ? c.xmpSame : c.iccSame) << p.kind;
            if (p.kind == TbPieceIcc) {
                EXPECT_EQ(p.damaged, c.iccDamaged);
            }
        }
    }
}

// Pieces told by what they hold: Photoshop's web-save segment as its quality, which tells how the old file was
// coded, and its texts, which describe the photograph (one damaged piece when a record runs over); a camera's
// picture information known by its header, whatever bytes its text holds; places of a block that hold nothing
// (an empty IPTC resource, an empty XMP segment), which are no block; and the EXIF block of the Photoshop
// resources, which is the photograph's only where the file has no APP1 EXIF block.
TEST(MetadataPieces, PiecesAreToldByWhatTheyHold)
{
    const Bytes picture = Picture();
    const Bytes ducky = {'D', 'u', 'c', 'k', 'y'}, end = {0, 0};
    const Bytes quality = DuckyRecord(1, {0, 0, 0, 80});
    const Bytes comment = DuckyRecord(2, DuckyText("A comment")), copyright = DuckyRecord(3, DuckyText("(c) Me"));
    const std::string agfa = "[picture info]\r\nOwner=J\xF6rg\r\n[end]";
    const std::string packet = XmpPacketWith(" tiff:ImageWidth=\"24\"");
    TiffBuilder block(false);
    const int ifd0 = block.AddIfd();
    block.Short(ifd0, 274, {1});
    block.Raw(ifd0, 700, 1, (uint32_t)packet.size(), Bytes(packet.begin(), packet.end()));
    const Bytes exifResource = JpegSegment(0xED, "Photoshop 3.0", PhotoshopResource(1058, block.Build()));
    struct stuTold
    {
        TbPieceKind kind;
        bool source, damaged, empty;
    };
    const stuTold webQuality = {TbPieceDucky, false, false, false},
                  webTexts = {TbPieceWebSaveText, false, false, false};
    const struct
    {
        const char* what;
        Bytes segments;
        std::vector<stuTold> pieces;  // but the JFIF header
        Bytes webSave;                // what the web-save texts' piece holds (empty: there is none)
        std::string xmp;              // the photograph's packet
    } cases[] = {
        {"a web-save segment of its quality alone",
         JpegSegment(0xEC, Cat({ducky, quality, end})),
         {webQuality},
         {},
         ""},
        {"with a comment and a copyright",
         JpegSegment(0xEC, Cat({ducky, quality, comment, copyright, end})),
         {webQuality, webTexts},
         Cat({ducky, comment, copyright, end}),
         ""},
        {"of its comment alone, not ended",
         JpegSegment(0xEC, Cat({ducky, comment})),
         {webTexts},
         Cat({ducky, comment, end}),
         ""},
        {"a record running past its end",
         JpegSegment(0xEC, Cat({ducky, quality, Bytes(comment.begin(), comment.end() - 3)})),
         {{TbPieceDucky, false, true, false}},
         {},
         ""},
        {"an Agfa camera's picture information, a byte outside ASCII",
         JpegSegment(0xEC, Bytes(agfa.begin(), agfa.end())),
         {{TbPieceCameraText, false, false, false}},
         {},
         ""},
        {"an empty IPTC resource, as Photoshop writes it",
         JpegSegment(0xED, "Photoshop 3.0", Cat({PhotoshopResource(1028, {}), PhotoshopResource(1034, {1})})),
         {{TbPieceIptc, false, false, true}, {TbPiecePhotoshopResource, false, false, false}},
         {},
         ""},
        {"an empty XMP segment before the packet",
         Cat({XmpSegment(""), XmpSegment(packet)}),
         {{TbPieceXmp, false, false, true}, {TbPieceXmp, true, false, false}},
         {},
         packet},
        {"an EXIF block in the resources alone, a packet in its IFD0",
         exifResource,
         {{TbPieceExif, true, false, false}, {TbPieceXmp, true, false, false}},
         {},
         packet},
        {"an EXIF block in the resources beside an APP1 one",
         Cat({ExifSegment([](TiffBuilder&, int) {}), exifResource}),
         {{TbPieceExif, true, false, false}, {TbPieceExif, false, false, false}},
         {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stuTbImageMetadata blocks;
        std::vector<stuTbMetadataPiece> pieces = PiecesOf(JpegWithSegments(picture, c.segments), &blocks);
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                    [](const stuTbMetadataPiece& p) { return p.kind == TbPieceJfif; }),
                     pieces.end());
        EXPECT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size() && i < c.pieces.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pieces[i].kind, c.pieces[i].kind);
            EXPECT_EQ(pieces[i].source, c.pieces[i].source);
            EXPECT_EQ(pieces[i].damaged, c.pieces[i].damaged);
            EXPECT_EQ(pieces[i].empty, c.pieces[i].empty);
        }
        const stuTbMetadataPiece* web = FindPiece(pieces, TbPieceWebSaveText);
        EXPECT_EQ(web ? web->bytes : Bytes(), c.webSave);
        EXPECT_EQ(blocks.xmp, c.xmp);
        EXPECT_TRUE(blocks.iptc.empty());
    }
}
