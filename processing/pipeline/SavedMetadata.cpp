// SavedMetadata.cpp - the blocks that go into a saved file, the XMP properties of size and orientation rewritten
// in place (as attributes or as elements, under whatever prefix the packet binds to their namespace), and the
// blocks among the EXIF items of a TIFF.
#include "SavedMetadata.h"
#include "Exif.h"
#include "ExifItem.h"
#include "TbImage.h"
#include "TbImageFile.h"
#include <cctype>
#include <vector>

using namespace Tembra;

namespace {

const char kTiffNamespace[] = "http://ns.adobe.com/tiff/1.0/";
const char kExifNamespace[] = "http://ns.adobe.com/exif/1.0/";
const char kSpace[] = " \t\r\n";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c)
{
    return std::isalnum((unsigned char)c) || c == '_' || c == '-' || c == '.' || c == ':' || (unsigned char)c >= 0x80;
}

// The prefixes the packet binds to the namespace (xmlns:prefix="uri", either quote).
std::vector<std::string> PrefixesOf(const std::string& packet, const char* uri)
{
    std::vector<std::string> prefixes;
    const std::string declaration = "xmlns:";
    for (size_t at = packet.find(declaration); at != std::string::npos; at = packet.find(declaration, at + 1)) {
        const size_t start = at + declaration.size();
        size_t end = start;
        while (end < packet.size() && IsNameChar(packet[end])) end++;
        size_t quote = packet.find_first_not_of(kSpace, end);
        if (end == start || quote == std::string::npos || packet[quote] != '=') continue;
        quote = packet.find_first_not_of(kSpace, quote + 1);
        if (quote == std::string::npos || (packet[quote] != '"' && packet[quote] != '\'')) continue;
        const size_t close = packet.find(packet[quote], quote + 1);
        if (close != std::string::npos && packet.compare(quote + 1, close - quote - 1, uri) == 0)
            prefixes.push_back(packet.substr(start, end - start));
    }
    return prefixes;
}

// Every occurrence of the property (prefix:name) as an attribute or an element gets the value; an element with
// markup inside is taken out. False when an occurrence does not end where XML says it must.
bool SetProperty(std::string& packet, const std::string& property, const std::string& value)
{
    size_t at = packet.find(property);
    while (at != std::string::npos) {
        const size_t after = at + property.size();
        const char before = at > 0 ? packet[at - 1] : '/';
        if ((after < packet.size() && IsNameChar(packet[after])) || (before != '<' && !IsSpace(before))) {
            at = packet.find(property, after);  // part of another name, a closing tag, or text
            continue;
        }
        if (before == '<') {
            const size_t tagEnd = packet.find('>', after);
            if (tagEnd == std::string::npos) return false;
            if (packet[tagEnd - 1] == '/') {  // an empty element says nothing true any more
                packet.erase(at - 1, tagEnd + 1 - (at - 1));
                at = packet.find(property, at - 1);
                continue;
            }
            const std::string closing = "</" + property + ">";
            const size_t close = packet.find(closing, tagEnd + 1);
            if (close == std::string::npos) return false;
            if (packet.find('<', tagEnd + 1) < close) {
                packet.erase(at - 1, close + closing.size() - (at - 1));
                at = packet.find(property, at - 1);
                continue;
            }
            packet.replace(tagEnd + 1, close - tagEnd - 1, value);
            at = packet.find(property, tagEnd + 1 + value.size() + closing.size());
            continue;
        }
        // An attribute: name, "=", the value in quotes.
        size_t quote = packet.find_first_not_of(kSpace, after);
        if (quote == std::string::npos || packet[quote] != '=') return false;
        quote = packet.find_first_not_of(kSpace, quote + 1);
        if (quote == std::string::npos || (packet[quote] != '"' && packet[quote] != '\'')) return false;
        const size_t close = packet.find(packet[quote], quote + 1);
        if (close == std::string::npos) return false;
        packet.replace(quote + 1, close - quote - 1, value);
        at = packet.find(property, quote + 2 + value.size());
    }
    return true;
}

// IFD0 tags of the blocks in a TIFF. The IPTC tag of a set read from a TIFF stays for a TIFF: the EXIF library
// read it as the file stored it.
const WORD kBlockTags[] = {TiffTag::InterColorProfile, TiffTag::Photoshop, TiffTag::XmlPacket};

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

}  // namespace

stuTbImageMetadata SavedMetadata(const stuTbImageMetadata* photo, BOOL withExif, const CTbImage& picture,
                                 BOOL reoriented)
{
    stuTbImageMetadata blocks;
    if (!photo) return blocks;
    blocks.icc = photo->icc;
    if (!withExif) return blocks;
    blocks.iptc = photo->iptc;
    blocks.xmp = photo->xmp;
    if (!blocks.xmp.empty() && !DescribeSavedXmp(blocks.xmp, picture, reoriented)) blocks.xmp.clear();
    return blocks;
}

BOOL DescribeSavedXmp(std::string& packet, const CTbImage& picture, BOOL reoriented)
{
    const std::string width = std::to_string(picture.GetWidth()), height = std::to_string(picture.GetHeight());
    const struct
    {
        const char* uri;
        const char* name;
        std::string value;  // empty: the property stays as it is
    } properties[] = {
        {kTiffNamespace, "ImageWidth", width},
        {kTiffNamespace, "ImageLength", height},
        {kTiffNamespace, "Orientation", reoriented ? "1" : ""},
        {kExifNamespace, "PixelXDimension", width},
        {kExifNamespace, "PixelYDimension", height},
    };
    for (const auto& p : properties) {
        if (p.value.empty()) continue;
        for (const std::string& prefix : PrefixesOf(packet, p.uri))
            if (!SetProperty(packet, prefix + ":" + p.name, p.value)) return FALSE;
    }
    return TRUE;
}

void PlaceMetadataInExif(CExif& exif, const stuTbImageMetadata& blocks, int format)
{
    for (WORD tag : kBlockTags)
        while (exif.DelItem(ExifIfd0, tag)) {
        }
    // A TIFF's IPTC: when the photograph's datasets go, the set's own item in their place if it has one (read as
    // the opened file stored it); either as LONGs.
    std::vector<BYTE> iptc = blocks.iptc;
    const CExifItem* own = exif.GetItem(ExifIfd0, TiffTag::IptcNaa, 0);
    if (own && !iptc.empty()) iptc.assign(own->GetValue(), own->GetValue() + own->GetSize());
    while (exif.DelItem(ExifIfd0, TiffTag::IptcNaa)) {
    }
    if (format == TB_FORMAT_TIFF) {
        PutBytes(exif, TiffTag::InterColorProfile, ExifTypeUndefined, blocks.icc.data(), blocks.icc.size());
        PutIptc(exif, iptc.data(), iptc.size());
        PutBytes(exif, TiffTag::XmlPacket, ExifTypeByte, (const BYTE*)blocks.xmp.data(), blocks.xmp.size());
    }
    exif.SortExifList();
}
