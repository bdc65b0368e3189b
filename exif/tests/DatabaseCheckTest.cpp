// DatabaseCheckTest.cpp - the shipped tag database against the code: every tag and IFD the code names, the
// argument lists of every format the meanings fill, the value lists they look up, the tags the program and
// the block builder create, the EXIF editor's needs, the TIFF structure marks and the split between the
// enciphered data file and the language file.
#include "ExifFormat.h"
#include "ExifItem.h"
#include "ExifParse.h"
#include "ExifUtil.h"
#include "ExifValueList.h"
#include "TbUtil.h"
#include "TestDatabase.h"
#include "TestItems.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <set>

using namespace Tembra;

namespace {

// Checks the shipped tag database against what the library code expects of it. SetUp loads the
// shipped database. Each test then either runs a fixed table of IFD/tag pairs through CExifUtil
// and CExifValueList lookups, or walks every tag section and reads keys straight from the loaded
// data. A tag section's name is eight hex digits, the IFD id followed by the tag. Failure messages
// print a tag the same way, so a message can be matched to its section. The last test loads the
// data file and the language file directly to see which keys each one holds.
struct Tag
{
    WORD ifd, tag;
};

// Spells a tag the way its section is named, with the IFD in the high 16 bits and the tag in the
// low: {0x0102, 0x829A} gives 0x0102829A. The format test compares these strings with section
// names from TagSections, so both must come out in the same spelling.
std::string Name(const Tag& t)
{
    return DWordToHex(((DWORD)t.ifd << 16) | t.tag, TRUE, TRUE);
}

// The database's tag sections: names of eight hex digits, the IFD id then the tag.
std::vector<std::string> TagSections()
{
    std::vector<std::string> sections, tags;
    ExifGetApp()->EnumSections(sections);
    // Only names exactly eight characters long count as tag sections, so a section such as
    // "Message" is skipped.
    for (const std::string& s : sections)
        if (s.size() == 8) tags.push_back(s);
    return tags;
}

class DatabaseCheck : public ::testing::Test
{
protected:
    // A failed load is a fatal failure inside SetUp, so the test body does not run.
    void SetUp() override { ASSERT_TRUE(UseShippedDatabase()); }
    // Reads keys straight from the loaded data, without going through the CExifUtil lookups.
    CTbIniFile& Db() { return *CExifLibTestAccess::Data(ExifGetApp()); }
};

}  // namespace

TEST_F(DatabaseCheck, DirectoriesTypesAndMessages)
{
    const WORD ifds[] = {0x0101, 0x0102, 0x0103, 0x0104, 0x0201, 0x0202, 0xA001, 0xA002, 0xA003, 0xA004, 0xA005,
                         0xA006, 0xA007, 0xA008, 0xA009, 0xA00A, 0xA00B, 0xA00C, 0xA00D, 0xA00E, 0x1C02};
    for (WORD ifd : ifds) {
        std::string hex = WordToHex(ifd, TRUE, TRUE);
        // A title that is just the id's hex text counts as missing.
        EXPECT_NE(hex, CExifUtil::GetIFDTitle(ifd));
        EXPECT_FALSE(CExifUtil::GetIFDTitle(ifd).empty()) << hex;
        EXPECT_FALSE(CExifUtil::GetIFDName(ifd).empty()) << hex;
    }
    // Every type code from 1 through 12 needs a name.
    for (WORD type = 1; type <= 12; ++type) EXPECT_FALSE(CExifUtil::TypeName(type).empty()) << type;
    const char* messages[] = {
        "FilenameIsNull",           "OpenFileFail",    "NoExifExist",  "ReadJMSFail",   "CreateExifDataFail",
        "JPEGExifGreaterThan65535", "MemoryAllocFail", "ReadFileFail", "WriteFileFail", "FileFormatError"};
    for (const char* key : messages) EXPECT_FALSE(ExifGetApp()->GetString("Message", key).empty()) << key;
    // The oversize message must take exactly one numeric argument, checked with the one-letter
    // pattern "n".
    EXPECT_TRUE(CheckTagFormat(ExifGetApp()->GetString("Message", "JPEGExifGreaterThan65535"), "n"));
}

