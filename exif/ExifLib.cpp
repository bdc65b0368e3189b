// ExifLib.cpp - CExifLib and the library's life: one object, created by ExifInitialize, that loads the tag
// database from "Tagwell.dat" and "Tagwell-<language>.ini" in the library's own folder.
#include "ExifLib.h"
#include "TbUtil.h"
#include <new>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace Tembra {

namespace {

CExifLib* s_pLib = nullptr;
HMODULE s_hModule = nullptr;

#ifdef _WIN32
const char kPathSeparator = '\\';
#else
const char kPathSeparator = '/';
#endif

// Full path of the library file (natively: of the program the library is linked into).
std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = {0};
#ifdef _WIN32
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
#else
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    path[n] = 0;
#endif
    return path;
}

// The language code becomes part of a file name: only letters, digits and "-", at most 16 of them.
bool IsSafeLanguageCode(const std::string& code)
{
    if (code.empty() || code.size() > 16) return false;
    for (char c : code) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

CExifLib::CExifLib(HMODULE module) : m_hModule(module)
{
    std::string name;
    SplitPath(m_strFolder, name, ModulePath(module).c_str(), kPathSeparator);
}

CExifLib::~CExifLib()
{
    m_db.Clear();
}

int CExifLib::LoadDataFile(const unsigned char* key)
{
    std::string path = m_strFolder + "Tagwell.dat";
    return m_db.Load(path.c_str(), key, 0, 0);
}

int CExifLib::LoadLangFile(const char* language, int mode)
{
    return _LoadLanguageFile("Tagwell-", language, mode);
}

int CExifLib::LoadHelpLangFile(const char* language, int mode)
{
    return _LoadLanguageFile("TagmereHelp-", language, mode);
}

int CExifLib::_LoadLanguageFile(const char* prefix, const char* language, int mode)
{
    if (language) m_strLanguage = language;
    if (m_strLanguage.empty()) m_strLanguage = "en-US";
    if (!IsSafeLanguageCode(m_strLanguage)) return 0;
    std::string path = m_strFolder + prefix + m_strLanguage + ".ini";
    return m_db.Load(path.c_str(), nullptr, mode, 0);
}

std::string CExifLib::GetString(const char* section, const char* key)
{
    return m_db.GetString(section, key, "", -1);
}

unsigned int CExifLib::EnumSections(std::vector<std::string>& out)
{
    out.clear();
    return m_db.EnumSections(out);
}

int ExifInitialize(const unsigned char* key, const char* language)
{
    if (s_pLib) return 1;
    if (!language) return 0;
    CExifLib* lib = new (std::nothrow) CExifLib(s_hModule);
    if (!lib) return 0;
    if (!lib->LoadDataFile(key) || !lib->LoadLangFile(language, 2)) {
        delete lib;
        return 0;
    }
    s_pLib = lib;
    return 1;
}

void ExifUnInitialize()
{
    delete s_pLib;
    s_pLib = nullptr;
}

CExifLib* ExifGetApp()
{
    return s_pLib;
}

void ExifSetModuleHandle(HMODULE module)
{
    s_hModule = module;
}

}  // namespace Tembra
