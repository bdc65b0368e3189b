// RawLayoutLoaderTest.cpp - the loaders whose rows are not stored top to bottom (interlaced fields, sensors
// turned by 45 degrees, the RD175 boxes) and the plain packed and unpacked row loaders.
#include <gtest/gtest.h>
#include <functional>
#include <random>
#include "RawFamilyKit.h"

using namespace camraw;
using namespace rawtest;

namespace {

int sample(int row, int col)
{
    return raw.work_image[(size_t)row * raw.work_width + col][filter_color(row, col)];
}

// A value that tells where it came from.
uint16_t mark(int row, int col, int bits)
{
    return (uint16_t)((row * 97 + col * 13 + 5) & ((1 << bits) - 1));
}

}  // namespace

TEST(RawInterlacedTest, FieldsLandOnTheirRows)
{
    // 10-bit rows: file row i is raster row 2i mod 5; the odd field starts on a 4096-byte boundary.
    {
        Bytes file(4112, 0xA5);  // filler where no row is read
        const int order[5] = {0, 2, 4, 1, 3};
        const int offset[5] = {0, 8, 16, 4096, 4104};
        for (int i = 0; i < 5; i++) {
            std::vector<uint16_t> row;
            for (int col = 0; col < 6; col++) row.push_back(mark(order[i], col, 10));
            const Bytes packed = PackMsb(row, 10);
            std::copy(packed.begin(), packed.end(), file.begin() + offset[i]);
        }
        FileInput input(file);
        PrepareState(8, 5, 6, 5, 0, 0, 0x94949494);
        interlaced10_load_raw();
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 6; col++) EXPECT_EQ(sample(row, col), mark(row, col, 10)) << row << "," << col;
    }
    // 12-bit fields: even rows from the data offset, odd rows from the next 2048-byte boundary of the field.
    {
        const int width = 4, height = 4;
        const i64 field = 2048;
        Bytes file(16 + 2 * field, 0);
        for (int row = 0; row < height; row++) {
            std::vector<uint16_t> samples;
            for (int col = 0; col < width; col++) samples.push_back(mark(row, col, 12));
            const Bytes packed = PackMsb(samples, 12);  // 6 bytes a row
            std::copy(packed.begin(), packed.end(), file.begin() + 16 + (row & 1) * field + (row / 2) * 6);
        }
        FileInput input(file);
        PrepareState(width, height, width, height, 0, 0, 0x16161616);
        raw.raw_offset = 16;
        seek_to(16);
        olympus_fields_load_raw();
        for (int row = 0; row < height; row++)
            for (int col = 0; col < width; col++) EXPECT_EQ(sample(row, col), mark(row, col, 12)) << row << "," << col;
    }
    // 16-bit rows of the two halves alternate in the file.
    {
        const int order[4] = {0, 2, 1, 3};
        std::vector<uint16_t> words;
        for (int i = 0; i < 4; i++)
            for (int col = 0; col < 3; col++) words.push_back(mark(order[i], col, 16));
        FileInput input(Words16(words, true));
        PrepareState(3, 4, 3, 4, 0, 0, 0x61616161);
        raw.byte_order = 0x4949;
        nucore_load_raw();
        for (int row = 0; row < 4; row++)
            for (int col = 0; col < 3; col++) EXPECT_EQ(sample(row, col), mark(row, col, 16)) << row << "," << col;
    }
}

TEST(RawInterlacedTest, TwelveBitGroupsAndTheOddField)
{
    struct Case
    {
        int width, height;
        i64 odd_field_at;  // where the odd rows start
        int checked;       // columns whose groups lie wholly in the row
    };
    // 16 x 4: rows of 24 bytes, even field ends at 48 -> 2048. 12 wide: rows end inside a group, whose
    // missing bytes read as zeros. 1616 x 2: a row of 2424 bytes -> 4096 + 8192.
    for (const Case& c : {Case{16, 4, 2048, 16}, Case{12, 4, 2048, 8}, Case{1616, 2, 12288, 1616}}) {
        const i64 row_bytes = (i64)c.width * 3 / 2;
        Bytes file((size_t)(c.odd_field_at + row_bytes * c.height / 2 + 16), 0x5A);
        for (int row = 0; row < c.height; row++) {
            std::vector<uint16_t> samples;
            for (int col = 0; col < c.width; col++) samples.push_back(mark(row, col, 12));
            samples.resize((size_t)(c.width + 7) / 8 * 8, 0);
            Bytes packed = PackInWordsReversed12(samples);
            packed.resize((size_t)row_bytes);
            const i64 at = (row & 1 ? c.odd_field_at : 0) + row / 2 * row_bytes;
            std::copy(packed.begin(), packed.end(), file.begin() + at);
        }
        FileInput input(file);
        PrepareState(c.width, c.height, c.width, c.height, 0, 0, 0x94949494);
        interlaced12_load_raw();
        int wrong = 0;
        for (int row = 0; row < c.height; row++)
            for (int col = 0; col < c.checked; col++) wrong += sample(row, col) != mark(row, col, 12);
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height;
    }
}

