// DeviceTablesTest.cpp - the EXIF editor's device tables: their rows per brand and kind, the rows every table
// must begin, hold and end with, the Maker list, and the Model list's filter by maker.
#include "DeviceTables.h"
#include <gtest/gtest.h>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Counts = std::vector<std::pair<std::string, int>>;

// The film kinds as the lists store them: colour reversal and colour negative film in Chinese (code page 936).
const char* const kReversal = "\262\312\311\253\267\264\327\252\306\254";
// Both kind strings begin with the same byte, which the ListTexts test relies on when it searches
// for that single byte.
const char* const kNegative = "\262\312\311\253\270\272\306\254";
// The text that KindOf gives for a row with no kind, so such rows can be counted and compared like
// any other kind.
const char* const kNullKind = "(null)";

// The expected shape of one device table, checked row by row by RowsPerBrandAndKind.
struct TableShape
{
    const char* name;
    // Points at the first row of a table that ends with a row whose fields are all null.
    const DeviceEntry* table;
    // The row count without the all-null end row, so table[rows] must be that end row.
    size_t rows;
    Counts brands;  // in table order
    Counts kinds;   // every kind, kNullKind for rows without one
};

// The brand counts of each table add up to its rows and so do its kind counts: for FilmTable
// 16+5+31+47+11+3 = 113 and 42+57+14 = 113.
const TableShape kShapes[] = {
    {"CameraTable",
     CameraTable,
     1005,
     {{"Arca", 1},      {"Bronica", 5},  {"Canon", 120},   {"Casio", 13},      {"Chinon", 2},   {"Contax", 26},
      {"Cosina", 8},    {"Epson", 4},    {"Fujifilm", 74}, {"Hasselblad", 18}, {"Horseman", 2}, {"HP", 5},
      {"JVC", 3},       {"Kiev", 3},     {"Kodak", 23},    {"Konica", 32},     {"Kyocera", 5},  {"Leica", 28},
      {"Linhof", 3},    {"Mamiya", 18},  {"Minolta", 94},  {"Minox", 3},       {"Nikon", 108},  {"Olympus", 95},
      {"Panasonic", 7}, {"Pentax", 93},  {"Phenix", 2},    {"Ricoh", 36},      {"Rollei", 19},  {"Samsung", 35},
      {"Sanyo", 5},     {"Seagull", 11}, {"Sigma", 7},     {"Sony", 50},       {"Toshiba", 14}, {"Vivitar", 5},
      {"Yashica", 28}},
     {{"120", 75}, {"SLR", 354}, {"DC", 341}, {"DSLR", 21}, {"FC", 214}}},
    {"LensTable",
     LensTable,
     1554,
     {{"Arca", 1},     {"Bronica", 20},    {"Canon", 258},      {"Carl Zeiss", 1}, {"Carl Zeiss Jena", 5},
      {"Contax", 58},  {"Cosina", 15},     {"Fujifilm", 37},    {"Fujinon", 54},   {"Hasselblad", 35},
      {"Horseman", 2}, {"Kiev", 3},        {"Kiev Arsenal", 9}, {"Konica", 11},    {"Leica", 51},
      {"Linhof", 3},   {"Mamiya", 76},     {"Minolta", 155},    {"Nikkor", 255},   {"Olympus", 51},
      {"Pentax", 100}, {"Rodenstock", 37}, {"Rollei", 26},      {"Schneider", 50}, {"Seagull", 1},
      {"Sigma", 49},   {"Sinar", 33},      {"Tamron", 47},      {"Tokina", 50},    {"Topcon", 2},
      {"Vivitar", 28}, {"Wistar", 3},      {"Yamazaki", 25},    {"Yashica", 3}},
     {{"120MFU", 248}, {"645MFU", 202}, {"35MFFix", 540}, {"35MFZoom", 158}, {"35AFFix", 166}, {"35AFZoom", 240}}},
    {"FilmTable",
     FilmTable,
     113,
     {{"Agfa", 16}, {"Ferrania", 5}, {"Fujifilm", 31}, {"Kodak", 47}, {"Konica", 11}, {"Polaroid", 3}},
     {{kReversal, 42}, {kNegative, 57}, {"B/W", 14}}},
    {"FilterTable", FilterTable, 341, {{"B+W", 58}, {"Cokin", 155}, {"Hoya", 53}, {"Tiffen", 75}}, {{kNullKind, 341}}},
    {"ScannerTable",
     ScannerTable,
     17,
     {{"Canon", 2}, {"Microtek", 5}, {"Minolta", 5}, {"Nikon", 4}, {"Polariod", 1}},
     {{"T", 17}}},
    {"FlashTable",
     FlashTable,
     85,
     {{"Canon", 13},
      {"Contax", 5},
      {"Hasselblad", 2},
      {"Minolta", 13},
      {"Nikon", 21},
      {"Olympus", 8},
      {"Pentax", 10},
      {"Ricoh", 3},
      {"Sigma", 4},
      {"Yashica", 4},
      {"Yinyan", 2}},
     {{kNullKind, 85}}},
};

