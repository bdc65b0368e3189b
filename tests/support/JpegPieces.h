// JpegPieces.h - JPEG files laid out byte by byte with pieces of metadata of every kind beside the picture: marker
// segments put after the JFIF header, extended XMP cut into its segments, a multi-picture index with the picture
// it lists after the end, and a photograph holding one piece of every kind, for the tests of what the readers
// tell and what a save carries.
#pragma once
#include "TbMetadataPieces.h"
#include "TestBytes.h"
#include <string>

// A marker segment: 0xFF, the marker, the length (counting itself), the payload.
Bytes JpegSegment(int marker, const Bytes& payload);
// A segment whose payload is the text (with its NUL) and then the bytes.
Bytes JpegSegment(int marker, const char* header, const Bytes& payload);
// The picture (libjpeg's, its JFIF header first) with the segments put right after its JFIF header.
Bytes JpegWithSegments(const Bytes& jpeg, const Bytes& segments);
// The picture with a multi-picture index (APP2 "MPF", little-endian) put right after its JFIF header, listing the
// picture itself and `image`, which is stored after the picture's end.
Bytes JpegWithMultiPicture(const Bytes& jpeg, const Bytes& image);
// A Photoshop image resource with an empty name: the signature, the id, the data padded to an even length.
Bytes PhotoshopResource(unsigned id, const Bytes& data, const char* signature = "8BIM");
// The first piece of that kind (and that resource id, when not 0); null when there is none.
const stuTbMetadataPiece* FindPiece(const std::vector<stuTbMetadataPiece>& pieces, TbPieceKind kind, WORD id = 0);
// An XMP packet's segment (APP1 "http://ns.adobe.com/xap/1.0/").
Bytes XmpSegment(const std::string& packet);
// The segments of an extended XMP: its text cut into parts of `part` bytes, each behind its GUID (32 characters),
// the text's full length and the part's offset.
Bytes XmpExtensionSegments(const std::string& guid, const std::string& text, size_t part);
// A record of Photoshop's web-save segment (APP12 "Ducky", records after its header, ended by tag 0): its tag,
// the data's length and the data, big-endian.
Bytes DuckyRecord(unsigned tag, const Bytes& data);
// A text as that segment's comment (tag 2) and copyright (tag 3) hold it: the count of its characters, then its
// characters in UTF-16, big-endian.
Bytes DuckyText(const std::string& ascii);

// An XMP packet with one description of the photograph holding `properties` (attributes and elements), binding
// the prefixes dc, tiff, exif, xmpNote, GImage.
std::string XmpPacketWith(const std::string& attributes, const std::string& elements = std::string());

// A photograph holding one piece of every kind of metadata a JPEG may carry, in this order after its JFIF header:
// a JFIF thumbnail (APP0 "JFXX"), `exif` (a whole APP1 segment; none when empty), the XMP packet (width and
// height, a caption, a note of its extension), its extension in two segments (a long description), a second
// packet (a title), a profile (APP2, one chunk), FlashPix data, Photoshop's web-save segment (APP12 "Ducky": its
// quality, a comment and a copyright), a camera's picture information (APP12 text), Photoshop resources (APP13: IPTC
// with a caption, the copyright flag, a thumbnail, a plug-in's resource), Adobe's coding marker (APP14), a comment and
// a segment of a kind nobody declares (APP6 "GoPro"); and a multi-picture index with a preview stored after the
// picture's end.
Bytes EveryKindJpeg(const Bytes& picture, const Bytes& exif);
// What the pieces of that photograph hold, for what a saved file must show of them.
namespace EveryKind {
extern const std::string kGuid;         // the extension's GUID
extern const std::string kExtension;    // the extension's text
extern const std::string kSecondTitle;  // in the second packet
extern const std::string kComment;
extern const std::string kCameraText;
extern const std::string kWebComment;    // the web-save segment's comment
extern const std::string kWebCopyright;  // and its copyright
Bytes WebSaveTexts();                    // the segment of those two a saved JPEG carries: "Ducky", them, the end
extern const std::string kCaption;       // the IPTC caption (2:120)
const int kWidth = 24, kHeight = 16;     // the size the packet states
}  // namespace EveryKind
