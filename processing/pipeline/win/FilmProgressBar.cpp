// FilmProgressBar.cpp - CFilmProgressBar: the engine's progress moves passed on to the skinned bar.
#include "FilmProgressBar.h"
#include "UProgress.h"

int CFilmProgressBar::GetPos()
{
    return m_pBar->GetPos();
}

void CFilmProgressBar::OffsetPos(int delta)
{
    m_pBar->OffsetPos(delta);
}

void CFilmProgressBar::SetPos(int pos)
{
    m_pBar->SetPos(pos);
}