// The formats each meaning fills, with the kinds of its arguments per format part ("s" text, "n" number).
TEST_F(DatabaseCheck, FormatsTakeTheArgumentsTheMeaningsGive)
{
    // Each row groups the tags of one IFD whose formats share a shape. There is one pattern per
    // format part, with one letter per argument that part takes.
    const struct
    {
        WORD ifd;
        std::vector<WORD> tags;
        std::vector<const char*> parts;
    } uses[] = {
        {0x0101, {0x015B, 0x02BC, 0x83BB, 0x8649, 0x8773, 0xC4A5}, {"n"}},
        {0x0101, {0x0201, 0x0202, 0x8769, 0x8825}, {"s"}},
        {0x0101, {0x8298}, {"ss", "s", "s"}},
        {0x0102, {0x829A, 0x829D, 0x9201, 0x9202, 0x9203, 0x920A, 0x9205, 0xA005, 0xA20B}, {"s"}},
        {0x0102, {0x9204, 0xA404, 0xA405, 0x9290, 0x9291, 0x9292}, {"s", "s"}},
        {0x0102, {0x9206}, {"s", "", ""}},
        {0x0102, {0x9214}, {"nn", "nnn", "nnnn"}},
        {0x0102, {0x927C}, {"n"}},
        {0x0103, {0x0006, 0x000B, 0x000D, 0x000F, 0x0011, 0x0018, 0x001A, 0x001D}, {"s"}},
        {0x0103, {0x0007}, {"nnn"}},
        {0x0103, {0x0002, 0x0004, 0x0014, 0x0016}, {"ss", "sss"}},
        {0xA002, {0x0019}, {"s"}},
        {0x0202, {0x0001}, {"nn", ""}},
    };
    for (const auto& use : uses) {
        for (WORD tag : use.tags) {
            std::vector<std::string> formats;
            CExifUtil::GetTagFormat(formats, use.ifd, tag);
            // The number of parts must match exactly. ASSERT ends the test on a mismatch, so the
            // loop below never indexes use.parts out of range.
            ASSERT_EQ(use.parts.size(), formats.size()) << Name({use.ifd, tag});
            for (size_t i = 0; i < formats.size(); ++i) {
                // A part must not be empty text even when it takes no argument. For 0x9206 the
                // patterns are {"s", "", ""}: three parts, where only the first fills a text.
                EXPECT_FALSE(formats[i].empty()) << Name({use.ifd, tag}) << " part " << i;
                EXPECT_TRUE(CheckTagFormat(formats[i], use.parts[i])) << Name({use.ifd, tag}) << " part " << i;
            }
        }
    }
    // No other tag carries a format the code would not fill.
    std::set<std::string> used;
    for (const auto& use : uses)
        for (WORD tag : use.tags) used.insert(Name({use.ifd, tag}));
    // Any tag section with a non-empty Format must appear in the table above. A format added to
    // the database for a tag the code does not fill fails here.
    for (const std::string& s : TagSections()) {
        if (!Db().GetString(s.c_str(), "Format").empty()) {
            EXPECT_TRUE(used.count(s)) << s;
        }
    }
}

TEST_F(DatabaseCheck, ValueListsTheMeaningsUse)
{
    const struct
    {
        WORD ifd;
        std::vector<WORD> tags;
    } lists[] = {
        {0x0101, {0x00FE, 0x00FF, 0x0103, 0x0106, 0x0112, 0x011C, 0x0128, 0x0212, 0x0213}},
        {0x0104, {0x0001, 0x0002}},
        {0x0102, {0x8822, 0x9000, 0x9101, 0x9207, 0x9208, 0x9209, 0xA000, 0xA001, 0xA210, 0xA217, 0xA300,
                  0xA301, 0xA401, 0xA402, 0xA403, 0xA406, 0xA407, 0xA408, 0xA409, 0xA40A, 0xA40C}},
        {0x0103,
         {0x0000, 0x0001, 0x0003, 0x0005, 0x0009, 0x000A, 0x000C, 0x000E, 0x0010, 0x0013, 0x0015, 0x0017, 0x0019,
          0x001E}},
        {0x1C02, {10, 75}},
    };
    for (const auto& l : lists)
        for (WORD tag : l.tags) {
            std::vector<std::string> values;
            // GetTagValueList returns how many values it found; each listed tag needs at least
            // one.
            EXPECT_GT(CExifUtil::GetTagValueList(values, l.ifd, tag), 0u) << Name({l.ifd, tag});
        }
}

