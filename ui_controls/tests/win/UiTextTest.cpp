// UiTextTest.cpp - the settings and text helpers of the control library: numbers and raw values from a
// settings table, and text from the clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "TbIniFile.h"
#include "TbUiText.h"

TEST(UiText, IniNumbersAndRawValues)
{
    const char text[] = "[Language]\nA = 936\nB = 0x3A4\nC = 010\nD = abc\nList = 10, 20\nEmpty =\n";
    CTbIniFile ini;
    // kReplaceAll loads the buffer as the whole table.
    ASSERT_TRUE(ini.LoadBuffer((const BYTE*)text, strlen(text), nullptr, CTbIniFile::kReplaceAll));
    struct Case
    {
        const char* key;
        int part;
        int expected;
    };
    // Part -1 reads the whole value. 0x3A4 is read as hex (932) and 010 as octal (8). A value that
    // is no number gives 0, not the default. Only a missing key or a part past the list, as List's
    // part 2, gives 77.
    const Case cases[] = {
        {"A", -1, 936}, {"B", -1, 932},  {"C", -1, 8},    {"Missing", -1, 77},
        {"D", -1, 0},   {"List", 1, 20}, {"List", 2, 77}, {"List", 0, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.GetInt("Language", c.key, 77, c.part), c.expected) << c.key;

    // An empty value is found as an empty string, unlike a missing key. The raw list keeps its
    // comma and space.
    ASSERT_NE(ini.FindValue("Language", "Empty"), nullptr);
    EXPECT_STREQ(ini.FindValue("Language", "Empty"), "");
    EXPECT_STREQ(ini.FindValue("Language", "List"), "10, 20");
    EXPECT_EQ(ini.FindValue("Language", "Missing"), nullptr);
    EXPECT_EQ(ini.FindValue(nullptr, "A"), nullptr);
}

static void PutClipboard(UINT format, const void* data, size_t bytes)
{
    // The clipboard needs a movable block; once SetClipboardData accepts it, the system owns it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    SetClipboardData(format, block);
}

TEST(UiText, ClipboardTextPrefersUnicode)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const wchar_t wide[] = L"caf\u00e9 \u4e2d";
    const char narrow[] = "narrow";
    PutClipboard(CF_UNICODETEXT, wide, sizeof(wide));
    PutClipboard(CF_TEXT, narrow, sizeof(narrow));
    CloseClipboard();
    std::string out;
    // 1 means text was found. The Unicode text wins over the narrow one, which is why out begins
    // with "caf".
    ASSERT_EQ(GetClipboardText(out, nullptr), 1);
    EXPECT_EQ(out.substr(0, 3), "caf");
    EXPECT_EQ(out.size(), 6u);  // the CJK character becomes the code page's default character

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // out is cleared, not left as it was, when the clipboard holds no text.
    out = "old";
    EXPECT_EQ(GetClipboardText(out, nullptr), 0);
    EXPECT_TRUE(out.empty());
}
