// TagDbTest.cpp - the library object, the tag database lookups (section rules, fallbacks, number lists,
// count limits, maker ids) and the value lists.
#include "ExifUtil.h"
#include "ExifValueList.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

// Each section key is hex digits: four give an IFD section, and eight give an IFD followed by a
// tag. The lists below are comma-separated parts, so Type reads as 3, 16 and 8, and "0,1,0"
// without spaces stays one part.
const char* kSmallDb = R"(
[Type]
3 = SHORT
[Message]
OpenFileFail = Cannot open
[0101]
Name = IFD0
Title = Main
Purpose = pictures, and more
[0201]
Title = Thumb
[A001]
Title =
[01010100]
Name = ImageWidth
Title = Width
Count = 2
Type = 3, 0x10, 010
[02010100]
Recorded = M, M, M, J
[01029003]
Name = DateTimeOriginal
[01029004]
Name = DateTimeDigitized
Title =
Count = 0,1,0
[01020001]
Count = 0, 5, 3
[01020002]
Count = 0, 1, 0
[01010112]
ValueList = 1#Normal, 6#Rotate 90, 9, a#b#c, #x
Format = "%s, first", second, "third \"quoted\""
)";

}  // namespace

// Initialization succeeds once and keeps its language. Later calls return 1 without reloading
// until ExifUnInitialize drops the library object. A missing, unknown or path-like language makes
// ExifInitialize return 0 and leaves no library behind.
TEST(Library, InitializeLoadsOnceAndUnInitializeIsRepeatable)
{
    ASSERT_TRUE(UseShippedDatabase());
    CExifLib* lib = ExifGetApp();
    ASSERT_NE(nullptr, lib);
    EXPECT_EQ("en-US", lib->GetLanguage());
    EXPECT_EQ(1, ExifInitialize(nullptr, "xx-XX"));  // already there: nothing is reloaded
    EXPECT_EQ(lib, ExifGetApp());
    EXPECT_EQ("en-US", lib->GetLanguage());
    ExifUnInitialize();
    EXPECT_EQ(nullptr, ExifGetApp());
    // A second uninitialize with no library object must stay harmless and keep ExifGetApp null.
    ExifUnInitialize();
    EXPECT_EQ(nullptr, ExifGetApp());

    EXPECT_EQ(0, ExifInitialize(ShippedDatabaseKey(), nullptr));
    EXPECT_EQ(nullptr, ExifGetApp());
    EXPECT_EQ(0, ExifInitialize(ShippedDatabaseKey(), "de-DE"));  // no such language file
    EXPECT_EQ(nullptr, ExifGetApp());
    EXPECT_EQ(0, ExifInitialize(ShippedDatabaseKey(), "..\\en-US"));  // not a language code
    // Leaves the shipped database loaded, so the version and name checks and later tests have a
    // library.
    EXPECT_EQ(1, ExifInitialize(ShippedDatabaseKey(), "en-US"));

    EXPECT_STREQ("2.21", CExifLib::GetVersion());
    EXPECT_STREQ("Tembra Exif Libary", CExifLib::GetName());
}

TEST(Library, DataFileWinsOverLanguageFile)
{
    ASSERT_TRUE(UseShippedDatabase());
    CExifLib* lib = ExifGetApp();
    // The structural name is in the data file; the language file adds the title.
    EXPECT_EQ("Make", lib->GetString("0101010F", "Name"));
    EXPECT_FALSE(lib->GetString("0101010F", "Title").empty());
    // A language file loaded later in mode 2 adds only what is missing.
    const char* later = "[0101010F]\nName = Other\nExtra = 1\n";
    CExifLibTestAccess::Data(lib)->LoadBuffer((const BYTE*)later, strlen(later), nullptr, 2);
    EXPECT_EQ("Make", lib->GetString("0101010F", "Name"));
    EXPECT_EQ("1", lib->GetString("0101010F", "Extra"));
    // A key absent from the section answers an empty string, not a failure.
    EXPECT_EQ("", lib->GetString("0101010F", "Missing"));
}

