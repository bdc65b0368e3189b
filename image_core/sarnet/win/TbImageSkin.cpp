// TbImageSkin.cpp - the CTbImage operations that only the control library uses: plain and scaled copies,
// drawing a source rectangle with a size mode per axis (keep, stretch, tile) into an image or onto a device
// context, nine-part skins, blending over what a device context shows, and icons.
#include "TbBlendTables.h"
#include "TbGdi.h"
#include "TbImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Size modes of one axis: keep draws the source length once, stretch scales it to the destination,
// and tile repeats it. A value outside 1..3 matches no branch in DrawImage and makes DrawToDC
// return.
enum { kKeep = 1, kStretch = 2, kTile = 3 };

// Moves destination channel d toward source channel s by k (the blend table's rounding).
inline DWORD Toward(DWORD d, DWORD s, BYTE k)
{
    // Indexing by the absolute difference keeps the table lookup within 0..255 in both directions;
    // e.g. d = 200, s = 100 gives 200 - BlendTable[100][k].
    return s > d ? d + BlendTable[s - d][k] : d - BlendTable[d - s][k];
}

// Brings an offset into 0..size-1 (the tiling phase).
inline int Phase(int offset, int size)
{
    // C++ % keeps the dividend's sign, so Phase(-3, 10) is -3 + 10 = 7 and Phase(13, 10) is 3;
    // every caller checks size > 0 first.
    offset %= size;
    return offset < 0 ? offset + size : offset;
}

}  // namespace

// The compose rule of the tiling operations: the blend rule, except that in mode 1 a value of alpha 0
// leaves the destination unchanged.
void CTbImage::_ComposePixel(DWORD& dst, DWORD value, int blendMode)
{
    const BYTE a = (BYTE)(value >> 24);
    // An opaque destination stays opaque: alpha 255 replaces it, alpha 0 leaves it, and any other
    // alpha moves each colour channel toward the source by a. TB_BLEND_OPAQUE takes this path
    // whatever the destination's alpha, and other non-composite modes copy the value whole.
    if (blendMode == TB_BLEND_OPAQUE || (blendMode == TB_BLEND_COMPOSITE && (dst >> 24) == 255)) {
        if (a == 255) {
            dst = value;
        } else if (a != 0) {
            dst = 0xFF000000u | (Toward((dst >> 16) & 0xFF, (value >> 16) & 0xFF, a) << 16) |
                  (Toward((dst >> 8) & 0xFF, (value >> 8) & 0xFF, a) << 8) | Toward(dst & 0xFF, value & 0xFF, a);
        }
        return;
    }
    if (blendMode != TB_BLEND_COMPOSITE) {
        dst = value;
        return;
    }
    const BYTE da = (BYTE)(dst >> 24);
    // In composite mode an opaque source or an empty destination is taken whole, and a transparent
    // source changes nothing.
    if (a == 255 || da == 0) {
        dst = value;
        return;
    }
    if (a == 0) return;
    // A is the two layers' combined alpha, built from both alphas and the blend table; each colour
    // channel then moves from d toward s by a / A, e.g. d = 0, s = 200, a = 128, A = 200 gives
    // 128.
    const int A = a + da - BlendTable[da][a];
    DWORD result = (DWORD)A << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = (dst >> shift) & 0xFF, s = (value >> shift) & 0xFF;
        result |= (DWORD)(d + ((s - d) * a) / A) << shift;
    }
    dst = result;
}

// Copies pixels as they are, alpha included. Only destination pixels inside the destination limit
// are written, and one whose source pixel lies outside the source limit gets outside; the limits
// are the clip rectangles with useClip, else the whole images.
void CTbImage::CopyImage(int x, int y, const CTbImage* src, int srcX, int srcY, int w, int h, DWORD outside,
                         BOOL useClip)
{
    if (IsEmpty() || !src || src->IsEmpty()) return;
    const RECT dstLimit = useClip ? m_rcClip : RECT{0, 0, m_nWidth, m_nHeight};
    const RECT srcLimit = useClip ? src->m_rcClip : RECT{0, 0, src->m_nWidth, src->m_nHeight};
    const int x0 = std::max(x, (int)dstLimit.left), y0 = std::max(y, (int)dstLimit.top);
    const int x1 = std::min(x + w, (int)dstLimit.right), y1 = std::min(y + h, (int)dstLimit.bottom);
    const int sx0 = std::max(srcX, (int)srcLimit.left), sy0 = std::max(srcY, (int)srcLimit.top);
    const int sx1 = std::min(srcX + w, (int)srcLimit.right), sy1 = std::min(srcY + h, (int)srcLimit.bottom);
    for (int Y = y0; Y < y1; ++Y) {
        DWORD* out = _Row(Y);
        const int v = srcY + Y - y;
        const bool rowInside = v >= sy0 && v < sy1;
        const DWORD* in = rowInside ? src->_Row(v) : nullptr;
        for (int X = x0; X < x1; ++X) {
            const int u = srcX + X - x;
            out[X] = (rowInside && u >= sx0 && u < sx1) ? in[u] : outside;
        }
    }
}

