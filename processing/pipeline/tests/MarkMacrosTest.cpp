// MarkMacrosTest.cpp - the text macros: the macro table built from the language file and the tag database,
// the expansion of a mark's text as one table of texts, the values that need a file, a picture or EXIF data,
// and the file size's digit groups.
#include "Exif.h"
#include "ExifItem.h"
#include "MarkMacros.h"
#include "MarkSettings.h"
#include "PipelineTestUtil.h"
#include "TbIniFile.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <cctype>
#include <climits>
#include <ctime>

using namespace Tembra;

namespace {

const char kLanguage[] = R"([Macro]
SystemMacro = Date, Time
ImageMacro = FileName, CreateDate, CreateTime, ModifyDate, ModifyTime, FileSize, ImageSize
PhotographyMacro = Make, Model, ExposureTime, FNumber, ExposureBias, FocalLength, ISO, MeteringMode, ExposureProgram, OriginalDate, Artist, Copyright, Description, UserComment
[DlgFilm]
Byte = Bytes
)";

// Tags of every kind the table keeps or skips.
const char kTagDb[] = R"([0101]
Name = IFD0
[0101010F]
Name = Make
[01010110]
Name = CameraModel
[0101013B]
Name = Artist
[01029003]
Name = DateTimeOriginal
[01020001]
Name = TiffOnly
Extend = Tiff6
[0101ABCD]
Name = OurTag
Extend = Tembra
[02010100]
Name = ThumbWidth
[0103001D]
Name = GPSDateStamp
[01040001]
Name = InteropIndex
[Settings]
Name = NotATag
)";

CTbIniFile Language()
{
    CTbIniFile ini;
    ini.LoadBuffer((const BYTE*)kLanguage, sizeof kLanguage - 1, nullptr, CTbIniFile::kReplaceAll);
    return ini;
}

long long LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return (long long)mktime(&t);
}

void AddAscii(CExif& exif, WORD ifd, WORD tag, const std::string& text)
{
    CExifItem item;
    ASSERT_EQ(1, item.Set(ifd, tag, 0, 2, (DWORD)text.size() + 1, text.c_str(), ExifOrderII));
    ASSERT_EQ(1, exif.AddItem(item));
}

void AddValue(CExif& exif, WORD ifd, WORD tag, WORD type, DWORD count, const void* value)
{
    CExifItem item;
    ASSERT_EQ(1, item.Set(ifd, tag, 0, type, count, value, ExifOrderII));
    ASSERT_EQ(1, exif.AddItem(item));
}

std::string Meaning(CExif& exif, WORD ifd, WORD tag)
{
    std::string value, meaning;
    exif.GetItemStrMeaning(value, meaning, ifd, tag);
    return meaning;
}

bool LooksLike(const std::string& text, const char* pattern)  // '9' stands for any digit
{
    if (text.size() != strlen(pattern)) return false;
    for (size_t i = 0; i < text.size(); i++)
        if (pattern[i] == '9' ? !isdigit((unsigned char)text[i]) : text[i] != pattern[i]) return false;
    return true;
}

}  // namespace

