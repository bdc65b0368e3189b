// PellucineArt.cpp - pellart: draws the program's own pictures from code at build time: the toolbar and
// button icons and strips under "image\", the empty-view pictures under "data\" (JPEG), the application
// icon and the 16-colour image strips of the information list and the file lists (compiled into the program's
// resources).
//   pellart <program folder> <resource folder>
// It draws with the skin generator's canvas (ui_controls/skins), in the same light look with a blue accent.
#include "SkinCanvas.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

std::string g_programDir, g_resourceDir;
bool g_ok = true;

const float kPi = 3.14159265f;
const Rgba kInk = Hex(0x3A4048);
const Rgba kInkDisabled = Hex(0xB0B5BB);
const Rgba kAccent = Hex(0x3F86DB), kAccentLight = Hex(0x8CC0F7), kAccentDark = Hex(0x245FA8);
const Rgba kWarm = Hex(0xF2A43A), kWarmDark = Hex(0xD9762B);
const Rgba kRed = Hex(0xD9453B), kGreen = Hex(0x3E9E4F);
const Rgba kPaper = Hex(0xFFFFFF), kPaperEdge = Hex(0x8C949E);
const Rgba kBorder = Hex(0x9AA1AA), kBorderHot = Hex(0x6C9AD6), kBorderPressed = Hex(0x4F7DBA);
const Rgba kFocusRing = Hex(0x5B9BE8, 0.6f);
const Rgba kWhite = Hex(0xFFFFFF), kBlack = Hex(0x000000);

void Report(bool written, const std::string& path)
{
    if (written) return;
    std::fprintf(stderr, "pellart: cannot write %s\n", path.c_str());
    g_ok = false;
}

void SavePicture(const SkinCanvas& c, const char* name)
{
    const std::string path = g_programDir + "/image/" + name;
    Report(c.SavePng(path), path);
}

Clip All(const SkinCanvas& c)
{
    return {0, 0, c.Width(), c.Height()};
}

Clip Cell(int col, int row, int w, int h)
{
    return {col * w, row * h, (col + 1) * w, (row + 1) * h};
}

Sdf Rect(float x0, float y0, float x1, float y1)
{
    return RoundRect(x0, y0, x1, y1, 0);
}

// Strokes through the points in order, each `halfWidth` wide on either side.
Sdf Polyline(const std::vector<float>& xy, float halfWidth)
{
    Sdf shape = Segment(xy[0], xy[1], xy[2], xy[3], halfWidth);
    for (size_t i = 2; i + 3 < xy.size(); i += 2)
        shape = Union(shape, Segment(xy[i], xy[i + 1], xy[i + 2], xy[i + 3], halfWidth));
    return shape;
}

// An arc from angle a0 to a1 (degrees, clockwise on screen from the right-hand side), as short strokes.
Sdf Arc(float cx, float cy, float r, float a0, float a1, float halfWidth)
{
    std::vector<float> xy;
    const int steps = std::max(4, (int)(std::fabs(a1 - a0) / 10));
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * i / steps) * kPi / 180;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return Polyline(xy, halfWidth);
}

Sdf Translate(Sdf shape, float dx, float dy)
{
    return [=](float x, float y) { return shape(x - dx, y - dy); };
}

Sdf Scale(Sdf shape, float s)
{
    return [=](float x, float y) { return shape(x / s, y / s) * s; };
}

// ---- Glyphs on a 16 x 16 grid (origin top-left) ------------------------------------------------------

Sdf GlyphRotate()
{
    return Union(Arc(8, 8.5f, 5, -60, 215, 1.1f), Polygon({9.8f, 0.6f, 14.6f, 3.4f, 9.6f, 6.6f}));
}

Sdf GlyphCross(float inset)
{
    return Union(Segment(inset, inset, 16 - inset, 16 - inset, 1.2f),
                 Segment(inset, 16 - inset, 16 - inset, inset, 1.2f));
}

Sdf GlyphResize()
{
    return Union(Union(Ring(Rect(1.5f, 1.5f, 14.5f, 14.5f), 1.2f), Rect(1.5f, 8.5f, 7.5f, 14.5f)),
                 Union(Segment(8.5f, 7.5f, 12, 4, 0.9f), Polygon({9, 3, 13, 3, 13, 7})));
}

Sdf GlyphFlip(bool vertical)
{
    Sdf g = Union(Union(Polygon({7, 3, 7, 13, 1.5f, 13}), Ring(Polygon({9, 3, 14.5f, 13, 9, 13}), 1.1f)),
                  Union(Rect(7.6f, 1, 8.4f, 4), Union(Rect(7.6f, 6, 8.4f, 9), Rect(7.6f, 11, 8.4f, 15))));
    if (!vertical) return g;
    return [=](float x, float y) { return g(y, x); };
}

