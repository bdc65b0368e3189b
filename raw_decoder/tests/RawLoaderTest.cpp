// RawLoaderTest.cpp - known samples through every loader family of this build come back exactly: Canon CRW
// (with and without low bits), PowerShot 600, 10-bit packed rows, DNG rows and lossless-JPEG tiles, Nikon
// Huffman and packed data; and the content probes.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <random>
#include "RawTestFixtures.h"

using namespace camraw;
using namespace rawtest;

namespace {

// Builds a deterministic w x h test raster for a seed. Most samples follow a diagonal ramp plus
// noise, for example r = 1, c = 2 gives 300 + 59 + (0..39). About one sample in 23 is swapped for
// a random value below max, so the decoders also see large jumps.
std::vector<uint16_t> smooth_raster(int w, int h, int max, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint16_t> v((size_t)w * h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            // Before clipping the ramp spans 300..738, so only rasters with a max of 739 or less
            // ever use the max - 1 clamp on the next lines.
            int x = 300 + (r * 37 + c * 11) % 400 + (int)(rng() % 40);
            if (rng() % 23 == 0) x = (int)(rng() % (unsigned)max);
            v[(size_t)r * w + c] = (uint16_t)(x < max ? x : max - 1);
        }
    return v;
}

// Checks, for each image pixel, only the channel its CFA colour names against the raster sample at
// (r + top, c + left). raw_w is the raster row length and defaults to w. It reports and stops at
// the first mismatch.
bool raster_matches(const std::vector<uint16_t>& raster, int w, int h, int top = 0, int left = 0, int raw_w = 0)
{
    if (!raw_w) raw_w = w;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            // The image is addressed with raw.work_width, while the raster uses raw_w, so an image
            // narrower than the raw rows still lines up.
            const int got = raw.work_image[r * raw.work_width + c][filter_color(r, c)];
            const int want = raster[(size_t)(r + top) * raw_w + c + left];
            if (got != want) {
                ADD_FAILURE() << "at " << r << "," << c << ": " << got << " != " << want;
                return false;
            }
        }
    return true;
}

}  // namespace

TEST(RawCanonLoaderTest, CrwRoundTripWithAndWithoutLowBits)
{
    for (bool lowbits : {false, true}) {
        const int w = 24, h = 12;  // the last band holds 4 rows of data
        // A max of 4096 or 1024 gives 12-bit or 10-bit samples, which matches the white levels
        // 4095 and 1023 expected below.
        const std::vector<uint16_t> raster = smooth_raster(w, h, lowbits ? 4096 : 1024, 7);
        TempFile file(CrwFile(raster, w, h, lowbits, "Canon PowerShot Test"));
        RawSession s(file.Path());
        ASSERT_TRUE(s.Load()) << lowbits;
        EXPECT_EQ(raw.raw_loader, Loader::canon_compressed);
        EXPECT_EQ(raw.white_level, lowbits ? 4095 : 1023);
        EXPECT_TRUE(raster_matches(raster, w, h)) << "low bits " << lowbits;
        // Every decoded sample is stored once, so the count equals the pixel count.
        EXPECT_EQ(raw.samples_stored, w * h);
    }
}

TEST(RawCanonLoaderTest, CrwWidth2672AddsTwoBelow512)
{
    const int w = 2672, h = 8;
    std::vector<uint16_t> raster = smooth_raster(w, h, 4096, 3);
    // The values i x 8 for i < 64 run from 0 to 504. That puts every seventh of the first 448
    // samples below 512.
    for (int i = 0; i < 64; i++) raster[i * 7] = (uint16_t)(i * 8);  // some samples below 512
    Bytes file = CrwFile(raster, w, h, true, "Canon PowerShot Test");
    FileInput f(file);
    // Raw and image sizes are equal and both margins are zero, so every decoded sample lands in
    // the image.
    PrepareState(w, h, w, h, 0, 0, 0x94949494);
    // The table set is selected before the loader is called directly, because this test skips the
    // session that would otherwise prepare it.
    canon_select_crw_tables(0);
    canon_compressed_load_raw();
    bool all = true;
    for (int i = 0; i < w * h && all; i++) {
        // Below 512 the loader returns the sample plus 2, for example 8 reads back as 10; 600
        // reads back unchanged.
        const int expected = raster[i] < 512 ? raster[i] + 2 : raster[i];
        all = raw.work_image[i][filter_color(i / w, i % w)] == expected;
        EXPECT_TRUE(all) << i;
    }
}

