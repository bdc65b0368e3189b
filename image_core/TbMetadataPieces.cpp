// TbMetadataPieces.cpp - the readers' account of a file's metadata: each JPEG segment told by its header, the
// Photoshop resources one by one, an extended XMP joined from its segments, the data after a JPEG's picture
// measured against its multi-picture index, and the photograph's blocks chosen among the places that hold them.
// Every offset and length is checked against the bytes it points into before it is used.
#include "TbImageMetadata.h"
#include "TbJpegMarkers.h"
#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Segment headers, each with its NUL where the header has one.
const char kJfifTag[] = "JFIF";
const char kJfxxTag[] = "JFXX";
const char kExifTag[] = "Exif\0";  // "Exif" and two zero bytes
const char kXmpTag[] = "http://ns.adobe.com/xap/1.0/";
const char kXmpExtensionTag[] = "http://ns.adobe.com/xmp/extension/";
const char kIccTag[] = "ICC_PROFILE";
const char kMpfTag[] = "MPF";
const char kFlashPixTag[] = "FPXR";
const char kPhotoshopTag[] = "Photoshop 3.0";
const char kDuckyTag[] = "Ducky";                 // no NUL: the records follow
const char kPictureInfoTag[] = "[picture info]";  // the text cameras write their picture information in
const size_t kIccHeader = 14;                     // the tag, the chunk's number and the chunk count
const size_t kXmpExtensionHeader = 35 + 40;       // the tag, the GUID (32 hexadecimal digits), full length, offset
const int kApp0 = 0xE0, kApp1 = 0xE1, kApp2 = 0xE2, kApp12 = 0xEC, kApp13 = 0xED, kApp14 = 0xEE, kCom = 0xFE;
const WORD kIptcResource = 1028, kIccResource = 1039, kExifResource = 1058, kExif3Resource = 1059, kXmpResource = 1060;
// The IFD0 tags of an EXIF block (TIFF-structured) that hold the blocks, as in a TIFF file.
const WORD kXmpEntry = 700, kIptcEntry = 33723, kIccEntry = 34675;
const WORD kMpEntryTag = 0xB002;         // the multi-picture index's table of pictures, 16 bytes each
const size_t kMaxResourcePieces = 4096;  // no writer stores more resources; the rest of a block is one piece

const WORD kDuckyQuality = 1;  // a web-save segment's record of the quality (the others are texts)

DWORD BigEndian32(const BYTE* p)
{
    return (DWORD)p[0] << 24 | (DWORD)p[1] << 16 | (DWORD)p[2] << 8 | p[3];
}

WORD BigEndian16(const BYTE* p)
{
    return (WORD)(p[0] << 8 | p[1]);
}

// A place of a block that holds nothing: no byte but zeros, and in a packet's place white space too.
bool HoldsNothing(const BYTE* bytes, size_t size, bool packet)
{
    return std::all_of(bytes, bytes + size, [packet](BYTE b) {
        return b == 0 || (packet && (b == ' ' || b == '\t' || b == '\r' || b == '\n'));
    });
}

// The payload opens with the text and its NUL.
bool StartsWith(const std::vector<BYTE>& payload, const char* text)
{
    const size_t length = strlen(text) + 1;
    return payload.size() >= length && memcmp(payload.data(), text, length) == 0;
}

bool OpensWithText(const std::vector<BYTE>& payload, const char* text)
{
    const size_t length = strlen(text);
    return payload.size() >= length && memcmp(payload.data(), text, length) == 0;
}

