// TbImageResample.cpp - CTbImage geometry: the point sampler (nearest, bilinear, bicubic, natural spline),
// the resize built on it, quarter-turn rotation and the two flips, with the cubic kernel and the spline.
//
// [SECTION] Kernel and spline
// [SECTION] Per-method sampling of one pixel (shared by _Sample and Resize)
// [SECTION] _Sample
// [SECTION] Resize: each method over whole rows, with the same arithmetic as _Sample
// [SECTION] Rotation and flips
#include "TbImage.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// [SECTION] Kernel and spline ---------------------------------------------------------------------------------

double CTbImage::CubicKernel(double t)
{
    double u = t < 0 ? -t : t;
    if (u < 1) return 1 - 2 * u * u + u * u * u;
    if (u < 2) return 4 - 8 * u + 5 * u * u - u * u * u;
    return 0;
}

void CTbImage::SplineCoefficients(TbSplineNode* nodes, int n)
{
    if (!nodes || n < 1) return;
    TbSplineNode* p = nodes;
    // work1 holds the right-hand side r, work2 the diagonal of the tridiagonal system for c.
    for (int i = 1; i <= n - 2; ++i) {
        double h0 = p[i].x - p[i - 1].x, h1 = p[i + 1].x - p[i].x;
        double dy0 = p[i].y - p[i - 1].y, dy1 = p[i + 1].y - p[i].y;
        p[i].work1 = 3 * (dy1 / h1 - dy0 / h0);
        p[i].work2 = 2 * (h0 + h1);
    }
    for (int i = 2; i <= n - 2; ++i) {
        double h = p[i].x - p[i - 1].x;
        p[i].work1 -= p[i - 1].work1 * h / p[i - 1].work2;
        p[i].work2 -= h * h / p[i - 1].work2;
    }
    p[0].c = p[n - 1].c = 0;  // natural ends
    for (int i = n - 2; i >= 1; --i) {
        double h = p[i + 1].x - p[i].x;
        p[i].c = (p[i].work1 - h * p[i + 1].c) / p[i].work2;
    }
    for (int i = 0; i <= n - 2; ++i) {
        double h = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y;
        p[i].b = dy / h - h * (2 * p[i].c + p[i + 1].c) * 0.3333333333333333;
        p[i].d = (p[i + 1].c - p[i].c) / (3 * h);
    }
}

double CTbImage::SplineValue(double x, const TbSplineNode* nodes, int segments)
{
    if (!nodes || segments < 1) return 0;
    int k = 1;
    while (k < segments && x > nodes[k].x) ++k;
    const TbSplineNode& s = nodes[k - 1];
    double t = x - s.x;
    return t * ((t * s.d + s.c) * t + s.b) + s.y;
}

