// RawIdentifyTest.cpp - camera identification per container kind and per kind of camera-table row: make and
// model after clean-up, geometry, filter pattern, colours, levels and the loader chosen.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include "RawTestKit.h"

using namespace camraw;
using namespace rawtest;

namespace {

// Sentinel for fields that check skips; every width, height, margin, colour count and level in the
// cases differs from it.
const int ANY = -99999;

// Expected outcome of one identification. check compares make and model every time; it compares
// the other fields only when they differ from their sentinels. Callers compare result themselves.
struct Expect
{
    int result;  // identify_camera: 0 decodable, 1 refused
    const char* make;
    const char* model;
    int width = ANY, height = ANY, top = ANY, left = ANY;
    // Held as int64_t so the negative ANY cannot match a 32-bit pattern; a set value is compared
    // after a cast to uint32_t.
    int64_t cfa = ANY;
    int colors = ANY, black = ANY, white = ANY;
    // Loader::count is the sentinel here, since ANY cannot be stored in a Loader.
    Loader loader = Loader::count;  // count: not checked
};

// Reads the global raw state that the last identification left behind, so it must run right after
// that call. SCOPED_TRACE tags each failure with the case label.
void check(const char* what, const Expect& e)
{
    SCOPED_TRACE(what);
    EXPECT_STREQ(raw.camera_make, e.make);
    EXPECT_STREQ(raw.camera_model, e.model);
    if (e.width != ANY) {
        EXPECT_EQ(raw.image_width, e.width);
    }
    if (e.height != ANY) {
        EXPECT_EQ(raw.image_height, e.height);
    }
    if (e.top != ANY) {
        EXPECT_EQ(raw.margin_top, e.top);
    }
    if (e.left != ANY) {
        EXPECT_EQ(raw.margin_left, e.left);
    }
    if (e.cfa != ANY) {
        EXPECT_EQ(raw.cfa_pattern, (uint32_t)e.cfa);
    }
    if (e.colors != ANY) {
        EXPECT_EQ(raw.color_count, e.colors);
    }
    if (e.black != ANY) {
        EXPECT_EQ(raw.black_level, e.black);
    }
    if (e.white != ANY) {
        EXPECT_EQ(raw.white_level, e.white);
    }
    if (e.loader != Loader::count) {
        // Compares the names given by loader_name rather than the enum values, so a failure prints
        // both loader names.
        EXPECT_STREQ(loader_name(raw.raw_loader), loader_name(e.loader));
    }
}

// Fills only the fields most cases check; the rest stay ANY, and callers set them afterwards,
// directly or through the with lambda.
Expect expect(int result, const char* make, const char* model, int w = ANY, int h = ANY, Loader loader = Loader::count)
{
    Expect e;
    e.result = result, e.make = make, e.model = model, e.width = w, e.height = h, e.loader = loader;
    return e;
}

// The temporary file lives only until this returns, but the identification results stay in raw for
// check to read.
int identify_bytes(const Bytes& data, const char* name = "file.raw")
{
    TempFile file(name, data);
    RawSession s(file.Path());
    return s.Identify();
}

// Builds a little-endian CIFF file: "II", a header length of 26, the "HEAPCCDR" signature, then
// the heap at offset 26. Record 0x080A holds make and model, and record 0x1031 holds a zero word,
// the sensor width and the sensor height. The first case expects the sensor width 2376 to choose
// the G2 row.
Bytes ciff_file(const char* model, unsigned sensor_width, unsigned sensor_height)
{
    // The '\0' characters are appended as chars, so both strings keep their terminators, and the
    // Bytes built from the iterators keeps them too.
    std::string names = std::string("Canon") + '\0' + model + '\0';
    ByteSink sizes(true);
    sizes.Put16(0), sizes.Put16(sensor_width), sizes.Put16(sensor_height);
    const Bytes heap = BuildCiffHeap({{0x080A, Bytes(names.begin(), names.end())}, {0x1031, sizes.Data()}});
    ByteSink s(true);
    // PadTo(26) makes the heap start exactly at the header length written just before.
    s.PutBytes("II", 2), s.Put32(26), s.PutBytes("HEAPCCDR", 8), s.PadTo(26);
    s.PutBytes(heap.data(), heap.size());
    return s.Data();
}

// A TIFF whose raw image lies in a sub-directory, with a filter pattern, as NEF and DCR files hold it.
Bytes tiff_raw(const char* make, const char* model, unsigned compression, bool with_cfa, unsigned photometric = 32803)
{
    // Standard TIFF tags: 271 Make, 272 Model, 330 SubIFDs, 256/257 width and height, 259
    // Compression, 262 Photometric, 273 StripOffsets, 33422 CFAPattern. Make and model sit in
    // IFD0; the image tags sit in the sub-directory.
    TiffBuilder t;
    const int ifd0 = t.AddIfd(), sub = t.AddIfd();
    t.Ascii(ifd0, 271, make);
    t.Ascii(ifd0, 272, model);
    t.IfdOffsets(ifd0, 330, {sub});
    t.Long(sub, 256, {640});
    t.Long(sub, 257, {480});
    t.Short(sub, 259, {compression});
    t.Short(sub, 262, {photometric});
    // The 512-byte strip is far smaller than 640 x 480 samples; these cases only identify and
    // never decode.
    t.BlobOffsets(sub, 273, {t.AddBlob(Bytes(512, 0x11))});
    // 2 x 2 pattern of colour indices 0,1 / 1,2. The Nikon case without this tag is expected to be
    // refused with an empty make.
    if (with_cfa) t.Raw(sub, 33422, 1, 4, {0, 1, 1, 2});
    return t.Build();
}

Bytes dng_file(bool color_matrix, unsigned compression)
{
    TiffBuilder t;
    const int ifd0 = t.AddIfd(), sub = t.AddIfd();
    t.Ascii(ifd0, 271, "NIKON CORPORATION");
    t.Ascii(ifd0, 272, "NIKON D70");
    t.IfdOffsets(ifd0, 330, {sub});
    t.Raw(ifd0, 50706, 1, 4, {1, 1, 0, 0});
    if (color_matrix)
        t.Rational(ifd0, 50721, {{1, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}}, true);
    t.Long(sub, 256, {64});
    t.Long(sub, 257, {48});
    t.Short(sub, 258, {16});
    t.Short(sub, 259, {compression});
    t.Short(sub, 277, {1});
    t.Raw(sub, 33422, 1, 4, {1, 0, 2, 1});
    t.BlobOffsets(sub, 273, {t.AddBlob(Bytes(64 * 48 * 2))});
    return t.Build();
}

}  // namespace