// Text a camera writes: printable characters and line breaks, NUL bytes only at its end.
bool IsText(const std::vector<BYTE>& payload)
{
    size_t end = payload.size();
    while (end > 0 && payload[end - 1] == 0) end--;
    if (end == 0) return false;
    return std::all_of(payload.begin(), payload.begin() + (std::ptrdiff_t)end,
                       [](BYTE c) { return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n'; });
}

// What a segment calls itself: the printable characters it opens with, at most 32.
std::string SegmentLabel(const std::vector<BYTE>& payload)
{
    std::string label;
    for (size_t i = 0; i < payload.size() && i < 32 && payload[i] >= 0x20 && payload[i] < 0x7F; i++)
        label += (char)payload[i];
    return label;
}

TbPieceKind KindOfSegment(const stuTbJpegSegment& segment)
{
    const std::vector<BYTE>& p = segment.payload;
    switch (segment.marker) {
    case kApp0:
        if (StartsWith(p, kJfifTag)) return TbPieceJfif;
        if (StartsWith(p, kJfxxTag)) return TbPieceJfifThumbnail;
        break;
    case kApp1:
        if (p.size() >= sizeof kExifTag && memcmp(p.data(), kExifTag, sizeof kExifTag) == 0) return TbPieceExif;
        if (StartsWith(p, kXmpTag)) return TbPieceXmp;
        if (StartsWith(p, kXmpExtensionTag)) return TbPieceXmpExtension;
        break;
    case kApp2:
        if (StartsWith(p, kIccTag)) return TbPieceIcc;
        if (StartsWith(p, kMpfTag)) return TbPieceMultiPictureIndex;
        if (StartsWith(p, kFlashPixTag)) return TbPieceFlashPix;
        break;
    case kApp12:  // a camera's text is known by its header, whatever bytes it holds; without one, as text
        if (OpensWithText(p, kDuckyTag)) return TbPieceDucky;
        if (OpensWithText(p, kPictureInfoTag) || IsText(p)) return TbPieceCameraText;
        break;
    case kApp13:
        if (StartsWith(p, kPhotoshopTag)) return TbPiecePhotoshopResource;
        break;
    case kApp14:
        if (OpensWithText(p, "Adobe")) return TbPieceAdobe;
        break;
    case kCom: return TbPieceComment;
    }
    return TbPieceUnknown;
}

// The pieces of a web-save segment: "Ducky", then records of a 2-byte tag, a 2-byte length and that many bytes
// (big-endian), ended by tag 0. Its quality (tag 1) tells how the old file was coded; its other records (the
// comment, 2, and the copyright, 3) describe the photograph and are a piece of their own, whose bytes are the
// segment a save writes of them: the header, those records as stored, the end. The quality's piece stands for the
// segment unless it holds texts alone. A record that runs past the segment's end makes the segment one damaged
// piece, which no list declares.
void WebSavePieces(const stuTbJpegSegment& segment, std::vector<stuTbMetadataPiece>& pieces)
{
    const std::vector<BYTE>& p = segment.payload;
    const size_t header = sizeof kDuckyTag - 1;
    std::vector<BYTE> texts(p.begin(), p.begin() + header);
    bool quality = false, damaged = false;
    size_t at = header;
    while (p.size() - at >= 2 && BigEndian16(p.data() + at) != 0) {
        if (p.size() - at < 4 || BigEndian16(p.data() + at + 2) > p.size() - at - 4) {
            damaged = true;
            break;
        }
        const size_t record = 4 + (size_t)BigEndian16(p.data() + at + 2);
        if (BigEndian16(p.data() + at) == kDuckyQuality) quality = true;
        else texts.insert(texts.end(), p.begin() + (std::ptrdiff_t)at, p.begin() + (std::ptrdiff_t)(at + record));
        at += record;
    }
    stuTbMetadataPiece ducky{TbPieceDucky};
    ducky.marker = segment.marker;
    ducky.size = p.size() + 4;
    ducky.damaged = damaged;
    if (damaged) ducky.label = SegmentLabel(p);
    const size_t textBytes = damaged ? 0 : texts.size() - header;
    if (textBytes == 0 || quality) {
        ducky.size -= textBytes;
        pieces.push_back(ducky);
    }
    if (textBytes == 0) return;
    stuTbMetadataPiece web{TbPieceWebSaveText};
    web.marker = segment.marker;
    web.size = quality ? textBytes : ducky.size;
    texts.insert(texts.end(), {0, 0});
    web.bytes = std::move(texts);
    pieces.push_back(std::move(web));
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

// A number of `bytes` bytes at `at` in a TIFF structure of either byte order.
unsigned long long TiffNumber(const BYTE* data, size_t at, size_t bytes, bool little)
{
    unsigned long long value = 0;
    for (size_t i = 0; i < bytes; i++) value = value << 8 | data[at + (little ? bytes - 1 - i : i)];
    return value;
}

// The bytes of the IFD0 entry with that tag in a TIFF-structured block (an EXIF block), as the block stores them
// whatever their type: IPTC datasets typed LONG are no numbers to turn round. False when the block has no such
// entry or its value does not lie within the block.
bool Ifd0Value(const BYTE* block, size_t size, WORD tag, std::vector<BYTE>& value)
{
    if (!block || size < 8) return false;
    const bool little = block[0] == 'I' && block[1] == 'I';
    if (!little && !(block[0] == 'M' && block[1] == 'M')) return false;
    const unsigned long long ifd = TiffNumber(block, 4, 4, little);
    if (TiffNumber(block, 2, 2, little) != 42 || ifd > size - 2) return false;
    const unsigned long long entries = std::min(TiffNumber(block, (size_t)ifd, 2, little), (size - ifd - 2) / 12);
    for (unsigned long long i = 0; i < entries; i++) {
        const size_t entry = (size_t)(ifd + 2 + 12 * i);
        if (TiffNumber(block, entry, 2, little) != tag) continue;
        static const BYTE kTypeSize[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
        const unsigned long long type = TiffNumber(block, entry + 2, 2, little);
        const unsigned long long length =
            TiffNumber(block, entry + 4, 4, little) * (type < sizeof kTypeSize ? kTypeSize[type] : 0);
        const unsigned long long at = length <= 4 ? entry + 8 : TiffNumber(block, entry + 8, 4, little);
        if (at > size || length > size - at) return false;
        value.assign(block + at, block + at + length);
        return true;
    }
    return false;
}

// The pieces of one extended XMP, joined from its segments (which carry its GUID, its full length and each
// part's offset in it). Its bytes are the whole extension when the parts tile it exactly, else it is damaged.
void JoinXmpExtension(stuTbMetadataPiece& piece)
{
    struct stuPart
    {
        unsigned long long offset;
        const stuTbJpegSegment* segment;
    };
    std::vector<stuPart> parts;
    unsigned long long full = 0;
    for (const stuTbJpegSegment& segment : piece.segments) {
        const std::vector<BYTE>& p = segment.payload;
        const DWORD length = BigEndian32(p.data() + 67), offset = BigEndian32(p.data() + 71);
        if (!parts.empty() && length != full) piece.damaged = true;
        full = length;
        parts.push_back({offset, &segment});
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const stuPart& a, const stuPart& b) { return a.offset < b.offset; });
    unsigned long long next = 0;
    for (const stuPart& part : parts) {
        const size_t length = part.segment->payload.size() - kXmpExtensionHeader;
        if (part.offset != next || length > full - next) piece.damaged = true;
        if (!piece.damaged) next += length;
    }
    if (next != full) piece.damaged = true;
    for (const stuPart& part : parts)
        piece.bytes.insert(piece.bytes.end(), part.segment->payload.begin() + (std::ptrdiff_t)kXmpExtensionHeader,
                           part.segment->payload.end());
}

// The extension a segment belongs to, by its GUID (`extensions`: the pieces of those met so far), made when it is
// the first of them.
stuTbMetadataPiece& ExtensionPiece(std::vector<stuTbMetadataPiece>& pieces, std::map<std::string, size_t>& extensions,
                                   const std::string& guid)
{
    const auto known = extensions.find(guid);
    if (known != extensions.end()) return pieces[known->second];
    stuTbMetadataPiece piece{TbPieceXmpExtension};
    piece.marker = kApp1;
    piece.label = guid;
    extensions[guid] = pieces.size();
    pieces.push_back(std::move(piece));
    return pieces.back();
}

// A block candidate: the piece it stands in and what it holds as that block.
struct stuCandidate
{
    size_t piece;
    std::vector<BYTE> block;
    bool whole;
};

// The photograph's block from its candidates, in the order readers prefer them: the first whole one, else the
// first that holds anything. Its pieces become the sources, the others are copies (the same, or not).
std::vector<BYTE> ChooseBlock(std::vector<stuTbMetadataPiece>& pieces, const std::vector<stuCandidate>& candidates)
{
    const stuCandidate* chosen = nullptr;
    for (const stuCandidate& c : candidates)
        if (c.whole && !c.block.empty()) {
            chosen = &c;
            break;
        }
    if (!chosen)
        for (const stuCandidate& c : candidates)
            if (!c.block.empty()) {
                chosen = &c;
                break;
            }
    for (const stuCandidate& c : candidates) {
        stuTbMetadataPiece& piece = pieces[c.piece];
        piece.source = chosen && c.piece == chosen->piece;
        piece.sameAsBlock = !piece.source && chosen && c.block == chosen->block;
    }
    return chosen ? chosen->block : std::vector<BYTE>();
}

// A place that holds nothing is no candidate of its block, and not damaged either.
stuCandidate IptcCandidate(std::vector<stuTbMetadataPiece>& pieces, size_t index)
{
    stuTbMetadataPiece& piece = pieces[index];
    if (piece.empty) return {index, {}, false};
    bool damaged = false;
    stuCandidate c{index, TbIptcBlock(piece.bytes.data(), piece.bytes.size(), &damaged), false};
    piece.damaged = piece.damaged || damaged || c.block.empty();
    c.whole = !piece.damaged;
    return c;
}

stuCandidate IccCandidate(std::vector<stuTbMetadataPiece>& pieces, size_t index)
{
    stuTbMetadataPiece& piece = pieces[index];
    if (piece.empty) return {index, {}, false};
    piece.damaged = piece.damaged || !TbIsIccProfile(piece.bytes.data(), piece.bytes.size());
    const bool rgb = !piece.damaged && TbIsRgbIccProfile(piece.bytes.data(), piece.bytes.size());
    return {index, rgb ? piece.bytes : std::vector<BYTE>(), rgb};
}

stuCandidate XmpCandidate(std::vector<stuTbMetadataPiece>& pieces, size_t index)
{
    stuTbMetadataPiece& piece = pieces[index];
    if (piece.empty) return {index, {}, false};
    const std::string packet = TbXmpWithoutTrailingNuls(std::string(piece.bytes.begin(), piece.bytes.end()));
    piece.damaged = piece.damaged || !TbIsXmpPacket(packet);
    if (piece.damaged) return {index, {}, false};
    return {index, std::vector<BYTE>(packet.begin(), packet.end()), true};
}

// Adds a piece of a block's kind that holds `bytes` as its place stores them; its index.
size_t AddBlockPiece(std::vector<stuTbMetadataPiece>& pieces, TbPieceKind kind, int marker, std::vector<BYTE> bytes)
{
    stuTbMetadataPiece piece{kind};
    piece.marker = marker;
    piece.size = bytes.size();
    piece.empty = HoldsNothing(bytes.data(), bytes.size(), kind == TbPieceXmp);
    piece.bytes = std::move(bytes);
    pieces.push_back(std::move(piece));
    return pieces.size() - 1;
}

// The blocks chosen among the pieces read, in the order readers prefer the places that hold them (the given
// index lists, in order), then the IPTC datasets of the Photoshop resources added to the resources' candidates.
struct stuBlockPlaces
{
    std::vector<size_t> xmp, icc, iptc;
};

void ChooseBlocks(stuTbImageMetadata& metadata, const stuBlockPlaces& places)
{
    std::vector<stuTbMetadataPiece>& pieces = metadata.pieces;
    std::vector<stuCandidate> candidates;
    for (size_t i : places.xmp) candidates.push_back(XmpCandidate(pieces, i));
    const std::vector<BYTE> xmp = ChooseBlock(pieces, candidates);
    metadata.xmp.assign(xmp.begin(), xmp.end());
    candidates.clear();
    for (size_t i : places.icc) candidates.push_back(IccCandidate(pieces, i));
    metadata.icc = ChooseBlock(pieces, candidates);
    candidates.clear();
    for (size_t i : places.iptc) candidates.push_back(IptcCandidate(pieces, i));
    metadata.iptc = ChooseBlock(pieces, candidates);
    // A source's bytes are the block's: they are not kept twice.
    for (stuTbMetadataPiece& piece : pieces)
        if (piece.source && (piece.kind == TbPieceXmp || piece.kind == TbPieceIcc || piece.kind == TbPieceIptc))
            std::vector<BYTE>().swap(piece.bytes);
}

// The resources' pieces of the blocks' kinds, in resource order, added to the places of their blocks.
void AddResourcePlaces(const std::vector<stuTbMetadataPiece>& pieces, size_t from, stuBlockPlaces& places)
{
    for (size_t i = from; i < pieces.size(); i++) {
        if (pieces[i].kind == TbPieceXmp) places.xmp.push_back(i);
        else if (pieces[i].kind == TbPieceIcc) places.icc.push_back(i);
        else if (pieces[i].kind == TbPieceIptc) places.iptc.push_back(i);
    }
}

// The ranges of a JPEG file that its multi-picture index lists as its further pictures, sorted and merged. The
// index is a TIFF structure after "MPF" 00, its offsets counted from that structure's first byte.
std::vector<std::pair<size_t, size_t>> MultiPictureRanges(const stuTbJpegSegment& index, size_t fileSize)
{
    std::vector<std::pair<size_t, size_t>> ranges;
    const size_t skip = sizeof kMpfTag;
    if (index.payload.size() < skip + 8) return ranges;
    const BYTE* tiff = index.payload.data() + skip;
    const size_t size = index.payload.size() - skip;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if ((!little && !(tiff[0] == 'M' && tiff[1] == 'M')) || TiffNumber(tiff, 2, 2, little) != 42) return ranges;
    const unsigned long long ifd = TiffNumber(tiff, 4, 4, little);
    if (ifd > size - 2) return ranges;
    const unsigned long long entries = std::min(TiffNumber(tiff, (size_t)ifd, 2, little), (size - ifd - 2) / 12);
    const unsigned long long base = (unsigned long long)index.offset + skip;
    for (unsigned long long i = 0; i < entries; i++) {
        const size_t entry = (size_t)(ifd + 2 + 12 * i);
        if (TiffNumber(tiff, entry, 2, little) != kMpEntryTag) continue;
        const unsigned long long length = TiffNumber(tiff, entry + 4, 4, little);
        const unsigned long long at = length <= 4 ? entry + 8 : TiffNumber(tiff, entry + 8, 4, little);
        if (at > size || length > size - at) break;
        for (unsigned long long e = at; e + 16 <= at + length; e += 16) {
            const unsigned long long bytes = TiffNumber(tiff, (size_t)e + 4, 4, little);
            const unsigned long long offset = TiffNumber(tiff, (size_t)e + 8, 4, little);
            if (offset == 0 || bytes == 0 || base + offset >= fileSize) continue;  // 0: the file's own picture
            ranges.push_back(
                {(size_t)(base + offset), (size_t)std::min<unsigned long long>(base + offset + bytes, fileSize)});
        }
        break;
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<size_t, size_t>> merged;
    for (const auto& r : ranges) {
        if (!merged.empty() && r.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, r.second);
        else merged.push_back(r);
    }
    return merged;
}

// The pieces of the data after the picture: what the index lists, and the rest unless it is padding.
void TrailerPieces(const BYTE* file, size_t size, const stuTbJpegMarkers& markers,
                   std::vector<stuTbMetadataPiece>& pieces)
{
    if (markers.pictureEnd >= size) return;
    std::vector<std::pair<size_t, size_t>> listed;
    for (const stuTbJpegSegment& segment : markers.segments)
        if (segment.marker == kApp2 && StartsWith(segment.payload, kMpfTag)) {
            listed = MultiPictureRanges(segment, size);
            break;
        }
    unsigned long long inPictures = 0, other = 0;
    bool data = false;
    size_t p = markers.pictureEnd;
    auto rest = [&](size_t from, size_t to) {
        other += to - from;
        for (size_t i = from; i < to && !data; i++) data = file[i] != 0x00 && file[i] != 0xFF;
    };
    for (const auto& range : listed) {
        if (range.second <= p) continue;
        if (range.first > p) rest(p, range.first);
        inPictures += range.second - std::max(range.first, p);
        p = range.second;
    }
    if (p < size) rest(p, size);
    if (inPictures) {
        stuTbMetadataPiece piece{TbPieceMultiPictureImages};
        piece.size = inPictures;
        pieces.push_back(piece);
    }
    if (data) {
        stuTbMetadataPiece piece{TbPieceTrailer};
        piece.size = other;
        pieces.push_back(piece);
    }
}

}  // namespace

void TbResourcePieces(const BYTE* resources, size_t size, std::vector<stuTbMetadataPiece>& pieces)
{
    const size_t none = (size_t)-1;
    size_t start = 0, iptc = none;  // the one piece of every resource 1028, once it is made
    size_t count = 0;
    for (const stuTbImageResource& r : TbImageResources(resources, size)) {
        if (++count > kMaxResourcePieces) break;  // the rest is one piece, below
        const size_t end = std::min(r.offset + r.length + (r.length & 1), size);
        stuTbMetadataPiece piece{TbPiecePhotoshopResource};
        piece.id = r.id;
        piece.label.assign((const char*)resources + start, 4);
        piece.damaged = r.cut;
        piece.size = end - start;
        const bool holdsNothing = HoldsNothing(resources + r.offset, r.length, r.id == kXmpResource);
        if (r.photoshop && r.id == kIptcResource) {
            if (iptc == none) {
                iptc = pieces.size();
                piece.kind = TbPieceIptc;
                piece.empty = holdsNothing;
                pieces.push_back(std::move(piece));
            } else {
                pieces[iptc].size += end - start;
                pieces[iptc].empty = pieces[iptc].empty && holdsNothing;
            }
            start = end;
            continue;
        }
        if (r.photoshop && (r.id == kIccResource || r.id == kXmpResource || r.id == kExifResource)) {
            piece.kind = r.id == kIccResource ? TbPieceIcc : r.id == kXmpResource ? TbPieceXmp : TbPieceExif;
            piece.bytes.assign(resources + r.offset, resources + r.offset + r.length);
            piece.empty = holdsNothing;
        } else if (r.photoshop && r.id == kExif3Resource) {
            piece.kind = TbPieceExif;
        } else {
            piece.bytes.assign(resources + start, resources + end);
        }
        pieces.push_back(std::move(piece));
        start = end;
    }
    if (iptc != none) {
        bool damaged = false;
        pieces[iptc].bytes = TbIptcFromPhotoshop(resources, size, &damaged);
        pieces[iptc].damaged = pieces[iptc].damaged || damaged;
    }
    if (std::any_of(resources + start, resources + size, [](BYTE b) { return b != 0; })) {
        stuTbMetadataPiece piece{TbPiecePhotoshopResource};
        piece.damaged = true;
        piece.size = size - start;
        piece.bytes.assign(resources + start, resources + size);
        pieces.push_back(std::move(piece));
    }
}

void TbMetadataFromJpegSegments(const std::vector<stuTbJpegSegment>& segments, stuTbImageMetadata& metadata)
{
    metadata.Clear();
    std::vector<stuTbMetadataPiece>& pieces = metadata.pieces;
    stuBlockPlaces places;
    std::vector<const std::vector<BYTE>*> iccChunks;
    unsigned long long iccSize = 0;
    std::vector<BYTE> resources;
    const std::vector<BYTE>* exif = nullptr;
    std::map<std::string, size_t> extensions;  // by GUID: the extended XMPs met so far
    for (const stuTbJpegSegment& segment : segments) {
        const std::vector<BYTE>& payload = segment.payload;
        stuTbMetadataPiece piece{KindOfSegment(segment)};
        piece.marker = segment.marker;
        piece.size = payload.size() + 4;
        switch (piece.kind) {
        case TbPieceExif:
            piece.source = !exif;
            piece.sameAsBlock = exif && *exif == payload;
            if (!exif) exif = &payload;
            break;
        case TbPieceXmp:  // a segment that holds nothing is no packet: the next one may be the photograph's
            piece.bytes.assign(payload.begin() + sizeof kXmpTag, payload.end());
            piece.empty = HoldsNothing(piece.bytes.data(), piece.bytes.size(), true);
            if (piece.empty) std::vector<BYTE>().swap(piece.bytes);
            else if (!places.xmp.empty()) piece.kind = TbPieceXmpFurther;
            else places.xmp.push_back(pieces.size());
            break;
        case TbPieceXmpExtension:
            if (payload.size() < kXmpExtensionHeader) {
                piece.damaged = true;
                break;
            }
            ExtensionPiece(pieces, extensions, std::string((const char*)payload.data() + 35, 32))
                .segments.push_back(segment);
            continue;
        case TbPieceIcc:
            if (payload.size() >= kIccHeader) iccChunks.push_back(&payload);
            iccSize += piece.size;
            continue;
        case TbPiecePhotoshopResource:  // the resources of every APP13 "Photoshop 3.0" segment, joined
            resources.insert(resources.end(), payload.begin() + sizeof kPhotoshopTag, payload.end());
            continue;
        case TbPieceDucky: WebSavePieces(segment, pieces); continue;
        case TbPieceComment:
        case TbPieceCameraText: piece.bytes = payload; break;
        case TbPieceUnknown: piece.label = SegmentLabel(payload); break;
        default: break;
        }
        pieces.push_back(std::move(piece));
    }
    for (stuTbMetadataPiece& piece : pieces)
        if (piece.kind == TbPieceXmpExtension) {
            JoinXmpExtension(piece);
            for (const stuTbJpegSegment& segment : piece.segments) piece.size += segment.payload.size() + 4;
        }
    if (iccSize) {
        const size_t i = AddBlockPiece(pieces, TbPieceIcc, kApp2, JoinIccChunks(iccChunks));
        pieces[i].size = iccSize;
        pieces[i].damaged = pieces[i].bytes.empty();  // chunks that join to nothing hold no profile their headers
        pieces[i].empty = false;                      // say they hold: they are damaged
        places.icc.push_back(i);
    }
    const size_t firstResource = pieces.size();
    TbResourcePieces(resources.data(), resources.size(), pieces);
    for (size_t i = firstResource; i < pieces.size(); i++) pieces[i].marker = kApp13;
    stuBlockPlaces inResources;
    AddResourcePlaces(pieces, firstResource, inResources);
    // The APP13's IPTC rules; some writers put a block into the EXIF block's IFD0 as into a TIFF's, and the
    // Photoshop resources may hold the profile and the packet too. Without an APP1 EXIF block, the EXIF of the
    // resources (1058) is the photograph's.
    places.iptc = inResources.iptc;
    std::vector<BYTE> exifBlock;
    if (exif) {
        exifBlock.assign(exif->begin() + sizeof kExifTag, exif->end());
    } else {
        for (size_t i = firstResource; i < pieces.size(); i++)
            if (pieces[i].kind == TbPieceExif && pieces[i].id == kExifResource && !pieces[i].empty) {
                pieces[i].source = true;
                exifBlock = pieces[i].bytes;
                break;
            }
    }
    if (!exifBlock.empty()) {
        const BYTE* block = exifBlock.data();
        const size_t size = exifBlock.size();
        std::vector<BYTE> value;
        if (Ifd0Value(block, size, kXmpEntry, value))
            places.xmp.push_back(AddBlockPiece(pieces, TbPieceXmp, exif ? kApp1 : kApp13, value));
        if (Ifd0Value(block, size, kIccEntry, value))
            places.icc.push_back(AddBlockPiece(pieces, TbPieceIcc, exif ? kApp1 : kApp13, value));
        if (Ifd0Value(block, size, kIptcEntry, value))
            places.iptc.push_back(AddBlockPiece(pieces, TbPieceIptc, exif ? kApp1 : kApp13, value));
    }
    places.xmp.insert(places.xmp.end(), inResources.xmp.begin(), inResources.xmp.end());
    places.icc.insert(places.icc.end(), inResources.icc.begin(), inResources.icc.end());
    ChooseBlocks(metadata, places);
}

bool TbMetadataFromJpegFile(const BYTE* file, size_t size, stuTbImageMetadata& metadata)
{
    metadata.Clear();
    stuTbJpegMarkers markers;
    if (!TbReadJpegMarkers(file, size, markers) || !markers.scanned) return false;
    TbMetadataFromJpegSegments(markers.segments, metadata);
    if (markers.passed) {  // segments past the most the walk keeps: unknown all the same
        stuTbMetadataPiece piece{TbPieceUnknown};
        piece.marker = markers.firstPassed;
        piece.damaged = true;
        metadata.pieces.push_back(std::move(piece));
    }
    TrailerPieces(file, size, markers, metadata.pieces);
    return true;
}

void TbMetadataFromTiffTags(const std::vector<BYTE>* icc, const std::vector<BYTE>* iptc,
                            const std::vector<BYTE>* photoshop, const std::vector<BYTE>* xmp,
                            stuTbImageMetadata& metadata)
{
    metadata.Clear();
    std::vector<stuTbMetadataPiece>& pieces = metadata.pieces;
    stuBlockPlaces places;
    if (icc) places.icc.push_back(AddBlockPiece(pieces, TbPieceIcc, 0, *icc));
    if (iptc) places.iptc.push_back(AddBlockPiece(pieces, TbPieceIptc, 0, *iptc));
    if (xmp) places.xmp.push_back(AddBlockPiece(pieces, TbPieceXmp, 0, *xmp));
    if (photoshop) {
        const size_t firstResource = pieces.size();
        TbResourcePieces(photoshop->data(), photoshop->size(), pieces);
        AddResourcePlaces(pieces, firstResource, places);
    }
    ChooseBlocks(metadata, places);
}