TEST(TagDb, SectionsAndFallbacks)
{
    // The small INI text is loaded over the library object, which is first made from the shipped
    // database if none exists.
    UseDatabase(kSmallDb);
    EXPECT_EQ("SHORT", CExifUtil::TypeName(3));
    EXPECT_EQ("", CExifUtil::TypeName(4));
    EXPECT_EQ("IFD0", CExifUtil::GetIFDName(0x0101));
    EXPECT_EQ("Main", CExifUtil::GetIFDTitle(0x0101));
    EXPECT_EQ("Thumb", CExifUtil::GetIFDTitle(0x0201));  // IFD1 keeps its own IFD section
    EXPECT_EQ("A002", CExifUtil::GetIFDTitle(0xA002));   // missing: the hex digits
    EXPECT_EQ("", CExifUtil::GetIFDTitle(0xA001));       // present and empty stays empty
    // An index of -1 returns the whole value. Index 1 returns the second comma part with its
    // leading space trimmed ("and more"). Index 2 runs past the two parts and returns the default.
    EXPECT_EQ("pictures, and more", CExifUtil::GetIFDInfo(0x0101, "Purpose", -1, "d"));
    EXPECT_EQ("and more", CExifUtil::GetIFDInfo(0x0101, "Purpose", 1, "d"));
    EXPECT_EQ("d", CExifUtil::GetIFDInfo(0x0101, "Purpose", 2, "d"));
    EXPECT_EQ("d", CExifUtil::GetIFDInfo(0x0101, nullptr, -1, "d"));
    EXPECT_EQ("", CExifUtil::GetIFDInfo(0x0101, "Nothing", -1, nullptr));

    EXPECT_EQ("ImageWidth", CExifUtil::GetTagName(0x0201, 0x0100));  // IFD1 reads IFD0's tag section
    EXPECT_EQ("Width", CExifUtil::GetTagTitle(0x0201, 0x0100));
    EXPECT_EQ("M", CExifUtil::GetTagInfo(0x0201, 0x0100, "Recorded", 0, ""));  // except for "Recorded"
    EXPECT_EQ("", CExifUtil::GetTagInfo(0x0101, 0x0100, "Recorded", 0, ""));
    EXPECT_EQ("9003", CExifUtil::GetTagTitle(0x0102, 0x9003));  // no title
    EXPECT_EQ("9004", CExifUtil::GetTagTitle(0x0102, 0x9004));  // empty title
    // With no section for the tag, the name is empty while the title falls back to the hex digits.
    EXPECT_EQ("", CExifUtil::GetTagName(0x0102, 0x9005));
    EXPECT_EQ("x", CExifUtil::GetTagInfo(0x0102, 0x9005, "Name", -1, "x"));
    EXPECT_EQ("x", CExifUtil::GetTagInfo(0x0101, 0x0100, nullptr, -1, "x"));

    std::vector<std::string> list;
    // The five parts are counted at the commas. A "#" inside a part does not split it.
    EXPECT_EQ(5u, CExifUtil::GetTagValueList(list, 0x0101, 0x0112));
    EXPECT_EQ("6#Rotate 90", list[1]);
    EXPECT_EQ(3u, CExifUtil::GetTagFormat(list, 0x0201, 0x0112));
    EXPECT_EQ("%s, first", list[0]);  // quotes removed, escapes replaced
    EXPECT_EQ("third \"quoted\"", list[2]);
    // Section 01010112 has no "Default" key, so the call answers 0 and clears what the list held
    // before.
    EXPECT_EQ(0u, CExifUtil::GetTagDefault(list, 0x0101, 0x0112));
    EXPECT_TRUE(list.empty());
    // The four "Recorded" parts M, M, M, J come from IFD1's own tag section.
    EXPECT_EQ(4u, CExifUtil::GetTagInfo(list, 0x0201, 0x0100, "Recorded"));
    EXPECT_EQ(0u, CExifUtil::GetTagInfo(list, 0x0101, 0x0100, nullptr));

    std::vector<unsigned short> types;
    // "0x10" is read as hex (16) and "010" with its leading zero as octal (8).
    EXPECT_EQ(3u, CExifUtil::GetTagType(types, 0x0101, 0x0100));
    EXPECT_EQ((std::vector<unsigned short>{3, 16, 8}), types);
    std::vector<unsigned long> counts;
    // "Count = 2" gives one allowed count. Tag 0x0101 has no section, so it gives none.
    EXPECT_EQ(1u, CExifUtil::GetTagCount(counts, 0x0101, 0x0100));
    EXPECT_EQ(2ul, counts[0]);
    EXPECT_EQ(0u, CExifUtil::GetTagCount(counts, 0x0101, 0x0101));
}

TEST(TagDb, CanChangeCount)
{
    UseDatabase(kSmallDb);
    const struct
    {
        WORD ifd, tag;
        DWORD min, max;
        int result;
    } cases[] = {
        {0x0101, 0x0100, 2, 2, 0},                                     // "2": fixed
        {0x0102, 0x9004, 1, 65535, 1},                                 // "0,1,0" is one part reading 0: open
        {0x0102, 0x0001, 5, 5, 1},                                     // maximum below minimum is raised
        {0x0102, 0x0002, 1, 65535, 1}, {0x0102, 0x0003, 1, 65535, 1},  // no "Count"
    };
    for (const auto& c : cases) {
        // Both outputs start at 7, so every case shows that the call overwrites min and max. Even
        // a tag without "Count" gets 1 and 65535.
        DWORD min = 7, max = 7;
        EXPECT_EQ(c.result, CExifUtil::CanChangeCount(min, max, c.ifd, c.tag)) << std::hex << c.tag;
        EXPECT_EQ(c.min, min) << std::hex << c.tag;
        EXPECT_EQ(c.max, max) << std::hex << c.tag;
    }
}

