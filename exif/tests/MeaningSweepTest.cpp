// MeaningSweepTest.cpp - every meaning rule and text form on values of every field type and of short, odd and
// all-ones contents, as a damaged file can give them, with the shipped database. Natively the tests run under
// AddressSanitizer, so a rule that reads past its value fails here.
#include "ExifItem.h"
#include "ExifUtil.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <vector>

using namespace Tembra;

namespace {

// Value bytes: all zero, all ones, or a fixed pseudo-random pattern.
std::vector<BYTE> Pattern(size_t size, int kind)
{
    std::vector<BYTE> bytes(size, kind == 1 ? 0xFF : 0x00);
    DWORD seed = 12345;
    if (kind == 2)
        for (BYTE& b : bytes) b = (BYTE)((seed = seed * 1103515245u + 12345u) >> 16);
    return bytes;
}

const DWORD kCounts[] = {1, 2, 3, 4, 13};

}  // namespace

TEST(MeaningSweep, EveryRuleStaysInsideItsValue)
{
    ASSERT_TRUE(UseShippedDatabase());
    const struct
    {
        WORD ifd;
        std::vector<WORD> tags;
    } dirs[] = {
        {0x0101, {0x00FE, 0x0100, 0x0101, 0x0103, 0x011A, 0x0128, 0x0132, 0x013E, 0x015B, 0x0201, 0x8298, 0x8769}},
        {0x0201, {0x0100, 0x0128, 0x0202}},
        {0x0102,
         {0x829A, 0x829D, 0x8822, 0x9000, 0x9003, 0x9102, 0x9201, 0x9203, 0x9204, 0x9205, 0x9206, 0x920A, 0x9214,
          0x927C, 0x9286, 0x9290, 0xA005, 0xA20B, 0xA20C, 0xA20E, 0xA302, 0xA404, 0xA405, 0xA40B, 0xA500, 0xAFC0}},
        {0x0103,
         {0x0000, 0x0001, 0x0002, 0x0004, 0x0006, 0x0007, 0x000B, 0x000F, 0x0014, 0x0016, 0x001B, 0x001D, 0x001E,
          0x001F}},
        {0x0104, {0x0001, 0x0002, 0x1000}},
        {0x0202, {0x0001}},
        {0xA001, {0x0001}},
        {0xA002, {0x0001, 0x0002, 0x0004, 0x0013, 0x0019, 0x0085}},
        {0xA003, {0x0000, 0x1001}},
        {0xA005, {0x0201, 0x0204}},
        {0xA009, {0x0002}},
        {0xA00C, {0x0000}},
        {0x1C02, {10, 25, 55, 60, 75}},
    };
    int items = 0;
    for (const auto& dir : dirs) {
        for (WORD tag : dir.tags) {
            for (WORD type = 1; type <= 12; ++type) {
                for (DWORD count : kCounts) {
                    for (int kind = 0; kind < 3; ++kind) {
                        std::vector<BYTE> bytes = Pattern(count * CExifUtil::TypeSize(type), kind);
                        CExifItem item;
                        ASSERT_EQ(1, item.Set(dir.ifd, tag, 0, type, count, bytes.data(), ExifOrderII));
                        for (tagExifByteOrder order : {ExifOrderII, ExifOrderMM}) {
                            item.ChangeByteOrder(order);
                            std::string value, meaning;
                            item.GetStrMeaning(value, meaning);
                            EXPECT_EQ(item.GetStrValueA(0, 0), value);
                            // A grid or text rule never makes more than a few characters per value byte.
                            EXPECT_LT(meaning.size(), 64u * item.GetSize() + 256) << std::hex << dir.ifd << "/" << tag;
                            item.GetStrValueA(1, 1);
                            item.GetStrValueW(1, 0);
                            for (DWORD i = 0; i <= count; ++i) item.GetNumValue((int)i);
                        }
                        ++items;
                    }
                }
            }
        }
    }
    EXPECT_GT(items, 10000);
}

// Every type change through the value text, from and to every field type, keeps the item whole.
TEST(MeaningSweep, EveryTypeChange)
{
    for (WORD from = 1; from <= 12; ++from) {
        for (DWORD count : kCounts) {
            for (int kind = 0; kind < 3; ++kind) {
                std::vector<BYTE> bytes = Pattern(count * CExifUtil::TypeSize(from), kind);
                for (WORD to = 1; to <= 12; ++to) {
                    CExifItem item;
                    ASSERT_EQ(1, item.Set(0x0102, 0x0001, 0, from, count, bytes.data(), ExifOrderMM));
                    ASSERT_EQ(1, item.ChangeType((tagExifType)to)) << from << " to " << to;
                    EXPECT_EQ(to, item.GetType());
                    EXPECT_EQ((unsigned long long)item.GetCount() * CExifUtil::TypeSize(to), item.GetSize());
                    if (to != ExifTypeAscii && from != ExifTypeAscii) {
                        EXPECT_EQ(count, item.GetCount()) << from << " to " << to;
                    }
                    EXPECT_EQ(ExifOrderMM, item.GetByteOrder());
                    item.GetStrValueA(0, 0);
                }
            }
        }
    }
}
