// TbGifFile.h - CTbGifFile: GIF files (format 4) through giflib: the first image of the file. Read only.
#pragma once
#include "TbImageFile.h"

class CTbGifFile : public CTbImageFile
{
public:
    CTbGifFile() { m_nFormat = TB_FORMAT_GIF; }
    ~CTbGifFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;
};
