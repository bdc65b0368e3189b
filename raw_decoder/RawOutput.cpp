// RawOutput.cpp - the last stages of a development: the 45-degree rotation of diagonal sensors, the
// conversion to linear sRGB with its level histogram, the in-place flip, and the 8-bit output through a
// white point taken from the histogram and a gamma curve (into a CTbImage, or as a PPM).
#include "RawDecoder.h"
#include "TbImage.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace camraw {

// Resamples a sensor whose pixels lie on a 45-degree grid into an upright image by bilinear
// interpolation, and replaces the work image and all its sizes. It does nothing without a diagonal
// width or without the rotate request. It clears diagonal_width at the end, so a second call
// returns at once.
void fuji_rotate()
{
    if (!raw.diagonal_width || !dev.rotate_diagonal) return;
    if (dev.verbose_log) fprintf(stderr, "Rotating image 45 degrees...\n");
    // The diagonal width is scaled to the shrunken work image, rounding up. With work_shrink 1, a
    // width of 1441 gives (1441 + 1) >> 1 = 721.
    const int fw = (raw.diagonal_width + raw.work_shrink) >> raw.work_shrink;
    const double step = sqrt(0.5);
    // Dividing by sqrt(0.5) multiplies by about 1.414. For example, fw 720 gives a wide of about
    // 1018.
    const double wide_d = fw / step, high_d = (raw.image_height - fw) / step;
    // Keeping both sizes in 1..65535 keeps the int casts and the wide * high * 4 allocation in
    // range. A NaN fails every comparison, so it is refused too.
    if (!(wide_d >= 1 && high_d >= 1 && wide_d < 65536 && high_d < 65536)) raw_fatal(FATAL_BAD_DATA);
    const int wide = (int)wide_d, high = (int)high_d;
    RawBuffer<u16> rotated = raw_calloc<u16>((i64)wide * high * 4, "fuji_rotate()");
    u16(*out)[4] = (u16(*)[4])rotated.get();
    const int width = raw.image_width, height = raw.image_height, nc = raw.color_count;
    for (int row = 0; row < high; row++)
        for (int col = 0; col < wide; col++) {
            // Maps the output position back to the source. Each step right in the output moves
            // step up and step right in the source, and the left edge starts at source row fw.
            const double r = fw + (row - col) * step, c = (row + col) * step;
            const int ur = (int)r, uc = (int)c;
            // Positions whose 2x2 neighbourhood would leave the source are skipped. Those output
            // pixels keep the zeros from calloc.
            if (ur < 0 || ur > height - 2 || uc < 0 || uc > width - 2) continue;
            const double fr = r - ur, fc = c - uc;
            const u16* p = raw.work_image[(i64)ur * width + uc];
            // Each work pixel holds 4 values, so p + 4 * width is the same column one row down,
            // and p[4 + i] is the next column.
            const u16* below = p + 4 * width;
            for (int i = 0; i < nc; i++) {
                double v =
                    (p[i] * (1 - fc) + p[4 + i] * fc) * (1 - fr) + (below[i] * (1 - fc) + below[4 + i] * fc) * fr;
                v = v < 0 ? 0 : v > 65535 ? 65535 : v;
                out[(i64)row * wide + col][i] = (u16)(int)v;
            }
        }
    // The rotated buffer becomes the work image. The image and work sizes are both set to the
    // rotated size, so the later stages see the new shape.
    raw.work_owner = std::move(rotated);
    raw.work_image = out;
    raw.image_width = raw.work_width = wide;
    raw.image_height = raw.work_height = high;
    raw.diagonal_width = 0;
}

