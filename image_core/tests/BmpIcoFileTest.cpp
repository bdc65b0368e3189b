// BmpIcoFileTest.cpp - the BMP reader over every bit depth and layout, the icon reader, and the malformed
// headers both must refuse.
#include <gtest/gtest.h>
#include "TbBmpFile.h"
#include "TbIcoFile.h"
#include "TbTestFiles.h"

namespace {

// Loads bytes as a BMP file; the image is empty on failure.
BOOL LoadBmp(const CTestDir& dir, const Bytes& bytes, CTbImage& image)
{
    // Every call overwrites the same t.bmp in the test directory, so the cases of one loop share a
    // single file and each load sees only the bytes just written.
    WriteBytes(dir.Path("t.bmp"), bytes);
    return CTbBmpFile()._LoadFile(dir.Path("t.bmp").c_str(), &image, 0);
}

// The index picks one entry of the icon directory; an index past the last entry fails, as the icon
// tests check with index 3 of three icons.
BOOL LoadIco(const CTestDir& dir, const Bytes& bytes, CTbImage& image, unsigned index)
{
    WriteBytes(dir.Path("t.ico"), bytes);
    return CTbIcoFile()._LoadFile(dir.Path("t.ico").c_str(), &image, index);
}

}  // namespace

TEST(BmpFile, EveryBitDepthDecodes)
{
    CTestDir dir;
    // Four entries, so the 4- and 8-bit cases can use indices 0 to 3. In the 8-bit case the bottom
    // row is 2, 0, 3 plus a pad byte and the top row is 1, 0, 2. So the top-left is index 1,
    // white; the next pixel is index 0, 0x102030; and the bottom-left is index 2, 0x0000FF, each
    // with alpha forced to 0xFF.
    const std::vector<uint32_t> table = {0x00102030, 0x00FFFFFF, 0x000000FF, 0x00FF0000};
    struct Case
    {
        const char* name;
        int bits;
        uint32_t compression;
        std::vector<uint32_t> table;         // colour table or masks
        Bytes rows;                          // 3 x 2 pixels, bottom row first, padded
        DWORD topLeft, topNext, bottomLeft;  // pixels (0, 0), (1, 0), (0, 1)
    } cases[] = {
        {"1", 1, BI_RGB, {0x00102030, 0x00FFFFFF}, {0x20, 0, 0, 0, 0x80, 0, 0, 0}, 0xFFFFFFFF, 0xFF102030, 0xFF102030},
        {"4", 4, BI_RGB, table, {0x20, 0x00, 0, 0, 0x10, 0x00, 0, 0}, 0xFFFFFFFF, 0xFF102030, 0xFF0000FF},
        {"8", 8, BI_RGB, table, {2, 0, 3, 0, 1, 0, 2, 0}, 0xFFFFFFFF, 0xFF102030, 0xFF0000FF},
        // 5-5-5: 0x7C00 red, 0x03E0 green, 0x001F blue.
        {"16",
         16,
         BI_RGB,
         {},
         {0x1F, 0, 0xE0, 3, 0, 0x7C, 0, 0, 0x00, 0x7C, 0xFF, 0x7F, 0, 0, 0, 0},
         0xFFF80000,
         0xFFF8F8F8,
         0xFF0000F8},
        // 5-6-5 bit fields.
        {"16-565",
         16,
         BI_BITFIELDS,
         {0xF800, 0x07E0, 0x001F},
         {0x1F, 0, 0xE0, 7, 0, 0xF8, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0, 0, 0, 0},
         0xFFF80000,
         0xFFF8FCF8,
         0xFF0000F8},
        // 5-5-5 given as bit fields: the masks decide, not a fixed 5-6-5.
        {"16-555",
         16,
         BI_BITFIELDS,
         {0x7C00, 0x03E0, 0x001F},
         {0x1F, 0, 0xE0, 3, 0, 0x7C, 0, 0, 0x00, 0x7C, 0xFF, 0x7F, 0, 0, 0, 0},
         0xFFF80000,
         0xFFF8F8F8,
         0xFF0000F8},
        {"24",
         24,
         BI_RGB,
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0},
         0xFF0C0B0A,
         0xFF0F0E0D,
         0xFF030201},
        // Alpha kept as stored when any pixel has some.
        {"32",
         32,
         BI_RGB,
         {},
         {1, 2, 3, 0, 4, 5, 6, 7, 7, 8, 9, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
         0x0D0C0B0A,
         0x11100F0E,
         0x00030201},
        // Masks other than the usual ones move the colours.
        {"32-fields",
         32,
         BI_BITFIELDS,
         {0x000000FF, 0x0000FF00, 0x00FF0000},
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0},
         0xFF0A0B0C,
         0xFF0D0E0F,
         0xFF010203},
    };
    for (const Case& c : cases) {
        CTbImage image;
        // Only paletted depths pass a colour count. For the bit-field cases the table holds the
        // three masks, and the count stays 0.
        uint32_t clrUsed = c.bits <= 8 ? (uint32_t)c.table.size() : 0;
        ASSERT_TRUE(LoadBmp(dir, MakeBmp(3, 2, c.bits, c.compression, c.table, c.rows, clrUsed), image)) << c.name;
        EXPECT_EQ(image.GetWidth(), 3) << c.name;
        EXPECT_EQ(image.GetHeight(), 2) << c.name;
        // In the 5-5-5 case the top-left word 0x7C00 has red 31, widened by a left shift of three
        // to 0xF8. The word 0x7FFF gives 0xF8F8F8, so the low bits stay zero rather than reaching
        // 0xFF. In the 5-6-5 case the six-bit green 63 gives 0xFC.
        EXPECT_EQ(PixelAt(image, 0, 0), c.topLeft) << c.name;
        // In the 32-fields case the masks swap red and blue, so the top-left bytes 10, 11, 12
        // become red 0x0A and blue 0x0C.
        EXPECT_EQ(PixelAt(image, 1, 0), c.topNext) << c.name;
        // The bottom-left checks that rows are stored bottom row first. In the 1-bit case the
        // first byte, 0x20, gives the bottom row 0, 0, 1, and 0x80 gives the top row 1, 0, 0.
        EXPECT_EQ(PixelAt(image, 0, 1), c.bottomLeft) << c.name;
        // GetResolution reports dots per inch: 2835 per metre times 0.0254 is about 72.01, yet it
        // reads back as exactly 72.0.
        EXPECT_DOUBLE_EQ(image.GetResolution(), 72.0) << c.name;  // 2835 pixels per metre
    }
}

