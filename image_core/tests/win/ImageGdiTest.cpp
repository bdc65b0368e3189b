// ImageGdiTest.cpp - CTbImage with GDI and the clipboard: import from bitmap handles, drawing onto a device
// context from either storage, and paste of DIBs and bitmaps (including blocks that lie about their size).
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "../ImageTestUtil.h"
#include "TbGdi.h"

using tbtest::Make;

namespace {

// A 32-bit top-down DIB section selected into a memory DC, to draw on and read back.
class Canvas
{
public:
    Canvas(int w, int h) : m_w(w)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_bmp.Reset(::CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, (void**)&m_bits, nullptr, 0));
        m_dc.Select(m_bmp);
        std::memset(m_bits, 0x11, (size_t)w * h * 4);
    }
    HDC Dc() const { return m_dc; }
    DWORD Rgb(int x, int y) const
    {
        ::GdiFlush();
        return m_bits[(size_t)y * m_w + x] & 0xFFFFFF;
    }

private:
    int m_w;
    CTbGdiObj<HBITMAP> m_bmp;  // outlives the context it is selected into
    CTbMemoryDC m_dc{nullptr};
    DWORD* m_bits = nullptr;
};

// A hidden window to own the clipboard while a test puts data on it.
class ClipboardOwner
{
public:
    ClipboardOwner()
        : m_wnd(::CreateWindowExA(0, "STATIC", "clipboard test", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~ClipboardOwner() { ::DestroyWindow(m_wnd); }
    HWND Get() const { return m_wnd; }
    // Replaces the clipboard's contents with one format (handle given to the system), or nothing.
    bool Put(UINT format, HANDLE data) const
    {
        if (!::OpenClipboard(m_wnd)) return false;
        ::EmptyClipboard();
        bool ok = !data || ::SetClipboardData(format, data) != nullptr;
        ::CloseClipboard();
        return ok;
    }

private:
    HWND m_wnd;
};

HGLOBAL GlobalCopy(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

// A packed 1-row DIB of the given bit count with the given row bytes.
std::vector<BYTE> PackedDib(int width, int bits, std::vector<BYTE> row, LONG height = 1)
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = (WORD)bits;
    std::vector<BYTE> b(sizeof(h) + row.size());
    memcpy(b.data(), &h, sizeof(h));
    memcpy(b.data() + sizeof(h), row.data(), row.size());
    return b;
}

// Window classes of the MFC kind only need GetSafeHwnd for the paste overload.
struct FakeWnd
{
    HWND hwnd;
    HWND GetSafeHwnd() const { return hwnd; }
};

}  // namespace

TEST(ImageGdi, LoadBitmapCopiesPixelsAndMakesThemOpaque)
{
    // Source: a 3 x 2 top-down DIB section with alpha 0.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 3;
    bi.bmiHeader.biHeight = -2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, (void**)&bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    const DWORD px[6] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};  // top row first
    memcpy(bits, px, sizeof(px));

    CTbImage img;
    ASSERT_TRUE(img.Create(1, 1, 300.0, nullptr, FALSE));
    img.SetOpacity(20);
    ASSERT_TRUE(img.LoadBitmap(bmp));
    EXPECT_TRUE(img.IsDIB());  // always DIB storage
    EXPECT_EQ(img.GetResolution(), 72.0);
    EXPECT_EQ(img.GetOpacity(), 100);
    ASSERT_EQ(img.GetWidth(), 3);
    ASSERT_EQ(img.GetHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(img, x, y), 0xFF000000 | px[y * 3 + x]) << x << "," << y;
    ::DeleteObject(bmp);

