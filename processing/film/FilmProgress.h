// FilmProgress.h - how the film engine moves a progress bar without knowing the control: the engine holds the
// skinned bar only as an opaque pointer and reports through these three functions, which the program
// implements with the real control (and the tests with a recorder). The engine never calls them with null.
#pragma once

// The bar's class is only named, and only inside its namespace: no other class called CUProgress may meet it.
namespace Tembra {
class CUProgress;
}

// The bar's position.
int FilmProgressGetPos(Tembra::CUProgress* progress);
// Moves the bar by delta (the bar keeps the position within its range).
void FilmProgressOffsetPos(Tembra::CUProgress* progress, int delta);
// Moves the bar to pos (the bar keeps the position within its range).
void FilmProgressSetPos(Tembra::CUProgress* progress, int pos);
