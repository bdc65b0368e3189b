// ImageMetadataTest.cpp - the colour profile, IPTC and XMP beside the pixels: the checks of each block, the JPEG
// segments they travel in (a profile over several numbered chunks), each writer putting them into its file (read
// back with libjpeg's marker list, libtiff and libpng) and each reader finding them, and malformed blocks dropped.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <png.h>
#include <tiffio.h>
#include "TbImageFormat.h"
#include "TbImageLoader.h"
#include "TbImageMetadata.h"
#include "TbTestFiles.h"

namespace {

const std::string kXmp =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
    "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:format=\"image/jpeg\"/></rdf:RDF></x:xmpmeta>";

// IPTC datasets of the application record: (dataset, text) pairs.
Bytes Iptc(const std::vector<std::pair<int, std::string>>& datasets)
{
    Bytes out;
    for (const auto& d : datasets) {
        out.insert(out.end(), {0x1C, 2, (uint8_t)d.first});
        PutBe16(out, (unsigned)d.second.size());
        out.insert(out.end(), d.second.begin(), d.second.end());
    }
    return out;
}

const std::string kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

stuTbImageMetadata Blocks(size_t iccSize)
{
    stuTbImageMetadata m;
    m.icc = MakeIccProfile(iccSize);
    m.iptc = Iptc({{0, std::string("\x00\x04", 2)}, {120, "A caption"}, {25, "keyword"}});
    m.xmp = kXmp;
    return m;
}

void ExpectSame(const stuTbImageMetadata& a, const stuTbImageMetadata& b, const char* what)
{
    EXPECT_TRUE(a.icc == b.icc) << what << ": profile of " << a.icc.size() << " bytes, expected " << b.icc.size();
    EXPECT_TRUE(a.iptc == b.iptc) << what;
    EXPECT_EQ(a.xmp, b.xmp) << what;
}

// Photoshop image resources: "8BIM" (or another writer's signature), id, a Pascal name padded to even, length,
// data padded to even.
Bytes Resource(unsigned id, const std::string& name, const Bytes& data, const char* signature = "8BIM")
{
    Bytes out(signature, signature + 4);
    PutBe16(out, id);
    out.push_back((uint8_t)name.size());
    out.insert(out.end(), name.begin(), name.end());
    if ((name.size() + 1) & 1) out.push_back(0);
    PutBe32(out, (uint32_t)data.size());
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) out.push_back(0);
    return out;
}

// The file without its n-th segment of that marker (counted from 0).
Bytes WithoutSegment(const Bytes& jpeg, int marker, int n)
{
    for (size_t p = 2; p + 4 <= jpeg.size() && jpeg[p] == 0xFF && jpeg[p + 1] != 0xDA;) {
        const size_t length = 2 + ((size_t)jpeg[p + 2] << 8 | jpeg[p + 3]);
        if (jpeg[p + 1] == marker && n-- == 0) {
            Bytes out(jpeg.begin(), jpeg.begin() + (long)p);
            out.insert(out.end(), jpeg.begin() + (long)(p + length), jpeg.end());
            return out;
        }
        p += length;
    }
    return jpeg;
}

std::vector<uint8_t> TiffBytes(TIFF* tif, uint32_t tag)
{
    uint32_t count = 0;
    void* data = nullptr;
    if (!TIFFGetField(tif, tag, &count, &data) || !data) return {};
    return std::vector<uint8_t>((uint8_t*)data, (uint8_t*)data + count);
}

// The type a classic TIFF file's first directory stores the tag with; 0 when it has no such entry.
unsigned StoredType(const Bytes& file, unsigned tag)
{
    if (file.size() < 8) return 0;
    const bool little = file[0] == 'I';
    auto number = [&](size_t at, int size) {
        uint32_t value = 0;
        for (int i = 0; i < size; i++) value |= (uint32_t)file[at + i] << (8 * (little ? i : size - 1 - i));
        return value;
    };
    const size_t ifd = number(4, 4);
    if (ifd + 2 > file.size()) return 0;
    for (size_t i = 0, n = number(ifd, 2); i < n && ifd + 2 + 12 * (i + 1) <= file.size(); i++)
        if (number(ifd + 2 + 12 * i, 2) == tag) return number(ifd + 2 + 12 * i + 2, 2);
    return 0;
}

}  // namespace

