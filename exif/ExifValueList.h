// ExifValueList.h - CExifValueList: the enumerated values of one tag ("ValueList": value#description parts)
// and its output formats ("Format" parts), read from the tag database.
#pragma once
#include "TagwellApi.h"
#include "TbPlatform.h"
#include <string>
#include <vector>

namespace Tembra {

class TAGWELL_API CExifValueList
{
public:
    CExifValueList() {}
    CExifValueList(WORD ifd, WORD tag) { Set(ifd, tag); }
    virtual ~CExifValueList() {}

    void Set(WORD ifd, WORD tag);

    std::string GetFormat(int index) const;
    // The description of the first value equal to `value`; the value itself when there is none.
    std::string GetDesc(const char* value) const;
    std::vector<std::string>* GetValueList() { return &m_values; }
    std::vector<std::string>* GetValueDesc() { return &m_descs; }
    int IsEmpty() const { return m_values.empty() ? 1 : 0; }

private:
    WORD m_wIFD = 0;
    WORD m_wTag = 0;
    std::vector<std::string> m_formats;
    std::vector<std::string> m_values;
    std::vector<std::string> m_descs;  // parallel to m_values
};

}  // namespace Tembra
