// RawCameraTableTest.cpp - every row of the camera table, and every branch inside a row, run through
// identification: the identification result (names, geometry, pattern, colours, levels, offset, loader,
// orientation, white balance, colour matrix) is compared as one line per case.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include "RawTestKit.h"

using namespace camraw;
using namespace rawtest;

namespace {

// A file to identify: its first bytes, extended with zeros to size (when larger), then blocks patched in
// (at an offset from the start, or from the end when negative).
struct Fixture
{
    // The file's leading bytes, written as given; when shorter than size, the file is extended
    // with zero bytes after them.
    Bytes data;
    // Final file length. It is applied only when it exceeds data.size(), so the default 0 leaves
    // the file exactly as long as data; identify_fixture never shortens a file.
    uint64_t size = 0;
    // Blocks are written in list order after the file has been sized, so later blocks overwrite
    // earlier ones where they overlap. A negative offset counts back from the final length, e.g.
    // -952 on a 4775936-byte file writes at 4774984.
    std::vector<std::pair<int64_t, Bytes>> blocks;

    // Returns a changed copy and leaves this fixture untouched, so a shared base such as
    // tiff("NIKON", "E4300") can be chained as .Size(8192).Patch(-1, {1}) for one case without
    // affecting another.
    Fixture Size(uint64_t n) const
    {
        Fixture f = *this;
        f.size = n;
        return f;
    }
    // The bytes are moved into the copy's list. Offsets are not checked here; they are resolved
    // against the real file size only when identify_fixture writes them.
    Fixture Patch(int64_t at, Bytes b) const
    {
        Fixture f = *this;
        f.blocks.push_back({at, std::move(b)});
        return f;
    }
};

// A TIFF with the make and model in its first directory and the raw image's size in a sub-directory (where
// Canon files give it); more adds entries (ifd0, sub).
Fixture tiff(const char* make, const char* model, unsigned width = 640, unsigned height = 480,
             const std::function<void(TiffBuilder&, int, int)>& more = {})
{
    // The sub-directory is created up front so ifd0 can point at it through tag 330. The more
    // callback runs last and gets both directory indices, so a case can add entries to either one
    // or write a tag a second time.
    TiffBuilder t;
    const int ifd0 = t.AddIfd(), sub = t.AddIfd();
    t.Ascii(ifd0, 271, make);
    t.Ascii(ifd0, 272, model);
    t.IfdOffsets(ifd0, 330, {sub});
    t.Long(sub, 256, {width});
    t.Long(sub, 257, {height});
    // The CFA pattern entry: type 1 (one byte per value), four values 0, 1, 1, 2. The Leaf Volare
    // case writes this tag again with zeros and expects cfa00000000.
    t.Raw(sub, 33422, 1, 4, {0, 1, 1, 2});
    // The strip offsets entry points at a 256-byte block of zeros added by the builder, so the
    // file holds data behind its directories and not only headers.
    t.BlobOffsets(sub, 273, {t.AddBlob(Bytes(256, 0))});
    // more defaults to an empty std::function. Calling an empty one throws std::bad_function_call,
    // so it is tested before use.
    if (more) more(t, ifd0, sub);
    // Only data is initialised, and size stays 0. The file is therefore exactly the built TIFF
    // unless a case chains Size or Patch.
    return Fixture{t.Build()};
}

// A file recognised by its size alone (zero content).
Fixture sized(uint64_t size)
{
    // data stays empty, so identify_fixture creates an empty file and resize_file fills it with
    // zeros. Only the length tells these cases apart, e.g. 1581060 bytes gives NIKON E900 and
    // 2465792 gives E950.
    Fixture f;
    f.size = size;
    return f;
}

// A Nucore "BR" header: the raw data at 512, the sensor's width and height.
Fixture nucore_raw(uint32_t width, uint32_t height)
{
    // Layout: "BR" at 0, zeros up to 10, the 32-bit value 512 at 10, zero at 14, the width at 18,
    // the height at 22, then 600 zero bytes. That makes 626 bytes in all, so offset 512 lies
    // inside the file. The expected lines show byte order 4949 for these files.
    ByteSink s(true);
    s.PutBytes("BR", 2), s.Pad(8), s.Put32(512), s.Put32(0), s.Put32(width), s.Put32(height), s.Pad(600);
    return Fixture{s.Data()};
}

// Copies the string's characters without a terminating NUL. The Sinar case builds its std::string
// with an explicit length of 22 so that its embedded zero bytes are kept.
Fixture bytes_of(const std::string& text)
{
    return Fixture{Bytes(text.begin(), text.end())};
}

// Adds tag 306 to the first directory and ignores the sub-directory. With it the E880, E2100 and
// E4300 cases expect offset 148 instead of 116, and E2100 stays E2100 instead of being read as
// E2500.
auto with_capture_time = [](TiffBuilder& t, int ifd0, int) { t.Ascii(ifd0, 306, "2004:05:06 07:08:09"); };

// The bytes of the last 952 whose index i has (i >> 2) & 1 equal to group, set to 0x40.
Bytes tail_pattern(int group)
{
    // Bit 2 of the index selects the group. Group 0 sets indices 0-3, 8-11 and so on; group 1 sets
    // 4-7, 12-15 and so on. 952 is 119 runs of 8, so each pattern sets exactly 476 bytes. Patched
    // over the tail of a 4775936-byte file, an all-zero tail gives PENTAX Optio 33WR, group 1
    // gives OLYMPUS C740UZ, and group 0 gives NIKON E3700.
    Bytes b(952, 0);
    for (int i = 0; i < 952; i++)
        if (((i >> 2) & 1) == group) b[(size_t)i] = 0x40;
    return b;
}

// 65536 words that rise by one in big-endian order: the smoother reading is big-endian.
Bytes rising_big_endian_words()
{
    // Byte 2i is i >> 8 and byte 2i + 1 is the low byte, 131072 bytes in all. Read big-endian,
    // word i is i. Read little-endian it is (i & 0xFF) << 8 | i >> 8, which jumps by 256 at almost
    // every step. Patched at the middle of a 6291456-byte file, this turns the 3320AF row into ISG
    // with order 4D4D.
    Bytes b;
    for (unsigned i = 0; i < 65536; i++) b.push_back((uint8_t)(i >> 8)), b.push_back((uint8_t)i);
    return b;
}

// The identification result as one line: the result, names, image and sensor size, filter pattern, data
// offset, loader and byte order, then every other field that differs from the start of identification.
std::string identification_summary(int result)
{
    // The suffix is cut only when the name is longer than 9 characters and ends in "_load_raw".
    // For example "nikon_packed_load_raw" becomes "nikon_packed", while "none" and a bare
    // "_load_raw" are left as they are.
    std::string loader = loader_name(raw.raw_loader);
    if (loader.size() > 9 && loader.compare(loader.size() - 9, 9, "_load_raw") == 0) loader.resize(loader.size() - 9);
    // n holds what snprintf reports it would write, which can exceed the buffer once output is
    // cut. The add lambda appends nothing once n reaches sizeof line, so the size it passes,
    // sizeof line - n, never wraps.
    char line[640];
    // The fixed part: result, make|model, image size, sensor size, CFA pattern as eight hex
    // digits, data offset, loader and byte order as four hex digits. The TIFF marks "II" and "MM"
    // appear as 4949 and 4D4D, and 0000 means no order was set.
    int n = snprintf(line, sizeof line, "%d %s|%s %dx%d s%dx%d cfa%08X o%lld %s bo%04X", result, raw.camera_make,
                     raw.camera_model, raw.image_width, raw.image_height, raw.sensor_width, raw.sensor_height,
                     raw.cfa_pattern, (long long)raw.raw_offset, loader.c_str(), raw.byte_order);
    // A generic lambda: the values pass through to snprintf only when the condition holds, so an
    // ordinary camera gets a short line. Each comparison below is against the value this summary
    // treats as the starting one: 3 colours, white 4095, unit stretch, presets of 1, camera
    // multipliers 0/1/0/1.
    auto add = [&](bool differs, const char* format, auto... values) {
        if (differs && n < (int)sizeof line) n += snprintf(line + n, sizeof line - n, format, values...);
    };
    // Both margins are printed when either is non-zero, top first; the G1 case gives m8,4.
    add(raw.margin_top || raw.margin_left, " m%d,%d", raw.margin_top, raw.margin_left);
    add(raw.color_count != 3, " c%d", raw.color_count);
    add(raw.black_level != 0, " b%d", raw.black_level);
    // Printed only when it differs from 4095, e.g. w4000 for EOS D60 and w65535 for the 16-bit
    // sensors.
    add(raw.white_level != 4095, " w%d", raw.white_level);
    add(raw.orientation != 0, " or%d", raw.orientation);
    add(raw.diagonal_width != 0, " d%d", raw.diagonal_width);
    // Both stretch factors are printed together when either is not 1; the D1X case gives st1,2.
    add(raw.stretch_x != 1 || raw.stretch_y != 1, " st%d,%d", raw.stretch_x, raw.stretch_y);
    // %.5g keeps five significant digits and switches to exponent form for small values. For
    // example a preset near 0.0000928 prints as 9.2801e-05, which is why such strings appear in
    // the expected lines.
    const float* pre = raw.preset_mul;
    add(pre[0] != 1 || pre[1] != 1 || pre[2] != 1 || pre[3] != 1, " pre%.5g/%.5g/%.5g/%.5g", pre[0], pre[1], pre[2],
        pre[3]);
    const float* cam = raw.camera_mul;
    // The check is against 0, 1, 0, 1 rather than all zeros. So the Minolta G-series cases print
    // cam0/0/0/0, and the Konica cases print cam65535/65535/65535/65535.
    add(cam[0] != 0 || cam[1] != 1 || cam[2] != 0 || cam[3] != 1, " cam%.5g/%.5g/%.5g/%.5g", cam[0], cam[1], cam[2],
        cam[3]);
    // Only the two diagonal entries are shown, to four significant digits, as a fingerprint of the
    // chosen matrix. They are printed only when a matrix is in use.
    add(!raw.no_color_matrix, " rgb%.4g/%.4g", raw.cam_to_rgb[0][0], raw.cam_to_rgb[1][1]);
    // Printed only for a non-zero code, e.g. comp34713 for the compressed D100 and comp99 for the
    // Leaf Valeo variant.
    add(raw.compression_code != 0, " comp%d", raw.compression_code);
    // The std::string is built up to the first NUL, so a line cut at the buffer's end keeps at
    // most 639 characters.
    return line;
}

// Every case is written under the same name, camera.raw, so only the file's contents decide the
// identification.
std::string identify_fixture(const Fixture& f)
{
    TempFile file("camera.raw", f.data);
    std::error_code ec;
    // The error_code overload reports failure in ec instead of throwing, and ec is not checked
    // afterwards. The file is only ever grown here.
    if (f.size > f.data.size()) std::filesystem::resize_file(file.Path(), f.size, ec);
    if (!f.blocks.empty()) {
        // "r+b" overwrites bytes in place without truncating the file. Blocks are written after
        // the resize so that zero fill never covers them.
        FILE* fp = fopen(file.Path(), "r+b");
        // The size is read after the resize, so a negative block offset counts from the final
        // length rather than from data.size().
        const int64_t size = (int64_t)std::filesystem::file_size(file.Path(), ec);
        for (const auto& b : f.blocks) {
            // fseek takes a long. The offsets used here stay below twenty megabytes.
            fseek(fp, (long)(b.first >= 0 ? b.first : size + b.first), SEEK_SET);
            fwrite(b.second.data(), 1, b.second.size(), fp);
        }
        fclose(fp);
    }
    // Diagnostics printed during identification are captured and dropped so they do not clutter
    // the test output. The result is 0 for every matched row and 1 where the expected lines show
    // no loader.
    RawSession s(file.Path());
    testing::internal::CaptureStderr();
    const int result = s.Identify();
    testing::internal::GetCapturedStderr();
    // The summary reads the shared raw state that Identify has just filled in. It must be built
    // before the next case identifies another file, or that case's values would replace these.
    return identification_summary(result);
}

// what names the case in failure messages; expected is the exact summary line
// identification_summary must produce.
struct Case
{
    const char* what;
    Fixture file;
    const char* expected;
};

}  // namespace

