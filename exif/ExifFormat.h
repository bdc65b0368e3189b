// ExifFormat.h - fills the printf-style "Format" texts of the tag database with typed arguments. The texts come
// from an editable language file, so they are never handed to printf as a whole: each conversion is checked
// against its argument (%s takes a text, %d %i %u %x %X %o take a number) and printed on its own.
#pragma once
#include "TbPlatform.h"
#include <initializer_list>
#include <string>

namespace Tembra {

struct ExifFormatArg
{
    ExifFormatArg(const char* value) : text(value ? value : ""), isText(true) {}
    ExifFormatArg(const std::string& value) : text(value.c_str()), isText(true) {}
    ExifFormatArg(DWORD value) : number(value) {}
    ExifFormatArg(int value) : number(value) {}

    const char* text = nullptr;
    long long number = 0;
    bool isText = false;
};

// out = the format filled with the arguments, and true. A format that does not fit its arguments gives the
// argument texts joined by blanks, and false. An empty format gives an empty text.
bool FormatTagText(std::string& out, const std::string& format, std::initializer_list<ExifFormatArg> args);

// Number texts of the meanings: fixed decimals with trailing zeros and point removed, optionally with "+".
std::string DecText(double value, int decimals);
std::string DecPlusText(double value, int decimals);

// True when the format's conversions take the given kinds in order ("s" a text, "n" a number); a format may
// leave trailing arguments unused.
bool CheckTagFormat(const std::string& format, const char* kinds);

}  // namespace Tembra
