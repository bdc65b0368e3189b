// FilmBWFilm.h - CBWFilm: the black-and-white film of ImitateBWFilm (grey mix, the soft-light, screen, overlay
// and multiply layers, grey, levels, Proof Black and value) for one exposure, chroma and set of options, worked
// tile by tile from tables prepared once per call. Internal to the engine.
#pragma once
#include "FilmPixel.h"

namespace FilmPixel {

class CBWFilm
{
public:
    CBWFilm(int exposure, int chroma, int lightPriority, int proofBlack);
    // Pixels 0..n-1 of dst from those of src and dst's own alphas, which the alpha-over steps read (the same
    // buffer, or buffers that do not overlap).
    void Run(BYTE* dst, const BYTE* src, DWORD n) const;

private:
    static const DWORD kTile = 1024;

    // One pixel.
    void Apply(BYTE* dst, const BYTE* src) const;
    // A tile of pixels over an opaque destination without Light Priority.
    void PlainOverOpaque(BYTE* dst, const BYTE* src, DWORD n) const;
    // A tile of pixels over an opaque destination with Light Priority: the lookups pixel by pixel, the
    // layering four pixels at a time with SSE2.
    void LightOverOpaque(BYTE* dst, const BYTE* src, DWORD n) const;

    struct Tail
    {
        BYTE colour[3];
        bool opaque;  // the value step wrote the pixel (alpha 255); else the alpha stays
    };

    int m_bLightPriority;
    int m_anMix[3][256];       // the grey mix 0.44 R + 0.33 G + 0.24 B, terms per channel (blue, green, red)
    BYTE m_aScreen[256];       // screen(s, s)
    BYTE m_aSquare[256];       // multiply(s, s)
    BYTE m_aScreenAlpha[256];  // ((255 - avg)^3 >> 16) + 2
    BYTE m_aSquareAlpha[256];  // (avg^3 >> 16) + 2
    BYTE m_aLevels089[256];    // levels of the screened source
    Over m_aOver16[256];       // alpha-over with layer alpha 16 and 128, by the base alpha
    Over m_aOver128[256];
    Tail m_aTail[256];  // from the grey value on: levels, Proof Black, value
    // Over an opaque destination (the film page's case) the alpha-over steps do not depend on the pixel, so
    // the per-channel chain becomes tables: up to the overlay step by [mix value][s] (the whole chain without
    // Light Priority), and the multiply step by [s][dst].
    BYTE m_aOpaqueChain[256][256];
    BYTE m_aOpaqueMultiply[256][256];
    BYTE m_nOpaqueAlpha;  // dst alpha after the chain without Light Priority
};

}  // namespace FilmPixel
