// UIShell.h - how the library and the program reach the user and the shell outside their own windows:
// message boxes, and the shell's "open" for web links and documents. Both go through sinks that tests
// replace; the sinks are the process's one pair (the program's own helpers pass through them too).
#pragma once
#include <windows.h>

#include "SarnetApi.h"

namespace Tembra {

// Shows a message box; the system's MessageBoxA unless a test set another sink.
typedef int (*UIMessageBoxSink)(HWND owner, const char* text, const char* caption, UINT type);
// Hands a target to the shell's "open" verb; TRUE when the shell took it. ShellExecuteA by default.
typedef BOOL (*UIShellOpenSink)(HWND owner, const char* target, int showCommand);

// Owned by `owner`'s top-level window; with no owner given, by the calling thread's active window.
SARNET_API int UIMessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Hands any target to the shell, shown normally; FALSE for a null or empty one.
SARNET_API BOOL UIShellOpen(HWND owner, const char* target);
// Opens a web address in the user's browser, shown normally. Anything but an http or https address is
// refused (FALSE) and never reaches the shell.
SARNET_API BOOL UIOpenWebAddress(HWND owner, const char* address);

// Test seams: each returns the sink it replaces; null puts the system's back. Safe from any thread.
SARNET_API UIMessageBoxSink SetUIMessageBoxSink(UIMessageBoxSink sink);
SARNET_API UIShellOpenSink SetUIShellOpenSink(UIShellOpenSink sink);

}  // namespace Tembra
