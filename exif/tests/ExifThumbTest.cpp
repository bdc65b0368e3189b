// ExifThumbTest.cpp - thumbnails: the in-memory JPEG codec, the record made when a block is read (decoded,
// copied or kept raw) and the bytes made from it when a block is written, the original stream kept while
// the pixels are unchanged.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include "TbImage.h"
#include "TbJpegFile.h"
#include "TestContainer.h"
#include <gtest/gtest.h>

using namespace Tembra;

namespace {

// An RGB test picture, top row first: red ramps across, green ramps down, and blue is (x + y) × 4,
// wrapping at 256 through the BYTE cast.
Bytes Gradient(DWORD width, DWORD height)
{
    Bytes rgb((size_t)width * height * 3);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            BYTE* p = &rgb[((size_t)y * width + x) * 3];
            p[0] = (BYTE)(x * 255 / width);
            p[1] = (BYTE)(y * 255 / height);
            p[2] = (BYTE)((x + y) * 4);
        }
    return rgb;
}

// IFD1 items as a block reader has them, then the record _ParseThumb makes of `data`.
struct CThumb
{
    CExifItemList items;
    // Stores one SHORT in MM order in IFD1, so values above 65535 would be cut short.
    void Add(WORD tag, DWORD value)
    {
        BYTE b[2];
        CExifUtil::SetShort(b, ExifOrderMM, (WORD)value);
        CExifItem* item = new CExifItem;
        item->Set(ExifIfd1, tag, 0, ExifTypeShort, 1, b, ExifOrderMM);
        items.Add(item);
    }
    // _ParseThumb appends the record to the items, so the last item is the record. Null is
    // returned if parsing is refused.
    CExifItem* Parse(const Bytes& data)
    {
        CTestContainer container;
        if (!container._ParseThumb(items, data.data(), (DWORD)data.size(), ExifOrderMM)) return nullptr;
        return items.back();
    }
};

// Record header fields are II even when the block's items are MM.
DWORD Field32(const CExifItem* record, int at)
{
    return CExifUtil::GetLong(record->GetValue() + at, ExifOrderII);
}

}  // namespace

TEST(ExifThumb, EncoderMeasuresThenFillsABufferOfExactlyThatLength)
{
    CTbJpegFile codec;
    Bytes rgb = Gradient(40, 30);
    // A null buffer measures the stream and returns the length a full encode needs.
    long measured = codec.EncodeJpegToMem(nullptr, 0, rgb.data(), 40, 30, 0, 75);
    ASSERT_GT(measured, 100);
    Bytes exact((size_t)measured);
    EXPECT_EQ(measured, codec.EncodeJpegToMem(exact.data(), (DWORD)measured, rgb.data(), 40, 30, 0, 75));
    EXPECT_EQ(0xFF, exact[0]);
    EXPECT_EQ(0xD8, exact[1]);
    EXPECT_EQ(0xFF, exact[(size_t)measured - 2]);
    EXPECT_EQ(0xD9, exact[(size_t)measured - 1]);
    EXPECT_NE(0xE0, exact[3]);  // no JFIF header unless asked for
    Bytes again((size_t)measured);
    codec.EncodeJpegToMem(again.data(), (DWORD)measured, rgb.data(), 40, 30, 0, 75);
    EXPECT_EQ(exact, again);  // deterministic: the builder encodes twice

    Bytes shortBuffer((size_t)measured - 1);
    // A buffer one byte short gives -1, as does a tiny one. Zero width, null pixels or a zero
    // buffer size give 0.
    EXPECT_EQ(-1, codec.EncodeJpegToMem(shortBuffer.data(), (DWORD)measured - 1, rgb.data(), 40, 30, 0, 75));
    Bytes tiny(16);
    EXPECT_EQ(-1, codec.EncodeJpegToMem(tiny.data(), 16, rgb.data(), 40, 30, 0, 75));
    EXPECT_EQ(0, codec.EncodeJpegToMem(nullptr, 0, rgb.data(), 0, 30, 0, 75));
    EXPECT_EQ(0, codec.EncodeJpegToMem(nullptr, 0, nullptr, 40, 30, 0, 75));
    EXPECT_EQ(0, codec.EncodeJpegToMem(exact.data(), 0, rgb.data(), 40, 30, 0, 75));
    long jfif = codec.EncodeJpegToMem(nullptr, 0, rgb.data(), 40, 30, 1, 75);
    // The JFIF flag adds an APP0 segment, whose 16-byte body plus its two marker bytes make 18.
    EXPECT_EQ(measured + 18, jfif);
}