TEST(RawCanonLoaderTest, CrwMarginsGoToTheBlackLevel)
{
    const int w = 16, h = 8;
    std::vector<uint16_t> raster(w * h, 600);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < 4; c++) raster[r * w + c] = (uint16_t)(40 + r);
    FileInput f(CrwFile(raster, w, h, false, "X"));
    // Image 12 x 6 at top 2, left 4, so the four left columns of rows 2..7 are the margin.
    PrepareState(w, h, w - 4, h - 2, 2, 4, 0x94949494);
    canon_select_crw_tables(0);
    canon_compressed_load_raw();
    // Those columns hold 40 + r. Rows 2..7 sum to 267 per column, and 4 x 267 / 24 = 44 after
    // integer division of 44.5.
    EXPECT_EQ(raw.black_level, (4 * (42 + 43 + 44 + 45 + 46 + 47)) / (4 * 6));
    // Image pixel (0, 0) is raw (2, 4), which holds 600, so the black level is not subtracted from
    // it.
    EXPECT_EQ(raw.work_image[0][filter_color(0, 0)], 600);
}

TEST(RawCanonLoaderTest, Packed10RowsAndMarginBlack)
{
    const int raw_w = 24, w = 16, h = 3;
    std::vector<uint16_t> raster(raw_w * h);
    // Modulo 1024 keeps every value within 10 bits.
    for (int i = 0; i < raw_w * h; i++) raster[i] = (uint16_t)((i * 37) % 1024);
    ByteSink file(true);
    for (int r = 0; r < h; r++) {
        BitWriter bw;
        for (int c = 0; c < 24; c++) bw.Put(c < raw_w ? raster[r * raw_w + c] : 0, 10);
        Bytes row = bw.Data();
        for (size_t i = 0; i + 1 < row.size(); i += 2) std::swap(row[i], row[i + 1]);  // bytes swapped in pairs
        // Only raw_w x 10 / 8 = 30 bytes per row are written, exactly the 24 packed samples.
        file.PutBytes(row.data(), raw_w * 10 / 8);
    }
    FileInput f(file.Data());
    // Columns 16..23 lie outside the 16-wide image, so they form the margin averaged into the
    // black level below.
    PrepareState(raw_w, h, w, h, 0, 0, 0x1E4E1E4E, 4);
    canon_packed10_load_raw();
    EXPECT_TRUE(raster_matches(raster, w, h, 0, 0, raw_w));
    i64 margin = 0;
    for (int r = 0; r < h; r++)
        for (int c = w; c < raw_w; c++) margin += raster[r * raw_w + c];
    EXPECT_EQ(raw.black_level, margin / ((raw_w - w) * h));
    EXPECT_EQ(raw.white_level, 1023);
    // A raw width that ends inside a 10-byte group (21 x 10 / 8 = 26 bytes) stays inside the row buffers.
    FileInput g(Bytes(26 * 3, 0x5A));
    PrepareState(21, 3, 21, 3, 0, 0, 0x1E4E1E4E, 4);
    canon_packed10_load_raw();
    // All 63 samples are stored, even though the third row's last group is cut short.
    EXPECT_EQ(raw.samples_stored, 21 * 3);
}

