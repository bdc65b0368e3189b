// TbImageBlend.cpp - CTbImage compositing: the blend rule of each blend mode, single pixels, fills, frames,
// lines, 1:1 and scaled composition of one image onto another (colour key, opacity, grey, outside colour),
// and flattening over a solid colour. Every write stays inside the destination's clip rectangle.
#include "TbImage.h"
#include "TbBlendTables.h"
#include <new>
#include <type_traits>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Moves channel d toward s by k/255 of the way, with the shared rounded products.
inline DWORD MoveToward(DWORD d, DWORD s, DWORD k)
{
    return s > d ? d + BlendTable.t[s - d][k] : d - BlendTable.t[d - s][k];
}

// Mode 1: the result is opaque; a value of alpha 0 only makes the destination opaque.
inline DWORD BlendOntoOpaque(DWORD d, DWORD s)
{
    DWORD a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d | 0xFF000000;
    DWORD b = MoveToward(d & 0xFF, s & 0xFF, a);
    DWORD g = MoveToward((d >> 8) & 0xFF, (s >> 8) & 0xFF, a);
    DWORD r = MoveToward((d >> 16) & 0xFF, (s >> 16) & 0xFF, a);
    return 0xFF000000 | (r << 16) | (g << 8) | b;
}

// Mode 2: "over" a destination with its own alpha, colours not premultiplied.
inline DWORD BlendComposite(DWORD d, DWORD s)
{
    int a = (int)(s >> 24), da = (int)(d >> 24);
    if (a == 255 || da == 0) return s;
    if (a == 0) return d;
    if (da == 255) return BlendOntoOpaque(d, s);
    int A = a + da - BlendTable.t[da][a];
    DWORD out = (DWORD)A << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        int dc = (int)((d >> shift) & 0xFF), sc = (int)((s >> shift) & 0xFF);
        out |= (DWORD)(dc + (sc - dc) * a / A) << shift;  // integer division truncating toward zero
    }
    return out;
}

// The blend rule of one mode as a type, so that the per-pixel loops are compiled once per mode.
struct StoreRule
{
    static DWORD Write(DWORD, DWORD s) { return s; }
};
struct OpaqueRule
{
    static DWORD Write(DWORD d, DWORD s) { return BlendOntoOpaque(d, s); }
};
struct CompositeRule
{
    static DWORD Write(DWORD d, DWORD s) { return BlendComposite(d, s); }
};

inline DWORD BlendRule(int mode, DWORD d, DWORD s)
{
    switch (mode) {
    case TB_BLEND_OPAQUE: return BlendOntoOpaque(d, s);
    case TB_BLEND_COMPOSITE: return BlendComposite(d, s);
    default: return s;
    }
}

// The rows of an image as the loops walk them: y from the top, each row left to right in memory.
struct PixelRows
{
    DWORD* bits;
    long long width, height;
    explicit PixelRows(const CTbImage& img)
        : bits((DWORD*)img.GetBits()), width(img.GetWidth()), height(img.GetHeight())
    {
    }
    DWORD* Row(long long y) const { return bits + (height - 1 - y) * width; }
};

// How source pixels are prepared before they are written: colour key, opacity, grey.
struct SourcePrep
{
    bool key, opacity, grey;
    DWORD keyLow, keyHigh;
    DWORD keyOpacity, opacityPercent;

    SourcePrep(const stuTbColorKey& k, BYTE percent, BOOL toGrey)
        : key(k.opacity < 100), opacity(percent < 100), grey(toGrey != 0), keyLow(k.low), keyHigh(k.high),
          keyOpacity(k.opacity), opacityPercent(percent)
    {
    }

    bool IsPlain() const { return !key && !opacity && !grey; }

