// FrameSettings.cpp - the values of the frame page's two templets.
#include "FrameSettings.h"

BOOL SetFrameTemplet(FrameSettings& settings, int templet)
{
    // Only the two templet indices are accepted, and any other one returns FALSE before a single
    // field is written, so the settings stay exactly as they were.
    if (templet != kTempletWhiteOnBlack && templet != kTempletBlackOnWhite) return FALSE;
    const bool whiteOnBlack = templet == kTempletWhiteOnBlack;
    // White on black gets a border 2 pixels wide and black on white one of 1 pixel.
    const double border = whiteOnBlack ? 2 : 1;
    for (int side = 0; side < 4; side++) {
        // Every side gets 17 except the bottom, which gets 32.
        settings.adUnderlay[side] = side == kFrameBottom ? 32 : 17;
        settings.adBorder[side] = border;
    }
    settings.nUnderlayUnit = settings.nBorderUnit = TB_UNIT_PIXEL;
    settings.clrUnderlay = whiteOnBlack ? 0x000000 : 0xFFFFFF;
    settings.clrBorder = whiteOnBlack ? 0xFFFFFF : 0x000000;
    settings.bBackground = FALSE;
    settings.strBackground.clear();
    settings.nOpacity = 100;
    settings.bInner = FALSE;
    return TRUE;
}
