// RawPhaseOneLoaders.cpp - Phase One digital backs: 16-bit data whose sample pairs are scrambled with two
// keys stored in the same file, and data coded with per-block bit lengths read from 32-bit words.
#include "RawDecoder.h"

namespace camraw {

namespace {
struct PhaseOneBits
{
    uint64_t buffer = 0;  // the newest 32-bit word in the low half
    int valid = 0;
};
PhaseOneBits p1bits;
}  // namespace

int phase_one_bits(int n)
{
    if (n <= 0) {
        p1bits.buffer = 0;
        p1bits.valid = 0;
        return 0;
    }
    if (n > 32) n = 32;
    if (p1bits.valid < n) {
        p1bits.buffer = p1bits.buffer << 32 | read_u32();
        p1bits.valid += 32;
    }
    p1bits.valid -= n;
    return (int)(u32)((p1bits.buffer << (64 - n - p1bits.valid)) >> (64 - n));
}

void phase_one_load_raw()
{
    const int raw_width = raw.sensor_width;
    seek_to(raw.aux_offset);
    const u16 a = read_u16(), b = read_u16();
    const u16 mask = raw.compression_code == 1 ? 0x5555 : 0x3425;
    seek_to(raw.raw_offset + (i64)raw.margin_top * raw_width * 2);
    RawBuffer<u16> pixel = raw_calloc<u16>(raw_width, "phase_one_load_raw()");
    // Columns beyond the row buffer are not stored.
    const int columns = raw.image_width < raw_width - raw.margin_left ? raw.image_width : raw_width - raw.margin_left;
    for (int row = 0; row < raw.image_height; row++) {
        read_u16_run(pixel.get(), raw_width);
        for (int col = 0; col + 1 < raw_width; col += 2) {
            const u16 x = pixel[col] ^ a, y = pixel[col + 1] ^ b;
            pixel[col] = (u16)((x & mask) | (y & ~mask));
            pixel[col + 1] = (u16)((y & mask) | (x & ~mask));
        }
        for (int col = 0; col < columns; col++) store_cfa(row, col, pixel[raw.margin_left + col]);
    }
    raw.white_level = 65535;
}

void phase_one_load_raw_c()
{
    static const int length_table[10] = {8, 7, 6, 9, 11, 10, 5, 12, 14, 13};
    const int raw_width = raw.sensor_width;
    const int rounded = (raw_width + 7) & ~7, coded = raw_width & ~7;
    RawBuffer<u16> pixel = raw_calloc<u16>(rounded, "phase_one_load_raw_c()");
    const int columns = raw.image_width < rounded - raw.margin_left ? raw.image_width : rounded - raw.margin_left;
    // A well-formed row sets both lengths in its first block; until then the values come whole.
    int len[2] = {14, 14};
    for (int row = 0; row < raw.sensor_height; row++) {
        phase_one_bits(0);
        int pred[2] = {0, 0};
        for (int col = 0; col < rounded; col++) {
            if (col >= coded) {
                len[0] = len[1] = 14;
            } else if ((col & 7) == 0) {
                for (int i = 0; i < 2; i++) {
                    int j = 0;
                    while (j < 5 && !phase_one_bits(1)) j++;
                    if (j) len[i] = length_table[2 * j - 2 + phase_one_bits(1)];
                }
            }
            const int i = len[col & 1];
            if (i == 14) pred[col & 1] = phase_one_bits(16);
            else pred[col & 1] += phase_one_bits(i) + 1 - (1 << (i - 1));
            pixel[col] = (u16)pred[col & 1];
        }
        const int r = row - raw.margin_top;
        if (r >= 0 && r < raw.image_height)
            for (int col = 0; col < columns; col++) store_cfa(r, col, pixel[raw.margin_left + col]);
    }
    raw.white_level = 16383;
}

}  // namespace camraw
