// SkinCanvas.h - SkinCanvas: the drawing surface of the skin generator (a build-time host tool). Shapes are
// signed-distance functions, so every edge is anti-aliased by its exact pixel coverage; the result is
// written as a PNG (straight alpha) or as a monochrome cursor.
#pragma once
#include <functional>
#include <string>
#include <vector>

// A straight (not premultiplied) colour, each channel 0..1.
struct Rgba
{
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba Hex(unsigned rgb, float alpha = 1.0f);  // 0xRRGGBB
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba WithAlpha(Rgba c, float alpha);

// Distance from a point to a shape's edge: negative inside, positive outside, in pixels.
using Sdf = std::function<float(float x, float y)>;
// Colour of a shape at a point (gradients are paints).
using Paint = std::function<Rgba(float x, float y)>;

Sdf RoundRect(float x0, float y0, float x1, float y1, float r);
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);  // distance to first order, enough for edges
Sdf Polygon(std::vector<float> xy);                   // x0, y0, x1, y1, ... in order around the shape
Sdf Segment(float x0, float y0, float x1, float y1, float halfWidth);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);    // a without b
Sdf Inset(Sdf a, float d);     // shrink (d > 0) or grow (d < 0)
Sdf Ring(Sdf a, float width);  // the band of `width` just inside a's edge

Paint Solid(Rgba c);
Paint VGradient(float y0, float y1, std::vector<Rgba> stops);  // evenly spaced stops from y0 to y1
Paint HGradient(float x0, float x1, std::vector<Rgba> stops);

struct Clip
{
    int x0, y0, x1, y1;  // right and bottom exclusive
};

class SkinCanvas
{
public:
    SkinCanvas(int width, int height);

    int Width() const { return m_w; }
    int Height() const { return m_h; }

    // Composes a shape over what is there, limited to `clip` (the cell being drawn).
    void Fill(const Sdf& shape, const Paint& paint, const Clip& clip);
    void Fill(const Sdf& shape, Rgba colour, const Clip& clip) { Fill(shape, Solid(colour), clip); }
    // Stores one pixel as it stands (no composing).
    void Set(int x, int y, Rgba c);
    // Copies a block of another canvas 1:1 (no composing).
    void Copy(const SkinCanvas& src, int sx, int sy, int w, int h, int dx, int dy);
    Rgba At(int x, int y) const;

    bool SavePng(const std::string& path) const;
    // A 16-colour bitmap (4 bits per pixel) with the given palette of 0xRRGGBB colours: every pixel is composed
    // over `back` and takes the nearest palette colour.
    bool SaveBmp16(const std::string& path, const std::vector<unsigned>& palette, unsigned back) const;
    // A 32 x 32 monochrome cursor: opaque pixels darker than mid-grey are black, lighter ones white, the
    // rest transparent.
    bool SaveCursor(const std::string& path, int hotX, int hotY) const;

    // An icon file holding each canvas (at most 256 pixels square) as a 32-bit image with its mask.
    static bool SaveIcon(const std::string& path, const std::vector<const SkinCanvas*>& images);

private:
    int m_w, m_h;
    std::vector<float> m_px;  // premultiplied r, g, b, a per pixel, rows top-down
};
