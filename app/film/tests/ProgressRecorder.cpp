// ProgressRecorder.cpp - the recording progress bar and the engine's progress functions bound to it.
#include "ProgressRecorder.h"

namespace Tembra {

void CUProgress::OffsetPos(int delta)
{
    m_calls.push_back({false, delta});
    const int pos = m_nPos + delta;
    m_nPos = pos < m_nLower ? m_nLower : (pos > m_nUpper ? m_nUpper : pos);
}

void CUProgress::SetPos(int pos)
{
    m_calls.push_back({true, pos});
    m_nPos = pos < m_nLower ? m_nLower : (pos > m_nUpper ? m_nUpper : pos);
}

}  // namespace Tembra

int FilmProgressGetPos(CUProgress* progress)
{
    return progress->GetPos();
}
void FilmProgressOffsetPos(CUProgress* progress, int delta)
{
    progress->OffsetPos(delta);
}
void FilmProgressSetPos(CUProgress* progress, int pos)
{
    progress->SetPos(pos);
}
