// PellucineMain.cpp - the program's entry: checks that the three modules agree on the image core's layout,
// then shows the main window until it is closed.
#include <windows.h>
#include "Sarnet.h"
#include "Tagwell.h"
#include "TbLayout.h"

static LRESULT CALLBACK MainWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        FillRect(dc, &rc, (HBRUSH)(COLOR_BTNFACE + 1));
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (!TbCheckLayout(Tembra::SarnetCoreLayout()) || !TbCheckLayout(Tembra::TagwellCoreLayout())) {
        MessageBoxA(nullptr, "The program's modules do not match. Please reinstall Pellucine.", "Pellucine",
                    MB_ICONERROR);
        return 1;
    }

    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "PellucineMain";
    if (!RegisterClassA(&wc)) return 1;

    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "Pellucine", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, 960, 640, nullptr, nullptr, instance, nullptr);
    if (!wnd) return 1;
    ShowWindow(wnd, show);
    UpdateWindow(wnd);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
