// TbImageMetadata.cpp - the checks of the ICC profile, the IPTC datasets and the XMP packet, the walk over
// Photoshop image resources, and the JPEG segments a save writes: the XMP packet behind its namespace, the profile
// cut into numbered APP2 chunks, the IPTC datasets and carried resources in APP13, the carried segments. (The
// readers' account of a file's pieces is TbMetadataPieces.cpp.) Every length is checked before it is used.
#include "TbImageMetadata.h"
#include <algorithm>
#include <cstring>

namespace {

const char kIccTag[] = "ICC_PROFILE";  // with its NUL: 12 bytes, then the chunk number and the chunk count
const size_t kIccHeader = 14;
const size_t kIccChunk = kTbJpegMaxPayload - kIccHeader;  // 65519
const int kIccMaxChunks = 255;
const char kXmpTag[] = "http://ns.adobe.com/xap/1.0/";  // with its NUL: 29 bytes
const char kPhotoshopTag[] = "Photoshop 3.0";           // with its NUL: 14 bytes
const WORD kIptcResource = 0x0404;
const int kApp1 = 0xE1, kApp2 = 0xE2, kApp13 = 0xED;

DWORD BigEndian32(const BYTE* p)
{
    return (DWORD)p[0] << 24 | (DWORD)p[1] << 16 | (DWORD)p[2] << 8 | p[3];
}

void PutBigEndian32(std::vector<BYTE>& out, DWORD value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((BYTE)(value >> shift));
}

std::vector<BYTE> WithTag(const char* tag, const BYTE* data, size_t size)
{
    std::vector<BYTE> payload(tag, tag + strlen(tag) + 1);
    payload.insert(payload.end(), data, data + size);
    return payload;
}

// How an XMP packet is encoded: the size of its code units (1 for UTF-8), their byte order, the length of its
// byte-order mark.
struct stuXmpEncoding
{
    size_t unit;
    bool bigEndian;
    size_t mark;
};

stuXmpEncoding XmpEncodingOf(const std::string& packet)
{
    const BYTE* b = (const BYTE*)packet.data();
    const size_t n = packet.size();
    if (n >= 4 && !b[0] && !b[1] && b[2] == 0xFE && b[3] == 0xFF) return {4, true, 4};
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && !b[2] && !b[3]) return {4, false, 4};
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) return {2, true, 2};
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) return {2, false, 2};
    if (n >= 4) {  // "<?xp" or leading white space: which of the first four bytes are zero tells the encoding
        const bool z0 = !b[0], z1 = !b[1], z2 = !b[2], z3 = !b[3];
        if (z0 && z1 && z2 && !z3) return {4, true, 0};
        if (!z0 && z1 && z2 && z3) return {4, false, 0};
        if (z0 && !z1 && z2 && !z3) return {2, true, 0};
        if (!z0 && z1 && !z2 && z3) return {2, false, 0};
    }
    return {1, false, 0};
}

DWORD CodeUnit(const BYTE* p, const stuXmpEncoding& e)
{
    DWORD value = 0;
    for (size_t i = 0; i < e.unit; i++) value = value << 8 | p[e.bigEndian ? i : e.unit - 1 - i];
    return value;
}

