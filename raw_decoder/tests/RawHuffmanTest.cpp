// RawHuffmanTest.cpp - Huffman tree building, the lossless-JPEG header reader, row decoding and the generic
// lossless-JPEG loader with its slice layouts, tone curve and black level.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <random>
#include "RawTestFixtures.h"

using namespace camraw;
using namespace rawtest;

namespace {

// Decodes symbols one after another from the tree at root, as the loaders walk it.
std::vector<int> decode_symbols(const decode_node* root, const Bytes& data, size_t count)
{
    FileInput f(data);
    read_bits(-1);
    std::vector<int> out;
    for (size_t i = 0; i < count; i++) out.push_back(walk_tree(root));
    return out;
}

std::vector<uint16_t> pattern_samples(size_t n, int bits, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint16_t> v(n);
    int level = 1 << (bits - 1);
    for (size_t i = 0; i < n; i++) {
        level += (int)(rng() % 61) - 30;
        if (rng() % 50 == 0) level = (int)(rng() % (1u << bits));
        level = level < 0 ? 0 : level >= (1 << bits) ? (1 << bits) - 1 : level;
        v[i] = (uint16_t)level;
    }
    return v;
}

}  // namespace

TEST(RawHuffmanTest, BuildDecoderGivesTheCanonicalCode)
{
    // The lossless-JPEG table, the CRW block tables (one with 139 codes of length 16) and the Nikon table.
    const uint8_t* tables[] = {DefaultJpegTable(), crw_first_tables[1], crw_second_tables[0], crw_second_tables[2],
                               nikon_table};
    for (const uint8_t* table : tables) {
        const HuffEncoder enc(table);
        int total = 0;
        for (int i = 0; i < 16; i++) total += table[i];
        std::vector<int> symbols;
        std::mt19937 rng(5);
        for (int i = 0; i < 400; i++) {
            const int v = table[16 + rng() % total];
            if (enc.Has(v)) symbols.push_back(v);
        }
        BitWriter bw;
        for (int v : symbols) enc.Put(bw, v);
        bw.Flush(false);
        reset_decode_pool();
        build_decoder(table, 0);
        EXPECT_EQ(decode_symbols(decode_pool, bw.Data(), symbols.size()), symbols);
    }
}

TEST(RawHuffmanTest, LookupTableWalkGivesTheLeavesOfTheBitWalk)
{
    // Random data with stuffed bytes and a marker part-way: the table front end must leave the same leaves
    // and the same reader state as one bit at a time, also where fewer than 9 bits are left.
    // A table without codes is a tree of one leaf that reads no bits.
    std::mt19937 rng(9);
    static const uint8_t no_codes[16] = {};
    for (const uint8_t* table : {DefaultJpegTable(), crw_second_tables[1], nikon_table, no_codes}) {
        Bytes data(300);
        for (auto& b : data) b = (uint8_t)rng();
        data[150] = 0xFF, data[151] = 0x00, data[200] = 0xFF, data[201] = 0xD3;
        reset_decode_pool();
        build_decoder(table, 0);
        DecodeTable fast;
        build_decode_table(decode_pool, &fast);
        std::vector<int> slow_leaves, fast_leaves;
        std::vector<u32> slow_pos, fast_pos;
        for (int pass = 0; pass < 2; pass++) {
            FileInput f(data);
            raw.ff_stuffing = true;
            read_bits(-1);
            for (int i = 0; i < 400; i++) {
                (pass ? fast_leaves : slow_leaves).push_back(pass ? walk_table(fast) : walk_tree(decode_pool));
                (pass ? fast_pos : slow_pos).push_back(read_bits(-2) * 64 + (u32)bits.valid);
            }
        }
        EXPECT_EQ(fast_leaves, slow_leaves);
        EXPECT_EQ(fast_pos, slow_pos);
    }
    raw.ff_stuffing = false;
}

