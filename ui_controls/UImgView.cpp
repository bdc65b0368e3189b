// UImgView.cpp - CUImgView: zoom table, fit, full and print size; scrolling with ScrollDC (only the uncovered
// strips repainted); painting through the back buffer with a nearest-neighbour column map made once per zoom;
// the mouse tools with their cursors; the context menu; copy, cut, snapshots and paste forwarding.
// [SECTION] Construction and window class
// [SECTION] Zoom and scroll
// [SECTION] Painting
// [SECTION] Scroll bars
// [SECTION] Mouse tools
// [SECTION] Context menu and commands
#include "UImgView.h"

#include <afxres.h>

#include <algorithm>
#include <cstring>

#include "SarnetResource.h"
#include "TbGdi.h"
#include "TbUnits.h"
#include "UIEngine.h"
#include "UIWndClass.h"
#include "UStatic.h"

namespace Tembra {

const float CUImgView::m_afZoomRate[24] = {0.01f,  0.015f,  0.02f, 0.03f,   0.04f, 0.05f,   0.0625f, 0.0833f,
                                           0.125f, 0.1667f, 0.25f, 0.3333f, 0.5f,  0.6667f, 1.0f,    2.0f,
                                           3.0f,   4.0f,    5.0f,  6.0f,    7.0f,  8.0f,    12.0f,   16.0f};
const char* const CUImgView::sm_pszClassName = "TembraImgView";

BEGIN_MESSAGE_MAP(CUImgView, CUSkinInit<CWnd>)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_NCPAINT()
    ON_WM_DESTROY()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(ID_IMGVIEW_FITSIZE, OnFitSize)
    ON_COMMAND(ID_IMGVIEW_FULLSIZE, OnFullSize)
    ON_COMMAND(ID_IMGVIEW_PRINTSIZE, OnPrintSize)
    ON_COMMAND(ID_IMGVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(ID_IMGVIEW_ZOOMOUT, OnZoomOut)
    ON_COMMAND(ID_IMGVIEW_SNAP100, OnSnap100)
    ON_COMMAND(ID_IMGVIEW_SNAP50, OnSnap50)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
END_MESSAGE_MAP()

namespace {

const float kMinRate = 0.01f, kMaxRate = 16.0f;
const DWORD kGrey = 0xFF7F7F7F;

// The view's own copy of a library cursor, so that the destructor may destroy it.
HCURSOR LoadViewCursor(int id)
{
    return (HCURSOR)::LoadImageA(GetUIEngine()->GetInstance(), MAKEINTRESOURCEA(id), IMAGE_CURSOR, 0, 0,
                                 LR_DEFAULTSIZE);
}

float ScreenDpi()
{
    const CTbMemoryDC screen(nullptr);
    const int dpi = screen.Get() ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    return dpi > 0 ? (float)dpi : 96.0f;
}

COLORREF GdiColour(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The nearest pixel of an axis, as the image core's sampler picks it: the position rounded, kept inside.
inline int NearestIndex(float u, int size)
{
    const double x = (double)u + 0.5;
    if (!(x > 0)) return 0;
    if (x >= size - 1) return size - 1;
    return (int)x;
}

}  // namespace

// [SECTION] Construction and window class -------------------------------------------------------------------

CUImgView::CUImgView()
    : m_hCurMove(LoadViewCursor(IDC_UI_MOVE)), m_hCurPan(LoadViewCursor(IDC_UI_PAN)),
      m_hCurZoomIn(LoadViewCursor(IDC_UI_ZOOMIN)), m_hCurZoomOut(LoadViewCursor(IDC_UI_ZOOMOUT)),
      m_hCurCrop(LoadViewCursor(IDC_UI_CROP)), m_argbBkColor(kGrey), m_argbSnapBkColor(kGrey), m_bMenuCut(FALSE),
      m_bMenuCopy(FALSE), m_bMenuPaste(FALSE), m_bMenuZoom(TRUE), m_fScreenDpi(ScreenDpi()), m_bBlendDraw(FALSE),
      m_nAction(kToolPan), m_ptDown{0, 0}, m_ptLast{0, 0}, m_bDragging(FALSE), m_pImage(nullptr), m_rcZoom{0, 0, 0, 0},
      m_nScrollX(0), m_nScrollY(0), m_fZoomRate(1.0f)
{
    m_imgBuffer.SetDIB(TRUE);
    m_imgBuffer.SetBkColor(kGrey);
    m_imgRow.SetDIB(FALSE);
}

CUImgView::~CUImgView()
{
    for (HCURSOR cursor : {m_hCurMove, m_hCurPan, m_hCurZoomIn, m_hCurZoomOut, m_hCurCrop})
        if (cursor) ::DestroyCursor(cursor);
}

// Unlike the other controls' classes, the view draws into its own device context.
BOOL CUImgView::RegisterWindowClass()
{
    return RegisterControlClass(sm_pszClassName, CS_HREDRAW | CS_VREDRAW);
}

// A view created without a class name gets its own class.
BOOL CUImgView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) cs.lpszClass = sm_pszClassName;
    return CUSkinInit<CWnd>::PreCreateWindow(cs);
}

void CUImgView::PreSubclassWindow()
{
    if (m_bInitSkin) {
        CUStatic::_ModifyWndBorder(*this);
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
        if (GetStyle() & WS_HSCROLL) m_sbHorz.Set(m_hWnd, FALSE);
        if (GetStyle() & WS_VSCROLL) m_sbVert.Set(m_hWnd, TRUE);
        {
            CClientDC dc(this);
            m_dcMem.DeleteDC();
            m_dcMem.CreateCompatibleDC(&dc);
        }
        const CSize c = _ClientSize();
        _Resize(c.cx, c.cy);
        ZoomToFitSize();
    }
    CWnd::PreSubclassWindow();
}

// [SECTION] Zoom and scroll ---------------------------------------------------------------------------------

CSize CUImgView::_ClientSize() const
{
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    return client.Size();
}

CPoint CUImgView::_ImageOffset() const
{
    const CSize c = _ClientSize();
    const int zw = m_rcZoom.right, zh = m_rcZoom.bottom;
    return CPoint(zw < c.cx ? (c.cx - zw) / 2 : 0, zh < c.cy ? (c.cy - zh) / 2 : 0);
}

void CUImgView::SetImage(CTbImage* image)
{
    m_pImage = image;
    if (_HasImage()) {
        ZoomToFitSize();
    } else if (GetSafeHwnd()) {
        _UpdateScrollBars();
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CUImgView::SwitchSameImage(CTbImage& image)
{
    if (!_HasImage() || image.GetWidth() != m_pImage->GetWidth() || image.GetHeight() != m_pImage->GetHeight() ||
        image.GetResolution() != m_pImage->GetResolution())
        return;
    m_pImage = &image;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CUImgView::ZoomTo(float rate, BOOL redraw)
{
    if (!_HasImage()) return;
    if (!(rate >= kMinRate)) rate = kMinRate;  // NaN too
    if (rate > kMaxRate) rate = kMaxRate;
    m_fZoomRate = rate;
    m_rcZoom = {0, 0, (long)(m_pImage->GetWidth() * rate + 0.5), (long)(m_pImage->GetHeight() * rate + 0.5)};
    const CSize c = _ClientSize();
    m_nScrollX = m_rcZoom.right > c.cx ? (m_rcZoom.right - c.cx) / 2 : 0;
    m_nScrollY = m_rcZoom.bottom > c.cy ? (m_rcZoom.bottom - c.cy) / 2 : 0;
    _UpdateScrollBars();
    if (redraw) _Repaint();
}

void CUImgView::ZoomIn(const POINT* at)
{
    _ZoomStep(at, TRUE);
}

void CUImgView::ZoomOut(const POINT* at)
{
    _ZoomStep(at, FALSE);
}

// The next rate of the table; the anchor's image point comes to the centre of the view.
void CUImgView::_ZoomStep(const POINT* at, BOOL in)
{
    if (!_HasImage()) return;
    float rate = 0;
    if (in) {
        for (float r : m_afZoomRate)
            if (r > m_fZoomRate) {
                rate = r;
                break;
            }
    } else {
        for (float r : m_afZoomRate)
            if (r < m_fZoomRate) rate = r;
    }
    if (rate == 0) return;
    const CSize c = _ClientSize();
    POINT anchor = {c.cx / 2, c.cy / 2};
    if (at) anchor = *at;
    else DPtoLP(anchor);
    const float old = m_fZoomRate;
    const int ix = (int)(anchor.x / old), iy = (int)(anchor.y / old);
    ZoomTo(rate, FALSE);
    ScrollTo((long)(ix * m_fZoomRate - c.cx / 2), (long)(iy * m_fZoomRate - c.cy / 2), TRUE, FALSE);
    _Repaint();
}

void CUImgView::_ApplyZoom(float rate)
{
    ZoomTo(rate, FALSE);
    ScrollTo(m_nScrollX, m_nScrollY, TRUE, FALSE);
    _Repaint();
}

void CUImgView::ZoomToFullSize()
{
    if (_HasImage()) _ApplyZoom(1.0f);
}

void CUImgView::ZoomToFitSize()
{
    if (!_HasImage()) return;
    const CSize c = _ClientSize();
    const int w = m_pImage->GetWidth(), h = m_pImage->GetHeight();
    if (c.cx >= w && c.cy >= h) {
        ZoomToFullSize();
        return;
    }
    const float across = (float)h / (float)w * (float)c.cx;  // the height when the width fits
    _ApplyZoom((long)across < c.cy ? (float)c.cx / (float)w : (float)c.cy / (float)h);
}

void CUImgView::ZoomToPrintSize()
{
    if (!_HasImage()) return;
    const double dpi = m_pImage->GetResolution();
    _ApplyZoom(dpi > 0 ? (float)RoundTo(m_fScreenDpi / dpi, 2) : 1.0f);
}

void CUImgView::ScrollTo(long x, long y, BOOL notify, BOOL redraw)
{
    if (!_HasImage()) return;
    const CSize c = _ClientSize();
    const long zw = m_rcZoom.right, zh = m_rcZoom.bottom;
    x = (c.cx < zw && x >= 0) ? std::min(x, zw - c.cx) : 0;
    y = (c.cy < zh && y >= 0) ? std::min(y, zh - c.cy) : 0;
    const int dx = m_nScrollX - (int)x, dy = m_nScrollY - (int)y;
    m_nScrollX = (int)x;
    m_nScrollY = (int)y;
    _UpdateScrollBars();
    if (redraw && GetSafeHwnd()) {
        CClientDC dc(this);
        _DrawImageForScroll(&dc, dx, dy);
    }
    if (notify) _Notify();
}

void CUImgView::_Notify()
{
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (parent) parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), IVN_SCROLLED), (LPARAM)m_hWnd);
}

void CUImgView::_Repaint()
{
    if (!GetSafeHwnd()) return;
    Invalidate(FALSE);
    UpdateWindow();
}

int CUImgView::SetAction(int tool)
{
    const int old = m_nAction;
    m_nAction = tool;
    return old;
}

void CUImgView::DPtoLP(POINT& pt) const
{
    const CSize c = _ClientSize();
    if (m_rcZoom.right < c.cx) pt.x -= (c.cx - m_rcZoom.right) / 2;
    pt.x += m_nScrollX;
    if (m_rcZoom.bottom < c.cy) pt.y -= (c.cy - m_rcZoom.bottom) / 2;
    pt.y += m_nScrollY;
}

void CUImgView::DPtoLP(RECT& rc) const
{
    DPtoLP(*(POINT*)&rc.left);
    DPtoLP(*(POINT*)&rc.right);
}

void CUImgView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    _Resize(cx, cy);
}

