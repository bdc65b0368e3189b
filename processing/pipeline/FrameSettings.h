// FrameSettings.h - what the frame page hands to the frame renderer: the underlay (margins, colour, background
// picture) and the border (widths, colour, opacity, inner), as the page's controls hold them. The page fills
// one on the user-interface thread; the Apply thread and the batch workers render from their own copy.
#pragma once
#include "TbPlatform.h"
#include "TbUnits.h"
#include <string>

// The order of the four margins, as in a RECT.
enum FrameSide { kFrameLeft = 0, kFrameTop = 1, kFrameRight = 2, kFrameBottom = 3 };

// The templet list's entries.
enum FrameTemplet { kTempletWhiteOnBlack = 0, kTempletBlackOnWhite = 1 };

struct FrameSettings
{
    BOOL bUse = FALSE;
    // The underlay around the photograph.
    double adUnderlay[4] = {17, 17, 17, 32};  // left, top, right, bottom, in nUnderlayUnit
    int nUnderlayUnit = TB_UNIT_PIXEL;        // LengthUnit: pixel, inch, centimetre, millimetre
    COLORREF clrUnderlay = 0xFFFFFF;
    BOOL bBackground = FALSE;   // stretch a picture over the whole underlay
    std::string strBackground;  // its file (any format the loader detects)
    // The border, drawn over the underlay around the photograph, or over the photograph's edges (bInner).
    double adBorder[4] = {1, 1, 1, 1};  // left, top, right, bottom, in nBorderUnit
    int nBorderUnit = TB_UNIT_PIXEL;
    COLORREF clrBorder = 0x000000;
    int nOpacity = 100;  // percent, 0..100
    BOOL bInner = FALSE;
};

// Sets the values of a templet (the use switch stays as it is). FALSE, changing nothing, for another index.
BOOL SetFrameTemplet(FrameSettings& settings, int templet);
