// UScrollFace.h - what the two skinned scroll bars share (internal to the library): the layout of the skin
// strips "scrollbar_h.png" and "scrollbar_v.png", the composition of a bar and its thumb into a back buffer,
// and the position arithmetic.
//
// Strips: state columns 0 normal, 1 pressed, 3 disabled, 30 pixels apart in the horizontal strip and 15 in
// the vertical one. Horizontal rows (the vertical strip holds the same parts turned, down its columns):
// arrows y 0-14 and 15-29 (30 long), thumb caps y 30-44 (10 long; start at x 0, end at x 20, pressed 30 to
// the right), nothing-to-scroll y 45-59 (1 long), thumb tile y 60-74 (16 long); the track is the one-pixel
// slice at x 29 (enabled) or 119 (disabled) of the arrow row.
#pragma once
#include "TbImage.h"

namespace Tembra {

enum {
    UI_SB_HIT_NONE = 0,
    UI_SB_HIT_FIRST = 1,   // the left or top arrow
    UI_SB_HIT_SECOND = 2,  // the right or bottom arrow
    UI_SB_HIT_THUMB = 3,
    UI_SB_HIT_TRACK = 4,
};

// One look of a bar: everything the composition needs, with no window behind it.
struct stuScrollFace
{
    const CTbImage* skin;  // the strip of the bar's orientation; empty draws nothing
    BOOL vertical;
    BOOL enabled;
    BOOL canScroll;            // FALSE: the whole bar is the nothing-to-scroll slice
    int hit;                   // the part held (UI_SB_HIT_*)
    int thumbStart, thumbEnd;  // along the bar
};

// Composes the bar (arrows and track, or the nothing-to-scroll slice) over the whole back buffer; every
// part is stretched across the buffer's thickness. Nothing is drawn from an empty skin.
void DrawScrollTrack(CTbImage& back, const stuScrollFace& face);
// Composes the thumb (only while enabled and something can scroll): lengthened by 2 pixels at both ends,
// its caps at the ends and the middle tile repeated from the bar's start, clipped between the caps.
void DrawScrollThumb(CTbImage& back, const stuScrollFace& face);

// The part a press at `along` hits, with the SB_ code it sends (-1: none, a press on the track under the
// thumb): the thumb (only when `takeThumb`), the arrows of `arrow` pixels at both ends, else the track before
// or after the thumb.
int HitScrollPart(int along, int length, int arrow, int thumbStart, int thumbEnd, BOOL takeThumb, int& code);

// The position rule of both bars: below min gives min; else at most max - (page - 1) for a page of 2 or
// more, else at most max; never below min.
int ClampScrollPos(long long pos, int min, int max, int page);
// a * b / c with the integer division of the bars' geometry; 0 when c is not positive (a bar too short for
// its thumb, or an empty range).
long long ScrollMulDiv(long long a, long long b, long long c);

}  // namespace Tembra