TEST(RawHuffmanTest, ComponentWithAnEmptyTableKeepsTheOthersInStep)
{
    // Component 0 uses a table without codes (every difference 0, no bits); component 1 the usual table.
    const int wide = 40, bits = 12;
    const std::vector<uint16_t> second = pattern_samples(wide, bits, 3);
    const HuffEncoder huff(DefaultJpegTable());
    const Bytes table = huff.Table();
    ByteSink s(false);
    s.Put16(0xFFD8);
    s.Put16(0xFFC3), s.Put16(8 + 3 * 2), s.Put8(bits), s.Put16(1), s.Put16(wide), s.Put8(2);
    for (int c = 0; c < 2; c++) s.Put8(c + 1), s.Put8(0x11), s.Put8(0);
    s.Put16(0xFFC4), s.Put16((unsigned)(2 + 17 + 1 + table.size()));
    s.Put8(0), s.Pad(16);
    s.Put8(1), s.PutBytes(table.data(), table.size());
    s.Put16(0xFFDA), s.Put16(6 + 2 * 2), s.Put8(2), s.Put8(1), s.Put8(0x00), s.Put8(2), s.Put8(0x10);
    s.Put8(1), s.Put8(0), s.Put8(0);
    BitWriter bw(true);
    int previous = 1 << (bits - 1);
    for (int col = 0; col < wide; col++) {
        const int d = second[(size_t)col] - previous;
        const int length = DiffLength(d);
        huff.Put(bw, length);
        if (length) bw.Put(DiffBits(d, length), length);
        previous = second[(size_t)col];
    }
    bw.Flush(true);
    Bytes stream = s.Data();
    stream.insert(stream.end(), bw.Data().begin(), bw.Data().end());
    stream.push_back(0xFF), stream.push_back(0xD9);

    FileInput f(stream);
    jpeg_header jh;
    ASSERT_EQ(jpeg_start(&jh), 1);
    jpeg_decode_row(0, &jh);
    std::vector<uint16_t> expected;
    for (int col = 0; col < wide; col++) expected.push_back(1 << (bits - 1)), expected.push_back(second[(size_t)col]);
    EXPECT_EQ(std::vector<uint16_t>(jh.row.begin(), jh.row.begin() + 2 * wide), expected);
    raw.ff_stuffing = false;
}

TEST(RawHuffmanTest, TreesFromDepthListsAndFromCodeTables)
{
    // Depth-first (length, value) pairs: a complete code 0, 10, 110, 111.
    const int depths[] = {1, 7, 2, -3, 3, 9, 3, 4};
    reset_decode_pool();
    build_decoder_from_depths(depths, 0);
    BitWriter bw;
    bw.Put(0b0, 1), bw.Put(0b111, 3), bw.Put(0b10, 2), bw.Put(0b110, 3);
    bw.Flush(false);
    EXPECT_EQ(decode_symbols(decode_pool, bw.Data(), 4), (std::vector<int>{7, 4, -3, 9}));

    // 1024 codes with the length in bits 27..31: index 5 = "1", index 9 = "01", index 700 = "00".
    std::vector<u32> codes(1024, 0);
    codes[5] = 1u << 27 | 1;
    codes[9] = 2u << 27 | 1;
    codes[700] = 2u << 27 | 0;
    reset_decode_pool();
    build_decoder_from_codes(codes.data(), 0);
    BitWriter cw;
    cw.Put(0b1, 1), cw.Put(0b00, 2), cw.Put(0b01, 2);
    cw.Flush(false);
    EXPECT_EQ(decode_symbols(decode_pool, cw.Data(), 3), (std::vector<int>{5, 700, 9}));
}

TEST(RawHuffmanTest, PoolOverflowFailsTheCall)
{
    // 2040 codes of lengths 9..16 need about twice as many nodes as the pool holds.
    std::vector<uint8_t> table(16 + 8 * 255, 0);
    for (int i = 8; i < 16; i++) table[i] = 255;
    raw.input_path = "overflow";
    reset_decode_pool();
    testing::internal::CaptureStderr();
    int code = 0;
    try {
        build_decoder(table.data(), 0);
    } catch (const RawFatal& f) {
        code = f.code;
    }
    EXPECT_EQ(code, FATAL_DECODER_TABLE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "overflow: decoder table overflow\n");
}

