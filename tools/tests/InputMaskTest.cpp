// InputMaskTest.cpp - the masked inputs' rules where the windows cannot take them: selections outside the text
// (as a stale EM_GETSEL may report), extreme numbers shown, pastes of characters outside the mode's class, and
// changes of the text judged on what they put in.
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

// A change by any means is judged on what it put in place of what: the text between the beginning and the end
// both texts share. Taking text away never breaks the rules, and a text that broke them already may shorten.
TEST(InputMask, ChangesAreJudgedOnWhatTheyPutIn)
{
    const stuInputMask iso = InputMaskOf(kInputDecimal, 5, 0, false);
    const stuInputMask text5 = InputMaskOf(kInputText, 5, 0, true);
    const stuInputMask fraction = InputMaskOf(kInputFraction, 9, 4, false);
    const struct
    {
        const stuInputMask& mask;
        const char *before, *after;
        bool accepted;
    } cases[] = {
        {iso, "", "4x9", false},  // a letter
        {iso, "", "49", true},
        {iso, "12", "1x2", false},  // put in the middle
        {iso, "12", "1002", true},
        {iso, "12", "123456", false},  // too long
        {iso, "1234", "134", true},    // a deletion
        {iso, "1234", "1234", true},   // nothing changed
        {iso, "11", "111", true},      // the same character again: where it went does not matter
        {fraction, "1/250", "1/2/50", false},
        {fraction, "1/250", "1250", true},
        {text5, "way too long", "way long", true},  // the program's text, shortened
        {text5, "way too long", "way too longer", false},
        {text5, "abc", "abXYZW", false},  // a selection replaced, leaving six
        {text5, "abc", "aXYZ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputChangeAccepted(c.mask, c.before, c.after), c.accepted) << c.before << " -> " << c.after;
}
