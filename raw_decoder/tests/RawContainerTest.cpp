// RawContainerTest.cpp - the containers that are not TIFF-structured (CIFF, MRW, MOS packets, Phase One,
// Rollei, SMaL, Foveon), the JPEG segment scan, the companion-file lookup and the byte-order guess.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include "RawTestKit.h"

using namespace camraw;
using namespace rawtest;

namespace {

// Copies the text and pads it with zero bytes to exactly size; a longer text is cut, because
// resize shortens the vector. For example, text_bytes("Outer", 40) gives five letters and 35
// zeros, the fixed-width name field of a MOS packet.
Bytes text_bytes(const std::string& s, size_t size)
{
    Bytes b(s.begin(), s.end());
    b.resize(size, 0);
    return b;
}

// Writes each word as two little-endian bytes. For example, {0, 640, 480} becomes 00 00 80 02 E0
// 01, since 640 is 0x280 and 480 is 0x1E0.
Bytes le16s(std::initializer_list<unsigned> words)
{
    ByteSink s(true);
    for (unsigned w : words) s.Put16(w);
    return s.Data();
}

// Reads a CIFF heap that fills a whole file, from a clean state.
void read_heap(const Bytes& heap)
{
    // Static so the input still exists after this helper returns. Resetting before constructing
    // destroys the previous input first, so two never exist at once.
    static std::unique_ptr<FileInput> input;
    input.reset();
    input.reset(new FileInput(heap));
    reset_state_for_identification();
    // Little-endian, to match the heaps and le16s records, which are written with ByteSink(true).
    raw.byte_order = 0x4949;
    // The heap starts at offset 0 and its length is the whole buffer, so the trailing table offset
    // is found at the buffer's end.
    read_ciff_heap(0, (i64)heap.size());
}

// Tag 0x080A holds the make and model back to back, each ending in a NUL. The reader splits them
// at the first NUL.
CiffRecord make_model(const char* make, const char* model)
{
    std::string both = std::string(make) + '\0' + model + '\0';
    return {0x080A, Bytes(both.begin(), both.end())};
}

}  // namespace

TEST(RawCiffTest, RecordsSubHeapsAndLimits)
{
    ByteSink orientation(true);
    // Twelve bytes come before the 32-bit value, so the orientation is read from byte 12 of the
    // record.
    orientation.Pad(12), orientation.Put32(270);
    // The size record gives width 640 and height 480 after a leading zero word. The two time
    // words, low half first, join into 0x12345678.
    const Bytes sub = BuildCiffHeap({{0x1031, le16s({0, 640, 480})}, {0x180E, le16s({0x5678, 0x1234})}});
    const uint32_t flash_bits = 0x40000000;  // 2.0f
    // Records with empty data carry their value in the third field. 0x3F800000 is the IEEE bit
    // pattern of 1.0f.
    read_heap(BuildCiffHeap({make_model("Canon", "Canon PowerShot G2"),
                             {0x300A, sub},
                             {0x1810, orientation.Data()},
                             {0x1835, le16s({1, 0})},
                             {0x5813, {}, flash_bits},
                             {0x5814, {}, 0x3F800000}}));
    EXPECT_STREQ(raw.camera_make, "Canon");
    EXPECT_STREQ(raw.camera_model, "Canon PowerShot G2");
    EXPECT_EQ(raw.sensor_width, 640);
    EXPECT_EQ(raw.sensor_height, 480);
    EXPECT_EQ(raw.capture_time, 0x12345678);
    EXPECT_EQ(raw.orientation, 270);
    EXPECT_FLOAT_EQ(raw.flash_level, 2.0f);
    EXPECT_FLOAT_EQ(raw.exposure_level, 1.0f);
    EXPECT_NE(crw_second_root, decode_pool);  // the CRW trees were built

    // Record counts outside 1..100 read nothing; a sub-heap that is the heap itself is walked once.
    for (unsigned count : {0u, 101u}) {
        Bytes heap = BuildCiffHeap({make_model("Canon", "X")});
        // The record table ends the heap: a 16-bit count, one 10-byte entry per record, then a
        // 4-byte table offset. Stepping back 4 + 10 + 2 bytes from the end lands on the count.
        const size_t table = heap.size() - 4 - 2 - 10;
        // Only the low byte of the count changes, to 0 or 101, both outside the accepted range.
        heap[table] = (uint8_t)count, heap[table + 1] = 0;
        read_heap(heap);
        EXPECT_STREQ(raw.camera_make, "") << count;
    }
    Bytes loop = BuildCiffHeap({{0x300A, Bytes(4)}, make_model("Canon", "Loop")});
    // Point the sub-heap record at offset 0 with the whole length: the heap itself.
    const size_t table = loop.size() - 4 - 2 - 20;
    // Only the low two bytes of the length are written. The upper bytes were already zero, and the
    // heap is far below 65536 bytes.
    loop[table + 2 + 2] = (uint8_t)loop.size(), loop[table + 2 + 3] = (uint8_t)(loop.size() >> 8);
    loop[table + 2 + 6] = 0, loop[table + 2 + 7] = 0;
    read_heap(loop);
    // The model, read after the self-referencing sub-heap, is still found, so the outer pass goes
    // on past it.
    EXPECT_STREQ(raw.camera_model, "Loop");
    // Unterminated 64-byte texts are cut at 63 characters.
    read_heap(BuildCiffHeap({{0x080A, Bytes(200, 'A')}}));
    EXPECT_EQ(strlen(raw.camera_make), 63u);
}

