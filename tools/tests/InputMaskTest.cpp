// InputMaskTest.cpp - the masked inputs' rules where the windows cannot take them: selections outside the text
// (as a stale EM_GETSEL may report), extreme numbers shown, and pastes of characters outside the mode's class.
// The modes themselves are typed and pasted into the controls under Wine (InputControlsTest).
#include "InputMask.h"
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

TEST(InputMask, SelectionsOutsideTheTextAreHeldWithinIt)
{
    stuInputMask decimal;
    decimal.mode = kInputDecimal;
    decimal.decimals = 2;
    EXPECT_TRUE(InputCharAccepted(decimal, "12", 50, 80, '3'));  // typed at the end: 123
    decimal.negatives = false;
    EXPECT_FALSE(InputCharAccepted(decimal, "12", -5, -1, '-'));
    decimal.negatives = true;
    EXPECT_TRUE(InputCharAccepted(decimal, "12", -5, -1, '-'));   // -12
    EXPECT_FALSE(InputCharAccepted(decimal, "1.23", 3, 1, '9'));  // inverted: a caret at 3, so 1.293
    EXPECT_TRUE(InputPasteAccepted(decimal, "1.2", 99, 99, ""));
    EXPECT_FALSE(InputPasteAccepted(decimal, "", 0, 0, "1\r\n2"));
    EXPECT_FALSE(InputPasteAccepted(decimal, "", 0, 0, std::string("1\0002", 3)));
}

TEST(InputMask, ExtremeNumbersAreShownWhole)
{
    EXPECT_EQ(InputValueText(DBL_MAX, 2).size(), 309u);
    EXPECT_EQ(InputValueText(-DBL_MAX, -1).size(), 310u);
    const std::string third = InputValueText(1.0 / 3.0, 1000);  // as many decimals as a double has, at most 60
    EXPECT_EQ(third.rfind("0.3333333333333333", 0), 0u);
    EXPECT_LE(third.size(), 62u);
    EXPECT_EQ(InputValueText(5e-7, 2), "0");
}
