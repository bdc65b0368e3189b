// UIShell.cpp - message boxes and shell opens through replaceable sinks (worker threads use them too, so
// the sinks are atomic).
#include "UIShell.h"

#include <shellapi.h>

#include <atomic>

#include "TbUtil.h"

namespace Tembra {

namespace {

int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return ::MessageBoxA(owner, text, caption, type);
}

BOOL SystemShellOpen(HWND owner, const char* target, int showCommand)
{
    // ShellExecute reports success with a value above 32.
    return (INT_PTR)::ShellExecuteA(owner, "open", target, nullptr, nullptr, showCommand) > 32;
}

std::atomic<UIMessageBoxSink> s_messageBox{&SystemMessageBox};
std::atomic<UIShellOpenSink> s_shellOpen{&SystemShellOpen};

}  // namespace

int UIMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return s_messageBox.load()(owner, text ? text : "", caption, type);
}

BOOL UIShellOpen(HWND owner, const char* target)
{
    if (!target || !*target) return FALSE;
    return s_shellOpen.load()(owner, target, SW_SHOWNORMAL);
}

BOOL UIOpenWebAddress(HWND owner, const char* address)
{
    if (!IsWebAddress(address)) return FALSE;
    return UIShellOpen(owner, address);
}

UIMessageBoxSink SetUIMessageBoxSink(UIMessageBoxSink sink)
{
    return s_messageBox.exchange(sink ? sink : &SystemMessageBox);
}

UIShellOpenSink SetUIShellOpenSink(UIShellOpenSink sink)
{
    return s_shellOpen.exchange(sink ? sink : &SystemShellOpen);
}

}  // namespace Tembra
