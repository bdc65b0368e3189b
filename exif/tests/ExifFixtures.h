// ExifFixtures.h - the tests' own writer of TIFF-structured data, independent of the library's builder:
// EXIF blocks with camera-like layouts, maker notes of each supported format, IPTC resources, JPEG segments
// and whole TIFF files. Every offset is worked out here, so the tests know what the library must read.
#pragma once
#include "ExifTypes.h"
#include "TbTestFiles.h"
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Tembra {
class CExifItem;
}

// One directory entry: value bytes as stored, in the byte order of the structure they are written into.
struct FxEntry
{
    WORD tag = 0;
    WORD type = 0;
    DWORD count = 0;
    Bytes value;
    int pointsToIfd = -1;           // a LONG whose value is this IFD's offset
    std::vector<int> pointsToData;  // LONGs whose values are these data blocks' offsets
    // A value laid out for its final offset (maker notes that count from the block start); fixed length.
    std::function<Bytes(DWORD offset)> placed;
    // The 4 bytes of `value` go into the entry's value field as they stand, whatever the length says
    // (offsets that point anywhere).
    bool literalField = false;
};
FxEntry FxLiteral(Tembra::tagExifByteOrder order, WORD tag, WORD type, DWORD count, DWORD field);

// Entries in a byte order.
FxEntry FxShort(Tembra::tagExifByteOrder order, WORD tag, std::vector<DWORD> values);
FxEntry FxLong(Tembra::tagExifByteOrder order, WORD tag, std::vector<DWORD> values);
FxEntry FxRational(Tembra::tagExifByteOrder order, WORD tag, std::vector<std::pair<DWORD, DWORD>> values);
FxEntry FxAscii(WORD tag, const std::string& text);  // with its terminating NUL
FxEntry FxUndefined(WORD tag, const Bytes& bytes);
FxEntry FxRaw(WORD tag, WORD type, DWORD count, const Bytes& value);

// One IFD whose long values follow its directory; `base` is the offset value that denotes its first byte.
Bytes FxIfd(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD base, DWORD next = 0);

// A TIFF-structured block (or file): a header, the IFDs in the order they were made, each with its values
// (after it, or before it when valuesFirst), then the data blocks.
class CFxBlock
{
public:
    explicit CFxBlock(Tembra::tagExifByteOrder order, bool valuesFirst = false)
        : m_order(order), m_valuesFirst(valuesFirst)
    {
    }
    Tembra::tagExifByteOrder Order() const { return m_order; }

    int Ifd();  // a new IFD; the first one is IFD0
    void Add(int ifd, const FxEntry& entry) { m_ifds[(size_t)ifd].entries.push_back(entry); }
    void AddInOrder(int ifd, const FxEntry& entry);  // before the first entry with a higher tag
    void Pointer(int ifd, WORD tag, int target);
    int Data(const Bytes& bytes);                                                 // a data block placed after the IFDs
    void DataPointer(int ifd, WORD tag, std::vector<int> blocks, WORD type = 4);  // LONG or SHORT offsets
    bool Has(int ifd, WORD tag) const;
    void Next(int ifd, int target) { m_ifds[(size_t)ifd].next = target; }
    void Placed(int ifd, WORD tag, DWORD length, std::function<Bytes(DWORD offset)> make);

    Bytes Build();
    DWORD IfdOffset(int ifd) const { return m_ifds[(size_t)ifd].offset; }
    DWORD DataOffset(int block) const { return m_data[(size_t)block].second; }
    DWORD ValueOffset(int ifd, WORD tag) const;  // where a long value was put

private:
    struct stuIfd
    {
        std::vector<FxEntry> entries;
        int next = -1;
        DWORD offset = 0;
        std::vector<DWORD> valueOffsets;
    };
    DWORD Layout();
    Tembra::tagExifByteOrder m_order;
    bool m_valuesFirst;
    std::vector<stuIfd> m_ifds;
    std::vector<std::pair<Bytes, DWORD>> m_data;
};

