// TestFont.h - a TrueType font built for the tests, whose one glyph, the capital H, is a box of a chosen height:
// a face whose capitals fill as much of the em as a test needs, which no installed face may offer.
#pragma once
#include <string>

#include "TestBytes.h"

// The font file of the family `family`: an em of 1000 units (800 above the baseline, 200 below), its capital
// H a box `capHeight` units high on the baseline, which the font's metrics give as its capital height too.
Bytes BuildBoxCapitalFont(const std::string& family, int capHeight);