namespace {

// [SECTION] Per-method sampling of one pixel ------------------------------------------------------------------

inline int ClampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// x truncated toward zero and kept inside 0..last (callers pass 0 <= x < size; this only guards the rest).
inline int TruncIndex(double x, int last)
{
    if (!(x > 0)) return 0;
    if (x >= last) return last;
    return (int)x;
}

// What the sampler needs of one axis at one position, for each method. Resize computes these once per
// target column and once per target row; _Sample computes them for its one point.
struct AxisNearest
{
    int i;
    AxisNearest(double x, int size) : i(TruncIndex(x + 0.5, size - 1)) {}
};

struct AxisBilinear
{
    int i0, i1, w;  // the two pixels and the 8-bit weight of the second
    AxisBilinear(double x, int size)
    {
        i0 = TruncIndex(x, size - 1);
        double f = x - i0;
        if (!(f > 0) || f >= 1)  // outside the caller's range: no weight rather than an impossible one
            f = 0;
        i1 = i0 < size - 1 ? i0 + 1 : i0;
        w = (int)(f * 256);
    }
};

struct AxisBicubic
{
    int i[4];
    double w[4];
    AxisBicubic(double x, int size)
    {
        int x0 = TruncIndex(x, size - 1);
        double f = x - x0;
        if (!(f > 0) || f >= 1) f = 0;
        int o0 = -1, o2 = 1, o3 = 2;
        if (x0 - 1 < 0) o0 = 0;
        if (x0 + 1 > size - 1) o2 = 0;
        if (x0 + 2 > size - 1) o3 = o2 == 1 ? 1 : 0;
        i[0] = x0 + o0;
        i[1] = x0;
        i[2] = x0 + o2;
        i[3] = x0 + o3;
        w[0] = CTbImage::CubicKernel(f + 1);
        w[1] = CTbImage::CubicKernel(f);
        w[2] = CTbImage::CubicKernel(1 - f);
        w[3] = CTbImage::CubicKernel(2 - f);
    }
};

struct AxisSpline
{
    int i[4];
    int segment;  // the spline segment the position falls in (0..2)
    double t;     // the position inside that segment
    AxisSpline(double x, int size)
    {
        int x0 = TruncIndex(x, size - 1);
        i[0] = std::max(x0 - 1, 0);
        i[1] = x0;
        i[2] = std::min(x0 + 1, size - 1);
        i[3] = std::min(x0 + 2, size - 1);
        double pos = x - i[0];
        if (!(pos > 0)) pos = 0;
        segment = pos <= 1 ? 0 : (pos <= 2 ? 1 : 2);
        t = pos - segment;
    }
};

// The natural cubic spline through (0, s0), (1, s1), (2, s2), (3, s3), evaluated in one segment. The same
// operations as CTbImage::SplineCoefficients and SplineValue for these nodes, in the same order, with the
// multiplications and divisions by the node spacing 1 left out (they are exact), so the results agree bit for
// bit; only the coefficients of the one segment needed are formed.
inline double Spline4(const double s[4], int segment, double t)
{
    double dy0 = s[1] - s[0], dy1 = s[2] - s[1], dy2 = s[3] - s[2];
    double r1 = 3 * (dy1 - dy0);
    double r2 = 3 * (dy2 - dy1) - r1 / 4;
    double c2 = r2 / 3.75;  // diagonal 4 - 1/4 after elimination
    double c1 = (r1 - c2) / 4;
    double c[4] = {0, c1, c2, 0};
    double dy = segment == 0 ? dy0 : (segment == 1 ? dy1 : dy2);
    double b = dy - (2 * c[segment] + c[segment + 1]) * 0.3333333333333333;
    double d = (c[segment + 1] - c[segment]) / 3;
    return t * ((t * d + c[segment]) * t + b) + s[segment];
}

// A spline value as the sampler stores it: truncated toward zero, then held to 0..255.
inline int SplineByte(double v)
{
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return (int)v;
}

inline int Channel(DWORD v, int c)
{
    return (int)((v >> (c * 8)) & 0xFF);
}

// All four channels in 16-bit lanes: no product or sum exceeds 255 x 256, so nothing overflows.
inline DWORD SampleBilinear(const DWORD* row0, const DWORD* row1, const AxisBilinear& ax, int wy)
{
    DWORD p00 = row0[ax.i0], p10 = row0[ax.i1], p01 = row1[ax.i0], p11 = row1[ax.i1];
    int wx = ax.w;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128((int)p00), _mm_cvtsi32_si128((int)p10)), zero);
    __m128i bottom =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128((int)p01), _mm_cvtsi32_si128((int)p11)), zero);
    __m128i wxv = _mm_unpacklo_epi64(_mm_set1_epi16((short)(256 - wx)), _mm_set1_epi16((short)wx));
    __m128i t = _mm_mullo_epi16(top, wxv), b = _mm_mullo_epi16(bottom, wxv);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_si128(t, 8)), 8);  // low four lanes: the top row's values
    b = _mm_srli_epi16(_mm_add_epi16(b, _mm_srli_si128(b, 8)), 8);
    __m128i wyv = _mm_unpacklo_epi64(_mm_set1_epi16((short)(256 - wy)), _mm_set1_epi16((short)wy));
    __m128i v = _mm_mullo_epi16(_mm_unpacklo_epi64(t, b), wyv);
    v = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
    return (DWORD)_mm_cvtsi128_si32(_mm_packus_epi16(v, v));
#else
    DWORD out = 0;
    for (int c = 0; c < 4; ++c) {
        int top = (Channel(p00, c) * (256 - wx) + Channel(p10, c) * wx) >> 8;
        int bottom = (Channel(p01, c) * (256 - wx) + Channel(p11, c) * wx) >> 8;
        out |= (DWORD)((top * (256 - wy) + bottom * wy) >> 8) << (c * 8);
    }
    return out;
#endif
}

// Column sums of the bicubic sampler: for one source column, each channel's sum over the four rows of
// pixel x row weight, in row order.
struct ColumnSum
{
    double ch[4];
};