// A value list's values are written exactly as the value text of the tag's type shows them.
TEST_F(DatabaseCheck, ValueListKeysAreValueTexts)
{
    int checked = 0;
    for (const std::string& s : TagSections()) {
        // Splits the section name into its two halves: "0102829A" gives ifd 0x0102 and tag 0x829A.
        WORD ifd = (WORD)ParseULong32(s.substr(0, 4).c_str(), 16), tag = (WORD)ParseULong32(s.substr(4).c_str(), 16);
        CExifValueList list(ifd, tag);
        // Falls back to type 7 when the tag has no Type entry.
        WORD type = (WORD)ParseULong32(CExifUtil::GetTagInfo(ifd, tag, "Type", 0, "7").c_str(), 0);
        // A maker note carries its own types: a value list says in "Type" which one the cameras write.
        if (ifd >= 0xA001 && ifd <= 0xA00E && !list.IsEmpty()) {
            EXPECT_FALSE(CExifUtil::GetTagInfo(ifd, tag, "Type", 0, "").empty()) << s;
        }
        // IPTC lists and ASCII lists hold free text, so no byte form is built for them.
        if (ifd == 0x1C02 || type == ExifTypeAscii) continue;  // texts: any value
        for (const std::string& value : *list.GetValueList()) {
            std::vector<std::string> parts;
            // Each list value is one or more components separated by ", "; "1, 2" gives two parts.
            CExifItem::SplitString(parts, value, ", ");
            // The buffer is sized at one type-sized slot per component.
            std::vector<BYTE> bytes(parts.size() * CExifUtil::TypeSize(type));
            for (size_t i = 0; i < parts.size(); ++i) {
                // UNDEFINED components are written in hex in the list; all other types are written
                // in decimal.
                DWORD n = ParseULong32(parts[i].c_str(), type == ExifTypeUndefined ? 16 : 10);
                BYTE* p = &bytes[i * CExifUtil::TypeSize(type)];
                // SHORT and LONG are stored in the same II order the item is built with. Any other
                // type gets only the number's low byte, in the first byte of its slot.
                if (type == ExifTypeShort) CExifUtil::SetShort(p, ExifOrderII, (WORD)n);
                else if (type == ExifTypeLong) CExifUtil::SetLong(p, ExifOrderII, n);
                else *p = (BYTE)n;
            }
            CExifItem item;
            // Set must accept the bytes; then the item's own value text must reproduce the list
            // key exactly.
            ASSERT_EQ(1, item.Set(ifd, tag, 0, type, (DWORD)parts.size(), bytes.data(), ExifOrderII))
                << s << " " << value;
            EXPECT_EQ(value, item.GetStrValueA(0, 0)) << s;
            ++checked;
        }
    }
    // Guards against the loop passing while checking nothing, for example when no tag sections
    // were found.
    EXPECT_GT(checked, 200);
}

