// TbImageClipboard.cpp - CTbImage import from the clipboard: a packed DIB (CF_DIB), checked against the size of
// its global block, or else a bitmap handle (CF_BITMAP). No usable picture is a failure.
#include "TbImage.h"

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
