// WindowWaits.h - the tests' bounded waits for the windows of other programs: a window that shows or goes, and what
// a window shows once it has settled; a wait that runs out says what it saw.
#pragma once
#include "WaitUntil.h"
#include "WindowShot.h"

// Waits until the visible top-level window titled `title` (of that process, with a non-zero processId) shows,
// which `wnd` then receives.
testing::AssertionResult WaitForTopWindow(const char* title, DWORD processId, HWND& wnd, DWORD timeoutMs = kWaitMs);
// Waits until no such window is left.
testing::AssertionResult WaitForNoTopWindow(const char* title, DWORD processId, DWORD timeoutMs = kWaitMs);
// What the window shows once it has settled: looks (CaptureAgain) until two captures in a row agree.
testing::AssertionResult CaptureSettled(HWND wnd, CTbImage& shot);
