// RawSonySmalTest.cpp - the Sony pad cipher and loader, and the SMaL range decoder (traced), its holes, the
// filling of skipped rows and the two SMaL loaders.
#include <gtest/gtest.h>
#include <cstring>
#include "RawFamilyKit.h"

using namespace camraw;
using namespace rawtest;

namespace {
int sample(int row, int col)
{
    return raw.work_image[(size_t)row * raw.work_width + col][filter_color(row, col)];
}
}  // namespace

TEST(RawSonyTest, PadCipherRunsAcrossCallsAndIsItsOwnInverse)
{
    uint32_t plain[24];
    for (int i = 0; i < 24; i++) plain[i] = 0x01020304u * (uint32_t)i + 0x9E3779B9u;
    // Enciphered by the kit in one run, deciphered by the decoder in two calls that share the pad.
    uint32_t data[24];
    memcpy(data, plain, sizeof data);
    SonyPad pad;
    pad.Apply((uint8_t*)data, 24, true, 0xCAFEF00D);
    EXPECT_NE(memcmp(data, plain, sizeof data), 0);
    sony_pad_decrypt(data, 10, 1, 0xCAFEF00D);
    sony_pad_decrypt(data + 10, 14, 0, 0);
    EXPECT_EQ(memcmp(data, plain, sizeof data), 0);
    // Twice with the same key and start restores the data.
    sony_pad_decrypt(data, 24, 1, 7);
    sony_pad_decrypt(data, 24, 1, 7);
    EXPECT_EQ(memcmp(data, plain, sizeof data), 0);
}

namespace {
// A Sony file: the key index at 200896, the first key behind it, the enciphered header at 164600 with the
// data key at its bytes 22..25, and enciphered big-endian rows at data_at.
Bytes sony_file(const std::vector<uint16_t>& values, int raw_width, int height, size_t data_at, Bytes prefix = Bytes())
{
    const uint32_t key1 = 0x13579BDF, key2 = 0x2468ACE0;
    Bytes file = prefix;
    file.resize(std::max<size_t>(201000, data_at + values.size() * 2), 0);
    file[200896] = 3;
    for (int i = 0; i < 4; i++) file[200896 + 12 + i] = (uint8_t)(key1 >> (24 - 8 * i));
    uint8_t header[40] = {};
    for (int i = 0; i < 4; i++) header[22 + i] = (uint8_t)(key2 >> (8 * i));
    SonyPad pad;
    pad.Apply(header, 10, true, key1);
    memcpy(&file[164600], header, 40);
    Bytes rows = Words16(values, false);
    for (int row = 0; row < height; row++) pad.Apply(&rows[(size_t)row * raw_width * 2], raw_width / 2, row == 0, key2);
    std::copy(rows.begin(), rows.end(), file.begin() + (long)data_at);
    return file;
}
}  // namespace

TEST(RawSonyTest, RowsAreDecipheredAndTheMarginGivesTheBlack)
{
    const int raw_width = 16, height = 3, width = 4, left = 10;
    std::vector<uint16_t> values;
    for (int row = 0; row < height; row++)
        for (int col = 0; col < raw_width; col++)
            values.push_back((uint16_t)(col == 9 ? 100 + row : row * 1000 + col * 17));
    FileInput input(sony_file(values, raw_width, height, 190000));
    PrepareState(raw_width, height, width, height, 0, left, 0x94949494);
    raw.raw_offset = 190000;
    sony_load_raw();
    int wrong = 0;
    for (int row = 0; row < height; row++)
        for (int col = 0; col < width; col++) wrong += sample(row, col) != values[(size_t)row * raw_width + left + col];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(raw.black_level, (100 + 101 + 102) / 3);  // column 9 only
    EXPECT_EQ(raw.white_level, 0x3FF0);
    EXPECT_EQ(raw.byte_order, 0x4D4D);
}

