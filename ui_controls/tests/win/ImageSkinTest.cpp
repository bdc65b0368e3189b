// ImageSkinTest.cpp - the control library's image drawing: size modes into images and onto device contexts,
// nine-part skins, blended drawing, icons and clipboard export, checked at chosen pixels of small flat-colour
// pictures.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "TbGdi.h"
#include "TbImage.h"
#include "TbTestFiles.h"

namespace {

const DWORD A = 0xFFFF0000, B = 0xFF00FF00, C = 0xFF0000FF, D = 0xFFFFFF00, Z = 0xFF808080;

// An image from rows of pixels given top-down.
CTbImage Picture(int w, int h, std::vector<DWORD> topDown)
{
    CTbImage img;
    img.Create(w, h, 72.0, nullptr, TRUE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixelRaw(x, y, topDown[(size_t)y * w + x]);
    return img;
}

CTbImage Filled(int w, int h, DWORD colour)
{
    CTbImage img;
    img.CreateFilled(w, h, 72.0, colour, TRUE);
    return img;
}

// A device context showing `img` (its DIB section selected), for the GDI drawing calls.
struct ImageDC
{
    explicit ImageDC(CTbImage& img) : mem(nullptr, img.GetBitmap()), dc(mem) {}
    CTbMemoryDC mem;
    HDC dc;
};

}  // namespace

// Every combination of size modes draws a 2 x 2 source (A B / C D) into a 6 x 4 grey image.
TEST(ImageSkin, DrawImageSizeModes)
{
    struct Probe
    {
        int x, y;
        DWORD colour;
    };
    struct Case
    {
        int h, v;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {1, 1, {{0, 0, A}, {1, 1, D}, {2, 0, Z}, {0, 2, Z}}},
        {3, 3, {{2, 0, A}, {3, 1, D}, {5, 3, D}, {4, 2, A}}},
        {3, 1, {{2, 0, A}, {5, 1, D}, {0, 2, Z}}},
        {1, 3, {{0, 2, A}, {1, 3, D}, {2, 0, Z}}},
        {2, 2, {{0, 0, A}, {5, 0, B}, {0, 3, C}, {5, 3, D}}},
        {2, 1, {{0, 1, C}, {5, 1, D}, {0, 2, Z}}},
        {1, 2, {{1, 0, B}, {1, 3, D}, {2, 3, Z}}},
        {2, 3, {{5, 0, B}, {5, 2, B}, {0, 3, C}}},
        {3, 2, {{2, 3, C}, {3, 0, B}, {5, 3, D}}},
        {0, 1, {{0, 0, Z}, {5, 3, Z}}},
        {1, 4, {{0, 0, Z}}},
    };
    const CTbImage src = Picture(2, 2, {A, B, C, D});
    const RECT srcRect = {0, 0, 2, 2}, dst = {0, 0, 6, 4};
    for (const Case& c : cases) {
        CTbImage img = Filled(6, 4, Z);
        img.DrawImage(&dst, &src, &srcRect, 0, 0, c.h, c.v);
        for (const Probe& p : c.probes)
            EXPECT_EQ(PixelAt(img, p.x, p.y), p.colour) << "modes " << c.h << "," << c.v << " at " << p.x << "," << p.y;
    }
}

TEST(ImageSkin, TilingOffsetsClipAndCompose)
{
    // A negative offset is a phase: -1 on a 10-pixel tile starts every row with source column 9.
    std::vector<DWORD> row(10);
    for (int x = 0; x < 10; ++x) row[x] = 0xFF000000u | (DWORD)x;
    const CTbImage strip = Picture(10, 1, row);
    CTbImage img = Filled(25, 2, Z);
    const RECT dst = {0, 0, 25, 2}, src = {0, 0, 10, 1};
    img.DrawImage(&dst, &strip, &src, -1, 0, 3, 3);
    EXPECT_EQ(PixelAt(img, 0, 0), 0xFF000009u);
    EXPECT_EQ(PixelAt(img, 1, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(img, 0, 1), 0xFF000009u);
    EXPECT_EQ(PixelAt(img, 24, 1), 0xFF000003u);

    // Keep/keep ignores the destination size and is cut only by the clip rectangle.
    CTbImage big = Filled(4, 4, A);
    CTbImage target = Filled(8, 8, Z);
    target.SetClipRect(0, 0, 3, 8);
    const RECT small = {0, 0, 1, 1}, all = {0, 0, 4, 4};
    target.DrawImage(&small, &big, &all, 0, 0, 1, 1);
    EXPECT_EQ(PixelAt(target, 2, 3), A);
    EXPECT_EQ(PixelAt(target, 3, 0), Z);

    // A source at opacity 0 writes nothing; a transparent value leaves a transparent destination as it is.
    CTbImage faded = Filled(2, 2, A);
    faded.SetOpacity(0);
    CTbImage clear = Filled(4, 4, 0x00000000);
    const RECT four = {0, 0, 4, 4}, two = {0, 0, 2, 2};
    clear.DrawImage(&four, &faded, &two, 0, 0, 3, 3);
    EXPECT_EQ(PixelAt(clear, 1, 1), 0x00000000u);
    const CTbImage glass = Filled(2, 2, 0x00FF0000);
    clear.DrawImage(&four, &glass, &two, 0, 0, 3, 3);
    EXPECT_EQ(PixelAt(clear, 3, 3), 0x00000000u);

    // Half opacity blends a tiled source onto an opaque destination.
    CTbImage half = Filled(2, 2, 0xFFFFFFFF);
    half.SetOpacity(50);
    CTbImage black = Filled(4, 4, 0xFF000000);
    black.DrawImage(&four, &half, &two, 0, 0, 3, 3);
    EXPECT_EQ(PixelAt(black, 2, 2), 0xFF808080u);
}

TEST(ImageSkin, CopiesStoreWithoutBlending)
{
    const CTbImage src = Picture(2, 2, {0x80FF0000, B, C, D});
    CTbImage img = Filled(4, 4, Z);
    img.CopyImage(1, 1, &src, 0, 0, 3, 3, 0x12345678, FALSE);
    EXPECT_EQ(PixelAt(img, 1, 1), 0x80FF0000u);  // stored as it is, alpha included
    EXPECT_EQ(PixelAt(img, 2, 2), D);
    EXPECT_EQ(PixelAt(img, 3, 3), 0x12345678u);  // outside the source: the outside colour
    EXPECT_EQ(PixelAt(img, 0, 0), Z);

    CTbImage wide = Filled(4, 1, Z);
    wide.StretchCopyImage(0, 0, 4, 1, &src, 0, 0, 2, 1, 0, 0, FALSE);
    EXPECT_EQ(PixelAt(wide, 0, 0), 0x80FF0000u);
    EXPECT_EQ(PixelAt(wide, 3, 0), B);
}

// Tiling down onto a device context: sh 10 with phase 3 into 25 rows draws rows 3..9, one whole tile,
// then rows 0..7.
TEST(ImageSkin, DrawToDCTilesWithPhase)
{
    std::vector<DWORD> rows(10);
    for (int y = 0; y < 10; ++y) rows[y] = 0xFF000000u | (DWORD)(y * 10);
    const CTbImage tile = Picture(1, 10, rows);
    CTbImage canvas = Filled(2, 25, Z);
    {
        ImageDC dc(canvas);
        const RECT dst = {0, 0, 2, 25}, src = {0, 0, 1, 10};
        tile.DrawToDC(dc.dc, &dst, &src, 0, 3, 1, 3);
        GdiFlush();
    }
    const int expected[][2] = {{0, 3}, {6, 9}, {7, 0}, {16, 9}, {17, 0}, {24, 7}};
    for (const auto& e : expected) EXPECT_EQ(PixelAt(canvas, 0, e[0]) & 0xFFFFFF, (DWORD)(e[1] * 10)) << "row " << e[0];
    EXPECT_EQ(PixelAt(canvas, 1, 0) & 0xFFFFFF, Z & 0xFFFFFF);  // keep across: one tile wide
}

// A 6 x 6 skin of nine flat 2 x 2 cells, drawn at several sizes.
TEST(ImageSkin, DrawSkinNineParts)
{
    const DWORD k[9] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005,
                        0xFF000006, 0xFF000007, 0xFF000008, 0xFF000009};
    std::vector<DWORD> px(36);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) px[(size_t)y * 6 + x] = k[(y / 2) * 3 + x / 2];
    const CTbImage skin = Picture(6, 6, px);
    const int sizes[6] = {2, 2, 2, 2, 2, 2};
    const int stretch[6] = {2, 2, 2, 2, 2, 2}, tile[6] = {3, 3, 3, 3, 3, 3};

