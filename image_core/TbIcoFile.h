// TbIcoFile.h - CTbIcoFile: Windows icon files (format 6): the icon whose index the options give, with its
// AND mask as transparency. Read only.
#pragma once
#include <cstddef>
#include "TbImageFile.h"

// One entry of an icon directory, as stored.
struct stuTbIconDirEntry
{
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInRes;
    DWORD imageOffset;
};

class CTbIcoFile : public CTbImageFile
{
public:
    CTbIcoFile() { m_nFormat = TB_FORMAT_ICO; }
    ~CTbIcoFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;

    // Decodes one icon image (a DIB with its colour bitmap and 1-bit AND mask, size bytes) into image.
    static BOOL _DecodeIcon(CTbImage* image, const stuTbIconDirEntry& entry, const BYTE* data, size_t size);
};