TEST(RawJpegTest, HeaderReaderRejectsWhatWouldDriveTheDecoderOutOfBounds)
{
    const Bytes good = EncodeLosslessJpeg(std::vector<uint16_t>(8, 100), 4, 2, 1);
    // Offsets into good: SOI 0, SOF3 2 (length 4, payload 6), DHT 2+2+11 = 15.
    struct Case
    {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        int expected;
    };
    const Case cases[] = {
        {"intact", 0, {}, 1},
        {"no start of image", 0, {0xFF, 0xD9}, 0},
        {"marker at or below FF00", 2, {0xFF, 0x00}, 0},
        {"segment length below 2", 4, {0x00, 0x01}, 0},
        {"segment payload above 255", 4, {0x01, 0x02}, 0},
        {"precision 0", 6, {0}, 0},
        {"precision 17", 6, {17}, 0},
        {"no samples per line", 9, {0, 0}, 0},
        {"five components", 11, {5}, 0},
        {"table counts beyond the segment", 15 + 5, {0x40}, 0},
        {"table value above 16", 15 + 5 + 16 + 3, {17}, 0},
    };
    for (const Case& c : cases) {
        Bytes data = good;
        for (size_t i = 0; i < c.bytes.size(); i++) data[c.at + i] = c.bytes[i];
        FileInput f(data);
        jpeg_header jh;
        EXPECT_EQ(jpeg_start(&jh), c.expected) << c.what;
    }
    // A scan without a frame header, and a restart interval of 0 (taken as none).
    ByteSink s(false);
    s.Put16(0xFFD8), s.Put16(0xFFDA), s.Put16(8), s.Pad(6);
    FileInput f(s.Data());
    jpeg_header jh;
    EXPECT_EQ(jpeg_start(&jh), 0);
    Lj92Options restart;
    restart.restart_rows = 1;
    Bytes dri = EncodeLosslessJpeg(std::vector<uint16_t>(8, 100), 4, 2, 1, restart);
    const uint8_t dri_marker[2] = {0xFF, 0xDD};
    const size_t at = std::search(dri.begin(), dri.end(), dri_marker, dri_marker + 2) - dri.begin();
    dri[at + 4] = dri[at + 5] = 0;
    FileInput g(dri);
    EXPECT_EQ(jpeg_start(&jh), 1);
    EXPECT_EQ(jh.restart, 0x7FFFFFFF);
}

TEST(RawJpegTest, RowsDecodeWithRestartsComponentsAndSharedTables)
{
    struct Case
    {
        int clrs, tables, restart_rows, bits;
        bool extra_ac;
    };
    const Case cases[] = {{1, 1, 0, 12, false}, {2, 2, 2, 14, true}, {3, 1, 1, 16, false}, {4, 4, 0, 8, false}};
    reset_decode_pool();
    build_decoder(DefaultJpegTable(), 0);
    const long nodes_per_table = decode_free - decode_pool;
    for (const Case& c : cases) {
        const int wide = 9, high = 6;
        const std::vector<uint16_t> samples = pattern_samples((size_t)wide * high * c.clrs, c.bits, c.clrs);
        Lj92Options o;
        o.bits = c.bits, o.tables = c.tables, o.restart_rows = c.restart_rows, o.extra_ac_table = c.extra_ac;
        FileInput f(EncodeLosslessJpeg(samples, wide, high, c.clrs, o));
        raw.dng_version_code = 0;
        jpeg_header jh;
        ASSERT_EQ(jpeg_start(&jh), 1);
        EXPECT_EQ(jh.clrs, c.clrs);
        EXPECT_EQ(jh.high, high);
        // A DC table followed by an AC table in one segment builds only the DC table.
        EXPECT_EQ(decode_free - decode_pool, c.tables * nodes_per_table);
        for (int row = 0; row < high; row++) {
            jpeg_decode_row(row, &jh);
            for (int i = 0; i < wide * c.clrs; i++)
                ASSERT_EQ(jh.row[i], samples[(size_t)row * wide * c.clrs + i]) << "clrs " << c.clrs << " row " << row;
        }
    }
}

TEST(RawJpegTest, LengthSixteenDifferenceDependsOnTheDngVersion)
{
    // A tree whose only code "0" means length 16, followed by 16 bits of ones.
    const uint8_t table[16 + 1] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16};
    struct Case
    {
        u32 version;
        int expected;
        int next_byte;
    };
    const Case cases[] = {{0, -32768, 0xFE}, {0x01000000, 0xFE00, 0x01}, {0x01010000, -32768, 0xFE}};
    for (const Case& c : cases) {
        FileInput f({0x7F, 0x00, 0x00, 0xFF, 0xFF});
        reset_decode_pool();
        build_decoder(table, 0);
        raw.dng_version_code = c.version;
        read_bits(-1);
        EXPECT_EQ(jpeg_difference(decode_pool), c.expected) << std::hex << c.version;
        EXPECT_EQ((int)read_bits(8), c.next_byte & 0xFF);
    }
    raw.dng_version_code = 0;
}

