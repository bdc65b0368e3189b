// FilmProgress.h - CFilmProgress: what the film engine needs of a progress bar. The engine knows no control:
// its caller hands it one of these (null for none), the program an adapter over its skinned bar, the tests a
// recorder.
#pragma once

class CFilmProgress
{
public:
    virtual ~CFilmProgress() = default;

    // The bar's position.
    virtual int GetPos() = 0;
    // Moves the bar by delta (the bar keeps the position within its range).
    virtual void OffsetPos(int delta) = 0;
    // Moves the bar to pos (the bar keeps the position within its range).
    virtual void SetPos(int pos) = 0;
};