    struct Probe
    {
        int x, y, cell;
    };
    struct Case
    {
        int w, h;
        const int* modes;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {10,
         8,
         stretch,
         {{0, 0, 0}, {5, 0, 1}, {9, 1, 2}, {0, 4, 3}, {5, 4, 4}, {9, 4, 5}, {0, 7, 6}, {5, 7, 7}, {9, 7, 8}}},
        {9, 9, tile, {{4, 4, 4}, {8, 8, 8}, {3, 0, 1}, {0, 6, 3}}},
        {4, 4, stretch, {{1, 1, 0}, {2, 1, 2}, {1, 2, 6}, {3, 3, 8}}},
        // Narrower than the two outer columns: no middle column, the right one drawn over the left.
        {3, 6, stretch, {{0, 0, 0}, {1, 0, 2}, {2, 0, 2}, {0, 3, 3}, {2, 5, 8}}},
    };
    for (const Case& c : cases) {
        CTbImage canvas = Filled(12, 12, Z);
        {
            ImageDC dc(canvas);
            const RECT dst = {1, 1, 1 + c.w, 1 + c.h};
            skin.DrawSkin(dc.dc, &dst, 0, 0, sizes, c.modes);
            GdiFlush();
        }
        for (const Probe& p : c.probes)
            EXPECT_EQ(PixelAt(canvas, 1 + p.x, 1 + p.y) & 0xFFFFFF, k[p.cell] & 0xFFFFFF)
                << c.w << "x" << c.h << " at " << p.x << "," << p.y;
        EXPECT_EQ(PixelAt(canvas, 1 + c.w, 1) & 0xFFFFFF, Z & 0xFFFFFF);  // nothing beyond the destination
    }
}

