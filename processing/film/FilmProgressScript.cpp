// FilmProgressScript.cpp - CFilmProgressScript: writing down and playing back a pipeline's progress moves.
#include "FilmProgressScript.h"

// A move past kMaxMoves, or a share opened past kMaxDepth, is not recorded, and Begin and End stay
// paired only within those limits.
void CFilmProgressScript::Begin(int share)
{
    if (m_nMoves < kMaxMoves) m_aMoves[m_nMoves++] = {kBegin, share};
    if (m_nWriteDepth < kMaxDepth) m_afFactor[m_nWriteDepth++] = (float)(share * 0.01);
}

int CFilmProgressScript::Part(int k) const
{
    // The product in double from the single-precision factor: share 92 gives 4, 9, 41, 87, 92 for
    // k = 5, 10, 45, 95, 100.
    return m_nWriteDepth > 0 ? (int)((double)m_afFactor[m_nWriteDepth - 1] * k) : 0;
}

void CFilmProgressScript::Advance(int k)
{
    // The offset is fixed now, while writing, from the innermost open share, so playback only adds
    // it to the bar.
    if (m_nMoves < kMaxMoves) m_aMoves[m_nMoves++] = {kAdvance, Part(k)};
}

void CFilmProgressScript::End()
{
    if (m_nMoves < kMaxMoves) m_aMoves[m_nMoves++] = {kEnd, 0};
    if (m_nWriteDepth > 0) m_nWriteDepth--;
}

void CFilmProgressScript::Play(const Move& move)
{
    switch (move.kind) {
    case kBegin:
        if (m_nPlayDepth < kMaxDepth) {
            // The start is the bar's position when this move plays, not when it was written, and
            // End measures the share from it.
            m_anStart[m_nPlayDepth] = m_pProgress->GetPos();
            m_anShare[m_nPlayDepth++] = move.value;
        }
        break;
    case kAdvance: m_pProgress->OffsetPos(move.value); break;
    case kEnd:
        if (m_nPlayDepth > 0) {
            m_nPlayDepth--;
            // End puts the bar at start + share whatever the Advance offsets added, so their
            // truncation losses never pile up across shares.
            m_pProgress->SetPos(m_anStart[m_nPlayDepth] + m_anShare[m_nPlayDepth]);
        }
        break;
    }
}

void CFilmProgressScript::PlayUpTo(unsigned long long done, unsigned long long total)
{
    if (!m_pProgress || total == 0) return;
    // Moves are released in proportion to the work done: 48 moves at done 1 of 4 play the first
    // 12. Only done >= total plays the last ones, so none is dropped by rounding down.
    const size_t upTo = done >= total ? m_nMoves : (size_t)(m_nMoves * done / total);
    while (m_nPlayed < upTo) Play(m_aMoves[m_nPlayed++]);
}

void CFilmProgressScript::PlayStart()
{
    // Only the first move, and only when nothing has been played yet; the next PlayUpTo carries on
    // from the second.
    if (m_pProgress && m_nPlayed == 0 && m_nMoves > 0) Play(m_aMoves[m_nPlayed++]);
}
