// SmokeTest.cpp - proves the harness can do GUI work under Wine: a real top-level window that paints, and
// a DIB section whose bits GDI and our code both see.
#include <gtest/gtest.h>
#include <windows.h>

#include "TbGdi.h"

namespace {

LRESULT CALLBACK RedWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &ps.rcPaint, red);
        DeleteObject(red);
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace

TEST(Smoke, TopLevelWindowIsCreatedShownAndPainted)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RedWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PlSmokeWindow";
    ASSERT_NE(RegisterClassA(&wc), 0);

    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "Smoke", WS_POPUP | WS_VISIBLE, 10, 10, 64, 48, nullptr, nullptr,
                               wc.hInstance, nullptr);
    ASSERT_NE(wnd, nullptr);
    UpdateWindow(wnd);
    EXPECT_TRUE(IsWindowVisible(wnd));

    RECT rc;
    GetClientRect(wnd, &rc);
    EXPECT_EQ(rc.right, 64);
    EXPECT_EQ(rc.bottom, 48);

    // What the window painted can be read back from its own DC.
    HDC dc = GetDC(wnd);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    ReleaseDC(wnd, dc);

    EXPECT_TRUE(DestroyWindow(wnd));
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

TEST(Smoke, DibSectionBitsAreSharedWithGdi)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 8;
    bi.bmiHeader.biHeight = 4;  // bottom-up
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;

    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    const CTbGdiObj<HBITMAP> bmp(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    ReleaseDC(nullptr, screen);
    ASSERT_NE(bmp.Get(), nullptr);
    ASSERT_NE(bits, nullptr);

    CTbMemoryDC mem(nullptr, bmp);
    RECT top = {0, 0, 8, 1};
    FillRect(mem, &top, CTbGdiObj<HBRUSH>(CreateSolidBrush(RGB(0, 0, 255))));
    GdiFlush();

    // The top row of a bottom-up DIB is the last row in memory; pixels are stored blue, green, red, x.
    const BYTE* last = static_cast<const BYTE*>(bits) + 3 * 8 * 4;
    EXPECT_EQ(last[0], 255);
    EXPECT_EQ(last[1], 0);
    EXPECT_EQ(last[2], 0);
    const BYTE* first = static_cast<const BYTE*>(bits);
    EXPECT_EQ(first[0], 0);

    // And what our code writes, GDI reads.
    DWORD* px = static_cast<DWORD*>(bits);
    px[0] = 0x0000FF00;  // green at the bottom-left
    EXPECT_EQ(GetPixel(mem, 0, 3), RGB(0, 255, 0));
}