// Each row of the table, and each branch inside a row, is driven by its own file. Every case ends
// in its own EXPECT, so one mismatch names its case and the rest still run.
TEST(RawCameraTableTest, EveryRowGivesItsIdentification)
{
    // 2000 bytes of one value other than 0x00, 0x55, 0xAA or 0xFF where the histogram probe reads.
    Bytes histogram_breaker(2000, 0x12);
    // Cases are grouped by maker. Several groups reuse one make and model and change only the
    // size, a patched block or an extra tag, so that each branch inside a row is taken once. For
    // example, the E990 becomes the E995 once the histogram region is filled with 0x12.
    const Case cases[] = {
        // Canon by model, then by sensor width
        {"PowerShot 600", tiff("Canon", "Canon PowerShot 600"),
         "0 Canon|PowerShot 600 854x613 s640x480 cfaE1E4E1E4 o130 canon600_interlaced bo4949 c4"},
        {"PowerShot A5", tiff("Canon", "Canon PowerShot A5"),
         "0 Canon|PowerShot A5 960x773 s992x480 cfa1E4E1E4E o130 canon_packed10 bo4949 c4"},
        {"PowerShot A5 Zoom", tiff("Canon", "Canon PowerShot A5 Zoom"),
         "0 Canon|PowerShot A5 Zoom 960x773 s992x480 cfa1E4E1E4E o134 canon_packed10 bo4949 c4"},
        {"PowerShot A50", tiff("Canon", "Canon PowerShot A50"),
         "0 Canon|PowerShot A50 1290x968 s1320x480 cfa1B4E4B1E o130 canon_packed10 bo4949 c4"},
        {"PowerShot Pro70", tiff("Canon", "Canon PowerShot Pro70"),
         "0 Canon|PowerShot Pro70 1552x1024 s640x480 cfa1E4B4E1B o132 canon_packed10 bo4949 c4 b34"},
        {"PowerShot Pro90 IS", tiff("Canon", "Canon PowerShot Pro90 IS", 1920, 1440),
         "0 Canon|PowerShot Pro90 IS 1896x1440 s1920x1440 cfaB4B4B4B4 o136 jpeg_lossless bo4949 c4"},
        {"width 2144, G1", tiff("Canon", "Canon PowerShot G1", 2144, 1560),
         "0 Canon|PowerShot G1 2088x1550 s2144x1560 cfaB4B4B4B4 o130 jpeg_lossless bo4949 m8,4 c4"},
        {"width 2144, other", tiff("Canon", "Canon PowerShot G9x", 2144, 1560),
         "0 Canon|PowerShot G9x 2088x1550 s2144x1560 cfa94949494 o130 jpeg_lossless bo4949 m8,4"},
        {"width 2144, not Canon", tiff("Maker", "Camera", 2144, 1560),
         "1 Maker|Camera 2144x1560 s2144x1560 cfa94949494 o118 none bo4949"},
        {"width 2224", tiff("Canon", "Canon EOS D30", 2224, 1456),
         "0 Canon|EOS D30 2176x1448 s2224x1456 cfa94949494 o124 jpeg_lossless bo4949 m6,48"},
        {"width 2376", tiff("Canon", "Canon PowerShot G2", 2376, 1728),
         "0 Canon|PowerShot G2 2312x1720 s2376x1728 cfa94949494 o130 jpeg_lossless bo4949 m6,12"},
        {"width 2672", tiff("Canon", "Canon PowerShot S50", 2672, 1968),
         "0 Canon|PowerShot S50 2616x1960 s2672x1968 cfa94949494 o130 jpeg_lossless bo4949 m6,12"},
        {"width 3152", tiff("Canon", "Canon EOS D60", 3152, 2068),
         "0 Canon|EOS D60 3088x2056 s3152x2068 cfa94949494 o124 jpeg_lossless bo4949 m12,64 w4000"},
        {"width 3160", tiff("Canon", "Canon EOS 10D", 3160, 2344),
         "0 Canon|EOS 10D 3112x2328 s3160x2344 cfa94949494 o124 jpeg_lossless bo4949 m12,44"
         " pre0.00021864/9.2801e-05/0.00010238/1 rgb1.591/1.479"},
        {"width 3344", tiff("Canon", "Canon PowerShot G6", 3344, 2484),
         "0 Canon|PowerShot G6 3288x2472 s3344x2484 cfa94949494 o130 jpeg_lossless bo4949 m6,4"},
        {"EOS D2000C",
         tiff("Canon", "Canon EOS D2000C", 640, 480,
              [](TiffBuilder& t, int, int sub) {
                  // 256 entries 0, 3, ..., 765 written as tag 291 in the sub-directory. The
                  // expected line shows w765, the last entry, together with b600 and offset 652.
                  std::vector<unsigned> curve;
                  for (unsigned i = 0; i < 256; i++) curve.push_back(i * 3);
                  t.Short(sub, 291, curve);
              }),
         "0 Canon|EOS D2000C 640x480 s640x480 cfa61616161 o652 jpeg_lossless bo4949 b600 w765"},
        {"EOS-1D", tiff("Canon", "Canon EOS-1D"),
         "0 Canon|EOS-1D 2496x1662 s2496x1662 cfa61616161 o288912 jpeg_lossless bo4949"},
        {"EOS-1DS", tiff("Canon", "Canon EOS-1DS"),
         "0 Canon|EOS-1DS 4082x2718 s4082x2718 cfa61616161 o289168 jpeg_lossless bo4949"},
        {"width 3516", tiff("Canon", "Canon EOS 20D", 3516, 2328),
         "0 Canon|EOS 20D 3474x2314 s3516x2328 cfa94949494 o124 jpeg_lossless bo4949 m14,42"},
        {"width 3596", tiff("Canon", "Canon EOS 350D", 3596, 2360),
         "0 Canon|EOS 350D 3522x2348 s3596x2360 cfa94949494 o126 jpeg_lossless bo4949 m12,74"
         " pre0.00021864/9.2801e-05/0.00010238/1 rgb1.591/1.479"},
        {"width 5108", tiff("Canon", "Canon EOS-1Ds Mark II", 5108, 3349),
         "0 Canon|EOS-1Ds Mark II 5010x3336 s5108x3349 cfa94949494 o132 jpeg_lossless bo4949 m13,98 w3712"},
        // Nikon
        {"D1",
         tiff("NIKON CORPORATION", "NIKON D1", 2012, 1324,
              [](TiffBuilder& t, int, int sub) { t.Short(sub, 17, {512}), t.Short(sub, 18, {768}); }),
         "0 NIKON|D1 2012x1324 s2012x1324 cfa94949494 o156 nikon_packed bo4949 cam0.97154/1/2.4227/1"},
        {"D1X", tiff("NIKON CORPORATION", "NIKON D1X", 4028, 1324),
         "0 NIKON|D1X 4024x1324 s4028x1324 cfa94949494 o132 nikon_packed bo4949 st1,2"},
        {"D70", tiff("NIKON CORPORATION", "NIKON D70", 3040, 2014),
         "0 NIKON|D70 3040x2014 s3040x2014 cfa94949494 o132 nikon_packed bo4949 w3923"
         " pre0.00024583/9.2817e-05/0.00012583/1 rgb1.531/1.288"},
        {"D100 packed",
         tiff("NIKON CORPORATION", "NIKON D100", 3034, 2024,
              [](TiffBuilder& t, int, int sub) { t.Short(sub, 259, {34713}); }),
         "0 NIKON|D100 3037x2024 s3040x2024 cfa94949494 o146 nikon_packed bo4949 w3908 comp34713"},
        {"D100 uncompressed", tiff("NIKON CORPORATION", "NIKON D100", 3034, 2024),
         "0 NIKON|D100 3034x2024 s3034x2024 cfa94949494 o134 nikon_packed bo4949 w3908"},
        {"D2H", tiff("NIKON CORPORATION", "NIKON D2H", 2496, 1632),
         "0 NIKON|D2H 2482x1632 s2496x1632 cfa94949494 o132 nikon_packed bo4949 m0,6"},
        {"D2X", tiff("NIKON CORPORATION", "NIKON D2X", 4320, 2868),
         "0 NIKON|D2X 4312x2868 s4320x2868 cfa94949494 o132 nikon_packed bo4949"},
        {"size 1581060", sized(1581060),
         "0 NIKON|E900 1287x963 s1632x963 cfa1E1E1E1E o0 interlaced10 bo0000 c4 w1012 pre1.2085/1.0943/1/1.1103"
         " rgb-1.936/-0.525"},
        {"size 2465792", sized(2465792),
         "0 NIKON|E950 1616x1203 s2048x1203 cfa4B4B4B4B o0 interlaced10 bo0000 c4 w989 pre1.1819/1/1.1645/1.1725"
         " rgb-1.936/-0.525"},
        {"E880 with a capture time", tiff("NIKON", "E880", 640, 480, with_capture_time),
         "0 NIKON|E880 2064x1540 s640x480 cfaB4B4B4B4 o148 nikon_packed bo4949 c4 pre1.196/1.246/1.018/1"
         " rgb-1.936/-0.525"},
        {"E990, histogram probe true", tiff("NIKON", "E990"),
         "0 NIKON|E990 2064x1540 s640x480 cfaB4B4B4B4 o116 nikon_packed bo4949 c4 pre1.196/1.246/1.018/1"
         " rgb-1.936/-0.525"},
        {"E990, histogram probe false", tiff("NIKON", "E990").Size(4771840).Patch(2383920, histogram_breaker),
         "0 NIKON|E995 2064x1540 s640x480 cfaE1E1E1E1 o116 nikon_packed bo4949 c4"},
        {"E995", tiff("NIKON", "E995"), "0 NIKON|E995 2064x1540 s640x480 cfaE1E1E1E1 o116 nikon_packed bo4949 c4"},
        {"E2100 with a capture time", tiff("NIKON", "E2100", 640, 480, with_capture_time),
         "0 NIKON|E2100 1616x1206 s640x480 cfa94949494 o148 interlaced12 bo4949 pre1.945/1/1.04/1"},
        {"E2100, nibble probe false", tiff("NIKON", "E2100"),
         "0 NIKON|E2500 1616x1204 s640x480 cfa4B4B4B4B o116 nikon_packed bo4949 c4"},
        {"E2500", tiff("NIKON", "E2500"), "0 NIKON|E2500 1616x1204 s640x480 cfa4B4B4B4B o116 nikon_packed bo4949 c4"},
        {"size 4775936, balanced tail", sized(4775936),
         "0 PENTAX|Optio 33WR 2064x1542 s2064x1542 cfa16161616 o0 interlaced12 bo0000 or1 pre1.331/1/1.82/1"},
        {"size 4775936, tail group 1", sized(4775936).Patch(-952, tail_pattern(1)),
         "0 OLYMPUS|C740UZ 2064x1542 s2064x1542 cfa94949494 o0 interlaced12 bo0000 pre1.818/1/1.618/1"},
        {"size 4775936, tail group 0", sized(4775936).Patch(-952, tail_pattern(0)),
         "0 NIKON|E3700 2064x1542 s2064x1542 cfa94949494 o0 interlaced12 bo0000 pre1.818/1/1.618/1"},
        {"E4300 with a capture time", tiff("NIKON", "E4300", 640, 480, with_capture_time),
         "0 NIKON|E4300 2288x1710 s640x480 cfa16161616 o148 nikon_packed bo4949 pre508/256/322/1"},
        {"E4300, tail zero", tiff("NIKON", "E4300").Size(8192),
         "0 NIKON|E4300 2288x1710 s640x480 cfa16161616 o116 nikon_packed bo4949 pre508/256/322/1"},
        {"E4300, tail not zero", tiff("NIKON", "E4300").Size(8192).Patch(-1, {1}),
         "0 MINOLTA|DiMAGE Z2 2288x1710 s640x480 cfa16161616 o116 interlaced12 bo4949 b68"},
        {"DiMAGE Z2", tiff("Maker", "DiMAGE Z2"),
         "0 MINOLTA|DiMAGE Z2 2288x1710 s640x480 cfa16161616 o120 interlaced12 bo4949 b68"},
        {"E4500", tiff("NIKON", "E4500"), "0 NIKON|E4500 2288x1708 s640x480 cfaB4B4B4B4 o116 nikon_packed bo4949 c4"},
        {"size 7438336", sized(7438336), "0 NIKON|E5000 2576x1924 s2576x1924 cfaB4B4B4B4 o0 nikon_packed bo0000 c4"},
        // Epson, Fuji
        {"R-D1", tiff("SEIKO EPSON CORP.", "R-D1", 3024, 2016),
         "0 EPSON|R-D1 3024x2016 s3024x2016 cfa94949494 o128 nikon_packed bo4949 comp34713"},
        {"FinePixS2Pro", tiff("Fujifilm", "FinePixS2Pro"),
         "0 Fujifilm|FinePix S2Pro 3583x3584 s640x480 cfa61616161 o128 diagonal_2144 bo4949 b128 d2144"},
        {"FinePix S3Pro", tiff("FUJIFILM", "FinePix S3Pro"),
         "0 FUJIFILM|FinePix S3Pro 3584x3583 s640x480 cfa49494949 o128 diagonal_1440 bo4949 w15869 d2144"},
        {"FinePix S3Pro, second frame", tiff("FUJIFILM", "FinePix S3Pro").Size(18000001),
         "0 FUJIFILM|FinePix S3Pro 3584x3583 s640x480 cfa49494949 o12568704 diagonal_1440 bo4949 w15869 d2144"},
        {"FinePix S5000", tiff("FUJIFILM", "FinePix S5000"),
         "0 FUJIFILM|FinePix S5000 2500x2499 s640x480 cfa49494949 o128 diagonal_1472 bo4949 w15872 d1423"},
        {"FinePix S5100", tiff("FUJIFILM", "FinePix S5100"),
         "0 FUJIFILM|FinePix S5100 2304x1735 s640x480 cfa49494949 o23168 unpacked bo4949 w65535"},
        {"FinePix S5500", tiff("FUJIFILM", "FinePix S5500"),
         "0 FUJIFILM|FinePix S5500 2304x1735 s640x480 cfa49494949 o23168 unpacked bo4949 w65535"},
        {"FinePix E550", tiff("FUJIFILM", "FinePix E550"),
         "0 FUJIFILM|FinePix E550 3588x3587 s640x480 cfa49494949 o128 diagonal_2048 bo4949 w15872 d2047"},
        {"FinePix F810", tiff("FUJIFILM", "FinePix F810"),
         "0 FUJIFILM|FinePix F810 3588x3587 s640x480 cfa49494949 o128 diagonal_2048 bo4949 w15872 d2047"},
        {"FinePix S7000", tiff("FUJIFILM", "FinePix S7000"),
         "0 FUJIFILM|FinePix S7000 3588x3587 s640x480 cfa49494949 o128 diagonal_2048 bo4949 w15872 d2047"},
        {"FinePix F700", tiff("FUJIFILM", "FinePix F700"),
         "0 FUJIFILM|FinePix F700 2524x2523 s640x480 cfa49494949 o128 diagonal_pair bo4949 w15872 d1440"},
        {"FinePix S20Pro", tiff("FUJIFILM", "FinePix S20Pro"),
         "0 FUJIFILM|FinePix S20Pro 2524x2523 s640x480 cfa49494949 o130 diagonal_pair bo4949 w15872 d1440"},
        // Minolta and Konica
        {"RD175", sized(1138688), "0 Minolta|RD175 1534x986 s1534x986 cfa61616161 o513 rd175 bo0000"},
        {"KD-400Z", tiff("Konica Corporation", "Digital Camera KD-400Z"),
         "0 Konica|Digital Camera KD-400Z 2312x1712 s2336x480 cfa94949494 o4034 unpacked bo4D4D w991 pre1.42/1/1.25/1"
         " cam65535/65535/65535/65535"},
        {"KD-510Z", tiff("Konica Corporation", "Digital Camera KD-510Z"),
         "0 Konica|Digital Camera KD-510Z 2607x1956 s2624x480 cfa61616161 o4032 unpacked bo4D4D w991"
         " pre1.297/1/1.438/1 cam65535/65535/65535/65535"},
        {"DiMAGE A200", tiff("Konica Minolta Camera, Inc.", "DiMAGE A200"),
         "0 Minolta|DiMAGE A200 640x480 s640x480 cfa49494949 o144 packed12 bo4949 pre1.42/1/1.25/1"},
        {"DiMAGE A1", tiff("MINOLTA CO.,LTD", "DiMAGE A1"),
         "0 MINOLTA|DiMAGE A1 640x480 s640x480 cfa94949494 o130 packed12 bo4949 w3979 pre1.42/1/1.25/1"},
        {"DiMAGE A2", tiff("KONICA MINOLTA", "DiMAGE A2"),
         "0 MINOLTA|DiMAGE A2 640x480 s640x480 cfa94949494 o130 packed12 bo4949 pre1.42/1/1.25/1"},
        {"ALPHA SWEET DIGITAL", tiff("KONICA MINOLTA", "ALPHA SWEET DIGITAL"),
         "0 MINOLTA|DYNAX SWEET DIGITAL 640x480 s640x480 cfa94949494 o140 packed12 bo4949 w4091 pre1.42/1/1.25/1"},
        {"MAXXUM 7D", tiff("KONICA MINOLTA", "MAXXUM 7D"),
         "0 MINOLTA|DYNAX 7D 640x480 s640x480 cfa94949494 o130 packed12 bo4949 w4091 pre1.42/1/1.25/1"},
        {"DYNAX5D", tiff("KONICA MINOLTA", "DYNAX5D"),
         "0 MINOLTA|DYNAX 640x480 s640x480 cfa94949494 o128 packed12 bo4949 w4091 pre1.42/1/1.25/1"},
        {"DiMAGE G400", tiff("MINOLTA", "DiMAGE G400").Size(8192),
         "0 MINOLTA|DiMAGE G400 2304x1716 s640x480 cfa61616161 o5056 unpacked bo4D4D w991 pre1.602/1/1.441/1"
         " cam0/0/0/0"},
        {"DiMAGE G500", tiff("MINOLTA", "DiMAGE G500").Size(8192),
         "0 MINOLTA|DiMAGE G500 2607x1956 s2624x480 cfa61616161 o4016 unpacked bo4D4D w991 pre1.42/1/1.25/1"
         " cam0/0/0/0"},
        {"DiMAGE G600", tiff("MINOLTA", "DiMAGE G600").Size(8192),
         "0 MINOLTA|DiMAGE G600 2848x2136 s640x480 cfa61616161 o4032 unpacked bo4D4D w991 pre1.42/1/1.25/1 cam0/0/0/0"},
        {"DiMAGE G300", tiff("MINOLTA", "DiMAGE G300").Size(8192),
         "0 MINOLTA|DiMAGE G300 640x480 s640x480 cfa61616161 o124 unpacked bo4D4D w991 pre1.42/1/1.25/1 cam0/0/0/0"},
        {"DiMAGE 7", tiff("Minolta", "DiMAGE 7"),
         "0 Minolta|DiMAGE 7 640x480 s640x480 cfa94949494 o122 unpacked bo4949 w3965 pre1.42/1/1.25/1"},
        // Pentax
        {"*ist D", tiff("PENTAX Corporation", "PENTAX *ist D"),
         "0 PENTAX|*ist D 640x480 s640x480 cfa94949494 o138 unpacked bo4949"},
        {"*ist DS", tiff("PENTAX Corporation", "PENTAX *ist DS"),
         "0 PENTAX|*ist DS 640x478 s640x480 cfa94949494 o140 packed12 bo4949"},
        {"*ist DL", tiff("PENTAX Corporation", "PENTAX *ist DL"),
         "0 PENTAX|*ist DL 640x480 s640x480 cfa94949494 o140 packed12 bo4949"},
        {"Optio S, size 3178560", sized(3178560),
         "0 PENTAX|Optio S 2064x1540 s2064x1540 cfa94949494 o0 eight_bit bo0000 pre1.391/1/1.188/1"},
        {"Optio S, size 4841984", sized(4841984),
         "0 PENTAX|Optio S 2068x1544 s3136x1544 cfa94949494 o0 packed12 bo0000 w3964 pre1.137/1/1.453/1"},
        {"Optio S4", sized(6114240),
         "0 PENTAX|Optio S4 2324x1737 s3520x1737 cfa94949494 o0 packed12 bo0000 w3962 pre1.98/1/1.57/1"},
        {"Optio S40", tiff("PENTAX", "Optio S40"),
         "0 PENTAX|Optio S40 2324x1737 s3520x480 cfa94949494 o122 packed12 bo4949 w3962 pre1.98/1/1.57/1"},
        // Cameras of the size table
        {"STV680 VGA", sized(311696),
         "0 ST Micro|STV680 VGA 644x484 s644x484 cfa16161616 o0 eight_bit bo0000 b16 or2 pre1.097/1/1.128/1"},
        {"531C", sized(3840000), "0 Foculus|531C 1600x1200 s1600x1200 cfa49494949 o0 unpacked bo0000 pre1/1.218/1/1"},
        {"F-201C", sized(1920000), "0 AVT|F-201C 1600x1200 s1600x1200 cfa94949494 o0 eight_bit bo0000"},
        {"F-510C, 8 bits", sized(5067304), "0 AVT|F-510C 2588x1958 s2588x1958 cfa94949494 o0 eight_bit bo0000 w65520"},
        {"F-510C, 16 bits", sized(10134608), "0 AVT|F-510C 2588x1958 s2588x1958 cfa94949494 o0 unpacked bo0000 w65520"},
        {"F-810C", sized(16157136), "0 AVT|F-810C 3272x2469 s3272x2469 cfa94949494 o0 unpacked bo0000 w65520"},
        {"A782, 8 bits", sized(6624000), "0 Pixelink|A782 2208x3000 s2208x3000 cfa61616161 o0 eight_bit bo0000 w65472"},
        {"A782, 16 bits", sized(13248000),
         "0 Pixelink|A782 2208x3000 s2208x3000 cfa61616161 o0 unpacked bo0000 w65472"},
        // Named by their metadata, files between the whole sizes of the 8-bit kind (at the data offset, 112 or
        // 120, 2588 x 1958 or 2208 x 3000 bytes) and the 16-bit kind are 16-bit files cut short.
        {"F-510C, 16 bits cut short", tiff("AVT", "F-510C", 2588, 1958).Size(112 + 7000000),
         "0 AVT|F-510C 2588x1958 s2588x1958 cfa94949494 o112 unpacked bo4949 w65520"},
        {"F-510C, whole 8 bits", tiff("AVT", "F-510C", 2588, 1958).Size(112 + 5067304),
         "0 AVT|F-510C 2588x1958 s2588x1958 cfa94949494 o112 eight_bit bo4949 w65520"},
        {"A782, 16 bits cut short", tiff("Pixelink", "A782", 2208, 3000).Size(120 + 9000000),
         "0 Pixelink|A782 2208x3000 s2208x3000 cfa61616161 o120 unpacked bo4949 w65472"},
        {"A782, whole 8 bits", tiff("Pixelink", "A782", 2208, 3000).Size(120 + 6624000),
         "0 Pixelink|A782 2208x3000 s2208x3000 cfa61616161 o120 eight_bit bo4949 w65472"},
        {"3320AF", sized(6291456),
         "0 RoverShot|3320AF 2048x1536 s2048x1536 cfa61616161 o0 unpacked bo4949 w1023 pre1.717/1/1.138/1"},
        {"3320AF, big-endian data", sized(6291456).Patch(3145728, rising_big_endian_words()),
         "0 ISG|2020x1520 2020x1520 s2048x1520 cfa61616161 o65592 unpacked bo4D4D w62912 pre1.717/1/1.138/1"},
        // Imacon, Sinar, Leaf
        {"Imacon",
         tiff("Maker", "Camera", 640, 480,
              [](TiffBuilder& t, int ifd0, int) { t.Raw(ifd0, 46275, 7, 4090 * 2 * 10, Bytes(4090 * 2 * 10)); }),
         "0 Imacon|Ixpress 0-Mp 4080x4 s4090x10 cfa61616161 o49162 unpacked bo4949 w65535 or3 pre1.963/1/1.43/1"},
        {"Sinar 8BPS", bytes_of(std::string("8BPS\0\0\0\0\0\0\0\0\0\0\0\0\x04\x10\0\0\x06\x20", 22)).Size(12582980),
         "0 Sinar| 1568x1040 s1568x1040 cfa61616161 o68 unpacked bo3842 w65535"},
        {"Sinar without 8BPS", sized(12582980), "1 Sinar| 0x0 s0x0 cfa94949494 o0 none bo0000"},
        {"Leaf Valeo",
         tiff("Maker", "Camera", 640, 480, [](TiffBuilder& t, int ifd0, int) { t.Long(ifd0, 324, {4096}); }),
          "0 Leaf|Valeo 640x480 s640x480 cfa94949494 o130 unpacked bo4949 w16383"},
        {"Leaf Valeo, compression 99",
         tiff("Maker", "Camera", 640, 480,
              [](TiffBuilder& t, int ifd0, int) { t.Long(ifd0, 324, {4096}), t.Short(ifd0, 259, {99}); }),
         "0 Leaf|Valeo 640x480 s640x480 cfa94949494 o142 jpeg_lossless bo4949 w16383 comp99"},
        {"Leaf Volare",
         tiff("Maker", "Camera", 640, 480,
              [](TiffBuilder& t, int ifd0, int sub) {
                  // Tag 324 with 4096 marks the file as Leaf, as in the Valeo cases. Writing the
                  // CFA tag again with zeros turns it into the Volare: one colour, white 65535,
                  // leaf loader.
                  t.Long(ifd0, 324, {4096});
                  t.Raw(sub, 33422, 1, 4, {0, 0, 0, 0});
              }),
         "0 Leaf|Volare 640x480 s640x480 cfa00000000 o130 leaf bo4949 c1 w65535"},
        // Leica, Panasonic, Olympus, Contax, Sony
        {"LEICA, width 3304", tiff("LEICA", "DIGILUX 2", 3304, 2472),
         "0 LEICA|DIGILUX 2 3288x2472 s3304x2472 cfa94949494 o120 unpacked bo4949 w65520"},
        {"Panasonic", tiff("Panasonic", "DMC-LC1", 3000, 2000),
         "0 Panasonic|DMC-LC1 3000x2000 s3000x2000 cfa94949494 o122 unpacked bo4949 w65520"},
        {"E-1", tiff("OLYMPUS OPTICAL CO.,LTD", "E-1", 2624, 1966),
         "0 OLYMPUS|E-1 2624x1966 s2624x1966 cfa61616161 o128 unpacked bo4949 b1024 w65520"},
        {"E-10", tiff("OLYMPUS OPTICAL CO.,LTD", "E-10", 2256, 1684),
         "0 OLYMPUS|E-10 2256x1684 s2256x1684 cfa94949494 o134 unpacked bo4949 b2048 w65520"},
        {"E-20N", tiff("OLYMPUS OPTICAL CO.,LTD", "E-20N", 2576, 1925),
         "0 OLYMPUS|E-20N 2576x1926 s2576x1925 cfa94949494 o134 unpacked bo4949 b2560 w65472"},
        {"E-300", tiff("OLYMPUS IMAGING CORP.", "E-300", 3360, 2483),
         "0 OLYMPUS|E-300 3339x2484 s3360x2483 cfa94949494 o132 olympus_e300 bo4949 b62"},
        {"E-300, large file", tiff("OLYMPUS IMAGING CORP.", "E-300", 3360, 2483).Size(15728641),
         "0 OLYMPUS|E-300 3339x2484 s3360x2483 cfa94949494 o132 unpacked bo4949 w64560"},
        // The whole small kind ends at 132 + 2484 rows x 5376 bytes, the large one at 132 + 2484 x 6720: a large
        // file cut at 94 % lies between them, one cut at a third is read as the small kind cut short.
        {"E-300, large file cut at 94 %",
         tiff("OLYMPUS IMAGING CORP.", "E-300", 3360, 2483).Size((132 + 2484 * 6720) * 94 / 100),
         "0 OLYMPUS|E-300 3339x2484 s3360x2483 cfa94949494 o132 unpacked bo4949 w64560"},
        {"E-300, large file cut at a third",
         tiff("OLYMPUS IMAGING CORP.", "E-300", 3360, 2483).Size((132 + 2484 * 6720) / 3),
         "0 OLYMPUS|E-300 3339x2484 s3360x2483 cfa94949494 o132 olympus_e300 bo4949 b62"},
        {"E-300, whole small file", tiff("OLYMPUS IMAGING CORP.", "E-300", 3360, 2483).Size(132 + 2484 * 5376),
         "0 OLYMPUS|E-300 3339x2484 s3360x2483 cfa94949494 o132 olympus_e300 bo4949 b62"},
        // 40 x 4: the small kind ends at 132 + 256, the large at 132 + 320; a file with data behind it beyond both
        // is a small one, as before.
        {"E-300, 40 x 4, between the kinds", tiff("OLYMPUS IMAGING CORP.", "E-300", 40, 4).Size(132 + 300),
         "0 OLYMPUS|E-300 19x4 s40x4 cfa94949494 o132 unpacked bo4949 w64560"},
        {"E-300, 40 x 4, data behind", tiff("OLYMPUS IMAGING CORP.", "E-300", 40, 4).Size(132 + 400),
         "0 OLYMPUS|E-300 19x4 s40x4 cfa94949494 o132 olympus_e300 bo4949 b62"},
        {"C770UZ", sized(5939200), "0 OLYMPUS|C770UZ 2304x1718 s2304x1718 cfa16161616 o0 interlaced12 bo0000"},
        {"C5050Z", tiff("OLYMPUS OPTICAL CO.,LTD", "C5050Z", 2592, 1944),
         "0 OLYMPUS|C5050Z 2592x1944 s2592x1944 cfa16161616 o136 olympus_fields bo4949"},
        {"C8080WZ", tiff("OLYMPUS", "C8080WZ", 3280, 2457),
         "0 OLYMPUS|C8080WZ 3280x2458 s3280x2457 cfa16161616 o120 olympus_fields bo4949"},
        {"C5060WZ", tiff("OLYMPUS", "C5060WZ", 2592, 1944),
         "0 OLYMPUS|C5060WZ 2592x1944 s2592x1944 cfa94949494 o120 olympus_fields bo4949"},
        {"N Digital",
         [] {
             // Layout: 25 zero bytes, the 7 text bytes at offset 25, 28 zeros up to offset 60, the
             // 32-bit values 1 to 4 at 60-75, then 64 zeros, 140 bytes in all. The expected
             // cam1/2/4/3 shows the four values in a different order.
             ByteSink s(false);
             s.Pad(25), s.PutBytes("ARECOYK", 7), s.Pad(28), s.Put32(1), s.Put32(2), s.Put32(3), s.Put32(4), s.Pad(64);
             return Fixture{s.Data()};
         }(),
         "0 Contax|N Digital 3072x2047 s3072x2047 cfa61616161 o6656 packed12 bo0000 w3870 cam1/2/4/3"},
        {"DSC-F828", tiff("SONY", "DSC-F828", 3336, 2480),
         "0 SONY|DSC-F828 3288x2480 s3336x2480 cfa9C9C9C9C o120 sony bo4949 m0,5 c4 b491"
         " pre0.0002094/9.1704e-05/0.00012225/0.00012037 rgb1.637/0.8223"},
        {"DSC-V3", tiff("SONY", "DSC-V3", 3180, 2328),
         "0 SONY|DSC-V3 3109x2328 s3180x2328 cfa94949494 o118 sony bo4949 m0,59"},
        // Kodak
        {"KODAK DCS520C",
         tiff("KODAK", "DCS520C", 1752, 1172, [](TiffBuilder& t, int, int sub) { t.Short(sub, 259, {1}); }),
         "0 KODAK|DCS520C 1752x1172 s1752x1172 cfa61616161 o130 kodak_easy bo4949 b180 comp1"},
        // DC2x files hold 244 rows of 256 or 512 bytes behind their header (of 15424 bytes for a DC25); one
        // between the two sizes is a large one cut short.
        {"DC20, small", sized(62464),
         "0 Kodak|DC20 249x242 s256x242 cfa8D8D8D8D o257 kodak_easy bo0000 c4 pre1/1.179/1.209/1.036 rgb2.25/0.75"},
        {"DC20, large", sized(124928),
         "0 Kodak|DC20 501x242 s512x242 cfa8D8D8D8D o513 kodak_easy bo0000 c4 pre1/1.179/1.209/1.036 rgb2.25/0.75"},
        {"DC25, whole small", tiff("KODAK", "DC25").Size(15424 + 244 * 256),
         "0 KODAK|DC25 249x242 s256x480 cfa8D8D8D8D o15681 kodak_easy bo4949 c4 pre1/1.179/1.209/1.036 rgb2.25/0.75"},
        {"DC25, large cut short", tiff("KODAK", "DC25").Size(15424 + 244 * 256 + 20000),
         "0 KODAK|DC25 501x242 s512x480 cfa8D8D8D8D o15937 kodak_easy bo4949 c4 pre1/1.179/1.209/1.036 rgb2.25/0.75"},
        {"Kodak DC50", tiff("Eastman Kodak Company", "Kodak DC50 Zoom Digital Camera"),
         "0 Kodak|DC50 768x512 s640x480 cfa61616161 o19712 kodak_tree bo4949"},
        {"Fotoman Pixtura", Fixture{Bytes{'P', 'X', 'N', 0, 0, 0, 0, 0}},
         "0 Logitech|Fotoman Pixtura 768x512 s768x512 cfa61616161 o3632 kodak_tree bo5058"},
        // Rollei
        {"Rollei, width 1316", bytes_of("DSC-Image\nHDR=100\nX  =1316\nY  =1040\nEOHD\n"),
         "0 Rollei|d530flex 1300x1030 s1316x1040 cfa16161616 o100 rollei_groups bo4453 m1,6 pre1.8/1/1.3/1"},
        {"Rollei, width 2568", bytes_of("DSC-Image\nHDR=100\nX  =2568\nY  =1970\nEOHD\n"),
         "0 Rollei|d530flex 2560x1960 s2568x1970 cfa16161616 o100 rollei_groups bo4453 m2,8 pre1.8/1/1.3/1"},
        {"Rollei, other width", bytes_of("DSC-Image\nHDR=100\nX  =1000\nY  =800\nEOHD\n"),
         "0 Rollei|d530flex 1000x800 s1000x800 cfa16161616 o100 rollei_groups bo4453 pre1.8/1/1.3/1"},
        // Creative, Casio
        {"PC-CAM 600", sized(787456),
         "0 Creative|PC-CAM 600 1024x768 s1024x768 cfa49494949 o1024 eight_bit bo0000 pre1.14/1/2.73/1"},
        {"QV-2000UX", sized(1976352), "0 CASIO|QV-2000UX 1632x1208 s1632x1208 cfa94949494 o3264 eight_bit bo0000"},
        {"size 3217760", sized(3217760), "0 CASIO|QV-3*00EX 2070x1546 s2080x1546 cfa94949494 o0 eight_bit bo0000"},
        {"QV-4000", sized(7684000), "0 CASIO|QV-4000 2260x1700 s2260x1700 cfa94949494 o0 unpacked bo0000 w65535"},
        {"QV-5700", sized(6218368), "0 CASIO|QV-5700 2576x1924 s2576x1924 cfa94949494 o0 packed10_3232 bo0000"},
        {"QV-R51", sized(7530816),
         "0 CASIO|QV-R51 2576x1926 s3904x1926 cfa94949494 o0 packed12 bo0000 pre1.34/1/1.672/1"},
        {"EX-S100", sized(4948608),
         "0 CASIO|EX-S100 2058x1544 s3136x1544 cfa94949494 o0 packed12 bo0000 pre1.631/1/1.106/1"},
        {"EX-Z50", sized(7542528),
         "0 CASIO|EX-Z50 2570x1931 s3904x1931 cfa94949494 o0 packed12 bo0000 pre2.529/1/1.185/1"},
        {"EX-Z55", sized(7753344),
         "0 CASIO|EX-Z55 2570x1960 s3904x1960 cfa94949494 o0 packed12 bo0000 pre1.52/1/1.316/1"},
        {"EX-P505", sized(7426656),
         "0 CASIO|EX-P505 2568x1928 s3852x1928 cfa94949494 o0 packed12 bo0000 pre2.07/1/1.88/1"},
        {"EX-P600", sized(9313536),
         "0 CASIO|EX-P600 2844x2142 s4288x2142 cfa94949494 o0 packed12 bo0000 pre1.797/1/1.219/1"},
        {"EX-P700", sized(10979200),
         "0 CASIO|EX-P700 3082x2318 s4672x2318 cfa94949494 o0 packed12 bo0000 pre1.758/1/1.504/1"},
        // Nucore
        {"Nucore, width 2598",
         nucore_raw(2598, 1946),
         "0 Nucore|RAW 2598x1946 s2598x1946 cfa16161616 o512 nucore bo4949 or2"},
        {"Nucore, other width",
         nucore_raw(2000, 1500),
         "0 Nucore|RAW 2000x1500 s2000x1500 cfa61616161 o512 unpacked bo4949"},
        {"no row", tiff("Maker", "Camera"), "1 Maker|Camera 640x480 s640x480 cfa94949494 o118 none bo4949"},
    };
    // Each case writes and identifies a fresh temporary file. std::string(c.expected) makes the
    // comparison by content and not by pointer, and the message names the case.
    for (const Case& c : cases) EXPECT_EQ(identify_fixture(c.file), std::string(c.expected)) << c.what;
}
