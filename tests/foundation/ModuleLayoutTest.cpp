// ModuleLayoutTest.cpp - the program, Sarnet and Tagwell each link their own image core; they must agree on
// the layout of the image type that crosses between them.
#include <gtest/gtest.h>
#include "Sarnet.h"
#include "Tagwell.h"
#include "TbLayout.h"

TEST(ModuleLayout, AllThreeModulesSeeTheSameImageLayout)
{
    EXPECT_EQ(Tembra::SarnetCoreLayout(), TbCoreLayout());
    EXPECT_EQ(Tembra::TagwellCoreLayout(), TbCoreLayout());
    EXPECT_TRUE(TbCheckLayout(Tembra::SarnetCoreLayout()));
}
