// SavedMetadata.cpp - the account of a save: the fate of every piece of the photograph's metadata, the blocks and
// segments that go into the saved file (the XMP packets brought up to date by SavedXmp.cpp and made to fit a
// JPEG's segment), the titles of what cannot go, and the blocks among the EXIF items of a TIFF.
#include "SavedMetadata.h"
#include "Exif.h"
#include "ExifItem.h"
#include "OldFileMetadata.h"
#include "SavedXmp.h"
#include "TbImage.h"
#include "TbUtil.h"
#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_set>

using namespace Tembra;

namespace {

// IFD0 tags of the blocks in a TIFF.
const WORD kBlockTags[] = {TiffTag::InterColorProfile, TiffTag::IptcNaa, TiffTag::Photoshop, TiffTag::XmlPacket};

const int kApp1 = 0xE1, kApp13 = 0xED, kCom = 0xFE;
const char kXmpTag[] = "http://ns.adobe.com/xap/1.0/";  // with its NUL: the header of a packet's segment

// Photoshop image resources that describe the photograph: its caption, copyright flag, URL, watermark flag and
// workflow URL. They go beside its IPTC.
const WORD kPhotographResources[] = {1008, 1034, 1035, 1040, 1051};

// XMP properties, by namespace, that hold pictures of the old pixels (an original image, a depth map and its
// confidence, thumbnails), and those that state the picture's size and orientation.
struct stuXmpProperties
{
    const char* uri;
    std::vector<const char*> names;
};
const stuXmpProperties kPictureProperties[] = {
    {"http://ns.google.com/photos/1.0/image/", {"Data"}},
    {"http://ns.google.com/photos/1.0/depthmap/", {"Data", "Confidence"}},
    {"http://ns.adobe.com/xap/1.0/g/img/", {"image"}},
};
const stuXmpProperties kPictureStateProperties[] = {
    {"http://ns.adobe.com/tiff/1.0/", {"ImageWidth", "ImageLength", "Orientation"}},
    {"http://ns.adobe.com/exif/1.0/", {"PixelXDimension", "PixelYDimension"}},
};

tagExifByteOrder OrderOf(const CExif& exif)
{
    return exif.GetByteOrder() == ExifOrderMM ? ExifOrderMM : ExifOrderII;
}

void PutBytes(CExif& exif, WORD tag, WORD type, const BYTE* data, size_t size)
{
    CExifItem item;
    if (size == 0 || (DWORD)size != size) return;  // an item's count holds 32 bits
    if (item.Set(ExifIfd0, tag, 0, type, (DWORD)size, data, OrderOf(exif))) exif.AddItem(item);
}

// The IPTC datasets as a TIFF's writers store them: LONGs, the bytes padded with zeros to a multiple of 4 (the
// EXIF library never turns this tag's bytes round, whatever the byte order).
void PutIptc(CExif& exif, const BYTE* data, size_t size)
{
    if (size == 0 || size > 0xFFFFFFFC) return;
    std::vector<BYTE> padded(data, data + size);
    padded.resize((size + 3) & ~(size_t)3, 0);
    CExifItem item;
    if (item.Set(ExifIfd0, TiffTag::IptcNaa, 0, ExifTypeLong, (DWORD)(padded.size() / 4), padded.data(), OrderOf(exif)))
        exif.AddItem(item);
}

bool IsXmlNameChar(char c)
{
    return std::isalnum((unsigned char)c) || c == '_' || c == '-' || c == '.';
}

// True when the text names one of the properties under a prefix it binds to their namespace. Each character is
// looked at a bounded number of times, however many prefixes a packet binds.
bool NamesProperty(const std::string& text, const stuXmpProperties& properties)
{
    // The prefixes the names are used under ("prefix:Name" followed by no name character).
    std::set<std::string> used;
    for (const char* name : properties.names) {
        const std::string local = std::string(":") + name;
        for (size_t use = text.find(local); use != std::string::npos; use = text.find(local, use + 1)) {
            const size_t end = use + local.size();
            if (end < text.size() && IsXmlNameChar(text[end])) continue;
            size_t begin = use;
            while (begin > 0 && IsXmlNameChar(text[begin - 1])) begin--;
            if (begin < use) used.insert(text.substr(begin, use - begin));
        }
    }
    if (used.empty()) return false;
    // The bindings xmlns:prefix="namespace", read once from first to last.
    const std::string binding = "xmlns:";
    const size_t n = text.size();
    for (size_t at = text.find(binding); at != std::string::npos; at = text.find(binding, at)) {
        size_t p = at + binding.size();
        while (p < n && IsXmlNameChar(text[p])) p++;
        const std::string prefix = text.substr(at + binding.size(), p - at - binding.size());
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) p++;
        if (p < n && text[p] == '=') p++;
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) p++;
        if (p >= n || (text[p] != '"' && text[p] != '\'')) {
            at = p;
            continue;
        }
        const size_t close = text.find(text[p], p + 1);
        if (close == std::string::npos) break;
        if (used.count(prefix) && text.compare(p + 1, close - p - 1, properties.uri) == 0) return true;
        at = close + 1;
    }
    return false;
}

