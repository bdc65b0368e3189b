// Exif.h - CExif: the EXIF set of one image: its items (IFD0, Exif, GPS, Interoperability, IFD1 and the decoded
// thumbnail), maker note, IPTC datasets, picture facts, byte order and image data format; with the static
// operations every item list of the library is handled with. Export to XML and text is in ExifExport.cpp.
#pragma once
#include "TagwellApi.h"
#include "ExifItemList.h"
#include "ExifTypes.h"
#include <string>
#include <vector>

class CTbImage;

namespace Tembra {

class CExifItem;
class CExifMN;

class TAGWELL_API CExif
{
public:
    CExif() {}
    virtual ~CExif();
    CExif& operator=(const CExif& other);  // deep copy

    void Release();
    int IsEmpty() const { return m_items.empty() ? 1 : 0; }
    std::vector<CExifItem*>* GetItemList() { return &m_items.Items(); }
    std::vector<CExifItem*>* GetIptcList() { return &m_iptc.Items(); }
    CExifMN* GetMakerNote() { return m_pMakerNote; }
    tagExifByteOrder GetByteOrder() const { return m_order; }
    void SetByteOrder(tagExifByteOrder order);
    tagExifImgDataFormat GetImgDataFormat() const { return m_format; }
    void SetImgDataFormat(tagExifImgDataFormat format) { m_format = format; }
    tagImageInformation* GetImgInfo();
    // What the read of the set's block could not make items of, in the order it was met.
    const std::vector<tagExifUnread>& GetUnread() const { return m_unread; }
    std::string GetErrMsg();

    int AddItem(const CExifItem& item);
    CExifItem* GetItem(WORD ifd, WORD tag, int create);
    int DelItem(WORD ifd, WORD tag);
    std::string GetItemStrValue(WORD ifd, WORD tag);
    void GetItemStrMeaning(std::string& value, std::string& meaning, WORD ifd, WORD tag);
    double GetItemNumValue(WORD ifd, WORD tag, int index);
    void SortExifList();
    void SortItemList();

    int CreateNormal(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
                     tagExifImgDataFormat format);
    int GetThumbnail(CTbImage& image);

    void BuildXML(std::string& out, int noDeclaration);
    void BuildTXT(std::string& out);

    // --- item lists ---
    static void EIList_Clear(std::vector<CExifItem*>& list);
    static int EIList_Copy(std::vector<CExifItem*>& destination, const std::vector<CExifItem*>& source);
    static CExifItem* EIList_Get(std::vector<CExifItem*>& list, WORD ifd, WORD tag, int create, tagExifByteOrder order,
                                 tagExifImgDataFormat format);
    static int EIList_Delete(std::vector<CExifItem*>& list, WORD ifd, WORD tag);
    static unsigned int EIList_Delete(std::vector<CExifItem*>& list, WORD ifd);
    static int EIList_Count(const std::vector<CExifItem*>& list, WORD ifd);
    static void EIList_Sort(std::vector<CExifItem*>& list);

    static std::string EscapeXml(const std::string& text);

protected:
    friend class CExifFileBase;  // the containers give a set the maker-note object they read

    tagExifImgDataFormat m_format = (tagExifImgDataFormat)0;
    tagExifByteOrder m_order = (tagExifByteOrder)0;
    CExifItemList m_items;
    CExifMN* m_pMakerNote = nullptr;
    CExifItemList m_iptc;
    tagImageInformation m_info;
    std::string m_strErr;
    // The byte order of the block the MakerNote item was read from (0 when none was read): the order its
    // bytes, when they are written as they are, need around them.
    tagExifByteOrder m_noteOrder = (tagExifByteOrder)0;
    std::vector<tagExifUnread> m_unread;

private:
    void _BuildXMLEntry(std::string& out, const std::vector<CExifItem*>& items, WORD ifd);
    void _BuildTxtEntry(std::string& out, const std::vector<CExifItem*>& items, WORD ifd);

    CExif(const CExif&) = delete;
};

}  // namespace Tembra
