// BoundedWait.cpp - the bounded poll, the message pump it runs and the names of windows.
#include "BoundedWait.h"

#include <algorithm>
#include <cstdio>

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

bool PollUntil(const std::function<bool()>& reached, DWORD timeoutMs, bool pump)
{
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (pump) PumpMessages();
        if (reached()) return true;
        const ULONGLONG waited = ::GetTickCount64() - start;
        if (waited >= timeoutMs) return false;
        // Woken by the next message; a state another thread or process changes is looked at again soon.
        const DWORD slice = (DWORD)std::min<ULONGLONG>(10, timeoutMs - waited);
        if (pump) ::MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        else ::Sleep(slice);
    }
}
