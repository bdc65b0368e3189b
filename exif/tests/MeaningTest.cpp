// MeaningTest.cpp - readable meanings per directory, against a small database whose formats show their
// arguments in angle brackets.
#include "ExifItem.h"
#include "TestDatabase.h"
#include "TestItems.h"
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

// Short aliases for the two byte orders keep the long case lists below readable; each case picks
// the order its raw bytes are laid out in.
const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM;

// Each section is named by the directory word and then the tag word in hex, so [01010103] covers
// directory 0x0101, tag 0x0103. ValueList pairs a raw value with its text around '#'. Format gives
// comma-separated printf-style choices, and the tests expect the later ones for special cases:
// 0x9206 reads "unknown" for 0 and "infinity" for 0xFFFFFFFF. The brackets tell an applied Format
// from the bare fallback text: 0x829A gives "<1/60>", while 0x9102, which has no section, gives
// plain "5.3".
const char* kMeaningDb = R"(
[01010103]
ValueList = 1#Uncompressed, 6#JPEG
[01010128]
ValueList = 1#None, 2#Inch, 3#Centimetre
[0101015B]
Format = <%u>
[01010201]
Format = <%s>
[01018298]
Format = "<%s|%s>", <%s|>, <|%s>
[01010212]
ValueList = "2, 1#4:2:2"
[01040001]
ValueList = R98#Basic
[01040002]
ValueList = "30, 31, 30, 30#V1"
[0102829A]
Format = <%s>
[0102829D]
Format = <%s>
[01029201]
Format = <%s>
[01029203]
Format = <%s>
[01029204]
Format = <%s>, (%s)
[01029205]
Format = <%s>
[01029206]
Format = <%s>, unknown, infinity
[0102920A]
Format = <%s>
[01029214]
Format = "<%d,%d>", "<%d,%d,%d>", "<%d,%d,%d,%d>"
[0102927C]
Format = <%u>
[01029290]
Format = <%s>, (%s)
[01029291]
Format = <%s>, (%s)
[01029292]
Format = <%s>, (%s)
[0102A005]
Format = <%s>
[0102A20B]
Format = <%s>
[0102A404]
Format = <%s>, (%s)
[0102A405]
Format = <%s>, (%s)
[01028822]
ValueList = 2#Normal program
[01029000]
ValueList = "30, 32, 32, 31#Exif 2.21"
[0102A300]
ValueList = 03#Camera
[01030000]
ValueList = "2, 2, 0, 0#2.2"
[01030001]
ValueList = N#North, S#South
[01030002]
Format = "<%s %s>", "<%s %s %s>"
[01030004]
Format = "<%s %s>", "<%s %s %s>"
[01030014]
Format = "<%s %s>", "<%s %s %s>"
[01030016]
Format = "<%s %s>", "<%s %s %s>"
[01030006]
Format = <%s>
[01030007]
Format = <%.2d:%.2d:%.2d>
[0103000F]
Format = <%s>
[0103001D]
Format = <%s>
[A0020019]
Format = <%s>
[A0020004]
ValueList = FINE#Fine
[A0050201]
ValueList = 2#High
[A0030001]
ValueList = 1#One
[1C02000A]
ValueList = 5#Normal
[1C02004B]
ValueList = a#Morning
[02020001]
Format = <%u x %u>, none
)";

// Returns only the meaning half of GetStrMeaning and drops the value text. The value is checked on
// its own in Ifd0AndIfd1.
std::string Meaning(const CExifItem& item)
{
    std::string value, meaning;
    item.GetStrMeaning(value, meaning);
    return meaning;
}

// An item paired with its expected meaning, so each test can list its rows as brace initialisers.
struct Case
{
    CExifItem item;
    std::string meaning;
};

// Uses EXPECT rather than ASSERT, so every row is checked even after one fails. The message prints
// directory and tag in hex, which is how a failing row is found in a long list.
void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(c.meaning, Meaning(c.item)) << std::hex << c.item.GetIFD() << "/" << c.item.GetTag();
}