// The buffers follow the client size (a window of no size keeps those it has); zoom and scroll stay, the
// scroll position kept inside the picture.
void CUImgView::_Resize(int cx, int cy)
{
    if (cx > 0 && cy > 0) {
        m_imgBuffer.CreateFilled(cx, cy, 72.0, m_argbBkColor, TRUE);
        m_imgRow.CreateEmpty(cx, 1, 72.0, FALSE);
    }
    long x = m_nScrollX, y = m_nScrollY;
    x = std::min(std::max(x, 0L), m_rcZoom.right - cx);
    y = std::min(std::max(y, 0L), m_rcZoom.bottom - cy);
    if (_HasImage()) ScrollTo(x, y, TRUE, FALSE);
    else _UpdateScrollBars();
}

// [SECTION] Painting ----------------------------------------------------------------------------------------

BOOL CUImgView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CUImgView::OnNcPaint()
{
    // The system's scroll bars first, then the flat border and the skinned bars over them.
    if (GetStyle() & (WS_HSCROLL | WS_VSCROLL)) Default();
    CUStatic::_DrawWndBorder(*this);
    m_sbHorz.RelayMessage(WM_NCPAINT, 1, 0);
    m_sbVert.RelayMessage(WM_NCPAINT, 1, 0);
}

void CUImgView::OnPaint()
{
    CPaintDC dc(this);
    CRect area;
    dc.GetClipBox(&area);
    DrawImage(&dc, &area);
}

