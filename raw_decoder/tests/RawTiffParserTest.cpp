// RawTiffParserTest.cpp - TIFF directories, EXIF and maker notes: what they set in the decoder's state, and
// how the walk stays bounded on directories that point back at themselves.
#include <gtest/gtest.h>
#include <cstring>
#include "RawTestKit.h"

using namespace camraw;
using namespace rawtest;

namespace {

// Scans a TIFF file from a clean state, as identification would.
struct Scan
{
    FileInput input;
    explicit Scan(const Bytes& data) : input(data)
    {
        reset_state_for_identification();
        scan_tiff_container(0);
    }
};

}  // namespace

TEST(RawTiffTest, SoftwareFromAdobeEmptiesTheMakeUnlessSetAgain)
{
    for (bool later_make : {false, true}) {
        TiffBuilder t;
        const int ifd0 = t.AddIfd(), ifd1 = t.AddIfd();
        t.Ascii(ifd0, 271, "NIKON CORPORATION");
        t.Ascii(ifd0, 305, "Adobe Photoshop 7.0");
        t.Next(ifd0, ifd1);
        if (later_make) t.Ascii(ifd1, 271, "Canon");
        Scan s(t.Build());
        EXPECT_STREQ(raw.camera_make, later_make ? "Canon" : "");
    }
}

TEST(RawTiffTest, ChainStopsAtDngAndOversizedDirectories)
{
    struct Case
    {
        const char* what;
        int first_kind;  // 0 plain, 1 DNG, 2 with 513 entries
        const char* make;
    };
    for (const Case& c : {Case{"plain", 0, "Second"}, Case{"dng", 1, "First"}, Case{"513 entries", 2, ""}}) {
        TiffBuilder t;
        const int ifd0 = t.AddIfd(), ifd1 = t.AddIfd();
        t.Ascii(ifd0, 271, "First");
        if (c.first_kind == 1) t.Raw(ifd0, 50706, 1, 4, {1, 1, 0, 0});
        if (c.first_kind == 2)
            for (unsigned tag = 1000; tag < 1512; tag++) t.Short(ifd0, tag, {0});
        t.Next(ifd0, ifd1);
        t.Ascii(ifd1, 272, "Model");
        if (c.first_kind == 0) t.Ascii(ifd1, 271, "Second");
        Scan s(t.Build());
        EXPECT_STREQ(raw.camera_make, c.make) << c.what;
        EXPECT_STREQ(raw.camera_model, c.first_kind ? "" : "Model") << c.what;
        if (c.first_kind == 1) {
            EXPECT_EQ(raw.dng_version_code, 0x01010000u);
        }
    }
}

TEST(RawTiffTest, SelfReferencingDirectoriesEndTheWalk)
{
    // A chain whose next link points at itself, a sub-directory list naming its own directory, and an
    // EXIF directory that is its parent.
    TiffBuilder t;
    const int ifd0 = t.AddIfd();
    t.Ascii(ifd0, 271, "Loop");
    t.Next(ifd0, ifd0);
    t.IfdOffsets(ifd0, 330, {ifd0, ifd0, ifd0});
    t.IfdOffsets(ifd0, 34665, {ifd0});
    Scan s(t.Build());
    EXPECT_STREQ(raw.camera_make, "Loop");
    EXPECT_LE(raw.structures_walked, 2);

    // A long chain of distinct directories is cut after a bounded number.
    TiffBuilder chain;
    std::vector<int> ifds;
    for (int i = 0; i < 100; i++) ifds.push_back(chain.AddIfd());
    for (int i = 0; i < 100; i++) {
        chain.Short(ifds[i], 274, {(unsigned)(i % 8 + 1)});
        if (i + 1 < 100) chain.Next(ifds[i], ifds[i + 1]);
    }
    Scan c(chain.Build());
    EXPECT_LE(raw.structures_walked, 32);
}

