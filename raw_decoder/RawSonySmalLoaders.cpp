// RawSonySmalLoaders.cpp - the Sony SRF loader, whose raw data is enciphered with a pad cipher keyed by values
// stored in the same file, and the SMaL loaders (versions 6 and 9) with their adaptive range decoder and the
// filling of the rows the camera skipped.
#include "RawDecoder.h"
#include <climits>
#include <cstring>

namespace camraw {

// ---------------------------------------------------------------------------------------------------------
// Sony
// ---------------------------------------------------------------------------------------------------------
namespace {
// The pad words are kept as numbers; the data bytes are XORed with them most significant byte first.
u32 sony_pad[128];
// The position in the 128-word pad ring. It lasts from call to call, so later calls continue the
// keystream begun by the call that had start set.
unsigned sony_pad_index;
}  // namespace

// XORs count 32-bit words in place with a keystream. A nonzero start reseeds the pad from key;
// otherwise the previous state continues, so the calls for one stream must come in data order.
void sony_pad_decrypt(u32* data, int count, int start, u32 key)
{
    u32* pad = sony_pad;
    if (start) {
        // The first four pad words come from repeated multiply-and-add steps on the key.
        for (int p = 0; p < 4; p++) pad[p] = key = key * 71150987u + 1;
        pad[3] = pad[3] << 1 | (pad[0] ^ pad[2]) >> 31;
        // The rest of the ring is built from earlier words by XORs and one-bit shifts.
        for (int p = 4; p < 127; p++) pad[p] = (pad[p - 4] ^ pad[p - 2]) << 1 | (pad[p - 3] ^ pad[p - 1]) >> 31;
        sony_pad_index = 127;
    }
    u8* bytes = (u8*)data;
    for (int i = 0; i < count; i++, bytes += 4) {
        const unsigned p = sony_pad_index++;
        // Each keystream word is the XOR of two other slots, and it is written back, so the ring
        // changes as it is used.
        const u32 k = pad[p & 127] = pad[(p + 1) & 127] ^ pad[(p + 65) & 127];
        // The bytes are XORed most significant byte first, whatever the host byte order.
        bytes[0] ^= (u8)(k >> 24);
        bytes[1] ^= (u8)(k >> 16);
        bytes[2] ^= (u8)(k >> 8);
        bytes[3] ^= (u8)k;
    }
}

void sony_load_raw()
{
    seek_to(200896);
    // A byte at a fixed offset picks which 32-bit word after it holds the first key. End of file
    // (-1) picks word 0.
    int c = in().Get();
    if (c < 0) c = 0;
    seek_to(200896 + 4 * (i64)c);
    // The byte order is set before read_u32, so the key is read in that order.
    raw.byte_order = 0x4D4D;
    u32 key = read_u32();

    u32 head[10] = {};
    seek_to(164600);
    in().Read(head, sizeof head);
    // The ten header words are deciphered with the first key. Bytes 22 to 25, read least
    // significant first, give the key for the pixel data.
    sony_pad_decrypt(head, 10, 1, key);
    const u8* h = (const u8*)head;
    key = (u32)h[22] | (u32)h[23] << 8 | (u32)h[24] << 16 | (u32)h[25] << 24;

    seek_to(raw.raw_offset);
    const int raw_width = raw.sensor_width, left = raw.margin_left;
    // Whole 32-bit words, with room for the pad word that covers an odd last sample.
    RawBuffer<u16> pixel = raw_calloc<u16>((i64)raw_width + 2, "sony_load_raw()");
    const int columns = raw.image_width < raw_width - left ? raw.image_width : raw_width - left;
    const int black_end = left < raw_width ? left : raw_width;
    i64 black = raw.black_level;
    for (int row = 0; row < raw.image_height; row++) {
        in().Read(pixel.get(), (size_t)raw_width * 2);
        // The keystream restarts only at row 0 and then runs on, so the rows must be read in file
        // order.
        sony_pad_decrypt((u32*)pixel.get(), raw_width / 2, row == 0, key);
        // Columns 9 up to the left margin are summed as masked black. They are added to the
        // existing black_level and averaged below; for example, left 12 over 1000 rows averages
        // 3000 samples.
        for (int col = 9; col < black_end; col++) black += be16_to_host(pixel[col]);
        for (int col = 0; col < columns; col++) store_cfa(row, col, be16_to_host(pixel[left + col]));
    }
    if (left > 9 && raw.image_height > 0) black /= (i64)(left - 9) * raw.image_height;
    // The result is clamped so that a large sum still fits the int field.
    raw.black_level = black > INT_MAX ? INT_MAX : (int)black;
    raw.white_level = 0x3FF0;
}

// ---------------------------------------------------------------------------------------------------------
// SMaL
// ---------------------------------------------------------------------------------------------------------
namespace {
// Byte 0 the mask of the cycle position, 1 the position, 2 a use counter, 3 its limit, then the decreasing
// cumulative thresholds.
const u8 smal_tables[3][13] = {
    {7, 7, 0, 0, 63, 55, 47, 39, 31, 23, 15, 7, 0},
    {7, 7, 0, 0, 63, 55, 47, 39, 31, 23, 15, 7, 0},
    {3, 3, 0, 0, 63, 47, 31, 15, 0, 0, 0, 0, 0},
};

// Tests bit (row - sensor_height) mod 8 of holes. Unsigned arithmetic keeps a negative difference
// defined: with sensor_height 1000, row 3 gives -997 mod 8 = 3.
bool smal_hole(int holes, int row)
{
    return (holes >> (((u32)row - (u32)raw.sensor_height) & 7)) & 1;
}

// A reference to the channel of the filter colour at (row, col) in the shrunken work image.
u16& smal_value(int row, int col)
{
    return raw.work_image[(row >> raw.work_shrink) * raw.work_width + (col >> raw.work_shrink)][filter_color(row, col)];
}
}  // namespace

void smal_range_decode_segment(const smal_segment* seg, int holes)
{
    u8 table[3][13];
    memcpy(table, smal_tables, sizeof table);
    u32 data = 0, lower = 0;
    int high = 255, carry = 0, nbits = 8;
    u8 pred[2] = {0, 0};
    seek_to((i64)seg[0].offset + 1);
    raw.ff_stuffing = false;
    read_bits(-1);
    const i64 raw_width = raw.sensor_width, total = raw_width * raw.sensor_height;
    const i64 end = (i64)seg[1].first < total ? (i64)seg[1].first : total;
    for (i64 pix = seg[0].first; pix < end; pix++) {
        int symbol[3];
        for (int s = 0; s < 3; s++) {
            data = data << nbits | read_bits(nbits);
            if (carry < 0) {
                nbits += carry + 1;
                carry = nbits < 1 ? nbits - 1 : 0;
            }
            nbits--;
            while (nbits >= 0 && ((data & 0xFFFF) >> nbits & 0xFF) != 0xFF) nbits--;
            if (nbits > 0)
                data = ((data + ((data & (1u << (nbits - 1))) << 1)) & (0xFFFFu << nbits)) |
                       ((data << 1) & ((1u << nbits) - 2));
            if (nbits >= 0) {
                data += read_bits(1);
                carry = nbits - 8;
            }
            // v is the scaled position of the data inside the current interval. It is compared
            // with the decreasing thresholds.
            const int v = (((((int)(data & 0xFFFF) - (int)(lower & 0xFFFF)) * 4 + 4) & 0x3FFFC) - 1) / (high >> 4);
            u8* t = table[s] + 4;
            int i = 0;
            while (i < 7 && t[i + 1] > v) i++;
            const int lo = t[i + 1] * (high >> 4) >> 2;
            const int hi = i ? t[i] * (high >> 4) >> 2 : high;
            const int range = hi - lo;
            // A range of zero would never grow to 128, and a well-formed stream keeps the range below 256:
            // anything else means the segment's data is broken.
            if (range <= 0 || range > 0xFFFF) return;
            int shift = 0;
            while ((range << shift) < 128) shift++;
            lower = (lower + (u32)lo) << shift;
            high = range << shift;
            nbits = shift;

            u8* hist = table[s];
            int next_k = hist[1];
            // hist[2] counts uses of the current cycle position. Past its limit, the position
            // advances modulo mask + 1, and the new limit is a quarter of the band width there.
            if (++hist[2] > hist[3]) {
                next_k = (hist[1] + 1) & hist[0];
                hist[3] = (u8)((t[next_k] - t[next_k + 1]) >> 2);
                hist[2] = 1;
            }
            const int k = hist[1];
            // Moves one unit of width from band k to the decoded band i, but only while band k is
            // wider than one.
            if (t[k] - t[k + 1] > 1) {
                if (i < k) {
                    for (int j = i; j < k; j++) t[j + 1]--;
                } else if (next_k <= i) {
                    for (int j = k; j < i; j++) t[j + 1]++;
                }
            }
            hist[1] = (u8)next_k;
            symbol[s] = i;
        }
        // Bits 0-1 of the delta come from symbol 0, bits 2-4 from symbol 1 and bits 5-7 from
        // symbol 2. For example, symbols (5, 1, 0) give 5, and bit 2 of symbol 0 negates it to
        // 251.
        int d = ((symbol[2] << 3 | symbol[1]) << 2 | (symbol[0] & 3)) & 0xFF;
        if (symbol[0] & 4) d = d ? -d & 0xFF : 0x80;
        if ((i64)read_bits(-2) + 12 > (i64)seg[1].offset) d = 0;  // past the segment's data
        // Even and odd pixel indices keep separate predictors, which wrap at 8 bits.
        pred[pix & 1] = (u8)(pred[pix & 1] + d);
        const int row = (int)(pix / raw_width - raw.margin_top), col = (int)(pix % raw_width - raw.margin_left);
        store_cfa(row, col, pred[pix & 1]);
        // On a hole row, each even pixel skips the next two. Of every four pixels only the 1st and
        // 4th are decoded; smal_fill_hole_rows rebuilds the other two.
        if (!(pix & 1) && smal_hole(holes, row)) pix += 2;
    }
    raw.white_level = 255;
}

void smal_single_segment_load_raw()
{
    seek_to(16);
    // One segment spans the whole raster. Its data offset is read at 16, and the end offset is the
    // largest value, so the end-of-data test never zeroes a delta.
    const smal_segment seg[2] = {{0, read_u16()}, {(u32)raw.sensor_width * (u32)raw.sensor_height, 0x7FFFFFFF}};
    smal_range_decode_segment(seg, 0);
    // Gamma is turned off for this layout.
    raw.gamma_on = 0;
}

void smal_segments_load_raw()
{
    seek_to(67);
    const i64 table = read_u32();
    // A count byte of at most 255, which leaves room for the closing entry seg[n] in the 256-entry
    // array. End of file gives 0 segments.
    int n = in().Get();
    if (n < 0) n = 0;
    smal_segment seg[256];
    seek_to(table);
    for (int i = 0; i < n; i++) {
        seg[i].first = read_u32();
        seg[i].offset = read_u32() + (u32)raw.raw_offset;
    }
    seek_to(78);
    // The hole bitmask used by smal_hole. End of file gives 0, meaning no holes.
    int holes = in().Get();
    if (holes < 0) holes = 0;
    seek_to(88);
    // The closing entry marks the end of the raster, with the data end offset read at 88.
    seg[n].first = (u32)raw.sensor_height * (u32)raw.sensor_width;
    seg[n].offset = read_u32() + (u32)raw.raw_offset;
    // The segments cover the raster once. A table whose segments go back over pixels already covered would
    // have a small file decode the raster again and again: decoding stops at the first segment beyond it.
    const i64 total = (i64)raw.sensor_width * raw.sensor_height;
    i64 covered = 0;
    for (int i = 0; i < n; i++) {
        const i64 end = (i64)seg[i + 1].first < total ? (i64)seg[i + 1].first : total;
        if (end > (i64)seg[i].first) covered += end - seg[i].first;
        if (covered > total) break;
        smal_range_decode_segment(seg + i, holes);
    }
    // Holes are filled after all the segments have been decoded, so neighbours from every segment
    // are present.
    if (holes) smal_fill_hole_rows(holes);
}

// The mean of the two middle values of four, dropping the highest and the lowest. For example, 10,
// 20, 30, 100 gives (160 - 100 - 10) >> 1 = 25.
int middle_pair_mean(int a, int b, int c, int d)
{
    int hi = a, lo = a;
    for (int v : {b, c, d}) {
        if (v > hi) hi = v;
        if (v < lo) lo = v;
    }
    return (a + b + c + d - hi - lo) >> 1;
}

// On each hole row, leaving out two rows at each edge, columns 1 mod 4 take four diagonal
// neighbours. Columns 2 mod 4 take the same-row pixels two away, plus the pixels two rows up and
// down only when neither of those rows is itself a hole.
void smal_fill_hole_rows(int holes)
{
    const int width = raw.image_width;
    for (int row = 2; row < raw.image_height - 2; row++) {
        if (!smal_hole(holes, row)) continue;
        for (int col = 1; col < width - 1; col += 4)
            smal_value(row, col) = (u16)middle_pair_mean(smal_value(row - 1, col - 1), smal_value(row - 1, col + 1),
                                                         smal_value(row + 1, col - 1), smal_value(row + 1, col + 1));
        for (int col = 2; col < width - 2; col += 4) {
            if (smal_hole(holes, row - 2) || smal_hole(holes, row + 2))
                smal_value(row, col) = (u16)((smal_value(row, col - 2) + smal_value(row, col + 2)) >> 1);
            else
                smal_value(row, col) = (u16)middle_pair_mean(smal_value(row, col - 2), smal_value(row, col + 2),
                                                             smal_value(row - 2, col), smal_value(row + 2, col));
        }
    }
}

}  // namespace camraw
