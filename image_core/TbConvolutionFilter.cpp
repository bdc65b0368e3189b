// TbConvolutionFilter.cpp - CTbConvolutionFilter: kernel set-up and the convolution of an image.
#include "TbConvolutionFilter.h"
#include "TbFilterWindow.h"
#include "TbImage.h"
#include <cstring>
#include <new>

namespace {

// The largest kernel SetKernel accepts, in cells (1024 x 1024).
const long long kMaxCells = 1 << 20;

BYTE Clamp255(long long v)
{
    return (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

CTbConvolutionFilter::CTbConvolutionFilter() : m_nWidth(0), m_nHeight(0), m_nDivisor(0), m_nOffset(0) {}

CTbConvolutionFilter::~CTbConvolutionFilter() {}

BOOL CTbConvolutionFilter::SetKernel(const int* weights, int rows, int columns)
{
    if (!weights || rows < 1 || columns < 1) return FALSE;
    // Even sizes grow by one: 2 rows become 3, 3 stay 3. The weights fill the top-left corner, so
    // the added row and column are the last ones and stay 0.
    const int height = rows / 2 * 2 + 1, width = columns / 2 * 2 + 1;
    if ((long long)width * height > kMaxCells) return FALSE;
    m_nDivisor = 0;
    m_nOffset = 0;
    // When the allocation fails the filter ends with no kernel, and Apply then does nothing.
    try {
        m_weights.assign((size_t)width * height, 0);
    } catch (const std::bad_alloc&) {
        m_weights.clear();
        m_nWidth = m_nHeight = 0;
        return FALSE;
    }
    m_nWidth = width;
    m_nHeight = height;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < columns; c++) {
            const int w = weights[(size_t)r * columns + c];
            m_weights[(size_t)r * width + c] = w;
            m_nDivisor = (int)((unsigned)m_nDivisor + (unsigned)w);  // 32-bit sum, wrapping rather than undefined
        }
    }
    return TRUE;
}

void CTbConvolutionFilter::Apply(CTbImage& image) const
{
    if (m_weights.empty() || image.IsEmpty()) return;
    const int width = image.GetWidth(), height = image.GetHeight();
    DWORD* pixels = (DWORD*)image.GetBits();
    // A zero divisor divides by 1, so a kernel whose weights sum to 0 gives its raw sums.
    const long long divisor = m_nDivisor ? m_nDivisor : 1;
    try {
        // Every pixel reads the unchanged image; the result replaces it at the end.
        std::vector<DWORD> result((size_t)width * height);
        CTbFilterWindow window(pixels, width, height, m_nWidth, m_nHeight);
        for (int y = 0; y < height; y++) {
            window.SetRow(y);
            DWORD* out = result.data() + (size_t)(height - 1 - y) * width;
            for (int x = 0; x < width; x++) {
                long long r = 0, g = 0, b = 0;  // 64 bits: no weights and pixels can overflow them
                const int* w = m_weights.data();
                for (int ky = 0; ky < m_nHeight; ky++) {
                    for (int kx = 0; kx < m_nWidth; kx++, w++) {
                        // Zero weights are skipped, among them the padding row or column added by
                        // SetKernel.
                        if (!*w) continue;
                        const DWORD p = window.At(x, kx, ky);
                        r += (long long)*w * ((p >> 16) & 0xFF);
                        g += (long long)*w * ((p >> 8) & 0xFF);
                        b += (long long)*w * (p & 0xFF);
                    }
                }
                // Division truncates toward zero before the offset is added and the result
                // clamped: a 3x3 kernel of ones on a flat 100 gives 900 / 9 = 100, and a sum of -7
                // clamps to 0. Alpha is always 255.
                out[x] = 0xFF000000u | (DWORD)Clamp255(r / divisor + m_nOffset) << 16 |
                         (DWORD)Clamp255(g / divisor + m_nOffset) << 8 | Clamp255(b / divisor + m_nOffset);
            }
        }
        memcpy(pixels, result.data(), result.size() * sizeof(DWORD));
    } catch (const std::bad_alloc&) {
        // No memory for the result: the image stays as it was.
    }
}
