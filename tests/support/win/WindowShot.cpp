// WindowShot.cpp - top-level windows by title and process, their descendants by id, and screen captures of them.
#include "WindowShot.h"

#include <cstring>

#include "BoundedWait.h"
#include "RunningProgram.h"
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

namespace {

struct Listing
{
    DWORD processId;
    std::string names;
};

BOOL CALLBACK NameTopWindow(HWND wnd, LPARAM param)
{
    Listing& list = *reinterpret_cast<Listing*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (IsWindowVisible(wnd) && (!list.processId || pid == list.processId))
        list.names += (list.names.empty() ? "" : "; ") + WindowName(wnd);
    return TRUE;
}

}  // namespace

std::string TopWindowsOf(DWORD processId)
{
    Listing list = {processId, ""};
    EnumWindows(NameTopWindow, reinterpret_cast<LPARAM>(&list));
    return list.names.empty() ? "no visible window" : list.names;
}

// The window's rectangle as `source` shows it from (x, y) on; empty when that fails.
static CTbImage CaptureFrom(HWND wnd, HDC source, int x, int y)
{
    CTbImage image;
    RECT rc;
    if (!source || !GetWindowRect(wnd, &rc) || rc.right <= rc.left || rc.bottom <= rc.top) return image;
    if (!image.CreateFilled(rc.right - rc.left, rc.bottom - rc.top, 96.0, 0, TRUE)) return image;
    BOOL copied = FALSE;
    {
        CTbMemoryDC mem(source);
        copied = mem.Select(image.GetBitmap()) &&
                 BitBlt(mem, 0, 0, image.GetWidth(), image.GetHeight(), source, x, y, SRCCOPY);
        GdiFlush();
    }
    if (!copied) image.Free();
    return image;
}

CTbImage CaptureOnScreen(HWND wnd)
{
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    HDC screen = GetDC(nullptr);
    CTbImage image = CaptureFrom(wnd, screen, rc.left, rc.top);
    ReleaseDC(nullptr, screen);
    return image;
}

bool CaptureAgain(HWND wnd, CTbImage& shot)
{
    // The paints still due in the window and its children are made now: RDW_UPDATENOW sends WM_PAINT through the
    // window's own thread and returns once each is handled.
    RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // A round trip through that thread, which hands its drawing to the screen whenever it goes idle; two captures
    // in a row that agree show that nothing of it was still on its way.
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(wnd, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &answer);
    CTbImage last;
    last.Swap(shot);
    shot = CaptureOnScreen(wnd);
    // Compared here rather than with the fixtures' SamePixels, which would bring the image writers into wintool.
    return !shot.IsEmpty() && shot.GetWidth() == last.GetWidth() && shot.GetHeight() == last.GetHeight() &&
           memcmp(shot.GetBits(), last.GetBits(), shot.GetBitsSize()) == 0;
}

bool SaveShot(const CTbImage& image, const char* path)
{
    if (image.IsEmpty()) return false;
    CTbImage opaque(image);
    opaque.SetChannel(0, 255);  // a screen has no alpha; BitBlt leaves it zero
    CTbPngFile png;
    return png._SaveFile(path, &opaque, 0) != FALSE;
}

CTbImage CaptureWindowDC(HWND wnd)
{
    HDC own = GetWindowDC(wnd);
    CTbImage image = CaptureFrom(wnd, own, 0, 0);
    ReleaseDC(wnd, own);
    return image;
}

bool SaveWindowShotAs(HWND wnd, const char* path)
{
    CTbImage shot = CaptureWindowDC(wnd);
    if (shot.IsEmpty()) return false;
    CTbGdiObj<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(wnd, region) != ERROR) {
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (!PtInRegion(region, x, y)) shot.SetPixelRaw(x, y, 0xFFFFFFFF);
    }
    return SaveShot(shot, path);
}

namespace {

struct DescendantSearch
{
    int id;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK MatchDescendant(HWND wnd, LPARAM param)
{
    DescendantSearch* search = (DescendantSearch*)param;
    if (GetDlgCtrlID(wnd) != search->id || (search->visibleOnly && !IsWindowVisible(wnd))) return TRUE;
    search->found = wnd;
    return FALSE;
}

}  // namespace

HWND FindDescendant(HWND top, int id, bool visibleOnly)
{
    DescendantSearch search = {id, visibleOnly, nullptr};
    EnumChildWindows(top, MatchDescendant, (LPARAM)&search);
    return search.found;
}

RECT ClientInShot(HWND top, HWND child)
{
    RECT window, client;
    GetWindowRect(top, &window);
    GetClientRect(child, &client);
    MapWindowPoints(child, nullptr, (POINT*)&client, 2);
    OffsetRect(&client, -window.left, -window.top);
    return client;
}

std::string ScreenshotPath(const char* name)
{
    std::string folder = ExeFolder() + "..\\..\\screenshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + name;
}
