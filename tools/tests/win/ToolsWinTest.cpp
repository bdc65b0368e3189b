// ToolsWinTest.cpp - the window tests' UI engine and texts, the message recorder and the clipboard reader.
#include "ToolsWinTest.h"

#include <gtest/gtest.h>

#include "TbIniFile.h"
#include "ToolsText.h"
#include "UIEngine.h"
#include "UserShell.h"

namespace {

// The settings table the tools read their texts from during the tests; it is filled once, before
// any test runs.
CTbIniFile g_texts;
std::vector<stuShownMessage> g_shown;
int g_answer = IDYES;

// The program's settings table as the program loads it: the system data, then the English language file.
class WindowEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(Tembra::GetUIEngine()->Initialize("en-US"), 1);
        char exe[MAX_PATH] = "";
        ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
        std::string folder(exe);
        // This keeps the trailing backslash, so "C:\t\a.exe" becomes "C:\t\"; with no backslash,
        // npos + 1 wraps to 0 and the whole string is erased.
        folder.erase(folder.find_last_of('\\') + 1);
        static const BYTE key[16] = {PL_SYSTEM_DATA_KEY};
        ASSERT_EQ(g_texts.Load((folder + "Pellucine.dat").c_str(), key, CTbIniFile::kReplaceAll), 1);
        // The order matters: this load's rule decides against what the system data load already
        // put in.
        ASSERT_EQ(g_texts.Load((folder + "Pellucine-en-US.ini").c_str(), nullptr, CTbIniFile::kEarlierWins), 1);
        SetToolsTextTable(&g_texts);
    }
    void TearDown() override { SetToolsTextTable(nullptr); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// Stands in for the message box: a null text is kept as "", and the recorder's current answer is
// returned.
int Record(HWND, const char* text, const char*, UINT type)
{
    g_shown.push_back({text ? text : "", type});
    return g_answer;
}

}  // namespace

CMessageRecorder::CMessageRecorder(int answer)
{
    // The list and answer are shared globals, so each new recorder drops what earlier ones
    // recorded.
    g_shown.clear();
    g_answer = answer;
    SetMessageBoxSink(Record);
}

CMessageRecorder::~CMessageRecorder()
{
    SetMessageBoxSink(nullptr);
}

const std::vector<stuShownMessage>& CMessageRecorder::Shown() const
{
    return g_shown;
}

void CMessageRecorder::SetAnswer(int answer)
{
    g_answer = answer;
}

std::string TestText(const char* section, const char* key)
{
    return ToolsText(section, key);
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = (const char*)GlobalLock(data)) {
            // The length is bounded by the block's size, so a block without a terminating zero is
            // not read past its end.
            text.assign(p, strnlen(p, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
