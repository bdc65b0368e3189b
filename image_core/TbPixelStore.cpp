// TbPixelStore.cpp - heap storage of image pixels, and the choice between it and a DIB section.
#include "TbPixelStore.h"
#include <new>

DWORD* TbAllocPixels(const BITMAPINFOHEADER& header, BOOL dib, HBITMAP* bitmap)
{
    *bitmap = nullptr;
#ifdef _WIN32
    if (dib) return TbAllocDibSection(header, bitmap);
#endif
    // The native build has no DIB sections: an image in DIB mode keeps its pixels on the heap there.
    size_t count = (size_t)header.biWidth * (size_t)header.biHeight;
    return new (std::nothrow) DWORD[count];
}

void TbFreePixels(DWORD* bits, HBITMAP bitmap)
{
    if (bitmap) {
#ifdef _WIN32
        TbFreeDibSection(bitmap);
#endif
        return;
    }
    delete[] bits;
}