TEST(RawCiffTest, WhiteBalanceRecords)
{
    ByteSink wb10d(true);
    wb10d.Pad(2);
    // Ten blocks of four words follow two bytes of padding. For index 2 the reader uses block 3:
    // red is 1003/500 (first over second word) and blue is 603/400 (fourth over third).
    for (int i = 0; i < 10; i++) wb10d.Put16(1000 + i), wb10d.Put16(500), wb10d.Put16(400), wb10d.Put16(600 + i);
    ByteSink g6(true);
    g6.Pad(96);
    // The G-series layout differs from the 10D: 96 bytes of padding, and red is the second word
    // over the first. For index 3 the reader takes block 9, giving red 159/100 and blue 300/200.
    for (int i = 0; i < 10; i++) g6.Put16(100), g6.Put16(150 + i), g6.Put16(300), g6.Put16(200);
    auto index = [](unsigned i) {
        ByteSink s(true);
        // The white balance index is the 16-bit word at byte 14 of tag 0x102A.
        s.Pad(14), s.Put16(i);
        return s.Data();
    };
    struct Case
    {
        const char* what;
        std::vector<CiffRecord> records;
        int wb_index;
        float red, blue;
    };
    // A red of -1 asks for the image-average balance. A red of 0 means no camera multipliers were
    // set.
    const Case cases[] = {
        {"300D index 6 becomes 7", {make_model("Canon", "Canon EOS 300D DIGITAL"), {0x102A, index(6)}}, 7, 0, 0},
        {"D30 index 0: camera balance unusable", {make_model("Canon", "Canon EOS D30"), {0x102A, index(0)}}, 0, -1, 0},
        {"10D table: index 2 -> block 3",
         {make_model("Canon", "Canon EOS 10D"), {0x102A, index(2)}, {0x10A9, wb10d.Data()}},
         2,
         1003 / 500.0f,
         603 / 400.0f},
        {"10D index beyond the table",
         {make_model("Canon", "Canon EOS 10D"), {0x102A, index(12)}, {0x10A9, wb10d.Data()}},
         12,
         0,
         0},
        {"G6, zero key, G-series table: index 3 -> block 9",
         {make_model("Canon", "Canon PowerShot G6"), {0x102A, index(3)}, {0x0032, g6.Data()}},
         3,
         159 / 100.0f,
         300 / 200.0f},
        {"unknown key: image-average balance",
         {make_model("Canon", "Canon PowerShot G2"), {0x102C, Bytes(120)}},
         0,
         -1,
         0},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset state, so no multipliers carry over between cases.
        read_heap(BuildCiffHeap(c.records));
        EXPECT_EQ(raw.ciff_wb_index, c.wb_index) << c.what;
        EXPECT_FLOAT_EQ(raw.camera_mul[0], c.red) << c.what;
        EXPECT_FLOAT_EQ(raw.camera_mul[2], c.blue) << c.what;
    }
}

