// WaitUntil.cpp - the bounded waits of the window tests and the window state their failures show.
#include "WaitUntil.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

std::string WindowName(HWND wnd)
{
    if (!wnd) return "none";
    char cls[64] = "", title[96] = "";
    ::GetClassNameA(wnd, cls, sizeof(cls));
    ::GetWindowTextA(wnd, title, sizeof(title));
    char text[240];
    snprintf(text, sizeof(text), "%p %s \"%s\"%s", (void*)wnd, cls, title, ::IsWindow(wnd) ? "" : " (gone)");
    return text;
}

std::string InputState()
{
    return "focus " + WindowName(::GetFocus()) + ", active " + WindowName(::GetActiveWindow()) + ", foreground " +
           WindowName(::GetForegroundWindow()) + ", capture " + WindowName(::GetCapture());
}

namespace {

testing::AssertionResult Wait(bool pump, const std::string& what, const std::function<bool()>& reached,
                              const std::function<std::string()>& seen, DWORD timeoutMs)
{
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (pump) PumpMessages();
        if (reached()) return testing::AssertionSuccess();
        const ULONGLONG waited = ::GetTickCount64() - start;
        if (waited >= timeoutMs)
            return testing::AssertionFailure()
                   << "waited " << waited << " ms for " << what << "; saw " << (seen ? seen() : std::string("-"));
        // Woken by the next message; a state another thread or process changes is looked at again soon.
        const DWORD slice = (DWORD)std::min<ULONGLONG>(10, timeoutMs - waited);
        if (pump) ::MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        else ::Sleep(slice);
    }
}

}  // namespace

testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& reached,
                                   const std::function<std::string()>& seen, DWORD timeoutMs)
{
    return Wait(true, what, reached, seen, timeoutMs);
}

testing::AssertionResult WaitUntilUnpumped(const std::string& what, const std::function<bool()>& reached,
                                           const std::function<std::string()>& seen, DWORD timeoutMs)
{
    return Wait(false, what, reached, seen, timeoutMs);
}

testing::AssertionResult ReturnsWithoutWaitingFor(const std::string& what, const std::function<void()>& call,
                                                  const std::function<void()>& release, DWORD timeoutMs)
{
    const HANDLE returned = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!returned) return testing::AssertionFailure() << "no event for the watch over a call";
    std::atomic<bool> letGo{false};
    const ULONGLONG start = ::GetTickCount64();
    std::thread watch([&] {
        if (::WaitForSingleObject(returned, timeoutMs) == WAIT_OBJECT_0) return;
        letGo = true;
        release();
    });
    call();
    ::SetEvent(returned);
    watch.join();
    ::CloseHandle(returned);
    if (!letGo) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the call waited for " << what << ": it had not returned after " << timeoutMs
                                       << " ms, and returned " << ::GetTickCount64() - start
                                       << " ms after its start, once the test let that go";
}
