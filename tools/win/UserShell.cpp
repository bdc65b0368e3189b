// UserShell.cpp - message boxes, the save dialog and shell opens through replaceable sinks (the worker thread
// uses them too, so the sinks are atomic).
#include "UserShell.h"

#include <shellapi.h>
#include <string.h>

#include <atomic>

#include "TbFileDialog.h"

namespace {

int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return MessageBoxA(owner, text, caption, type);
}

BOOL SystemShellOpen(HWND owner, const char* target, int showCommand)
{
    // ShellExecute reports success with a value above 32.
    return (INT_PTR)ShellExecuteA(owner, "open", target, nullptr, nullptr, showCommand) > 32;
}

std::atomic<MessageBoxSink> s_messageBox{&SystemMessageBox};
std::atomic<ShellOpenSink> s_shellOpen{&SystemShellOpen};
std::atomic<SaveFileDialogSink> s_saveDialog{&ShowSaveFileDialog};

BOOL StartsWithNoCase(const char* text, const char* prefix)
{
    return _strnicmp(text, prefix, strlen(prefix)) == 0;
}

}  // namespace

int UserMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return s_messageBox.load()(owner, text ? text : "", caption, type);
}

int UserSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                       const char* title, DWORD flags)
{
    return s_saveDialog.load()(path, filterIndex, defExt, filter, owner, title, flags);
}

BOOL IsWebAddress(const char* address)
{
    if (!address) return FALSE;
    static const char* const kSchemes[] = {"http://", "https://"};
    for (const char* scheme : kSchemes) {
        if (StartsWithNoCase(address, scheme) && address[strlen(scheme)] != '\0') return TRUE;
    }
    return FALSE;
}

BOOL OpenWebAddress(HWND owner, const char* address)
{
    if (!IsWebAddress(address)) return FALSE;
    return s_shellOpen.load()(owner, address, SW_SHOWNORMAL);
}

BOOL OpenDocument(HWND owner, const char* path)
{
    if (!path || !*path) return FALSE;
    return s_shellOpen.load()(owner, path, SW_SHOWNORMAL);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    return s_messageBox.exchange(sink ? sink : &SystemMessageBox);
}

ShellOpenSink SetShellOpenSink(ShellOpenSink sink)
{
    return s_shellOpen.exchange(sink ? sink : &SystemShellOpen);
}

SaveFileDialogSink SetSaveFileDialogSink(SaveFileDialogSink sink)
{
    return s_saveDialog.exchange(sink ? sink : &ShowSaveFileDialog);
}
