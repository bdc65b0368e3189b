// RawIdentify.cpp - camera identification: which container a file is, its maker and model, and everything
// the development needs (geometry, filter pattern, colours, levels, white balance, orientation, the offset of
// the raw data and the loader), from the file's metadata, its size, the camera table and content probes.
//
// [SECTION] File-size table
// [SECTION] Container test and name clean-up (identify_camera)
// [SECTION] Camera table
// [SECTION] Konica and Kodak steps
// [SECTION] Decodability checks
#include "RawDecoder.h"
#include <cstdio>
#include <cstring>

namespace camraw {

// =========================================================================================================
// [SECTION] File-size table
// =========================================================================================================
namespace {
struct SizeRow
{
    u32 size;
    const char* make;
    const char* model;
    bool companion_jpeg;
};
}  // namespace

static const SizeRow size_table[] = {
    {62464, "Kodak", "DC20", false},
    {124928, "Kodak", "DC20", false},
    {311696, "ST Micro", "STV680 VGA", false},
    {787456, "Creative", "PC-CAM 600", false},
    {1138688, "Minolta", "RD175", false},
    {3840000, "Foculus", "531C", false},
    {1920000, "AVT", "F-201C", false},
    {5067304, "AVT", "F-510C", false},
    {10134608, "AVT", "F-510C", false},
    {16157136, "AVT", "F-810C", false},
    {6624000, "Pixelink", "A782", false},
    {13248000, "Pixelink", "A782", false},
    {6291456, "RoverShot", "3320AF", false},
    {5939200, "OLYMPUS", "C770UZ", false},
    {1581060, "NIKON", "E900", true},
    {2465792, "NIKON", "E950", true},
    {2940928, "NIKON", "E2100", true},
    {4771840, "NIKON", "E990", true},
    {4775936, "NIKON", "E3700", true},
    {5869568, "NIKON", "E4300", true},
    {5865472, "NIKON", "E4500", true},
    {7438336, "NIKON", "E5000", true},
    {1976352, "CASIO", "QV-2000UX", true},
    {3217760, "CASIO", "QV-3*00EX", true},
    {6218368, "CASIO", "QV-5700", true},
    {7530816, "CASIO", "QV-R51", true},
    {7684000, "CASIO", "QV-4000", true},
    {4948608, "CASIO", "EX-S100", true},
    {7542528, "CASIO", "EX-Z50", true},
    {7753344, "CASIO", "EX-Z55", true},
    {7426656, "CASIO", "EX-P505", true},
    {9313536, "CASIO", "EX-P600", true},
    {10979200, "CASIO", "EX-P700", true},
    {3178560, "PENTAX", "Optio S", true},
    {4841984, "PENTAX", "Optio S", true},
    {6114240, "PENTAX", "Optio S4", true},
    {12582980, "Sinar", "", false},
};

// =========================================================================================================
// [SECTION] Container test and name clean-up
// =========================================================================================================
static bool model_is(const char* m)
{
    return !strcmp(raw.camera_model, m);
}
static bool model_starts(const char* m)
{
    return text_starts(raw.camera_model, m);
}
static bool make_is(const char* m)
{
    return !strcmp(raw.camera_make, m);
}

// Sets the white-balance multipliers a camera-table row gives; 0 leaves a channel as it was.
static void set_pre(float r, float g, float b, float x = 0)
{
    const float v[4] = {r, g, b, x};
    for (int c = 0; c < 4; c++)
        if (v[c]) raw.preset_mul[c] = v[c];
}

static void nucore_step()
{
    strcpy(raw.camera_make, "Nucore");
    raw.byte_order = 0x4949;
    seek_to(10);
    raw.raw_offset += read_u32();
    read_u32();
    raw.sensor_width = (int)read_u32();
    raw.sensor_height = (int)read_u32();
    if (raw.camera_model[0] == 'B' && raw.sensor_width == 2597) {
        raw.sensor_width = 2598;
        raw.raw_offset -= 4096;
    }
}

static void strip_trailing_blanks(char* text)
{
    for (size_t n = strlen(text); n && text[n - 1] == ' '; n--) text[n - 1] = 0;
}

static bool apply_camera_table(i64 file_size, const u8* head);

int identify_camera(int report)
{
    static const char* const maker_names[] = {"Canon",  "NIKON",   "EPSON",   "Kodak",  "OLYMPUS",
                                              "PENTAX", "MINOLTA", "Minolta", "Konica", "CASIO"};
    reset_state_for_identification();
    seek_to(0);
    raw.byte_order = read_u16();
    const i64 header_length = read_u32();
    u8 head[32] = {};
    seek_to(0);
    in().Read(head, 32);
    const i64 file_size = in().Size();
    bool plain_jpeg = false;
    const bool order_mark = raw.byte_order == 0x4949 || raw.byte_order == 0x4D4D;
    const bool is_ciff = order_mark && !memcmp(head + 6, "HEAPCCDR", 8);

    const u8* mark = find_bytes(head, 32, (const u8*)"MMMM", 4);
    if (!mark) mark = find_bytes(head, 32, (const u8*)"IIII", 4);
    if (mark) {
        read_phase_one_header(mark - head);
    } else if (order_mark) {
        if (is_ciff) {
            raw.raw_offset = header_length;
            read_ciff_heap(header_length, file_size - header_length);
        } else {
            scan_tiff_container(0);
            // A Nikon TIFF without raw data.
            if (!raw.dng_version_code && text_starts(raw.camera_make, "NIKON") && raw.cfa_pattern == 0xFFFFFFFF)
                raw.camera_make[0] = 0;
        }
    } else if (!memcmp(head, "\xFF\xD8\xFF\xE1", 4) && !memcmp(head + 6, "Exif", 4)) {
        seek_to(4);
        const i64 length = read_u16();
        seek_to(length + 4);
        if (in().Get() != 0xFF) scan_tiff_container(12);  // raw data right behind the EXIF segment
    } else if (!memcmp(head, "BM", 2)) {
        raw.raw_offset = 4096;
        raw.byte_order = 0x4949;
        seek_to(38);
        if (read_u32() == 2834 && read_u32() == 2834) {
            strcpy(raw.camera_model, "BMQ");
            raw.orientation = 3;
            nucore_step();
        }
    } else if (!memcmp(head, "BR", 2)) {
        strcpy(raw.camera_model, "RAW");
        nucore_step();
    } else if (!memcmp(head + 25, "ARECOYK", 7)) {
        strcpy(raw.camera_make, "Contax");
        strcpy(raw.camera_model, "N Digital");
        seek_to(33);
        read_capture_time(1);
        seek_to(60);
        static const int order[4] = {0, 1, 3, 2};
        for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = (float)read_u32();
    } else if (!memcmp(head, "PXN", 4)) {
        strcpy(raw.camera_make, "Logitech");
        strcpy(raw.camera_model, "Fotoman Pixtura");
    } else if (!memcmp(head, "FUJIFILM", 8)) {
        seek_to(92);
        read_fuji_directory(read_u32());
        seek_to(84);
        scan_tiff_container((i64)read_u32() + 12);
        u8 offset[4] = {};
        seek_to(100);
        in().Read(offset, 4);
        raw.raw_offset = (u32)offset[0] << 24 | (u32)offset[1] << 16 | (u32)offset[2] << 8 | offset[3];
    } else if (!memcmp(head, "DSC-Image", 9)) {
        read_rollei_header();
    } else if (!memcmp(head, "\0MRM", 4)) {
        read_mrw_blocks();
    } else if (!memcmp(head, "FOVb", 4)) {
        read_foveon_sections();
    } else {
        for (const SizeRow& row : size_table)
            if (file_size == row.size) {
                strcpy(raw.camera_make, row.make);
                strcpy(raw.camera_model, row.model);
                if (row.companion_jpeg) parse_external();
            }
    }

    read_mos_packets(8);
    read_mos_packets(3472);
    if (!raw.camera_make[0]) read_smal_header(0, file_size);
    if (!raw.camera_make[0]) plain_jpeg = scan_jpeg_segments(0) == 1;

    for (const char* name : maker_names)
        if (strstr(raw.camera_make, name)) strcpy(raw.camera_make, name);
    if (text_starts(raw.camera_make, "KODAK")) raw.camera_make[16] = raw.camera_model[16] = 0;
    strip_trailing_blanks(raw.camera_make);
    strip_trailing_blanks(raw.camera_model);
    const size_t make_length = strlen(raw.camera_make);
    if (make_length && !strncmp(raw.camera_model, raw.camera_make, make_length)) {
        const size_t model_length = strlen(raw.camera_model);
        if (model_length > make_length)
            memmove(raw.camera_model, raw.camera_model + make_length + 1, model_length - make_length);
        else raw.camera_model[0] = 0;
    }
    raw.camera_make[63] = raw.camera_model[63] = raw.camera_model_extra[63] = 0;

    if (!raw.camera_make[0]) {
        fprintf(stderr, "%s: unsupported file format.\n", raw.input_path);
        return 1;
    }
    // Sizes far beyond any sensor count as unknown, like negative ones, so that the camera table's
    // arithmetic on them stays in range; such files are refused at the end.
    const int kSizeLimit = 1 << 24;
    if (raw.sensor_width < 0 || raw.sensor_height < 0 || raw.sensor_width > kSizeLimit ||
        raw.sensor_height > kSizeLimit)
        raw.sensor_width = raw.sensor_height = 0;
    if (raw.image_width < 0 || raw.image_width > kSizeLimit) raw.image_width = 0;
    if (raw.image_height < 0 || raw.image_height > kSizeLimit) raw.image_height = 0;
    if (raw.diagonal_width < 0 || raw.diagonal_width > kSizeLimit) raw.diagonal_width = 0;
    if (!raw.image_height) raw.image_height = raw.sensor_height;
    if (!raw.image_width) raw.image_width = raw.sensor_width;
    if (raw.diagonal_width) {
        raw.image_width = raw.diagonal_width + raw.image_height;
        raw.image_height = raw.image_width - 1;
        raw.stretch_x = raw.stretch_y = 1;
    }

    if (raw.dng_version_code) {
        strcat(raw.camera_model, " DNG");
        if (raw.cfa_pattern == 0xFFFFFFFF) raw.cfa_pattern = 0;
        if (!raw.cfa_pattern) raw.color_count = raw.sample_count;
        if (raw.compression_code == 1) raw.raw_loader = Loader::adobe_dng_nc;
        else if (raw.compression_code == 7) raw.raw_loader = Loader::adobe_dng_jpeg;
        else raw.raw_loader = Loader::none;
    } else {
        if (raw.cfa_pattern == 0xFFFFFFFF) raw.cfa_pattern = 0x94949494;
        raw.canon_file = make_is("Canon");
        if (raw.canon_file) raw.raw_loader = is_ciff ? Loader::canon_compressed : Loader::jpeg_lossless;
        if (make_is("NIKON"))
            raw.raw_loader = nikon_data_is_compressed() ? Loader::nikon_compressed : Loader::nikon_packed;
        if (text_starts(raw.camera_make, "OLYMPUS")) raw.image_height += raw.image_height & 1;
        if (raw.foveon_file) {
            if (raw.image_height * 2 < raw.image_width) raw.stretch_y = 2;
            if (raw.image_width < raw.image_height) raw.stretch_x = 2;
            raw.cfa_pattern = 0;
            raw.raw_loader = Loader::foveon_decode;
            load_fixed_matrix(0);
        } else if (!apply_camera_table(file_size, head)) {
            return 1;
        }
        if (raw.no_color_matrix) lookup_color_matrix();
    }

    if (!loader_function(raw.raw_loader) || !raw.image_height || plain_jpeg) {
        if (report)
            fprintf(stderr, "%s: Cannot decode %s %s%s images.\n", raw.input_path, raw.camera_make, raw.camera_model,
                    plain_jpeg ? " JPEG" : "");
        return 1;
    }
    if (!raw.sensor_height) raw.sensor_height = raw.image_height;
    if (!raw.sensor_width) raw.sensor_width = raw.image_width;
    if (!state_is_decodable()) return 1;
    if (dev.keep_camera_colors && raw.color_count == 3) raw.no_color_matrix = 1;
    for (int c = 0; c < raw.color_count; c++) {
        raw.cam_to_rgb[0][c] *= dev.red_gain;
        raw.cam_to_rgb[2][c] *= dev.blue_gain;
    }
    if (dev.four_color_mode && raw.cfa_pattern && raw.color_count == 3) {
        // The greens that share rows with blue become a fourth colour.
        for (int shift = 0; shift < 32; shift += 4) {
            const u32 group = raw.cfa_pattern >> shift & 0xF;
            if (group == 9) raw.cfa_pattern |= 2u << shift;
            if (group == 6) raw.cfa_pattern |= 8u << shift;
        }
        raw.color_count = 4;
        raw.camera_mul[3] = raw.camera_mul[1];
        raw.preset_mul[3] = raw.preset_mul[1];
        for (int r = 0; r < 3; r++) raw.cam_to_rgb[r][1] = raw.cam_to_rgb[r][3] = raw.cam_to_rgb[r][1] / 2;
    }
    seek_to(raw.raw_offset);
    return 0;
}

// =========================================================================================================
// [SECTION] Camera table
// =========================================================================================================
static void konica_step();
static bool kodak_steps(i64 file_size);

// Applies the first row that matches; false when the file must be refused (a Kodak compression the
// decoder does not know).
// Casio models whose rows are 12-bit packed within a wider sensor row; each has its own white balance.
struct CasioPacked
{
    const char* model;
    int height, width, sensor_width;
    float red, blue;
};
static const CasioPacked* casio_packed_model()
{
    static const CasioPacked models[] = {
        {"QV-R51", 1926, 2576, 3904, 1.34f, 1.672f},   {"EX-S100", 1544, 2058, 3136, 1.631f, 1.106f},
        {"EX-Z50", 1931, 2570, 3904, 2.529f, 1.185f},  {"EX-Z55", 1960, 2570, 3904, 1.52f, 1.316f},
        {"EX-P505", 1928, 2568, 3852, 2.07f, 1.88f},   {"EX-P600", 2142, 2844, 4288, 1.797f, 1.219f},
        {"EX-P700", 2318, 3082, 4672, 1.758f, 1.504f},
    };
    for (const CasioPacked& c : models)
        if (model_is(c.model)) return &c;
    return nullptr;
}

static bool apply_camera_table(i64 file_size, const u8* head)
{
    const int sw = raw.sensor_width;
    if (model_is("PowerShot 600")) {
        raw.image_height = 613, raw.image_width = 854, raw.color_count = 4, raw.cfa_pattern = 0xE1E4E1E4;
        raw.raw_loader = Loader::canon600_interlaced;
    } else if (model_is("PowerShot A5") || model_is("PowerShot A5 Zoom")) {
        raw.image_height = 773, raw.image_width = 960, raw.sensor_width = 992, raw.color_count = 4;
        raw.cfa_pattern = 0x1E4E1E4E, raw.raw_loader = Loader::canon_packed10;
    } else if (model_is("PowerShot A50")) {
        raw.image_height = 968, raw.image_width = 1290, raw.sensor_width = 1320, raw.color_count = 4;
        raw.cfa_pattern = 0x1B4E4B1E, raw.raw_loader = Loader::canon_packed10;
    } else if (model_is("PowerShot Pro70")) {
        raw.image_height = 1024, raw.image_width = 1552, raw.color_count = 4, raw.cfa_pattern = 0x1E4B4E1B;
        raw.raw_loader = Loader::canon_packed10, raw.black_level = 34;
    } else if (model_is("PowerShot Pro90 IS")) {
        raw.image_width = 1896, raw.color_count = 4, raw.cfa_pattern = 0xB4B4B4B4;
    } else if (raw.canon_file && sw == 2144) {
        raw.image_height = 1550, raw.image_width = 2088, raw.margin_top = 8, raw.margin_left = 4;
        if (model_is("PowerShot G1")) raw.color_count = 4, raw.cfa_pattern = 0xB4B4B4B4;
    } else if (raw.canon_file && sw == 2224) {
        raw.image_height = 1448, raw.image_width = 2176, raw.margin_top = 6, raw.margin_left = 48;
    } else if (raw.canon_file && sw == 2376) {
        raw.image_height = 1720, raw.image_width = 2312, raw.margin_top = 6, raw.margin_left = 12;
    } else if (raw.canon_file && sw == 2672) {
        raw.image_height = 1960, raw.image_width = 2616, raw.margin_top = 6, raw.margin_left = 12;
    } else if (raw.canon_file && sw == 3152) {
        raw.image_height = 2056, raw.image_width = 3088, raw.margin_top = 12, raw.margin_left = 64;
        raw.white_level = 4000;
    } else if (raw.canon_file && sw == 3160) {
        raw.image_height = 2328, raw.image_width = 3112, raw.margin_top = 12, raw.margin_left = 44;
    } else if (raw.canon_file && sw == 3344) {
        raw.image_height = 2472, raw.image_width = 3288, raw.margin_top = 6, raw.margin_left = 4;
    } else if (model_is("EOS D2000C")) {
        raw.cfa_pattern = 0x61616161, raw.black_level = raw.tone_curve[200];
    } else if (model_is("EOS-1D")) {
        raw.raw_offset = 288912, raw.image_height = raw.sensor_height = 1662;
        raw.image_width = raw.sensor_width = 2496, raw.cfa_pattern = 0x61616161;
    } else if (model_is("EOS-1DS")) {
        raw.raw_offset = 289168, raw.image_height = raw.sensor_height = 2718;
        raw.image_width = raw.sensor_width = 4082, raw.cfa_pattern = 0x61616161;
    } else if (raw.canon_file && (sw == 3516 || sw == 3596 || sw == 5108)) {
        if (sw == 3516) raw.margin_top = 14, raw.margin_left = 42;
        if (sw == 3596) raw.margin_top = 12, raw.margin_left = 74;
        if (sw == 5108) raw.margin_top = 13, raw.margin_left = 98, raw.white_level = 3712;
        raw.image_height = raw.sensor_height - raw.margin_top;
        raw.image_width = raw.sensor_width - raw.margin_left;
    } else if (model_is("D1")) {
        raw.camera_mul[0] *= 0.4857685009487666f;
        raw.camera_mul[2] *= 0.807570977917981f;
    } else if (model_is("D1X")) {
        raw.image_width = 4024, raw.stretch_y = 2;
    } else if (model_is("D70")) {
        raw.white_level = 3923;
    } else if (model_is("D100")) {
        if (raw.compression_code == 34713 && raw.raw_loader == Loader::nikon_packed) {
            raw.sensor_width = raw.image_width + 6;
            raw.image_width += 3;
        }
        raw.white_level = 3908;
    } else if (model_is("D2H")) {
        raw.image_width = 2482, raw.margin_left = 6;
    } else if (model_is("D2X")) {
        raw.image_width = 4312;
    } else if (file_size == 1581060) {
        raw.image_height = 963, raw.image_width = 1287, raw.sensor_width = 1632;
        raw.raw_loader = Loader::interlaced10, raw.white_level = 1012, raw.color_count = 4;
        raw.cfa_pattern = 0x1E1E1E1E;
        load_fixed_matrix(2);
        set_pre(1.2085f, 1.0943f, 0, 1.1103f);
    } else if (file_size == 2465792) {
        raw.image_height = 1203, raw.image_width = 1616, raw.sensor_width = 2048;
        raw.raw_loader = Loader::interlaced10, raw.white_level = 989, raw.color_count = 4;
        raw.cfa_pattern = 0x4B4B4B4B;
        load_fixed_matrix(2);
        set_pre(1.18193f, 0, 1.16452f, 1.1725f);
    } else if ((model_is("E880") || model_is("E990")) && (raw.capture_time || probe_byte_histogram())) {
        raw.image_height = 1540, raw.image_width = 2064, raw.color_count = 4, raw.cfa_pattern = 0xB4B4B4B4;
        load_fixed_matrix(2);
        set_pre(1.196f, 1.246f, 1.018f);
    } else if (model_is("E880") || model_is("E990") || model_is("E995")) {
        strcpy(raw.camera_model, "E995");
        raw.image_height = 1540, raw.image_width = 2064, raw.color_count = 4, raw.cfa_pattern = 0xE1E1E1E1;
    } else if (model_is("E2100") && (raw.capture_time || probe_packed_nibbles())) {
        raw.image_height = 1206, raw.image_width = 1616, raw.raw_loader = Loader::interlaced12;
        set_pre(1.945f, 0, 1.04f);
    } else if (model_is("E2100") || model_is("E2500")) {
        strcpy(raw.camera_model, "E2500");
        raw.image_height = 1204, raw.image_width = 1616, raw.color_count = 4, raw.cfa_pattern = 0x4B4B4B4B;
    } else if (file_size == 4775936) {
        raw.image_height = 1542, raw.image_width = 2064, raw.raw_loader = Loader::interlaced12;
        set_pre(1.818f, 0, 1.618f);
        const int balance = probe_tail_balance();
        if (balance == 2) {
            strcpy(raw.camera_make, "OLYMPUS");
            strcpy(raw.camera_model, "C740UZ");
        } else if (balance == 0) {
            strcpy(raw.camera_make, "PENTAX");
            strcpy(raw.camera_model, "Optio 33WR");
            raw.orientation = 1, raw.cfa_pattern = 0x16161616;
            set_pre(1.331f, 0, 1.82f);
        }
    } else if (model_is("E4300") && !(raw.capture_time == 0 && probe_tail_nonzero())) {
        raw.image_height = 1710, raw.image_width = 2288, raw.cfa_pattern = 0x16161616;
        set_pre(508, 256, 322);
    } else if (model_is("E4300") || model_is("DiMAGE Z2")) {
        strcpy(raw.camera_make, "MINOLTA");
        strcpy(raw.camera_model, "DiMAGE Z2");
        raw.image_height = 1710, raw.image_width = 2288, raw.cfa_pattern = 0x16161616;
        raw.raw_loader = Loader::interlaced12, raw.black_level = 68;
    } else if (model_is("E4500")) {
        raw.image_height = 1708, raw.image_width = 2288, raw.color_count = 4, raw.cfa_pattern = 0xB4B4B4B4;
    } else if (file_size == 7438336) {
        raw.image_height = 1924, raw.image_width = 2576, raw.color_count = 4, raw.cfa_pattern = 0xB4B4B4B4;
    } else if (model_is("R-D1")) {
        raw.compression_code = 34713, raw.raw_loader = Loader::nikon_packed;
    } else if (model_is("FinePixS2Pro")) {
        strcpy(raw.camera_model, "FinePix S2Pro");
        raw.image_height = 3584, raw.image_width = 3583, raw.diagonal_width = 2144, raw.cfa_pattern = 0x61616161;
        raw.raw_loader = Loader::diagonal_2144, raw.black_level = 128;
    } else if (model_is("FinePix S3Pro")) {
        raw.image_height = 3583, raw.image_width = 3584, raw.diagonal_width = 2144;
        if (file_size > 18000000 && dev.use_second_frame) raw.raw_offset += 12568576;
        raw.cfa_pattern = 0x49494949, raw.raw_loader = Loader::diagonal_1440, raw.white_level = 15869;
    } else if (model_is("FinePix S5000")) {
        raw.image_height = 2499, raw.image_width = 2500, raw.diagonal_width = 1423, raw.cfa_pattern = 0x49494949;
        raw.raw_loader = Loader::diagonal_1472, raw.white_level = 15872;
    } else if (model_is("FinePix S5100") || model_is("FinePix S5500")) {
        raw.image_height = 1735, raw.image_width = 2304, raw.raw_offset += 23040, raw.cfa_pattern = 0x49494949;
        raw.raw_loader = Loader::unpacked, raw.white_level = 65535;
    } else if (model_is("FinePix E550") || model_starts("FinePix F8") || model_is("FinePix S7000")) {
        raw.image_height = 3587, raw.image_width = 3588, raw.diagonal_width = 2047, raw.cfa_pattern = 0x49494949;
        raw.raw_loader = Loader::diagonal_2048, raw.white_level = 15872;
    } else if (model_starts("FinePix F7") || model_is("FinePix S20Pro")) {
        raw.image_height = 2523, raw.image_width = 2524, raw.diagonal_width = 1440, raw.cfa_pattern = 0x49494949;
        raw.raw_loader = Loader::diagonal_pair, raw.white_level = 15872;
    } else if (model_is("RD175")) {
        raw.image_height = 986, raw.image_width = 1534, raw.raw_offset = 513, raw.cfa_pattern = 0x61616161;
        raw.raw_loader = Loader::rd175;
    } else if (model_is("Digital Camera KD-400Z")) {
        raw.image_height = 1712, raw.image_width = 2312, raw.sensor_width = 2336, raw.raw_offset = 4034;
        seek_to(2032);
        konica_step();
    } else if (model_is("Digital Camera KD-510Z")) {
        raw.raw_offset = 4032;
        set_pre(1.297f, 0, 1.438f);
        seek_to(2032);
        raw.image_height = 1956, raw.image_width = 2607, raw.sensor_width = 2624, raw.cfa_pattern = 0x61616161;
        konica_step();
    } else if (text_iequal(raw.camera_make, "MINOLTA")) {
        raw.raw_loader = Loader::unpacked, raw.white_level = 3965;
        if (model_starts("DiMAGE A")) {
            if (model_is("DiMAGE A200")) raw.cfa_pattern = 0x49494949;
            raw.raw_loader = Loader::packed12;
            raw.white_level = raw.camera_model[8] == '1' ? 3979 : 4095;
        } else if (model_starts("ALPHA") || model_starts("DYNAX") || model_starts("MAXXUM")) {
            const char* blank = strchr(raw.camera_model, ' ');
            char renamed[72];
            snprintf(renamed, sizeof renamed, "DYNAX%s", blank ? blank : "");
            copy_text(raw.camera_model, renamed, 64);
            raw.raw_loader = Loader::packed12, raw.white_level = 4091;
        } else if (model_starts("DiMAGE G")) {
            const char ninth = raw.camera_model[8];
            if (ninth == '4') {
                raw.raw_offset = 5056;
                set_pre(1.602f, 0, 1.441f);
                seek_to(2078);
                raw.image_height = 1716, raw.image_width = 2304;
            } else if (ninth == '5') {
                raw.raw_offset = 4016;
                seek_to(1936);
                raw.image_height = 1956, raw.image_width = 2607, raw.sensor_width = 2624;
            } else if (ninth == '6') {
                raw.raw_offset = 4032;
                seek_to(2030);
                raw.image_height = 2136, raw.image_width = 2848;
            }
            raw.cfa_pattern = 0x61616161;
            konica_step();
        }
        if (raw.preset_mul[0] == 1.0f && raw.preset_mul[2] == 1.0f) set_pre(1.42f, 0, 1.25f);
    } else if (model_starts("*ist D")) {
        if (!raw.camera_model[6]) {
            raw.raw_loader = Loader::unpacked;
        } else {
            raw.raw_loader = Loader::packed12;
            if (raw.camera_model[6] == 'S') raw.image_height -= 2;
        }
    } else if (model_is("Optio S")) {
        if (file_size == 3178560) {
            raw.camera_mul[0] *= 4, raw.camera_mul[2] *= 4;
            raw.image_height = 1540, raw.image_width = 2064, raw.raw_loader = Loader::eight_bit;
            set_pre(1.391f, 0, 1.188f);
        } else {
            raw.image_height = 1544, raw.image_width = 2068, raw.sensor_width = 3136;
            raw.raw_loader = Loader::packed12, raw.white_level = 3964;
            set_pre(1.137f, 0, 1.453f);
        }
    } else if (model_starts("Optio S4")) {
        raw.image_height = 1737, raw.image_width = 2324, raw.sensor_width = 3520;
        raw.raw_loader = Loader::packed12, raw.white_level = 3962;
        set_pre(1.98f, 0, 1.57f);
    } else if (model_is("STV680 VGA")) {
        raw.image_height = 484, raw.image_width = 644, raw.raw_loader = Loader::eight_bit, raw.orientation = 2;
        raw.cfa_pattern = 0x16161616, raw.black_level = 16;
        set_pre(1.097f, 0, 1.128f);
    } else if (model_is("531C")) {
        raw.image_height = 1200, raw.image_width = 1600, raw.raw_loader = Loader::unpacked;
        raw.cfa_pattern = 0x49494949;
        set_pre(0, 1.218f, 0);
    } else if (model_is("F-201C")) {
        raw.image_height = 1200, raw.image_width = 1600, raw.raw_loader = Loader::eight_bit;
    } else if (model_is("F-510C")) {
        raw.image_height = 1958, raw.image_width = 2588;
        raw.raw_loader = file_size >= 7500000 ? Loader::unpacked : Loader::eight_bit;
        raw.white_level = 65520;
    } else if (model_is("F-810C")) {
        raw.image_height = 2469, raw.image_width = 3272, raw.raw_loader = Loader::unpacked, raw.white_level = 65520;
    } else if (model_is("A782")) {
        raw.image_height = 3000, raw.image_width = 2208, raw.cfa_pattern = 0x61616161;
        raw.raw_loader = file_size >= 10000000 ? Loader::unpacked : Loader::eight_bit;
        raw.white_level = 65472;
    } else if (model_is("3320AF")) {
        raw.image_width = raw.sensor_width = 2048, raw.image_height = 1536, raw.cfa_pattern = 0x61616161;
        raw.raw_loader = Loader::unpacked, raw.white_level = 1023;
        set_pre(1.717f, 0, 1.138f);
        seek_to(3145728);
        raw.byte_order = guess_byte_order(65536);
        if (raw.byte_order == 0x4D4D) {
            raw.image_height -= 16, raw.image_width -= 28;
            strcpy(raw.camera_make, "ISG");
            raw.raw_offset = 65592, raw.white_level = 62912;
            snprintf(raw.camera_model, 64, "%dx%d", raw.image_width, raw.image_height);
        }
    } else if (make_is("Imacon")) {
        raw.image_height = raw.sensor_height - 6;
        raw.image_width = raw.sensor_width - 10;
        raw.raw_offset += 6 + (i64)raw.sensor_width * 12;
        raw.orientation = raw.image_height > raw.sensor_width ? 5 : 3;
        snprintf(raw.camera_model, 64, "Ixpress %d-Mp", (int)((i64)raw.image_width * raw.image_height / 1000000));
        raw.cfa_pattern = 0x61616161, raw.raw_loader = Loader::unpacked, raw.white_level = 65535;
        set_pre(1.963f, 0, 1.43f);
    } else if (make_is("Sinar") && !memcmp(head, "8BPS", 4)) {
        seek_to(14);
        raw.image_height = (int)read_u32();
        raw.image_width = (int)read_u32();
        raw.cfa_pattern = 0x61616161, raw.raw_offset = 68, raw.raw_loader = Loader::unpacked;
        raw.white_level = 65535;
    } else if (make_is("Leaf")) {
        raw.raw_loader = raw.compression_code == 99 ? Loader::jpeg_lossless : Loader::unpacked;
        strcpy(raw.camera_model, "Valeo");
        raw.white_level = 16383;
        if (!raw.cfa_pattern) {
            strcpy(raw.camera_model, "Volare");
            raw.raw_loader = Loader::leaf, raw.white_level = 65535;
        }
    } else if (make_is("LEICA") || make_is("Panasonic")) {
        if (raw.image_width == 3304) raw.image_width = 3288;
        raw.raw_loader = Loader::unpacked, raw.white_level = 65520;
    } else if (model_is("E-1")) {
        raw.cfa_pattern = 0x61616161, raw.raw_loader = Loader::unpacked, raw.white_level = 65520;
        raw.black_level = 1024;
    } else if (model_is("E-10")) {
        raw.raw_loader = Loader::unpacked, raw.white_level = 65520, raw.black_level = 2048;
    } else if (model_starts("E-20")) {
        raw.raw_loader = Loader::unpacked, raw.white_level = 65472, raw.black_level = 2560;
    } else if (model_is("E-300")) {
        raw.raw_loader = Loader::olympus_e300, raw.image_width -= 21;
        if (file_size > 15728640) raw.raw_loader = Loader::unpacked, raw.white_level = 64560;
        else raw.black_level = 62;
    } else if (model_is("C770UZ")) {
        raw.image_height = 1718, raw.image_width = 2304, raw.cfa_pattern = 0x16161616;
        raw.raw_loader = Loader::interlaced12;
    } else if (make_is("OLYMPUS")) {
        raw.raw_loader = Loader::olympus_fields;
        if (model_is("C5050Z") || model_is("C8080WZ")) raw.cfa_pattern = 0x16161616;
    } else if (model_is("N Digital")) {
        raw.image_height = 2047, raw.image_width = 3072, raw.cfa_pattern = 0x61616161, raw.raw_offset = 6656;
        raw.raw_loader = Loader::packed12, raw.white_level = 3870;
    } else if (model_is("DSC-F828")) {
        raw.image_width = 3288, raw.margin_left = 5, raw.raw_loader = Loader::sony, raw.cfa_pattern = 0x9C9C9C9C;
        raw.color_count = 4, raw.black_level = 491;
    } else if (model_is("DSC-V3")) {
        raw.image_width = 3109, raw.margin_left = 59, raw.raw_loader = Loader::sony;
    } else if (text_iequal(raw.camera_make, "KODAK")) {
        return kodak_steps(file_size);
    } else if (model_is("Fotoman Pixtura")) {
        raw.image_height = 512, raw.image_width = 768, raw.raw_offset = 3632, raw.raw_loader = Loader::kodak_tree;
        raw.cfa_pattern = 0x61616161;
    } else if (make_is("Rollei")) {
        if (sw == 1316) raw.image_height = 1030, raw.image_width = 1300, raw.margin_top = 1, raw.margin_left = 6;
        if (sw == 2568) raw.image_height = 1960, raw.image_width = 2560, raw.margin_top = 2, raw.margin_left = 8;
        raw.cfa_pattern = 0x16161616, raw.raw_loader = Loader::rollei_groups;
        set_pre(1.8f, 0, 1.3f);
    } else if (model_is("PC-CAM 600")) {
        raw.image_height = 768, raw.image_width = 1024, raw.raw_offset = 1024, raw.cfa_pattern = 0x49494949;
        raw.raw_loader = Loader::eight_bit;
        set_pre(1.14f, 0, 2.73f);
    } else if (model_is("QV-2000UX")) {
        raw.image_height = 1208, raw.image_width = 1632, raw.raw_offset = 3264, raw.raw_loader = Loader::eight_bit;
    } else if (file_size == 3217760) {
        raw.image_height = 1546, raw.image_width = 2070, raw.sensor_width = 2080, raw.raw_loader = Loader::eight_bit;
    } else if (model_is("QV-4000")) {
        raw.image_height = 1700, raw.image_width = 2260, raw.raw_loader = Loader::unpacked, raw.white_level = 65535;
    } else if (model_is("QV-5700")) {
        raw.image_height = 1924, raw.image_width = 2576, raw.raw_loader = Loader::packed10_3232;
    } else if (const CasioPacked* casio = casio_packed_model()) {
        raw.image_height = casio->height, raw.image_width = casio->width, raw.sensor_width = casio->sensor_width;
        raw.raw_loader = Loader::packed12;
        set_pre(casio->red, 0, casio->blue);
    } else if (make_is("Nucore")) {
        raw.cfa_pattern = 0x61616161, raw.raw_loader = Loader::unpacked;
        if (raw.image_width == 2598) raw.cfa_pattern = 0x16161616, raw.raw_loader = Loader::nucore, raw.orientation = 2;
    }
    return true;
}

// =========================================================================================================
// [SECTION] Konica and Kodak steps
// =========================================================================================================
static void konica_step()
{
    raw.raw_loader = Loader::unpacked;
    raw.white_level = 991;
    raw.byte_order = 0x4D4D;
    static const int order[4] = {0, 2, 1, 3};
    for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = read_u16();
    if (raw.preset_mul[0] == 1.0f && raw.preset_mul[2] == 1.0f) set_pre(1.42f, 0, 1.25f);
}

static bool kodak_steps(i64 file_size)
{
    raw.cfa_pattern = 0x61616161;
    if (model_is("NC2000F") || model_is("EOSDCS3B") || model_is("EOSDCS1") || model_is("DCS420") ||
        model_is("DCS460")) {
        raw.margin_left = 2, raw.image_width -= 4;
    } else if (model_is("DCS460A")) {
        raw.margin_left = 2, raw.image_width -= 4, raw.color_count = 1, raw.cfa_pattern = 0;
    } else if (model_is("DCS315C") || model_is("DCS330C")) {
        raw.black_level = 8;
    } else if (model_is("DCS520C") || model_is("DCS620C")) {
        raw.black_level = 180;
    } else if (model_is("DCS560C")) {
        raw.black_level = 188;
    } else if (model_is("DCS620X")) {
        raw.black_level = 185;
    } else if (model_is("DCS660C")) {
        raw.black_level = 214;
    } else if (model_is("DCS660M")) {
        raw.black_level = 214, raw.color_count = 1, raw.cfa_pattern = 0;
    } else if (model_is("DCS760M")) {
        raw.color_count = 1, raw.cfa_pattern = 0;
    }

    switch (raw.compression_code) {
    case 0:
    case 1: raw.raw_loader = Loader::kodak_easy; break;
    case 7: raw.raw_loader = Loader::jpeg_lossless; break;
    case 32867: raw.raw_loader = Loader::none; break;
    case 65000:
        if (raw.photometric_code == 32803) {
            raw.raw_loader = Loader::kodak_c65000_cfa;
        } else {
            raw.raw_loader = Loader::kodak_c65000_ycc;
            raw.image_height += raw.image_height & 1;
            raw.image_width += raw.image_width & 1;
            raw.cfa_pattern = 0;
        }
        break;
    default:
        fprintf(stderr, "%s: %s %s uses unsupported compression method %d.\n", raw.input_path, raw.camera_make,
                raw.camera_model, raw.compression_code);
        return false;
    }

    if (strstr(raw.camera_model, "DC25")) {
        strcpy(raw.camera_model, "DC25");
        raw.raw_offset = 15424;
    }
    if (model_starts("DC2")) {
        raw.image_height = 242;
        if (file_size < 100000) raw.image_width = 249, raw.sensor_width = 256;
        else raw.image_width = 501, raw.sensor_width = 512;
        raw.color_count = 4, raw.cfa_pattern = 0x8D8D8D8D;
        raw.raw_offset += raw.sensor_width + 1;
        load_fixed_matrix(1);
        set_pre(0, 1.179f, 1.209f, 1.036f);
        raw.raw_loader = Loader::kodak_easy;
    } else if (model_is("Digital Camera 40")) {
        strcpy(raw.camera_model, "DC40");
        raw.image_height = 512, raw.image_width = 768, raw.raw_offset = 1152, raw.raw_loader = Loader::kodak_tree;
    } else if (strstr(raw.camera_model, "DC50")) {
        strcpy(raw.camera_model, "DC50");
        raw.image_height = 512, raw.image_width = 768, raw.raw_offset = 19712, raw.raw_loader = Loader::kodak_tree;
    } else if (strstr(raw.camera_model, "DC120")) {
        strcpy(raw.camera_model, "DC120");
        raw.image_height = 976, raw.image_width = 848;
        raw.raw_loader = raw.compression_code == 7 ? Loader::kodak_jpeg_rows : Loader::kodak_shifted_rows;
    }
    return true;
}

// =========================================================================================================
// [SECTION] Decodability checks
// =========================================================================================================

// Limits on what identification may hand to the development: sizes a work buffer can hold, margins inside
// the stored data, one to four colours, a metadata block of at most 128 KB.
bool state_is_decodable()
{
    const i64 max_pixels = kMaxPixels;
    const i64 w = raw.image_width, h = raw.image_height, sw = raw.sensor_width, sh = raw.sensor_height;
    if (w < 1 || h < 1 || w > 65535 || h > 65535 || w * h > max_pixels) return false;
    if (sw < 1 || sh < 1 || sw > 65535 || sh > 65535 || sw * sh > max_pixels) return false;
    if (raw.margin_top < 0 || raw.margin_left < 0 || raw.margin_top > 65535 || raw.margin_left > 65535) return false;
    if (raw.color_count < 1 || raw.color_count > 4) return false;
    if (raw.metadata_size < 0 || raw.metadata_size > 131072) return false;
    if (w * h * 8 + raw.metadata_size > kMaxBufferBytes) return false;
    if (!raw.cfa_pattern && (raw.sample_count < 0 || raw.sample_count > 4)) return false;
    if (raw.diagonal_width < 0 || raw.diagonal_width > 65535) return false;
    return true;
}

}  // namespace camraw
