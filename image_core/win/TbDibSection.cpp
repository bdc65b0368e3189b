// TbDibSection.cpp - DIB-section storage of image pixels: GDI can select the image into a memory device
// context and draw it without a copy.
#include "TbPixelStore.h"

DWORD* TbAllocDibSection(const BITMAPINFOHEADER& header, HBITMAP* bitmap)
{
    *bitmap = nullptr;
    BITMAPINFO info{};
    info.bmiHeader = header;
    HDC screen = ::GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (screen) ::ReleaseDC(nullptr, screen);
    if (!bmp) return nullptr;
    if (!bits) {
        ::DeleteObject(bmp);
        return nullptr;
    }
    *bitmap = bmp;
    return (DWORD*)bits;
}

void TbFreeDibSection(HBITMAP bitmap)
{
    ::DeleteObject(bitmap);
}