TEST(ImageMetadata, ChecksTellCarriableBlocksFromMalformedOnes)
{
    const Bytes rgb = MakeIccProfile(400);
    auto changed = [&](size_t at, std::vector<uint8_t> bytes) {
        Bytes p = rgb;
        std::copy(bytes.begin(), bytes.end(), p.begin() + (long)at);
        return p;
    };
    const struct
    {
        const char* what;
        Bytes profile;
        bool usable;
    } profiles[] = {
        {"RGB profile", rgb, true},
        {"grey profile", MakeIccProfile(400, "GRAY"), false},  // saved pictures are RGB
        {"CMYK profile", MakeIccProfile(400, "CMYK"), false},
        {"size field too big", changed(0, {0, 0, 1, 0x91}), false},
        {"cut short", Bytes(rgb.begin(), rgb.begin() + 300), false},
        {"no signature", changed(36, {'a', 'c', 's', 'q'}), false},
        {"tag table past the end", changed(128, {0, 0, 0, 23}), false},
        {"header only", Bytes(rgb.begin(), rgb.begin() + 100), false},
    };
    for (const auto& c : profiles) EXPECT_EQ(TbIsRgbIccProfile(c.profile.data(), c.profile.size()), c.usable) << c.what;
    EXPECT_FALSE(TbIsRgbIccProfile(nullptr, 400));

    const Bytes two = Iptc({{120, "caption"}, {25, "key"}});
    Bytes padded = two, extended = {0x1C, 2, 120, 0x80, 0x02, 0x00, 0x03, 'a', 'b', 'c'};
    padded.insert(padded.end(), 3, 0);
    const struct
    {
        const char* what;
        Bytes iptc;
        size_t length;
    } streams[] = {
        {"two datasets", two, two.size()},
        {"zero padding after them", padded, two.size()},
        {"an extended length", extended, extended.size()},
        {"the last one cut short", Bytes(two.begin(), two.end() - 1), 0},
        {"a header cut short", Bytes(two.begin(), two.begin() + 3), 0},
        {"not a dataset marker", Bytes{0x1D, 2, 120, 0, 0}, 0},
        {"other bytes after them",
         [&] {
             Bytes b = two;
             b.push_back(7);
             return b;
         }(),
         0},
        {"an extended length of 9 bytes", Bytes{0x1C, 2, 120, 0x80, 0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
    };
    for (const auto& c : streams) EXPECT_EQ(TbIptcLength(c.iptc.data(), c.iptc.size()), c.length) << c.what;

    EXPECT_TRUE(TbIsXmpPacket(kXmp));
    EXPECT_FALSE(TbIsXmpPacket(""));
    EXPECT_FALSE(TbIsXmpPacket("<x:xmpmeta>no RDF</x:xmpmeta>"));
    EXPECT_TRUE(TbIsXmpPacket(kXmp.substr(0, 40) + std::string(1, '\0') + kXmp.substr(40)));  // a NUL is data
    stuTbImageMetadata trailing;
    trailing.xmp = kXmp + std::string(3, '\0');
    trailing.iptc = padded;
    TbKeepUsableMetadata(trailing);
    EXPECT_EQ(trailing.xmp, kXmp);
    EXPECT_TRUE(trailing.iptc == two);

    // Packets in UTF-16 and UTF-32, either byte order, with a byte-order mark or without, are packets too; the
    // NUL bytes after one go by whole units.
    for (int unit : {2, 4}) {
        for (bool bigEndian : {false, true}) {
            for (bool mark : {false, true}) {
                SCOPED_TRACE(std::to_string(unit) + (bigEndian ? " BE" : " LE") + (mark ? " BOM" : ""));
                const std::string packet = Utf8As(kXmp, unit, bigEndian, mark);
                EXPECT_TRUE(TbIsXmpPacket(packet));
                EXPECT_EQ(TbXmpText(packet), kXmp);
                stuTbImageMetadata padded16;
                padded16.xmp = packet + std::string((size_t)unit * 2 + 1, '\0');
                TbKeepUsableMetadata(padded16);
                EXPECT_EQ(padded16.xmp, packet);
            }
        }
    }
    // A unit that makes no character stands for U+FFFD in the text, and the packet is carried; a NUL character
    // within it is data, not its end.
    const std::string le16 = Utf8As(kXmp, 2, false, true), be32 = Utf8As(kXmp, 4, true, false);
    const std::string replaced = "\xEF\xBF\xBD";
    const struct
    {
        const char* what;
        std::string packet;
        bool usable;
        std::string text;
    } units[] = {
        {"a unit cut short", le16.substr(0, le16.size() - 1), true, kXmp.substr(0, kXmp.size() - 1) + replaced},
        {"a high surrogate at the end", le16 + std::string("\x00\xD8", 2), true, kXmp + replaced},
        {"a high surrogate before no low one", le16 + std::string("\x00\xD8<\0", 4), true, kXmp + replaced + "<"},
        {"a low surrogate alone", le16 + std::string("\x00\xDC", 2), true, kXmp + replaced},
        {"a code point past U+10FFFF", be32 + std::string("\x00\x11\x00\x00", 4), true, kXmp + replaced},
        {"a pair of surrogates", le16 + std::string("\x3D\xD8\xF7\xDC", 4), true, kXmp + "\xF0\x9F\x93\xB7"},
        {"a NUL character", le16 + std::string(2, '\0') + Utf8As(" ", 2, false, false), true, kXmp + '\0' + " "},
        {"a NUL character in UTF-8", kXmp.substr(0, 40) + '\0' + kXmp.substr(40), true,
         kXmp.substr(0, 40) + '\0' + kXmp.substr(40)},
    };
    for (const auto& c : units) {
        EXPECT_EQ(TbIsXmpPacket(c.packet), c.usable) << c.what;
        EXPECT_EQ(TbXmpText(c.packet), c.text) << c.what;
        stuTbImageMetadata read;
        read.xmp = c.packet;
        TbKeepUsableMetadata(read);
        EXPECT_EQ(read.xmp, c.usable ? c.packet : std::string()) << c.what;  // as the file holds it
    }
}

// A packet too long for a JPEG's APP1 segment gives up the padding before its trailer, in its own encoding; one
// that does not fit even so is refused, as is one without a trailer.
TEST(ImageMetadata, APacketTooLongForASegmentGivesUpItsPadding)
{
    const size_t room = kTbJpegMaxPayload - 29;  // behind "http://ns.adobe.com/xap/1.0/" and its NUL
    const std::string head = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>";
    const std::string trailer = "<?xpacket end=\"w\"?>";
    // A packet whose body and padding make the sizes given (in UTF-8 bytes).
    auto packet = [&](size_t body, size_t padding, const std::string& end) {
        const std::string fill(body - head.size() - kXmp.size() - end.size(), 'x');
        return head + kXmp + "<!--" + fill.substr(4 + 3) + "-->" + std::string(padding, ' ') + end;
    };
    const std::string exact = packet(room - 2000, 2000, trailer);
    const struct
    {
        const char* what;
        int unit;  // 1 UTF-8, 2 UTF-16 big-endian with a mark, 4 UTF-32 little-endian
        std::string packet;
        bool fits;
        std::string fitted;
    } cases[] = {
        {"fits as it is", 1, exact, true, exact},
        {"padding given up", 1, packet(room - 1000, 2000, trailer), true, packet(room - 1000, 0, trailer)},
        {"padding of tabs and line breaks given up", 1, packet(room - 10, 30, "\r\n\t" + trailer), true,
         packet(room - 13, 0, trailer)},
        {"too long without its padding", 1, packet(room + 1, 2000, trailer), false, packet(room + 1, 0, trailer)},
        {"no trailer", 1, packet(room - 1000, 2000, "<!-- end -->"), false, packet(room - 1000, 2000, "<!-- end -->")},
        {"UTF-16 padding given up", 2, packet(room / 2 - 500, 3000, trailer), true, packet(room / 2 - 500, 0, trailer)},
        {"UTF-32 too long without its padding", 4, packet(room / 4 + 10, 3000, trailer), false,
         packet(room / 4 + 10, 0, trailer)},
    };
    for (const auto& c : cases) {
        auto encoded = [&](const std::string& utf8) {
            return c.unit == 1 ? utf8 : Utf8As(utf8, c.unit, c.unit == 2, c.unit == 2);
        };
        std::string fitted = encoded(c.packet);
        EXPECT_EQ(TbFitXmpIntoJpeg(fitted), c.fits) << c.what;
        EXPECT_TRUE(fitted == encoded(c.fitted)) << c.what << ": " << fitted.size() << " bytes";
    }
}

TEST(ImageMetadata, JpegSegmentsCarryEveryBlockAndComeBackWhole)
{
    // A profile of three chunks: two full ones of 65519 bytes and the rest.
    const stuTbImageMetadata blocks = Blocks(140000);
    std::vector<stuTbJpegSegment> segments = TbJpegMetadataSegments(blocks);
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[0].marker, 0xE1);
    EXPECT_EQ(std::string((const char*)segments[0].payload.data(), 29),
              std::string("http://ns.adobe.com/xap/1.0/", 29));
    const size_t chunkData[] = {65519, 65519, 140000 - 2 * 65519};
    for (int i = 0; i < 3; i++) {
        const Bytes& p = segments[(size_t)i + 1].payload;
        EXPECT_EQ(segments[(size_t)i + 1].marker, 0xE2);
        EXPECT_EQ(std::string((const char*)p.data(), 12), std::string("ICC_PROFILE", 12));
        EXPECT_EQ(p[12], i + 1);  // chunk number
        EXPECT_EQ(p[13], 3);      // chunk count
        EXPECT_EQ(p.size(), 14 + chunkData[i]);
    }
    EXPECT_EQ(segments[4].marker, 0xED);
    EXPECT_EQ(std::string((const char*)segments[4].payload.data(), 14), std::string("Photoshop 3.0", 14));

    stuTbImageMetadata back;
    TbMetadataFromJpegSegments(segments, back);
    ExpectSame(back, blocks, "in file order");
    // Chunks are joined by their numbers, wherever they stand.
    std::swap(segments[1], segments[3]);
    TbMetadataFromJpegSegments(segments, back);
    ExpectSame(back, blocks, "chunks out of order");

    // IPTC datasets beyond one segment go on in the next APP13 segment.
    stuTbImageMetadata big;
    big.iptc = Iptc({{120, std::string(30000, 'a')}, {120, std::string(30000, 'b')}, {120, std::string(30000, 'c')}});
    segments = TbJpegMetadataSegments(big);
    ASSERT_EQ(segments.size(), 2u);
    for (const stuTbJpegSegment& s : segments) EXPECT_LE(s.payload.size(), kTbJpegMaxPayload);
    TbMetadataFromJpegSegments(segments, back);
    ExpectSame(back, big, "IPTC over two segments");
    // Another writer's block, its IPTC resource cut over two segments with a profile chunk between them.
    const Bytes resources = Cat({Resource(0x0BB8, "", Bytes(9, 7), "PHUT"), Resource(0x0404, "", blocks.iptc)});
    const size_t half = resources.size() - 10;
    auto photoshop = [](const Bytes& part) {
        stuTbJpegSegment segment{0xED, Bytes{'P', 'h', 'o', 't', 'o', 's', 'h', 'o', 'p', ' ', '3', '.', '0', 0}};
        segment.payload.insert(segment.payload.end(), part.begin(), part.end());
        return segment;
    };
    segments = {photoshop(Bytes(resources.begin(), resources.begin() + (long)half)),
                TbJpegMetadataSegments(Blocks(1000))[1],
                photoshop(Bytes(resources.begin() + (long)half, resources.end()))};
    TbMetadataFromJpegSegments(segments, back);
    EXPECT_TRUE(back.iptc == blocks.iptc);

    // A packet too long for a segment stays out; a profile that fits exactly is one chunk.
    stuTbImageMetadata edge;
    edge.xmp = kXmp + std::string(kTbJpegMaxPayload, ' ');
    edge.icc = MakeIccProfile(65516);
    segments = TbJpegMetadataSegments(edge);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].payload.size(), 65530u);
}

