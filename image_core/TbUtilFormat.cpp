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

// A null pointer counts as empty text. On Windows, multibyte characters are compared per the code
// page; natively the comparison uses strcmp or strcasecmp.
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

// The pointer always moves past every digit, but n stops growing once it reaches kMaxField, so an
// absurd field cannot overflow.
long long ParseNumber(const char*& p)
{
    long long n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < kMaxField) n = n * 10 + (*p - '0');
        p++;
    }
    return n;
}

// Consumes one int from the list, as printf does for '*'.
long long StarArgument(va_list& args)
{
    long long n = va_arg(args, int);
    n = n < 0 ? -n : n;  // a negative width means left alignment
    return n < kMaxField ? n : kMaxField;
}

}  // namespace

// Walks the format as printf would, stepping over the same arguments in the same order, and adds
// an upper bound for each conversion. For example, "id %5d: %s" with "abc" counts 4 + 32 + 2 + 3 =
// 41.
long long _FormatLength(const char* format, va_list arguments)
{
    if (!format) return 0;
    va_list args;  // a copy: the caller's list stays where it was
    va_copy(args, arguments);
    long long total = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            // A lead byte and its trail byte are counted together, so a trail byte equal to '%'
            // never starts a conversion.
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
            // '#' can add a prefix such as "0x", which is two more characters.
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
        // A format that ends inside a conversion stops the count there.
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
            // A precision can only shorten the text; the width can only widen it.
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
            // 32 is more than the 22 octal digits of a 64-bit value, with room for a sign and a
            // prefix.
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
            // For example, 1234.5 with "%.2f" is measured as "1234.50000000", 13 characters
            // against the 7 printed, so rounding carries still fit.
            n = n < 0 ? 0 : n;
            break;
        case 'p':
            (void)va_arg(args, void*);
            n = width + precision > 32 ? width + precision : 32;
            break;
        // %n adds nothing, but its pointer must still be stepped over to keep later arguments
        // aligned.
        case 'n': (void)va_arg(args, void*); break;
        default:  // unknown: nothing counted, no argument stepped over
            break;
        }
        total += n;
        // Counting stops once the total passes INT_MAX; FormatStringV then rejects it.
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
    // An empty format, or one holding only "%n", estimates 0 and fails with -1.
    if (estimate < 1 || estimate >= INT_MAX) return -1;
    try {
        // One more byte holds the NUL that vsnprintf always writes.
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
    // The unused part of the estimate is cut off.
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

namespace {

// Widths and precisions from a data file are cut to 64, so with a double's 309 integer digits a
// conversion fits PrintArg's 512-byte buffer.
const long long kMaxTypedField = 64;

// One argument printed by a conversion spec (flags, width and precision already checked) and its letter.
std::string PrintArg(const std::string& spec, char conversion, const TbFormatArg& arg)
{
    char buffer[512];  // 64 digits of width or precision and a double's 309 integer digits fit
    int n = -1;
    // Every conversion is printed with a C type chosen here, never taken from the format: whole
    // numbers as long long, reals as double.
    switch (conversion) {
    case 'd':
    case 'i': {
        // A real is truncated toward zero (2.9 gives 2, -2.9 gives -2); a text argument prints
        // nothing.
        const long long v = arg.kind == TbFormatArg::kReal ? (long long)arg.real : arg.integer;
        if (arg.kind == TbFormatArg::kText) return std::string();
        n = snprintf(buffer, sizeof buffer, (spec + "lld").c_str(), v);
        break;
    }
    case 'o':
    case 'u':
    case 'x':
    case 'X':
    case 'c': {
        if (arg.kind == TbFormatArg::kText) return std::string();
        const long long v = arg.kind == TbFormatArg::kReal ? (long long)arg.real : arg.integer;
        if (conversion == 'c') n = snprintf(buffer, sizeof buffer, (spec + "c").c_str(), (int)(unsigned char)v);
        else n = snprintf(buffer, sizeof buffer, (spec + "ll" + conversion).c_str(), (unsigned long long)v);
        break;
    }
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A': {
        if (arg.kind == TbFormatArg::kText) return std::string();
        double v = arg.kind == TbFormatArg::kReal ? arg.real : (double)arg.integer;
        if (conversion == 'f' || conversion == 'F') {  // beyond 1e300 the integer part alone outgrows the buffer
            // Infinities are held at ±1e300 too.
            if (v > 1e300) v = 1e300;
            if (v < -1e300) v = -1e300;
        }
        n = snprintf(buffer, sizeof buffer, (spec + conversion).c_str(), v);
        break;
    }
    case 's': {
        std::string text;
        if (arg.kind == TbFormatArg::kText) text = arg.text ? arg.text : "";
        else if (arg.kind == TbFormatArg::kInteger) text = std::to_string(arg.integer);
        else text = FormatDecimal(arg.real, 6, 1, 0);
        std::string out;
        // The spec holds only checked flags and numbers, so it is passed on as the program's own
        // format.
        if (FormatString(out, (spec + "s").c_str(), text.c_str()) < 0) return std::string();
        return out;
    }
    default: return std::string();
    }
    // snprintf reports the full length even when it was cut, so only the bytes actually in the
    // buffer are kept.
    return n > 0 ? std::string(buffer, (size_t)n < sizeof buffer ? (size_t)n : sizeof buffer - 1) : std::string();
}

}  // namespace

// Copies plain text and rebuilds each conversion from its checked parts only. Each printing
// conversion takes the next argument in order, and arguments left over are ignored.
std::string FormatTypedText(const char* format, std::initializer_list<TbFormatArg> args)
{
    std::string out;
    if (!format) return out;
    const TbFormatArg* next = args.begin();
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const int n = TbIsLeadByte((BYTE)*p) && p[1] ? 2 : 1;
            out.append(p, (size_t)n);
            p += n;
            continue;
        }
        p++;
        // "%%" gives '%', and so does a lone '%' at the end of the format.
        if (*p == '%' || !*p) {
            out += '%';
            if (*p) p++;
            continue;
        }
        std::string spec = "%";
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') spec += *p++;
        // '*' is dropped without taking an argument. A number is capped at 64, and 0 is left out,
        // so "%0100d" becomes "%064" before "lld" is added.
        const auto field = [&p, &spec]() {
            if (*p == '*') {
                p++;
                return;
            }
            const long long n = ParseNumber(p);
            if (n > 0) spec += std::to_string(n < kMaxTypedField ? n : kMaxTypedField);
        };
        field();
        if (*p == '.') {
            p++;
            spec += '.';
            field();
        }
        for (;;) {  // the size prefixes: the argument's own kind decides
            if (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'q' || *p == 'j' || *p == 'z' || *p == 't') p++;
            else if (p[0] == 'I' && ((p[1] == '6' && p[2] == '4') || (p[1] == '3' && p[2] == '2'))) p += 3;
            else if (*p == 'I') p++;
            else break;
        }
        const char conversion = *p;
        if (!conversion) break;
        p++;
        // %n and %p take no argument, and once the arguments run out every later conversion prints
        // nothing.
        if (conversion == 'n' || conversion == 'p' || next == args.end()) continue;
        out += PrintArg(spec, conversion, *next++);
    }
    return out;
}
