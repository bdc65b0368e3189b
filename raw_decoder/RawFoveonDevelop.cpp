// RawFoveonDevelop.cpp - foveon_interpolate: turns the three raw layers of a Foveon image into calibrated
// colour, driven by the camera's CAMF data: dark levels from the shielded areas, white balance and colour
// matrices, response correction with spatial gain, bad pixels, sharpening, highlight desaturation, two
// smoothing passes guided by tone curves, the final colour transform, chroma restoration and the crop.
//
// [SECTION] Parameters and matrices
// [SECTION] Dark level per row
// [SECTION] Per-pixel correction
// [SECTION] Neighbourhood filters
// [SECTION] Colour transform, chroma restoration and crop
//
// The pixels are read and written as signed 16-bit numbers: the corrections can go below zero before the
// final transform clamps them, and their caps (32000) stay inside that range.
#include "RawDecoder.h"
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace camraw {

namespace {

// =========================================================================================================
// [SECTION] Parameters and matrices
// =========================================================================================================
struct FoveonDevelopment
{
    int width = 0, height = 0;
    int shield_cols[2][2] = {};  // DarkShieldColRange: two column ranges
    float poly[3][9] = {};       // PostPolyMatrix
    int saturation[3] = {};
    int keep[4] = {};    // KeepImageArea: left, top, right, bottom
    int active[4] = {};  // ActiveImageArea
    float chroma_dq[3] = {}, color_dq[3] = {};
    float cfilt = 0;
    float ddft[3][3][2] = {};  // dark drift: [0] the row's, [1] top, [2] bottom; per colour slope and offset
    float div[3] = {};
    float trans[3][3] = {};
    float norm = 0;
    FoveonCurve curve[8];
    std::vector<u32> gain;  // SpatialGain, R rows x C columns x 3
    int gain_rows = 0, gain_cols = 0, gain_step = 0;
    RawBuffer<float> black;  // height x 3
};

inline short* fov_pixel(int row, int col)
{
    return (short*)raw.work_image[(i64)row * raw.image_width + col];
}

// floor(v) as an int; values outside the int range (or not numbers) are limited to it.
int floor_to_int(double v)
{
    if (!(v == v)) return 0;
    v = floor(v);
    return v >= INT_MAX ? INT_MAX : v <= INT_MIN ? INT_MIN : (int)v;
}

float gain_at(const FoveonDevelopment& d, int row, int col, int c)
{
    u32 bits = d.gain[((size_t)row * d.gain_cols + col) * 3 + c];
    float v;
    memcpy(&v, &bits, 4);
    return v;
}

// The dark drift of one row, between the top and bottom values.
void interpolate_drift(FoveonDevelopment& d, int row)
{
    const double f = row / (d.height - 1.0);
    for (int c = 0; c < 3; c++)
        for (int i = 0; i < 2; i++)
            d.ddft[0][c][i] = (float)(d.ddft[1][c][i] + (d.ddft[2][c][i] - d.ddft[1][c][i]) * f);
}

// The mean of each colour over a shielded rectangle {col0, row0, col1, row1}; a rectangle that is empty
// or not inside the image leaves the offsets at 0.
void shield_offsets(FoveonDevelopment& d, int which, const char* name)
{
    int rect[4] = {};
    foveon_camf_fixed(rect, 4, name);
    const int col0 = rect[0], row0 = rect[1], col1 = rect[2], row1 = rect[3];
    if (col0 < 0 || row0 < 0 || col0 > col1 || row0 > row1 || col1 >= d.width || row1 >= d.height) return;
    i64 sum[3] = {0, 0, 0};
    for (int row = row0; row <= row1; row++)
        for (int col = col0; col <= col1; col++)
            for (int c = 0; c < 3; c++) sum[c] += fov_pixel(row, col)[c];
    const double count = (double)(row1 - row0 + 1) * (col1 - col0 + 1);
    for (int c = 0; c < 3; c++) d.ddft[which][c][1] = (float)(sum[c] / count);
}

bool read_parameters(FoveonDevelopment& d)
{
    foveon_camf_fixed(d.shield_cols, 4, "DarkShieldColRange");
    foveon_camf_fixed(d.poly, 27, "PostPolyMatrix");
    foveon_camf_fixed(d.saturation, 3, "SaturationLevel");
    foveon_camf_fixed(d.keep, 4, "KeepImageArea");
    foveon_camf_fixed(d.active, 4, "ActiveImageArea");
    foveon_camf_fixed(d.chroma_dq, 3, "ChromaDQ");
    foveon_camf_fixed(d.color_dq, 3, foveon_camf_param("IncludeBlocks", "ColorDQ") ? "ColorDQ" : "ColorDQCamRGB");
    if (foveon_camf_param("IncludeBlocks", "ColumnFilter")) foveon_camf_fixed(&d.cfilt, 1, "ColumnFilter");
    if (!(foveon_camf_param("IncludeBlocks", "DarkDrift") && foveon_camf_fixed(d.ddft[1], 12, "DarkDrift"))) {
        shield_offsets(d, 1, "DarkShieldTop");
        shield_offsets(d, 2, "DarkShieldBottom");
    }

    // White balance: the illuminant matrix of the named balance, and its correction.
    const char* wb = raw.camera_model_extra;
    const char* illuminant = foveon_camf_param("WhiteBalanceIlluminants", wb);
    const char* correction = illuminant ? foveon_camf_param("WhiteBalanceCorrections", wb) : nullptr;
    if (!correction) {
        fprintf(stderr, "%s: Invalid white balance \"%s\"\n", raw.input_path, wb);
        return false;
    }
    float cam_xyz[3][3] = {}, correct[3][3] = {}, last[3][3];
    foveon_camf_fixed(cam_xyz, 9, illuminant);
    foveon_camf_fixed(correct, 9, correction);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            last[i][j] = 0;
            for (int k = 0; k < 3; k++) last[i][j] += correct[i][k] * cam_xyz[k][j];
        }

    // Neutral divisors: the camera's own, or the white point D65 through the adjugate of the balance.
    char neutral[96];
    snprintf(neutral, sizeof neutral, "%sRGBNeutral", wb);
    if (foveon_camf_param("IncludeBlocks", neutral)) {
        foveon_camf_fixed(d.div, 3, neutral);
    } else {
        const float(*m)[3] = last;
        const float adj[3][3] = {
            {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
             m[0][1] * m[1][2] - m[0][2] * m[1][1]},
            {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
             m[0][2] * m[1][0] - m[0][0] * m[1][2]},
            {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
             m[0][0] * m[1][1] - m[0][1] * m[1][0]},
        };
        for (int c = 0; c < 3; c++) d.div[c] = 0.3127f * adj[c][0] + 0.329f * adj[c][1] + 0.3583f * adj[c][2];
    }
    float largest = 0;
    for (float v : d.div) largest = v > largest ? v : largest;
    // Every later step divides by these: they must come out positive.
    for (float& v : d.div) {
        v /= largest;
        if (!(v > 0 && std::isfinite(v))) return false;
    }

    // Colour matrices from the camera coefficients, the balance and the divisors.
    float tmp[3][3], tot[3];
    for (int i = 0; i < 3; i++) {
        tot[i] = 0;
        for (int j = 0; j < 3; j++) {
            tmp[i][j] = 0;
            for (int k = 0; k < 3; k++) tmp[i][j] += raw.cam_to_rgb[i][k] * last[k][j] * d.div[j];
            tot[i] += tmp[i][j];
        }
        if (!tot[i] || !std::isfinite(tot[i])) return false;
    }
    d.norm = (6 * tot[0] + 11 * tot[1] + 3 * tot[2]) * 0.05f;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) last[i][j] = tmp[i][j] * d.norm / tot[i];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            d.trans[i][j] = 0;
            for (int k = 0; k < 3; k++) d.trans[i][j] += (i == k ? 32 : -1) * last[k][j] / 30;
        }

    // Tone curves: colour, chroma and the two smoothing curves.
    FoveonCurve* color[3] = {&d.curve[0], &d.curve[1], &d.curve[2]};
    foveon_make_curves(color, d.color_dq, d.div, d.cfilt);
    for (float& v : d.chroma_dq) v *= 1.0f / 3;
    FoveonCurve* chroma[3] = {&d.curve[3], &d.curve[4], &d.curve[5]};
    foveon_make_curves(chroma, d.chroma_dq, d.div, d.cfilt);
    float s = d.norm;
    for (int c = 0; c < 3; c++) s += d.chroma_dq[c] / d.div[c];
    d.curve[6] = foveon_make_curve(s, s, d.cfilt);
    d.curve[7] = foveon_make_curve(2 * s, 2 * s, d.cfilt);
    return true;
}

