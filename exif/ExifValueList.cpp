// ExifValueList.cpp - CExifValueList: splits each "ValueList" part at its first "#" into value and description.
#include "ExifValueList.h"
#include "ExifUtil.h"

namespace Tembra {

void CExifValueList::Set(WORD ifd, WORD tag)
{
    // Clears all three lists first, so a second Set for another tag leaves nothing of the first.
    m_formats.clear();
    m_values.clear();
    m_descs.clear();
    m_wIFD = ifd;
    m_wTag = tag;
    CExifUtil::GetTagFormat(m_formats, ifd, tag);
    CExifUtil::GetTagValueList(m_values, ifd, tag);
    // Splits at the first "#", so "2#Inch" keeps value "2" and description "Inch"; a part with no
    // "#" gets an empty description, keeping m_descs parallel to m_values.
    for (std::string& value : m_values) {
        size_t hash = value.find('#');
        if (hash == std::string::npos) {
            m_descs.push_back(std::string());
        } else {
            m_descs.push_back(value.substr(hash + 1));
            value.erase(hash);
        }
    }
}

std::string CExifValueList::GetFormat(int index) const
{
    if (index < 0 || (size_t)index >= m_formats.size()) return std::string();
    return m_formats[index];
}

std::string CExifValueList::GetDesc(const char* value) const
{
    // A null value gives an empty string; an unmatched value is returned as given.
    if (!value) return std::string();
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i] == value) return m_descs[i];
    return value;
}

}  // namespace Tembra
