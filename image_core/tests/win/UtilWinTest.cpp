// UtilWinTest.cpp - the utilities that use the system: clipboard text and system error texts.
#include <gtest/gtest.h>
#include "TbUtil.h"
#include <cstring>
#include <string>

namespace {

// The CF_TEXT block on the clipboard: its bytes up to its size.
std::string ClipboardText(SIZE_T& size)
{
    std::string text;
    size = 0;
    if (!OpenClipboard(nullptr)) return "<no clipboard>";
    HANDLE block = GetClipboardData(CF_TEXT);
    if (block) {
        size = GlobalSize(block);
        if (const char* p = (const char*)GlobalLock(block)) {
            text = p;
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

TEST(UtilWin, CopyTextToClipboard)
{
    for (const char* text : {"Pellucine 1.0\r\nsecond line", ""}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(CopyTextToClipboard(text, nullptr), 1);
        SIZE_T size;
        EXPECT_EQ(ClipboardText(size), text);
        EXPECT_GE(size, strlen(text) + 1);  // the terminating NUL is part of the block
    }
}

TEST(UtilWin, SystemErrorText)
{
    std::string text = "stale";
    EXPECT_GT(GetSystemErrorText(text, ERROR_FILE_NOT_FOUND), 0);
    EXPECT_NE(text, "stale");
    EXPECT_EQ(text.size(), strlen(text.c_str()));
    text = "kept";
    EXPECT_EQ(GetSystemErrorText(text, 0x2ABCDEF1), 0);  // no such message
    EXPECT_EQ(text, "kept");
}
