// ExifUtil.cpp - CExifUtil, the number codec: reading and writing the EXIF field types in either byte order,
// and turning reals and texts into rationals. Nothing here allocates or keeps state.
#include "ExifUtil.h"
#include "ExifParse.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Tembra {

// Bytes per component for field types 1 to 12, with index 0 standing for no type; a rational (5)
// takes 8 bytes for its two LONGs.
const WORD CExifUtil::sm_BytesPerType[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

namespace {

// Every getter and setter checks this, so any order other than II or MM reads as zero and writes
// nothing.
bool IsValidOrder(tagExifByteOrder order)
{
    return order == ExifOrderII || order == ExifOrderMM;
}

// n bytes (1..8) as one unsigned number in the given (valid) order.
unsigned long long ReadBytes(const BYTE* p, int n, tagExifByteOrder order)
{
    unsigned long long v = 0;
    // Builds the value with the most significant byte first: II walks p from the end and MM from
    // the start, so bytes 01 02 give 0x0201 in II and 0x0102 in MM.
    for (int k = 0; k < n; ++k) {
        int index = order == ExifOrderII ? n - 1 - k : k;
        v = (v << 8) | p[index];
    }
    return v;
}

void WriteBytes(BYTE* p, int n, tagExifByteOrder order, unsigned long long v)
{
    // Emits the least significant byte first, into index 0 for II and index n-1 for MM, so 0x1234
    // becomes 34 12 in II and 12 34 in MM.
    for (int k = 0; k < n; ++k) {
        int index = order == ExifOrderII ? k : n - 1 - k;
        p[index] = (BYTE)(v & 0xFF);
        v >>= 8;
    }
}

// The last steps both rational conversions share: scale x and d by ten while both stay below the limit.
void ScaleToFraction(double x, double limit, DWORD& n, DWORD& d)
{
    d = 1;
    // Both x and d stay below the limit, so floor(x) and d each fit. For example, 2.54 with the
    // unsigned limit runs to d = 100000000 and n = 254000000, which a GCD of 2000000 reduces to
    // 127/50. 123456.789 stops at d = 1000 because x would pass the limit first.
    while (x * 10.0 < limit && (double)d * 10.0 < limit) {
        x *= 10.0;
        d *= 10;
    }
    n = (DWORD)std::floor(x);
    // Reducing by the GCD turns any result with n = 0 into 0/1, since GCD(0, d) is d.
    DWORD g = CExifUtil::GCD(n, d);
    if (g != 0) {
        n /= g;
        d /= g;
    }
}

// Text to a fraction of either sign: "n/d" is read as two integers (kept only when d is not 0), any other
// text as a real; no text gives 0/1.
template <class T, class Fraction>
void TextToFraction(T& numerator, T& denominator, const char* text, T (*parse)(const char*, int),
                    Fraction (*fromReal)(double))
{
    numerator = 0;
    denominator = 1;
    if (!text) return;
    // Only a slash picks the integer path; when d parses to 0 the defaults 0/1 stand and the real
    // path is not tried.
    if (const char* slash = std::strchr(text, '/')) {
        T n = parse(text, 10);
        T d = parse(slash + 1, 10);
        if (d != 0) {
            numerator = n;
            denominator = d;
        }
        return;
    }
    // Without a slash the whole text goes through strtod, so text with no leading number gives 0.0
    // and then 0/1.
    Fraction r = fromReal(std::strtod(text, nullptr));
    numerator = r.numerator;
    denominator = r.denominator;
}

}  // namespace

int CExifUtil::TypeSize(WORD type)
{
    return type <= 12 ? sm_BytesPerType[type] : 0;
}

WORD CExifUtil::GetShort(const BYTE* p, tagExifByteOrder order)
{
    // GetSShort reinterprets these same 16 bits, so FF FE in MM reads 0xFFFE and thus -2.
    return IsValidOrder(order) ? (WORD)ReadBytes(p, 2, order) : 0;
}

short CExifUtil::GetSShort(const BYTE* p, tagExifByteOrder order)
{
    return (short)GetShort(p, order);
}

DWORD CExifUtil::GetLong(const BYTE* p, tagExifByteOrder order)
{
    return IsValidOrder(order) ? (DWORD)ReadBytes(p, 4, order) : 0;
}

LONG CExifUtil::GetSLong(const BYTE* p, tagExifByteOrder order)
{
    return (LONG)GetLong(p, order);
}

DWORD CExifUtil::GetShortOrLong(const BYTE* p, WORD type, tagExifByteOrder order)
{
    if (type == ExifTypeShort) return GetShort(p, order);
    if (type == ExifTypeLong) return GetLong(p, order);
    return 0;
}

DWORD CExifUtil::GetNumber(const BYTE* p, WORD byteCount, tagExifByteOrder order)
{
    // Takes 1 to 4 bytes as one number, so 00 12 34 gives 0x001234 in MM and 0x341200 in II.
    if (byteCount == 0 || byteCount > 4 || !IsValidOrder(order)) return 0;
    return (DWORD)ReadBytes(p, byteCount, order);
}

ExifRational CExifUtil::GetRational(const BYTE* p, tagExifByteOrder order)
{
    return ExifRational{GetLong(p, order), GetLong(p + 4, order)};
}

ExifSRational CExifUtil::GetSRational(const BYTE* p, tagExifByteOrder order)
{
    return ExifSRational{GetSLong(p, order), GetSLong(p + 4, order)};
}

float CExifUtil::GetFloat(const BYTE* p, tagExifByteOrder order)
{
    // The four bytes are read as an integer in the given order and their bit pattern is copied
    // into the float; an invalid order still returns 0.0.
    DWORD bits = GetLong(p, order);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return IsValidOrder(order) ? f : 0.0f;
}

double CExifUtil::GetDouble(const BYTE* p, tagExifByteOrder order)
{
    if (!IsValidOrder(order)) return 0.0;
    unsigned long long bits = ReadBytes(p, 8, order);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void CExifUtil::SetShort(BYTE* p, tagExifByteOrder order, WORD value)
{
    if (IsValidOrder(order)) WriteBytes(p, 2, order, value);
}

void CExifUtil::SetSShort(BYTE* p, tagExifByteOrder order, short value)
{
    SetShort(p, order, (WORD)value);
}

void CExifUtil::SetLong(BYTE* p, tagExifByteOrder order, DWORD value)
{
    if (IsValidOrder(order)) WriteBytes(p, 4, order, value);
}

void CExifUtil::SetSLong(BYTE* p, tagExifByteOrder order, LONG value)
{
    SetLong(p, order, (DWORD)value);
}

void CExifUtil::SetFloat(BYTE* p, tagExifByteOrder order, float value)
{
    // Copies the float's bit pattern into a DWORD so SetLong can lay it out in the requested
    // order.
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    SetLong(p, order, bits);
}

void CExifUtil::SetDouble(BYTE* p, tagExifByteOrder order, double value)
{
    unsigned long long bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (IsValidOrder(order)) WriteBytes(p, 8, order, bits);
}

void CExifUtil::SetRational(BYTE* p, tagExifByteOrder order, ExifRational value)
{
    SetLong(p, order, value.numerator);
    SetLong(p + 4, order, value.denominator);
}

void CExifUtil::SetSRational(BYTE* p, tagExifByteOrder order, ExifSRational value)
{
    SetSLong(p, order, value.numerator);
    SetSLong(p + 4, order, value.denominator);
}

void CExifUtil::SetRational(BYTE* p, tagExifByteOrder order, double value)
{
    SetRational(p, order, DoubleToRational(value));
}

void CExifUtil::SetSRational(BYTE* p, tagExifByteOrder order, double value)
{
    SetSRational(p, order, DoubleToSRational(value));
}

ExifRational CExifUtil::DoubleToRational(double x)
{
    // The test is false for NaN as well as for negatives, so both give 0/1; values above
    // 4294967295, infinity included, are clamped to it.
    if (!(x >= 0.0)) return ExifRational{0, 1};  // below 0, or not a number
    if (x > 4294967295.0) x = 4294967295.0;
    if (x == 0.0) return ExifRational{0, 1};
    DWORD n = (DWORD)std::floor(x);
    // Whole numbers, the clamped maximum included, are kept exactly over 1 without scaling.
    if ((double)n == x) return ExifRational{n, 1};
    DWORD d;
    ScaleToFraction(x, 429496729.0, n, d);
    return ExifRational{n, d};
}

ExifSRational CExifUtil::DoubleToSRational(double x)
{
    if (std::isnan(x)) return ExifSRational{0, 1};
    // Works on the magnitude and puts the sign back at the end; the magnitude clamps to 2147483648
    // below and 2147483647 above, so -5e9 gives -2147483648/1.
    long long sign = x < 0.0 ? -1 : 1;
    double a = std::fabs(x);
    if (x < -2147483648.0) a = 2147483648.0;
    if (x > 2147483647.0) a = 2147483647.0;
    if (a == 0.0) return ExifSRational{0, 1};
    DWORD n = (DWORD)std::floor(a);
    if ((double)n == a) return ExifSRational{(LONG)((long long)n * sign), 1};
    DWORD d;
    // The smaller limit keeps n within LONG: -1.25 scales to 125000000/100000000, reduces to 5/4
    // and becomes -5/4.
    ScaleToFraction(a, 214748364.0, n, d);
    return ExifSRational{(LONG)((long long)n * sign), (LONG)d};
}

DWORD CExifUtil::GCD(DWORD a, DWORD b)
{
    // Equal inputs (0 and 0 included) return at once and a zero side returns the other. Otherwise
    // Euclid's loop runs: 18 and 12 leave remainders 6 then 0, giving 6.
    if (a == b) return a;
    if (a == 0) return b;
    if (b == 0) return a;
    if (a < b) std::swap(a, b);
    while (DWORD r = a % b) {
        a = b;
        b = r;
    }
    return b;
}

void CExifUtil::StrToRational(DWORD& numerator, DWORD& denominator, const char* text)
{
    // Per the tests, "/5" parses to 0/5 while "1/0" leaves 0/1.
    TextToFraction(numerator, denominator, text, ParseULong32, DoubleToRational);
}

void CExifUtil::StrToSRational(LONG& numerator, LONG& denominator, const char* text)
{
    TextToFraction(numerator, denominator, text, ParseLong32, DoubleToSRational);
}

}  // namespace Tembra
