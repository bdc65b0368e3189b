// TbIniFile.cpp - CTbIniFile: loading INI text (plain or from a TCD container) into the table, byte-order
// marks, and reading values whole or as list parts.
#include "TbIniFile.h"
#include "TbDes.h"
#include "TbUtil.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// Trim set for names, values and list parts; unlike IsBlank it leaves '\r' alone.
const char kBlanks[] = " \t";
// 256 MiB (268435456 bytes), enforced by Load, LoadBuffer and DecodeTextByBom alike.
const long long kMaxFileSize = 256LL << 20;  // far above any settings or text file

// Lets the unique_ptr in Load close the file on every early return.
struct FileCloser
{
    void operator()(FILE* f) const { fclose(f); }
};

// Counts '\r' as blank so the carriage return of a CRLF line never becomes part of a line's
// content.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The list parts of a value: separated by a comma followed by a space or a tab outside double quotes,
// trimmed, a final comma dropped. An empty value has no parts.
void SplitList(const std::string& value, std::vector<std::string>& parts)
{
    parts.clear();
    if (value.empty()) return;
    size_t start = 0;
    bool inQuotes = false;
    // The comma itself is cut from the part: for "a, b,c" the blank at index 2 closes part "a" and
    // the next part starts at index 3, while ",c" without a blank stays inside "b,c".
    for (size_t i = 0; i < value.size(); i++) {
        const char c = value[i];
        const char prev = i > 0 ? value[i - 1] : 0;
        // A quote preceded by a backslash does not toggle, so an escaped quote cannot hide or
        // expose a separator.
        if (c == '"' && prev != '\\') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && prev == ',' && (c == ' ' || c == '\t')) {
            parts.push_back(value.substr(start, i - 1 - start));
            start = i + 1;
        }
    }
    std::string last = value.substr(start);
    // For "a, b," only "b," remains here and becomes "b"; but "a, " leaves an empty last part,
    // giving two parts, "a" and "".
    if (!last.empty() && last.back() == ',') last.pop_back();
    parts.push_back(last);
    for (std::string& part : parts) TrimChars(part, kBlanks, 0);
}

// One pair of double quotes around the whole text goes, unless its last quote is escaped.
void Unquote(std::string& text)
{
    const size_t n = text.size();
    // A single '"' or text ending in \" is left unchanged.
    if (n >= 2 && text[0] == '"' && text[n - 1] == '"' && text[n - 2] != '\\') text = text.substr(1, n - 2);
}

void AppendCodePoint(std::wstring& out, uint32_t cp)
{
    // With 16-bit wchar_t a supplementary code point becomes a surrogate pair: U+1F600 minus
    // 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
    if (sizeof(wchar_t) == 2 && cp >= 0x10000) {
        cp -= 0x10000;
        out += (wchar_t)(0xD800 + (cp >> 10));
        out += (wchar_t)(0xDC00 + (cp & 0x3FF));
    } else {
        out += (wchar_t)cp;
    }
}

// UTF-16 units into wide text (UTF-32 natively: pairs are joined, a lone surrogate becomes U+FFFD).
std::wstring FromUtf16(const BYTE* p, size_t units, bool bigEndian)
{
    std::wstring out;
    out.reserve(units);
    for (size_t i = 0; i < units; i++) {
        const BYTE* u = p + 2 * i;
        const uint32_t unit = bigEndian ? (u[0] << 8 | u[1]) : (u[1] << 8 | u[0]);
        // With 16-bit wchar_t the units are copied as they stand, lone surrogates included.
        if (sizeof(wchar_t) == 2) {
            out += (wchar_t)unit;
            continue;
        }
        // A high surrogate joins with the next unit only when that one is a low surrogate; D83D
        // DE00 becomes U+1F600 and the loop skips the low unit.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const BYTE* v = u + 2;
            const uint32_t low = bigEndian ? (v[0] << 8 | v[1]) : (v[1] << 8 | v[0]);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i++;
                continue;
            }
        }
        AppendCodePoint(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
    return out;
}

