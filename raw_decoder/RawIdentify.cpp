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
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace camraw {

// =========================================================================================================
// [SECTION] File-size table
// =========================================================================================================
namespace {
// One row of the size table: a file whose byte count equals size gets this make and model. When
// companion_jpeg is set, parse_external is also called for it.
struct SizeRow
{
    u32 size;
    const char* make;
    const char* model;
    bool companion_jpeg;
};
}  // namespace

// Consulted only when none of the container signatures in the first 32 bytes matched. The loop
// over it does not stop at a match, so if two rows ever shared a size the later one would win. The
// names it sets are what the camera table's model rows test next, for example "STV680 VGA" or
// "E3700".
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
    // Exact, case-sensitive comparison against the current model; a model that only starts with m
    // does not match.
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
    // Zero means "leave as is". For example, set_pre(1.331f, 0, 1.82f) changes red and blue and
    // keeps green and the fourth channel. A multiplier of exactly 0 therefore cannot be set
    // through here.
    const float v[4] = {r, g, b, x};
    for (int c = 0; c < 4; c++)
        if (v[c]) raw.preset_mul[c] = v[c];
}

// Reads a little-endian header at byte 10. The first u32 is added to raw_offset, so a base the
// caller set (4096 for the "BM" files) is kept. One u32 is skipped, then width and height follow.
static void nucore_step()
{
    strcpy(raw.camera_make, "Nucore");
    raw.byte_order = 0x4949;
    seek_to(10);
    raw.raw_offset += read_u32();
    read_u32();
    raw.sensor_width = (int)read_u32();
    raw.sensor_height = (int)read_u32();
    // Only models starting with 'B' (the "BMQ" name set by the caller) are widened from 2597 to
    // 2598 and pulled back 4096 bytes. nucore_layout later tests for exactly this width 2598.
    if (raw.camera_model[0] == 'B' && raw.sensor_width == 2597) {
        raw.sensor_width = 2598;
        raw.raw_offset -= 4096;
    }
}

static void strip_trailing_blanks(char* text)
{
    // Walks back from the end, overwriting each trailing blank with a terminator. An empty or
    // all-blank text ends up empty.
    for (size_t n = strlen(text); n && text[n - 1] == ' '; n--) text[n - 1] = 0;
}

static bool apply_camera_table(i64 file_size, const u8* head);

