// RawDngNikonLoaders.cpp - DNG raw data (uncompressed rows and lossless-JPEG tiles) with the routine that
// places one DNG sample, the Nikon loaders (Huffman-coded and 12-bit packed) with the test that chooses
// between them, and the content probes that tell apart cameras whose files share one size.
#include "RawDecoder.h"
#include <algorithm>
#include <cstring>

namespace camraw {

void dng_store_pixel(int row, int col, const u16** p)
{
    const int r = row - raw.margin_top, c = col - raw.margin_left;
    const u16* ptr = *p;
    const bool second = raw.sample_pair && dev.use_second_frame;
    if (second) ptr++;
    if (raw.cfa_pattern) {
        int rr = r, cc = c;
        if (raw.diagonal_width) {
            rr = raw.diagonal_width - 1 - (c >> 1) + r;
            cc = r + ((c + 1) >> 1);
        }
        unsigned v = *ptr;
        if (v < 4096) v = raw.tone_curve[v];
        store_cfa(rr, cc, v);
        ptr += raw.sample_pair ? 2 : 1;
    } else {
        if (u16* pixel = full_color_pixel(r, c))
            for (int i = 0; i < raw.sample_count; i++) pixel[i] = ptr[i] < 4096 ? raw.tone_curve[ptr[i]] : ptr[i];
        ptr += raw.sample_count;
    }
    if (second) ptr--;
    *p = ptr;
}

// dng_store_pixel for count pixels of one row from col on; plain mosaic rows take a direct path.
static void dng_store_run(int row, int col, int count, const u16** p)
{
    if (!raw.cfa_pattern || raw.diagonal_width || raw.sample_pair || raw.work_shrink) {
        for (int i = 0; i < count; i++) dng_store_pixel(row, col + i, p);
        return;
    }
    const u16* src = *p;
    *p += count;
    const int r = row - raw.margin_top;
    if ((unsigned)r >= (unsigned)raw.image_height) return;
    const int width = raw.image_width;
    const int color[2] = {filter_color(r, 0), filter_color(r, 1)};
    u16(*out)[4] = raw.work_image + (i64)r * width;
    int first = raw.margin_left - col, last = first + width;  // source indexes inside the active width
    if (first < 0) first = 0;
    if (last > count) last = count;
    for (int i = first; i < last; i++) {
        const int c = col + i - raw.margin_left;
        const unsigned v = src[i];
        out[c][color[c & 1]] = v < 4096 ? raw.tone_curve[v] : (u16)v;
    }
    if (last > first) raw.samples_stored += last - first;
}

// Samples one pixel takes from a row: one per pixel for a mosaic (two with pairs), all samples otherwise.
static int dng_samples_per_pixel()
{
    int n = raw.sample_count > 0 ? raw.sample_count : 1;  // a missing SamplesPerPixel means 1
    if (raw.sample_pair && n < 2) n = 2;
    return n;
}

// Uncompressed tiles, walked as the lossless-JPEG tiles are: left to right, then top to bottom, each cut at
// the raw width and height. The file is positioned at the table of tile offsets.
static void dng_load_uncompressed_tiles(u16* pixel, int samples_per_pixel)
{
    const int raw_width = raw.sensor_width, raw_height = raw.sensor_height;
    const i64 tile_width = raw.tile_width, tile_length = raw.tile_length;
    if (tile_width < 1 || tile_length < 1) return;  // no tile size: nothing to read
    const i64 tile_row_bytes = tile_width * samples_per_pixel * 2;
    i64 entry = tell_pos();
    int trow = 0, tcol = 0;
    while (trow < raw_height) {
        seek_to(entry);
        const i64 tile = read_u32();
        entry += 4;
        const int lines = (int)(tile_length < raw_height - trow ? tile_length : raw_height - trow);
        const int jwide = (int)(tile_width < raw_width - tcol ? tile_width : raw_width - tcol);
        for (int jrow = 0; jrow < lines; jrow++) {
            seek_to(tile + jrow * tile_row_bytes);
            read_u16_run(pixel, (i64)jwide * samples_per_pixel);
            const u16* p = pixel;
            dng_store_run(trow + jrow, tcol, jwide, &p);
        }
        tcol += jwide;
        if (tcol >= raw_width) {
            tcol = 0;
            trow += lines;
        }
    }
}

void adobe_dng_load_raw_nc()
{
    const int samples_per_pixel = dng_samples_per_pixel();
    const i64 per_row = (i64)raw.sensor_width * samples_per_pixel;
    RawBuffer<u16> pixel = raw_calloc<u16>(per_row + 8, "adobe_dng_load_raw_nc()");
    if (raw.raw_in_tiles) {
        dng_load_uncompressed_tiles(pixel.get(), samples_per_pixel);
        return;
    }
    for (int row = 0; row < raw.sensor_height; row++) {
        read_u16_run(pixel.get(), per_row);
        const u16* p = pixel.get();
        dng_store_run(row, 0, raw.sensor_width, &p);
    }
}

// The samples dng_store_pixel stores over the whole raw area: the active area's pixels, or for a 45-degree
// mosaic the raw positions that its turn takes into the raster. In a row r those are the columns c whose
// c >> 1 keeps the turned row inside the height and whose (c + 1) >> 1 keeps the turned column inside the
// width: three ranges of c, counted where they overlap.
static i64 dng_layout_samples()
{
    if (!raw.cfa_pattern || !raw.diagonal_width) return active_pixels_in_raster();
    const i64 height = raw.image_height, width = raw.image_width, diagonal = raw.diagonal_width;
    i64 count = 0;
    for (i64 r = -raw.margin_top; r < raw.sensor_height - raw.margin_top; r++) {
        const i64 lo[3] = {-(i64)raw.margin_left, 2 * (diagonal + r - height), 2 * -r - 1};
        const i64 hi[3] = {raw.sensor_width - 1 - (i64)raw.margin_left, 2 * (diagonal - 1 + r) + 1,
                           2 * (width - 1 - r)};
        const i64 first = std::max({lo[0], lo[1], lo[2]}), last = std::min({hi[0], hi[1], hi[2]});
        if (last >= first) count += last - first + 1;
    }
    return count;
}

void adobe_dng_load_raw_jpeg()
{
    const int raw_width = raw.sensor_width, raw_height = raw.sensor_height;
    // The tiles end at the first that is not there; a whole file covers the raw area.
    raw.samples_expected = dng_layout_samples();
    // Tiles cover the raw area once; the budget stops a table that repeats large tiles.
    i64 budget = (i64)8 * raw_width * raw_height * 4 + (1 << 20);
    int trow = 0, tcol = 0;
    for (;;) {
        const i64 entry = tell_pos();
        seek_to(read_u32());
        jpeg_header jh;
        if (!jpeg_start(&jh) || trow >= raw_height) break;
        const int lines = jh.high < raw_height - trow ? jh.high : raw_height - trow;
        int jwide = jh.wide;
        if (raw.cfa_pattern) {
            jwide *= jh.clrs;
        } else {
            // Full-colour tiles carry every sample of a pixel in their components.
            if (raw.sample_count != jh.clrs) break;
            raw.color_count = jh.clrs;
        }
        if (raw.sample_pair) jwide >>= 1;
        if (jwide > raw_width - tcol) jwide = raw_width - tcol;
        budget -= (i64)lines * jh.wide * jh.clrs;
        if (jwide < 1 || budget < 0) break;
        for (int jrow = 0; jrow < lines; jrow++) {
            jpeg_decode_row(jrow, &jh);
            const u16* p = jh.row.data();
            dng_store_run(trow + jrow, tcol, jwide, &p);
        }
        seek_to(entry + 4);
        tcol += jwide;
        if (tcol >= raw_width) {
            tcol = 0;
            trow += lines;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Nikon
// ---------------------------------------------------------------------------------------------------------
const u8 nikon_table[30] = {0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x05, 0x04, 0x03, 0x06, 0x02, 0x07, 0x01, 0x00, 0x08, 0x09, 0x0B, 0x0A, 0x0C, 0x00};

void nikon_compressed_load_raw()
{
    reset_decode_pool();
    build_decoder(nikon_table, 0);
    DecodeTable table;
    build_decode_table(decode_pool, &table);
    seek_to(raw.aux_offset);
    u16 vpred[4];
    for (int i = 0; i < 4; i++) vpred[i] = read_u16();
    const int csize = read_u16();
    // Without curve entries the predicted values are the samples.
    RawBuffer<u16> curve = raw_calloc<u16>(csize ? csize : 0x10000, "nikon_compressed_load_raw()");
    if (csize) read_u16_run(curve.get(), csize);
    else
        for (int i = 0; i < 0x10000; i++) curve[i] = (u16)i;
    const int last = csize ? csize - 1 : 0xFFFF;

    seek_to(raw.raw_offset);
    read_bits(-1);
    u16 hpred[2] = {0, 0};
    for (int row = 0; row < raw.image_height; row++)
        for (int col = 0; col < raw.sensor_width; col++) {
            const int diff = jpeg_difference(table);
            if (col < 2) {
                u16& v = vpred[(row & 1) * 2 + (col & 1)];
                v = (u16)(v + diff);
                hpred[col] = v;
            } else {
                hpred[col & 1] = (u16)(hpred[col & 1] + diff);
            }
            const int icol = col - raw.margin_left;
            if ((unsigned)icol >= (unsigned)raw.image_width) continue;
            const int i = hpred[col & 1] > last ? last : hpred[col & 1];
            store_cfa(row, icol, curve[i]);
        }
}

void nikon_packed_load_raw()
{
    const int height = raw.image_height;
    const bool interlaced = raw.camera_model[0] == 'E';
    if (interlaced && height < 2) return;  // the field formula needs two rows
    read_bits(-1);
    for (int irow = 0; irow < height; irow++) {
        int row = irow;
        if (interlaced) {
            row = irow / (height / 2) + irow * 2 % height;
            if (row == 1 && raw.raw_offset == 0) {
                seek_to(in().Size() / 2);
                read_bits(-1);
            }
        }
        for (int col = 0; col < raw.sensor_width; col++) {
            const unsigned v = read_bits(12);
            const int icol = col - raw.margin_left;
            if ((unsigned)icol < (unsigned)raw.image_width) store_cfa(row, icol, v);
            if (raw.compression_code == 34713 && col % 10 == 9) read_bits(8);
        }
    }
}

int nikon_data_is_compressed()
{
    if (raw.compression_code != 34713) return 0;
    if (strcmp(raw.camera_model, "D100")) return 1;
    u8 test[256] = {};
    seek_to(raw.raw_offset);
    in().Read(test, sizeof test);
    for (int i = 15; i < 256; i += 16)
        if (test[i]) return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Content probes. Reads past the end leave zeros in the buffers.
// ---------------------------------------------------------------------------------------------------------
int probe_byte_histogram()
{
    u8 data[2000] = {};
    int count[256] = {};
    seek_to(2383920);
    in().Read(data, sizeof data);
    for (u8 b : data) count[b]++;
    for (int v : {0x00, 0x55, 0xAA, 0xFF})
        if (count[v] > 400) return 1;
    return 0;
}

int probe_packed_nibbles()
{
    seek_to(0);
    for (int group = 0; group < 1024; group++) {
        u8 t[12] = {};
        in().Read(t, 12);
        if (((t[2] & t[4] & t[7] & t[9]) >> 4 & t[1] & t[6] & t[8] & t[11] & 3) != 3) return 0;
    }
    return 1;
}

int probe_tail_balance()
{
    u8 tail[952] = {};
    seek_to(in().Size() >= 952 ? in().Size() - 952 : 0);
    in().Read(tail, sizeof tail);
    int sum[2] = {0, 0};
    for (int i = 0; i < 952; i++) sum[(i >> 2) & 1] += tail[i];
    if (sum[1] > 4 * sum[0]) return 2;
    if (sum[0] > 4 * sum[1]) return 1;
    return 0;
}

int probe_tail_nonzero()
{
    u8 tail[424] = {};
    seek_to(in().Size() >= 424 ? in().Size() - 424 : 0);
    in().Read(tail, sizeof tail);
    for (u8 b : tail)
        if (b) return 1;
    return 0;
}

}  // namespace camraw
