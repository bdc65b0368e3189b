// TbImageClipboard.cpp - CTbImage and the clipboard: import of a packed DIB (CF_DIB), checked against the size
// of its global block, or else a bitmap handle (CF_BITMAP), where no usable picture is a failure; and export of
// the image as a packed DIB.
#include "TbImage.h"

#include <cstring>

namespace {

// The clipboard, open for the scope.
class CClipboardOpen
{
public:
    explicit CClipboardOpen(HWND owner) : m_open(::OpenClipboard(owner) != 0) {}
    ~CClipboardOpen()
    {
        if (m_open) ::CloseClipboard();
    }
    CClipboardOpen(const CClipboardOpen&) = delete;
    CClipboardOpen& operator=(const CClipboardOpen&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// A global memory block, locked for the scope.
class CGlobalLock
{
public:
    explicit CGlobalLock(HGLOBAL block) : m_block(block), m_p(block ? ::GlobalLock(block) : nullptr) {}
    ~CGlobalLock()
    {
        if (m_p) ::GlobalUnlock(m_block);
    }
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;
    const void* Get() const { return m_p; }
    size_t Size() const { return m_p ? ::GlobalSize(m_block) : 0; }

private:
    HGLOBAL m_block;
    void* m_p;
};

}  // namespace

BOOL CTbImage::PasteFromClipboard(HWND owner)
{
    CClipboardOpen clipboard(owner);
    if (!clipboard.IsOpen()) return FALSE;
    bool loaded = false;
    if (::IsClipboardFormatAvailable(CF_DIB)) {
        CGlobalLock block((HGLOBAL)::GetClipboardData(CF_DIB));
        if (block.Get()) {
            // The block comes from another program: everything in it is checked against its size.
            if (!LoadPackedDIB(block.Get(), block.Size(), TRUE)) return FALSE;
            loaded = true;
        }
    }
    // Offered but not delivered as a DIB: the bitmap form may still be there.
    if (!loaded && ::IsClipboardFormatAvailable(CF_BITMAP)) {
        HBITMAP bitmap = (HBITMAP)::GetClipboardData(CF_BITMAP);
        if (!bitmap || !LoadBitmap(bitmap)) return FALSE;
        loaded = true;
    }
    if (!loaded) return FALSE;
    SetChannel(0, 255);
    return TRUE;
}

BOOL CTbImage::CopyToClipboard(HWND owner) const
{
    if (IsEmpty()) return FALSE;
    CClipboardOpen clipboard(owner);
    if (!clipboard.IsOpen()) return FALSE;
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(BITMAPINFOHEADER) + GetBitsSize());
    BYTE* p = block ? (BYTE*)::GlobalLock(block) : nullptr;
    if (!p) {
        if (block) ::GlobalFree(block);
        return FALSE;
    }
    memcpy(p, &m_bih, sizeof(BITMAPINFOHEADER));
    memcpy(p + sizeof(BITMAPINFOHEADER), m_pBits, GetBitsSize());
    ::GlobalUnlock(block);
    // The clipboard owns the block only when it accepted it.
    if (::SetClipboardData(CF_DIB, block)) return TRUE;
    ::GlobalFree(block);
    return FALSE;
}
