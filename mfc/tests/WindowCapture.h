// WindowCapture.h - reads back what a window shows, for tests that check what controls draw: the client area
// (children included) is painted out, then copied from the window's DC into a 32-bit top-down DIB.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <vector>

struct CapturedImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row from the top

    COLORREF At(int x, int y) const
    {
        uint32_t p = pixels[(size_t)y * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

inline CapturedImage CaptureClient(HWND hWnd)
{
    CapturedImage img;
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rc;
    GetClientRect(hWnd, &rc);
    img.width = rc.right;
    img.height = rc.bottom;
    if (img.width <= 0 || img.height <= 0) return img;

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = img.width;
    bi.bmiHeader.biHeight = -img.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC hWndDC = GetDC(hWnd);
    HBITMAP hBmp = CreateDIBSection(hWndDC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC hMem = CreateCompatibleDC(hWndDC);
    HGDIOBJ old = SelectObject(hMem, hBmp);
    BitBlt(hMem, 0, 0, img.width, img.height, hWndDC, 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    img.pixels.assign(p, p + (size_t)img.width * img.height);
    SelectObject(hMem, old);
    DeleteDC(hMem);
    DeleteObject(hBmp);
    ReleaseDC(hWnd, hWndDC);
    for (auto& px : img.pixels) px &= 0x00FFFFFF;
    return img;
}
