// WindowShot.h - finding a program's top-level window by its title (and its controls by id), taking what it shows on
// screen and saving it as a screenshot, for scripted runs of the program (wintool) and the tests that show windows.
#pragma once
#include <windows.h>

#include <string>

#include "TbImage.h"
#include "WaitUntil.h"

// The visible top-level window titled `title`; with a non-zero processId, only one of that process.
HWND FindTopWindow(const char* title, DWORD processId = 0);
// The visible top-level windows (of one process with a non-zero processId), as a failure names them.
std::string TopWindowsOf(DWORD processId);
// Waits until that window shows, which `wnd` then receives.
testing::AssertionResult WaitForTopWindow(const char* title, DWORD processId, HWND& wnd, DWORD timeoutMs = kWaitMs);
// Waits until no such window is left.
testing::AssertionResult WaitForNoTopWindow(const char* title, DWORD processId, DWORD timeoutMs = kWaitMs);
// What the screen shows in the window's rectangle, frame included (empty when that fails). Windows of other
// processes are read from the screen, so anything covering the window is taken as well.
CTbImage CaptureOnScreen(HWND wnd);
// The same once what the window shows has settled, for a window of another program: its pending paints are made
// and two captures in a row agree.
testing::AssertionResult CaptureSettled(HWND wnd, CTbImage& shot);
// Saves `image` as an opaque PNG file.
bool SaveShot(const CTbImage& image, const char* path);
// What the window draws, frame included, read from its own device context, so that windows over it do not
// count (empty when that fails).
CTbImage CaptureWindowDC(HWND wnd);
// Saves what the window draws as an opaque PNG file, white where the window's region leaves no window.
bool SaveWindowShotAs(HWND wnd, const char* path);
// The first descendant window of `top` with this control id (only a visible one with visibleOnly), or null.
HWND FindDescendant(HWND top, int id, bool visibleOnly = false);
// Where a descendant's client area lies in a capture of its top-level window `top`.
RECT ClientInShot(HWND top, HWND child);
// build/screenshots/<name> beside the build folders, for a program in build/<target>/bin (the folder is made
// when missing).
std::string ScreenshotPath(const char* name);
