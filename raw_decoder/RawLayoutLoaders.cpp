// RawLayoutLoaders.cpp - raw data whose rows are not stored top to bottom: interlaced fields (even rows, then
// odd rows, often with the second field on a block boundary), sensors turned by 45 degrees whose file lines
// are diagonals of the raster, and the boxed line order of the Minolta RD175.
#include "RawDecoder.h"
#include <cstring>

namespace camraw {

static i64 round_up(i64 value, i64 multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// ---------------------------------------------------------------------------------------------------------
// Interlaced fields
// ---------------------------------------------------------------------------------------------------------

// 10-bit samples; file row i is raster row 2i mod height, so the even rows come first. Every row starts
// raw width bytes after the previous one, and the odd field on the next 4096-byte boundary.
void interlaced10_load_raw()
{
    const int height = raw.image_height, width = raw.image_width;
    raw.ff_stuffing = false;
    i64 offset = 0;
    for (int i = 0; i < height; i++) {
        const int row = (int)((2 * (i64)i) % height);
        if (row == 1) offset = round_up(offset, 4096);
        seek_to(offset);
        read_bits(-1);
        for (int col = 0; col < width; col++) store_cfa(row, col, read_bits(10));
        offset += raw.sensor_width;
    }
}

// Rows of 12-byte groups holding 8 samples (a big-endian 12-bit stream inside little-endian 32-bit words):
// the even rows, then, from the next 2048-byte boundary (8192 bytes further for 1616-pixel rows), the odd.
void interlaced12_load_raw()
{
    const int height = raw.image_height, width = raw.image_width;
    const i64 bytes = (i64)width * 3 / 2;
    const i64 groups = (bytes + 11) / 12;
    RawBuffer<u8> data = raw_calloc<u8>(groups * 12, "interlaced12_load_raw()");
    RawBuffer<u16> pixel = raw_calloc<u16>(groups * 8, "interlaced12_load_raw()");
    int row = 0;
    while (row < height) {
        memset(data.get(), 0, (size_t)(groups * 12));
        in().Read(data.get(), (size_t)bytes);
        u16* pix = pixel.get();
        for (const u8* d = data.get(); d < data.get() + groups * 12; d += 12, pix += 8) {
            pix[0] = (u16)((d[3] << 4 | d[2] >> 4) & 0xFFF);
            pix[1] = (u16)((d[2] << 8 | d[1]) & 0xFFF);
            pix[2] = (u16)((d[0] << 4 | d[7] >> 4) & 0xFFF);
            pix[3] = (u16)((d[7] << 8 | d[6]) & 0xFFF);
            pix[4] = (u16)((d[5] << 4 | d[4] >> 4) & 0xFFF);
            pix[5] = (u16)((d[4] << 8 | d[11]) & 0xFFF);
            pix[6] = (u16)((d[10] << 4 | d[9] >> 4) & 0xFFF);
            pix[7] = (u16)((d[9] << 8 | d[8]) & 0xFFF);
        }
        for (int col = 0; col < width; col++) store_cfa(row, col, pixel[col]);
        row += 2;
        if (row == height) {
            seek_to(round_up(tell_pos(), 2048) + (width == 1616 ? 8192 : 0));
            row = 1;
        }
    }
}

// 12-bit samples in two fields: the even rows from the data offset, the odd rows from the next 2048-byte
// boundary after the even field.
void olympus_fields_load_raw()
{
    const int height = raw.image_height, width = raw.image_width;
    if (height < 2) return;  // the row formula needs a field of at least one row
    const i64 field = round_up((i64)3 * width * height / 4, 2048);
    const i64 start = raw.raw_offset;
    raw.ff_stuffing = false;
    for (int i = 0; i < height; i++) {
        const int row = i / (height / 2) + (int)((2 * (i64)i) % height);
        if (row < 2) {
            seek_to(start + row * field);
            read_bits(-1);
        }
        for (int col = 0; col < width; col++) store_cfa(row, col, read_bits(12));
    }
}

// 16-bit rows of the two halves of the picture, alternating in the file.
void nucore_load_raw()
{
    const int height = raw.image_height, width = raw.image_width;
    RawBuffer<u16> pixel = raw_calloc<u16>(width, "nucore_load_raw()");
    for (int i = 0; i < height; i++) {
        read_u16_run(pixel.get(), width);
        const int row = i / 2 + (i & 1) * (height / 2);
        for (int col = 0; col < width; col++) store_cfa(row, col, pixel[col]);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Sensors turned by 45 degrees: each file line of 16-bit values is a diagonal of the raster.
// ---------------------------------------------------------------------------------------------------------
namespace {
// Reads the lines of a diagonal layout; place(line, index) gives the raster position of a value.
template <class Place> void load_diagonal_lines(i64 skip, int lines, int per_line, int first, int used, Place place)
{
    RawBuffer<u16> pixel = raw_calloc<u16>(per_line, "diagonal_load_raw()");
    in().Skip(skip);
    for (int r = 0; r < lines; r++) {
        read_u16_run(pixel.get(), per_line);
        for (int i = 0; i < used; i++) {
            int row, col;
            place(r, i, &row, &col);
            store_cfa(row, col, pixel[first + i]);
        }
    }
}
}  // namespace

void diagonal_2144_load_raw()
{
    load_diagonal_lines(141376, 2144, 2944, 0, 2880, [](int r, int i, int* row, int* col) {
        *row = r + (i + 1) / 2;
        *col = 2143 - r + i / 2;
    });
}

void diagonal_1440_load_raw()
{
    load_diagonal_lines(17472, 1440, 4352, 0, 4288, [](int r, int i, int* row, int* col) {
        *row = 2143 + r - i / 2;
        *col = r + (i + 1) / 2;
    });
}

void diagonal_rows_load_raw(int values_per_line, int last, int lines)
{
    if (values_per_line < 1 || lines < 0) return;
    if (last > values_per_line - 1) last = values_per_line - 1;
    load_diagonal_lines(0, lines, values_per_line, 0, last + 1, [last](int r, int i, int* row, int* col) {
        *row = r / 2 + last - i;
        *col = (r + 1) / 2 + i;
    });
}

void diagonal_1472_load_raw()
{
    in().Skip(11824);
    diagonal_rows_load_raw(1472, 1423, 2152);
}

void diagonal_2048_load_raw()
{
    diagonal_rows_load_raw(2048, 2047, 3080);
}

// Every line holds two frames of 1472 values; the development setting picks the second.
void diagonal_pair_load_raw()
{
    const int frame = dev.use_second_frame ? 1472 : 0;
    load_diagonal_lines(0, 2168, 2944, frame, 1440, [](int r, int i, int* row, int* col) {
        *row = r / 2 + 1439 - i;
        *col = (r + 1) / 2 + i;
    });
}

// ---------------------------------------------------------------------------------------------------------
// Minolta RD175: 1481 lines of 768 bytes in boxes of 82 lines. The lines of odd boxes below 12 hold every
// column, alternating between a row and its neighbour; the others hold every second column of one row.
// ---------------------------------------------------------------------------------------------------------
void rd175_load_raw()
{
    u8 p[768];
    for (int line = 0; line < 1481; line++) {
        memset(p, 0, sizeof p);
        in().Read(p, sizeof p);
        const int box = line / 82;
        int row = (box < 12 ? box | 1 : 2 * box - 24) + 12 * (line % 82);
        bool odd_box = (box & 1) && box < 12;
        if (line == 1477 || line == 1479) continue;
        if (line == 1476) row = 984;
        if (line == 1478) row = 985, odd_box = true;
        if (line == 1480) row = 985;
        if (odd_box) {
            for (int col = 0; col < 1533; col++) {
                if (col != 1) {
                    const int v = ((col + 1) & 2) ? p[col / 2 - 1] + p[col / 2 + 1] : 2 * p[col / 2];
                    store_cfa(row, col, (unsigned)v);
                }
                row ^= 1;
            }
            store_cfa(row, 1, 2u * p[1]);
            store_cfa(row, 1533, 2u * p[765]);
        } else {
            for (int col = row & 1; col < 1534; col += 2) store_cfa(row, col, 2u * p[col / 2]);
        }
    }
    raw.white_level = 510;
}

}  // namespace camraw
