// RawDecoder.h - the camera-raw decoder's internal interface: its one state record and settings, the
// fatal-error path, the byte-order reads, sample placement and the functions of every stage. Included by the
// decoder's own sources, its tests and its benchmark; the rest of the system sees only CameraRaw.h.
//
// The decoder is a set of free functions over one file-scope state record (`raw`). The entry points in
// CameraRaw.cpp take a module-wide lock, so one call runs at a time. Every size, offset and count that comes
// from a file is checked in 64-bit arithmetic before it drives a read, a write or an allocation.
#pragma once
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>
#include "RawInput.h"
#include "TbMemory.h"

class CTbImage;

namespace camraw {

typedef uint8_t u8;
typedef uint16_t u16;
typedef uint32_t u32;
typedef int64_t i64;

// ---------------------------------------------------------------------------------------------------------
// Fatal errors. A fatal condition prints its line and throws RawFatal; the entry point catches it, closes
// the file, frees every buffer (all of them are owned objects) and returns 0.
// ---------------------------------------------------------------------------------------------------------
enum { FATAL_MEMORY = 1, FATAL_DECODER_TABLE = 2, FATAL_JPEG_DIMENSIONS = 3, FATAL_BAD_DATA = 4 };

struct RawFatal
{
    int code;
};

[[noreturn]] void raw_fatal(int code);
// Prints "<path>: Out of memory in <where>" and fails the call when pointer is null.
void memory_error(const void* pointer, const char* where);

// The largest buffer the decoder allocates, in bytes (a work image of 16 megapixels needs 128 MB), and the
// largest image it develops (8 bytes of work buffer and 4 of output image per pixel).
const i64 kMaxBufferBytes = sizeof(void*) >= 8 ? 0x7FFFFFFFLL : 0x30000000LL;
const i64 kMaxPixels = sizeof(void*) >= 8 ? 120000000LL : 60000000LL;

struct FreeDeleter
{
    void operator()(void* p) const { free(p); }
};
template <class T> using RawBuffer = std::unique_ptr<T[], FreeDeleter>;

// A zero-filled array of count elements. A count outside 0..kMaxBufferBytes / sizeof(T) or a failed
// allocation ends the call through memory_error with the tag where.
template <class T> RawBuffer<T> raw_calloc(i64 count, const char* where)
{
    void* p = nullptr;
    // Only a buffer within the bound counts as a lack of memory; a larger one is a size no file may ask for.
    if (count >= 0 && count <= kMaxBufferBytes / (i64)sizeof(T) &&
        !TbAllocationRefused((unsigned long long)count * sizeof(T))) {
        p = calloc(count ? (size_t)count : 1, sizeof(T));
        if (!p) TbNoteOutOfMemory();
    }
    memory_error(p, where);
    return RawBuffer<T>((T*)p);
}

// ---------------------------------------------------------------------------------------------------------
// Loaders. Identification names a loader by id; loader_function maps the id to its code (null for none,
// which identification then refuses).
// ---------------------------------------------------------------------------------------------------------
enum class Loader {
    none,
    // Canon
    canon600_interlaced,
    canon_packed10,
    canon_compressed,
    jpeg_lossless,
    // DNG and Nikon
    adobe_dng_nc,
    adobe_dng_jpeg,
    nikon_compressed,
    nikon_packed,
    // interlaced and diagonal layouts
    interlaced10,
    interlaced12,
    olympus_fields,
    nucore,
    diagonal_2144,
    diagonal_1440,
    diagonal_1472,
    diagonal_2048,
    diagonal_pair,
    rd175,
    // plain packed and unpacked rows
    leaf,
    unpacked,
    eight_bit,
    packed12,
    packed10_3232,
    olympus_e300,
    rollei_groups,
    // Phase One, Kodak, Sony, SMaL, Foveon
    phase_one,
    phase_one_c,
    kodak_tree,
    kodak_jpeg_rows,
    kodak_shifted_rows,
    kodak_easy,
    kodak_c65000_cfa,
    kodak_c65000_ycc,
    sony,
    smal_single_segment,
    smal_segments,
    foveon_decode,
    count
};
typedef void (*LoaderFn)();
LoaderFn loader_function(Loader id);
const char* loader_name(Loader id);

// ---------------------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------------------
struct RawDecoderState
{
    RawInput* input_file = nullptr;  // the open camera file (a companion file while parse_external reads it)
    const char* input_path = "";
    char camera_make[64];
    char camera_model[72];
    char camera_model_extra[64];
    u16 byte_order = 0;
    int sensor_width = 0, sensor_height = 0;
    int image_width = 0, image_height = 0;
    int margin_top = 0, margin_left = 0;
    int work_width = 0, work_height = 0, work_shrink = 0;
    int diagonal_width = 0;
    int stretch_x = 1, stretch_y = 1;
    u32 cfa_pattern = 0;
    int color_count = 3;
    int black_level = 0, white_level = 4095, clip_level = 65535;
    u16 tone_curve[4096];
    u16 wb_patch[8][8];
    float preset_mul[4];
    float camera_mul[4];
    float cam_to_rgb[3][4];
    int no_color_matrix = 1;
    int orientation = 0;
    i64 raw_offset = 0;
    bool raw_in_tiles = false;            // raw_offset holds the table of tile offsets (TileOffsets)
    i64 tile_width = 0, tile_length = 0;  // TileWidth and TileLength of the raw image
    int metadata_size = 0;
    u8* metadata_block = nullptr;
    int compression_code = 0;
    int photometric_code = 0;
    int sample_count = 0;
    int sample_pair = 0;
    i64 capture_time = 0;
    u32 dng_version_code = 0;
    bool foveon_file = false;
    bool canon_file = false;
    bool ff_stuffing = false;
    i64 aux_offset = 0;
    i64 foveon_camf_offset = 0;
    float flash_level = 0, exposure_level = 0;
    Loader raw_loader = Loader::none;
    u16 (*work_image)[4] = nullptr;
    int level_histogram[3][8192];
    int border_trim = 0;
    int gamma_on = 1;