void CTbImage::StretchCopyImage(int x, int y, int w, int h, const CTbImage* src, int srcX, int srcY, int srcW, int srcH,
                                int method, DWORD outside, BOOL useClip)
{
    if (IsEmpty() || !src || src->IsEmpty() || w <= 0 || h <= 0) return;
    const RECT dstLimit = useClip ? m_rcClip : RECT{0, 0, m_nWidth, m_nHeight};
    const RECT srcLimit = useClip ? src->m_rcClip : RECT{0, 0, src->m_nWidth, src->m_nHeight};
    const int x0 = std::max(x, (int)dstLimit.left), y0 = std::max(y, (int)dstLimit.top);
    const int x1 = std::min(x + w, (int)dstLimit.right), y1 = std::min(y + h, (int)dstLimit.bottom);
    const float sx0 = (float)std::max(srcX, (int)srcLimit.left), sy0 = (float)std::max(srcY, (int)srcLimit.top);
    const float sx1 = (float)std::min(srcX + srcW, (int)srcLimit.right);
    const float sy1 = (float)std::min(srcY + srcH, (int)srcLimit.bottom);
    // Endpoints are aligned: with w = 5 and srcW = 3 the scale is 0.5 and u runs srcX + 0, 0.5, 1,
    // 1.5, 2; a width of 1 takes scale 0 to avoid dividing by zero.
    const float scaleX = w == 1 ? 0.0f : (float)(srcW - 1) / (float)(w - 1);
    const float scaleY = h == 1 ? 0.0f : (float)(srcH - 1) / (float)(h - 1);
    for (int Y = y0; Y < y1; ++Y) {
        DWORD* out = _Row(Y);
        const float v = (float)srcY + (float)(Y - y) * scaleY;
        const bool rowInside = v >= sy0 && v < sy1;
        for (int X = x0; X < x1; ++X) {
            const float u = (float)srcX + (float)(X - x) * scaleX;
            out[X] = (rowInside && u >= sx0 && u < sx1) ? src->_Sample(u, v, method) : outside;
        }
    }
}

// Kept axes use the source size, not the destination's. a and b are the across and down stretch
// methods (both stretched take the larger) or tiling phases; a stretched axis beside a tiled one
// goes to _TileStretchImage, where one is a method and the other a phase.
void CTbImage::DrawImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int a, int b, int hMode, int vMode)
{
    if (IsEmpty() || !src || src->IsEmpty() || !dst || !srcRect) return;
    const int sw = srcRect->right - srcRect->left, sh = srcRect->bottom - srcRect->top;
    const int dw = dst->right - dst->left, dh = dst->bottom - dst->top;
    if (sw <= 0 || sh <= 0) return;
    const int dl = dst->left, dt = dst->top, sl = srcRect->left, st = srcRect->top;
    if (hMode == kKeep && vMode == kKeep) BlendImage(dl, dt, src, sl, st, sw, sh, 0, FALSE);
    else if (hMode == kKeep && vMode == kStretch) StretchBlendImage(dl, dt, sw, dh, src, sl, st, sw, sh, b, 0, FALSE);
    else if (hMode == kStretch && vMode == kKeep) StretchBlendImage(dl, dt, dw, sh, src, sl, st, sw, sh, a, 0, FALSE);
    else if (hMode == kStretch && vMode == kStretch) StretchBlendImage(dst, src, srcRect, std::max(a, b), 0, FALSE);
    else if (hMode == kKeep && vMode == kTile) _TileImage(dst, src, srcRect, a, b, FALSE, TRUE);
    else if (hMode == kTile && vMode == kKeep) _TileImage(dst, src, srcRect, a, b, TRUE, FALSE);
    else if (hMode == kTile && vMode == kTile) _TileImage(dst, src, srcRect, a, b, TRUE, TRUE);
    else if ((hMode == kStretch && vMode == kTile) || (hMode == kTile && vMode == kStretch))
        _TileStretchImage(dst, src, srcRect, a, b, hMode, vMode);
}