// Maker notes of each format, holding `entries` (in the note's byte order), laid out for block offset `at`.
Bytes FxCanonNote(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at);
Bytes FxNikonNoteA(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at);  // "Nikon" 00 01 00
Bytes FxNikonNoteB(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries);  // own TIFF structure
Bytes FxFujifilmNote(const std::vector<FxEntry>& entries);                                // little-endian
Bytes FxOlympusNote(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at, BYTE version);
Bytes FxSonyNote(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at, const char* kind);
Bytes FxSigmaNote(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries, DWORD at, bool foveon);
// A "Nikon" 00 02 note whose own TIFF structure holds `entries`, then a preview directory that tag 0x0011
// points at (as these cameras write it), then the preview's bytes: directory and preview reached by offsets
// alone, held by no item of the note.
Bytes FxNikonNoteWithPreview(Tembra::tagExifByteOrder order, const std::vector<FxEntry>& entries, const Bytes& preview);
// The preview bytes such a note's 0x0011 directory points at; empty when the offsets lead nowhere.
Bytes FxNikonPreviewOf(const Bytes& note);

// A camera-like EXIF block: IFD0 (Make, Model, Orientation, resolution, Software, DateTime), Exif IFD
// (exposure, ISO, date, UserComment, the maker note, Interoperability), GPS IFD and IFD1 with a JPEG
// thumbnail. Make is `make`; the maker note is made by `note` (empty for none).
struct FxCamera
{
    std::string make = "Canon";
    std::function<Bytes(DWORD at)> note;
    DWORD noteLength = 0;
    Bytes thumbnail;  // a JPEG stream; empty for no IFD1
    bool valuesFirst = false;
    std::vector<FxEntry> ifd0More, exifMore;  // further entries of IFD0 and the Exif IFD, put in tag order
};
Bytes FxCameraBlock(Tembra::tagExifByteOrder order, const FxCamera& camera);
// The same IFDs added to a block whose IFD0 is given (a TIFF file's, for one).
void FxAddCameraIfds(CFxBlock& block, int ifd0, const FxCamera& camera);
// The entries FxCameraBlock puts into its maker notes (in the note's byte order).
std::vector<FxEntry> FxNoteEntries(Tembra::tagExifByteOrder order);

// The makes of camera-like files: every maker-note layout the library reads, and makes that write Canon's.
// Each note holds FxNoteEntries in the given byte order and is laid out for block offset `at`.
struct FxMaker
{
    const char* make;
    std::function<Bytes(Tembra::tagExifByteOrder order, DWORD at)> note;
};
const std::vector<FxMaker>& FxMakers();
// A camera of that make with its maker note in `order`; FxCanonCamera is the one of make "Canon".
FxCamera FxMakerCamera(const FxMaker& maker, Tembra::tagExifByteOrder order);
FxCamera FxCanonCamera(Tembra::tagExifByteOrder order);

// Photoshop image resources: (id, data) pairs with empty names; IPTC datasets (record, dataset, data).
Bytes FxResources(const std::vector<std::pair<WORD, Bytes>>& resources);
Bytes FxIptc(const std::vector<std::tuple<BYTE, BYTE, std::string>>& datasets);

// JPEG files: a real picture made by libjpeg, and marker segments put into it.
Bytes FxPicture(int width, int height, int components = 3);  // SOI, APP0 JFIF, ..., EOI
Bytes FxSegment(BYTE marker, const Bytes& payload);
Bytes FxExifSegment(const Bytes& block);      // APP1 "Exif" 00 00 + block
Bytes FxIptcSegment(const Bytes& resources);  // APP13 "Photoshop 3.0" 00 + resources
Bytes FxWithoutJfif(const Bytes& jpeg);       // the picture without its APP0 JFIF segment
Bytes FxInsert(const Bytes& jpeg, size_t at, const Bytes& segments);
size_t FxAfterJfif(const Bytes& jpeg);   // the offset just after the APP0 JFIF segment (2 without)
Bytes FxExifBlockOf(const Bytes& jpeg);  // the block of the first APP1 "Exif" segment; empty without one

// A small uncompressed TIFF file: width x height RGB pixels (FxTiffPixels) in strips of `rowsPerStrip` rows;
// `extra` adds entries and IFDs first (IFD0 is given); the image tags it already gave are not added again.
Bytes FxTiffPixels(int width, int height);
Bytes FxTiffFile(Tembra::tagExifByteOrder order, int width, int height, int rowsPerStrip,
                 std::function<void(CFxBlock&, int ifd0)> extra = {}, WORD stripOffsetType = 4);

// Item checks.
bool FxSameValue(const Tembra::CExifItem* item, const FxEntry& entry);
std::string FxDescribe(const Tembra::CExifItem* item);
