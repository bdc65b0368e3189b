// TbImageGdi.cpp - CTbImage and GDI: import from a bitmap handle, and plain or scaled drawing onto a device
// context (from the DIB section through a memory context, or from heap pixels with the image's header).
#include "TbImage.h"

#include "TbGdi.h"

namespace {

// Sets the stretch mode of a device context for the scope and restores the old one.
class CStretchMode
{
public:
    CStretchMode(HDC dc, int mode) : m_dc(dc), m_old(::SetStretchBltMode(dc, mode)) {}
    ~CStretchMode()
    {
        if (m_old) ::SetStretchBltMode(m_dc, m_old);
    }
    CStretchMode(const CStretchMode&) = delete;
    CStretchMode& operator=(const CStretchMode&) = delete;

private:
    HDC m_dc;
    int m_old;
};

}  // namespace

BOOL CTbImage::LoadBitmap(HBITMAP bitmap)
{
    if (!bitmap) return FALSE;
    CTbMemoryDC source(nullptr), target(nullptr);
    if (!source.Get() || !target.Get()) return FALSE;
    BITMAP bm{};
    if (!::GetObject(bitmap, sizeof(bm), &bm)) return FALSE;
    int width = bm.bmWidth, height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // The copy goes through a fresh image so that a failure leaves this one as it was.
    CTbImage copy;
    if (!copy.CreateEmpty(width, height, 72.0, TRUE)) return FALSE;
    if (!source.Select(bitmap) || !target.Select(copy.m_hBitmap)) return FALSE;
    if (!::BitBlt(target.Get(), 0, 0, width, height, source.Get(), 0, 0, SRCCOPY)) return FALSE;
    ::GdiFlush();
    copy.SetChannel(0, 255);
    Swap(copy);
    return TRUE;
}

BOOL CTbImage::StretchDraw(HDC dc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                           DWORD rop)
{
    if (IsEmpty() || !dc) return FALSE;
    if (!m_hBitmap) {  // heap storage
        CStretchMode mode(dc, HALFTONE);
        // The DIB functions place a bottom-up source rectangle by its lower edge, counted from the bottom.
        int ySrcUp = m_nHeight - ySrc - hSrc;
        int lines = ::StretchDIBits(dc, xDest, yDest, wDest, hDest, xSrc, ySrcUp, wSrc, hSrc, m_pBits,
                                    (const BITMAPINFO*)&m_bih, DIB_RGB_COLORS, rop);
        return lines > 0;
    }
    CTbMemoryDC memory(dc);
    if (!memory.Get()) return FALSE;
    CStretchMode mode(dc, HALFTONE);
    if (!memory.Select(m_hBitmap)) return FALSE;
    return ::StretchBlt(dc, xDest, yDest, wDest, hDest, memory.Get(), xSrc, ySrc, wSrc, hSrc, rop);
}

BOOL CTbImage::Draw(HDC dc, int x, int y, int w, int h, int xSrc, int ySrc, DWORD rop)
{
    if (IsEmpty() || !dc) return FALSE;
    if (!m_hBitmap) {  // heap storage: rop does not apply
        // As with StretchDIBits, the source rectangle is placed by its lower edge, counted from the bottom.
        int ySrcUp = m_nHeight - ySrc - h;
        return ::SetDIBitsToDevice(dc, x, y, (DWORD)w, (DWORD)h, xSrc, ySrcUp, 0, (UINT)m_nHeight, m_pBits,
                                   (const BITMAPINFO*)&m_bih, DIB_RGB_COLORS) > 0;
    }
    CTbMemoryDC memory(dc);
    if (!memory.Get()) return FALSE;
    // The scratch image of blended drawing is only needed while that runs: its pixels go.
    if (m_pScratch) m_pScratch->Free();
    if (!memory.Select(m_hBitmap)) return FALSE;
    return ::BitBlt(dc, x, y, w, h, memory.Get(), xSrc, ySrc, rop);
}

BOOL CTbImage::Draw(HDC dc, int x, int y, DWORD rop)
{
    return Draw(dc, x, y, m_nWidth, m_nHeight, 0, 0, rop);
}