// Converts every pixel inside the border trim in place. It then counts channels 0 to 2 into
// 8192-bin histograms, one bin per 8 levels, which build_output_table reads for the white point.
void convert_to_srgb()
{
    const int trim = raw.border_trim;
    const int width = raw.image_width, height = raw.image_height;
    if (dev.verbose_log)
        fprintf(stderr, raw.no_color_matrix ? "Building histograms...\n" : "Converting to sRGB colorspace...\n");
    int nc = raw.color_count;
    // With demosaicing skipped, each pixel holds only its own filter colour, so the pixel is
    // treated as grey from that channel (see the GREY case).
    if (dev.skip_demosaic) nc = 1;
    memset(raw.level_histogram, 0, sizeof raw.level_histogram);
    enum {
        MERGE_GREENS,
        KEEP,
        GREY,
        MATRIX
    } mode = (nc == 4 && raw.no_color_matrix)   ? MERGE_GREENS
             : (nc == 3 && raw.no_color_matrix) ? KEEP
             : nc == 1                          ? GREY
                                                : MATRIX;
    const float clip = (float)raw.clip_level;
    float m[3][4];
    memcpy(m, raw.cam_to_rgb, sizeof m);
    int(*hist)[8192] = raw.level_histogram;
    for (int row = trim; row < height - trim; row++) {
        u16(*pix)[4] = raw.work_image + (i64)row * width + trim;
        for (int col = trim; col < width - trim; col++, pix++) {
            u16* p = *pix;
            switch (mode) {
            case MERGE_GREENS: p[1] = (u16)((p[1] + p[3]) >> 1); break;
            case KEEP: break;
            case GREY: {
                const u16 v = dev.skip_demosaic ? p[filter_color(row, col)] : p[0];
                p[0] = p[1] = p[2] = v;
                break;
            }
            case MATRIX: {
                float out[3];
                for (int r = 0; r < 3; r++) {
                    float v = 0;
                    for (int c = 0; c < nc; c++) v += p[c] * m[r][c];
                    // The test v != v catches NaN and gives it 0. Other results are clamped to
                    // 0..clip_level; for example, -3.2 becomes 0.
                    out[r] = v != v ? 0 : v < 0 ? 0 : v > clip ? clip : v;
                }
                for (int r = 0; r < 3; r++) p[r] = (u16)(int)out[r];
                break;
            }
            }
            // The bin is the value divided by 8, so 65535 lands in the last bin, 8191.
            hist[0][p[0] >> 3]++;
            hist[1][p[1] >> 3]++;
            hist[2][p[2] >> 3]++;
        }
    }
}

void flip_image()
{
    // The bits are: 1 mirrors columns, 2 mirrors rows, 4 transposes.
    const int flip = raw.orientation;
    if (!flip) return;
    if (dev.verbose_log)
        fprintf(stderr, "Flipping image %c:%c:%c...\n", flip & 1 ? 'H' : '0', flip & 2 ? 'V' : '0',
                flip & 4 ? 'T' : '0');
    const u32 width = (u32)raw.image_width, height = (u32)raw.image_height;
    const u32 size = width * height;
    RawBuffer<u8> visited = raw_calloc<u8>(size / 8 + 1, "flip_image()");
    u16(*img)[4] = raw.work_image;
    // Each permutation cycle is followed in place, so no second image is needed. The bitmap marks
    // the pixels already moved, so each cycle is walked once.
    for (u32 i = 0; i < size; i++) {
        if (visited[i >> 3] & (1 << (i & 7))) continue;
        u16 saved[4];
        memcpy(saved, img[i], sizeof saved);
        // Each destination j takes the pixel from its source s, and then j moves on to s. When the
        // walk gets back to i, the saved first pixel closes the cycle.
        for (u32 j = i;;) {
            u32 row, col;
            // A transposed output has width and height swapped, so j is split using the old
            // height.
            if (flip & 4) {
                row = j % height;
                col = j / height;
            } else {
                row = j / width;
                col = j % width;
            }
            if (flip & 2) row = height - 1 - row;
            if (flip & 1) col = width - 1 - col;
            const u32 s = row * width + col;
            if (s == i) {
                memcpy(img[j], saved, sizeof saved);
                break;
            }
            visited[s >> 3] |= (u8)(1 << (s & 7));
            memcpy(img[j], img[s], sizeof saved);
            j = s;
        }
    }
    // Only a transpose changes the sizes. The stretch factors swap as well, so the pixel aspect
    // follows its axis.
    if (flip & 4) {
        std::swap(raw.image_width, raw.image_height);
        std::swap(raw.work_width, raw.work_height);
        std::swap(raw.stretch_x, raw.stretch_y);
    }
}

