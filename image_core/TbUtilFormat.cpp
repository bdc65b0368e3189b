// TbUtilFormat.cpp - multibyte comparison and printf into a std::string whose size is estimated from the
// format before printing, so the bounded print can never write past the buffer.
#include "TbUtil.h"
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#ifdef _WIN32
#include <mbstring.h>
#else
#include <strings.h>
#endif

int CompareText(const char* a, const char* b, int ignoreCase)
{
    if (!a) a = "";
    if (!b) b = "";
#ifdef _WIN32
    return ignoreCase ? _mbsicmp((const unsigned char*)a, (const unsigned char*)b)
                      : _mbscmp((const unsigned char*)a, (const unsigned char*)b);
#else
    return ignoreCase ? strcasecmp(a, b) : strcmp(a, b);
#endif
}

namespace {

const long long kMaxField = 1 << 28;  // widths and precisions beyond this are not printed anyway

long long ParseNumber(const char*& p)
{
    long long n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < kMaxField) n = n * 10 + (*p - '0');
        p++;
    }
    return n;
}

long long StarArgument(va_list& args)
{
    long long n = va_arg(args, int);
    n = n < 0 ? -n : n;  // a negative width means left alignment
    return n < kMaxField ? n : kMaxField;
}

}  // namespace

long long _FormatLength(const char* format, va_list arguments)
{
    if (!format) return 0;
    va_list args;  // a copy: the caller's list stays where it was
    va_copy(args, arguments);
    long long total = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const int n = TbIsLeadByte((BYTE)*p) && p[1] ? 2 : 1;
            total += n;
            p += n;
            continue;
        }
        p++;
        if (*p == '%') {
            total += 1;
            p++;
            continue;
        }
        for (;; p++) {  // flags
            if (*p == '#') total += 2;
            else if (*p != '-' && *p != '+' && *p != '0' && *p != ' ') break;
        }
        long long width = 0, precision = 0;
        if (*p == '*') {
            width = StarArgument(args);
            p++;
        } else {
            width = ParseNumber(p);
        }
        if (*p == '.') {
            p++;
            if (*p == '*') {
                precision = StarArgument(args);
                p++;
            } else {
                precision = ParseNumber(p);
            }
        }
        enum { kInt, kLong, kLongLong } size = kInt;
        bool shortPrefix = false, longDouble = false;
        for (;;) {  // size prefixes
            if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
                size = kLongLong;
                p += 3;
            } else if (p[0] == 'l' && p[1] == 'l') {
                size = kLongLong;
                p += 2;
            } else if (*p == 'l') {
                size = kLong;
                p++;
            } else if (*p == 'h') {
                shortPrefix = true;
                p++;
            } else if (*p == 'L') {
                longDouble = true;
                p++;
            } else if (*p == 'F' || *p == 'N') {
                p++;
            } else {
                break;
            }
        }
        const char conversion = *p;
        if (!conversion) break;
        p++;
        long long n = 0;
        switch (conversion) {
        case 'c':
        case 'C':
        case 's':
        case 'S':
            if (conversion == 'c' || conversion == 'C') {
                (void)va_arg(args, int);
                n = 2;
            } else if (conversion == 's' ? size != kLong : shortPrefix) {  // s, hs, hS: narrow
                const char* s = va_arg(args, const char*);
                n = s ? (long long)strlen(s) : 6;
                n = n < 1 ? 1 : n;
            } else {  // S, ls, lS: wide
                const wchar_t* s = va_arg(args, const wchar_t*);
                n = s ? (long long)wcslen(s) : 6;
                n = n < 1 ? 1 : n;
            }
            if (precision != 0 && precision < n) n = precision;
            n = n > width ? n : width;
            break;
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            if (size == kLongLong) (void)va_arg(args, long long);
            else if (size == kLong) (void)va_arg(args, long);
            else (void)va_arg(args, int);
            n = width + precision > 32 ? width + precision : 32;
            break;
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            if (longDouble) (void)va_arg(args, long double);
            else (void)va_arg(args, double);
            n = width + precision > 128 ? width + precision : 128;
            break;
        case 'f':
            // Printed for real (with six more decimals than asked) to know the length of the integer part.
            if (longDouble)
                n = snprintf(nullptr, 0, "%*.*Lf", (int)width, (int)(precision + 6), va_arg(args, long double));
            else n = snprintf(nullptr, 0, "%*.*f", (int)width, (int)(precision + 6), va_arg(args, double));
            n = n < 0 ? 0 : n;
            break;
        case 'p':
            (void)va_arg(args, void*);
            n = width + precision > 32 ? width + precision : 32;
            break;
        case 'n': (void)va_arg(args, void*); break;
        default:  // unknown: nothing counted, no argument stepped over
            break;
        }
        total += n;
        if (total > INT_MAX) break;
    }
    va_end(args);
    return total;
}

int FormatStringV(std::string& out, const char* format, va_list args)
{
    out.clear();
    if (!format) return -1;
    const long long estimate = _FormatLength(format, args);
    if (estimate < 1 || estimate >= INT_MAX) return -1;
    try {
        out.resize((size_t)estimate + 1);
    } catch (const std::bad_alloc&) {
        out.clear();
        return -1;
    }
    const int written = vsnprintf(&out[0], out.size(), format, args);
    if (written < 0 || written > estimate) {  // the estimate was too small: nothing half-printed is kept
        out.clear();
        return -1;
    }
    out.resize((size_t)written);
    return written;
}

int FormatString(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatStringV(out, format, args);
    va_end(args);
    return n;
}