TEST(ImageMetadata, BrokenChunkSeriesAndPacketsAreDropped)
{
    const stuTbImageMetadata blocks = Blocks(140000);
    const std::vector<stuTbJpegSegment> good = TbJpegMetadataSegments(blocks);
    const struct
    {
        const char* what;
        std::function<void(std::vector<stuTbJpegSegment>&)> damage;
    } cases[] = {
        {"a chunk missing", [](std::vector<stuTbJpegSegment>& s) { s.erase(s.begin() + 2); }},
        {"a chunk twice", [](std::vector<stuTbJpegSegment>& s) { s[2] = s[1]; }},
        {"chunk number 0", [](std::vector<stuTbJpegSegment>& s) { s[1].payload[12] = 0; }},
        {"a chunk number past the count", [](std::vector<stuTbJpegSegment>& s) { s[3].payload[12] = 4; }},
        {"counts that differ", [](std::vector<stuTbJpegSegment>& s) { s[2].payload[13] = 4; }},
        {"a count of 0",
         [](std::vector<stuTbJpegSegment>& s) {
             for (int i = 1; i <= 3; i++) s[(size_t)i].payload[13] = 0;
         }},
        {"a chunk cut inside its header", [](std::vector<stuTbJpegSegment>& s) { s[3].payload.resize(13); }},
        {"a chunk cut short", [](std::vector<stuTbJpegSegment>& s) { s[3].payload.resize(1000); }},
        {"an extra chunk", [](std::vector<stuTbJpegSegment>& s) { s.push_back(s[1]); }},
    };
    for (const auto& c : cases) {
        std::vector<stuTbJpegSegment> segments = good;
        c.damage(segments);
        stuTbImageMetadata back;
        TbMetadataFromJpegSegments(segments, back);
        EXPECT_TRUE(back.icc.empty()) << c.what;
        EXPECT_TRUE(back.iptc == blocks.iptc) << c.what;  // the other blocks stand
        EXPECT_EQ(back.xmp, blocks.xmp) << c.what;
    }

    // A packet that names no RDF is no block; IPTC datasets cut short with their resource are carried as the
    // file holds them.
    std::vector<stuTbJpegSegment> segments = good;
    Bytes& packet = segments[0].payload;
    *std::search(packet.begin(), packet.end(), kRdf.begin(), kRdf.end()) = 'x';
    segments[4].payload.resize(segments[4].payload.size() - 3);
    stuTbImageMetadata back;
    TbMetadataFromJpegSegments(segments, back);
    EXPECT_TRUE(back.xmp.empty());
    EXPECT_TRUE(back.iptc == Bytes(blocks.iptc.begin(), blocks.iptc.end() - (blocks.iptc.size() % 2 ? 2 : 3)));
    EXPECT_TRUE(back.icc == blocks.icc);
    // A NUL inside a packet is its data: the packet comes whole.
    segments = good;
    segments[0].payload.insert(segments[0].payload.begin() + 40, 0);
    TbMetadataFromJpegSegments(segments, back);
    EXPECT_EQ(back.xmp, kXmp.substr(0, 40 - 29) + '\0' + kXmp.substr(40 - 29));
}

