// UserShell.cpp - the program's message boxes and shell opens, passed to the control library's sinks, and the
// save-file dialog through its own sink (the worker thread uses it too, so the sink is atomic).
#include "UserShell.h"

#include <atomic>

#include "TbFileDialog.h"

namespace {

std::atomic<SaveFileDialogSink> s_saveDialog{&ShowSaveFileDialog};

}  // namespace

int UserMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return Tembra::UIMessageBox(owner, text ? text : "", caption, type);
}

int UserSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                       const char* title, DWORD flags)
{
    return s_saveDialog.load()(path, filterIndex, defExt, filter, owner, title, flags);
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

SaveFileDialogSink SetSaveFileDialogSink(SaveFileDialogSink sink)
{
    return s_saveDialog.exchange(sink ? sink : &ShowSaveFileDialog);
}
