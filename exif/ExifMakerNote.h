// ExifMakerNote.h - CExifMN: the abstract maker note of a CExif: the items read from the Exif IFD's MakerNote
// under the maker's IFD id (0xA001 to 0xA00E). Each maker format derives one class with its own Read/Write
// (ExifMakerNotes.h); the IFD reading and writing they share is in ExifMakerNoteIfd.cpp.
#pragma once
#include "TagwellApi.h"
#include "ExifItemList.h"
#include "ExifTypes.h"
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

    // A new, empty maker note of the class that belongs to the maker IFD id; null for an id without one.
    static CExifMN* CreateByMaker(WORD makerIfd);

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
    // does not fit in `order` is read in the other byte order before it is refused. Sets the fields and
    // sorts the items on success; releases on failure.
    int _ReadNoteIFD(const CExifItem* makerNote, DWORD headerLength, DWORD base, tagExifByteOrder order,
                     bool tryOtherOrder);
    // A note whose first `headerLength` bytes are followed by a TIFF structure of its own (offsets counted from
    // its byte-order mark). Sets the fields and sorts the items on success; releases on failure.
    int _ReadNoteTiff(const CExifItem* makerNote, DWORD headerLength);
    // The header bytes, then the items as one IFD whose value offsets are block positions for `offset`.
    int _WriteNoteIFD(CExifItem* makerNote, tagExifByteOrder order, DWORD offset, const char* header,
                      DWORD headerLength, DWORD base);

    WORD m_wIFDMakerNote;
    tagExifByteOrder m_order = (tagExifByteOrder)0;
    DWORD m_dwOffset = 0;  // offset of the MakerNote value in the block it was read from (all 32 bits)
    CExifItemList m_items;
    std::string m_strErr;

private:
    CExifMN(const CExifMN&) = delete;
};

}  // namespace Tembra
