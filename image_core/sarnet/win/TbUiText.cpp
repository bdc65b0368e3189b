// TbUiText.cpp - ToAnsiString and GetClipboardText, the text helpers of the control library.
#include "TbUiText.h"

#include "TbUtil.h"

int ToAnsiString(std::string& out, const wchar_t* text)
{
    return ToNarrowString(out, text, -1, CP_ACP, 0);
}

int GetClipboardText(std::string& out, HWND owner)
{
    out.clear();
    UINT format = 0;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) format = CF_UNICODETEXT;
    else if (IsClipboardFormatAvailable(CF_TEXT)) format = CF_TEXT;
    else return 0;
    if (!OpenClipboard(owner)) return 0;
    int ok = 0;
    if (HANDLE data = GetClipboardData(format)) {
        if (const void* p = GlobalLock(data)) {
            // Another process wrote the block: read no further than its size, even without a terminator.
            const size_t bytes = GlobalSize(data);
            if (format == CF_UNICODETEXT) {
                const wchar_t* w = (const wchar_t*)p;
                std::wstring text(w, wcsnlen(w, bytes / sizeof(wchar_t)));
                ToAnsiString(out, text.c_str());
            } else {
                const char* a = (const char*)p;
                out.assign(a, strnlen(a, bytes));
            }
            GlobalUnlock(data);
            ok = 1;
        }
    }
    CloseClipboard();
    return ok;
}
