// FilmProgressBar.cpp - the program's side of the film engine's progress functions: the opaque bar is the
// skinned progress bar, which any thread may move (only its own thread paints it). A bar without a window
// keeps its position too, so a batch worker can report into one that the dialog reads.
#include "FilmProgress.h"
#include "UProgress.h"

int FilmProgressGetPos(Tembra::CUProgress* progress)
{
    return progress->GetPos();
}

void FilmProgressOffsetPos(Tembra::CUProgress* progress, int delta)
{
    progress->OffsetPos(delta);
}

void FilmProgressSetPos(Tembra::CUProgress* progress, int pos)
{
    progress->SetPos(pos);
}
