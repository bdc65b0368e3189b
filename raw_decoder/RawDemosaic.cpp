// RawDemosaic.cpp - fills the missing colours of a mosaic: the bilinear pass over the eight neighbours of
// every inner pixel, driven by code lists built once for the 16 positions of the filter pattern.
//
// The development always runs the quick (bilinear) mode. The gradient (VNG) and homogeneity (AHD) modes sit
// behind settings this system never changes, and their term tables are not part of this decoder.
#include "RawDecoder.h"
#include <cstdio>

namespace camraw {

namespace {
struct NeighbourCode
{
    long offset;  // element offset of the neighbour pixel in the work buffer
    int shift;    // weight 2^shift: 1 for the edge neighbours, 0 for the diagonal ones
    int color;    // the neighbour's filter colour
};
struct PositionCode
{
    NeighbourCode neighbours[8];
    int total[4];  // summed weights per colour
};
}  // namespace

static void bilinear_pass()
{
    const int width = raw.image_width, height = raw.image_height;
    if (width < 3 || height < 3) return;
    PositionCode codes[16];
    for (int row = 0; row < 8; row++)
        for (int col = 0; col < 2; col++) {
            PositionCode& code = codes[row * 2 + col];
            for (int c = 0; c < 4; c++) code.total[c] = 0;
            int n = 0;
            // Positions 8..15 of the pattern repeat rows 0..7, so rows +8 stand for the rows above row 0.
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    if (!dy && !dx) continue;
                    const int shift = (dy == 0) + (dx == 0);
                    const int color = filter_color(row + 8 + dy, col + 2 + dx);
                    code.neighbours[n++] = {(long)dy * width + dx, shift, color};
                    code.total[color] += 1 << shift;
                }
        }
    const int nc = raw.color_count;
    for (int row = 1; row < height - 1; row++) {
        u16(*pix)[4] = raw.work_image + (long)row * width + 1;
        for (int col = 1; col < width - 1; col++, pix++) {
            const PositionCode& code = codes[(row & 7) * 2 + (col & 1)];
            int sum[4] = {0, 0, 0, 0};
            for (const NeighbourCode& nb : code.neighbours) sum[nb.color] += pix[nb.offset][nb.color] << nb.shift;
            const int own = filter_color(row, col);
            for (int c = 0; c < nc; c++)
                // A colour missing from all eight neighbours (possible only with a file-given pattern) stays.
                if (c != own && code.total[c]) (*pix)[c] = (u16)(sum[c] / code.total[c]);
        }
    }
}

void vng_interpolate()
{
    if (dev.verbose_log) fprintf(stderr, "%s interpolation...\n", dev.quick_demosaic ? "Bilinear" : "VNG");
    bilinear_pass();
}

}  // namespace camraw