// UserComment: an 8-byte code, then the text.
CExifItem Comment(const std::string& code, const std::string& text, tagExifByteOrder order = II)
{
    // The code is padded with NULs or cut to exactly eight bytes. "UTF8" becomes four letters and
    // four NULs, and an empty code becomes eight NULs, a case expected to give the raw text back.
    std::string bytes = code;
    bytes.resize(8, '\0');
    // The comment is built with field type 7 in directory 0x0102 and tag 0x9286, in the given byte
    // order, which the UNICODE cases rely on.
    return Bytes(bytes + text, 0x0102, 0x9286, 7, order);
}

// Three unsigned rationals of a GPS coordinate.
CExifItem Coordinate(WORD tag, std::pair<long long, long long> d, std::pair<long long, long long> m,
                     std::pair<long long, long long> s)
{
    // Builds three type-5 rationals in big-endian order, in directory 0x0103, with the pairs
    // stored in the order given.
    return Rationals(5, {d, m, s}, MM, 0x0103, tag);
}

}  // namespace

// The 0x0201 rows expect the lists and numbers of directory 0x0101. The RATIONAL rows expect whole
// values as integers, so 7200/100 gives "72", and fractions with three decimals, so 1/3 gives
// "0.333". The 0x8298 rows expect the text split at its NUL, with blanks trimmed and the format
// chosen by which parts are non-empty.
TEST(Meaning, Ifd0AndIfd1)
{
    // Loaded at the start of every test, so the expected texts depend only on kMeaningDb and not
    // on what an earlier test left loaded.
    UseDatabase(kMeaningDb);
    Check({
        {Numbers<int>(3, {6}, II, 0x0101, 0x0103), "JPEG"},
        {Numbers<int>(3, {6}, II, 0x0201, 0x0103), "JPEG"},  // IFD1 uses IFD0's lists
        {Numbers<int>(3, {7}, II, 0x0101, 0x0103), "7"},     // not in the list: the value
        {Numbers<int>(3, {2}, II, 0x0101, 0x0112), "2"},     // no list at all
        {Numbers<int>(3, {2, 1}, MM, 0x0101, 0x0212), "4:2:2"},
        {Numbers<int>(3, {640}, MM, 0x0101, 0x0100), "640"},
        {Numbers<long long>(4, {100000}, II, 0x0201, 0x0101), "100000"},
        {Numbers<int>(1, {5}, II, 0x0101, 0x0100), "0"},  // neither SHORT nor LONG
        {Rationals(5, {{0, 1}}, II, 0x0101, 0x011A), "72"},
        {Rationals(5, {{72, 1}}, II, 0x0101, 0x011A), "72"},
        {Rationals(5, {{7200, 100}}, MM, 0x0101, 0x011B), "72"},
        {Rationals(5, {{1, 3}}, II, 0x0101, 0x011A), "0.333"},
        {Numbers<int>(3, {0}, II, 0x0101, 0x0128), "Inch"},
        {Numbers<int>(3, {3}, MM, 0x0101, 0x0128), "Centimetre"},
        {Numbers<long long>(4, {3}, II, 0x0101, 0x0128), "Centimetre"},  // read as 16 bits whatever the type
        {Numbers<int>(1, {3}, II, 0x0101, 0x0128), "3"},                 // too short for 16 bits: the value
        {Bytes(std::string("2005:03:01 10:20:30\0", 20), 0x0101, 0x0132), "2005-03-01 10:20:30"},
        {Bytes(std::string("2005:03\0", 8), 0x0101, 0x0132), "2005-03"},
        {Rationals(5, {{3127, 10000}, {329, 1000}}, II, 0x0101, 0x013E), "[3127/10000, 329/1000]"},
        {Numbers<int>(7, {1, 2, 3}, II, 0x0101, 0x015B), "<3>"},
        {Numbers<long long>(4, {1234}, II, 0x0201, 0x0201), "<1234>"},
        {Bytes(std::string("Ann\0Bob\0", 8), 0x0101, 0x8298), "<Ann|Bob>"},
        {Bytes(std::string("  Ann \0", 7), 0x0101, 0x8298), "<Ann|>"},
        {Bytes(std::string("Ann\0\0", 5), 0x0101, 0x8298), "<Ann|>"},
        {Bytes(std::string("\0Bob\0", 5), 0x0101, 0x8298), "<|Bob>"},
        {Bytes(std::string("   \0", 4), 0x0101, 0x8298), ""},
        {Bytes(std::string("Pellucine\0", 10), 0x0101, 0x0131), "Pellucine"},  // trailing NUL removed
    });
    // The value text keeps the trailing NUL, all four bytes of it, while the meaning drops it.
    // Check cannot see this because Meaning discards the value.
    std::string value, meaning;
    Bytes(std::string("abc\0", 4), 0x0101, 0x0131).GetStrMeaning(value, meaning);
    EXPECT_EQ(std::string("abc\0", 4), value);
    EXPECT_EQ("abc", meaning);
}