TEST(BmpFile, ZeroAlphaIsOpaqueAndTopDownMatchesBottomUp)
{
    CTestDir dir;
    // All four alpha bytes are 0, unlike the 32-bit case above where some are set, so every pixel
    // reads as opaque.
    Bytes rows32 = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    CTbImage image;
    ASSERT_TRUE(LoadBmp(dir, MakeBmp(3, 1, 32, BI_RGB, {}, rows32), image));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF030201u);
    EXPECT_EQ(PixelAt(image, 2, 0), 0xFF090807u);

    // At 2 x 2 and 24 bits each row is six pixel bytes and two of padding. topDown holds the same
    // rows in reverse order and is given a negative height, so both must decode to the same image.
    Bytes bottomUp = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    Bytes topDown = {7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0};
    CTbImage a, b;
    // 11811 pixels per metre converts to 300 dots per inch.
    ASSERT_TRUE(LoadBmp(dir, MakeBmp(2, 2, 24, BI_RGB, {}, bottomUp, 0, 11811), a));
    ASSERT_TRUE(LoadBmp(dir, MakeBmp(2, -2, 24, BI_RGB, {}, topDown, 0, 11811), b));
    EXPECT_EQ(MaxChannelDiff(a, b), 0);
    EXPECT_EQ(PixelAt(a, 0, 0), 0xFF090807u);
    EXPECT_DOUBLE_EQ(a.GetResolution(), 300.0);
}