// An extended XMP still describes the saved picture unless it holds pictures of the old pixels or states the
// picture's size or orientation (it goes as stored: its GUID is the digest of its bytes).
bool ExtensionDescribesSavedPicture(const stuTbMetadataPiece& extension)
{
    const std::string text = TbXmpText(std::string(extension.bytes.begin(), extension.bytes.end()));
    for (const stuXmpProperties& properties : kPictureProperties)
        if (NamesProperty(text, properties)) return false;
    for (const stuXmpProperties& properties : kPictureStateProperties)
        if (NamesProperty(text, properties)) return false;
    return true;
}

// A packet brought up to date with the picture; one the rewrite cannot read as stored, unless it may state an
// orientation the turned pixels no longer have (readers would turn the picture again): then false. In a JPEG it
// must fit one segment (giving up its padding if need be), or false.
bool SavedPacket(std::string& packet, const CTbImage& picture, BOOL reoriented, BOOL withoutExtension, bool jpeg)
{
    const std::string stored = packet;
    if (!DescribeSavedXmp(packet, picture, reoriented, withoutExtension)) {
        packet = stored;
        if (reoriented && TbXmpText(packet).find("Orientation") != std::string::npos) return false;
    }
    return !jpeg || TbFitXmpIntoJpeg(packet);
}

bool IsPhotographResource(const stuTbMetadataPiece& piece)
{
    return piece.label == "8BIM" && std::find(std::begin(kPhotographResources), std::end(kPhotographResources),
                                              piece.id) != std::end(kPhotographResources);
}

// The account of one save: each piece's fate, the blocks it carries and the titles of what it names.
class CMetadataAccount
{
public:
    CMetadataAccount(const stuTbImageMetadata& photo, const MetadataSave& save, const CTbImage& picture,
                     const MetadataTitles& titles)
        : m_photo(photo), m_save(save), m_picture(picture), m_titles(titles), m_jpeg(save.nFormat == TB_FORMAT_JPEG)
    {
    }

    void Settle(stuTbImageMetadata& blocks, std::vector<std::string>& named, std::vector<MetadataFate>& fates)
    {
        blocks.icc = m_photo.icc;
        blocks.iptc = m_photo.iptc;
        // The extensions decide whether the packet keeps its note of them.
        bool extensionsGo = m_jpeg;
        for (const stuTbMetadataPiece& piece : m_photo.pieces)
            if (piece.kind == TbPieceXmpExtension) extensionsGo = extensionsGo && ExtensionDescribesSavedPicture(piece);
        blocks.xmp = m_photo.xmp;
        m_xmpGoes = blocks.xmp.empty() ||
                    SavedPacket(blocks.xmp, m_picture, m_save.bReoriented, extensionsGo ? FALSE : TRUE, m_jpeg);
        if (!m_xmpGoes) {
            blocks.xmp.clear();
            _Name(named, m_titles.strXmp);
        }
        m_extensionsGo = extensionsGo && m_xmpGoes && !blocks.xmp.empty();
        for (const stuTbMetadataPiece& piece : m_photo.pieces) {
            const MetadataFate fate = _Fate(piece, blocks);
            if (fate == kFateNamed) _Name(named, _Title(piece));
            fates.push_back(fate);
        }
    }

private:
    MetadataFate _Fate(const stuTbMetadataPiece& piece, stuTbImageMetadata& blocks) const
    {
        if (piece.empty) return kFateEmpty;
        if (IsOldFilePiece(piece)) return kFateOldFile;
        switch (piece.kind) {
        case TbPieceJfif: return kFateRemade;
        case TbPieceExif:  // the first EXIF block, unless it could not be read, and its copies in the resources
            return !piece.damaged && (piece.source || piece.sameAsBlock || piece.marker == kApp13) ? kFateRemade
                                                                                                   : kFateNamed;
        case TbPieceXmp: return (piece.source || piece.sameAsBlock) && m_xmpGoes ? kFateCarried : kFateNamed;
        case TbPieceIcc:
        case TbPieceIptc: return piece.source || piece.sameAsBlock ? kFateCarried : kFateNamed;
        case TbPieceXmpFurther: {
            std::string packet = TbXmpWithoutTrailingNuls(std::string(piece.bytes.begin(), piece.bytes.end()));
            if (!m_jpeg || packet.empty() || !SavedPacket(packet, m_picture, m_save.bReoriented, FALSE, true))
                return kFateNamed;
            std::vector<BYTE> payload(kXmpTag, kXmpTag + sizeof kXmpTag);
            payload.insert(payload.end(), packet.begin(), packet.end());
            blocks.segments.push_back({kApp1, std::move(payload)});
            return kFateCarried;
        }
        case TbPieceXmpExtension:  // one shorter than its header kept no segment: it cannot be written
            if (!m_extensionsGo || piece.segments.empty()) return kFateNamed;
            blocks.segments.insert(blocks.segments.end(), piece.segments.begin(), piece.segments.end());
            return kFateCarried;
        case TbPiecePhotoshopResource:
            if (!IsPhotographResource(piece)) return kFateNamed;
            blocks.resources.insert(blocks.resources.end(), piece.bytes.begin(), piece.bytes.end());
            return kFateCarried;
        case TbPieceComment:
        case TbPieceCameraText:
        case TbPieceWebSaveText:  // a TIFF has no place for them; a JPEG writes no segment longer than its limit
            if (!m_jpeg || piece.bytes.size() > kTbJpegMaxPayload) return kFateNamed;
            blocks.segments.push_back({piece.marker, piece.bytes});
            return kFateCarried;
        default: return kFateNamed;  // data after the picture, a segment of a kind nobody declared
        }
    }

