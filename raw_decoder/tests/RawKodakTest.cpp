// RawKodakTest.cpp - the Kodak loaders: the tree-coded bands (traced by hand), shifted rows, 8-bit rows
// through the curve, compression 65000 in both forms, and the rows stored as a byte-swapped JPEG.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include "RawFamilyKit.h"

using namespace camraw;
using namespace rawtest;

namespace {
int sample(int row, int col)
{
    return raw.work_image[(size_t)row * raw.work_width + col][filter_color(row, col)];
}
}  // namespace

TEST(RawKodakTreeTest, OneBandTracedByHand)
{
    // 8 x 4 pixels, one band, multipliers 16 (the store keeps its 2048s when scaled).
    KodakTreeWriter w;
    for (int c = 0; c < 3; c++) w.Bits(16, 6);
    // Colour 0, rows 0-1: tree 2 codes four differences of 5 (x 16) on the predictions; tree 8 four values
    // given outright (5-bit fields 1..4 -> 12, 20, 28, 36, times the multiplier).
    w.Token(1, 2);
    for (int i = 0; i < 4; i++) w.Token(12, 5);
    w.Token(2, 8);
    for (int v = 1; v <= 4; v++) w.Bits((uint32_t)v, 5);
    // Colour 0, rows 2-3: a repeat of two groups of predictions, the second stepped by -2 x 16.
    w.Token(1, 0), w.Token(9, 1), w.Token(10, -2);
    // Colours 1 and 2: one group of predictions, then differences of +3 and -3 (x 16).
    for (int diff : {3, -3}) {
        w.Token(1, 0), w.Token(9, 0), w.Token(0, 1);
        for (int i = 0; i < 4; i++) w.Token(11, diff);
    }
    FileInput input(w.Finish());
    PrepareState(8, 4, 8, 4, 0, 0, 0x61616161);
    strcpy(raw.camera_model, "DC40");
    kodak_tree_load_raw();
    const int expected[4][8] = {{320, 400, 192, 1266, 2148, 2138, 2128, 1064},
                                {144, 576, 416, 448, 1338, 2228, 2198, 2168},
                                {1318, 1248, 698, 1154, 1323, 1745, 2168, 1084},
                                {313, 1107, 957, 1096, 1413, 1730, 1919, 2108}};
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 8; col++) EXPECT_EQ(sample(row, col), expected[row][col]) << row << "," << col;
    EXPECT_EQ(raw.white_level, 8191);
}

TEST(RawKodakTreeTest, ValueFieldWidthAndBadGeometry)
{
    // Tree 18 reads 6 bits (x 4 + 2) when the model's third character is "5", else 5 bits (x 8 + 4).
    for (const char* model : {"DC50", "DC40", "D"}) {
        FileInput input({0xA5, 0x5A, 0xFF, 0x00});
        PrepareState(8, 4, 8, 4, 0, 0, 0x61616161);
        strcpy(raw.camera_model, model);
        read_bits(-1);
        const int v = kodak_tree_token(18);
        if (strlen(model) > 2 && model[2] == '5') EXPECT_EQ(v, (0xA5 >> 2) * 4 + 2) << model;
        else EXPECT_EQ(v, (0xA5 >> 3) * 8 + 4) << model;
    }
    // A multiplier of 0 ends the data; a width the store cannot hold stores nothing.
    for (int width : {8, 800, 6}) {
        KodakTreeWriter w;
        for (int c = 0; c < 3; c++) w.Bits(width == 8 ? 0 : 16, 6);
        FileInput input(w.Finish());
        PrepareState(width, 4, width, 4, 0, 0, 0x61616161);
        kodak_tree_load_raw();
        EXPECT_EQ(raw.samples_stored, 0) << width;
    }
}

