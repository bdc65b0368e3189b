// HtmlHelpShim.h - HtmlHelpShim: the system's HtmlHelpA, reached through the HTML Help control loaded on
// first use (no link against it); GetHtmlHelpPath: where the registry says the control lives.
#pragma once
#include <windows.h>

HWND HtmlHelpShim(HWND caller, const char* file, UINT command, DWORD_PTR data);
BOOL GetHtmlHelpPath(char* buffer /* MAX_PATH characters */);