// Maker-note value lists only where the maker's meaning rule looks the value up (a list anywhere else would
// never be shown), and titles for the tags the cameras of each maker class commonly write.
TEST_F(DatabaseCheck, MakerNoteTitlesAndValueLists)
{
    // The tags of each maker whose meaning does not look up a value list; the makers not named show values.
    const std::map<WORD, std::set<WORD>> described = {
        {0xA002, {0x0001, 0x0002, 0x0013, 0x0019, 0x0085, 0x0086}},
        {0xA003, {0x0000}},
        {0xA005, {0x0204, 0x0205}},
        {0xA009, {}},
        {0xA00C, {0x0000}},
    };
    // Counts, for each maker-note IFD, the tags that have a title and the tags that have a value
    // list.
    std::map<WORD, int> titles, lists;
    for (const std::string& s : TagSections()) {
        WORD ifd = (WORD)ParseULong32(s.substr(0, 4).c_str(), 16), tag = (WORD)ParseULong32(s.substr(4).c_str(), 16);
        if (ifd < 0xA001 || ifd > 0xA00E) continue;
        if (!Db().GetString(s.c_str(), "Title").empty()) ++titles[ifd];
        // Tags without a value list only add to the title count.
        if (CExifValueList(ifd, tag).IsEmpty()) continue;
        ++lists[ifd];
        auto maker = described.find(ifd);
        // A list passes only when its IFD is in `described` and the tag is not one of that IFD's
        // tags whose meaning skips the list. A list in an IFD missing from the map always fails.
        EXPECT_TRUE(maker != described.end() && !maker->second.count(tag)) << s << ": a list no meaning reads";
    }
    // Kodak notes are never read from a file (its make has no maker-note class), so they need no titles.
    for (WORD ifd : {0xA001, 0xA002, 0xA003, 0xA005, 0xA006, 0xA009, 0xA00C}) EXPECT_GE(titles[ifd], 20) << ifd;
    // Only the five IFDs whose meanings look up lists need at least three lists each.
    for (WORD ifd : {0xA002, 0xA003, 0xA005, 0xA009, 0xA00C}) EXPECT_GE(lists[ifd], 3) << ifd;
    // The enumerations users read most: quality, white balance, focus, flash, metering, exposure.
    const Tag enumerations[] = {{0xA003, 0x1002}, {0xA003, 0x1010}, {0xA003, 0x1021}, {0xA005, 0x0201},
                                {0xA005, 0x1004}, {0xA005, 0x100B}, {0xA009, 0x0008}, {0xA009, 0x0009},
                                {0xA00C, 0x0102}, {0xA00C, 0x0115}, {0xA002, 0x0087}, {0xA002, 0x0022}};
    // These tags must each have a non-empty value list.
    for (const Tag& t : enumerations) EXPECT_FALSE(CExifValueList(t.ifd, t.tag).IsEmpty()) << Name(t);
}

// What the EXIF list shows for maker-note values the cameras write, with the shipped database.
TEST_F(DatabaseCheck, MakerNoteValuesShowTheirMeaning)
{
    const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;
    const struct
    {
        CExifItem item;
        const char* title;
        const char* meaning;
    } cases[] = {
        {Numbers<int>(3, {3}, MM, 0xA002, 0x0022), "Active D-Lighting", "Normal"},
        {Numbers<int>(1, {9}, II, 0xA002, 0x0087), "Flash Mode", "Fired (TTL)"},
        {Bytes(std::string("AF-S  \0", 7), 0xA002, 0x0007), "Focus Mode", "AF-S  "},
        {Numbers<int>(3, {256}, II, 0xA003, 0x1031), "Picture Mode", "Aperture priority"},
        {Numbers<int>(3, {1}, II, 0xA003, 0x1021), "Focus Mode", "Manual"},
        {Numbers<int>(3, {3}, MM, 0xA005, 0x0201), "Image Quality", "Super high quality"},
        {Numbers<int>(3, {3}, II, 0xA005, 0x1004), "Flash Mode", "Off"},
        {Bytes(std::string("P\0", 2), 0xA009, 0x0008), "Exposure Mode", "Programme AE"},
        {Bytes(std::string("8\0", 2), 0xA009, 0x0009), "Metering Mode", "Multi-segment"},
        {Numbers<int>(4, {2}, MM, 0xA00C, 0x0102), "Image Quality", "Fine"},
        {Numbers<int>(4, {32}, II, 0xA00C, 0x0115), "White Balance", "Cloudy"},
        {Numbers<int>(3, {2}, II, 0xA006, 0xB041), "Exposure Mode", "2"},  // Sony notes show their values
        {Numbers<int>(3, {1, 2}, II, 0xA001, 0x0001), "Camera Settings", "1, 2"},
    };
    for (const auto& c : cases) {
        // Adds the tag's name to every failure raised during this pass of the loop.
        SCOPED_TRACE(Name({c.item.GetIFD(), c.item.GetTag()}));
        std::string value, meaning;
        // Fills both the value text and the meaning; only the meaning is checked here.
        c.item.GetStrMeaning(value, meaning);
        // Going through c_str() cuts the meaning at its first NUL. The text "AF-S  \0" is
        // therefore expected as "AF-S  ", trailing spaces kept and the NUL dropped.
        EXPECT_EQ(c.meaning, std::string(meaning.c_str()));
        EXPECT_EQ(c.title, c.item.GetTitle());
    }
}