std::string KindOf(const DeviceEntry& row)
{
    // Turns a null kind into kNullKind so the result can key a std::map and be printed.
    return row.kind ? row.kind : kNullKind;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 out of the negative range that tolower does
    // not accept.
    for (char& c : text) c = (char)tolower((unsigned char)c);
    return text;
}

// Every table has its rows, brands and kinds, and keeps its brands together in alphabetical order.
TEST(DeviceTables, RowsPerBrandAndKind)
{
    for (const TableShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Asserting here stops a table of the wrong length before the loops below index into it.
        ASSERT_EQ(shape.rows, DeviceTableLength(shape.table));
        Counts brands;
        std::map<std::string, int> kinds;
        std::set<std::string> rows;
        // Walks until the end row's null brand, so the end row is never counted.
        for (const DeviceEntry* row = shape.table; row->brand; row++) {
            // Asserted rather than expected, because the next line reads the name's first
            // character.
            ASSERT_NE(nullptr, row->name);
            EXPECT_TRUE(*row->brand && *row->name) << "empty brand or name";
            // A second row with the same entry text makes insert return false.
            EXPECT_TRUE(rows.insert(DeviceEntryText(*row)).second) << "repeated row " << DeviceEntryText(*row);
            // A new brand group starts only when the brand differs from the row before. A brand
            // that reappears later opens a second group, so the brand list no longer matches.
            if (brands.empty() || brands.back().first != row->brand) {
                if (!brands.empty()) {
                    // Compared without case, so "HP" correctly follows "Horseman": "horseman" is
                    // less than "hp" because 'o' comes before 'p'.
                    EXPECT_LT(Lower(brands.back().first), Lower(row->brand)) << "brand order";
                }
                brands.push_back({row->brand, 0});
            }
            brands.back().second++;
            kinds[KindOf(*row)]++;
        }
        // Compared as vectors, so both brand order and per-brand counts must match.
        EXPECT_EQ(shape.brands, brands);
        // Kinds are compared as maps, so the order in which kinds are listed in kShapes does not
        // matter.
        const std::map<std::string, int> expectedKinds(shape.kinds.begin(), shape.kinds.end());
        EXPECT_EQ(expectedKinds, kinds);
        const DeviceEntry& end = shape.table[shape.rows];
        EXPECT_TRUE(end.brand == nullptr && end.name == nullptr && end.kind == nullptr);
    }
}