TEST(RawCiffTest, WhitePatchOfTenBitSamples)
{
    // 64 samples of 10 bits, most significant first, in 16-bit words (the G6 key is zero).
    ByteSink patch(true);
    // The patch header, written in the heap's little-endian order, is followed by the packed
    // samples.
    patch.Put16(0), patch.Put32(0x80008), patch.Put32(1), patch.Put16(10);
    BitWriter bw;
    // Each value i*13+5 is distinct and at most 824, which fits in 10 bits. A misplaced sample
    // therefore shows up as a wrong value.
    for (int i = 0; i < 64; i++) bw.Put((unsigned)(i * 13 + 5), 10);
    // 64 samples of 10 bits make 80 bytes, an even count, so i + 1 is always in range. Each byte
    // pair becomes a little-endian word, so the reader must swap each word to recover the bit
    // order.
    for (size_t i = 0; i < bw.Data().size(); i += 2) patch.Put16(bw.Data()[i] << 8 | bw.Data()[i + 1]);
    ByteSink index(true);
    index.Pad(14), index.Put16(6);
    read_heap(
        BuildCiffHeap({make_model("Canon", "Canon PowerShot G6"), {0x102A, index.Data()}, {0x1030, patch.Data()}}));
    // Sample i is expected at row i / 8, column i % 8.
    for (int i = 0; i < 64; i++) EXPECT_EQ(raw.wb_patch[i / 8][i % 8], i * 13 + 5) << i;
}

TEST(RawMrwTest, BlocksGiveSizeTiffAndBalance)
{
    // The two models read the WBG words in different orders. With words 100, 200, 300, 400, the
    // DiMAGE 7 takes red 100 and blue 400, while the A200 takes red 300 and blue 200.
    for (const char* model : {"DiMAGE 7", "DiMAGE A200"}) {
        const Bytes tiff = MakeModelTiff("Minolta Co., Ltd.", model, false);
        // Big-endian, as the 0x004D byte order set below expects.
        ByteSink s(false);
        s.PutBytes("\0MRM", 4);
        s.Put32(0);  // patched: length of the block list
        // The PRD block holds eight bytes, then height 1544 and width 2056, then four more bytes.
        s.PutBytes("\0PRD", 4), s.Put32(16), s.Pad(8), s.Put16(1544), s.Put16(2056), s.Pad(4);
        s.PutBytes("\0TTW", 4), s.Put32((uint32_t)tiff.size());  // its TIFF offsets count from its own start
        s.PutBytes(tiff.data(), tiff.size());
        s.PutBytes("\0WBG", 4), s.Put32(12), s.Pad(4), s.Put16(100), s.Put16(200), s.Put16(300), s.Put16(400);
        // The list length counts everything after the first eight bytes. The raw data therefore
        // starts right after the WBG block, where raw_offset must point.
        s.Patch32(4, (uint32_t)(s.Size() - 8));
        // The 64 bytes after the block list are where the raw data begins.
        s.Pad(64);
        FileInput f(s.Data());
        reset_state_for_identification();
        raw.byte_order = 0x004D;
        read_mrw_blocks();
        EXPECT_EQ(raw.sensor_height, 1544);
        EXPECT_EQ(raw.sensor_width, 2056);
        EXPECT_STREQ(raw.camera_model, model);
        EXPECT_EQ(raw.raw_offset, (i64)s.Size() - 64);
        const bool a200 = strstr(model, "A200") != nullptr;
        EXPECT_FLOAT_EQ(raw.camera_mul[0], a200 ? 300.0f : 100.0f);
        EXPECT_FLOAT_EQ(raw.camera_mul[2], a200 ? 200.0f : 400.0f);
    }
}