// The spatial gain grid and what the following steps need of the image and the CAMF data. Without them the
// image keeps its loaded values.
bool read_spatial_gain(FoveonDevelopment& d)
{
    int dim[3] = {1, 1, 1};
    d.gain = foveon_camf_matrix(dim, "SpatialGain");
    if (d.gain.empty() || dim[0] != 3 || dim[1] < 2 || dim[2] < 2) return false;
    d.gain_rows = dim[2];
    d.gain_cols = dim[1];
    d.gain_step = (d.width + d.gain_cols - 2) / (d.gain_cols - 1);
    // The dark-level rows copy 22 rows from the ends; the shield columns need a left neighbour and room
    // for a trimmed mean of at least one value.
    if (d.height < 22 || d.gain_step < 1) return false;
    for (const int* range : d.shield_cols)
        if (range[0] < 1 || range[1] >= d.width || (i64)range[1] - range[0] < 2) return false;
    return true;
}

// =========================================================================================================
// [SECTION] Dark level per row
// =========================================================================================================
void estimate_dark_levels(FoveonDevelopment& d)
{
    const int height = d.height, width = d.width;
    d.black = raw_calloc<float>((i64)height * 3, "foveon_interpolate()");
    float(*black)[3] = (float(*)[3])d.black.get();
    for (int r = 0; r < height; r++) {
        interpolate_drift(d, r);
        const u16* first = raw.work_image[(i64)r * width];
        for (int c = 0; c < 3; c++)
            black[r][c] = (foveon_trimmed_average(first + c, d.shield_cols[0], d.cfilt) +
                           3 * foveon_trimmed_average(first + c, d.shield_cols[1], d.cfilt) - d.ddft[0][c][0]) /
                              4 -
                          d.ddft[0][c][1];
    }
    for (int r = 0; r < 8; r++) memcpy(black[r], black[r + 8], sizeof black[r]);
    for (int r = 0; r < 11; r++) memcpy(black[height - 11 + r], black[height - 22 + r], sizeof black[r]);

    // Median of three along the rows, over a window that trails the row it writes.
    float w[3][3];
    memcpy(w, black, sizeof w);
    for (int r = 1; r < height - 1; r++) {
        for (int c = 0; c < 3; c++)
            if ((w[1][c] - w[0][c]) * (w[1][c] - w[2][c]) > 0)
                black[r][c] = w[1][c] > w[0][c] ? (w[0][c] > w[2][c] ? w[0][c] : w[2][c])
                                                : (w[0][c] < w[2][c] ? w[0][c] : w[2][c]);
        memcpy(w[0], w[1], sizeof w[0]);
        memcpy(w[1], w[2], sizeof w[1]);
        memcpy(w[2], black[r + 1], sizeof w[2]);
    }
    for (int c = 0; c < 3; c++) {
        black[height - 1][c] = (w[0][c] + w[1][c]) / 2;
        black[0][c] = (black[1][c] + black[3][c]) / 2;
    }

    // Smoothing forwards, then backwards around the mean.
    const float k = (float)(1 - exp(-1 / 24.0));
    double sum[3];
    float mean[3];
    for (int c = 0; c < 3; c++) {
        sum[c] = black[0][c];
        for (int r = 1; r < height; r++) {
            black[r][c] = black[r - 1][c] + (black[r][c] - black[r - 1][c]) * k;
            sum[c] += black[r][c];
        }
        mean[c] = (float)(sum[c] / height);
        float p = black[height - 1][c];
        for (int r = height - 1; r >= 0; r--) p = black[r][c] = p + (black[r][c] - mean[c] - p) * k;
    }

    // A share of the image mean.
    if (height > 2 && width > 2) {
        i64 total[3] = {0, 0, 0}, n = 0;
        for (int row = 2; row < height; row += 4)
            for (int col = 2; col < width; col += 4, n++)
                for (int c = 0; c < 3; c++) total[c] += fov_pixel(row, col)[c];
        for (int r = 0; r < height; r++)
            for (int c = 0; c < 3; c++) black[r][c] += (float)(mean[c] * 0.5 + total[c] / (n * 100.0));
    }
}