TEST(RawTiffTest, LargeTablesShareOneReadBudget)
{
    // A chain of 32 directories, each with a sub-directory whose three black-level lists name the same
    // 512 KB of rationals: without a shared budget this small file would make the parser read 48 MB.
    TiffBuilder t;
    const int table = t.AddBlob(Bytes(65536 * 8, 1));
    std::vector<int> chain;
    for (int i = 0; i < 32; i++) chain.push_back(t.AddIfd());
    for (int i = 0; i < 32; i++) {
        const int sub = t.AddIfd();
        for (unsigned tag : {50714u, 50715u, 50716u}) t.BlobValue(sub, tag, table, 5, 65536);
        t.IfdOffsets(chain[i], 330, {sub});
        if (i + 1 < 32) t.Next(chain[i], chain[i + 1]);
    }
    Scan s(t.Build());
    EXPECT_GE(raw.bulk_budget, 0);
    EXPECT_LT(raw.bulk_budget, 65536 * 8);
}

TEST(RawTiffTest, OrientationToneCurveLevelsAndScale)
{
    static const int flips[8] = {0, 1, 3, 2, 4, 6, 7, 5};
    for (unsigned v = 1; v <= 8; v++) {
        TiffBuilder t;
        t.Short(t.AddIfd(), 274, {v});
        Scan s(t.Build());
        EXPECT_EQ(raw.orientation, flips[v - 1]) << v;
    }
    // A 256-entry curve fills the rest of the table with its last value, which becomes the white level; a
    // full table leaves the white level; an empty one is ignored.
    for (unsigned count : {0u, 256u, 4096u}) {
        TiffBuilder t;
        std::vector<unsigned> curve;
        for (unsigned i = 0; i < count; i++) curve.push_back(i * 3);
        t.Short(t.AddIfd(), 291, curve);
        Scan s(t.Build());
        EXPECT_EQ(raw.tone_curve[100], count ? 300 : 100) << count;
        EXPECT_EQ(raw.tone_curve[4095], count == 256 ? 765 : count ? 12285 : 4095) << count;
        EXPECT_EQ(raw.white_level, count == 256 ? 765 : 4095) << count;
    }
    // Black levels as rationals (mean + 0.5) and as SHORTs, white as LONG, active area, default scale.
    TiffBuilder t;
    const int ifd = t.AddIfd();
    t.Rational(ifd, 50714, {{1001, 10}, {1002, 10}});
    t.Short(ifd, 50715, {4, 6});
    t.Long(ifd, 50717, {16383});
    t.Short(ifd, 50829, {2, 4, 12, 24});
    t.Long(ifd, 50718, {2, 1, 1, 1});
    Scan s(t.Build());
    EXPECT_EQ(raw.black_level, 100 + 5);  // (int)(100.15 + 0 + 0.5) = 100, then (int)(5 + 100 + 0.5)
    EXPECT_EQ(raw.white_level, 16383);
    EXPECT_EQ(raw.margin_top, 2);
    EXPECT_EQ(raw.margin_left, 4);
    EXPECT_EQ(raw.image_height, 10);
    EXPECT_EQ(raw.image_width, 20);
    EXPECT_EQ(raw.stretch_x, 2);
    EXPECT_EQ(raw.stretch_y, 1);
    // Zero terms in the default scale and empty level lists change nothing.
    TiffBuilder z;
    const int zi = z.AddIfd();
    z.Long(zi, 50718, {0, 1, 1, 1});
    z.Raw(zi, 50714, 5, 0, {});
    Scan sz(z.Build());
    EXPECT_EQ(raw.stretch_x, 1);
    EXPECT_EQ(raw.black_level, 0);
}

