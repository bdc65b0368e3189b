// FilmTonePass.h - CTonePass: the colour film's tone pass of ApplyColorFilmTone (the tone layers, the three
// hue ranges, levels and the channel mixer) for one gamma and look, worked tile by tile from tables prepared
// once per call. Internal to the engine.
#pragma once
#include "FilmHsv.h"

namespace FilmPixel {

class CTonePass
{
public:
    // Pixels per tile; callers that chain passes tile by tile use it for their own buffers.
    static constexpr DWORD kTile = 1024;
    // The three hue ranges whose saturation the pass raises, and the widest spread (max - min) of the colour
    // bytes at which a pixel that the first or second range changed may have its new hue in a later range.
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

    // The tone layers (soft light of the picture over itself, overlay at half opacity, the levelled screen by
    // the screened picture's alpha, multiply at half opacity, the squared picture by its own alpha) act per
    // channel except for two alphas taken from channel averages: the layers up to the half-opaque multiply as a
    // table by [average of the screened picture][s], then the squared picture layered by its alpha.
    DWORD m_anAverages[256];       // screen(s, s) + multiply(s, s) << 10: both sums of a pixel in one
    BYTE m_aSquare[256];           // multiply(s, s)
    BYTE m_aScreenAlpha[256];      // the screened picture's alpha by the average of screen(s, s)
    BYTE m_aSquareAlpha[256];      // the squared picture's alpha by the average of multiply(s, s)
    BYTE m_aMultiplied[256][256];  // dst after the multiply at half opacity
    // The hue ranges.
    BYTE m_abHueStep[361];  // which of the ranges a hue belongs to, or kNoHueStep
    CHsvAdjustByHue m_hueSteps[3];
    const CHsvTables& m_hsv;
    // The levels of the film's gamma, and the mixer's weights (eight copies each, one per pixel of a group) and
    // terms.
    BYTE m_abLevels[256];
    short m_anWeights[9][8];
    MixTerms m_mix;
};

}  // namespace FilmPixel
