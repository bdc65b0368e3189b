// ReplaceAsk.cpp - the replace question of a save whose name got an extension appended.
#include "ReplaceAsk.h"

#include <afxwin.h>

#include "ToolsText.h"
#include "UserShell.h"

BOOL AskReplaceAppendedName(HWND owner, const std::string& typed, const std::string& path)
{
    if (path == typed || ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return TRUE;
    const std::string question = ToolsText("Message", "ReplaceFile") + ": \r\n" + path;
    return UserMessageBox(owner, question.c_str(), AfxGetAppName(), MB_YESNO | MB_ICONWARNING) == IDYES;
}
