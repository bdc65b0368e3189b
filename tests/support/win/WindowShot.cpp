// WindowShot.cpp - top-level windows by title and process, and screen captures of them.
#include "WindowShot.h"

#include "TbGdi.h"
#include "TbPngFile.h"

namespace {

struct Search
{
    const char* title;
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND wnd, LPARAM param)
{
    Search& s = *reinterpret_cast<Search*>(param);
    if (!IsWindowVisible(wnd)) return TRUE;
    if (s.processId) {
        DWORD pid = 0;
        GetWindowThreadProcessId(wnd, &pid);
        if (pid != s.processId) return TRUE;
    }
    char text[256];
    if (GetWindowTextA(wnd, text, sizeof(text)) <= 0 || lstrcmpA(text, s.title) != 0) return TRUE;
    s.found = wnd;
    return FALSE;
}

}  // namespace

HWND FindTopWindow(const char* title, DWORD processId)
{
    Search s = {title, processId, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND WaitForTopWindow(const char* title, DWORD processId, int seconds)
{
    for (int tick = 0; tick <= seconds * 10; ++tick) {
        if (HWND wnd = FindTopWindow(title, processId)) return wnd;
        Sleep(100);
    }
    return nullptr;
}

bool WaitForNoTopWindow(const char* title, DWORD processId, int seconds)
{
    for (int tick = 0; tick <= seconds * 10; ++tick) {
        if (!FindTopWindow(title, processId)) return true;
        Sleep(100);
    }
    return false;
}

CTbImage CaptureOnScreen(HWND wnd)
{
    CTbImage image;
    RECT rc;
    if (!GetWindowRect(wnd, &rc) || rc.right <= rc.left || rc.bottom <= rc.top) return image;
    if (!image.CreateFilled(rc.right - rc.left, rc.bottom - rc.top, 96.0, 0, TRUE)) return image;
    HDC screen = GetDC(nullptr);
    BOOL copied = FALSE;
    {
        CTbMemoryDC mem(screen);
        copied = mem.Select(image.GetBitmap()) &&
                 BitBlt(mem, 0, 0, image.GetWidth(), image.GetHeight(), screen, rc.left, rc.top, SRCCOPY);
        GdiFlush();
    }
    ReleaseDC(nullptr, screen);
    if (!copied) image.Free();
    return image;
}

bool SaveShot(const CTbImage& image, const char* path)
{
    if (image.IsEmpty()) return false;
    CTbImage opaque(image);
    opaque.SetChannel(0, 255);  // a screen has no alpha; BitBlt leaves it zero
    CTbPngFile png;
    return png._SaveFile(path, &opaque, 0) != FALSE;
}

std::string ScreenshotPath(const char* name)
{
    char exe[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe, n);
    folder = folder.substr(0, folder.rfind('\\') + 1) + "..\\..\\screenshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + name;
}
