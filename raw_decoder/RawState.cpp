// RawState.cpp - the decoder's state record and settings, the fatal-error path, the byte-order reads over
// the camera file, and the bookkeeping that bounds the walk of linked structures.
#include "RawDecoder.h"
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

namespace camraw {

// Global decoder state: the directory readers below write it, and get_u16 and read_u16_run read
// its byte_order. reset_state_for_identification puts the identification fields back to their
// defaults.
RawDecoderState raw;
DevelopSettings dev;

// Raises a RawFatal carrying the code, so control never returns to the caller; whatever catches
// RawFatal decides how the decode ends.
void raw_fatal(int code)
{
    throw RawFatal{code};
}

// Returns quietly for a non-null pointer, so it can follow each allocation directly. A null
// pointer prints the input path and the place, then ends the decode through raw_fatal.
void memory_error(const void* pointer, const char* where)
{
    if (pointer) return;
    fprintf(stderr, "%s: Out of memory in %s\n", raw.input_path, where);
    raw_fatal(FATAL_MEMORY);
}

void reset_state_for_identification()
{
    raw.camera_make[0] = raw.camera_model[0] = raw.camera_model_extra[0] = 0;
    raw.byte_order = 0;
    raw.sensor_width = raw.sensor_height = 0;
    raw.image_width = raw.image_height = 0;
    raw.margin_top = raw.margin_left = 0;
    raw.work_width = raw.work_height = raw.work_shrink = 0;
    raw.diagonal_width = 0;
    raw.stretch_x = raw.stretch_y = 1;
    raw.cfa_pattern = 0xFFFFFFFF;
    raw.color_count = 3;
    raw.black_level = 0;
    raw.white_level = 4095;
    raw.clip_level = 65535;
    // Identity tone curve: entry 100 holds 100 until a linearization or response table replaces
    // it.
    for (int i = 0; i < 4096; i++) raw.tone_curve[i] = (u16)i;
    memset(raw.wb_patch, 0, sizeof raw.wb_patch);
    for (int c = 0; c < 4; c++) {
        raw.preset_mul[c] = 1.0f;
        // Even channels start at 0 and odd ones at 1, so red and blue stay 0 until a maker-note or
        // directory tag supplies them.
        raw.camera_mul[c] = (c & 1) ? 1.0f : 0.0f;
        for (int r = 0; r < 3; r++) raw.cam_to_rgb[r][c] = (r == c) ? 1.0f : 0.0f;
    }
    raw.no_color_matrix = 1;
    raw.orientation = 0;
    raw.raw_offset = 0;
    raw.raw_in_tiles = false;
    raw.tile_width = raw.tile_length = 0;
    raw.metadata_size = 0;
    raw.metadata_block = nullptr;
    raw.compression_code = 0;
    raw.sample_count = 0;
    raw.sample_pair = 0;
    raw.capture_time = 0;
    raw.dng_version_code = 0;
    raw.foveon_file = false;
    raw.canon_file = false;
    raw.ff_stuffing = false;
    // These five would otherwise carry values from the previous file into this one.
    raw.aux_offset = 0;
    raw.foveon_camf_offset = 0;
    raw.flash_level = raw.exposure_level = 0;
    raw.photometric_code = 0;
    raw.raw_loader = Loader::none;
    raw.border_trim = 0;
    raw.gamma_on = 1;
    raw.samples_stored = 0;
    raw.input_ran_out = false;
    raw.samples_past_end = 0;
    raw.past_end_mark = -1;
    raw.samples_expected = 0;
    raw.ciff_wb_index = 0;
    raw.ciff_key_missing = false;
    raw.visited.clear();
    raw.structures_walked = 0;
    // 16 << 20 = 16,777,216 bytes that take_bulk_budget may hand out for this file.
    raw.bulk_budget = 16 << 20;
    reset_decode_pool();  // no tree of an earlier file survives
    // Taken only after the pool reset, so it refers to the fresh pool.
    crw_second_root = decode_pool;
}

// Admits each offset once and at most 1024 offsets per file. A chain A -> B -> A stops at the
// second A, so cyclic links cannot loop. The visited list is scanned linearly, which stays cheap
// under that cap.
bool visit_structure(i64 offset)
{
    // A file of unknown content is parsed here; the budget bounds the work a crafted file can cause.
    const int kMaxStructures = 1024;
    if (raw.structures_walked >= kMaxStructures) return false;
    for (i64 v : raw.visited)
        if (v == offset) return false;
    raw.visited.push_back(offset);
    raw.structures_walked++;
    return true;
}

// All or nothing: a request of 20 bytes with 10 left returns false and leaves the budget at 10.
bool take_bulk_budget(i64 bytes)
{
    if (bytes > raw.bulk_budget) return false;
    raw.bulk_budget -= bytes;
    return true;
}

// 0x4949 (the TIFF "II" mark) selects little-endian and any other value big-endian. The bytes 34
// 12 give 0x1234 in "II" order and 0x3412 otherwise.
u16 get_u16(const u8* p)
{
    if (raw.byte_order == 0x4949) return (u16)(p[0] | p[1] << 8);
    return (u16)(p[0] << 8 | p[1]);
}

u32 get_u32(const u8* p)
{
    if (raw.byte_order == 0x4949) return (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24;
    return (u32)p[0] << 24 | (u32)p[1] << 16 | (u32)p[2] << 8 | (u32)p[3];
}

u16 read_u16()
{
    // Preset to 0xFF so that any byte the read leaves untouched has a known value.
    u8 b[2] = {0xFF, 0xFF};
    in().Read(b, 2);
    return get_u16(b);
}

u32 read_u32()
{
    u8 b[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    in().Read(b, 4);
    return get_u32(b);
}

double read_rational()
{
    // Both words are read as signed: numerator first, then denominator. For example, 3 and 2 give
    // 1.5.
    int32_t num = (int32_t)read_u32();
    int32_t den = (int32_t)read_u32();
    // A zero denominator gives 0 rather than an infinity that would reach integer conversions.
    return den ? (double)num / den : 0.0;
}

float int_bits_to_float(u32 bits)
{
    // Copies the bit pattern instead of converting the value; memcpy avoids breaking aliasing
    // rules. Under IEEE 754, 0x3F800000 gives 1.0f.
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

void read_u16_run(u16* buffer, i64 count)
{
    if (count <= 0) return;
    in().Read(buffer, (size_t)count * 2);
    // be16_to_host(0x1234) differs from 0x1234 only on a little-endian host, so the test is true
    // when exactly one of file and host is little-endian.
    if ((raw.byte_order == 0x4949) != (be16_to_host(0x1234) != 0x1234)) {
        // File order differs from the host's. Every word of the run is swapped, also those a short read
        // left as they were.
        for (i64 i = 0; i < count; i++) buffer[i] = (u16)(buffer[i] << 8 | buffer[i] >> 8);
    }
}

// Reads v's bytes in memory as big-endian. This is the identity on a big-endian host and a byte
// swap on a little-endian one.
u16 be16_to_host(u16 v)
{
    u8 b[2];
    memcpy(b, &v, 2);
    return (u16)(b[0] << 8 | b[1]);
}

u32 be32_to_host(u32 v)
{
    u8 b[4];
    memcpy(b, &v, 4);
    return (u32)b[0] << 24 | (u32)b[1] << 16 | (u32)b[2] << 8 | (u32)b[3];
}

const u8* find_bytes(const u8* buffer, int length, const u8* needle, int needle_length)
{
    // An empty needle matches at the start. A needle longer than the buffer never enters the loop
    // and yields nullptr.
    if (needle_length <= 0) return buffer;
    for (int i = 0; i + needle_length <= length; i++)
        if (!memcmp(buffer + i, needle, (size_t)needle_length)) return buffer + i;
    return nullptr;
}

// Stores at most size - 1 characters, keeps a newline that it reaches, and always terminates dst.
// With size 64 at most 63 bytes are copied; size must be at least 1.
void read_text_line(char* dst, int size)
{
    int n = 0;
    while (n < size - 1) {
        int c = in().Get();
        if (c < 0) break;
        dst[n++] = (char)c;
        if (c == '\n') break;
    }
    dst[n] = 0;
}

void copy_text(char* dst, const char* src, int size)
{
    int n = 0;
    // Stops at src's terminator or at size - 1 characters, whichever comes first, so dst is always
    // terminated.
    while (n < size - 1 && src[n]) {
        dst[n] = src[n];
        n++;
    }
    dst[n] = 0;
}

bool text_starts(const char* text, const char* prefix)
{
    // Case-sensitive; an empty prefix matches any text.
    return !strncmp(text, prefix, strlen(prefix));
}

static int fold(int c)
{
    // Folds only ASCII A-Z, so bytes above 127 compare as they are.
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

bool text_iequal(const char* a, const char* b)
{
    for (; *a && fold((u8)*a) == fold((u8)*b); a++, b++) {
    }
    // The loop stops at a's end or at the first mismatch. This final test then requires both
    // strings to end together, so "Can" vs "CANON" compares 0 with 'o' and fails.
    return fold((u8)*a) == fold((u8)*b);
}

bool text_istarts(const char* text, const char* prefix)
{
    for (; *prefix; text++, prefix++)
        if (fold((u8)*text) != fold((u8)*prefix)) return false;
    return true;
}

void finish_black_from_margin(i64 margin_sum)
{
    i64 black = margin_sum;
    // Averages over the margin area (sensor_width - image_width) * image_height. A sum of 512,000
    // over 32 columns and 1000 rows gives 16. Without such a margin, the sum is used as it stands.
    if (raw.sensor_width > raw.image_width && raw.image_height > 0)
        black /= (i64)(raw.sensor_width - raw.image_width) * raw.image_height;
    raw.black_level = black > INT_MAX ? INT_MAX : black < INT_MIN ? INT_MIN : (int)black;
}

i64 active_pixels_in_raster()
{
    // Identification keeps the margins at 0 or more.
    auto span = [](i64 length, i64 margin, i64 raw_length) {
        const i64 inside = raw_length - margin < length ? raw_length - margin : length;
        return inside > 0 ? inside : 0;
    };
    // Each span is clipped to what the raster holds past its margin. With sensor width 4000, left
    // margin 32 and image width 4000, the width counts as 3968.
    return span(raw.image_height, raw.margin_top, raw.sensor_height) *
           span(raw.image_width, raw.margin_left, raw.sensor_width);
}

}  // namespace camraw
