// SkinArt.cpp - skingen: draws every skin picture of the Sarnet controls ("tbuie" folder) and the library's
// cursors from code, at build time. One light, neutral look with a blue accent throughout; the cell
// layouts are the ones the controls read (each function names the control that uses the picture).
//   skingen <skin folder> <cursor folder>
#include "SkinCanvas.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string g_skinDir, g_cursorDir;
bool g_ok = true;

// Palette shared by every picture.
const Rgba kInk = Hex(0x2E3338);  // glyphs
const Rgba kInkDisabled = Hex(0xA9AFB5);
const Rgba kBorder = Hex(0x9AA1AA);  // neutral control outline
const Rgba kBorderHot = Hex(0x6C9AD6);
const Rgba kBorderPressed = Hex(0x4F7DBA);
const Rgba kBorderDisabled = Hex(0xC9CDD2);
const Rgba kFaceTop = Hex(0xFFFFFF), kFaceBottom = Hex(0xE8EBEF);
const Rgba kHotTop = Hex(0xFBFDFF), kHotBottom = Hex(0xDDE9F7);
const Rgba kPressTop = Hex(0xD3DCE7), kPressBottom = Hex(0xC3CFDD);
const Rgba kDisabledTop = Hex(0xF7F8F9), kDisabledBottom = Hex(0xEFF1F3);
const Rgba kAccentTop = Hex(0x8CC0F7), kAccentMid = Hex(0x4C93E6), kAccentBottom = Hex(0x6FB0F2);
const Rgba kAccentPressTop = Hex(0x5E9CE0), kAccentPressBottom = Hex(0x2F6FC2);
const Rgba kFocusRing = Hex(0x5B9BE8, 0.55f);
const Rgba kShadow = Hex(0x000000, 0.10f);
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kClear = {0, 0, 0, 0};

void Save(const SkinCanvas& c, const char* name)
{
    const std::string path = g_skinDir + "/" + name;
    if (!c.SavePng(path)) {
        std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
        g_ok = false;
    }
}

void SaveCur(const SkinCanvas& c, const char* name, int hx, int hy)
{
    const std::string path = g_cursorDir + "/" + name;
    if (!c.SaveCursor(path, hx, hy)) {
        std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
        g_ok = false;
    }
}

Clip Cell(int col, int row, int cw, int ch)
{
    return {col * cw, row * ch, (col + 1) * cw, (row + 1) * ch};
}

Sdf Rect(float x0, float y0, float x1, float y1)
{
    return RoundRect(x0, y0, x1, y1, 0);
}

// The five states of a push-button strip, in the library's cell order.
enum ButtonState { kNormal, kPressed, kHot, kFocus, kDisabled };

struct Look
{
    Rgba top, bottom, border;
};

Look NeutralLook(ButtonState s)
{
    switch (s) {
    case kPressed: return {kPressTop, kPressBottom, kBorderPressed};
    case kHot: return {kHotTop, kHotBottom, kBorderHot};
    case kDisabled: return {kDisabledTop, kDisabledBottom, kBorderDisabled};
    default: return {kFaceTop, kFaceBottom, kBorder};
    }
}

// ---- Window frames ------------------------------------------------------------------------------------

struct FrameColours
{
    Rgba border, captionTop, captionBottom, bandBottom, separator, stripeA, stripeB;
};

const FrameColours kActiveFrame = {Hex(0x8291A6), Hex(0xF1F5FA), Hex(0xD9E2EE), Hex(0xC9D5E5),
                                   Hex(0x9DABBF), Hex(0xF5F6F8), Hex(0xEEF0F3)};
const FrameColours kInactiveFrame = {Hex(0xABAFB4), Hex(0xF6F6F6), Hex(0xE8E8E8), Hex(0xDEDEDE),
                                     Hex(0xBDBDBD), Hex(0xF7F7F7), Hex(0xF1F1F1)};

// The outline of a window: its top corners are rounded like the window region the frame gives itself
// (elliptic, 7 pixels across and 9 down), its bottom corners square.
Sdf WindowOutline(float w, float h)
{
    const float rx = 7, ry = 9;
    return Union(Union(Rect(rx, 0, w - rx, h), Rect(0, ry, w, h)),
                 Union(Ellipse(rx, ry, rx, ry), Ellipse(w - rx, ry, rx, ry)));
}

// The dialog frame: 23-pixel caption with rounded top corners, one-pixel borders, and a client fill of
// `band` rows of toolbar (continuing the caption's gradient) over 16 rows of fine stripes.
void DrawFrame(const char* name, int w, int band, const FrameColours& k)
{
    const int caption = 23, stripes = 16, h = caption + band + stripes + 1;
    SkinCanvas c(w, h);
    const Clip all = {0, 0, w, h};
    // Border colour everywhere (outside the outline the window region cuts the frame off), then the inside.
    c.Fill(Rect(0, 0, w, h), k.border, all);
    const Sdf inner = Inset(WindowOutline((float)w, (float)h), 1);
    const float gradEnd = caption + band;
    c.Fill(Intersect(inner, [=](float, float y) { return y - gradEnd; }),
           VGradient(0, gradEnd, {k.captionTop, k.captionBottom, k.bandBottom}), all);
    // A highlight along the caption's top edge.
    c.Fill(Intersect(Ring(inner, 1), [](float, float y) { return y - 8; }), WithAlpha(kWhite, 0.8f), all);
    const int sepRow = band > 0 ? caption + band - 1 : caption - 1;
    c.Fill(Rect(1, sepRow, w - 1, sepRow + 1), k.separator, all);
    for (int y = caption + band; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) c.Set(x, y, (y / 2) % 2 ? k.stripeB : k.stripeA);
    Save(c, name);
}

