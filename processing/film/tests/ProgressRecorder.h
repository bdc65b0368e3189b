// ProgressRecorder.h - the tests' stand-in for the skinned progress bar: it keeps a position within a range,
// as the real bar does, and records every move the film engine makes through it.
#pragma once
#include "FilmProgress.h"
#include <vector>

class CProgressRecorder : public CFilmProgress
{
public:
    struct Call
    {
        bool isSet;  // SetPos, else OffsetPos
        int value;   // the position set, or the offset
        bool operator==(const Call& o) const { return isSet == o.isSet && value == o.value; }
    };

    CProgressRecorder(int pos = 0, int lower = 0, int upper = 100) : m_nPos(pos), m_nLower(lower), m_nUpper(upper) {}

    // What the engine is handed.
    CFilmProgress* Bar() { return this; }

    int GetPos() override { return m_nPos; }
    void OffsetPos(int delta) override;
    void SetPos(int pos) override;
    const std::vector<Call>& Calls() const { return m_calls; }

private:
    int m_nPos, m_nLower, m_nUpper;
    std::vector<Call> m_calls;
};