    // Kept with the state so that each call starts clean and the failure path frees them.
    RawBuffer<u16> work_owner;      // the work buffer: work_image followed by metadata_block
    i64 samples_stored = 0;         // mosaic and full-colour stores of the loader; 0 fails the load
    int ciff_wb_index = 0;          // CIFF record 0x102A
    bool ciff_key_missing = false;  // a keyed CIFF white-balance read was skipped (key not known)
    std::vector<i64> visited;       // directories, heaps and packets already walked by this call
    int structures_walked = 0;      // all directories, heaps and packets walked by this call
    i64 bulk_budget = 0;            // bytes that tables in directories (curves, level lists) may still read

    // Past the end of the file the readers make up zeros. While the loader runs: whether it read past the
    // end at all, the samples it stored from made-up data, and samples_stored when its reads last ran past
    // the end (-1 while they find data).
    bool input_ran_out = false;
    i64 samples_past_end = 0;
    i64 past_end_mark = -1;
    // The samples a whole file gives, set by the loaders whose loop ends with their data (a loop that runs
    // its whole layout stores them all, made up or not); 0 for the others.
    i64 samples_expected = 0;
};

// Fixed settings of the development; CameraRaw_Load sets them on every call.
struct DevelopSettings
{
    float brightness = 1.0f;
    float red_gain = 1.0f, blue_gain = 1.0f;
    int clip_to_white = 0;
    int four_color_mode = 0;
    int skip_demosaic = 0;
    int quick_demosaic = 1;
    int auto_white_balance = 0;
    int camera_white_balance = 1;
    int keep_camera_colors = 0;
    int use_second_frame = 1;
    int verbose_log = 0;
    int half_scale = 0;
    int rotate_diagonal = 1;
    bool output_is_ppm = true;  // output_writer is write_ppm
};

extern RawDecoderState raw;
extern DevelopSettings dev;

// Resets the fields that identification starts from, and the per-call bookkeeping.
void reset_state_for_identification();
// Bounds on walking linked structures: true when the structure at offset has not been walked yet and the
// budget for this call is not spent; it is then marked as walked.
bool visit_structure(i64 offset);
// True (and the budget reduced) when a table of this many bytes may still be read in this call.
bool take_bulk_budget(i64 bytes);
const int kMaxNestingDepth = 8;

// ---------------------------------------------------------------------------------------------------------
// Byte-order reads over raw.input_file
// ---------------------------------------------------------------------------------------------------------
u16 get_u16(const u8* p);
u32 get_u32(const u8* p);
u16 read_u16();
u32 read_u32();
double read_rational();
float int_bits_to_float(u32 bits);
void read_u16_run(u16* buffer, i64 count);
u16 be16_to_host(u16 v);
u32 be32_to_host(u32 v);
const u8* find_bytes(const u8* buffer, int length, const u8* needle, int needle_length);
inline RawInput& in()
{
    return *raw.input_file;
}
inline void seek_to(i64 pos)
{
    raw.input_file->Seek(pos);
}
inline i64 tell_pos()
{
    return raw.input_file->Tell();
}
// Reads up to size - 1 characters, stopping after a line end; always terminated (as fgets would).
void read_text_line(char* dst, int size);
// Copies at most size - 1 characters of src and terminates dst.
void copy_text(char* dst, const char* src, int size);
// Text tests on the names a file gave (ASCII case folding only).
bool text_starts(const char* text, const char* prefix);
bool text_iequal(const char* a, const char* b);
bool text_istarts(const char* text, const char* prefix);

// ---------------------------------------------------------------------------------------------------------
// Sample placement
// ---------------------------------------------------------------------------------------------------------
inline int filter_color(int row, int col)
{
    return raw.cfa_pattern >> ((((row << 1) & 14) + (col & 1)) << 1) & 3;
}
// Stores a mosaic sample of the active area at (row, col); positions outside it are ignored.
inline void store_cfa(int row, int col, unsigned value)
{
    if ((unsigned)row < (unsigned)raw.image_height && (unsigned)col < (unsigned)raw.image_width) {
        raw.work_image[(row >> raw.work_shrink) * raw.work_width + (col >> raw.work_shrink)][filter_color(row, col)] =
            (u16)value;
        raw.samples_stored++;
    }
}
// The pixel of a full-colour image at (row, col), or null outside the image.
inline u16* full_color_pixel(int row, int col)
{
    if ((unsigned)row < (unsigned)raw.image_height && (unsigned)col < (unsigned)raw.image_width) {
        raw.samples_stored++;
        return raw.work_image[(i64)row * raw.image_width + col];
    }
    return nullptr;
}
// Samples a loader added to the black level, then the division by the samples outside the active width.
void finish_black_from_margin(i64 margin_sum);
// Pixels of the active area that lie inside the stored raster (raw width x raw height, less the margins).
i64 active_pixels_in_raster();

// ---------------------------------------------------------------------------------------------------------
// Identification and metadata parsers
// ---------------------------------------------------------------------------------------------------------
int identify_camera(int report);
bool state_is_decodable();

void scan_tiff_container(i64 base);
int read_tiff_directory(i64 base, int level);
void read_exif_directory(i64 base);
void read_maker_note();
void read_fuji_directory(i64 offset);
int read_capture_time(int reversed);

void read_ciff_heap(i64 offset, i64 length, int depth = 0);
void read_canon_white_patch();
void read_mrw_blocks();
void read_mos_packets(i64 offset, int depth = 0);
void read_phase_one_header(i64 offset);
void read_rollei_header();
void read_smal_header(i64 offset, i64 file_size);
void read_foveon_string(i64 offset, char* buffer, int size);
void read_foveon_sections();
int scan_jpeg_segments(i64 offset);
void parse_external();
u16 guess_byte_order(int words);
// Days since 1970-01-01 of a proleptic Gregorian date (month may lie outside 1..12).
i64 days_from_civil(i64 year, i64 month, i64 day);
// sscanf for "%d" fields, blanks and literal characters, without overflow: the number of fields read.
int scan_ints(const char* text, const char* pattern, int* out);

// ---------------------------------------------------------------------------------------------------------
// Colour data, white balance, bad pixels
// ---------------------------------------------------------------------------------------------------------
bool matrix_pseudo_inverse(const double in[][3], double out[][3], int size);
void set_camera_matrix(const double cam_from_xyz[4][3]);
void lookup_color_matrix();
void load_fixed_matrix(int n);
void fix_bad_pixels();
void apply_white_balance();

// Demosaic (the bilinear pass; the VNG and AHD modes are not built)
void vng_interpolate();

// Conversion, rotation, flip and output
void fuji_rotate();
void convert_to_srgb();
void flip_image();
// Fills out (stride width x 4, bottom row first) with the developed picture; out_width and out_height are
// what output_size gives.
void render_bgra(u8* out, int out_width, int out_height);
bool output_size(int* width, int* height);
int raw_copy_to_image(CTbImage* image);
void write_ppm(FILE* out);

// ---------------------------------------------------------------------------------------------------------
// Bit reader, Huffman trees, lossless JPEG
// ---------------------------------------------------------------------------------------------------------
struct decode_node
{
    decode_node* branch[2];
    int leaf;
};
const int kDecodePoolSize = 2048;
extern decode_node decode_pool[kDecodePoolSize];
extern decode_node* decode_free;
extern decode_node* crw_second_root;

struct BitReader
{
    u32 buffer = 0;
    int valid = 0;
    int marker = 0;
};
extern BitReader bits;

// Tops the buffer up to at least 25 valid bits. Past the end of the file zero bytes enter.
inline void bits_refill()
{
    while (!bits.marker && bits.valid < 25) {
        int c = raw.input_file->Get();
        if (c < 0) c = 0;
        if (raw.ff_stuffing && c == 0xFF) {
            int next = raw.input_file->Get();
            if (next > 0) {
                bits.marker = 1;
                break;
            }
        }
        bits.buffer = (bits.buffer << 8) + (u32)c;
        bits.valid += 8;
    }
}
u32 read_bits_slow(int n);
// n oldest unread bits; 0 returns 0, -1 resets, -2 gives the byte position of the first unconsumed byte.
inline u32 read_bits(int n)
{
    if (n >= 1 && n <= bits.valid && n <= 25) {
        u32 v = (bits.buffer << (32 - bits.valid)) >> (32 - n);
        bits.valid -= n;
        bits_refill();
        return v;
    }
    return read_bits_slow(n);
}
// The leaf reached from root by reading one bit per level.
inline int walk_tree(const decode_node* node)
{
    while (node->branch[0]) node = node->branch[read_bits(1)];
    return node->leaf;
}

// A lookup table in front of a tree: for every 9-bit prefix, the bits the walk consumes on its way and the
// leaf it reaches, or (rest not null) the node where it goes on. A root that is itself a leaf consumes no
// bits. Decoding through it gives exactly the leaves and the reader state of the bit-by-bit walk.
struct DecodeTable
{
    static const int kBits = 9;
    const decode_node* root = nullptr;
    u8 length[1 << kBits];
    int leaf[1 << kBits];
    const decode_node* rest[1 << kBits];
};
void build_decode_table(const decode_node* root, DecodeTable* table);
inline int walk_table(const DecodeTable& t)
{
    if (bits.valid < DecodeTable::kBits) return walk_tree(t.root);  // near a marker: one bit at a time
    const u32 index = (bits.buffer << (32 - bits.valid)) >> (32 - DecodeTable::kBits);
    bits.valid -= t.length[index];
    bits_refill();
    return t.rest[index] ? walk_tree(t.rest[index]) : t.leaf[index];
}

void reset_decode_pool();
const u8* build_decoder(const u8* source, int level);
const int* build_decoder_from_depths(const int* source, int level);
void build_decoder_from_codes(const u32* codes, u32 code);

struct jpeg_header
{
    int bits = 0, high = 0, wide = 0, clrs = 0;
    int restart = 0x7FFFFFFF;
    int vpred[4] = {0, 0, 0, 0};
    decode_node* huff[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<u16> row;             // wide x clrs samples (with a little slack behind them)
    std::vector<DecodeTable> tables;  // one per component, for huff[c]
};
int jpeg_start(jpeg_header* jh);
int jpeg_difference(const decode_node* root);
int jpeg_difference(const DecodeTable& table);  // the same difference, through the table
void jpeg_decode_row(int jrow, jpeg_header* jh);
void jpeg_lossless_load_raw();

// ---------------------------------------------------------------------------------------------------------
// Canon loaders
// ---------------------------------------------------------------------------------------------------------
extern const u8 crw_first_tables[3][29];    // per table set: 16 counts and the values of the first code
extern const u8 crw_second_tables[3][180];  // and of the 63 other codes of a block
void canon_select_crw_tables(unsigned set);
int canon_detect_low_bits();
void canon_compressed_load_raw();
void canon600_interlaced_load_raw();
void canon_packed10_load_raw();
void canon600_fixed_wb(int temperature);
int canon600_check_ratio(int* ratio, int margin);
void canon600_auto_wb();
void canon600_pick_coefficients();

// DNG and Nikon loaders, content probes
extern const u8 nikon_table[30];
void dng_store_pixel(int row, int col, const u16** p);
void adobe_dng_load_raw_nc();
void adobe_dng_load_raw_jpeg();
void nikon_compressed_load_raw();
void nikon_packed_load_raw();
int nikon_data_is_compressed();
int probe_byte_histogram();
int probe_packed_nibbles();
int probe_tail_balance();
int probe_tail_nonzero();

// ---------------------------------------------------------------------------------------------------------
// Interlaced and diagonal layouts; plain packed and unpacked rows
// ---------------------------------------------------------------------------------------------------------
void interlaced10_load_raw();
void interlaced12_load_raw();
void olympus_fields_load_raw();
void nucore_load_raw();
void diagonal_2144_load_raw();
void diagonal_1440_load_raw();
void diagonal_rows_load_raw(int values_per_line, int last, int lines);
void diagonal_1472_load_raw();
void diagonal_2048_load_raw();
void diagonal_pair_load_raw();
void rd175_load_raw();

void leaf_load_raw();
void unpacked_load_raw();
void eight_bit_load_raw();
void packed12_load_raw();
void packed10_3232_load_raw();
void olympus_e300_load_raw();
void rollei_groups_load_raw();

// Phase One
int phase_one_bits(int n);
void phase_one_load_raw();
void phase_one_load_raw_c();

// Kodak
extern const int kodak_tree_pairs[260];  // the 18 trees as (code length, value) pairs in depth-first order
int kodak_tree_token(int tree);
void kodak_tree_load_raw();
void kodak_jpeg_rows_load_raw();
void kodak_shifted_rows_load_raw();
void kodak_easy_load_raw();
void kodak_c65000_cfa_load_raw();
void kodak_c65000_ycc_load_raw();

// Sony and SMaL
void sony_pad_decrypt(u32* data, int count, int start, u32 key);
void sony_load_raw();
struct smal_segment
{
    u32 first;   // first raster index of the segment
    u32 offset;  // file offset of its data
};
void smal_range_decode_segment(const smal_segment* seg, int holes);
void smal_single_segment_load_raw();
void smal_segments_load_raw();
int middle_pair_mean(int a, int b, int c, int d);
void smal_fill_hole_rows(int holes);

// Foveon: decoding, CAMF access, tone curves, development
void foveon_decode_load_raw();
void foveon_camf_unscramble();
const char* foveon_camf_param(const char* block, const char* name);
std::vector<u32> foveon_camf_matrix(int dim[3], const char* name);  // empty when missing
int foveon_camf_fixed(void* destination, int count, const char* name);
typedef std::vector<u16> FoveonCurve;  // entry 0 = number of points n, entries 1..n the curve
FoveonCurve foveon_make_curve(double maximum, double multiplier, double filter);
void foveon_make_curves(FoveonCurve* curves[3], const float dq[3], const float divisor[3], float filter);
int foveon_apply_curve(const FoveonCurve& curve, int i);
float foveon_trimmed_average(const u16* first, const int range[2], float cfilt);
void foveon_interpolate();

// ---------------------------------------------------------------------------------------------------------
// Development of an identified file (CameraRaw_Load after identification); tests and the benchmark call
// the stages one by one.
// ---------------------------------------------------------------------------------------------------------
void normalize_orientation();
void allocate_work_image();
void set_develop_settings();
// Runs the loader, noting which of its samples came from data past the end of the file.
void load_raw_data();
// The loader's data ran out before half of the samples its layout stores were read.
bool raw_data_ran_out_early();

}  // namespace camraw