// Returns 0 when the file can be developed, leaving the stream at raw_offset for the loader.
// Returns 1 when it is refused. report only controls whether the "Cannot decode" message is
// printed; the unsupported-format message is printed either way.
int identify_camera(int report)
{
    static const char* const maker_names[] = {"Canon",  "NIKON",   "EPSON",   "Kodak",  "OLYMPUS",
                                              "PENTAX", "MINOLTA", "Minolta", "Konica", "CASIO"};
    reset_state_for_identification();
    seek_to(0);
    // Both bytes of "II" and "MM" are equal, so the value is 0x4949 or 0x4D4D whichever order
    // read_u16 assembles them in.
    raw.byte_order = read_u16();
    // The u32 at byte 2. It is used only as the start of the CIFF heap and as its raw_offset.
    const i64 header_length = read_u32();
    // Zero-filled, so a file shorter than 32 bytes is compared against zeros rather than stale
    // bytes.
    u8 head[32] = {};
    seek_to(0);
    in().Read(head, 32);
    const i64 file_size = in().Size();
    bool plain_jpeg = false;
    const bool order_mark = raw.byte_order == 0x4949 || raw.byte_order == 0x4D4D;
    // CIFF needs both a byte-order mark and the tag at bytes 6 to 13.
    const bool is_ciff = order_mark && !memcmp(head + 6, "HEAPCCDR", 8);

    // A four-letter order mark anywhere in the first 32 bytes takes precedence over every other
    // test, including the plain two-byte order mark.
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
        // The APP1 length at byte 4 counts its own two bytes, so the segment ends at 4 + length.
        // For example, a length of 0x1000 puts the next byte at 4100.
        const i64 length = read_u16();
        seek_to(length + 4);
        // Only when no further JPEG marker follows the EXIF segment is the TIFF structure read, 12
        // bytes in.
        if (in().Get() != 0xFF) scan_tiff_container(12);  // raw data right behind the EXIF segment
    } else if (!memcmp(head, "BM", 2)) {
        raw.raw_offset = 4096;
        raw.byte_order = 0x4949;
        seek_to(38);
        // Both u32 values, at 38 and 42, must equal 2834. The second is read only when the first
        // matched. A BM file failing this keeps raw_offset 4096 but gets no make.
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
        // The third u32 goes to channel 3 and the fourth to channel 2.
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
        // Assembled big-endian byte by byte, so the byte order left by the TIFF scan does not
        // affect it.
        raw.raw_offset = (u32)offset[0] << 24 | (u32)offset[1] << 16 | (u32)offset[2] << 8 | offset[3];
    } else if (!memcmp(head, "DSC-Image", 9)) {
        read_rollei_header();
    } else if (!memcmp(head, "\0MRM", 4)) {
        read_mrw_blocks();
    } else if (!memcmp(head, "FOVb", 4)) {
        read_foveon_sections();
    } else {
        // Reached only when no signature matched. A companion JPEG is parsed for the rows that ask
        // for it.
        for (const SizeRow& row : size_table)
            if (file_size == row.size) {
                strcpy(raw.camera_make, row.make);
                strcpy(raw.camera_model, row.model);
                if (row.companion_jpeg) parse_external();
            }
    }

    // Runs for every file, whatever container matched, at both positions.
    read_mos_packets(8);
    read_mos_packets(3472);
    // These fallbacks run only while no make has been found. A file that parses as a plain JPEG is
    // named but marked, and it is refused further down.
    if (!raw.camera_make[0]) read_smal_header(0, file_size);
    if (!raw.camera_make[0]) plain_jpeg = scan_jpeg_segments(0) == 1;

    // Any make containing one of these names is cut down to that name, case-sensitively; for
    // example "NIKON CORPORATION" becomes "NIKON". Each later name is tested against the already
    // shortened make.
    for (const char* name : maker_names)
        if (strstr(raw.camera_make, name)) strcpy(raw.camera_make, name);
    // Kodak make and model are limited to 16 characters before the blanks are stripped.
    if (text_starts(raw.camera_make, "KODAK")) raw.camera_make[16] = raw.camera_model[16] = 0;
    strip_trailing_blanks(raw.camera_make);
    strip_trailing_blanks(raw.camera_model);
    const size_t make_length = strlen(raw.camera_make);
    // A model that repeats the make loses the make and the character after it. For example, make
    // "Canon" and model "Canon EOS-1D" move 12 − 5 = 7 bytes from position 6, giving "EOS-1D" with
    // its terminator. A model equal to the make becomes empty.
    if (make_length && !strncmp(raw.camera_model, raw.camera_make, make_length)) {
        const size_t model_length = strlen(raw.camera_model);
        if (model_length > make_length)
            memmove(raw.camera_model, raw.camera_model + make_length + 1, model_length - make_length);
        else raw.camera_model[0] = 0;
    }
    // Forces termination within the 64-byte fields whatever the parsers copied in.
    raw.camera_make[63] = raw.camera_model[63] = raw.camera_model_extra[63] = 0;

    if (!raw.camera_make[0]) {
        fprintf(stderr, "%s: unsupported file format.\n", raw.input_path);
        return 1;
    }
    // Sizes far beyond any sensor count as unknown, like negative ones, so that the camera table's
    // arithmetic on them stays in range; such files are refused at the end.
    const int kSizeLimit = 1 << 24;
    // The limit is 16,777,216. Zeroing lets the defaults below and at the end of identification
    // fill the sizes in, or leaves them zero so the height test refuses the file.
    if (raw.sensor_width < 0 || raw.sensor_height < 0 || raw.sensor_width > kSizeLimit ||
        raw.sensor_height > kSizeLimit)
        raw.sensor_width = raw.sensor_height = 0;
    if (raw.image_width < 0 || raw.image_width > kSizeLimit) raw.image_width = 0;
    if (raw.image_height < 0 || raw.image_height > kSizeLimit) raw.image_height = 0;
    if (raw.diagonal_width < 0 || raw.diagonal_width > kSizeLimit) raw.diagonal_width = 0;
    // Image size defaults to the sensor size when metadata gave none.
    if (!raw.image_height) raw.image_height = raw.sensor_height;
    if (!raw.image_width) raw.image_width = raw.sensor_width;
    // A diagonal layout derives the image size from the diagonal width. For example, diagonal 2144
    // and height 1440 give width 3584 and height 3583. Camera-table rows that set Diagonal also
    // set Size, which overrides this.
    if (raw.diagonal_width) {
        raw.image_width = raw.diagonal_width + raw.image_height;
        raw.image_height = raw.image_width - 1;
        raw.stretch_x = raw.stretch_y = 1;
    }

    // DNG files skip the camera table. Only compression 1 and 7 get a loader here.
    if (raw.dng_version_code) {
        strcat(raw.camera_model, " DNG");
        // The all-ones pattern becomes 0 here. In the other branch it becomes 0x94949494.
        if (raw.cfa_pattern == 0xFFFFFFFF) raw.cfa_pattern = 0;
        // Without a filter pattern, each stored sample is its own colour.
        if (!raw.cfa_pattern) raw.color_count = raw.sample_count;
        if (raw.compression_code == 1) raw.raw_loader = Loader::adobe_dng_nc;
        else if (raw.compression_code == 7) raw.raw_loader = Loader::adobe_dng_jpeg;
        else raw.raw_loader = Loader::none;
    } else {
        if (raw.cfa_pattern == 0xFFFFFFFF) raw.cfa_pattern = 0x94949494;
        raw.canon_file = make_is("Canon");
        // Defaults that a matching camera-table row may override: CIFF files get the compressed
        // Canon loader, and other Canon files get lossless JPEG.
        if (raw.canon_file) raw.raw_loader = is_ciff ? Loader::canon_compressed : Loader::jpeg_lossless;
        if (make_is("NIKON"))
            raw.raw_loader = nikon_data_is_compressed() ? Loader::nikon_compressed : Loader::nikon_packed;
        // An odd height is rounded up to even, for example 1713 to 1714.
        if (text_starts(raw.camera_make, "OLYMPUS")) raw.image_height += raw.image_height & 1;
        if (raw.foveon_file) {
            // Foveon images are stretched along the short side when one side is at least twice the
            // other.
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

    // Also refuses named plain JPEGs, so a camera's ordinary JPEG is not mistaken for raw data.
    if (!loader_function(raw.raw_loader) || !raw.image_height || plain_jpeg) {
        if (report)
            fprintf(stderr, "%s: Cannot decode %s %s%s images.\n", raw.input_path, raw.camera_make, raw.camera_model,
                    plain_jpeg ? " JPEG" : "");
        return 1;
    }
    // Loaders read rows of sensor_width. When metadata gave no sensor size, it equals the image
    // size.
    if (!raw.sensor_height) raw.sensor_height = raw.image_height;
    if (!raw.sensor_width) raw.sensor_width = raw.image_width;
    // The size checks come after the sensor defaults so that both sizes are tested.
    if (!state_is_decodable()) return 1;
    if (dev.keep_camera_colors && raw.color_count == 3) raw.no_color_matrix = 1;
    // User gains scale the red and blue rows of the camera-to-RGB matrix, across the colours in
    // use.
    for (int c = 0; c < raw.color_count; c++) {
        raw.cam_to_rgb[0][c] *= dev.red_gain;
        raw.cam_to_rgb[2][c] *= dev.blue_gain;
    }
    // Each filter nibble 9 gains bit 2, becoming B, and each nibble 6 gains bit 8, becoming E. For
    // example, 0x94949494 becomes 0xB4B4B4B4. The green matrix column and multipliers are split
    // into two equal halves for channels 1 and 3.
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
    // Loaders start reading at the current stream position, so this seek must be the last step.
    seek_to(raw.raw_offset);
    return 0;
}

// =========================================================================================================
// [SECTION] Camera table
// =========================================================================================================
// Each row is selected by the tests it gives (all of them must hold) and then sets what it gives; the
// first matching row is the only one applied. What a row cannot say as a fixed value (values computed from
// the file, relative changes, sub-cases) is a named step that runs after its settings.
static void konica_step();
static bool kodak_steps(i64 file_size);

// Some cameras write two layouts told apart by the file's size. A file larger than a whole file of the
// smaller layout but smaller than a whole one of the larger cannot be the smaller one: it is the larger one
// cut short, and the development reads what it holds (and refuses it when too little is left). A smaller
// end of 0 is not known.
static bool cut_between_layouts(i64 file_size, i64 smaller_end, i64 larger_end)
{
    // Example with offset 0: the F-510C's eight-bit layout ends at 1958 × 2588 = 5,067,304 bytes
    // and its unpacked layout at 10,134,608. A file of 6,000,000 bytes lies between them, so it is
    // an unpacked file cut short.
    return smaller_end > 0 && smaller_end < file_size && file_size < larger_end;
}

namespace {

// Marks an int setting or test the row does not give. The value is never a real width, level or
// count.
const int kKeep = INT_MIN;  // a setting the row leaves as it is

// What the rows may test besides the state: the file's size and its first 32 bytes.
struct FileFacts
{
    i64 size;
    const u8* head;
};
// A further test of a row, or a step after its settings (false refuses the file).
typedef bool (*RowStep)(const FileFacts&);

// Built with the chained builders below. Each builder returns a copy with one field set, so a
// table entry is a constant expression.
struct CameraRow
{
    // Multipliers of the four channels; 0 leaves a channel as it is.
    struct Balance
    {
        float v[4];
    };

    // Tests. Names are alternatives separated by "|"; a name ending in "*" matches every text it starts.
    const char* make_names = nullptr;
    // Only ASCII lowercase letters are folded, on both sides of the comparison.
    bool make_ignoring_case = false;
    const char* model_names = nullptr;
    // Tests raw.sensor_width as left by the metadata, before any setting of the row.
    int sensor_width_is = kKeep;
    // Both bounds are inclusive. A file below min_size still matches when is_cut_file_of_row
    // accepts it.
    i64 min_size = 0, max_size = INT64_MAX;
    // A file below min_size that lies between the whole sizes of this smaller layout and of the row's own is
    // the row's file cut short.
    Loader cut_above = Loader::count;
    // Tested after every other test of the row, so probes that read the file run only for files
    // that already match by name and size.
    RowStep when = nullptr;
    // Settings, applied in this order.
    const char* new_make = nullptr;
    const char* new_model = nullptr;
    // The sensor width and height set here are what the loaders read as the stored row length and
    // row count.
    int width = kKeep, height = kKeep, sensor_width = kKeep, sensor_height = kKeep;
    int top = kKeep, left = kKeep, diagonal = kKeep, stretch_y = kKeep;
    int colors = kKeep;
    // -1 keeps the pattern. Being i64, every u32 pattern fits alongside that marker.
    i64 cfa = -1;
    // Loader::count means the row leaves the loader as it is, in both loader and cut_above.
    Loader loader = Loader::count;
    int compression = kKeep, black = kKeep, white = kKeep;
    // -1 keeps raw_offset, so an offset of 0 can be set.
    i64 offset = -1;
    int orientation = kKeep;
    // Loaded after the colour count is set, through load_fixed_matrix.
    int matrix = kKeep;
    Balance pre = {{0, 0, 0, 0}};
    // Runs after all settings, so it sees the row's own sizes and loader. Returning false refuses
    // the file.
    RowStep then = nullptr;

    // The row with one field changed; the builders below read as the row's settings.
    template <class T> constexpr CameraRow With(T CameraRow::*field, T value) const
    {
        // Copies the whole row and replaces one member. Builders can therefore be chained in any
        // order, with the last one setting a field winning.
        CameraRow r = *this;
        r.*field = value;
        return r;
    }
    constexpr CameraRow Model(const char* names) const { return With(&CameraRow::model_names, names); }
    constexpr CameraRow SensorWidthIs(int w) const { return With(&CameraRow::sensor_width_is, w); }
    // With one argument only a lower bound is set. file_size() below passes the same value twice
    // for an exact size.
    constexpr CameraRow FileSizes(i64 min, i64 max = INT64_MAX) const
    {
        return With(&CameraRow::min_size, min).With(&CameraRow::max_size, max);
    }
    constexpr CameraRow OrCutAbove(Loader smaller) const { return With(&CameraRow::cut_above, smaller); }
    constexpr CameraRow When(RowStep test) const { return With(&CameraRow::when, test); }
    constexpr CameraRow Names(const char* make, const char* model) const
    {
        return With(&CameraRow::new_make, make).With(&CameraRow::new_model, model);
    }
    constexpr CameraRow Renames(const char* model) const { return With(&CameraRow::new_model, model); }
    constexpr CameraRow Size(int w, int h) const { return Width(w).With(&CameraRow::height, h); }
    constexpr CameraRow Width(int w) const { return With(&CameraRow::width, w); }
    // The sensor height defaults to kKeep, so Sensor(w) sets only the width.
    constexpr CameraRow Sensor(int w, int h = kKeep) const
    {
        return With(&CameraRow::sensor_width, w).With(&CameraRow::sensor_height, h);
    }
    // Top first, then left, matching the margin_top and margin_left settings.
    constexpr CameraRow Margins(int t, int l) const { return With(&CameraRow::top, t).Left(l); }
    constexpr CameraRow Left(int l) const { return With(&CameraRow::left, l); }
    constexpr CameraRow Diagonal(int d) const { return With(&CameraRow::diagonal, d); }
    constexpr CameraRow StretchY(int s) const { return With(&CameraRow::stretch_y, s); }
    constexpr CameraRow Colors(int n) const { return With(&CameraRow::colors, n); }
    constexpr CameraRow Cfa(u32 pattern) const { return With(&CameraRow::cfa, (i64)pattern); }
    constexpr CameraRow Loads(Loader l) const { return With(&CameraRow::loader, l); }
    constexpr CameraRow Compression(int c) const { return With(&CameraRow::compression, c); }
    constexpr CameraRow Black(int b) const { return With(&CameraRow::black, b); }
    constexpr CameraRow White(int w) const { return With(&CameraRow::white, w); }
    constexpr CameraRow Offset(i64 o) const { return With(&CameraRow::offset, o); }
    constexpr CameraRow Orientation(int o) const { return With(&CameraRow::orientation, o); }
    constexpr CameraRow Matrix(int n) const { return With(&CameraRow::matrix, n); }
    constexpr CameraRow Pre(float red, float green, float blue, float fourth = 0) const
    {
        // A zero channel leaves that multiplier as it is when applied, as in set_pre.
        return With(&CameraRow::pre, Balance{{red, green, blue, fourth}});
    }
    constexpr CameraRow Then(RowStep step) const { return With(&CameraRow::then, step); }
};

constexpr CameraRow model(const char* names)
{
    return CameraRow().Model(names);
}
constexpr CameraRow make(const char* names)
{
    return CameraRow().With(&CameraRow::make_names, names);
}
constexpr CameraRow make_ignoring_case(const char* name)
{
    return make(name).With(&CameraRow::make_ignoring_case, true);
}
// Canon rows chosen by the metadata's sensor width rather than the model name.
constexpr CameraRow canon_width(int w)
{
    return make("Canon").SensorWidthIs(w);
}
constexpr CameraRow file_size(i64 n)
{
    // Matches files of exactly n bytes; cut files are not considered since cut_above stays unset.
    return CameraRow().FileSizes(n, n);
}

}  // namespace

// True when text is one of the names (see CameraRow).
static bool is_one_of(const char* text, const char* names, bool ignore_case)
{
    // Applied to both text and name, so an ignoring-case row matches "Minolta" as well as
    // "MINOLTA".
    auto fold = [ignore_case](char c) { return ignore_case && c >= 'a' && c <= 'z' ? (char)(c - 32) : c; };
    for (const char* name = names;;) {
        const char* end = strchr(name, '|');
        size_t length = end ? (size_t)(end - name) : strlen(name);
        // Only a trailing '*' is a wildcard. In "*ist D*" the leading '*' is compared literally,
        // so it matches "*ist DS" but not "ist D".
        const bool prefix = length && name[length - 1] == '*';
        if (prefix) length--;
        // A prefix pattern allows a longer text. A text shorter than the pattern fails when its
        // terminator is compared, as with "FinePix F8" against "FinePix F810*".
        bool same = prefix || strlen(text) == length;
        for (size_t i = 0; same && i < length; i++) same = fold(text[i]) == fold(name[i]);
        if (same) return true;
        // The last alternative has no '|' after it, so a failure there ends the search.
        if (!end) return false;
        name = end + 1;
    }
}

// Tests of rows
static bool coolpix_e990_has_matrix(const FileFacts&)
{
    // A recorded capture time alone is enough; the probe runs only when it is zero.
    return raw.capture_time || probe_byte_histogram();
}
static bool coolpix_e2100_interlaced(const FileFacts&)
{
    return raw.capture_time || probe_packed_nibbles();
}
static bool coolpix_e4300_is_nikon(const FileFacts&)
{
    // A file with a zero capture time and data in its tail is a Minolta DiMAGE Z2 of the same size.
    return !(raw.capture_time == 0 && probe_tail_nonzero());
}
static bool head_is_8bps(const FileFacts& file)
{
    // Compares the first four bytes read at identification, not the current stream position.
    return !memcmp(file.head, "8BPS", 4);
}

// Steps of rows
static bool black_from_curve(const FileFacts&)
{
    // The black level is taken from the tone curve's entry 200, which the metadata must have
    // filled.
    raw.black_level = raw.tone_curve[200];
    return true;
}
static bool trim_to_sensor(const FileFacts&)
{
    // Only the top and left margins are subtracted, so the image reaches the sensor's right and
    // bottom edges.
    raw.image_height = raw.sensor_height - raw.margin_top;
    raw.image_width = raw.sensor_width - raw.margin_left;
    return true;
}
static bool nikon_d1_balance(const FileFacts&)
{
    raw.camera_mul[0] *= 0.4857685009487666f;
    raw.camera_mul[2] *= 0.807570977917981f;
    return true;
}
static bool nikon_d100_packed_width(const FileFacts&)
{
    // Packed D100 rows carry six extra samples.
    if (raw.compression_code == 34713 && raw.raw_loader == Loader::nikon_packed) {
        // Both widths derive from the image width the metadata gave: the stored rows are 6 samples
        // wider and the image gains 3.
        raw.sensor_width = raw.image_width + 6;
        raw.image_width += 3;
    }
    return true;
}
static bool coolpix_size_4775936_names(const FileFacts&)
{
    // Three cameras write files of this size; the balance of the file's tail tells them apart.
    const int balance = probe_tail_balance();
    // Balance 2 names an Olympus and balance 0 a Pentax with its own pattern and balance. Other
    // values keep the "E3700" name from the size table.
    if (balance == 2) {
        strcpy(raw.camera_make, "OLYMPUS");
        strcpy(raw.camera_model, "C740UZ");
    } else if (balance == 0) {
        strcpy(raw.camera_make, "PENTAX");
        strcpy(raw.camera_model, "Optio 33WR");
        raw.orientation = 1, raw.cfa_pattern = 0x16161616;
        set_pre(1.331f, 0, 1.82f);
    }
    return true;
}
static bool fuji_second_frame(const FileFacts& file)
{
    // The second frame is used only for files above 18,000,000 bytes, and only when the user asked
    // for it.
    if (file.size > 18000000 && dev.use_second_frame) raw.raw_offset += 12568576;
    return true;
}
static bool fuji_header_offset(const FileFacts&)
{
    raw.raw_offset += 23040;
    return true;
}
static bool konica_balance(const FileFacts&)
{
    // konica_step reads its four multipliers from the current position, so the seek must come
    // first.
    seek_to(2032);
    konica_step();
    return true;
}
static bool minolta_models(const FileFacts&)
{
    // camera_model[8] is the character after "DiMAGE A", so "DiMAGE A1" gives white 3979 and
    // "DiMAGE A2" gives 4095. A200 keeps the unpacked loader's pattern change.
    if (model_starts("DiMAGE A")) {
        if (model_is("DiMAGE A200")) raw.cfa_pattern = 0x49494949;
        raw.raw_loader = Loader::packed12;
        raw.white_level = raw.camera_model[8] == '1' ? 3979 : 4095;
    } else if (model_starts("ALPHA") || model_starts("DYNAX") || model_starts("MAXXUM")) {
        // Keeps everything from the first blank, so "MAXXUM 7D" becomes "DYNAX 7D" and a name
        // without a blank becomes "DYNAX". The 72-byte buffer holds "DYNAX" plus any 63-character
        // model.
        const char* blank = strchr(raw.camera_model, ' ');
        char renamed[72];
        snprintf(renamed, sizeof renamed, "DYNAX%s", blank ? blank : "");
        copy_text(raw.camera_model, renamed, 64);
        raw.raw_loader = Loader::packed12, raw.white_level = 4091;
    } else if (model_starts("DiMAGE G")) {
        // The digit after "DiMAGE G" picks the data offset and where konica_step reads its
        // multipliers. Every G model gets the pattern and the Konica step.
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
    // Red and blue presets both still at 1.0 count as unset and get these defaults.
    if (raw.preset_mul[0] == 1.0f && raw.preset_mul[2] == 1.0f) set_pre(1.42f, 0, 1.25f);
    return true;
}
static bool pentax_ist_d(const FileFacts&)
{
    // "*ist D" has six characters, so index 6 is its terminator and the file is unpacked. "*ist
    // DS" is packed with two rows fewer.
    if (!raw.camera_model[6]) {
        raw.raw_loader = Loader::unpacked;
    } else {
        raw.raw_loader = Loader::packed12;
        if (raw.camera_model[6] == 'S') raw.image_height -= 2;
    }
    return true;
}
static bool quadruple_camera_balance(const FileFacts&)
{
    // Applied after set_pre, scaling whatever camera multipliers the metadata gave.
    raw.camera_mul[0] *= 4, raw.camera_mul[2] *= 4;
    return true;
}
static bool rovershot_byte_order(const FileFacts&)
{
    // Big-endian data mark the ISG variant of this camera.
    seek_to(3145728);
    raw.byte_order = guess_byte_order(65536);
    if (raw.byte_order == 0x4D4D) {
        raw.image_height -= 16, raw.image_width -= 28;
        strcpy(raw.camera_make, "ISG");
        raw.raw_offset = 65592, raw.white_level = 62912;
        snprintf(raw.camera_model, 64, "%dx%d", raw.image_width, raw.image_height);
    }
    return true;
}
static bool imacon_layout(const FileFacts&)
{
    // The first 6 rows and 6 bytes are skipped through raw_offset. The model name gives the
    // megapixels rounded down, so 4000 × 3000 gives "Ixpress 12-Mp".
    raw.image_height = raw.sensor_height - 6;
    raw.image_width = raw.sensor_width - 10;
    raw.raw_offset += 6 + (i64)raw.sensor_width * 12;
    // Orientation 5 when the image is taller than the sensor is wide, otherwise 3.
    raw.orientation = raw.image_height > raw.sensor_width ? 5 : 3;
    snprintf(raw.camera_model, 64, "Ixpress %d-Mp", (int)((i64)raw.image_width * raw.image_height / 1000000));
    return true;
}
static bool sinar_size(const FileFacts&)
{
    // Height and width are read in that order from byte 14 in the current byte order. The data
    // offset 68 comes from the row.
    seek_to(14);
    raw.image_height = (int)read_u32();
    raw.image_width = (int)read_u32();
    return true;
}
static bool leaf_backs(const FileFacts&)
{
    // The model starts as "Valeo" and becomes "Volare" with 16-bit white and the Leaf loader when
    // the file has no filter pattern.
    raw.raw_loader = raw.compression_code == 99 ? Loader::jpeg_lossless : Loader::unpacked;
    strcpy(raw.camera_model, "Valeo");
    raw.white_level = 16383;
    if (!raw.cfa_pattern) {
        strcpy(raw.camera_model, "Volare");
        raw.raw_loader = Loader::leaf, raw.white_level = 65535;
    }
    return true;
}
static bool leica_width(const FileFacts&)
{
    // Only the width 3304 is trimmed to 3288; other widths stay.
    if (raw.image_width == 3304) raw.image_width = 3288;
    return true;
}
static bool olympus_e300_width(const FileFacts&)
{
    // Runs for both E-300 rows, after the table's width defaults.
    raw.image_width -= 21;
    return true;
}
static bool kodak_models(const FileFacts& file)
{
    // Kodak steps may refuse the file, so their result is passed on.
    return kodak_steps(file.size);
}
static bool nucore_layout(const FileFacts&)
{
    // Only the width 2598 set by nucore_step gets the dedicated loader, pattern and orientation.
    if (raw.image_width == 2598) raw.cfa_pattern = 0x16161616, raw.raw_loader = Loader::nucore, raw.orientation = 2;
    return true;
}

// clang-format off
static constexpr CameraRow camera_table[] = {
    // Canon, by model, then by sensor width
    model("PowerShot 600").Size(854, 613).Colors(4).Cfa(0xE1E4E1E4).Loads(Loader::canon600_interlaced),
    model("PowerShot A5|PowerShot A5 Zoom").Size(960, 773).Sensor(992).Colors(4).Cfa(0x1E4E1E4E)
        .Loads(Loader::canon_packed10),
    model("PowerShot A50").Size(1290, 968).Sensor(1320).Colors(4).Cfa(0x1B4E4B1E).Loads(Loader::canon_packed10),
    model("PowerShot Pro70").Size(1552, 1024).Colors(4).Cfa(0x1E4B4E1B).Loads(Loader::canon_packed10).Black(34),
    model("PowerShot Pro90 IS").Width(1896).Colors(4).Cfa(0xB4B4B4B4),
    canon_width(2144).Model("PowerShot G1").Size(2088, 1550).Margins(8, 4).Colors(4).Cfa(0xB4B4B4B4),
    canon_width(2144).Size(2088, 1550).Margins(8, 4),
    canon_width(2224).Size(2176, 1448).Margins(6, 48),
    canon_width(2376).Size(2312, 1720).Margins(6, 12),
    canon_width(2672).Size(2616, 1960).Margins(6, 12),
    canon_width(3152).Size(3088, 2056).Margins(12, 64).White(4000),
    canon_width(3160).Size(3112, 2328).Margins(12, 44),
    canon_width(3344).Size(3288, 2472).Margins(6, 4),
    model("EOS D2000C").Cfa(0x61616161).Then(black_from_curve),
    model("EOS-1D").Offset(288912).Size(2496, 1662).Sensor(2496, 1662).Cfa(0x61616161),
    model("EOS-1DS").Offset(289168).Size(4082, 2718).Sensor(4082, 2718).Cfa(0x61616161),
    canon_width(3516).Margins(14, 42).Then(trim_to_sensor),
    canon_width(3596).Margins(12, 74).Then(trim_to_sensor),
    canon_width(5108).Margins(13, 98).White(3712).Then(trim_to_sensor),
    // Nikon
    model("D1").Then(nikon_d1_balance),
    model("D1X").Width(4024).StretchY(2),
    model("D70").White(3923),
    model("D100").White(3908).Then(nikon_d100_packed_width),
    model("D2H").Width(2482).Left(6),
    model("D2X").Width(4312),
    file_size(1581060).Size(1287, 963).Sensor(1632).Loads(Loader::interlaced10).White(1012).Colors(4)
        .Cfa(0x1E1E1E1E).Matrix(2).Pre(1.2085f, 1.0943f, 0, 1.1103f),
    file_size(2465792).Size(1616, 1203).Sensor(2048).Loads(Loader::interlaced10).White(989).Colors(4)
        .Cfa(0x4B4B4B4B).Matrix(2).Pre(1.18193f, 0, 1.16452f, 1.1725f),
    model("E880|E990").When(coolpix_e990_has_matrix).Size(2064, 1540).Colors(4).Cfa(0xB4B4B4B4).Matrix(2)
        .Pre(1.196f, 1.246f, 1.018f),
    model("E880|E990|E995").Renames("E995").Size(2064, 1540).Colors(4).Cfa(0xE1E1E1E1),
    model("E2100").When(coolpix_e2100_interlaced).Size(1616, 1206).Loads(Loader::interlaced12).Pre(1.945f, 0, 1.04f),
    model("E2100|E2500").Renames("E2500").Size(1616, 1204).Colors(4).Cfa(0x4B4B4B4B),
    file_size(4775936).Size(2064, 1542).Loads(Loader::interlaced12).Pre(1.818f, 0, 1.618f)
        .Then(coolpix_size_4775936_names),
    model("E4300").When(coolpix_e4300_is_nikon).Size(2288, 1710).Cfa(0x16161616).Pre(508, 256, 322),
    model("E4300|DiMAGE Z2").Names("MINOLTA", "DiMAGE Z2").Size(2288, 1710).Cfa(0x16161616)
        .Loads(Loader::interlaced12).Black(68),
    model("E4500").Size(2288, 1708).Colors(4).Cfa(0xB4B4B4B4),
    file_size(7438336).Size(2576, 1924).Colors(4).Cfa(0xB4B4B4B4),
    // Epson, Fuji
    model("R-D1").Compression(34713).Loads(Loader::nikon_packed),
    model("FinePixS2Pro").Renames("FinePix S2Pro").Size(3583, 3584).Diagonal(2144).Cfa(0x61616161)
        .Loads(Loader::diagonal_2144).Black(128),
    model("FinePix S3Pro").Size(3584, 3583).Diagonal(2144).Cfa(0x49494949).Loads(Loader::diagonal_1440)
        .White(15869).Then(fuji_second_frame),
    model("FinePix S5000").Size(2500, 2499).Diagonal(1423).Cfa(0x49494949).Loads(Loader::diagonal_1472).White(15872),
    model("FinePix S5100|FinePix S5500").Size(2304, 1735).Cfa(0x49494949).Loads(Loader::unpacked).White(65535)
        .Then(fuji_header_offset),
    model("FinePix E550|FinePix F8*|FinePix S7000").Size(3588, 3587).Diagonal(2047).Cfa(0x49494949)
        .Loads(Loader::diagonal_2048).White(15872),
    model("FinePix F7*|FinePix S20Pro").Size(2524, 2523).Diagonal(1440).Cfa(0x49494949)
        .Loads(Loader::diagonal_pair).White(15872),
    // Minolta and Konica
    model("RD175").Size(1534, 986).Offset(513).Cfa(0x61616161).Loads(Loader::rd175),
    model("Digital Camera KD-400Z").Size(2312, 1712).Sensor(2336).Offset(4034).Then(konica_balance),
    model("Digital Camera KD-510Z").Offset(4032).Pre(1.297f, 0, 1.438f).Size(2607, 1956).Sensor(2624)
        .Cfa(0x61616161).Then(konica_balance),
    make_ignoring_case("MINOLTA").Loads(Loader::unpacked).White(3965).Then(minolta_models),
    // Pentax
    model("*ist D*").Then(pentax_ist_d),
    model("Optio S").FileSizes(3178560, 3178560).Size(2064, 1540).Loads(Loader::eight_bit).Pre(1.391f, 0, 1.188f)
        .Then(quadruple_camera_balance),
    model("Optio S").Size(2068, 1544).Sensor(3136).Loads(Loader::packed12).White(3964).Pre(1.137f, 0, 1.453f),
    model("Optio S4*").Size(2324, 1737).Sensor(3520).Loads(Loader::packed12).White(3962).Pre(1.98f, 0, 1.57f),
    // Cameras known by their file size
    model("STV680 VGA").Size(644, 484).Loads(Loader::eight_bit).Orientation(2).Cfa(0x16161616).Black(16)
        .Pre(1.097f, 0, 1.128f),
    model("531C").Size(1600, 1200).Loads(Loader::unpacked).Cfa(0x49494949).Pre(0, 1.218f, 0),
    model("F-201C").Size(1600, 1200).Loads(Loader::eight_bit),
    model("F-510C").FileSizes(7500000).OrCutAbove(Loader::eight_bit).Size(2588, 1958).Loads(Loader::unpacked)
        .White(65520),
    model("F-510C").Size(2588, 1958).Loads(Loader::eight_bit).White(65520),
    model("F-810C").Size(3272, 2469).Loads(Loader::unpacked).White(65520),
    model("A782").FileSizes(10000000).OrCutAbove(Loader::eight_bit).Size(2208, 3000).Cfa(0x61616161)
        .Loads(Loader::unpacked).White(65472),
    model("A782").Size(2208, 3000).Cfa(0x61616161).Loads(Loader::eight_bit).White(65472),
    model("3320AF").Size(2048, 1536).Sensor(2048).Cfa(0x61616161).Loads(Loader::unpacked).White(1023)
        .Pre(1.717f, 0, 1.138f).Then(rovershot_byte_order),
    // Medium-format backs
    make("Imacon").Cfa(0x61616161).Loads(Loader::unpacked).White(65535).Pre(1.963f, 0, 1.43f).Then(imacon_layout),
    make("Sinar").When(head_is_8bps).Cfa(0x61616161).Offset(68).Loads(Loader::unpacked).White(65535)
        .Then(sinar_size),
    make("Leaf").Then(leaf_backs),
    // Leica, Panasonic, Olympus, Contax, Sony
    make("LEICA|Panasonic").Loads(Loader::unpacked).White(65520).Then(leica_width),
    model("E-1").Cfa(0x61616161).Loads(Loader::unpacked).White(65520).Black(1024),
    model("E-10").Loads(Loader::unpacked).White(65520).Black(2048),
    model("E-20*").Loads(Loader::unpacked).White(65472).Black(2560),
    model("E-300").FileSizes(15728641).OrCutAbove(Loader::olympus_e300).Loads(Loader::unpacked).White(64560)
        .Then(olympus_e300_width),
    model("E-300").Loads(Loader::olympus_e300).Black(62).Then(olympus_e300_width),
    model("C770UZ").Size(2304, 1718).Cfa(0x16161616).Loads(Loader::interlaced12),
    make("OLYMPUS").Model("C5050Z|C8080WZ").Loads(Loader::olympus_fields).Cfa(0x16161616),
    make("OLYMPUS").Loads(Loader::olympus_fields),
    model("N Digital").Size(3072, 2047).Cfa(0x61616161).Offset(6656).Loads(Loader::packed12).White(3870),
    model("DSC-F828").Width(3288).Left(5).Loads(Loader::sony).Cfa(0x9C9C9C9C).Colors(4).Black(491),
    model("DSC-V3").Width(3109).Left(59).Loads(Loader::sony),
    // Kodak and Logitech
    make_ignoring_case("KODAK").Then(kodak_models),
    model("Fotoman Pixtura").Size(768, 512).Offset(3632).Loads(Loader::kodak_tree).Cfa(0x61616161),
    // Rollei
    make("Rollei").SensorWidthIs(1316).Size(1300, 1030).Margins(1, 6).Cfa(0x16161616).Loads(Loader::rollei_groups)
        .Pre(1.8f, 0, 1.3f),
    make("Rollei").SensorWidthIs(2568).Size(2560, 1960).Margins(2, 8).Cfa(0x16161616).Loads(Loader::rollei_groups)
        .Pre(1.8f, 0, 1.3f),
    make("Rollei").Cfa(0x16161616).Loads(Loader::rollei_groups).Pre(1.8f, 0, 1.3f),
    // Creative, Casio
    model("PC-CAM 600").Size(1024, 768).Offset(1024).Cfa(0x49494949).Loads(Loader::eight_bit).Pre(1.14f, 0, 2.73f),
    model("QV-2000UX").Size(1632, 1208).Offset(3264).Loads(Loader::eight_bit),
    file_size(3217760).Size(2070, 1546).Sensor(2080).Loads(Loader::eight_bit),
    model("QV-4000").Size(2260, 1700).Loads(Loader::unpacked).White(65535),
    model("QV-5700").Size(2576, 1924).Loads(Loader::packed10_3232),
    model("QV-R51").Size(2576, 1926).Sensor(3904).Loads(Loader::packed12).Pre(1.34f, 0, 1.672f),
    model("EX-S100").Size(2058, 1544).Sensor(3136).Loads(Loader::packed12).Pre(1.631f, 0, 1.106f),
    model("EX-Z50").Size(2570, 1931).Sensor(3904).Loads(Loader::packed12).Pre(2.529f, 0, 1.185f),
    model("EX-Z55").Size(2570, 1960).Sensor(3904).Loads(Loader::packed12).Pre(1.52f, 0, 1.316f),
    model("EX-P505").Size(2568, 1928).Sensor(3852).Loads(Loader::packed12).Pre(2.07f, 0, 1.88f),
    model("EX-P600").Size(2844, 2142).Sensor(4288).Loads(Loader::packed12).Pre(1.797f, 0, 1.219f),
    model("EX-P700").Size(3082, 2318).Sensor(4672).Loads(Loader::packed12).Pre(1.758f, 0, 1.504f),
    // Nucore
    make("Nucore").Cfa(0x61616161).Loads(Loader::unpacked).Then(nucore_layout),
};
// clang-format on

// The end of a file that holds the whole of a plain layout: its rows of raw width samples behind the data
// offset; 0 for a layout whose size its geometry does not give.
static i64 plain_layout_end(Loader loader, i64 offset, i64 rows, i64 raw_width)
{
    // Gives the byte count of a whole file of each plain layout. Layouts missing here return 0,
    // which cut_between_layouts treats as unknown.
    switch (loader) {
    case Loader::unpacked: return offset + rows * raw_width * 2;
    case Loader::eight_bit: return offset + rows * raw_width;
    // 16 bits per 10 samples, with integer division; a raw width of 3000 gives 4800 bytes per row.
    case Loader::olympus_e300: return offset + rows * (raw_width * 16 / 10);
    default: return 0;
    }
}

// Whether the file is one of the row's layout cut short below the row's size, with the geometry the row
// leaves: the rows and raw width the loaders read, at the data offset.
static bool is_cut_file_of_row(const CameraRow& row, const FileFacts& file)
{
    // Rows without a smaller layout never accept short files.
    if (row.cut_above == Loader::count) return false;
    auto given = [](i64 value, i64 otherwise) { return value != kKeep ? value : otherwise; };
    // The geometry is the one the row would set, falling back to the current state.
    const i64 offset = row.offset >= 0 ? row.offset : raw.raw_offset;
    const i64 rows = given(row.height, raw.image_height);
    i64 raw_width = given(row.sensor_width, raw.sensor_width);
    // Mirrors identify_camera's end, where an unset sensor width becomes the image width.
    if (!raw_width) raw_width = given(row.width, raw.image_width);  // as the end of identification sets it
    return cut_between_layouts(file.size, plain_layout_end(row.cut_above, offset, rows, raw_width),
                               plain_layout_end(row.loader, offset, rows, raw_width));
}

// The cheap name and size tests come before the cut test and the `when` probe. max_size is tested
// before the cut test, so a cut file must still fit below it.
static bool row_matches(const CameraRow& row, const FileFacts& file)
{
    if (row.make_names && !is_one_of(raw.camera_make, row.make_names, row.make_ignoring_case)) return false;
    if (row.model_names && !is_one_of(raw.camera_model, row.model_names, false)) return false;
    if (row.sensor_width_is != kKeep && raw.sensor_width != row.sensor_width_is) return false;
    if (file.size > row.max_size) return false;
    if (file.size < row.min_size && !is_cut_file_of_row(row, file)) return false;
    return !row.when || row.when(file);
}

static void set_if_given(int* field, int value)
{
    // Only values other than kKeep are written.
    if (value != kKeep) *field = value;
}

// Applies the row's settings and its step; false when the file must be refused.
static bool apply_row(const CameraRow& row, const FileFacts& file)
{
    // Names come first, so steps run later see the renamed model.
    if (row.new_make) strcpy(raw.camera_make, row.new_make);
    if (row.new_model) strcpy(raw.camera_model, row.new_model);
    set_if_given(&raw.image_width, row.width);
    set_if_given(&raw.image_height, row.height);
    set_if_given(&raw.sensor_width, row.sensor_width);
    set_if_given(&raw.sensor_height, row.sensor_height);
    set_if_given(&raw.margin_top, row.top);
    set_if_given(&raw.margin_left, row.left);
    set_if_given(&raw.diagonal_width, row.diagonal);
    set_if_given(&raw.stretch_y, row.stretch_y);
    set_if_given(&raw.color_count, row.colors);
    // The stored i64 is cast back to the u32 pattern it was built from.
    if (row.cfa >= 0) raw.cfa_pattern = (u32)row.cfa;
    if (row.loader != Loader::count) raw.raw_loader = row.loader;
    set_if_given(&raw.compression_code, row.compression);
    set_if_given(&raw.black_level, row.black);
    set_if_given(&raw.white_level, row.white);
    if (row.offset >= 0) raw.raw_offset = row.offset;
    set_if_given(&raw.orientation, row.orientation);
    if (row.matrix != kKeep) load_fixed_matrix(row.matrix);  // after the colours, which size the matrix
    // Runs for every row; a row without Pre passes zeros and changes nothing.
    set_pre(row.pre.v[0], row.pre.v[1], row.pre.v[2], row.pre.v[3]);
    return !row.then || row.then(file);
}

// Applies the first row that matches; false when the file must be refused (a Kodak compression the
// decoder does not know).
static bool apply_camera_table(i64 file_size, const u8* head)
{
    // head points at identify_camera's 32-byte buffer, which outlives this call.
    const FileFacts file = {file_size, head};
    for (const CameraRow& row : camera_table)
        if (row_matches(row, file)) return apply_row(row, file);
    // A file no row matches keeps what the metadata set and is not refused here.
    return true;
}

// =========================================================================================================
// [SECTION] Konica and Kodak steps
// =========================================================================================================
static void konica_step()
{
    // The byte order is switched to big-endian and stays so after this step.
    raw.raw_loader = Loader::unpacked;
    raw.white_level = 991;
    raw.byte_order = 0x4D4D;
    static const int order[4] = {0, 2, 1, 3};
    // Four u16 values are read from the current position: the second goes to channel 2 and the
    // third to channel 1.
    for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = read_u16();
    // The same default as minolta_models, applied only while red and blue presets are both still
    // 1.0.
    if (raw.preset_mul[0] == 1.0f && raw.preset_mul[2] == 1.0f) set_pre(1.42f, 0, 1.25f);
}

static bool kodak_steps(i64 file_size)
{
    // The pattern is set first, so the monochrome models below can clear it.
    raw.cfa_pattern = 0x61616161;
    if (model_is("NC2000F") || model_is("EOSDCS3B") || model_is("EOSDCS1") || model_is("DCS420") ||
        model_is("DCS460")) {
        // Two columns are skipped on the left and two more dropped on the right.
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

    // The loader follows the compression code of the TIFF metadata. The model steps below may
    // override it for the DC series.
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
            // YCC data needs even sizes, so 1001 becomes 1002.
            raw.image_height += raw.image_height & 1;
            raw.image_width += raw.image_width & 1;
            raw.cfa_pattern = 0;
        }
        break;
    // Returning false makes apply_camera_table, and then identify_camera, refuse the file.
    default:
        fprintf(stderr, "%s: %s %s uses unsupported compression method %d.\n", raw.input_path, raw.camera_make,
                raw.camera_model, raw.compression_code);
        return false;
    }

    if (strstr(raw.camera_model, "DC25")) {
        strcpy(raw.camera_model, "DC25");
        raw.raw_offset = 15424;
    }
    // Also matches the DC25 renamed above. The two layouts end at header + 62,464 and header +
    // 124,928 bytes. With header 0, a 62,464-byte file is the small layout, while a 90,000-byte
    // file lies between and is read as the large layout cut short.
    if (model_starts("DC2")) {
        // Small and large files hold 244 rows of 256 or 512 bytes behind their header (the DC20's two sizes).
        const i64 header = raw.raw_offset;
        raw.image_height = 242;
        if (file_size < 100000 && !cut_between_layouts(file_size, header + 244 * 256, header + 244 * 512))
            raw.image_width = 249, raw.sensor_width = 256;
        else raw.image_width = 501, raw.sensor_width = 512;
        raw.color_count = 4, raw.cfa_pattern = 0x8D8D8D8D;
        // Skips one stored row plus a byte: 257 for the small layout and 513 for the large one.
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
        // Chosen after the compression switch, so it replaces the loader set there.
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
    // Every product below is i64, so 65535 × 65535 does not overflow before it is compared.
    const i64 max_pixels = kMaxPixels;
    const i64 w = raw.image_width, h = raw.image_height, sw = raw.sensor_width, sh = raw.sensor_height;
    if (w < 1 || h < 1 || w > 65535 || h > 65535 || w * h > max_pixels) return false;
    if (sw < 1 || sh < 1 || sw > 65535 || sh > 65535 || sw * sh > max_pixels) return false;
    if (raw.margin_top < 0 || raw.margin_left < 0 || raw.margin_top > 65535 || raw.margin_left > 65535) return false;
    if (raw.color_count < 1 || raw.color_count > 4) return false;
    if (raw.metadata_size < 0 || raw.metadata_size > 131072) return false;
    // Eight bytes per image pixel plus the metadata block must fit the work buffer.
    if (w * h * 8 + raw.metadata_size > kMaxBufferBytes) return false;
    // Files without a filter pattern are checked on sample_count, from which DNG files took their
    // colour count.
    if (!raw.cfa_pattern && (raw.sample_count < 0 || raw.sample_count > 4)) return false;
    if (raw.diagonal_width < 0 || raw.diagonal_width > 65535) return false;
    return true;
}

}  // namespace camraw
