// TbRawFile.cpp - CTbRawFile: hands camera raw files to the camera-raw decoder.
#include "TbRawFile.h"
#include "TbImageFormat.h"

BOOL CTbRawFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    if (!path) return FALSE;
    return RawDevelop(path, image) ? TRUE : FALSE;
}

BOOL CTbRawFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    return FALSE;
}
