// DibImportTest.cpp - import from packed DIBs of every bit depth (row padding, colour tables, bit-field
// masks, alpha), and refusal of blocks whose header, table or rows do not fit or cannot be imported.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "ImageTestUtil.h"

namespace {

// A packed DIB: header of headerSize bytes, then extra (masks or colour table), then the rows as given.
struct Dib
{
    int width, height, bits;
    DWORD compression;
    // Holds the bytes placed between the header and the rows, which are bit-field masks or BGRA
    // colour-table quads.
    std::vector<BYTE> extra;
    std::vector<BYTE> rows;  // stored order, padding included
    // With 0, an 8-bit block must carry a full 256-entry table. The "full 256-entry table missing"
    // refusal depends on this.
    DWORD clrUsed = 0;
    // This is written to biSize: 40 is the plain info header and 124 is a V5 header, which holds
    // its masks itself.
    DWORD headerSize = 40;
    std::vector<DWORD> headerMasks = {};  // r, g, b, a inside a V4/V5 header

    std::vector<BYTE> Block() const
    {
        // The buffer is never under 40 bytes, so the BITMAPINFOHEADER copy fits even when biSize
        // claims 12 for the "header size below 40" refusal.
        std::vector<BYTE> b(headerSize < 40 ? 40 : headerSize, 0);
        // The zero-initialised header leaves the pixels-per-metre fields at 0. The tests then
        // expect the loaded picture at 72.
        BITMAPINFOHEADER h{};
        h.biSize = headerSize;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = (WORD)bits;
        h.biCompression = compression;
        h.biClrUsed = clrUsed;
        memcpy(b.data(), &h, sizeof(h));
        // Masks land at offsets 40, 44, 48 and 52, which are the V4/V5 red, green, blue and alpha
        // mask fields inside a 124-byte header.
        for (size_t i = 0; i < headerMasks.size(); ++i) memcpy(&b[40 + 4 * i], &headerMasks[i], 4);
        b.insert(b.end(), extra.begin(), extra.end());
        b.insert(b.end(), rows.begin(), rows.end());
        return b;
    }
};

// Each value becomes four little-endian bytes, so a colour 0x00RRGGBB turns into the B, G, R, 0
// quad a table stores.
std::vector<BYTE> Dwords(std::initializer_list<DWORD> values)
{
    std::vector<BYTE> b;
    for (DWORD v : values)
        for (int i = 0; i < 4; ++i) b.push_back((BYTE)(v >> (8 * i)));
    return b;
}

struct ImportCase
{
    const char* why;
    Dib dib;
    std::vector<DWORD> expect;  // top row first
};

// Colour table entries are BGRA quads: 0x00RRGGBB as a DWORD.
const ImportCase kImports[] = {
    {"1 bit, width 10: two bytes a row padded to 4, most significant bit first",
     {10,
      2,
      1,
      BI_RGB,
      Dwords({0x000000FF, 0x00FF0000}),
      {0xC0, 0x40, 0, 0,    // bottom row: 1 1 0 0 0 0 0 0 | 0 1
       0x01, 0x80, 0, 0}},  // top row:    0 0 0 0 0 0 0 1 | 1 0
     {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF,
      0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF,
      0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}},
    {"4 bits, width 3: two bytes a row, high nibble first, padded to 4",
     {3, 1, 4, BI_RGB, Dwords({0x000000, 0x111111, 0x222222, 0x333333}), {0x21, 0x30, 0xEE, 0xEE}, 4},
     {0xFF222222, 0xFF111111, 0xFF333333}},
    {"8 bits with a short table: index 5 takes the last entry",
     {3, 1, 8, BI_RGB, Dwords({0x00112233, 0x00445566}), {0, 1, 5, 0}, 2},
     {0xFF112233, 0xFF445566, 0xFF445566}},
    {"16 bits BI_RGB are 5-5-5",
     {2, 1, 16, BI_RGB, {}, {0x1F, 0x7C, 0xE0, 0x03}},  // 0x7C1F: red 31, blue 31; 0x03E0: green 31
     {0xFFF800F8, 0xFF00F800}},
    {"16 bits with 5-6-5 masks",
     {2, 1, 16, BI_BITFIELDS, Dwords({0xF800, 0x07E0, 0x001F}), {0x00, 0xF8, 0xE0, 0x07}},
     {0xFFF80000, 0xFF00FC00}},
    {"16 bits with 5-5-5 masks are not read as 5-6-5",
     {1, 1, 16, BI_BITFIELDS, Dwords({0x7C00, 0x03E0, 0x001F}), {0xE0, 0x03, 0, 0}},
     {0xFF00F800}},
    {"16 bits in a V5 header: masks inside the header, rows right after it",
     {1, 1, 16, BI_BITFIELDS, {}, {0x00, 0xF8, 0, 0}, 0, 124, {0xF800, 0x07E0, 0x001F, 0}},
     {0xFFF80000}},
    {"16 bits with a 1-bit alpha mask: a set alpha bit is opaque",
     {2, 1, 16, BI_BITFIELDS, {}, {0x00, 0xFC, 0x1F, 0x00}, 0, 124, {0x7C00, 0x03E0, 0x001F, 0x8000}},
     {0xFFF80000, 0x000000F8}},
    {"24 bits, width 3: rows of 12 bytes, 9 used",
     {3, 2, 24, BI_RGB, {}, {1,  2,  3,  4,  5,  6,  7,  8,  9,  0xEE, 0xEE, 0xEE,
                             10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE}},
     {0xFF0C0B0A, 0xFF0F0E0D, 0xFF121110, 0xFF030201, 0xFF060504, 0xFF090807}},
    {"32 bits keep their alpha", {2, 1, 32, BI_RGB, {}, Dwords({0x80102030, 0x00405060})}, {0x80102030, 0x00405060}},
    {"32 bits whose alpha bytes are all 0 are opaque",
     {2, 1, 32, BI_RGB, {}, Dwords({0x00102030, 0x00405060})},
     {0xFF102030, 0xFF405060}},
    {"32 bits with swapped masks are decoded by them",
     {1, 1, 32, BI_BITFIELDS, Dwords({0x000000FF, 0x0000FF00, 0x00FF0000}), Dwords({0x00112233})},
     {0xFF332211}},
    {"32 bits with 10-bit masks keep the top 8 bits",
     {1, 1, 32, BI_BITFIELDS, Dwords({0x3FF00000, 0x000FFC00, 0x000003FF}), Dwords({0x3FF003FF})},
     {0xFFFF00FF}},
    {"an optional colour table before 24-bit rows is skipped",
     {1, 1, 24, BI_RGB, Dwords({0x00FFFFFF}), {1, 2, 3, 0}, 1},
     {0xFF030201}},
    {"a bit count this system does not read gives a cleared picture",
     {2, 1, 2, BI_RGB, Dwords({1, 2, 3, 4}), {0xFF, 0, 0, 0}},
     {0, 0}},
};

}  // namespace