void CUImgView::DrawImage(CDC* dc, CRect* area)
{
    if (!dc) return;
    const CSize c = _ClientSize();
    CRect rc(0, 0, c.cx, c.cy);
    dc->SelectClipRgn(nullptr);
    if (area) rc.IntersectRect(&rc, area);

    if (!_HasImage()) {
        if (!m_imgEmpty.IsEmpty()) {
            const int w = m_imgEmpty.GetWidth(), h = m_imgEmpty.GetHeight();
            const int x = (c.cx - w) / 2, y = (c.cy - h) / 2;
            m_imgEmpty.Draw(dc->m_hDC, x, y, SRCCOPY);
            dc->ExcludeClipRect(x, y, x + w, y + h);
        }
        dc->FillSolidRect(&rc, GdiColour(m_argbSnapBkColor));
        dc->SelectClipRgn(nullptr);
        return;
    }
    const CPoint offset = _ImageOffset();
    const CSize visible(std::min<int>(c.cx, m_rcZoom.right), std::min<int>(c.cy, m_rcZoom.bottom));
    _DrawUpdate(dc, rc, offset, visible);
    dc->Draw3dRect(offset.x - 1, offset.y - 1, visible.cx + 2, visible.cy + 2, 0, 0);
    dc->SelectClipRgn(nullptr);
}

