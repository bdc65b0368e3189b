// AfxGdi.cpp - GDI object wrappers and device contexts: ownership of handles, the window DCs, solid fills,
// 3-D frames and the halftone drag rectangle.
#include "AfxState.h"

// --- GDI objects ----------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject()
{
    // Frees whatever handle is still held, so a wrapper destroyed while holding an object deletes
    // it; call Detach first to keep the handle alive past the wrapper.
    DeleteObject();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return this ? m_hObject : nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject) return FALSE;
    // Attaching deletes the object this wrapper held before, while a null handle is refused and
    // leaves the old one in place.
    DeleteObject();  // a wrapper holds one object at a time
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    // Detach empties the wrapper before the system call, so it is empty afterwards even when the
    // deletion fails.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);  // stock objects ignore this
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A failed creation raises a resource exception instead of returning a pen with no handle.
    if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap)) AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // The brush is made from the bitmap's handle; the CBitmap itself stays with the caller.
    return Attach(::CreatePatternBrush((HBITMAP)AfxGdiHandle(pBitmap)));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    // Without a DC the screen DC supplies the vertical resolution and is released at once.
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(hDC, LOGPIXELSY);
    if (!pDC) ::ReleaseDC(nullptr, hDC);
    // nPointSize is in tenths of a point, hence 720 (72 points per inch times 10); the negative
    // height asks for character height rather than cell height. For 90 at 96 dpi, MulDiv(90, 96,
    // 720) is 12, so lfHeight becomes -12.
    lf.lfHeight = -::MulDiv(nPointSize, dpi, 720);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(AfxHdc(pDC), nWidth, nHeight));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(AfxHdc(pDC)));
}

// --- Device contexts
// --------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC()
{
    DeleteDC();
}

HDC CDC::GetSafeHdc() const
{
    return this ? m_hDC : nullptr;
}

BOOL CDC::Attach(HDC hDC)
{
    // Unlike CGdiObject::Attach, a DC wrapper refuses a second handle instead of deleting the
    // first; the one handle serves as both output and attribute DC.
    if (!hDC || m_hDC) return FALSE;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    // Detach empties the wrapper before ::DeleteDC, so the destructor does not delete the same DC
    // again.
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(AfxHdc(pDC)));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour, which
    // is set only for this call and then restored.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rc = {x, y, x + cx, y + cy};
    FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Top and left edges stop one pixel short, so the bottom-right colour owns the top-right and
    // bottom-left corners: for cx = 4 the top edge covers x to x + 2 and the right edge sits at x
    // + 3.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CBrush* PASCAL CDC::GetHalftoneBrush()
{
    // An 8 x 8 checkerboard, made once and kept for the life of the process.
    static HBRUSH s_hBrush = [] {
        WORD pattern[8];
        // Even rows get 0x5555 and odd rows the same bits shifted left once, so neighbouring rows
        // are offset by one pixel; each row fills one WORD, the row alignment CreateBitmap
        // expects.
        for (int i = 0; i < 8; i++) pattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        // The brush keeps its own copy of the pattern, so the bitmap can be deleted straight away.
        HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
        ::DeleteObject(hBitmap);
        return hBrush;
    }();
    return CBrush::FromHandle(s_hBrush);
}

namespace {

// The frame of thickness `size` inside `rc`, as a region (the rectangle minus its inner part).
HRGN FrameRegion(LPCRECT rc, SIZE size)
{
    HRGN outer = ::CreateRectRgnIndirect(rc);
    // For rc (0, 0, 10, 10) and size (2, 2) the inner rect is (2, 2, 8, 8) and the XOR leaves a
    // 64-pixel frame; IntersectRect keeps the inner rect inside rc, and when size is too large the
    // inner rect is empty and the frame is the whole rectangle.
    RECT in = *rc;
    ::InflateRect(&in, -size.cx, -size.cy);
    ::IntersectRect(&in, &in, rc);
    HRGN inner = ::CreateRectRgnIndirect(&in);
    ::CombineRgn(outer, outer, inner, RGN_XOR);
    ::DeleteObject(inner);
    return outer;
}

void InvertRegion(HDC hDC, HRGN hRgn, HBRUSH hBrush)
{
    RECT box;
    ::SelectClipRgn(hDC, hRgn);
    ::GetClipBox(hDC, &box);
    // PATINVERT XORs the brush pattern into the destination, and the clip region confines it to
    // the region although the blit covers the whole bounding box; the clip region stays selected
    // for the caller to restore.
    HGDIOBJ old = ::SelectObject(hDC, hBrush);
    ::PatBlt(hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::SelectObject(hDC, old);
}

}  // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush, CBrush* pBrushLast)
{
    // Without a brush the shared halftone brush is used, and the last frame defaults to the same
    // brush as the new one.
    HBRUSH hBrush = (HBRUSH)AfxGdiHandle(pBrush ? pBrush : GetHalftoneBrush());
    HBRUSH hBrushLast = pBrushLast ? (HBRUSH)AfxGdiHandle(pBrushLast) : hBrush;
    HRGN rgnNew = FrameRegion(lpRect, size);
    HRGN rgnLast = lpRectLast ? FrameRegion(lpRectLast, sizeLast) : nullptr;

    // SaveDC and RestoreDC undo the clip region and brush selection that InvertRegion leaves in
    // the DC.
    int saved = ::SaveDC(m_hDC);
    // Inversion undoes itself, so with one brush inverting the XOR of old and new frames erases
    // the old frame and draws the new one in a single pass, leaving pixels shared by both
    // untouched.
    if (rgnLast && hBrushLast == hBrush) {
        // One pass: only what changed is inverted, so the frame does not flicker.
        HRGN rgnUpdate = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(rgnUpdate, rgnLast, rgnNew, RGN_XOR);
        InvertRegion(m_hDC, rgnUpdate, hBrush);
        ::DeleteObject(rgnUpdate);
    } else {
        // With different brushes the old frame is inverted again with its own brush to erase it,
        // and then the new frame is drawn.
        if (rgnLast) InvertRegion(m_hDC, rgnLast, hBrushLast);
        InvertRegion(m_hDC, rgnNew, hBrush);
    }
    ::RestoreDC(m_hDC, saved);
    ::DeleteObject(rgnNew);
    if (rgnLast) ::DeleteObject(rgnLast);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(AfxHwnd(pWnd))
{
    if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // Detaching before the base destructor runs keeps ~CDC from calling DeleteDC on the DC that
    // EndPaint has already released.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(AfxHwnd(pWnd))
{
    if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

// Detach hands the handle to ReleaseDC and leaves the wrapper empty, so ~CDC does nothing more.
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(AfxHwnd(pWnd))
{
    if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

// As with CClientDC, the handle goes back through ReleaseDC and the base destructor finds the
// wrapper empty.
CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// --- Menus
// ------------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const
{
    return this ? m_hMenu : nullptr;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Like CDC, a menu wrapper refuses a second handle rather than replacing the first.
    if (!hMenu || m_hMenu) return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With a null buffer the call returns only the text length in characters, without the
    // terminator.
    int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    // A missing item or empty text empties rString and returns 0.
    if (n <= 0) {
        rString.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(n), n + 1, nFlags);
    // The buffer holds n characters plus the terminator, hence n + 1 as its size; ReleaseBuffer
    // then takes the length from the terminator.
    rString.ReleaseBuffer();
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxHwnd(pWnd), lpRect);
}
