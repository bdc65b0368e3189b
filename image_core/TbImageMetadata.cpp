// TbImageMetadata.cpp - the checks of the ICC profile, the IPTC datasets and the XMP packet, and their JPEG
// segments: the profile cut into numbered APP2 chunks and joined again, the IPTC datasets wrapped in Photoshop
// image resources, the XMP packet behind its namespace. Every length is checked before it is used.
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

// The payload opens with the text and its NUL.
bool StartsWith(const std::vector<BYTE>& payload, const char* text)
{
    const size_t length = strlen(text) + 1;
    return payload.size() >= length && memcmp(payload.data(), text, length) == 0;
}

std::vector<BYTE> WithTag(const char* tag, const BYTE* data, size_t size)
{
    std::vector<BYTE> payload(tag, tag + strlen(tag) + 1);
    payload.insert(payload.end(), data, data + size);
    return payload;
}

// The chunks' data joined by their numbers: every chunk of 1..count exactly once, all saying the same count.
std::vector<BYTE> JoinIccChunks(const std::vector<const std::vector<BYTE>*>& chunks)
{
    if (chunks.empty()) return {};
    const size_t count = (*chunks[0])[13];
    if (count == 0 || chunks.size() != count) return {};
    std::vector<const std::vector<BYTE>*> byNumber(count, nullptr);
    for (const std::vector<BYTE>* chunk : chunks) {
        const size_t number = (*chunk)[12];
        if ((*chunk)[13] != count || number < 1 || number > count || byNumber[number - 1]) return {};
        byNumber[number - 1] = chunk;
    }
    std::vector<BYTE> profile;
    for (const std::vector<BYTE>* chunk : byNumber)
        profile.insert(profile.end(), chunk->begin() + kIccHeader, chunk->end());
    return profile;
}

}  // namespace

bool TbIsRgbIccProfile(const BYTE* data, size_t size)
{
    const size_t kHeader = 128;
    if (!data || size < kHeader + 4 || BigEndian32(data) != size) return false;
    if (memcmp(data + 36, "acsp", 4) != 0 || memcmp(data + 16, "RGB ", 4) != 0) return false;
    const unsigned long long tags = BigEndian32(data + kHeader);
    return tags <= (size - kHeader - 4) / 12;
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

bool TbIsXmpPacket(const std::string& packet)
{
    return !packet.empty() && packet.find('\0') == std::string::npos &&
           packet.find("http://www.w3.org/1999/02/22-rdf-syntax-ns#") != std::string::npos;
}

void TbKeepUsableMetadata(stuTbImageMetadata& metadata)
{
    if (!TbIsRgbIccProfile(metadata.icc.data(), metadata.icc.size())) metadata.icc.clear();
    metadata.iptc.resize(TbIptcLength(metadata.iptc.data(), metadata.iptc.size()));
    // Writers often end a packet with NUL bytes; the packet itself holds none.
    const size_t end = metadata.xmp.find_last_not_of('\0');
    metadata.xmp.resize(end == std::string::npos ? 0 : end + 1);
    if (!TbIsXmpPacket(metadata.xmp)) metadata.xmp.clear();
}

std::vector<BYTE> TbIptcFromPhotoshop(const BYTE* resources, size_t size)
{
    // A resource takes at least 12 bytes: "8BIM", its id, a name of two bytes at the least, its length.
    size_t p = 0;
    while (resources && size - p >= 12 && memcmp(resources + p, "8BIM", 4) == 0) {
        const WORD id = (WORD)(resources[p + 4] << 8 | resources[p + 5]);
        p += 6;
        // A Pascal name (its length byte and its characters) padded to an even length.
        const size_t name = ((size_t)resources[p] + 2) & ~(size_t)1;
        if (name > size - p || size - p - name < 4) break;
        p += name;
        const size_t length = BigEndian32(resources + p);
        p += 4;
        if (length > size - p) break;
        if (id == kIptcResource) return std::vector<BYTE>(resources + p, resources + p + length);
        p += std::min(length + (length & 1), size - p);
    }
    return {};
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

    if (!metadata.iptc.empty()) {
        // One resource holds the datasets: "8BIM", its id, an empty name, its length, the data padded to even.
        std::vector<BYTE> resources = {'8', 'B', 'I', 'M', kIptcResource >> 8, kIptcResource & 0xFF, 0, 0};
        PutBigEndian32(resources, (DWORD)metadata.iptc.size());
        resources.insert(resources.end(), metadata.iptc.begin(), metadata.iptc.end());
        if (resources.size() & 1) resources.push_back(0);
        const size_t piece = kTbJpegMaxPayload - sizeof kPhotoshopTag;
        for (size_t from = 0; from < resources.size(); from += piece)
            segments.push_back(
                {kApp13, WithTag(kPhotoshopTag, resources.data() + from, std::min(piece, resources.size() - from))});
    }
    return segments;
}

void TbMetadataFromJpegSegments(const std::vector<stuTbJpegSegment>& segments, stuTbImageMetadata& metadata)
{
    metadata.Clear();
    std::vector<const std::vector<BYTE>*> iccChunks;
    std::vector<BYTE> resources;
    bool haveXmp = false;
    for (const stuTbJpegSegment& segment : segments) {
        const std::vector<BYTE>& payload = segment.payload;
        if (segment.marker == kApp1 && !haveXmp && StartsWith(payload, kXmpTag)) {
            metadata.xmp.assign(payload.begin() + sizeof kXmpTag, payload.end());
            haveXmp = true;
        } else if (segment.marker == kApp2 && StartsWith(payload, kIccTag) && payload.size() >= kIccHeader) {
            iccChunks.push_back(&payload);
        } else if (segment.marker == kApp13 && StartsWith(payload, kPhotoshopTag)) {
            resources.insert(resources.end(), payload.begin() + sizeof kPhotoshopTag, payload.end());
        }
    }
    metadata.icc = JoinIccChunks(iccChunks);
    metadata.iptc = TbIptcFromPhotoshop(resources.data(), resources.size());
    TbKeepUsableMetadata(metadata);
}