    // A monochrome device-dependent bitmap: 1 bits are white.
    const WORD mono[1] = {0x00A0};  // 1 0 1 0 ... (word-aligned rows)
    HBITMAP ddb = ::CreateBitmap(4, 1, 1, 1, mono);
    ASSERT_TRUE(img.LoadBitmap(ddb));
    EXPECT_EQ(PixelAt(img, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(img, 1, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(img, 2, 0), 0xFFFFFFFFu);
    ::DeleteObject(ddb);

    EXPECT_FALSE(img.LoadBitmap(nullptr));
    EXPECT_EQ(img.GetWidth(), 4);
}

TEST(ImageGdi, DrawFromEitherStorage)
{
    for (BOOL dib : {TRUE, FALSE}) {
        CTbImage img;
        Make(img, 3, 2, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF000001, 0xFF000002, 0xFF000003}, dib);
        Canvas canvas(6, 4);
        EXPECT_TRUE(img.Draw(canvas.Dc(), 1, 1, SRCCOPY));
        EXPECT_EQ(canvas.Rgb(0, 0), 0x111111u);
        EXPECT_EQ(canvas.Rgb(1, 1), 0x0000FFu) << "dib " << dib;
        EXPECT_EQ(canvas.Rgb(3, 1), 0xFF0000u);
        EXPECT_EQ(canvas.Rgb(2, 2), 0x000002u);
        EXPECT_EQ(canvas.Rgb(4, 1), 0x111111u);

        // A region: source (1, 0) at (0, 3), 2 x 1.
        EXPECT_TRUE(img.Draw(canvas.Dc(), 0, 3, 2, 1, 1, 0, SRCCOPY));
        EXPECT_EQ(canvas.Rgb(0, 3), 0x00FF00u) << "dib " << dib;
        EXPECT_EQ(canvas.Rgb(1, 3), 0xFF0000u) << "dib " << dib;

        // A region scaled 1:1 lands as with Draw: rows count from the top in both storages.
        Canvas part(2, 1);
        EXPECT_TRUE(img.StretchDraw(part.Dc(), 0, 0, 2, 1, 1, 0, 2, 1, SRCCOPY));
        EXPECT_EQ(part.Rgb(0, 0), 0x00FF00u) << "dib " << dib;
        EXPECT_EQ(part.Rgb(1, 0), 0xFF0000u) << "dib " << dib;

        // A one-colour image stretched to twice its size stays that colour.
        CTbImage solid;
        ASSERT_TRUE(solid.CreateFilled(2, 2, 72.0, 0xFF336699, dib));
        Canvas big(4, 4);
        EXPECT_TRUE(solid.StretchDraw(big.Dc(), 0, 0, 4, 4, 0, 0, 2, 2, SRCCOPY));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(big.Rgb(x, y), 0x336699u) << x << "," << y << " dib " << dib;
    }
    CTbImage empty;
    Canvas canvas(2, 2);
    EXPECT_FALSE(empty.Draw(canvas.Dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(empty.StretchDraw(canvas.Dc(), 0, 0, 2, 2, 0, 0, 1, 1, SRCCOPY));
}

TEST(ImageGdi, PasteTakesDibsAndBitmapsAndRefusesTheRest)
{
    ClipboardOwner owner;
    ASSERT_NE(owner.Get(), nullptr);
    std::vector<BYTE> dib24 = PackedDib(1, 24, {0x30, 0x20, 0x10, 0});
    std::vector<BYTE> dib32zero = PackedDib(2, 32, {1, 2, 3, 0, 4, 5, 6, 0});
    std::vector<BYTE> dib32alpha = PackedDib(1, 32, {1, 2, 3, 0x40});
    std::vector<BYTE> liar = PackedDib(1, 24, {1, 2, 3, 0}, 1000);  // claims 1000 rows

    struct Case
    {
        const char* why;
        UINT format;
        std::vector<BYTE> dib;
        BOOL ok;
        DWORD expect;
    };
    const Case cases[] = {
        {"24-bit DIB", CF_DIB, dib24, TRUE, 0xFF102030},
        {"32-bit DIB with all alpha 0 is opaque", CF_DIB, dib32zero, TRUE, 0xFF030201},
        {"32-bit DIB with alpha is made opaque too", CF_DIB, dib32alpha, TRUE, 0xFF030201},
        {"a DIB whose rows are not in the block", CF_DIB, liar, FALSE, 0},
        {"nothing on the clipboard", 0, {}, FALSE, 0},
        {"text only", CF_TEXT, {'h', 'i', 0}, FALSE, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(owner.Put(c.format, c.dib.empty() ? nullptr : GlobalCopy(c.dib))) << c.why;
        CTbImage img;
        ASSERT_TRUE(img.CreateFilled(5, 5, 96.0, 0xCAFEBABE, FALSE));
        EXPECT_EQ(img.PasteFromClipboard(owner.Get()), c.ok) << c.why;
        if (c.ok) {
            EXPECT_TRUE(img.IsDIB()) << c.why;
            EXPECT_EQ(PixelAt(img, 0, 0), c.expect) << c.why;
        } else {
            EXPECT_EQ(img.GetWidth(), 5) << c.why;
            EXPECT_EQ(PixelAt(img, 4, 4), 0xCAFEBABEu) << c.why;
        }
    }

    // A DIB offered by delayed rendering that its owner never renders: the offer alone is no picture.
    {
        ASSERT_TRUE(::OpenClipboard(owner.Get()));
        ::EmptyClipboard();
        ::SetClipboardData(CF_DIB, nullptr);
        ::CloseClipboard();
        CTbImage img;
        ASSERT_TRUE(img.CreateFilled(5, 5, 96.0, 0xCAFEBABE, FALSE));
        EXPECT_FALSE(img.PasteFromClipboard(owner.Get()));
        EXPECT_EQ(img.GetWidth(), 5);
        EXPECT_EQ(PixelAt(img, 4, 4), 0xCAFEBABEu);
    }

    // A bitmap handle, through the overload for window classes.
    const WORD mono[1] = {0x0040};  // first byte 0x40: 0 1 0 0
    ASSERT_TRUE(owner.Put(CF_BITMAP, ::CreateBitmap(4, 1, 1, 1, mono)));
    CTbImage img;
    FakeWnd wnd{owner.Get()};
    ASSERT_TRUE(img.PasteFromClipboard(&wnd));
    ASSERT_EQ(img.GetWidth(), 4);
    EXPECT_EQ(PixelAt(img, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(img, 1, 0), 0xFFFFFFFFu);
    owner.Put(0, nullptr);
}
