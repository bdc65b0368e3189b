// CameraRaw.cpp - entry points of the camera-raw decoder. No layout is known yet: every file is
// reported as not a camera raw file.
#include "CameraRaw.h"
#include "TbImage.h"

int CameraRaw_Load(const char* path, CTbImage* image)
{
    return 0;
}

int CameraRaw_Identify(const char* path, std::string* make, std::string* model, std::string* extra)
{
    for (std::string* s : {make, model, extra})
        if (s) s->clear();
    return 0;
}