TEST(RawCanonLoaderTest, PowerShot600InterlacedRowsAndFixedBalance)
{
    // Even rows hold 1000, odd rows 1010, the margin columns 100. Nothing falls into the band the automatic
    // balance accepts (150..1500 after the gains), so the balance of temperature 1311 stays.
    auto pack = [](const std::vector<int>& s) {
        // Each group of 8 samples becomes 10 bytes. Bytes 0 and 2..8 hold the high 8 bits. Byte 1
        // holds the low 2 bits of samples 0..3, and byte 9 holds those of samples 7..4 in reverse
        // order. For example, 1010 gives a high byte of 252 and low bits 2.
        Bytes row;
        for (size_t g = 0; g < s.size(); g += 8) {
            const int* p = &s[g];
            row.push_back((u8)(p[0] >> 2));
            row.push_back((u8)((p[0] & 3) << 6 | (p[1] & 3) << 4 | (p[2] & 3) << 2 | (p[3] & 3)));
            row.push_back((u8)(p[1] >> 2)), row.push_back((u8)(p[2] >> 2)), row.push_back((u8)(p[3] >> 2));
            row.push_back((u8)(p[4] >> 2)), row.push_back((u8)(p[5] >> 2)), row.push_back((u8)(p[6] >> 2));
            row.push_back((u8)(p[7] >> 2));
            row.push_back((u8)((p[7] & 3) << 6 | (p[6] & 3) << 4 | (p[5] & 3) << 2 | (p[4] & 3)));
        }
        return row;
    };
    Bytes file;
    for (int read = 0; read < 613; read++) {
        // The file lists 307 even rows followed by 306 odd rows, which together make the 613 rows.
        const bool even = read < 307;  // rows 0, 2, ... 612 come first
        std::vector<int> s(896, 100);
        // 896 samples make 112 groups per row. Columns 854..895 keep 100 and act as the margin.
        for (int c = 0; c < 854; c++) s[c] = even ? 1000 : 1010;
        const Bytes row = pack(s);
        file.insert(file.end(), row.begin(), row.end());
    }
    FileInput f(file);
    PrepareState(854, 613, 854, 613, 0, 0, 0xE1E4E1E4, 4);
    canon600_interlaced_load_raw();
    // The expected black is the margin level less 4.
    const int black = 100 - 4;
    static const int gain[8] = {1141, 1145, 1128, 1109, 1178, 1149, 1128, 1109};
    for (int r : {0, 1, 2, 3, 611, 612})
        for (int c : {0, 1}) {
            // Gain is picked by row modulo 4 and column parity. For (0, 0): (1000 - 96) x 1141 >>
            // 9 = 1031464 >> 9 = 2014.
            const int v = ((r % 2 ? 1010 : 1000) - black) * gain[(r & 3) * 2 + (c & 1)] >> 9;
            EXPECT_EQ(raw.work_image[r * 854 + c][filter_color(r, c)], v) << r << "," << c;
        }
    // The white level uses 1109, the smallest gain: 927 x 1109 >> 9 = 2007.
    EXPECT_EQ(raw.white_level, (1023 - black) * 1109 >> 9);
    // Black is already subtracted during loading, so none remains to report.
    EXPECT_EQ(raw.black_level, 0);
    // 192 / 280 is about 0.686 of the way between the two table temperatures.
    const double frac = (1311.0 - 1119) / (1399 - 1119);
    const double lo[4] = {396, 348, 448, 537}, hi[4] = {485, 431, 508, 688};
    // Each multiplier is the reciprocal of the interpolated entry. For c = 0 that is about 396 x
    // 0.314 + 485 x 0.686 = 457.
    for (int c = 0; c < 4; c++) EXPECT_NEAR(raw.preset_mul[c], 1 / (lo[c] * (1 - frac) + hi[c] * frac), 1e-7);
    // Those multipliers pick coefficient set 1.
    EXPECT_EQ(raw.no_color_matrix, 0);
    EXPECT_FLOAT_EQ(raw.cam_to_rgb[0][0], -1203 / 1024.0f);
    EXPECT_FLOAT_EQ(raw.cam_to_rgb[2][3], -3409 / 1024.0f);
}

TEST(RawCanonLoaderTest, PowerShot600AutomaticBalanceRatios)
{
    // Without flash, a pair inside the target band is accepted (0), one outside the range refused (2),
    // one just outside the band pulled onto it (1).
    raw.flash_level = 0;
    // The flash level is set before each group, since the accepted band depends on it.
    int ratio[2] = {-38, 0};
    EXPECT_EQ(canon600_check_ratio(ratio, 150), 0);
    int far[2] = {0, 500};
    EXPECT_EQ(canon600_check_ratio(far, 150), 2);
    int near[2] = {-60, 0};
    EXPECT_EQ(canon600_check_ratio(near, 20), 1);
    // The first ratio moves from -60 to -58, the band edge -38 less the 20 given.
    EXPECT_EQ(near[0], -38 - 20);
    raw.flash_level = 1;
    int clipped[2] = {-38, 100};
    EXPECT_EQ(canon600_check_ratio(clipped, 80), 1);
    // With flash, 100 becomes 12 and the call returns 1.
    EXPECT_EQ(clipped[1], 12);
    // raw is shared by every test, so the flash level is reset for the tests that follow.
    raw.flash_level = 0;
}

