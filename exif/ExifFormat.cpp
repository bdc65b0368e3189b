// ExifFormat.cpp - the checked formatter for database format texts.
#include "ExifFormat.h"
#include "TbUtil.h"
#include <cstdio>
#include <cstring>
#include <vector>

namespace Tembra {

namespace {

// Width and precision are bounded so that no format can ask for a huge text.
const int kMaxWidth = 64;

struct Conversion
{
    std::string spec;  // "%", flags, width, precision: ready for the conversion letter
    char letter = 0;
    bool wantsText = false;
};

// Parses the conversion that starts at format[i] (just after "%"); i ends after it. False when malformed.
bool ParseConversion(const std::string& format, size_t& i, Conversion& c)
{
    c.spec = "%";
    while (i < format.size() && std::strchr("-+ #0", format[i])) c.spec += format[i++];
    for (int part = 0; part < 2; ++part) {  // width, then precision
        if (part == 1) {
            if (i >= format.size() || format[i] != '.') break;
            c.spec += format[i++];
        }
        int value = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            value = value * 10 + (format[i] - '0');
            if (value > kMaxWidth) return false;
            c.spec += format[i++];
        }
    }
    // Length modifiers carry no meaning here: every number argument is a 32-bit value.
    while (i < format.size() && std::strchr("hlLqjzt", format[i])) ++i;
    if (format.compare(i, 3, "I64") == 0) i += 3;
    if (i >= format.size()) return false;
    c.letter = format[i++];
    if (c.letter == 's') {
        c.wantsText = true;
        return true;
    }
    return std::strchr("diuxXo", c.letter) != nullptr;
}

// Walks the format; calls emit(literal text) and convert(conversion, argument index). False when malformed.
// A format ends at its first NUL (an escape in the language file can put one there), as printf sees it.
template <class Literal, class Convert> bool WalkFormat(const std::string& fullFormat, Literal literal, Convert convert)
{
    const std::string format = fullFormat.substr(0, fullFormat.find('\0'));
    size_t i = 0;
    int index = 0;
    while (i < format.size()) {
        size_t percent = format.find('%', i);
        if (percent == std::string::npos) {
            literal(format.substr(i));
            break;
        }
        literal(format.substr(i, percent - i));
        i = percent + 1;
        if (i < format.size() && format[i] == '%') {
            literal("%");
            ++i;
            continue;
        }
        Conversion c;
        if (!ParseConversion(format, i, c) || !convert(c, index++)) return false;
    }
    return true;
}

}  // namespace

bool FormatTagText(std::string& out, const std::string& format, std::initializer_list<ExifFormatArg> args)
{
    out.clear();
    if (format.empty()) return true;
    std::vector<ExifFormatArg> list(args);
    std::string text;
    bool ok = WalkFormat(
        format, [&](const std::string& s) { text += s; },
        [&](const Conversion& c, int index) {
            if ((size_t)index >= list.size() || list[index].isText != c.wantsText) return false;
            char buffer[kMaxWidth * 2 + 32];
            if (c.wantsText) {
                std::string spec = c.spec + "s";
                int n = std::snprintf(nullptr, 0, spec.c_str(), list[index].text);
                if (n < 0) return false;
                std::string piece((size_t)n + 1, '\0');
                std::snprintf(&piece[0], piece.size(), spec.c_str(), list[index].text);
                piece.resize(n);
                text += piece;
            } else {
                // Every number argument is a 32-bit value, so it is printed as int or unsigned int.
                std::string spec = c.spec + c.letter;
                int n = c.letter == 'd' || c.letter == 'i'
                            ? std::snprintf(buffer, sizeof buffer, spec.c_str(), (int)list[index].number)
                            : std::snprintf(buffer, sizeof buffer, spec.c_str(), (unsigned int)list[index].number);
                if (n < 0 || n >= (int)sizeof buffer) return false;
                text += buffer;
            }
            return true;
        });
    if (ok) {
        out = text;
        return true;
    }
    for (const ExifFormatArg& a : list) {
        if (!out.empty()) out += ' ';
        out += a.isText ? std::string(a.text) : std::to_string(a.number);
    }
    return false;
}

std::string DecText(double value, int decimals)
{
    return FormatDecimal(value, decimals, TRUE, FALSE);
}

std::string DecPlusText(double value, int decimals)
{
    return FormatDecimal(value, decimals, TRUE, TRUE);
}

bool CheckTagFormat(const std::string& format, const char* kinds)
{
    std::string found;
    bool ok = WalkFormat(
        format, [](const std::string&) {},
        [&](const Conversion& c, int) {
            found += c.wantsText ? 's' : 'n';
            return true;
        });
    std::string expected = kinds ? kinds : "";
    return ok && expected.compare(0, found.size(), found) == 0 && found.size() <= expected.size();
}

}  // namespace Tembra