// A JPEG that holds a block only in its EXIF block's IFD0 (the packet in 700, the profile in 34675, the IPTC
// datasets in 33723), as a TIFF holds it, has that block; a segment of the block's own kind rules it out.
TEST(ImageMetadata, ABlockOnlyInTheExifBlockIsThePhotographs)
{
    const stuTbImageMetadata blocks = Blocks(1000);
    Bytes padded = blocks.iptc;
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    const Bytes xmp(blocks.xmp.begin(), blocks.xmp.end());
    // The three blocks in IFD0 (after an Orientation), the IPTC datasets typed LONG or UNDEFINED.
    auto inIfd0 = [&](bool iptcAsLong) {
        return [&, iptcAsLong](TiffBuilder& b, int ifd0) {
            b.Raw(ifd0, 700, 1, (uint32_t)xmp.size(), xmp);
            if (iptcAsLong) b.Raw(ifd0, 33723, 4, (uint32_t)padded.size() / 4, padded);
            else b.Raw(ifd0, 33723, 7, (uint32_t)blocks.iptc.size(), blocks.iptc);
            b.Raw(ifd0, 34675, 7, (uint32_t)blocks.icc.size(), blocks.icc);
        };
    };
    auto exifSegment = [](bool little, const std::function<void(TiffBuilder&, int)>& add) {
        TiffBuilder b(little);
        const int ifd0 = b.AddIfd();
        b.Short(ifd0, 274, {1});
        add(b, ifd0);
        return stuTbJpegSegment{0xE1, Cat({Bytes{'E', 'x', 'i', 'f', 0, 0}, b.Build()})};
    };
    stuTbImageMetadata older;
    older.icc = MakeIccProfile(600);
    older.iptc = Iptc({{120, "An older caption"}});
    older.xmp = kXmp.substr(0, kXmp.size() - 12) + "<!--old-->" + kXmp.substr(kXmp.size() - 12);
    const auto olderInIfd0 = [&](TiffBuilder& b, int ifd0) {
        b.Raw(ifd0, 700, 7, (uint32_t)older.xmp.size(), Bytes(older.xmp.begin(), older.xmp.end()));
        b.Raw(ifd0, 33723, 7, (uint32_t)older.iptc.size(), older.iptc);
        b.Raw(ifd0, 34675, 7, (uint32_t)older.icc.size(), older.icc);
    };
    const Bytes photoshop = {'P', 'h', 'o', 't', 'o', 's', 'h', 'o', 'p', ' ', '3', '.', '0', 0};
    const stuTbJpegSegment otherResources{0xED, Cat({photoshop, Resource(0x0BB8, "", Bytes(9, 7), "PHUT")})};
    std::vector<stuTbJpegSegment> beside = TbJpegMetadataSegments(blocks);
    beside.insert(beside.begin(), exifSegment(true, olderInIfd0));
    const struct
    {
        const char* what;
        std::vector<stuTbJpegSegment> segments;
        stuTbImageMetadata expected;
    } cases[] = {
        {"little-endian, IPTC UNDEFINED", {exifSegment(true, inIfd0(false))}, blocks},
        {"big-endian, IPTC typed LONG and padded", {exifSegment(false, inIfd0(true))}, blocks},
        {"beside segments of their own, which rule", beside, blocks},
        {"an APP13 without IPTC leaves the IPTC tag's datasets",
         {exifSegment(false, inIfd0(true)), otherResources},
         blocks},
        {"what is no block",
         {exifSegment(true,
                      [](TiffBuilder& b, int ifd0) {
                          b.Raw(ifd0, 700, 1, 10, Bytes(10, 0x42));
                          b.Raw(ifd0, 33723, 4, 2, Bytes{'J', 'U', 'N', 'K', 'J', 'U', 'N', 'K'});
                          b.Raw(ifd0, 34675, 7, 400, MakeIccProfile(400, "GRAY"));
                      })},
         {}},
        {"values past the block's end",
         {exifSegment(false,
                      [](TiffBuilder& b, int ifd0) {
                          b.BlobValue(ifd0, 700, b.AddBlob(Bytes(64, 2)), 1, 0xFFFFFFFF);
                          b.BlobValue(ifd0, 33723, b.AddBlob(Bytes(64, 3)), 4, 0x40000000);
                          b.BlobValue(ifd0, 34675, b.AddBlob(Bytes(64, 1)), 12, 0x7FFFFFF0);
                      })},
         {}},
        {"a directory cut short",
         {[&] {
             stuTbJpegSegment s = exifSegment(true, inIfd0(false));
             s.payload.resize(6 + 8 + 2 + 12 * 2);  // Orientation and the packet's entry, not the rest
             return s;
         }()},
         {}},
    };
    for (const auto& c : cases) {
        stuTbImageMetadata back;
        TbMetadataFromJpegSegments(c.segments, back);
        ExpectSame(back, c.expected, c.what);
    }

    // From the file, as the program opens a photograph.
    CTestDir dir;
    const std::string path = dir.Path("exif-only.jpg");
    WriteBytes(path, JpegWithExif(dir, inIfd0(true)));
    stuTbImageMetadata back;
    ASSERT_TRUE(ReadImageMetadata(path.c_str(), TB_FORMAT_JPEG, back));
    ExpectSame(back, blocks, "from the file");
}