// Directory 0x0104 matches one list by text ("R98") and the other by four bytes written as
// numbers. Tag 0x1001 has no section, so the case expects its number.
TEST(Meaning, Interoperability)
{
    UseDatabase(kMeaningDb);
    Check({
        {Bytes(std::string("R98\0", 4), 0x0104, 0x0001), "Basic"},
        {Numbers<int>(7, {0x30, 0x31, 0x30, 0x30}, II, 0x0104, 0x0002), "V1"},
        {Numbers<int>(3, {640}, II, 0x0104, 0x1001), "640"},
    });
}

// The rows expect fractions under 1 reduced to 1/n form, so 10/600 gives "1/60" and 3/10 gives
// "1/3". Both 0/1 and 1/0 are expected to give "<0>". Negative values use type 10, and the 0x9204
// rows expect a sign with two decimals.
TEST(Meaning, ExifNumbers)
{
    UseDatabase(kMeaningDb);
    // Directory word shared by every row below.
    const WORD E = 0x0102;
    Check({
        {Rationals(5, {{1, 60}}, II, E, 0x829A), "<1/60>"},
        {Rationals(5, {{10, 600}}, II, E, 0x829A), "<1/60>"},
        {Rationals(5, {{10, 1250}}, MM, E, 0x829A), "<1/125>"},
        {Rationals(5, {{3, 10}}, II, E, 0x829A), "<1/3>"},
        {Rationals(5, {{0, 1}}, II, E, 0x829A), "<0>"},
        {Rationals(5, {{1, 0}}, II, E, 0x829A), "<0>"},
        {Rationals(5, {{5, 2}}, II, E, 0x829A), "<2.5>"},
        {Rationals(5, {{13, 10}}, II, E, 0x829A), "<1.3>"},
        {Numbers<int>(1, {1}, II, E, 0x829A), "1"},  // too short for a rational: the value
        {Rationals(5, {{28, 10}}, II, E, 0x829D), "<2.8>"},
        {Rationals(5, {{4, 1}}, II, E, 0x829D), "<4>"},
        {Rationals(10, {{-6, 1}}, II, E, 0x9201), "<-6>"},
        {Rationals(10, {{0xFFFFFFFF, 1}}, II, E, 0x9203), ""},
        {Rationals(10, {{-25, 100}}, II, E, 0x9203), "<-0.25>"},
        {Rationals(10, {{2, 3}}, II, E, 0x9204), "<+0.67>"},
        {Rationals(10, {{-1, 3}}, II, E, 0x9204), "<-0.33>"},
        {Rationals(10, {{0, 1}}, II, E, 0x9204), "(0)"},
        {Rationals(5, {{3, 1}}, II, E, 0x9205), "<2.83>"},
        {Rationals(5, {{0, 1}}, II, E, 0x9206), "unknown"},
        {Rationals(5, {{0xFFFFFFFF, 1}}, II, E, 0x9206), "infinity"},
        {Rationals(5, {{1234, 1000}}, II, E, 0x9206), "<1.234>"},
        {Rationals(5, {{50, 1}}, II, E, 0x920A), "<50>"},
        {Rationals(5, {{53, 10}}, II, E, 0x9102), "5.3"},
        {Numbers<int>(7, {1, 2, 3, 4, 5}, II, E, 0x927C), "<5>"},
        {Bytes(std::string("123\0", 4), E, 0x9290), "<123>"},
        {Bytes(std::string("0\0", 2), E, 0x9291), "(0)"},
        {Bytes(std::string("00\0", 3), E, 0x9292), "(0)"},
        {Bytes(std::string("08\0", 3), E, 0x9290), "(0)"},  // read with C prefixes: octal stops at 8
        {Numbers<long long>(4, {2000}, II, E, 0xA005), "<2000>"},
        {Rationals(5, {{15, 10}}, II, E, 0xA20B), "<1.5>"},
        {Rationals(5, {{3000, 1}}, II, E, 0xA20E), "3000"},
        {Rationals(5, {{0, 1}}, II, E, 0xA404), "(0)"},
        {Rationals(5, {{3, 2}}, II, E, 0xA404), "<1.5>"},
        {Numbers<int>(3, {0}, II, E, 0xA405), "(0)"},
        {Numbers<int>(3, {50}, MM, E, 0xA405), "<50>"},
        {Rationals(5, {{22, 10}}, II, E, 0xA500), "2.2"},
        {Numbers<int>(3, {100}, II, E, 0x8827), "100"},
        {Bytes(std::string("Pellucine 1.0\0", 14), E, 0xAFC0), "Pellucine 1.0"},
    });
}