// The output table: white point from the histogram (the level that 1 % of the pixels exceed, at least 32 of
// 8192 bins), then the gamma curve (or a straight line) into 8 bits.
static void build_output_table(u8* table)
{
    // One percent of the image pixels. For example, 4000 x 3000 gives 120000.
    const int perc = (int)((double)raw.image_width * raw.image_height * 0.01);
    int level = 0;
    for (int c = 0; c < 3; c++) {
        int total = 0, bin = 8192;
        // Scans down from the top bin until the running count passes perc, but never below bin 32.
        // The white level is the highest such bin over the three channels.
        while (--bin > 32)
            if ((total += raw.level_histogram[c][bin]) > perc) break;
        if (level < bin) level = bin;
    }
    // Converts the bin back to 16-bit levels and divides by brightness. For example, bin 4000 at
    // brightness 1 gives 32000, and every input from there up maps to 255.
    const double white = level * 8 / (double)dev.brightness;
    for (int i = 0; i < 65536; i++) {
        double v = i / white;
        // This is the ITU-R BT.709 transfer curve: linear below 0.018, a 0.45 power above it.
        if (raw.gamma_on) v = v <= 0.018 ? v * 4.5 : 1.099 * pow(v, 0.45) - 0.099;
        // Scaling by 256 and clamping puts v = 1 at 256, which is stored as 255.
        const double e = v * 256;
        table[i] = (u8)(e >= 255 ? 255 : e < 0 ? 0 : (int)e);
    }
}

bool output_size(int* width, int* height)
{
    // The trimmed size times the pixel stretch. For example, width 3000 with no trim and stretch_x
    // 2 gives 6000.
    const i64 w = (i64)(raw.image_width - 2 * raw.border_trim) * raw.stretch_x;
    const i64 h = (i64)(raw.image_height - 2 * raw.border_trim) * raw.stretch_y;
    *width = *height = 0;
    // The size is refused when it is empty or when 4 bytes per pixel would pass 2^31 - 1. Both
    // outputs then stay 0.
    if (w < 1 || h < 1 || w * h * 4 > 0x7FFFFFFF) return false;
    *width = (int)w;
    *height = (int)h;
    return true;
}

// Writes BGRA rows bottom-up: image row 0 goes to the last buffer row, and each source row is
// widened sx times. The caller must size out by output_size.
void render_bgra(u8* out, int out_width, int out_height)
{
    std::vector<u8> table(65536);
    build_output_table(table.data());
    const int trim = raw.border_trim;
    const int sx = raw.stretch_x, sy = raw.stretch_y;
    const int rows = raw.image_height - 2 * trim, cols = raw.image_width - 2 * trim;
    for (int y = 0; y < rows; y++) {
        const u16(*pix)[4] = raw.work_image + (i64)(y + trim) * raw.image_width + trim;
        // Image row y starts at buffer row out_height - 1 - y * sy. Its repeats go toward the top
        // of the buffer.
        u8* dst = out + (size_t)(out_height - 1 - y * sy) * out_width * 4;
        u8* d = dst;
        for (int x = 0; x < cols; x++)
            for (int k = 0; k < sx; k++, d += 4) {
                d[0] = table[pix[x][2]];
                d[1] = table[pix[x][1]];
                d[2] = table[pix[x][0]];
                d[3] = 255;
            }
        // A pixel aspect of 2 repeats the row (rows are stored bottom-up).
        for (int k = 1; k < sy; k++) memcpy(dst - (size_t)k * out_width * 4, dst, (size_t)out_width * 4);
    }
}

// Returns 1 on success, and 0 when the output size is refused or the image cannot be created.
int raw_copy_to_image(CTbImage* image)
{
    int width, height;
    if (!output_size(&width, &height)) return 0;
    // Every pixel is written below, so the image needs no fill first.
    if (!image->CreateEmpty(width, height, 72.0, TRUE)) return 0;
    render_bgra(image->GetBits(), width, height);
    return 1;
}

// Writes a binary PPM: a header, then RGB rows from the top down, each written stretch_y times. It
// writes nothing if output_size refuses the size.
void write_ppm(FILE* out)
{
    int width, height;
    if (!output_size(&width, &height)) return;
    std::vector<u8> table(65536);
    build_output_table(table.data());
    RawBuffer<u8> line = raw_calloc<u8>((i64)width * 3, "write_ppm()");
    fprintf(out, "P6\n%d %d\n255\n", width, height);
    const int trim = raw.border_trim;
    for (int y = trim; y < raw.image_height - trim; y++) {
        const u16(*pix)[4] = raw.work_image + (i64)y * raw.image_width + trim;
        u8* d = line.get();
        for (int x = 0; x < raw.image_width - 2 * trim; x++)
            for (int k = 0; k < raw.stretch_x; k++, d += 3) {
                d[0] = table[pix[x][0]];
                d[1] = table[pix[x][1]];
                d[2] = table[pix[x][2]];
            }
        for (int k = 0; k < raw.stretch_y; k++) fwrite(line.get(), 3, (size_t)width, out);
    }
}

}  // namespace camraw
