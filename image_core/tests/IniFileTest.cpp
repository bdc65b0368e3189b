// IniFileTest.cpp - the settings table: every rule of the INI format, the line kinds, lists, quotes and
// escapes, byte-order marks, the three load modes, plain and enciphered files, and malformed input.
#include <gtest/gtest.h>
#include "TbDes.h"
#include "TbIniFile.h"
#include "TbUtil.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The key that every container these tests build or read uses, unless another key is passed.
const BYTE kKey[16] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

int LoadText(CTbIniFile& ini, const std::string& text, int mode = 0)
{
    // A null key reads the buffer as plain text; the last argument is the code page, 0 here.
    return ini.LoadBuffer((const BYTE*)text.data(), text.size(), nullptr, mode, 0);
}

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("pellucine-ini-" + name)).string();
}

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const std::string path = TempPath(name);
    // The ofstream is a temporary, so it is closed and flushed at the end of this statement,
    // before any load opens the path.
    std::ofstream(path, std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
    return path;
}

std::string Container(const std::string& plain, const BYTE* key = kKey)
{
    CTbDes des;
    des.SetKey(key, 16);
    std::vector<BYTE> c;
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(des.EncryptContainer(c, (const BYTE*)plain.data(), (unsigned)plain.size()));
    return std::string(c.begin(), c.end());
}

}  // namespace

// One row per rule of the format: the file text, then where to look and what must be found there (null:
// the entry must not exist).
TEST(IniFormat, Rules)
{
    // A default that no rule expects as a value tells a missing entry apart from a stored empty
    // value.
    const char* const missing = "<missing>";
    struct Rule
    {
        const char* rule;
        std::string text;
        const char* section;
        const char* key;
        std::string value;
    };
    const Rule rules[] = {
        {"a key before any section has the empty section", "Version=2", "", "Version", "2"},
        {"a section line names the following keys' section", "[Main]\nK=1", "Main", "K", "1"},
        {"section names are trimmed, text after ] ignored", "[ \tMain ] trailing\nK=1", "Main", "K", "1"},
        {"[] is bad: the previous section stays", "[A]\n[]\nK=1", "A", "K", "1"},
        {"[ without ] is bad: the previous section stays", "[A]\n[Main\nK=1", "A", "K", "1"},
        {"look-ups are case-sensitive", "[Main]\nK=1", "main", "K", missing},
        {"key trimmed on the right, value on the left", "  Key \t=\t value", "", "Key", "value"},
        {"blanks at the end of the content go", "K=v \t ", "", "K", "v"},
        {"an empty value is stored", "Key =", "", "Key", ""},
        {"further = signs belong to the value", "K = a=b", "", "K", "a=b"},
        {"; after a blank starts a comment", "Path = C:\\x ; note", "", "Path", "C:\\x"},
        {"; right after a character is text", "Path = C:\\x;note", "", "Path", "C:\\x;note"},
        {"; at the line start makes a comment line", ";K=1", "", "K", missing},
        {"; inside double quotes is text", "Q = \"a ;b\"", "", "Q", "a ;b"},
        {"an escaped quote does not close the quotes", "V = \"x\\\" ;c", "", "V", "\"x\" ;c"},
        {"; in the key makes the line bad", "a;b = 1", "", "a;b", missing},
        {"a backslash in the key makes the line bad", "a\\b = 1", "", "a\\b", missing},
        {"a quoted key makes the line bad", "\"k\" = 1", "", "\"k\"", missing},
        {"an empty key makes the line bad", "= 1\nK=2", "", "K", "2"},
        {"a line without = is bad and skipped", "just text\nK=2", "", "K", "2"},
        {"carriage returns never reach keys or values", "[S]\r\nK=v\r\nL=w\r\n", "S", "K", "v"},
        {"the last line needs no line feed", "A=1\nK=last", "", "K", "last"},
        {"a NUL byte is an ordinary character", std::string("K=a\0b", 5), "", "K", std::string("a\0b", 3)},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.rule);
        CTbIniFile ini;
        // Every rule's text loads with result 1; bad lines are skipped rather than failing the
        // load.
        ASSERT_EQ(LoadText(ini, r.text), 1);
        EXPECT_EQ(ini.GetString(r.section, r.key, missing), r.value);
    }

    CTbIniFile ini;  // bad lines leave nothing behind
    // Every line here is bad in one of the ways the rules above list.
    ASSERT_EQ(LoadText(ini, "a;b = 1\n= 2\n[]\n[x\nno equals\n\"q\"=3\n"), 1);
    EXPECT_TRUE(ini.GetEntries().empty());
}

