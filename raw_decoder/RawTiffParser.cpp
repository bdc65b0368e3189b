// RawTiffParser.cpp - the TIFF, EXIF and maker-note directories of camera raw files (NEF, DCR, PEF, ORF, DNG,
// Leaf, Imacon, and the TIFF parts of RAF, MRW and companion JPEGs): geometry, offsets, compression, tone
// curve, filter pattern, white balance, levels, capture time, orientation and the DNG colour data.
#include "RawDecoder.h"
#include <climits>
#include <cmath>
#include <cstring>
#include "TbTiffTags.h"

namespace camraw {

// Tags without a TIFF name: the Leaf MOS packets, the Imacon raw data, and the range of numbers whose
// presence marks a DNG directory. (Tags 2, 3, 17, 18, 39 and 2317 belong to makers' own directories.)
static const unsigned kLeafMosPackets = 34310;
// Raw data are found at this tag's value position, and the tag also ends the directory chain like
// a DNG tag.
static const unsigned kImaconRawData = 46275;
static const unsigned kFirstDngTag = 50701, kLastDngTag = 50799;

// Directory nesting (sub-IFDs) and chain length; deeper or longer structures are not read.
static const int kMaxTiffLevel = 4;
static const int kMaxChainLength = 32;
static const int kMaxSubDirectories = 32;

// Byte size of one element per TIFF field type: 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 6
// SBYTE, 7 UNDEFINED, 8 SSHORT, 9 SLONG, 10 SRATIONAL, 11 FLOAT, 12 DOUBLE. Type 0 and unknown
// types count as 1.
static int tiff_type_size(unsigned type)
{
    static const int sizes[13] = {1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return sizes[type < 13 ? type : 0];
}

struct TiffEntry
{
    unsigned tag, type;
    u32 count;
    // Callers seek to value_pos + 4 after each entry, so the next entry is found however much the
    // case consumed.
    i64 value_pos;  // position of the 4-byte value field in the directory
};

// Reads one 12-byte entry and leaves the file at its value: inline, or at the offset relative to base.
static TiffEntry read_entry(i64 base)
{
    TiffEntry e;
    e.tag = read_u16();
    e.type = read_u16();
    e.count = read_u32();
    e.value_pos = tell_pos();
    // The 64-bit product keeps a huge count from wrapping. A SHORT with count 2 is 4 bytes and
    // stays inline; count 3 is 6 bytes and follows the offset.
    if ((i64)tiff_type_size(e.type) * e.count > 4) seek_to((i64)read_u32() + base);
    return e;
}

// One number of a field by its type. The DNG level and area tags are written as SHORT, LONG or RATIONAL.
static double read_typed_number(unsigned type)
{
    // BYTE, SBYTE and UNDEFINED take one byte, and end of input gives 0. SSHORT and SLONG are
    // sign-extended, both rational types go through read_rational, and a non-finite FLOAT gives 0.
    // LONG and any other type read as an unsigned 32-bit value.
    switch (type) {
    case 1:
    case 6:
    case 7: {
        int c = in().Get();
        return c < 0 ? 0 : (type == 6 ? (double)(int8_t)c : c);
    }
    case 3: return read_u16();
    case 8: return (int16_t)read_u16();
    case 9: return (int32_t)read_u32();
    case 5:
    case 10: return read_rational();
    case 11: {
        float f = int_bits_to_float(read_u32());
        return std::isfinite(f) ? f : 0.0;
    }
    default: return read_u32();
    }
}

static int clamp_to_int(double v)
{
    // The negated comparison also catches NaN, which v != v then maps to 0. Values in range
    // truncate toward zero: 3.9 gives 3 and -1e12 gives INT_MIN.
    if (!(v > (double)INT_MIN)) return v != v ? 0 : INT_MIN;
    if (v >= (double)INT_MAX) return INT_MAX;
    return (int)v;
}

// The mini-scanner used for the text fields of several formats: pattern holds "%d" for a signed decimal
// number (leading blanks skipped), a blank for any run of white space, and literal characters.
int scan_ints(const char* text, const char* pattern, int* out)
{
    // Returns how many numbers were stored before the first mismatch, so out needs one slot per
    // "%d". Callers compare the count with what they expect.
    int n = 0;
    const char* s = text;
    for (const char* p = pattern; *p; p++) {
        if (p[0] == '%' && p[1] == 'd') {
            p++;
            while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') s++;
            int sign = 1;
            if (*s == '-' || *s == '+') sign = (*s++ == '-') ? -1 : 1;
            if (*s < '0' || *s > '9') return n;
            long long v = 0;
            while (*s >= '0' && *s <= '9') {
                // Digits past the cap are still consumed. "12345678901" stops growing at
                // 1234567890 and is stored as 1000000000.
                if (v < 1000000000LL) v = v * 10 + (*s - '0');
                s++;
            }
            out[n++] = (int)(sign * (v > 1000000000LL ? 1000000000LL : v));
        } else if (*p == ' ') {
            while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') s++;
        } else {
            if (*s != *p) return n;
            s++;
        }
    }
    return n;
}

// Day count of a proleptic Gregorian date, with the Unix epoch day giving 0. The calendar is
// shifted to begin in March, so the leap day falls at the end of the 400-year era of 146,097 days.
i64 days_from_civil(i64 year, i64 month, i64 day)
{
    // Months outside 1..12 carry into the year, as a calendar conversion normalises them.
    i64 m0 = month - 1;
    // Month 13 of year Y becomes month 1 of Y + 1, and month 0 becomes month 12 of Y - 1. The
    // floor division handles negative m0.
    year += (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    m0 -= 12 * (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    i64 m = m0 + 1;
    year -= m <= 2;
    const i64 era = (year >= 0 ? year : year - 399) / 400;
    const i64 yoe = year - era * 400;
    const i64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const i64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (day - 1);
}

// Expects the 19-character EXIF form "YYYY:MM:DD HH:MM:SS". reversed reads the 19 bytes back to
// front. The fields are taken as UTC seconds since the epoch. It returns 1 once six numbers parse,
// even when a non-positive result leaves capture_time unchanged.
int read_capture_time(int reversed)
{
    char text[20] = {0};
    char got[19] = {0};
    in().Read(got, 19);
    for (int i = 0; i < 19; i++) text[i] = reversed ? got[18 - i] : got[i];
    int v[6];
    if (scan_ints(text, "%d:%d:%d %d:%d:%d", v) < 6) return 0;
    const i64 t = days_from_civil(v[0], v[1], v[2]) * 86400 + (i64)v[3] * 3600 + (i64)v[4] * 60 + v[5];
    if (t > 0) raw.capture_time = t;
    return 1;
}

void scan_tiff_container(i64 base)
{
    seek_to(base);
    raw.byte_order = read_u16();
    // Only the two TIFF order marks continue; the mark stays in byte_order for every later read.
    if (raw.byte_order != 0x4949 && raw.byte_order != 0x4D4D) return;
    read_u16();  // 42, or another magic in some makers' files
    // The first read_u32 is the header's first-directory offset. read_tiff_directory ends right
    // after its last entry, where the next-directory link lies, so each turn reads the next link.
    // The chain stops at offset 0, at a revisited offset, after 32 directories, or when a
    // directory reports a DNG or Imacon tag.
    for (int chain = 0; chain < kMaxChainLength; chain++) {
        const u32 next = read_u32();
        if (!next || !visit_structure((i64)next + base)) break;
        seek_to((i64)next + base);
        if (read_tiff_directory(base, 0)) break;
    }
    if (!raw.dng_version_code && text_starts(raw.camera_make, "Kodak")) {
        seek_to(base + 12);
        read_tiff_directory(base, 2);
    }
}

// Colour data of one DNG directory, gathered while its entries are read.
struct DngColour
{
    // Identity unless CameraCalibration replaces it; the balance row scaling is applied to it at
    // the end.
    double calib[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double colmat[4][3] = {};
    double balance[4] = {1, 1, 1, 1};
    // All zero means no AsShotNeutral was seen; finish_dng_colour tests neutral[0] for this.
    double neutral[4] = {};
    double white_xyz[3] = {1, 1, 1};
    bool matrix_seen = false;
    // Colour code of each channel index; build_cfa_pattern inverts this mapping.
    int plane_colors[4] = {0, 1, 2, 3};
    u8 pattern[16] = {};
    int pattern_length = 16;
};

static void build_cfa_pattern(const DngColour& dc)
{
    // Each code is mapped to its channel index, and codes missing from plane_colors map to channel
    // 0. The 16 cells are packed 2 bits each, cell 0 lowest, repeating a shorter pattern. Codes
    // 0,1,1,2 with default plane colours pack each byte as 0x94, giving 0x94949494.
    if (raw.color_count < 1 || raw.color_count > 4 || dc.pattern_length < 1) return;
    u8 map[256] = {};
    for (int c = 0; c < raw.color_count; c++) map[dc.plane_colors[c] & 0xFF] = (u8)c;
    raw.cfa_pattern = 0;
    for (int i = 15; i >= 0; i--) raw.cfa_pattern = raw.cfa_pattern << 2 | map[dc.pattern[i % dc.pattern_length]];
}

static int dng_colors()
{
    // Clamps color_count to 0..4 so that loops over the 4-entry arrays of DngColour stay in range.
    return raw.color_count < 0 ? 0 : raw.color_count > 4 ? 4 : raw.color_count;
}

static void finish_dng_colour(DngColour& dc)
{
    const int nc = dng_colors();
    // Each calibration row is scaled by its AnalogBalance entry.
    for (int i = 0; i < nc; i++)
        for (int j = 0; j < nc; j++) dc.calib[i][j] *= dc.balance[i];
    // Builds cam_xyz = calib * colmat, with each XYZ column scaled by the white point.
    if (dc.matrix_seen) {
        double cam_xyz[4][3] = {};
        for (int c = 0; c < nc; c++)
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < nc; j++) cam_xyz[c][i] += dc.calib[c][j] * dc.colmat[j][i] * dc.white_xyz[i];
        set_camera_matrix(cam_xyz);
    }
    // Multipliers are the reciprocals of AsShotNeutral, set only when every channel's value is
    // positive. Neutral 0.5, 1, 0.8 gives 2, 1, 1.25.
    if (dc.neutral[0] != 0) {
        bool usable = nc > 0;
        for (int c = 0; c < nc; c++) usable = usable && dc.neutral[c] > 0 && std::isfinite(1 / dc.neutral[c]);
        if (usable)
            for (int c = 0; c < nc; c++) raw.preset_mul[c] = (float)(1 / dc.neutral[c]);
    }
    // Without a matrix, the multipliers are divided by the calibration diagonal instead.
    if (!dc.matrix_seen)
        for (int c = 0; c < nc; c++)
            if (dc.calib[c][c] > 0 && std::isfinite(raw.preset_mul[c] / dc.calib[c][c]))
                raw.preset_mul[c] = (float)(raw.preset_mul[c] / dc.calib[c][c]);
}

int read_tiff_directory(i64 base, int level)
{
    // Sub-directories deeper than level 4 are not read. A count over 512 returns 1, which also
    // ends the caller's chain or sub-directory loop.
    if (level > kMaxTiffLevel) return 0;
    const int entries = read_u16();
    if (entries > 512) return 1;
    // Colour data are collected per directory and applied by finish_dng_colour at its end. A
    // sub-directory's values are therefore applied before its parent's.
    DngColour dc;
    int result = 0;
    // A level-0 tile table marks a Leaf file, unless the directory turns out to be a DNG's.
    bool leaf_claimed = false;
    char make_before_leaf[64];
    i64 tile_table_pos = 0;

    for (int n = 0; n < entries; n++) {
        const TiffEntry e = read_entry(base);
        const unsigned tag = e.tag;
        const u32 count = e.count;
        switch (tag) {
        case 2:
        case TiffTag::ImageWidth:
        case 3:
        case TiffTag::ImageLength:
            // Ignored in a level-0 directory of a make equal to "Canon", and whenever there is
            // more than one value. A SHORT is read as 16 bits, other types as 32.
            if ((strcmp(raw.camera_make, "Canon") || level > 0) && count == 1) {
                const int v = e.type == 3 ? read_u16() : (int)read_u32();
                ((tag == 2 || tag == TiffTag::ImageWidth) ? raw.sensor_width : raw.sensor_height) = v;
            }
            break;
        case 17:
        case 18:
            // 8.8 fixed point: 256 gives 1.0 and 512 gives 2.0.
            if (e.type == 3 && count == 1) raw.camera_mul[tag == 17 ? 0 : 2] = read_u16() / 256.0f;
            break;
        case 39:
            // Skips 12 bytes, then takes three 16-bit multipliers.
            if (count >= 50) {
                in().Skip(12);
                for (int c = 0; c < 3; c++) raw.camera_mul[c] = read_u16();
            }
            break;
        case TiffTag::BitsPerSample: {
            // Only the first depth is used. In sub-directories it sets white_level to 2^depth - 1,
            // so 12 bits gives 4095.
            raw.sample_pair = (count == 2);
            const int depth = read_u16();
            if (level > 0 && depth >= 1 && depth <= 16) raw.white_level = (1 << depth) - 1;
            break;
        }
        case TiffTag::Compression: raw.compression_code = read_u16(); break;
        case TiffTag::PhotometricInterpretation: raw.photometric_code = read_u16(); break;
        case TiffTag::Make: read_text_line(raw.camera_make, 64); break;
        case TiffTag::Model: read_text_line(raw.camera_model, 64); break;
        case TiffTag::StripOffsets:
            raw.raw_offset = read_u32();
            raw.raw_in_tiles = false;
            break;
        case TiffTag::Orientation: {
            static const int flips[8] = {0, 1, 3, 2, 4, 6, 7, 5};
            // The & 7 keeps the index within the table for any stored value; TIFF value 8 maps to
            // 5.
            raw.orientation = flips[(read_u16() - 1) & 7];
            break;
        }
        case TiffTag::SamplesPerPixel: raw.sample_count = read_u16(); break;
        case TiffTag::GrayResponseCurve:
        case 2317:
        case TiffTag::LinearizationTable: {
            // Each table entry costs 2 bytes of the bulk budget. A shorter table, such as 1024
            // entries, repeats entry 1023 up to 4095, and that value becomes white_level.
            const int n_values = count < 4096 ? (int)count : 4096;
            if (n_values == 0 || !take_bulk_budget(2 * n_values)) break;
            read_u16_run(raw.tone_curve, n_values);
            if (n_values < 4096) {
                for (int i = n_values; i < 4096; i++) raw.tone_curve[i] = raw.tone_curve[n_values - 1];
                raw.white_level = raw.tone_curve[n_values - 1];
            }
            break;
        }
        case TiffTag::Software: {
            char software[64];
            read_text_line(software, 64);
            if (text_starts(software, "Adobe")) raw.camera_make[0] = 0;
            break;
        }
        case TiffTag::DateTime: read_capture_time(0); break;
        case TiffTag::TileOffsets:
            // Level 0 provisionally claims the file for Leaf and keeps the previous make and the
            // table position, so a DNG can undo the claim after the loop. Deeper levels point
            // raw_offset at the table itself.
            if (level == 0) {
                leaf_claimed = true;
                memcpy(make_before_leaf, raw.camera_make, sizeof make_before_leaf);
                tile_table_pos = tell_pos();
                strcpy(raw.camera_make, "Leaf");
                raw.raw_offset = read_u32();
                raw.raw_in_tiles = false;
            } else {
                raw.raw_offset = tell_pos();
                raw.raw_in_tiles = true;
            }
            break;
        case TiffTag::TileWidth:
        case TiffTag::TileLength:
            if (count >= 1)
                (tag == TiffTag::TileWidth ? raw.tile_width : raw.tile_length) = e.type == 3 ? read_u16() : read_u32();
            break;
        case TiffTag::SubIFDs: {
            // At most 32 offsets are read; a non-DNG file whose make equals "Kodak" and lists 3 or
            // more reads only 2. After each recursion the position returns to the next offset, and
            // a sub-directory that returns 1 ends the list.
            int subs = (int)(count < (u32)kMaxSubDirectories ? count : (u32)kMaxSubDirectories);
            if (count >= 3 && !raw.dng_version_code && !strcmp(raw.camera_make, "Kodak")) subs = 2;
            for (int i = 0; i < subs; i++) {
                const i64 pos = tell_pos();
                const i64 target = (i64)read_u32() + base;
                if (visit_structure(target)) {
                    seek_to(target);
                    if (read_tiff_directory(base, level + 1)) break;
                }
                seek_to(pos + 4);
            }
            break;
        }
        case TiffTag::Model2: read_text_line(raw.camera_model_extra, 64); break;
        case TiffTag::CFAPattern: {
            // Up to 16 colour codes are read. The number of distinct codes becomes color_count.
            const int length = count < 16 ? (int)count : 16;
            if (length == 0) break;
            u8 present[256] = {};
            int distinct = 0;
            for (int i = 0; i < length; i++) {
                const int c = in().Get();
                dc.pattern[i] = (u8)(c < 0 ? 0 : c);
                if (!present[dc.pattern[i]]++) distinct++;
            }
            dc.pattern_length = length;
            raw.color_count = distinct;  // more than 4 makes the file undecodable
            // Sets {3,4,5} and {1,3,4,5} are remapped so that their codes map to channels 0..2 or
            // 0..3, instead of colliding with the default codes 0..3.
            if (distinct == 3 && present[3] && present[4] && present[5]) {
                dc.plane_colors[0] = 3, dc.plane_colors[1] = 4, dc.plane_colors[2] = 5;
            } else if (distinct == 4 && present[1] && present[3] && present[4] && present[5]) {
                dc.plane_colors[0] = 5, dc.plane_colors[1] = 3, dc.plane_colors[2] = 4, dc.plane_colors[3] = 1;
            }
            build_cfa_pattern(dc);
            break;
        }
        case kLeafMosPackets: read_mos_packets(tell_pos()); break;
        case TiffTag::ExifIfdPointer: {
            const i64 target = (i64)read_u32() + base;
            if (visit_structure(target)) {
                seek_to(target);
                read_exif_directory(base);
            }
            break;
        }
        case kImaconRawData:
            strcpy(raw.camera_make, "Imacon");
            raw.raw_offset = tell_pos();
            raw.raw_in_tiles = false;
            raw.sensor_width = 4090;
            // Two bytes per sample over 4090 columns: a count of 32,720,000 gives 4000 rows.
            raw.sensor_height = (int)(count / 4090 / 2);
            break;
        case TiffTag::DngVersion: {
            u8 b[4] = {};
            in().Read(b, 4);
            // Packed big-endian whatever the file order: bytes 1,4,0,0 give 0x01040000.
            raw.dng_version_code = (u32)b[0] << 24 | (u32)b[1] << 16 | (u32)b[2] << 8 | b[3];
            break;
        }
        case TiffTag::CFAPlaneColor: {
            const int n_planes = count < 4 ? (int)count : 4;
            if (n_planes == 0) break;
            for (int c = 0; c < n_planes; c++) {
                const int v = in().Get();
                dc.plane_colors[c] = v < 0 ? 0 : v;
            }
            // Overrides the colour count from CFAPattern and rebuilds the pattern with the new
            // plane colours.
            raw.color_count = n_planes;
            build_cfa_pattern(dc);
            break;
        }
        case TiffTag::CFALayout:
            if (read_u16() == 2) {
                raw.cfa_pattern = 0x49494949;
                // Half the sensor width rounded up, using the width read earlier in this walk:
                // 4001 gives 2001.
                raw.diagonal_width = (int)(((i64)raw.sensor_width + 1) / 2);
            }
            break;
        case TiffTag::BlackLevel:
        case TiffTag::BlackLevelDeltaH:
        case TiffTag::BlackLevelDeltaV: {
            // The mean of the values; long per-row and per-column tables are averaged over their start.
            const u32 n_values = count < 65536 ? count : 65536;
            // The mean is added to the current black_level, so BlackLevel and both delta tables
            // accumulate. Values 256 and 258 add 257, and the + 0.5 rounds.
            if (n_values == 0 || !take_bulk_budget((i64)n_values * tiff_type_size(e.type))) break;
            double sum = 0;
            for (u32 i = 0; i < n_values && !in().AtEnd(); i++) sum += read_typed_number(e.type);
            raw.black_level = clamp_to_int(sum / n_values + raw.black_level + 0.5);
            break;
        }
        case TiffTag::WhiteLevel: raw.white_level = clamp_to_int(read_typed_number(e.type)); break;
        case TiffTag::DefaultScale: {
            // Two RATIONALs a/b and c/d, compared by cross-multiplying in 64 bits. 2/1 against 1/1
            // gives ad = 2 and bc = 1, so stretch_x becomes 2.
            const u32 a = read_u32(), b = read_u32(), c = read_u32(), d = read_u32();
            const uint64_t ad = (uint64_t)a * d, bc = (uint64_t)b * c;
            if (!ad || !bc) break;
            // Pixel aspect factors are 1 or 2.
            if (ad > bc) raw.stretch_x = ad / bc >= 2 ? 2 : 1;
            else raw.stretch_y = bc / ad >= 2 ? 2 : 1;
            break;
        }
        case TiffTag::ColorMatrix1:
        case TiffTag::ColorMatrix2:
            // The row count depends on color_count as already known. A second matrix overwrites
            // the first in the same DngColour.
            for (int j = 0; j < dng_colors(); j++)
                for (int i = 0; i < 3; i++) dc.colmat[j][i] = read_rational();
            dc.matrix_seen = true;
            break;
        case TiffTag::CameraCalibration1:
        case TiffTag::CameraCalibration2:
            for (int i = 0; i < dng_colors(); i++)
                for (int j = 0; j < dng_colors(); j++) dc.calib[i][j] = read_rational();
            break;
        case TiffTag::AnalogBalance:
            for (int c = 0; c < dng_colors(); c++) dc.balance[c] = read_rational();
            break;
        case TiffTag::AsShotNeutral:
            for (int c = 0; c < dng_colors(); c++) dc.neutral[c] = read_rational();
            break;
        case TiffTag::AsShotWhiteXY:
            dc.white_xyz[0] = read_rational();
            dc.white_xyz[1] = read_rational();
            // The third coordinate is derived: x 0.3 and y 0.3 give z 0.4.
            dc.white_xyz[2] = 1 - dc.white_xyz[0] - dc.white_xyz[1];
            break;
        case TiffTag::ActiveArea: {
            // Top, left, bottom and right. The values 16, 32, 4016, 6032 give margins 16 and 32
            // and an image of 4000 by 6000. The subtraction is done in double so it cannot
            // overflow before clamping.
            const int top = clamp_to_int(read_typed_number(e.type));
            const int left = clamp_to_int(read_typed_number(e.type));
            const int bottom = clamp_to_int(read_typed_number(e.type));
            const int right = clamp_to_int(read_typed_number(e.type));
            raw.margin_top = top;
            raw.margin_left = left;
            raw.image_height = clamp_to_int((double)bottom - top);
            raw.image_width = clamp_to_int((double)right - left);
            break;
        }
        }
        // A tag in the DNG range or the Imacon tag makes the directory return 1, which stops the
        // chain in scan_tiff_container.
        if ((tag >= kFirstDngTag && tag <= kLastDngTag) || tag == kImaconRawData) result = 1;
        // Returns to the slot after the 4-byte value field, the next entry or the next-directory
        // link.
        seek_to(e.value_pos + 4);
    }

    // The Leaf claim is undone only when the directory is also a DNG.
    if (leaf_claimed && result && raw.dng_version_code) {
        // A DNG keeps its make; its raw data is reached through the tile table.
        memcpy(raw.camera_make, make_before_leaf, sizeof make_before_leaf);
        raw.raw_offset = tile_table_pos;
        raw.raw_in_tiles = true;
    }
    // With default data this changes nothing: no neutral is set, and the preset multipliers are
    // divided by an identity diagonal.
    finish_dng_colour(dc);
    return result;
}

void read_exif_directory(i64 base)
{
    // Entries are decoded in place. Every value is followed as an offset from base, which suits
    // only the tags handled here.
    const int entries = read_u16();
    if (entries > 512) return;
    for (int n = 0; n < entries; n++) {
        const unsigned tag = read_u16();
        read_u16();
        const u32 count = read_u32();
        const u32 value = read_u32();
        const i64 pos = tell_pos();
        seek_to((i64)value + base);
        if (tag == TiffTag::DateTimeOriginal || tag == TiffTag::DateTimeDigitized) {
            read_capture_time(0);
        } else if (tag == TiffTag::MakerNote) {
            if (text_starts(raw.camera_make, "SONY")) {
                // For a make starting with "SONY", the maker note is not parsed, and its end is
                // taken as the start of the raw data.
                raw.raw_offset = (i64)value + count + base;  // the raw data follow the maker note
                raw.raw_in_tiles = false;
            } else if (visit_structure((i64)value + base)) {
                read_maker_note();
            }
        }
        seek_to(pos);
    }
}

// Red and blue multipliers as two big-endian 8.8 fixed-point values; the maker note stays big-endian after.
static void read_red_blue_big_endian()
{
    // Sets byte_order to big-endian; read_maker_note restores the saved order at its end, so this
    // lasts for the rest of the note.
    raw.byte_order = 0x4D4D;
    raw.camera_mul[0] = read_u16() / 256.0f;
    raw.camera_mul[2] = read_u16() / 256.0f;
}

void read_maker_note()
{
    // Every exit after the header restores this order, since several formats force one of their
    // own.
    const u16 saved_order = raw.byte_order;
    char header[11] = {};
    in().Read(header, 10);
    i64 base = 0;
    // Notes starting "KC" or "MLY" are not read.
    if (text_starts(header, "KC") || text_starts(header, "MLY")) return;
    // The strcmp tests need the bytes after the name to be zero up to the terminator that
    // header[10] supplies. A "Nikon" note holds its own TIFF header, so base is its start. The
    // skip subtracts the 8 header bytes already read.
    if (!strcmp(header, "Nikon")) {
        base = tell_pos();
        raw.byte_order = read_u16();
        if (read_u16() != 42) {
            raw.byte_order = saved_order;
            return;
        }
        const u32 offset = read_u32();
        in().Skip((i64)offset - 8);
    } else if (text_starts(header, "FUJIFILM") || !strcmp(header, "Panasonic")) {
        raw.byte_order = 0x4949;
        in().Skip(2);
    } else if (!strcmp(header, "OLYMP") || !strcmp(header, "LEICA") || !strcmp(header, "EPSON")) {
        // These headers put the directory 8 bytes in, AOC and QVC 6 bytes in, and any other note
        // at its start. For these notes, offsets are taken from the start of the file.
        in().Skip(-2);
    } else if (!strcmp(header, "AOC") || !strcmp(header, "QVC")) {
        in().Skip(-4);
    } else {
        in().Skip(-10);
    }

    const int entries = read_u16();
    if (entries > 512) {
        raw.byte_order = saved_order;
        return;
    }
    for (int n = 0; n < entries; n++) {
        const TiffEntry e = read_entry(base);
        const unsigned tag = e.tag;
        const u32 count = e.count;
        switch (tag) {
        case 12:
            if (count == 4) {
                raw.camera_mul[0] = (float)read_rational();
                raw.camera_mul[2] = (float)read_rational();
            }
            break;
        case 20:
            if (count == 2560 && e.type == 7) {
                in().Skip(1248);
                read_red_blue_big_endian();
            }
            break;
        case 27:
        case 28:
            if (strstr(raw.camera_make, "PENTAX")) raw.camera_mul[tag == 27 ? 2 : 0] = read_u16() / 256.0f;
            break;
        // The auxiliary data are located at fixed distances from the value: 2112 bytes here, 2
        // bytes for tag 150.
        case 140: raw.aux_offset = tell_pos() + 2112; break;
        case 150: raw.aux_offset = tell_pos() + 2; break;
        case 151: {
            // White-balance versions 0x2xx are enciphered with tables this decoder does not have.
            int version = 0;
            // Four ASCII digits are combined as hexadecimal nibbles, so "0102" gives 0x102. Only
            // 0x100, 0x102 and 0x103 are read, each with its own skip and channel order.
            for (int i = 0; i < 4; i++) version = version * 16 + (in().Get() - '0');
            static const int skips[3] = {68, 6, 16};
            static const int order[3][4] = {{0, 2, 1, 3}, {0, 1, 3, 2}, {0, 1, 2, 3}};
            if (version >= 0x100 && version <= 0x103 && version != 0x101) {
                const int k = version == 0x100 ? 0 : version == 0x102 ? 1 : 2;
                in().Skip(skips[k]);
                for (int c = 0; c < 4; c++) raw.camera_mul[order[k][c]] = read_u16();
            }
            break;
        }
        case 224:
            if (count == 17) {
                read_u16();
                // Skips one 16-bit value, then reads width and height.
                raw.sensor_width = read_u16();
                raw.sensor_height = read_u16();
            }
            break;
        case 512:
            if (count == 4) {
                int sum = 0;
                for (int i = 0; i < 4; i++) sum += read_u16();
                // Mean of four 16-bit black values.
                raw.black_level = sum / 4;
            }
            break;
        case 513:
            if (count == 4) {
                static const int order[4] = {0, 1, 3, 2};
                for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = read_u16();
            }
            break;
        case 1025:
            if (count == 4) {
                i64 sum = 0;
                for (int i = 0; i < 4; i++) sum += read_u32();
                // Summed in 64 bits so that four large 32-bit values cannot overflow.
                raw.black_level = (int)(sum / 4 > INT_MAX ? INT_MAX : sum / 4);
            }
            break;
        case 3585: {
            // Records are little-endian: a 4-byte id, 14 bytes, a 4-byte size, then the rest of
            // the record. The walk is bounded by the tag's count, 4096 records and end of input,
            // and the previous order is restored afterwards.
            const u16 order = raw.byte_order;
            raw.byte_order = 0x4949;
            in().Skip(22);
            int records = 0;
            for (i64 offset = 22; offset + 22 < count && records < 4096 && !in().AtEnd(); records++) {
                const u32 record = read_u32();
                in().Skip(14);
                const u32 size = read_u32();
                if (record == 0x76A43207) raw.orientation = read_u16();
                else in().Skip((i64)size - 4);
                offset += (i64)size + 18;
            }
            raw.byte_order = order;
            break;
        }
        case 3712:
            if (count == 256 && e.type == 7) {
                in().Skip(48);
                raw.camera_mul[0] = (float)(read_u16() * 508 * 1.6448974609375e-05);
                raw.camera_mul[2] = (float)(read_u16() * 382 * 1.78985595703125e-05);
            }
            break;
        case 3840:
            if (count == 614 && e.type == 7) {
                in().Skip(188);
                read_red_blue_big_endian();
            }
            break;
        case 4119:
        // 8.8 fixed point, as for tags 17 and 18.
        case 4120: raw.camera_mul[tag == 4119 ? 0 : 2] = read_u16() / 256.0f; break;
        case 8209:
            if (count == 2) {
                read_red_blue_big_endian();
            }
            break;
        case 16385: {
            // The skip before the four values depends on whether the model name contains "EOS-1D".
            // The last two values go to channels 3 and 2.
            in().Skip(strstr(raw.camera_model, "EOS-1D") ? 68 : 50);
            static const int order[4] = {0, 1, 3, 2};
            for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = read_u16();
            break;
        }
        }
        seek_to(e.value_pos + 4);
    }
    raw.byte_order = saved_order;
}

// Byte order is whatever is current. Each record is a tag, a length and a payload, and the
// position jumps to the payload's end, so unread tags are passed over. A count outside 1..60 reads
// nothing.
void read_fuji_directory(i64 offset)
{
    seek_to(offset);
    const int entries = (int)read_u32();
    if (entries < 1 || entries > 60) return;
    for (int n = 0; n < entries; n++) {
        const unsigned tag = read_u16();
        const unsigned length = read_u16();
        const i64 start = tell_pos();
        if (tag == 0x2FF0) {
            // The first value goes to channel 1 and the second to channel 0.
            static const int order[4] = {1, 0, 3, 2};
            for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = read_u16();
        }
        seek_to(start + length);
    }
}

}  // namespace camraw
