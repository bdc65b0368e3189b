// ItemTextTest.cpp - value texts of every field type, the type change through them, the splitting helpers and
// the checked formatter of database formats.
#include "ExifFormat.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <gtest/gtest.h>
#include "TestItems.h"
#include <cstring>

using namespace Tembra;

namespace {

// Short names for the two byte orders.
const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

}  // namespace

// In GetStrValueA, the first argument prints rationals as quotients and the second puts 0x before
// UNDEFINED bytes. RATIONALs are not reduced (300/100), and a zero denominator prints as 0 in
// quotient form. An SRATIONAL's sign moves to the numerator, so 1/-3 prints as -1/3 and -1/-3 as
// 1/3. FLOAT and DOUBLE take four decimals, UNDEFINED prints as two uppercase hex digits, and
// ASCII comes back byte for byte, its NUL included.
TEST(ItemText, ValueTexts)
{
    const struct
    {
        CExifItem item;
        int decimal, prefix;
        std::string text;
    } cases[] = {
        {Numbers<int>(3, {1, 2}), 0, 0, "1, 2"},
        {Numbers<int>(3, {65535}, MM), 0, 0, "65535"},
        {Numbers<int>(1, {0, 255}), 0, 0, "0, 255"},
        {Numbers<long long>(4, {4294967295ll}), 0, 0, "4294967295"},
        {Numbers<int>(6, {-128, 5}), 0, 0, "-128, 5"},
        {Numbers<int>(8, {-2}, MM), 0, 0, "-2"},
        {Numbers<long long>(9, {-2147483648ll}), 0, 0, "-2147483648"},
        {Rationals(5, {{1, 3}}), 0, 0, "1/3"},
        {Rationals(5, {{1, 3}}), 1, 0, "0.333333"},
        {Rationals(5, {{72, 1}, {0, 0}, {5, 0}}), 1, 0, "72, 0, 0"},
        {Rationals(5, {{300, 100}}), 0, 0, "300/100"},
        {Rationals(10, {{1, -3}}), 0, 0, "-1/3"},
        {Rationals(10, {{-1, -3}}), 0, 0, "1/3"},
        {Rationals(10, {{-2147483648ll, 1}}), 0, 0, "-2147483648/1"},
        {Rationals(10, {{-1, 4}}), 1, 0, "-0.25"},
        {Numbers<double>(11, {1.5}), 0, 0, "1.5000"},
        {Numbers<double>(12, {-0.125}), 0, 0, "-0.1250"},
        {Numbers<int>(7, {0x30, 0x32, 0x0A}), 0, 0, "30, 32, 0A"},
        {Numbers<int>(7, {0x30, 0x32}), 0, 1, "0x30, 0x32"},
        {Bytes(std::string("abc\0", 4)), 0, 0, std::string("abc\0", 4)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.item.GetStrValueA(c.decimal, c.prefix)) << c.text;

    // The wide text widens each byte, keeping the trailing NUL, so "Hello" and its NUL make 6
    // characters.
    std::wstring wide = Bytes(std::string("Hello\0", 6)).GetStrValueW(0, 0);
    EXPECT_EQ(6u, wide.size());
    EXPECT_EQ(L'H', wide[0]);
    EXPECT_EQ(L'\0', wide[5]);
}

// ChangeType converts each value and clamps it to the new type's range. For example, 1/3 becomes
// SHORT 0, SHORT 300 becomes BYTE 255, and SSHORT -300 becomes SBYTE -128. DOUBLE 1e300 becomes
// the largest FLOAT, 0.5 becomes 1/2 and -1.25 becomes -5/4. SHORTs 1 and 2 become the text "1, 2"
// plus a NUL, count 5, and the ASCII "12" becomes LONG 12.
TEST(ItemText, ChangeType)
{
    const struct
    {
        CExifItem item;
        tagExifType type;
        std::string text;  // GetStrValueA(0, 0) afterwards
        DWORD count;
    } cases[] = {
        {Rationals(5, {{1, 3}}), ExifTypeShort, "0", 1},
        {Numbers<int>(3, {300}), ExifTypeByte, "255", 1},
        {Numbers<int>(3, {70000 & 0xFFFF, 1}), ExifTypeByte, "255, 1", 2},
        {Numbers<int>(3, {1, 2}), ExifTypeAscii, std::string("1, 2\0", 5), 5},
        {Bytes(std::string("12\0", 3)), ExifTypeLong, "12", 1},
        {Numbers<int>(7, {0x41, 0x42}), ExifTypeByte, "65, 66", 2},
        {Numbers<double>(12, {1e300}), ExifTypeFloat, "340282346638528859811704183484516925440.0000", 1},
        {Numbers<double>(12, {-2.0}), ExifTypeFloat, "-2.0000", 1},
        {Numbers<int>(8, {-300}), ExifTypeSByte, "-128", 1},
        {Numbers<long long>(9, {-70000}), ExifTypeSShort, "-32768", 1},
        {Numbers<long long>(4, {70000}), ExifTypeShort, "65535", 1},
        {Numbers<double>(12, {0.5}), ExifTypeRational, "1/2", 1},
        {Numbers<double>(12, {-1.25}), ExifTypeSRational, "-5/4", 1},
        {Rationals(5, {{300, 100}}), ExifTypeDouble, "3.0000", 1},
        {Numbers<int>(3, {7}), ExifTypeUndefined, "07", 1},
    };
    for (const auto& c : cases) {
        CExifItem item = c.item;
        item.SetLParam(3);
        // LParam and IFD survive the change, and the size is the count times the new type size.
        ASSERT_EQ(1, item.ChangeType(c.type)) << c.text;
        EXPECT_EQ(c.type, item.GetType());
        EXPECT_EQ(c.count, item.GetCount());
        EXPECT_EQ(c.count * CExifUtil::TypeSize(c.type), item.GetSize());
        EXPECT_EQ(c.text, item.GetStrValueA(0, 0));
        EXPECT_EQ(3u, item.GetLParam());
        EXPECT_EQ(0x0101u, item.GetIFD());
    }
    CExifItem big = Numbers<double>(12, {1e300});
    ASSERT_EQ(1, big.ChangeType(ExifTypeFloat));
    // The clamped FLOAT reads back as that largest value exactly.
    EXPECT_EQ(3.4028234663852886e38, big.GetNumValue(0));

    CExifItem same = Numbers<int>(3, {5}, MM);
    // Changing to the current type succeeds.
    EXPECT_EQ(1, same.ChangeType(ExifTypeShort));
    ASSERT_EQ(1, same.ChangeType(ExifTypeLong));  // written in the item's own byte order
    EXPECT_EQ(MM, same.GetByteOrder());
    EXPECT_EQ(5.0, same.GetNumValue(0));
    CExifItem empty;
    // An empty item and type 13 are refused.
    EXPECT_EQ(0, empty.ChangeType(ExifTypeLong));
    EXPECT_EQ(0, same.ChangeType((tagExifType)13));
}

// SplitString clears the vector first, so "stale" is gone. A piece after the last separator is
// dropped when empty, while a leading or middle empty piece is kept: "1, 2, " gives 2 pieces, ",
// 1" gives "" and "1", and "a, , b" gives 3.
TEST(ItemText, SplitHelpers)
{
    std::vector<std::string> parts = {"stale"};
    EXPECT_EQ(2u, CExifItem::SplitString(parts, "1, 2, ", ", "));
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), parts);
    EXPECT_EQ(2u, CExifItem::SplitString(parts, ", 1", ", "));
    EXPECT_EQ((std::vector<std::string>{"", "1"}), parts);
    EXPECT_EQ(0u, CExifItem::SplitString(parts, "", ", "));
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(3u, CExifItem::SplitString(parts, "a, , b", ", "));

    // The wide splitter works the same way with a single-character separator: "ab", NUL, "c", NUL
    // gives 2 pieces, and a leading NUL gives an empty first piece.
    std::vector<std::wstring> wide;
    EXPECT_EQ(2u, CExifItem::SplitStringW(wide, std::wstring(L"ab\0c\0", 5), L'\0'));
    EXPECT_EQ((std::vector<std::wstring>{L"ab", L"c"}), wide);
    EXPECT_EQ(3u, CExifItem::SplitStringW(wide, std::wstring(L"\0a\0b", 4), L'\0'));
    EXPECT_EQ(L"", wide[0]);
    EXPECT_EQ(0u, CExifItem::SplitStringW(wide, L"", L'\0'));
}

