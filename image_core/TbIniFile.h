// TbIniFile.h - CTbIniFile: the settings and text table of every module. It maps "section/key" to a value
// string, loaded from INI text (plain, or a TCD container deciphered with a 16-byte key) that may start
// with a byte-order mark; values are read whole or as parts of a list separated by ", ".
#pragma once
#include "TbPlatform.h"
#include <map>
#include <string>
#include <vector>

// Text kinds of DecodeTextByBom.
enum {
    TB_TEXT_FAILED = -1,
    TB_TEXT_PLAIN = 0,  // no byte-order mark: the bytes as they stand
    TB_TEXT_UTF8 = 1,
    TB_TEXT_UTF16LE = 2,
    TB_TEXT_UTF16BE = 3,
    TB_TEXT_UTF32LE = 4,
    TB_TEXT_UTF32BE = 5,
};

// Turns file bytes into narrow text in codePage (0 = the ANSI code page), by their byte-order mark.
int DecodeTextByBom(std::string& out, const BYTE* bytes, size_t length, UINT codePage);

class CTbIniFile
{
public:
    // Load modes: how a loaded entry meets one already in the table.
    enum { kReplaceAll = 0, kLaterWins = 1, kEarlierWins = 2 };
    // Line kinds of _ParseLine.
    enum { kLineBad = -1, kLineBlank = 0, kLineComment = 1, kLineSection = 2, kLineKey = 3 };

    CTbIniFile();
    virtual ~CTbIniFile();

    // Reads the file (a TCD container when key, 16 bytes, is given) and merges its entries; 1 or 0.
    // Mode 0 empties the table first, so a failed mode-0 load leaves it empty.
    int Load(const char* path, const BYTE* key, int mode, UINT codePage = 0);
    // The same for file contents already in memory.
    int LoadBuffer(const BYTE* data, size_t length, const BYTE* key, int mode, UINT codePage = 0);
    void Clear();

    // The whole value (part < 0) or its part-th list part, unquoted and unescaped; def (or "") when the
    // entry or the part is missing.
    std::string GetString(const char* section, const char* key, const char* def = nullptr, int part = -1) const;
    // The list parts with quotes and escapes kept; 1, or 0 for a missing entry.
    int GetList(std::vector<std::string>& out, const char* section, const char* key) const;
    // The list parts unquoted and unescaped; their count.
    int GetStringList(std::vector<std::string>& out, const char* section, const char* key) const;
    // One list part, quotes kept; 1, or 0 with out emptied.
    int _GetListItem(std::string& out, const char* section, const char* key, int index) const;

    // Reads only the control library uses; defined in Sarnet (TbIniFileUi.cpp).
    // The stored value text as it stands (no unquoting), or null for a missing entry or null names.
    const char* FindValue(const char* section, const char* key) const;
    // The whole value (part < 0) or a list part as a number with radix 0; def for a missing entry or part.
    int GetInt(const char* section, const char* key, int def, int part) const;

    // Classifies one line (without its line feed): a kind above, with the section name, or the key and the
    // value, and any comment.
    static int _ParseLine(std::string& name, std::string& value, std::string& comment, const char* line, size_t length);

    // Every entry, "section/key" to value, in byte-wise order of the keys.
    const std::map<std::string, std::string>& GetEntries() const { return m_entries; }

    // [Reads of the EXIF library] Defined in Tagwell (IniFileExt.cpp), the only module that uses them.
    // The list parts as numbers (strtoul's rules, base 0); their count, 0 for a missing entry.
    unsigned int GetULongList(std::vector<unsigned long>& out, const char* section, const char* key) const;
    unsigned int GetUShortList(std::vector<unsigned short>& out, const char* section, const char* key) const;
    // The section names once each, in the order of their first key; their count.
    unsigned int EnumSections(std::vector<std::string>& out) const;

private:
    const std::string* _Find(const char* section, const char* key) const;
    void _Merge(const std::string& text, int mode);

    std::map<std::string, std::string> m_entries;
};
