// TbTiffFile.h - CTbTiffFile: TIFF files (format 2) through libtiff: any TIFF its RGBA interface reads;
// written as one strip of 8-bit RGBA (unassociated alpha), uncompressed or LZW (options 5), with the writing
// program's name and the photograph's colour profile, IPTC and XMP when given.
#pragma once
#include "TbImageFile.h"
#include "TbImageMetadata.h"

class CTbTiffFile : public CTbImageFile
{
public:
    CTbTiffFile() { m_nFormat = TB_FORMAT_TIFF; }
    ~CTbTiffFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;

    // The colour profile (tag 34675), IPTC (33723, else the Photoshop resources of 34377) and XMP (700) of the
    // TIFF file's first directory (metadata emptied first); FALSE when the file does not open as a TIFF.
    static BOOL ReadMetadata(const char* path, stuTbImageMetadata& metadata);
};