TEST(ExifThumb, DecoderReadsColourGreyAndDamagedStreamsSafely)
{
    CTbJpegFile codec;
    Bytes rgb = Gradient(24, 16);
    Bytes jpeg(4096);
    // The buffer is cut down to the length the encoder returns.
    jpeg.resize((size_t)codec.EncodeJpegToMem(jpeg.data(), 4096, rgb.data(), 24, 16, 1, 95));
    CTbImage image;
    ASSERT_EQ(1, codec.DecodeJpegFromMem(image, jpeg.data(), (DWORD)jpeg.size()));
    EXPECT_EQ(24, image.GetWidth());
    EXPECT_EQ(16, image.GetHeight());
    EXPECT_EQ(72.0, image.GetResolution());
    Bytes back(24 * 16 * 3);
    image.GetBGR24(back.data(), 1, 0, 1);
    int worst = 0;
    // The largest per-byte difference, with a tolerance for lossy coding at quality 95.
    for (size_t i = 0; i < back.size(); ++i) worst = std::max(worst, std::abs((int)back[i] - (int)rgb[i]));
    EXPECT_LT(worst, 40);  // top row first, channels in place

    // A one-component picture decodes to four bytes per pixel, with equal channels and alpha 255.
    Bytes grey = FxPicture(8, 8, 1);
    ASSERT_EQ(1, codec.DecodeJpegFromMem(image, grey.data(), (DWORD)grey.size()));
    const BYTE* px = image.GetBits();
    for (int i = 0; i < 64; ++i, px += 4) {
        ASSERT_EQ(px[0], px[1]);
        ASSERT_EQ(px[1], px[2]);
        ASSERT_EQ(255, px[3]);
    }

    // Cut anywhere, the stream ends (as a finished picture or a failure), never waits for more data.
    for (size_t cut = 1; cut < jpeg.size(); cut += 7) {
        int result = codec.DecodeJpegFromMem(image, jpeg.data(), (DWORD)cut);
        EXPECT_TRUE(result == 0 || (image.GetWidth() == 24 && image.GetHeight() == 16));
    }
    // Raw RGB bytes are not a JPEG stream: the call gives 0 and empties the image.
    EXPECT_EQ(0, codec.DecodeJpegFromMem(image, rgb.data(), (DWORD)rgb.size()));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(0, codec.DecodeJpegFromMem(image, nullptr, 10));

    // A stream that claims a picture larger than a thumbnail is not decoded.
    Bytes big = jpeg;
    // In the FFC0 segment, i + 2 and i + 3 hold the length, i + 4 the precision and i + 5 the high
    // byte of the height.
    for (size_t i = 2; i + 8 < big.size(); ++i)
        if (big[i] == 0xFF && big[i + 1] == 0xC0) {
            big[i + 5] = 0x10;  // height 4096 + ...
            break;
        }
    EXPECT_EQ(0, codec.DecodeJpegFromMem(image, big.data(), (DWORD)big.size()));
}