TEST(RawDngLoaderTest, UncompressedRows)
{
    struct Case
    {
        const char* what;
        DngOptions o;
    };
    DngOptions plain, pair, curve, color, area;
    pair.pair = true;
    curve.linearization = true;
    color.samples = 3;
    area.active_top = 2, area.active_left = 4;
    for (const Case& c : {Case{"mosaic", plain}, Case{"sample pairs", pair}, Case{"linearization", curve},
                          Case{"full colour", color}, Case{"active area", area}}) {
        const DngOptions& o = c.o;
        // Pair files store two samples per pixel, of which only the second is expected back.
        const int per_pixel = o.pair ? 2 : (int)o.samples;
        std::vector<uint16_t> values((size_t)o.raw_w * o.raw_h * per_pixel);
        // Every 13th value gets 60000 added, for example i = 13 gives 61261. Such values lie
        // beyond the 4096-entry curve and must pass through unchanged.
        for (size_t i = 0; i < values.size(); i++) values[i] = (uint16_t)(i * 97 % 5000 + (i % 13 == 0 ? 60000 : 0));
        TempFile file(DngRows(o, values));
        RawSession s(file.Path());
        ASSERT_TRUE(s.Load()) << c.what;
        EXPECT_EQ(raw.raw_loader, Loader::adobe_dng_nc);
        const int w = o.raw_w - o.active_left, h = o.raw_h - o.active_top;
        EXPECT_EQ(raw.image_width, w) << c.what;
        EXPECT_EQ(raw.samples_stored, (i64)w * h) << c.what;
        bool all = true;
        for (int r = 0; r < h && all; r++)
            for (int col = 0; col < w && all; col++) {
                // Raw index of the image pixel, offset by the active-area origin.
                const size_t pixel = (size_t)(r + o.active_top) * o.raw_w + col + o.active_left;
                for (int i = 0; i < (int)o.samples; i++) {
                    // Pairs: the second sample. Values below 4096 go through the curve, others as they are.
                    uint16_t v = values[pixel * per_pixel + (o.pair ? 1 : i)];
                    if (o.linearization && v < 4096) v = (uint16_t)(v * 2 + 1);
                    // Mosaic output is read as one sample per pixel; full colour is read per
                    // channel.
                    const int got = o.samples == 1 ? s.Sample(r, col) : s.Pixel(r, col)[i];
                    all = all && got == v;
                    EXPECT_EQ(got, v) << c.what << " at " << r << "," << col << "," << i;
                }
            }
    }
}

TEST(RawDngLoaderTest, UncompressedTilesGiveTheSamplesOfOneStrip)
{
    struct Case
    {
        const char* what;
        unsigned samples;
        int tile_w, tile_h;
    };
    // 20 x 12 raw pixels: tiles that overhang on the right and at the bottom, one tile of the image's size,
    // one larger tile, and tiles of one row.
    const Case cases[] = {{"mosaic 8x5", 1, 8, 5},
                          {"colour 8x5", 3, 8, 5},
                          {"mosaic 20x12", 1, 20, 12},
                          {"mosaic 32x16", 1, 32, 16},
                          {"colour 6x1", 3, 6, 1}};
    for (const Case& c : cases) {
        DngOptions strip;
        strip.raw_w = 20, strip.raw_h = 12, strip.samples = c.samples;
        DngOptions tiled = strip;
        tiled.tile_w = c.tile_w, tiled.tile_h = c.tile_h;
        std::vector<uint16_t> values((size_t)20 * 12 * c.samples);
        for (size_t i = 0; i < values.size(); i++) values[i] = (uint16_t)(i * 37 % 4000 + 50);
        std::vector<std::vector<uint16_t>> images;
        for (const DngOptions& o : {strip, tiled}) {
            TempFile file(DngRows(o, values));
            RawSession s(file.Path());
            ASSERT_TRUE(s.Load()) << c.what;
            EXPECT_EQ(raw.raw_loader, Loader::adobe_dng_nc);
            EXPECT_EQ(raw.samples_stored, 20 * 12) << c.what;
            // All four channels of every pixel are copied, so the strip and tiled decodes must
            // match even in unused channels.
            images.emplace_back(&raw.work_image[0][0], &raw.work_image[0][0] + 20 * 12 * 4);
        }
        EXPECT_EQ(images[0], images[1]) << c.what;
        // Raw pixel (11, 19) holds the last value. Mosaic output keeps it in its CFA channel;
        // colour output keeps it in channel 2.
        EXPECT_EQ(images[0][(size_t)(11 * 20 + 19) * 4 + (c.samples == 1 ? filter_color(11, 19) : 2)], values.back())
            << c.what;
    }
}