TEST(DibImport, EachBitDepth)
{
    for (const ImportCase& c : kImports) {
        std::vector<BYTE> block = c.dib.Block();
        // Each block is loaded twice, as a DIB and not. IsDIB must report the flag given, and the
        // pixels must match either way.
        for (BOOL dib : {FALSE, TRUE}) {
            CTbImage img;
            ASSERT_TRUE(img.LoadPackedDIB(block.data(), block.size(), dib)) << c.why;
            ASSERT_EQ(img.GetWidth(), c.dib.width) << c.why;
            ASSERT_EQ(img.GetHeight(), c.dib.height) << c.why;
            EXPECT_EQ(img.IsDIB(), dib);
            EXPECT_EQ(img.GetResolution(), 72.0);
            // The rows are stored bottom-up, but expect is top row first. In the 1-bit case the
            // first stored row, C0 40, is y 1: its bits 1 1 0 0 0 0 0 0 0 1 map to expect[10..19],
            // where entry 1 gives 0xFFFF0000.
            for (int y = 0; y < c.dib.height; ++y)
                for (int x = 0; x < c.dib.width; ++x)
                    EXPECT_EQ(PixelAt(img, x, y), c.expect[(size_t)(y * c.dib.width + x)])
                        << c.why << " at " << x << "," << y;
        }
    }
}

