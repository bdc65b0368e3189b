// UScrollBar.cpp - CUScrollBar: range, page and position, the parts' geometry, painting through a back
// buffer, and the mouse: arrows and track with the repeat timer, the thumb dragged.
#include "UScrollBar.h"

#include "TbGdi.h"
#include "UIEngine.h"
#include "UIMouseButton.h"
#include "UISkin.h"
#include "UIWndClass.h"
#include "UScrollFace.h"
#include "UStatic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Tembra {

CTbImage CUScrollBar::sm_sfImgH;
CTbImage CUScrollBar::sm_sfImgV;

BEGIN_MESSAGE_MAP(CUScrollBar, CUSkinInit<CWnd>)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_ENABLE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

const int kThickness = 15;  // of the client area across the bar, and the arrows' length for hit testing
const int kThumbSpan = 50;  // the two arrows and the thumb's least length: L - 50 pixels carry the range
const int kMinThumb = 20;
const UINT_PTR kRepeatTimer = 101;
const UINT kFirstRepeatMs = 500, kRepeatMs = 30;

}  // namespace

CUScrollBar::CUScrollBar()
    : m_nPos(0), m_nMin(0), m_nMax(100), m_nPage(0), m_nTrackPos(0), m_nHit(UI_SB_HIT_NONE), m_ptDown(-1, -1),
      m_nDragStartPos(0), m_nTimer(0), m_bShowPosNumber(FALSE)
{
    m_imgBack.SetDIB(TRUE);
}

CUScrollBar::~CUScrollBar() {}

BOOL CUScrollBar::RegisterWindowClass()
{
    return RegisterControlClass(GetWndClassName());
}

BOOL CUScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(GetWndClassName(), "", style | WS_CHILD, rect, parent, id);
}

void CUScrollBar::SetScrollRange(int min, int max, BOOL redraw)
{
    m_nMin = min;
    m_nMax = max;
    m_nPos = ClampScrollPos(m_nPos, m_nMin, m_nMax, m_nPage);
    m_nTrackPos = m_nPos;
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
}

void CUScrollBar::GetScrollRange(int* min, int* max) const
{
    if (min) *min = m_nMin;
    if (max) *max = m_nMax;
}

int CUScrollBar::SetScrollPos(int pos, BOOL redraw)
{
    const int old = m_nPos;
    m_nPos = ClampScrollPos(pos, m_nMin, m_nMax, m_nPage);
    m_nTrackPos = m_nPos;
    if (redraw && GetSafeHwnd()) _Redraw();
    return old;
}

int CUScrollBar::SetPage(int page, BOOL redraw)
{
    const int old = m_nPage;
    const long long range = _Range();
    m_nPage = page < 0 || range < 0 ? 0 : (int)std::min<long long>(page, range);
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
    return old;
}

BOOL CUScrollBar::SetScrollInfo(SCROLLINFO* info, BOOL redraw)
{
    if (!info || info->cbSize != sizeof(SCROLLINFO)) return FALSE;
    if (info->fMask & SIF_RANGE) SetScrollRange(info->nMin, info->nMax, FALSE);
    if (info->fMask & SIF_POS) SetScrollPos(info->nPos, FALSE);
    if (info->fMask & SIF_PAGE) SetPage((int)info->nPage, FALSE);
    if ((info->fMask & SIF_DISABLENOSCROLL) && m_nMin == m_nMax && GetSafeHwnd()) EnableWindow(FALSE);
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
    return TRUE;
}

BOOL CUScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask)
{
    if (!info || info->cbSize != sizeof(SCROLLINFO)) return FALSE;
    info->fMask = mask;
    if (mask & SIF_RANGE) {
        info->nMin = m_nMin;
        info->nMax = m_nMax;
    }
    if (mask & SIF_POS) info->nPos = m_nPos;
    if (mask & SIF_PAGE) info->nPage = (UINT)m_nPage;
    if (mask & SIF_TRACKPOS) info->nTrackPos = m_nTrackPos;
    return TRUE;
}

BOOL CUScrollBar::_IsVert() const
{
    return GetSafeHwnd() && (GetStyle() & SBS_VERT);
}

BOOL CUScrollBar::_CanScroll() const
{
    const long long range = _Range();
    return range >= 0 && m_nPage < range;
}

int CUScrollBar::_Length() const
{
    if (!GetSafeHwnd()) return 0;
    CRect rc;
    GetClientRect(&rc);
    return _IsVert() ? rc.Height() : rc.Width();
}