// Caption buttons: 4 columns (normal, hot, pressed, inactive) by 4 rows (close, maximise, restore,
// minimise) of 16 x 16 discs. `glyphAlways` shows the symbol in the normal state too.
void DrawCaptionButtons(const char* name, bool glyphAlways)
{
    SkinCanvas c(64, 64);
    const unsigned colours[4] = {0xE5584F, 0x58B84C, 0x58B84C, 0xEDB13A};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Clip clip = Cell(col, row, 16, 16);
            const float cx = col * 16 + 8.0f, cy = row * 16 + 7.0f;  // centred on the caption's text
            Rgba base = Hex(colours[row]);
            if (col == 1) base = Mix(base, kWhite, 0.12f);
            if (col == 2) base = Mix(base, Hex(0x000000), 0.22f);
            if (col == 3) base = Hex(0xD2D5D9);
            const Rgba ring = Mix(base, Hex(0x000000), 0.28f);
            c.Fill(Circle(cx, cy + 0.6f, 6.6f), kShadow, clip);
            c.Fill(Circle(cx, cy, 6.5f), VGradient(cy - 6.5f, cy + 6.5f, {Mix(base, kWhite, 0.35f), base}), clip);
            c.Fill(Intersect(Circle(cx, cy - 2.2f, 4.2f), Circle(cx, cy, 5.5f)),
                   VGradient(cy - 6, cy, {WithAlpha(kWhite, 0.75f), WithAlpha(kWhite, 0.05f)}), clip);
            c.Fill(Ring(Circle(cx, cy, 6.5f), 1), ring, clip);
            if (col == 3 || (col == 0 && !glyphAlways)) continue;
            const Rgba ink = WithAlpha(Mix(base, Hex(0x000000), 0.62f), col == 0 ? 0.55f : 1.0f);
            Sdf glyph;
            switch (row) {
            case 0:
                glyph = Union(Segment(cx - 2.3f, cy - 2.3f, cx + 2.3f, cy + 2.3f, 0.75f),
                              Segment(cx - 2.3f, cy + 2.3f, cx + 2.3f, cy - 2.3f, 0.75f));
                break;
            case 1:
                glyph = Union(Segment(cx - 3, cy, cx + 3, cy, 0.75f), Segment(cx, cy - 3, cx, cy + 3, 0.75f));
                break;
            case 2:
                glyph = Union(Polygon({cx - 3.2f, cy - 0.4f, cx - 0.4f, cy - 0.4f, cx - 0.4f, cy - 3.2f}),
                              Polygon({cx + 3.2f, cy + 0.4f, cx + 0.4f, cy + 0.4f, cx + 0.4f, cy + 3.2f}));
                break;
            default: glyph = Segment(cx - 3, cy, cx + 3, cy, 0.75f); break;
            }
            c.Fill(glyph, ink, clip);
        }
    }
    Save(c, name);
}

// ---- Push buttons -----------------------------------------------------------------------------------

// The classic desktop look: 19 x 19 cells, square-ish with a 3-pixel rounding and coloured inner rings
// for hot (amber) and focus (blue).
void DrawButtonClassic()
{
    SkinCanvas c(95, 19);
    for (int s = 0; s < 5; ++s) {
        const Clip clip = Cell(s, 0, 19, 19);
        const float x0 = s * 19.0f;
        Look look = {kFaceTop, Hex(0xE3E5E8), Hex(0x3F5F8F)};
        if (s == kPressed) look = {Hex(0xDADDE2), Hex(0xEEF0F2), Hex(0x3F5F8F)};
        if (s == kDisabled) look = {Hex(0xF6F7F8), Hex(0xF1F2F4), Hex(0xC3C8CE)};
        const Sdf body = RoundRect(x0 + 0, 0, x0 + 19, 19, 3);
        c.Fill(body, VGradient(0, 19, {look.top, look.bottom}), clip);
        c.Fill(Ring(body, 1), look.border, clip);
        if (s == kHot) c.Fill(Ring(Inset(body, 1), 2), Hex(0xF5B54A, 0.85f), clip);
        if (s == kFocus) c.Fill(Ring(Inset(body, 1), 2), Hex(0x86ADE3, 0.85f), clip);
    }
    Save(c, "button_win_xp.png");
}

// Aqua: 40 x 23 capsules. Rows 0-9 are the top, row 10 is stretched, rows 11-22 are the bottom, so the
// gloss lives in the top rows and the glow in the bottom ones.
void DrawButtonAqua()
{
    SkinCanvas c(200, 23);
    for (int s = 0; s < 5; ++s) {
        const Clip clip = Cell(s, 0, 40, 23);
        const float x0 = s * 40.0f + 0.5f, x1 = s * 40.0f + 39.5f;
        const Sdf body = RoundRect(x0, 0.5f, x1, 21.5f, 10.5f);
        c.Fill(RoundRect(x0, 1.5f, x1, 22.5f, 10.5f), Hex(0x000000, 0.13f), clip);
        const bool blue = s == kPressed || s == kHot || s == kFocus;
        Rgba top = kFaceTop, mid = Hex(0xEEF0F3), bottom = Hex(0xFAFBFC), border = Hex(0x8E959E);
        if (blue) top = kAccentTop, mid = kAccentMid, bottom = kAccentBottom, border = Hex(0x3C6FB0);
        if (s == kPressed)
            top = kAccentPressTop, mid = kAccentPressBottom, bottom = Hex(0x4C8BD6), border = Hex(0x2A5A98);
        if (s == kDisabled) top = kDisabledTop, mid = kDisabledBottom, bottom = kDisabledTop, border = kBorderDisabled;
        c.Fill(body, VGradient(0.5f, 21.5f, {top, mid, mid, bottom}), clip);
        c.Fill(Intersect(Inset(body, 1.5f), [](float, float y) { return y - 10.0f; }),
               VGradient(1, 10, {WithAlpha(kWhite, 0.85f), WithAlpha(kWhite, 0.25f)}), clip);
        c.Fill(Ring(body, 1), border, clip);
    }
    Save(c, "button_mac_aqua.png");
}

