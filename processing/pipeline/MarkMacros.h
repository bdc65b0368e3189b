// MarkMacros.h - the macros of text marks: the table of macro names (23 fixed ones from the language file,
// then the EXIF tags of the tag database), and the expansion of "<name/>" tags into the current date and
// time, the source file's name, times and size, the picture's size or an EXIF value of the photograph.
#pragma once
#include "TbPlatform.h"
#include <string>
#include <vector>

class CTbImage;
class CTbIniFile;
struct MarkFileInfo;
namespace Tembra {
class CExif;
class CExifLib;
}  // namespace Tembra

// The ids 1 to 23 of the fixed macros; every other id is an EXIF item id (IFD id << 16 | tag).
enum MacroId {
    kMacroDate = 1,
    kMacroTime,
    kMacroFileName,
    kMacroCreatedDate,
    kMacroCreatedTime,
    kMacroModifiedDate,
    kMacroModifiedTime,
    kMacroFileSize,
    kMacroImageSize,
    kMacroOriginalDate = 19,  // the date part of DateTimeOriginal
    kMacroLastFixed = 23,
};

// The menu a macro belongs in: the three fixed lists (a separator after each), then one submenu per IFD.
enum MacroGroup { kMacroSystem = 0, kMacroImage = 1, kMacroPhotography = 2 };

struct stuMacroItem
{
    DWORD dwId;
    std::string strName;
    int nGroup;  // MacroGroup for the fixed macros; the IFD id (0x0101..0x0104) for EXIF tags
};

class CMacroTable
{
public:
    // Builds the table once: the names of "Macro"/"SystemMacro", "ImageMacro" and "PhotographyMacro" numbered
    // 1, 2, 3... through the three lists, then every tag of the tag database in IFD0, Exif, GPS and
    // Interoperability whose "Extend" is empty or "Tembra" (lib null: none). "DlgFilm"/"Byte" is the unit the
    // file-size macro shows.
    void Build(const CTbIniFile& language, Tembra::CExifLib* lib);

    // The items in menu order; the menu command of item k (from 0) is k + 1.
    const std::vector<stuMacroItem>& GetItems() const { return m_items; }
    // The tag a menu command inserts, "<" + name + "/>"; "" for a command outside the table.
    std::string GetTag(UINT command) const;
    // The id of the first item named exactly name; 0 when there is none.
    DWORD FindId(const std::string& name) const;
    const std::string& GetByteText() const { return m_strByte; }

private:
    std::vector<stuMacroItem> m_items;
    std::string m_strByte;
};

// The value of one macro (by name) for the picture, the source file and the photograph's EXIF set; "" for a
// name the table does not know or a value whose source is missing.
std::string GetMacroValue(const std::string& name, const CMacroTable* table, const CTbImage* image,
                          const MarkFileInfo* file, Tembra::CExif* exif);

// The text with every "<name/>" tag replaced by its value, in one pass into a new string: a value is never
// read for tags again. A "<" starts a tag afresh (what came before it stays as typed); a ">" without "/"
// before it ends the tag unchanged; so does the end of the text.
std::string ExpandMacros(const std::string& text, const CMacroTable* table, const CTbImage* image,
                         const MarkFileInfo* file, Tembra::CExif* exif);

// A byte count with a "," after every digit that has a positive multiple of three digits after it.
std::string FormatFileSize(unsigned long long bytes);
