// TbRankFilter.cpp - CTbRankFilter: mask set-up and the rank filtering of an image.
#include "TbRankFilter.h"
#include "TbFilterWindow.h"
#include "TbImage.h"
#include <algorithm>
#include <cstring>
#include <new>

namespace {

const long long kMaxCells = 1 << 20;

void Sort(BYTE* list, int n)
{
    if (n > 16) {
        std::sort(list, list + n);
        return;
    }
    for (int i = 1; i < n; i++) {  // the usual 3 x 3 window: insertion sort of 9 bytes
        const BYTE v = list[i];
        int j = i;
        for (; j > 0 && list[j - 1] > v; j--) list[j] = list[j - 1];
        list[j] = v;
    }
}

// Drops the end farther from the centre value (the low end on a tie) until keep values remain, then takes
// the middle one (the lower middle for an even count).
BYTE Rank(BYTE* list, int n, int keep, int centre)
{
    Sort(list, n);
    int lo = 0, hi = n - 1;
    for (int drops = n - keep; drops > 0; drops--) {
        if (centre - list[lo] < list[hi] - centre) hi--;
        else lo++;
    }
    return list[(lo + hi) / 2];
}

}  // namespace

CTbRankFilter::CTbRankFilter() : m_nWidth(0), m_nHeight(0) {}

CTbRankFilter::~CTbRankFilter() {}

void CTbRankFilter::SetWindow(const int* mask, int width, int height)
{
    if (!mask || width < 1 || height < 1) return;
    const int w = width / 2 * 2 + 1, h = height / 2 * 2 + 1;
    m_mask.clear();
    m_nWidth = m_nHeight = 0;
    if ((long long)w * h > kMaxCells) return;
    try {
        m_mask.assign((size_t)w * h, 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_nWidth = w;
    m_nHeight = h;
    for (int y = 0; y < height; y++)
        memcpy(&m_mask[(size_t)y * w], mask + (size_t)y * width, (size_t)width * sizeof(int));
}

void CTbRankFilter::Apply(CTbImage& image, int keep) const
{
    if (m_mask.empty() || image.IsEmpty()) return;
    std::vector<int> cellX, cellY;  // the cells that take part
    for (int ky = 0; ky < m_nHeight; ky++) {
        for (int kx = 0; kx < m_nWidth; kx++) {
            if (m_mask[(size_t)ky * m_nWidth + kx]) {
                cellX.push_back(kx);
                cellY.push_back(ky);
            }
        }
    }
    const int n = (int)cellX.size();
    if (n == 0) return;      // nothing gathered: every pixel stays as it is
    if (keep < 1) keep = 1;  // never drop past the last value

    const int width = image.GetWidth(), height = image.GetHeight();
    DWORD* pixels = (DWORD*)image.GetBits();
    try {
        std::vector<DWORD> result((size_t)width * height);
        std::vector<BYTE> red(n), green(n), blue(n);
        CTbFilterWindow window(pixels, width, height, m_nWidth, m_nHeight);
        for (int y = 0; y < height; y++) {
            window.SetRow(y);
            const size_t row = (size_t)(height - 1 - y) * width;
            for (int x = 0; x < width; x++) {
                for (int i = 0; i < n; i++) {
                    const DWORD p = window.At(x, cellX[i], cellY[i]);
                    red[i] = (BYTE)(p >> 16);
                    green[i] = (BYTE)(p >> 8);
                    blue[i] = (BYTE)p;
                }
                const DWORD c = pixels[row + x];
                result[row + x] = 0xFF000000u | (DWORD)Rank(red.data(), n, keep, (c >> 16) & 0xFF) << 16 |
                                  (DWORD)Rank(green.data(), n, keep, (c >> 8) & 0xFF) << 8 |
                                  Rank(blue.data(), n, keep, c & 0xFF);
            }
        }
        memcpy(pixels, result.data(), result.size() * sizeof(DWORD));
    } catch (const std::bad_alloc&) {
        // No memory for the result: the image stays as it was.
    }
}
