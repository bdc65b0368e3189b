// ExifEditorFieldsTest.cpp - BuildExif: every field into its item with the item's type and count in the set's
// byte order (both orders, an empty set given the items the format requires first); cleared number fields and
// zeros that are no value, blanks and unset dates that remove their items, dates that are not real, the APEX
// values; fields left as the editor showed them, whose items stay byte for byte; a new set that holds only the
// required items and what the user entered; and the masked inputs' reading of numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "Exif.h"
#include "ExifEditorFields.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifToolsFixtures.h"
#include "ExifUtil.h"

using namespace Tembra;

namespace {

const WORD kIfd0 = ExifIfd0, kExif = ExifIfdExif;

// Every field given, as a user fills the dialog.
stuExifEditorFields FullFields()
{
    stuExifEditorFields f;
    f.shutter = "1/250";
    f.aperture = "5.6";
    f.exposureBias = "-1/3";
    f.focalLength = "50";
    f.focalLength35 = "75";
    f.subjectDistance = "3.5";
    f.iso = "400";
    f.maxAperture = "2.8";
    f.flash = 0x19;
    f.whiteBalance = 1;
    f.lightSource = 4;
    f.meteringMode = 5;
    f.exposureProgram = 3;
    f.exposureMode = 1;
    f.shootTime = {true, 2004, 5, 12, 10, 20, 30};
    f.digitizedTime = {true, 1969, 7, 20, 20, 17, 40};  // before 1970 and after 2038 are dates too
    f.exifImageWidth = "3072";
    f.exifImageHeight = "2048";
    f.resolution = "300";
    f.resolutionUnit = 3;
    f.modifyTime = {true, 2040, 2, 29, 23, 59, 59};
    f.maker = "Canon";
    f.model = "EOS 10D  ";
    f.lens = "EF 50mm f/1.4";
    f.film = "Velvia 50";
    f.filterLens = "Polariser";
    f.scanner = "Film Scanner 1";
    f.flashLamp = "Speedlite 1";
    f.artist = "Ann Smith";
    f.copyright = "Ann";
    f.editor = "Bob";
    f.imageDescription = "Harbour at dusk";
    f.userComment = "abc";
    return f;
}

stuExifEditorSource Source()
{
    stuExifEditorSource source;
    source.width = 640;
    source.height = 480;
    source.resolution = 96.0;
    source.software = "Pellucine";
    return source;
}

double Number(CExif& exif, WORD ifd, WORD tag)
{
    return exif.GetItemNumValue(ifd, tag, 0);
}

DWORD Id(WORD ifd, WORD tag)
{
    return ((DWORD)ifd << 16) | tag;
}

// Every item of a set by id: its type, count, byte order and value bytes exactly.
std::map<DWORD, std::string> ItemBytes(CExif& exif)
{
    std::map<DWORD, std::string> out;
    for (CExifItem* item : *exif.GetItemList()) {
        std::string entry = std::to_string(item->GetType()) + "/" + std::to_string(item->GetCount()) + "/" +
                            std::to_string(item->GetByteOrder()) + ":";
        if (item->GetValue()) entry.append((const char*)item->GetValue(), item->GetSize());
        out[item->GetID()] = entry;
    }
    return out;
}

}  // namespace