TEST(RawSmalTest, RangeDecoderTraced)
{
    struct Case
    {
        const char* name;
        Bytes data;  // the segment's data from file offset 1
        int holes;
        uint32_t end_offset;
        std::vector<std::pair<int, int>> expected;  // raster index, value; other pixels stay 0
    };
    Bytes varied = {0x00, 0x9C, 0x31, 0xF7, 0x00, 0x42, 0xA5, 0x18, 0xFF, 0x3E, 0x77, 0x01, 0xC8, 0x5D, 0x90, 0x2B};
    varied.resize(64, 0x6A);
    const Case cases[] = {
        // All zero bits: every symbol is the last of its table, the difference -127 (0x81) on each parity.
        {"zeros", Bytes(64, 0), 0, 0x7FFFFFFF, {{0, 129}, {1, 129}, {2, 2}, {3, 2}, {4, 131}, {5, 131}}},
        // The first pixel (symbols 2, 5, 0: difference 22) traced by hand, the rest by the same rules.
        {"varied",
         varied,
         0,
         0x7FFFFFFF,
         {{0, 22},
          {1, 220},
          {2, 29},
          {3, 182},
          {4, 93},
          {5, 171},
          {6, 177},
          {7, 49},
          {8, 210},
          {9, 231},
          {10, 244},
          {11, 189}}},
        // Row 0 is a hole row (mask bit (0 - 7) mod 8 = 1): its even pixels skip the two after them.
        {"holes",
         varied,
         0x02,
         0x7FFFFFFF,
         {{0, 22}, {3, 220}, {4, 29}, {5, 182}, {6, 93}, {7, 171}, {8, 177}, {9, 49}, {10, 210}, {11, 231}}},
        // Past the end of the segment's data the differences are 0.
        {"end",
         varied,
         0,
         20,
         {{0, 22},
          {1, 220},
          {2, 29},
          {3, 182},
          {4, 93},
          {5, 171},
          {6, 177},
          {7, 171},
          {8, 177},
          {9, 171},
          {10, 177},
          {11, 171}}},
    };
    for (const Case& c : cases) {
        FileInput input(c.data);
        PrepareState(4, 7, 4, 7, 0, 0, 0x94949494);
        const int count = (int)c.expected.back().first + 1;
        const smal_segment seg[2] = {{0, 0}, {(u32)count, c.end_offset}};
        smal_range_decode_segment(seg, c.holes);
        std::vector<int> expected(28, 0);
        for (auto& e : c.expected) expected[(size_t)e.first] = e.second;
        for (int pix = 0; pix < 28; pix++)
            EXPECT_EQ(sample(pix / 4, pix % 4), expected[(size_t)pix]) << c.name << " " << pix;
        EXPECT_EQ(raw.white_level, 255) << c.name;
    }
}

TEST(RawSmalTest, HoleRowsAreFilledFromTheirNeighbours)
{
    struct Case
    {
        int a, b, c, d, mean;
    };
    for (const Case& m : {Case{1, 2, 3, 4, 2}, Case{10, 10, 10, 10, 10}, Case{0, 255, 7, 9, 8}, Case{5, -3, 2, 9, 3}})
        EXPECT_EQ(middle_pair_mean(m.a, m.b, m.c, m.d), m.mean);

    // 10 x 8, rows 2 and 4 are holes: (2 - 8) mod 8 = 2, (4 - 8) mod 8 = 4.
    for (int holes : {0x10, 0x14}) {
        PrepareState(10, 8, 10, 8, 0, 0, 0x94949494);
        auto value = [](int row, int col) -> u16& { return raw.work_image[row * 10 + col][filter_color(row, col)]; };
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 10; col++)
                value(row, col) = (u16)((holes >> ((row - 8) & 7) & 1) ? 0 : row * 10 + col * 3);
        smal_fill_hole_rows(holes);
        // Odd columns 1, 5: the middle pair of the four diagonal neighbours.
        EXPECT_EQ(value(4, 1), (30 + 36 + 50 + 56 - 56 - 30) >> 1);
        EXPECT_EQ(value(4, 5), (42 + 48 + 62 + 68 - 68 - 42) >> 1);
        // Columns 2, 6: from the row's own neighbours, or with the rows two above and below.
        if (holes & 4) {
            EXPECT_EQ(value(4, 2), 0);  // a hole two rows up: the mean of the (unfilled) row neighbours
            EXPECT_EQ(value(2, 1), (10 + 16 + 30 + 36 - 36 - 10) >> 1);
        } else {
            EXPECT_EQ(value(4, 2), (0 + 0 + 26 + 66 - 66 - 0) >> 1);
            EXPECT_EQ(value(4, 6), (0 + 0 + 38 + 78 - 78 - 0) >> 1);
        }
        EXPECT_EQ(value(4, 3), 0);  // other columns are left
        EXPECT_EQ(value(3, 1), 33);
    }
}

