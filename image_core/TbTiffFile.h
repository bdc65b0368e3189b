// TbTiffFile.h - CTbTiffFile: TIFF files (format 2) through libtiff: any TIFF its RGBA interface reads;
// written as one strip of 8-bit RGBA (unassociated alpha), uncompressed or LZW (options 5).
#pragma once
#include "TbImageFile.h"

class CTbTiffFile : public CTbImageFile
{
public:
    CTbTiffFile() { m_nFormat = TB_FORMAT_TIFF; }
    ~CTbTiffFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;
};
