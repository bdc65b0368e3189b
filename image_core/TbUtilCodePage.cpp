// TbUtilCodePage.cpp - conversion between narrow text in a code page and wide text. Windows converts with
// the system; the native build (sanitizer runs of the platform-free code) knows UTF-8 and Windows-1252.
#include "TbUtil.h"

#ifdef _WIN32

// Asks the system whether the byte leads a two-byte character in the ANSI code page; the
// formatting walkers step over such pairs so that a trail byte is never read as '%'.
bool TbIsLeadByte(BYTE c)
{
    return IsDBCSLeadByte(c) != 0;
}

// Sizes the output with a first system call and fills it with a second; with length -1 the system
// counts up to and including the NUL.
int ToWideString(std::wstring& out, const char* text, int length, UINT codePage, DWORD flags)
{
    out.clear();
    if (!text || length == 0) return -1;
    // Every negative length means NUL-terminated text, which is the only negative value the system
    // accepts.
    if (length < -1) length = -1;
    int n = MultiByteToWideChar(codePage, flags, text, length, nullptr, 0);
    if (n <= 0) return -1;
    out.resize((size_t)n);
    // A second count different from the first is a failure, and out is cleared so no partly
    // converted text is returned.
    if (MultiByteToWideChar(codePage, flags, text, length, &out[0], n) != n) {
        out.clear();
        return -1;
    }
    if (length == -1) out.pop_back();  // the terminating NUL was converted too
    return (int)out.size();
}

// The mirror of ToWideString; passing no default character lets the system put its own replacement
// for characters the code page lacks.
int ToNarrowString(std::string& out, const wchar_t* text, int length, UINT codePage, DWORD flags)
{
    out.clear();
    if (!text || length == 0) return -1;
    if (length < -1) length = -1;
    int n = WideCharToMultiByte(codePage, flags, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return -1;
    out.resize((size_t)n);
    if (WideCharToMultiByte(codePage, flags, text, length, &out[0], n, nullptr, nullptr) != n) {
        out.clear();
        return -1;
    }
    if (length == -1) out.pop_back();
    return (int)out.size();
}

#else  // native

#include <cstring>
#include <cwchar>

namespace {

const UINT kWindows1252 = 1252;

// Windows-1252 bytes 0x80..0x9F; the five the code page leaves undefined map to the same C1 controls.
const wchar_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Any other code page makes both native conversions fail with -1 and empty output.
bool Known(UINT codePage)
{
    return codePage == CP_ACP || codePage == kWindows1252 || codePage == CP_UTF8;
}

// One UTF-8 sequence at s[i]; a malformed one gives U+FFFD and consumes one byte, as Windows does.
wchar_t DecodeUtf8(const unsigned char* s, size_t n, size_t& i)
{
    // The lead byte sets the number of continuation bytes and the smallest code point allowed. For
    // example, C3 A9 gives extra 1 and cp 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is at least
    // 0x80, so i moves on by 2.
    const unsigned char c = s[i];
    int extra;
    wchar_t cp, min;
    if (c < 0x80) {
        i++;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        i++;
        return 0xFFFD;
    }
    // i + extra is the index of the last continuation byte: with n 2, i 0 and extra 2 it is 2,
    // past the text.
    if (i + extra >= n) {  // the sequence is cut short
        i++;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; k++) {
        if ((s[i + k] & 0xC0) != 0x80) {
            i++;
            return 0xFFFD;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // This rejects overlong forms (C0 80 gives 0, below 0x80), values past U+10FFFF and surrogate
    // halves.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        i++;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

// Each wide value is encoded alone, so two surrogate halves are not joined: each one becomes
// U+FFFD. For example, 0x20AC gives E2 82 AC.
void EncodeUtf8(std::string& out, wchar_t w)
{
    unsigned cp = (unsigned)w;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18));
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

// Bytes below 0x80 and 0xA0..0xFF equal their code points. The rest are looked up in the table, so
// 0x20AC gives 0x80, and the C1 controls the table keeps round-trip.
char Encode1252(wchar_t w)
{
    if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) return (char)w;
    for (int k = 0; k < 32; k++) {
        if (k1252High[k] == w) return (char)(0x80 + k);
    }
    return '?';  // no default character given: the system's own replacement
}

}  // namespace

// Narrow text is therefore walked one byte at a time natively.
bool TbIsLeadByte(BYTE)
{
    return false;
}

int ToWideString(std::wstring& out, const char* text, int length, UINT codePage, DWORD)
{
    out.clear();
    if (!text || length == 0 || !Known(codePage)) return -1;
    // Unlike the system call, the NUL is never converted here, so there is nothing to pop.
    const size_t n = length < 0 ? strlen(text) : (size_t)length;
    const unsigned char* s = (const unsigned char*)text;
    if (codePage == CP_UTF8) {
        for (size_t i = 0; i < n;) out += DecodeUtf8(s, n, i);
    } else {
        for (size_t i = 0; i < n; i++) out += s[i] >= 0x80 && s[i] < 0xA0 ? k1252High[s[i] - 0x80] : (wchar_t)s[i];
    }
    // An empty NUL-terminated text gives 0, not -1, the same as on Windows, where the converted
    // NUL is popped.
    return (int)out.size();
}

int ToNarrowString(std::string& out, const wchar_t* text, int length, UINT codePage, DWORD)
{
    out.clear();
    if (!text || length == 0 || !Known(codePage)) return -1;
    const size_t n = length < 0 ? wcslen(text) : (size_t)length;
    for (size_t i = 0; i < n; i++) {
        if (codePage == CP_UTF8) EncodeUtf8(out, text[i]);
        else out += Encode1252(text[i]);
    }
    return (int)out.size();
}

#endif