// Bevel: 44 x 46 cells with square-ish corners and a raised edge; the middle 24 x 26 is stretched.
void DrawButtonBevel()
{
    SkinCanvas c(220, 46);
    for (int s = 0; s < 5; ++s) {
        const Clip clip = Cell(s, 0, 44, 46);
        const float x0 = s * 44.0f;
        const Look look = NeutralLook((ButtonState)s);
        const Sdf body = RoundRect(x0 + 1, 1, x0 + 43, 44, 4);
        c.Fill(RoundRect(x0 + 1, 2, x0 + 43, 45, 4), kShadow, clip);
        c.Fill(body, VGradient(1, 44, {look.top, look.bottom}), clip);
        const bool pressed = s == kPressed;
        // Bevel: light upper-left edge, dark lower-right edge (swapped when pressed).
        const Rgba light = WithAlpha(kWhite, pressed ? 0.0f : 0.9f), dark = Hex(0x000000, pressed ? 0.12f : 0.07f);
        c.Fill(Intersect(Ring(Inset(body, 1), 2), [=](float x, float y) { return (x - x0) + y - 44; }),
               pressed ? dark : light, clip);
        c.Fill(Intersect(Ring(Inset(body, 1), 2), [=](float x, float y) { return 44 - ((x - x0) + y); }),
               pressed ? light : dark, clip);
        c.Fill(Ring(body, 1), look.border, clip);
        if (s == kFocus) c.Fill(Ring(Inset(body, 1), 1.5f), kFocusRing, clip);
    }
    Save(c, "button_mac_bevel.png");
}

// Flat: 24 x 24 cells; only hot and pressed are shown by the control, so normal is a faint outline.
void DrawButtonFlat()
{
    SkinCanvas c(120, 24);
    for (int s = 0; s < 5; ++s) {
        const Clip clip = Cell(s, 0, 24, 24);
        const float x0 = s * 24.0f;
        const Sdf body = RoundRect(x0 + 0.5f, 0.5f, x0 + 23.5f, 23.5f, 3);
        Rgba fill = Hex(0xFFFFFF, 0.0f), border = Hex(0x9AA1AA, 0.35f);
        if (s == kHot) fill = Hex(0xE4EEFA), border = Hex(0x9FBEE6);
        if (s == kPressed) fill = Hex(0xCCDDF2), border = Hex(0x7DA2D3);
        if (s == kFocus) border = Hex(0x9FBEE6);
        if (s == kDisabled) border = Hex(0xC9CDD2, 0.4f);
        c.Fill(body, fill, clip);
        c.Fill(Ring(body, 1), border, clip);
    }
    Save(c, "button_mac_flat.png");
}

// Glass: 24 x 24 cells of translucent white with a bright upper half, so the background shows through.
void DrawButtonGlass()
{
    SkinCanvas c(120, 24);
    for (int s = 0; s < 5; ++s) {
        const Clip clip = Cell(s, 0, 24, 24);
        const float x0 = s * 24.0f;
        const Sdf body = RoundRect(x0 + 0.5f, 0.5f, x0 + 23.5f, 23.0f, 3.5f);
        float strength = s == kHot ? 0.85f : s == kDisabled ? 0.35f : 0.6f;
        Rgba tint = s == kPressed ? Hex(0xA9C8EE) : s == kHot ? Hex(0xEAF3FD) : kWhite;
        c.Fill(RoundRect(x0 + 0.5f, 1.5f, x0 + 23.5f, 24.0f, 3.5f), Hex(0x000000, 0.08f), clip);
        c.Fill(body, VGradient(0.5f, 23, {WithAlpha(tint, strength), WithAlpha(tint, strength * 0.55f)}), clip);
        c.Fill(Intersect(Inset(body, 1), [](float, float y) { return y - 11.5f; }),
               VGradient(1, 11.5f, {WithAlpha(kWhite, 0.9f), WithAlpha(kWhite, 0.3f)}), clip);
        const Rgba border = s == kPressed ? Hex(0x5D86BC, 0.9f)
                            : s == kHot   ? Hex(0x7FA6DA, 0.9f)
                                          : Hex(0x707A86, 0.55f);
        c.Fill(Ring(body, 1), s == kDisabled ? Hex(0x707A86, 0.25f) : border, clip);
    }
    Save(c, "button_mac_glass.png");
}

// ---- Check boxes and radio buttons ---------------------------------------------------------------------

// Columns: 0 normal, 1 pressed, 2 hot, 3 disabled, 4 focused (the image-button order).
Look BoxLook(int col)
{
    switch (col) {
    case 1: return {kPressTop, kPressBottom, kBorderPressed};
    case 2: return {kHotTop, kHotBottom, kBorderHot};
    case 3: return {kDisabledTop, kDisabledBottom, kBorderDisabled};
    default: return {kFaceTop, kFaceBottom, kBorder};
    }
}

