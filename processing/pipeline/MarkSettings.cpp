// MarkSettings.cpp - a new mark page's values: the watermark is a picture at the top left, 22 pixels in; the
// signature a text at the bottom right, 17 pixels from the right and 10 from the bottom.
#include "MarkSettings.h"

MarkSettings::MarkSettings(int mode)
{
    if (mode != kMarkSignature) return;
    bText = TRUE;
    nAlignH = nAlignV = kAlignFar;
    dOffsetX = 17;
    dOffsetY = 10;
}
