// UIBkgnd.cpp - the background request (WM_UI_DRAWPARENTBKGND) as the controls send it (CopyWndClient and
// CopyParentWndClient) and as their parents answer it; and BuildRgn, a window region from a bitmap's opaque
// pixels.
#include "UIBkgnd.h"

#include "TbGdi.h"
#include "TbImage.h"

#include <vector>

#include <algorithm>
#include <climits>

namespace Tembra {

DWORD OpaqueArgb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

LRESULT FillBkgndRequest(const RECT& rect, const stuUIBkgndRequest& req, COLORREF colour)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (req.kind == 0 && req.pDC) {
        req.pDC->FillSolidRect(req.x, req.y, w, h, colour);
        return 1;
    }
    if (req.kind == 1 && req.pImage && !req.pImage->IsEmpty()) {
        req.pImage->FillRect(req.x, req.y, w, h, OpaqueArgb(colour));
        return 1;
    }
    return 0;
}

LRESULT PassBkgndRequestToParent(HWND wnd, WPARAM wParam, LPARAM lParam)
{
    HWND parent = wnd ? ::GetParent(wnd) : nullptr;
    if (!wParam || !lParam || !parent) return 0;
    RECT inParent = *(const RECT*)wParam;
    ::MapWindowPoints(wnd, parent, (POINT*)&inParent, 2);
    return ::SendMessage(parent, WM_UI_DRAWPARENTBKGND, (WPARAM)&inParent, lParam);
}

namespace {

// Makes `image` the size of `rect`, keeping its resolution, storage kind and background colour.
bool FitImage(CTbImage& image, const CRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0) return false;
    if (image.GetWidth() == rect.Width() && image.GetHeight() == rect.Height()) return true;
    const DWORD bk = image.GetBkColor();
    if (!image.CreateFilled(rect.Width(), rect.Height(), image.GetResolution(), bk, image.IsDIB())) return false;
    image.SetBkColor(bk);
    return true;
}

// Adds the rectangles to `rgn` in one call per batch (some systems limit the rectangles of one call).
void AddRects(HRGN& rgn, std::vector<RECT>& rects)
{
    if (rects.empty()) return;
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATA* rd = (RGNDATA*)data.data();
    rd->rdh.dwSize = sizeof(RGNDATAHEADER);
    rd->rdh.iType = RDH_RECTANGLES;
    rd->rdh.nCount = (DWORD)rects.size();
    rd->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
    SetRect(&rd->rdh.rcBound, INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const RECT& r : rects) {
        rd->rdh.rcBound.left = std::min(rd->rdh.rcBound.left, r.left);
        rd->rdh.rcBound.top = std::min(rd->rdh.rcBound.top, r.top);
        rd->rdh.rcBound.right = std::max(rd->rdh.rcBound.right, r.right);
        rd->rdh.rcBound.bottom = std::max(rd->rdh.rcBound.bottom, r.bottom);
    }
    memcpy(rd->Buffer, rects.data(), rects.size() * sizeof(RECT));
    const CTbGdiObj<HRGN> part(ExtCreateRegion(nullptr, (DWORD)data.size(), rd));
    if (part) CombineRgn(rgn, rgn, part, RGN_OR);
    rects.clear();
}

}  // namespace

HRGN BuildRgn(HBITMAP bitmap, COLORREF transparent)
{
    BITMAP bm = {};
    if (!bitmap || !GetObject(bitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    const int w = bm.bmWidth, h = std::abs((int)bm.bmHeight);
    // The pixels as 32-bit values, rows top-down, read in one call instead of one GetPixel per pixel.
    std::vector<DWORD> px((size_t)w * h);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    const CTbMemoryDC mem(nullptr);
    if (!mem.Get() || GetDIBits(mem, bitmap, 0, h, px.data(), &bi, DIB_RGB_COLORS) != h) return nullptr;

    const DWORD key =
        ((DWORD)GetRValue(transparent) << 16) | ((DWORD)GetGValue(transparent) << 8) | GetBValue(transparent);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    if (!rgn) return nullptr;
    // Runs of pixels of another colour, row by row.
    std::vector<RECT> rects;
    for (int y = 0; y < h; ++y) {
        const DWORD* row = &px[(size_t)y * w];
        for (int x = 0; x < w;) {
            while (x < w && (row[x] & 0x00FFFFFF) == key) ++x;
            const int start = x;
            while (x < w && (row[x] & 0x00FFFFFF) != key) ++x;
            if (x > start) rects.push_back({start, y, x, y + 1});
        }
        if (rects.size() >= 2000) AddRects(rgn, rects);
    }
    AddRects(rgn, rects);
    return rgn;
}

void CopyWndClient(CTbImage& image, CWnd& window, const CRect& rect, COLORREF fallback)
{
    if (!window.GetSafeHwnd() || !FitImage(image, rect)) return;
    stuUIBkgndRequest req = {1, nullptr, &image, nullptr, 0, 0};
    RECT rc = rect;
    if (!::SendMessage(window.m_hWnd, WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&req))
        image.Fill(OpaqueArgb(fallback));
}

// The rectangle (control client coordinates, or the whole client area) and the parent that is asked.
static HWND RequestTarget(CWnd& control, CRect* rect, CRect& rc)
{
    HWND wnd = control.GetSafeHwnd();
    HWND parent = wnd ? ::GetParent(wnd) : nullptr;
    if (!parent) return nullptr;
    if (rect) rc = *rect;
    else ::GetClientRect(wnd, &rc);
    return parent;
}

void CopyParentWndClient(CTbImage& image, CWnd& control, COLORREF fallback, CRect* rect)
{
    CRect rc;
    HWND parent = RequestTarget(control, rect, rc);
    if (!parent || !FitImage(image, rc)) return;
    stuUIBkgndRequest req = {1, nullptr, &image, control.m_hWnd, 0, 0};
    RECT inParent = rc;
    ::MapWindowPoints(control.m_hWnd, parent, (POINT*)&inParent, 2);
    if (!::SendMessage(parent, WM_UI_DRAWPARENTBKGND, (WPARAM)&inParent, (LPARAM)&req))
        image.Fill(OpaqueArgb(fallback));
}

void CopyParentWndClient(CDC& dc, CWnd& control, COLORREF fallback, CRect* rect)
{
    CRect rc;
    HWND parent = RequestTarget(control, rect, rc);
    if (!parent) return;
    stuUIBkgndRequest req = {0, &dc, nullptr, control.m_hWnd, rc.left, rc.top};
    RECT inParent = rc;
    ::MapWindowPoints(control.m_hWnd, parent, (POINT*)&inParent, 2);
    // Unanswered: the fallback colour where the rectangle lies.
    if (!::SendMessage(parent, WM_UI_DRAWPARENTBKGND, (WPARAM)&inParent, (LPARAM)&req))
        dc.FillSolidRect(rc.left, rc.top, rc.Width(), rc.Height(), fallback);
}

}  // namespace Tembra