// Tags the program, the EXIF editor and the block builder create must be creatable.
TEST_F(DatabaseCheck, TagsThatAreCreated)
{
    // Each entry must get a default value and have both a Type and a Count in the database.
    const Tag created[] = {
        // the EXIF editor
        {0x0102, 0x829A},
        {0x0102, 0x829D},
        {0x0102, 0x9204},
        {0x0102, 0x9205},
        {0x0102, 0x9206},
        {0x0102, 0x920A},
        {0x0102, 0xA405},
        {0x0102, 0x8827},
        {0x0102, 0x9209},
        {0x0102, 0xA403},
        {0x0102, 0x9208},
        {0x0102, 0x9207},
        {0x0102, 0x8822},
        {0x0102, 0xA402},
        {0x0102, 0x9003},
        {0x0102, 0x9004},
        {0x0102, 0xA002},
        {0x0102, 0xA003},
        {0x0102, 0x9286},
        {0x0102, 0x9000},
        {0x0101, 0x011A},
        {0x0101, 0x011B},
        {0x0101, 0x0128},
        {0x0101, 0x0132},
        {0x0101, 0x010F},
        {0x0101, 0x0110},
        {0x0101, 0x013B},
        {0x0101, 0x8298},
        {0x0101, 0x010E},
        {0x0101, 0x0131},
        // pointers and thumbnail tags of the block builder
        {0x0101, 0x8769},
        {0x0101, 0x8825},
        {0x0102, 0xA005},
        {0x0201, 0x0103},
        {0x0201, 0x0201},
        {0x0201, 0x0202},
        {0x0201, 0x0106},
        {0x0201, 0x0111},
        {0x0201, 0x0117},
        {0x0201, 0x0116},
        {0x0201, 0x0100},
        {0x0201, 0x0101},
        // the program's private tags
        {0x0102, 0xAFC0},
        {0x0102, 0xAFC1},
        {0x0102, 0xAFC2},
        {0x0102, 0xAFC3},
        {0x0102, 0xAFC4},
        {0x0102, 0xAFC5},
    };
    for (const Tag& t : created) {
        CExifItem item;
        // SetDefault returns 1 when the tag can be created with its default value.
        EXPECT_EQ(1, item.SetDefault(t.ifd, t.tag, ExifDataJpeg, ExifOrderII)) << Name(t);
        EXPECT_FALSE(CExifUtil::GetTagInfo(t.ifd, t.tag, "Type", -1, "").empty()) << Name(t);
        EXPECT_FALSE(CExifUtil::GetTagInfo(t.ifd, t.tag, "Count", -1, "").empty()) << Name(t);
    }
    // The six tags from 0xAFC0 through 0xAFC5 must be type 2 and carry the program's own Extend
    // mark.
    for (WORD tag = 0xAFC0; tag <= 0xAFC5; ++tag) {
        EXPECT_EQ("2", CExifUtil::GetTagInfo(0x0102, tag, "Type", -1, "")) << tag;
        EXPECT_EQ("Tembra", CExifUtil::GetTagInfo(0x0102, tag, "Extend", -1, "")) << tag;
    }
    // Types the editor writes.
    EXPECT_EQ("3", CExifUtil::GetTagInfo(0x0102, 0x8827, "Type", 0, ""));
    EXPECT_EQ("4", CExifUtil::GetTagInfo(0x0102, 0xA002, "Type", 0, ""));
    EXPECT_EQ("4", CExifUtil::GetTagInfo(0x0102, 0xA003, "Type", 0, ""));
    CExifItem version;
    version.SetDefault(0x0102, 0x9000, ExifDataJpeg, ExifOrderII);
    // The default of 0x9000 must read back as these four components, in this order.
    EXPECT_EQ("30, 32, 32, 31", version.GetStrValueA(0, 0));
    CExifItem stamp;
    stamp.SetDefault(0x0101, 0x0132, ExifDataJpeg, ExifOrderII);
    // The 0x0132 default must take exactly 20 bytes.
    EXPECT_EQ(20u, stamp.GetSize());
}