// =========================================================================================================
// [SECTION] Per-pixel correction
// =========================================================================================================
void correct_pixels(FoveonDevelopment& d)
{
    const int width = d.width, height = d.height, C = d.gain_cols, R = d.gain_rows, sgx = d.gain_step;
    const float(*black)[3] = (const float(*)[3])d.black.get();
    RawBuffer<float> sgrow = raw_calloc<float>((i64)C * 3, "foveon_interpolate()");
    for (int row = 0; row < height; row++) {
        interpolate_drift(d, row);
        const double y = row / (height - 1.0) * (R - 1);
        int i0 = (int)y;
        if (i0 >= R - 1) i0 = R - 2;
        const double t = y - i0;
        for (int j = 0; j < C; j++)
            for (int c = 0; c < 3; c++)
                sgrow[j * 3 + c] = (float)(gain_at(d, i0, j, c) * (1 - t) + gain_at(d, i0 + 1, j, c) * t);
        short prev[3];
        memcpy(prev, fov_pixel(row, 0), sizeof prev);
        for (int col = 0; col < width; col++) {
            short* p = fov_pixel(row, col);
            i64 x[3];
            for (int c = 0; c < 3; c++) {
                const i64 delta = p[c] - prev[c];
                const i64 dd = delta + (delta * delta >> 14);
                // col / width is an integer division, so the slope term moves every column alike.
                x[c] = p[c] + (i64)floor_to_int(dd * d.cfilt - d.ddft[0][c][1] -
                                                ((double)(col / width) - 0.5) * d.ddft[0][c][0] - black[row][c]);
                if (x[c] > (1 << 24)) x[c] = 1 << 24;  // keeps the cubes inside 64 bits
                if (x[c] < -(1 << 24)) x[c] = -(1 << 24);
            }
            memcpy(prev, p, sizeof prev);
            const i64 term[9] = {x[0] * x[0] >> 14,
                                 x[1] * x[1] >> 14,
                                 x[2] * x[2] >> 14,
                                 x[0] * x[1] >> 14,
                                 x[0] * x[2] >> 14,
                                 x[1] * x[2] >> 14,
                                 ((x[0] * x[0] >> 14) * x[0]) >> 14,
                                 ((x[1] * x[1] >> 14) * x[1]) >> 14,
                                 ((x[2] * x[2] >> 14) * x[2]) >> 14};
            const int i = col / sgx, j = col % sgx;
            for (int c = 0; c < 3; c++) {
                float yc = 0;
                for (int k = 0; k < 9; k++) yc += d.poly[c][k] * (float)term[k];
                float gain = (sgx - j) * sgrow[i * 3 + c];
                if (j > 0 && i + 1 < C) gain += j * sgrow[(i + 1) * 3 + c];
                const int v = floor_to_int(gain * ((double)floor_to_int(yc) + (double)x[c]) / sgx / d.div[c]);
                p[c] = (short)(v < 32000 ? v : 32000);
            }
        }
    }
    d.gain.clear();
}