TEST(MarkMacros, TableHoldsTheFixedNamesThenTheTagsOfTheFourIfds)
{
    UseDatabase(kTagDb);
    CMacroTable table;
    table.Build(Language(), ExifGetApp());
    const std::vector<stuMacroItem>& items = table.GetItems();
    ASSERT_EQ(items.size(), 23u + 7u);
    for (DWORD k = 0; k < 23; k++) EXPECT_EQ(items[k].dwId, k + 1);
    EXPECT_EQ(items[0].strName, "Date");
    EXPECT_EQ(items[1].nGroup, kMacroSystem);
    EXPECT_EQ(items[2].nGroup, kMacroImage);
    EXPECT_EQ(items[8].strName, "ImageSize");
    EXPECT_EQ(items[9].nGroup, kMacroPhotography);
    EXPECT_EQ(items[22].strName, "UserComment");

    const struct
    {
        DWORD id;
        const char* name;
        int group;
    } tags[] = {{0x0101010F, "Make", 0x0101},        {0x01010110, "CameraModel", 0x0101},
                {0x0101013B, "Artist", 0x0101},      {0x01029003, "DateTimeOriginal", 0x0102},
                {0x0101ABCD, "OurTag", 0x0101},      {0x0103001D, "GPSDateStamp", 0x0103},
                {0x01040001, "InteropIndex", 0x0104}};
    for (const auto& tag : tags) {
        bool found = false;
        for (size_t k = 23; k < items.size(); k++)
            if (items[k].dwId == tag.id) {
                found = true;
                EXPECT_EQ(items[k].strName, tag.name);
                EXPECT_EQ(items[k].nGroup, tag.group);
            }
        EXPECT_TRUE(found) << tag.name;
    }
    EXPECT_EQ(table.FindId("TiffOnly"), 0u);    // Extend neither empty nor "Tembra"
    EXPECT_EQ(table.FindId("ThumbWidth"), 0u);  // IFD1 is not offered
    EXPECT_EQ(table.FindId("NotATag"), 0u);
    EXPECT_EQ(table.FindId("Make"), 10u);  // the fixed macro shadows the tag of the same name
    EXPECT_EQ(table.FindId("CameraModel"), 0x01010110u);
    EXPECT_EQ(table.GetTag(1), "<Date/>");
    EXPECT_EQ(table.GetTag(24), "<" + items[23].strName + "/>");
    EXPECT_EQ(table.GetTag(0), "");
    EXPECT_EQ(table.GetTag((UINT)items.size() + 1), "");
    EXPECT_EQ(table.GetByteText(), "Bytes");

    CMacroTable withoutLibrary;
    withoutLibrary.Build(Language(), nullptr);
    EXPECT_EQ(withoutLibrary.GetItems().size(), 23u);
}

