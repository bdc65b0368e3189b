// TbBlendTables.h - the constant tables every blend and grey conversion of the system shares: BlendTable
// (rounded products x * y / 255) and LumaTables (the weights of red, green and blue in a grey value).
#pragma once
#include "TbPlatform.h"

// T[x][y] = the integer nearest to x * y / 255; row x starts at byte x * 256. Blends use it as
// T[difference][alpha].
struct TbBlendTable
{
    BYTE t[256][256];
    const BYTE* operator[](int x) const { return t[x]; }
};
extern const TbBlendTable BlendTable;

// Entry i of each table is i times the channel's weight (0.299 red, 0.587 green, 0.114 blue), rounded to float.
struct TbLumaTables
{
    float red[256];
    float green[256];
    float blue[256];
};
extern const TbLumaTables LumaTables;

// The grey value of a pixel: the blue, green and red entries summed in that order in double precision and
// truncated. The float entries are not exact, so a few greys come out one lower (5, 5, 5 gives 4).
inline BYTE LumaGrey(BYTE red, BYTE green, BYTE blue)
{
    return (BYTE)(int)((double)LumaTables.blue[blue] + (double)LumaTables.green[green] + (double)LumaTables.red[red]);
}
