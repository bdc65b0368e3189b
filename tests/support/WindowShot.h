// WindowShot.h - finding a program's top-level window by its title, taking what it shows on screen and
// saving it as a screenshot, for scripted runs of the program (wintool) and the tests that show windows.
#pragma once
#include <windows.h>

#include <string>

#include "TbImage.h"

// The visible top-level window titled `title`; with a non-zero processId, only one of that process.
HWND FindTopWindow(const char* title, DWORD processId = 0);
// Waits up to `seconds` for that window to exist (null on time-out).
HWND WaitForTopWindow(const char* title, DWORD processId, int seconds);
// Waits up to `seconds` for no such window to be left; true when it is gone.
bool WaitForNoTopWindow(const char* title, DWORD processId, int seconds);
// What the screen shows in the window's rectangle, frame included (empty when that fails). Windows of other
// processes are read from the screen, so anything covering the window is taken as well.
CTbImage CaptureOnScreen(HWND wnd);
// Saves `image` as an opaque PNG file.
bool SaveShot(const CTbImage& image, const char* path);
// Where the tests keep the screenshot `name`: build/screenshots/, beside the build folder whose bin/ holds
// the running program (the folder is made when missing).
std::string ScreenshotPath(const char* name);
