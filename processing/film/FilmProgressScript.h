// FilmProgressScript.h - CFilmProgressScript: the progress moves of a film pipeline, written down in the order
// the pipeline's steps make them and played back on the bar as the pixels get done. The pipelines work every
// pixel through all their steps at once, so the bar sees the same calls as a step-by-step run, spread over
// the run's time.
#pragma once
#include "FilmProgress.h"
#include <cstddef>

class CFilmProgressScript
{
public:
    explicit CFilmProgressScript(CFilmProgress* progress) : m_pProgress(progress) {}

    // Writing the script. A share opens with Begin (the bar's position is read then), moves by Advance and
    // ends with End, which puts the bar at that position + share. Shares nest.
    void Begin(int share);
    // trunc(f * k) for the innermost open share, f = share / 100 in single precision.
    int Part(int k) const;
    void Advance(int k);
    void End();

    // Playing it: every move up to the given fraction of the work, in order; nothing without a bar.
    void PlayUpTo(unsigned long long done, unsigned long long total);
    void PlayAll() { PlayUpTo(1, 1); }
    // The opening move only (the pipeline reads the bar before it works).
    void PlayStart();

private:
    enum Kind { kBegin, kAdvance, kEnd };
    struct Move
    {
        Kind kind;
        int value;  // the share of kBegin, the offset of kAdvance
    };
    static const int kMaxMoves = 48, kMaxDepth = 4;

    void Play(const Move& move);

    CFilmProgress* m_pProgress;
    Move m_aMoves[kMaxMoves];
    size_t m_nMoves = 0, m_nPlayed = 0;
    float m_afFactor[kMaxDepth] = {};  // while writing: f of each open share
    int m_nWriteDepth = 0;
    int m_anStart[kMaxDepth] = {}, m_anShare[kMaxDepth] = {};  // while playing: each open share
    int m_nPlayDepth = 0;
};
