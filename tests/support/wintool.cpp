// wintool.cpp - a small helper for scripted runs of the program under Wine: waits for a top-level window
// with a given title, or asks it to close the way a user would (WM_CLOSE) and waits for it to go.
//   wintool wait <title> <seconds>    exit 0 when the window exists, 1 on time-out
//   wintool close <title> <seconds>   exit 0 when the window is gone, 1 on time-out
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool WaitFor(const char* title, int seconds, bool present)
{
    for (int waited = 0; waited <= seconds * 10; ++waited) {
        if ((FindWindowA(nullptr, title) != nullptr) == present) return true;
        Sleep(100);
    }
    return false;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: wintool wait|close <title> <seconds>\n");
        return 2;
    }
    const char* title = argv[2];
    int seconds = atoi(argv[3]);
    if (strcmp(argv[1], "wait") == 0) return WaitFor(title, seconds, true) ? 0 : 1;
    if (strcmp(argv[1], "close") == 0) {
        HWND wnd = FindWindowA(nullptr, title);
        if (wnd) PostMessageA(wnd, WM_CLOSE, 0, 0);
        return WaitFor(title, seconds, false) ? 0 : 1;
    }
    fprintf(stderr, "wintool: unknown command %s\n", argv[1]);
    return 2;
}