TEST(RawMosTest, PacketsSetPatternAndNeutralsAndNestingIsBounded)
{
    // A packet is an 8-byte tag, a 40-byte zero-padded name, a big-endian 32-bit body size, and a
    // body. The body holds the text with its NUL (left out when the text is empty), then any
    // nested packets.
    auto packet = [](const char* name, const std::string& text, const Bytes& nested = Bytes()) {
        ByteSink s(false);
        s.PutBytes("PKTS\0\0\0\1", 8);
        s.PutBytes(text_bytes(name, 40).data(), 40);
        Bytes body(text.begin(), text.end());
        if (!text.empty()) body.push_back(0);
        body.insert(body.end(), nested.begin(), nested.end());
        s.Put32((uint32_t)body.size());
        s.PutBytes(body.data(), body.size());
        return s.Data();
    };
    struct Case
    {
        const char* what;
        Bytes packets;
        uint32_t cfa;
        float red;
    };
    Bytes rotated = packet("CaptProf_raw_data_rotation", "90");
    Bytes planes = packet("CaptProf_number_of_planes", "3");
    Bytes neutrals = packet("NeutObj_neutrals", "0 100 400 200");
    Bytes nested = packet("Outer", "", packet("CaptProf_raw_data_rotation", "270"));
    Bytes both = planes;
    both.insert(both.end(), rotated.begin(), rotated.end());
    // A rotation of 90 sets one pattern and the nested 270 another. An out-of-range rotation
    // leaves the reset value 0xFFFFFFFF. Three planes give 0 even when a rotation follows.
    const Case cases[] = {
        {"rotation 90", rotated, 0x61616161, 0},
        {"rotation outside 0..359", packet("CaptProf_raw_data_rotation", "450"), 0xFFFFFFFF, 0},
        {"three planes, then rotation", both, 0, 0},
        {"neutrals", neutrals, 0xFFFFFFFF, 4.0f},
        {"nested list", nested, 0x49494949, 0},
    };
    for (const Case& c : cases) {
        // Eight leading zero bytes put the first packet at the offset given to read_mos_packets.
        // Zero bytes also follow the packets.
        Bytes file(8, 0);
        file.insert(file.end(), c.packets.begin(), c.packets.end());
        file.resize(file.size() + 64, 0);
        FileInput f(file);
        reset_state_for_identification();
        read_mos_packets(8);
        EXPECT_EQ(raw.cfa_pattern, c.cfa) << c.what;
        EXPECT_FLOAT_EQ(raw.camera_mul[0], c.red) << c.what;
    }
    // Packets of size 0 make the nested list the list itself: each is walked once.
    ByteSink s(false);
    s.Pad(8);
    for (int i = 0; i < 3; i++)
        s.PutBytes("PKTS\0\0\0\1", 8), s.PutBytes(text_bytes("Empty", 40).data(), 40), s.Put32(0);
    FileInput f(s.Data());
    reset_state_for_identification();
    read_mos_packets(8);
    EXPECT_LE(raw.structures_walked, 3);
}

TEST(RawPhaseOneTest, HeaderDirectoryModelAndLoader)
{
    struct Case
    {
        std::string model;
        uint32_t height, format;
        const char* expected_model;
        Loader loader;
    };
    // An empty model is named from the height and format, falling back to width x height (640 from
    // tag 0x010C, not 700). A given model name is cut to "P 25".
    const Case cases[] = {{"", 4128, 1, "H 20", Loader::phase_one},
                          {"", 2060, 3, "LightPhase", Loader::phase_one_c},
                          {"", 1000, 1, "640x1000", Loader::phase_one},
                          {"P 25 camera back", 5488, 2, "P 25", Loader::phase_one}};
    for (const Case& c : cases) {
        ByteSink s(true);
        // The directory offset at byte 8 is written as zero here and patched once the directory's
        // position is known.
        s.PutBytes("IIII", 4), s.Put32(0x52617701), s.Put32(0);  // directory offset patched below
        const size_t matrix_at = s.Size();
        // Nine floats, row-major, so cam_to_rgb[2][1] comes from m[7], which is -0.5.
        const float m[9] = {1.5f, -0.25f, -0.25f, -0.1f, 1.2f, -0.1f, 0, -0.5f, 1.5f};
        for (float v : m) s.PutBytes(&v, 4);
        const size_t model_at = s.Size();
        s.PutBytes(text_bytes(c.model, 64).data(), 64);
        const size_t dir = s.Size();
        s.Patch32(8, (uint32_t)dir);
        const std::vector<std::pair<uint32_t, uint32_t>> entries = {{0x0106, (uint32_t)matrix_at},
                                                                    {0x0108, 700},
                                                                    {0x0109, c.height},
                                                                    {0x010C, 640},
                                                                    {0x010D, c.height},
                                                                    {0x010E, c.format},
                                                                    {0x010F, 4096},
                                                                    {0x0112, 0x00050003},
                                                                    {0x0301, (uint32_t)model_at}};
        // The directory begins with its entry count and a zero word.
        s.Put32((uint32_t)entries.size()), s.Put32(0);
        // Each entry is four 32-bit words: tag, 1, 4, then the value or offset.
        for (auto& e : entries) s.Put32(e.first), s.Put32(1), s.Put32(4), s.Put32(e.second);
        FileInput f(s.Data());
        reset_state_for_identification();
        read_phase_one_header(0);
        EXPECT_STREQ(raw.camera_make, "Phase One");
        EXPECT_STREQ(raw.camera_model, c.expected_model);
        EXPECT_EQ(raw.raw_loader, c.loader);
        EXPECT_EQ(raw.sensor_width, 700);
        EXPECT_EQ(raw.raw_offset, 4096);
        EXPECT_EQ(raw.no_color_matrix, 0);
        EXPECT_FLOAT_EQ(raw.cam_to_rgb[2][1], -0.5f);
        // The key pair is the last entry's own data field.
        seek_to(raw.aux_offset);
        // Little-endian, the first 16-bit word of 0x00050003 is 3.
        EXPECT_EQ(read_u16(), 3);
    }
}