TEST(RawDngLoaderTest, LosslessJpegTilesAreCutAtTheRawEdges)
{
    for (unsigned samples : {1u, 3u}) {
        // 20 x 12 raw pixels in tiles of 16 x 8: the right tiles and the bottom tiles overhang.
        const int raw_w = 20, raw_h = 12, tile_w = 16, tile_h = 8;
        // Each position and sample gets a distinct value. The largest, at (11, 19, 2), is 4338.
        auto value = [](int r, int c, int i) { return (uint16_t)(r * 200 + c * 7 + i * 1000 + 5); };
        TempFile file(DngTiles(samples, raw_w, raw_h, tile_w, tile_h, value));
        RawSession ses(file.Path());
        ASSERT_TRUE(ses.Load()) << samples;
        EXPECT_EQ(raw.raw_loader, Loader::adobe_dng_jpeg);
        EXPECT_EQ(raw.samples_stored, raw_w * raw_h) << samples;
        bool all = true;
        for (int r = 0; r < raw_h && all; r++)
            for (int c = 0; c < raw_w && all; c++)
                for (int i = 0; i < (int)samples; i++) {
                    const int got = samples == 1 ? ses.Sample(r, c) : ses.Pixel(r, c)[i];
                    all = all && got == value(r, c, i);
                    EXPECT_EQ(got, value(r, c, i)) << samples << " at " << r << "," << c << "," << i;
                }
    }
}

TEST(RawNikonLoaderTest, HuffmanDataThroughTheCurve)
{
    const int raw_w = 18, h = 6, csize = 1000;
    // These four starting predictors go to both the encoder and the file header, so both sides
    // begin from the same state.
    const uint16_t vpred[4] = {500, 600, 700, 800};
    std::vector<uint16_t> raster = smooth_raster(raw_w, h, 1200, 11);
    raster[5] = 1199;  // beyond the curve: takes its last entry
    TempFile file(NefFile("NIKON D2X", 34713, raw_w, h, EncodeNikon(raster, raw_w, h, vpred), csize, vpred));
    RawSession s(file.Path());
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(raw.raw_loader, Loader::nikon_compressed);
    bool all = true;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < raw_w && c < raw.image_width; c++) {
            const int idx = raster[r * raw_w + c];
            // The expected output is the index times 3, with indexes at csize or above capped at
            // 999. So 1199 reads back as 2997.
            all = all && s.Sample(r, c) == (idx >= csize ? csize - 1 : idx) * 3;
        }
    EXPECT_TRUE(all);
}

TEST(RawNikonLoaderTest, PackedTwelveBitRows)
{
    // D100 files: without compression 34713 plain 12-bit rows; with it (and no data in the test bytes), a
    // filler byte after every tenth column and the raw width widened by 6.
    for (unsigned compression : {1u, 34713u}) {
        const int file_w = 24, h = 4;
        // With compression 34713 the row width is widened by 6, for 30 samples per row.
        const int raw_w = compression == 34713 ? file_w + 6 : file_w;
        std::vector<uint16_t> raster((size_t)raw_w * h);
        for (size_t i = 0; i < raster.size(); i++) raster[i] = (uint16_t)((i * 151) % 4096);
        for (int r = 0; r < h; r++)
            for (int c = 0; c < raw_w; c++)
                if (compression == 34713 && r == 0 && c % 16 == 15 && c < 256) raster[c] = 0;  // the test bytes
        BitWriter bw;
        for (int r = 0; r < h; r++)
            for (int c = 0; c < raw_w; c++) {
                bw.Put(raster[(size_t)r * raw_w + c], 12);
                // After every tenth column the writer inserts a filler byte that the loader has to
                // skip.
                if (compression == 34713 && c % 10 == 9) bw.Put(0xAB, 8);
            }
        bw.Flush(false);
        const uint16_t vpred[4] = {0, 0, 0, 0};
        Bytes data = bw.Data();
        if (compression == 34713)
            for (int i = 15; i < 256 && i < (int)data.size(); i += 16) data[i] = 0;
        TempFile file(NefFile("NIKON D100", compression, file_w, h, data, 1, vpred));
        RawSession s(file.Path());
        ASSERT_TRUE(s.Load()) << compression;
        EXPECT_EQ(raw.raw_loader, Loader::nikon_packed);
        EXPECT_EQ(raw.sensor_width, raw_w);
        // The image width grows by 3, half of the raw widening.
        EXPECT_EQ(raw.image_width, compression == 34713 ? file_w + 3 : file_w);
        // Both layouts expect the same white level of 3908.
        EXPECT_EQ(raw.white_level, 3908);
        // Test bytes zeroed in the file change the first row's samples: compare from row 1 when they did.
        bool all = true;
        for (int r = compression == 34713 ? 1 : 0; r < h; r++)
            for (int c = 0; c < raw.image_width; c++) all = all && s.Sample(r, c) == raster[(size_t)r * raw_w + c];
        EXPECT_TRUE(all) << compression;
    }
}