// UTF-32 units into wide text; false for a value that is no character.
bool FromUtf32(std::wstring& out, const BYTE* p, size_t units, bool bigEndian)
{
    out.reserve(units);
    for (size_t i = 0; i < units; i++) {
        const BYTE* u = p + 4 * i;
        const uint32_t cp = bigEndian ? ((uint32_t)u[0] << 24 | u[1] << 16 | u[2] << 8 | u[3])
                                      : ((uint32_t)u[3] << 24 | u[2] << 16 | u[1] << 8 | u[0]);
        // Stops at the first bad unit; the caller then discards the partly built text.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
        AppendCodePoint(out, cp);
    }
    return true;
}

}  // namespace

int DecodeTextByBom(std::string& out, const BYTE* bytes, size_t length, UINT codePage)
{
    out.clear();
    // Null, empty or oversized input fails before any mark is examined.
    if (!bytes || length == 0 || length > (size_t)kMaxFileSize) return TB_TEXT_FAILED;
    int kind = TB_TEXT_PLAIN;
    size_t mark = 0;
    // UTF-32LE must be tested before UTF-16LE because FF FE 00 00 also begins with the UTF-16LE
    // mark; a mark is taken only when the length is a whole number of units, so an odd-length file
    // starting FF FE is read as plain.
    if (length >= 4 && length % 4 == 0 && bytes[0] == 0xFF && bytes[1] == 0xFE && !bytes[2] && !bytes[3])
        kind = TB_TEXT_UTF32LE, mark = 4;
    else if (length >= 4 && length % 4 == 0 && !bytes[0] && !bytes[1] && bytes[2] == 0xFE && bytes[3] == 0xFF)
        kind = TB_TEXT_UTF32BE, mark = 4;
    else if (length >= 2 && length % 2 == 0 && bytes[0] == 0xFF && bytes[1] == 0xFE) kind = TB_TEXT_UTF16LE, mark = 2;
    else if (length >= 2 && length % 2 == 0 && bytes[0] == 0xFE && bytes[1] == 0xFF) kind = TB_TEXT_UTF16BE, mark = 2;
    else if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) kind = TB_TEXT_UTF8, mark = 3;
    // A file holding only a mark succeeds with empty text.
    if (mark == length) return kind;

    const BYTE* body = bytes + mark;
    const size_t size = length - mark;
    // Unmarked bytes are copied unchanged, without any conversion to codePage.
    if (kind == TB_TEXT_PLAIN) {
        out.assign((const char*)body, size);
        return kind;
    }
    std::wstring wide;
    bool ok = true;
    switch (kind) {
    case TB_TEXT_UTF8: ok = ToWideString(wide, (const char*)body, (int)size, CP_UTF8, 0) >= 0; break;
    case TB_TEXT_UTF16LE:
    case TB_TEXT_UTF16BE: wide = FromUtf16(body, size / 2, kind == TB_TEXT_UTF16BE); break;
    default:  // UTF-32 is converted too: handed on as it stands it would be text full of NULs
        ok = FromUtf32(wide, body, size / 4, kind == TB_TEXT_UTF32BE);
        break;
    }
    // Empty wide text skips narrowing and yields an empty result that still counts as success.
    if (ok && !wide.empty()) ok = ToNarrowString(out, wide.data(), (int)wide.size(), codePage, 0) >= 0;
    if (!ok) {
        out.clear();
        return TB_TEXT_FAILED;
    }
    return kind;
}

CTbIniFile::CTbIniFile() {}

CTbIniFile::~CTbIniFile()
{
    // Empties the table on destruction.
    Clear();
}

void CTbIniFile::Clear()
{
    m_entries.clear();
}

