// ExifLib.h - CExifLib, the process-wide library object that owns the tag database, and the library's
// start and end functions ExifInitialize, ExifUnInitialize and ExifGetApp.
#pragma once
#include "TagwellApi.h"
#include "TbIniFile.h"
#include "TbPlatform.h"
#include <string>
#include <vector>

#ifndef _WIN32
typedef void* HMODULE;
#endif

namespace Tembra {

class TAGWELL_API CExifLib
{
public:
    explicit CExifLib(HMODULE module);
    virtual ~CExifLib();

    // "Tagwell.dat": the enciphered structural part of the database; replaces whatever was loaded.
    int LoadDataFile(const unsigned char* key);
    // "Tagwell-<language>.ini": titles, value lists and formats; null keeps the stored language.
    int LoadLangFile(const char* language, int mode);
    int LoadHelpLangFile(const char* language, int mode);

    std::string GetString(const char* section, const char* key);
    unsigned int EnumSections(std::vector<std::string>& out);

    const std::string& GetModuleFolder() const { return m_strFolder; }
    const std::string& GetLanguage() const { return m_strLanguage; }

    static const char* GetVersion() { return "2.21"; }
    static const char* GetName() { return "Tembra Exif Libary"; }

private:
    friend class CExifUtil;
    friend class CExif;
    friend class CExifLibTestAccess;  // lets the unit tests load small databases of their own

    CTbIniFile* GetData() { return &m_db; }
    int _LoadLanguageFile(const char* prefix, const char* language, int mode);

    HMODULE m_hModule;
    std::string m_strFolder;    // ends with the path separator
    std::string m_strLanguage;  // "en-US" once a language file was asked for without one
    CTbIniFile m_db;

    CExifLib(const CExifLib&) = delete;
    CExifLib& operator=(const CExifLib&) = delete;
};

TAGWELL_API int ExifInitialize(const unsigned char* key, const char* language);
TAGWELL_API void ExifUnInitialize();
TAGWELL_API CExifLib* ExifGetApp();

// Called by the library's entry point: the module handle on attach, 0 on detach.
void ExifSetModuleHandle(HMODULE module);

}  // namespace Tembra