Sdf GlyphFullSize()
{
    return Union(Union(Polyline({2.5f, 5, 4.5f, 3, 4.5f, 13}, 1), Polyline({10.5f, 5, 12.5f, 3, 12.5f, 13}, 1)),
                 Union(Circle(8, 6, 1.1f), Circle(8, 11, 1.1f)));
}

Sdf GlyphFit()
{
    Sdf g = Polyline({1.5f, 5.5f, 1.5f, 1.5f, 5.5f, 1.5f}, 1);
    g = Union(g, Polyline({10.5f, 1.5f, 14.5f, 1.5f, 14.5f, 5.5f}, 1));
    g = Union(g, Polyline({14.5f, 10.5f, 14.5f, 14.5f, 10.5f, 14.5f}, 1));
    g = Union(g, Polyline({5.5f, 14.5f, 1.5f, 14.5f, 1.5f, 10.5f}, 1));
    return Union(g, Rect(5, 5, 11, 11));
}

Sdf GlyphSameZoom()
{
    return Union(Union(Ring(Rect(0.5f, 3.5f, 6.5f, 12.5f), 1), Ring(Rect(9.5f, 3.5f, 15.5f, 12.5f), 1)),
                 Union(Rect(2.5f, 7, 4.5f, 9), Rect(11.5f, 7, 13.5f, 9)));
}

Sdf GlyphCompare()
{
    return Union(Ring(Rect(0.5f, 2.5f, 15.5f, 13.5f), 1.1f), Rect(0.5f, 2.5f, 8, 13.5f));
}

// A printer: paper above, the body with its tray.
Sdf GlyphPrint()
{
    return Union(Union(Ring(Rect(4.5f, 1.5f, 11.5f, 6), 1), Ring(RoundRect(1.5f, 6, 14.5f, 12, 1), 1.1f)),
                 Union(Rect(4.5f, 10, 11.5f, 14.5f), Rect(11.5f, 7.5f, 13, 8.5f)));
}

Sdf GlyphPlay()
{
    return Polygon({6.5f, 3.5f, 13, 8, 6.5f, 12.5f});
}

// ---- Button strips: five cells (normal, pressed, hot, disabled, focused) per check-state row -------------

enum { kNormal, kPressed, kHot, kDisabled, kFocused, kStates };

void DrawButtonFace(SkinCanvas& c, const Clip& cell, int state, float radius)
{
    const float x0 = cell.x0 + 0.5f, y0 = cell.y0 + 0.5f, x1 = cell.x1 - 0.5f, y1 = cell.y1 - 0.5f;
    Rgba top = kWhite, bottom = Hex(0xE6E9ED), border = kBorder;
    if (state == kPressed) top = Hex(0xD0D9E4), bottom = Hex(0xC0CCDA), border = kBorderPressed;
    if (state == kHot) top = Hex(0xFBFDFF), bottom = Hex(0xD9E7F7), border = kBorderHot;
    if (state == kDisabled) top = Hex(0xF7F8F9), bottom = Hex(0xEEF0F2), border = Hex(0xCDD1D6);
    const Sdf face = RoundRect(x0, y0, x1, y1, radius);
    c.Fill(face, VGradient(y0, y1, {top, bottom}), cell);
    c.Fill(Ring(face, 1), border, cell);
    if (state == kFocused) c.Fill(Ring(Inset(face, 1), 1), kFocusRing, cell);
}

// A strip of `rows` x 5 cells of w x h, each a button face with `glyph` (16 x 16 grid) centred on it.
void DrawGlyphStrip(const char* name, int w, int h, int rows, Sdf (*glyph)(int row), Rgba (*ink)(int row))
{
    SkinCanvas c(w * kStates, h * rows);
    for (int row = 0; row < rows; ++row) {
        for (int state = 0; state < kStates; ++state) {
            const Clip cell = Cell(state, row, w, h);
            DrawButtonFace(c, cell, state, 4);
            const float scale = (h - 4) / 16.0f;
            const float dx = cell.x0 + (w - 16 * scale) / 2 + (state == kPressed ? 0.5f : 0);
            const float dy = cell.y0 + 2 + (state == kPressed ? 0.5f : 0);
            c.Fill(Translate(Scale(glyph(row), scale), dx, dy), state == kDisabled ? kInkDisabled : ink(row), cell);
        }
    }
    SavePicture(c, name);
}

Rgba InkOf(int)
{
    return kInk;
}

