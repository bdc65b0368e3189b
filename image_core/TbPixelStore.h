// TbPixelStore.h - where an image's pixels live: a DIB section on Windows when the image asks for one, the
// heap otherwise (and always in the native build, which has no GDI). Internal to the image core.
#pragma once
#include "TbPlatform.h"

// Allocates the pixels for header's width x height (32 bits, bottom-up). With dib set, on Windows, the buffer
// is the bit array of a new DIB section returned in *bitmap; otherwise it comes from the heap and *bitmap is
// null. Null on failure, with nothing allocated. The caller has checked the size against the cap.
DWORD* TbAllocPixels(const BITMAPINFOHEADER& header, BOOL dib, HBITMAP* bitmap);

// Releases what TbAllocPixels returned: the DIB section when there is one, else the heap buffer.
void TbFreePixels(DWORD* bits, HBITMAP bitmap);

// The platform's part: a DIB section of the header's size on the screen device context (Windows only).
DWORD* TbAllocDibSection(const BITMAPINFOHEADER& header, HBITMAP* bitmap);
void TbFreeDibSection(HBITMAP bitmap);