// Composes the picture's part of `area` in the back buffer, copies it to the device context and fills the
// rest of the area with the view's colour. The copied part stays excluded from the clip.
void CUImgView::_DrawUpdate(CDC* dc, const CRect& area, const CPoint& offset, const CSize& visible)
{
    CRect update(std::max<int>(area.left, offset.x), std::max<int>(area.top, offset.y),
                 std::min<int>(offset.x + visible.cx, area.right), std::min<int>(offset.y + visible.cy, area.bottom));
    update.right = std::min(update.right, (LONG)m_imgBuffer.GetWidth());
    update.bottom = std::min(update.bottom, (LONG)m_imgBuffer.GetHeight());
    if (update.left < update.right && update.top < update.bottom && m_dcMem.m_hDC) {
        _ComposeBuffer(update, offset);
        CTbSelectObject bitmap(m_dcMem.m_hDC, m_imgBuffer.GetBitmap());
        dc->BitBlt(update.left, update.top, update.Width(), update.Height(), &m_dcMem, update.left, update.top,
                   SRCCOPY);
        dc->ExcludeClipRect(&update);
    }
    dc->FillSolidRect(&area, GdiColour(m_argbSnapBkColor));
}

void CUImgView::_UpdateColumnMap()
{
    const CTbImage& src = *m_pImage;
    const RECT& clip = src.GetClipRect();
    const int zw = m_rcZoom.right, w = src.GetWidth();
    ColumnMap& m = m_map;
    if (zw == m.zoomed && w == m.source && clip.left == m.clipLeft && clip.right == m.clipRight) return;
    // The arithmetic of the image core's scaled copy: single precision from the uncut sizes, so that the
    // first and last zoomed columns fall on the first and last source columns.
    const float scale = zw == 1 ? 0.0f : (float)(w - 1) / (float)(zw - 1);
    const float left = (float)std::max(0, (int)clip.left), right = (float)std::min(w, (int)clip.right);
    m.column.resize((size_t)std::max(zw, 0));
    m.in = zw;
    m.out = zw;
    for (int z = 0; z < zw; ++z) {
        const float u = (float)z * scale;
        const bool inside = u >= left && u < right;  // one run, as u grows with z
        m.column[z] = inside ? NearestIndex(u, w) : -1;
        if (inside && m.in == zw) m.in = z;
        if (!inside && m.in < zw && m.out == zw) m.out = z;
    }
    m.identity = zw == w && m.in == 0 && m.out == zw;
    m.zoomed = zw;
    m.source = w;
    m.clipLeft = clip.left;
    m.clipRight = clip.right;
}