// Along the bar: arrows of 15 at both ends, the track between them, and the thumb placed on the L - 50
// pixels left beside the arrows and its least length (a shorter bar keeps its thumb at the start).
void CUScrollBar::GetItemRect(RECT* firstArrow, RECT* secondArrow, RECT* thumb, RECT* track) const
{
    const int length = _Length();
    const BOOL vert = _IsVert();
    auto along = [vert](int from, int to) {
        return vert ? RECT{0, from, kThickness, to} : RECT{from, 0, to, kThickness};
    };
    if (firstArrow) *firstArrow = along(0, kThickness);
    if (secondArrow) *secondArrow = along(length - kThickness, length);
    if (track) *track = along(kThickness, length - kThickness);
    if (thumb) {
        const long long range = _Range(), usable = std::max(0, length - kThumbSpan);
        const int start = kThickness + (int)ScrollMulDiv((long long)m_nTrackPos - m_nMin, usable, range);
        const int end = start + (int)ScrollMulDiv(m_nPage, usable, range) + kMinThumb;
        *thumb = along(start, end);
    }
}

void CUScrollBar::ShowScrollBar(BOOL show)
{
    ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CUScrollBar::ShowPosNumber(BOOL show)
{
    m_bShowPosNumber = show;
    if (GetSafeHwnd()) Invalidate(FALSE);
}

void CUScrollBar::PreSubclassWindow()
{
    if (m_bInitSkin) {
        ModifyStyle(0, WS_CHILD);
        CUStatic::_ModifyWndBorder(*this);
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        const int ncx = window.Width() - client.Width(), ncy = window.Height() - client.Height();
        const BOOL vert = _IsVert();
        SetWindowPos(nullptr, 0, 0, vert ? ncx + kThickness : window.Width(), vert ? window.Height() : ncy + kThickness,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CTbImage& skin = vert ? sm_sfImgV : sm_sfImgH;
        if (skin.IsEmpty()) LoadSkinImage(skin, vert ? "scrollbar_v.png" : "scrollbar_h.png");
    }
    CWnd::PreSubclassWindow();
}

void CUScrollBar::_Redraw()
{
    Invalidate(FALSE);
    UpdateWindow();
}

void CUScrollBar::_DrawBar()
{
    stuScrollFace face = {
        _IsVert() ? &sm_sfImgV : &sm_sfImgH, _IsVert(), IsWindowEnabled(), _CanScroll(), m_nHit, 0, 0};
    DrawScrollTrack(m_imgBack, face);
}

void CUScrollBar::_DrawPos()
{
    CRect thumb;
    GetItemRect(nullptr, nullptr, &thumb, nullptr);
    const BOOL vert = _IsVert();
    stuScrollFace face = {
        vert ? &sm_sfImgV : &sm_sfImgH,   vert, IsWindowEnabled(), _CanScroll(), m_nHit, vert ? thumb.top : thumb.left,
        vert ? thumb.bottom : thumb.right};
    DrawScrollThumb(m_imgBack, face);
}

// The position centred on the thumb, with a light copy one pixel lower; the vertical bar's text runs down.
void CUScrollBar::_DrawPosNumber(CDC& dc)
{
    if (!m_bShowPosNumber || !IsWindowEnabled() || !_CanScroll()) return;
    CRect thumb;
    GetItemRect(nullptr, nullptr, &thumb, nullptr);
    char text[16];
    snprintf(text, sizeof(text), "%d", m_nPos);
    const int n = (int)strlen(text);
    const BOOL vert = _IsVert();
    CUIEngine* engine = GetUIEngine();
    CTbSelectObject font(dc, (vert ? engine->m_fontVert11 : engine->m_fontNormal11).GetSafeHandle());
    dc.SetBkMode(TRANSPARENT);
    const COLORREF colours[2] = {0xE3E3E3, 0x000000};
    for (int pass = 0; pass < 2; ++pass) {
        dc.SetTextColor(colours[pass]);
        const int lower = pass == 0 ? 1 : 0;
        if (!vert) {
            CRect rc = thumb;
            rc.OffsetRect(0, lower);
            dc.DrawText(text, n, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            continue;
        }
        // Turned a quarter clockwise, the text's top faces right: it starts at the right edge of its box.
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc, text, n, &size);
        const int x = thumb.CenterPoint().x + size.cy / 2, y = thumb.CenterPoint().y - size.cx / 2 + lower;
        ::ExtTextOutA(dc, x, y, ETO_CLIPPED, &thumb, text, (UINT)n, nullptr);
    }
}

void CUScrollBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    if (m_imgBack.GetWidth() != client.Width() || m_imgBack.GetHeight() != client.Height())
        m_imgBack.CreateFilled(client.Width(), client.Height(), 72.0, 0xFFFFFFFF, TRUE);
    else m_imgBack.Fill(0xFFFFFFFF);
    _DrawBar();
    _DrawPos();
    CTbMemoryDC mem(dc);
    if (mem.Select(m_imgBack.GetBitmap())) ::BitBlt(dc, 0, 0, client.Width(), client.Height(), mem, 0, 0, SRCCOPY);
    _DrawPosNumber(dc);
}

BOOL CUScrollBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CUScrollBar::OnNcPaint()
{
    CUStatic::_DrawWndBorder(*this);
}

void CUScrollBar::OnEnable(BOOL)
{
    Invalidate(FALSE);
}

void CUScrollBar::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int ncx = window.Width() - client.Width(), ncy = window.Height() - client.Height();
    if (_IsVert()) {
        lpMMI->ptMinTrackSize.x = lpMMI->ptMaxTrackSize.x = ncx + kThickness;
        lpMMI->ptMinTrackSize.y = ncy + 60;
    } else {
        lpMMI->ptMinTrackSize.y = lpMMI->ptMaxTrackSize.y = ncy + kThickness;
        lpMMI->ptMinTrackSize.x = ncx + 60;
    }
}

