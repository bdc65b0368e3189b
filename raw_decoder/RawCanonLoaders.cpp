// RawCanonLoaders.cpp - Canon's older raw layouts: the Huffman-coded CRW data of the CIFF cameras (with the
// optional two low bits per sample), the PowerShot 600 with its own white balance and colour coefficients,
// and the 10-bit packed rows of the PowerShot A5, A50 and Pro70.
#include "RawDecoder.h"
#include <cstdlib>
#include <cstring>
#include <vector>

namespace camraw {

// Root of the second Huffman tree in the shared node pool. It starts at the pool's first node, the
// same node as the first tree, until canon_select_crw_tables points it just past the first tree's
// nodes.
decode_node* crw_second_root = decode_pool;

// ---------------------------------------------------------------------------------------------------------
// CRW Huffman data
// ---------------------------------------------------------------------------------------------------------
const u8 crw_first_tables[3][29] = {
    {0, 1,    4,    2,    3,    1,    2,    0,    0,    0,    0,    0,    0,    0,   0,
     0, 0x04, 0x03, 0x05, 0x06, 0x02, 0x07, 0x01, 0x08, 0x09, 0x00, 0x0A, 0x0B, 0xFF},
    {0, 2,    2,    3,    1,    1,    1,    1,    2,    0,    0,    0,    0,    0,   0,
     0, 0x03, 0x02, 0x04, 0x01, 0x05, 0x00, 0x06, 0x07, 0x09, 0x08, 0x0A, 0x0B, 0xFF},
    {0, 0,    6,    3,    1,    1,    2,    0,    0,    0,    0,    0,    0,    0,   0,
     0, 0x06, 0x05, 0x07, 0x04, 0x08, 0x03, 0x09, 0x02, 0x00, 0x0A, 0x01, 0x0B, 0xFF},
};

// Three sets, indexed the same way as crw_first_tables; canon_select_crw_tables hands one whole
// row to build_decoder.
const u8 crw_second_tables[3][180] = {
    {0x00, 0x02, 0x02, 0x02, 0x01, 0x04, 0x02, 0x01, 0x02, 0x05, 0x01, 0x01, 0x00, 0x00, 0x00, 0x8B, 0x03, 0x04,
     0x02, 0x05, 0x01, 0x06, 0x07, 0x08, 0x12, 0x13, 0x11, 0x14, 0x09, 0x15, 0x22, 0x00, 0x21, 0x16, 0x0A, 0xF0,
     0x23, 0x17, 0x24, 0x31, 0x32, 0x18, 0x19, 0x33, 0x25, 0x41, 0x34, 0x42, 0x35, 0x51, 0x36, 0x37, 0x38, 0x29,
     0x79, 0x26, 0x1A, 0x39, 0x56, 0x57, 0x28, 0x27, 0x52, 0x55, 0x58, 0x43, 0x76, 0x59, 0x77, 0x54, 0x61, 0xF9,
     0x71, 0x78, 0x75, 0x96, 0x97, 0x49, 0xB7, 0x53, 0xD7, 0x74, 0xB6, 0x98, 0x47, 0x48, 0x95, 0x69, 0x99, 0x91,
     0xFA, 0xB8, 0x68, 0xB5, 0xB9, 0xD6, 0xF7, 0xD8, 0x67, 0x46, 0x45, 0x94, 0x89, 0xF8, 0x81, 0xD5, 0xF6, 0xB4,
     0x88, 0xB1, 0x2A, 0x44, 0x72, 0xD9, 0x87, 0x66, 0xD4, 0xF5, 0x3A, 0xA7, 0x73, 0xA9, 0xA8, 0x86, 0x62, 0xC7,
     0x65, 0xC8, 0xC9, 0xA1, 0xF4, 0xD1, 0xE9, 0x5A, 0x92, 0x85, 0xA6, 0xE7, 0x93, 0xE8, 0xC1, 0xC6, 0x7A, 0x64,
     0xE1, 0x4A, 0x6A, 0xE6, 0xB3, 0xF1, 0xD3, 0xA5, 0x8A, 0xB2, 0x9A, 0xBA, 0x84, 0xA4, 0x63, 0xE5, 0xC5, 0xF3,
     0xD2, 0xC4, 0x82, 0xAA, 0xDA, 0xE4, 0xF2, 0xCA, 0x83, 0xA3, 0xA2, 0xC3, 0xEA, 0xC2, 0xE2, 0xE3, 0xFF, 0xFF},
    {0x00, 0x02, 0x02, 0x01, 0x04, 0x01, 0x04, 0x01, 0x03, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x8C, 0x02, 0x03,
     0x01, 0x04, 0x05, 0x12, 0x11, 0x06, 0x13, 0x07, 0x08, 0x14, 0x22, 0x09, 0x21, 0x00, 0x23, 0x15, 0x31, 0x32,
     0x0A, 0x16, 0xF0, 0x24, 0x33, 0x41, 0x42, 0x19, 0x17, 0x25, 0x18, 0x51, 0x34, 0x43, 0x52, 0x29, 0x35, 0x61,
     0x39, 0x71, 0x62, 0x36, 0x53, 0x26, 0x38, 0x1A, 0x37, 0x81, 0x27, 0x91, 0x79, 0x55, 0x45, 0x28, 0x72, 0x59,
     0xA1, 0xB1, 0x44, 0x69, 0x54, 0x58, 0xD1, 0xFA, 0x57, 0xE1, 0xF1, 0xB9, 0x49, 0x47, 0x63, 0x6A, 0xF9, 0x56,
     0x46, 0xA8, 0x2A, 0x4A, 0x78, 0x99, 0x3A, 0x75, 0x74, 0x86, 0x65, 0xC1, 0x76, 0xB6, 0x96, 0xD6, 0x89, 0x85,
     0xC9, 0xF5, 0x95, 0xB4, 0xC7, 0xF7, 0x8A, 0x97, 0xB8, 0x73, 0xB7, 0xD8, 0xD9, 0x87, 0xA7, 0x7A, 0x48, 0x82,
     0x84, 0xEA, 0xF4, 0xA6, 0xC5, 0x5A, 0x94, 0xA4, 0xC6, 0x92, 0xC3, 0x68, 0xB5, 0xC8, 0xE4, 0xE5, 0xE6, 0xE9,
     0xA2, 0xA3, 0xE3, 0xC2, 0x66, 0x67, 0x93, 0xAA, 0xD4, 0xD5, 0xE7, 0xF8, 0x88, 0x9A, 0xD7, 0x77, 0xC4, 0x64,
     0xE2, 0x98, 0xA5, 0xCA, 0xDA, 0xE8, 0xF3, 0xF6, 0xA9, 0xB2, 0xB3, 0xF2, 0xD2, 0x83, 0xBA, 0xD3, 0xFF, 0xFF},
    {0x00, 0x00, 0x06, 0x02, 0x01, 0x03, 0x03, 0x02, 0x05, 0x01, 0x02, 0x02, 0x08, 0x0A, 0x00, 0x75, 0x04, 0x05,
     0x03, 0x06, 0x02, 0x07, 0x01, 0x08, 0x09, 0x12, 0x13, 0x14, 0x11, 0x15, 0x0A, 0x16, 0x17, 0xF0, 0x00, 0x22,
     0x21, 0x18, 0x23, 0x19, 0x24, 0x32, 0x31, 0x25, 0x33, 0x38, 0x37, 0x34, 0x35, 0x36, 0x39, 0x79, 0x57, 0x58,
     0x59, 0x28, 0x56, 0x78, 0x27, 0x41, 0x29, 0x77, 0x26, 0x42, 0x76, 0x99, 0x1A, 0x55, 0x98, 0x97, 0xF9, 0x48,
     0x54, 0x96, 0x89, 0x47, 0xB7, 0x49, 0xFA, 0x75, 0x68, 0xB6, 0x67, 0x69, 0xB9, 0xB8, 0xD8, 0x52, 0xD7, 0x88,
     0xB5, 0x74, 0x51, 0x46, 0xD9, 0xF8, 0x3A, 0xD6, 0x87, 0x45, 0x7A, 0x95, 0xD5, 0xF6, 0x86, 0xB4, 0xA9, 0x94,
     0x53, 0x2A, 0xA8, 0x43, 0xF5, 0xF7, 0xD4, 0x66, 0xA7, 0x5A, 0x44, 0x8A, 0xC9, 0xE8, 0xC8, 0xE7, 0x9A, 0x6A,
     0x73, 0x4A, 0x61, 0xC7, 0xF4, 0xC6, 0x65, 0xE9, 0x72, 0xE6, 0x71, 0x91, 0x93, 0xA6, 0xDA, 0x92, 0x85, 0x62,
     0xF3, 0xC5, 0xB2, 0xA4, 0x84, 0xBA, 0x64, 0xA5, 0xB3, 0xD2, 0x81, 0xE5, 0xD3, 0xAA, 0xC4, 0xCA, 0xF2, 0xB1,
     0xE4, 0xD1, 0x83, 0x63, 0xEA, 0xC3, 0xE2, 0x82, 0xF1, 0xA3, 0xC2, 0xA1, 0xC1, 0xE3, 0xA2, 0xE1, 0xFF, 0xFF},
};

// Builds both CRW trees from one table set: the first tree at the start of the pool, where
// canon_compressed_load_raw reads it through decode_pool, and the second starting at the first
// node left free, which is remembered in crw_second_root.
void canon_select_crw_tables(unsigned set)
{
    // Any set number above 2 uses the last set instead of indexing past the three rows.
    if (set > 2) set = 2;
    reset_decode_pool();
    build_decoder(crw_first_tables[set], 0);
    crw_second_root = decode_free;
    build_decoder(crw_second_tables[set], 0);
}

// Returns 1 when the file carries the extra two low bits per sample. From offset 540 of the first
// 16384 bytes it looks at every 0xFF byte: a non-zero byte right after any of them gives 1 at
// once. If each 0xFF is followed by 0, it gives 0. With no 0xFF at all the result stays 1.
int canon_detect_low_bits()
{
    // Zeroed so a file shorter than the buffer shows zeros, never 0xFF, past its end.
    u8 test[16384] = {};
    seek_to(0);
    in().Read(test, sizeof test);
    int result = 1;
    // The loop stops one byte early so that test[i + 1] stays inside the buffer.
    for (int i = 540; i < (int)sizeof test - 1; i++)
        if (test[i] == 0xFF) {
            if (test[i + 1]) return 1;
            result = 0;
        }
    return result;
}

// Decodes eight rows at a time into a band. Each band is a run of 8x8-sample blocks of
// Huffman-coded differences. When present, it adds the two low bits per sample from a separate
// area. It then copies the visible part into the image and sums the margins for the black level.
void canon_compressed_load_raw()
{
    const int raw_width = raw.sensor_width, raw_height = raw.sensor_height;
    if (raw_width < 8 || raw_height < 1) return;  // not one whole block per band
    RawBuffer<u16> band = raw_calloc<u16>((i64)8 * raw_width, "canon_compressed_load_raw()");
    const int lowbits = canon_detect_low_bits();
    // Without low bits the samples keep their 10-bit range.
    if (!lowbits) raw.white_level = 1023;
    // The Huffman data follow the low-bit area, which holds 2 bits per sample, so width * height /
    // 4 bytes. Example: 2048 x 1536 skips 786432 bytes, giving offset 786972.
    seek_to(540 + (i64)lowbits * raw_height * raw_width / 4);
    raw.ff_stuffing = true;
    read_bits(-1);
    DecodeTable first, second;
    build_decode_table(decode_pool, &first);
    build_decode_table(crw_second_root, &second);
    int carry = 0, base[2] = {0, 0};
    i64 counter = 0;
    i64 black = raw.black_level;

    for (int row = 0; row < raw_height; row += 8) {
        u16* out = band.get();
        const int blocks = raw_width >> 3;
        for (int block = 0; block < blocks; block++) {
            int diffbuf[64] = {};
            for (int i = 0; i < 64; i++) {
                // The first coefficient of a block uses the first tree, and the other 63 use the
                // second.
                const int leaf = walk_table(i == 0 ? first : second);
                // A zero leaf after the first coefficient ends the block, leaving the rest of
                // diffbuf at zero.
                if (leaf == 0 && i) break;
                if (leaf == 0xFF) continue;
                // The high nibble is a count of coefficients to skip, and the low nibble is the
                // bit length of the value.
                i += leaf >> 4;
                const int len = leaf & 15;
                if (len == 0) continue;
                int diff = (int)read_bits(len);
                // A value whose top bit is clear is negative. Example: len 3, bits 010 = 2 becomes
                // 2 - 7 = -5, while 110 = 6 stays 6.
                if ((diff & (1 << (len - 1))) == 0) diff -= (1 << len) - 1;
                // A skip count can push i past the block, so such a value is dropped.
                if (i < 64) diffbuf[i] = diff;
            }
            // The first difference of each block is relative to the previous block's, running
            // across blocks and bands.
            diffbuf[0] += carry;
            carry = diffbuf[0];
            for (int i = 0; i < 64; i++) {
                // counter numbers every sample of the band in order. At the first sample of each
                // sensor row both predictors restart at 512. Even and odd columns keep separate
                // predictors.
                if (counter++ % raw_width == 0) base[0] = base[1] = 512;
                *out++ = (u16)(base[i & 1] += diffbuf[i]);
            }
        }
        // Each byte of the low-bit area holds the low two bits of four consecutive samples,
        // starting with the lowest pair. The band's 8 rows use raw_width * 2 bytes starting at 26
        // + row * raw_width / 4. Example: a sample of 300 with bits 11 becomes 1203.
        if (lowbits) {
            // The Huffman stream resumes where it stopped once the low bits are read.
            const i64 resume = tell_pos();
            seek_to(26 + (i64)row * raw_width / 4);
            u16* p = band.get();
            for (int i = 0; i < raw_width * 2; i++) {
                int c = in().Get();
                // A byte missing past the end counts as zero low bits.
                if (c < 0) c = 0;
                for (int r = 0; r < 8; r += 2, p++) {
                    int v = (*p << 2) + ((c >> r) & 3);
                    if (raw_width == 2672 && v < 512) v += 2;
                    *p = (u16)v;
                }
            }
            seek_to(resume);
        }
        // Band rows and columns outside the visible area (after the top and left margins) feed the
        // black sum, which starts from the current black level.
        for (int r = 0; r < 8; r++) {
            const int irow = row + r - raw.margin_top;
            if (irow < 0 || irow >= raw.image_height) continue;
            const u16* samples = band.get() + (i64)r * raw_width;
            for (int col = 0; col < raw_width; col++) {
                const int icol = col - raw.margin_left;
                if (icol >= 0 && icol < raw.image_width) store_cfa(irow, icol, samples[col]);
                else black += samples[col];
            }
        }
    }
    finish_black_from_margin(black);
}

// ---------------------------------------------------------------------------------------------------------
// PowerShot 600
// ---------------------------------------------------------------------------------------------------------
static const short canon600_temperatures[4][5] = {
    {667, 358, 397, 565, 452}, {731, 390, 367, 499, 517}, {1119, 396, 348, 448, 537}, {1399, 485, 431, 508, 688}};
// Indexed by (row & 3) * 2 + (col & 1), and applied as gain / 512 after the black level is
// subtracted.
static const short canon600_gain[8] = {1141, 1145, 1128, 1109, 1178, 1149, 1128, 1109};
// Six sets of 3 x 4 camera-to-RGB factors in units of 1/1024, chosen by
// canon600_pick_coefficients.
static const short canon600_coefficients[6][12] = {
    {-190, 702, -1878, 2390, 1861, -1349, 905, -393, -432, 944, 2617, -2105},
    {-1203, 1715, -1136, 1648, 1388, -876, 267, 245, -1641, 2153, 3921, -3409},
    {-615, 1127, -1563, 2075, 1437, -925, 509, 3, -756, 1268, 2519, -2007},
    {-190, 702, -1886, 2398, 2153, -1641, 763, -251, -452, 964, 3040, -2528},
    {-190, 702, -1878, 2390, 1861, -1349, 905, -393, -432, 944, 2617, -2105},
    {-807, 1319, -1785, 2297, 1388, -876, 769, -257, -230, 742, 2067, -1555},
};

// The work-image channel that holds the CFA colour of (row, col). When work_shrink is 1, each 2x2
// block shares one work pixel and each colour has its own channel.
static u16& canon600_sample(int row, int col)
{
    return raw.work_image[(row >> raw.work_shrink) * raw.work_width + (col >> raw.work_shrink)][filter_color(row, col)];
}

// Reads 1120-byte rows of 896 ten-bit samples and stores them interlaced. It then takes black from
// the right margin and applies the per-position gains, white balance and colour coefficients.
void canon600_interlaced_load_raw()
{
    const int height = raw.image_height, width = raw.image_width;
    // The row buffer holds 896 samples, so wider images are rejected.
    if (height < 1 || width < 1 || width > 896) return;
    u8 data[1120];
    u16 pixel[896];
    i64 black = 0;
    int row = 0;
    // Rows arrive even-numbered first and then from row 1 by twos. Example, height 5: the rows are
    // stored as 0, 2, 4, 1, 3.
    for (int read = 0; read < height; read++) {
        memset(data, 0, sizeof data);
        in().Read(data, sizeof data);
        u16* pix = pixel;
        for (const u8* dp = data; dp < data + 1120; dp += 10, pix += 8) {
            // In each 10-byte group, bytes 0, 2–4 and 5–8 hold the high 8 bits of samples 0 to 7.
            // Byte 1 gives the low two bits of samples 0 to 3 from its top pair down, and byte 9
            // those of samples 4 to 7 from its bottom pair up.
            pix[0] = (u16)(dp[0] << 2 | dp[1] >> 6);
            pix[1] = (u16)(dp[2] << 2 | (dp[1] >> 4 & 3));
            pix[2] = (u16)(dp[3] << 2 | (dp[1] >> 2 & 3));
            pix[3] = (u16)(dp[4] << 2 | (dp[1] & 3));
            pix[4] = (u16)(dp[5] << 2 | (dp[9] & 3));
            pix[5] = (u16)(dp[6] << 2 | (dp[9] >> 2 & 3));
            pix[6] = (u16)(dp[7] << 2 | (dp[9] >> 4 & 3));
            pix[7] = (u16)(dp[8] << 2 | dp[9] >> 6);
        }
        for (int col = 0; col < width; col++) store_cfa(row, col, pixel[col]);
        for (int col = width; col < 896; col++) black += pixel[col];
        if ((row += 2) > height) row = 1;
    }
    // The average margin sample minus 4 becomes black. With no margin (width 896) the sum stays 0.
    if (width < 896) black = black / ((896 - width) * (i64)height) - 4;
    raw.black_level = (int)black;
    for (int r = 0; r < height; r++)
        for (int col = 0; col < width; col++) {
            u16& s = canon600_sample(r, col);
            // Example: a sample of 600, black 100 and gain 1141 give 500 * 1141 >> 9 = 1114.
            // Results below zero clamp to 0.
            const int v = (s - raw.black_level) * canon600_gain[(r & 3) * 2 + (col & 1)] >> 9;
            s = (u16)(v < 0 ? 0 : v);
        }
    // The fixed balance sets every multiplier first. The automatic one replaces only the channels
    // whose chosen sum is non-zero, and only when some cell was counted.
    canon600_fixed_wb(1311);
    canon600_auto_wb();
    canon600_pick_coefficients();
    // The full 10-bit range less black, scaled by the smallest gain. Example: black 30 gives 993 *
    // 1109 >> 9 = 2150. Black becomes 0 because it has already been subtracted.
    raw.white_level = (1023 - raw.black_level) * 1109 >> 9;
    raw.black_level = 0;
}

// Interpolates linearly between the table rows that bracket the temperature and stores the
// reciprocals as multipliers. Example, 1311: rows 1119 and 1399, frac 192/280 ≈ 0.686, channel 0 ≈
// 396 * 0.314 + 485 * 0.686 ≈ 457, so a multiplier of 1/457. Temperatures outside the table use
// the end row.
void canon600_fixed_wb(int temperature)
{
    int lo = 0, hi = 3;
    for (int i = 3; i >= 0; i--)
        if (canon600_temperatures[i][0] <= temperature) {
            lo = i;
            break;
        }
    for (int i = 0; i < 4; i++)
        if (canon600_temperatures[i][0] >= temperature) {
            hi = i;
            break;
        }
    float frac = 0;
    if (lo != hi)
        frac = (float)(temperature - canon600_temperatures[lo][0]) /
               (canon600_temperatures[hi][0] - canon600_temperatures[lo][0]);
    for (int c = 0; c < 4; c++)
        raw.preset_mul[c] =
            1 / (canon600_temperatures[lo][c + 1] * (1 - frac) + canon600_temperatures[hi][c + 1] * frac);
}

// Returns 0 when the pair is acceptable as it is, 1 when it has been adjusted in place, and 2 when
// it is rejected. Example, no flash, margin 20, ratio {-150, 100}: the target is -38 - 38 = -76
// and the miss is 74, which is under 80, so it is clamped to 20. ratio[0] becomes -96 and the
// result is 1.
int canon600_check_ratio(int* ratio, int margin)
{
    bool clipped = false;
    if (raw.flash_level) {
        if (ratio[1] < -104) ratio[1] = -104, clipped = true;
        if (ratio[1] > 12) ratio[1] = 12, clipped = true;
    } else {
        if (ratio[1] < -264 || ratio[1] > 461) return 2;
        if (ratio[1] < -50) ratio[1] = -50, clipped = true;
        if (ratio[1] > 307) ratio[1] = 307, clipped = true;
    }
    const int target =
        (raw.flash_level || ratio[1] < 197) ? -38 - (398 * ratio[1] >> 10) : -123 + (48 * ratio[1] >> 10);
    if (target - margin <= ratio[0] && ratio[0] <= target + 20 && !clipped) return 0;
    const int miss = target - ratio[0];
    if (abs(miss) >= margin * 4) return 2;
    ratio[0] = target - (miss < -20 ? -20 : miss > margin ? margin : miss);
    return 1;
}

void canon600_auto_wb()
{
    int margin;
    // Example: exposure 11 gives a margin of 60. A flash always gives 80.
    const int n = (int)(raw.exposure_level + 0.5f);
    if (n < 10) margin = 150;
    else if (n > 12) margin = 20;
    else margin = (14 - n) * 20;
    if (raw.flash_level) margin = 80;
    int total[2][8] = {}, count[2] = {};
    for (int row = 14; row < raw.image_height - 14; row += 4)
        for (int col = 10; col < raw.image_width; col += 2) {
            int test[8] = {};
            // Each test holds two 2x2 blocks, rows 0–1 in entries 0–3 and rows 2–3 in entries 4–7,
            // indexed by CFA colour. A column past the edge leaves a 0, which the range check then
            // rejects.
            for (int i = 0; i < 8; i++) {
                const int r = row + (i >> 1), c = col + (i & 1);
                if (c >= raw.image_width) continue;
                test[(i & 4) + filter_color(r, c)] = canon600_sample(r, c);
            }
            bool skip = false;
            for (int i = 0; i < 8; i++)
                if (test[i] < 150 || test[i] > 1500) skip = true;
            for (int i = 0; i < 4; i++)
                if (abs(test[i] - test[i + 4]) > 50) skip = true;
            if (skip) continue;
            int ratio[2][2], st[2];
            for (int b = 0; b < 2; b++) {
                // Each ratio is the relative difference, in 1/1024 units, of one colour against
                // its partner within the block.
                ratio[b][0] = (test[b * 4 + 1] - test[b * 4]) * 1024 / test[b * 4];
                ratio[b][1] = (test[b * 4 + 3] - test[b * 4 + 2]) * 1024 / test[b * 4 + 2];
                st[b] = canon600_check_ratio(ratio[b], margin);
            }
            const int s = st[0] | st[1];
            if (s >= 2) continue;
            for (int b = 0; b < 2; b++)
                if (st[b] == 1) {
                    // Adjusted blocks are rebuilt from their corrected ratios before they are
                    // added to the totals.
                    test[b * 4 + 1] = test[b * 4] * (ratio[b][0] + 1024) >> 10;
                    test[b * 4 + 3] = test[b * 4 + 2] * (ratio[b][1] + 1024) >> 10;
                }
            for (int i = 0; i < 8; i++) total[s][i] += test[i];
            count[s]++;
        }
    if (count[0] | count[1]) {
        // The adjusted cells are used only when they outnumber the unadjusted ones by more than
        // 200 to 1.
        const int s = count[0] * 200 < count[1];
        for (int c = 0; c < 4; c++) {
            const int sum = total[s][c] + total[s][c + 4];
            if (sum) raw.preset_mul[c] = 1.0f / sum;
        }
    }
}

// Picks a coefficient set from the balance ratios green1/red-side and the fourth channel over the
// third channel's multiplier. Example: a = 1.5 and b = 1.0 give set 4, while a flash always gives
// set 5. At most four camera colours are filled.
void canon600_pick_coefficients()
{
    const float a = raw.preset_mul[1] / raw.preset_mul[2], b = raw.preset_mul[3] / raw.preset_mul[2];
    int set = 0;
    if (a > 1.0f && a <= 1.28f && b < 0.8789f) set = 1;
    if (a > 1.28f && a <= 2.0f) {
        if (b < 0.8789f) set = 3;
        else if (b <= 2.0f) set = 4;
    }
    if (raw.flash_level) set = 5;
    raw.no_color_matrix = 0;
    const int nc = raw.color_count < 4 ? raw.color_count : 4;
    for (int i = 0; i < 3; i++)
        for (int c = 0; c < nc; c++) raw.cam_to_rgb[i][c] = canon600_coefficients[set][i * 4 + c] * (1.0f / 1024);
}

// ---------------------------------------------------------------------------------------------------------
// 10-bit packed rows (PowerShot A5, A50, Pro70)
// ---------------------------------------------------------------------------------------------------------
void canon_packed10_load_raw()
{
    const int raw_width = raw.sensor_width;
    if (raw_width < 1) return;
    // The bytes of one row are rounded down, and the buffer is rounded up to whole 10-byte groups.
    // Example, width 1001: 1251 bytes are read into 1260, which unpack to 1008 samples.
    const i64 bytes = (i64)raw_width * 10 / 8;
    const i64 groups = (bytes + 9) / 10;
    // Rows hold as many samples as the raw width gives, plus what a partial 10-byte group unpacks to.
    const i64 samples = groups * 8 > raw.image_width ? groups * 8 : raw.image_width;
    RawBuffer<u8> data = raw_calloc<u8>(groups * 10, "canon_packed10_load_raw()");
    RawBuffer<u16> pixel = raw_calloc<u16>(samples, "canon_packed10_load_raw()");
    i64 black = raw.black_level;
    for (int row = 0; row < raw.image_height; row++) {
        // Cleared each row so a partial last group unpacks from zeros.
        memset(data.get(), 0, (size_t)groups * 10);
        in().Read(data.get(), (size_t)bytes);
        u16* pix = pixel.get();
        for (const u8* dp = data.get(); dp < data.get() + groups * 10; dp += 10, pix += 8) {
            // The group is read as a bit stream over the bytes in the order 1, 0, 3, 2, 5, 4, 7,
            // 6, 9, 8, which is byte-swapped 16-bit words, ten bits per sample.
            pix[0] = (u16)((dp[1] << 2 | dp[0] >> 6) & 0x3FF);
            pix[1] = (u16)((dp[0] << 4 | dp[3] >> 4) & 0x3FF);
            pix[2] = (u16)((dp[3] << 6 | dp[2] >> 2) & 0x3FF);
            pix[3] = (u16)((dp[2] << 8 | dp[5]) & 0x3FF);
            pix[4] = (u16)((dp[4] << 2 | dp[7] >> 6) & 0x3FF);
            pix[5] = (u16)((dp[7] << 4 | dp[6] >> 4) & 0x3FF);
            pix[6] = (u16)((dp[6] << 6 | dp[9] >> 2) & 0x3FF);
            pix[7] = (u16)((dp[9] << 8 | dp[8]) & 0x3FF);
        }
        for (int col = 0; col < raw.image_width; col++) store_cfa(row, col, pixel[col]);
        // Columns past the image width are margin and add to the black sum.
        for (int col = raw.image_width; col < raw_width; col++) black += pixel[col];
    }
    finish_black_from_margin(black);
    // The largest 10-bit value.
    raw.white_level = 1023;
}

}  // namespace camraw
