// RawPhaseOneTest.cpp - the Phase One loaders: scrambled 16-bit pairs and the block-coded rows, alone and
// behind the Phase One header.
#include <gtest/gtest.h>
#include <random>
#include "RawFamilyKit.h"

using namespace camraw;
using namespace rawtest;

namespace {
// Tests the Phase One raw loaders: the scrambled 16-bit loader with its key pair, the block-coded
// loader in both byte orders, the word-based bit reader, and the whole file path behind the Phase
// One header. Each test builds file bytes from a known raster with kit encoders, sets the shared
// raw state with PrepareState and a byte order, runs a loader, then compares the visible window of
// work_image with the raster shifted by top and left. The helpers read a pixel's own filter
// channel and make seeded, repeatable rasters.
int sample(int row, int col)
{
    // Only the channel chosen by filter_color holds the loaded value; other channels of the work
    // pixel are not checked.
    return raw.work_image[(size_t)row * raw.work_width + col][filter_color(row, col)];
}

std::vector<uint16_t> random_raster(int count, unsigned seed, int bits)
{
    std::mt19937 rng(seed);
    std::vector<uint16_t> v((size_t)count);
    // The mask keeps the low bits bits; for bits 16 it is 0xFFFF, for 14 it is 0x3FFF, so the same
    // seed always gives the same raster.
    for (uint16_t& x : v) x = (uint16_t)(rng() & ((1u << bits) - 1));
    return v;
}
}  // namespace

TEST(RawPhaseOneTest, ScrambledPairsRoundTrip)
{
    struct Case
    {
        int format;
        uint16_t a, b;
    };
    const int raw_width = 10, raw_height = 4, width = 6, height = 3, top = 1, left = 2;
    for (const Case& c : {Case{1, 0, 0}, Case{1, 0x1234, 0xABCD}, Case{2, 0x0F0F, 0x8001}}) {
        const std::vector<uint16_t> raster = random_raster(raw_width * raw_height, 11, 16);
        std::vector<uint16_t> words = {c.a, c.b};  // the key pair at offset 0, the data at 4
        for (int row = 0; row < raw_height; row++) {
            // Each row is scrambled on its own, so the loader must restart the key pairing at
            // every row start.
            const std::vector<uint16_t> plain(raster.begin() + row * raw_width, raster.begin() + (row + 1) * raw_width);
            const std::vector<uint16_t> scrambled = PhaseOneScramble(plain, c.a, c.b, c.format);
            words.insert(words.end(), scrambled.begin(), scrambled.end());
        }
        FileInput input(Words16(words, true));
        PrepareState(raw_width, raw_height, width, height, top, left, 0x94949494);
        raw.byte_order = 0x4949;
        raw.compression_code = c.format;
        raw.aux_offset = 0;
        raw.raw_offset = 4;
        phase_one_load_raw();
        int wrong = 0;
        for (int row = 0; row < height; row++)
            for (int col = 0; col < width; col++)
                wrong += sample(row, col) != raster[(row + top) * raw_width + left + col];
        EXPECT_EQ(wrong, 0) << c.format;
        // The scrambled loader reports a full 16-bit white level whatever the data.
        EXPECT_EQ(raw.white_level, 65535);
    }
    // Format 1 with keys 0: the pair (FFFF, 0000) exchanges its bits outside 0x5555.
    FileInput input(Words16({0, 0, 0xFFFF, 0x0000}, true));
    PrepareState(2, 1, 2, 1, 0, 0, 0x94949494);
    raw.byte_order = 0x4949;
    raw.compression_code = 1;
    raw.raw_offset = 4;
    phase_one_load_raw();
    // Traced: FFFF keeps its 0x5555 bits and takes the 0xAAAA bits of 0000, giving 0x5555; 0000
    // keeps zeros there and takes 0xAAAA from FFFF.
    EXPECT_EQ(sample(0, 0), 0x5555);
    EXPECT_EQ(sample(0, 1), 0xAAAA);
}

