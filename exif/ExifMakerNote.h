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
    // removed or changed in type or count, or when the note was not read: then it can only be rebuilt.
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
    int CanRebuild() const { return m_read.bytes.empty() || m_read.carried ? 1 : 0; }

    // A value that one of the note's entries reaches outside the note's own bytes (before its directory or past
    // its end), as it lay in the block the note was read from: no item holds it, and the note's bytes do not.
    struct stuOutsideValue
    {
        DWORD offset;             // where it lay in the block
        std::vector<BYTE> bytes;  // in the note's byte order
        WORD tag, type;
        DWORD count;
    };
    // Reads `length` bytes of the block at `offset` into `out`; false when they are not all in it.
    using BlockReader = std::function<bool(unsigned long long offset, DWORD length, std::vector<BYTE>& out)>;
    // Keeps the values the note's entries reach outside its bytes, read from the block it was read from, so
    // that they go back where its offsets expect them when the note keeps its place, and into the note, with
    // their entries' offsets, when it is rebuilt. Values outside the block, or over the header, stay behind.
    void KeepValuesOutside(const BlockReader& readBlock);
    const std::vector<stuOutsideValue>& GetValuesOutside() const { return m_read.outside; }

protected:
    // One IFD at `ifd` that may use `size` bytes from there; `base` is the offset value that denotes `ifd`
    // itself, so a value offset v lies at ifd + (v - base). Values outside those bytes are skipped.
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
    // note's block offset + headerLength when the note uses block offsets). With tryOtherOrder a note that
    // does not fit in `order` is read in the other byte order before it is refused; ownOffsets says that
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
        std::vector<stuOutsideValue> outside;  // the values its entries reach outside its bytes, kept from the block
    };
    // Keeps what Read saw: the IFD at `directory` in the note's bytes after a header of headerEnd bytes, its
    // value offsets v lying at origin + (v - base). False when memory runs out.
    bool _KeepRead(const CExifItem* makerNote, DWORD directory, DWORD headerEnd, DWORD origin, DWORD base);

    stuReadNote m_read;

    CExifMN(const CExifMN&) = delete;
};

}  // namespace Tembra
