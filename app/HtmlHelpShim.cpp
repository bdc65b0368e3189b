// HtmlHelpShim.cpp - HtmlHelpShim: loads the HTML Help control once (registered path, else "hhctrl.ocx"),
// finds HtmlHelpA by ordinal 14, and remembers a failure so that later calls return at once.
#include "HtmlHelpShim.h"

namespace {

typedef HWND(WINAPI* HtmlHelpAFn)(HWND, LPCSTR, UINT, DWORD_PTR);

HMODULE s_module = nullptr;
BOOL s_failed = FALSE;
HtmlHelpAFn s_htmlHelp = nullptr;

const char kHtmlHelpClsidKey[] = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

}  // namespace

BOOL GetHtmlHelpPath(char* buffer)
{
    buffer[0] = '\0';
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kHtmlHelpClsidKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
    DWORD type = 0, size = MAX_PATH;
    const LONG rc = RegQueryValueExA(key, nullptr, nullptr, &type, (BYTE*)buffer, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        buffer[0] = '\0';
        return FALSE;
    }
    buffer[size < MAX_PATH ? size : MAX_PATH - 1] = '\0';  // a value stored without its terminator
    return TRUE;
}

HWND HtmlHelpShim(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    if (s_failed) return nullptr;
    if (!s_module) {
        char path[MAX_PATH];
        if (GetHtmlHelpPath(path)) s_module = LoadLibraryA(path);
        if (!s_module) s_module = LoadLibraryA("hhctrl.ocx");
        if (!s_module) {
            s_failed = TRUE;
            return nullptr;
        }
    }
    if (!s_htmlHelp) {
        s_htmlHelp = (HtmlHelpAFn)(void*)GetProcAddress(s_module, MAKEINTRESOURCEA(14));
        if (!s_htmlHelp) {
            s_failed = TRUE;
            return nullptr;
        }
    }
    return s_htmlHelp(caller, file, command, data);
}
