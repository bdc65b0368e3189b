// ToolsWinTest.cpp - the window tests' UI engine and texts, the message recorder and the clipboard reader.
#include "ToolsWinTest.h"

#include <gtest/gtest.h>

#include "TbIniFile.h"
#include "ToolsHost.h"
#include "UIEngine.h"

namespace {

CTbIniFile g_texts;
std::vector<stuShownMessage> g_shown;
int g_answer = IDYES;

// The keys of other sections the tools read: the program's name and its save failure.
const char kOtherTexts[] = "[Software]\nName = Pellucine\n"
                           "[Message]\nSaveFileFail = The file cannot be saved.\n";

class WindowEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(Tembra::GetUIEngine()->Initialize("en-US"), 1);
        ASSERT_EQ(g_texts.Load(PL_TOOLS_TEXTS, nullptr, CTbIniFile::kReplaceAll), 1) << PL_TOOLS_TEXTS;
        g_texts.LoadBuffer((const BYTE*)kOtherTexts, sizeof(kOtherTexts) - 1, nullptr, CTbIniFile::kEarlierWins);
        SetToolsTextTable(&g_texts);
    }
    void TearDown() override { SetToolsTextTable(nullptr); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

int Record(HWND, const char* text, UINT type)
{
    g_shown.push_back({text ? text : "", type});
    return g_answer;
}

}  // namespace

CMessageRecorder::CMessageRecorder(int answer)
{
    g_shown.clear();
    g_answer = answer;
    SetToolsMessageBoxSink(Record);
}

CMessageRecorder::~CMessageRecorder()
{
    SetToolsMessageBoxSink(nullptr);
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
            text.assign(p, strnlen(p, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string ScreenshotFolder()
{
    char exe[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe);
    folder = folder.substr(0, folder.find_last_of('\\') + 1) + "..\\..\\screenshots\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}
