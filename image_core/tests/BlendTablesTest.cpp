// BlendTablesTest.cpp - the shared constant tables hold the products and weights every module relies on.
#include <gtest/gtest.h>
#include <cmath>
#include "TbBlendTables.h"

TEST(BlendTables, BlendTableIsTheRoundedProduct)
{
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) ASSERT_EQ(BlendTable[x][y], (int)std::lround(x * y / 255.0)) << x << "," << y;
    EXPECT_EQ(BlendTable[255][128], 128);
    EXPECT_EQ(&BlendTable[1][0] - &BlendTable[0][0], 256);  // row x at byte offset x * 256
}

TEST(BlendTables, LumaEntriesAndGreySum)
{
    EXPECT_EQ(LumaTables.red[255], (float)(255 * 0.299));
    EXPECT_EQ(LumaTables.green[100], (float)(100 * 0.587));
    EXPECT_EQ(LumaTables.blue[7], (float)(7 * 0.114));
    struct Case
    {
        BYTE r, g, b, grey;
    };
    const Case cases[] = {{5, 5, 5, 4},    {255, 255, 255, 255}, {0, 0, 0, 0},
                          {255, 0, 0, 76}, {0, 255, 0, 149},     {0, 0, 255, 29}};
    for (const Case& c : cases)
        EXPECT_EQ(LumaGrey(c.r, c.g, c.b), c.grey) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
}