TEST(ExifThumb, RecordsAreMadeByCompressionAndPixelLayout)
{
    CTbJpegFile codec;
    Bytes rgb = Gradient(20, 10);
    Bytes jpeg(4096);
    jpeg.resize((size_t)codec.EncodeJpegToMem(jpeg.data(), 4096, rgb.data(), 20, 10, 0, 90));

    {  // JPEG: the stream's own size, whatever IFD1 says
        CThumb t;
        t.Add(0x0103, 6);
        t.Add(0x0106, 6);
        // IFD1 claims 160 × 120, but the record takes 20 × 10 from the stream itself.
        t.Add(0x0100, 160);
        t.Add(0x0101, 120);
        CExifItem* record = t.Parse(jpeg);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(ExifIfdThumbnail, record->GetIFD());
        EXPECT_EQ(1, record->GetTag());
        // A decoded JPEG gives format 3, with compression (6) as a SHORT at 4 and photometric (6)
        // at 6.
        EXPECT_EQ(3u, Field32(record, 0));
        EXPECT_EQ(6u, CExifUtil::GetShort(record->GetValue() + 4, ExifOrderII));
        EXPECT_EQ(6u, CExifUtil::GetShort(record->GetValue() + 6, ExifOrderII));
        EXPECT_EQ(20u, Field32(record, 8));
        EXPECT_EQ(10u, Field32(record, 12));
        CExif set;
        set.AddItem(*record);
        CTbImage image;
        ASSERT_EQ(1, set.GetThumbnail(image));
        EXPECT_EQ(20, image.GetWidth());
    }
    // 36 bytes is exactly one 4 × 3 RGB strip.
    Bytes pixels(4 * 3 * 3, 9);
    // Only an RGB strip whose pixels fit becomes format 1. YCbCr, too few bytes for 4 × 4 (48
    // needed), or a missing width all leave a raw record of format 0.
    struct
    {
        const char* name;
        DWORD photometric, width, height;
        Bytes data;
        DWORD format;
    } cases[] = {
        {"RGB strip", 2, 4, 3, pixels, 1},
        {"YCbCr strip", 6, 4, 3, pixels, 0},
        {"RGB strip too short", 2, 4, 4, pixels, 0},
        {"no size", 2, 0, 3, pixels, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CThumb t;
        t.Add(0x0103, 1);
        t.Add(0x0106, c.photometric);
        if (c.width) t.Add(0x0100, c.width);
        t.Add(0x0101, c.height);
        CExifItem* record = t.Parse(c.data);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(c.format, Field32(record, 0));
        // A format 1 record holds the header plus width × height × 3 bytes. A raw one keeps all
        // the data.
        EXPECT_EQ(c.format == 1 ? 16 + 36u : 16 + c.data.size(), record->GetSize());
        EXPECT_EQ(c.format == 1 ? c.width : 0u, Field32(record, 8));
        EXPECT_EQ(c.photometric, CExifUtil::GetShort(record->GetValue() + 6, ExifOrderII));
        CExif set;
        set.AddItem(*record);
        CTbImage image;
        // Only format 1 records can be turned into an image.
        EXPECT_EQ(c.format == 1 ? 1 : 0, set.GetThumbnail(image));
    }
}

TEST(ExifThumb, WritingKeepsTheOriginalStreamUntilThePixelsChange)
{
    Bytes jpeg = FxPicture(32, 24);
    CThumb t;
    t.Add(0x0103, 6);
    CExifItem* record = t.Parse(jpeg);
    ASSERT_NE(nullptr, record);
    // A null buffer measures. For a record just read from a JPEG, the length is that of the
    // original stream.
    DWORD length = CTestContainer::_CreateThumbnail(nullptr, 0, record);
    EXPECT_EQ(jpeg.size(), length);
    Bytes out(length);
    // A buffer one byte short gives 0.
    EXPECT_EQ(0u, CTestContainer::_CreateThumbnail(out.data(), length - 1, record));
    ASSERT_EQ(length, CTestContainer::_CreateThumbnail(out.data(), length, record));
    // Unchanged pixels write back the original stream byte for byte.
    EXPECT_EQ(jpeg, out);

    // A copy of the record carries the stream too; changed pixels are encoded anew at quality 75.
    CExifItem copy = *record;
    EXPECT_EQ(jpeg.size(), CTestContainer::_CreateThumbnail(nullptr, 0, &copy));
    // Flipping one bit of a pixel byte (past the 16-byte header) makes the stream be encoded anew.
    copy.GetData()[16 + 5] ^= 0x40;
    DWORD encoded = CTestContainer::_CreateThumbnail(nullptr, 0, &copy);
    ASSERT_GT(encoded, 0u);
    Bytes fresh(encoded);
    ASSERT_EQ(encoded, CTestContainer::_CreateThumbnail(fresh.data(), encoded, &copy));
    EXPECT_NE(jpeg, fresh);
    CTbImage image;
    EXPECT_EQ(1, CTbJpegFile().DecodeJpegFromMem(image, fresh.data(), encoded));
    EXPECT_EQ(32, image.GetWidth());

    // A record of plain pixels (as the editor makes one) is encoded; a raw record gives its bytes back.
    Bytes plain(16 + 8 * 8 * 3, 100);
    // A format 3 record of 8 × 8 pixels, all 100, is encoded to a JPEG longer than 100 bytes.
    CExifUtil::SetLong(plain.data(), ExifOrderII, 3);
    CExifUtil::SetLong(plain.data() + 8, ExifOrderII, 8);
    CExifUtil::SetLong(plain.data() + 12, ExifOrderII, 8);
    CExifItem made;
    made.Set(ExifIfdThumbnail, 1, 0, ExifTypeUndefined, (DWORD)plain.size(), plain.data(), ExifOrderII);
    EXPECT_GT(CTestContainer::_CreateThumbnail(nullptr, 0, &made), 100u);
    // A zero format field makes a raw record, whose five bytes after the header are returned as
    // they are.
    Bytes raw(16 + 5, 0);
    raw[16] = 'r';
    made.Set(ExifIfdThumbnail, 1, 0, ExifTypeUndefined, (DWORD)raw.size(), raw.data(), ExifOrderII);
    EXPECT_EQ(5u, CTestContainer::_CreateThumbnail(nullptr, 0, &made));
    Bytes small(5);
    // A buffer of exactly that length receives the raw bytes.
    EXPECT_EQ(5u, CTestContainer::_CreateThumbnail(small.data(), 5, &made));
    EXPECT_EQ('r', small[0]);
}