TEST(RawSmallHeadersTest, RolleiSmalAndFoveon)
{
    // Rollei: key = value lines up to EOHD (or the end of the file).
    for (bool eohd : {true, false}) {
        std::string text = "DSC-Image\nHDR=1000\nX  =1316\nY  =1030\nTX =10\nTY =20\n";
        // The line after EOHD must be ignored, so the width stays 1316.
        if (eohd) text += "EOHD\nX  =9\n";
        FileInput f(Bytes(text.begin(), text.end()));
        reset_state_for_identification();
        read_rollei_header();
        // raw_offset is HDR plus TX * TY * 2: 1000 + 10 * 20 * 2 = 1400.
        EXPECT_EQ(raw.raw_offset, 1000 + 10 * 20 * 2);
        EXPECT_EQ(raw.sensor_width, 1316);
        EXPECT_STREQ(raw.camera_model, "d530flex");
    }
    // The date and time are converted from whatever was read: a missing or short TIM line counts as zeros.
    struct DateCase
    {
        const char* lines;
        int day, month, year, hour, minute, second;  // day 0: no capture time
    };
    const DateCase dates[] = {
        {"DAT=12.05.2004\nTIM=10:20:30\n", 12, 5, 2004, 10, 20, 30},
        {"DAT=12.05.2004\n", 12, 5, 2004, 0, 0, 0},
        {"DAT=12.05.2004\nTIM=10:20\n", 12, 5, 2004, 10, 20, 0},
        {"TIM=10:20:30\n", 0, 0, 0, 0, 0, 0},
        {"DAT=12.05\nTIM=10:20:30\n", 0, 0, 0, 0, 0, 0},
    };
    for (const DateCase& d : dates) {
        const std::string text = std::string("DSC-Image\n") + d.lines + "EOHD\n";
        FileInput f(Bytes(text.begin(), text.end()));
        reset_state_for_identification();
        read_rollei_header();
        i64 expected = 0;
        if (d.day) {
            struct tm t = {};
            t.tm_mday = d.day, t.tm_mon = d.month - 1, t.tm_year = d.year - 1900;
            t.tm_hour = d.hour, t.tm_min = d.minute, t.tm_sec = d.second;
            // mktime with tm_isdst -1 reads the fields as local time, so the expectation holds in
            // any time zone.
            t.tm_isdst = -1;
            expected = mktime(&t);
        }
        EXPECT_EQ(raw.capture_time, expected) << d.lines;
    }
    // SMaL: version byte, file size check, geometry and loader.
    for (int version : {6, 9, 7}) {
        ByteSink s(true);
        // The version byte is at offset 2. Version 6 puts five more bytes before the size field.
        s.Pad(2), s.Put8(version);
        if (version == 6) s.Pad(5);
        const size_t size_at = s.Size();
        s.Put32(0);
        // Later versions carry an extra 32-bit word after the size.
        if (version > 6) s.Put32(2048);
        // Height comes before width, giving the model text "640x480".
        s.Put16(480), s.Put16(640);
        s.Pad(100);
        // The size field is patched to the real file size so the size check passes.
        s.Patch32(size_at, (uint32_t)s.Size());
        FileInput f(s.Data());
        reset_state_for_identification();
        read_smal_header(0, (i64)s.Size());
        EXPECT_STREQ(raw.camera_make, "SMaL");
        EXPECT_EQ(raw.image_width, 640);
        EXPECT_EQ(raw.raw_loader, version == 6   ? Loader::smal_single_segment
                                  : version == 9 ? Loader::smal_segments
                                                 : Loader::none);
        char model[32];
        snprintf(model, sizeof model, "v%d 640x480", version);
        EXPECT_STREQ(raw.camera_model, model);
    }
    // Foveon: the larger of two image sections wins; properties give make, model and balance name.
    ByteSink s(true);
    // The 32-bit value at byte 36 is read as the orientation, 90.
    s.PutBytes("FOVb", 4), s.Pad(32), s.Put32(90), s.Pad(24);
    auto image_section = [&](uint32_t w, uint32_t h) {
        const uint32_t at = (uint32_t)s.Size();
        // Width and height sit at bytes 16 and 20 of a section, so the pixel data starts 24 bytes
        // in, matching raw_offset = large + 24.
        s.PutBytes("SECi", 4), s.Pad(12), s.Put32(w), s.Put32(h), s.Pad(8);
        return at;
    };
    const uint32_t small = image_section(100, 80), large = image_section(200, 150);
    const uint32_t prop = (uint32_t)s.Size();
    const char* texts[] = {"CAMMANUF", "SIGMA", "CAMMODEL", "SD9", "WB_DESC", "Daylight"};
    // Three name/value pairs. The six offsets that follow count UTF-16 characters from the text
    // start, including terminators: "CAMMANUF" takes 9, so "SIGMA" starts at 9.
    s.PutBytes("SECp", 4), s.Put32(0), s.Put32(3), s.Pad(12);
    uint32_t chars = 0;
    for (const char* t : texts) s.Put32(chars), chars += (uint32_t)strlen(t) + 1;
    for (const char* t : texts) {
        // Each character is written as a 16-bit code unit, and each text ends with a zero unit.
        for (const char* p = t; *p; p++) s.Put16((uint8_t)*p);
        s.Put16(0);
    }
    const uint32_t prop_length = (uint32_t)s.Size() - prop;
    const uint32_t camf = (uint32_t)s.Size();
    s.PutBytes("SECc", 4), s.Pad(100);
    const uint32_t dir = (uint32_t)s.Size();
    // Each directory entry is an offset, a length and a four-letter type. The last word of the
    // file gives the directory's offset.
    s.PutBytes("SECd", 4), s.Put32(1), s.Put32(4);
    s.Put32(small), s.Put32(32), s.PutBytes("IMAG", 4);
    s.Put32(large), s.Put32(32), s.PutBytes("IMA2", 4);
    s.Put32(prop), s.Put32(prop_length), s.PutBytes("PROP", 4);
    s.Put32(camf), s.Put32(104), s.PutBytes("CAMF", 4);
    s.Put32(dir);
    FileInput f(s.Data());
    reset_state_for_identification();
    read_foveon_sections();
    EXPECT_TRUE(raw.foveon_file);
    EXPECT_EQ(raw.sensor_width, 200);
    EXPECT_EQ(raw.raw_offset, large + 24);
    EXPECT_STREQ(raw.camera_make, "SIGMA");
    EXPECT_STREQ(raw.camera_model, "SD9");
    EXPECT_STREQ(raw.camera_model_extra, "Daylight");
    // The metadata size is the CAMF section length minus 28, and its data starts 24 bytes into the
    // section.
    EXPECT_EQ(raw.metadata_size, 104 - 28);
    EXPECT_EQ(raw.foveon_camf_offset, camf + 24);
    EXPECT_EQ(raw.orientation, 90);
}

