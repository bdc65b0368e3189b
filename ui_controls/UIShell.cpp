// UIShell.cpp - message boxes and shell opens through replaceable sinks (worker threads use them too, so
// the sinks are atomic). A message box opens over the window it belongs to.
#include "UIShell.h"

#include <afxwin.h>
#include <shellapi.h>

#include <atomic>

#include "TbUtil.h"

namespace Tembra {

namespace {

// The window the box this thread is showing belongs to (null once the box has been placed).
thread_local HWND t_boxOwner = nullptr;

// The system puts a message box in the middle of the screen; as the program's dialogs, it is centred over the
// window it belongs to, once, when it first becomes active.
LRESULT CALLBACK CentreBoxOverOwner(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND box = (HWND)wParam;
    if (code == HCBT_ACTIVATE && t_boxOwner && ::GetWindow(box, GW_OWNER) == t_boxOwner) {
        char cls[8] = "";
        ::GetClassNameA(box, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0) {
            t_boxOwner = nullptr;
            CWnd::FromHandle(box)->CenterWindow();
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// While a box is shown: the hook that places it. A box shown from inside another one places itself and gives
// the other one's owner back.
class CBoxPlacing
{
public:
    explicit CBoxPlacing(HWND owner) : m_savedOwner(t_boxOwner)
    {
        t_boxOwner = owner;
        m_hook = ::SetWindowsHookExA(WH_CBT, &CentreBoxOverOwner, nullptr, ::GetCurrentThreadId());
    }
    ~CBoxPlacing()
    {
        if (m_hook) ::UnhookWindowsHookEx(m_hook);
        t_boxOwner = m_savedOwner;
    }
    CBoxPlacing(const CBoxPlacing&) = delete;
    CBoxPlacing& operator=(const CBoxPlacing&) = delete;

private:
    HWND m_savedOwner;
    HHOOK m_hook;
};

int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!owner) return ::MessageBoxA(nullptr, text, caption, type);
    CBoxPlacing placing(owner);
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
    // A box belongs to the top-level window that asked for it, else to this thread's active window, so that
    // it opens over that window and keeps it waiting until it is answered.
    owner = owner ? ::GetAncestor(owner, GA_ROOT) : ::GetActiveWindow();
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
