// FilmTonePass.h - CTonePass: the colour film's tone pass (the recipe of ApplyColorFilmTone) for one gamma and
// look, worked tile by tile from tables prepared once per call. Internal to the engine.
#pragma once
#include "FilmHsv.h"

namespace FilmPixel {

class CTonePass
{
public:
    // Pixels per tile; callers that chain passes tile by tile use it for their own buffers.
    static constexpr DWORD kTile = 1024;
    // The hue ranges of steps 9 to 11, and the widest spread (max - min) of the colour bytes at which a pixel
    // that step 9 or 10 changed may have its new hue in a later range.
    static const int kHueLows[3], kHueHighs[3];
    static constexpr int kMaxSpreadToMove = 1;

    CTonePass(float gamma, int portrait);
    // Pixels 0..n-1 of dst from those of src (the same buffer, or buffers that do not overlap). Alpha
    // becomes 255.
    void Run(BYTE* dst, const BYTE* src, DWORD n) const;

private:
    static const BYTE kNoHueStep = 3;

    void ToneTile(BYTE* dst, const BYTE* src, DWORD n) const;
    void AdjustHues(BYTE* p, DWORD n) const;
    void LevelsAndMixTile(BYTE* p, DWORD n) const;

    // Steps 2 to 8 act per channel except for two alphas taken from channel averages: the steps up to 6 as a
    // table by [step 4's average][s], then step 8 layering multiply(s, s) with step 7's alpha.
    DWORD m_anAverages[256];   // screen(s, s) + multiply(s, s) << 10: both sums of a pixel in one
    BYTE m_aSquare[256];       // multiply(s, s)
    BYTE m_aScreenAlpha[256];  // step 4's alpha by the average of screen(s, s)
    BYTE m_aSquareAlpha[256];  // step 7's alpha by the average of multiply(s, s)
    BYTE m_aStep6[256][256];   // dst after step 6
    // Steps 9 to 11.
    BYTE m_abHueStep[361];  // which of the steps a hue belongs to, or kNoHueStep
    CHsvAdjustByHue m_hueSteps[3];
    const CHsvTables& m_hsv;
    // Steps 12 and 13: the levels, and the mixer's weights (eight copies each, one per pixel of a group) and
    // terms.
    BYTE m_abLevels[256];
    short m_anWeights[9][8];
    MixTerms m_mix;
};

}  // namespace FilmPixel
