// ReferencePipelines.h - the reference chains: the two film pipelines written as plain chains of the engine's
// buffer functions, one full pass per step in the order the films lay their layers. The engine runs every pixel
// through all steps at once; the tests hold it to these chains.
#pragma once
#include "FilmEngine.h"

// The tone layers of the colour tone pass (everything before its hue ranges), which depend on the source alone.
void ReferenceToneSteps(BYTE* dst, const BYTE* src, DWORD n);
void ReferenceColorFilmTone(BYTE* dst, const BYTE* src, DWORD n, float gamma, int portrait);
void ReferenceReversalFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int portrait);
void ReferenceBWFilm(BYTE* dst, const BYTE* src, DWORD n, int exposure, int chroma, int lightPriority, int proofBlack);