TEST(RawJpegScanTest, PlainJpegAndEmbeddedTiff)
{
    TiffBuilder t;
    t.Ascii(t.AddIfd(), 271, "Canon");
    const Bytes tiff = t.Build();
    ByteSink s(false);
    // A JPEG segment length counts its own two bytes: 2 + 6 for "Exif\0\0" + the TIFF.
    s.Put16(0xFFD8), s.Put16(0xFFE1), s.Put16((unsigned)(2 + 6 + tiff.size()));
    s.PutBytes("Exif\0\0", 6), s.PutBytes(tiff.data(), tiff.size());
    s.Put16(0xFFDB), s.Put16(4), s.Put16(0);
    s.Put16(0xFFDA), s.Pad(10);
    FileInput f(s.Data());
    reset_state_for_identification();
    // A return of 1 marks a JPEG. The make shows the embedded TIFF was parsed.
    EXPECT_EQ(scan_jpeg_segments(0), 1);
    EXPECT_STREQ(raw.camera_make, "Canon");
    // Not a JPEG; a JPEG whose third byte is not FF; a segment length below 2 ends the scan.
    FileInput g({0x00, 0x01, 0x02});
    EXPECT_EQ(scan_jpeg_segments(0), 0);
    FileInput h({0xFF, 0xD8, 0x00});
    EXPECT_EQ(scan_jpeg_segments(0), 1);
    FileInput k({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xE0, 0x00, 0x00});
    EXPECT_EQ(scan_jpeg_segments(0), 1);
}

