// WindowWaits.cpp - the bounded waits of the tests for other programs' windows: a window that shows or goes, and
// what a window shows once it has settled, each failing with what it saw.
#include "WindowWaits.h"

testing::AssertionResult WaitForTopWindow(const char* title, DWORD processId, HWND& wnd, DWORD timeoutMs)
{
    return WaitUntil(
        std::string("a window titled \"") + title + "\"",
        [&] { return (wnd = FindTopWindow(title, processId)) != nullptr; },
        [processId] { return TopWindowsOf(processId); }, timeoutMs);
}

testing::AssertionResult WaitForNoTopWindow(const char* title, DWORD processId, DWORD timeoutMs)
{
    return WaitUntil(
        std::string("no window titled \"") + title + "\"", [&] { return FindTopWindow(title, processId) == nullptr; },
        [processId] { return TopWindowsOf(processId); }, timeoutMs);
}

testing::AssertionResult CaptureSettled(HWND wnd, CTbImage& shot)
{
    shot.Free();
    return WaitUntil(
        "what " + WindowName(wnd) + " shows to settle", [&] { return CaptureAgain(wnd, shot); },
        [&] { return std::string(shot.IsEmpty() ? "no capture" : "every capture differed from the one before"); });
}