// The picture sampled into `update` of the back buffer: copied as it is, or composed over m_argbBkColor.
// Rows are read through the column map; nothing is allocated here.
void CUImgView::_ComposeBuffer(const CRect& update, const CPoint& offset)
{
    const CTbImage& src = *m_pImage;
    _UpdateColumnMap();
    GdiFlush();
    m_imgBuffer.SetClipRect(update);
    if (m_bBlendDraw) {
        m_imgBuffer.SetBlendMode(TB_BLEND_STORE);
        m_imgBuffer.FillRect(update, m_argbBkColor);
        m_imgBuffer.SetBlendMode(TB_BLEND_OPAQUE);
    }

    // Destination columns x0..x1 are zoomed columns z0..z0 + n; of them a..b read the picture.
    const int dstX = offset.x - m_nScrollX, dstY = offset.y - m_nScrollY;
    const int zw = m_rcZoom.right, zh = m_rcZoom.bottom, w = src.GetWidth(), h = src.GetHeight();
    const int x0 = std::max<int>(update.left, dstX), x1 = std::min<int>(update.right, dstX + zw);
    const int y0 = std::max<int>(update.top, dstY), y1 = std::min<int>(update.bottom, dstY + zh);
    const int bw = m_imgBuffer.GetWidth(), bh = m_imgBuffer.GetHeight();
    const int n = x1 - x0, z0 = x0 - dstX;
    if (n > 0 && m_bBlendDraw && m_imgRow.GetWidth() < n) m_imgRow.CreateEmpty(bw, 1, 72.0, FALSE);
    if (n <= 0 || y0 >= y1 || (m_bBlendDraw && m_imgRow.GetWidth() < n)) {
        m_imgBuffer.SetClipRect(0, 0, bw, bh);
        return;
    }
    const int a = std::min(std::max(m_map.in - z0, 0), n), b = std::min(std::max(m_map.out - z0, a), n);
    const int* map = &m_map.column[z0];
    const float scaleY = zh == 1 ? 0.0f : (float)(h - 1) / (float)(zh - 1);
    const RECT& clip = src.GetClipRect();
    const float top = (float)std::max(0, (int)clip.top), bottom = (float)std::min(h, (int)clip.bottom);
    DWORD* row = (DWORD*)m_imgRow.GetBits();
    if (m_bBlendDraw) {
        stuTbColorKey key;
        src.GetColorKey(&key);
        m_imgRow.SetColorKey(key.low, key.high, (BYTE)key.opacity);
        m_imgRow.SetOpacity(src.GetOpacity());
    }

    for (int Y = y0; Y < y1; ++Y) {
        DWORD* out = (DWORD*)m_imgBuffer.GetBits() + (size_t)(bh - 1 - Y) * bw + x0;
        const float v = (float)(Y - dstY) * scaleY;
        const DWORD* in =
            (v >= top && v < bottom) ? (const DWORD*)src.GetBits() + (size_t)(h - 1 - NearestIndex(v, h)) * w : nullptr;
        const int from = in ? a : n, to = in ? b : n;  // the samples of this row
        if (!m_bBlendDraw) {
            // Copied: outside the picture the outside colour (0).
            std::fill(out, out + from, 0u);
            if (m_map.identity) memcpy(out + from, in + z0 + from, (size_t)(to - from) * 4);
            else
                for (int i = from; i < to; ++i) out[i] = in[map[i]];
            std::fill(out + to, out + n, 0u);
            continue;
        }
        // Blended: the samples composed by the image core's blend rule with the picture's colour key and
        // opacity; outside the picture the buffer is only made opaque.
        if (to > from) {
            for (int i = from; i < to; ++i) row[i] = in[map[i]];
            m_imgBuffer.BlendImage(x0 + from, Y, &m_imgRow, from, 0, to - from, 1, 0, FALSE);
        }
        for (int i = 0; i < from; ++i) out[i] |= 0xFF000000u;
        for (int i = to; i < n; ++i) out[i] |= 0xFF000000u;
    }
    m_imgBuffer.SetClipRect(0, 0, bw, bh);
}