int CTbIniFile::Load(const char* path, const BYTE* key, int mode, UINT codePage)
{
    // A null path fails without clearing the table.
    if (!path) return 0;
    if (mode == kReplaceAll) Clear();  // before the file is opened: a failed load leaves the table empty
    std::unique_ptr<FILE, FileCloser> file(fopen(path, "rb"));
    if (!file) return 0;
#ifdef _WIN32
    // The length is taken by seeking to the end; the 64-bit calls keep sizes past 2 GB from
    // wrapping.
    const bool seeked = _fseeki64(file.get(), 0, SEEK_END) == 0;
    const long long length = seeked ? _ftelli64(file.get()) : -1;
#else
    const bool seeked = fseeko(file.get(), 0, SEEK_END) == 0;
    const long long length = seeked ? (long long)ftello(file.get()) : -1;
#endif
    // An empty file succeeds without reaching LoadBuffer, even when a container key is given.
    if (length == 0) return 1;
    // A failed seek or tell shows up here as a negative length.
    if (length < 0 || length > kMaxFileSize || fseek(file.get(), 0, SEEK_SET) != 0) return 0;
    std::vector<BYTE> data;
    try {
        data.resize((size_t)length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (fread(data.data(), 1, data.size(), file.get()) != data.size()) return 0;
    // The file is closed before parsing, since only the buffer is needed from here on.
    file.reset();
    return LoadBuffer(data.data(), data.size(), key, mode, codePage);
}

int CTbIniFile::LoadBuffer(const BYTE* data, size_t length, const BYTE* key, int mode, UINT codePage)
{
    // Clears even when the load goes on to fail.
    if (mode == kReplaceAll) Clear();
    // Checked before data, so a null pointer with zero length succeeds.
    if (length == 0) return 1;  // an empty plain file adds nothing
    if (!data || length > (size_t)kMaxFileSize) return 0;
    try {
        std::vector<BYTE> plain;
        if (key) {
            CTbDes des;  // one per load: the cipher keeps its working bits in the object
            // SetKey reads 16 bytes from key.
            des.SetKey(key, 16);
            // First pass with no output only returns the plain size; the second pass fills the
            // buffer and must report that same size.
            const int n = des.DecryptContainer(nullptr, data, (unsigned)length);
            if (n < 0) return 0;
            plain.resize((size_t)n);
            // A container that deciphers to nothing skips the second pass and then fails in
            // DecodeTextByBom.
            if (n > 0 && des.DecryptContainer(plain.data(), data, (unsigned)length) != n) return 0;
            data = plain.data();
            length = plain.size();
        }
        std::string text;
        if (DecodeTextByBom(text, data, length, codePage) < 0)
            return 0;  // so an empty plain text out of a container fails
        _Merge(text, mode);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

void CTbIniFile::_Merge(const std::string& text, int mode)
{
    // Keys before any section header are stored as "/name", which _Find reaches with section "".
    std::string prefix = "/";
    std::string name, value, comment;
    size_t pos = 0;
    while (pos < text.size()) {
        // Lines end at '\n'; a '\r' before it is left for _ParseLine to ignore.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        switch (_ParseLine(name, value, comment, text.data() + pos, end - pos)) {
        // A repeated section header merges into the earlier one, since only the prefix changes.
        case kLineSection: prefix = name + "/"; break;
        case kLineKey: {
            std::string key = prefix + name;
            // In every other mode emplace keeps the value already there, so inside one file a
            // duplicated key keeps its first value unless kLaterWins is used.
            if (mode == kLaterWins) m_entries.erase(key);
            m_entries.emplace(std::move(key), value);  // never replaces an entry already there
            break;
        }
        default: break;
        }
        // Past the last '\n' the loop ends, so a trailing line feed adds no empty line.
        pos = end + 1;
    }
}

int CTbIniFile::_ParseLine(std::string& name, std::string& value, std::string& comment, const char* line, size_t length)
{
    name.clear();
    value.clear();
    comment.clear();
    if (!line || length == 0) return kLineBad;

    // One pass: the content runs from the first to the last non-blank character before a comment.
    size_t first = std::string::npos, last = 0;
    bool inQuotes = false, hasComment = false;
    char prev = 0;  // 0: no previous character
    for (size_t i = 0; i < length; i++) {
        const char c = line[i];
        // Blanks still update prev, which lets a ';' after a space open a comment.
        if (IsBlank(c)) {
            prev = c;
            continue;
        }
        if (c == '"' && prev != '\\') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes && (prev == 0 || prev == ' ' || prev == '\t')) {
            comment.assign(line + i + 1, length - i - 1);
            TrimChars(comment, "\r\t ", 0);
            hasComment = true;
            break;
        }
        if (first == std::string::npos) first = i;
        last = i;
        prev = c;
    }
    if (first == std::string::npos) return hasComment ? kLineComment : kLineBlank;

    const char* content = line + first;
    const size_t n = last - first + 1;
    // The first ']' closes the name and anything after it is ignored, so "[ a ]x" names section
    // "a".
    if (content[0] == '[') {
        size_t close = 1;
        while (close < n && content[close] != ']') close++;
        if (close == n) return kLineBad;
        name.assign(content + 1, close - 1);
        TrimChars(name, kBlanks, 0);
        return name.empty() ? kLineBad : kLineSection;
    }

    size_t equals = 0;
    // A backslash, quote or ';' before the first '=' makes the line bad.
    for (; equals < n && content[equals] != '='; equals++) {
        const char c = content[equals];
        if (c == '\\' || c == '"' || c == ';') return kLineBad;
    }
    if (equals == n) return kLineBad;
    name.assign(content, equals);
    TrimChars(name, kBlanks, 1);
    if (name.empty()) return kLineBad;
    // The value runs from after '=' to the last content character, so for "key = v ; note" it is "
    // v" before trimming and the comment is "note".
    value.assign(content + equals + 1, n - equals - 1);
    TrimChars(value, kBlanks, -1);
    return kLineKey;
}

const std::string* CTbIniFile::_Find(const char* section, const char* key) const
{
    if (!section || !key) return nullptr;
    // Lookup is byte-wise and case-sensitive: section "Main" and key "Size" find "Main/Size" only.
    const auto it = m_entries.find(std::string(section) + "/" + key);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::string CTbIniFile::GetString(const char* section, const char* key, const char* def, int part) const
{
    const std::string* entry = _Find(section, key);
    std::string value;
    // A part index re-reads the entry through _GetListItem; a missing part returns def like a
    // missing entry.
    if (!entry || (part >= 0 && !_GetListItem(value, section, key, part))) return def ? def : "";
    if (part < 0) value = *entry;
    // Unquoting runs before unescaping, so a value ending in an escaped quote keeps its outer
    // quotes.
    Unquote(value);
    UnescapeString(value);
    return value;
}

int CTbIniFile::GetList(std::vector<std::string>& out, const char* section, const char* key) const
{
    out.clear();
    const std::string* entry = _Find(section, key);
    if (!entry) return 0;
    // An entry with an empty value succeeds with no parts.
    SplitList(*entry, out);
    return 1;
}

int CTbIniFile::GetStringList(std::vector<std::string>& out, const char* section, const char* key) const
{
    // The result of GetList is ignored, so a missing entry and an empty value both count 0.
    GetList(out, section, key);
    for (std::string& part : out) {
        Unquote(part);
        UnescapeString(part);
    }
    return (int)out.size();
}

int CTbIniFile::_GetListItem(std::string& out, const char* section, const char* key, int index) const
{
    out.clear();
    std::vector<std::string> parts;
    // A negative or too-large index fails with out left empty.
    if (index < 0 || !GetList(parts, section, key) || (size_t)index >= parts.size()) return 0;
    out = parts[(size_t)index];
    return 1;
}