void repair_bad_pixels(const FoveonDevelopment& d)
{
    static const int neighbour[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    int dim[3];
    const std::vector<u32> bad = foveon_camf_matrix(dim, "BadPixels");
    for (u32 v : bad) {
        const i64 row = (i64)(v >> 20) - d.keep[1], col = (i64)((v >> 8) & 0xFFF) - d.keep[0];
        if (row < 1 || row > d.height - 2 || col < 1 || col > d.width - 2) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int k = 0; k < 8; k++)
            if (v >> k & 1) {
                const short* q = fov_pixel((int)row + neighbour[k][0], (int)col + neighbour[k][1]);
                for (int c = 0; c < 3; c++) sum[c] += q[c];
                count++;
            }
        if (count)
            for (int c = 0; c < 3; c++) fov_pixel((int)row, (int)col)[c] = (short)(sum[c] / count);
    }
}

// =========================================================================================================
// [SECTION] Neighbourhood filters
// =========================================================================================================

// Five filtered rows around the row being changed; a row is filtered once, before it changes.
class RowRing
{
public:
    RowRing(int width, int channels)
        : m_width(width), m_channels(channels),
          m_data(raw_calloc<int>((i64)5 * width * channels, "foveon_interpolate()"))
    {
    }
    int* Row(int row) { return m_data.get() + (i64)(row % 5) * m_width * m_channels; }

private:
    int m_width, m_channels;
    RawBuffer<int> m_data;
};

