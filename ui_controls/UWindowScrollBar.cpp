// UWindowScrollBar.cpp - CUWindowScrollBar: where the owner's bar lies, painting over it, and the mouse on
// it (arrows, track and the dragged thumb; no repeat), with the press ended when its release is lost.
#include "UWindowScrollBar.h"

#include "TbGdi.h"
#include "UIMouseButton.h"
#include "UISkin.h"
#include "UScrollFace.h"

#include <algorithm>

namespace Tembra {

CTbImage CUWindowScrollBar::sm_sfImgH;
CTbImage CUWindowScrollBar::sm_sfImgV;

namespace {

// The drag carries the range over the bar less two arrows of the classic system size.
const int kDragSpan = 34;

// The owner's window device context, released on every path.
class CWindowDCHolder
{
public:
    explicit CWindowDCHolder(HWND wnd) : m_wnd(wnd), m_dc(::GetWindowDC(wnd)) {}
    ~CWindowDCHolder()
    {
        if (m_dc) ::ReleaseDC(m_wnd, m_dc);
    }
    CWindowDCHolder(const CWindowDCHolder&) = delete;
    CWindowDCHolder& operator=(const CWindowDCHolder&) = delete;
    operator HDC() const { return m_dc; }

private:
    HWND m_wnd;
    HDC m_dc;
};

}  // namespace

CUWindowScrollBar::CUWindowScrollBar()
    : m_hWndOwner(nullptr), m_bVert(0), m_nTrackPos(0), m_nHit(UI_SB_HIT_NONE), m_ptDown(-1, -1), m_nDragStartPos(0)
{
    m_imgBack.SetDIB(TRUE);
}

CUWindowScrollBar::~CUWindowScrollBar() {}

void CUWindowScrollBar::Set(HWND owner, BOOL vertical)
{
    m_hWndOwner = owner;
    m_bVert = vertical ? 1 : 0;
    CTbImage& skin = m_bVert ? sm_sfImgV : sm_sfImgH;
    if (skin.IsEmpty()) LoadSkinImage(skin, m_bVert ? "scrollbar_v.png" : "scrollbar_h.png");
}

// The owner's window rectangle less its border on each side; the bar runs along the client area's edge.
BOOL CUWindowScrollBar::GetBarRect(RECT* bar) const
{
    if (!bar || !::IsWindow(m_hWndOwner)) return FALSE;
    RECT window, client;
    ::GetWindowRect(m_hWndOwner, &window);
    ::GetClientRect(m_hWndOwner, &client);
    ::MapWindowPoints(m_hWndOwner, nullptr, (POINT*)&client, 2);
    const int border = client.left - window.left;
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    const BOOL hasV = window.right - client.right >= cxV, hasH = window.bottom - client.bottom >= cyH;
    if (m_bVert) {
        if (!hasV) return FALSE;
        *bar = {window.right - border - cxV, client.top, window.right - border,
                window.bottom - border - (hasH ? ::GetSystemMetrics(SM_CYVSCROLL) : 0)};
    } else {
        if (!hasH) return FALSE;
        *bar = {client.left, window.bottom - border - cyH,
                window.right - border - (hasV ? ::GetSystemMetrics(SM_CXHSCROLL) : 0), window.bottom - border};
    }
    return bar->right > bar->left && bar->bottom > bar->top;
}

BOOL CUWindowScrollBar::_GetInfo(SCROLLINFO& info) const
{
    info = SCROLLINFO();
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    return ::GetScrollInfo(m_hWndOwner, GetSBStyle(), &info);
}

int CUWindowScrollBar::_Length(const RECT& bar) const
{
    return m_bVert ? bar.bottom - bar.top : bar.right - bar.left;
}

int CUWindowScrollBar::_ArrowLength() const
{
    return ::GetSystemMetrics(m_bVert ? SM_CYVSCROLL : SM_CXHSCROLL);
}

namespace {

BOOL CanScroll(const SCROLLINFO& info)
{
    const long long range = (long long)info.nMax - info.nMin + 1;
    return range >= 0 && (long long)info.nPage < range;
}

}  // namespace

// While the thumb is held it shows this object's track position, otherwise the owner's position.
void CUWindowScrollBar::_GetThumb(const SCROLLINFO& info, int length, int& start, int& end) const
{
    const int s = _ArrowLength();
    const long long range = (long long)info.nMax - info.nMin + 1, usable = std::max(0, length - 2 * s);
    const int track = m_nHit == UI_SB_HIT_THUMB ? m_nTrackPos : info.nPos;
    start = s + (int)ScrollMulDiv((long long)track - info.nMin, usable, range);
    end = start + (int)ScrollMulDiv(usable, info.nPage, range);
}

void CUWindowScrollBar::_Paint()
{
    RECT bar;
    SCROLLINFO info;
    if (!GetBarRect(&bar) || !_GetInfo(info)) return;
    const int w = bar.right - bar.left, h = bar.bottom - bar.top;
    if (m_imgBack.GetWidth() != w || m_imgBack.GetHeight() != h) m_imgBack.CreateFilled(w, h, 72.0, 0xFFFFFFFF, TRUE);
    int start = 0, end = 0;
    _GetThumb(info, _Length(bar), start, end);
    const stuScrollFace face = {m_bVert ? &sm_sfImgV : &sm_sfImgH,
                                m_bVert,
                                ::IsWindowEnabled(m_hWndOwner),
                                CanScroll(info),
                                m_nHit,
                                start,
                                end};
    DrawScrollTrack(m_imgBack, face);
    DrawScrollThumb(m_imgBack, face);

    RECT window;
    ::GetWindowRect(m_hWndOwner, &window);
    CWindowDCHolder dc(m_hWndOwner);
    if (!dc) return;
    CTbMemoryDC mem(dc);
    if (mem.Select(m_imgBack.GetBitmap()))
        ::BitBlt(dc, bar.left - window.left, bar.top - window.top, w, h, mem, 0, 0, SRCCOPY);
}

void CUWindowScrollBar::_Notify(UINT code, int pos) const
{
    ::SendMessageA(m_hWndOwner, m_bVert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, (WORD)pos), 0);
}

