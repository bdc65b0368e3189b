// SkinCanvas.cpp - SkinCanvas: anti-aliased shape filling by exact pixel coverage, and the PNG and cursor
// writers of the skin generator (PNG, cursor, icon and 16-colour bitmap).
#include "SkinCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <zlib.h>

// Takes the 0xRRGGBB layout and ignores bits above the low 24, so 0x336699 gives r 0.2, g 0.4 and
// b 0.6.
Rgba Hex(unsigned rgb, float alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Linear per channel, alpha included: t 0 gives a and t 1 gives b. t is not clamped, so values
// outside 0..1 go past either end.
Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha)
{
    c.a = alpha;
    return c;
}

Sdf RoundRect(float x0, float y0, float x1, float y1, float r)
{
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // The radius is capped at half the shorter side, so a 10 x 4 box asked for radius 5 becomes a
    // stadium of radius 2.
    r = std::min(r, std::min(hx, hy));
    return [=](float x, float y) {
        // q folds the point into one quadrant, measured from the corner circle's centre. Outside,
        // the length to that circle is taken; inside, the larger negative axis distance. At the
        // centre of that 10 x 4 box qx is -3 and qy 0, giving -2, the distance to a long edge.
        const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Sdf Circle(float cx, float cy, float r)
{
    // Exact Euclidean distance: negative inside and zero on the rim.
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry)
{
    return [=](float x, float y) {
        // Scaling by the semi-axes maps the ellipse onto the unit circle, so r is 1 on the rim. At
        // the centre the gradient is undefined, so the shorter semi-axis is returned as the depth.
        const float ux = (x - cx) / rx, uy = (y - cy) / ry;
        const float r = std::sqrt(ux * ux + uy * uy);
        if (r == 0) return -std::min(rx, ry);
        // The implicit function over the length of its gradient.
        const float gx = ux / (rx * r), gy = uy / (ry * r);
        return (r - 1) / std::sqrt(gx * gx + gy * gy);
    };
}

Sdf Polygon(std::vector<float> v)
{
    // The distance is the smallest to any edge segment. The sign comes from counting how many
    // edges a horizontal ray from the point crosses.
    return [v](float px, float py) {
        const size_t n = v.size() / 2;
        // Seeds the minimum with the squared distance to the first vertex, which each edge
        // distance can only lower.
        float d = (px - v[0]) * (px - v[0]) + (py - v[1]) * (py - v[1]);
        float s = 1.0f;
        // j trails i, so the first pass handles the closing edge from the last vertex back to
        // vertex 0.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float vix = v[2 * i], viy = v[2 * i + 1], vjx = v[2 * j], vjy = v[2 * j + 1];
            const float ex = vjx - vix, ey = vjy - viy, wx = px - vix, wy = py - viy;
            // t projects the point onto the edge, clamped to its ends, so b is the offset from the
            // nearest point on the segment.
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // An edge counts when it spans the point's row and the point lies on the matching side
            // of it (the cross product). Each crossing flips the sign, so an odd count leaves the
            // result negative, inside.
            const bool c1 = py >= viy, c2 = py<vjy, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Segment(float x0, float y0, float x1, float y1, float halfWidth)
{
    return [=](float x, float y) {
        const float ex = x1 - x0, ey = y1 - y0, wx = x - x0, wy = y - y0;
        const float len2 = ex * ex + ey * ey;
        // A zero-length segment keeps t at 0, so the shape is a circle of radius halfWidth around
        // the first point.
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(wx - ex * t, wy - ey * t) - halfWidth;
    };
}

Sdf Union(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf Intersect(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf b)
{
    // Negating b turns its inside into outside, so the maximum is negative only where a is inside
    // and b is not.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Inset(Sdf a, float d)
{
    // Adding d moves the zero crossing inwards by d: a circle of radius 10 inset by 2 fills radius
    // 8.
    return [=](float x, float y) { return a(x, y) + d; };
}

Sdf Ring(Sdf a, float width)
{
    return [=](float x, float y) {
        const float d = a(x, y);
        // Negative only for -width < d < 0. With width 2, d -1 gives -1 (in the band), and d -3
        // gives max(-3, 1) = 1 (outside it).
        return std::max(d, -(d + width));
    };
}

Paint Solid(Rgba c)
{
    return [=](float, float) { return c; };
}

static Rgba StopAt(const std::vector<Rgba>& stops, float t)
{
    // A single stop is a flat colour; otherwise t is clamped and spread over the intervals. With
    // three stops, t 0.75 becomes 1.5 and mixes stops 1 and 2 half and half.
    if (stops.size() == 1) return stops[0];
    t = std::clamp(t, 0.0f, 1.0f) * (stops.size() - 1);
    // The index is capped at the last interval, so t 1 (2.0 with three stops) mixes stops 1 and 2
    // at fraction 1, giving the last stop.
    const size_t i = std::min((size_t)t, stops.size() - 2);
    return Mix(stops[i], stops[i + 1], t - i);
}

Paint VGradient(float y0, float y1, std::vector<Rgba> stops)
{
    // Points before y0 or past y1 take the end stops through StopAt's clamp.
    return [=](float, float y) { return StopAt(stops, (y - y0) / (y1 - y0)); };
}

Paint HGradient(float x0, float x1, std::vector<Rgba> stops)
{
    return [=](float x, float) { return StopAt(stops, (x - x0) / (x1 - x0)); };
}

// Every pixel starts as premultiplied zero, fully transparent.
SkinCanvas::SkinCanvas(int width, int height) : m_w(width), m_h(height), m_px((size_t)width * height * 4, 0.0f) {}

void SkinCanvas::Fill(const Sdf& shape, const Paint& paint, const Clip& clip)
{
    // The clip is intersected with the canvas, so a clip partly or wholly outside draws only the
    // part inside, or nothing.
    const int x0 = std::max(clip.x0, 0), y0 = std::max(clip.y0, 0);
    const int x1 = std::min(clip.x1, m_w), y1 = std::min(clip.y1, m_h);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // Samples at the pixel centre. Distance -0.5 or below gives full coverage; 0 (edge
            // through the centre) gives 0.5; 0.2 outside gives 0.3; +0.5 or beyond gives none.
            const float cover = std::clamp(0.5f - shape(cx, cy), 0.0f, 1.0f);
            if (cover <= 0) continue;
            const Rgba c = paint(cx, cy);
            const float a = c.a * cover;
            float* p = &m_px[((size_t)y * m_w + x) * 4];
            // Source-over on premultiplied storage: the straight paint colour is scaled by a, and
            // the old pixel keeps 1 - a of itself. Red at a 0.5 over opaque blue gives (0.5, 0,
            // 0.5, 1).
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

void SkinCanvas::Set(int x, int y, Rgba c)
{
    // Out-of-range writes are dropped, which lets Copy place blocks partly outside the canvas.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    float* p = &m_px[((size_t)y * m_w + x) * 4];
    // Converts the straight colour to premultiplied storage, replacing whatever the pixel held.
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

Rgba SkinCanvas::At(int x, int y) const
{
    const float* p = &m_px[((size_t)y * m_w + x) * 4];
    // A fully transparent pixel has no recoverable colour, so it reads as zero; otherwise dividing
    // by alpha undoes the premultiplication.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void SkinCanvas::Copy(const SkinCanvas& src, int sx, int sy, int w, int h, int dx, int dy)
{
    // Reads through At and writes through Set, so the source replaces the destination rather than
    // composing, and destination pixels off the canvas are skipped.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Set(dx + x, dy + y, src.At(sx + x, sy + y));
}

static unsigned char ToByte(float v)
{
    // Clamps first so out-of-range values saturate at 0 or 255, then rounds to nearest: 0.5 gives
    // 128.
    return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

static void PutBE32(std::vector<unsigned char>& out, unsigned v)
{
    // Most significant byte first: 0x12345678 gives 12 34 56 78.
    for (int s = 24; s >= 0; s -= 8) out.push_back((unsigned char)(v >> s));
}

static void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    PutBE32(out, (unsigned)data.size());
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the four type bytes and the data but not the length, hence it starts at
    // `start`.
    PutBE32(out, (unsigned)crc32(0, &out[start], (uInt)(out.size() - start)));
}

static bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // fclose runs even after a short write, and both must succeed for true.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool SkinCanvas::SavePng(const std::string& path) const
{
    std::vector<unsigned char> raw;
    // Each row is one filter byte plus four bytes per pixel.
    raw.reserve((size_t)(m_w * 4 + 1) * m_h);
    for (int y = 0; y < m_h; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < m_w; ++x) {
            const Rgba c = At(x, y);
            const unsigned char a = ToByte(c.a);
            // Pixels whose alpha rounds to 0 are written as all-zero bytes, whatever colour At
            // returned.
            raw.push_back(a ? ToByte(c.r) : 0);
            raw.push_back(a ? ToByte(c.g) : 0);
            raw.push_back(a ? ToByte(c.b) : 0);
            raw.push_back(a);
        }
    }
    // compressBound gives the largest size compress2 can produce; the buffer is trimmed to the
    // real size afterwards.
    uLongf packedSize = compressBound((uLong)raw.size());
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), (uLong)raw.size(), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<unsigned char> ihdr;
    PutBE32(ihdr, (unsigned)m_w);
    PutBE32(ihdr, (unsigned)m_h);
    // Bit depth 8 and colour type 6, then compression, filter and interlace methods 0.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return WriteFile(path, out);
}

static void PutLE16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}

static void PutLE32(std::vector<unsigned char>& out, unsigned v)
{
    PutLE16(out, v & 0xFFFF);
    PutLE16(out, v >> 16);
}

bool SkinCanvas::SaveCursor(const std::string& path, int hotX, int hotY) const
{
    // Any other size is refused with nothing written.
    if (m_w != 32 || m_h != 32) return false;
    // Colour plane (1 = white) and mask plane (1 = transparent), rows bottom-up, 4 bytes each.
    std::vector<unsigned char> colour(32 * 4, 0), mask(32 * 4, 0);
    for (int y = 0; y < 32; ++y) {
        const int row = (31 - y) * 4;
        for (int x = 0; x < 32; ++x) {
            const Rgba c = At(x, y);
            // x 9 lands in byte 1 of its row with bit 0x40. Rows are stored bottom-up, so y 0
            // fills the last row.
            const unsigned char bit = (unsigned char)(0x80 >> (x & 7));
            // Alpha below one half is transparent. Of the rest, a channel sum above 1.5 (mid-grey
            // is 0.5 each) is white, and the others stay black with both bits 0.
            if (c.a < 0.5f) mask[row + x / 8] |= bit;
            else if (c.r + c.g + c.b > 1.5f) colour[row + x / 8] |= bit;
        }
    }
    // A 40-byte header, two 4-byte palette entries, then 32 rows of 4 bytes for each plane: 304
    // bytes.
    const unsigned imageBytes = 40 + 8 + 128 + 128;
    std::vector<unsigned char> out;
    PutLE16(out, 0);  // reserved
    PutLE16(out, 2);  // type: cursor
    PutLE16(out, 1);  // one image
    // Width, height, two colours and a reserved byte. In a cursor entry, the next two 16-bit
    // fields carry the hotspot.
    out.insert(out.end(), {32, 32, 2, 0});
    PutLE16(out, (unsigned)hotX);
    PutLE16(out, (unsigned)hotY);
    PutLE32(out, imageBytes);
    // The image data begins after the 6-byte header and the one 16-byte entry.
    PutLE32(out, 22);
    PutLE32(out, 40);  // BITMAPINFOHEADER: colour and mask planes stacked, hence twice the height
    PutLE32(out, 32);
    PutLE32(out, 64);
    // One plane at 1 bit per pixel. The six zeros after it leave compression off and the size,
    // resolution and colour-count fields unset.
    PutLE16(out, 1);
    PutLE16(out, 1);
    for (int i = 0; i < 6; ++i) PutLE32(out, 0);
    PutLE32(out, 0x000000);  // palette: black, white
    PutLE32(out, 0xFFFFFF);
    out.insert(out.end(), colour.begin(), colour.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return WriteFile(path, out);
}

bool SkinCanvas::SaveBmp16(const std::string& path, const std::vector<unsigned>& palette, unsigned back) const
{
    // Exactly 16 palette entries are required; otherwise nothing is written.
    if (palette.size() != 16) return false;
    const Rgba backColour = Hex(back);
    const unsigned stride = ((unsigned)m_w * 4 + 31) / 32 * 4;  // rows padded to 32 bits
    // At four bits per pixel, width 5 needs 20 bits, padded to 4 bytes; width 9 needs 36 bits,
    // padded to 8 bytes.
    std::vector<unsigned char> bits((size_t)stride * m_h, 0);
    for (int y = 0; y < m_h; ++y) {
        unsigned char* row = &bits[(size_t)(m_h - 1 - y) * stride];  // bottom-up
        for (int x = 0; x < m_w; ++x) {
            // Straight-alpha over the background: alpha 0.25 keeps three quarters of back, and a
            // transparent pixel becomes back itself.
            const Rgba c = Mix(backColour, WithAlpha(At(x, y), 1.0f), At(x, y).a);
            unsigned best = 0;
            float bestDistance = 1e9f;
            for (unsigned i = 0; i < 16; ++i) {
                const Rgba p = Hex(palette[i]);
                const float d = (p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) + (p.b - c.b) * (p.b - c.b);
                // Squared RGB distance with a strict comparison, so among equally near entries the
                // lowest index wins.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            // Two pixels per byte, even x in the high nibble: index 5 at x 2 and index 9 at x 3
            // give byte 0x59.
            row[x / 2] |= (unsigned char)(x % 2 ? best : best << 4);
        }
    }
    std::vector<unsigned char> out = {'B', 'M'};
    // File header 14, info header 40 and 16 four-byte palette entries, so pixel data starts at
    // byte 118.
    const unsigned offset = 14 + 40 + 16 * 4;
    // Total file size; the zero after it fills the two reserved 16-bit fields.
    PutLE32(out, offset + (unsigned)bits.size());
    PutLE32(out, 0);
    PutLE32(out, offset);
    PutLE32(out, 40);  // BITMAPINFOHEADER
    PutLE32(out, (unsigned)m_w);
    PutLE32(out, (unsigned)m_h);
    PutLE16(out, 1);
    PutLE16(out, 4);
    PutLE32(out, 0);  // no compression
    PutLE32(out, (unsigned)bits.size());
    PutLE32(out, 2835);  // 72 dpi
    PutLE32(out, 2835);
    PutLE32(out, 16);
    PutLE32(out, 0);
    for (unsigned rgb : palette) PutLE32(out, rgb & 0xFFFFFF);  // stored as blue, green, red, 0
    out.insert(out.end(), bits.begin(), bits.end());
    return WriteFile(path, out);
}

bool SkinCanvas::SaveIcon(const std::string& path, const std::vector<const SkinCanvas*>& images)
{
    std::vector<std::vector<unsigned char>> entries;
    for (const SkinCanvas* image : images) {
        const int w = image->m_w, h = image->m_h;
        // Every image is checked and encoded before the file is opened, so a bad size anywhere
        // returns false with nothing written.
        if (w < 1 || h < 1 || w > 256 || h > 256) return false;
        std::vector<unsigned char> e;
        PutLE32(e, 40);  // BITMAPINFOHEADER: colour and mask planes stacked, hence twice the height
        PutLE32(e, (unsigned)w);
        PutLE32(e, (unsigned)h * 2);
        PutLE16(e, 1);
        PutLE16(e, 32);
        for (int i = 0; i < 6; ++i) PutLE32(e, 0);
        // At returns straight colour, so the 32-bit pixels are stored unpremultiplied.
        for (int y = h - 1; y >= 0; --y) {  // bottom-up, blue, green, red, alpha
            for (int x = 0; x < w; ++x) {
                const Rgba c = image->At(x, y);
                e.insert(e.end(), {ToByte(c.b), ToByte(c.g), ToByte(c.r), ToByte(c.a)});
            }
        }
        // Mask rows hold 1 bit per pixel, padded to 32 bits: width 48 needs 8 bytes.
        const unsigned maskStride = ((unsigned)w + 31) / 32 * 4;
        for (int y = h - 1; y >= 0; --y) {  // 1 = transparent where the alpha is below one half
            std::vector<unsigned char> row(maskStride, 0);
            for (int x = 0; x < w; ++x)
                if (image->At(x, y).a < 0.5f) row[x / 8] |= (unsigned char)(0x80 >> (x & 7));
            e.insert(e.end(), row.begin(), row.end());
        }
        entries.push_back(std::move(e));
    }
    std::vector<unsigned char> out;
    PutLE16(out, 0);
    PutLE16(out, 1);  // type: icon
    // An empty list writes only this 6-byte header.
    PutLE16(out, (unsigned)entries.size());
    // Data follows the header and one 16-byte entry per image: with two images, the first starts
    // at 38.
    unsigned offset = 6 + 16 * (unsigned)entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        out.push_back((unsigned char)(images[i]->m_w & 0xFF));  // 256 is written as 0
        out.push_back((unsigned char)(images[i]->m_h & 0xFF));
        out.insert(out.end(), {0, 0});
        PutLE16(out, 1);   // planes
        PutLE16(out, 32);  // bits per pixel
        PutLE32(out, (unsigned)entries[i].size());
        PutLE32(out, offset);
        // Each offset is the running sum of the earlier entry sizes, matching the order in which
        // the entries are appended below.
        offset += (unsigned)entries[i].size();
    }
    for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
    return WriteFile(path, out);
}