// FormatTagText fills out and answers whether the format fits its arguments. When it does not, out
// holds the arguments' text instead, here "2.8". %s takes text with a width and precision, and %%
// is a literal. A number conversion for text, more conversions than arguments, %n, a * width,
// width 999 and a trailing lone % are all refused.
TEST(ItemText, DatabaseFormatsAreCheckedAgainstTheirArguments)
{
    std::string out;
    const struct
    {
        const char* format;
        std::string expected;
        bool ok;
    } texts[] = {
        {"F%s", "F2.8", true},          {"%5s|", "  2.8|", true}, {"%-4.2s|", "2.  |", true},
        {"100%% %s", "100% 2.8", true}, {"%d", "2.8", false},  // a number conversion for a text
        {"%s %s", "2.8", false},                               // more conversions than arguments
        {"%n", "2.8", false},           {"%*s", "2.8", false},    {"%999s", "2.8", false},  // width beyond the bound
        {"%s%", "2.8", false},          {"", "", true},           {"plain", "plain", true},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(t.ok, FormatTagText(out, t.format, {"2.8"})) << t.format;
        EXPECT_EQ(t.expected, out) << t.format;
    }
    EXPECT_TRUE(FormatTagText(out, "%u x %u", {(DWORD)640, (DWORD)480}));
    EXPECT_EQ("640 x 480", out);
    // %.2d pads 1 to "01", %02d gives "02", and %ld takes -3.
    EXPECT_TRUE(FormatTagText(out, "%.2d:%02d:%ld", {1, 2, -3}));
    EXPECT_EQ("01:02:-3", out);
    EXPECT_TRUE(FormatTagText(out, "%X", {(DWORD)0xBEEF}));
    EXPECT_EQ("BEEF", out);
    // A number under %s is refused, and out holds its decimal text.
    EXPECT_FALSE(FormatTagText(out, "%s", {(DWORD)7}));
    EXPECT_EQ("7", out);
    // A NUL (from an escape in the language file) ends the format, as it would for printf.
    EXPECT_FALSE(FormatTagText(out, std::string("<%\0d>", 5), {7}));
    EXPECT_EQ("7", out);
    // The %d after the NUL is never read, so the missing number does not count.
    EXPECT_TRUE(FormatTagText(out, std::string("<%s>\0%d", 7), {"x"}));
    EXPECT_EQ("<x>", out);
    EXPECT_TRUE(CheckTagFormat(std::string("%s\0%d", 5), "s"));

    // CheckTagFormat takes one letter per argument, s for text and n for number. Fewer conversions
    // than arguments passes, as in "Not used", while more conversions, or %s against a number,
    // fails.
    EXPECT_TRUE(CheckTagFormat("%s deg %s min", "ss"));
    EXPECT_TRUE(CheckTagFormat("Unknown", ""));
    EXPECT_TRUE(CheckTagFormat("Not used", "s"));
    EXPECT_TRUE(CheckTagFormat("%u x %u", "nn"));
    EXPECT_FALSE(CheckTagFormat("%s", "n"));
    EXPECT_FALSE(CheckTagFormat("%s %s", "s"));
}