TEST(BmpFile, MalformedFilesFail)
{
    CTestDir dir;
    Bytes rows8 = {0, 1, 0, 0};
    // A valid 2 x 1 8-bit file with two colours. The cases patch it at the standard info-header
    // offsets: header size at 14, width at 18, height at 22 and colours-used at 46.
    Bytes good = MakeBmp(2, 1, 8, BI_RGB, {0x111111, 0x222222}, rows8, 2);
    // Returns a copy with v stored little-endian over the four bytes from at.
    auto patch32 = [](Bytes b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> (8 * i));
        return b;
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"rle8", MakeBmp(2, 1, 8, BI_RLE8, {0, 0}, rows8, 2)},
        {"huge width", patch32(good, 18, 0x40000000)},
        {"negative width", patch32(good, 18, 0xFFFFFFFE)},
        {"zero height", patch32(good, 22, 0)},
        {"huge height", patch32(good, 22, 0x7FFFFFFF)},
        {"short rows", Bytes(good.begin(), good.end() - 3)},
        {"header only", Bytes(good.begin(), good.begin() + 30)},
        {"table past the end", patch32(good, 46, 0x10000000)},
        {"header size past the end", patch32(good, 14, 5000)},
        {"small header", patch32(good, 14, 12)},
        {"2 bits", MakeBmp(2, 1, 2, BI_RGB, {0, 0, 0, 0}, rows8)},
        {"not BM", Bytes({'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"empty", Bytes()},
    };
    for (const Case& c : cases) {
        CTbImage image;
        // Starting from a 2 x 2 picture shows that a failed load also clears an image that held
        // pixels.
        MakePicture(image, 2, 2, false);
        EXPECT_FALSE(LoadBmp(dir, c.bytes, image)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
    CTbImage image;
    // The unpatched file loads, so each failure above comes from its patch or cut.
    EXPECT_TRUE(LoadBmp(dir, good, image));
}

TEST(BmpFile, IndicesPastTheTableAreBlackAndTheFileOffsetIsHonoured)
{
    CTestDir dir;
    // Two colours in the table, pixels 1 and 200.
    CTbImage image;
    // Index 1 reads the second table colour. Index 200 lies past the two-entry table and reads as
    // opaque black.
    ASSERT_TRUE(LoadBmp(dir, MakeBmp(2, 1, 8, BI_RGB, {0x00AABBCC, 0x00112233}, {1, 200, 0, 0}, 2), image));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF112233u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0xFF000000u);

    // A gap between the table and the rows: the header's pixel offset says where they are.
    Bytes b = MakeBmp(1, 1, 24, BI_RGB, {}, {0xEE, 0xEE, 0xEE, 0, 1, 2, 3, 0});
    // Byte 10 is the low byte of the file header's pixel-data offset. Pointing four bytes further
    // skips the 0xEE filler, so the single pixel reads 1, 2, 3 as blue, green, red.
    b[10] = 58;  // four bytes later
    ASSERT_TRUE(LoadBmp(dir, b, image));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF030201u);
    // An offset pointing into the header is not used.
    b[10] = 20;
    // An offset of 20 lies inside the headers, so the loader reads the bytes that directly follow
    // the headers, which hold the 0xEE filler.
    ASSERT_TRUE(LoadBmp(dir, b, image));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFFEEEEEEu);
}

TEST(BmpFile, RowStride)
{
    struct Case
    {
        int bits, width;
        size_t plain, padded;
    } cases[] = {{1, 9, 2, 4},   {4, 3, 2, 4},    {8, 5, 5, 8}, {16, 3, 6, 8},
                 {24, 3, 9, 12}, {32, 3, 12, 12}, {2, 8, 0, 0}};
    for (const Case& c : cases) {
        // Plain is the bits of one row rounded up to whole bytes; padded rounds that up to a
        // multiple of four. For example, 1 bit x 9 pixels is 9 bits, 2 bytes, padded to 4, and 8
        // bits x 5 pixels is 5 bytes, padded to 8. The 2-bit depth gives 0 both ways.
        EXPECT_EQ(CTbBmpFile::_RowStride(c.bits, c.width, FALSE), c.plain) << c.bits;
        EXPECT_EQ(CTbBmpFile::_RowStride(c.bits, c.width, TRUE), c.padded) << c.bits;
    }
}

TEST(IcoFile, PicksTheIconByIndexAndAppliesTheMask)
{
    CTestDir dir;
    std::vector<Bytes> icons;
    // Three icons of 2, 3 and 4 pixels square, each filled with alpha 0x80 and grey (n + 1) *
    // 0x10101. Icon 0 is 0x80010101, so the icon read back can be told by its size and colour.
    for (int n = 0; n < 3; n++) {
        int w = 2 + n;
        std::vector<uint32_t> px((size_t)w * w, 0x80000000u | (uint32_t)(n + 1) * 0x10101);
        std::vector<bool> mask((size_t)w * w, false);
        mask[0] = true;  // top-left transparent
        icons.push_back(MakeIconImage32(w, px, mask));
    }
    Bytes file = MakeIcoFile(icons);
    for (unsigned i = 0; i < 3; i++) {
        CTbImage image;
        ASSERT_TRUE(LoadIco(dir, file, image, i)) << i;
        EXPECT_EQ(image.GetWidth(), (int)(2 + i));
        EXPECT_EQ(image.GetHeight(), (int)(2 + i));
        // The mask zeroes only alpha; the colour bytes stay as stored.
        EXPECT_EQ(PixelAt(image, 0, 0), 0x00000000u | (i + 1) * 0x10101);  // masked: alpha 0
        EXPECT_EQ(PixelAt(image, 1, 1), 0x80000000u | (i + 1) * 0x10101);  // alpha kept
    }
    CTbImage image;
    // Index 3 is past the three icons, so the load fails and leaves the image empty.
    EXPECT_FALSE(LoadIco(dir, file, image, 3));
    EXPECT_TRUE(image.IsEmpty());

    // 32-bit pixels whose alpha bytes are all 0 are opaque, except where the mask is set.
    std::vector<uint32_t> px(4, 0x00336699);
    // Mask entry 3 lands on pixel (1, 1), the one the second assertion reads with alpha 0.
    std::vector<bool> mask = {false, false, false, true};
    ASSERT_TRUE(LoadIco(dir, MakeIcoFile({MakeIconImage32(2, px, mask)}), image, 0));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF336699u);
    EXPECT_EQ(PixelAt(image, 1, 1), 0x00336699u);
}

