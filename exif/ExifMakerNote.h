// ExifMakerNote.h - CExifMN: the abstract maker note of a CExif: the items read from the Exif IFD's MakerNote
// under the maker's IFD id (0xA001 to 0xA00E). The maker formats are read and written by one derived class
// from a table of formats (ExifMakerNotes.h, ExifMakerNoteFormats.cpp); the IFD reading and writing they
// share is in ExifMakerNoteIfd.cpp, what a note keeps of the bytes it was read from in ExifMakerNoteKeep.cpp.
#pragma once
#include "TagwellApi.h"
#include "ExifItemList.h"
#include "ExifTypes.h"
#include <functional>
#include <string>
#include <vector>

namespace Tembra {

class CExifItem;

class TAGWELL_API CExifMN
{
public:
    explicit CExifMN(WORD makerIfd) : m_wIFDMakerNote(makerIfd) {}

    // The virtual slots keep this order: Write, Read, Release, IsEmpty, GetItemList, destructor.
    virtual int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) = 0;
    virtual int Read(const CExifItem* makerNote) = 0;
    virtual void Release();
    virtual int IsEmpty() const;
    virtual std::vector<CExifItem*>* GetItemList();
    virtual ~CExifMN();

    WORD GetIFDMakerNote() const { return m_wIFDMakerNote; }
    tagExifByteOrder GetByteOrder() const { return m_order; }
    std::string GetErrMsg();
    void SetByteOrder(tagExifByteOrder order);
    CExifMN& operator=(const CExifMN& other);

    // A new, empty maker note of the format that belongs to the maker IFD id; null for an id without one.
    static CExifMN* CreateByMaker(WORD makerIfd);

    // --- the note as it was read (ExifMakerNoteKeep.cpp) ---
    // The bytes to write when the items are still those the note was read with: the bytes read, with the
    // values changed in place (same tag, type and count) patched where they lie. 0 when an item was added,
    // removed or changed in type or count, or when the note was not read: then it can only be rebuilt. 0 too
    // when what it reaches could not be kept with it: then it cannot be written at all.
    int GetKeptBytes(std::vector<BYTE>& bytes) const;
    // The byte order of the block the note was read from (0 when it was not read), and its offset there.
    tagExifByteOrder GetReadOrder() const { return m_read.blockOrder; }
    DWORD GetReadOffset() const { return m_dwOffset; }
    // Non-zero when the note's offsets count from the note itself and its numbers are in an order of its own:
    // its bytes then read the same in any block at any place.
    int IsSelfContained() const { return m_read.selfContained ? 1 : 0; }
    // Non-zero when a rebuild from the items keeps all the note held: every byte read was its header, its
    // directory, an item's value or zero padding, and every entry's value is an item or kept outside the note
    // (always for a note that was not read).
    // A note whose offsets are its own and that reaches spans outside itself may also move as its bytes read,
    // the spans carried after them, while its items are unchanged.
    int CanRebuild() const;

    // Bytes of the block the note reaches outside its own bytes (before its directory or past its end), as they
    // lay there: the values of entries, sub-directories, and the data the start/length pairs of its format point
    // at. Ranges that several entries reach, or that overlap, are one span, kept once. An offset of a
    // sub-directory that reached no whole directory has an empty directory made for it (six zero bytes).
    struct stuOutsideSpan
    {
        DWORD offset;             // where it lay in the block
        std::vector<BYTE> bytes;  // as read
    };
    // Reads `length` bytes of the block at `offset` into `out`; false when they are not all in it.
    using BlockReader = std::function<bool(unsigned long long offset, DWORD length, std::vector<BYTE>& out)>;
    // Keeps what the note's entries reach outside its bytes, read from the block it was read from, so that it
    // goes back where its offsets expect it when the note keeps its place, and into the note, with the entries'
    // offsets moved, when it is rebuilt. What lies outside the block, or over its header, stays behind. A
    // sub-directory reached by an offset outside the note is kept the same way, with what its own entries reach;
    // an offset that reaches no whole directory of the block gets an empty one of its own.
    void KeepValuesOutside(const BlockReader& readBlock);
    const std::vector<stuOutsideSpan>& GetSpansOutside() const { return m_read.spans; }
    // Non-zero when the note's bytes are those read at this item's offset: a note kept for what it reaches,
    // whose items are not shown, goes back as the raw MakerNote item with those spans.
    int KeepsBytesOf(const CExifItem& makerNote) const;