TEST(RawJpegTest, CanonSlicesMarginsAndBlackLevel)
{
    // Raw width 3516 (two slices of 1758 columns) and 5108 (1680, 1680, 1748): the rows of the stream run
    // down each slice in turn. Raster samples encode their position.
    struct Case
    {
        int raw_width, top, left;
    };
    for (const Case& c : {Case{3516, 14, 42}, Case{5108, 13, 98}}) {
        const int raw_height = c.top + 3;
        auto raster = [&](int row, int col) { return (uint16_t)((row * 7 + col * 3) % 4000 + 20); };
        // The stream order: slice by slice, each slice row by row.
        std::vector<uint16_t> stream;
        const std::vector<int> slices =
            c.raw_width == 3516 ? std::vector<int>{1758, 1758} : std::vector<int>{1680, 1680, 1748};
        int first = 0;
        for (int width : slices) {
            for (int row = 0; row < raw_height; row++)
                for (int col = 0; col < width; col++) stream.push_back(raster(row, first + col));
            first += width;
        }
        const int wide = c.raw_width / 2;
        Lj92Options o;
        o.bits = 12;
        TempFile file(CanonLjpegTiff(c.raw_width, raw_height, EncodeLosslessJpeg(stream, wide, raw_height, 2, o),
                                     "Canon EOS TEST"));
        RawSession s(file.Path());
        ASSERT_TRUE(s.Load());
        EXPECT_EQ(raw.raw_loader, Loader::jpeg_lossless);
        EXPECT_EQ(raw.image_width, c.raw_width - c.left);
        EXPECT_EQ(raw.image_height, 3);
        i64 sum = 0;
        bool all = true;
        for (int r = 0; r < 3; r++) {
            for (int col = 0; col < c.raw_width; col++)
                if (col < c.left) sum += raster(r + c.top, col);
            for (int col = 0; col < raw.image_width; col++)
                all = all && s.Sample(r, col) == raster(r + c.top, col + c.left);
        }
        EXPECT_TRUE(all) << c.raw_width;
        EXPECT_EQ(raw.black_level, sum / (c.left * 3)) << c.raw_width;
    }
}

TEST(RawJpegTest, ToneCurveAppliesUpToTwelveBitsAndKodakTakesTheMinimum)
{
    // 12-bit data go through the curve (entry = 4095 - index); 14-bit data do not.
    for (int bits : {12, 14}) {
        const std::vector<uint16_t> samples = pattern_samples(16 * 4, 12, 3);
        PrepareState(16, 4, 16, 4, 0, 0, 0x94949494);
        for (int i = 0; i < 4096; i++) raw.tone_curve[i] = (u16)(4095 - i);
        Lj92Options o;
        o.bits = bits;
        FileInput f(EncodeLosslessJpeg(samples, 16, 4, 1, o));
        jpeg_lossless_load_raw();
        bool all = true;
        for (int r = 0; r < 4; r++)
            for (int col = 0; col < 16; col++) {
                const int v = samples[r * 16 + col];
                all = all && raw.work_image[r * 16 + col][filter_color(r, col)] == (bits == 12 ? 4095 - v : v);
            }
        EXPECT_TRUE(all) << bits;
        EXPECT_EQ(raw.samples_stored, 64);
    }
    // Kodak: the black level becomes the smallest stored sample, or stays 0x7FFFFFFF when none was stored.
    for (int top : {0, 9}) {
        std::vector<uint16_t> samples(8 * 4, 900);
        samples[13] = 321;
        PrepareState(8, 4, 8, 4, top, 0, 0x94949494);
        strcpy(raw.camera_make, "Kodak");
        FileInput f(EncodeLosslessJpeg(samples, 8, 4, 1));
        jpeg_lossless_load_raw();
        EXPECT_EQ(raw.black_level, top ? 0x7FFFFFFF : 321);
    }
}

TEST(RawJpegTest, StreamsThatAreNotLosslessJpegStoreNothing)
{
    PrepareState(8, 4, 8, 4, 0, 0, 0x94949494);
    FileInput f({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x02});
    jpeg_lossless_load_raw();
    EXPECT_EQ(raw.samples_stored, 0);
    // A header claiming 65535 x 65535 samples stops once well past the raw area (no endless decode).
    ByteSink s(false);
    s.Put16(0xFFD8), s.Put16(0xFFC3), s.Put16(8), s.Put8(12), s.Put16(65535), s.Put16(65535), s.Put8(1);
    s.Put16(0xFFDA), s.Put16(8), s.Pad(6);
    FileInput g(s.Data());
    jpeg_lossless_load_raw();
    EXPECT_EQ(raw.samples_stored, 32);
}
