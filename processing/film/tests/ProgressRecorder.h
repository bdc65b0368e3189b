// ProgressRecorder.h - the tests' stand-in for the skinned progress bar: it keeps a position within a range,
// as the real bar does, and records every move the film engine makes through its progress functions. The
// engine gets it as the opaque bar pointer it passes on to those functions (Bar()).
#pragma once
#include "FilmProgress.h"
#include <vector>

class CProgressRecorder
{
public:
    struct Call
    {
        bool isSet;  // SetPos, else OffsetPos
        int value;   // the position set, or the offset
        bool operator==(const Call& o) const { return isSet == o.isSet && value == o.value; }
    };

    CProgressRecorder(int pos = 0, int lower = 0, int upper = 100) : m_nPos(pos), m_nLower(lower), m_nUpper(upper) {}

    // The pointer the engine holds; the progress functions turn it back into this recorder (From).
    Tembra::CUProgress* Bar() { return reinterpret_cast<Tembra::CUProgress*>(this); }
    static CProgressRecorder* From(Tembra::CUProgress* bar) { return reinterpret_cast<CProgressRecorder*>(bar); }

    int GetPos() const { return m_nPos; }
    void OffsetPos(int delta);
    void SetPos(int pos);
    const std::vector<Call>& Calls() const { return m_calls; }

private:
    int m_nPos, m_nLower, m_nUpper;
    std::vector<Call> m_calls;
};
