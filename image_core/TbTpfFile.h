// TbTpfFile.h - CTbTpfFile: the system's own TPF files (format 10): a PNG file whose first four bytes are
// "?TPF" in place of the start of the PNG signature.
#pragma once
#include "TbImageFile.h"

class CTbTpfFile : public CTbImageFile
{
public:
    CTbTpfFile() { m_nFormat = TB_FORMAT_TPF; }
    ~CTbTpfFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;
};

// The TPF magic and the PNG signature bytes it stands for.
extern const unsigned char TB_TPF_MAGIC[4];
extern const unsigned char TB_PNG_MAGIC[4];
