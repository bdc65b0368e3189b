// TbRawFile.cpp - CTbRawFile: hands camera raw files to the camera-raw decoder.
#include "TbRawFile.h"
#include "CameraRaw.h"
#include "TbImageFormat.h"

BOOL CTbRawFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    if (!path) return FALSE;
    std::lock_guard<std::mutex> hold(RawDecoderLock());
    return CameraRaw_Load(path, image) ? TRUE : FALSE;
}

BOOL CTbRawFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    return FALSE;
}