// The rows each table begins with, holds and ends with.
TEST(DeviceTables, NamedRows)
{
    // First and Second look at fixed positions, Last at the row before the end row, and Holds at a
    // search by brand and name.
    enum Where { First, Second, Holds, Last };
    struct Case
    {
        const char* tableName;
        const DeviceEntry* table;
        Where where;
        const char* brand;
        const char* name;
        // Kept as text rather than null so it can be compared with KindOf directly.
        const char* kind;  // kNullKind for none
    };
    const Case cases[] = {
        {"CameraTable", CameraTable, First, "Arca", "Swiss F 6x9", "120"},
        {"CameraTable", CameraTable, Second, "Bronica", "ETR-Si", "120"},
        {"CameraTable", CameraTable, Holds, "Canon", "EOS 10D", "DSLR"},
        {"CameraTable", CameraTable, Holds, "Nikon", "Coolpix 700", "DC"},
        {"CameraTable", CameraTable, Last, "Yashica", "Zoomate 80", "FC"},
        {"LensTable", LensTable, First, "Arca", "Swiss F 6x9", "120MFU"},
        {"LensTable", LensTable, Second, "Bronica", "PE 100-220/4.8 Aspherica", "120MFU"},
        {"LensTable", LensTable, Holds, "Nikkor", "AF 14/2.8D ED", "35AFFix"},
        {"LensTable", LensTable, Holds, "Minolta", "AF 50/2.8 Macro", "35AFFix"},
        {"LensTable", LensTable, Last, "Yashica", "Mat 124G", "120MFU"},
        {"FilmTable", FilmTable, First, "Agfa", "Agfachrome CT-precisa 100", kReversal},
        {"FilmTable", FilmTable, Holds, "Fujifilm", "Neopan 100 Acros", "B/W"},
        {"FilmTable", FilmTable, Last, "Polaroid", "High Definition 400", kNegative},
        {"FilterTable", FilterTable, First, "B+W", "021 light yellow", kNullKind},
        {"FilterTable", FilterTable, Last, "Tiffen", "YELLOW 8", kNullKind},
        {"FlashTable", FlashTable, First, "Canon", "Macro Lite MT-24EX", kNullKind},
        {"FlashTable", FlashTable, Last, "Yinyan", "BY-450AF", kNullKind},
    };
    for (const Case& c : cases) {
        // The trace names the failing case, since one loop runs every case.
        SCOPED_TRACE(std::string(c.tableName) + ": " + c.brand + " " + c.name);
        const size_t n = DeviceTableLength(c.table);
        const DeviceEntry* found = nullptr;
        if (c.where == First) found = &c.table[0];
        if (c.where == Second) found = &c.table[1];
        if (c.where == Last) found = &c.table[n - 1];
        // When no row matches, found stays null and the assert below stops that case. If two rows
        // matched, the last would win, but RowsPerBrandAndKind already rejects repeated rows.
        for (size_t i = 0; c.where == Holds && i < n; i++) {
            if (strcmp(c.table[i].brand, c.brand) == 0 && strcmp(c.table[i].name, c.name) == 0) found = &c.table[i];
        }
        ASSERT_NE(nullptr, found);
        EXPECT_STREQ(c.brand, found->brand);
        EXPECT_STREQ(c.name, found->name);
        // Wrapping c.kind in std::string makes the comparison by content rather than by pointer.
        EXPECT_EQ(std::string(c.kind), KindOf(*found));
    }
}

// The scanner table is given in full.
TEST(DeviceTables, ScannerTableInFull)
{
    const std::vector<std::string> expected = {
        "Canon FS2710",
        "Canon FS4000US",
        "Microtek ArtixScan 4000T",
        "Microtek ArtixScan 4000TF",
        "Microtek Artixscan 4500T",
        "Microtek Filmscan 35",
        "Microtek Filmscan 3600",
        "Minolta DiMAGE Scan Dual II",
        "Minolta DiMAGE Scan Dual III",
        "Minolta DiMAGE Scan Elite 5400",
        "Minolta DiMAGE Scan Elite II",
        "Minolta DiMAGE Scan Multi Pro",
        "Nikon Coolscan 4000 ED",
        "Nikon Coolscan 8000ED",
        "Nikon Coolscan IV ED",
        "Nikon CoolScan LS-30",
        "Polariod Sprintscan 4000",
    };
    // The whole table in order, which also checks that each text is brand, one blank, then name.
    EXPECT_EQ(expected, DeviceListTexts(ScannerTable));
}

// The Maker list: the camera brands in table order, then a null pointer.
TEST(DeviceTables, MakerList)
{
    // These are the CameraTable brands of kShapes in the same order, so the Maker list follows the
    // camera table's brand groups.
    const std::vector<std::string> expected = {
        "Arca",     "Bronica", "Canon", "Casio",   "Chinon",    "Contax",  "Cosina",  "Epson", "Fujifilm", "Hasselblad",
        "Horseman", "HP",      "JVC",   "Kiev",    "Kodak",     "Konica",  "Kyocera", "Leica", "Linhof",   "Mamiya",
        "Minolta",  "Minox",   "Nikon", "Olympus", "Panasonic", "Pentax",  "Phenix",  "Ricoh", "Rollei",   "Samsung",
        "Sanyo",    "Seagull", "Sigma", "Sony",    "Toshiba",   "Vivitar", "Yashica"};
    std::vector<std::string> makers;
    // Reads the list up to its null terminator.
    for (const char* const* maker = CameraMakerList; *maker; maker++) makers.push_back(*maker);
    EXPECT_EQ(expected, makers);
    // The terminator must sit right after the 37 makers, not merely somewhere later.
    EXPECT_EQ(nullptr, CameraMakerList[expected.size()]);
}