TEST(RawTiffTest, FilterPatternsFromCfaTagsAndPlaneColours)
{
    struct Case
    {
        std::vector<uint8_t> pattern, planes;
        uint32_t cfa;
        int colors;
    };
    const Case cases[] = {
        {{0, 1, 1, 2}, {}, 0x94949494, 3},         // RGGB
        {{1, 2, 0, 1}, {}, 0x49494949, 3},         // GBRG
        {{3, 4, 4, 5}, {}, 0x94949494, 3},         // CMY planes 3, 4, 5
        {{5, 3, 4, 1}, {}, 0xE4E4E4E4, 4},         // planes 5, 3, 4, 1
        {{2, 1, 1, 0}, {2, 1, 0}, 0x94949494, 3},  // file-given plane colours reorder the map
        {{0, 1, 2, 3, 4}, {}, 0, 5},               // five colours: pattern not built, file undecodable
    };
    for (const Case& c : cases) {
        TiffBuilder t;
        const int ifd = t.AddIfd();
        t.Raw(ifd, 33422, 1, (uint32_t)c.pattern.size(), c.pattern);
        if (!c.planes.empty()) t.Raw(ifd, 50710, 1, (uint32_t)c.planes.size(), c.planes);
        Scan s(t.Build());
        EXPECT_EQ(raw.color_count, c.colors);
        if (c.colors <= 4) {
            EXPECT_EQ(raw.cfa_pattern, c.cfa) << std::hex << c.cfa;
        }
    }
}

TEST(RawTiffTest, DngTilesInTheMainDirectoryKeepTheMake)
{
    // Tile offsets in directory 0 of a non-DNG file mark a Leaf file; in a DNG they lead to the raw data.
    for (bool dng : {false, true}) {
        TiffBuilder t;
        const int ifd = t.AddIfd();
        t.Ascii(ifd, 271, "Maker");
        t.BlobOffsets(ifd, 324, {t.AddBlob(Bytes(16)), t.AddBlob(Bytes(16))});
        if (dng) t.Raw(ifd, 50706, 1, 4, {1, 1, 0, 0});
        const Bytes file = t.Build();
        Scan s(file);
        EXPECT_STREQ(raw.camera_make, dng ? "Maker" : "Leaf");
        if (dng) {
            // The offset table: its first entry is the first tile's position.
            seek_to(raw.raw_offset);
            EXPECT_EQ(read_u32(), t.BlobOffset(0));
        } else {
            EXPECT_EQ(raw.raw_offset, t.BlobOffset(0));
        }
    }
}

TEST(RawTiffTest, DngColourDataGivesMultipliersAndMatrix)
{
    // ColorMatrix1 = inverse of the XYZ-from-sRGB matrix: the camera is sRGB, so its matrix is the identity.
    const double inv[3][3] = {
        {3.240479, -1.537150, -0.498535}, {-0.969256, 1.875992, 0.041556}, {0.055648, -0.204043, 1.057311}};
    TiffBuilder t;
    const int ifd = t.AddIfd();
    t.Raw(ifd, 50706, 1, 4, {1, 1, 0, 0});
    t.Raw(ifd, 33422, 1, 4, {0, 1, 1, 2});
    std::vector<std::pair<int32_t, int32_t>> m;
    for (auto& row : inv)
        for (double v : row) m.push_back({(int32_t)(v * 1000000), 1000000});
    t.Rational(ifd, 50721, m, true);
    t.Rational(ifd, 50728, {{1, 2}, {1, 1}, {1, 4}});
    Scan s(t.Build());
    EXPECT_EQ(raw.no_color_matrix, 0);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_NEAR(raw.cam_to_rgb[r][c], r == c ? 1.0 : 0.0, 2e-5);
    EXPECT_FLOAT_EQ(raw.preset_mul[0], 2.0f);
    EXPECT_FLOAT_EQ(raw.preset_mul[1], 1.0f);
    EXPECT_FLOAT_EQ(raw.preset_mul[2], 4.0f);
    // A neutral with a zero entry would divide by zero: the multipliers stay.
    TiffBuilder z;
    const int zi = z.AddIfd();
    z.Raw(zi, 33422, 1, 4, {0, 1, 1, 2});
    z.Rational(zi, 50728, {{1, 2}, {0, 1}, {1, 4}});
    Scan sz(z.Build());
    EXPECT_FLOAT_EQ(raw.preset_mul[1], 1.0f);
    EXPECT_FLOAT_EQ(raw.preset_mul[0], 1.0f);
}

