// ExifFileBase.h - CExifFileBase: the abstract base of the metadata containers (JPEG, TIFF, templet). It owns
// one CExif, the name of the file last read and an error text, and carries what all containers share: the
// opening of files, the parser of TIFF-structured EXIF blocks and of Photoshop IPTC resources and the choice
// of the maker-note class (ExifFileBase.cpp), the thumbnails (ExifThumb.cpp) and the block builder
// (ExifBuilder.cpp).
#pragma once
#include "TagwellApi.h"
#include "Exif.h"
#include "ExifMakerNote.h"
#include "ExifTypes.h"
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tembra {

class CExifItem;
class CExifMN;

enum tagExifFileType : int {
    ExifFileNone = 0,
    ExifFileImage = 1,     // CExifJpeg and CExifTiff
    ExifFileTemplet = 11,  // CExifTemplet
};

class TAGWELL_API CExifFileBase
{
public:
    CExifFileBase() {}
    virtual ~CExifFileBase() {}

    // The container operations, in this slot order. Reads give 0, -1 (no usable EXIF) or -2 (file or
    // structure unusable); writes, removals and creations give 1 or 0. Every failure leaves an error text.
    // The three with a body here are the same for every container, which inherits them; a container that
    // declares the other form of ReadFromFile or WriteToFile brings them back into its scope with `using`.
    virtual int ReadFromFile(const char* name);  // into the owned set, through the form below
    virtual int ReadFromFile(const char* name, CExif& exif) = 0;
    virtual int ReadFromMem(const BYTE* data, DWORD size, CExif& exif) = 0;
    virtual int WriteToFile(const char* name, tagExifByteOrder order);  // the owned set, through the form below
    virtual int WriteToFile(const char* name, CExif& exif, tagExifByteOrder order) = 0;
    virtual int RemoveFromFile(const char* name) = 0;
    virtual void Release();  // empties the owned set and the file name
    virtual int Create(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
                       tagExifImgDataFormat format) = 0;

    int IsEmpty() const { return m_exif.IsEmpty(); }
    std::string GetErrMsg();
    CExif* GetExif() { return &m_exif; }
    std::string GetFilename() const { return m_strFilename; }
    tagExifFileType GetFileType() const { return m_fileType; }

    // Lays out a TIFF-structured EXIF block: with a null buffer its length, otherwise the length written
    // into the buffer; -1 when it cannot be made or the buffer is too small. The items are not changed.
    static long _CreateExifStruct(BYTE* buffer, long bufferSize, const std::vector<CExifItem*>& items,
                                  CExifMN* makerNote, tagExifByteOrder order, tagExifImgDataFormat format);
    // The bytes of the thumbnail block for a thumbnail record item; counted with a null buffer.
    static DWORD _CreateThumbnail(BYTE* buffer, DWORD size, CExifItem* record);

protected:
    // A container's own reader of its format: fills the target from the stream; `path` is the image path
    // to record ("" for bytes in memory).
    using StreamReader = std::function<int(std::istream& in, const char* path)>;
    // The two reading forms over that reader: the target is emptied first; a null name or a file that does
    // not open gives -2 with its "Message" text, null or empty bytes give -2 without one.
    int _ReadFile(const char* name, CExif& exif, const StreamReader& read);
    int _ReadMem(const BYTE* data, DWORD size, CExif& exif, const StreamReader& read);
    // Opens a file as raw bytes for a write or a removal; false with the "Message" text "FilenameIsNull" or
    // "OpenFileFail" when there is no name or the file does not open.
    bool _OpenFile(const char* name, std::ifstream& in);

    // A TIFF-structured EXIF block into items (IFD0, Exif, GPS, Interoperability, IFD1, thumbnail); what it could
    // not make items of into *unread when given (a set's record of it, _Unread).
    int _ParseExif(std::vector<CExifItem*>& items, tagExifByteOrder& order, const BYTE* data, int size,
                   std::vector<tagExifUnread>* unread = nullptr);
    // Photoshop image resources (of any signature, walked by TbImageResources): the IPTC datasets of every "8BIM"
    // resource 0x0404, in order.
    int _ParseIPTC(std::vector<CExifItem*>& items, const BYTE* data, int size);
    // One IPTC dataset as an item typed by the tag database, appended to the list: `length` data bytes at
    // `data`, `offset` from the start of the stream. A dataset too short for one value adds nothing. False
    // with the text of the failed step in `error` ("New IPTC Item Error\r\n", "Set IPTC Item Error\r\n").
    static bool _AddIptcItem(std::vector<CExifItem*>& items, BYTE record, BYTE dataset, DWORD offset, const BYTE* data,
                             DWORD length, const char*& error);
    // The thumbnail bytes of IFD1 into the record item 0x0202/0x0001 appended to the list.
    int _ParseThumb(std::vector<CExifItem*>& items, const BYTE* data, DWORD size, tagExifByteOrder order);
    // The maker-note object of the MakerNote item, chosen by the Make text.
    int _ParseMakerNote(CExifMN** out, const CExifItem* makerNote, const char* make, const char* model);

    // What every container does once a set's items are read: the maker note from Make and MakerNote, with the
    // values its entries reach outside it, read from the block the set came from.
    void _ReadMakerNote(CExif& exif, const CExifMN::BlockReader& block);
    // A reader of a block held in memory.
    static CExifMN::BlockReader _BlockInMemory(const BYTE* data, size_t size);
    // The byte order to write a set's block in: when its maker note goes out as the bytes it was read from
    // and those bytes depend on the block's order, the order of the block they came from; else `order`.
    static tagExifByteOrder _WriteOrder(CExif& exif, tagExifByteOrder order);
    // Gives the target set a maker-note object (the set owns it afterwards).
    static void _SetMakerNote(CExif& exif, CExifMN* makerNote);
    // The picture facts of a set, as the containers fill them.
    static tagImageInformation& _Info(CExif& exif) { return exif.m_info; }
    // What the read of a set's block could not make items of, as the containers fill it.
    static std::vector<tagExifUnread>& _Unread(CExif& exif) { return exif.m_unread; }
    // The "Message" text of the tag database for a key.
    static std::string _Message(const char* key);

    tagExifFileType m_fileType = ExifFileNone;
    CExif m_exif;
    std::string m_strFilename;
    std::string m_strErr;

private:
    // The guards of one block walk: IFDs already read, how many, and how many value bytes were copied.
    struct stuWalk
    {
        std::vector<DWORD> visited;  // IFD offsets read in this walk
        std::vector<WORD> path;      // IFD ids from IFD0 down to the one being read
        unsigned long long valueBytes = 0;
        unsigned long long valueBudget = 0;
        std::vector<tagExifUnread> unread;  // directories and entries no item was made of
    };
    int _ParseIFDWalk(stuWalk& walk, std::vector<CExifItem*>& items, tagExifByteOrder order, WORD ifdId,
                      DWORD ifdOffset, const BYTE* base, DWORD size);
    void _ExtractThumbnail(std::vector<CExifItem*>& items, tagExifByteOrder order, const BYTE* base, DWORD size);

    CExifFileBase(const CExifFileBase&) = delete;
    CExifFileBase& operator=(const CExifFileBase&) = delete;
};

}  // namespace Tembra
