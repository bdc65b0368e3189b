// RawKodakLoaders.cpp - Kodak's raw formats: the tree-coded data of the early cameras (DC40, DC50, Fotoman
// Pixtura), 848-byte rows with a rotating shift, 8-bit samples through the tone curve, and the block-coded
// compression 65000 in its mosaic and its luminance/colour-difference form. The rows stored as a JPEG are
// in RawKodakJpeg.cpp.
#include "RawDecoder.h"
#include <cstring>

namespace camraw {

// ---------------------------------------------------------------------------------------------------------
// Tree-coded format
// ---------------------------------------------------------------------------------------------------------

// 18 trees as (code length, value) pairs in depth-first order. Trees 0-8 choose the next tree, 9 gives a
// repeat count, 10 a step and 11-17 differences.
const int kodak_tree_pairs[260] = {
    1, 1,   2, 3,   3, 4,   4, 2,   5, 7,   6, 5,   7, 6,  7, 8,   1, 0,   2, 1,  3, 3,  4, 4,  5, 2,   6, 7,   7, 6,
    8, 5,   8, 8,   2, 1,   2, 3,   3, 0,   3, 2,   3, 4,  4, 6,   5, 5,   6, 7,  6, 8,  2, 0,  2, 1,   2, 3,   3, 2,
    4, 4,   5, 6,   6, 7,   7, 5,   7, 8,   2, 1,   2, 4,  3, 0,   3, 2,   3, 3,  4, 7,  5, 5,  6, 6,   6, 8,   2, 3,
    3, 1,   3, 2,   3, 4,   3, 5,   3, 6,   4, 7,   5, 0,  5, 8,   2, 3,   2, 6,  3, 0,  3, 1,  4, 4,   4, 5,   4, 7,
    5, 2,   5, 8,   2, 4,   2, 7,   3, 3,   3, 6,   4, 1,  4, 2,   4, 5,   5, 0,  5, 8,  2, 6,  3, 1,   3, 3,   3, 5,
    3, 7,   3, 8,   4, 0,   5, 2,   5, 4,   2, 0,   2, 1,  3, 2,   3, 3,   4, 4,  4, 5,  5, 6,  5, 7,   4, 8,   1, 0,
    2, 2,   2, -2,  1, -3,  1, 3,   2, -17, 2, -5,  2, 5,  2, 17,  2, -7,  2, 2,  2, 9,  2, 18, 2, -18, 2, -9,  2, -2,
    2, 7,   2, -28, 2, 28,  3, -49, 3, -9,  3, 9,   4, 49, 5, -79, 5, 79,  2, -1, 2, 13, 2, 26, 3, 39,  4, -16, 5, 55,
    6, -37, 6, 76,  2, -26, 2, -13, 2, 1,   3, -39, 4, 16, 5, -55, 6, -76, 6, 37,
};
static decode_node* kodak_roots[18];

int kodak_tree_token(int tree)
{
    if (decode_free == decode_pool) {
        const int* pairs = kodak_tree_pairs;
        for (int t = 0; t < 18; t++) {
            kodak_roots[t] = decode_free;
            pairs = build_decoder_from_depths(pairs, 0);
        }
    }
    if (tree == 18) {
        if (raw.camera_model[0] && raw.camera_model[1] && raw.camera_model[2] == '5') return (int)read_bits(6) * 4 + 2;
        return (int)read_bits(5) * 8 + 4;
    }
    if (tree < 0 || tree > 17) return 0;
    return walk_tree(kodak_roots[tree]);
}

namespace {
// Per colour, three lines of the store: 0 the previous pair of rows, 1 and 2 the pair being decoded.
const int kStoreLine = 386;
typedef short KodakStore[3][3][kStoreLine];

int kodak_predict(const short (*line)[kStoreLine], int c, int y, int x)
{
    if (c == 0) return (2 * line[y - 1][x] + line[y - 1][x + 1] + line[y][x + 1]) / 4;
    return (line[y - 1][x] + line[y][x + 1]) / 2;
}

// One pass of one colour over a pair of rows: lines 1 and 2 from the right edge leftwards.
void kodak_tree_pass(short (*line)[kStoreLine], int c, int mul, int half)
{
    line[1][half] = line[2][half] = (short)(mul << 7);
    int tree = 1, col = half;
    while (col > 0) {
        tree = kodak_tree_token(tree);
        if (tree) {
            col -= 2;
            for (int y = 1; y < 3; y++)
                for (int x = col + 1; x >= col; x--)
                    line[y][x] = (short)(tree == 8 ? kodak_tree_token(18) * mul
                                                   : kodak_tree_token(tree + 10) * 16 + kodak_predict(line, c, y, x));
        } else {
            int n;
            do {
                n = col > 2 ? kodak_tree_token(9) + 1 : 1;
                for (int rep = 0; rep < 8 && rep < n && col > 0; rep++) {
                    col -= 2;
                    for (int y = 1; y < 3; y++)
                        for (int x = col + 1; x >= col; x--) line[y][x] = (short)kodak_predict(line, c, y, x);
                    if (rep & 1) {
                        const int step = kodak_tree_token(10) * 16;
                        for (int y = 1; y < 3; y++)
                            for (int x = col + 1; x >= col; x--) line[y][x] = (short)(line[y][x] + step);
                    }
                }
            } while (n == 9);
        }
    }
}
}  // namespace

void kodak_tree_load_raw()
{
    const int width = raw.image_width, height = raw.image_height;
    const int half = width / 2;
    // The store holds half a row and one more value; the passes step two columns at a time.
    if (half < 2 || half + 1 >= kStoreLine || (half & 1)) return;
    KodakStore store;
    for (auto& colour : store)
        for (auto& line : colour)
            for (short& v : line) v = 2048;
    int last[3] = {16, 16, 16};
    // The bands end with the data (a multiplier of 0); a whole file gives every pixel of the paired columns.
    raw.samples_expected = (i64)2 * half * height;
    reset_decode_pool();
    raw.ff_stuffing = false;
    read_bits(-1);
    for (int R = 0; R < height; R += 4) {
        int mul[3];
        for (int& m : mul) m = (int)read_bits(6);
        // A multiplier of 0 would divide by zero here and in the next band: the data ends.
        if (!mul[0] || !mul[1] || !mul[2]) break;
        for (int c = 0; c < 3; c++) {
            const i64 v = (i64)((0x1000000 / last[c] + 0x7FF) >> 12) * mul[c];
            const int s = v > 65564 ? 10 : 12;
            const i64 factor = v << (12 - s);
            for (auto& line : store[c])
                for (short& value : line) value = (short)((value * factor + (1 << (s - 1)) - 1) >> s);
            last[c] = mul[c];
        }
        for (int c = 0; c < 3; c++) {
            for (int pass = 0; pass < (c == 0 ? 2 : 1); pass++) {
                short(*line)[kStoreLine] = store[c];
                kodak_tree_pass(line, c, mul[c], half);
                const int start = R + 2 * pass;
                for (int y = 0; y < 2; y++)
                    for (int x = 0; x < half; x++) {
                        int v = line[y + 1][x] * 16 / mul[c];
                        if (v < 0) v = 0;
                        if (c == 0) store_cfa(start + y, 2 * x + y, (unsigned)v);
                        else if (c == 1) store_cfa(R + 2 * y, 2 * x + 1, (unsigned)v);
                        else store_cfa(R + 2 * y + 1, 2 * x, (unsigned)v);
                    }
                if (c == 0) memmove(&line[0][1], &line[2][0], sizeof(short) * (kStoreLine - 1));
                else memcpy(line[0], line[2], sizeof line[0]);
            }
        }
        // Every other pixel of the band gains half the sum of its neighbours in the colour at its left, in
        // the order of the work image (the first and last column take their neighbour from the next row).
        const i64 pixels = (i64)raw.work_width * raw.work_height;
        for (int row = R; row < R + 4 && row < height; row++)
            for (int x = (row & 1) ? 0 : 1; x < width; x += 2) {
                const i64 at = (i64)row * raw.work_width + x;
                if (at < 1 || at + 1 >= pixels) continue;
                const int colour = filter_color(row, x - 1);
                u16& v = raw.work_image[at][filter_color(row, x)];
                int value = 2 * v + (raw.work_image[at - 1][colour] + raw.work_image[at + 1][colour]) / 2 - 4096;
                v = (u16)(value < 0 ? 0 : value);
            }
    }
    raw.white_level = 8191;
}

// ---------------------------------------------------------------------------------------------------------
// Shifted rows and 8-bit samples
// ---------------------------------------------------------------------------------------------------------
void kodak_shifted_rows_load_raw()
{
    static const int M[4] = {162, 192, 187, 92}, A[4] = {0, 636, 424, 212};
    u8 data[848];
    for (int row = 0; row < raw.image_height; row++) {
        memset(data, 0, sizeof data);
        in().Read(data, sizeof data);
        const i64 shift = (i64)row * M[row & 3] + A[row & 3];
        for (int col = 0; col < raw.image_width; col++) store_cfa(row, col, data[(col + shift) % 848]);
    }
    raw.white_level = 255;
}

void kodak_easy_load_raw()
{
    const int raw_width = raw.sensor_width, width = raw.image_width;
    i64 black = raw_width > width ? 0 : raw.black_level;
    RawBuffer<u8> pixel = raw_calloc<u8>(raw_width, "kodak_easy_load_raw()");
    for (int row = 0; row < raw.image_height; row++) {
        in().Read(pixel.get(), (size_t)raw_width);
        for (int col = 0; col < raw_width; col++) {
            const unsigned v = raw.tone_curve[pixel[col]];
            const int icol = col - raw.margin_left;
            if ((unsigned)icol < (unsigned)width) store_cfa(row, icol, v);
            else black += v;
        }
    }
    finish_black_from_margin(black);
    if (text_starts(raw.camera_model, "DC2")) raw.black_level = 0;
    raw.white_level = raw.tone_curve[255];
}

// ---------------------------------------------------------------------------------------------------------
// Compression 65000
// ---------------------------------------------------------------------------------------------------------
namespace {
// One coded block: a length nibble per value, then the values, consumed from the low end of a bit buffer
// that takes four bytes at a time.
struct C65000Block
{
    u8 length[384];
    int count = 0, next = 0;
    int64_t buffer = 0;
    int valid = 0;

