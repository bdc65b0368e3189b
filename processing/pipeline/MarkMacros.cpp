// MarkMacros.cpp - the macro table, the value of each macro and the one-pass expansion of a mark's text.
#include "MarkMacros.h"
#include "Exif.h"
#include "ExifLib.h"
#include "ExifUtil.h"
#include "MarkSettings.h"
#include "TbImage.h"
#include "TbIniFile.h"
#include "TbUtil.h"
#include <ctime>

using Tembra::CExif;

namespace {

// The high word of an EXIF macro's id; Build takes only section ids whose high word is one of
// these four.
const WORD kIfd0 = 0x0101, kIfdExif = 0x0102, kIfdGps = 0x0103, kIfdInterop = 0x0104;

// The EXIF item behind each fixed macro from 10 on.
struct FixedExifMacro
{
    DWORD id;
    WORD ifd, tag;
};
// Ids 10 to 23 fall inside the language-file lists that Build numbers from 1, so each list's
// entries must keep their order for these ids to meet their EXIF items.
const FixedExifMacro kFixedExif[] = {
    {10, kIfd0, 0x010F},    {11, kIfd0, 0x0110},    {12, kIfdExif, 0x829A}, {13, kIfdExif, 0x829D},
    {14, kIfdExif, 0x9204}, {15, kIfdExif, 0x920A}, {16, kIfdExif, 0x8827}, {17, kIfdExif, 0x9207},
    {18, kIfdExif, 0x8822}, {19, kIfdExif, 0x9003}, {20, kIfd0, 0x013B},    {21, kIfd0, 0x8298},
    {22, kIfd0, 0x010E},    {23, kIfdExif, 0x9286},
};

// Local time of seconds since 1970 with a strftime format; "" when the time cannot be shown.
std::string LocalTime(long long seconds, const char* format)
{
    const time_t t = (time_t)seconds;
    struct tm local;
#ifdef _WIN32
    if (localtime_s(&local, &t) != 0) return std::string();
#else
    if (!localtime_r(&t, &local)) return std::string();
#endif
    char text[64];
    // strftime gives 0 when the text does not fit 64 bytes, so a format that is too long yields ""
    // as well.
    const size_t n = strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

std::string ExifMeaning(CExif* exif, WORD ifd, WORD tag)
{
    std::string value, meaning;
    // Only the meaning is wanted; the raw value text is dropped.
    exif->GetItemStrMeaning(value, meaning, ifd, tag);
    return meaning;
}

}  // namespace

// Ids run from 1 through the three language lists in order, so command n is m_items[n-1]. An EXIF
// section named by 8 hex digits becomes id ifd<<16 | tag: "0102829A" gives IFD 0x0102, tag 0x829A.
// Its group field holds the IFD rather than 0 to 2.
void CMacroTable::Build(const CTbIniFile& language, Tembra::CExifLib* lib)
{
    m_items.clear();
    m_strByte = language.GetString("DlgFilm", "Byte", "");
    static const char* const kLists[3] = {"SystemMacro", "ImageMacro", "PhotographyMacro"};
    DWORD id = 1;
    for (int group = 0; group < 3; group++) {
        std::vector<std::string> names;
        language.GetStringList(names, "Macro", kLists[group]);
        for (const std::string& name : names) m_items.push_back({id++, name, group});
    }
    if (!lib) return;
    std::vector<std::string> sections;
    lib->EnumSections(sections);
    for (const std::string& section : sections) {
        if (section.size() != 8) continue;
        const DWORD itemId = StrToULong(section.c_str(), 16);
        const WORD ifd = (WORD)(itemId >> 16), tag = (WORD)itemId;
        if (ifd != kIfd0 && ifd != kIfdExif && ifd != kIfdGps && ifd != kIfdInterop) continue;
        const std::string extend = Tembra::CExifUtil::GetTagInfo(ifd, tag, "Extend", -1, "");
        // Only tags without an Extend entry, or with "Tembra", become macros.
        if (!extend.empty() && extend != "Tembra") continue;
        m_items.push_back({itemId, Tembra::CExifUtil::GetTagName(ifd, tag), ifd});
    }
}

std::string CMacroTable::GetTag(UINT command) const
{
    // Commands are 1-based; 0 or one past the table gives "".
    if (command < 1 || command > m_items.size()) return std::string();
    return "<" + m_items[command - 1].strName + "/>";
}

DWORD CMacroTable::FindId(const std::string& name) const
{
    // The first item with the name wins; 0 means not found, since ids start at 1.
    for (const stuMacroItem& item : m_items)
        if (item.strName == name) return item.dwId;
    return 0;
}

std::string FormatFileSize(unsigned long long bytes)
{
    const std::string digits = std::to_string(bytes);
    std::string out;
    for (size_t i = 0; i < digits.size(); i++) {
        out += digits[i];
        const size_t after = digits.size() - 1 - i;
        // A comma goes wherever a multiple of three digits follows: 1234567 gives "1,234,567", and
        // 999 gets none.
        if (after > 0 && after % 3 == 0) out += ',';
    }
    return out;
}

std::string GetMacroValue(const std::string& name, const CMacroTable* table, const CTbImage* image,
                          const MarkFileInfo* file, CExif* exif)
{
    // A nonzero id needs a table, so later uses of table need no null check.
    const DWORD id = table ? table->FindId(name) : 0;
    if (id == 0) return std::string();
    const time_t now = time(nullptr);
    switch (id) {
    case kMacroDate: return LocalTime(now, "%Y-%m-%d");
    case kMacroTime: return LocalTime(now, "%H:%M:%S");
    case kMacroImageSize:
        if (!image || image->IsEmpty()) return std::string();
        return std::to_string(image->GetWidth()) + " x " + std::to_string(image->GetHeight());
    }
    // Relies on every file macro's constant being below kMacroImageSize.
    if (id < kMacroImageSize) {  // the file's macros
        if (!file || file->strPath.empty()) return std::string();
        switch (id) {
        case kMacroFileName: {
            std::string folder, fileName;
            SplitPath(folder, fileName, file->strPath.c_str());
            return fileName;
        }
        case kMacroCreatedDate: return LocalTime(file->tCreated, "%Y-%m-%d");
        case kMacroCreatedTime: return LocalTime(file->tCreated, "%H:%M:%S");
        case kMacroModifiedDate: return LocalTime(file->tModified, "%Y-%m-%d");
        case kMacroModifiedTime: return LocalTime(file->tModified, "%H:%M:%S");
        default: return FormatFileSize(file->nSize) + " " + table->GetByteText();  // kMacroFileSize
        }
    }
    if (!exif || exif->IsEmpty()) return std::string();
    for (const FixedExifMacro& fixed : kFixedExif) {
        if (fixed.id != id) continue;
        const std::string meaning = ExifMeaning(exif, fixed.ifd, fixed.tag);
        // Keeps the first ten characters of the meaning; a shorter meaning is kept whole.
        return id == kMacroOriginalDate ? meaning.substr(0, 10) : meaning;
    }
    // Every other id is a table-built EXIF id, split back into IFD and tag.
    return ExifMeaning(exif, (WORD)(id >> 16), (WORD)id);
}

// One pass: a macro's value is copied as it is and is not scanned for further tags.
std::string ExpandMacros(const std::string& text, const CMacroTable* table, const CTbImage* image,
                         const MarkFileInfo* file, CExif* exif)
{
    std::string out;
    out.reserve(text.size());
    size_t tag = std::string::npos;  // where the open tag's "<" is
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (c == '<') {
            // A second "<" before a ">" flushes the earlier text unchanged: "a<b<x/>" gives "a<b"
            // followed by the value of x.
            if (tag != std::string::npos) out.append(text, tag, i - tag);  // an unfinished tag stays as typed
            tag = i;
        } else if (tag == std::string::npos) {
            out += c;
        } else if (c == '>') {
            // For "<x/>" (tag 0, i 3) the name is substr(1, 1), "x"; "</>" looks up the empty name
            // and gives "".
            if (text[i - 1] == '/')  // the name is all between "<" and "/>", blanks included
                out += GetMacroValue(text.substr(tag + 1, i - 2 - tag), table, image, file, exif);
            else out.append(text, tag, i + 1 - tag);  // no "/" before the ">": the tag stays as typed
            tag = std::string::npos;
        }
    }
    // A tag still open at the end is kept as typed.
    if (tag != std::string::npos) out.append(text, tag, std::string::npos);
    return out;
}