// The 38 rows from fully filled fields, into a new set (made normal, byte order II) and into a big-endian set
// whose Flash is a LONG and whose APEX items are there: each item reads back with its own type and count.
TEST(BuildExif, WritesEveryFieldIntoItsItem)
{
    ASSERT_TRUE(HasTagDatabase());
    struct Row
    {
        WORD ifd, tag;
        const char* value;
    };
    const Row rows[] = {
        {kExif, 0x829A, "R1 1/250"},
        {kExif, 0x829D, "R1 28/5"},
        {kExif, 0x9204, "SR1 -1/3"},  // a fraction is kept as typed, not through a real number
        {kExif, 0x920A, "R1 50/1"},
        {kExif, 0xA405, "S1 75"},
        {kExif, 0x9206, "R1 7/2"},
        {kExif, 0x8827, "S1 400"},
        {kExif, 0x9209, "S1 25"},
        {kExif, 0xA403, "S1 1"},
        {kExif, 0x9208, "S1 4"},
        {kExif, 0x9207, "S1 5"},
        {kExif, 0x8822, "S1 3"},
        {kExif, 0xA402, "S1 1"},
        {kExif, 0x9003, "A20 2004:05:12 10:20:30\\0"},
        {kExif, 0x9004, "A20 1969:07:20 20:17:40\\0"},
        {kExif, 0xA002, "L1 3072"},
        {kExif, 0xA003, "L1 2048"},
        {kIfd0, 0x011A, "R1 300/1"},
        {kIfd0, 0x011B, "R1 300/1"},
        {kIfd0, 0x0128, "S1 3"},
        {kIfd0, 0x0132, "A20 2040:02:29 23:59:59\\0"},
        {kIfd0, 0x010F, "A6 Canon\\0"},
        {kIfd0, 0x0110, "A8 EOS 10D\\0"},
        {kExif, 0xAFC1, "A14 EF 50mm f/1.4\\0"},
        {kExif, 0xAFC2, "A10 Velvia 50\\0"},
        {kExif, 0xAFC3, "A10 Polariser\\0"},
        {kExif, 0xAFC4, "A15 Film Scanner 1\\0"},
        {kExif, 0xAFC5, "A12 Speedlite 1\\0"},
        {kIfd0, 0x013B, "A10 Ann Smith\\0"},
        {kIfd0, 0x8298, "A8 Ann\\0Bob\\0"},
        {kIfd0, 0x010E, "A16 Harbour at dusk\\0"},
        {kExif, 0x9286, "U12 \\0\\0\\0\\0\\0\\0\\0\\0abc\\0"},
        {kIfd0, 0x0131, "A10 Pellucine\\0"},
        {kExif, 0xAFC0, "A10 Pellucine\\0"},
        {kExif, 0x9000, "U4 0221"},
    };
    for (tagExifByteOrder order : {ExifOrderII, ExifOrderMM}) {
        SCOPED_TRACE(order == ExifOrderII ? "new set" : "big-endian set");
        CExif exif;
        if (order == ExifOrderMM) {
            ASSERT_EQ(exif.CreateNormal(100, 50, 72.0, 72.0, 2, ExifOrderMM, ExifDataJpeg), 1);
            const BYTE flashLong[4] = {0, 0, 0, 16};
            exif.GetItem(kExif, 0x9209, 1)->Set(kExif, 0x9209, 0, ExifTypeLong, 1, flashLong, ExifOrderMM);
            exif.GetItem(kExif, 0x9201, 1);
            exif.GetItem(kExif, 0x9202, 1);
        }
        ASSERT_EQ(BuildExif(exif, FullFields(), Source()), 1);
        EXPECT_EQ(exif.GetByteOrder(), order);
        for (const Row& row : rows)
            EXPECT_EQ(Describe(exif, row.ifd, row.tag), row.value) << std::hex << row.ifd << "/" << row.tag;
        // The APEX values: 2 log2 of the f-numbers, log2 of 1/t; present only where the set had them.
        EXPECT_NEAR(Number(exif, kExif, 0x9205), 2.0 * std::log2(2.8), 1e-6);
        if (order == ExifOrderMM) {
            EXPECT_NEAR(Number(exif, kExif, 0x9201), std::log2(250.0), 1e-6);
            EXPECT_NEAR(Number(exif, kExif, 0x9202), 2.0 * std::log2(5.6), 1e-6);
            EXPECT_EQ(exif.GetItem(kExif, 0x9201, 0)->GetType(), ExifTypeSRational);
        } else {
            EXPECT_EQ(exif.GetItem(kExif, 0x9201, 0), nullptr);
            EXPECT_EQ(exif.GetItem(kExif, 0x9202, 0), nullptr);
        }
        for (CExifItem* item : *exif.GetItemList()) EXPECT_EQ(item->GetByteOrder(), order) << Describe(item);
        // Sorted by IFD and tag.
        const std::vector<CExifItem*>& items = *exif.GetItemList();
        for (size_t i = 1; i < items.size(); ++i) EXPECT_LT(items[i - 1]->GetID(), items[i]->GetID());
    }
}