TEST(DibImport, LoadDIBTakesHeaderAndRowsApart)
{
    // This case is 3 pixels wide, and its single 8-bit row of indices 0, 1 and 5 is padded to 4
    // bytes.
    const ImportCase& c = kImports[2];  // 8 bits with a two-entry table
    std::vector<BYTE> block = c.dib.Block();
    // The last 4 bytes are that row. Copying them out checks that LoadDIB reads the rows from the
    // pointer given, not from after the table.
    std::vector<BYTE> rows(block.end() - 4, block.end());  // the rows elsewhere in memory
    CTbImage img;
    ASSERT_TRUE(img.LoadDIB((const BITMAPINFO*)block.data(), rows.data(), FALSE));
    EXPECT_EQ(PixelAt(img, 0, 0), 0xFF112233u);
    // Index 5 lies past the two-entry table and takes the last entry.
    EXPECT_EQ(PixelAt(img, 2, 0), 0xFF445566u);
    EXPECT_FALSE(img.LoadDIB(nullptr, rows.data(), FALSE));
}

TEST(DibImport, RefusesWhatDoesNotFitOrCannotBeRead)
{
    // Each 24-bit row of 3 pixels uses 9 bytes padded to 12, so two rows need 24 bytes and the
    // whole block is 64.
    Dib good{3, 2, 24, BI_RGB, {}, std::vector<BYTE>(24, 0x7F)};
    std::vector<BYTE> okBlock = good.Block();
    struct Case
    {
        const char* why;
        std::vector<BYTE> block;
        size_t offBits;
    };
    auto with = [&](void (*change)(Dib&)) {
        Dib d = good;
        change(d);
        return d.Block();
    };
    std::vector<BYTE> shortRows(okBlock.begin(), okBlock.end() - 1);
    std::vector<BYTE> shortHeader(okBlock.begin(), okBlock.begin() + 39);
    std::vector<BYTE> bigHeader = okBlock;
    DWORD big = 4000;
    // biSize is overwritten with 4000, far past the 64-byte block.
    memcpy(bigHeader.data(), &big, 4);
    const Case cases[] = {
        {"rows one byte short", shortRows, 0},
        {"block shorter than a header", shortHeader, 0},
        {"negative height (top-down)", with([](Dib& d) { d.height = -2; }), 0},
        {"zero width", with([](Dib& d) { d.width = 0; }), 0},
        {"run-length compression", with([](Dib& d) { d.compression = BI_RLE8; }), 0},
        {"header size past the block", bigHeader, 0},
        {"header size below 40", with([](Dib& d) { d.headerSize = 12; }), 0},
        {"colour table count past the block", with([](Dib& d) {
             d.bits = 8;
             // A colour count this large makes the table run far past the block.
             d.clrUsed = 0x40000000;
         }),
         0},
        {"full 256-entry table missing", with([](Dib& d) { d.bits = 8; }), 0},
        {"masks missing", with([](Dib& d) {
             d.bits = 16;
             d.compression = BI_BITFIELDS;
             // Only 2 bytes follow the header, where the three 4-byte masks and the rows should
             // be.
             d.rows.resize(2);
         }),
         0},
        {"huge width times rows", with([](Dib& d) {
             d.width = 0x7FFFFFFF;
             // Width times height overflows 32 bits.
             d.height = 0x7FFFFFFF;
         }),
         0},
        {"rows start past the end", okBlock, okBlock.size() + 1},
        {"rows start too late", okBlock, 41},
    };
    for (const Case& c : cases) {
        CTbImage img;
        // The 1x1 picture at 300 dpi is a marker: each refusal must leave its width, pixel and
        // resolution unchanged.
        ASSERT_TRUE(img.CreateFilled(1, 1, 300.0, 0xCAFEBABE, FALSE));
        EXPECT_FALSE(img.LoadPackedDIB(c.block.data(), c.block.size(), TRUE, c.offBits)) << c.why;
        EXPECT_EQ(img.GetWidth(), 1) << c.why;
        EXPECT_EQ(PixelAt(img, 0, 0), 0xCAFEBABEu) << c.why;
        EXPECT_EQ(img.GetResolution(), 300.0) << c.why;
    }
    CTbImage img;
    EXPECT_FALSE(img.LoadPackedDIB(nullptr, 100, TRUE));
    // An offset of 40 puts the rows right after the header, where they lie. The "rows start too
    // late" case uses 41, so the 24 row bytes would end at 65, one past the 64-byte block.
    EXPECT_TRUE(img.LoadPackedDIB(okBlock.data(), okBlock.size(), TRUE, 40));  // an explicit row offset
}