#ifdef __SSE2__
// The four channels of a pixel as doubles: (blue, green) and (red, alpha).
inline void PixelToDoubles(DWORD p, __m128d& lo, __m128d& hi)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int)p), zero), zero);
    lo = _mm_cvtepi32_pd(v);
    hi = _mm_cvtepi32_pd(_mm_srli_si128(v, 8));
}
#endif

inline void BicubicColumn(ColumnSum& sum, const DWORD* const rows[4], int col, const double wy[4])
{
#ifdef __SSE2__
    // Two channels per register; each lane does the scalar sum in the same order.
    __m128d lo = _mm_setzero_pd(), hi = _mm_setzero_pd();
    for (int j = 0; j < 4; ++j) {
        __m128d plo, phi, w = _mm_set1_pd(wy[j]);
        PixelToDoubles(rows[j][col], plo, phi);
        lo = _mm_add_pd(lo, _mm_mul_pd(plo, w));
        hi = _mm_add_pd(hi, _mm_mul_pd(phi, w));
    }
    _mm_storeu_pd(sum.ch, lo);
    _mm_storeu_pd(sum.ch + 2, hi);
#else
    for (int c = 0; c < 4; ++c) {
        double s = 0;
        for (int j = 0; j < 4; ++j) s += Channel(rows[j][col], c) * wy[j];
        sum.ch[c] = s;
    }
#endif
}

// The weighted columns summed from the fourth back to the first, held to 0..255 and truncated.
inline DWORD BicubicCombine(const ColumnSum* cols[4], const double wx[4])
{
#ifdef __SSE2__
    __m128d lo = _mm_setzero_pd(), hi = _mm_setzero_pd();
    for (int i = 3; i >= 0; --i) {
        __m128d w = _mm_set1_pd(wx[i]);
        lo = _mm_add_pd(lo, _mm_mul_pd(_mm_loadu_pd(cols[i]->ch), w));
        hi = _mm_add_pd(hi, _mm_mul_pd(_mm_loadu_pd(cols[i]->ch + 2), w));
    }
    const __m128d zero = _mm_setzero_pd(), top = _mm_set1_pd(255);
    lo = _mm_min_pd(_mm_max_pd(lo, zero), top);
    hi = _mm_min_pd(_mm_max_pd(hi, zero), top);
    __m128i v = _mm_unpacklo_epi64(_mm_cvttpd_epi32(lo), _mm_cvttpd_epi32(hi));
    v = _mm_packs_epi32(v, v);
    return (DWORD)_mm_cvtsi128_si32(_mm_packus_epi16(v, v));
#else
    DWORD out = 0;
    for (int c = 0; c < 4; ++c) {
        double v = 0;
        for (int i = 3; i >= 0; --i) v += cols[i]->ch[c] * wx[i];
        int b = v < 0 ? 0 : (v > 255 ? 255 : (int)v);
        out |= (DWORD)b << (c * 8);
    }
    return out;
#endif
}

#ifdef __SSE2__
// Spline4 for two channels at once: each lane does exactly the scalar operations, in the same order.
inline __m128d Spline4Pair(const __m128d s[4], int segment, double t)
{
    const __m128d three = _mm_set1_pd(3), four = _mm_set1_pd(4);
    __m128d dy0 = _mm_sub_pd(s[1], s[0]), dy1 = _mm_sub_pd(s[2], s[1]), dy2 = _mm_sub_pd(s[3], s[2]);
    __m128d r1 = _mm_mul_pd(three, _mm_sub_pd(dy1, dy0));
    __m128d r2 = _mm_sub_pd(_mm_mul_pd(three, _mm_sub_pd(dy2, dy1)), _mm_div_pd(r1, four));
    __m128d c2 = _mm_div_pd(r2, _mm_set1_pd(3.75));
    __m128d c1 = _mm_div_pd(_mm_sub_pd(r1, c2), four);
    const __m128d zero = _mm_setzero_pd();
    __m128d c[4] = {zero, c1, c2, zero};
    __m128d dy = segment == 0 ? dy0 : (segment == 1 ? dy1 : dy2);
    __m128d twoC = _mm_mul_pd(_mm_set1_pd(2), c[segment]);
    __m128d b = _mm_sub_pd(dy, _mm_mul_pd(_mm_add_pd(twoC, c[segment + 1]), _mm_set1_pd(0.3333333333333333)));
    __m128d d = _mm_div_pd(_mm_sub_pd(c[segment + 1], c[segment]), three);
    __m128d tv = _mm_set1_pd(t);
    __m128d v = _mm_add_pd(_mm_mul_pd(_mm_add_pd(_mm_mul_pd(tv, d), c[segment]), tv), b);
    return _mm_add_pd(_mm_mul_pd(tv, v), s[segment]);
}
#endif