TEST(RawCompanionTest, NamesOfTheCompanionJpeg)
{
    // A companion JPEG whose TIFF (at offset 12) records the capture time.
    TiffBuilder t;
    t.Ascii(t.AddIfd(), 306, "2003:01:02 03:04:05");
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    const Bytes tiff = t.Build();
    jpeg.insert(jpeg.end(), tiff.begin(), tiff.end());
    struct Case
    {
        const char* raw_name;
        const char* companion;  // null: no lookup happens
    };
    // The first two cases swap the four-letter and four-digit halves, keeping case. The CIMG names
    // add one to the number. The stems of seven and nine characters do no lookup.
    const Case cases[] = {{"DSCN0001.NEF", "0001DSCN.JPG"}, {"dscn0001.nef", "0001dscn.jpg"},
                          {"CIMG0099.jpg", "CIMG0100.jpg"}, {"CIMGX999.JPG", "CIMGY000.JPG"},
                          {"ABC0001.NEF", nullptr},         {"ABCDE0001.NEF", nullptr}};
    for (const Case& c : cases) {
        // The raw file lives in a temporary directory, and the companion is written next to it.
        TempFile file(c.raw_name, Bytes(16));
        if (c.companion) WriteFile(file.Dir() + "/" + c.companion, jpeg);
        FileInput f(Bytes(16));
        raw.input_path = file.Path();
        reset_state_for_identification();
        testing::internal::CaptureStderr();
        parse_external();
        const std::string err = testing::internal::GetCapturedStderr();
        // "CIMGX999" carries into the non-digit: the companion name stays "CIMGX000", which is missing.
        const bool found = c.companion && strcmp(c.raw_name, "CIMGX999.JPG");
        EXPECT_EQ(raw.capture_time, found ? 1041476645 : 0) << c.raw_name;
        // A missing companion writes a message to stderr. A found companion, or no lookup at all,
        // writes nothing.
        EXPECT_EQ(err.empty(), found || !c.companion) << c.raw_name;
        // After reading the companion, input_file points again at the raw file's own input.
        EXPECT_EQ(raw.input_file, &f.input);
    }
}

TEST(RawByteOrderGuessTest, SmootherReadingWins)
{
    for (bool big : {true, false}) {
        // ByteSink(false) writes big-endian, which the guess should report as 0x4D4D.
        ByteSink s(!big);
        // Samples rising by 3 are smooth only in the right byte order. Read the other way, their
        // low bytes become high bytes and neighbours jump widely.
        for (int i = 0; i < 1000; i++) s.Put16((unsigned)(1000 + 3 * i));
        FileInput f(s.Data());
        EXPECT_EQ(guess_byte_order(1000), big ? 0x4D4D : 0x4949);
    }
}