TEST(IniFormat, LineKinds)
{
    struct Case
    {
        const char* line;
        int kind;
        const char* name;
        const char* value;
        const char* comment;
    };
    // Kinds are -1 for bad or empty input, 0 for blank, 1 for comment, 2 for section and 3 for
    // key; an empty line gives -1, while a line of blanks gives 0.
    const Case cases[] = {
        {"", -1, "", "", ""},
        {" \t\r", 0, "", "", ""},
        {"  ; a note \r", 1, "", "", "a note"},
        {"[ Sec ] ; c", 2, "Sec", "", "c"},
        {"[ ]", -1, "", "", ""},
        {"K = v ; c", 3, "K", "v", "c"},
        {"K =", 3, "K", "", ""},
        {"K", -1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The outputs start as "x", so the checks show that _ParseLine clears them for every kind,
        // bad lines included.
        std::string name = "x", value = "x", comment = "x";
        EXPECT_EQ(CTbIniFile::_ParseLine(name, value, comment, c.line, strlen(c.line)), c.kind);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(comment, c.comment);
    }
    std::string n, v, c;
    // A null line with a nonzero length is refused with -1.
    EXPECT_EQ(CTbIniFile::_ParseLine(n, v, c, nullptr, 3), -1);
}

TEST(IniFormat, ListsQuotesAndEscapes)
{
    CTbIniFile ini;
    ASSERT_EQ(LoadText(ini, "[L]\n"
                            "Three = One, Two, Three\n"
                            "Decimal = 1,5, 2\n"
                            "Quoted = \"a, b\", c\n"
                            "Empty = a, , b\n"
                            "Tab = a,\tb\n"
                            "Trailing = a,\n"
                            "None =\n"
                            "Escapes = \"\\x41\\t\\101\"\n"
                            "EscapedEnd = \"a\\\"\n"
                            "QuotedEscape = x, \"\\\"y\\\"\"\n"),
              1);
    struct Case
    {
        const char* key;
        std::vector<std::string> list;
        std::vector<std::string> strings;
    };
    // GetList keeps each part raw, with quotes and escapes; GetStringList unquotes and unescapes.
    // A comma splits only before a blank or tab or at the end, so "1,5" stays one part and a
    // trailing comma adds no empty part.
    const Case cases[] = {
        {"Three", {"One", "Two", "Three"}, {"One", "Two", "Three"}},
        {"Decimal", {"1,5", "2"}, {"1,5", "2"}},
        {"Quoted", {"\"a, b\"", "c"}, {"a, b", "c"}},
        {"Empty", {"a", "", "b"}, {"a", "", "b"}},
        {"Tab", {"a", "b"}, {"a", "b"}},
        {"Trailing", {"a"}, {"a"}},
        {"None", {}, {}},
        {"QuotedEscape", {"x", "\"\\\"y\\\"\""}, {"x", "\"y\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The stale element shows that the output vector is replaced, not appended to.
        std::vector<std::string> out = {"stale"};
        EXPECT_EQ(ini.GetList(out, "L", c.key), 1);
        EXPECT_EQ(out, c.list);
        EXPECT_EQ(ini.GetStringList(out, "L", c.key), (int)c.strings.size());
        EXPECT_EQ(out, c.strings);
        // An index picks one part in the form GetStringList gives it.
        for (size_t i = 0; i < c.strings.size(); i++) EXPECT_EQ(ini.GetString("L", c.key, "d", (int)i), c.strings[i]);
        EXPECT_EQ(ini.GetString("L", c.key, "d", (int)c.strings.size()), "d");  // past the last part
    }

    // \x41 and \101 are the hex and octal escapes of the same character, with \t a tab between
    // them.
    EXPECT_EQ(ini.GetString("L", "Escapes"), "A\tA");
    EXPECT_EQ(ini.GetString("L", "EscapedEnd"), "\"a\"");    // last quote escaped: not unquoted
    EXPECT_EQ(ini.GetString("L", "Quoted"), "\"a, b\", c");  // whole value: its quotes are not a pair

    std::string part = "stale";
    // _GetListItem gives the raw part and returns 1; past the last part it returns 0 and clears
    // the string.
    EXPECT_EQ(ini._GetListItem(part, "L", "Quoted", 0), 1);
    EXPECT_EQ(part, "\"a, b\"");
    EXPECT_EQ(ini._GetListItem(part, "L", "Quoted", 2), 0);
    EXPECT_EQ(part, "");

    // Missing arguments and entries give the default, an empty string, or nothing.
    std::vector<std::string> out = {"stale"};
    EXPECT_EQ(ini.GetString("L", "Nothing", "def"), "def");
    EXPECT_EQ(ini.GetString("L", "Nothing"), "");
    // A null section or key yields the default, and a null default yields an empty string.
    EXPECT_EQ(ini.GetString(nullptr, "Three", "def"), "def");
    EXPECT_EQ(ini.GetString("L", nullptr, nullptr, 0), "");
    // A missing entry returns 0 and leaves the vector empty.
    EXPECT_EQ(ini.GetList(out, "L", "Nothing"), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(ini.GetStringList(out, nullptr, "Three"), 0);
    EXPECT_EQ(ini._GetListItem(part, nullptr, "Three", 0), 0);
}

TEST(IniFormat, ByteOrderMarks)
{
    // "K=é" in each encoding, read into Windows-1252 (é = E9) and UTF-8 (C3 A9).
    struct Case
    {
        const char* what;
        std::string bytes;
        int kind;
    };
    // The returned kind is 0 for no mark, then 1 to 5 for UTF-8, UTF-16 LE, UTF-16 BE, UTF-32 LE
    // and UTF-32 BE.
    const Case cases[] = {
        {"none", "K=\xE9", 0},
        {"UTF-8", "\xEF\xBB\xBFK=\xC3\xA9", 1},
        {"UTF-16 LE", std::string("\xFF\xFEK\0=\0\xE9\0", 8), 2},
        {"UTF-16 BE", std::string("\xFE\xFF\0K\0=\0\xE9", 8), 3},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0K\0\0\0=\0\0\0\xE9\0\0\0", 16), 4},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0K\0\0\0=\0\0\0\xE9", 16), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        EXPECT_EQ(DecodeTextByBom(out, (const BYTE*)c.bytes.data(), c.bytes.size(), 1252), c.kind);
        EXPECT_EQ(out, "K=\xE9");
        // Text without a mark passes through unconverted, so only marked text is also checked for
        // UTF-8 output.
        if (c.kind != 0) {
            EXPECT_EQ(DecodeTextByBom(out, (const BYTE*)c.bytes.data(), c.bytes.size(), 65001), c.kind);
            EXPECT_EQ(out, "K=\xC3\xA9");
        }
        CTbIniFile ini;
        // LoadBuffer runs the same decoding with the code page it is given.
        ASSERT_EQ(ini.LoadBuffer((const BYTE*)c.bytes.data(), c.bytes.size(), nullptr, 0, 1252), 1);
        EXPECT_EQ(ini.GetString("", "K"), "\xE9");
    }

    struct Edge
    {
        const char* what;
        std::string bytes;
        int kind;
        std::string text;
    };
    // The UTF-32 case holds 0x110000, past the last Unicode character, so decoding fails with -1
    // and empties the output; the surrogate pair becomes one four-byte UTF-8 character.
    const Edge edges[] = {
        {"FF FE with an odd length is plain", std::string("\xFF\xFE\x41", 3), 0, std::string("\xFF\xFE\x41", 3)},
        {"a mark alone is empty text", "\xEF\xBB\xBF", 1, ""},
        {"a UTF-16 mark alone", "\xFF\xFE", 2, ""},
        {"UTF-32 beyond the last character", std::string("\xFF\xFE\0\0\0\0\x11\0", 8), -1, ""},
        {"a UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), 2, "\xF0\x9F\x98\x80"},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.what);
        std::string out = "stale";
        EXPECT_EQ(DecodeTextByBom(out, (const BYTE*)e.bytes.data(), e.bytes.size(), 65001), e.kind);
        EXPECT_EQ(out, e.text);
    }
    std::string out = "stale";
    // Null data and zero length each return -1 and clear the output.
    EXPECT_EQ(DecodeTextByBom(out, nullptr, 4, 0), -1);
    EXPECT_EQ(DecodeTextByBom(out, (const BYTE*)"x", 0, 0), -1);
    EXPECT_EQ(out, "");
}

TEST(IniLoad, Modes)
{
    const std::string first = WriteFile("modes-1.ini", "[S]\nK=1\nK=2\nA=a\n");
    const std::string second = WriteFile("modes-2.ini", "[S]\nK=3\nB=b\n");
    struct Case
    {
        int firstMode, secondMode;
        const char* k;
        const char* a;
        const char* b;
    };
    // Mode 0 clears the table and keeps the first of duplicates within a file, mode 1 lets later
    // values win, mode 2 lets earlier values win, and any other mode acts like 2.
    const Case cases[] = {
        {0, 2, "1", "a", "b"},  // first occurrence wins within a file; earlier values win across loads
        {1, 2, "2", "a", "b"},  // later values win within the file
        {0, 1, "3", "a", "b"},  // later values win across loads
        {0, 0, "3", "", "b"},   // replace all
        {0, 7, "1", "a", "b"},  // any other mode: earlier values win
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstMode << " then " << c.secondMode);
        CTbIniFile ini;
        ASSERT_EQ(ini.Load(first.c_str(), nullptr, c.firstMode), 1);
        ASSERT_EQ(ini.Load(second.c_str(), nullptr, c.secondMode), 1);
        EXPECT_EQ(ini.GetString("S", "K"), c.k);
        EXPECT_EQ(ini.GetString("S", "A"), c.a);
        EXPECT_EQ(ini.GetString("S", "B"), c.b);
    }

    // A failed load in mode 0 leaves the table empty; in mode 2 it keeps what was there.
    CTbIniFile ini;
    ASSERT_EQ(ini.Load(first.c_str(), nullptr, 0), 1);
    // A missing file returns 0.
    EXPECT_EQ(ini.Load(TempPath("no-such-file.ini").c_str(), nullptr, 2), 0);
    EXPECT_EQ(ini.GetString("S", "K"), "1");
    EXPECT_EQ(ini.Load(TempPath("no-such-file.ini").c_str(), nullptr, 0), 0);
    // Mode 0 clears the table before reading, so even a failed load leaves it empty.
    EXPECT_TRUE(ini.GetEntries().empty());
    remove(first.c_str());
    remove(second.c_str());
}

TEST(IniLoad, PlainAndEncipheredFiles)
{
    // The UTF-8 mark and CRLF line ends make the decoding and carriage-return rules run through
    // the container path too.
    const std::string text =
        "\xEF\xBB\xBF[Software]\r\nName=Pellucine\r\n[Other]\r\nEK=00112233445566778899AABBCCDDEEFF\r\n";
    struct Case
    {
        const char* what;
        std::string bytes;
        bool keyed;
        int result;
        const char* name;
    };
    // Plain text read with a key fails rather than being read as plain; an empty file loads as an
    // empty table with or without a key; a cut container fails.
    const Case cases[] = {
        {"plain file", text, false, 1, "Pellucine"},
        {"container", Container(text), true, 1, "Pellucine"},
        {"empty plain file", "", false, 1, ""},
        {"a byte-order mark alone", "\xEF\xBB\xBF", false, 1, ""},
        {"plain text read as a container", text, true, 0, ""},
        {"container of empty text", std::string("?TCD\0\0\0\0\0\0\0\0\0\0\0\0", 16), true, 0, ""},
        {"container cut short", Container(text).substr(0, 20), true, 0, ""},
        {"container of an empty file", "", true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteFile("file.dat", c.bytes);
        CTbIniFile ini;
        // Every case writes the same file name and removes it afterwards.
        EXPECT_EQ(ini.Load(path.c_str(), c.keyed ? kKey : nullptr, 0), c.result);
        EXPECT_EQ(ini.GetString("Software", "Name"), c.name);
        remove(path.c_str());
    }

    // Another key deciphers into text without the entries (the program then finds no name).
    BYTE otherKey[16] = {};
    const std::string path = WriteFile("other-key.dat", Container(text, otherKey));
    CTbIniFile ini;
    ini.Load(path.c_str(), kKey, 0);
    EXPECT_EQ(ini.GetString("Software", "Name"), "");
    remove(path.c_str());

    // A null path returns 0.
    EXPECT_EQ(ini.Load(nullptr, nullptr, 0), 0);
}

TEST(IniLoad, MalformedBytesNeverCrash)
{
    // Every prefix of a mixed file, plain and as a container: a load either fails or gives a sane table, whose
    // entries are each "section/key" with one slash and a key that is not empty, found again by that pair.
    const std::string text = "[A]\nK=\"x, \\\"y\", z ; c\n[B\n\xFF\xFEq=1\n;\n[C]\nL=\\x\\0\\777,\t,";
    const std::string container = Container(text);
    const auto expectSaneTable = [](const CTbIniFile& ini, size_t n) {
        std::vector<std::string> parts;
        for (const auto& entry : ini.GetEntries()) {
            const std::string& name = entry.first;
            // ASSERT is allowed here because the lambda returns void.
            ASSERT_EQ(std::count(name.begin(), name.end(), '/'), 1) << name << " (prefix " << n << ")";
            const size_t slash = name.find('/');
            // slash + 1 below the length means at least one character follows the slash, so the
            // key is not empty.
            ASSERT_LT(slash + 1, name.size()) << "an empty key (prefix " << n << ")";
            const std::string section = name.substr(0, slash), key = name.substr(slash + 1);
            EXPECT_EQ(ini.GetList(parts, section.c_str(), key.c_str()), 1) << name << " (prefix " << n << ")";
            // The results are ignored; these calls only have to run on each stored entry.
            ini.GetStringList(parts, section.c_str(), key.c_str());
            ini.GetString(section.c_str(), key.c_str(), nullptr, 1);
        }
    };
    // The bound includes n equal to the full size, so the whole container is loaded as well.
    for (size_t n = 0; n <= container.size(); n++) {
        CTbIniFile ini;
        const int fromContainer = ini.LoadBuffer((const BYTE*)container.data(), n, kKey, 0);
        EXPECT_TRUE(fromContainer == 0 || fromContainer == 1) << "prefix " << n;
        expectSaneTable(ini, n);
        if (n <= text.size()) {
            // The plain load uses mode 1 on the same object, so it merges into what the container
            // load left, and the merged table is checked too.
            const int plain = ini.LoadBuffer((const BYTE*)text.data(), n, nullptr, 1);
            EXPECT_TRUE(plain == 0 || plain == 1) << "prefix " << n;
            expectSaneTable(ini, n);
        }
    }

    // The whole file reads the same either way, so the loop above checked tables that hold entries.
    CTbIniFile whole, plain;
    ASSERT_EQ(whole.LoadBuffer((const BYTE*)container.data(), container.size(), kKey, 0), 1);
    ASSERT_EQ(LoadText(plain, text), 1);
    EXPECT_EQ(whole.GetEntries(), plain.GetEntries());
    // K and the line after the bad [B both land in section A, since a bad section line keeps the
    // previous section, and L lands in C.
    EXPECT_EQ(plain.GetEntries().size(), 3u);
}

// The build's own packer made this file from tests/data/sample.ini with the system data key, and put the
// data key of the EXIF library into it, as the start-up reads them.
TEST(IniLoad, FileMadeByTheBuild)
{
    const BYTE systemKey[16] = {PL_SYSTEM_DATA_KEY};
    const BYTE exifKey[16] = {PL_EXIF_DATA_KEY};
    CTbIniFile ini;
    // Mode 0 and code page 0.
    ASSERT_EQ(ini.Load(PL_SAMPLE_DAT, systemKey, 0, 0), 1);
    EXPECT_EQ(ini.GetString("Software", "Name"), "Pellucine");
    const std::string ek = ini.GetString("Other", "EK");
    BYTE key[16] = {};
    // HexToBytes reads the 32 hex digits into 16 bytes and returns 1 on success.
    ASSERT_EQ(HexToBytes(key, sizeof(key), ek.c_str(), 32), 1);
    EXPECT_EQ(0, memcmp(key, exifKey, 16));
}
