// TbConvolutionFilter.h - CTbConvolutionFilter: a convolution kernel applied to every pixel of an image (the
// film engine's sharpening). Edge pixels repeat outward; the result is opaque.
#pragma once
#include "TbPlatform.h"
#include <vector>

class CTbImage;

class CTbConvolutionFilter
{
public:
    CTbConvolutionFilter();
    virtual ~CTbConvolutionFilter();

    // rows x columns weights, row-major. An even size grows by one (the added row or column weighs 0). The
    // divisor becomes the sum of the weights (0 divides by 1) and the offset 0. 0 for a null pointer or a
    // size below 1.
    BOOL SetKernel(const int* weights, int rows, int columns);
    // Convolves the image in place; nothing without a kernel or on an empty image.
    void Apply(CTbImage& image) const;

    int GetKernelWidth() const { return m_nWidth; }
    int GetKernelHeight() const { return m_nHeight; }
    int GetDivisor() const { return m_nDivisor; }
    void SetDivisor(int divisor) { m_nDivisor = divisor; }
    int GetOffset() const { return m_nOffset; }
    void SetOffset(int offset) { m_nOffset = offset; }
    const int* GetWeights() const { return m_weights.empty() ? nullptr : m_weights.data(); }

private:
    int m_nWidth;   // odd
    int m_nHeight;  // odd
    int m_nDivisor;
    int m_nOffset;
    std::vector<int> m_weights;  // width x height, row-major
};
