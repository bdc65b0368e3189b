// ExifTagDb.cpp - CExifUtil, the tag database lookups: IFD sections are named by 4 upper-case hex digits,
// tag sections by 8 (IFD id x 65536 + tag). IFD1 tags share the IFD0 sections except for "Recorded".
// Without a library object every lookup answers as an empty database.
#include "ExifUtil.h"
#include "ExifLib.h"
#include "TbUtil.h"
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <cctype>
#endif

namespace Tembra {

namespace {

// Section name for IFD-level lookups; unlike TagSection, IFD1 is not redirected here, so IFD1's
// name and title come from its own section.
std::string IfdSection(WORD ifd)
{
    return WordToHex(ifd, TRUE, TRUE);
}

// The section of a tag; IFD1 reads IFD0's unless the key is "Recorded".
std::string TagSection(WORD ifd, WORD tag, const char* key = nullptr)
{
    // Only the exact, case-sensitive key "Recorded" keeps IFD1 in its own section; any other key,
    // and every key-less caller here (Name, Title, ValueList, Default, Format, Type, Count), reads
    // IFD0's section instead.
    bool ownSection = key && std::strcmp(key, "Recorded") == 0;
    if (ifd == ExifIfd1 && !ownSection) ifd = ExifIfd0;
    // IFD id in the high 16 bits, tag in the low 16: IFD 0x0005 with tag 0x0110 gives the number
    // 0x00050110, written as 8 hex digits.
    return DWordToHex(((DWORD)ifd << 16) | tag, TRUE, TRUE);
}

std::string Lookup(const CTbIniFile* db, const std::string& section, const char* key, int part, const char* def)
{
    // Without a database the default comes back unchanged, and a null default becomes an empty
    // string, so callers always receive a string.
    if (!db) return def ? def : "";
    return db->GetString(section.c_str(), key, def, part);
}

unsigned int LookupList(const CTbIniFile* db, std::vector<std::string>& out, const std::string& section,
                        const char* key)
{
    // The list is emptied first, so it is also empty when there is no database.
    out.clear();
    if (!db) return 0;
    return db->GetStringList(out, section.c_str(), key);
}

}  // namespace

// The one way into the database (CExifUtil is a friend of the library object); null without one.
const CTbIniFile* CExifUtil::_GetDatabase()
{
    CExifLib* lib = ExifGetApp();
    return lib ? lib->GetData() : nullptr;
}

std::string CExifUtil::TypeName(WORD type)
{
    // Type names sit in one section, "Type", keyed by the type number written in decimal.
    return Lookup(_GetDatabase(), "Type", ULongToString(type, 10).c_str(), -1, "");
}

std::string CExifUtil::GetIFDName(WORD ifd)
{
    return Lookup(_GetDatabase(), IfdSection(ifd), "Name", -1, "");
}

std::string CExifUtil::GetIFDTitle(WORD ifd)
{
    std::string hex = IfdSection(ifd);
    // An IFD without a Title falls back to its own section name, the 4 hex digits.
    return Lookup(_GetDatabase(), hex, "Title", -1, hex.c_str());
}

std::string CExifUtil::GetIFDInfo(WORD ifd, const char* key, int index, const char* def)
{
    // A null key returns the default without asking the database.
    if (!key) return def ? def : "";
    return Lookup(_GetDatabase(), IfdSection(ifd), key, index, def);
}

std::string CExifUtil::GetTagName(WORD ifd, WORD tag)
{
    return Lookup(_GetDatabase(), TagSection(ifd, tag), "Name", -1, "");
}

std::string CExifUtil::GetTagTitle(WORD ifd, WORD tag)
{
    std::string title = Lookup(_GetDatabase(), TagSection(ifd, tag), "Title", -1, "");
    // A missing title falls back to the tag number alone as hex, without the IFD part the section
    // name carries.
    return title.empty() ? WordToHex(tag, TRUE, TRUE) : title;
}

std::string CExifUtil::GetTagValueList(WORD ifd, WORD tag)
{
    return Lookup(_GetDatabase(), TagSection(ifd, tag), "ValueList", -1, "");
}

unsigned int CExifUtil::GetTagValueList(std::vector<std::string>& out, WORD ifd, WORD tag)
{
    return LookupList(_GetDatabase(), out, TagSection(ifd, tag), "ValueList");
}

unsigned int CExifUtil::GetTagDefault(std::vector<std::string>& out, WORD ifd, WORD tag)
{
    return LookupList(_GetDatabase(), out, TagSection(ifd, tag), "Default");
}

std::string CExifUtil::GetTagFormat(WORD ifd, WORD tag)
{
    return Lookup(_GetDatabase(), TagSection(ifd, tag), "Format", -1, "");
}

unsigned int CExifUtil::GetTagFormat(std::vector<std::string>& out, WORD ifd, WORD tag)
{
    return LookupList(_GetDatabase(), out, TagSection(ifd, tag), "Format");
}

unsigned int CExifUtil::GetTagType(std::vector<unsigned short>& out, WORD ifd, WORD tag)
{
    // Cleared first, so a missing database yields an empty list and a count of 0.
    out.clear();
    const CTbIniFile* db = _GetDatabase();
    return db ? db->GetUShortList(out, TagSection(ifd, tag).c_str(), "Type") : 0;
}

unsigned int CExifUtil::GetTagCount(std::vector<unsigned long>& out, WORD ifd, WORD tag)
{
    out.clear();
    const CTbIniFile* db = _GetDatabase();
    return db ? db->GetULongList(out, TagSection(ifd, tag).c_str(), "Count") : 0;
}

std::string CExifUtil::GetTagInfo(WORD ifd, WORD tag, const char* key, int index, const char* def)
{
    if (!key) return def ? def : "";
    // The key is passed on so that "Recorded" can select IFD1's own section.
    return Lookup(_GetDatabase(), TagSection(ifd, tag, key), key, index, def);
}

unsigned int CExifUtil::GetTagInfo(std::vector<std::string>& out, WORD ifd, WORD tag, const char* key)
{
    out.clear();
    if (!key) return 0;
    return LookupList(_GetDatabase(), out, TagSection(ifd, tag, key), key);
}

int CExifUtil::CanChangeCount(DWORD& min, DWORD& max, WORD ifd, WORD tag)
{
    std::vector<unsigned long> count;
    GetTagCount(count, ifd, tag);
    // Missing Count entries read as 0: an empty list gives fixed 0, lower 1, upper 65535.
    count.resize(count.size() < 3 ? 3 : count.size(), 0);
    DWORD fixed = (DWORD)count[0];
    DWORD lower = count[1] ? (DWORD)count[1] : 1;
    // Upper 0 means 65535, and an upper below lower is raised to lower: Count "0,4,2" gives min 4,
    // max 4, still returning 1.
    DWORD upper = count[2] == 0 ? 65535 : ((DWORD)count[2] > lower ? (DWORD)count[2] : lower);
    // Fixed count 0 means the count may change within [min, max]; Count "0,2" gives min 2, max
    // 65535 and returns 1, while Count "3" gives min = max = 3 and returns 0.
    if (fixed == 0) {
        min = lower;
        max = upper;
        return 1;
    }
    min = max = fixed;
    return 0;
}

WORD CExifUtil::GetMakerIFD(const char* make)
{
    if (!make) return 0;
    // Matching is done on an upper-cased copy: CharUpperA on Windows, per-byte toupper elsewhere.
    std::string upper = make;
#ifdef _WIN32
    if (!upper.empty()) CharUpperA(&upper[0]);
#else
    for (char& c : upper) c = (char)std::toupper((unsigned char)c);
#endif
    static const struct
    {
        const char* text;
        WORD ifd;
    } makers[] = {
        {"CANON", ExifIfdCanon},       {"NIKON", ExifIfdNikon},
        {"FUJIFILM", ExifIfdFujifilm}, {"KODAK", ExifIfdKodak},
        {"OLYMPUS", ExifIfdOlympus},   {"SONY", ExifIfdSony},
        {"SANYO", ExifIfdSanyo},       {"CASIO", ExifIfdCasio},
        {"SIGMA", ExifIfdSigma},       {"KONICA MINOLTA", ExifIfdKonicaMinolta},
        {"KONICA", ExifIfdKonica},     {"MINOLTA", ExifIfdMinolta},
        {"LECIA", ExifIfdLeica},       {"EPSON", ExifIfdEpson},  // the Leica row is spelt so: no Leica make matches it
    };
    // The first row whose text appears anywhere in the make wins, so "NIKON CORPORATION" matches
    // NIKON; "KONICA MINOLTA" must stay above "KONICA" and "MINOLTA" or it would never be reached.
    for (const auto& m : makers)
        if (upper.find(m.text) != std::string::npos) return m.ifd;
    // No row matched, as for a null make: 0.
    return 0;
}

}  // namespace Tembra
