// FilmRender.h - what the film page does with its settings: renders a source image into a new destination
// image with the chosen film, exposure and chroma, then sharpens it. The page reads its controls into a
// FilmSettings and calls RenderFilm from the Apply thread.
#pragma once
#include "FilmProgress.h"
#include "TbPlatform.h"

class CTbImage;

// The film ids the film list carries as item data.
enum FilmType {
    kFilmNone = 0,          // the source pixels copied unchanged
    kFilmFujiRVP = 1,       // colour reversal film
    kFilmKodakTMax100 = 5,  // black-and-white film
};

struct FilmSettings
{
    BOOL bUse = TRUE;  // FALSE: dst becomes a plain copy of src, without sharpening
    int nFilm = kFilmFujiRVP;
    int nExposure = 0;           // -8..8
    int nChroma = 0;             // -10..10
    BOOL bPortrait = FALSE;      // colour film
    BOOL bLightPriority = TRUE;  // black-and-white film
    BOOL bProofBlack = FALSE;    // black-and-white film
    int nSharpen = 5;            // slider position: 0 strongest .. 4 lightest, 5 none
};

// The 3 x 3 sharpening kernel of a slider position: rows (0, -1, 0), (-1, c, -1), (0, -1, 0) with c = 6, 7, 8,
// 10, 14 for positions 0 to 4 (the divisor is their sum, c - 4). FALSE for position 5 (none) or any other.
BOOL GetSharpenKernel(int position, int* weights);

// Sharpens the image in place by the slider position (nothing for 5).
void SharpenFilm(CTbImage& image, int position);

// Renders src into dst (DIB storage, src's size and resolution; a dst that already has that size keeps its
// buffer, so a run repeated at the same size allocates nothing) by the settings, advancing the bar (null for
// none) by share. FALSE when dst cannot be made, is src itself, or the film runs out of memory: the caller
// then abandons its run.
BOOL RenderFilm(CTbImage& dst, const CTbImage& src, const FilmSettings& settings, CFilmProgress* progress, int share);