TEST(RawTiffTest, CaptureTimeIsUtc)
{
    TiffBuilder t;
    t.Ascii(t.AddIfd(), 306, "2004:06:05 12:30:45");
    Scan s(t.Build());
    EXPECT_EQ(raw.capture_time, 1086438645);
}

namespace {
// A maker note carrying tag 4119 (red multiplier x 256) in one of the header layouts.
Bytes maker_note(const std::string& layout)
{
    ByteSink dir(true);
    dir.Put16(1), dir.Put16(4119), dir.Put16(3), dir.Put32(1), dir.Put16(512), dir.Put16(0), dir.Put32(0);
    ByteSink note(true);
    if (layout == "Nikon" || layout == "Nikon-no-42") {
        note.PutBytes("Nikon\0\x02\x10\0\0", 10);
        TiffBuilder inner(true, layout == "Nikon" ? 42 : 43);
        const int ifd = inner.AddIfd();
        inner.Short(ifd, 4119, {512});
        inner.Long(ifd, 150, {0, 0});  // the curve block lies 2 bytes into this value
        const Bytes b = inner.Build();
        note.PutBytes(b.data(), b.size());
        return note.Data();
    }
    if (layout == "FUJIFILM") note.PutBytes("FUJIFILM\x0C\0\0\0", 12);
    if (layout == "OLYMP") note.PutBytes("OLYMP\0\x01\0", 8);
    if (layout == "QVC") note.PutBytes("QVC\0\0\0", 6);
    if (layout == "KC") note.PutBytes("KC\0\0\0\0\0\0\0\0", 10);
    note.PutBytes(dir.Data().data(), dir.Size());
    note.Pad(16);
    return note.Data();
}
}  // namespace

TEST(RawTiffTest, MakerNoteLayouts)
{
    struct Case
    {
        const char* layout;
        bool read;
    };
    for (const Case& c : {Case{"Nikon", true}, Case{"Nikon-no-42", false}, Case{"FUJIFILM", true}, Case{"OLYMP", true},
                          Case{"QVC", true}, Case{"plain", true}, Case{"KC", false}}) {
        TiffBuilder t;
        const int ifd0 = t.AddIfd(), exif = t.AddIfd();
        t.Ascii(ifd0, 271, "Maker");
        t.IfdOffsets(ifd0, 34665, {exif});
        const int note = t.AddBlob(maker_note(c.layout));
        t.BlobValue(exif, 37500, note);
        const Bytes file = t.Build();
        Scan s(file);
        EXPECT_FLOAT_EQ(raw.camera_mul[0], c.read ? 2.0f : 0.0f) << c.layout;
        EXPECT_EQ(raw.byte_order, 0x4949) << c.layout;  // restored after the note
        if (!strcmp(c.layout, "Nikon")) {
            // Tag 150's value follows the entry table; its position + 2 is the curve block.
            EXPECT_GT(raw.aux_offset, (i64)t.BlobOffset(note) + 10);
        }
    }
}

TEST(RawTiffTest, FujiDirectoryCounts)
{
    for (int32_t count : {1, 60, 61, -1}) {
        ByteSink s(false);
        s.Put32((uint32_t)count);
        s.Put16(0x2FF0), s.Put16(8);
        s.Put16(300), s.Put16(400), s.Put16(500), s.Put16(600);
        s.Pad(60 * 4);
        FileInput f(s.Data());
        reset_state_for_identification();
        raw.byte_order = 0x4D4D;
        read_fuji_directory(0);
        const bool read = count >= 1 && count <= 60;
        EXPECT_FLOAT_EQ(raw.camera_mul[1], read ? 300.0f : 1.0f) << count;
        EXPECT_FLOAT_EQ(raw.camera_mul[0], read ? 400.0f : 0.0f) << count;
        EXPECT_FLOAT_EQ(raw.camera_mul[2], read ? 600.0f : 0.0f) << count;
    }
}
