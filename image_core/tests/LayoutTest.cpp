// LayoutTest.cpp - the layout signature is stable within a module and sensitive to CTbImage's size.
#include <gtest/gtest.h>
#include "TbLayout.h"
#include "TbImage.h"

TEST(Layout, SignatureCarriesSizeAndAlignment)
{
    DWORD sig = TbCoreLayout();
    EXPECT_EQ(sig & 0xFFFF, sizeof(CTbImage));
    EXPECT_EQ((sig >> 16) & 0xFF, alignof(CTbImage));
    EXPECT_TRUE(TbCheckLayout(sig));
    EXPECT_FALSE(TbCheckLayout(sig + 1));
}
