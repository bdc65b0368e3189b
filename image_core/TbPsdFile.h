// TbPsdFile.h - CTbPsdFile: Photoshop files (format 7): the merged image of an 8-bit RGB document,
// raw or PackBits. Read only.
#pragma once
#include "TbImageFile.h"

class CTbPsdFile : public CTbImageFile
{
public:
    CTbPsdFile() { m_nFormat = TB_FORMAT_PSD; }
    ~CTbPsdFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;

    // Clears the object first, then reads as _LoadFile does.
    BOOL Load(const char* path, unsigned options) override;
};