void CUImgView::_DrawImageForScroll(CDC* dc, int dx, int dy)
{
    const CSize c = _ClientSize();
    const CRect client(0, 0, c.cx, c.cy);
    dc->SelectClipRgn(nullptr);
    if (!m_rgnScroll.GetSafeHandle() && !m_rgnScroll.CreateRectRgn(0, 0, 0, 0)) return;
    if (!dc->ScrollDC(dx, dy, &client, &client, &m_rgnScroll, nullptr)) return;
    const CPoint offset = _ImageOffset();
    const CSize visible(std::min<int>(c.cx, m_rcZoom.right), std::min<int>(c.cy, m_rcZoom.bottom));
    // The uncovered region is a few rectangles; read on the stack (a larger region repaints its bounds).
    struct
    {
        RGNDATAHEADER header;
        RECT rects[16];
    } data;
    HRGN rgn = (HRGN)m_rgnScroll.GetSafeHandle();
    if (::GetRegionData(rgn, sizeof(data), (RGNDATA*)&data) && data.header.iType == RDH_RECTANGLES) {
        for (DWORD i = 0; i < data.header.nCount; ++i) _DrawUpdate(dc, CRect(data.rects[i]), offset, visible);
    } else {
        CRect box;
        if (::GetRgnBox(rgn, &box) != NULLREGION) _DrawUpdate(dc, box, offset, visible);
    }
    dc->Draw3dRect(offset.x - 1, offset.y - 1, visible.cx + 2, visible.cy + 2, 0, 0);
    dc->SelectClipRgn(nullptr);
}

void CUImgView::OnDestroy()
{
    CWnd::OnDestroy();
    m_dcMem.DeleteDC();
}

// [SECTION] Scroll bars -------------------------------------------------------------------------------------

// The window's scroll bars follow the zoomed picture: range in zoomed pixels, a page of the client size.
// They are painted with the skin (the system's painting is skipped); without a picture they are disabled.
void CUImgView::_UpdateScrollBars()
{
    if (!GetSafeHwnd()) return;
    const CSize c = _ClientSize();
    const BOOL image = _HasImage();
    const struct
    {
        DWORD style;
        int bar;
        long zoomed, page, pos;
        CUWindowScrollBar& skin;
    } bars[2] = {{WS_HSCROLL, SB_HORZ, m_rcZoom.right, c.cx, m_nScrollX, m_sbHorz},
                 {WS_VSCROLL, SB_VERT, m_rcZoom.bottom, c.cy, m_nScrollY, m_sbVert}};
    for (const auto& b : bars) {
        if (!(GetStyle() & b.style)) continue;
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
        info.nMax = image ? std::max(0L, b.zoomed - 1) : 0;
        info.nPage = (UINT)std::max(1L, b.page);
        info.nPos = image ? (int)b.pos : 0;
        ::SetScrollInfo(m_hWnd, b.bar, &info, FALSE);
        b.skin.RelayMessage(WM_NCPAINT, 1, 0);
    }
}

void CUImgView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    _OnScrollBar(FALSE, nSBCode);
}

void CUImgView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    _OnScrollBar(TRUE, nSBCode);
}

// Arrows move a tenth of the view, the track a whole view; the thumb's position is the bar's own track
// position (the message's 16 bits are too few for a zoomed picture).
void CUImgView::_OnScrollBar(BOOL vertical, UINT code)
{
    if (!_HasImage()) return;
    const CSize c = _ClientSize();
    const long page = vertical ? c.cy : c.cx, line = std::max(1L, page / 10);
    long pos = vertical ? m_nScrollY : m_nScrollX;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = (vertical ? m_sbVert : m_sbHorz).m_nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = vertical ? m_rcZoom.bottom : m_rcZoom.right; break;
    default: return;
    }
    pos = std::max(0L, pos);
    if (vertical) ScrollTo(m_nScrollX, pos, TRUE, TRUE);
    else ScrollTo(pos, m_nScrollY, TRUE, TRUE);
}

// The skinned bars take the mouse on the window's scroll bars, and, while one of their parts is held (the
// view then has the mouse captured), the moves and the release as well, and the loss of the capture, which
// lets the held part go.
LRESULT CUImgView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP: {
        const UINT relayed = message == WM_NCLBUTTONDBLCLK ? WM_NCLBUTTONDOWN : message;
        if (m_sbHorz.RelayMessage(relayed, wParam, lParam) || m_sbVert.RelayMessage(relayed, wParam, lParam)) return 0;
        break;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (!m_bDragging &&
            (m_sbHorz.RelayMessage(message, wParam, lParam) || m_sbVert.RelayMessage(message, wParam, lParam)))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        m_sbHorz.RelayMessage(message, wParam, lParam);
        m_sbVert.RelayMessage(message, wParam, lParam);
        break;
    default: break;
    }
    return CUSkinInit<CWnd>::WindowProc(message, wParam, lParam);
}

