// WindowShot.h - finding a program's top-level window by its title (and its controls by id), taking what it shows on
// screen and saving it as a screenshot, for scripted runs of the program (wintool) and the tests that show windows.
// The tests' waits for such windows are in WindowWaits.h (they report through GoogleTest, which wintool goes
// without).
#pragma once
#include <windows.h>

#include <string>

#include "TbImage.h"

// The visible top-level window titled `title`; with a non-zero processId, only one of that process.
HWND FindTopWindow(const char* title, DWORD processId = 0);
// The visible top-level windows (of one process with a non-zero processId), as a failure names them.
std::string TopWindowsOf(DWORD processId);
// What the screen shows in the window's rectangle, frame included (empty when that fails). Windows of other
// processes are read from the screen, so anything covering the window is taken as well.
CTbImage CaptureOnScreen(HWND wnd);
// One look at what the window of another program shows, once its pending paints are made: true when the new
// capture, which replaces `shot`, agrees with the one `shot` held.
bool CaptureAgain(HWND wnd, CTbImage& shot);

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
