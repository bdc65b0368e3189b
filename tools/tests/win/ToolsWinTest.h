// ToolsWinTest.h - what the tools' window tests share: the UI engine and the program's settings table (its
// system data and English language file, as the build puts them beside the tests) set up once, message boxes
// recorded and answered by the test, and the display's clipboard read back.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct stuShownMessage
{
    std::string text;
    UINT type;
};

// Records every message box the tools show (instead of showing it) and answers `answer` (IDYES, IDNO, IDOK)
// while it lives.
class CMessageRecorder
{
public:
    explicit CMessageRecorder(int answer = IDYES);
    ~CMessageRecorder();
    const std::vector<stuShownMessage>& Shown() const;
    void SetAnswer(int answer);
};

// The text of section/key the tools read (as they see it).
std::string TestText(const char* section, const char* key);
// The clipboard's CF_TEXT, "" when it has none.
std::string ClipboardText();