TEST(RawKodakTest, ShiftedRowsAndCurveRows)
{
    // 848-byte rows, each read from a rotating start.
    {
        Bytes file;
        for (int row = 0; row < 5; row++)
            for (int k = 0; k < 848; k++) file.push_back((uint8_t)((k * 7 + row * 31) & 0xFF));
        FileInput input(file);
        PrepareState(848, 5, 848, 5, 0, 0, 0x61616161);
        kodak_shifted_rows_load_raw();
        static const int M[4] = {162, 192, 187, 92}, A[4] = {0, 636, 424, 212};
        int wrong = 0;
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 848; col++)
                wrong += sample(row, col) != file[(size_t)row * 848 + (col + row * M[row & 3] + A[row & 3]) % 848];
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(raw.white_level, 255);
    }
    // 8-bit rows through the curve; the columns left of the image give the black level.
    for (const char* model : {"DCS315C", "DC25"}) {
        Bytes file;
        for (int row = 0; row < 3; row++)
            for (int col = 0; col < 10; col++) file.push_back((uint8_t)(col < 2 ? 10 + row : row * 40 + col));
        FileInput input(file);
        PrepareState(10, 3, 8, 3, 0, 2, 0x61616161);
        strcpy(raw.camera_model, model);
        for (int i = 0; i < 4096; i++) raw.tone_curve[i] = (u16)(3 * i);
        kodak_easy_load_raw();
        int wrong = 0;
        for (int row = 0; row < 3; row++)
            for (int col = 0; col < 8; col++) wrong += sample(row, col) != 3 * (row * 40 + col + 2);
        EXPECT_EQ(wrong, 0) << model;
        // (3 x (10 + 11 + 12) x 2 samples) / (2 columns x 3 rows) = 33; DC2x cameras keep none.
        EXPECT_EQ(raw.black_level, model[2] == '2' ? 0 : 33) << model;
        EXPECT_EQ(raw.white_level, 3 * 255) << model;
    }
}

TEST(RawKodakTest, Compression65000MosaicBlocks)
{
    struct Case
    {
        int width;
        bool raw_first_block;
    };
    // 252 values: 126 nibble bytes, then a 16-bit primer. 260: a block of 256 and one of 4 (with primer).
    // A raw block: its nibbles show a length above 12, so the block is read as 12-bit words.
    for (const Case& c : {Case{252, false}, Case{260, false}, Case{260, true}}) {
        const int height = 3;
        std::vector<uint16_t> raster((size_t)c.width * height);
        for (int row = 0; row < height; row++)
            for (int col = 0; col < c.width; col++) {
                int v = 1000 + (col * 37 + row * 11) % 1500;
                if (col % 50 == 7) v = 4095;
                if (col == 0) v = 0xE00 + row;  // starts a raw block with a nibble of 14
                raster[(size_t)row * c.width + col] = (uint16_t)v;
            }
        const Bytes data = EncodeC65000Cfa(
            raster, c.width, height, [&](int row, int block) { return c.raw_first_block && block == 0 && row == 1; });
        FileInput input(data);
        PrepareState(c.width, height, c.width, height, 0, 0, 0x61616161);
        raw.byte_order = 0x4949;
        kodak_c65000_cfa_load_raw();
        int wrong = 0;
        for (int row = 0; row < height; row++)
            for (int col = 0; col < c.width; col++) wrong += sample(row, col) != raster[(size_t)row * c.width + col];
        EXPECT_EQ(wrong, 0) << c.width << (c.raw_first_block ? " raw" : "");
        EXPECT_EQ(tell_pos(), (i64)data.size()) << c.width;  // every block read exactly
    }
}

TEST(RawKodakTest, Compression65000LuminanceAndColourDifferences)
{
    // 6 x 4 pixels: per row pair three 2 x 2 blocks; a block's colour sums run on from the previous one.
    const int width = 6, height = 4;
    std::vector<YccBlock> blocks = {
        {{{500, 510}, {520, 530}}, 100, -50}, {{{600, 590}, {580, 570}}, 150, -80},
        {{{4000, 4090}, {10, 20}}, 200, -30}, {{{700, 700}, {700, 700}}, -800, 0},
        {{{800, 810}, {820, 830}}, 0, 0},     {{{900, 901}, {902, 903}}, 5, 5},
    };
    FileInput input(EncodeC65000Ycc(blocks, width, height));
    PrepareState(width, height, width, height, 0, 0, 0);
    for (int i = 0; i < 4096; i++) raw.tone_curve[i] = (u16)i;
    kodak_c65000_ycc_load_raw();
    size_t next = 0;
    for (int row = 0; row < height; row += 2)
        for (int col = 0; col < width; col += 2) {
            const YccBlock& b = blocks[next++];
            for (int i = 0; i < 2; i++)
                for (int j = 0; j < 2; j++) {
                    const u16* pix = raw.work_image[(row + i) * width + col + j];
                    const int y = b.y[i][j];
                    // Indexes at or below 0 leave the element at 0; those above 4095 take the last entry.
                    auto at = [](int index) { return index <= 0 ? 0 : index > 4095 ? 4095 : index; };
                    EXPECT_EQ(pix[0], at(y + b.cr)) << row + i << "," << col + j;
                    EXPECT_EQ(pix[1], at(y)) << row + i << "," << col + j;
                    EXPECT_EQ(pix[2], at(y + b.cb)) << row + i << "," << col + j;
                }
        }
    EXPECT_EQ(raw.white_level, 3700);
}