void DrawCheckBoxes(const char* name, int cell)
{
    SkinCanvas c(cell * 5, cell * 3);
    const float m = cell == 18 ? 2.5f : 2.0f, size = cell - 2 * m;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const Clip clip = Cell(col, row, cell, cell);
            const float x0 = col * cell + m, y0 = row * cell + m;
            const Look look = BoxLook(col);
            if (col == 4)
                c.Fill(Ring(RoundRect(x0 - 1.5f, y0 - 1.5f, x0 + size + 1.5f, y0 + size + 1.5f, 4.5f), 2), kFocusRing,
                       clip);
            c.Fill(RoundRect(x0, y0 + 0.7f, x0 + size, y0 + size + 0.7f, 3), kShadow, clip);
            const Sdf box = RoundRect(x0, y0, x0 + size, y0 + size, 3);
            c.Fill(box, VGradient(y0, y0 + size, {look.top, look.bottom}), clip);
            c.Fill(Ring(box, 1), look.border, clip);
            const Rgba ink = col == 3 ? kInkDisabled : kInk;
            const float w = cell == 18 ? 0.95f : 0.85f;
            if (row == 1) {
                const float u = size / 12.0f;
                c.Fill(Union(Segment(x0 + 2.8f * u, y0 + 6.2f * u, x0 + 5.0f * u, y0 + 8.8f * u, w),
                             Segment(x0 + 5.0f * u, y0 + 8.8f * u, x0 + 9.4f * u, y0 + 3.0f * u, w)),
                       ink, clip);
            } else if (row == 2) {
                c.Fill(Segment(x0 + size * 0.28f, y0 + size / 2, x0 + size * 0.72f, y0 + size / 2, w), ink, clip);
            }
        }
    }
    Save(c, name);
}

void DrawRadio()
{
    const int cell = 18;
    SkinCanvas c(cell * 5, cell * 2);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            const Clip clip = Cell(col, row, cell, cell);
            const float cx = col * cell + 9.0f, cy = row * cell + 9.0f;
            const Look look = BoxLook(col);
            if (col == 4) c.Fill(Ring(Circle(cx, cy, 8.5f), 2), kFocusRing, clip);
            c.Fill(Circle(cx, cy + 0.7f, 6.5f), kShadow, clip);
            c.Fill(Circle(cx, cy, 6.5f), VGradient(cy - 6.5f, cy + 6.5f, {look.top, look.bottom}), clip);
            c.Fill(Ring(Circle(cx, cy, 6.5f), 1), look.border, clip);
            if (row == 1) c.Fill(Circle(cx, cy, 2.6f), col == 3 ? kInkDisabled : kInk, clip);
        }
    }
    Save(c, "radio.png");
}

// ---- Switch box -------------------------------------------------------------------------------------

// Columns of 10 (0 normal, 1 pressed, 2 spare, 3 selected) by rows of 22 (first, middle, last segment).
// Row 0: left cap x0..x0+6, fill x0+7, separator x0+9. Row 1: fill x0, separator x0+9. Row 2: fill
// x0+1, right cap x0+3..x0+9.
void DrawSwitchButton()
{
    SkinCanvas full(60, 22);  // a 60-pixel-wide segmented capsule per state, cut into the pieces below
    SkinCanvas c(40, 66);
    for (int col = 0; col < 4; ++col) {
        Rgba top = kFaceTop, bottom = kFaceBottom, border = kBorder, sep = Hex(0xB5BBC3);
        if (col == 1) top = kPressTop, bottom = kPressBottom, border = Hex(0x8E98A5), sep = Hex(0x8E98A5);
        if (col == 2) top = kHotTop, bottom = kHotBottom, border = kBorderHot, sep = Hex(0xA9C0DE);
        if (col == 3) top = Hex(0xCFE2F9), bottom = Hex(0xA9C9F0), border = Hex(0x5E8CC8), sep = Hex(0x5E8CC8);
        SkinCanvas seg(60, 22);
        const Clip all = {0, 0, 60, 22};
        const Sdf body = RoundRect(0.5f, 0.5f, 59.5f, 20.5f, 4);
        seg.Fill(RoundRect(0.5f, 1.5f, 59.5f, 21.5f, 4), kShadow, all);
        seg.Fill(body, VGradient(0.5f, 20.5f, {top, bottom}), all);
        if (col != 3 && col != 1)
            seg.Fill(Intersect(Inset(body, 1), [](float, float y) { return y - 9.0f; }), WithAlpha(kWhite, 0.45f), all);
        seg.Fill(Ring(body, 1), border, all);
        const int x0 = col * 10;
        // First segment: left cap, fill, and the separator column.
        c.Copy(seg, 0, 0, 7, 22, x0, 0);
        c.Copy(seg, 30, 0, 1, 22, x0 + 7, 0);
        c.Copy(seg, 30, 0, 1, 22, x0 + 8, 0);
        // Middle segment: fill and separator.
        for (int x = 0; x < 9; ++x) c.Copy(seg, 30, 0, 1, 22, x0 + x, 22);
        // Last segment: fill and right cap.
        c.Copy(seg, 30, 0, 1, 22, x0, 44);
        c.Copy(seg, 30, 0, 1, 22, x0 + 1, 44);
        c.Copy(seg, 30, 0, 1, 22, x0 + 2, 44);
        c.Copy(seg, 53, 0, 7, 22, x0 + 3, 44);
        // Separators: the outline's rows at top and bottom, the separator colour between.
        for (int row = 0; row < 2; ++row) {
            c.Copy(seg, 30, 0, 1, 22, x0 + 9, row * 22);
            for (int y = 2; y < 19; ++y) c.Set(x0 + 9, row * 22 + y, sep);
        }
    }
    Save(c, "switchbutton.png");
}

// ---- Tab sheet --------------------------------------------------------------------------------------