TEST(ImageMetadata, PhotoshopResourcesGiveTheirIptc)
{
    const Bytes iptc = Iptc({{120, "odd"}});  // 8 bytes
    const Bytes three = Iptc({{5, "ab"}});    // 7 bytes: the resource is padded, the datasets are not
    Bytes paddedIptc = iptc;
    paddedIptc.insert(paddedIptc.end(), 4, 0);
    const struct
    {
        const char* what;
        Bytes resources;
        Bytes expected;
    } cases[] = {
        {"alone", Resource(0x0404, "", iptc), iptc},
        {"after other resources, with names",
         [&] {
             Bytes r = Resource(0x03ED, "res", Bytes(5, 9));
             Bytes s = Resource(0x0404, "IPTC", iptc);
             r.insert(r.end(), s.begin(), s.end());
             return r;
         }(),
         iptc},
        {"odd data before it",
         [&] {
             Bytes r = Resource(0x0409, "", Bytes(7, 1));
             Bytes s = Resource(0x0404, "", three);
             r.insert(r.end(), s.begin(), s.end());
             return r;
         }(),
         three},
        {"after a PHUT resource", Cat({Resource(0x0BB8, "", Bytes(5, 7), "PHUT"), Resource(0x0404, "", iptc)}), iptc},
        {"after MeSa, AgHg and DCSR resources",
         Cat({Resource(1, "m", Bytes(3, 1), "MeSa"), Resource(2, "", {}, "AgHg"), Resource(3, "", Bytes(8, 2), "DCSR"),
              Resource(0x0404, "", iptc)}),
         iptc},
        {"two IPTC resources, one padded, another one between them",
         Cat({Resource(0x0404, "", paddedIptc), Resource(0x0BB8, "", Bytes(5, 7), "PHUT"),
              Resource(0x0404, "", three)}),
         Cat({iptc, three})},
        {"0x0404 under another signature is no IPTC", Resource(0x0404, "", iptc, "PHUT"), {}},
        {"a signature of control bytes ends the walk",
         Cat({Resource(0x0BB8, "", {}, "\x01\x02\x03\x04"), Resource(0x0404, "", iptc)}),
         {}},
        {"none", Resource(0x03ED, "", Bytes(16, 0)), {}},
        {"its length past the end: what the block holds of it",
         [&] {
             Bytes r = Resource(0x0404, "", iptc);
             r.resize(r.size() - 2);
             return r;
         }(),
         Bytes(iptc.begin(), iptc.end() - 2)},
        {"a huge length before it",
         [&] {
             Bytes r = Resource(0x03ED, "", Bytes(4, 0));
             r[8] = r[9] = 0xFF;
             Bytes s = Resource(0x0404, "", iptc);
             r.insert(r.end(), s.begin(), s.end());
             return r;
         }(),
         {}},
        {"a name longer than the rest", Bytes{'8', 'B', 'I', 'M', 4, 4, 200, 'x'}, {}},
        {"cut after its id", Bytes{'8', 'B', 'I', 'M', 4, 4}, {}},
        {"no signature", Bytes{'8', 'B', 'I', 'X', 4, 4, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(TbIptcFromPhotoshop(c.resources.data(), c.resources.size()) == c.expected) << c.what;
}

TEST(ImageMetadata, WritersCarryTheBlocksAndReadersFindThem)
{
    CTestDir dir;
    CTbImage picture;
    MakePicture(picture, 20, 12, false, 240.0);
    const stuTbImageMetadata blocks = Blocks(140000);

    // JPEG: the segments after JFIF as libjpeg lists them, the profile in three chunks.
    const std::string jpeg = dir.Path("m.jpg");
    ASSERT_TRUE(SaveImageFile(jpeg.c_str(), &picture, 90, TB_FORMAT_JPEG, &blocks));
    std::vector<stuTbJpegSegment> listed = LibjpegMarkers(jpeg);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0].marker, 0xE0);  // the JFIF header libjpeg writes
    listed.erase(listed.begin());
    const std::vector<stuTbJpegSegment> written = TbJpegMetadataSegments(blocks);
    ASSERT_EQ(listed.size(), written.size());
    for (size_t i = 0; i < listed.size(); i++) {
        EXPECT_EQ(listed[i].marker, written[i].marker) << i;
        EXPECT_TRUE(listed[i].payload == written[i].payload) << i;
    }
    stuTbImageMetadata back;
    ASSERT_TRUE(ReadImageMetadata(jpeg.c_str(), TB_FORMAT_JPEG, back));
    ExpectSame(back, blocks, "JPEG");

    // TIFF: the profile, the IPTC datasets and the packet in their tags; the program named in Software.
    const std::string tiff = dir.Path("m.tif");
    ASSERT_TRUE(SaveImageFile(tiff.c_str(), &picture, 5, TB_FORMAT_TIFF, &blocks, "Pellucine"));
    TIFF* t = TIFFOpen(tiff.c_str(), "r");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(TiffBytes(t, TIFFTAG_ICCPROFILE) == blocks.icc);
    // The IPTC datasets as most writers store them: LONG, padded with zeros to a multiple of 4 bytes.
    Bytes padded = blocks.iptc;
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    EXPECT_TRUE(TiffBytes(t, TIFFTAG_RICHTIFFIPTC) == padded);
    EXPECT_EQ(StoredType(ReadBytes(tiff), TIFFTAG_RICHTIFFIPTC), (unsigned)TIFF_LONG);
    const Bytes xmp = TiffBytes(t, TIFFTAG_XMLPACKET);
    EXPECT_EQ(std::string(xmp.begin(), xmp.end()), blocks.xmp);
    char* software = nullptr;
    ASSERT_TRUE(TIFFGetField(t, TIFFTAG_SOFTWARE, &software));
    EXPECT_STREQ(software, "Pellucine");
    TIFFClose(t);
    ASSERT_TRUE(ReadImageMetadata(tiff.c_str(), TB_FORMAT_TIFF, back));
    ExpectSame(back, blocks, "TIFF");

    // PNG: the profile in iCCP, nothing else; BMP: nothing.
    const std::string png = dir.Path("m.png");
    ASSERT_TRUE(SaveImageFile(png.c_str(), &picture, 0, TB_FORMAT_PNG, &blocks));
    ASSERT_TRUE(ReadImageMetadata(png.c_str(), TB_FORMAT_PNG, back));
    EXPECT_TRUE(back.icc == blocks.icc);
    EXPECT_TRUE(back.iptc.empty() && back.xmp.empty());
    FILE* f = fopen(png.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_init_io(p, f);
    png_read_info(p, info);
    png_charp name = nullptr;
    int compression = -1;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    ASSERT_TRUE(png_get_iCCP(p, info, &name, &compression, &profile, &length));
    EXPECT_TRUE(Bytes(profile, profile + length) == blocks.icc);
    png_destroy_read_struct(&p, &info, nullptr);
    fclose(f);
    ASSERT_TRUE(SaveImageFile(dir.Path("m.bmp").c_str(), &picture, 0, TB_FORMAT_BMP, &blocks));
    EXPECT_FALSE(ReadImageMetadata(dir.Path("m.bmp").c_str(), TB_FORMAT_BMP, back));
    EXPECT_TRUE(back.IsEmpty());

    // Every picture reads back as it was written, and without blocks the writers write none.
    for (const char* name : {"m.jpg", "m.tif", "m.png", "m.bmp"}) {
        CTbImageLoader loader;
        ASSERT_TRUE(loader.Open(dir.Path(name).c_str(), 0, TB_FORMAT_NONE)) << name;
        EXPECT_EQ(loader.GetWidth(), 20) << name;
    }
    for (const char* name : {"n.jpg", "n.tif", "n.png"}) {
        ASSERT_TRUE(SaveImageFile(dir.Path(name).c_str(), &picture, 90, TB_FORMAT_NONE)) << name;
        back = blocks;
        ASSERT_TRUE(ReadImageMetadata(dir.Path(name).c_str(), GetImageFileFormat(dir.Path(name).c_str(), 1, 1), back));
        EXPECT_TRUE(back.IsEmpty()) << name;
    }
}

// Tag 33723 is read as the file stores it, in either byte order and whatever its type: most writers type it
// LONG, which in a big-endian file the TIFF library would hand over turned round four bytes at a time.
TEST(ImageMetadata, TheIptcTagIsReadAsTheFileStoresIt)
{
    CTestDir dir;
    const Bytes datasets = Iptc({{120, "A caption"}, {25, "keyword"}});
    Bytes padded = datasets;
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    const struct
    {
        bool little;
        unsigned type;
    } cases[] = {{true, TIFF_UNDEFINED}, {true, TIFF_LONG}, {false, TIFF_UNDEFINED}, {false, TIFF_LONG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.little ? "II " : "MM ") + (c.type == TIFF_LONG ? "LONG" : "UNDEFINED"));
        TiffBuilder b(c.little);
        const int ifd = b.AddIfd();
        b.Long(ifd, 256, {2});
        b.Long(ifd, 257, {2});
        b.Short(ifd, 258, {8, 8, 8});
        b.Short(ifd, 262, {2});
        b.BlobOffsets(ifd, 273, {b.AddBlob(Bytes(12, 0x80))});
        b.Short(ifd, 277, {3});
        b.Long(ifd, 278, {2});
        b.Long(ifd, 279, {12});
        b.Raw(ifd, 33723, c.type, (uint32_t)(c.type == TIFF_LONG ? padded.size() / 4 : padded.size()), padded);
        const std::string path = dir.Path("iptc.tif");
        WriteBytes(path, b.Build());
        stuTbImageMetadata back;
        ASSERT_TRUE(ReadImageMetadata(path.c_str(), TB_FORMAT_TIFF, back));
        EXPECT_TRUE(back.iptc == datasets);
    }
}

TEST(ImageMetadata, MalformedFilesGiveNoBlocks)
{
    CTestDir dir;
    CTbImage picture;
    MakePicture(picture, 8, 6, false);
    const stuTbImageMetadata blocks = Blocks(140000);

    // A JPEG whose chunk series lost its second chunk keeps its picture, IPTC and XMP, but no profile.
    const std::string jpeg = dir.Path("cut.jpg");
    ASSERT_TRUE(SaveImageFile(jpeg.c_str(), &picture, 90, TB_FORMAT_JPEG, &blocks));
    WriteBytes(jpeg, WithoutSegment(ReadBytes(jpeg), 0xE2, 1));
    stuTbImageMetadata back;
    ASSERT_TRUE(ReadImageMetadata(jpeg.c_str(), TB_FORMAT_JPEG, back));
    EXPECT_TRUE(back.icc.empty());
    EXPECT_TRUE(back.iptc == blocks.iptc);
    EXPECT_EQ(back.xmp, blocks.xmp);
    // A JPEG cut inside a segment gives nothing, and no crash.
    const Bytes whole = ReadBytes(dir.Path("cut.jpg"));
    WriteBytes(jpeg, Bytes(whole.begin(), whole.begin() + 40000));
    EXPECT_FALSE(ReadImageMetadata(jpeg.c_str(), TB_FORMAT_JPEG, back));
    EXPECT_TRUE(back.IsEmpty());

    // TIFFs whose blocks claim more than the file holds, or hold what is no profile, IPTC or packet.
    auto tiffWith = [&](const char* name, const std::function<void(TiffBuilder&, int)>& add) {
        TiffBuilder b;
        const int ifd = b.AddIfd();
        b.Long(ifd, 256, {2});
        b.Long(ifd, 257, {2});
        b.Short(ifd, 258, {8, 8, 8});
        b.Short(ifd, 262, {2});
        b.Short(ifd, 277, {3});
        b.Long(ifd, 278, {2});
        b.BlobOffsets(ifd, 273, {b.AddBlob(Bytes(12, 0x80))});
        b.Long(ifd, 279, {12});
        add(b, ifd);
        WriteBytes(dir.Path(name), b.Build());
        return dir.Path(name);
    };
    const struct
    {
        const char* name;
        std::function<void(TiffBuilder&, int)> add;
    } tiffs[] = {
        {"huge.tif",
         [](TiffBuilder& b, int ifd) {
             b.BlobValue(ifd, 34675, b.AddBlob(Bytes(64, 1)), 7, 0x7FFFFFF0);
             b.BlobValue(ifd, 700, b.AddBlob(Bytes(64, 2)), 1, 0xFFFFFFFF);
             b.BlobValue(ifd, 33723, b.AddBlob(Bytes(64, 3)), 7, 0x40000000);
         }},
        {"junk.tif",
         [](TiffBuilder& b, int ifd) {
             b.Raw(ifd, 34675, 7, 200, Bytes(200, 0x41));
             b.Raw(ifd, 700, 1, 10, Bytes(10, 0x42));
             b.Raw(ifd, 34377, 1, 10, Bytes{'8', 'B', 'I', 'M', 4, 4, 0, 0, 0xFF, 0xFF});
         }},
    };
    for (const auto& c : tiffs) {
        const std::string path = tiffWith(c.name, c.add);
        CTbImageLoader loader;
        EXPECT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE)) << c.name;
        back = blocks;
        EXPECT_TRUE(ReadImageMetadata(path.c_str(), TB_FORMAT_TIFF, back)) << c.name;
        EXPECT_TRUE(back.IsEmpty()) << c.name;
    }
    // The IPTC datasets of a TIFF's Photoshop resources, when it has no IPTC tag or one that holds no datasets
    // (whatever the type it is stored with).
    const Bytes iptc = Iptc({{120, "from the resources"}});
    const struct
    {
        const char* what;
        Bytes tag;
    } besides[] = {{"no IPTC tag", {}},
                   {"junk in the IPTC tag", {'J', 'U', 'N', 'K', 'J', 'U', 'N', 'K'}},
                   {"zeros in the IPTC tag", Bytes(8, 0)},
                   {"datasets followed by junk", Cat({Iptc({{120, "old"}}), Bytes{'J', 'U', 'N', 'K'}})}};
    for (const auto& c : besides) {
        const std::string resources = tiffWith("resources.tif", [&](TiffBuilder& b, int ifd) {
            if (!c.tag.empty()) b.Raw(ifd, 33723, TIFF_LONG, (uint32_t)c.tag.size() / 4, c.tag);
            const Bytes r = Resource(0x0404, "", iptc);
            b.Raw(ifd, 34377, 1, (uint32_t)r.size(), r);
        });
        ASSERT_TRUE(ReadImageMetadata(resources.c_str(), TB_FORMAT_TIFF, back)) << c.what;
        EXPECT_TRUE(back.iptc == iptc) << c.what;
    }

    // A profile libpng finds fault with (grey, for an RGB picture) is left out of a PNG, not a failed save.
    const std::string png = dir.Path("grey.png");
    stuTbImageMetadata grey;
    grey.icc = MakeIccProfile(400, "GRAY");
    ASSERT_TRUE(SaveImageFile(png.c_str(), &picture, 0, TB_FORMAT_PNG, &grey));
    ASSERT_TRUE(ReadImageMetadata(png.c_str(), TB_FORMAT_PNG, back));
    EXPECT_TRUE(back.icc.empty());
    EXPECT_FALSE(ReadImageMetadata(dir.Path("missing.png").c_str(), TB_FORMAT_PNG, back));
}
