// TbRankFilter.h - CTbRankFilter: a rank (median-type) window applied to every pixel of an image (the film
// engine's smoothing). Per channel, the values under the mask are sorted and trimmed toward the centre
// pixel's value until `keep` remain; the middle one is taken. Edge pixels repeat outward.
#pragma once
#include "TbPlatform.h"
#include <vector>

class CTbImage;

class CTbRankFilter
{
public:
    CTbRankFilter();
    virtual ~CTbRankFilter();

    // width x height mask entries, row-major; a non-zero entry takes part. An even size grows by one (the
    // added entries do not take part). Nothing for a null pointer or a size below 1.
    void SetWindow(const int* mask, int width, int height);
    // Filters the image in place; nothing without a mask or on an empty image. keep >= the number of
    // entries gives the median; a mask with no entry leaves the pixels as they are.
    void Apply(CTbImage& image, int keep) const;

    int GetWindowWidth() const { return m_nWidth; }
    int GetWindowHeight() const { return m_nHeight; }

private:
    int m_nWidth;             // odd
    int m_nHeight;            // odd
    std::vector<int> m_mask;  // width x height, row-major
};