    static bool InRange(DWORD v, DWORD lo, DWORD hi)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            DWORD b = (v >> shift) & 0xFF;
            if (b < ((lo >> shift) & 0xFF) || b > ((hi >> shift) & 0xFF)) return false;
        }
        return true;
    }

    // False when the pixel is keyed out and nothing is to be written.
    bool Apply(DWORD& v) const
    {
        DWORD a = v >> 24;
        if (key && InRange(v, keyLow, keyHigh)) {
            if (keyOpacity == 0) return false;
            a = (a * keyOpacity + 50) / 100;
        }
        if (opacity) a = (opacityPercent * a + 50) / 100;
        v = (v & 0x00FFFFFF) | (a << 24);
        if (grey) {
            DWORD g = LumaGrey((BYTE)(v >> 16), (BYTE)(v >> 8), (BYTE)v);
            v = (v & 0xFF000000) | (g << 16) | (g << 8) | g;
        }
        return true;
    }
};

inline long long Max(long long a, long long b)
{
    return a > b ? a : b;
}
inline long long Min(long long a, long long b)
{
    return a < b ? a : b;
}

// A rectangle cut to a clip rectangle, in 64 bits so that no sum of caller values overflows.
struct Span
{
    long long x0, y0, x1, y1;
    Span(long long x, long long y, long long w, long long h, const RECT& clip)
        : x0(Max(x, clip.left)), y0(Max(y, clip.top)), x1(Min(x + w, clip.right)), y1(Min(y + h, clip.bottom))
    {
    }
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
};

// Mode 1 over a whole run of pixels, with the source's opacity (100: none). Every channel moves toward the
// source by T[|s - d|][a]; because T[x][255] = x and T[x][0] = 0, the opaque and transparent cases need no
// branch. T is computed as (p + 128 + ((p + 128) >> 8)) >> 8 with p = x * a, which equals the table for every
// x and a; an opacity's (percent x a + 50) / 100 is (n x 10486) >> 20, exact for n <= 25550.
void BlendRunOntoOpaque(DWORD* d, const DWORD* s, size_t n, DWORD opacity)
{
    size_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128), k50 = _mm_set1_epi16(50);
    const __m128i kDiv100 = _mm_set1_epi16((short)10486), kOpacity = _mm_set1_epi16((short)opacity);
    const __m128i kAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const bool scale = opacity < 100;
    for (; i + 2 <= n; i += 2) {
        __m128i sv = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)(s + i)), zero);  // 2 pixels, 16-bit lanes
        __m128i dv = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)(d + i)), zero);
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xFF), 0xFF);  // each pixel's alpha, 4 times
        if (scale) a = _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a, kOpacity), k50), kDiv100), 4);
        __m128i down = _mm_cmpgt_epi16(dv, sv);
        __m128i diff = _mm_sub_epi16(_mm_max_epi16(sv, dv), _mm_min_epi16(sv, dv));
        __m128i p = _mm_add_epi16(_mm_mullo_epi16(diff, a), k128);
        __m128i t = _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_epi16(p, 8)), 8);
        __m128i r = _mm_add_epi16(dv, _mm_sub_epi16(_mm_xor_si128(t, down), down));  // d + t, or d - t going down
        r = _mm_or_si128(r, kAlpha);
        _mm_storel_epi64((__m128i*)(d + i), _mm_packus_epi16(r, r));
    }
#endif
    for (; i < n; ++i) {
        DWORD v = s[i];
        if (opacity < 100) v = (v & 0x00FFFFFF) | (((v >> 24) * opacity + 50) / 100) << 24;
        d[i] = BlendOntoOpaque(d[i], v);
    }
}

template <class Rule> void FillRows(const PixelRows& rows, const Span& r, DWORD colour)
{
    for (long long y = r.y0; y < r.y1; ++y) {
        DWORD* p = rows.Row(y) + r.x0;
        for (long long n = r.x1 - r.x0; n > 0; --n, ++p) *p = Rule::Write(*p, colour);
    }
}

struct BlendArgs
{
    PixelRows dst, src;
    const Span &d, &s;
    long long offX, offY;  // source point = destination point + offset
    DWORD outside;
    const SourcePrep& prep;
};

