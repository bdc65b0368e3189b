// TbUiText.h - text helpers that only the control library adds to the image core's utilities: wide text to
// the ANSI code page, and reading text from the clipboard.
#pragma once
#include "TbPlatform.h"
#include <string>

// The whole wide text in the ANSI code page; its length, or -1.
int ToAnsiString(std::string& out, const wchar_t* text);
// The clipboard's text (Unicode text preferred, converted to ANSI); 1, or 0 with `out` empty.
int GetClipboardText(std::string& out, HWND owner);
