// TbUtilWin.cpp - the utilities that need the system: its error texts and the clipboard.
#include "TbUtil.h"
#include <cstring>

// Returns the number of characters written to out, or 0 when the system has no text for the code;
// out is left untouched on failure.
int GetSystemErrorText(std::string& out, DWORD code)
{
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its pointer in
    // text, which must be released with LocalFree; n excludes the terminating null.
    const DWORD n =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM,
                       nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), (LPSTR)&text, 0, nullptr);
    if (n == 0 || !text) {
        if (text) LocalFree(text);
        return 0;
    }
    out.assign(text, n);
    LocalFree(text);
    return (int)n;
}

int CopyTextToClipboard(const std::string& text, HWND owner)
{
    if (!OpenClipboard(owner)) return 0;
    EmptyClipboard();
    int done = 0;
    // One byte more than the text, so the terminating null is copied onto the clipboard as well.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (block) {
        char* p = (char*)GlobalLock(block);
        if (p) {
            memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            if (SetClipboardData(CF_TEXT, block)) done = 1;  // the clipboard owns the block now
        }
        // Reached with done still 0 when locking or SetClipboardData failed; the block then still
        // belongs to this function and is freed here.
        if (!done) GlobalFree(block);
    }
    CloseClipboard();
    return done;
}
