// RawPackedLoaders.cpp - raw data stored row by row without compression: 16-bit and 8-bit values, 12-bit and
// 10-bit bit-packed rows, the Olympus E-300 rows with a filler byte in every 16, the three-colour bands of
// Leaf backs, and the grouped 10-bit coding of Rollei files.
#include "RawDecoder.h"
#include <cstring>

namespace camraw {

// Columns a row buffer of raw width samples can give: the active width, never past the buffer.
static int columns_in_row()
{
    return raw.image_width < raw.sensor_width ? raw.image_width : raw.sensor_width;
}

void unpacked_load_raw()
{
    const int raw_width = raw.sensor_width, columns = columns_in_row();
    RawBuffer<u16> pixel = raw_calloc<u16>(raw_width, "unpacked_load_raw()");
    for (int row = 0; row < raw.image_height; row++) {
        read_u16_run(pixel.get(), raw_width);
        for (int col = 0; col < columns; col++) store_cfa(row, col, pixel[col]);
    }
}

void eight_bit_load_raw()
{
    const int raw_width = raw.sensor_width, columns = columns_in_row();
    RawBuffer<u8> pixel = raw_calloc<u8>(raw_width, "eight_bit_load_raw()");
    for (int row = 0; row < raw.image_height; row++) {
        in().Read(pixel.get(), (size_t)raw_width);
        for (int col = 0; col < columns; col++) store_cfa(row, col, pixel[col]);
    }
    raw.white_level = 255;
}

// Rows of width 12-bit values, then filler bytes up to raw width bytes.
void packed12_load_raw()
{
    const int width = raw.image_width;
    const i64 filler = (i64)raw.sensor_width - (i64)width * 3 / 2;
    raw.ff_stuffing = false;
    read_bits(-1);
    for (int row = 0; row < raw.image_height; row++) {
        for (int col = 0; col < width; col++) store_cfa(row, col, read_bits(12));
        for (i64 i = 0; i < filler; i++) read_bits(8);
    }
}

// Rows of 3232 bytes; each 5-byte group holds four 10-bit samples.
void packed10_3232_load_raw()
{
    const int columns = raw.image_width < 2576 ? raw.image_width : 2576;
    u8 data[3232];
    u16 pixel[2576];
    for (int row = 0; row < raw.image_height; row++) {
        memset(data, 0, sizeof data);
        in().Read(data, sizeof data);
        for (int g = 0; g < 644; g++) {
            const u8* d = data + 5 * g;
            u16* pix = pixel + 4 * g;
            pix[0] = (u16)((d[0] << 2 | d[1] >> 6) & 0x3FF);
            pix[1] = (u16)((d[1] << 4 | d[2] >> 4) & 0x3FF);
            pix[2] = (u16)((d[2] << 6 | d[3] >> 2) & 0x3FF);
            pix[3] = (u16)((d[3] << 8 | d[4]) & 0x3FF);
        }
        for (int col = 0; col < columns; col++) store_cfa(row, col, pixel[col]);
    }
    raw.white_level = 1020;
}

// Rows of raw width x 16 / 10 bytes: 3 bytes give two 12-bit samples, and every 16th byte is a filler.
void olympus_e300_load_raw()
{
    const int raw_width = raw.sensor_width, columns = columns_in_row();
    const i64 bytes = (i64)raw_width * 16 / 10;
    // An odd raw width or a row that ends inside a group reads a few bytes beyond the row: zeros.
    RawBuffer<u8> data = raw_calloc<u8>(bytes + 16, "olympus_e300_load_raw()");
    RawBuffer<u16> pixel = raw_calloc<u16>((i64)raw_width + 2, "olympus_e300_load_raw()");
    for (int row = 0; row < raw.image_height; row++) {
        memset(data.get(), 0, (size_t)bytes + 16);
        in().Read(data.get(), (size_t)bytes);
        i64 p = 0;
        for (int col = 0; col < raw_width && p + 3 <= bytes + 16; col += 2) {
            if ((p & 15) == 15) p++;
            const u8* d = data.get() + p;
            pixel[col] = (u16)((d[1] << 8 | d[0]) & 0xFFF);
            pixel[col + 1] = (u16)((d[2] << 4 | d[1] >> 4) & 0xFFF);
            p += 3;
        }
        for (int col = 0; col < columns; col++) store_cfa(row, col, pixel[col]);
    }
}

// Full-colour data in bands of 32 rows, one colour after the other. The last band that would reach the
// bottom row, and what follows it, is not loaded.
void leaf_load_raw()
{
    const int raw_width = raw.sensor_width, columns = columns_in_row();
    RawBuffer<u16> pixel = raw_calloc<u16>(raw_width, "leaf_load_raw()");
    for (int r = 0; r < raw.image_height - 32; r += 32)
        for (int c = 0; c < 3; c++)
            for (int row = r; row < r + 32; row++) {
                read_u16_run(pixel.get(), raw_width);
                for (int col = 0; col < columns; col++)
                    if (u16* pix = full_color_pixel(row, col)) pix[c] = pixel[col];
            }
}

// Groups of 10 bytes: five 16-bit words give five samples from the start of the raster, and the top six
// bits of their high bytes give three more from five eighths of the raster on.
void rollei_groups_load_raw()
{
    const i64 raw_width = raw.sensor_width, total = raw_width * raw.sensor_height;
    i64 low = 0, high = total * 5 / 8;
    u32 acc = 0;
    u8 b[10];
    // The groups end with the data; a whole file gives every pixel of the raster once.
    raw.samples_expected = active_pixels_in_raster();
    // Once both counters are past the raster nothing more can be stored.
    while ((low < total || high < total) && in().Read(b, 10) == 10) {
        i64 index[8];
        unsigned sample[8];
        for (int k = 0; k < 5; k++) {
            index[k] = low++;
            sample[k] = (unsigned)(b[2 * k] << 8 | b[2 * k + 1]);
            acc = acc << 6 | b[2 * k] >> 2;
        }
        for (int k = 0; k < 3; k++) index[5 + k] = high++;
        sample[5] = acc >> 20, sample[6] = acc >> 10, sample[7] = acc;
        for (int k = 0; k < 8; k++) {
            const i64 row = index[k] / raw_width - raw.margin_top, col = index[k] % raw_width - raw.margin_left;
            if (row >= 0 && row < raw.image_height && col >= 0 && col < raw.image_width)
                store_cfa((int)row, (int)col, sample[k] & 0x3FF);
        }
    }
    raw.white_level = 1023;
}

}  // namespace camraw