    std::string _Title(const stuTbMetadataPiece& piece) const
    {
        // A place of a block that holds other than the photograph's block is a copy of it.
        auto block = [&](const std::string& title, bool hasBlock) {
            return piece.source || !hasBlock ? title : FormatTypedText(m_titles.strCopy.c_str(), {title.c_str()});
        };
        switch (piece.kind) {
        case TbPieceExif: return block(m_titles.strExif, true);
        case TbPieceXmp: return block(m_titles.strXmp, !m_photo.xmp.empty());
        case TbPieceIcc: return block(m_titles.strProfile, !m_photo.icc.empty());
        case TbPieceIptc: return block(m_titles.strIptc, !m_photo.iptc.empty());
        case TbPieceXmpFurther: return m_titles.strXmpFurther;
        case TbPieceXmpExtension: return m_titles.strXmpExtension;
        case TbPiecePhotoshopResource: return m_titles.strResources;
        case TbPieceComment: return m_titles.strComment;
        case TbPieceCameraText: return m_titles.strCameraText;
        case TbPieceWebSaveText: return m_titles.strWebSaveText;
        case TbPieceTrailer: return m_titles.strTrailer;
        default: break;
        }
        if (piece.marker == kCom) return m_titles.strComment;  // comments past the most a file keeps
        std::string title = FormatTypedText(m_titles.strSegment.c_str(), {(long long)(piece.marker - 0xE0)});
        if (!piece.label.empty()) title += " \"" + piece.label + "\"";
        return title;
    }

    // Names a title once, however many pieces share it.
    void _Name(std::vector<std::string>& named, const std::string& title)
    {
        if (m_namedOnce.insert(title).second) named.push_back(title);
    }

    const stuTbImageMetadata& m_photo;
    const MetadataSave& m_save;
    const CTbImage& m_picture;
    const MetadataTitles& m_titles;
    const bool m_jpeg;
    bool m_xmpGoes = true;
    bool m_extensionsGo = false;
    std::unordered_set<std::string> m_namedOnce;
};

}  // namespace

stuTbImageMetadata SavedMetadata(const stuTbImageMetadata* photo, const MetadataSave& save, const CTbImage& picture,
                                 const MetadataTitles& titles, std::vector<std::string>* leftOut,
                                 std::vector<MetadataFate>* fates)
{
    stuTbImageMetadata blocks;
    if (fates) fates->clear();
    if (!photo) return blocks;
    std::vector<std::string> named;
    // What the file held is not known when its metadata could not be read: whatever of it the format would
    // carry (the profile at least) cannot go, and the user is told so.
    if (photo->unread && save.nFormat != TB_FORMAT_BMP) named.push_back(titles.strUnread);
    std::vector<MetadataFate> settled;
    // Without the EXIF choice the user chose what stays behind; a PNG or BMP carries what it is written with.
    if (!save.bWithExif || (save.nFormat != TB_FORMAT_JPEG && save.nFormat != TB_FORMAT_TIFF)) blocks.icc = photo->icc;
    else CMetadataAccount(*photo, save, picture, titles).Settle(blocks, named, settled);
    if (leftOut) {
        const std::unordered_set<std::string> already(leftOut->begin(), leftOut->end());
        for (const std::string& title : named)
            if (!already.count(title)) leftOut->push_back(title);
    }
    if (fates) fates->swap(settled);
    return blocks;
}

void PlaceMetadataInExif(CExif& exif, const stuTbImageMetadata& blocks, int format)
{
    for (WORD tag : kBlockTags)
        while (exif.DelItem(ExifIfd0, tag)) {
        }
    if (format == TB_FORMAT_TIFF) {
        PutBytes(exif, TiffTag::InterColorProfile, ExifTypeUndefined, blocks.icc.data(), blocks.icc.size());
        PutIptc(exif, blocks.iptc.data(), blocks.iptc.size());
        if (!blocks.resources.empty()) {
            const std::vector<BYTE> resources = TbPhotoshopResources(blocks);
            PutBytes(exif, TiffTag::Photoshop, ExifTypeByte, resources.data(), resources.size());
        }
        PutBytes(exif, TiffTag::XmlPacket, ExifTypeByte, (const BYTE*)blocks.xmp.data(), blocks.xmp.size());
    }
    exif.SortExifList();
}