// [SECTION] Mouse tools -------------------------------------------------------------------------------------

BOOL CUImgView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        HCURSOR cursor = nullptr;
        switch (m_nAction) {
        case kToolZoomIn: cursor = m_hCurZoomIn; break;
        case kToolZoomOut: cursor = m_hCurZoomOut; break;
        case kToolPan: cursor = m_hCurPan; break;
        case kToolMove: cursor = m_hCurMove; break;
        case kToolCrop: cursor = m_hCurCrop; break;
        default: break;
        }
        if (cursor) {
            ::SetCursor(cursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CUImgView::OnLButtonDown(UINT, CPoint point)
{
    m_ptDown = m_ptLast = point;
    m_bDragging = TRUE;
    SetCapture();
}

void CUImgView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    if (m_nAction == kToolZoomIn || m_nAction == kToolZoomOut) {
        // The rubber band, inverted: the old frame goes where the new one is drawn.
        CClientDC dc(this);
        CRect band(m_ptDown, point), last(m_ptDown, m_ptLast);
        band.NormalizeRect();
        last.NormalizeRect();
        dc.DrawDragRect(&band, CSize(1, 1), &last, CSize(1, 1));
    } else if (m_nAction == kToolPan && _HasImage()) {
        const CSize c = _ClientSize();
        long x = m_ptLast.x + m_nScrollX - point.x, y = m_ptLast.y + m_nScrollY - point.y;
        x = std::min(std::max(x, 0L), m_rcZoom.right - c.cx);
        y = std::min(std::max(y, 0L), m_rcZoom.bottom - c.cy);
        ScrollTo(x, y, TRUE, TRUE);
    }
    m_ptLast = point;
}

void CUImgView::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bDragging) return;
    if (m_nAction == kToolZoomIn || m_nAction == kToolZoomOut) {
        if (m_ptLast.x == m_ptDown.x && m_ptLast.y == m_ptDown.y) {
            POINT at = point;
            DPtoLP(at);
            _ZoomStep(&at, m_nAction == kToolZoomIn);
        } else {
            _ZoomToBand(point);
        }
    }
    m_ptDown = m_ptLast = point;
    ReleaseCapture();
    m_bDragging = FALSE;
}

// The band between the button-down and release points fills the view, as far as the zoom table's limits
// allow; its centre comes to the centre of the view. The whole view is repainted (which also takes the
// inverted band away).
void CUImgView::_ZoomToBand(CPoint release)
{
    const CSize c = _ClientSize();
    if (_HasImage() && c.cx > 0 && c.cy > 0) {
        CRect band(m_ptDown, release);
        band.NormalizeRect();
        DPtoLP(band);
        const float old = m_fZoomRate;
        const int ix = (int)((band.left + band.right) / 2 / old), iy = (int)((band.top + band.bottom) / 2 / old);
        const float rw = (float)band.Width(), rh = (float)band.Height(), cw = (float)c.cx, ch = (float)c.cy;
        float rate;
        if (rh >= (float)(long)(rw * ch / cw + 0.5f)) rate = rh > 0 ? ch / rh * old : kMaxRate;  // an empty band
        else rate = cw / rw * old;
        ZoomTo(rate, FALSE);
        ScrollTo((long)(ix * m_fZoomRate - c.cx / 2), (long)(iy * m_fZoomRate - c.cy / 2), TRUE, FALSE);
    }
    _Repaint();
}

void CUImgView::OnRButtonDown(UINT nFlags, CPoint point)
{
    m_ptDown = point;
    CWnd::OnRButtonDown(nFlags, point);
}

// [SECTION] Context menu and commands -----------------------------------------------------------------------

