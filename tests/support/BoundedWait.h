// BoundedWait.h - the bounded poll under the waits of the window tests (WaitUntil.h) and of the scripted runs'
// helper wintool, which goes without GoogleTest: a state is looked at until it holds or the time is out, this
// thread's messages running meanwhile when asked.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// How long a test waits for a state: long enough for a loaded machine; a state that never comes fails after it.
const DWORD kWaitMs = 30000;

// Dispatches what waits in this thread's queue now (paints, timers that are due, messages sent by other threads).
// Enough for what this thread itself posted; not a wait for anything else.
void PumpMessages();

// A window as a failure names it: handle, class and title ("none" for null).
std::string WindowName(HWND wnd);

// Looks at `reached` until it holds (true) or `timeoutMs` have passed (false); with `pump` this thread's messages
// run between the looks, which the next message wakes.
bool PollUntil(const std::function<bool()>& reached, DWORD timeoutMs, bool pump);
