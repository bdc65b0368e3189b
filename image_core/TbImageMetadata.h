// TbImageMetadata.h - stuTbImageMetadata: what a photograph carries beside its pixels and its EXIF: the ICC
// colour profile, the IPTC datasets and the XMP packet, with the Photoshop resources and JPEG segments a save
// carries as they were stored, and the account of every piece of metadata its file holds (TbMetadataPieces.h).
// The JPEG, TIFF and PNG readers fill it and their writers put it into the files they save (ReadImageMetadata and
// SaveImageFile, TbImageLoader.h). Here: the checks every block passes before it is kept or written, and the JPEG
// segments the blocks travel in.
#pragma once
#include "TbMetadataPieces.h"
#include "TbPlatform.h"
#include <string>
#include <vector>

struct stuTbImageMetadata
{
    std::vector<BYTE> icc;   // an ICC profile of RGB data, whole: every picture the program saves is RGB
    std::vector<BYTE> iptc;  // IPTC datasets (IIM: 0x1C, record, dataset, length, data; one after the other), as
                             // stored when they do not follow one another to their end
    std::string xmp;         // an XMP packet as its file holds it: UTF-8, UTF-16 or UTF-32 (TbXmpText)
    // Photoshop image resources a saved file carries beside the IPTC, each whole as stored (none of id 1028).
    std::vector<BYTE> resources;
    // Further segments a saved JPEG carries as they were stored (further packets, extended XMP, its comment).
    std::vector<stuTbJpegSegment> segments;
    // Every piece of metadata the photograph's file holds, as its reader met it; empty for blocks to be written.
    std::vector<stuTbMetadataPiece> pieces;
    // The file's metadata could not be read (its reader failed on a file whose picture opened: memory ran out):
    // what it holds is not known, and a save says it could not carry it.
    bool unread = false;

    bool IsEmpty() const { return icc.empty() && iptc.empty() && xmp.empty() && resources.empty() && segments.empty(); }
    void Clear()
    {
        icc.clear();
        iptc.clear();
        xmp.clear();
        resources.clear();
        segments.clear();
        pieces.clear();
        unread = false;
    }
};

// An ICC profile whose header holds together (its size field is its size, the "acsp" signature, a tag table
// inside it); TbIsRgbIccProfile: one that also describes RGB data.
bool TbIsIccProfile(const BYTE* data, size_t size);
bool TbIsRgbIccProfile(const BYTE* data, size_t size);
// The length of the IPTC datasets at data (zero bytes after the last one are padding, not counted); 0 when they
// do not follow one another up to there.
size_t TbIptcLength(const BYTE* data, size_t size);
// The IPTC datasets a block holds, as a save carries them: without the padding after them when they follow one
// another to their end; as stored (damaged set) when they open with a dataset but run over or are cut short, as
// other readers still read them up to the fault; empty when the block opens with no dataset at all.
std::vector<BYTE> TbIptcBlock(const BYTE* data, size_t size, bool* damaged = nullptr);
// The text of an XMP packet in UTF-8. XMP allows UTF-16 and UTF-32 as well, either byte order: the encoding is
// told by a byte-order mark, or else by the zero bytes around the first characters (as XML tells it), and such a
// packet is decoded without its mark. A UTF-8 packet is its own text. A unit that makes no character (a lone
// surrogate, a code point past U+10FFFF, a unit cut short at the end) becomes U+FFFD, the replacement character:
// one bad character in a caption does not cost the packet.
std::string TbXmpText(const std::string& packet);
// An XMP packet: text (in any of the encodings above) that names the RDF namespace. A NUL character within it is
// data like any other.
bool TbIsXmpPacket(const std::string& packet);
// Makes the packet fit one JPEG APP1 segment behind its namespace: a packet too long for it gives up its padding
// (the white space writers leave before the trailer "<?xpacket end=...?>" to edit the packet in place), in its
// own encoding. False when it does not fit even so.
bool TbFitXmpIntoJpeg(std::string& packet);
// Keeps of each block only what passes its check: a profile or packet that fails is dropped, IPTC datasets
// lose their padding (TbIptcBlock), a packet the NUL characters after it. The pieces are left as they are.
void TbKeepUsableMetadata(stuTbImageMetadata& metadata);
// A packet without the NUL characters writers often end it with (whole units of its encoding).
std::string TbXmpWithoutTrailingNuls(const std::string& packet);

