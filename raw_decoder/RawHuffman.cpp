// RawHuffman.cpp - the shared bit reader, the fixed pool of Huffman tree nodes with its three builders, the
// lossless-JPEG (SOF3) header reader and row decoder, and the generic loader for one lossless-JPEG stream.
#include "RawDecoder.h"
#include <cstdio>
#include <cstring>

namespace camraw {

BitReader bits;
decode_node decode_pool[kDecodePoolSize];
decode_node* decode_free = decode_pool;
static int leaf_counter;

u32 read_bits_slow(int n)
{
    if (n == -1) {
        bits.buffer = 0;
        bits.valid = 0;
        bits.marker = 0;
        bits_refill();
        return 0;
    }
    if (n == -2) return (u32)(tell_pos() - ((bits.valid + 7) >> 3));
    // n = 0, a request beyond the valid bits, or one the reader never serves.
    return 0;
}

void reset_decode_pool()
{
    memset(decode_pool, 0, sizeof decode_pool);
    decode_free = decode_pool;
}

static decode_node* take_node()
{
    if (decode_free >= decode_pool + kDecodePoolSize) {
        fprintf(stderr, "%s: decoder table overflow\n", raw.input_path);
        raw_fatal(FATAL_DECODER_TABLE);
    }
    return decode_free++;
}

// Builds the canonical JPEG code of a table of 16 code-length counts followed by the values: codes of
// length L are leaves at depth L in increasing code order.
const u8* build_decoder(const u8* source, int level)
{
    if (level == 0) leaf_counter = 0;
    decode_node* node = take_node();
    int sum = 0, n = 0;
    while (n < 16 && sum <= leaf_counter) sum += source[n++];
    if (sum > leaf_counter) {
        if (level < n) {
            node->branch[0] = decode_free;
            build_decoder(source, level + 1);
            node->branch[1] = decode_free;
            build_decoder(source, level + 1);
        } else {
            node->leaf = source[16 + leaf_counter++];
        }
    }
    return source + 16 + leaf_counter;
}

const int* build_decoder_from_depths(const int* source, int level)
{
    decode_node* node = take_node();
    if (level >= source[0]) {
        node->leaf = source[1];
        return source + 2;
    }
    node->branch[0] = decode_free;
    source = build_decoder_from_depths(source, level + 1);
    node->branch[1] = decode_free;
    return build_decoder_from_depths(source, level + 1);
}

void build_decoder_from_codes(const u32* codes, u32 code)
{
    decode_node* node = take_node();
    if (code) {
        for (int i = 0; i < 1024; i++)
            if (codes[i] == code) {
                node->leaf = i;
                return;
            }
    }
    u32 length = code >> 27;
    if (length > 26) return;
    u32 next = ((code & 0x3FFFFFF) << 1) | ((length + 1) << 27);
    node->branch[0] = decode_free;
    build_decoder_from_codes(codes, next);
    node->branch[1] = decode_free;
    build_decoder_from_codes(codes, next + 1);
}

void build_decode_table(const decode_node* root, DecodeTable* table)
{
    table->root = root;
    for (u32 index = 0; index < (1u << DecodeTable::kBits); index++) {
        const decode_node* node = root;
        int length = 0;
        while (node->branch[0] && length < DecodeTable::kBits)
            node = node->branch[index >> (DecodeTable::kBits - 1 - length++) & 1];
        const bool leaf = !node->branch[0];
        table->length[index] = (u8)length;
        table->leaf[index] = leaf ? node->leaf : 0;
        table->rest[index] = leaf ? nullptr : node;
    }
}

// Reads the header of a lossless JPEG up to its scan. Headers that would drive the decoder out of its
// bounds (segment lengths below 2, precision outside 1..16, more than 4 components, Huffman tables whose
// counts run past their segment or whose values exceed 16 bits, a scan without a frame) count as failed.
int jpeg_start(jpeg_header* jh)
{
    u8 data[512];  // a payload is at most 255 bytes; the rest stays zero for the table scans
    reset_decode_pool();
    *jh = jpeg_header();
    for (int c = 0; c < 4; c++) jh->huff[c] = decode_pool;
    jh->restart = 0x7FFFFFFF;
    bool have_frame = false;

    in().Read(data, 2);
    if (data[0] != 0xFF || data[1] != 0xD8) return 0;
    for (;;) {
        memset(data, 0, 4);
        in().Read(data, 4);
        int marker = data[0] << 8 | data[1];
        int length = (data[2] << 8 | data[3]) - 2;
        if (marker <= 0xFF00 || length < 0 || length > 255) return 0;
        memset(data, 0, 256);
        in().Read(data, (size_t)length);
        if (marker == 0xFFC3) {
            if (length < 6) return 0;
            jh->bits = data[0];
            jh->high = data[1] << 8 | data[2];
            jh->wide = data[3] << 8 | data[4];
            jh->clrs = data[5];
            if (jh->bits < 1 || jh->bits > 16 || jh->wide < 1 || jh->clrs < 1 || jh->clrs > 4) return 0;
            have_frame = true;
        } else if (marker == 0xFFC4) {
            int pos = 0;
            while (pos < length && data[pos] < 4) {
                int id = data[pos++];
                int count = 0;
                for (int i = 0; i < 16; i++) count += data[pos + i];
                if (pos + 16 + count > length) return 0;
                for (int i = 0; i < count; i++)
                    if (data[pos + 16 + i] > 16) return 0;
                jh->huff[id] = decode_free;
                pos = (int)(build_decoder(data + pos, 0) - data);
            }
        } else if (marker == 0xFFDD) {
            if (length < 2) return 0;
            jh->restart = data[0] << 8 | data[1];
            if (jh->restart == 0) jh->restart = 0x7FFFFFFF;  // an interval of 0 means none
        } else if (marker == 0xFFDA) {
            break;
        }
    }
    if (!have_frame) return 0;
    // Slack behind the row lets pair and full-colour stores read one pixel's worth past the last sample.
    jh->row.assign((size_t)jh->wide * jh->clrs + 8, 0);
    jh->tables.resize((size_t)jh->clrs);
    for (int c = 0; c < jh->clrs; c++) {
        // Components that share a tree share its table.
        int same = 0;
        while (same < c && jh->huff[same] != jh->huff[c]) same++;
        if (same < c) jh->tables[c] = jh->tables[same];
        else build_decode_table(jh->huff[c], &jh->tables[c]);
    }
    raw.ff_stuffing = true;
    return 1;
}

// The difference whose length the tree gave: its bits, sign-extended the JPEG way.
static inline int difference_bits(int len)
{
    if (len == 16 && (raw.dng_version_code == 0 || raw.dng_version_code >= 0x01010000)) return -32768;
    if (len <= 0 || len > 16) return 0;
    int diff = (int)read_bits(len);
    if ((diff & (1 << (len - 1))) == 0) diff -= (1 << len) - 1;
    return diff;
}

int jpeg_difference(const decode_node* root)
{
    return difference_bits(walk_tree(root));
}

int jpeg_difference(const DecodeTable& table)
{
    return difference_bits(walk_table(table));
}

void jpeg_decode_row(int jrow, jpeg_header* jh)
{
    if ((i64)jrow * jh->wide % jh->restart == 0) {
        for (int c = 0; c < 4; c++) jh->vpred[c] = 1 << (jh->bits - 1);
        read_bits(-1);
    }
    u16* row = jh->row.data();
    const int clrs = jh->clrs;
    const DecodeTable* tables = jh->tables.data();
    for (int c = 0; c < clrs; c++) {
        jh->vpred[c] += jpeg_difference(tables[c]);
        row[c] = (u16)jh->vpred[c];
    }
    const int n = jh->wide * clrs;
    if (clrs == 1) {
        for (int i = 1; i < n; i++) row[i] = (u16)(row[i - 1] + jpeg_difference(tables[0]));
    } else if (clrs == 2) {
        for (int i = 2; i < n; i += 2) {
            row[i] = (u16)(row[i - 2] + jpeg_difference(tables[0]));
            row[i + 1] = (u16)(row[i - 1] + jpeg_difference(tables[1]));
        }
    } else {
        for (int i = clrs; i < n; i += clrs)
            for (int c = 0; c < clrs; c++) row[i + c] = (u16)(row[i + c - clrs] + jpeg_difference(tables[c]));
    }
}

void jpeg_lossless_load_raw()
{
    jpeg_header jh;
    int minimum = 0x7FFFFFFF;
    if (!jpeg_start(&jh)) return;
    const i64 raw_width = raw.sensor_width, raw_height = raw.sensor_height;
    if (raw_width < 1) return;
    const i64 jwide = (i64)jh.wide * jh.clrs;
    i64 black = raw.black_level;
    // The stream covers the raw area; a header that claims far more stops where the area is well exceeded.
    const i64 budget = 2 * raw_width * (raw_height > 0 ? raw_height : 1) + (1 << 20);
    const i64 rows = jh.high < budget / jwide ? jh.high : budget / jwide;
    for (int jrow = 0; jrow < rows; jrow++) {
        jpeg_decode_row(jrow, &jh);
        for (i64 jcol = 0; jcol < jwide; jcol++) {
            unsigned val = jh.row[(size_t)jcol];
            if (jh.bits <= 12 && val < 4096) val = raw.tone_curve[val];
            const i64 jidx = jrow * jwide + jcol;
            i64 row, col;
            if (raw_width == 5108) {
                // Three vertical slices: two of 1680 columns, one of 1748.
                const i64 i = jidx / (1680 * (i64)jh.high);
                if (i < 2) {
                    row = jidx / 1680 % jh.high;
                    col = jidx % 1680 + 1680 * i;
                } else {
                    const i64 j = jidx - 3360 * (i64)jh.high;
                    row = j / 1748;
                    col = j % 1748 + 3360;
                }
            } else if (raw_width == 3516) {
                // Two slices of 1758 columns.
                row = jidx / 1758;
                col = jidx % 1758;
                if (row >= raw_height) {
                    row -= raw_height;
                    col += 1758;
                }
            } else {
                row = jidx / raw_width;
                col = jidx % raw_width;
            }
            const i64 r = row - raw.margin_top, c = col - raw.margin_left;
            if (r < 0 || r >= raw.image_height) continue;
            if (c >= 0 && c < raw.image_width) {
                store_cfa((int)r, (int)c, val);
                if ((int)val < minimum) minimum = (int)val;
            } else {
                black += val;
            }
        }
    }
    finish_black_from_margin(black);
    if (text_iequal(raw.camera_make, "KODAK")) raw.black_level = minimum;
}

}  // namespace camraw