// Sections come back in the order the INI text gave them. The vector is replaced, not appended to,
// so "stale" disappears and the count is 2.
TEST(TagDb, EnumSectionsInTableOrder)
{
    UseDatabase("[0101]\nName = a\nTitle = b\n[01010100]\nName = c\n");
    std::vector<std::string> sections = {"stale"};
    EXPECT_EQ(2u, ExifGetApp()->EnumSections(sections));
    EXPECT_EQ((std::vector<std::string>{"0101", "01010100"}), sections);
}

// With no library object, every lookup behaves like an empty database. Names are empty, titles are
// hex digits, defaults are passed through, and output vectors are cleared. A count is free within
// 1..65535, and a description is the value itself.
TEST(TagDb, WithoutLibraryEveryLookupFallsBack)
{
    UseNoDatabase();
    std::vector<std::string> list = {"x"};
    std::vector<unsigned long> counts = {1};
    std::vector<unsigned short> types = {1};
    EXPECT_EQ("", CExifUtil::GetTagName(0x0101, 0x010F));
    EXPECT_EQ("010F", CExifUtil::GetTagTitle(0x0101, 0x010F));
    EXPECT_EQ("0102", CExifUtil::GetIFDTitle(0x0102));
    EXPECT_EQ("d", CExifUtil::GetTagInfo(0x0101, 0x010F, "Name", -1, "d"));
    EXPECT_EQ(0u, CExifUtil::GetTagValueList(list, 0x0101, 0x0112));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(0u, CExifUtil::GetTagCount(counts, 0x0101, 0x0112));
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(0u, CExifUtil::GetTagType(types, 0x0101, 0x0112));
    DWORD min = 0, max = 0;
    EXPECT_EQ(1, CExifUtil::CanChangeCount(min, max, 0x0101, 0x0112));
    EXPECT_EQ(1u, min);
    EXPECT_EQ(65535u, max);
    CExifValueList values(0x0101, 0x0112);
    EXPECT_EQ(1, values.IsEmpty());
    EXPECT_EQ("6", values.GetDesc("6"));
}

// The Make text selects the maker-note IFD number. A make with no maker class, an empty string or
// a null pointer gives 0.
TEST(TagDb, MakerIfdFromMake)
{
    const struct
    {
        const char* make;
        WORD ifd;
    } cases[] = {
        {"Canon", 0xA001},
        {"NIKON CORPORATION", 0xA002},
        {"FUJIFILM", 0xA003},
        {"EASTMAN KODAK COMPANY", 0xA004},
        {"OLYMPUS OPTICAL CO.,LTD", 0xA005},
        {"SONY", 0xA006},
        {"SANYO Electric Co.,Ltd.", 0xA007},
        {"CASIO COMPUTER CO.,LTD.", 0xA008},
        {"SIGMA", 0xA009},
        {"KONICA MINOLTA", 0xA00A},
        {"Konica Corporation", 0xA00B},
        {"Minolta Co., Ltd.", 0xA00C},
        {"SEIKO EPSON CORP.", 0xA00E},
        {"Leica Camera AG", 0},
        {"", 0},
        {nullptr, 0},
    };
    // A null make is printed as "null" so the failure message never streams a null pointer.
    for (const auto& c : cases) EXPECT_EQ(c.ifd, CExifUtil::GetMakerIFD(c.make)) << (c.make ? c.make : "null");
}

// Each ValueList part splits at its first "#" into a value and a description. "9" has no "#" and
// gets an empty description. "a#b#c" keeps "b#c", and "#x" has an empty value.
TEST(ValueList, SplitsValuesAndDescriptions)
{
    UseDatabase(kSmallDb);
    CExifValueList list(0x0201, 0x0112);  // IFD1 reads IFD0's lists
    ASSERT_EQ(0, list.IsEmpty());
    EXPECT_EQ((std::vector<std::string>{"1", "6", "9", "a", ""}), *list.GetValueList());
    EXPECT_EQ((std::vector<std::string>{"Normal", "Rotate 90", "", "b#c", "x"}), *list.GetValueDesc());
    EXPECT_EQ("Rotate 90", list.GetDesc("6"));
    EXPECT_EQ("", list.GetDesc("9"));
    // A value missing from the list describes itself. The empty string matches the "#x" entry, and
    // a null pointer answers empty.
    EXPECT_EQ("7", list.GetDesc("7"));
    EXPECT_EQ("x", list.GetDesc(""));
    EXPECT_EQ("", list.GetDesc(nullptr));
    EXPECT_EQ("second", list.GetFormat(1));
    // Format indexes outside 0..2 answer an empty string. This holds for 3 past the end and for -1
    // alike.
    EXPECT_EQ("", list.GetFormat(3));
    EXPECT_EQ("", list.GetFormat(-1));

    list.Set(0x0101, 0x0100);  // no lists: everything empty
    EXPECT_EQ(1, list.IsEmpty());
    EXPECT_TRUE(list.GetValueDesc()->empty());
    EXPECT_EQ("", list.GetFormat(0));
    EXPECT_EQ("1", list.GetDesc("1"));
}