    // A start/length pair of a format: in the note's directory (directory 0) or in the sub-directory of that tag,
    // a LONG or SHORT that gives where data starts, counted as the note's value offsets are, and one that gives
    // how many bytes it has.
    struct stuStartLength
    {
        WORD directory, startTag, lengthTag;
    };
    // What a format's entries reach beyond their own values: sub-directories (entries of the note's directory
    // whose UNDEFINED value is a directory, or whose LONG points at one; their offsets count as the note's) and
    // start/length pairs.
    struct stuReaches
    {
        std::vector<WORD> subdirectories;
        std::vector<stuStartLength> pairs;
    };
    // A copy of a note of any format (a set's copy carries its note, shown or not); null when memory runs out.
    static CExifMN* CreateCopy(const CExifMN& other);

protected:
    // What a format's note reaches beyond its entries' values, kept with the read.
    void _SetReaches(const stuReaches& reaches) { m_read.reaches = reaches; }
    // Turns a note just read into one kept only for what it reaches: its items are not shown, it is never
    // rebuilt, and its bytes go back as they were read.
    void _HideItems();
    // Keeps a note whose header a format knows but whose directory could not be read: what it reaches is
    // unknown, so it can neither keep its place in a new block nor move; a set holding it cannot be written.
    bool _KeepUnreadable(const CExifItem* makerNote);

    // One IFD at `ifd` that may use `size` bytes from there; `base` is the offset value that denotes `ifd`
    // itself, so a value offset v lies at ifd + (v - base). Values outside those bytes are skipped. 0 when the
    // directory does not fit or its entries are not sound (AreSoundEntries).
    static int _ParseIFD(std::vector<CExifItem*>& items, WORD ifdId, const BYTE* ifd, DWORD size,
                         tagExifByteOrder order, DWORD base);
    // A TIFF structure of its own (byte-order mark, 42, IFD offset), offsets counted from its first byte.
    static int _ParseTiffIFD(std::vector<CExifItem*>& items, tagExifByteOrder& order, WORD ifdId, const BYTE* data,
                             DWORD size);
    // The length of one IFD written for `base` (measured with a null buffer), or -1.
    static long _CreateIFD(BYTE* buffer, long bufferSize, const std::vector<CExifItem*>& items, tagExifByteOrder order,
                           DWORD base);
    // The length of a TIFF structure holding one IFD at 8 (measured with a null buffer), or -1.
    static long _CreateTiffIFD(BYTE* buffer, long bufferSize, const std::vector<CExifItem*>& items,
                               tagExifByteOrder order);

    // What most makers share: an IFD `headerLength` bytes into the note, `base` denoting its first byte (the
    // note's block offset + headerLength when the note uses block offsets). With tryOtherOrder a note whose
    // directory is not sound in `order` is read in the other byte order before it is refused; ownOffsets says that
    // `base` does not depend on where the note lies and `order` is the note's own. Sets the fields, keeps
    // what was read and sorts the items on success; releases on failure.
    int _ReadNoteIFD(const CExifItem* makerNote, DWORD headerLength, DWORD base, tagExifByteOrder order,
                     bool tryOtherOrder, bool ownOffsets = false);
    // A note whose first `headerLength` bytes are followed by a TIFF structure of its own (offsets counted from
    // its byte-order mark). Sets the fields, keeps what was read and sorts the items on success; releases on
    // failure.
    int _ReadNoteTiff(const CExifItem* makerNote, DWORD headerLength);
    // The header bytes, then the items as one IFD whose value offsets are block positions for `offset`.
    static int _WriteNoteIFD(CExifItem* makerNote, const std::vector<CExifItem*>& items, tagExifByteOrder order,
                             DWORD offset, const char* header, DWORD headerLength, DWORD base);
    // The header bytes, then the items in a TIFF structure of their own.
    static int _WriteNoteTiff(CExifItem* makerNote, const std::vector<CExifItem*>& items, tagExifByteOrder order,
                              DWORD offset, const char* header, DWORD headerLength);
    // A note that was read, rebuilt from its items in the layout it was read in: its own header, then its IFD
    // (or TIFF structure) with offsets counted as they were. -1 when the note was not read.
    int _WriteAsRead(CExifItem* makerNote, tagExifByteOrder order, DWORD offset);