TEST(ImageSkin, DrawBlendedComposesOverWhatIsShown)
{
    CTbImage canvas = Filled(8, 8, 0xFF0000FF);
    CTbImage red = Filled(4, 4, 0x80FF0000);
    {
        ImageDC dc(canvas);
        EXPECT_TRUE(red.DrawBlended(dc.dc, 2, 2, 0, 0, 4, 4, 0, FALSE));
        EXPECT_TRUE(red.DrawBlended(dc.dc, 0, 0, 0, 0, 2, 2, 0, TRUE));  // another size, grey
        const CTbImage white = Filled(2, 2, 0xFFFFFFFF);
        EXPECT_TRUE(red.DrawBlended(dc.dc, 6, 6, 0, 0, 2, 2, 0, FALSE, &white));  // over a given background
        EXPECT_FALSE(red.DrawBlended(dc.dc, 0, 0, 0, 0, 0, 2, 0, FALSE));
        GdiFlush();
    }
    EXPECT_EQ(PixelAt(canvas, 3, 3) & 0xFFFFFF, 0x80007Fu);  // half red over blue
    EXPECT_EQ(PixelAt(canvas, 6, 6) & 0xFFFFFF, 0xFF7F7Fu);  // half red over white
    EXPECT_EQ(PixelAt(canvas, 0, 0) & 0xFFFFFF, 0x2626A5u);  // red turned grey (76), then half over blue
    EXPECT_EQ(PixelAt(canvas, 7, 0) & 0xFFFFFF, 0x0000FFu);  // untouched
}

TEST(ImageSkin, LoadIconMakesTheShapeOpaque)
{
    // 16 x 16: left half opaque red, right half transparent (mask bits 1).
    BYTE maskBits[16 * 2];
    for (int y = 0; y < 16; ++y) maskBits[y * 2] = 0x00, maskBits[y * 2 + 1] = 0xFF;
    const CTbGdiObj<HBITMAP> mask(CreateBitmap(16, 16, 1, 1, maskBits));
    HDC screen = GetDC(nullptr);
    const CTbGdiObj<HBITMAP> colour(CreateCompatibleBitmap(screen, 16, 16));
    ReleaseDC(nullptr, screen);
    {
        CTbMemoryDC mem(nullptr, colour);
        RECT left = {0, 0, 8, 16}, right = {8, 0, 16, 16};
        const CTbGdiObj<HBRUSH> redBrush(CreateSolidBrush(RGB(255, 0, 0)));
        FillRect(mem, &left, redBrush);
        FillRect(mem, &right, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
    ICONINFO ii = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&ii);
    ASSERT_TRUE(icon);

    CTbImage img;
    ASSERT_TRUE(img.LoadIcon(icon));
    DestroyIcon(icon);
    EXPECT_EQ(img.GetWidth(), 16);
    EXPECT_EQ(PixelAt(img, 2, 5), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(img, 12, 5) >> 24, 0u);
    EXPECT_FALSE(img.LoadIcon(nullptr));
}

TEST(ImageSkin, CopyToClipboardPlacesADib)
{
    const CTbImage img = Picture(2, 2, {A, B, C, D});
    ASSERT_TRUE(img.CopyToClipboard(nullptr));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_DIB);
    ASSERT_TRUE(data);
    EXPECT_EQ(GlobalSize(data), 56u);
    const BYTE* p = (const BYTE*)GlobalLock(data);
    const BITMAPINFOHEADER* bih = (const BITMAPINFOHEADER*)p;
    EXPECT_EQ(bih->biWidth, 2);
    EXPECT_EQ(bih->biBitCount, 32);
    EXPECT_EQ(((const DWORD*)(p + 40))[0], C);  // bottom row first
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_FALSE(CTbImage().CopyToClipboard(nullptr));
}