TEST(RawIdentifyTest, ContainerKinds)
{
    struct Case
    {
        const char* what;
        std::function<Bytes()> build;
        Expect e;
    };
    // Copies an Expect, lets the lambda set the extra fields, and returns the copy, so one
    // aggregate initializer can carry them.
    auto with = [](Expect e, std::function<void(Expect&)> f) {
        f(e);
        return e;
    };
    const Case cases[] = {
        {"CIFF, Canon sensor-width row 2376", [] { return ciff_file("Canon PowerShot G2", 2376, 1728); },
         with(expect(0, "Canon", "PowerShot G2", 2312, 1720, Loader::canon_compressed),
              [](Expect& e) { e.top = 6, e.left = 12, e.cfa = 0x94949494, e.colors = 3; })},
        {"CIFF, PowerShot Pro70 row", [] { return ciff_file("Canon PowerShot Pro70", 1552, 1024); },
         with(expect(0, "Canon", "PowerShot Pro70", 1552, 1024, Loader::canon_packed10),
              [](Expect& e) { e.colors = 4, e.cfa = 0x1E4B4E1B, e.black = 34; })},
        {"NEF, Huffman-coded", [] { return tiff_raw("NIKON CORPORATION", "NIKON D70", 34713, true); },
         with(expect(0, "NIKON", "D70", 640, 480, Loader::nikon_compressed), [](Expect& e) { e.white = 3923; })},
        {"Nikon TIFF without a filter pattern", [] { return tiff_raw("NIKON", "NIKON D70", 34713, false); },
         expect(1, "", "NIKON D70")},
        {"DNG, uncompressed", [] { return dng_file(false, 1); },
         with(expect(0, "NIKON", "D70 DNG", 64, 48, Loader::adobe_dng_nc),
              [](Expect& e) { e.cfa = 0x61616161, e.white = 65535; })},
        {"DNG, lossless JPEG", [] { return dng_file(true, 7); }, expect(0, "NIKON", "D70 DNG", 64, 48, Loader::adobe_dng_jpeg)},
        {"DNG of another compression", [] { return dng_file(true, 8); }, expect(1, "NIKON", "D70 DNG")},
        {"Kodak TIFF, compression 7", [] { return tiff_raw("KODAK", "DCS560C", 7, true); },
         with(expect(0, "KODAK", "DCS560C", 640, 480, Loader::jpeg_lossless),
              [](Expect& e) { e.black = 188, e.cfa = 0x61616161; })},
        {"Kodak TIFF, compression 65000 mosaic", [] { return tiff_raw("KODAK", "DCS Pro 14N", 65000, true); },
         expect(0, "KODAK", "DCS Pro 14N", 640, 480, Loader::kodak_c65000_cfa)},
        {"Kodak TIFF, compression 65000 colour", [] { return tiff_raw("KODAK", "DCS Pro 14N", 65000, true, 2); },
         with(expect(0, "KODAK", "DCS Pro 14N", 640, 480, Loader::kodak_c65000_ycc), [](Expect& e) { e.cfa = 0; })},
        {"Kodak TIFF, unknown compression", [] { return tiff_raw("KODAK", "DCS Pro 14N", 99, true); },
         expect(1, "KODAK", "DCS Pro 14N")},
        {"JPEG with raw data after the EXIF segment",
         [] {
             // The APP1 length counts its own 2 bytes, the 6 bytes of "Exif\0\0" and the TIFF: 8 +
             // tiff.size(). The 64 bytes of 0x12 after the segment are the raw data the
             // nikon_packed case expects.
             const Bytes tiff = tiff_raw("NIKON", "E5700", 1, false);
             ByteSink s(false);
             s.Put16(0xFFD8), s.Put16(0xFFE1), s.Put16((unsigned)(8 + tiff.size()));
             s.PutBytes("Exif\0\0", 6), s.PutBytes(tiff.data(), tiff.size()), s.Pad(64, 0x12);
             return s.Data();
         },
         expect(0, "NIKON", "E5700", 640, 480, Loader::nikon_packed)},
        {"plain JPEG with EXIF",
         [] {
             TiffBuilder t;
             t.Ascii(t.AddIfd(), 271, "Canon");
             const Bytes tiff = t.Build();
             ByteSink s(false);
             // The JFIF APP0 length is 16, that is 2 length bytes plus the 14-byte payload.
             s.Put16(0xFFD8), s.Put16(0xFFE0), s.Put16(16), s.PutBytes("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
             s.Put16(0xFFE1), s.Put16((unsigned)(8 + tiff.size())), s.PutBytes("Exif\0\0", 6);
             s.PutBytes(tiff.data(), tiff.size());
             // A scan marker follows the EXIF. With no raw data the file is refused, yet the make
             // "Canon" is still kept.
             s.Put16(0xFFDA), s.Pad(64);
             return s.Data();
         },
         expect(1, "Canon", "")},
        {"Nucore BR header",
         [] {
             // Big-endian header; the two values 2598 and 1946 come back as image width and
             // height.
             ByteSink s(true);
             s.PutBytes("BR", 2), s.Pad(8), s.Put32(512), s.Put32(0), s.Put32(2598), s.Put32(1946), s.Pad(600);
             return s.Data();
         },
         with(expect(0, "Nucore", "RAW", 2598, 1946, Loader::nucore), [](Expect& e) { e.cfa = 0x16161616; })},
        {"Contax N Digital",
         [] {
             ByteSink s(false);
             // The signature "ARECOYK" sits at offset 25; the geometry 3072 x 2047 does not come
             // from the four values written after it.
             s.Pad(25), s.PutBytes("ARECOYK", 7), s.Pad(28), s.Put32(1), s.Put32(2), s.Put32(3), s.Put32(4), s.Pad(64);
             return s.Data();
         },
         with(expect(0, "Contax", "N Digital", 3072, 2047, Loader::packed12), [](Expect& e) { e.white = 3870; })},
        {"Logitech PXN", [] { return Bytes{'P', 'X', 'N', 0, 0, 0, 0, 0}; },
         expect(0, "Logitech", "Fotoman Pixtura", 768, 512, Loader::kodak_tree)},
        {"FUJIFILM",
         [] {
             const Bytes tiff = MakeModelTiff("FUJIFILM", "FinePix S5100", false);
             ByteSink s(false);
             s.PutBytes("FUJIFILMCCD-RAW ", 16), s.PadTo(84);
             // 300 - 12 goes at offset 84, with the TIFF placed at offset 300; 256 and 5000 follow
             // at 92 and 100.
             s.Put32(300 - 12), s.Pad(4), s.Put32(256), s.Pad(4), s.Put32(5000);
             // At offset 256: a count of 1, then one record with tag 0x2FF0, length 8 and four
             // 16-bit values.
             s.PadTo(256), s.Put32(1), s.Put16(0x2FF0), s.Put16(8), s.Put16(1), s.Put16(2), s.Put16(3), s.Put16(4);
             s.PadTo(300), s.PutBytes(tiff.data(), tiff.size());
             return s.Data();
         },
         with(expect(0, "FUJIFILM", "FinePix S5100", 2304, 1735, Loader::unpacked),
              [](Expect& e) { e.white = 65535, e.cfa = 0x49494949; })},
        {"Rollei", [] {
             // Text header: X = 1316 and Y = 1040 are expected to give 1300 x 1030 with top margin
             // 1 and left margin 6.
             std::string t = "DSC-Image\nHDR=100\nX  =1316\nY  =1040\nEOHD\n";
             return Bytes(t.begin(), t.end());
         },
         with(expect(0, "Rollei", "d530flex", 1300, 1030, Loader::rollei_groups),
              [](Expect& e) { e.top = 1, e.left = 6, e.cfa = 0x16161616; })},
        {"Minolta MRW, MAXXUM renamed DYNAX",
         [] {
             // The trailing space in the make and the MAXXUM model name are expected to come back
             // as "MINOLTA" and "DYNAX 7D".
             const Bytes tiff = MakeModelTiff("KONICA MINOLTA ", "MAXXUM 7D", false);
             ByteSink s(false);
             s.PutBytes("\0MRM", 4), s.Put32(0);
             // PRD block of 16 bytes: 8 bytes in come 2016 and then 3016, expected back as height
             // 2016 and width 3016.
             s.PutBytes("\0PRD", 4), s.Put32(16), s.Pad(8), s.Put16(2016), s.Put16(3016), s.Pad(4);
             s.PutBytes("\0TTW", 4), s.Put32((uint32_t)tiff.size()), s.PutBytes(tiff.data(), tiff.size());
             // The MRM length covers everything after its own 8-byte header, so it is written only
             // once every block is in place.
             s.Patch32(4, (uint32_t)(s.Size() - 8));
             return s.Data();
         },
         with(expect(0, "MINOLTA", "DYNAX 7D", 3016, 2016, Loader::packed12), [](Expect& e) { e.white = 4091; })},
        {"Foveon X3F",
         [] {
             // X3F layout: a 64-byte header, an image section with 300 x 100, a property section,
             // a directory, then the directory offset as the file's last word.
             ByteSink s(true);
             s.PutBytes("FOVb", 4), s.Pad(60);
             const uint32_t image = (uint32_t)s.Size();
             s.PutBytes("SECi", 4), s.Pad(12), s.Put32(300), s.Put32(100), s.Pad(8);
             const uint32_t prop = (uint32_t)s.Size();
             s.PutBytes("SECp", 4), s.Put32(0), s.Put32(1), s.Pad(12), s.Put32(0), s.Put32(9);
             for (const char* t : {"CAMMANUF", "SIGMA"}) {
                 // Property strings are stored as 16-bit characters, each ending in a 0 word.
                 for (const char* p = t; *p; p++) s.Put16((uint8_t)*p);
                 s.Put16(0);
             }
             const uint32_t prop_length = (uint32_t)s.Size() - prop;
             const uint32_t dir = (uint32_t)s.Size();
             // The IMAG length 32 is the size of the SECi section: 4 + 12 + 4 + 4 + 8 bytes.
             s.PutBytes("SECd", 4), s.Put32(1), s.Put32(2), s.Put32(image), s.Put32(32), s.PutBytes("IMAG", 4);
             s.Put32(prop), s.Put32(prop_length), s.PutBytes("PROP", 4);
             s.Put32(dir);
             return s.Data();
         },
         with(expect(0, "SIGMA", "", 300, 100, Loader::foveon_decode), [](Expect& e) { e.cfa = 0; })},
        {"text file", [] { return Bytes(100, 'a'); }, expect(1, "", "")},
    };
    // Diagnostics on stderr are captured and thrown away so they do not clutter the test output.
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int result = identify_bytes(c.build());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.e.result) << c.what;
        check(c.what, c.e);
    }
}