// Element 0 against a 5 x 5 blur of itself.
void sharpen(const FoveonDevelopment& d)
{
    const int width = d.width, height = d.height;
    if (width < 5 || height < 5) return;
    RowRing ring(width, 1);
    auto filter = [&](int row) {
        int* h = ring.Row(row);
        for (int x = 2; x < width - 2; x++) {
            auto p = [&](int col) { return (int)fov_pixel(row, col)[0]; };
            h[x] = (6 * p(x) + 4 * (p(x - 1) + p(x + 1)) + p(x - 2) + p(x + 2) + 8) >> 4;
        }
    };
    for (int row = 0; row < 4; row++) filter(row);
    for (int row = 2; row < height - 2; row++) {
        filter(row + 2);
        const int *hm2 = ring.Row(row - 2), *hm1 = ring.Row(row - 1), *h0 = ring.Row(row), *hp1 = ring.Row(row + 1),
                  *hp2 = ring.Row(row + 2);
        int pv = 0;
        for (int x = 2; x < width - 2; x++) {
            const int v = (6 * h0[x] + 4 * (hm1[x] + hp1[x]) + hm2[x] + hp2[x] + 8) >> 4;
            if (x == 2) pv = v;
            short* p = fov_pixel(row, x);
            const int value = p[0] + ((p[0] - ((7 * v + pv) >> 3)) >> 3);
            p[0] = (short)(value < 32000 ? value : 32000);
            pv = v;
        }
    }
}

// Pixels whose three values all pass the threshold lose their colour towards the largest value.
void desaturate_highlights(const FoveonDevelopment& d)
{
    int smallest = 65535;
    for (int c = 0; c < 3; c++) {
        const int v = floor_to_int(std::trunc((double)d.saturation[c] / d.div[c]));
        if (v < smallest) smallest = v;
    }
    const i64 thr = (i64)smallest * 9 >> 4;
    if (thr <= 0) return;
    const i64 pixels = (i64)d.width * d.height;
    for (i64 i = 0; i < pixels; i++) {
        short* p = (short*)raw.work_image[i];
        if (p[0] <= thr || p[1] <= thr || p[2] <= thr) continue;
        int lo = p[0], hi = p[0];
        for (int c = 1; c < 3; c++) {
            if (p[c] < lo) lo = p[c];
            if (p[c] > hi) hi = p[c];
        }
        if (lo >= 2 * thr) {
            p[0] = p[1] = p[2] = (short)hi;
            continue;
        }
        i64 g = (thr - lo) * 16384 / thr + 16384;
        g = 16384 - (g * g >> 14);
        const i64 g2 = g * g >> 14;
        for (int c = 0; c < 3; c++) p[c] = (short)(p[c] + (((hi - p[c]) * g2) >> 14));
    }
}

