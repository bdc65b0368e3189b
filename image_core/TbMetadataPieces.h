// TbMetadataPieces.h - every piece of metadata a JPEG or TIFF file holds beside its pixels, each told by its own
// header as the file's reader meets it: the JPEG's application segments and comments one by one, the data after
// its picture, each Photoshop image resource, a TIFF's blocks. The readers list them with the photograph's blocks
// (stuTbImageMetadata::pieces) so that a save can account for every one: what it carries, what it makes anew,
// what describes the old file and stays behind, and what it must name as left out (SavedMetadata.h in the
// processing core decides).
#pragma once
#include "TbPlatform.h"
#include <string>
#include <vector>

// One JPEG marker segment: the marker code (0xE1 for APP1) and the payload after the length field.
struct stuTbJpegSegment
{
    int marker;
    std::vector<BYTE> payload;
    size_t offset = 0;  // where the payload lay in the file it was read from (0 for one made to be written)
};
const size_t kTbJpegMaxPayload = 65533;  // a segment's length field counts itself

// What a piece is. The photograph's blocks (XMP, profile, IPTC) may stand in several places of one file; the
// piece the reader took a block from is its source, the others are copies.
enum TbPieceKind : int {
    TbPieceJfif,                // APP0 "JFIF": the JPEG file's own header, with the density of its pixels
    TbPieceJfifThumbnail,       // APP0 "JFXX": a thumbnail of the file's pixels
    TbPieceExif,                // APP1 "Exif" (the first is the photograph's EXIF); Photoshop resources 1058, 1059
    TbPieceXmp,                 // the standard XMP packet: APP1, TIFF or EXIF tag 700, Photoshop resource 1060
    TbPieceXmpFurther,          // a further standard packet in a JPEG's APP1 segments
    TbPieceXmpExtension,        // one extended XMP, its APP1 "http://ns.adobe.com/xmp/extension/" segments joined
    TbPieceIcc,                 // a colour profile: APP2 "ICC_PROFILE" chunks, tag 34675, Photoshop resource 1039
    TbPieceIptc,                // IPTC datasets: Photoshop resource 1028, TIFF or EXIF tag 33723
    TbPiecePhotoshopResource,   // a Photoshop image resource of another id, or signed by another writer
    TbPieceMultiPictureIndex,   // APP2 "MPF": the index of the pictures stored after the file's own
    TbPieceMultiPictureImages,  // the pictures that index lists after the end of the file's picture
    TbPieceFlashPix,            // APP2 "FPXR": FlashPix data of the file
    TbPieceDucky,               // APP12 "Ducky": the quality the file was saved with for the web
    TbPieceWebSaveText,         // APP12 "Ducky": that segment's other records (its comment, its copyright)
    TbPieceCameraText,          // APP12 text: the picture information some cameras write ("[picture info]")
    TbPieceAdobe,               // APP14 "Adobe": how the file's pixel data was coded
    TbPieceComment,             // COM: the file's comment
    TbPieceTrailer,             // data after the end of the picture that no index lists
    TbPieceUnknown,             // a segment of a kind nobody declared
};

struct stuTbMetadataPiece
{
    explicit stuTbMetadataPiece(TbPieceKind pieceKind = TbPieceUnknown) : kind(pieceKind) {}

    TbPieceKind kind;
    int marker = 0;            // the JPEG segment's marker (0xE0-0xEF, 0xFE); 0 for what no segment holds
    std::string label;         // what an unknown segment calls itself; the signature of a Photoshop resource
    WORD id = 0;               // a Photoshop resource's id
    bool source = false;       // the photograph's block (XMP, profile, IPTC) was taken from it; the first EXIF
    bool sameAsBlock = false;  // a copy holding what the photograph's block holds
    bool damaged = false;      // it does not hold together (chunks that do not join, datasets that run over)
    bool empty = false;        // a place of a block that holds nothing (no byte but zeros, and white space in a
                               // packet's): there is nothing to carry and nothing to lose
    std::vector<BYTE> bytes;   // as stored, where a save may carry it: a segment's payload, a resource whole, a
                               // block's bytes; an extended XMP joined; the web-save segment a save writes of
                               // the texts; the EXIF block of resource 1058
    std::vector<stuTbJpegSegment> segments;  // an extended XMP's segments as stored
    unsigned long long size = 0;             // how many bytes it takes in the file
};

// The pieces of Photoshop image resources (a JPEG's APP13 "Photoshop 3.0" segments joined, a TIFF's tag 34377):
// one per resource, the IPTC (1028), profile (1039), XMP (1060) and EXIF (1058, 1059) ones as pieces of those
// blocks (1058 with its TIFF-structured block), the rest as resources kept whole; bytes after the last resource
// that holds together are one damaged resource piece (zero padding is none).
void TbResourcePieces(const BYTE* resources, size_t size, std::vector<stuTbMetadataPiece>& pieces);
