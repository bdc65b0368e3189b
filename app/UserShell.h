// UserShell.h - how the program reaches the user and the shell outside its own windows: message boxes, and
// the shell's "open" for web addresses and documents. Both go through the control library's sinks
// (UIShell.h), which tests replace.
#pragma once
#include <windows.h>

#include "TbUtil.h"  // IsWebAddress
#include "UIShell.h"

// Shows a message box; the system's MessageBoxA unless a test set another sink.
typedef Tembra::UIMessageBoxSink MessageBoxSink;
// Hands a target to the shell's "open" verb; TRUE when the shell took it. ShellExecuteA by default.
typedef Tembra::UIShellOpenSink ShellOpenSink;

int UserMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Opens a web address in the user's browser, shown normally. Anything but an http or https address is
// refused (FALSE) and never reaches the shell.
BOOL OpenWebAddress(HWND owner, const char* address);
// Opens a local document with the program the shell has for it, shown normally.
BOOL OpenDocument(HWND owner, const char* path);

// Test seams: each returns the sink it replaces; null puts the system's back.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
ShellOpenSink SetShellOpenSink(ShellOpenSink sink);
