// ExifMakerNote.h - CExifMN: the abstract maker note of a CExif: the items read from the Exif IFD's MakerNote
// under the maker's IFD id (0xA001 to 0xA00E). Each maker format derives one class with its own Read/Write.
#pragma once
#include "TagwellApi.h"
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
    WORD m_wIFDMakerNote;
    tagExifByteOrder m_order = (tagExifByteOrder)0;
    DWORD m_dwOffset = 0;  // offset of the MakerNote value in the block it was read from
    std::vector<CExifItem*> m_items;
    std::string m_strErr;

private:
    CExifMN(const CExifMN&) = delete;
};

} // namespace Tembra
