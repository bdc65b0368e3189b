// UScrollFace.cpp - the skin layout and composition shared by CUScrollBar and CUWindowScrollBar.
#include "UScrollFace.h"

#include <algorithm>

namespace Tembra {

namespace {

enum Part { kFirstArrow, kSecondArrow, kCapStart, kCapEnd, kTile, kNothing, kTrack };

// Where a part lies in the strip of that orientation; `index` is the state column (arrows, nothing to scroll),
// 1 for the held thumb (caps, tile) or 1 for the enabled track. Returns the part's length along the bar.
int PartRect(RECT& rc, Part part, int index, BOOL vertical)
{
    int col = 0, along = 0, length = 0;  // the column across the strip and the offset along it
    switch (part) {
    case kFirstArrow:
        col = index, along = 0, length = 30;
        break;
    case kSecondArrow:
        col = index, along = vertical ? 30 : 15, length = 30;
        break;
    case kCapStart:
        col = index, along = vertical ? 60 : 30, length = 10;
        break;
    case kCapEnd:
        col = index, along = vertical ? 80 : 30, length = 10;
        break;
    case kTile:
        col = index, along = vertical ? 120 : 60, length = 16;
        break;
    case kNothing:
        col = index, along = vertical ? 90 : 45, length = 1;
        break;
    case kTrack:
        col = index ? 0 : 3, along = 29, length = 1;
        break;
    }
    if (vertical) {
        rc = {col * 15, along, col * 15 + 15, along + length};
        return length;
    }
    // Horizontal: the state columns run along the bar, the parts are rows across it; the end cap sits 20
    // pixels into its column, the track slice is the last pixel of the first arrow's column.
    int x = col * 30;
    if (part == kCapEnd) x += 20;
    if (part == kTrack) x += 29, along = 0;
    rc = {x, along, x + length, along + 15};
    return length;
}

// Composes a part stretched onto [from, to) along the bar and across the whole thickness.
void PutPart(CTbImage& back, const stuScrollFace& face, Part part, int index, int from, int to)
{
    if (to <= from) return;
    RECT src;
    PartRect(src, part, index, face.vertical);
    const RECT dst =
        face.vertical ? RECT{0, from, back.GetWidth(), to} : RECT{from, 0, to, back.GetHeight()};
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