// Inactive tab x 0-21 (t high), active tab x 22-43 (t + 2 high, its last rows open into the page), and
// under the active tab the baseline (d rows: a light row, the dark page edge, then the page colour).
void DrawTabSheet(const char* name, int t, int d)
{
    SkinCanvas c(44, t + 2 + d);
    const Clip inactive = {0, 0, 22, t};
    const Sdf tabIn = RoundRect(0.5f, 2.5f, 21.5f, t + 6.0f, 4);
    c.Fill(tabIn, VGradient(2.5f, (float)t, {Hex(0xF7F8FA), Hex(0xE3E7EC)}), inactive);
    c.Fill(Ring(tabIn, 1), Hex(0xA6ADB6), inactive);
    const Clip active = {22, 0, 44, t + 2};
    const Sdf tabAct = RoundRect(22.5f, 0.5f, 43.5f, t + 8.0f, 4);
    c.Fill(tabAct, VGradient(0.5f, (float)t, {kWhite, kWhite}), active);
    c.Fill(Intersect(Ring(tabAct, 1), [=](float, float y) { return y - (t + 2.0f); }), Hex(0x666666), active);
    c.Fill(Intersect(Ring(Inset(tabAct, 1), 1), [](float, float y) { return y - 4.0f; }), Hex(0x5B9BE8, 0.8f), active);
    for (int x = 22; x < 44; ++x) {
        c.Set(x, t + 2, Hex(0xE0E0E0));
        c.Set(x, t + 3, Hex(0x666666));
        for (int y = t + 4; y < t + 2 + d; ++y) c.Set(x, y, kWhite);
    }
    Save(c, name);
}

// ---- Progress bar -----------------------------------------------------------------------------------

// Three cells: the frame (end caps; its stretched middle column stays clear), the empty track, and the
// filled track with diagonal stripes one cell wide, so the indeterminate animation loops seamlessly.
void DrawProgress(const char* name, int cell, int cap, int barTop, int barBottom)
{
    SkinCanvas c(cell * 3, cell);
    // The caps show only their outer columns (the tracks are drawn over the rest), so the ends are
    // slightly rounded outlines that meet the tracks' borders.
    const float y0 = barTop + 0.0f, y1 = barBottom + 0.0f, r = cap >= 4 ? 2.5f : 1.0f;
    const Rgba trackBorder = Hex(0xA2A9B2), fillBorder = Hex(0x3E78C2);
    // Frame cell: a capsule whose ends are the caps; its middle is cleared so only the caps show.
    const Clip frame = {0, 0, cell, cell};
    const Sdf capsule = RoundRect(0.5f, y0, cell - 0.5f, y1, r);
    c.Fill(RoundRect(0.5f, y0 + 1, cell - 0.5f, y1 + 1, r), kShadow, frame);
    c.Fill(capsule, VGradient(y0, y1, {Hex(0xE4E7EB), Hex(0xF7F8FA)}), frame);
    c.Fill(Ring(capsule, 1), trackBorder, frame);
    for (int y = 0; y < cell; ++y)
        for (int x = cap; x < cell - cap; ++x) c.Set(x, y, kClear);
    // Track cells: straight bands (the caps close them at both ends).
    for (int k = 1; k <= 2; ++k) {
        const Clip cl = {k * cell, 0, (k + 1) * cell, cell};
        const float xa = k * cell - 4.0f, xb = (k + 1) * cell + 4.0f;
        const Sdf band = Rect(xa, y0, xb, y1);
        c.Fill(Rect(xa, y0 + 1, xb, y1 + 1), kShadow, cl);
        if (k == 1) {
            c.Fill(band, VGradient(y0, y1, {Hex(0xE4E7EB), Hex(0xF7F8FA)}), cl);
            c.Fill(Intersect(band, Union([=](float, float y) { return y - (y0 + 1); },
                                         [=](float, float y) { return (y1 - 1) - y; })),
                   trackBorder, cl);
        } else {
            c.Fill(band, VGradient(y0, y1, {Hex(0x9BC8F8), Hex(0x4A8FE2), Hex(0x5FA0EA)}), cl);
            const float x0 = k * cell;
            // Stripes: bands at 45 degrees, one light band per cell width, wrapping at the cell's edges.
            const Sdf stripe = [=](float x, float y) {
                float u = std::fmod((x - x0) + (y - y0), (float)cell);
                if (u < 0) u += cell;
                const float centre = cell * 0.5f;
                return std::fabs(u - centre) - cell * 0.22f;
            };
            c.Fill(Intersect(band, stripe), WithAlpha(kWhite, 0.22f), cl);
            c.Fill(Intersect(band, [=](float, float y) { return y - (y0 + (y1 - y0) * 0.45f); }),
                   WithAlpha(kWhite, 0.3f), cl);
            c.Fill(Intersect(band, Union([=](float, float y) { return y - (y0 + 1); },
                                         [=](float, float y) { return (y1 - 1) - y; })),
                   fillBorder, cl);
        }
    }
    Save(c, name);
}

// ---- Slider -----------------------------------------------------------------------------------------

// Thumb cells 13 x 14 (column 0 normal, column 13 pressed), six rows by orientation and tick side, and
// the 12 x 5 channel piece at (0, 84).
void DrawSlider()
{
    SkinCanvas c(26, 89);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 2; ++col) {
            const Clip clip = Cell(col, row, 13, 14);
            const float x0 = col * 13.0f + 0.5f, y0 = row * 14.0f + 0.5f, x1 = x0 + 12, y1 = y0 + 13;
            const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
            Sdf shape;
            switch (row) {
            case 0:
            case 3: shape = RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 3); break;
            case 1:
                shape =
                    Inset(Polygon({mx, y0 + 1, x1 - 1, y0 + 6, x1 - 1, y1 - 1, x0 + 1, y1 - 1, x0 + 1, y0 + 6}), -0.8f);
                break;
            case 2:
                shape =
                    Inset(Polygon({x0 + 1, y0 + 1, x1 - 1, y0 + 1, x1 - 1, y1 - 6, mx, y1 - 1, x0 + 1, y1 - 6}), -0.8f);
                break;
            case 4:
                shape = Inset(
                    Polygon({x0 + 1, my, x0 + 5.5f, y0 + 1, x1 - 1, y0 + 1, x1 - 1, y1 - 1, x0 + 5.5f, y1 - 1}), -0.8f);
                break;
            default:
                shape = Inset(
                    Polygon({x0 + 1, y0 + 1, x1 - 5.5f, y0 + 1, x1 - 1, my, x1 - 5.5f, y1 - 1, x0 + 1, y1 - 1}), -0.8f);
                break;
            }
            const Look look =
                col ? Look{Hex(0xD6E5F8), Hex(0xAFCBEE), Hex(0x4F7DBA)} : Look{kFaceTop, Hex(0xDFE3E8), Hex(0x7D8794)};
            c.Fill([=](float x, float y) { return shape(x, y - 0.7f); }, kShadow, clip);
            c.Fill(shape, VGradient(y0, y1, {look.top, look.bottom}), clip);
            c.Fill(Ring(shape, 1), look.border, clip);
        }
    }
    const Clip channel = {0, 84, 12, 89};
    const Sdf groove = RoundRect(0.5f, 84.5f, 11.5f, 88.5f, 2);
    c.Fill(groove, VGradient(84.5f, 88.5f, {Hex(0xC3C9D0), Hex(0xE6E9ED)}), channel);
    c.Fill(Ring(groove, 1), Hex(0x9AA1AA), channel);
    Save(c, "silder.png");
}