template <class Rule> void BlendRows(const BlendArgs& a)
{
    const Span &d = a.d, &s = a.s;
    // Each destination row splits into the columns left of the readable source, over it, and right of it.
    long long in0 = Min(Max(d.x0, s.x0 - a.offX), d.x1), in1 = Max(Min(d.x1, s.x1 - a.offX), in0);
    bool plain = a.prep.IsPlain();
    bool runOntoOpaque = std::is_same<Rule, OpaqueRule>::value && !a.prep.key && !a.prep.grey;
    for (long long Y = d.y0; Y < d.y1; ++Y) {
        DWORD* p = a.dst.Row(Y);
        long long v = Y + a.offY;
        if (v < s.y0 || v >= s.y1) {
            for (long long X = d.x0; X < d.x1; ++X) p[X] = Rule::Write(p[X], a.outside);
            continue;
        }
        for (long long X = d.x0; X < in0; ++X) p[X] = Rule::Write(p[X], a.outside);
        const DWORD* q = a.src.Row(v) + a.offX;
        if (runOntoOpaque) {
            BlendRunOntoOpaque(p + in0, q + in0, (size_t)(in1 - in0), a.prep.opacity ? a.prep.opacityPercent : 100);
        } else if (plain) {
            for (long long X = in0; X < in1; ++X) p[X] = Rule::Write(p[X], q[X]);
        } else {
            for (long long X = in0; X < in1; ++X) {
                DWORD value = q[X];
                if (a.prep.Apply(value)) p[X] = Rule::Write(p[X], value);
            }
        }
        for (long long X = in1; X < d.x1; ++X) p[X] = Rule::Write(p[X], a.outside);
    }
}

struct StretchArgs
{
    PixelRows dst;
    const CTbImage* src;
    const Span &d, &s;
    int dstY, srcY, method;
    float scaleY;
    const std::vector<float>& us;              // source column of each destination column
    const std::vector<unsigned char>& inside;  // whether that column is readable
    DWORD outside;
    const SourcePrep& prep;
};

template <class Rule> void StretchRows(const StretchArgs& a)
{
    for (long long Y = a.d.y0; Y < a.d.y1; ++Y) {
        DWORD* p = a.dst.Row(Y) + a.d.x0;
        float v = (float)(Y - a.dstY) * a.scaleY + (float)a.srcY;
        bool rowInside = v >= (float)a.s.y0 && v < (float)a.s.y1;
        for (size_t i = 0; i < a.us.size(); ++i) {
            if (!rowInside || !a.inside[i]) {
                p[i] = Rule::Write(p[i], a.outside);
                continue;
            }
            DWORD value = a.src->_Sample(a.us[i], v, a.method);
            if (a.prep.Apply(value)) p[i] = Rule::Write(p[i], value);
        }
    }
}

}  // namespace

// [Single pixels, fills, frames, lines]

BOOL CTbImage::SetPixel(int x, int y, DWORD colour)
{
    if (IsEmpty() || x < m_rcClip.left || x >= m_rcClip.right || y < m_rcClip.top || y >= m_rcClip.bottom) return FALSE;
    DWORD& d = _Row(y)[x];
    d = BlendRule(m_nBlendMode, d, colour);
    return TRUE;
}

namespace {

// The fill rule over a rectangle already cut to the image's clip rectangle.
void FillSpan(CTbImage& img, const Span& r, DWORD colour)
{
    if (r.IsEmpty()) return;
    DWORD a = colour >> 24;
    int mode = img.GetBlendMode();
    if (a == 255) mode = TB_BLEND_STORE;                 // an opaque colour is stored in every mode
    else if (a == 0 && mode == TB_BLEND_OPAQUE) return;  // fills leave the pixels as they are, unlike SetPixel
    PixelRows rows(img);
    switch (mode) {
    case TB_BLEND_OPAQUE: FillRows<OpaqueRule>(rows, r, colour); break;
    case TB_BLEND_COMPOSITE: FillRows<CompositeRule>(rows, r, colour); break;
    default: FillRows<StoreRule>(rows, r, colour); break;
    }
}

}  // namespace

void CTbImage::FillRect(int x, int y, int w, int h, DWORD colour)
{
    if (!IsEmpty()) FillSpan(*this, Span(x, y, w, h, m_rcClip), colour);
}