// The list texts: brand, blank, name; the kind is never part of them.
TEST(DeviceTables, ListTexts)
{
    const std::vector<std::string> films = DeviceListTexts(FilmTable);
    // Asserted so that front and back below are never read from an empty vector.
    ASSERT_EQ(113u, films.size());
    EXPECT_EQ("Agfa Agfachrome CT-precisa 100", films.front());
    EXPECT_EQ("Polaroid High Definition 400", films.back());
    // Every kind in FilmTable begins with this byte, so one search per text shows that neither
    // film kind was appended.
    for (const std::string& text : films) EXPECT_EQ(std::string::npos, text.find(kReversal[0])) << text;
    EXPECT_EQ(1554u, DeviceListTexts(LensTable).size());
    EXPECT_EQ("B+W 021 light yellow", DeviceListTexts(FilterTable).front());
    EXPECT_EQ("Yinyan BY-450AF", DeviceListTexts(FlashTable).back());
}

// The Model list keeps the camera rows whose entry text begins with the maker text (trimmed, in any case).
TEST(DeviceTables, ModelListFilter)
{
    const std::vector<std::string> eos1d = {"Canon EOS 1D", "Canon EOS 1D Mark II", "Canon EOS 1Ds",
                                            "Canon EOS 1Ds Mark II"};
    struct Case
    {
        const char* maker;
        size_t count;
        // When null, only the count is checked.
        const char* first;  // null: no row expected
    };
    const Case cases[] = {
        {"Canon", 120, "Canon EOS 1D"},
        {"canon", 120, "Canon EOS 1D"},
        {"CANON", 120, "Canon EOS 1D"},
        {" \tCanon  ", 120, "Canon EOS 1D"},
        {"Canon EOS 1D", 4, "Canon EOS 1D"},
        {"canon eos 1ds", 2, "Canon EOS 1Ds"},
        {"Canon EOS 1Ds Mark II", 1, "Canon EOS 1Ds Mark II"},  // the whole entry text
        {"Canon EOS 1Ds Mark II N", 0, nullptr},                // longer than every entry
        {"Nikon Coolpix 700", 1, "Nikon Coolpix 700"},
        {"Mino", 97, "Minolta Dynax 9"},  // Minolta and Minox
        {"Nikon", 108, "Nikon D1"},
        {"Yashica", 28, "Yashica Mat 124G"},
        {"Zenit", 0, nullptr},
        {"Canon1", 0, nullptr},
        {"", 1005, "Arca Swiss F 6x9"},
        {"   ", 1005, "Arca Swiss F 6x9"},
        {nullptr, 1005, "Arca Swiss F 6x9"},
    };
    for (const Case& c : cases) {
        // A null maker cannot be joined to a std::string, so that case gets its own label.
        SCOPED_TRACE(c.maker ? std::string("maker \"") + c.maker + "\"" : std::string("null maker"));
        const std::vector<std::string> models = CameraModelTexts(c.maker);
        EXPECT_EQ(c.count, models.size());
        if (c.first) {
            // Asserted so that front is not read from an empty result.
            ASSERT_FALSE(models.empty());
            EXPECT_EQ(c.first, models.front());
        }
    }
    EXPECT_EQ(eos1d, CameraModelTexts("Canon EOS 1D"));
    // With an empty maker the filter keeps every row, in the same order and text as the plain
    // list.
    EXPECT_EQ(DeviceListTexts(CameraTable), CameraModelTexts(""));
    // Every row of a brand, in table order.
    const std::vector<std::string> canon = CameraModelTexts("canon");
    std::vector<std::string> expected;
    // Builds the expected Canon rows from the table itself with an exact brand match. The
    // case-folded prefix "canon" must select exactly these rows, in table order.
    for (const DeviceEntry* row = CameraTable; row->brand; row++) {
        if (strcmp(row->brand, "Canon") == 0) expected.push_back(DeviceEntryText(*row));
    }
    EXPECT_EQ(expected, canon);
}

}  // namespace