void DrawImageButtons()
{
    struct Strip
    {
        const char* name;
        Sdf (*glyph)(int);
    };
    const Strip strips[] = {
        {"btn_rotation.png", [](int) { return GlyphRotate(); }},
        {"btn_clear.png", [](int) { return GlyphCross(3); }},
        {"btn_resize.png", [](int) { return GlyphResize(); }},
        {"btn_fliph.png", [](int) { return GlyphFlip(false); }},
        {"btn_flipv.png", [](int) { return GlyphFlip(true); }},
        {"btn_zoomfull.png", [](int) { return GlyphFullSize(); }},
        {"btn_zoomfit.png", [](int) { return GlyphFit(); }},
        {"btn_zoomprint.png", [](int) { return GlyphPrint(); }},
        {"btn_samezoom.png", [](int) { return GlyphSameZoom(); }},
        {"btn_fullscreen.png", [](int) { return GlyphCompare(); }},
    };
    for (const Strip& s : strips) DrawGlyphStrip(s.name, 28, 18, 1, s.glyph, InkOf);

    // Apply: a round green button with a play mark.
    SkinCanvas apply(20 * kStates, 20);
    for (int state = 0; state < kStates; ++state) {
        const Clip cell = Cell(state, 0, 20, 20);
        const float cx = cell.x0 + 10, cy = 10;
        Rgba base = state == kDisabled ? Hex(0xC9CED3) : kGreen;
        if (state == kHot) base = Mix(base, kWhite, 0.18f);
        if (state == kPressed) base = Mix(base, kBlack, 0.2f);
        apply.Fill(Circle(cx, cy + 0.6f, 8.6f), Hex(0x000000, 0.15f), cell);
        apply.Fill(Circle(cx, cy, 8.5f), VGradient(cy - 8.5f, cy + 8.5f, {Mix(base, kWhite, 0.35f), base}), cell);
        apply.Fill(Ring(Circle(cx, cy, 8.5f), 1), Mix(base, kBlack, 0.3f), cell);
        if (state == kFocused) apply.Fill(Ring(Circle(cx, cy, 7.5f), 1), kFocusRing, cell);
        apply.Fill(Translate(Scale(GlyphPlay(), 1.0f), cell.x0 + 2.5f, 2), kWhite, cell);
    }
    SavePicture(apply, "btn_apply.png");

    // Equally: a check-type button, two rows: apart (unchecked) and linked (checked, in the accent).
    DrawGlyphStrip(
        "equally.png", 16, 16, 2,
        [](int row) {
            const float apart = row ? 0 : 1;  // unchecked: the links do not touch
            return Union(Ring(RoundRect(1.5f - apart, 5, 9.5f - apart, 11, 3), 1.1f),
                         Ring(RoundRect(6.5f + apart, 5, 14.5f + apart, 11, 3), 1.1f));
        },
        [](int row) { return row ? kAccent : kInk; });
}

// ---- Single icons --------------------------------------------------------------------------------------

SkinCanvas Icon(int size)
{
    return SkinCanvas(size, size);
}

void DrawFolder(SkinCanvas& c, float s, bool open)
{
    const Clip all = All(c);
    const Sdf back = Scale(Union(RoundRect(1, 3, 7, 6, 1), RoundRect(1, 4.5f, 15, 14, 1.2f)), s);
    c.Fill(back, VGradient(3 * s, 14 * s, {Hex(0xF7C86A), Hex(0xE3A23B)}), all);
    c.Fill(Ring(back, 1), Hex(0xB87A22), all);
    if (open) {
        const Sdf front = Scale(Polygon({3, 7.5f, 16, 7.5f, 14, 14, 1, 14}), s);
        c.Fill(front, VGradient(7 * s, 14 * s, {Hex(0xFFE3A0), Hex(0xF0B552)}), all);
        c.Fill(Ring(front, 1), Hex(0xB87A22), all);
    }
}