TEST_F(DatabaseCheck, WhatTheExifEditorNeeds)
{
    // Numeric fields offer suggestions, and their formats add no number characters of their own.
    for (WORD tag : {0x829A, 0x829D, 0x9204, 0x9205, 0x9206}) {
        std::vector<std::string> inputs;
        EXPECT_GT(CExifUtil::GetTagInfo(inputs, 0x0102, tag, "InputList"), 0u) << tag;
        std::vector<std::string> formats;
        CExifUtil::GetTagFormat(formats, 0x0102, tag);
        for (std::string f : formats) {
            // Every %s is removed first, so only the literal text is checked. A format "%s s"
            // passes, while "1/%s" fails on '1' and '/'.
            ReplaceAll(f, "%s", "");
            EXPECT_EQ(std::string::npos, f.find_first_of("0123456789./+-")) << tag << ": " << f;
        }
    }
    // Drop-down lists are parsed as numbers.
    for (WORD tag : {0x9209, 0xA403, 0x9208, 0x9207, 0x8822, 0xA402}) {
        CExifValueList list(0x0102, tag);
        // The list must not be empty; ASSERT stops the test otherwise, since the loop below would
        // check nothing.
        ASSERT_EQ(0, list.IsEmpty()) << tag;
        for (const std::string& value : *list.GetValueList()) {
            char* end = nullptr;
            // strtoul with base 0 takes decimal, 0x-prefixed hex or leading-zero octal. The whole
            // value must be consumed, so "3" passes and "3 s" fails at the space.
            strtoul(value.c_str(), &end, 0);
            // The empty check matters because for "" end points at the terminating NUL, so *end ==
            // 0 alone would pass.
            EXPECT_TRUE(!value.empty() && *end == 0) << tag << ": " << value;
        }
    }
}

TEST_F(DatabaseCheck, TiffStructureTagsAreMarked)
{
    const WORD structure[] = {0x00FE, 0x00FF, 0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x0107, 0x010A, 0x0111,
                              0x0115, 0x0116, 0x0117, 0x0118, 0x0119, 0x011C, 0x0122, 0x0123, 0x0124, 0x0125,
                              0x0129, 0x013D, 0x0140, 0x0141, 0x0142, 0x0143, 0x0144, 0x0145, 0x014C, 0x014D,
                              0x014E, 0x0150, 0x0152, 0x0153, 0x0154, 0x0155, 0x0156, 0x015B, 0x0200, 0x0203,
                              0x0205, 0x0206, 0x0207, 0x0208, 0x0209, 0x0211, 0x0212, 0x0213, 0x0214};
    for (WORD tag : structure) {
        bool mandatory = false;
        // Recorded has three columns; "M" in any one of them marks the tag as mandatory.
        for (int col = 0; col < 3; ++col) mandatory |= CExifUtil::GetTagInfo(0x0101, tag, "Recorded", col, "") == "M";
        // A Modify of "S" counts as kept.
        bool kept = CExifUtil::GetTagInfo(0x0101, tag, "Modify", 0, "") == "S";
        // Each structure tag must be mandatory or kept, and also mandatory or marked Tiff6 in
        // Extend.
        EXPECT_TRUE(mandatory || kept) << std::hex << tag;
        bool baseline = CompareText(CExifUtil::GetTagInfo(0x0101, tag, "Extend", -1, "").c_str(), "Tiff6", 1) == 0;
        EXPECT_TRUE(mandatory || baseline) << std::hex << tag;
    }
}