TEST(RawIdentifyTest, FilesRecognisedBySize)
{
    struct Case
    {
        uint64_t size;
        // Bytes placed into the zero file: (offset from the start, or from the end when negative), value.
        std::vector<std::pair<int64_t, uint8_t>> bytes;
        Expect e;
    };
    // Over the last 952 bytes, writes 0x40 wherever bit 2 of the index equals group. Group 1 fills
    // 4..7, 12..15 and so on; group 0 fills 0..3, 8..11. These files have the same size as the
    // Optio 33WR file but different tail bytes.
    auto tail_pattern = [](int group) {
        std::vector<std::pair<int64_t, uint8_t>> b;
        for (int i = 0; i < 952; i++)
            if (((i >> 2) & 1) == group) b.push_back({i - 952, 0x40});
        return b;
    };
    // 2000 bytes of 0x12 at offset 2383920 tell the E995 apart from the E990, which has the same
    // file size 4771840.
    std::vector<std::pair<int64_t, uint8_t>> histogram;
    for (int i = 0; i < 2000; i++) histogram.push_back({2383920 + i, 0x12});
    Expect optio_33wr = expect(0, "PENTAX", "Optio 33WR", 2064, 1542, Loader::interlaced12);
    optio_33wr.cfa = 0x16161616;
    // The Coolpix models without a loader of their own read 12-bit fields through the Nikon packed loader.
    Expect e990 = expect(0, "NIKON", "E990", 2064, 1540, Loader::nikon_packed);
    e990.colors = 4, e990.cfa = 0xB4B4B4B4;
    Expect e995 = expect(0, "NIKON", "E995", 2064, 1540, Loader::nikon_packed);
    e995.cfa = 0xE1E1E1E1;
    // Sizes follow the geometry, for example 1600 x 1200 = 1920000 bytes of 8-bit samples, and
    // 2588 x 1958 = 5067304 bytes, twice that for 16-bit samples.
    const Case cases[] = {
        {1920000, {}, expect(0, "AVT", "F-201C", 1600, 1200, Loader::eight_bit)},
        {5067304, {}, expect(0, "AVT", "F-510C", 2588, 1958, Loader::eight_bit)},
        {10134608, {}, expect(0, "AVT", "F-510C", 2588, 1958, Loader::unpacked)},
        {3178560, {}, expect(0, "PENTAX", "Optio S", 2064, 1540, Loader::eight_bit)},
        {4841984, {}, expect(0, "PENTAX", "Optio S", 2068, 1544, Loader::packed12)},
        {4775936, {}, optio_33wr},
        {4775936, tail_pattern(1), expect(0, "OLYMPUS", "C740UZ", 2064, 1542, Loader::interlaced12)},
        {4775936, tail_pattern(0), expect(0, "NIKON", "E3700", 2064, 1542, Loader::interlaced12)},
        {5869568, {}, expect(0, "NIKON", "E4300", 2288, 1710, Loader::nikon_packed)},
        {5869568, {{-1, 1}}, expect(0, "MINOLTA", "DiMAGE Z2", 2288, 1710, Loader::interlaced12)},
        {4771840, {}, e990},
        {4771840, histogram, e995},
        {2940928, {}, expect(0, "NIKON", "E2500", 1616, 1204, Loader::nikon_packed)},
        {1581060, {}, expect(0, "NIKON", "E900", 1287, 963, Loader::interlaced10)},
        {12345, {}, expect(1, "", "")},
    };
    for (const Case& c : cases) {
        // Each case gets its own directory. remove_all takes an error_code, so a failed removal
        // does not throw.
        const std::string dir = MakeTempDir();
        const std::string path = dir + "/size.raw";
        WriteZeroFile(path, c.size);
        if (!c.bytes.empty()) {
            FILE* fp = fopen(path.c_str(), "r+b");
            for (auto& b : c.bytes) {
                // A negative offset counts back from the end, so -1 is the last byte of the file.
                fseek(fp, (long)(b.first >= 0 ? b.first : (int64_t)c.size + b.first), SEEK_SET);
                fputc(b.second, fp);
            }
            fclose(fp);
        }
        {
            testing::internal::CaptureStderr();
            RawSession s(path.c_str());
            const int result = s.Identify();
            testing::internal::GetCapturedStderr();
            const std::string what = std::to_string(c.size);
            EXPECT_EQ(result, c.e.result) << what;
            check(what.c_str(), c.e);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

TEST(RawIdentifyTest, DngKeepsItsOwnColourData)
{
    // "NIKON D70" has a named matrix, but a DNG takes only what it carries.
    for (bool matrix : {false, true}) {
        TempFile file(dng_file(matrix, 1));
        RawSession s(file.Path());
        ASSERT_EQ(s.Identify(), 0);
        // Without tag 50721 no_color_matrix is 1 even though the model has a named matrix.
        EXPECT_EQ(raw.no_color_matrix, matrix ? 0 : 1);
    }
    TempFile nef(tiff_raw("NIKON CORPORATION", "NIKON D70", 34713, true));
    RawSession s(nef.Path());
    ASSERT_EQ(s.Identify(), 0);
    EXPECT_EQ(raw.no_color_matrix, 0);  // from the named matrix
}

// Names are cut to 16 characters, so "KODAK EASTMAN COMPANY" becomes "KODAK EASTMAN CO". A model
// equal to the make becomes empty.
TEST(RawIdentifyTest, NameCleanUp)
{
    struct Case
    {
        const char* make;
        const char* model;
        const char* clean_make;
        const char* clean_model;
    };
    const Case cases[] = {
        {"Canon", "Canon PowerShot G2", "Canon", "PowerShot G2"},
        {"OLYMPUS OPTICAL CO.,LTD", "E-1  ", "OLYMPUS", "E-1"},
        {"KONICA MINOLTA", "DiMAGE A2", "MINOLTA", "DiMAGE A2"},
        {"Eastman Kodak Company", "Kodak DCS Pro SLR/n", "Kodak", "DCS Pro SLR/n"},
        {"KODAK EASTMAN COMPANY", "DCS Pro 14nx digital camera", "KODAK EASTMAN CO", "DCS Pro 14nx dig"},
        {"PENTAX Corporation ", "PENTAX *ist D", "PENTAX", "*ist D"},
        {"NIKON", "NIKON", "NIKON", ""},
    };
    for (const Case& c : cases) {
        TiffBuilder t;
        const int ifd = t.AddIfd();
        t.Ascii(ifd, 271, c.make);
        t.Ascii(ifd, 272, c.model);
        // Only the cleaned names are compared, so the identification result is ignored.
        t.Raw(ifd, 33422, 1, 4, {0, 1, 1, 2});
        testing::internal::CaptureStderr();
        identify_bytes(t.Build());
        testing::internal::GetCapturedStderr();
        EXPECT_STREQ(raw.camera_make, c.clean_make) << c.make;
        EXPECT_STREQ(raw.camera_model, c.clean_model) << c.model;
    }
}

TEST(RawIdentifyTest, GeometryOutsideTheLimitsIsRefused)
{
    struct Case
    {
        unsigned width, height;
        bool ok;
    };
    // A width of 0 or 70000, or 65535 x 65535, is refused; 64 x 48 is accepted.
    for (const Case& c : {Case{64, 48, true}, Case{0, 48, false}, Case{70000, 48, false}, Case{65535, 65535, false}}) {
        TiffBuilder t;
        const int ifd0 = t.AddIfd(), sub = t.AddIfd();
        t.Raw(ifd0, 50706, 1, 4, {1, 1, 0, 0});
        t.Ascii(ifd0, 271, "Maker");
        t.IfdOffsets(ifd0, 330, {sub});
        t.Long(sub, 256, {c.width});
        t.Long(sub, 257, {c.height});
        t.Short(sub, 259, {1});
        t.Raw(sub, 33422, 1, 4, {0, 1, 1, 2});
        EXPECT_EQ(identify_bytes(t.Build()), c.ok ? 0 : 1) << c.width << "x" << c.height;
    }
}