void AppendUtf8(std::string& out, DWORD c)
{
    if (c < 0x80) {
        out += (char)c;
    } else if (c < 0x800) {
        out += (char)(0xC0 | c >> 6);
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += (char)(0xE0 | c >> 12);
        out += (char)(0x80 | (c >> 6 & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    } else {
        out += (char)(0xF0 | c >> 18);
        out += (char)(0x80 | (c >> 12 & 0x3F));
        out += (char)(0x80 | (c >> 6 & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool TbIsIccProfile(const BYTE* data, size_t size)
{
    const size_t kHeader = 128;
    if (!data || size < kHeader + 4 || BigEndian32(data) != size || memcmp(data + 36, "acsp", 4) != 0) return false;
    const unsigned long long tags = BigEndian32(data + kHeader);
    return tags <= (size - kHeader - 4) / 12;
}

bool TbIsRgbIccProfile(const BYTE* data, size_t size)
{
    return TbIsIccProfile(data, size) && memcmp(data + 16, "RGB ", 4) == 0;
}

size_t TbIptcLength(const BYTE* data, size_t size)
{
    if (!data) return 0;
    size_t p = 0;
    while (p < size && data[p] == 0x1C) {
        if (size - p < 5) return 0;
        unsigned long long length = (unsigned long long)data[p + 3] << 8 | data[p + 4];
        size_t start = p + 5;
        if (length & 0x8000) {  // an extended dataset: the low bits count the length bytes that follow
            const size_t lengthBytes = (size_t)(length & 0x7FFF);
            if (lengthBytes < 1 || lengthBytes > 4 || lengthBytes > size - start) return 0;
            length = 0;
            for (size_t i = 0; i < lengthBytes; i++) length = length << 8 | data[start + i];
            start += lengthBytes;
        }
        if (length > size - start) return 0;
        p = start + (size_t)length;
    }
    for (size_t rest = p; rest < size; rest++)
        if (data[rest] != 0) return 0;
    return p;
}

std::vector<BYTE> TbIptcBlock(const BYTE* data, size_t size, bool* damaged)
{
    if (damaged) *damaged = false;
    if (!data || size == 0) return {};
    const size_t length = TbIptcLength(data, size);
    if (length > 0) return std::vector<BYTE>(data, data + length);
    if (data[0] != 0x1C) return {};
    if (damaged) *damaged = true;
    return std::vector<BYTE>(data, data + size);
}

std::string TbXmpText(const std::string& packet)
{
    const stuXmpEncoding e = XmpEncodingOf(packet);
    if (e.unit == 1) return packet;
    const DWORD kReplacement = 0xFFFD;
    std::string text;
    text.reserve(packet.size());
    const BYTE* units = (const BYTE*)packet.data();
    const size_t whole = packet.size() - (packet.size() - e.mark) % e.unit;  // the end of the last whole unit
    for (size_t i = e.mark; i < whole; i += e.unit) {
        DWORD c = CodeUnit(units + i, e);
        if (e.unit == 2 && c >= 0xD800 && c <= 0xDBFF) {  // a high surrogate, with the low one after it
            const DWORD low = whole - i > 2 ? CodeUnit(units + i + 2, e) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                c = kReplacement;
            }
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = kReplacement;
        }
        AppendUtf8(text, c);
    }
    if (whole < packet.size()) AppendUtf8(text, kReplacement);
    return text;
}

bool TbIsXmpPacket(const std::string& packet)
{
    if (packet.empty()) return false;
    const std::string text = TbXmpText(packet);
    return text.find("http://www.w3.org/1999/02/22-rdf-syntax-ns#") != std::string::npos;
}

bool TbFitXmpIntoJpeg(std::string& packet)
{
    const size_t room = kTbJpegMaxPayload - sizeof kXmpTag;
    if (packet.size() <= room) return true;
    // The trailer in the packet's own units, the last one at a unit's place; the white space units before it go.
    const stuXmpEncoding e = XmpEncodingOf(packet);
    const char kTrailer[] = "<?xpacket end=";
    std::string trailer;
    for (const char* c = kTrailer; *c; c++) {
        std::string unit(e.unit, '\0');
        unit[e.bigEndian ? e.unit - 1 : 0] = *c;
        trailer += unit;
    }
    size_t end = packet.rfind(trailer);
    while (end != std::string::npos && end > e.mark && (end - e.mark) % e.unit != 0)
        end = packet.rfind(trailer, end - 1);
    if (end == std::string::npos || end < e.mark) return false;
    size_t start = end;
    while (start - e.mark >= e.unit) {
        const DWORD c = CodeUnit((const BYTE*)packet.data() + start - e.unit, e);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
        start -= e.unit;
    }
    packet.erase(start, end - start);
    return packet.size() <= room;
}

std::string TbXmpWithoutTrailingNuls(const std::string& packet)
{
    // Whole zero code units go (a UTF-16 or UTF-32 character may end in a zero byte), and zero bytes short of a
    // unit before them. A NUL within the packet is its data.
    const size_t unit = XmpEncodingOf(packet).unit;
    size_t end = packet.size();
    while (end % unit != 0 && packet[end - 1] == '\0') end--;
    while (end >= unit && packet.compare(end - unit, unit, std::string(unit, '\0')) == 0) end -= unit;
    return packet.substr(0, end);
}

void TbKeepUsableMetadata(stuTbImageMetadata& metadata)
{
    if (!TbIsRgbIccProfile(metadata.icc.data(), metadata.icc.size())) metadata.icc.clear();
    metadata.iptc = TbIptcBlock(metadata.iptc.data(), metadata.iptc.size());
    metadata.xmp = TbXmpWithoutTrailingNuls(metadata.xmp);
    if (!TbIsXmpPacket(metadata.xmp)) metadata.xmp.clear();
}

std::vector<stuTbImageResource> TbImageResources(const BYTE* block, size_t size, bool* headerCut)
{
    std::vector<stuTbImageResource> list;
    if (headerCut) *headerCut = false;
    size_t p = 0;
    while (block && size - p >= 6) {
        const BYTE* signature = block + p;
        if (!std::all_of(signature, signature + 4, [](BYTE c) { return c >= 0x20 && c <= 0x7E; })) break;
        stuTbImageResource resource{};
        resource.photoshop = memcmp(signature, "8BIM", 4) == 0;
        resource.id = (WORD)(signature[4] << 8 | signature[5]);
        p += 6;
        // The name: its length byte and its characters, padded to an even length; then the data length.
        const size_t name = p < size ? ((size_t)block[p] + 2) & ~(size_t)1 : 1;
        if (name > size - p || size - p - name < 4) {
            if (headerCut) *headerCut = resource.photoshop;
            break;
        }
        p += name;
        const size_t length = BigEndian32(block + p);
        p += 4;
        resource.offset = p;
        resource.cut = length > size - p;
        resource.length = resource.cut ? size - p : length;
        list.push_back(resource);
        if (resource.cut) break;
        p += std::min(length + (length & 1), size - p);
    }
    return list;
}

std::vector<BYTE> TbIptcFromPhotoshop(const BYTE* resources, size_t size, bool* damaged)
{
    if (damaged) *damaged = false;
    std::vector<BYTE> iptc;
    for (const stuTbImageResource& r : TbImageResources(resources, size)) {
        if (!r.photoshop || r.id != kIptcResource) continue;
        bool broken = false;
        const std::vector<BYTE> datasets = TbIptcBlock(resources + r.offset, r.length, &broken);
        if (datasets.empty()) continue;
        if (damaged && (broken || r.cut)) *damaged = true;
        iptc.insert(iptc.end(), datasets.begin(), datasets.end());
    }
    return iptc;
}

std::vector<BYTE> TbPhotoshopResources(const stuTbImageMetadata& metadata)
{
    std::vector<BYTE> resources;
    if (!metadata.iptc.empty()) {
        // "8BIM", its id, an empty name, its length, the data padded to even.
        resources = {'8', 'B', 'I', 'M', kIptcResource >> 8, kIptcResource & 0xFF, 0, 0};
        PutBigEndian32(resources, (DWORD)metadata.iptc.size());
        resources.insert(resources.end(), metadata.iptc.begin(), metadata.iptc.end());
        if (resources.size() & 1) resources.push_back(0);
    }
    resources.insert(resources.end(), metadata.resources.begin(), metadata.resources.end());
    return resources;
}

std::vector<stuTbJpegSegment> TbJpegMetadataSegments(const stuTbImageMetadata& metadata)
{
    std::vector<stuTbJpegSegment> segments;
    if (!metadata.xmp.empty() && sizeof kXmpTag + metadata.xmp.size() <= kTbJpegMaxPayload)
        segments.push_back({kApp1, WithTag(kXmpTag, (const BYTE*)metadata.xmp.data(), metadata.xmp.size())});

    const size_t chunks = (metadata.icc.size() + kIccChunk - 1) / kIccChunk;
    if (chunks <= (size_t)kIccMaxChunks) {
        for (size_t i = 0; i < chunks; i++) {
            const size_t from = i * kIccChunk, length = std::min(kIccChunk, metadata.icc.size() - from);
            stuTbJpegSegment chunk{kApp2, WithTag(kIccTag, metadata.icc.data() + from, length)};
            chunk.payload.insert(chunk.payload.begin() + sizeof kIccTag, {(BYTE)(i + 1), (BYTE)chunks});
            segments.push_back(std::move(chunk));
        }
    }

    const std::vector<BYTE> resources = TbPhotoshopResources(metadata);
    const size_t piece = kTbJpegMaxPayload - sizeof kPhotoshopTag;
    for (size_t from = 0; from < resources.size(); from += piece)
        segments.push_back(
            {kApp13, WithTag(kPhotoshopTag, resources.data() + from, std::min(piece, resources.size() - from))});
    for (const stuTbJpegSegment& segment : metadata.segments)
        if (segment.payload.size() <= kTbJpegMaxPayload) segments.push_back({segment.marker, segment.payload});
    return segments;
}