TEST(IcoFile, PalettedIconUsesTheFullTable)
{
    CTestDir dir;
    // A 4-bit 2x2 icon: header (height 4), 16 colours, 2 rows of 4 bytes, 2 mask rows of 4 bytes.
    Bytes img;
    PutLe32(img, 40);
    PutLe32(img, 2);
    // The height is twice the image height, because the colour rows and the mask rows are counted
    // together.
    PutLe32(img, 4);
    PutLe16(img, 1);
    PutLe16(img, 4);
    for (int i = 0; i < 6; i++) PutLe32(img, i == 4 ? 2 : 0);  // colours used 2: ignored for icons
    for (uint32_t i = 0; i < 16; i++) PutLe32(img, i * 0x111111);
    // At 4 bits two pixels share one byte, high nibble first, and each row is padded to four
    // bytes.
    img.insert(img.end(), {0xF1, 0, 0, 0, 0x23, 0, 0, 0});  // bottom row: 15, 1; top row: 2, 3
    // One bit per pixel, high bit first: 0x40 sets the second pixel of the bottom row, which is
    // (1, 1) once the rows are flipped.
    img.insert(img.end(), {0x40, 0, 0, 0, 0x00, 0, 0, 0});  // bottom row, right pixel masked
    CTbImage image;
    ASSERT_TRUE(LoadIco(dir, MakeIcoFile({img}), image, 0));
    // Indices 2, 3 and 15 lie past the colours-used count of 2, yet they read from the 16-entry
    // table. The top row 2, 3 gives 0x222222 and 0x333333, and bottom-left index 15 gives white.
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF222222u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0xFF333333u);
    EXPECT_EQ(PixelAt(image, 0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(image, 1, 1), 0x00111111u);
}

TEST(IcoFile, MalformedFilesFail)
{
    CTestDir dir;
    Bytes icon = MakeIconImage32(2, std::vector<uint32_t>(4, 0xFF000000), std::vector<bool>(4, false));
    // The cases patch this file at the standard icon offsets: the reserved word at 0, the image
    // count at 4, the first entry's data size at 14 and data offset at 18, and the image itself
    // from 22.
    Bytes good = MakeIcoFile({icon});
    auto patch = [](Bytes b, size_t at, std::initializer_list<uint8_t> v) {
        std::copy(v.begin(), v.end(), b.begin() + at);
        return b;
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cursor", MakeIcoFile({icon}, 2)},
        {"reserved", patch(good, 0, {1})},
        {"no icons", patch(good, 4, {0, 0})},
        {"count past the directory", patch(good, 4, {50, 0})},
        {"offset past the end", patch(good, 18, {0xFF, 0xFF, 0, 0})},
        {"size past the end", patch(good, 14, {0xFF, 0xFF, 0, 0})},
        {"mask missing", Bytes(good.begin(), good.end() - 4)},
        {"huge width", patch(good, 22 + 4, {0, 0, 0, 0x40})},
        {"png inside", patch(good, 22, {0x89, 'P', 'N', 'G'})},
        {"empty", Bytes()},
    };
    for (const Case& c : cases) {
        CTbImage image;
        Bytes bytes = c.bytes;
        // Cutting four bytes removes one of the two 4-byte mask rows of the 2 x 2 icon. Lowering
        // the directory's size by 4 as well means only the missing mask can cause the failure.
        if (std::string(c.name) == "mask missing")  // keep the directory's size in step with the data
            bytes = patch(bytes, 14, {(uint8_t)(icon.size() - 4)});
        EXPECT_FALSE(LoadIco(dir, bytes, image, 0)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
    CTbImage image;
    EXPECT_TRUE(LoadIco(dir, good, image, 0));
    // Saving through the icon class is refused, even for an image just loaded from a valid icon
    // file.
    EXPECT_FALSE(CTbIcoFile()._SaveFile(dir.Path("x.ico").c_str(), &image, 0));
}