// Each value moves towards a 3 x 3 blur by the amount curve 7 gives, less an eighth of the three moves.
void smooth_locally(const FoveonDevelopment& d)
{
    const int width = d.width, height = d.height;
    if (width < 5 || height < 5) return;
    RowRing ring(width, 3);
    auto filter = [&](int row) {
        int* h = ring.Row(row);
        for (int x = 1; x < width - 1; x++)
            for (int c = 0; c < 3; c++)
                h[x * 3 + c] =
                    (fov_pixel(row, x - 1)[c] + 2 * fov_pixel(row, x)[c] + fov_pixel(row, x + 1)[c] + 2) >> 2;
    };
    for (int row = 0; row < 4; row++) filter(row);
    for (int row = 2; row < height - 2; row++) {
        filter(row + 2);
        const int *above = ring.Row(row - 1), *here = ring.Row(row), *below = ring.Row(row + 1);
        for (int x = 2; x < width - 2; x++) {
            short* p = fov_pixel(row, x);
            int dev[3];
            for (int c = 0; c < 3; c++) {
                const int k = x * 3 + c;
                dev[c] = -foveon_apply_curve(d.curve[7], p[c] - ((above[k] + 2 * here[k] + below[k]) >> 2));
            }
            const int shared = (dev[0] + dev[1] + dev[2]) >> 3;
            for (int c = 0; c < 3; c++) p[c] = (short)(p[c] + dev[c] - shared);
        }
    }
}

// Each value moves, by the amount curve 6 gives, towards its 5 x 5 neighbourhood scaled to the pixel's
// own brightness.
void smooth_keeping_brightness(const FoveonDevelopment& d)
{
    const int width = d.width, height = d.height;
    if (width < 5 || height < 5) return;
    RowRing ring(width, 3);
    auto filter = [&](int row) {
        int* h = ring.Row(row);
        for (int x = 2; x < width - 2; x++)
            for (int c = 0; c < 3; c++) {
                int s = 2;
                for (int k = -2; k <= 2; k++) s += fov_pixel(row, x + k)[c];
                h[x * 3 + c] = s >> 2;
            }
    };
    for (int row = 0; row < 4; row++) filter(row);
    for (int row = 2; row < height - 2; row++) {
        filter(row + 2);
        const int* rows[5] = {ring.Row(row - 2), ring.Row(row - 1), ring.Row(row), ring.Row(row + 1),
                              ring.Row(row + 2)};
        for (int x = 2; x < width - 2; x++) {
            short* p = fov_pixel(row, x);
            i64 S[3], A = 60, T = 375;
            for (int c = 0; c < 3; c++) {
                S[c] = 0;
                for (const int* h : rows) S[c] += h[x * 3 + c];
                A += p[c];
                T += S[c];
            }
            if (A < 0) A = 0;
            const i64 ratio = T > 375 ? A * 65536 / T : A * 174;
            for (int c = 0; c < 3; c++)
                p[c] = (short)(p[c] + foveon_apply_curve(d.curve[6], (int)((S[c] * ratio + 32768) >> 16) - p[c]));
        }
    }
}

// =========================================================================================================
// [SECTION] Colour transform, chroma restoration and crop
// =========================================================================================================
void transform_colours(const FoveonDevelopment& d)
{
    const i64 pixels = (i64)d.width * d.height;
    for (i64 i = 0; i < pixels; i++) {
        short* p = (short*)raw.work_image[i];
        int v[3];
        for (int c = 0; c < 3; c++) v[c] = p[c] - foveon_apply_curve(d.curve[c], p[c]);
        const int L = (v[0] + 2 * v[1] + v[2]) >> 2;
        for (int c = 0; c < 3; c++) v[c] -= foveon_apply_curve(d.curve[c], v[c] - L);
        for (int c = 0; c < 3; c++) {
            float out = 0;
            for (int k = 0; k < 3; k++) out += d.trans[c][k] * v[k];
            out = out > 0 ? (out < 24000 ? out : 24000) : 0;  // a value that is no number becomes 0
            p[c] = (short)(int)(out + 0.5f);
        }
    }
}