// For 0xA302 the first two 16-bit words, read in the item's byte order, give columns and rows,
// followed by one byte per cell. For 2,0,2,0 in II order that is a 2×2 grid needing four more
// bytes. With seven bytes in all, the value is too short and the case expects an empty meaning.
// The 0xA40B rows use NUL-ended text cells instead of bytes.
TEST(Meaning, ExifListsAndStructures)
{
    UseDatabase(kMeaningDb);
    const WORD E = 0x0102;
    Check({
        {Numbers<int>(3, {2}, MM, E, 0x8822), "Normal program"},
        {Numbers<int>(7, {0x30, 0x32, 0x32, 0x31}, II, E, 0x9000), "Exif 2.21"},
        {Numbers<int>(7, {3}, II, E, 0xA300), "Camera"},
        {Bytes(std::string("2006:01:31 12:00:00\0", 20), E, 0x9003), "2006-01-31 12:00:00"},
        {Numbers<int>(3, {10, 20}, MM, E, 0x9214), "<10,20>"},
        {Numbers<int>(3, {10, 20, 5}, II, E, 0x9214), "<10,20,5>"},
        {Numbers<int>(3, {10, 20, 30, 40}, II, E, 0x9214), "<10,20,30,40>"},
        {Numbers<int>(3, {1, 2, 3, 4, 5}, II, E, 0x9214), "?"},
        {Numbers<int>(1, {1, 2}, II, E, 0x9214), "?"},  // two bytes cannot hold two 16-bit numbers
        {Comment("ASCII", "Hello"), "Hello"},
        {Comment("UTF8", "Caf\xC3\xA9"), "Caf\xE9"},  // the ANSI code page is 1252 here
        {Comment("UNICODE", std::string("H\0i\0", 4)), "Hi"},
        {Comment("UNICODE", std::string("\0H\0i", 4), MM), "Hi"},
        {Comment("", std::string("raw\0x", 5)), std::string("raw\0x", 5)},
        {Bytes(std::string("ASCII\0\0\0", 8), E, 0x9286, 7), ""},
        {Numbers<int>(7, {2, 0, 2, 0, 0, 1, 1, 2}, II, E, 0xA302), "[R,G],\r\n[G,B]"},
        {Numbers<int>(7, {0, 2, 0, 2, 0, 1, 1, 9}, MM, E, 0xA302), "[R,G],\r\n[G,W]"},
        {Numbers<int>(7, {2, 0, 2, 0, 0, 1, 1}, II, E, 0xA302), ""},  // shorter than its grid
        {Numbers<int>(7, {2, 0, 0, 0}, II, E, 0xA302), ""},           // no rows
        {Numbers<int>(7, {1, 0}, II, E, 0xA302), ""},
        {Numbers<int>(7, {1, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0, 0}, II, E, 0xA20C),
         "01, 00, 01, 00, 08, 00, 00, 00, 00, 00, 00, 00"},
        {Numbers<int>(7, {1, 0, 1, 0, 8, 0}, II, E, 0xA20C), ""},
        {Bytes(std::string("\x02\0\x01\0A\0\0\0B\0\0\0", 12), E, 0xA40B, 7), "[A,B]"},
        {Bytes(std::string("\0\x01\0\x02\0A\0\0\0B\0\0", 12), E, 0xA40B, 7, MM), "[A],\r\n[B]"},
        {Bytes(std::string("\x02\0\x02\0A\0\0\0", 8), E, 0xA40B, 7), "[A,],\r\n[,]"},
        {Bytes(std::string("\xFF\xFF\xFF\xFF", 4), E, 0xA40B, 7),
         "[,,,],\r\n[,,,]"},  // a grid larger than its value is cut
    });
}