TEST(RawSmalTest, LoadersReadTheirHeadersAndSegmentTables)
{
    Bytes zeros(64, 0);
    // Version 6: one segment from the 16-bit offset at 16; the output curve becomes linear.
    {
        Bytes file = SmalFile(6, 4, 2, 0, {{0, 32}}, 0, 0, 0);
        file.resize(32, 0);
        file.insert(file.end(), zeros.begin(), zeros.end());
        FileInput input(file);
        PrepareState(4, 2, 4, 2, 0, 0, 0x94949494);
        raw.byte_order = 0x4949;
        smal_single_segment_load_raw();
        EXPECT_EQ(raw.gamma_on, 0);
        const int expected[8] = {129, 129, 2, 2, 131, 131, 4, 4};
        for (int pix = 0; pix < 8; pix++) EXPECT_EQ(sample(pix / 4, pix % 4), expected[pix]) << pix;
    }
    // Version 9: two segments (pixels 0-17 and 18-35) behind the data offset, and row 2 a hole row
    // ((2 - 6) mod 8 = 4): its even pixels skip two, and the row is filled afterwards.
    {
        const uint32_t data_at = 128;
        Bytes file = SmalFile(9, 6, 6, data_at, {{0, 0}, {18, 64}}, 128, 0x10, 0);
        file.resize(data_at + 200, 0);
        FileInput input(file);
        PrepareState(6, 6, 6, 6, 0, 0, 0x94949494);
        raw.byte_order = 0x4949;
        raw.raw_offset = data_at;
        smal_segments_load_raw();
        EXPECT_EQ(raw.gamma_on, 1);
        // Every difference is 129 (see above); each segment starts its predictors at 0.
        EXPECT_EQ(sample(0, 0), 129);
        EXPECT_EQ(sample(0, 2), 2);
        EXPECT_EQ(sample(2, 0), 129 * 7 % 256);
        EXPECT_EQ(sample(2, 3), 129 * 7 % 256);  // pixel 15 follows pixel 12
        EXPECT_EQ(sample(3, 0), 129);
        EXPECT_EQ(sample(3, 2), 2);
        // Filled: the middle pair of (1,0) 4, (1,2) 133, (3,0) 129, (3,2) 2, and of (2,0) 135, (2,4) 8,
        // (0,2) 2, (4,2) 133.
        EXPECT_EQ(sample(2, 1), (4 + 129) >> 1);
        EXPECT_EQ(sample(2, 2), (8 + 133) >> 1);
    }
    // A table whose third segment goes back over the raster (first indexes 0, 36, 0): the raster is decoded
    // once, from the first segment's data, as with that segment alone; the third one is not decoded.
    {
        const uint32_t data_at = 128;
        auto load = [&](const std::vector<std::pair<uint32_t, uint32_t>>& segments) {
            Bytes file = SmalFile(9, 6, 6, data_at, segments, 192, 0, 0);
            file.resize(data_at + 256, 0);
            for (size_t i = data_at + 96; i < file.size(); i++) file[i] = (uint8_t)(i * 37 + 11);
            FileInput input(file);
            PrepareState(6, 6, 6, 6, 0, 0, 0x94949494);
            raw.byte_order = 0x4949;
            raw.raw_offset = data_at;
            smal_segments_load_raw();
            return std::vector<uint16_t>(&raw.work_image[0][0], &raw.work_image[0][0] + 6 * 6 * 4);
        };
        const std::vector<uint16_t> once = load({{0, 0}});
        EXPECT_EQ(load({{0, 0}, {36, 96}, {0, 96}}), once);
        EXPECT_NE(once, std::vector<uint16_t>(6 * 6 * 4, 0));
    }
}