// One row's spline pass for one target column: the four channels of four pixels of a source row, each
// truncated toward zero and held to 0..255.
inline DWORD SplineAcross(const DWORD* row, const AxisSpline& ax)
{
    DWORD p[4] = {row[ax.i[0]], row[ax.i[1]], row[ax.i[2]], row[ax.i[3]]};
#ifdef __SSE2__
    __m128d lo[4], hi[4];
    for (int k = 0; k < 4; ++k) PixelToDoubles(p[k], lo[k], hi[k]);
    const __m128d zero = _mm_setzero_pd(), top = _mm_set1_pd(255);
    // max with 0 turns negatives to 0 (their truncation would too); min with 255 caps; then truncate.
    __m128d vlo = _mm_min_pd(_mm_max_pd(Spline4Pair(lo, ax.segment, ax.t), zero), top);
    __m128d vhi = _mm_min_pd(_mm_max_pd(Spline4Pair(hi, ax.segment, ax.t), zero), top);
    __m128i v = _mm_unpacklo_epi64(_mm_cvttpd_epi32(vlo), _mm_cvttpd_epi32(vhi));
    v = _mm_packs_epi32(v, v);
    return (DWORD)_mm_cvtsi128_si32(_mm_packus_epi16(v, v));
#else
    DWORD out = 0;
    for (int c = 0; c < 4; ++c) {
        double s[4] = {(double)Channel(p[0], c), (double)Channel(p[1], c), (double)Channel(p[2], c),
                       (double)Channel(p[3], c)};
        out |= (DWORD)SplineByte(Spline4(s, ax.segment, ax.t)) << (c * 8);
    }
    return out;
#endif
}

}  // namespace

// [SECTION] _Sample -------------------------------------------------------------------------------------------

DWORD CTbImage::_Sample(double x, double y, int method) const
{
    if (IsEmpty()) return 0;
    switch (method) {
    case TB_RESAMPLE_BILINEAR: {
        AxisBilinear ax(x, m_nWidth), ay(y, m_nHeight);
        return SampleBilinear(_Row(ay.i0), _Row(ay.i1), ax, ay.w);
    }
    case TB_RESAMPLE_BICUBIC: {
        AxisBicubic ax(x, m_nWidth), ay(y, m_nHeight);
        const DWORD* rows[4] = {_Row(ay.i[0]), _Row(ay.i[1]), _Row(ay.i[2]), _Row(ay.i[3])};
        ColumnSum sums[4];
        const ColumnSum* cols[4];
        for (int i = 0; i < 4; ++i) {
            BicubicColumn(sums[i], rows, ax.i[i], ay.w);
            cols[i] = &sums[i];
        }
        return BicubicCombine(cols, ax.w);
    }
    case TB_RESAMPLE_SPLINE: {
        AxisSpline ax(x, m_nWidth), ay(y, m_nHeight);
        DWORD across[4];
        for (int j = 0; j < 4; ++j) across[j] = SplineAcross(_Row(ay.i[j]), ax);
        AxisSpline down = ay;
        down.i[0] = 0, down.i[1] = 1, down.i[2] = 2, down.i[3] = 3;
        return SplineAcross(across, down);
    }
    default: {
        AxisNearest ax(x, m_nWidth), ay(y, m_nHeight);
        return _Row(ay.i)[ax.i];
    }
    }
}

// [SECTION] Resize --------------------------------------------------------------------------------------------
// Each method runs over whole target rows with the axis data computed once per target column and once per
// target row. The arithmetic per pixel is exactly _Sample's; what is shared between neighbouring pixels
// (bicubic column sums of a target row, the spline's pass across a source row) is computed once.

