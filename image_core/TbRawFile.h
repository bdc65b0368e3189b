// TbRawFile.h - CTbRawFile: camera raw files (format 8), developed by the camera-raw decoder. Read only.
#pragma once
#include "TbImageFile.h"

class CTbRawFile : public CTbImageFile
{
public:
    CTbRawFile() { m_nFormat = TB_FORMAT_RAW; }
    ~CTbRawFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;
};