// ---- Combo boxes ------------------------------------------------------------------------------------

// Four 41-pixel cells (normal, pressed, hot, focused): left cap 0-9, stretched column 10, arrow button
// 21-40 (23-40 on the focused drop-list face). The face ends at row 20; row 21 is its soft shadow, so a
// slightly shorter control loses only the shadow.
void DrawCombo(const char* name, bool dropList)
{
    const int h = 22;
    SkinCanvas c(164, h);
    for (int s = 0; s < 4; ++s) {
        const Clip clip = {s * 41, 0, (s + 1) * 41, h};
        const float x0 = s * 41.0f;
        const bool focused = s == 3, pressed = s == 1, hot = s == 2;
        const float arrowLeft = x0 + ((dropList && focused) ? 23 : 21);
        // The cell is drawn as if it were 60 pixels wide and cut, so the right end's rounding lands in
        // the arrow button and the left end's in the cap.
        const Sdf body = RoundRect(x0 + 0.5f, 0.5f, x0 + 40.5f, 20.5f, 3);
        c.Fill(RoundRect(x0 + 0.5f, 1.5f, x0 + 40.5f, 21.5f, 3), kShadow, clip);
        if (dropList) {
            const Look look = pressed ? NeutralLook(kPressed) : hot ? NeutralLook(kHot) : NeutralLook(kNormal);
            c.Fill(body, VGradient(0.5f, 20.5f, {look.top, look.bottom}), clip);
        } else {
            c.Fill(body, kWhite, clip);
        }
        // Arrow button.
        const Sdf button = Intersect(body, [=](float x, float) { return arrowLeft - x; });
        Rgba top = kAccentTop, bottom = kAccentMid;
        if (pressed) top = kAccentPressTop, bottom = kAccentPressBottom;
        if (!dropList) {
            top = pressed ? kPressTop : hot ? kHotTop : kFaceTop;
            bottom = pressed ? kPressBottom : hot ? kHotBottom : kFaceBottom;
        }
        c.Fill(button, VGradient(0.5f, 20.5f, {top, bottom}), clip);
        if (dropList)
            c.Fill(Intersect(Inset(button, 1), [](float, float y) { return y - 9.5f; }), WithAlpha(kWhite, 0.35f),
                   clip);
        const Rgba border = focused ? Hex(0x4F86CF) : hot ? kBorderHot : pressed ? kBorderPressed : kBorder;
        c.Fill(Rect(arrowLeft, 1, arrowLeft + 1, 20), dropList ? Hex(0x4F7DBA, 0.8f) : Mix(border, kWhite, 0.3f), clip);
        c.Fill(Ring(body, 1), border, clip);
        if (focused) c.Fill(Ring(Inset(body, 1), 1), kFocusRing, clip);
        // Arrow glyph: a small downward triangle.
        const float ax = (arrowLeft + 1 + x0 + 40) / 2, ay = 10.5f;
        c.Fill(Inset(Polygon({ax - 3.2f, ay - 1.6f, ax + 3.2f, ay - 1.6f, ax, ay + 2.0f}), -0.3f),
               dropList ? kWhite : kInk, clip);
    }
    Save(c, name);
}

// ---- Scroll bars ------------------------------------------------------------------------------------

const Rgba kTrack = Hex(0xF1F2F4), kTrackEdge = Hex(0xDDE0E4), kTrackDisabled = Hex(0xF7F7F8);
const Rgba kThumb = Hex(0xC2C7CE), kThumbBorder = Hex(0xA5ACB5), kThumbHeld = Hex(0x9DB9DF),
           kThumbHeldBorder = Hex(0x6F93C4);

