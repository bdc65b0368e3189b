// IniFileExt.cpp - the three CTbIniFile reads that only Tagwell carries: number lists (type and count keys of
// the tag database) and the list of section names.
#include "TbIniFile.h"
#include "TbUtil.h"
#include <set>

unsigned int CTbIniFile::GetULongList(std::vector<unsigned long>& out, const char* section, const char* key) const
{
    out.clear();
    std::vector<std::string> parts;
    if (!GetList(parts, section, key)) return 0;
    for (const std::string& part : parts) out.push_back(StrToULong(part.c_str(), 0));
    return (unsigned int)out.size();
}

unsigned int CTbIniFile::GetUShortList(std::vector<unsigned short>& out, const char* section, const char* key) const
{
    out.clear();
    std::vector<std::string> parts;
    if (!GetList(parts, section, key)) return 0;
    for (const std::string& part : parts) out.push_back((unsigned short)(StrToULong(part.c_str(), 0) & 0xFFFF));
    return (unsigned int)out.size();
}

// Section names once each, in the order of their first key in the (sorted) table.
unsigned int CTbIniFile::EnumSections(std::vector<std::string>& out) const
{
    out.clear();
    std::set<std::string> seen;
    for (const auto& entry : GetEntries()) {
        size_t slash = entry.first.rfind('/');
        if (slash == std::string::npos) continue;
        std::string section = entry.first.substr(0, slash);
        if (seen.insert(section).second) out.push_back(section);
    }
    return (unsigned int)out.size();
}
