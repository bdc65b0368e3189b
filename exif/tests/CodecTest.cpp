// CodecTest.cpp - the number codec: field sizes, both byte orders, rationals from reals and texts.
#include "ExifUtil.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

using namespace Tembra;

namespace {
// 0x1234 is neither 0x4949 nor 0x4D4D, so Bad exercises the invalid-order paths.
const tagExifByteOrder II = ExifOrderII, MM = ExifOrderMM, Bad = (tagExifByteOrder)0x1234;
}

TEST(Codec, TypeSizes)
{
    // The last entry, type 13, lies past the table and must size as 0.
    const int expected[14] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 0};
    for (WORD type = 0; type < 14; ++type) EXPECT_EQ(expected[type], CExifUtil::TypeSize(type)) << type;
    EXPECT_EQ(0, CExifUtil::TypeSize(0xFFFF));
}

TEST(Codec, ReadsBothOrders)
{
    const BYTE b[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    EXPECT_EQ(0x0201, CExifUtil::GetShort(b, II));
    EXPECT_EQ(0x0102, CExifUtil::GetShort(b, MM));
    EXPECT_EQ(0x04030201u, CExifUtil::GetLong(b, II));
    EXPECT_EQ(0x01020304u, CExifUtil::GetLong(b, MM));
    const BYTE fe[] = {0xFF, 0xFE, 0xFF, 0xFF};
    // FF FE reads 0xFFFE in MM (-2) and 0xFEFF in II (-257); all four bytes in MM read 0xFFFEFFFF,
    // which is -65537.
    EXPECT_EQ(-2, CExifUtil::GetSShort(fe, MM));
    EXPECT_EQ(-257, CExifUtil::GetSShort(fe, II));
    EXPECT_EQ(-65537, CExifUtil::GetSLong(fe, MM));

    ExifRational r = CExifUtil::GetRational(b, MM);
    EXPECT_EQ(0x01020304u, r.numerator);
    EXPECT_EQ(0x05060708u, r.denominator);

    EXPECT_EQ(0x0201u, CExifUtil::GetShortOrLong(b, 3, II));
    EXPECT_EQ(0x04030201u, CExifUtil::GetShortOrLong(b, 4, II));
    // Type 5 (rational) is neither SHORT nor LONG, so it reads 0.
    EXPECT_EQ(0u, CExifUtil::GetShortOrLong(b, 5, II));
}

TEST(Codec, GetNumberTakesOneToFourBytes)
{
    const BYTE b[] = {0x00, 0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(0x001234u, CExifUtil::GetNumber(b, 3, MM));
    // II puts the third byte highest, so reading 00 12 34 from the end gives 0x341200.
    EXPECT_EQ(0x341200u, CExifUtil::GetNumber(b, 3, II));
    EXPECT_EQ(0x00u, CExifUtil::GetNumber(b, 1, MM));
    EXPECT_EQ(0x00123456u, CExifUtil::GetNumber(b, 4, MM));
    EXPECT_EQ(0u, CExifUtil::GetNumber(b, 0, MM));
    EXPECT_EQ(0u, CExifUtil::GetNumber(b, 5, MM));
}

TEST(Codec, WritesAndReadsBackInBothOrders)
{
    for (tagExifByteOrder order : {II, MM}) {
        BYTE b[8] = {};
        CExifUtil::SetShort(b, order, 0xBEEF);
        EXPECT_EQ(0xBEEF, CExifUtil::GetShort(b, order));
        CExifUtil::SetSShort(b, order, -3);
        EXPECT_EQ(-3, CExifUtil::GetSShort(b, order));
        CExifUtil::SetLong(b, order, 0xDEADBEEF);
        EXPECT_EQ(0xDEADBEEFu, CExifUtil::GetLong(b, order));
        CExifUtil::SetSLong(b, order, -123456);
        EXPECT_EQ(-123456, CExifUtil::GetSLong(b, order));
        CExifUtil::SetFloat(b, order, 1.5f);
        EXPECT_EQ(1.5f, CExifUtil::GetFloat(b, order));
        CExifUtil::SetDouble(b, order, -2.25e100);
        EXPECT_EQ(-2.25e100, CExifUtil::GetDouble(b, order));
    }
    BYTE one[8];
    CExifUtil::SetDouble(one, MM, 1.0);
    // These are the big-endian bytes of the IEEE 754 double 1.0, which checks byte placement and
    // not only the round trip.
    const BYTE expected[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(one, expected, 8));
    // Overwrites the first two bytes to check that II stores the low byte first.
    CExifUtil::SetShort(one, II, 0x1234);
    EXPECT_EQ(0x34, one[0]);
    EXPECT_EQ(0x12, one[1]);
}

TEST(Codec, InvalidOrderReadsZeroAndWritesNothing)
{
    BYTE b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, CExifUtil::GetShort(b, Bad));
    EXPECT_EQ(0u, CExifUtil::GetLong(b, Bad));
    EXPECT_EQ(0u, CExifUtil::GetNumber(b, 2, Bad));
    EXPECT_EQ(0.0f, CExifUtil::GetFloat(b, Bad));
    EXPECT_EQ(0.0, CExifUtil::GetDouble(b, Bad));
    ExifRational r = CExifUtil::GetRational(b, Bad);
    EXPECT_EQ(0u, r.numerator);
    // The denominator is 0 too, because each half of the rational reads 0 on its own.
    EXPECT_EQ(0u, r.denominator);
    CExifUtil::SetShort(b, Bad, 0);
    CExifUtil::SetLong(b, Bad, 0);
    CExifUtil::SetDouble(b, Bad, 0.0);
    // The double overload also goes through SetLong, so it writes nothing either.
    CExifUtil::SetRational(b, Bad, 0.5);
    const BYTE unchanged[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, memcmp(b, unchanged, 8));
}

TEST(Codec, DoubleToRational)
{
    // 2.54 scales to 254000000/100000000 and reduces by 2000000 to 127/50. 1e-9 floors to 0 and
    // reduces to 0/1. 123456.789 stops at d = 1000 because x reaches the limit first. NaN and
    // negatives give 0/1, while 4.5e9 and infinity clamp to 4294967295/1.
    const struct
    {
        double x;
        DWORD n, d;
    } cases[] = {
        {0.5, 1, 2},
        {2.54, 127, 50},
        {72.3, 723, 10},
        {0.1, 1, 10},
        {1.0 / 3, 33333333, 100000000},
        {123456.789, 123456789, 1000},
        {1e-9, 0, 1},
        {4.5e9, 4294967295u, 1},
        {-3.0, 0, 1},
        {0.0, 0, 1},
        {72.0, 72, 1},
        {NAN, 0, 1},
        {INFINITY, 4294967295u, 1},
    };
    for (const auto& c : cases) {
        ExifRational r = CExifUtil::DoubleToRational(c.x);
        EXPECT_EQ(c.n, r.numerator) << c.x;
        EXPECT_EQ(c.d, r.denominator) << c.x;
    }
}

TEST(Codec, DoubleToSRational)
{
    // -5e9 clamps to a magnitude of 2147483648, which the sign turns into the LONG minimum; 5e9
    // clamps to 2147483647.
    const struct
    {
        double x;
        LONG n, d;
    } cases[] = {
        {-0.5, -1, 2},  {-3.0, -3, 1}, {5e9, 2147483647, 1}, {-5e9, -2147483647 - 1, 1},     {0.0, 0, 1},
        {-1.25, -5, 4}, {2.5, 5, 2},   {NAN, 0, 1},          {1.0 / 3, 33333333, 100000000},
    };
    for (const auto& c : cases) {
        ExifSRational r = CExifUtil::DoubleToSRational(c.x);
        EXPECT_EQ(c.n, r.numerator) << c.x;
        EXPECT_EQ(c.d, r.denominator) << c.x;
    }
}

TEST(Codec, SetRationalFromDouble)
{
    BYTE b[8];
    // The double overloads store the reduced fractions, 1/2 and -1/2.
    CExifUtil::SetRational(b, II, 0.5);
    EXPECT_EQ(1u, CExifUtil::GetLong(b, II));
    EXPECT_EQ(2u, CExifUtil::GetLong(b + 4, II));
    CExifUtil::SetSRational(b, MM, -0.5);
    EXPECT_EQ(-1, CExifUtil::GetSLong(b, MM));
    EXPECT_EQ(2, CExifUtil::GetSLong(b + 4, MM));
}

TEST(Codec, GreatestCommonDivisor)
{
    EXPECT_EQ(7u, CExifUtil::GCD(7, 7));
    EXPECT_EQ(9u, CExifUtil::GCD(0, 9));
    EXPECT_EQ(9u, CExifUtil::GCD(9, 0));
    EXPECT_EQ(6u, CExifUtil::GCD(12, 18));
    // 4294967295 is 65535 × 65537, so the first remainder is 0 and the loop ends on 65535.
    EXPECT_EQ(65535u, CExifUtil::GCD(4294967295u, 65535));
    EXPECT_EQ(1u, CExifUtil::GCD(17, 4));
}

TEST(Codec, TextToRational)
{
    // "/5" gives numerator 0 but keeps denominator 5 because it is not 0. "1/0" keeps the defaults
    // 0/1, "2.5" takes the real path to 5/2, and "abc" reads as 0.0 and so gives 0/1.
    const struct
    {
        const char* text;
        DWORD n, d;
    } unsignedCases[] = {
        {"300/100", 300, 100}, {"1/0", 0, 1}, {"2.5", 5, 2}, {" 7/ 2", 7, 2},
        {"/5", 0, 5},          {"abc", 0, 1}, {"72", 72, 1},
    };
    for (const auto& c : unsignedCases) {
        // Starting both outputs at 99 shows that each path writes them, the rejected "1/0"
        // included.
        DWORD n = 99, d = 99;
        CExifUtil::StrToRational(n, d, c.text);
        EXPECT_EQ(c.n, n) << c.text;
        EXPECT_EQ(c.d, d) << c.text;
    }
    const struct
    {
        const char* text;
        LONG n, d;
    } signedCases[] = {{"-1.25", -5, 4}, {"-3/4", -3, 4}, {"3/-4", 3, -4}, {"5/0", 0, 1}};
    for (const auto& c : signedCases) {
        LONG n = 99, d = 99;
        CExifUtil::StrToSRational(n, d, c.text);
        EXPECT_EQ(c.n, n) << c.text;
        EXPECT_EQ(c.d, d) << c.text;
    }
}