TEST(RawNikonLoaderTest, CoolpixFieldsStartHalfWayThroughTheFile)
{
    // Model "E...": even rows first; with the data at offset 0 the odd rows start at half the file.
    const int w = 8, h = 4;
    BitWriter even, odd;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) (r % 2 ? odd : even).Put((unsigned)(r * 100 + c), 12);
    Bytes file = even.Data();
    // Each field holds 2 rows x 8 x 12 bits = 24 bytes. Padding to 64 makes the odd field begin at
    // half of the 128-byte file.
    file.resize(64, 0);
    file.insert(file.end(), odd.Data().begin(), odd.Data().end());
    file.resize(128, 0);
    FileInput f(file);
    PrepareState(w, h, w, h, 0, 0, 0x94949494);
    // The model name is set before loading, since the field layout depends on it.
    strcpy(raw.camera_model, "E5700");
    nikon_packed_load_raw();
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            EXPECT_EQ(raw.work_image[r * w + c][filter_color(r, c)], r * 100 + c) << r << "," << c;
}

TEST(RawProbeTest, ContentProbes)
{
    struct Case
    {
        const char* what;
        std::function<int()> probe;
        size_t size;
        std::vector<std::pair<size_t, u8>> bytes;  // (offset, value); offsets from the end when flagged
        bool from_end;
        int expected;
    };
    std::vector<std::pair<size_t, u8>> many55, few55, nibbles, tail_a, tail_b;
    // 401 bytes of 0x55 is one more than the next case has, so the histogram threshold falls
    // between 400 and 401.
    for (int i = 0; i < 401; i++) many55.push_back({2383920 + (size_t)i, 0x55});
    for (int i = 0; i < 2000; i++) few55.push_back({2383920 + (size_t)i, (u8)(i < 400 ? 0x55 : 0x12)});
    for (int g = 0; g < 1024; g++)
        for (int k : {1, 2, 4, 6, 7, 8, 9, 11}) nibbles.push_back({(size_t)g * 12 + k, 0xFF});
    // The distances from the end run 952..1. Bit 2 of i sends alternating runs of four bytes to
    // pattern A or B, and B starts at i = 4.
    for (int i = 0; i < 952; i++) (((i >> 2) & 1) ? tail_b : tail_a).push_back({952 - (size_t)i, 9});
    const Case cases[] = {
        {"histogram: 401 x 0x55", probe_byte_histogram, 4771840, many55, false, 1},
        {"histogram: 400 x 0x55", probe_byte_histogram, 4771840, few55, false, 0},
        {"packed nibbles set", probe_packed_nibbles, 20000, nibbles, false, 1},
        {"packed nibbles clear", probe_packed_nibbles, 20000, {}, false, 0},
        {"tail balance: A", probe_tail_balance, 5000, tail_a, true, 1},
        {"tail balance: B", probe_tail_balance, 5000, tail_b, true, 2},
        {"tail balance: even", probe_tail_balance, 5000, {}, true, 0},
        {"tail non-zero", probe_tail_nonzero, 5000, {{424, 1}}, true, 1},
        {"tail zero", probe_tail_nonzero, 5000, {{425, 1}}, true, 0},
        {"short file", probe_tail_nonzero, 10, {{1, 1}}, true, 1},
    };
    for (const Case& c : cases) {
        Bytes data(c.size, 0);
        // From-end offsets count back from the size. In 5000 bytes, 424 means index 4576; 425
        // means 4575, which the probe does not see as non-zero.
        for (auto& b : c.bytes) data[c.from_end ? c.size - b.first : b.first] = b.second;
        FileInput f(data);
        EXPECT_EQ(c.probe(), c.expected) << c.what;
    }
}
