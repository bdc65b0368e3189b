// TbIniFileUi.cpp - the CTbIniFile reads that only the control library uses: the raw value text, and whole
// values or list parts as numbers (radix 0: "0x" hexadecimal, a leading "0" octal, else decimal).
#include "TbIniFile.h"

#include "TbUtil.h"

const char* CTbIniFile::FindValue(const char* section, const char* key) const
{
    if (!section || !key) return nullptr;
    const std::string* value = _Find(section, key);
    return value ? value->c_str() : nullptr;
}

int CTbIniFile::GetInt(const char* section, const char* key, int def, int part) const
{
    if (part < 0) {
        const char* value = FindValue(section, key);
        return value ? (int)StrToULong(value, 0) : def;
    }
    std::string item;
    if (!_GetListItem(item, section, key, part)) return def;
    return (int)StrToULong(item.c_str(), 0);
}