TEST_F(DatabaseCheck, EveryTagHasNameAndTitle)
{
    int tags = 0;
    for (const std::string& s : TagSections()) {
        // An IFD1 section is checked only for a Name in the IFD0 section with the same tag, and is
        // left out of the count.
        if (s.compare(0, 4, "0201") == 0) {  // IFD1 holds only "Recorded"; its tag must exist in IFD0
            EXPECT_FALSE(Db().GetString(("0101" + s.substr(4)).c_str(), "Name").empty()) << s;
            continue;
        }
        EXPECT_FALSE(Db().GetString(s.c_str(), "Name").empty()) << s;
        EXPECT_FALSE(Db().GetString(s.c_str(), "Title").empty()) << s;
        ++tags;
    }
    // Proves the walk saw a realistic number of tags, not an empty section list.
    EXPECT_GT(tags, 250);
    // Every tag the meanings name.
    const Tag named[] = {{0x0101, 0x0132}, {0x0101, 0x013E}, {0x0101, 0x013F}, {0x0101, 0x0214}, {0x0102, 0x8824},
                         {0x0102, 0x8828}, {0x0102, 0x9102}, {0x0102, 0xA20C}, {0x0102, 0xA20E}, {0x0102, 0xA20F},
                         {0x0102, 0xA214}, {0x0102, 0xA215}, {0x0102, 0xA302}, {0x0102, 0xA40B}, {0x0102, 0xA420},
                         {0x0102, 0xA500}, {0x0103, 0x0008}, {0x0103, 0x0012}, {0x0103, 0x001B}, {0x0103, 0x001C},
                         {0x0104, 0x1000}, {0x0104, 0x1001}, {0x0104, 0x1002}, {0xA002, 0x0001}, {0xA002, 0x0002},
                         {0xA002, 0x0013}, {0xA002, 0x0085}, {0xA002, 0x0086}, {0xA003, 0x0000}, {0xA005, 0x0204},
                         {0xA005, 0x0205}, {0xA00C, 0x0000}, {0x1C02, 55},     {0x1C02, 60},     {0x1C02, 62},
                         {0x1C02, 63},     {0x0202, 0x0001}};
    for (const Tag& t : named) EXPECT_FALSE(CExifUtil::GetTagName(t.ifd, t.tag).empty()) << Name(t);
    // Every tag from 0 through 0x001E of IFD 0x0103 must have a name, with no gaps.
    for (WORD tag = 0; tag <= 0x001E; ++tag) EXPECT_FALSE(CExifUtil::GetTagName(0x0103, tag).empty()) << tag;
    EXPECT_EQ("3", CExifUtil::GetTagInfo(0x1C02, 0, "Type", -1, ""));  // IPTC RecordVersion is a number
}

TEST_F(DatabaseCheck, StructuralAndTranslatableKeysLiveApart)
{
    const std::string folder = ExifGetApp()->GetModuleFolder();
    CTbIniFile data, lang;
    // The data file is loaded with the shipped key; the language file is loaded as plain text.
    ASSERT_EQ(1, data.Load((folder + "Tagwell.dat").c_str(), ShippedDatabaseKey(), 0));
    ASSERT_EQ(1, lang.Load((folder + "Tagwell-en-US.ini").c_str(), nullptr, 0));
    // These keys belong in the data file only; every other key belongs in the language file.
    const std::set<std::string> structural = {"Name", "Type", "Count", "Default", "Recorded", "Modify", "Extend"};
    for (const auto& entry : data.GetEntries()) {
        // The key is the text after the last '/'. With no '/', rfind gives npos, which plus one
        // wraps to 0, so the whole entry name is used.
        std::string key = entry.first.substr(entry.first.rfind('/') + 1);
        EXPECT_TRUE(structural.count(key)) << entry.first;
    }
    for (const auto& entry : lang.GetEntries()) {
        std::string key = entry.first.substr(entry.first.rfind('/') + 1);
        EXPECT_FALSE(structural.count(key)) << entry.first;
    }
}
