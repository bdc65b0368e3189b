// TbFilterWindow.cpp - CTbFilterWindow: clamped source rows and columns of a filter window.
#include "TbFilterWindow.h"

namespace {

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

CTbFilterWindow::CTbFilterWindow(const DWORD* pixels, int width, int height, int windowWidth, int windowHeight)
    : m_pixels(pixels), m_width(width), m_height(height), m_centreX((windowWidth - 1) / 2),
      m_centreY((windowHeight - 1) / 2), m_columns((size_t)width + windowWidth - 1), m_rows(windowHeight)
{
    // For a 5-wide window (centre 2), entry x + kx maps to column x + kx - 2, so cell 0 at x = 0
    // asks for column -2 and clamps to 0, repeating the edge column.
    for (size_t i = 0; i < m_columns.size(); i++) m_columns[i] = Clamp((int)i - m_centreX, 0, width - 1);
}

void CTbFilterWindow::SetRow(int y)
{
    for (size_t ky = 0; ky < m_rows.size(); ky++) {
        // Counted from the top like y; rows above or below the image repeat the edge row.
        const int sy = Clamp(y + (int)ky - m_centreY, 0, m_height - 1);
        m_rows[ky] = m_pixels + (size_t)(m_height - 1 - sy) * (size_t)m_width;  // rows are stored bottom-up
    }
}
