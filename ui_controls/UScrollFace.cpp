// UScrollFace.cpp - the skin layout and composition shared by CUScrollBar and CUWindowScrollBar.
#include "UScrollFace.h"

#include <algorithm>

namespace Tembra {

namespace {

enum Part { kFirstArrow, kSecondArrow, kCapStart, kCapEnd, kTile, kNothing, kTrack };

// Where each part starts along the strip (the row of the horizontal strip, the y of the vertical one) and
// its length along the bar.
struct PartPlace
{
    int alongH, alongV, length;
};
const PartPlace kParts[] = {
    {0, 0, 30},     // first arrow
    {15, 30, 30},   // second arrow
    {30, 60, 10},   // thumb start cap
    {30, 80, 10},   // thumb end cap (20 pixels into its column in the horizontal strip)
    {60, 120, 16},  // thumb tile
    {45, 90, 1},    // nothing to scroll
    {0, 29, 1},     // track (the last pixel of the first arrow's column in the horizontal strip)
};

// The part's rectangle in the strip; `index` is the state column (arrows, nothing to scroll), 1 for the
// held thumb (caps, tile) or 1 for the enabled track.
void PartRect(RECT& rc, Part part, int index, BOOL vertical)
{
    const PartPlace& p = kParts[part];
    const int col = part == kTrack ? (index ? 0 : 3) : index;
    if (vertical) {
        rc = {col * 15, p.alongV, col * 15 + 15, p.alongV + p.length};
        return;
    }
    const int x = col * 30 + (part == kCapEnd ? 20 : part == kTrack ? 29 : 0);
    rc = {x, p.alongH, x + p.length, p.alongH + 15};
}

// Composes a part stretched onto [from, to) along the bar and across the whole thickness.
void PutPart(CTbImage& back, const stuScrollFace& face, Part part, int index, int from, int to)
{
    if (to <= from) return;
    RECT src;
    PartRect(src, part, index, face.vertical);
    const RECT dst = face.vertical ? RECT{0, from, back.GetWidth(), to} : RECT{from, 0, to, back.GetHeight()};
    back.StretchBlendImage(&dst, face.skin, &src, TB_RESAMPLE_NEAREST, 0, FALSE);
}

int StateColumn(const stuScrollFace& face, int part)
{
    if (!face.enabled) return 3;
    return face.hit == part ? 1 : 0;
}

}  // namespace

void DrawScrollTrack(CTbImage& back, const stuScrollFace& face)
{
    if (back.IsEmpty() || !face.skin || face.skin->IsEmpty()) return;
    const int length = face.vertical ? back.GetHeight() : back.GetWidth();
    if (!face.canScroll) {
        PutPart(back, face, kNothing, StateColumn(face, UI_SB_HIT_THUMB), 0, length);
        return;
    }
    PutPart(back, face, kFirstArrow, StateColumn(face, UI_SB_HIT_FIRST), 0, 30);
    PutPart(back, face, kSecondArrow, StateColumn(face, UI_SB_HIT_SECOND), length - 30, length);
    PutPart(back, face, kTrack, face.enabled ? 1 : 0, 30, length - 30);
}

void DrawScrollThumb(CTbImage& back, const stuScrollFace& face)
{
    if (back.IsEmpty() || !face.skin || face.skin->IsEmpty() || !face.enabled || !face.canScroll) return;
    const int held = face.hit == UI_SB_HIT_THUMB ? 1 : 0;
    const int start = face.thumbStart - 2, end = face.thumbEnd + 2;
    PutPart(back, face, kCapStart, held, start, start + 10);
    const int from = start + 10, to = end - 10;
    if (to > from) {
        if (face.vertical) back.SetClipRect(0, from, back.GetWidth(), to - from);
        else back.SetClipRect(from, 0, to - from, back.GetHeight());
        for (int pos = from / 16 * 16; pos < to; pos += 16) PutPart(back, face, kTile, held, pos, pos + 16);
        back.SetClipRect(0, 0, back.GetWidth(), back.GetHeight());
    }
    PutPart(back, face, kCapEnd, held, end - 10, end);
}

int HitScrollPart(int along, int length, int arrow, int thumbStart, int thumbEnd, BOOL takeThumb, int& code)
{
    code = -1;
    if (takeThumb && along >= thumbStart && along < thumbEnd) {
        code = SB_THUMBTRACK;
        return UI_SB_HIT_THUMB;
    }
    if (along < arrow) {
        code = SB_LINEUP;
        return UI_SB_HIT_FIRST;
    }
    if (along >= length - arrow) {
        code = SB_LINEDOWN;
        return UI_SB_HIT_SECOND;
    }
    if (along < thumbStart) code = SB_PAGEUP;
    else if (along >= thumbEnd) code = SB_PAGEDOWN;
    return UI_SB_HIT_TRACK;
}

int ClampScrollPos(long long pos, int min, int max, int page)
{
    if (pos < min) return min;
    long long limit = page >= 2 ? (long long)max - (page - 1) : max;
    limit = std::max(limit, (long long)min);
    return (int)std::min(pos, limit);
}

long long ScrollMulDiv(long long a, long long b, long long c)
{
    return c > 0 ? a * b / c : 0;
}

}  // namespace Tembra