void DrawIcons()
{
    SkinCanvas open = Icon(16);
    DrawFolder(open, 1, true);
    SavePicture(open, "open.png");

    SkinCanvas load = Icon(16);
    DrawFolder(load, 1, false);
    load.Fill(Union(Segment(10, 13, 10, 7.5f, 1.1f), Polygon({6.5f, 8.5f, 10, 4.5f, 13.5f, 8.5f})), kAccentDark,
              All(load));
    SavePicture(load, "load.png");

    SkinCanvas save = Icon(16);
    const Sdf disk = RoundRect(1.5f, 1.5f, 14.5f, 14.5f, 1.5f);
    save.Fill(disk, VGradient(1, 15, {kAccentLight, kAccent}), All(save));
    save.Fill(Ring(disk, 1), kAccentDark, All(save));
    save.Fill(Rect(4, 1.5f, 12, 6.5f), kWhite, All(save));
    save.Fill(Rect(9.5f, 2.5f, 11, 5.5f), kAccentDark, All(save));
    save.Fill(RoundRect(3.5f, 9, 12.5f, 14.5f, 0.8f), Hex(0xE8EEF6), All(save));
    SavePicture(save, "saveas.png");

    // EXIF: a label tag with a hole and lines of text.
    SkinCanvas exif = Icon(16);
    const Sdf tag = Polygon({1, 4, 10, 4, 15, 8, 10, 12, 1, 12});
    exif.Fill(tag, VGradient(4, 12, {Hex(0xFFF3D6), Hex(0xF6D58E)}), All(exif));
    exif.Fill(Ring(tag, 1), Hex(0xB8882E), All(exif));
    exif.Fill(Circle(11, 8, 1.2f), Hex(0xB8882E), All(exif));
    exif.Fill(Union(Rect(3, 6.5f, 8, 7.5f), Rect(3, 8.8f, 7, 9.8f)), kInk, All(exif));
    SavePicture(exif, "exif.png");

    // Font: a capital A with a coloured underline.
    SkinCanvas font = Icon(16);
    font.Fill(Union(Polyline({2.5f, 12.5f, 7, 1.8f, 11.5f, 12.5f}, 1.2f), Segment(4.5f, 8.5f, 9.5f, 8.5f, 0.9f)), kInk,
              All(font));
    font.Fill(Rect(1, 13.5f, 15, 15.5f), kRed, All(font));
    SavePicture(font, "font.png");

    // Macro: curly braces around a dot.
    SkinCanvas macro = Icon(16);
    const Sdf braces =
        Union(Polyline({5.5f, 1.5f, 3.5f, 2.5f, 3.5f, 7, 1.5f, 8, 3.5f, 9, 3.5f, 13.5f, 5.5f, 14.5f}, 1),
              Polyline({10.5f, 1.5f, 12.5f, 2.5f, 12.5f, 7, 14.5f, 8, 12.5f, 9, 12.5f, 13.5f, 10.5f, 14.5f}, 1));
    macro.Fill(braces, kInk, All(macro));
    macro.Fill(Circle(8, 8, 2), kAccent, All(macro));
    SavePicture(macro, "exifmacro.png");

    SkinCanvas remove = Icon(16);
    remove.Fill(Circle(8, 8, 7), VGradient(1, 15, {Hex(0xF07A6F), kRed}), All(remove));
    remove.Fill(Translate(Scale(GlyphCross(4.5f), 1), 0, 0), kWhite, All(remove));
    SavePicture(remove, "remove.png");

    // Add: a green disc with a plus; Remove all: a red disc with a cross over two stacked pages.
    SkinCanvas add = Icon(16);
    add.Fill(Circle(8, 8, 7), VGradient(1, 15, {Hex(0x8FD39A), kGreen}), All(add));
    add.Fill(Union(Rect(4, 7, 12, 9), Rect(7, 4, 9, 12)), kWhite, All(add));
    SavePicture(add, "add.png");

    SkinCanvas removeAll = Icon(16);
    const Sdf pages = Union(Rect(1.5f, 1.5f, 9.5f, 10.5f), Rect(3.5f, 3.5f, 11.5f, 12.5f));
    removeAll.Fill(pages, kPaper, All(removeAll));
    removeAll.Fill(Union(Ring(Rect(1.5f, 1.5f, 9.5f, 10.5f), 1), Ring(Rect(3.5f, 3.5f, 11.5f, 12.5f), 1)), kPaperEdge,
                   All(removeAll));
    removeAll.Fill(Circle(11, 11, 4.8f), VGradient(6, 16, {Hex(0xF07A6F), kRed}), All(removeAll));
    removeAll.Fill(Translate(Scale(GlyphCross(4.5f), 0.55f), 6.6f, 6.6f), kWhite, All(removeAll));
    SavePicture(removeAll, "removeall.png");

    // Options: three slider lines with their knobs.
    SkinCanvas option = Icon(16);
    for (int i = 0; i < 3; ++i) {
        const float y = 3.5f + i * 4.5f, knob = i == 1 ? 10.5f : 5.5f;
        option.Fill(Rect(1.5f, y - 0.6f, 14.5f, y + 0.6f), kInk, All(option));
        option.Fill(Circle(knob, y, 2), kAccent, All(option));
        option.Fill(Ring(Circle(knob, y, 2), 0.8f), kAccentDark, All(option));
    }
    SavePicture(option, "option.png");

    SkinCanvas folder = Icon(16);
    DrawFolder(folder, 1, false);
    SavePicture(folder, "folder.png");

    // The batch run's Start (a green play mark) and Stop (a red square).
    SkinCanvas start = Icon(16);
    start.Fill(Polygon({4, 2, 14, 8, 4, 14}), VGradient(2, 14, {Hex(0x8FD39A), kGreen}), All(start));
    start.Fill(Ring(Polygon({4, 2, 14, 8, 4, 14}), 0.8f), Hex(0x2B7539), All(start));
    SavePicture(start, "start.png");

    SkinCanvas stop = Icon(16);
    stop.Fill(RoundRect(3, 3, 13, 13, 1.5f), VGradient(3, 13, {Hex(0xF07A6F), kRed}), All(stop));
    stop.Fill(Ring(RoundRect(3, 3, 13, 13, 1.5f), 0.8f), Hex(0x9E2A22), All(stop));
    SavePicture(stop, "stop.png");

    // Help: a blue disc with a question mark.
    SkinCanvas help = Icon(16);
    help.Fill(Circle(8, 8, 7.5f), VGradient(0, 16, {kAccentLight, kAccent}), All(help));
    help.Fill(Ring(Circle(8, 8, 7.5f), 1), kAccentDark, All(help));
    help.Fill(Union(Arc(8, 6, 2.6f, 180, 400, 1.1f), Segment(9.9f, 7.8f, 8, 9.4f, 1.1f)), kWhite, All(help));
    help.Fill(Union(Segment(8, 9.4f, 8, 10.2f, 1.1f), Circle(8, 12.6f, 1.1f)), kWhite, All(help));
    SavePicture(help, "help_16.png");

    // Online: a globe.
    SkinCanvas globe = Icon(16);
    const Sdf ball = Circle(8, 8, 7);
    globe.Fill(ball, VGradient(1, 15, {Hex(0x9FD59A), kGreen}), All(globe));
    globe.Fill(Ring(ball, 1), Hex(0x2B7539), All(globe));
    globe.Fill(Ring(Intersect(Circle(4, 8, 7), Circle(12, 8, 7)), 1), Hex(0x2B7539), All(globe));
    globe.Fill(Union(Rect(1, 7.5f, 15, 8.5f), Union(Rect(2.5f, 4, 13.5f, 5), Rect(2.5f, 11, 13.5f, 12))), Hex(0x2B7539),
               All(globe));
    SavePicture(globe, "support_16.png");
}