void CUScrollBar::_Notify(UINT code, int pos)
{
    const UINT msg = _IsVert() ? WM_VSCROLL : WM_HSCROLL;
    ::SendMessageA(::GetParent(m_hWnd), msg, MAKEWPARAM(code, (WORD)pos), (LPARAM)m_hWnd);
}

void CUScrollBar::OnLButtonDown(UINT, CPoint point)
{
    if (!_CanScroll()) {
        m_nHit = UI_SB_HIT_NONE;
        return;
    }
    if (::GetCapture() != m_hWnd) SetCapture();
    m_nDragStartPos = m_nPos;
    m_ptDown = point;

    CRect thumbRect;
    GetItemRect(nullptr, nullptr, &thumbRect, nullptr);
    const BOOL vert = _IsVert();
    const int along = _Along(point), length = _Length();
    const int thumbStart = vert ? thumbRect.top : thumbRect.left, thumbEnd = vert ? thumbRect.bottom : thumbRect.right;
    // The thumb is taken only by a fresh press: a repeated press that paging brought under the thumb stops.
    int code = -1;
    m_nHit = HitScrollPart(along, length, kThickness, thumbStart, thumbEnd, !m_nTimer, code);
    if (m_nHit == UI_SB_HIT_THUMB) {
        _Redraw();
        _Notify(SB_THUMBTRACK, m_nPos);
        return;
    }
    _Redraw();
    if (code >= 0) _Notify(code, 0);
    // The parent's handler may have ended the press (its release or the capture went elsewhere meanwhile):
    // then nothing repeats.
    if (m_nHit == UI_SB_HIT_NONE || ::GetCapture() != m_hWnd) return;
    const BOOL repeating = m_nTimer != 0;
    m_nTimer = SetTimer(kRepeatTimer, repeating ? kRepeatMs : kFirstRepeatMs, nullptr);
}

// Each tick presses again at the same point, as long as the press goes on; a press whose release went
// elsewhere ends here instead.
void CUScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRepeatTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (!m_nTimer) return;
    if (!UIIsPressHeld(m_hWnd)) {
        _EndPress();
        return;
    }
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m_ptDown.x, m_ptDown.y));
}

// Another window took the capture (or it was released) while a part was held: the press ends there.
void CUScrollBar::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd != this && (m_nHit != UI_SB_HIT_NONE || m_nTimer)) _EndPress();
    CWnd::OnCaptureChanged(pWnd);
}

void CUScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (m_nHit != UI_SB_HIT_THUMB) return;
    const long long moved = _Along(point) - _Along(m_ptDown);
    const int track = ClampScrollPos(m_nDragStartPos + ScrollMulDiv(moved, _Range(), _Length() - kThumbSpan), m_nMin,
                                     m_nMax, m_nPage);
    const BOOL changed = track != m_nTrackPos;
    m_nTrackPos = track;
    _Redraw();
    if (changed) _Notify(SB_THUMBTRACK, track);
}

void CUScrollBar::OnLButtonUp(UINT, CPoint)
{
    _EndPress();
}

// The press ends as a release ends it, however it ends: the parent hears the end of the scrolling. The state
// is cleared before the capture goes, so the capture change this causes finds nothing held.
void CUScrollBar::_EndPress()
{
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    const BOOL thumbHeld = m_nHit == UI_SB_HIT_THUMB;
    const int lastTrack = m_nTrackPos;
    m_nHit = UI_SB_HIT_NONE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_nTrackPos = m_nPos;
    _Redraw();
    if (thumbHeld) _Notify(SB_THUMBPOSITION, lastTrack);
    _Notify(SB_ENDSCROLL, 0);
}

}  // namespace Tembra
