// UtilTest.cpp - the text, number and path utilities: paths, hexadecimal text, decimals, escapes, code
// pages, formatting, trimming, replacing and rectangle fitting.
#include <gtest/gtest.h>
#include "TbUtil.h"
#include <climits>
#include <cstring>
#include <string>

// SplitPath yields the folder and the file name, and SplitFileExt the title and the extension.
// Both split on the separator character they are given, so '/' works as well as a backslash.
TEST(Util, SplitPath)
{
    struct Case
    {
        const char* path;
        char sep;
        const char* folder;
        const char* file;
        const char* title;
        const char* ext;
    };
    // A bare drive such as C: gets the separator appended to its folder, and folders keep their
    // trailing separator. The extension is what follows the last dot of the file name, so
    // archive.tar.gz keeps archive.tar as its title.
    const Case cases[] = {
        {"C:", '\\', "C:\\", "", "", ""},
        {"photo.jpg", '\\', "", "photo.jpg", "photo", "jpg"},
        {"D:\\a\\b.png", '\\', "D:\\a\\", "b.png", "b", "png"},
        {"D:\\x.y\\name", '\\', "D:\\x.y\\", "name", "name", ""},  // a dot in the folder is not used
        {"archive.tar.gz", '\\', "", "archive.tar.gz", "archive.tar", "gz"},
        {"D:\\dir\\", '\\', "D:\\dir\\", "", "", ""},
        {"a/b.c", '/', "a/", "b.c", "b", "c"},
        {"", '\\', "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Outputs start as x, so each expectation also shows that the functions replace what the
        // caller passed in rather than append to it.
        std::string folder = "x", file = "x", title = "x", ext = "x";
        SplitPath(folder, file, c.path, c.sep);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(file, c.file);
        SplitFileExt(title, ext, c.path, c.sep);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(ext, c.ext);
    }
    std::string a = "x", b = "x";
    // A null path empties both outputs instead of leaving them as they were.
    SplitPath(a, b, nullptr, '\\');
    EXPECT_EQ(a + b, "");
    a = b = "x";
    SplitFileExt(a, b, nullptr, '\\');
    EXPECT_EQ(a + b, "");
}

// The scheme is matched without regard to case and must be followed by at least one character. A
// leading space, a single slash, any other scheme, empty text or null all give FALSE.
TEST(Util, WebAddressesAreHttpOrHttpsWithSomethingAfterTheScheme)
{
    const struct
    {
        const char* address;
        BOOL web;
    } cases[] = {{"http://example.com", TRUE},
                 {"HTTPS://Example.com/x?y", TRUE},
                 {"Http://a", TRUE},
                 {"http://", FALSE},
                 {"https:/example.com", FALSE},
                 {"ftp://example.com", FALSE},
                 {"file:///C:/Windows/notepad.exe", FALSE},
                 {"C:\\Windows\\notepad.exe", FALSE},
                 {" http://example.com", FALSE},
                 {"", FALSE},
                 {nullptr, FALSE}};
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << (c.address ? c.address : "null");
}

TEST(Util, NumbersToText)
{
    struct Case
    {
        std::string got;
        const char* expected;
    };
    // For the hex helpers, the second flag pads to the full width of the type and the third picks
    // upper case. ULongToString takes a radix up to 36 and gives empty text for radix 1. In
    // FormatDecimal, a third argument of 1 strips trailing zeros and the point, and the fourth
    // adds a plus sign to positive values but not to zero.
    const Case cases[] = {
        {ByteToHex(0x05, 0, 1), "5"},
        {ByteToHex(0x00, 0, 1), "0"},
        {ByteToHex(0x50, 0, 1), "50"},
        {ByteToHex(0x0A, 1, 0), "0a"},
        {ByteToHex(0xAB, 1, 1), "AB"},
        {WordToHex(0, 0, 1), "0"},
        {WordToHex(0x00F0, 0, 1), "F0"},
        {WordToHex(0x00F0, 1, 0), "00f0"},
        {DWordToHex(0, 0, 0), "0"},
        {DWordToHex(0x1A, 1, 0), "0000001a"},
        {DWordToHex(0xDEADBEEF, 0, 1), "DEADBEEF"},
        {ULongToString(0, 10), "0"},
        {ULongToString(4294967295u, 10), "4294967295"},
        {ULongToString(255, 16), "ff"},
        {ULongToString(5, 2), "101"},
        {ULongToString(35, 36), "z"},
        {ULongToString(5, 1), ""},
        {FormatDecimal(2.5, 3, 1, 1), "+2.5"},
        {FormatDecimal(0.0, 2, 0, 1), "0.00"},
        {FormatDecimal(100, 0, 1, 0), "100"},
        {FormatDecimal(3.0, 3, 1, 0), "3"},
        {FormatDecimal(-1.25, 1, 0, 1), "-1.2"},
        {FormatDecimal(2.500, 3, 2, 0), "2.500"},  // only exactly 1 strips
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // 1e300 has 301 whole digits, and stripping removes the point and both decimals, so the length
    // is exactly the whole part.
    EXPECT_EQ(FormatDecimal(1e300, 2, 1, 0).size(), 301u);  // no fixed-size buffer to overflow
}

TEST(Util, TextToNumbers)
{
    struct Case
    {
        const char* text;
        int radix;
        DWORD value;
    };
    // Leading spaces are skipped, and a 0x prefix is accepted under radix 16. Radix 0 picks the
    // base from the prefix, so 017 is octal 15. Parsing stops at the first non-digit, and text
    // with no digits gives 0. A minus sign wraps the value as unsigned, and anything too large
    // saturates to 0xFFFFFFFF.
    const Case cases[] = {
        {"42", 10, 42},
        {"  0x1F", 16, 31},
        {"ff", 16, 255},
        {"0x10", 0, 16},
        {"017", 0, 15},
        {"12abc", 10, 12},
        {"abc", 10, 0},
        {"-1", 10, 0xFFFFFFFFu},
        {"-2", 10, 0xFFFFFFFEu},
        {"4294967296", 10, 0xFFFFFFFFu},
        {"99999999999999999999999", 10, 0xFFFFFFFFu},
        {"", 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToULong(c.text, c.radix), c.value);
    }
    EXPECT_EQ(StrToULong(nullptr, 10), 0u);
    // As with StrToULong, only the leading number counts: 2.5e1 is read and the x is left over.
    EXPECT_DOUBLE_EQ(StrToDouble("2.5e1x"), 25.0);
    EXPECT_DOUBLE_EQ(StrToDouble(nullptr), 0.0);
}

TEST(Util, HexBytes)
{
    BYTE b = 7;
    // Either hex digit may be upper or lower case.
    EXPECT_TRUE(HexPairToByte(b, 'a', 'F'));
    EXPECT_EQ(b, 0xAF);
    EXPECT_FALSE(HexPairToByte(b, '0', 'g'));
    // A failed pair still overwrites the output byte, setting it to 0.
    EXPECT_EQ(b, 0);

    BYTE out[16];
    const char* hex = "00112233445566778899aabbccddeeff";
    // The length counts hex characters, two per byte, so 32 characters fill all 16 bytes, and a
    // result of 1 means success.
    ASSERT_EQ(HexToBytes(out, sizeof(out), hex, 32), 1);
    for (int i = 0; i < 16; i++) EXPECT_EQ(out[i], i * 0x11);

    struct Case
    {
        const char* what;
        const char* hex;
        int length;
        size_t size;
        int result;
    };
    // Each of these inputs is rejected before any byte is written. A zero length with a zero-size
    // output succeeds and writes nothing.
    const Case cases[] = {
        {"odd length", hex, 31, 16, 0},      {"too small an output", hex, 32, 15, 0},
        {"negative length", hex, -2, 16, 0}, {"length 0 writes nothing", hex, 0, 0, 1},
        {"null text", nullptr, 2, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        memset(out, 0xEE, sizeof(out));
        EXPECT_EQ(HexToBytes(out, c.size, c.hex, c.length), c.result);
        EXPECT_EQ(out[0], 0xEE);  // nothing written
    }
    EXPECT_EQ(HexToBytes(nullptr, 16, hex, 2), 0);
    memset(out, 0xEE, sizeof(out));
    // Pairs are decoded in order: 12 and 34 are stored, and the bad pair 0g stores the 0 that its
    // failed parse leaves. The pair 56 is never reached.
    EXPECT_EQ(HexToBytes(out, sizeof(out), "12340g56", 8), 0);  // stops at the bad pair
    EXPECT_EQ(out[0], 0x12);
    EXPECT_EQ(out[1], 0x34);
    EXPECT_EQ(out[2], 0x00);
    EXPECT_EQ(out[3], 0xEE);
}

TEST(Util, Unescape)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    // UnescapeString rewrites the string in place and returns its new length. Unknown escapes and
    // a trailing backslash are copied unchanged, and leading zeros in hex and octal escapes are
    // skipped before digits are counted.
    const Case cases[] = {
        {"\\\"\\'\\?\\\\", "\"'?\\"},
        {"\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"},
        {"\\q", "\\q"},      // not an escape: both stay
        {"\\xzz", "\\xzz"},  // \x without a digit stays
        {"\\x0041", "A"},    // leading zeros do not count
        {"\\x414", "A4"},    // at most two significant digits
        {"\\x00", std::string(1, '\0')},
        {"\\101", "A"},
        {"\\0", std::string(1, '\0')},
        {"\\400", " 0"},  // a third digit would overflow 255
        {"\\777", "?7"},  // 7, 63, then 504 > 255: "\77" is '?'
        {"\\0000101", "A"},
        {"end\\", "end\\"},  // a final backslash stays
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string s = c.in;
        // The returned length must match the final size, which counts embedded NULs as in the \x00
        // and \0 cases.
        EXPECT_EQ(UnescapeString(s), c.out.size());
        EXPECT_EQ(s, c.out);
    }

    char buffer[] = "a\\tb\\x41";
    // The 8 bytes shrink to 4: a, tab, b and A.
    EXPECT_EQ(UnescapeBuffer(buffer, 8), 4u);
    EXPECT_EQ(0, memcmp(buffer, "a\tbA\0\0\0\0", 8));  // freed bytes zeroed
    EXPECT_EQ(UnescapeBuffer(nullptr, 4), 0u);

    struct Parse
    {
        const char* text;
        size_t available;
        bool hex;
        BYTE value;
        size_t used;
    };
    // Each parser returns how many characters it consumed and stores the byte it read, and
    // available caps how far it may read, so 41 with only 1 available yields 4. With no valid
    // digit a parser returns 0 and still sets the byte to 0. Octal 1234 stops after 123, which is
    // 83, because another digit would pass 255.
    const Parse parses[] = {
        {"41", 2, true, 0x41, 2},  {"0041", 4, true, 0x41, 4}, {"4142", 4, true, 0x41, 2}, {"4", 1, true, 4, 1},
        {"g", 1, true, 0, 0},      {"41", 1, true, 4, 1},      {"", 0, true, 0, 0},        {"101", 3, false, 65, 3},
        {"400", 3, false, 32, 2},  {"8", 1, false, 0, 0},      {"0", 1, false, 0, 1},      {"377", 3, false, 255, 3},
        {"1234", 4, false, 83, 3},
    };
    for (const Parse& p : parses) {
        SCOPED_TRACE(p.text);
        BYTE v = 99;
        EXPECT_EQ(p.hex ? _ParseHexEscape(v, p.text, p.available) : _ParseOctalEscape(v, p.text, p.available), p.used);
        EXPECT_EQ(v, p.value);
    }
}

TEST(Util, CodePages)
{
    // ToWideString replaces the output and returns the number of wide characters produced, and a
    // length of -1 reads up to the terminating NUL.
    std::wstring w = L"stale";
    EXPECT_EQ(ToWideString(w, "caf\xC3\xA9", -1, CP_UTF8), 4);
    EXPECT_EQ(w, L"caf\u00E9");
    // Under code page 1252 each byte is one character, so two bytes give two.
    EXPECT_EQ(ToWideString(w, "\x80\xE9", 2, 1252), 2);
    EXPECT_EQ(w, L"\u20AC\u00E9");
    EXPECT_EQ(ToWideString(w, "a\0b", 3, 1252), 3);  // an explicit length keeps NULs
    EXPECT_EQ(w, std::wstring(L"a\0b", 3));
    EXPECT_EQ(ToWideString(w, "", -1, 1252), 0);
    // A zero length is a failure returning -1, unlike empty text read up to its NUL, which returns
    // 0.
    EXPECT_EQ(ToWideString(w, "x", 0, 1252), -1);
    EXPECT_EQ(ToWideString(w, nullptr, -1, 1252), -1);
    // On failure the output is left empty rather than stale.
    EXPECT_EQ(w, L"");

    std::string n = "stale";
    EXPECT_EQ(ToNarrowString(n, L"\u20AC\u00E9", -5, 1252), 2);  // below -1 counts as -1
    EXPECT_EQ(n, "\x80\xE9");
    // ToNarrowString counts bytes written, so one wide character becomes 2 under UTF-8.
    EXPECT_EQ(ToNarrowString(n, L"\u00E9", 1, CP_UTF8), 2);
    EXPECT_EQ(n, "\xC3\xA9");
    EXPECT_EQ(ToNarrowString(n, nullptr, 1, CP_UTF8), -1);
    EXPECT_EQ(n, "");
}

TEST(Util, CompareText)
{
    // A third argument of 1 makes the comparison ignore case, and the sign of the result gives the
    // order, with empty text sorting first.
    EXPECT_EQ(CompareText("abc", "abc", 0), 0);
    EXPECT_LT(CompareText("abc", "abd", 0), 0);
    EXPECT_GT(CompareText("b", "a", 0), 0);
    EXPECT_NE(CompareText("ABC", "abc", 0), 0);
    EXPECT_EQ(CompareText("ABC", "abc", 1), 0);
    EXPECT_LT(CompareText("", "a", 1), 0);
}

// Each conversion prints its argument converted to the type the conversion asks for, whatever type
// was passed: 0.001 becomes 0 under %d, 1 gains decimals under %.3f, and %s prints a number as
// plain text.
TEST(Util, FormatTypedTextPrintsEachArgumentAsItsConversionAsks)
{
    const struct
    {
        std::string got;
        const char* expected;
    } cases[] = {
        {FormatTypedText("Between %d and %d pixels.", {1, 30000}), "Between 1 and 30000 pixels."},
        {FormatTypedText("%.3f%% to %.3f%%", {0.156, 4687.5}), "0.156% to 4687.500%"},
        {FormatTypedText("%d and %d", {0.001, 30000}), "0 and 30000"},       // a real where a whole is asked
        {FormatTypedText("%.3f to %f", {1, 2.5}), "1.000 to 2.500000"},      // a whole where a real is asked
        {FormatTypedText("%s..%s", {0.001, 30000}), "0.001..30000"},         // numbers as text
        {FormatTypedText("%ld %lld %I64u %hd", {7, 8, 9, 10}), "7 8 9 10"},  // size prefixes decided by the argument
        {FormatTypedText("%d %d %d", {1}), "1  "},                           // missing arguments print nothing
        {FormatTypedText("%n%p%d", {5, 6}), "5"},                            // %n and %p print nothing
        {FormatTypedText("%*d|%.*f", {3, 1.5}), "3|2"},                      // "*" takes no argument
        {FormatTypedText("%5d|%-4s|%x|%c", {42, "ab", 255, 65}), "   42|ab  |ff|A"},
        {FormatTypedText("100%% %s", {nullptr}), "100% "},  // a null text prints nothing
        {FormatTypedText("%q", {1}), ""},                   // unknown conversion
        {FormatTypedText("end %", {}), "end %"},
        {FormatTypedText(nullptr, {1}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    // With the width cut to 64, %99999999d of 1 prints 63 spaces and then the digit.
    EXPECT_EQ(FormatTypedText("%99999999d", {1}).size(), 64u);  // widths are cut to 64
    // The precision is held to 64 in the same way, giving 64 decimals after the point.
    EXPECT_EQ(FormatTypedText("%.99999f", {1e308}).size(), 301u + 1 + 64);
}

TEST(Util, FormatString)
{
    std::string out;
    // FormatString replaces out and returns the printed length, so width=640 gives 9.
    EXPECT_EQ(FormatString(out, "%s=%d", "width", 640), 9);
    EXPECT_EQ(out, "width=640");
    // A star width takes the next argument, 6, so ab is padded to six characters, and 1e10 under
    // %5.1f runs past its width of 5.
    EXPECT_EQ(FormatString(out, "%-*s|%.2f|%5.1f%%", 6, "ab", 3.14159, 1e10), 26);
    EXPECT_EQ(out, "ab    |3.14|10000000000.0%");
    EXPECT_EQ(FormatString(out, "%lld %u", (long long)1 << 40, 5u), 15);
    EXPECT_EQ(out, "1099511627776 5");
#ifdef _WIN32  // the system's own size prefix
    EXPECT_EQ(FormatString(out, "%I64d %d", (long long)-1 << 40, 7), 16);
    EXPECT_EQ(out, "-1099511627776 7");
#endif
    EXPECT_EQ(FormatString(out, "%c%c %.3s %ls", 'o', 'k', "abcdef", L"wide"), 11);
    EXPECT_EQ(out, "ok abc wide");
    // All 5000 characters come back, so the output grows with the text.
    EXPECT_EQ(FormatString(out, "%s", std::string(5000, 'x').c_str()), 5000);

    out = "stale";
    EXPECT_EQ(FormatString(out, ""), -1);  // an estimate below 1
    EXPECT_EQ(out, "");
    out = "stale";
    // A null format also returns -1 and empties the output.
    EXPECT_EQ(FormatString(out, nullptr), -1);
    EXPECT_EQ(out, "");
    out = "stale";
    EXPECT_EQ(FormatString(out, "x%a", 1.0), -1);  // not estimated: the print overflows, nothing is kept
    EXPECT_EQ(out, "");
}

namespace {

// Gathers the variable arguments into the va_list that _FormatLength takes, and ends the list once
// the estimate is made.
long long Estimate(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const long long n = _FormatLength(format, args);
    va_end(args);
    return n;
}

}  // namespace

TEST(Util, FormatLength)
{
    // _FormatLength gives an upper bound on the printed length. Literal text counts as it is and
    // %% as one character. Integers count 32 unless width plus precision is larger, and the # flag
    // adds 2.
    EXPECT_EQ(Estimate(""), 0);
    EXPECT_EQ(Estimate("abc%%"), 4);
    EXPECT_EQ(Estimate("%d", 5), 32);
    EXPECT_EQ(Estimate("%40.2d", 5), 42);
    EXPECT_EQ(Estimate("%#x", 5), 34);
    // A star width is read from the arguments, and a negative one counts by its magnitude.
    EXPECT_EQ(Estimate("%*d", -50, 5), 50);
    EXPECT_EQ(Estimate("%s", "hello"), 5);
    EXPECT_EQ(Estimate("%s", ""), 1);
    // A string counts its length, at least 1, and null counts 6. A precision caps the count and a
    // width raises it.
    EXPECT_EQ(Estimate("%s", (const char*)nullptr), 6);
    EXPECT_EQ(Estimate("%.2s", "hello"), 2);
    EXPECT_EQ(Estimate("%10s", "hello"), 10);
    EXPECT_EQ(Estimate("%c", 'x'), 2);
    // %g is estimated at 128, while %f counts the whole digits of the value plus its decimals.
    EXPECT_EQ(Estimate("%g", 1.0), 128);
    EXPECT_EQ(Estimate("%f", 123.0), 10);                        // 123.000000
    EXPECT_EQ(Estimate("%.1f", -5.0), 10);                       // printed with 7 decimals: -5.0000000
    EXPECT_EQ(Estimate("%I64d|%d", (long long)1 << 40, 1), 65);  // I64 steps over 8 bytes
    EXPECT_EQ(Estimate("%p", (void*)nullptr), 32);
    // Estimates add up across conversions: 32 for %d, 2 for ab, 8 for 1.000000 and one for each
    // space.
    EXPECT_EQ(Estimate("%d %s %f", 1, "ab", 1.0), 32 + 1 + 2 + 1 + 8);
}

// The side argument picks the end to trim: 0 trims both, -1 only the start and 1 only the end.
TEST(Util, Trim)
{
    const std::string text = "\t a b \t";
    struct Case
    {
        int side;
        const char* expected;
    };
    const Case cases[] = {{0, "a b"}, {-1, "a b \t"}, {1, "\t a b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        std::string s = text;
        TrimChars(s, "\t ", c.side);
        EXPECT_EQ(s, c.expected);
        s = text;
        TrimSpace(s, c.side);
        EXPECT_EQ(s, c.expected);
        // Text made only of trimmed characters becomes empty whichever side is trimmed.
        s = " \t \t";
        TrimChars(s, " \t", c.side);
        EXPECT_EQ(s, "");
        // TrimSpace also counts newline, vertical tab, form feed and carriage return as space.
        s = "\n\v\f\r ";
        TrimSpace(s, c.side);
        EXPECT_EQ(s, "");
    }
    std::string s = "xxaxbxx";
    // Only the ends are trimmed, so an x between other characters stays.
    TrimChars(s, "x", 0);
    EXPECT_EQ(s, "axb");
    s = "abc";
    // An empty set of characters trims nothing.
    TrimChars(s, "", 0);
    EXPECT_EQ(s, "abc");
}

// ReplaceAll returns the number of replacements. Scanning resumes after each inserted text, so the
// - inside +-+ is not replaced again and a-b-c counts 2.
TEST(Util, Replace)
{
    struct Case
    {
        const char* text;
        const char* find;
        const char* with;
        int count;
        const char* result;
    };
    // Empty search text or empty input replaces nothing and returns 0.
    const Case cases[] = {
        {"a-b-c", "-", "+-+", 2, "a+-+b+-+c"},
        {"aaaa", "aa", "b", 2, "bb"},  // non-overlapping, left to right
        {"aaa", "aa", "", 1, "a"},     // an empty replacement deletes
        {"abc", "x", "y", 0, "abc"},
        {"abc", "", "y", 0, "abc"},
        {"", "a", "y", 0, ""},
        {"{Make} {Model}", "{Make}", "Pellucine", 1, "Pellucine {Model}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        EXPECT_EQ(ReplaceAll(s, c.find, c.with), c.count);
        EXPECT_EQ(s, c.result);
    }
    std::string s = "abc";
    // A null search text or replacement returns 0 and leaves the text as it was.
    EXPECT_EQ(ReplaceAll(s, nullptr, "x"), 0);
    EXPECT_EQ(ReplaceAll(s, "a", nullptr), 0);
    EXPECT_EQ(s, "abc");

    s = "a/b/c";
    // ReplaceChar returns how many characters it changed, and replacing a character by itself
    // reports 0.
    EXPECT_EQ(ReplaceChar(s, '/', '\\'), 2);
    EXPECT_EQ(s, "a\\b\\c");
    EXPECT_EQ(ReplaceChar(s, 'a', 'a'), 0);
}

// Mode 0 fits the content inside the container, mode 1 scales it to the container's width, mode 2
// to its height, and mode 3 covers the container using the larger scale. The result is centred in
// every mode. An unknown mode or a content side of zero returns the container.
TEST(Util, FitRect)
{
    struct Case
    {
        int mode;
        RECT container, content, expected;
    };
    // For example, 3 by 2 fitted into 100 by 100 under mode 0 scales to 100 wide and 66 high,
    // truncated, and is then centred with a top of (100 - 66) / 2 = 17.
    const Case cases[] = {
        {0, {0, 0, 200, 100}, {0, 0, 400, 100}, {0, 25, 200, 75}},
        {0, {0, 0, 200, 100}, {0, 0, 100, 100}, {50, 0, 150, 100}},
        {0, {10, 20, 210, 120}, {0, 0, 100, 100}, {60, 20, 160, 120}},
        {1, {0, 0, 200, 100}, {0, 0, 100, 100}, {0, -50, 200, 150}},
        {2, {0, 0, 200, 100}, {0, 0, 400, 100}, {-100, 0, 300, 100}},
        {3, {0, 0, 200, 100}, {0, 0, 400, 100}, {-100, 0, 300, 100}},
        {3, {0, 0, 200, 100}, {0, 0, 100, 100}, {0, -50, 200, 150}},
        {0, {0, 0, 100, 100}, {0, 0, 3, 2}, {0, 17, 100, 83}},  // 66.66 truncated to 66, offset 17
        {9, {1, 2, 3, 4}, {0, 0, 5, 5}, {1, 2, 3, 4}},
        {0, {1, 2, 3, 4}, {0, 0, 0, 5}, {1, 2, 3, 4}},  // no aspect ratio: the container
        {0, {0, 0, 100000, 100000}, {0, 0, 100000, 1}, {0, 49999, 100000, 50000}},
        // Extents no 32-bit sum or product holds: worked out in 64 bits, the edges held to the LONG range.
        {0, {INT_MIN, 0, INT_MAX, 100}, {0, 0, 100, 100}, {-51, 0, 49, 100}},
        {1, {0, 0, 4000, 100}, {0, 0, 1, 1000000000}, {0, INT_MIN, 4000, INT_MAX}},
        {3, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const RECT r = FitRect(c.container, c.content, c.mode);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}