// Fields left empty or blank, dates not set, and the values that remove items, each from a set prepared for it.
TEST(BuildExif, EmptyFieldsBlanksAndRemovals)
{
    ASSERT_TRUE(HasTagDatabase());
    struct Case
    {
        const char* name;
        std::function<void(CExif&)> prepare;
        std::function<void(stuExifEditorFields&)> fill;
        std::vector<std::tuple<WORD, WORD, const char*>> expect;  // "" for no item
    };
    auto text = [](CExif& exif, WORD ifd, WORD tag, const char* value) {
        exif.GetItem(ifd, tag, 1)->SetValue(value, (DWORD)strlen(value) + 1, exif.GetByteOrder());
    };
    auto rational = [](CExif& exif, WORD ifd, WORD tag, DWORD n, DWORD d) {
        CExifItem* item = exif.GetItem(ifd, tag, 1);
        CExifUtil::SetRational(item->GetData(), exif.GetByteOrder(), ExifRational{n, d});
    };
    // Every number item of the shooting data and the image size, with the APEX values.
    auto shooting = [&](CExif& exif) {
        rational(exif, kExif, 0x829A, 1, 125);
        rational(exif, kExif, 0x9201, 7, 1);
        rational(exif, kExif, 0x829D, 4, 1);
        rational(exif, kExif, 0x9202, 4, 1);
        rational(exif, kExif, 0x9205, 3, 1);
        exif.GetItem(kExif, 0x9204, 1);
        rational(exif, kExif, 0x920A, 50, 1);
        rational(exif, kExif, 0x9206, 35, 10);
        for (WORD tag : {0xA405, 0x8827, 0xA002, 0xA003}) exif.GetItem(kExif, tag, 1);
    };
    const Case cases[] = {
        {"empty numbers, no list entry and no dates make no items",
         [](CExif&) {},
         [](stuExifEditorFields&) {},
         {{kExif, 0x829A, ""},
          {kExif, 0x829D, ""},
          {kExif, 0x9204, ""},
          {kExif, 0x920A, ""},
          {kExif, 0xA405, ""},
          {kExif, 0x9206, ""},
          {kExif, 0x8827, ""},
          {kExif, 0x9205, ""},
          {kExif, 0x9209, ""},
          {kExif, 0xA402, ""},
          {kExif, 0x9003, ""},
          {kIfd0, 0x0132, ""},
          {kIfd0, 0x011A, "R1 72/1"},
          {kIfd0, 0x0128, "S1 2"},
          {kIfd0, 0x010F, ""},
          {kIfd0, 0x8298, ""},
          {kExif, 0x9286, ""},
          {kExif, 0x9000, "U4 0221"}}},
        {"cleared number fields remove their items, the APEX values with the time and the f-number",
         [&](CExif& exif) { shooting(exif); },
         [](stuExifEditorFields& f) { f.shutter = f.aperture = "  "; },
         {{kExif, 0x829A, ""},
          {kExif, 0x9201, ""},
          {kExif, 0x829D, ""},
          {kExif, 0x9202, ""},
          {kExif, 0x9205, ""},
          {kExif, 0x9204, ""},
          {kExif, 0x920A, ""},
          {kExif, 0xA405, ""},
          {kExif, 0x9206, ""},
          {kExif, 0x8827, ""},
          {kExif, 0xA002, ""},
          {kExif, 0xA003, ""}}},
        {"a zero is no value but in the exposure bias",
         [&](CExif& exif) { shooting(exif); },
         [](stuExifEditorFields& f) {
             f.aperture = f.maxAperture = f.exposureBias = f.focalLength = f.focalLength35 = f.subjectDistance = f.iso =
                 f.exifImageWidth = f.exifImageHeight = "0";
             f.shutter = "0/250";
         },
         {{kExif, 0x829A, ""},
          {kExif, 0x9201, ""},
          {kExif, 0x829D, ""},
          {kExif, 0x9202, ""},
          {kExif, 0x9205, ""},
          {kExif, 0x9204, "SR1 0/1"},
          {kExif, 0x920A, ""},
          {kExif, 0xA405, ""},
          {kExif, 0x9206, ""},
          {kExif, 0x8827, ""},
          {kExif, 0xA002, ""},
          {kExif, 0xA003, ""}}},
        {"a fraction without a denominator names no number",
         [&](CExif& exif) { shooting(exif); },
         [](stuExifEditorFields& f) {
             f.shutter = "1/0";
             f.exposureBias = "1/";
             f.aperture = ".";
         },
         {{kExif, 0x829A, ""}, {kExif, 0x9201, ""}, {kExif, 0x9204, ""}, {kExif, 0x829D, ""}}},
        {"numbers above what a SHORT holds are stored as its largest value",
         [](CExif&) {},
         [](stuExifEditorFields& f) {
             f.iso = "70000";
             f.focalLength35 = "99999";
         },
         {{kExif, 0x8827, "S1 65535"}, {kExif, 0xA405, "S1 65535"}}},
        {"a shutter of 2 s has a negative APEX speed",
         [&](CExif& exif) { exif.GetItem(kExif, 0x9201, 1); },
         [](stuExifEditorFields& f) { f.shutter = "2"; },
         {{kExif, 0x829A, "R1 2/1"}, {kExif, 0x9201, "SR1 -1/1"}}},
        {"an exposure time of 1/3 stays 1/3",
         [](CExif&) {},
         [](stuExifEditorFields& f) { f.shutter = "1/3"; },
         {{kExif, 0x829A, "R1 1/3"}}},
        {"a negative time is no time",
         [&](CExif& exif) { rational(exif, kExif, 0x829A, 1, 125); },
         [](stuExifEditorFields& f) { f.shutter = "-1/250"; },
         {{kExif, 0x829A, ""}}},
        {"texts of blanks remove their items",
         [&](CExif& exif) {
             text(exif, kIfd0, 0x010F, "Canon");
             text(exif, kIfd0, 0x0110, "Model 1");
             text(exif, kIfd0, 0x013B, "Ann");
             text(exif, kExif, 0xAFC1, "Lens");
         },
         [](stuExifEditorFields& f) {
             f.maker = "   ";
             f.model = " \t";
             f.artist = " ";
         },
         {{kIfd0, 0x010F, ""}, {kIfd0, 0x0110, ""}, {kIfd0, 0x013B, ""}, {kExif, 0xAFC1, ""}}},
        {"a copyright of an editor alone stands after a blank",
         [](CExif&) {},
         [](stuExifEditorFields& f) { f.editor = "Bob  "; },
         {{kIfd0, 0x8298, "A6  \\0Bob\\0"}}},
        {"a photographer alone",
         [](CExif&) {},
         [](stuExifEditorFields& f) { f.copyright = "Ann"; },
         {{kIfd0, 0x8298, "A4 Ann\\0"}}},
        {"no copyright and no comment remove theirs",
         [&](CExif& exif) {
             text(exif, kIfd0, 0x8298, "Ann");
             exif.GetItem(kExif, 0x9286, 1);
         },
         [](stuExifEditorFields& f) { f.userComment = "  "; },
         {{kIfd0, 0x8298, ""}, {kExif, 0x9286, ""}}},
        {"a date that is not real is not written; a set one is",
         [&](CExif& exif) { text(exif, kExif, 0x9003, "2001:01:01 00:00:00"); },
         [](stuExifEditorFields& f) {
             f.shootTime = {true, 2004, 2, 30, 10, 0, 0};
             f.digitizedTime = {true, 2000, 2, 29, 0, 0, 0};
             f.modifyTime = {false, 2004, 1, 1, 0, 0, 0};
         },
         {{kExif, 0x9003, "A20 2001:01:01 00:00:00\\0"},
          {kExif, 0x9004, "A20 2000:02:29 00:00:00\\0"},
          {kIfd0, 0x0132, ""}}},
        {"dates not set remove their items",
         [&](CExif& exif) {
             text(exif, kExif, 0x9003, "2001:01:01 00:00:00");
             text(exif, kExif, 0x9004, "2001:01:01 00:00:00");
             text(exif, kIfd0, 0x0132, "2001:01:01 00:00:00");
         },
         [](stuExifEditorFields&) {},
         {{kExif, 0x9003, ""}, {kExif, 0x9004, ""}, {kIfd0, 0x0132, ""}}},
        {"a resolution of 0 is 72, per centimetre kept",
         [](CExif&) {},
         [](stuExifEditorFields& f) {
             f.resolution = "0";
             f.resolutionUnit = 3;
         },
         {{kIfd0, 0x011A, "R1 72/1"}, {kIfd0, 0x011B, "R1 72/1"}, {kIfd0, 0x0128, "S1 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sparse set: a description alone (an empty set would first be made a normal one).
        CExif exif;
        exif.SetByteOrder(ExifOrderII);
        exif.SetImgDataFormat(ExifDataJpeg);
        text(exif, kIfd0, 0x010E, "Harbour");
        c.prepare(exif);
        stuExifEditorFields fields;
        c.fill(fields);
        BuildExif(exif, fields, Source());
        for (const auto& [ifd, tag, value] : c.expect)
            EXPECT_EQ(Describe(exif, ifd, tag), value) << std::hex << ifd << "/" << tag;
    }
}

// A number as the masked inputs read it: fractions only in fraction fields, a zero part gives 0.
TEST(BuildExif, FieldNumbersReadAsTheMaskedInputs)
{
    const struct
    {
        const char* text;
        bool fraction;
        double value;
    } cases[] = {
        {"1/250", true, 0.004}, {"1/0", true, 0.0},  {"0/5", true, 0.0},         {"-1/3", true, -1.0 / 3.0},
        {"1/250", false, 1.0},  {"2.5", false, 2.5}, {"", false, 0.0},           {"abc", true, 0.0},
        {"12mm", false, 12.0},  {"0.3", true, 0.3},  {"1e999", false, HUGE_VAL},
    };
    for (const auto& c : cases) EXPECT_EQ(ExifFieldNumber(c.text, c.fraction), c.value) << c.text;
    EXPECT_EQ(ExifFieldNumber(nullptr, true), 0.0);

    // What can be written: nothing (a cleared field) or a number; a fraction needs a denominator other than 0.
    const struct
    {
        const char* text;
        bool fraction;
        bool writable;
    } writables[] = {
        {"", true, true},      {" ", false, true},    {"1/250", true, true},   {"-1/3", true, true},
        {"+0.33", true, true}, {"0", true, true},     {"0/5", true, true},     {"1/0", true, false},
        {"1/00", true, false}, {"1/", true, false},   {"/2", true, false},     {"-", true, false},
        {".", false, false},   {"12.5", false, true}, {"1/250", false, false}, {"1.5/2", true, false},
        {"1//2", true, false}, {"1/-2", true, false}, {"abc", false, false},   {"65536", false, true},
    };
    for (const auto& w : writables)
        EXPECT_EQ(ExifFieldWritable(w.text, w.fraction), w.writable) << "\"" << w.text << "\" " << w.fraction;
}

// A photograph without EXIF and only an Artist typed: the new set holds the items the EXIF format requires of a
// JPEG, for the photograph's size and resolution, the software name and the artist; no shooting data, no empty
// texts, no dates, no orientation.
TEST(BuildExif, ANewSetHoldsTheRequiredItemsAndWhatWasEntered)
{
    ASSERT_TRUE(HasTagDatabase());
    // The fields as the editor shows them for such a photograph (its size and resolution), Artist typed.
    stuExifEditorFields shown;
    shown.exifImageWidth = "640";
    shown.exifImageHeight = "480";
    shown.resolution = "96";
    stuExifEditorFields fields = shown;
    fields.artist = "Ann";
    const stuExifEditorFields* const kShownOrNot[] = {&shown, nullptr};
    for (const stuExifEditorFields* editorShown : kShownOrNot) {
        SCOPED_TRACE(editorShown ? "the changed fields" : "every field");
        CExif exif;
        ASSERT_EQ(BuildExif(exif, fields, Source(), editorShown), 1);
        std::vector<DWORD> ids;
        for (CExifItem* item : *exif.GetItemList()) ids.push_back(item->GetID());
        EXPECT_EQ(ids, (std::vector<DWORD>{Id(kIfd0, 0x011A), Id(kIfd0, 0x011B), Id(kIfd0, 0x0128), Id(kIfd0, 0x0131),
                                           Id(kIfd0, 0x013B), Id(kIfd0, 0x0213), Id(kIfd0, 0x8769), Id(kExif, 0x9000),
                                           Id(kExif, 0x9101), Id(kExif, 0xA000), Id(kExif, 0xA001), Id(kExif, 0xA002),
                                           Id(kExif, 0xA003), Id(kExif, 0xAFC0)}));
        EXPECT_EQ(exif.GetByteOrder(), ExifOrderII);
        EXPECT_EQ(Describe(exif, kIfd0, 0x011A), "R1 96/1");
        EXPECT_EQ(Describe(exif, kIfd0, 0x0128), "S1 2");
        EXPECT_EQ(Describe(exif, kExif, 0xA002), "L1 640");
        EXPECT_EQ(Describe(exif, kExif, 0xA003), "L1 480");
        EXPECT_EQ(Describe(exif, kIfd0, 0x013B), "A4 Ann\\0");
    }
}

// A camera's set edited in one field: every item of the fields left as the editor showed them stays byte for
// byte, although the shown texts are rounded (an exposure of 0.6 s with its APEX speed 0.75, an f-number with
// its APEX value 2.97, a maximum aperture of APEX 1.6) and an empty user comment, ExifVersion 0230 and the
// camera's other items are there. Only the edited field's items (with those worked out from it) change, and
// the set is signed with the program's name.
TEST(BuildExif, UnchangedFieldsKeepTheirItems)
{
    ASSERT_TRUE(HasTagDatabase());
    const DWORD kSigned[] = {Id(kIfd0, 0x0131), Id(kExif, 0xAFC0)};
    struct Case
    {
        const char* name;
        std::function<void(stuExifEditorFields&)> edit;
        std::vector<DWORD> changed;  // besides the signature
    };
    const Case cases[] = {
        {"nothing", [](stuExifEditorFields&) {}, {}},
        {"artist", [](stuExifEditorFields& f) { f.artist = "Bob Jones"; }, {Id(kIfd0, 0x013B)}},
        {"shutter", [](stuExifEditorFields& f) { f.shutter = "1/250"; }, {Id(kExif, 0x829A), Id(kExif, 0x9201)}},
        {"aperture", [](stuExifEditorFields& f) { f.aperture = "4"; }, {Id(kExif, 0x829D), Id(kExif, 0x9202)}},
        {"shutter cleared", [](stuExifEditorFields& f) { f.shutter = ""; }, {Id(kExif, 0x829A), Id(kExif, 0x9201)}},
        {"aperture cleared", [](stuExifEditorFields& f) { f.aperture = ""; }, {Id(kExif, 0x829D), Id(kExif, 0x9202)}},
        {"maximum aperture", [](stuExifEditorFields& f) { f.maxAperture = "2"; }, {Id(kExif, 0x9205)}},
        {"resolution unit", [](stuExifEditorFields& f) { f.resolutionUnit = 3; }, {Id(kIfd0, 0x0128)}},
        {"flash", [](stuExifEditorFields& f) { f.flash = 1; }, {Id(kExif, 0x9209)}},
        {"date taken", [](stuExifEditorFields& f) { f.shootTime.day = 7; }, {Id(kExif, 0x9003)}},
        {"date taken unticked", [](stuExifEditorFields& f) { f.shootTime.set = false; }, {Id(kExif, 0x9003)}},
        {"ISO cleared", [](stuExifEditorFields& f) { f.iso = ""; }, {Id(kExif, 0x8827)}},
        {"copyright's editor", [](stuExifEditorFields& f) { f.editor = "Studio"; }, {Id(kIfd0, 0x8298)}},
        {"comment", [](stuExifEditorFields& f) { f.userComment = "Dusk"; }, {Id(kExif, 0x9286)}},
    };
    for (tagExifByteOrder order : {ExifOrderII, ExifOrderMM}) {
        const Bytes jpeg = FxCameraJpeg(order);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (order == ExifOrderII ? " (II)" : " (MM)"));
            CExif exif;
            ASSERT_EQ(CExifJpeg().ReadFromMem(jpeg.data(), (DWORD)jpeg.size(), exif), 0);
            ASSERT_EQ(Describe(exif, kExif, 0x9000), "U4 0230");
            SetRoundedExposure(exif, order);
            const std::map<DWORD, std::string> before = ItemBytes(exif);

            // What the editor shows of such a set, rounded as its fields round.
            stuExifEditorFields shown;
            shown.shutter = "0.6";
            shown.aperture = "2.8";
            shown.maxAperture = "1.74";
            shown.iso = "200";
            shown.flash = 16;
            shown.shootTime = {true, 2024, 5, 6, 7, 8, 9};
            shown.digitizedTime = {true, 2024, 5, 6, 7, 8, 9};
            shown.modifyTime = {true, 2024, 5, 6, 7, 8, 9};
            shown.exifImageWidth = "32";
            shown.exifImageHeight = "24";
            shown.resolution = "300";
            shown.resolutionUnit = 2;
            shown.maker = "Canon";
            shown.model = "Model 1";
            shown.artist = "Ann Smith";
            stuExifEditorFields fields = shown;
            c.edit(fields);
            ASSERT_EQ(BuildExif(exif, fields, Source(), &shown), 1);

            const std::map<DWORD, std::string> after = ItemBytes(exif);
            std::set<DWORD> changed(c.changed.begin(), c.changed.end());
            changed.insert(std::begin(kSigned), std::end(kSigned));
            for (const auto& [id, bytes] : before) {
                if (changed.count(id)) continue;
                ASSERT_TRUE(after.count(id)) << std::hex << id << " was removed";
                EXPECT_EQ(after.at(id), bytes) << std::hex << id;
            }
            for (const auto& [id, bytes] : after)
                EXPECT_TRUE(before.count(id) || changed.count(id)) << std::hex << id << " was made";
            for (DWORD id : c.changed)
                EXPECT_NE(after.count(id) ? after.at(id) : "", before.count(id) ? before.at(id) : "") << std::hex << id;
            EXPECT_EQ(Describe(exif, kIfd0, 0x0131), "A10 Pellucine\\0");
            EXPECT_EQ(Describe(exif, kExif, 0xAFC0), "A10 Pellucine\\0");
        }
    }
}