// ---- The makers' marks -----------------------------------------------------------------------------------

// A mark's tile on an s x s canvas (a 16-unit grid scaled by k = s / 16): rounded, with a gradient and a rim.
SkinCanvas Tile(int s, Rgba top, Rgba bottom, Rgba rim, float rimWidth)
{
    SkinCanvas c(s, s);
    const float k = s / 16.0f;
    const Sdf tile = RoundRect(0.5f * k, 0.5f * k, 15.5f * k, 15.5f * k, 3.5f * k);
    c.Fill(tile, VGradient(0, (float)s, {top, bottom}), All(c));
    c.Fill(Ring(tile, std::max(1.0f, rimWidth * k)), rim, All(c));
    return c;
}

// The program's mark: an amber tile with a lens.
SkinCanvas ProgramMark(int s)
{
    SkinCanvas c = Tile(s, kWarm, kWarmDark, Hex(0xA85518), 0.7f);
    const float k = s / 16.0f;
    c.Fill(Circle(8 * k, 8.3f * k, 5.2f * k), kWhite, All(c));
    c.Fill(Circle(8 * k, 8.3f * k, 3.6f * k), VGradient(4.7f * k, 11.9f * k, {kAccentLight, kAccentDark}), All(c));
    c.Fill(Circle(6.9f * k, 7.2f * k, 1.1f * k), Hex(0xFFFFFF, 0.85f), All(c));
    return c;
}

// The maker's mark: a blue tile with a white "T".
SkinCanvas MakerMark(int s)
{
    SkinCanvas c = Tile(s, kAccentLight, kAccentDark, Hex(0x1D4F8C), 0.6f);
    const float k = s / 16.0f;
    c.Fill(Union(Segment(4 * k, 4.5f * k, 12 * k, 4.5f * k, 1.3f * k),
                 Segment(8 * k, 4.5f * k, 8 * k, 12.5f * k, 1.3f * k)),
           kWhite, All(c));
    return c;
}

