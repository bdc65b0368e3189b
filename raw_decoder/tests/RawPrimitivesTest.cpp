// RawPrimitivesTest.cpp - the file reader, the byte-order reads, text helpers and the bit reader.
#include <gtest/gtest.h>
#include <cstring>
#include "RawTestKit.h"

using namespace camraw;
using namespace rawtest;

TEST(RawInputTest, ReadsSeeksAndParksOutsideTheFile)
{
    Bytes data(200000);
    for (size_t i = 0; i < data.size(); i++) data[i] = (uint8_t)(i * 7);
    TempFile file(data);
    RawInput in;
    ASSERT_TRUE(in.Open(file.Path()));
    EXPECT_EQ(in.Size(), 200000);
    // Reads across the 64 KB window and a large direct read give the file's bytes.
    in.Seek(65530);
    Bytes got(100);
    EXPECT_EQ(in.Read(got.data(), got.size()), 100u);
    EXPECT_EQ(0, memcmp(got.data(), &data[65530], 100));
    Bytes big(100000);
    in.Seek(1);
    EXPECT_EQ(in.Read(big.data(), big.size()), 100000u);
    EXPECT_EQ(0, memcmp(big.data(), &data[1], big.size()));
    EXPECT_EQ(in.Tell(), 100001);
    EXPECT_EQ(in.Get(), data[100001]);
    // Negative and too large positions park at the end: nothing more to read.
    for (int64_t pos : {int64_t(-5), int64_t(300000), int64_t(1) << 40}) {
        in.Seek(pos);
        EXPECT_EQ(in.Tell(), 200000);
        EXPECT_EQ(in.Get(), -1);
    }
    in.Seek(199998);
    EXPECT_EQ(in.Read(got.data(), 10), 2u);
    EXPECT_FALSE(RawInput().Open((std::string(file.Dir()) + "/missing").c_str()));
}

TEST(RawReadTest, NumbersInBothByteOrdersAndAllOnesAtTheEnd)
{
    FileInput f({0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0xAB});
    raw.byte_order = 0x4D4D;
    EXPECT_EQ(read_u16(), 0x1234);
    EXPECT_EQ(read_u16(), 0x5678);
    EXPECT_DOUBLE_EQ(read_rational(), 0.75);
    raw.byte_order = 0x4949;
    seek_to(0);
    EXPECT_EQ(read_u32(), 0x78563412u);
    seek_to(12);
    EXPECT_EQ(read_u16(), 0xFFAB);  // one byte left: the missing byte stays 0xFF
    EXPECT_EQ(read_u32(), 0xFFFFFFFFu);
    // A rational with a zero denominator reads as 0, never as an infinity.
    FileInput z({0, 0, 0, 5, 0, 0, 0, 0});
    raw.byte_order = 0x4D4D;
    EXPECT_EQ(read_rational(), 0.0);
}

TEST(RawReadTest, WordRunsAreSwappedToTheHostOrder)
{
    FileInput f({0x01, 0x02, 0x03, 0x04});
    u16 words[2];
    raw.byte_order = 0x4D4D;
    read_u16_run(words, 2);
    EXPECT_EQ(words[0], 0x0102);
    EXPECT_EQ(words[1], 0x0304);
    seek_to(0);
    raw.byte_order = 0x4949;
    read_u16_run(words, 2);
    EXPECT_EQ(words[0], 0x0201);
    EXPECT_EQ(words[1], 0x0403);
    // A run cut off by the end of the file: every word of the count is swapped, read or not.
    for (u16 order : {0x4949, 0x4D4D}) {
        seek_to(2);
        raw.byte_order = order;
        u16 run[3] = {0x1122, 0x1122, 0x1122};
        read_u16_run(run, 3);
        const bool swap = (order == 0x4949) != (be16_to_host(0x1234) != 0x1234);
        EXPECT_EQ(run[0], order == 0x4949 ? 0x0403 : 0x0304);
        EXPECT_EQ(run[1], swap ? 0x2211 : 0x1122);
        EXPECT_EQ(run[2], swap ? 0x2211 : 0x1122);
    }
    EXPECT_EQ(be16_to_host(be16_to_host(0xBEEF)), 0xBEEF);
    u8 be[4] = {0x11, 0x22, 0x33, 0x44};
    u32 v;
    memcpy(&v, be, 4);
    EXPECT_EQ(be32_to_host(v), 0x11223344u);
}

TEST(RawTextTest, FindBytesScanIntsAndDates)
{
    const u8 hay[] = "xxIIIIyy";
    EXPECT_EQ(find_bytes(hay, 8, (const u8*)"IIII", 4), hay + 2);
    EXPECT_EQ(find_bytes(hay, 8, (const u8*)"MMMM", 4), nullptr);
    EXPECT_EQ(find_bytes(hay, 8, (const u8*)"", 0), hay);
    EXPECT_EQ(find_bytes(hay, 3, (const u8*)"IIII", 4), nullptr);

    int v[6];
    EXPECT_EQ(scan_ints("2004:06:05 12:30:45", "%d:%d:%d %d:%d:%d", v), 6);
    EXPECT_EQ(v[0], 2004);
    EXPECT_EQ(v[5], 45);
    EXPECT_EQ(scan_ints(" 12 -3 x", "%d %d %d", v), 2);
    EXPECT_EQ(v[1], -3);
    EXPECT_EQ(scan_ints("99999999999999999999", "%d", v), 1);  // no overflow: the value is capped
    EXPECT_EQ(v[0], 1000000000);

    EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
    EXPECT_EQ(days_from_civil(2000, 3, 1), 11017);
    EXPECT_EQ(days_from_civil(2004, 13, 1), days_from_civil(2005, 1, 1));  // months carry into years
    EXPECT_TRUE(text_iequal("Kodak", "KODAK"));
    EXPECT_TRUE(text_istarts("minolta Co", "MINOLTA"));
    EXPECT_FALSE(text_istarts("MINO", "MINOLTA"));
}

TEST(RawBitReaderTest, StuffingMarkersPositionsAndTheEnd)
{
    // FF 00 is one 0xFF byte; FF D0 stops the reader until it is reset.
    FileInput f({0xA5, 0xFF, 0x00, 0x5A, 0xC3, 0xFF, 0xD0, 0x81, 0x00, 0x00, 0x00});
    raw.ff_stuffing = true;
    read_bits(-1);
    EXPECT_EQ(read_bits(0), 0u);
    EXPECT_EQ(read_bits(8), 0xA5u);
    EXPECT_EQ(read_bits(4), 0xFu);
    EXPECT_EQ(read_bits(12), 0xF5Au);
    EXPECT_EQ(read_bits(8), 0xC3u);
    EXPECT_EQ(read_bits(1), 0u);   // nothing left before the marker: 0, nothing consumed
    EXPECT_EQ(read_bits(-2), 7u);  // both marker bytes read, no valid bits
    read_bits(-1);
    EXPECT_EQ(read_bits(8), 0x81u);

    // After a reset that filled 32 bits, the position is the file position minus 4.
    FileInput g({1, 2, 3, 4, 5, 6, 7, 8});
    read_bits(-1);
    EXPECT_EQ(read_bits(-2), 0u);
    EXPECT_EQ(read_bits(16), 0x0102u);
    EXPECT_EQ(read_bits(-2), 2u);
    // Past the end of the file zero bits come.
    seek_to(7);
    read_bits(-1);
    EXPECT_EQ(read_bits(8), 8u);
    EXPECT_EQ(read_bits(16), 0u);
    EXPECT_EQ(read_bits(25), 0u);
}