    // Reads the nibbles of n values; false when one exceeds 12 (a raw block), with the position unchanged.
    bool Start(int n, bool allow_raw)
    {
        const i64 start = tell_pos();
        count = n;
        next = 0;
        memset(length, 0, sizeof length);
        bool coded = true;
        for (int i = 0; i < n; i += 2) {
            int c = in().Get();
            if (c < 0) c = 0;
            length[i] = (u8)(c & 15);
            if (i + 1 < n) length[i + 1] = (u8)(c >> 4);
            if (length[i] > 12 || (i + 1 < n && length[i + 1] > 12)) coded = false;
        }
        if (!coded && allow_raw) {
            seek_to(start);
            return false;
        }
        buffer = 0;
        valid = 0;
        if ((n & 7) == 4) {
            const int hi = in().Get(), lo = in().Get();
            buffer = (hi < 0 ? 0 : hi) << 8 | (lo < 0 ? 0 : lo);
            valid = 16;
        }
        return true;
    }

    int Next()
    {
        const int len = next < count ? length[next] : 0;
        next++;
        if (valid < len) {
            u8 b[4] = {0, 0, 0, 0};
            in().Read(b, 4);
            buffer |= (int64_t)((u32)(b[0] << 8 | b[1]) | (u32)(b[2] << 8 | b[3]) << 16) << valid;
            valid += 32;
        }
        int diff = (int)(buffer & ((1LL << len) - 1));
        buffer >>= len;
        valid -= len;
        if (len && !(diff >> (len - 1) & 1)) diff += 1 - (1 << len);
        return diff;
    }
};

unsigned curve_at(int index)
{
    return raw.tone_curve[index < 0 ? 0 : index > 4095 ? 4095 : index];
}
}  // namespace

void kodak_c65000_cfa_load_raw()
{
    const int width = raw.image_width;
    C65000Block block;
    u16 words[6] = {};
    for (int row = 0; row < raw.image_height; row++) {
        bool coded = false;
        int pred[2] = {0, 0};
        for (int col = 0; col < width; col++) {
            if ((col & 255) == 0) {
                const int n = width - col < 256 ? width - col : 256;
                coded = block.Start(n, true);
                pred[0] = pred[1] = 0;
            }
            int v;
            if (coded) {
                pred[col & 1] += block.Next();
                v = pred[col & 1];
            } else {
                if ((col & 7) == 0) {
                    for (u16& w : words) w = read_u16();
                }
                const int k = col & 7;
                if (k == 0) v = (words[0] >> 12) << 8 | (words[2] >> 12) << 4 | words[4] >> 12;
                else if (k == 1) v = (words[1] >> 12) << 8 | (words[3] >> 12) << 4 | words[5] >> 12;
                else v = words[k - 2] & 0xFFF;
            }
            store_cfa(row, col, curve_at(v));
        }
    }
}

void kodak_c65000_ycc_load_raw()
{
    const int width = raw.image_width;
    C65000Block block;
    for (int row = 0; row < raw.image_height; row += 2) {
        int y_pred[2] = {0, 0}, cb = 0, cr = 0;
        for (int col = 0; col < width; col += 2) {
            if ((col & 127) == 0) {
                int n = (3 * (width - col) + 3) & ~3;
                if (n > 384) n = 384;
                block.Start(n, false);
                y_pred[0] = y_pred[1] = cb = cr = 0;
            }
            int d[6];
            for (int& v : d) v = block.Next();
            int y[2][2];
            y[0][0] = y_pred[0] + d[0];
            y[0][1] = y[0][0] + d[1];
            y_pred[0] = y[0][1];
            y[1][0] = y_pred[1] + d[2];
            y[1][1] = y[1][0] + d[3];
            y_pred[1] = y[1][1];
            cr += d[5];
            cb += d[4];
            for (int i = 0; i < 2; i++)
                for (int j = 0; j < 2; j++) {
                    u16* pix = full_color_pixel(row + i, col + j);
                    if (!pix) continue;
                    // Indexes at or below 0 leave the element; those beyond the curve take its last entry.
                    const int index[3] = {y[i][j] + cr, y[i][j], y[i][j] + cb};
                    for (int e = 0; e < 3; e++)
                        if (index[e] > 0) pix[e] = (u16)curve_at(index[e]);
                }
        }
    }
    raw.white_level = 3700;
}

}  // namespace camraw
