// ImageTest.cpp - CTbImage as an object: creation and its failures, release, storage mode, pixel access,
// resolution, exchange, copying and the attribute setters.
#include <gtest/gtest.h>
#include <climits>
#include <vector>
#include "TbImage.h"
#include "TbTestFiles.h"

namespace {

// The attributes Create and Free reset, set away from their defaults.
void Decorate(CTbImage& img)
{
    // Each value differs from the default that ExpectDefaultAttributes checks, so a reset is
    // visible on every attribute.
    img.SetOpacity(50);
    img.SetBlendMode(2);
    img.SetColorKey(0x10203040, 0x50607080, 30);
    img.SetBkColor(0xFF123456);
}

// Defaults of a fresh, freed or newly created image: opacity 100, blend mode 1, a colour key from
// 0 to 0xFFFFFFFF at opacity 100, and background 0.
void ExpectDefaultAttributes(const CTbImage& img)
{
    stuTbColorKey key;
    img.GetColorKey(&key);
    EXPECT_EQ(img.GetOpacity(), 100);
    EXPECT_EQ(img.GetBlendMode(), 1);
    EXPECT_EQ(key.low, 0u);
    EXPECT_EQ(key.high, 0xFFFFFFFFu);
    EXPECT_EQ(key.opacity, 100u);
    EXPECT_EQ(img.GetBkColor(), 0u);
}

}  // namespace

// A default-constructed image is empty, yet it already reports DIB storage, so the storage mode
// exists before any pixels do.
TEST(Image, DefaultStateIsEmptyDibAt72Dpi)
{
    CTbImage img;
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_EQ(img.GetWidth(), 0);
    EXPECT_EQ(img.GetHeight(), 0);
    EXPECT_EQ(img.GetResolution(), 72.0);
    EXPECT_TRUE(img.IsDIB());
    EXPECT_EQ(img.GetBits(), nullptr);
    EXPECT_EQ(img.GetBitmapInfo(), nullptr);
    EXPECT_EQ(img.GetBitmap(), nullptr);
    ExpectDefaultAttributes(img);
}

TEST(Image, CreateOnePixelSetsHeaderAndClip)
{
    // Both storage kinds must produce the same header and clip rectangle.
    for (BOOL dib : {TRUE, FALSE}) {
        CTbImage img;
        ASSERT_TRUE(img.Create(1, 1, 72.0, nullptr, dib));
        EXPECT_EQ(img.IsDIB(), dib);
        EXPECT_EQ(PixelAt(img, 0, 0), 0u);
        RECT rc = img.GetClipRect();
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.right, 1);
        EXPECT_EQ(rc.bottom, 1);
        const BITMAPINFOHEADER* h = img.GetBitmapInfo();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->biSize, 40u);
        EXPECT_EQ(h->biWidth, 1);
        EXPECT_EQ(h->biHeight, 1);
        EXPECT_EQ(h->biPlanes, 1);
        EXPECT_EQ(h->biBitCount, 32);
        EXPECT_EQ(h->biCompression, (DWORD)BI_RGB);
        // 72 dpi divided by 0.0254 metres per inch gives 2834.6 pixels per metre, stored as 2834.
        EXPECT_EQ(h->biXPelsPerMeter, 2834);
        EXPECT_EQ(h->biYPelsPerMeter, 2834);
        // One 32-bit pixel takes 4 bytes.
        EXPECT_EQ(img.GetBitsSize(), 4u);
    }
}

TEST(Image, CreateCopiesPixelsInStorageOrderAndResetsAttributes)
{
    // With width 3, the first three values form the bottom stored row.
    const DWORD px[6] = {1, 2, 3, 4, 5, 6};  // bottom row first
    CTbImage img;
    ASSERT_TRUE(img.CreateFilled(4, 4, 96.0, 0xFFFFFFFF, TRUE));
    Decorate(img);
    // A second Create on a filled image replaces size, storage, resolution and pixels, and resets
    // every attribute that Decorate set.
    ASSERT_TRUE(img.Create(3, 2, 300.0, px, FALSE));
    ExpectDefaultAttributes(img);
    EXPECT_EQ(img.GetResolution(), 300.0);
    // 300 / 0.0254 = 11811.02, so the header holds 11811.
    EXPECT_EQ(img.GetBitmapInfo()->biXPelsPerMeter, 11811);
    // PixelAt counts rows from the top, so the first stored value is at x 0, row 1 of 2, and the
    // last stored value is at x 2, row 0.
    EXPECT_EQ(PixelAt(img, 0, 1), 1u);  // bottom-left
    EXPECT_EQ(PixelAt(img, 2, 0), 6u);  // top-right
    EXPECT_FALSE(img.IsDIB());
}