    WORD m_wIFDMakerNote;
    tagExifByteOrder m_order = (tagExifByteOrder)0;
    DWORD m_dwOffset = 0;  // offset of the MakerNote value in the block it was read from (all 32 bits)
    CExifItemList m_items;
    std::string m_strErr;

private:
    // Where the value of one item read lies in the note's bytes (for values of up to 4 bytes: its entry's
    // value field), with the tag, type and count it had.
    struct stuReadValue
    {
        WORD tag;
        WORD type;
        DWORD count;
        DWORD place;
    };
    // An entry of the note's directory (directory 0) or of a sub-directory that reaches outside the note's bytes:
    // its value (for the start of a start/length pair: the data its number gives; for a sub-directory reached by
    // an offset: that directory) lies `delta` bytes into a span. Its value field lies in the note's bytes, or, for
    // an entry of a sub-directory that lies outside the note, in a span itself: a moved note rewrites it there.
    struct stuOutsideEntry
    {
        WORD directory;
        WORD tag, type;
        DWORD count;
        DWORD entry;    // its index in its directory
        DWORD fieldAt;  // where its value field lies: in the note's bytes, or fieldAt bytes into span fieldSpan
        bool start;
        size_t span;
        DWORD delta;
        bool fieldInSpan = false;
        size_t fieldSpan = 0;
    };
    // An UNDEFINED entry of the note's directory that holds a sub-directory, and the offsets of that directory's
    // entries that point into it: a rebuilt note moves them with it.
    struct stuSubdirectory
    {
        WORD tag;
        DWORD field;   // the entry's value offset as read
        DWORD length;  // its value's length
        // Its entries whose value offset (fieldType LONG) or start (the pair's SHORT or LONG) lies in its value.
        struct stuInside
        {
            DWORD entry;
            WORD fieldType;
        };
        std::vector<stuInside> inside;
    };
    // What the last successful Read saw of the note.
    struct stuReadNote
    {
        std::vector<BYTE> bytes;                            // the note as read; empty when it was not read
        tagExifByteOrder blockOrder = (tagExifByteOrder)0;  // the order of the block it was read from
        tagExifByteOrder noteOrder = (tagExifByteOrder)0;   // the order of its own numbers
        DWORD headerLength = 0;                             // bytes before its IFD or its own TIFF structure
        DWORD baseShift = 0;               // block offsets: value offsets count from the note's offset + this
        DWORD ownBase = 0;                 // own offsets: the value offset that denotes the IFD's first byte
        bool ownStructure = false;         // a TIFF structure of its own follows the header
        bool selfContained = false;        // offsets and byte order of its own: valid in any block, anywhere
        bool carried = false;              // its items carry every byte of it that is not zero padding
        std::vector<stuReadValue> values;  // in the order of the items after the read
        DWORD directory = 0;               // where its IFD lies in its bytes, after a header of headerEnd bytes
        DWORD headerEnd = 0;
        DWORD origin = 0;  // a value offset v lies at origin + (v - base) in its bytes
        DWORD base = 0;
        stuReaches reaches;                           // what its format's entries reach beyond their values
        std::vector<stuOutsideSpan> spans;            // what its entries reach outside its bytes, kept from the block
        std::vector<stuOutsideEntry> outside;         // the entries that reach them
        std::vector<stuSubdirectory> subdirectories;  // those a rebuild moves, with what points into them
        bool hidden = false;                          // kept only for what it reaches: no items, never rebuilt
        bool unkept = false;      // what it reaches cannot all be kept with it: it cannot be written
        bool unreadable = false;  // a known header over a directory that could not be read: it cannot be written
    };
    // Keeps what Read saw: the IFD at `directory` in the note's bytes after a header of headerEnd bytes, its
    // value offsets v lying at origin + (v - base). False when memory runs out.
    bool _KeepRead(const CExifItem* makerNote, DWORD directory, DWORD headerEnd, DWORD origin, DWORD base);
    // Lays the spans kept from outside the note after a rebuilt note's bytes, each once, and points the entries
    // that reach them there: the directory at `directory` in the note, denoted by the value offset
    // `directoryValue`, numbers in `order`.
    int _CarrySpans(CExifItem* makerNote, DWORD directory, DWORD directoryValue, tagExifByteOrder order) const;
    // A note whose offsets are its own, moved as its bytes with the spans it reaches laid after them and its
    // fields that reach them pointed there. 0 when its items are no longer those read.
    int _MoveWithSpans(CExifItem* makerNote, tagExifByteOrder order) const;

    stuReadNote m_read;

    CExifMN(const CExifMN&) = delete;
};

}  // namespace Tembra
