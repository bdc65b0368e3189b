// UserShell.cpp - the program's message boxes and shell opens, passed to the control library's sinks.
#include "UserShell.h"

int UserMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return Tembra::UIMessageBox(owner, text, caption, type);
}

BOOL OpenWebAddress(HWND owner, const char* address)
{
    return Tembra::UIOpenWebAddress(owner, address);
}

BOOL OpenDocument(HWND owner, const char* path)
{
    return Tembra::UIShellOpen(owner, path);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    return Tembra::SetUIMessageBoxSink(sink);
}

ShellOpenSink SetShellOpenSink(ShellOpenSink sink)
{
    return Tembra::SetUIShellOpenSink(sink);
}