TEST(Image, FailedCreationLeavesImageUntouched)
{
    struct Case
    {
        int w, h;
        double dpi;
        const char* why;
    };
    // 65536 x 65536 is 2^32 pixels; 32768 x 16384 is 2^29 pixels of 4 bytes, which makes 2^31
    // bytes.
    const Case cases[] = {
        {0, 5, 72.0, "zero width"},
        {5, -5, 72.0, "negative height"},
        {5, 5, 0.0, "zero dpi"},
        {5, 5, -1.0, "negative dpi"},
        {65536, 65536, 72.0, "2^32 pixels overflow 32 bits"},
        {INT_MAX, INT_MAX, 72.0, "largest ints"},
        {32768, 16384, 72.0, "exactly 2^31 bytes, one past the cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CTbImage img;
        ASSERT_TRUE(img.CreateFilled(2, 3, 150.0, 0xAABBCCDD, FALSE));
        Decorate(img);
        img.SetClipRect(1, 1, 1, 1);
        // Kept to show that no failed call freed or moved the buffer.
        const BYTE* bits = img.GetBits();
        // Every creation function must refuse the same bad input, and each refusal must leave the
        // earlier pixels, attributes and clip rectangle as they were.
        EXPECT_FALSE(img.Create(c.w, c.h, c.dpi, nullptr, TRUE));
        EXPECT_FALSE(img.CreateFilled(c.w, c.h, c.dpi, 0, TRUE));
        EXPECT_FALSE(img.CreateEmpty(c.w, c.h, c.dpi, TRUE));
        EXPECT_FALSE(img.CreateReusing(c.w, c.h, c.dpi, TRUE));
        // A same-size CreateReusing could keep the buffer, so it gets a dpi that is always bad:
        // the case's own dpi when that is zero or negative, otherwise -1.0.
        EXPECT_FALSE(img.CreateReusing(2, 3, c.dpi <= 0 ? c.dpi : -1.0, FALSE));  // same size, bad dpi
        EXPECT_EQ(img.GetBits(), bits);
        EXPECT_EQ(img.GetWidth(), 2);
        EXPECT_EQ(img.GetHeight(), 3);
        EXPECT_EQ(img.GetResolution(), 150.0);
        EXPECT_FALSE(img.IsDIB());
        EXPECT_EQ(img.GetOpacity(), 50);
        EXPECT_EQ(img.GetBlendMode(), 2);
        EXPECT_EQ(img.GetBkColor(), 0xFF123456u);
        EXPECT_EQ(img.GetClipRect().left, 1);
        // SetClipRect(1, 1, 1, 1) takes x, y, width and height, so right is 1 + 1 = 2.
        EXPECT_EQ(img.GetClipRect().right, 2);
        EXPECT_EQ(PixelAt(img, 1, 2), 0xAABBCCDDu);
    }
}

TEST(Image, CreateReusingKeepsABufferOfTheSameSizeAndStorage)
{
    struct Case
    {
        int w, h;
        BOOL dib;
        bool reused;
        const char* why;
    };
    // Only an exact match of width, height and storage keeps the buffer; 2 x 3 has the same 6
    // pixels as 3 x 2, yet it gets a new buffer.
    const Case cases[] = {
        {3, 2, FALSE, true, "same size and storage"},
        {2, 3, FALSE, false, "same pixel count, other shape"},
        {3, 2, TRUE, false, "other storage"},
        {4, 2, FALSE, false, "other size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CTbImage img;
        ASSERT_TRUE(img.CreateFilled(3, 2, 72.0, 0xFF102030, FALSE));
        Decorate(img);
        img.SetClipRect(1, 1, 1, 1);
        const BYTE* bits = img.GetBits();
        ASSERT_TRUE(img.CreateReusing(c.w, c.h, 300.0, c.dib));
        // Pixels are checked only on reuse, because the test sets no expectation for the contents
        // of a new buffer.
        EXPECT_EQ(img.GetBits() == bits, c.reused);
        if (c.reused) {
            EXPECT_EQ(PixelAt(img, 2, 1), 0xFF102030u);  // the pixels stay
        }
        EXPECT_EQ(img.GetWidth(), c.w);
        EXPECT_EQ(img.GetHeight(), c.h);
        EXPECT_EQ(img.IsDIB(), c.dib);
        EXPECT_EQ(img.GetResolution(), 300.0);
        EXPECT_EQ(img.GetBitmapInfo()->biXPelsPerMeter, 11811);
        // Even a reused buffer resets the clip rectangle to the whole new image and resets all
        // attributes.
        EXPECT_EQ(img.GetClipRect().right, c.w);
        EXPECT_EQ(img.GetClipRect().bottom, c.h);
        ExpectDefaultAttributes(img);
    }
    CTbImage empty;
    // An empty image has nothing to reuse, so CreateReusing allocates.
    ASSERT_TRUE(empty.CreateReusing(2, 2, 72.0, FALSE));
    EXPECT_FALSE(empty.IsEmpty());
}

TEST(Image, FreeKeepsStorageModeOnly)
{
    CTbImage img;
    ASSERT_TRUE(img.CreateFilled(3, 3, 300.0, 0xFF000000, FALSE));
    Decorate(img);
    img.Free();
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_EQ(img.GetWidth(), 0);
    EXPECT_EQ(img.GetResolution(), 72.0);
    // Free keeps the freed image's storage mode (heap here) while it resets resolution to 72 and
    // every attribute.
    EXPECT_FALSE(img.IsDIB());
    ExpectDefaultAttributes(img);
    img.Free();  // twice is harmless
    // After a Free, Create's dib argument still decides the mode.
    ASSERT_TRUE(img.Create(2, 2, 72.0, nullptr, TRUE));
    EXPECT_TRUE(img.IsDIB());
}

TEST(Image, SetDibMovesPixelsBetweenStorageKinds)
{
    CTbImage img;
    // On an empty image, SetDIB succeeds and changes only the mode flag.
    EXPECT_TRUE(img.SetDIB(FALSE));  // empty: only the mode
    EXPECT_FALSE(img.IsDIB());
    ASSERT_TRUE(img.CreateFilled(5, 4, 72.0, 0x11223344, FALSE));
    // A distinct corner pixel shows that rows are neither flipped nor shifted when pixels move
    // between storage kinds.
    img.SetPixelRaw(4, 0, 0x55667788);
    // TRUE appears twice to check that asking for the current mode again keeps the pixels.
    for (BOOL dib : {TRUE, TRUE, FALSE}) {
        EXPECT_TRUE(img.SetDIB(dib));
        EXPECT_EQ(img.IsDIB(), dib);
        EXPECT_EQ(PixelAt(img, 4, 0), 0x55667788u);
        EXPECT_EQ(PixelAt(img, 0, 3), 0x11223344u);
    }
    EXPECT_EQ(img.GetBitmap(), nullptr);  // heap storage has no bitmap
}

TEST(Image, SetPixelRawCountsRowsFromTheTop)
{
    CTbImage img;
    EXPECT_FALSE(img.SetPixelRaw(0, 0, 1));  // empty
    ASSERT_TRUE(img.Create(3, 2, 72.0, nullptr, FALSE));
    EXPECT_TRUE(img.SetPixelRaw(0, 0, 0xCAFE));
    const DWORD* p = (const DWORD*)img.GetBits();
    // y counts from the top while storage runs bottom-up, so (0, 0) of a 3 x 2 image lands at
    // index (2 - 1) * 3 = 3.
    EXPECT_EQ(p[(2 - 1) * 3], 0xCAFEu);  // first pixel of the last stored row
    const int outside[][2] = {{3, 0}, {0, 2}, {-1, 0}, {0, -1}};
    for (auto& o : outside) EXPECT_FALSE(img.SetPixelRaw(o[0], o[1], 7));
    // None of the refused coordinates wrote into the six stored pixels.
    for (int i = 0; i < 6; ++i) EXPECT_NE(p[i], 7u);
}

TEST(Image, SetResolutionReturnsOldAndUpdatesHeader)
{
    CTbImage img;
    // An empty image still holds a resolution, so the setter returns the default 72.
    EXPECT_EQ(img.SetResolution(300.0), 72.0);
    ASSERT_TRUE(img.Create(1, 1, 96.0, nullptr, FALSE));
    // 96 / 0.0254 = 3779.5, stored as 3779: the fraction is dropped, not rounded.
    EXPECT_EQ(img.GetBitmapInfo()->biXPelsPerMeter, 3779);
    EXPECT_EQ(img.SetResolution(300.0), 96.0);
    EXPECT_EQ(img.GetBitmapInfo()->biXPelsPerMeter, 11811);
    EXPECT_EQ(img.GetBitmapInfo()->biYPelsPerMeter, 11811);
    img.SetResolution(-5.0);  // stored without a range test
    EXPECT_EQ(img.GetResolution(), -5.0);
}

TEST(Image, FillAndSetChannel)
{
    CTbImage img;
    // On an empty image both calls do nothing.
    img.Fill(1);  // empty: nothing
    img.SetChannel(0, 1);
    ASSERT_TRUE(img.CreateFilled(2, 2, 72.0, 0x11223344, FALSE));
    struct Case
    {
        int channel;
        BYTE value;
        DWORD expect;
    };
    // Channel 0 is the top byte of the pixel value and channel 3 the lowest; channels 4 and -1
    // leave every pixel as filled.
    const Case cases[] = {
        {0, 0xAA, 0xAA223344}, {1, 0xBB, 0x11BB3344}, {2, 0xCC, 0x1122CC44},
        {3, 0xDD, 0x112233DD}, {4, 0x00, 0x11223344}, {-1, 0x00, 0x11223344},
    };
    for (const Case& c : cases) {
        // Refilling before each case keeps one case's channel from carrying into the next.
        img.Fill(0x11223344);
        img.SetChannel(c.channel, c.value);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(PixelAt(img, x, y), c.expect) << "channel " << c.channel;
    }
}

TEST(Image, SwapExchangesEverything)
{
    CTbImage a, b;
    ASSERT_TRUE(a.CreateFilled(3, 2, 300.0, 0xFF0000FF, TRUE));
    ASSERT_TRUE(b.CreateFilled(1, 4, 96.0, 0xFFFF0000, FALSE));
    Decorate(a);
    // Clip rectangle and attributes differ between a and b, so each can be seen to travel with the
    // swap.
    b.SetClipRect(0, 1, 1, 2);
    const BYTE* bitsA = a.GetBits();
    HBITMAP bmpA = a.GetBitmap();
    // Swap exchanges the buffer and bitmap handle themselves, together with size, storage mode,
    // resolution, header, clip rectangle and attributes.
    a.Swap(b);
    EXPECT_EQ(b.GetBits(), bitsA);
    EXPECT_EQ(b.GetBitmap(), bmpA);
    EXPECT_TRUE(b.IsDIB());
    EXPECT_FALSE(a.IsDIB());
    EXPECT_EQ(a.GetWidth(), 1);
    EXPECT_EQ(a.GetHeight(), 4);
    EXPECT_EQ(a.GetResolution(), 96.0);
    EXPECT_EQ(a.GetBitmapInfo()->biHeight, 4);
    EXPECT_EQ(a.GetClipRect().top, 1);
    EXPECT_EQ(b.GetOpacity(), 50);
    EXPECT_EQ(b.GetBitmapInfo()->biXPelsPerMeter, 11811);
    ExpectDefaultAttributes(a);
    // Swapping with itself must leave size and pixels unchanged.
    a.Swap(a);
    EXPECT_EQ(a.GetWidth(), 1);
    EXPECT_EQ(PixelAt(a, 0, 3), 0xFFFF0000u);
}

TEST(Image, CopyAndAssignmentDuplicatePixelsAndAttributes)
{
    CTbImage src;
    ASSERT_TRUE(src.CreateFilled(3, 2, 150.0, 0x80402010, FALSE));
    Decorate(src);
    src.SetClipRect(1, 0, 2, 2);
    CTbImage copy(src);
    // The copy owns a separate buffer holding the same pixels, and it carries the same mode,
    // resolution, attributes and clip rectangle.
    EXPECT_NE(copy.GetBits(), src.GetBits());
    EXPECT_FALSE(copy.IsDIB());
    EXPECT_EQ(copy.GetResolution(), 150.0);
    EXPECT_EQ(PixelAt(copy, 2, 1), 0x80402010u);
    EXPECT_EQ(copy.GetBlendMode(), 2);
    EXPECT_EQ(copy.GetOpacity(), 50);
    EXPECT_EQ(copy.GetBkColor(), 0xFF123456u);
    EXPECT_EQ(copy.GetClipRect().left, 1);

    CTbImage target;
    ASSERT_TRUE(target.CreateFilled(1, 1, 72.0, 0, TRUE));
    // Assigning from a heap image turns the DIB target into a heap image of the source's size.
    target = src;
    EXPECT_FALSE(target.IsDIB());
    EXPECT_EQ(target.GetWidth(), 3);
    target = target;  // self-assignment keeps the pixels
    EXPECT_EQ(PixelAt(target, 0, 0), 0x80402010u);

    CTbImage empty, heap;
    ASSERT_TRUE(heap.Create(2, 2, 72.0, nullptr, FALSE));
    // Assigning from an empty image empties the target but leaves it in heap storage, even though
    // the default-constructed source reports DIB.
    heap = empty;
    EXPECT_TRUE(heap.IsEmpty());
    EXPECT_FALSE(heap.IsDIB());
}

TEST(Image, ClipRectIsCutToTheImage)
{
    CTbImage img;
    ASSERT_TRUE(img.Create(100, 100, 72.0, nullptr, FALSE));
    struct Case
    {
        int x, y, w, h;
        BOOL ok;
        RECT expect;
    };
    // SetClipRect cuts x, y, width and height to the image and refuses a rectangle with nothing
    // left, keeping the previous one; -10 + 5 gives right -5, and INT_MIN + INT_MAX gives right
    // -1, both left of the image.
    const Case cases[] = {
        {-10, -10, 20, 20, TRUE, {0, 0, 10, 10}},
        {-10, -10, 5, 5, FALSE, {0, 0, 10, 10}},  // refused, old rectangle stays
        {90, 95, 50, 50, TRUE, {90, 95, 100, 100}},
        {100, 0, 5, 5, FALSE, {90, 95, 100, 100}},
        {0, 0, INT_MAX, INT_MAX, TRUE, {0, 0, 100, 100}},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, FALSE, {0, 0, 100, 100}},
        {5, 5, 0, 10, FALSE, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(img.SetClipRect(c.x, c.y, c.w, c.h), c.ok) << c.x << "," << c.y << "," << c.w << "," << c.h;
        RECT rc = img.GetClipRect();
        EXPECT_EQ(rc.left, c.expect.left);
        EXPECT_EQ(rc.top, c.expect.top);
        EXPECT_EQ(rc.right, c.expect.right);
        EXPECT_EQ(rc.bottom, c.expect.bottom);
    }
    // The RECT overload takes edges, not a size: left -3 is cut to 0 and right 500 to 100.
    EXPECT_TRUE(img.SetClipRect(RECT{-3, 20, 500, 30}));
    EXPECT_EQ(img.GetClipRect().left, 0);
    EXPECT_EQ(img.GetClipRect().right, 100);
    // Equal left and right give zero width, so the call fails and the previous top of 20 stays.
    EXPECT_FALSE(img.SetClipRect(RECT{50, 50, 50, 60}));
    EXPECT_EQ(img.GetClipRect().top, 20);
}

TEST(Image, AttributeSetters)
{
    CTbImage img;
    // Each setter returns the previous value; opacity is capped at 100 when stored.
    EXPECT_EQ(img.SetOpacity(150), 100);
    EXPECT_EQ(img.SetOpacity(40), 100);  // 150 was stored as 100
    EXPECT_EQ(img.GetOpacity(), 40);
    // Blend modes 0 to 2 are kept as given; any other value is stored as 0.
    const int modes[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 0}, {-1, 0}};
    for (auto& m : modes) {
        img.SetBlendMode(m[0]);
        EXPECT_EQ(img.GetBlendMode(), m[1]) << m[0];
    }
    // The loop ended by setting -1, which was stored as 0, so 0 is returned.
    EXPECT_EQ(img.SetBlendMode(1), 0);
    EXPECT_EQ(img.SetBkColor(0x12345678), 0u);
    EXPECT_EQ(img.SetBkColor(0), 0x12345678u);
}
