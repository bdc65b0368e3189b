// MMError.h - CMMError: the program's one exception class, thrown when a thread of the program cannot be made
// (Apply on the single-image page, the histogram window). The standard class holds the text; what() returns it.
#pragma once
#include <stdexcept>

class CMMError : public std::runtime_error
{
public:
    explicit CMMError(const char* message) : std::runtime_error(message) {}
};