// The coordinate rows expect decimal minutes when the seconds are zero and the minutes have a
// fraction. Any carry runs upward: 35° 60.00′ gives "<36 0>", and 1° 59′ 59.99999″ rounds to 60
// seconds and then carries through the minutes to "<2 0 0>".
TEST(Meaning, Gps)
{
    UseDatabase(kMeaningDb);
    const WORD G = 0x0103;
    Check({
        {Numbers<int>(1, {2, 2, 0, 0}, II, G, 0x0000), "2.2"},
        {Bytes(std::string("N\0", 2), G, 0x0001), "North"},
        {Coordinate(0x0002, {35, 1}, {3960, 100}, {0, 1}), "<35 39.6>"},
        {Coordinate(0x0002, {35, 1}, {39, 1}, {3600, 100}), "<35 39 36>"},
        {Coordinate(0x0004, {35, 1}, {30, 1}, {0, 1}), "<35 30 0>"},
        {Coordinate(0x0014, {10, 0}, {0, 0}, {0, 0}), "<10 0 0>"},  // a zero denominator counts as 1
        {Coordinate(0x0016, {1, 1}, {1, 1}, {0, 1}), "<1 1 0>"},    // no 60 seconds
        {Coordinate(0x0002, {139, 1}, {44, 1}, {0, 1}), "<139 44 0>"},
        {Coordinate(0x0002, {1, 1}, {59, 1}, {5999999, 100000}), "<2 0 0>"},  // 59.99999 s carried into the degrees
        {Coordinate(0x0002, {35, 1}, {6000, 100}, {0, 1}), "<36 0>"},
        {Coordinate(0x0002, {12, 1}, {1234, 100}, {0, 1}), "<12 12.34>"},
        {Rationals(5, {{35, 1}, {30, 1}}, II, G, 0x0002), "35/1, 30/1"},  // too short for three rationals
        {Rationals(5, {{1235, 10}}, II, G, 0x0006), "<123.5>"},
        {Rationals(5, {{12, 1}, {34, 1}, {5650, 100}}, II, G, 0x0007), "<12:34:56>"},
        {Rationals(5, {{7, 1}}, II, G, 0x0007), "<07:00:00>"},  // missing components read 0
        {Rationals(5, {{9050, 100}}, II, G, 0x000F), "<90.5>"},
        {Bytes(std::string("2006:01:31\0", 11), G, 0x001D), "<2006-01-31>"},
        {Bytes(std::string("ASCII\0\0\0GPS\0", 12), G, 0x001B, 7), std::string("ASCII\0\0\0GPS", 11)},
        {Bytes(std::string("WGS-84\0", 7), G, 0x0012), "WGS-84"},
        {Numbers<int>(3, {7}, II, G, 0x001F), "7"},
    });
}