// Colour is restored towards a heavily smoothed quarter-resolution image, keeping each pixel's brightness.
void restore_chroma(const FoveonDevelopment& d)
{
    const int width = d.width, height = d.height;
    const int qh = height / 4, qw = width / 4;
    if (qh < 1 || qw < 1) return;
    RawBuffer<int> base = raw_calloc<int>((i64)qh * qw * 3, "foveon_interpolate()");
    for (int qr = qh - 1; qr >= 0; qr--)
        for (int qc = 0; qc < qw; qc++) {
            int s[3] = {0, 0, 0};
            for (int r = 0; r < 4; r++)
                for (int k = 0; k < 4; k++)
                    for (int c = 0; c < 3; c++) s[c] += fov_pixel(qr * 4 + r, qc * 4 + k)[c];
            int* out = &base[((i64)qr * qw + qc) * 3];
            for (int c = 0; c < 3; c++) {
                if (qr == qh - 1) out[c] = (short)(s[c] >> 4);
                else out[c] = (short)((s[c] * 141 + out[qw * 3 + c] * 1840 + 2048) >> 12);
            }
        }

    const int cols = qw * 4, rows = qh * 4;
    RawBuffer<int> lines = raw_calloc<int>((i64)cols * 3 * 3, "foveon_interpolate()");
    int *A = lines.get(), *B = A + cols * 3, *Cl = B + cols * 3;
    for (int row = 0; row < rows; row++) {
        if (row % 4 == 0) {
            int a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
            for (int col = cols - 1; col >= 0; col--)
                for (int c = 0; c < 3; c++)
                    A[col * 3 + c] = a[c] =
                        (base[(((i64)row / 4) * qw + col / 4) * 3 + c] * 1485 + a[c] * 6707 + 4096) >> 13;
            for (int col = 0; col < cols; col++)
                for (int c = 0; c < 3; c++) B[col * 3 + c] = b[c] = (A[col * 3 + c] * 1485 + b[c] * 6707 + 4096) >> 13;
        }
        for (int k = 0; k < cols * 3; k++) Cl[k] = row == 0 ? B[k] : (B[k] * 1485 + Cl[k] * 6707 + 4096) >> 13;
        for (int col = 0; col < cols; col++) {
            short* p = fov_pixel(row, col);
            const int* C = Cl + col * 3;
            const i64 sp = 30 + (i64)p[0] + p[1] + p[2], sc = 30 + (i64)C[0] + C[1] + C[2];
            if (sc <= 0) continue;
            const i64 ratio = sp * 65536 / sc;
            int dev[3];
            for (int c = 0; c < 3; c++)
                dev[c] = foveon_apply_curve(d.curve[3 + c], (int)((C[c] * ratio + 32768) >> 16) - p[c]);
            const int shared = (dev[0] + dev[1] + dev[2]) >> 3;
            for (int c = 0; c < 3; c++) {
                const int v = p[c] - shared + dev[c];
                p[c] = (short)(v > 0 ? v : 0);
            }
        }
    }
}

// Cuts the image to the active area; an area that does not lie inside the image leaves it whole.
void crop_to_active_area(const FoveonDevelopment& d)
{
    const i64 top = (i64)d.active[1] - d.keep[1], left = d.active[0], right = d.active[2];
    const i64 new_height = (i64)d.active[3] - 2 - top, new_width = right - left;
    if (top < 0 || left < 0 || new_width < 1 || right > d.width || new_height < 1 || top + new_height > d.height)
        return;
    for (i64 i = 0; i < new_height; i++)
        memmove(raw.work_image + i * new_width, raw.work_image + (top + i) * d.width + left, (size_t)new_width * 8);
    raw.image_width = raw.work_width = (int)new_width;
    raw.image_height = raw.work_height = (int)new_height;
}

}  // namespace

float foveon_trimmed_average(const u16* first, const int range[2], float cfilt)
{
    const short* s = (const short*)first;
    float sum = 0, lo = 0, hi = 0;
    for (int col = range[0]; col <= range[1]; col++) {
        const float v = s[4 * col] + (s[4 * col] - s[4 * (col - 1)]) * cfilt;
        if (col == range[0] || v < lo) lo = v;
        if (col == range[0] || v > hi) hi = v;
        sum += v;
    }
    return (sum - lo - hi) / (range[1] - range[0] - 1);
}

void foveon_interpolate()
{
    if (dev.verbose_log) fprintf(stderr, "Foveon interpolation...\n");
    FoveonDevelopment d;
    d.width = raw.image_width;
    d.height = raw.image_height;
    if (!read_parameters(d) || !read_spatial_gain(d)) return;
    estimate_dark_levels(d);
    correct_pixels(d);
    repair_bad_pixels(d);
    sharpen(d);
    desaturate_highlights(d);
    smooth_locally(d);
    smooth_keeping_brightness(d);
    transform_colours(d);
    restore_chroma(d);
    crop_to_active_area(d);
}

}  // namespace camraw
