// ProgressRecorder.cpp - the recording progress bar.
#include "ProgressRecorder.h"

void CProgressRecorder::OffsetPos(int delta)
{
    // The requested offset is recorded before clamping, so Calls shows what the engine asked for
    // even when the position stops at a bound.
    m_calls.push_back({false, delta});
    const int pos = m_nPos + delta;
    m_nPos = pos < m_nLower ? m_nLower : (pos > m_nUpper ? m_nUpper : pos);
}

void CProgressRecorder::SetPos(int pos)
{
    m_calls.push_back({true, pos});
    m_nPos = pos < m_nLower ? m_nLower : (pos > m_nUpper ? m_nUpper : pos);
}