namespace {

// A target of n pixels along an axis of a source of size pixels: position i samples at i x scale.
template <class Axis> std::vector<Axis> AxisPlan(int n, int size)
{
    double scale = n == 1 ? 0.0 : (double)(size - 1) / (double)(n - 1);
    std::vector<Axis> plan;
    plan.reserve((size_t)n);
    for (int i = 0; i < n; ++i) plan.emplace_back(i * scale, size);
    return plan;
}

struct ResizeJob
{
    const DWORD* src;
    int srcW, srcH;
    DWORD* dst;
    int dstW, dstH;
    const DWORD* SrcRow(int y) const { return src + (size_t)(srcH - 1 - y) * (size_t)srcW; }
    DWORD* DstRow(int y) const { return dst + (size_t)(dstH - 1 - y) * (size_t)dstW; }
};

void ResizeNearest(const ResizeJob& job)
{
    std::vector<AxisNearest> xs = AxisPlan<AxisNearest>(job.dstW, job.srcW);
    std::vector<AxisNearest> ys = AxisPlan<AxisNearest>(job.dstH, job.srcH);
    for (int j = 0; j < job.dstH; ++j) {
        const DWORD* row = job.SrcRow(ys[(size_t)j].i);
        DWORD* out = job.DstRow(j);
        for (int i = 0; i < job.dstW; ++i) out[i] = row[xs[(size_t)i].i];
    }
}

void ResizeBilinear(const ResizeJob& job)
{
    std::vector<AxisBilinear> xs = AxisPlan<AxisBilinear>(job.dstW, job.srcW);
    std::vector<AxisBilinear> ys = AxisPlan<AxisBilinear>(job.dstH, job.srcH);
    for (int j = 0; j < job.dstH; ++j) {
        const AxisBilinear& ay = ys[(size_t)j];
        const DWORD *row0 = job.SrcRow(ay.i0), *row1 = job.SrcRow(ay.i1);
        DWORD* out = job.DstRow(j);
        for (int i = 0; i < job.dstW; ++i) out[i] = SampleBilinear(row0, row1, xs[(size_t)i], ay.w);
    }
}

void ResizeBicubic(const ResizeJob& job)
{
    std::vector<AxisBicubic> xs = AxisPlan<AxisBicubic>(job.dstW, job.srcW);
    std::vector<AxisBicubic> ys = AxisPlan<AxisBicubic>(job.dstH, job.srcH);
    // The source columns any target column reads, each given a slot in the row of column sums.
    std::vector<int> slot((size_t)job.srcW, -1);
    std::vector<int> used;
    for (const AxisBicubic& ax : xs)
        for (int k = 0; k < 4; ++k)
            if (slot[(size_t)ax.i[k]] < 0) {
                slot[(size_t)ax.i[k]] = (int)used.size();
                used.push_back(ax.i[k]);
            }
    std::vector<ColumnSum> sums(used.size());
    std::vector<int> taps((size_t)job.dstW * 4);  // slots of each target column's four source columns
    for (size_t i = 0; i < xs.size(); ++i)
        for (int k = 0; k < 4; ++k) taps[i * 4 + k] = slot[(size_t)xs[i].i[k]];

    for (int j = 0; j < job.dstH; ++j) {
        const AxisBicubic& ay = ys[(size_t)j];
        const DWORD* rows[4] = {job.SrcRow(ay.i[0]), job.SrcRow(ay.i[1]), job.SrcRow(ay.i[2]), job.SrcRow(ay.i[3])};
        for (size_t k = 0; k < used.size(); ++k) BicubicColumn(sums[k], rows, used[k], ay.w);
        DWORD* out = job.DstRow(j);
        for (int i = 0; i < job.dstW; ++i) {
            const int* t = &taps[(size_t)i * 4];
            const ColumnSum* cols[4] = {&sums[(size_t)t[0]], &sums[(size_t)t[1]], &sums[(size_t)t[2]],
                                        &sums[(size_t)t[3]]};
            out[i] = BicubicCombine(cols, xs[(size_t)i].w);
        }
    }
}

void ResizeSpline(const ResizeJob& job)
{
    std::vector<AxisSpline> xs = AxisPlan<AxisSpline>(job.dstW, job.srcW);
    std::vector<AxisSpline> ys = AxisPlan<AxisSpline>(job.dstH, job.srcH);
    // The pass across a source row gives the same values for every target row that reads it: keep the last
    // four such rows (a target row reads at most four, and the rows read only move down).
    const int kSlots = 4;
    std::vector<DWORD> across((size_t)kSlots * (size_t)job.dstW);
    int slotRow[kSlots] = {-1, -1, -1, -1};
    for (int j = 0; j < job.dstH; ++j) {
        const AxisSpline& ay = ys[(size_t)j];
        const DWORD* lines[4];
        for (int k = 0; k < 4; ++k) {
            int row = ay.i[k], found = -1;
            for (int s = 0; s < kSlots; ++s)
                if (slotRow[s] == row) found = s;
            if (found < 0) {
                // A slot whose row this target row does not read (there is always one).
                for (int s = 0; s < kSlots && found < 0; ++s)
                    if (std::find(ay.i, ay.i + 4, slotRow[s]) == ay.i + 4) found = s;
                DWORD* out = &across[(size_t)found * (size_t)job.dstW];
                const DWORD* src = job.SrcRow(row);
                for (int i = 0; i < job.dstW; ++i) out[i] = SplineAcross(src, xs[(size_t)i]);
                slotRow[found] = row;
            }
            lines[k] = &across[(size_t)found * (size_t)job.dstW];
        }
        AxisSpline down = ay;
        for (int k = 0; k < 4; ++k) down.i[k] = k;
        DWORD* out = job.DstRow(j);
        for (int i = 0; i < job.dstW; ++i) {
            DWORD column[4] = {lines[0][i], lines[1][i], lines[2][i], lines[3][i]};
            out[i] = SplineAcross(column, down);
        }
    }
}

}  // namespace

