// TbImage.h - CTbImage: the one image type of the whole system (32-bit BGRA pixels, rows bottom-up).
// Placeholder layout until the image object lands; every module must see the same class.
#pragma once
#include "TbPlatform.h"

class CTbImage
{
public:
    CTbImage();
    virtual ~CTbImage();

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

protected:
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dResolution = 72.0;
    BYTE* m_pBits = nullptr;
    BITMAPINFOHEADER m_bih{};
};