// Draws the horizontal layout into `c`; the vertical picture is this one mirrored on the diagonal.
// State columns 30 wide at 0 (normal), 30 (pressed), 90 (disabled). Rows: first arrow 0-14, second
// arrow 15-29, thumb caps 30-44 (start 0/30, end 20/50), nothing-to-scroll 45-59, thumb tile 60-74.
void DrawScrollbarH(SkinCanvas& c)
{
    const int cols[3] = {0, 30, 90};
    for (int i = 0; i < 4; ++i) {
        const int x0 = i * 30;
        const bool disabled = i == 3;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 30; ++x) {
                const Rgba t = (y == 0 || y == 14) ? kTrackEdge : disabled ? kTrackDisabled : kTrack;
                c.Set(x0 + x, y, t);
                c.Set(x0 + x, 15 + y, t);
                c.Set(x0 + x, 45 + y, t);
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        const int x0 = cols[k];
        const bool pressed = k == 1, disabled = k == 2;
        const Rgba ink = disabled ? kInkDisabled : pressed ? Hex(0x2F6FC2) : Hex(0x5C636B);
        for (int arrow = 0; arrow < 2; ++arrow) {
            const Clip clip = {x0, arrow * 15, x0 + 30, arrow * 15 + 15};
            const float bx0 = arrow ? x0 + 15.0f : (float)x0, cy = arrow * 15 + 8.0f;
            if (pressed)
                c.Fill(RoundRect(bx0 + 1.5f, arrow * 15 + 2.5f, bx0 + 13.5f, arrow * 15 + 13.5f, 2), Hex(0xD6E3F4),
                       clip);
            const float cx = bx0 + 7.5f;
            const Sdf tri = arrow ? Polygon({cx - 1.8f, cy - 3.5f, cx + 2.2f, cy, cx - 1.8f, cy + 3.5f})
                                  : Polygon({cx + 1.8f, cy - 3.5f, cx - 2.2f, cy, cx + 1.8f, cy + 3.5f});
            c.Fill(Inset(tri, -0.3f), ink, clip);
        }
    }
    // Thumb pieces: a capsule drawn 36 long, cut into the 10-pixel caps and the 16-pixel tile.
    for (int held = 0; held < 2; ++held) {
        SkinCanvas thumb(36, 15);
        const Clip all = {0, 0, 36, 15};
        const Sdf body = RoundRect(0.5f, 2.5f, 35.5f, 13.5f, 5.5f);
        thumb.Fill(body, VGradient(2.5f, 13.5f, {held ? Hex(0xB8CFEE) : Hex(0xD3D7DC), held ? kThumbHeld : kThumb}),
                   all);
        thumb.Fill(Ring(body, 1), held ? kThumbHeldBorder : kThumbBorder, all);
        const int x0 = held * 30;
        c.Copy(thumb, 0, 0, 10, 15, x0, 30);
        c.Copy(thumb, 26, 0, 10, 15, x0 + 20, 30);
        for (int x = 0; x < 16; ++x) c.Copy(thumb, 18, 0, 1, 15, x0 + x, 60);
    }
}

void DrawScrollbars()
{
    SkinCanvas h(120, 75);
    DrawScrollbarH(h);
    Save(h, "scrollbar_h.png");
    // Vertical: state columns 15 wide; arrows y 0-29 and 30-59, caps y 60-69 and 80-89, nothing-to-scroll
    // at y 90, tile y 120-135; the track row is y 29 of the first arrow.
    SkinCanvas v(60, 136);
    auto transpose = [&](int sx, int sy, int w, int hgt, int dx, int dy) {
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) v.Set(dx + y, dy + x, h.At(sx + x, sy + y));
    };
    const int colsH[4] = {0, 30, 60, 90};
    for (int k = 0; k < 4; ++k) {
        transpose(colsH[k], 0, 30, 15, k * 15, 0);
        transpose(colsH[k], 15, 30, 15, k * 15, 30);
        transpose(colsH[k], 45, 1, 15, k * 15, 90);
    }
    for (int held = 0; held < 2; ++held) {
        transpose(held * 30, 30, 10, 15, held * 15, 60);
        transpose(held * 30 + 20, 30, 10, 15, held * 15, 80);
        transpose(held * 30, 60, 16, 15, held * 15, 120);
    }
    Save(v, "scrollbar_v.png");
}

// ---- Panel, tab page, list header -------------------------------------------------------------------

void DrawPanelCaption()
{
    SkinCanvas c(8, 24);
    const Clip all = {0, 0, 8, 24};
    c.Fill(Rect(0, 0, 8, 24), VGradient(0, 24, {Hex(0xEEF3FB), Hex(0xD5E0F2)}), all);
    c.Fill(Rect(0, 0, 8, 1), WithAlpha(kWhite, 0.9f), all);
    c.Fill(Rect(0, 23, 8, 24), Hex(0xB2BDD6), all);
    Save(c, "panel_caption.png");
}

// Three 40 x 44 tabs (normal, hot, active) for the vertical tab column; each overlaps the next by 11
// rows, so the lower edge slants away to let the tab below show.
void DrawTabPage()
{
    const int w = 40, h = 44;
    SkinCanvas c(w * 3, h);
    for (int s = 0; s < 3; ++s) {
        const Clip clip = {s * w, 0, (s + 1) * w, h};
        const float x0 = s * w + 2.5f, x1 = (s + 1) * w + 6.0f;
        const Sdf tab = Intersect(RoundRect(x0, 0.5f, x1, h - 0.5f, 5),
                                  Polygon({x0 - 2, -1, x1 + 2, -1, x1 + 2, h + 1.0f, x0 - 2, h - 10.0f}));
        Rgba top = Hex(0xEEF2FA), bottom = Hex(0xDCE4F4);
        if (s == 1) top = Hex(0xF8FAFE), bottom = Hex(0xE6EDFA);
        if (s == 2) top = kWhite, bottom = kWhite;
        c.Fill(tab, VGradient(0, (float)h, {top, bottom}), clip);
        c.Fill(Ring(tab, 1), Hex(0xA7BAE4), clip);
        if (s != 2) c.Fill(Rect((s + 1) * w - 1.0f, 0, (s + 1.0f) * w, (float)h), Hex(0xA7BAE4), clip);
    }
    Save(c, "tabpage.png");
}

// 19 x 18: x 0 item body, x 17 separator, x 18 first item's body (rows 0-16); (0, 17) the bottom line.
void DrawHeader()
{
    SkinCanvas c(19, 18);
    const Clip all = {0, 0, 19, 18};
    c.Fill(Rect(0, 0, 19, 17), VGradient(0, 17, {kWhite, Hex(0xEBEDF0)}), all);
    c.Fill(Rect(17, 0, 18, 17), VGradient(0, 17, {Hex(0xE2E5E9), Hex(0xB9BFC7), Hex(0xE2E5E9)}), all);
    c.Fill(Rect(0, 17, 19, 18), Hex(0xA9B0B9), all);
    Save(c, "headctrl.png");
}