// Repeats the source rectangle over the destination inside the clip, composing with the source's
// blend mode and opacity; an untiled axis draws one copy, cut at the destination edge. With sw = 4
// and a = 1 the columns from dst->left run 1, 2, 3, 0, 1, and so on.
void CTbImage::_TileImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int a, int b, BOOL tileAcross,
                          BOOL tileDown)
{
    const int sw = srcRect->right - srcRect->left, sh = srcRect->bottom - srcRect->top;
    if (sw <= 0 || sh <= 0) return;
    // Opacity is a percentage: 0 draws nothing, and below 100 it scales alpha with rounding, e.g.
    // alpha 255 at 50 gives (12750 + 50) / 100 = 128.
    const int opacity = src->m_nOpacity;
    if (opacity == 0) return;
    const int x0 = std::max((int)m_rcClip.left, (int)dst->left), y0 = std::max((int)m_rcClip.top, (int)dst->top);
    int x1 = std::min((int)dst->right, (int)m_rcClip.right), y1 = std::min((int)dst->bottom, (int)m_rcClip.bottom);
    if (!tileAcross) x1 = std::min(x1, (int)dst->left + sw);
    if (!tileDown) y1 = std::min(y1, (int)dst->top + sh);
    if (x0 >= x1 || y0 >= y1) return;
    const int ax = tileAcross ? Phase(a, sw) : 0, by = tileDown ? Phase(b, sh) : 0;
    const int mode = src->m_nBlendMode;
    for (int Y = y0; Y < y1; ++Y) {
        const int v = (Y + by - dst->top) % sh + srcRect->top;
        if (v < 0 || v >= src->m_nHeight) continue;
        const DWORD* in = src->_Row(v);
        DWORD* out = _Row(Y);
        int col = (x0 + ax - dst->left) % sw;
        for (int X = x0; X < x1; ++X) {
            const int u = col + srcRect->left;
            // The column wraps by counting instead of a % per pixel, and advances before the
            // bounds test so that skipped pixels keep the rest in step.
            if (++col == sw) col = 0;
            if (u < 0 || u >= src->m_nWidth) continue;
            DWORD value = in[u];
            if (opacity < 100) value = (value & 0x00FFFFFF) | ((((value >> 24) * opacity + 50) / 100) << 24);
            _ComposePixel(out[X], value, mode);
        }
    }
}

// One axis stretches beside a tiled or kept one. The stretched axis maps its whole destination
// length onto the source with aligned endpoints, as StretchCopyImage does, and uses its parameter
// as the sampling method; a tiled axis repeats from its phase, as in _TileImage.
void CTbImage::_TileStretchImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int a, int b, int hMode,
                                 int vMode)
{
    const int sw = srcRect->right - srcRect->left, sh = srcRect->bottom - srcRect->top;
    if (hMode == 0 || vMode == 0 || sw <= 0 || sh <= 0) return;
    const int opacity = src->m_nOpacity;
    if (opacity == 0) return;
    const int dw = dst->right - dst->left, dh = dst->bottom - dst->top;
    const int x0 = std::max((int)m_rcClip.left, (int)dst->left), y0 = std::max((int)m_rcClip.top, (int)dst->top);
    int x1 = std::min((int)dst->right, (int)m_rcClip.right), y1 = std::min((int)dst->bottom, (int)m_rcClip.bottom);
    if (hMode == kKeep) x1 = std::min(x1, (int)dst->left + sw);
    if (vMode == kKeep) y1 = std::min(y1, (int)dst->top + sh);
    if (x0 >= x1 || y0 >= y1) return;
    const int ax = hMode == kTile ? Phase(a, sw) : 0, by = vMode == kTile ? Phase(b, sh) : 0;
    const float scaleX = dw == 1 ? 0.0f : (float)(sw - 1) / (float)(dw - 1);
    const float scaleY = dh == 1 ? 0.0f : (float)(sh - 1) / (float)(dh - 1);
    const int method = hMode == kStretch ? a : b;
    const int mode = src->m_nBlendMode;
    for (int Y = y0; Y < y1; ++Y) {
        const float v = vMode == kStretch ? (float)(Y - dst->top) * scaleY + (float)srcRect->top
                                          : (float)((Y - dst->top + by) % sh + srcRect->top);
        if (v < 0 || v >= (float)src->m_nHeight) continue;
        DWORD* out = _Row(Y);
        for (int X = x0; X < x1; ++X) {
            const float u = hMode == kStretch ? (float)(X - dst->left) * scaleX + (float)srcRect->left
                                              : (float)((X - dst->left + ax) % sw + srcRect->left);
            if (u < 0 || u >= (float)src->m_nWidth) continue;
            DWORD value = src->_Sample(u, v, method);
            if (opacity < 100) value = (value & 0x00FFFFFF) | ((((value >> 24) * opacity + 50) / 100) << 24);
            _ComposePixel(out[X], value, mode);
        }
    }
}