BOOL CUWindowScrollBar::_OnButtonDown(CPoint screen)
{
    RECT bar;
    SCROLLINFO info;
    m_nHit = UI_SB_HIT_NONE;
    if (!GetBarRect(&bar) || !_GetInfo(info) || !CanScroll(info) || !::PtInRect(&bar, screen)) return FALSE;
    m_ptDown = CPoint(screen.x - bar.left, screen.y - bar.top);
    m_nDragStartPos = m_nTrackPos = info.nPos;
    const int along = m_bVert ? m_ptDown.y : m_ptDown.x, length = _Length(bar), s = _ArrowLength();
    int start = 0, end = 0;
    _GetThumb(info, length, start, end);
    int code = -1;
    m_nHit = HitScrollPart(along, length, s, start, end, TRUE, code);
    const int pos = m_nHit == UI_SB_HIT_THUMB ? info.nPos : 0;
    // The release and the drag reach the owner wherever the mouse goes.
    ::SetCapture(m_hWndOwner);
    _Paint();
    if (code >= 0) _Notify(code, pos);
    return TRUE;
}

BOOL CUWindowScrollBar::_OnMouseMove(CPoint screen)
{
    if (m_nHit == UI_SB_HIT_NONE) return FALSE;
    // A press whose release went elsewhere (the owner lost the capture, the button is up) ends here: the
    // thumb must not follow a mouse that no longer holds it.
    if (!UIIsPressHeld(m_hWndOwner)) return _OnButtonUp();
    RECT bar;
    SCROLLINFO info;
    if (m_nHit != UI_SB_HIT_THUMB || !GetBarRect(&bar) || !_GetInfo(info)) return FALSE;
    const int along = m_bVert ? screen.y - bar.top : screen.x - bar.left;
    const long long moved = along - (m_bVert ? m_ptDown.y : m_ptDown.x);
    const long long range = (long long)info.nMax - info.nMin + 1;
    const int track = ClampScrollPos(m_nDragStartPos + ScrollMulDiv(moved, range, _Length(bar) - kDragSpan), info.nMin,
                                     info.nMax, (int)info.nPage);
    const BOOL changed = track != m_nTrackPos;
    m_nTrackPos = track;
    _Paint();
    if (changed) _Notify(SB_THUMBTRACK, track);
    return TRUE;
}

// Ends the press as a release does, however it ends; the state is cleared before the capture goes, so the
// capture change this causes finds nothing held.
BOOL CUWindowScrollBar::_OnButtonUp()
{
    if (m_nHit == UI_SB_HIT_NONE) return FALSE;
    const BOOL thumbHeld = m_nHit == UI_SB_HIT_THUMB;
    const int lastTrack = m_nTrackPos;
    m_nHit = UI_SB_HIT_NONE;
    if (::GetCapture() == m_hWndOwner) ::ReleaseCapture();
    SCROLLINFO info;
    if (_GetInfo(info)) m_nTrackPos = info.nPos;
    _Paint();
    if (thumbHeld) _Notify(SB_THUMBPOSITION, lastTrack);
    _Notify(SB_ENDSCROLL, 0);
    return TRUE;
}

LRESULT CUWindowScrollBar::RelayMessage(UINT msg, WPARAM, LPARAM lParam)
{
    if (!::IsWindow(m_hWndOwner)) return 0;
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (msg) {
    case WM_NCPAINT: _Paint(); return 1;
    case WM_NCLBUTTONDOWN: return _OnButtonDown(point);
    case WM_NCMOUSEMOVE: return _OnMouseMove(point);
    case WM_NCLBUTTONUP: return _OnButtonUp();
    case WM_MOUSEMOVE:  // client coordinates, while the owner has the mouse captured
        if (m_nHit == UI_SB_HIT_NONE) return 0;
        ::ClientToScreen(m_hWndOwner, &point);
        return _OnMouseMove(point) || m_nHit != UI_SB_HIT_NONE;
    case WM_LBUTTONUP: return _OnButtonUp();
    case WM_CAPTURECHANGED:  // another window took the capture: a held part is let go; the owner goes on
        if ((HWND)lParam != m_hWndOwner) _OnButtonUp();
        return 0;
    }
    return 0;
}

}  // namespace Tembra
