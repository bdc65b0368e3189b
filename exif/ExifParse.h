// ExifParse.h - text-to-number readers with the C runtime's rules for 32-bit long (as on Windows), so that
// values read from the tag database or from item texts come out the same on every build.
#pragma once
#include "TbPlatform.h"
#include <cctype>
#include <cstdlib>

namespace Tembra {

// strtoul with a 32-bit unsigned long: a magnitude above 0xFFFFFFFF gives 0xFFFFFFFF, a "-" negates modulo 2^32.
inline DWORD ParseULong32(const char* text, int base)
{
    if (!text) return 0;
    const char* p = text;
    while (std::isspace((unsigned char)*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p == '+' || *p == '-' || std::isspace((unsigned char)*p)) return 0;
    unsigned long long magnitude = std::strtoull(p, nullptr, base);
    if (magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    return negative ? (DWORD)(0u - (DWORD)magnitude) : (DWORD)magnitude;
}

// strtol with a 32-bit long: results outside the range are clamped to it.
inline LONG ParseLong32(const char* text, int base)
{
    if (!text) return 0;
    long long v = std::strtoll(text, nullptr, base);
    if (v < -2147483647ll - 1) return -2147483647 - 1;
    if (v > 2147483647ll) return 2147483647;
    return (LONG)v;
}

}  // namespace Tembra