// Copies through GDI from the bitmap selected into a memory DC with SRCCOPY, so unlike DrawImage
// nothing is blended; a and b serve only as tiling phases, and StretchBlt does the stretching.
void CTbImage::DrawToDC(HDC dc, const RECT* dst, const RECT* srcRect, int a, int b, int hMode, int vMode) const
{
    if (!dc || IsEmpty() || !m_hBitmap || !dst || !srcRect) return;
    const int sw = srcRect->right - srcRect->left, sh = srcRect->bottom - srcRect->top;
    const int dw = dst->right - dst->left, dh = dst->bottom - dst->top;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    if (hMode < kKeep || hMode > kTile || vMode < kKeep || vMode > kTile) return;
    if (hMode == kTile) a = Phase(a, sw);
    if (vMode == kTile) b = Phase(b, sh);
    CTbMemoryDC mem(dc);
    if (!mem.Select(m_hBitmap)) return;
    const int dl = dst->left, dt = dst->top, sl = srcRect->left, st = srcRect->top;

    // One piece: w x h from (sx, sy) of the image to (x, y), stretched to the destination size of a
    // stretched axis.
    auto piece = [&](int x, int y, int w, int h, int sx, int sy) {
        const int outW = hMode == kStretch ? dw : w, outH = vMode == kStretch ? dh : h;
        if (outW == w && outH == h) BitBlt(dc, x, y, w, h, mem, sx, sy, SRCCOPY);
        else StretchBlt(dc, x, y, outW, outH, mem, sx, sy, w, h, SRCCOPY);
    };
    // The tiles along one axis: (position, length, source offset) for each piece.
    auto tiles = [](int start, int end, int size, int phase, auto&& draw) {
        // The first tile starts phase before start and is cut there: start = 10, end = 25, size =
        // 4, phase = 1 draws (10, length 3, offset 1), then (13, 4), (17, 4) and (21, 4).
        for (int p = start - phase; p < end; p += size) {
            const int len = std::min(size, end - p);
            if (p < start) draw(start, len - phase, phase);
            else draw(p, len, 0);
        }
    };

    if (hMode != kTile && vMode != kTile) {
        piece(dl, dt, sw, sh, sl, st);
    } else if (hMode != kTile) {
        tiles(dt, dst->bottom, sh, b, [&](int y, int h, int off) { piece(dl, y, sw, h, sl, st + off); });
    } else if (vMode != kTile) {
        tiles(dl, dst->right, sw, a, [&](int x, int w, int off) { piece(x, dt, w, sh, sl + off, st); });
    } else {
        tiles(dt, dst->bottom, sh, b, [&](int y, int h, int offY) {
            tiles(dl, dst->right, sw, a, [&](int x, int w, int offX) { piece(x, y, w, h, sl + offX, st + offY); });
        });
    }
}

// sizes holds the left, middle and right source widths, then the top, middle and bottom source
// heights; corners keep their size, and the middle column and row get the destination size left
// over. E.g. sizes {4, 8, 4, 3, 6, 3} on 100 x 30 give middle cells 92 x 24, drawn from 8 x 6
// source cells.
void CTbImage::DrawSkin(HDC dc, const RECT* dst, int srcX, int srcY, const int* sizes, const int* modes) const
{
    if (!dc || !dst || !sizes || !modes) return;
    const int dw = dst->right - dst->left, dh = dst->bottom - dst->top;
    if (dw < 1 || dh < 1) return;
    const int srcCol[3] = {srcX, srcX + sizes[0], srcX + sizes[0] + sizes[1]};
    const int srcRow[3] = {srcY, srcY + sizes[3], srcY + sizes[3] + sizes[4]};
    const int dstW[3] = {sizes[0], dw - sizes[0] - sizes[2], sizes[2]};
    const int dstH[3] = {sizes[3], dh - sizes[3] - sizes[5], sizes[5]};
    const int dstCol[3] = {(int)dst->left, (int)dst->left + sizes[0], (int)dst->left + sizes[0] + dstW[1]};
    const int dstRow[3] = {(int)dst->top, (int)dst->top + sizes[3], (int)dst->top + sizes[3] + dstH[1]};
    // Size modes (across, down) of the nine cells, row by row.
    const int hModes[3][3] = {{kKeep, modes[1], kKeep}, {kKeep, modes[4], kKeep}, {kKeep, modes[3], kKeep}};
    // Only middle cells vary: the top and bottom edges use modes[1] and modes[3] across, the left
    // and right edges modes[0] and modes[2] down, and the centre modes[4] across and modes[5]
    // down.
    const int vModes[3][3] = {{kKeep, kKeep, kKeep}, {modes[0], modes[5], modes[2]}, {kKeep, kKeep, kKeep}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const RECT cell = {dstCol[c], dstRow[r], dstCol[c] + dstW[c], dstRow[r] + dstH[r]};
            const RECT source = {srcCol[c], srcRow[r], srcCol[c] + sizes[c], srcRow[r] + sizes[3 + r]};
            // DrawToDC skips a cell whose size comes out zero or negative, as when the destination
            // is smaller than the borders; tiles start at phase 0.
            DrawToDC(dc, &cell, &source, 0, 0, hModes[r][c], vModes[r][c]);
        }
    }
}