// "Pellucine" in strokes: a geometric hand with an x-height of 14 units, placed with its baseline at y.
Sdf TitleLetters(float x, float base)
{
    const float h = 14, r = 7, w = 1.7f;
    const float xt = base - h;  // x-height line
    Sdf s;
    auto add = [&s](Sdf part) { s = s ? Union(s, part) : part; };
    // P
    add(Segment(x, base, x, base - 20, w));
    add(Union(Polyline({x, base - 20, x + 6, base - 20}, w), Polyline({x, base - 9, x + 6, base - 9}, w)));
    add(Arc(x + 6, base - 14.5f, 5.5f, -90, 90, w));
    x += 18;
    // e
    auto letterE = [&](float ex) {
        add(Segment(ex, base - r, ex + 2 * r, base - r, w));
        add(Arc(ex + r, base - r, r, 0, -310, w));
    };
    letterE(x);
    x += 2 * r + 6;
    // l l
    add(Segment(x, base, x, base - 21, w));
    x += 6;
    add(Segment(x, base, x, base - 21, w));
    x += 7;
    // u
    add(Polyline({x, xt, x, base - r}, w));
    add(Arc(x + r - 1, base - r, r - 1, 180, 0, w));
    add(Segment(x + 2 * r - 2, xt, x + 2 * r - 2, base, w));
    x += 2 * r + 5;
    // c
    add(Arc(x + r, base - r, r, -40, -320, w));
    x += 2 * r + 4;
    // i
    add(Segment(x, xt, x, base, w));
    add(Circle(x, xt - 4.5f, 1.8f));
    x += 6;
    // n
    add(Segment(x, xt, x, base, w));
    add(Arc(x + r - 1, xt + r - 1, r - 1, 180, 360, w));
    add(Segment(x + 2 * r - 2, xt + r - 1, x + 2 * r - 2, base, w));
    x += 2 * r + 5;
    letterE(x);
    return s;
}

void DrawMarks()
{
    SavePicture(ProgramMark(16), "plicon_new.png");
    SavePicture(MakerMark(16), "tembra_16.png");
    SavePicture(MakerMark(32), "tembralogo.png");

    // The product title: the program's mark and its name, 240 x 40.
    SkinCanvas title(240, 40);
    const SkinCanvas mark = ProgramMark(32);
    title.Copy(mark, 0, 0, 32, 32, 35, 4);
    title.Fill(TitleLetters(79, 31), VGradient(8, 32, {Hex(0x4A5563), Hex(0x1F2630)}), All(title));
    SavePicture(title, "pl_240.png");

    // The film page's picture: a strip of film, 56 x 22.
    SkinCanvas film(56, 22);
    const Sdf strip = RoundRect(0.5f, 0.5f, 55.5f, 21.5f, 2);
    film.Fill(strip, Hex(0x2B2F35), All(film));
    for (int i = 0; i < 7; ++i) {
        const float px = 3 + i * 7.5f;
        film.Fill(RoundRect(px, 2, px + 4, 4.5f, 0.8f), Hex(0xE9E3D3), All(film));
        film.Fill(RoundRect(px, 17.5f, px + 4, 20, 0.8f), Hex(0xE9E3D3), All(film));
    }
    film.Fill(RoundRect(4, 6, 26, 16, 1), HGradient(4, 26, {kAccentLight, kWarm}), All(film));
    film.Fill(RoundRect(30, 6, 52, 16, 1), HGradient(30, 52, {Hex(0xDDDDDD), Hex(0x777777)}), All(film));
    SavePicture(film, "mark.png");

    // The mode switch's items, 18 x 18: a stack of photographs (batch) and a contact sheet (index).
    SkinCanvas batch = Icon(18);
    for (int i = 2; i >= 0; --i) {
        const float o = i * 2.5f;
        const Sdf photo = RoundRect(1.5f + o, 5.5f - o, 12.5f + o, 15.5f - o, 1);
        batch.Fill(photo, kPaper, All(batch));
        batch.Fill(Ring(photo, 1), kPaperEdge, All(batch));
    }
    batch.Fill(RoundRect(8.5f, 2.5f, 15.5f, 8.5f, 0.5f), VGradient(2, 9, {kAccentLight, kGreen}), All(batch));
    SavePicture(batch, "batch_18.png");

    SkinCanvas index = Icon(18);
    const Sdf sheet = RoundRect(1.5f, 1.5f, 16.5f, 16.5f, 1.2f);
    index.Fill(sheet, kPaper, All(index));
    index.Fill(Ring(sheet, 1), kPaperEdge, All(index));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            index.Fill(Rect(3.5f + col * 4, 3.5f + row * 4, 6.5f + col * 4, 6.5f + row * 4),
                       (row + col) % 2 ? kAccent : kWarm, All(index));
    SavePicture(index, "index_18.png");
}

// ---- Empty-view pictures (JPEG) ----------------------------------------------------------------------------

