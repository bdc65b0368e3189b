// FilmProgressBar.h - CFilmProgressBar: the skinned progress bar as the film engine's progress, for the
// program's calls into the engine and the pipeline. The bar may be moved from any thread (only its own thread
// paints it); a bar without a window keeps its position too, so a batch worker can report into one that the
// dialog reads.
#pragma once
#include "FilmProgress.h"

namespace Tembra {
class CUProgress;
}

class CFilmProgressBar : public CFilmProgress
{
public:
    explicit CFilmProgressBar(Tembra::CUProgress* bar) : m_pBar(bar) {}

    // What the engine is handed: this adapter, or null when there is no bar.
    CFilmProgress* Get() { return m_pBar ? this : nullptr; }

    int GetPos() override;
    void OffsetPos(int delta) override;
    void SetPos(int pos) override;

private:
    Tembra::CUProgress* m_pBar;
};