// For 0xA002 tags 0x0002 and 0x0013 the rows expect the second SHORT, and a one-element value
// falls back to the number. "FINE " with a trailing blank does not match the list entry "FINE". In
// directory 0x1C02, dates of the form YYYYMMDD are expected with dashes and times of the form
// HHMMSS-HHMM as "23:59:59 (-0500)". Shorter inputs leave their missing parts empty.
TEST(Meaning, MakerNotesAndIptc)
{
    UseDatabase(kMeaningDb);
    Check({
        {Numbers<int>(3, {0, 200}, II, 0xA002, 0x0002), "200"},
        {Numbers<int>(3, {0, 200}, MM, 0xA002, 0x0013), "200"},
        {Numbers<int>(3, {5}, II, 0xA002, 0x0002), "5"},  // no second component: the value
        {Rationals(10, {{1, 3}}, II, 0xA002, 0x0019), "<+0.33>"},
        {Rationals(5, {{25, 10}}, II, 0xA002, 0x0085), "2.5"},
        {Bytes(std::string("FINE \0", 6), 0xA002, 0x0004), std::string("FINE ", 5)},
        {Bytes(std::string("FINE\0", 5), 0xA002, 0x0004), "Fine"},
        {Bytes(std::string("0210", 4), 0xA002, 0x0001, 7), "0210"},
        {Bytes(std::string("0100", 4), 0xA003, 0x0000, 7), "0100"},
        {Numbers<int>(3, {1}, II, 0xA003, 0x0001), "One"},
        {Rationals(5, {{15, 10}}, II, 0xA005, 0x0204), "1.5"},
        {Numbers<int>(3, {2}, II, 0xA005, 0x0201), "High"},
        {Numbers<int>(3, {2}, II, 0xA005, 0x0100), "2"},
        {Numbers<int>(3, {2}, II, 0xA009, 0x0002), "2"},
        {Bytes(std::string("MLT0", 4), 0xA00C, 0x0000, 7), "MLT0"},
        {Numbers<int>(3, {6}, II, 0xA001, 0x0001), "6"},
        {Numbers<int>(3, {6}, II, 0xA004, 0x0001), "6"},
        {Bytes("5", 0x1C02, 10), "Normal"},
        {Bytes("a", 0x1C02, 75), "Morning"},
        {Bytes("20060131", 0x1C02, 55), "2006-01-31"},
        {Bytes("2006", 0x1C02, 62), "2006--"},
        {Bytes("235959-0500", 0x1C02, 60), "23:59:59 (-0500)"},
        {Bytes("101010", 0x1C02, 63), "10:10:10 ()"},
        {Bytes("1010", 0x1C02, 60), "10:10: ()"},
        {Bytes("sunset, sea", 0x1C02, 25), "sunset, sea"},
        {Bytes("envelope", 0x1C01, 5), "envelope"},
    });
}

// The record is 16 bytes with width at byte 8 and height at byte 12, followed by width×height×3
// bytes. For 160×120 that is 57600 bytes. A zero size or a value shorter than the header is
// expected to use the second format, "none".
TEST(Meaning, ThumbnailRecordAndOtherDirectories)
{
    UseDatabase(kMeaningDb);
    // Only the low byte of each size field is set. 160 needs the (char) cast because it does not
    // fit in a signed char.
    std::string record(16, '\0');
    record[8] = (char)160;
    record[12] = 120;
    std::string noPixels(16, '\0');
    Check({
        {Bytes(record + std::string(160 * 120 * 3, '\0'), 0x0202, 0x0001, 7), "<160 x 120>"},
        {Bytes(noPixels + "JPEGDATA", 0x0202, 0x0001, 7), "none"},
        {Bytes("short", 0x0202, 0x0001, 7), "none"},
        {Numbers<int>(3, {9}, II, 0x0202, 0x0002), "9"},
        {Numbers<int>(3, {9}, II, 0x0105, 0x0001), "9"},
    });
    // A default item has nothing to show. Both outputs start non-empty to prove GetStrMeaning
    // overwrites them rather than appending.
    CExifItem empty;
    std::string value = "x", meaning = "y";
    empty.GetStrMeaning(value, meaning);
    EXPECT_EQ("", value);
    EXPECT_EQ("", meaning);
}

// Each format takes the wrong arguments: %d for a rational, two %s for one value, and %n. The rows
// expect the unbracketed value text, meaning the format was not applied.
TEST(Meaning, BrokenFormatsShowTheirArguments)
{
    UseDatabase("[0102829D]\nFormat = F%d\n[0102920A]\nFormat = %s %s mm\n[0102A405]\nFormat = %n\n");
    Check({
        {Rationals(5, {{28, 10}}, II, 0x0102, 0x829D), "2.8"},
        {Rationals(5, {{50, 1}}, II, 0x0102, 0x920A), "50"},
        {Numbers<int>(3, {35}, II, 0x0102, 0xA405), "35"},
    });
}

// With no database, lists fall back to the number and tags that need a Format give an empty text.
// The 0xA302 grid is still expected in full because its rows need no database entry.
TEST(Meaning, WithoutDatabaseNothingFails)
{
    UseNoDatabase();
    Check({
        {Numbers<int>(3, {6}, II, 0x0101, 0x0103), "6"},
        {Rationals(5, {{28, 10}}, II, 0x0102, 0x829D), ""},  // a missing format gives an empty text
        {Coordinate(0x0002, {35, 1}, {30, 1}, {0, 1}), ""},
        {Numbers<int>(7, {2, 0, 2, 0, 0, 1, 1, 2}, II, 0x0102, 0xA302), "[R,G],\r\n[G,B]"},
    });
}
