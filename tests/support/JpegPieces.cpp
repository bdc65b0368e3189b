// JpegPieces.cpp - JPEG files with pieces of metadata of every kind, laid out byte by byte.
#include "JpegPieces.h"
#include "TbTestFiles.h"
#include <cstring>

namespace EveryKind {
const std::string kGuid = "0123456789ABCDEF0123456789ABCDEF";
const std::string kExtension = XmpPacketWith("", "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
                                                     std::string(300, 'd') + "</rdf:li></rdf:Alt></dc:description>");
const std::string kSecondTitle = "A title of the second packet";
const std::string kComment = "Die Insel Stromboli mit dem Vulkan Stromboli, 1000m hoch";
const std::string kCameraText = "[picture info]\r\nTimeDate=1234567890\r\n[end]";
const std::string kCaption = "Witty caption here";
const std::string kWebComment = "Sunset over the crater";
const std::string kWebCopyright = "Copyright R. Ferrante";

Bytes WebSaveTexts()
{
    return Cat({Bytes{'D', 'u', 'c', 'k', 'y'}, DuckyRecord(2, DuckyText(kWebComment)),
                DuckyRecord(3, DuckyText(kWebCopyright)), Bytes{0, 0}});
}
}  // namespace EveryKind

namespace {

// The offset just after the JFIF header (2, after the start of image, without one).
size_t AfterJfif(const Bytes& jpeg)
{
    // An APP0 segment right after the start of image ends at 2 (start of image) + 2 (marker) + its
    // length, which counts its own two bytes: a length of 16 gives 20. Anything else at byte 2
    // leaves the segments to go right after the start of image.
    if (jpeg.size() > 6 && jpeg[2] == 0xFF && jpeg[3] == 0xE0) return 4 + ((size_t)jpeg[4] << 8 | jpeg[5]);
    return 2;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

}  // namespace

Bytes DuckyRecord(unsigned tag, const Bytes& data)
{
    Bytes out;
    PutBe16(out, tag);
    PutBe16(out, (unsigned)data.size());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Each ASCII character becomes a zero byte and then itself, so "Hi" gives 00 00 00 02 00 48 00 69.
Bytes DuckyText(const std::string& ascii)
{
    Bytes out;
    PutBe32(out, (uint32_t)ascii.size());
    for (char c : ascii) out.insert(out.end(), {0, (uint8_t)c});
    return out;
}

// The two zero bytes are the empty name, padded to an even length. Odd-sized data gets one zero
// after it, so resource 1034 with {1} takes 14 bytes.
Bytes PhotoshopResource(unsigned id, const Bytes& data, const char* signature)
{
    Bytes out(signature, signature + 4);
    PutBe16(out, id);
    out.insert(out.end(), {0, 0});
    PutBe32(out, (uint32_t)data.size());
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) out.push_back(0);
    return out;
}

const stuTbMetadataPiece* FindPiece(const std::vector<stuTbMetadataPiece>& pieces, TbPieceKind kind, WORD id)
{
    // An id of 0 matches any id, so pieces without a resource id are found with the default
    // argument.
    for (const stuTbMetadataPiece& p : pieces)
        if (p.kind == kind && (id == 0 || p.id == id)) return &p;
    return nullptr;
}

Bytes JpegSegment(int marker, const Bytes& payload)
{
    Bytes out = {0xFF, (uint8_t)marker};
    // The length field counts its own two bytes besides the payload.
    PutBe16(out, (unsigned)payload.size() + 2);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes JpegSegment(int marker, const char* header, const Bytes& payload)
{
    // The header's terminating NUL goes into the payload, as the readers' signatures expect it.
    Bytes whole(header, header + strlen(header) + 1);
    whole.insert(whole.end(), payload.begin(), payload.end());
    return JpegSegment(marker, whole);
}

Bytes JpegWithSegments(const Bytes& jpeg, const Bytes& segments)
{
    Bytes out = jpeg;
    out.insert(out.begin() + (std::ptrdiff_t)AfterJfif(jpeg), segments.begin(), segments.end());
    return out;
}

Bytes JpegWithMultiPicture(const Bytes& jpeg, const Bytes& image)
{
    // "MPF" 00, then a TIFF structure: its header, the index IFD (version, number of pictures, their entries) and
    // the entries' 32 bytes after it.
    const size_t at = AfterJfif(jpeg);
    Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    PutLe16(tiff, 3);
    const auto entry = [&](unsigned tag, unsigned type, uint32_t count, const Bytes& value) {
        PutLe16(tiff, tag);
        PutLe16(tiff, type);
        PutLe32(tiff, count);
        tiff.insert(tiff.end(), value.begin(), value.end());
    };
    Bytes entriesAt;
    PutLe32(entriesAt, 8 + 2 + 3 * 12 + 4);
    entry(0xB000, 7, 4, Text("0100"));
    entry(0xB001, 4, 1, {2, 0, 0, 0});
    entry(0xB002, 7, 32, entriesAt);
    PutLe32(tiff, 0);
    // At this point tiff holds the 50 bytes up to the picture entries. The segment adds 2 bytes of
    // marker, 2 of length and 4 of "MPF" with its NUL around them, then the 32 entry bytes. The
    // result is 90 bytes in all.
    const size_t segmentLength = 4 + 4 + tiff.size() + 32;
    const size_t base = at + 4 + 4;  // the TIFF structure's first byte in the file
    // Offsets count from the TIFF header, and the appended picture starts at the file's size with
    // the segment inserted. With the header ending at 20 and a 1000-byte picture, base is 28 and
    // end is 1090, so the second entry's offset is 1062.
    const size_t end = jpeg.size() + segmentLength;
    // The picture itself (offset 0), then the one after the end.
    PutLe32(tiff, 0x20030000);
    PutLe32(tiff, (uint32_t)end);
    PutLe32(tiff, 0);
    PutLe32(tiff, 0);
    PutLe32(tiff, 0x00020002);
    PutLe32(tiff, (uint32_t)image.size());
    PutLe32(tiff, (uint32_t)(end - base));
    PutLe32(tiff, 0);
    // Each 16-byte entry holds the attributes, the size, the offset and two 16-bit dependent
    // numbers. The first picture's offset is 0 and its size runs to end.
    Bytes out = JpegWithSegments(jpeg, JpegSegment(0xE2, "MPF", tiff));
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

Bytes XmpSegment(const std::string& packet)
{
    return JpegSegment(0xE1, "http://ns.adobe.com/xap/1.0/", Text(packet));
}

Bytes XmpExtensionSegments(const std::string& guid, const std::string& text, size_t part)
{
    Bytes segments;
    // Each step takes at most `part` bytes, and the last piece may be shorter. Every segment
    // repeats the GUID and the full length, so a reader can reassemble the pieces by offset. Empty
    // text gives no segments.
    for (size_t offset = 0; offset < text.size(); offset += part) {
        Bytes payload = Text(guid);
        PutBe32(payload, (uint32_t)text.size());
        PutBe32(payload, (uint32_t)offset);
        const std::string piece = text.substr(offset, part);
        payload.insert(payload.end(), piece.begin(), piece.end());
        const Bytes segment = JpegSegment(0xE1, "http://ns.adobe.com/xmp/extension/", payload);
        segments.insert(segments.end(), segment.begin(), segment.end());
    }
    return segments;
}

std::string XmpPacketWith(const std::string& attributes, const std::string& elements)
{
    // `attributes` lands inside the rdf:Description start tag, so it must begin with a space.
    // `elements` goes between that tag and its end.
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" "
           "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\" "
           "xmlns:GImage=\"http://ns.google.com/photos/1.0/image/\"" +
           attributes + ">" + elements + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

Bytes EveryKindJpeg(const Bytes& picture, const Bytes& exif)
{
    using namespace EveryKind;
    const std::string packet =
        XmpPacketWith(" tiff:ImageWidth=\"" + std::to_string(kWidth) + "\" tiff:ImageLength=\"" +
                          std::to_string(kHeight) + "\" xmpNote:HasExtendedXMP=\"" + kGuid + "\"",
                      "<dc:subject><rdf:Bag><rdf:li>kept</rdf:li></rdf:Bag></dc:subject>");
    const std::string second = XmpPacketWith("", "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + kSecondTitle +
                                                     "</rdf:li></rdf:Alt></dc:title>");
    // This is an IPTC dataset 2:120: 0x1C, record 2, dataset 120, then a big-endian length and the
    // caption.
    Bytes iptc = {0x1C, 2, 120};
    PutBe16(iptc, (unsigned)kCaption.size());
    iptc.insert(iptc.end(), kCaption.begin(), kCaption.end());
    const Bytes resources =
        Cat({PhotoshopResource(1028, iptc), PhotoshopResource(1034, {1}), PhotoshopResource(1036, Bytes(40, 0x77)),
             PhotoshopResource(4000, Text("plug-in data"))});
    // "ICC_PROFILE" and its NUL are followed by chunk 1 of 1.
    Bytes icc = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
    const Bytes profile = MakeIccProfile(400);
    icc.insert(icc.end(), profile.begin(), profile.end());
    Bytes jfxx = Text("JFXX");
    // Extension code 0x13 marks a thumbnail of three bytes per pixel, so 2 x 2 pixels take the 12
    // bytes that follow.
    jfxx.insert(jfxx.end(), {0, 0x13, 2, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const Bytes segments = Cat(
        {JpegSegment(0xE0, jfxx), exif, XmpSegment(packet), XmpExtensionSegments(kGuid, kExtension, 200),
         XmpSegment(second), JpegSegment(0xE2, icc), JpegSegment(0xE2, "FPXR", Bytes(30, 0x46)),
         JpegSegment(0xEC, Cat({Text("Ducky"), DuckyRecord(1, {0, 0, 0, 80}), DuckyRecord(2, DuckyText(kWebComment)),
                                DuckyRecord(3, DuckyText(kWebCopyright)), Bytes{0, 0}})),
         JpegSegment(0xEC, Text(kCameraText)), JpegSegment(0xED, "Photoshop 3.0", resources),
         JpegSegment(0xEE, Cat({Text("Adobe"), Bytes{0, 100, 0, 0, 0, 0, 1}})), JpegSegment(0xFE, Text(kComment)),
         JpegSegment(0xE6, Text("GoPro\0GPMF data"))});
    // The index is put in after the other segments, so it sits first after the JFIF header. The
    // picture itself is stored after the end as the listed preview.
    return JpegWithMultiPicture(JpegWithSegments(picture, segments), picture);
}