bool SaveJpeg(const SkinCanvas& c, const std::string& path, Rgba back)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = (JDIMENSION)c.Width();
    cinfo.image_height = (JDIMENSION)c.Height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row((size_t)c.Width() * 3);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Rgba p = c.At(x, y);
            const Rgba m = Mix(back, WithAlpha(p, 1), p.a);
            row[(size_t)x * 3] = (JSAMPLE)std::lround(m.r * 255);
            row[(size_t)x * 3 + 1] = (JSAMPLE)std::lround(m.g * 255);
            row[(size_t)x * 3 + 2] = (JSAMPLE)std::lround(m.b * 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

// A quiet picture for an empty view: a landscape in a frame, as an outline. The after view's version
// carries the perforations of a film strip.
void DrawEmptyView(const char* name, bool film)
{
    const int w = 320, h = 240;
    SkinCanvas c(w, h);
    const Clip all = All(c);
    const Rgba back = Hex(0xEEEEEE), line = Hex(0xC4C8CD), fill = Hex(0xE2E5E8);
    c.Fill(Rect(0, 0, (float)w, (float)h), back, all);
    const Sdf frame = RoundRect(100, 75, 220, 165, 6);
    c.Fill(frame, Hex(0xF6F7F8), all);
    c.Fill(Ring(frame, 3), line, all);
    c.Fill(Intersect(Inset(frame, 3), Polygon({100, 165, 140, 118, 165, 140, 185, 122, 220, 160, 220, 165})), fill,
           all);
    c.Fill(Ring(Intersect(Inset(frame, 3), Polygon({100, 165, 140, 118, 165, 140, 185, 122, 220, 160, 220, 165})), 3),
           line, all);
    c.Fill(Circle(190, 98, 9), line, all);
    if (film) {
        for (int i = 0; i < 8; ++i) {
            const float x = 104 + i * 14.5f;
            c.Fill(RoundRect(x, 60, x + 8, 68, 2), line, all);
            c.Fill(RoundRect(x, 172, x + 8, 180, 2), line, all);
        }
    }
    const std::string path = g_programDir + "/data/" + name;
    Report(SaveJpeg(c, path, back), path);
}

// ---- Resources compiled into the program ------------------------------------------------------------------

// The 16 colours of the image strips in the resources.
const std::vector<unsigned> kPalette16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The information list's strip: twelve 20 x 18 cells, 16 colours, white standing for transparent.
void DrawInfoImages()
{
    SkinCanvas c(12 * 20, 18);
    auto cell = [&](int i) { return Cell(i, 0, 20, 18); };
    auto at = [&](int i, Sdf s) { return Translate(s, i * 20.0f + 2, 1); };
    const Rgba navy = Hex(0x000080), blue = Hex(0x0000FF), grey = Hex(0x808080), teal = Hex(0x008080);
    const Rgba olive = Hex(0x808000), maroon = Hex(0x800000), green = Hex(0x008000), yellow = Hex(0xFFFF00);
    // 0 a page, 1 a folder, 2 a star, 3 an information sign.
    c.Fill(at(0, Rect(3, 1, 13, 15)), Hex(0xC0C0C0), cell(0));
    c.Fill(at(0, Ring(Rect(3, 1, 13, 15), 1)), grey, cell(0));
    c.Fill(at(1, Rect(1, 4, 15, 14)), yellow, cell(1));
    c.Fill(at(1, Ring(Rect(1, 4, 15, 14), 1)), olive, cell(1));
    c.Fill(at(2, Polygon({8, 1, 10, 6, 15, 6, 11, 9.5f, 12.5f, 15, 8, 11.5f, 3.5f, 15, 5, 9.5f, 1, 6, 6, 6})), yellow,
           cell(2));
    c.Fill(at(3, Circle(8, 8, 7)), blue, cell(3));
    c.Fill(at(3, Union(Rect(7, 7, 9, 13), Rect(7, 3, 9, 5))), Hex(0xFFFFFF), cell(3));
    // 4 a thumbnail: a small picture.
    c.Fill(at(4, Rect(3, 4, 13, 12)), Hex(0x00FFFF), cell(4));
    c.Fill(at(4, Polygon({3, 12, 7, 7, 10, 10, 13, 8, 13, 12})), green, cell(4));
    c.Fill(at(4, Ring(Rect(3, 4, 13, 12), 1)), navy, cell(4));
    // 5 the image: a framed picture.
    c.Fill(at(5, Rect(1, 2, 15, 15)), maroon, cell(5));
    c.Fill(at(5, Rect(3, 4, 13, 13)), Hex(0x00FFFF), cell(5));
    c.Fill(at(5, Polygon({3, 13, 7, 8, 10, 11, 13, 9, 13, 13})), green, cell(5));
    // 6 the shooting data: a camera.
    c.Fill(at(6, Rect(1, 5, 15, 14)), Hex(0x000000), cell(6));
    c.Fill(at(6, Rect(5, 3, 10, 5)), Hex(0x000000), cell(6));
    c.Fill(at(6, Circle(8, 9.5f, 3.2f)), Hex(0xC0C0C0), cell(6));
    c.Fill(at(6, Circle(8, 9.5f, 1.8f)), blue, cell(6));
    // 7 the file: a document with a folded corner.
    c.Fill(at(7, Polygon({3, 1, 10, 1, 13, 4, 13, 15, 3, 15})), Hex(0xFFFFFF), cell(7));
    c.Fill(at(7, Ring(Polygon({3, 1, 10, 1, 13, 4, 13, 15, 3, 15}), 1)), navy, cell(7));
    c.Fill(at(7, Union(Rect(5, 6, 11, 7), Union(Rect(5, 9, 11, 10), Rect(5, 12, 9, 13)))), teal, cell(7));
    // 8 the thumbnail's data: two pictures.
    c.Fill(at(8, Rect(1, 2, 10, 9)), teal, cell(8));
    c.Fill(at(8, Rect(6, 7, 15, 14)), navy, cell(8));
    c.Fill(at(8, Rect(7, 8, 14, 13)), Hex(0x00FFFF), cell(8));
    // 9 the maker's note: a note pad with a pencil.
    c.Fill(at(9, Rect(2, 2, 12, 15)), yellow, cell(9));
    c.Fill(at(9, Ring(Rect(2, 2, 12, 15), 1)), olive, cell(9));
    c.Fill(at(9, Segment(7, 12, 15, 3, 1.2f)), Hex(0xFF0000), cell(9));
    // 10 the position: a globe.
    c.Fill(at(10, Circle(8, 8, 7)), blue, cell(10));
    c.Fill(at(10, Polygon({4, 4, 8, 3, 9, 7, 6, 9, 4, 8})), green, cell(10));
    c.Fill(at(10, Polygon({10, 9, 13, 8, 12, 13, 10, 13})), green, cell(10));
    // 11 a key.
    c.Fill(at(11, Ring(Circle(5, 8, 3.5f), 1.5f)), olive, cell(11));
    c.Fill(at(11, Union(Rect(8, 7, 15, 9), Rect(12, 9, 14, 12))), olive, cell(11));

    const std::string path = g_resourceDir + "/InfoImages.bmp";
    Report(c.SaveBmp16(path, kPalette16, 0xFFFFFF), path);
}

// The file-type strip of the batch and index photo lists (bitmap 240): seven 20 x 18 cells, 16 colours, white
// standing for transparent: JPEG, TIFF, PSD, GIF, BMP, PNG, camera RAW. Each a page in the format's colour with
// a small picture on it.
void DrawFileTypes()
{
    SkinCanvas c(7 * 20, 18);
    const Rgba kinds[7] = {Hex(0x0000FF), Hex(0x008000), Hex(0x000080), Hex(0x800080),
                           Hex(0x008080), Hex(0x808000), Hex(0x800000)};
    for (int i = 0; i < 7; i++) {
        const Clip cell = Cell(i, 0, 20, 18);
        auto at = [&](Sdf s) { return Translate(s, i * 20.0f + 2, 1); };
        const Sdf page = Polygon({2, 0.5f, 11, 0.5f, 15, 4.5f, 15, 16.5f, 2, 16.5f});
        c.Fill(at(page), Hex(0xC0C0C0), cell);
        c.Fill(at(Ring(page, 1)), Hex(0x808080), cell);
        c.Fill(at(Rect(1, 8, 16, 14)), kinds[i], cell);            // the format's band
        c.Fill(at(Rect(4, 2.5f, 10, 6.5f)), Hex(0x00FFFF), cell);  // a small picture
        c.Fill(at(Polygon({4, 6.5f, 6.5f, 4, 8, 5.5f, 10, 3.5f, 10, 6.5f})), Hex(0x008000), cell);
        // One to three white marks on the band tell the formats apart beside the colour.
        for (int m = 0; m <= i % 3; m++) c.Fill(at(Rect(3.0f + m * 4, 10, 5.0f + m * 4, 12)), kWhite, cell);
    }
    const std::string path = g_resourceDir + "/FileTypes.bmp";
    Report(c.SaveBmp16(path, kPalette16, 0xFFFFFF), path);
}

void DrawAppIcon()
{
    const SkinCanvas i16 = ProgramMark(16), i32 = ProgramMark(32), i48 = ProgramMark(48);
    const std::string path = g_resourceDir + "/Pellucine.ico";
    Report(SkinCanvas::SaveIcon(path, {&i16, &i32, &i48}), path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pellart <program folder> <resource folder>\n");
        return 2;
    }
    g_programDir = argv[1];
    g_resourceDir = argv[2];

    DrawImageButtons();
    DrawIcons();
    DrawMarks();
    DrawEmptyView("l_l.plj", false);
    DrawEmptyView("l_r.plj", true);
    DrawInfoImages();
    DrawFileTypes();
    DrawAppIcon();
    return g_ok ? 0 : 1;
}
