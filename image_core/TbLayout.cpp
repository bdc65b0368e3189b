// TbLayout.cpp - layout signature of CTbImage as this module was compiled.
#include "TbLayout.h"
#include "TbImage.h"

DWORD TbCoreLayout()
{
    // Size in the low 16 bits, alignment and the header size above: any change of layout changes it.
    return (DWORD)(sizeof(CTbImage) & 0xFFFF) | ((DWORD)alignof(CTbImage) << 16) |
           ((DWORD)sizeof(BITMAPINFOHEADER) << 24);
}

BOOL TbCheckLayout(DWORD otherLayout)
{
    return otherLayout == TbCoreLayout();
}
