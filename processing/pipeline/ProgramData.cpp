// ProgramData.cpp - the names of the program's data files, the EXIF data key of its system data, and the texts of
// a section of its language file.
#include "ProgramData.h"
#include "TbUtil.h"
#include <cstring>

BOOL LoadSystemDataFile(CTbIniFile& ini, const std::string& folder, const BYTE key[16])
{
    return ini.Load((folder + "Pellucine.dat").c_str(), key, CTbIniFile::kReplaceAll, 0) != 0;
}

BOOL MergeLanguageFile(CTbIniFile& ini, const std::string& folder, const std::string& code)
{
    return ini.Load((folder + "Pellucine-" + code + ".ini").c_str(), nullptr, CTbIniFile::kEarlierWins, 0) != 0;
}

void GetExifDataKey(const CTbIniFile& ini, BYTE key[16])
{
    char hex[33] = {};
    strncpy(hex, ini.GetString("Other", "EK").c_str(), 32);
    memset(key, 0, 16);
    HexToBytes(key, 16, hex, 32);
}

void ReadLanguageTexts(const CTbIniFile& language, const char* section, std::initializer_list<stuLanguageText> texts)
{
    for (const stuLanguageText& t : texts) {
        const std::string value = language.GetString(section, t.key, "");
        if (!value.empty()) t.text = value;
    }
}
