// LeftOutNoticeTest.cpp - the titles of what a save left out: named one by one up to a few, the rest counted
// by the language file's text.
#include "LeftOutNotice.h"
#include <gtest/gtest.h>

namespace {

std::vector<std::string> Titles(size_t count)
{
    std::vector<std::string> titles;
    for (size_t i = 0; i < count; ++i) titles.push_back("T" + std::to_string(i));
    return titles;
}

}  // namespace

TEST(LeftOutNotice, NamesTheFirstFewAndCountsTheRest)
{
    ASSERT_EQ(kLeftOutNamed, 10u);
    const std::string firstTen = "T0, T1, T2, T3, T4, T5, T6, T7, T8, T9";
    const struct
    {
        size_t count;
        const char* more;
        std::string expected;
    } cases[] = {
        {0, "and %d more", ""},
        {1, "and %d more", "T0"},
        {3, "and %d more", "T0, T1, T2"},
        {10, "and %d more", firstTen},
        {11, "and %d more", firstTen + " and 1 more"},
        {12379, "and %d more", firstTen + " and 12369 more"},
        // A language text is filled by the checked formatter: a text conversion prints the number, one that asks
        // for more arguments than there are prints nothing for them.
        {12, "(%s others)", firstTen + " (2 others)"},
        {12, "%d more of %s", firstTen + " 2 more of "},
        {12, "", firstTen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.more);
        EXPECT_EQ(LeftOutTitles(Titles(c.count), c.more), c.expected);
    }
    EXPECT_EQ(LeftOutTitles(Titles(11), nullptr), firstTen);
}
