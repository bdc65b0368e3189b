// TbPixelStore.cpp - heap storage of image pixels, and the choice between it and a DIB section.
#include "TbPixelStore.h"
#include "TbMemory.h"
#include <new>

namespace {

DWORD* AllocPixels(const BITMAPINFOHEADER& header, BOOL dib, HBITMAP* bitmap)
{
#ifdef _WIN32
    if (dib) return TbAllocDibSection(header, bitmap);
#endif
    // The native build has no DIB sections: an image in DIB mode keeps its pixels on the heap there.
    size_t count = (size_t)header.biWidth * (size_t)header.biHeight;
    return new (std::nothrow) DWORD[count];
}

}  // namespace

DWORD* TbAllocPixels(const BITMAPINFOHEADER& header, BOOL dib, HBITMAP* bitmap)
{
    *bitmap = nullptr;
    const unsigned long long bytes = (unsigned long long)header.biWidth * (unsigned long long)header.biHeight * 4;
    if (TbAllocationRefused(bytes)) return nullptr;
    DWORD* pixels = AllocPixels(header, dib, bitmap);
    if (!pixels) TbNoteOutOfMemory();  // a DIB section that cannot be made is short of memory as well
    return pixels;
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