// What the context shows at (x, y), or background from its origin, goes into a scratch image kept
// by this object; this image is blended over it in software, and the result is copied back. The
// scratch is rebuilt only when its size differs or its bitmap is gone, and it is deleted or freed
// on failure, so the next call rebuilds it.
BOOL CTbImage::DrawBlended(HDC dc, int x, int y, int srcX, int srcY, int w, int h, DWORD outside, BOOL grey,
                           const CTbImage* background)
{
    if (IsEmpty() || w <= 0 || h <= 0) return FALSE;
    CTbMemoryDC mem(dc);
    if (!mem.Get()) return FALSE;
    if (!m_pScratch) {
        m_pScratch = new CTbImage;
        if (!m_pScratch->CreateEmpty(w, h, m_dDpi, TRUE)) {
            delete m_pScratch;
            m_pScratch = nullptr;
            return FALSE;
        }
    } else if (m_pScratch->m_nWidth != w || m_pScratch->m_nHeight != h || !m_pScratch->m_hBitmap) {
        if (!m_pScratch->CreateEmpty(w, h, m_dDpi, TRUE)) {
            m_pScratch->Free();
            return FALSE;
        }
    }
    if (!mem.Select(m_pScratch->m_hBitmap)) return FALSE;
    // The background must be in the scratch before the blend. It is copied without clip, with 0
    // beyond its edges.
    if (background) m_pScratch->CopyImage(0, 0, background, 0, 0, w, h, 0, FALSE);
    else BitBlt(mem, 0, 0, w, h, dc, x, y, SRCCOPY);
    GdiFlush();  // the blend below writes the DIB section's bits directly
    m_pScratch->BlendImage(0, 0, this, srcX, srcY, w, h, outside, grey);
    return BitBlt(dc, x, y, w, h, mem, 0, 0, SRCCOPY);
}

// The icon is drawn twice into the same bitmap, mask first and then picture, and the mask then
// sets alpha 255; other pixels keep the alpha that the picture drawing left. A monochrome icon has
// no colour bitmap and is refused.
BOOL CTbImage::LoadIcon(HICON icon)
{
    if (!icon) return FALSE;
    CTbMemoryDC mem(nullptr);
    if (!mem.Get()) return FALSE;
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return FALSE;
    // GetIconInfo hands over copies of the icon's two bitmaps.
    const CTbGdiObj<HBITMAP> maskBitmap(info.hbmMask), colourBitmap(info.hbmColor);
    BITMAP bm = {};
    if (!colourBitmap || !GetObject(colourBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return FALSE;
    std::vector<DWORD> mask((size_t)bm.bmWidth * bm.bmHeight);
    if (!CreateEmpty(bm.bmWidth, bm.bmHeight, 72.0, TRUE) || !mem.Select(m_hBitmap)) return FALSE;
    DrawIconEx(mem, 0, 0, icon, m_nWidth, m_nHeight, 0, nullptr, DI_MASK);
    GdiFlush();
    // The mask is copied out because the picture overwrites the same bits, and GdiFlush makes GDI
    // finish drawing before the bits are read.
    std::copy(m_pBits, m_pBits + mask.size(), mask.begin());
    DrawIconEx(mem, 0, 0, icon, m_nWidth, m_nHeight, 0, nullptr, DI_IMAGE);
    GdiFlush();
    // Black in the mask is the icon's opaque part.
    for (size_t i = 0; i < mask.size(); ++i)
        if ((mask[i] & 0x00FFFFFF) == 0) m_pBits[i] |= 0xFF000000u;
    return TRUE;
}
