// TbUtilNumber.cpp - numbers to text and back, hexadecimal digits and byte strings.
#include "TbUtil.h"
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Digits are filled from the end of the buffer; 32 slots hold a DWORD's 32 binary digits. The
// do-while makes 0 give "0", and 255 in radix 16 gives "ff".
std::string ULongToString(DWORD value, int radix)
{
    if (radix < 2 || radix > 36) return std::string();
    char digits[32];
    int first = 32;
    do {
        const unsigned d = value % (unsigned)radix;
        digits[--first] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
        value /= (unsigned)radix;
    } while (value);
    return std::string(digits + first, digits + 32);
}

namespace {

// The value's hex digits, count of them, optionally from the first non-zero digit (the last always stays).
std::string ToHex(DWORD value, int count, int keepLeadingZeros, int upperCase)
{
    const char* set = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text(count, '0');
    // Digits are written right to left, shifting the value 4 bits per digit.
    for (int i = count - 1; i >= 0; i--, value >>= 4) text[i] = set[value & 15];
    if (!keepLeadingZeros) {
        const size_t first = text.find_first_not_of('0');
        // All zeros keep the last digit: "0000" gives "0", and 0x0A with count 2 gives "a".
        text.erase(0, first == std::string::npos ? text.size() - 1 : first);
    }
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ByteToHex(BYTE value, int keepLeadingZero, int upperCase)
{
    return ToHex(value, 2, keepLeadingZero, upperCase);
}

std::string WordToHex(WORD value, int keepLeadingZeros, int upperCase)
{
    return ToHex(value, 4, keepLeadingZeros, upperCase);
}

std::string DWordToHex(DWORD value, int keepLeadingZeros, int upperCase)
{
    return ToHex(value, 8, keepLeadingZeros, upperCase);
}

// "-1" gives 0xFFFFFFFF, " +12" gives 12, "- 5" gives 0, and "4294967296" saturates to 0xFFFFFFFF.
DWORD StrToULong(const char* text, int radix)
{
    if (!text) return 0;
    // The sign is handled here so that the 32-bit result is the same where long has 64 bits.
    const char* p = text;
    while (isspace((unsigned char)*p)) p++;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    // strtoull would itself accept a space or a second sign after this sign, so these are refused
    // here.
    if (isspace((unsigned char)*p) || *p == '-' || *p == '+') return 0;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = strtoull(p, &end, radix);
    if (end == p) return 0;
    if (errno == ERANGE || v > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    // The negation wraps modulo 2^32.
    return negative ? (DWORD)(0u - (DWORD)v) : (DWORD)v;
}

// Reads the leading number and ignores anything after it.
double StrToDouble(const char* text)
{
    return text ? strtod(text, nullptr) : 0.0;
}

// A measuring pass sizes the text before the real print. With stripZeros 1, 1.500 at 3 decimals
// gives "1.5" and 2.000 gives "2"; -0.0 gets no plus sign.
std::string FormatDecimal(double value, int decimals, int stripZeros, int plusSign)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 64) decimals = 64;
    std::string text;
    const int n = snprintf(nullptr, 0, "%.*f", decimals, value);
    if (n <= 0) return text;
    text.resize((size_t)n + 1);
    snprintf(&text[0], text.size(), "%.*f", decimals, value);
    text.resize((size_t)n);
    if (stripZeros == 1 && text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (plusSign && value > 0.0) text.insert(0, 1, '+');
    return text;
}

bool HexPairToByte(BYTE& out, char high, char low)
{
    const int h = HexDigit(high), l = HexDigit(low);
    if (h < 0 || l < 0) {
        out = 0;
        return false;
    }
    out = (BYTE)(h * 16 + l);
    return true;
}

// Returns 1 on success, not a count; a length of 0 succeeds and writes nothing.
int HexToBytes(BYTE* out, size_t outSize, const char* hex, int length)
{
    if (!out || !hex || length < 0 || length % 2 != 0 || (size_t)length / 2 > outSize) return 0;
    for (int i = 0; i < length; i += 2) {
        if (!HexPairToByte(out[i / 2], hex[i], hex[i + 1])) return 0;
    }
    return 1;
}