TEST(MarkMacros, ExpansionTable)
{
    UseDatabase(kTagDb);
    CMacroTable table;
    table.Build(Language(), ExifGetApp());
    ASSERT_TRUE(UseShippedDatabase());  // the items' meanings as the program shows them

    CExif exif;
    exif.SetByteOrder(ExifOrderII);
    AddAscii(exif, 0x0101, 0x010F, "Canon");
    AddAscii(exif, 0x0101, 0x0110, "EOS 5D");
    AddAscii(exif, 0x0101, 0x013B, "<ImageSize/>");  // EXIF text that looks like a tag
    AddAscii(exif, 0x0102, 0x9003, "2021:05:06 07:08:09");
    // The shooting data behind the fixed macros, each value telling its item apart from the others (the values
    // below are their meanings in the shipped tag database).
    const DWORD exposure[2] = {1, 250}, fNumber[2] = {28, 10}, focal[2] = {50, 1};
    const LONG bias[2] = {-2, 3};
    const WORD iso = 400, metering = 5, program = 3;
    const char comment[] = "ASCII\0\0\0Taken from the pier";
    AddValue(exif, 0x0102, 0x829A, 5, 1, exposure);
    AddValue(exif, 0x0102, 0x829D, 5, 1, fNumber);
    AddValue(exif, 0x0102, 0x9204, 10, 1, bias);
    AddValue(exif, 0x0102, 0x920A, 5, 1, focal);
    AddValue(exif, 0x0102, 0x8827, 3, 1, &iso);
    AddValue(exif, 0x0102, 0x9207, 3, 1, &metering);
    AddValue(exif, 0x0102, 0x8822, 3, 1, &program);
    AddAscii(exif, 0x0101, 0x010E, "Harbour at dawn");
    AddValue(exif, 0x0102, 0x9286, 7, sizeof comment - 1, comment);
    const std::string make = Meaning(exif, 0x0101, 0x010F), model = Meaning(exif, 0x0101, 0x0110);
    const std::string original = Meaning(exif, 0x0102, 0x9003);
    ASSERT_NE(make.find("Canon"), std::string::npos);
    ASSERT_NE(model.find("EOS 5D"), std::string::npos);
    ASSERT_GE(original.size(), 10u);

    const CTbImage image = Solid(640, 480, 0xFF000000);
    MarkFileInfo file;
    file.strPath = "C:\\photos\\shot.jpg";
    file.tCreated = LocalSeconds(2021, 5, 6, 7, 8, 9);
    file.tModified = LocalSeconds(2022, 12, 31, 23, 59, 58);
    file.nSize = 1234567;

    const std::string longName(200, 'x');
    const struct
    {
        std::string text, expected;
    } cases[] = {
        {"<ImageSize/>", "640 x 480"},
        {"<ImageSize>", "<ImageSize>"},         // no "/" before the ">": as typed
        {"<ImageSize />", ""},                  // the name has a blank: no such macro
        {"a<b<ImageSize/>c", "a<b640 x 480c"},  // a "<" starts the tag afresh
        {"<ImageSize/>, <ImageSize/>", "640 x 480, 640 x 480"},
        {"<FileName/>", "shot.jpg"},
        {"<FileSize/>", "1,234,567 Bytes"},
        {"<CreateDate/> <CreateTime/>", "2021-05-06 07:08:09"},
        {"<ModifyDate/> <ModifyTime/>", "2022-12-31 23:59:58"},
        {"<Make/> <Model/>", make + " " + model},
        {"<CameraModel/>", model},  // a tag of the database
        {"<OriginalDate/>", original.substr(0, 10)},
        {"<ExposureTime/> <FNumber/> <ExposureBias/> <FocalLength/>", "1/250 s F2.8 -0.67 EV 50 mm"},
        {"<ISO/>|<MeteringMode/>|<ExposureProgram/>", "400|Pattern|Aperture priority"},
        {"<Description/>: <UserComment/>", "Harbour at dawn: Taken from the pier"},
        {"by <Artist/>", "by <ImageSize/>"},    // a value is never read for tags
        {"<GPSDateStamp/>|<Copyright/>", "|"},  // items the photograph lacks
        {"<Nonsense/>", ""},
        {"</>", ""},
        {"<>", "<>"},
        {"<a>b/>", "<a>b/>"},
        {"x < y", "x < y"},           // an unfinished tag at the end stays
        {"<" + longName + "/>", ""},  // long names: no buffer to overflow
        {"<" + longName + longName, "<" + longName + longName},
        {"line 1\r\n<ImageSize/>", "line 1\r\n640 x 480"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandMacros(c.text, &table, &image, &file, &exif), c.expected) << c.text;

    // The sources a value needs: no file (a pasted photograph), no picture, no EXIF, no table.
    const std::string fileMacros = "<FileName/>|<CreateDate/>|<CreateTime/>|<ModifyDate/>|<ModifyTime/>|<FileSize/>";
    MarkFileInfo pasted;
    EXPECT_EQ(ExpandMacros(fileMacros, &table, &image, &pasted, &exif), "|||||");
    EXPECT_EQ(ExpandMacros(fileMacros, &table, &image, nullptr, &exif), "|||||");
    EXPECT_EQ(ExpandMacros("<ImageSize/>", &table, nullptr, &file, &exif), "");
    CExif empty;
    EXPECT_EQ(ExpandMacros("<Make/><CameraModel/>", &table, &image, &file, &empty), "");
    EXPECT_EQ(ExpandMacros("<Make/><CameraModel/>", &table, &image, &file, nullptr), "");
    EXPECT_EQ(ExpandMacros("a<ImageSize/>b", nullptr, &image, &file, &exif), "ab");

    EXPECT_TRUE(LooksLike(ExpandMacros("<Date/>", &table, nullptr, nullptr, nullptr), "9999-99-99"));
    EXPECT_TRUE(LooksLike(ExpandMacros("<Time/>", &table, nullptr, nullptr, nullptr), "99:99:99"));
}

TEST(MarkMacros, FileSizeInDigitGroups)
{
    const struct
    {
        unsigned long long bytes;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1234567, "1,234,567"},
                 {4294967296ULL, "4,294,967,296"},  // beyond 32 bits
                 {ULLONG_MAX, "18,446,744,073,709,551,615"}};
    for (const auto& c : cases) EXPECT_EQ(FormatFileSize(c.bytes), c.text);
}