TEST(RawPhaseOneTest, BlockCodedRowsRoundTrip)
{
    // 21 columns: blocks of 8 at 0 and 8 are coded, columns 16..23 carry whole 16-bit values. The rows mix
    // smooth runs (short lengths, kept from block to block) with jumps (long lengths and whole values).
    const int raw_width = 21, raw_height = 5, width = 18, height = 3, top = 1, left = 2;
    std::vector<uint16_t> raster((size_t)raw_width * raw_height);
    std::mt19937 rng(3);
    for (int row = 0; row < raw_height; row++)
        for (int col = 0; col < raw_width; col++) {
            // Rows rise smoothly by 3 per column, for example row 1 column 2 is 2000 + 40 + 6 =
            // 2046.
            int v = 2000 + row * 40 + col * 3;
            if (row == 2) v += (int)(rng() % 4000);
            // No other sample tops 6139 (row 2 at most 2000 + 80 + 60 + 3999), so this pixel alone
            // sets the expected white level 16383.
            if (row == 3 && col == 5) v = 16383;
            raster[(size_t)row * raw_width + col] = (uint16_t)v;
        }
    for (bool little : {true, false}) {
        FileInput input(EncodePhaseOneC(raster, raw_width, raw_height, little));
        PrepareState(raw_width, raw_height, width, height, top, left, 0x94949494);
        // The byte order given to the loader must match the one the encoder wrote, or the coded
        // words are read swapped.
        raw.byte_order = little ? 0x4949 : 0x4D4D;
        phase_one_load_raw_c();
        int wrong = 0;
        for (int row = 0; row < height; row++)
            for (int col = 0; col < width; col++)
                wrong += sample(row, col) != raster[(row + top) * raw_width + left + col];
        EXPECT_EQ(wrong, 0) << little;
        EXPECT_EQ(raw.white_level, 16383);
    }
}

TEST(RawPhaseOneTest, BitsComeFromWordsInFileOrder)
{
    // Words 0x12345678, 0x9ABCDEF0 (little-endian in the file): bits run through the word boundary.
    ByteSink s(true);
    s.Put32(0x12345678), s.Put32(0x9ABCDEF0);
    FileInput input(s.Data());
    // Matches the little-endian ByteSink, so each 32-bit word is assembled as written.
    raw.byte_order = 0x4949;
    phase_one_bits(0);
    EXPECT_EQ(phase_one_bits(4), 0x1);
    EXPECT_EQ(phase_one_bits(24), 0x234567);
    // Crosses the boundary: the last nibble 8 of the first word and the first nibble 9 of the
    // second word.
    EXPECT_EQ(phase_one_bits(8), 0x89);
    EXPECT_EQ(phase_one_bits(0), 0);                 // drops the rest of the word
    EXPECT_EQ(phase_one_bits(32), (int)0xFFFFFFFF);  // past the end: all ones
}

TEST(RawPhaseOneTest, HeaderGivesGeometryKeysAndLoader)
{
    struct Case
    {
        int format;
        const char* model;
        const char* expected_model;
    };
    // With an empty model name the expected name is the header's width by height, 16x6.
    for (const Case& c : {Case{1, "P 25", "P 25"}, Case{4, "", "16x6"}}) {
        PhaseOneHeader h;
        h.raw_width = 20, h.raw_height = 7, h.width = 16, h.height = 6, h.left = 3, h.top = 1;
        h.format = c.format, h.key_a = 0x5A5A, h.key_b = 0x0FF0, h.model = c.model;
        // The scrambled formats carry 16-bit samples, the block-coded format 14-bit ones.
        const std::vector<uint16_t> raster = random_raster(h.raw_width * h.raw_height, 5, c.format < 3 ? 16 : 14);
        Bytes data;
        if (c.format < 3) {
            std::vector<uint16_t> words;
            for (int row = 0; row < h.raw_height; row++) {
                std::vector<uint16_t> plain(raster.begin() + row * h.raw_width,
                                            raster.begin() + (row + 1) * h.raw_width);
                std::vector<uint16_t> s = PhaseOneScramble(plain, h.key_a, h.key_b, c.format);
                words.insert(words.end(), s.begin(), s.end());
            }
            data = Words16(words, true);
        } else {
            data = EncodePhaseOneC(raster, h.raw_width, h.raw_height, true);
        }
        TempFile file(PhaseOneFile(h, data));
        RawSession session(file.Path());
        ASSERT_TRUE(session.Load()) << c.model;
        EXPECT_STREQ(raw.camera_make, "Phase One");
        EXPECT_STREQ(raw.camera_model, c.expected_model);
        // The header's format picks the loader: below 3 the scrambled one, otherwise the
        // block-coded one.
        EXPECT_EQ(raw.raw_loader, c.format < 3 ? Loader::phase_one : Loader::phase_one_c);
        int wrong = 0;
        for (int row = 0; row < h.height; row++)
            for (int col = 0; col < h.width; col++)
                wrong += session.Sample(row, col) != raster[(row + h.top) * h.raw_width + h.left + col];
        EXPECT_EQ(wrong, 0) << c.model;
    }
}
