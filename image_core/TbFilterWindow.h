// TbFilterWindow.h - the neighbourhood walk shared by the image filters: for each output row, the source
// rows and columns that a window's cells cover, clamped to the image's edges, so the per-pixel loops need
// no bounds tests.
#pragma once
#include "TbPlatform.h"
#include <vector>

class CTbFilterWindow
{
public:
    // An image of width x height pixels in storage order (bottom row first) and a window of w x h cells.
    CTbFilterWindow(const DWORD* pixels, int width, int height, int windowWidth, int windowHeight);

    // The source row of each window row for the output row y (counted from the top).
    void SetRow(int y);
    // The pixel under cell (kx, ky) for output column x.
    DWORD At(int x, int kx, int ky) const { return m_rows[ky][m_columns[x + kx]]; }

private:
    const DWORD* m_pixels;
    int m_width, m_height, m_centreX, m_centreY;
    std::vector<int> m_columns;        // x + kx -> clamped source column
    std::vector<const DWORD*> m_rows;  // ky -> source row
};