// One resource of a Photoshop image resource block: a four-character signature ("8BIM" for Photoshop's own,
// "PHUT", "AgHg", "DCSR", "MeSa" and others of other writers), a 16-bit id, a Pascal name padded to an even
// length, a 32-bit data length and the data padded to an even length; numbers big-endian.
struct stuTbImageResource
{
    bool photoshop;  // signed "8BIM": only there is id 0x0404 the IPTC datasets
    WORD id;
    size_t offset;  // of its data from the block's start
    size_t length;  // of its data, held within the block
    bool cut;       // its data ran past the block's end: length is what the block holds of them
};
// The resources of a block in order. The walk steps over a resource of any signature and stops at the first
// header that does not hold together (a signature that is not four printable characters, a name or length field
// past the end) or after data that run past the end; headerCut (when given) tells whether it stopped inside a
// header signed "8BIM".
std::vector<stuTbImageResource> TbImageResources(const BYTE* block, size_t size, bool* headerCut = nullptr);
// The IPTC datasets of Photoshop image resources: those of every resource 0x0404 signed "8BIM", one after the
// other, each as TbIptcBlock gives it (a resource cut short by the block's end with what the block holds of it;
// damaged set when one of them is), or empty.
std::vector<BYTE> TbIptcFromPhotoshop(const BYTE* resources, size_t size, bool* damaged = nullptr);

// The Photoshop image resources a save writes: a resource 1028 holding the IPTC datasets (when there are any),
// then the carried resources as stored.
std::vector<BYTE> TbPhotoshopResources(const stuTbImageMetadata& metadata);
// The segments a JPEG carries the blocks in, in this order: the XMP packet in APP1 ("http://ns.adobe.com/xap/
// 1.0/"), the profile in APP2 "ICC_PROFILE" chunks numbered in order, the IPTC datasets and the carried resources
// as Photoshop image resources in APP13 ("Photoshop 3.0", split over further APP13 segments when they need more
// than one), then the carried segments as they are. A packet too long for one segment (TbFitXmpIntoJpeg), or a
// profile for more than 255 chunks, is left out.
std::vector<stuTbJpegSegment> TbJpegMetadataSegments(const stuTbImageMetadata& metadata);
// The readers (TbMetadataPieces.cpp). The blocks of a JPEG's segments in file order, and a piece for every
// segment but the frame's and scans'. The
// blocks: the first XMP packet, the profile from a complete series of chunks, the IPTC datasets of the Photoshop
// resources of the APP13 segments. A block of which the file has none of its own is taken from the IFD0 of the
// first EXIF block (APP1 "Exif"; without one, the EXIF block of the Photoshop resources, 1058, which is then the
// photograph's EXIF), where some writers put it as in a TIFF: the packet from tag 700, the profile from 34675,
// the IPTC datasets from 33723 (as stored, whatever its type); then from the Photoshop resources (the profile
// 1039, the packet 1060). Whatever is incomplete or fails its check is no block, but stays a piece; a place that
// holds nothing (an empty IPTC resource or XMP segment) is no block and an empty piece.
void TbMetadataFromJpegSegments(const std::vector<stuTbJpegSegment>& segments, stuTbImageMetadata& metadata);
// The same for a whole JPEG file in memory (TbReadJpegMarkers), with the pieces of the data after its picture:
// the pictures a multi-picture index lists there, and whatever else is there but zero or 0xFF padding. False
// when the data is no JPEG.
bool TbMetadataFromJpegFile(const BYTE* file, size_t size, stuTbImageMetadata& metadata);
// A TIFF's blocks from the bytes of its tags as stored (null for a tag it does not have): the profile (34675),
// the IPTC datasets (33723, or else those of the Photoshop resources' 1028), the packet (700, or else the
// resources' 1060), and a piece for each tag and each Photoshop resource.
void TbMetadataFromTiffTags(const std::vector<BYTE>* icc, const std::vector<BYTE>* iptc,
                            const std::vector<BYTE>* photoshop, const std::vector<BYTE>* xmp,
                            stuTbImageMetadata& metadata);