BOOL CTbImage::Resize(int width, int height, int method)
{
    if (IsEmpty()) return FALSE;
    DWORD* bits;
    HBITMAP bitmap;
    if (!_Allocate(width, height, m_dDpi, m_bDIB, bits, bitmap)) return FALSE;
    ResizeJob job{m_pBits, m_nWidth, m_nHeight, bits, width, height};
    try {
        switch (method) {
        case TB_RESAMPLE_BILINEAR: ResizeBilinear(job); break;
        case TB_RESAMPLE_BICUBIC: ResizeBicubic(job); break;
        case TB_RESAMPLE_SPLINE: ResizeSpline(job); break;
        default: ResizeNearest(job); break;
        }
    } catch (const std::bad_alloc&) {  // the working arrays
        _Release(bits, bitmap);
        return FALSE;
    }
    _Install(width, height, bits, bitmap);
    return TRUE;
}

// [SECTION] Rotation and flips --------------------------------------------------------------------------------

BOOL CTbImage::Rotate(int angle)
{
    if (IsEmpty() || angle % 90 != 0) return FALSE;
    int quarter = (angle / 90) % 4;
    if (quarter < 0) quarter += 4;
    if (quarter == 0) {
        _ResetClip();
        return TRUE;
    }
    size_t w = (size_t)m_nWidth, h = (size_t)m_nHeight;
    if (quarter == 2) {  // a half turn reverses the pixel order in place
        std::reverse(m_pBits, m_pBits + w * h);
        _ResetClip();
        return TRUE;
    }
    DWORD* bits;
    HBITMAP bitmap;
    if (!_Allocate(m_nHeight, m_nWidth, m_dDpi, m_bDIB, bits, bitmap)) return FALSE;
    // In storage order (rows bottom-up), source pixel (column c, stored row r) goes to stored row
    // w - 1 - c, column r, for a clockwise turn, and to stored row c, column h - 1 - r, counter-clockwise.
    // Tiles keep both buffers in cache.
    const size_t kTile = 64;
    const DWORD* src = m_pBits;
    for (size_t r0 = 0; r0 < h; r0 += kTile) {
        size_t r1 = std::min(r0 + kTile, h);
        for (size_t c0 = 0; c0 < w; c0 += kTile) {
            size_t c1 = std::min(c0 + kTile, w);
            for (size_t c = c0; c < c1; ++c) {
                DWORD* out = quarter == 1 ? bits + (w - 1 - c) * h : bits + c * h + (h - 1);
                if (quarter == 1) {
                    for (size_t r = r0; r < r1; ++r) out[r] = src[r * w + c];
                } else {
                    for (size_t r = r0; r < r1; ++r) *(out - r) = src[r * w + c];
                }
            }
        }
    }
    _Install(m_nHeight, m_nWidth, bits, bitmap);
    return TRUE;
}

void CTbImage::FlipHorizontal()
{
    if (IsEmpty()) return;
    for (int y = 0; y < m_nHeight; ++y) {
        DWORD* row = _Row(y);
        std::reverse(row, row + m_nWidth);
    }
    _ResetClip();
}

void CTbImage::FlipVertical()
{
    if (IsEmpty()) return;
    for (int y = 0; y < m_nHeight / 2; ++y) std::swap_ranges(_Row(y), _Row(y) + m_nWidth, _Row(m_nHeight - 1 - y));
    _ResetClip();
}