void CUImgView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CWnd::OnRButtonUp(nFlags, point);
        return;
    }
    const CTbIniFile& lang = GetUIEngine()->m_iniLang;
    auto text = [&](const char* key) { return CString(lang.GetString("Menu", key, "", -1).c_str()); };
    const BOOL image = _HasImage();
    const UINT noImage = image ? 0 : MF_GRAYED;
    CMenu menu, snap;
    if (!menu.CreatePopupMenu()) return;
    if (m_bMenuZoom) {
        menu.AppendMenu(MF_STRING | (image && m_fZoomRate < kMaxRate ? 0 : MF_GRAYED), ID_IMGVIEW_ZOOMIN,
                        text("ViewZoomIn"));
        menu.AppendMenu(MF_STRING | (image && m_fZoomRate > kMinRate ? 0 : MF_GRAYED), ID_IMGVIEW_ZOOMOUT,
                        text("ViewZoomOut"));
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | (image && m_fZoomRate != 1.0f ? 0 : MF_GRAYED), ID_IMGVIEW_FULLSIZE,
                        text("ViewFullSize"));
        menu.AppendMenu(MF_STRING | noImage, ID_IMGVIEW_FITSIZE, text("ViewFitSize"));
        menu.AppendMenu(MF_STRING | noImage, ID_IMGVIEW_PRINTSIZE, text("ViewPrintSize"));
    }
    if ((m_bMenuCopy || m_bMenuCut) && snap.CreatePopupMenu()) {
        menu.AppendMenu(MF_SEPARATOR);
        snap.AppendMenu(MF_STRING, ID_IMGVIEW_SNAP100, text("EditSnap100"));
        snap.AppendMenu(MF_STRING, ID_IMGVIEW_SNAP50, text("EditSnap50"));
        // The menu owns the submenu from here on.
        if (menu.AppendMenu(MF_POPUP | noImage, (UINT_PTR)snap.m_hMenu, text("EditSnap"))) snap.Detach();
    }
    if (m_bMenuCut || m_bMenuCopy || m_bMenuPaste) menu.AppendMenu(MF_SEPARATOR);
    if (m_bMenuCut) menu.AppendMenu(MF_STRING | noImage, ID_EDIT_CUT, text("EditCut"));
    if (m_bMenuCopy) menu.AppendMenu(MF_STRING | noImage, ID_EDIT_COPY, text("EditCopy"));
    if (m_bMenuPaste) {
        const BOOL picture = ::IsClipboardFormatAvailable(CF_DIB) && ::IsClipboardFormatAvailable(CF_BITMAP);
        menu.AppendMenu(MF_STRING | (picture ? 0 : MF_GRAYED), ID_EDIT_PASTE, text("EditPaste"));
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    CWnd::OnRButtonUp(nFlags, point);
}

void CUImgView::OnFitSize()
{
    ZoomToFitSize();
}

void CUImgView::OnFullSize()
{
    ZoomToFullSize();
}

void CUImgView::OnPrintSize()
{
    ZoomToPrintSize();
}

// Anchored where the menu was opened.
void CUImgView::OnZoomIn()
{
    POINT at = m_ptDown;
    DPtoLP(at);
    ZoomIn(&at);
}

void CUImgView::OnZoomOut()
{
    POINT at = m_ptDown;
    DPtoLP(at);
    ZoomOut(&at);
}

void CUImgView::OnEditCopy()
{
    if (_HasImage()) m_pImage->CopyToClipboard(m_hWnd);
}

// The picture stays with its owner; the view only lets it go.
void CUImgView::OnEditCut()
{
    OnEditCopy();
    SetImage(nullptr);
}

void CUImgView::OnEditPaste()
{
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, ID_EDIT_PASTE, (LPARAM)m_hWnd);
}

void CUImgView::OnSnap100()
{
    _SnapshotToClipboard(FALSE);
}

void CUImgView::OnSnap50()
{
    _SnapshotToClipboard(TRUE);
}

// What the view shows, at full or half size (bilinear), as an opaque picture on the clipboard.
void CUImgView::_SnapshotToClipboard(BOOL half)
{
    if (!_HasImage()) return;
    CTbImage snap;
    if (!snap.CreateFilled(m_imgBuffer.GetWidth(), m_imgBuffer.GetHeight(), 72.0, m_argbSnapBkColor, TRUE)) return;
    {
        CClientDC client(this);
        CDC mem;
        if (!mem.CreateCompatibleDC(&client)) return;
        CTbSelectObject bitmap(mem.m_hDC, snap.GetBitmap());
        DrawImage(&mem, nullptr);
        GdiFlush();
    }
    snap.SetChannel(0, 255);
    if (half && !snap.Resize(snap.GetWidth() / 2, snap.GetHeight() / 2, TB_RESAMPLE_BILINEAR)) return;
    snap.CopyToClipboard(m_hWnd);
}

}  // namespace Tembra