namespace {
// A baseline JPEG of w x h pixels written by libjpeg, and libjpeg's own decoding of it.
Bytes write_jpeg(int w, int h, int components)
{
    return EncodeJpeg(w, h, components, 90, [](int i, int y) { return (uint8_t)((i * 9 + y * 23) & 0xFF); });
}

std::vector<uint8_t> decode_jpeg(const Bytes& data, int* w, int* h)
{
    TempFile file(data, ".jpg");
    FILE* fp = fopen(file.Path(), "rb");
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, fp);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    *w = (int)cinfo.output_width, *h = (int)cinfo.output_height;
    std::vector<uint8_t> out((size_t)*w * *h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW p = &out[(size_t)cinfo.output_scanline * *w * 3];
        jpeg_read_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    fclose(fp);
    return out;
}

int load_jpeg_rows(const Bytes& file, int width, int height)
{
    FileInput input(file);
    PrepareState(width, height, width, height, 0, 0, 0x61616161);
    try {
        kodak_jpeg_rows_load_raw();
    } catch (const RawFatal& f) {
        return f.code;
    }
    return 0;
}
}  // namespace

TEST(RawKodakJpegTest, RowsFromTheSwappedJpeg)
{
    const int width = 16, height = 8;
    const Bytes jpeg = write_jpeg(width, height / 2, 3);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = decode_jpeg(jpeg, &w, &h);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height / 2);
    ASSERT_EQ(load_jpeg_rows(SwapPairs(jpeg), width, height), 0);
    // Line j gives rows 2j and 2j + 1 from the six bytes of each pixel pair.
    int wrong = 0;
    for (int j = 0; j < h; j++)
        for (int col = 0; col < width; col += 2) {
            const uint8_t* p = &rgb[((size_t)j * width + col) * 3];
            wrong += sample(2 * j, col) != 2 * p[1];
            wrong += sample(2 * j + 1, col + 1) != 2 * p[4];
            wrong += sample(2 * j, col + 1) != p[0] + p[3];
            wrong += sample(2 * j + 1, col) != p[2] + p[5];
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(raw.white_level, 510);

    // The wrong size or component count fails the call with its message; so does a stream libjpeg refuses.
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_jpeg_rows(SwapPairs(jpeg), width, height + 2), FATAL_JPEG_DIMENSIONS);
    EXPECT_EQ(load_jpeg_rows(SwapPairs(write_jpeg(width, height / 2, 1)), width, height), FATAL_JPEG_DIMENSIONS);
    // The size is refused before decoding starts (a header may claim a huge picture): a stream of the wrong
    // size whose scan names an undefined Huffman table fails on its size, not in the library.
    Bytes undecodable = write_jpeg(width, height / 2, 3);
    for (size_t i = 0; i + 6 < undecodable.size(); i++)
        if (undecodable[i] == 0xFF && undecodable[i + 1] == 0xDA) {
            undecodable[i + 6] = 0x33;  // first component: DC and AC table 3
            break;
        }
    EXPECT_EQ(load_jpeg_rows(SwapPairs(undecodable), width, height + 2), FATAL_JPEG_DIMENSIONS);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("incorrect JPEG dimensions"), std::string::npos) << message;
    testing::internal::CaptureStderr();
    Bytes garbage = SwapPairs(Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03, 0x00, 0x00});
    EXPECT_EQ(load_jpeg_rows(garbage, width, height), FATAL_BAD_DATA);
    // Entropy data cut short ends at the end of the file as a short image, without failing.
    Bytes cut(jpeg.begin(), jpeg.end() - 12);
    EXPECT_EQ(load_jpeg_rows(SwapPairs(cut), width, height), 0);
    testing::internal::GetCapturedStderr();
}
