// ProgramData.h - the program's own data files as the program and its command-line utilities read them from
// the program's folder: the system data "Pellucine.dat" (a TCD container) with the language file
// "Pellucine-<code>.ini" merged into one settings table, and the EXIF library's data key the system data names.
#pragma once
#include "TbIniFile.h"
#include <initializer_list>
#include <string>

// The system data file of the folder (ending in a separator), deciphered with the key, replaces the table.
BOOL LoadSystemDataFile(CTbIniFile& ini, const std::string& folder, const BYTE key[16]);
// The language file of the code is merged in; the values already in the table win.
BOOL MergeLanguageFile(CTbIniFile& ini, const std::string& folder, const std::string& code);
// The EXIF library's data key: the 32 hexadecimal digits of "Other"/"EK"; digits that are missing or not
// hexadecimal leave zero bytes.
void GetExifDataKey(const CTbIniFile& ini, BYTE key[16]);

// A text a module builds in and the language file may give instead: where it is kept, and its key.
struct stuLanguageText
{
    std::string& text;
    const char* key;
};
// The texts of a section of the language file; a text the file lacks (or leaves empty) stays as it was.
void ReadLanguageTexts(const CTbIniFile& language, const char* section, std::initializer_list<stuLanguageText> texts);
