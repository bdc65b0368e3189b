// ExifItem.h - CExifItem: one tag entry of an EXIF set: IFD id, tag, field type, component count and the value
// as raw bytes in a stated byte order. Storage is in ExifItem.cpp, the text forms and type change in
// ExifItemText.cpp, the readable meanings per directory in ExifMeaning*.cpp.
#pragma once
#include "TagwellApi.h"
#include "ExifTypes.h"
#include <memory>
#include <string>
#include <vector>

namespace Tembra {

class CExifValueList;

class TAGWELL_API CExifItem
{
public:
    CExifItem() {}
    CExifItem(const CExifItem& other);
    virtual ~CExifItem() {}
    CExifItem& operator=(const CExifItem& other);
    int CloneFrom(const CExifItem& other);
    void Release();

    // --- setting values ---
    int Set(WORD ifd, WORD tag, DWORD offset, WORD type, DWORD count, const void* data, tagExifByteOrder order);
    int SetValue(const void* data, DWORD size, tagExifByteOrder order);
    int SetValueEx(const void* data, DWORD size, tagExifByteOrder order);  // count fitted to the database
    int SetDefault(WORD ifd, WORD tag, tagExifImgDataFormat format, tagExifByteOrder order);
    int ChangeCount(DWORD count);
    void ChangeByteOrder(tagExifByteOrder order);
    int ChangeType(tagExifType newType);
    DWORD SetLParam(DWORD lParam);

    // --- reading ---
    int IsEmpty() const { return m_pValue ? 0 : 1; }
    DWORD GetID() const { return IsEmpty() ? 0 : ((DWORD)m_wIFD << 16) | m_wTag; }
    WORD GetIFD() const { return IsEmpty() ? 0 : m_wIFD; }
    WORD GetTag() const { return IsEmpty() ? 0 : m_wTag; }
    WORD GetType() const { return IsEmpty() ? 0 : m_wType; }
    WORD GetOffset() const { return IsEmpty() ? 0 : (WORD)(m_dwOffset & 0xFFFF); }
    // All 32 bits of the offset: maker notes and block layout need it where a file passes 64 KiB.
    DWORD GetOffset32() const { return IsEmpty() ? 0 : m_dwOffset; }
    DWORD GetCount() const { return IsEmpty() ? 0 : m_dwCount; }
    DWORD GetSize() const { return IsEmpty() ? 0 : m_dwSize; }
    const BYTE* GetValue() const { return m_pValue.get(); }
    BYTE* GetData() { return m_pValue.get(); }
    tagExifByteOrder GetByteOrder() const { return m_order; }
    DWORD GetLParam() const { return m_dwLParam; }
    std::string GetName() const;
    std::string GetTitle() const;
    double GetNumValue(int index) const;

    // --- text forms ---
    std::string GetStrValueA(int rationalAsDecimal, int hexPrefix) const;
    std::wstring GetStrValueW(int rationalAsDecimal, int hexPrefix) const;
    void GetStrMeaning(std::string& value, std::string& meaning) const;

    static unsigned int SplitString(std::vector<std::string>& parts, const std::string& text,
                                    const std::string& separator);
    static unsigned int SplitStringW(std::vector<std::wstring>& parts, const std::wstring& text, wchar_t separator);

private:
    // The meaning rules of each directory (value = GetStrValueA(0, 0)).
    void _IFD0_MeaningValue(const std::string& value, std::string& meaning) const;
    void _IFD0_IOR_MeaningValue(const std::string& value, std::string& meaning) const;
    void _IFD0_Exif_MeaningValue(const std::string& value, std::string& meaning) const;
    void _IFD0_GPS_MeaningValue(const std::string& value, std::string& meaning) const;
    void _IFD_MN_MeaningValue(const std::string& value, std::string& meaning) const;
    void _IPTC_RMF_MeaningValue(const std::string& value, std::string& meaning) const;
    void _Thumbnail_MeaningValue(const std::string& value, std::string& meaning) const;
    double _CalcDFM(std::string& text, const BYTE* value, tagExifByteOrder order, CExifValueList* list) const;

    // Bounded access to the value: null unless `length` bytes from `offset` lie inside it.
    const BYTE* _At(DWORD offset, DWORD length) const;
    // Component 0 as a number, as GetNumValue converts it.
    double _FirstNumber() const { return GetNumValue(0); }

    DWORD m_dwOffset = 0;
    WORD m_wIFD = 0;
    WORD m_wTag = 0;
    WORD m_wType = 0;
    DWORD m_dwCount = 0;
    DWORD m_dwSize = 0;
    tagExifByteOrder m_order = (tagExifByteOrder)0;
    std::unique_ptr<BYTE[]> m_pValue;
    DWORD m_dwLParam = 0;  // free for the caller; bit 0x40 keeps the item out of a written block
};

}  // namespace Tembra