// ---- Cursors ----------------------------------------------------------------------------------------

// Monochrome cursors: a white shape with a black outline on a clear ground.
SkinCanvas OutlinedCursor(const Sdf& shape, const Sdf& detail = nullptr)
{
    SkinCanvas c(32, 32);
    const Clip all = {0, 0, 32, 32};
    c.Fill(Inset(shape, -1.0f), Hex(0x000000), all);
    c.Fill(shape, kWhite, all);
    if (detail) c.Fill(detail, Hex(0x000000), all);
    return c;
}

void DrawCursors()
{
    // 7000: pointing hand, hot spot at the finger tip.
    const Sdf finger = RoundRect(8, 1, 12, 14, 2);
    const Sdf fingers =
        Union(Union(RoundRect(11, 8, 15, 17, 2), RoundRect(14, 9, 18, 18, 2)), RoundRect(17, 10, 21, 19, 2));
    const Sdf palm = RoundRect(8, 12, 21, 25, 4);
    const Sdf thumb = Segment(4.5f, 15, 9, 20, 2);
    const Sdf hand = Union(Union(finger, fingers), Union(palm, thumb));
    const Sdf creases =
        Union(Union(Segment(12, 14, 12, 17, 0.4f), Segment(15, 15, 15, 18, 0.4f)), Segment(18, 16, 18, 19, 0.4f));
    SaveCur(OutlinedCursor(hand, creases), "hand.cur", 10, 1);
    // 7001: open hand for panning.
    const Sdf open = Union(Union(Union(RoundRect(8, 4, 12, 16, 2), RoundRect(12, 2, 16, 16, 2)),
                                 Union(RoundRect(16, 3, 20, 16, 2), RoundRect(20, 6, 24, 17, 2))),
                           Union(RoundRect(8, 12, 24, 26, 5), Segment(4, 13, 9, 19, 2)));
    SaveCur(OutlinedCursor(open), "pan.cur", 15, 15);
    // 7002 / 7003: magnifier with plus or minus.
    const Sdf lens = Union(Ring(Circle(12, 12, 8), 2.2f), Segment(18, 18, 26, 26, 2));
    const Sdf glass = Union(Circle(12, 12, 8), Segment(18, 18, 26, 26, 2));
    const Sdf minus = Segment(8.5f, 12, 15.5f, 12, 0.9f), plus = Union(minus, Segment(12, 8.5f, 12, 15.5f, 0.9f));
    SaveCur(OutlinedCursor(glass, Union(lens, plus)), "zoomin.cur", 12, 12);
    SaveCur(OutlinedCursor(glass, Union(lens, minus)), "zoomout.cur", 12, 12);
    // 7004: colour picker (an eyedropper), hot spot at the tip.
    const Sdf dropper = Union(Segment(3, 28, 17, 14, 1.8f), RoundRect(16, 7, 25, 16, 3.5f));
    SaveCur(OutlinedCursor(Union(dropper, Segment(14, 10, 21, 17, 1.5f)), Segment(4, 27, 15, 16, 0.5f)), "picker.cur",
            3, 28);
    // 7005: move (four arrows).
    Sdf arrows = Union(Segment(16, 4, 16, 28, 1.2f), Segment(4, 16, 28, 16, 1.2f));
    arrows = Union(arrows, Union(Polygon({16, 1, 21, 7, 11, 7}), Polygon({16, 31, 11, 25, 21, 25})));
    arrows = Union(arrows, Union(Polygon({1, 16, 7, 11, 7, 21}), Polygon({31, 16, 25, 21, 25, 11})));
    SaveCur(OutlinedCursor(arrows), "move.cur", 16, 16);
    // 7006: crop marks.
    const Sdf crop = Union(Union(Segment(8, 2, 8, 24, 1.2f), Segment(8, 24, 30, 24, 1.2f)),
                           Union(Segment(2, 8, 24, 8, 1.2f), Segment(24, 8, 24, 30, 1.2f)));
    SaveCur(OutlinedCursor(crop), "crop.cur", 16, 16);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: skingen <skin folder> <cursor folder>\n");
        return 2;
    }
    g_skinDir = argv[1];
    g_cursorDir = argv[2];

    // Dialog frames: "Aqua", "Aqua Wide" (32-row toolbar band), "Aqua Wide Large" (55 rows).
    DrawFrame("wnd_skin.png", 32, 0, kActiveFrame);
    DrawFrame("wnd_skin_inact.png", 32, 0, kInactiveFrame);
    DrawFrame("wnd_skin_tb.png", 34, 32, kActiveFrame);
    DrawFrame("wnd_skin_tb_inact.png", 34, 32, kInactiveFrame);
    DrawFrame("wnd_skin_tbl.png", 34, 55, kActiveFrame);
    DrawFrame("wnd_skin_tbl_inact.png", 34, 55, kInactiveFrame);
    DrawCaptionButtons("wnd_button.png", false);
    DrawCaptionButtons("wnd_button_tb.png", true);

    DrawButtonClassic();
    DrawButtonAqua();
    DrawButtonBevel();
    DrawButtonFlat();
    DrawButtonGlass();
    DrawCheckBoxes("checkbox.png", 18);
    DrawCheckBoxes("checkbox_small.png", 15);
    DrawRadio();
    DrawSwitchButton();
    DrawTabSheet("tabsheet_l.png", 23, 8);
    DrawTabSheet("tabsheet_s.png", 19, 7);
    DrawProgress("progress_l.png", 16, 4, 1, 14);
    DrawProgress("progress_s.png", 10, 2, 0, 9);
    DrawSlider();
    DrawCombo("dropdown.png", false);
    DrawCombo("droplist.png", true);
    DrawScrollbars();
    DrawPanelCaption();
    DrawTabPage();
    DrawHeader();
    DrawCursors();
    return g_ok ? 0 : 1;
}