void CTbImage::FillRect(const RECT& rect, DWORD colour)
{
    // Width and height in 64 bits: a rectangle from far left to far right has no 32-bit width.
    if (!IsEmpty())
        FillSpan(
            *this,
            Span(rect.left, rect.top, (long long)rect.right - rect.left, (long long)rect.bottom - rect.top, m_rcClip),
            colour);
}

void CTbImage::FillRect(const RECT* rect, DWORD colour)
{
    if (rect) FillRect(*rect, colour);
}

void CTbImage::DrawFrame(int x, int y, int w, int h, DWORD outline, DWORD fill)
{
    if (IsEmpty()) return;
    // Writes every pixel of a rectangle once by the blend rule (no fill-rule exceptions).
    auto blendRect = [this](long long rx, long long ry, long long rw, long long rh, DWORD colour) {
        Span r(rx, ry, rw, rh, m_rcClip);
        if (r.IsEmpty()) return;
        for (long long yy = r.y0; yy < r.y1; ++yy) {
            DWORD* p = _Row((int)yy) + r.x0;
            for (long long n = r.x1 - r.x0; n > 0; --n, ++p) *p = BlendRule(m_nBlendMode, *p, colour);
        }
    };
    if (outline == fill) {
        if (outline >> 24) blendRect(x, y, w, h, outline);
        return;
    }
    if (fill >> 24) blendRect((long long)x + 1, (long long)y + 1, (long long)w - 2, (long long)h - 2, fill);
    if (!(outline >> 24)) return;
    // The outline pixel by pixel: rows first, then columns, so the corners are written twice. Only the
    // stretch inside the clip rectangle can be written, so the loops are limited to it.
    long long right = (long long)x + w - 1, bottom = (long long)y + h - 1;
    long long cx0 = Max(x, m_rcClip.left), cx1 = Min((long long)x + w, m_rcClip.right);
    for (long long cx = cx0; cx < cx1; ++cx) {
        SetPixel((int)cx, y, outline);
        if (bottom >= m_rcClip.top && bottom < m_rcClip.bottom) SetPixel((int)cx, (int)bottom, outline);
    }
    long long cy0 = Max(y, m_rcClip.top), cy1 = Min((long long)y + h, m_rcClip.bottom);
    for (long long cy = cy0; cy < cy1; ++cy) {
        SetPixel(x, (int)cy, outline);
        if (right >= m_rcClip.left && right < m_rcClip.right) SetPixel((int)right, (int)cy, outline);
    }
}

void CTbImage::DrawLine(int x1, int y1, int x2, int y2, DWORD colour)
{
    if (IsEmpty()) return;
    // Bresenham, both end points included; 64-bit so that no difference of caller values overflows.
    long long x = x1, y = y1;
    long long dx = x2 > x1 ? (long long)x2 - x1 : (long long)x1 - x2;
    long long dy = y2 > y1 ? (long long)y2 - y1 : (long long)y1 - y2;
    int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
    auto plot = [this, colour](long long px, long long py) {
        if (px >= m_rcClip.left && px < m_rcClip.right && py >= m_rcClip.top && py < m_rcClip.bottom)
            SetPixel((int)px, (int)py, colour);
    };
    if (dx < dy) {
        long long e = -dy;
        while (y != y2) {
            e += 2 * dx;
            plot(x, y);
            if (e >= 0) {
                x += sx;
                e -= 2 * dy;
            }
            y += sy;
        }
    } else {
        long long e = -dx;
        while (x != x2) {
            e += 2 * dy;
            plot(x, y);
            if (e >= 0) {
                y += sy;
                e -= 2 * dx;
            }
            x += sx;
        }
    }
    plot(x2, y2);
}

// [Composition of images]

