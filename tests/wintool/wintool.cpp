// wintool.cpp - a small helper for scripted runs of the program under Wine: waits for a top-level window
// with a given title, saves what it shows on screen, or asks it to close the way a user would (WM_CLOSE) and
// waits for it to go.
//   wintool wait <title> <seconds>      exit 0 when the window exists, 1 on time-out
//   wintool capture <title> <file.png>  exit 0 when the window's picture is saved, 1 otherwise
//   wintool close <title> <seconds>     exit 0 when the window is gone, 1 on time-out
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BoundedWait.h"
#include "WindowShot.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: wintool wait|capture|close <title> <seconds|file.png>\n");
        return 2;
    }
    const char* title = argv[2];
    if (strcmp(argv[1], "wait") == 0)
        return PollUntil([&] { return FindTopWindow(title) != nullptr; }, (DWORD)atoi(argv[3]) * 1000, false) ? 0 : 1;
    if (strcmp(argv[1], "capture") == 0) {
        HWND wnd = FindTopWindow(title);
        if (!wnd) {
            fprintf(stderr, "wintool: no window titled %s\n", title);
            return 1;
        }
        SetForegroundWindow(wnd);
        CTbImage shot;
        if (!PollUntil([&] { return CaptureAgain(wnd, shot); }, kWaitMs, true))
            fprintf(stderr, "wintool: what %s shows kept changing; saved the last capture\n", title);
        if (!SaveShot(shot, argv[3])) {
            fprintf(stderr, "wintool: could not save %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (strcmp(argv[1], "close") == 0) {
        if (HWND wnd = FindTopWindow(title)) PostMessageA(wnd, WM_CLOSE, 0, 0);
        return PollUntil([&] { return FindTopWindow(title) == nullptr; }, (DWORD)atoi(argv[3]) * 1000, false) ? 0 : 1;
    }
    fprintf(stderr, "wintool: unknown command %s\n", argv[1]);
    return 2;
}