TEST(RawDiagonalTest, LinesLandOnTheirDiagonals)
{
    // Every loader reads lines of 16-bit values; a window of 8 rows shows where the first lines land. Lines the
    // file does not hold repeat the last one read but land below the window.
    struct Case
    {
        const char* name;
        void (*load)();
        i64 skip;
        int per_line, first, used, width;
        bool second_frame;
        std::function<void(int, int, int*, int*)> place;
    };
    const Case cases[] = {
        {"2144", diagonal_2144_load_raw, 141376, 2944, 0, 2880, 2200, true,
         [](int r, int i, int* row, int* col) { *row = r + (i + 1) / 2, *col = 2143 - r + i / 2; }},
        {"1440", diagonal_1440_load_raw, 17472, 4352, 0, 4288, 2200, true,
         [](int r, int i, int* row, int* col) { *row = 2143 + r - i / 2, *col = r + (i + 1) / 2; }},
        {"1472", diagonal_1472_load_raw, 11824, 1472, 0, 1424, 1440, true,
         [](int r, int i, int* row, int* col) { *row = r / 2 + 1423 - i, *col = (r + 1) / 2 + i; }},
        {"2048", diagonal_2048_load_raw, 0, 2048, 0, 2048, 2060, true,
         [](int r, int i, int* row, int* col) { *row = r / 2 + 2047 - i, *col = (r + 1) / 2 + i; }},
        {"pair", diagonal_pair_load_raw, 0, 2944, 1472, 1440, 1450, true,
         [](int r, int i, int* row, int* col) { *row = r / 2 + 1439 - i, *col = (r + 1) / 2 + i; }},
        {"pair, first frame", diagonal_pair_load_raw, 0, 2944, 0, 1440, 1450, false,
         [](int r, int i, int* row, int* col) { *row = r / 2 + 1439 - i, *col = (r + 1) / 2 + i; }},
    };
    const int lines = 16, height = 8;
    for (const Case& c : cases) {
        auto value = [&](int line, int i) { return (uint16_t)(1 + (line * 4409 + i * 7) % 65000); };
        std::vector<uint16_t> words((size_t)c.skip / 2, 0);
        for (int r = 0; r < lines; r++)
            for (int i = 0; i < c.per_line; i++) words.push_back(value(r, i));
        FileInput input(Words16(words, true));
        PrepareState(c.width, height, c.width, height, 0, 0, 0x61616161);
        raw.byte_order = 0x4949;
        dev.use_second_frame = c.second_frame ? 1 : 0;
        c.load();
        std::vector<int> expected((size_t)c.width * height, 0);
        int inside = 0;
        for (int r = 0; r < lines; r++)
            for (int i = 0; i < c.used; i++) {
                int row, col;
                c.place(r, i, &row, &col);
                if (row >= 0 && row < height && col >= 0 && col < c.width) {
                    expected[(size_t)row * c.width + col] = value(r, c.first + i);
                    inside++;
                }
            }
        EXPECT_GT(inside, 20) << c.name;
        int wrong = 0;
        for (int row = 0; row < height; row++)
            for (int col = 0; col < c.width; col++) wrong += sample(row, col) != expected[(size_t)row * c.width + col];
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(RawDiagonalTest, RowsLoaderWithASmallGeometry)
{
    // Three lines of four values, indexes 0..2 used: value i of line r lands at (r/2 + 2 - i, (r+1)/2 + i).
    FileInput input(Words16({11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34}, true));
    PrepareState(4, 4, 4, 4, 0, 0, 0x61616161);
    raw.byte_order = 0x4949;
    diagonal_rows_load_raw(4, 2, 3);
    const int expected[4][4] = {{0, 0, 13, 23}, {0, 12, 22, 33}, {11, 21, 32, 0}, {0, 31, 0, 0}};
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++) EXPECT_EQ(sample(row, col), expected[row][col]) << row << "," << col;
    // A last index beyond the line uses the whole line and no more.
    PrepareState(4, 4, 4, 4, 0, 0, 0x61616161);
    raw.byte_order = 0x4949;
    seek_to(0);
    diagonal_rows_load_raw(2, 5, 1);
    EXPECT_EQ(sample(1, 0), 11);
    EXPECT_EQ(sample(0, 1), 12);
}

TEST(RawRd175Test, BoxedLinesAndTheSpecialLines)
{
    auto p = [](int line, int k) { return (uint8_t)((line * 7 + k * 3) & 0x7F); };
    Bytes file;
    for (int line = 0; line < 1481; line++)
        for (int k = 0; k < 768; k++) file.push_back(p(line, k));
    FileInput input(file);
    PrepareState(1534, 986, 1534, 986, 0, 0, 0x61616161);
    rd175_load_raw();
    // Line 0 (box 0): every second column of row 1.
    for (int col : {1, 3, 765, 1533}) EXPECT_EQ(sample(1, col), 2 * p(0, col / 2)) << col;
    // Line 82 (box 1, odd): all columns, toggling between rows 1 and 0 after each column.
    EXPECT_EQ(sample(1, 0), 2 * p(82, 0));
    EXPECT_EQ(sample(1, 2), p(82, 0) + p(82, 2));
    EXPECT_EQ(sample(0, 3), 2 * p(82, 1));
    EXPECT_EQ(sample(1, 4), 2 * p(82, 2));
    EXPECT_EQ(sample(0, 5), p(82, 1) + p(82, 3));
    EXPECT_EQ(sample(1, 1532), 2 * p(82, 766));
    // Columns 1 and 1533 land on the row the toggling ends on.
    EXPECT_EQ(sample(0, 1), 2 * p(82, 1));
    EXPECT_EQ(sample(0, 1533), 2 * p(82, 765));
    // Line 984 (box 12): row 0, even columns.
    for (int col : {0, 2, 1532}) EXPECT_EQ(sample(0, col), 2 * p(984, col / 2)) << col;
    // Lines 1476 (row 984), 1478 (row 985, read as an odd box) and 1480 (row 985).
    EXPECT_EQ(sample(984, 0), 2 * p(1476, 0));
    EXPECT_EQ(sample(984, 100), 2 * p(1476, 50));
    EXPECT_EQ(sample(985, 0), 2 * p(1478, 0));
    EXPECT_EQ(sample(985, 2), p(1478, 0) + p(1478, 2));
    EXPECT_EQ(sample(984, 1), 2 * p(1478, 1));
    EXPECT_EQ(sample(984, 1533), 2 * p(1478, 765));
    EXPECT_EQ(sample(985, 3), 2 * p(1480, 1));
    EXPECT_EQ(raw.white_level, 510);
}

TEST(RawPackedTest, RowFormatsRoundTrip)
{
    struct Case
    {
        const char* name;
        void (*load)();
        int raw_width, width, height, bits, white;                            // white -1: the loader leaves it
        std::function<Bytes(const std::vector<uint16_t>&, int, int)> encode;  // rows of width samples
    };
    const Case cases[] = {
        {"unpacked", unpacked_load_raw, 6, 4, 3, 16, -1,
         [](const std::vector<uint16_t>& v, int w, int h) {
             std::vector<uint16_t> words;
             for (int r = 0; r < h; r++) {
                 for (int c = 0; c < w; c++) words.push_back(v[(size_t)r * w + c]);
                 words.push_back(0xDEAD), words.push_back(0xBEEF);  // beyond the width
             }
             return Words16(words, true);
         }},
        {"eight_bit", eight_bit_load_raw, 5, 4, 3, 8, 255,
         [](const std::vector<uint16_t>& v, int w, int h) {
             Bytes b;
             for (int r = 0; r < h; r++) {
                 for (int c = 0; c < w; c++) b.push_back((uint8_t)v[(size_t)r * w + c]);
                 b.push_back(0x77);
             }
             return b;
         }},
        {"packed12", packed12_load_raw, 8, 4, 3, 12, -1,
         [](const std::vector<uint16_t>& v, int w, int h) {
             Bytes b;
             for (int r = 0; r < h; r++) {
                 Bytes row = PackMsb(std::vector<uint16_t>(v.begin() + r * w, v.begin() + (r + 1) * w), 12);
                 row.push_back(0xFF), row.push_back(0xEE);  // raw width counts 8 bytes a row
                 b.insert(b.end(), row.begin(), row.end());
             }
             return b;
         }},
        {"packed10_3232", packed10_3232_load_raw, 0, 8, 2, 10, 1020,
         [](const std::vector<uint16_t>& v, int w, int h) {
             Bytes b;
             for (int r = 0; r < h; r++) {
                 std::vector<uint16_t> row(v.begin() + r * w, v.begin() + (r + 1) * w);
                 row.resize(2576, 0x3FF);
                 Bytes packed = PackMsb(row, 10);
                 packed.resize(3232, 0x99);
                 b.insert(b.end(), packed.begin(), packed.end());
             }
             return b;
         }},
        {"olympus_e300", olympus_e300_load_raw, 20, 18, 2, 12, -1,
         [](const std::vector<uint16_t>& v, int w, int h) {
             Bytes b;
             for (int r = 0; r < h; r++) {
                 Bytes row;
                 for (int c = 0; c < 20; c += 2) {
                     if (row.size() % 16 == 15) row.push_back(0xEE);  // the filler byte of every 16
                     const int s0 = c < w ? v[(size_t)r * w + c] : 0, s1 = c + 1 < w ? v[(size_t)r * w + c + 1] : 0;
                     row.push_back((uint8_t)s0);
                     row.push_back((uint8_t)((s0 >> 8) | (s1 & 15) << 4));
                     row.push_back((uint8_t)(s1 >> 4));
                 }
                 row.resize(32, 0xEE);
                 b.insert(b.end(), row.begin(), row.end());
             }
             return b;
         }},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        std::vector<uint16_t> values((size_t)c.width * c.height);
        for (uint16_t& v : values) v = (uint16_t)(rng() & ((1u << c.bits) - 1));
        values[0] = (uint16_t)((1u << c.bits) - 1);  // all bits set survive
        FileInput input(c.encode(values, c.width, c.height));
        PrepareState(c.raw_width ? c.raw_width : c.width, c.height, c.width, c.height, 0, 0, 0x94949494);
        raw.byte_order = 0x4949;
        c.load();
        int wrong = 0;
        for (int row = 0; row < c.height; row++)
            for (int col = 0; col < c.width; col++) wrong += sample(row, col) != values[(size_t)row * c.width + col];
        EXPECT_EQ(wrong, 0) << c.name;
        if (c.white >= 0) {
            EXPECT_EQ(raw.white_level, c.white) << c.name;
        }
    }
}

TEST(RawPackedTest, LeafBandsAndRolleiGroups)
{
    // Leaf: bands of 32 rows, colour by colour; with 70 rows the bands at 0 and 32 load, rows 64..69 do not.
    {
        const int width = 3, raw_width = 4, height = 70;
        auto value = [](int row, int col, int c) { return (uint16_t)(row * 100 + col * 10 + c + 1); };
        std::vector<uint16_t> words;
        for (int r = 0; r < 64; r += 32)
            for (int c = 0; c < 3; c++)
                for (int row = r; row < r + 32; row++)
                    for (int col = 0; col < raw_width; col++) words.push_back(value(row, col, c));
        words.resize(words.size() + 3 * 32 * raw_width, 0xFFFF);  // a band that is not read
        FileInput input(Words16(words, true));
        PrepareState(raw_width, height, width, height, 0, 0, 0);
        raw.byte_order = 0x4949;
        leaf_load_raw();
        int wrong = 0;
        for (int row = 0; row < height; row++)
            for (int col = 0; col < width; col++)
                for (int c = 0; c < 3; c++)
                    wrong += raw.work_image[row * width + col][c] != (row < 64 ? value(row, col, c) : 0);
        EXPECT_EQ(wrong, 0);
        // 32 rows or fewer: nothing.
        PrepareState(raw_width, 32, width, 32, 0, 0, 0);
        seek_to(0);
        leaf_load_raw();
        EXPECT_EQ(raw.samples_stored, 0);
    }
    // Rollei: each 10-byte group gives five samples from the start and three from five eighths of the raster.
    {
        const int raw_width = 8, raw_height = 2;
        const uint16_t s[2][8] = {{1, 2, 3, 1023, 5, 600, 700, 800}, {11, 12, 13, 14, 15, 16, 17, 18}};
        Bytes file;
        for (const auto& g : s) {
            const uint32_t acc = (uint32_t)g[5] << 20 | (uint32_t)g[6] << 10 | g[7];
            for (int k = 0; k < 5; k++) {
                const unsigned word = ((acc >> (24 - 6 * k)) & 63) << 10 | g[k];
                file.push_back((uint8_t)(word >> 8));
                file.push_back((uint8_t)word);
            }
        }
        file.insert(file.end(), {1, 2, 3, 4, 5});  // a short group ends the data
        FileInput input(file);
        PrepareState(raw_width, raw_height, raw_width, raw_height, 0, 0, 0x16161616);
        rollei_groups_load_raw();
        const int index[2][8] = {{0, 1, 2, 3, 4, 10, 11, 12}, {5, 6, 7, 8, 9, 13, 14, 15}};
        for (int g = 0; g < 2; g++)
            for (int k = 0; k < 8; k++)
                EXPECT_EQ(sample(index[g][k] / raw_width, index[g][k] % raw_width), s[g][k]) << g << "," << k;
        EXPECT_EQ(raw.white_level, 1023);
    }
}