void CTbImage::BlendImage(int x, int y, const CTbImage* src, int srcX, int srcY, int w, int h, DWORD outside, BOOL grey)
{
    if (IsEmpty() || !src || src->IsEmpty()) return;
    Span d(x, y, w, h, m_rcClip);
    Span s(srcX, srcY, w, h, src->m_rcClip);
    if (d.IsEmpty() || s.IsEmpty()) return;
    stuTbColorKey key;
    src->GetColorKey(&key);
    SourcePrep prep(key, src->m_nOpacity, grey);

    BlendArgs args{PixelRows(*this), PixelRows(*src), d, s, (long long)srcX - x, (long long)srcY - y, outside, prep};
    switch (m_nBlendMode) {
    case TB_BLEND_OPAQUE: BlendRows<OpaqueRule>(args); break;
    case TB_BLEND_COMPOSITE: BlendRows<CompositeRule>(args); break;
    default: BlendRows<StoreRule>(args); break;
    }
}

void CTbImage::StretchBlendImage(int dstX, int dstY, int dstW, int dstH, const CTbImage* src, int srcX, int srcY,
                                 int srcW, int srcH, int method, DWORD outside, BOOL grey)
{
    if (IsEmpty() || !src || src->IsEmpty()) return;
    Span d(dstX, dstY, dstW, dstH, m_rcClip);
    Span s(srcX, srcY, srcW, srcH, src->m_rcClip);
    if (d.IsEmpty() || s.IsEmpty()) return;
    stuTbColorKey key;
    src->GetColorKey(&key);
    SourcePrep prep(key, src->m_nOpacity, grey);

    // Single precision throughout, from the uncut sizes: the first and last destination columns of the
    // requested rectangle map onto the first and last source columns.
    float scaleX = dstW == 1 ? 0.0f : (float)(srcW - 1) / (float)(dstW - 1);
    float scaleY = dstH == 1 ? 0.0f : (float)(srcH - 1) / (float)(dstH - 1);
    std::vector<float> us;
    std::vector<unsigned char> inside;
    try {
        us.resize((size_t)(d.x1 - d.x0));
        inside.resize(us.size());
    } catch (const std::bad_alloc&) {  // no memory for the column table: nothing is drawn, nothing thrown
        return;
    }
    for (long long X = d.x0; X < d.x1; ++X) {
        float u = (float)(X - dstX) * scaleX + (float)srcX;
        us[(size_t)(X - d.x0)] = u;
        inside[(size_t)(X - d.x0)] = u >= (float)s.x0 && u < (float)s.x1;
    }

    StretchArgs args{PixelRows(*this), src, d, s, dstY, srcY, method, scaleY, us, inside, outside, prep};
    switch (m_nBlendMode) {
    case TB_BLEND_OPAQUE: StretchRows<OpaqueRule>(args); break;
    case TB_BLEND_COMPOSITE: StretchRows<CompositeRule>(args); break;
    default: StretchRows<StoreRule>(args); break;
    }
}

void CTbImage::StretchBlendImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int method, DWORD outside,
                                 BOOL grey)
{
    if (!dst || !srcRect) return;
    StretchBlendImage(dst->left, dst->top, dst->right - dst->left, dst->bottom - dst->top, src, srcRect->left,
                      srcRect->top, srcRect->right - srcRect->left, srcRect->bottom - srcRect->top, method, outside,
                      grey);
}

void CTbImage::FlattenAlpha(DWORD colour)
{
    if (IsEmpty()) return;
    DWORD kb = colour & 0xFF, kg = (colour >> 8) & 0xFF, kr = (colour >> 16) & 0xFF;
    DWORD opaque = colour | 0xFF000000;
    DWORD* p = m_pBits;
    DWORD* end = p + (size_t)m_nWidth * (size_t)m_nHeight;
    for (; p != end; ++p) {
        DWORD v = *p, a = v >> 24;
        if (a == 255) continue;
        if (a == 0) {
            *p = opaque;
            continue;
        }
        DWORD b = MoveToward(kb, v & 0xFF, a);
        DWORD g = MoveToward(kg, (v >> 8) & 0xFF, a);
        DWORD r = MoveToward(kr, (v >> 16) & 0xFF, a);
        *p = 0xFF000000 | (r << 16) | (g << 8) | b;
    }
}
