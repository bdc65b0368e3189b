// UProgress.cpp - CUProgress: range and position, the stripe timer, and painting from the skin's three
// cells (frame with end caps, empty track, filled track).
#include "UProgress.h"

#include "TbGdi.h"
#include "UIEngine.h"
#include "UISkin.h"

#include <algorithm>
#include <climits>

namespace Tembra {

// Shared by every bar. The first skinned bar to be subclassed loads both, and _Draw picks one by
// the client height.
CTbImage CUProgress::sm_imgPrgL;
CTbImage CUProgress::sm_imgPrgS;

BEGIN_MESSAGE_MAP(CUProgress, CUSkinInit<CProgressCtrl>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// OnTimer treats only this identifier as the stripe tick, and it passes every timer event on to
// the base class.
const UINT_PTR kStripeTimer = 100;
const UINT kStripeMs = 50;
const COLORREF kFallback = 0xE3E3E3;

// The constants of the large and the small bar.
struct Variant
{
    const CTbImage* skin;
    // cell is the side of one square cell in the skin strip and cap the width of each frame end.
    // inset is the track's side margin, bottomInset its bottom margin, and lastPhase the highest
    // stripe phase (cell - 1), so the phase cycles through one whole cell.
    int cell, cap, inset, bottomInset, lastPhase;
};
const Variant kLarge = {&CUProgress::sm_imgPrgL, 16, 4, 2, 4, 15};
const Variant kSmall = {&CUProgress::sm_imgPrgS, 10, 2, 1, 2, 9};

}  // namespace

CUProgress::CUProgress()
{
    _SetDefaults();
    m_imgBack.SetDIB(TRUE);
}

CUProgress::~CUProgress()
{
    m_imgBack.Free();
}

void CUProgress::_SetDefaults()
{
    m_nLower = 0;
    m_nUpper = 100;
    m_nPos = 0;
    m_nStep = 10;
    m_bIndeterminate = FALSE;
    m_nPhase = 0;
}

int CUProgress::_Clamp(int pos) const
{
    return pos < m_nLower ? m_nLower : pos > m_nUpper ? m_nUpper : pos;
}

int CUProgress::SetPos(int pos)
{
    const int old = m_nPos;
    m_nPos = _Clamp(pos);
    _Redraw();
    return old;
}

int CUProgress::OffsetPos(int delta)
{
    // The sum is taken in 64 bits and held to the int range, so a large delta cannot overflow;
    // SetPos then clamps to the bar's range. E.g. position 100 with delta INT_MAX gives INT_MAX +
    // 100, held to INT_MAX, then clamped to the upper end.
    return SetPos((int)std::clamp((long long)m_nPos + delta, (long long)INT_MIN, (long long)INT_MAX));
}

int CUProgress::StepIt()
{
    return OffsetPos(m_nStep);
}

int CUProgress::SetStep(int step)
{
    const int old = m_nStep;
    m_nStep = step < 0 ? 0 : step;
    return old;
}

void CUProgress::GetRange(int& lower, int& upper) const
{
    lower = m_nLower;
    upper = m_nUpper;
}

void CUProgress::SetRange(short lower, short upper)
{
    SetRange32(lower, upper);
}

void CUProgress::SetRange32(int lower, int upper)
{
    // Keeping lower <= upper lets _Clamp test each end once and always land inside the range.
    m_nLower = upper < lower ? upper : lower;
    m_nUpper = upper;
    m_nPos = _Clamp(m_nPos);
    _Redraw();
}

void CUProgress::SetIndeterminate(BOOL on)
{
    if (!GetSafeHwnd()) return;
    m_bIndeterminate = on;
    // Killing the timer first means that turning the mode off stops the stripes. The phase is
    // kept, not reset.
    KillTimer(kStripeTimer);
    _Redraw();
    if (on) SetTimer(kStripeTimer, kStripeMs, nullptr);
}

// Paints at once on the window's own thread. Another thread (the processing thread that drives the bar)
// only marks the bar for repainting, so the back buffer and the background request to the parent stay on
// the user-interface thread.
void CUProgress::_Redraw()
{
    HWND wnd = GetSafeHwnd();
    if (!wnd) return;
    if (::GetWindowThreadProcessId(wnd, nullptr) != ::GetCurrentThreadId()) {
        ::InvalidateRect(wnd, nullptr, FALSE);
        return;
    }
    CClientDC dc(this);
    _Draw(dc);
}

void CUProgress::_Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    // The parent's client area behind the bar becomes the back buffer's background. If nothing
    // could be copied, the bar is not painted.
    CopyParentWndClient(m_imgBack, *this, kFallback);
    if (m_imgBack.IsEmpty()) return;

    const Variant& v = h > 12 ? kLarge : kSmall;
    const CTbImage* skin = v.skin;
    if (!skin->IsEmpty()) {
        const int sh = skin->GetHeight();
        // The frame's two end caps come from the edges of the first cell, and its single column at
        // x = cap is stretched between them.
        m_imgBack.BlendImage(0, 0, skin, 0, 0, v.cap, sh, 0, FALSE);
        m_imgBack.BlendImage(w - v.cap, 0, skin, v.cell - v.cap, 0, v.cap, sh, 0, FALSE);
        m_imgBack.StretchBlendImage(v.cap, 0, w - 2 * v.cap, h, skin, v.cap, 0, 1, sh, TB_RESAMPLE_NEAREST, 0, FALSE);

        // An empty range (both ends equal) has no filled part.
        const int inner = w - 2 * v.inset;
        const long long span = (long long)m_nUpper - m_nLower;
        // This is computed in 64 bits so that neither the span nor the product overflows. E.g. a
        // large bar 200 wide has inner 196; range 0..100 at position 25 gives 196 * 25 / 100 = 49,
        // so the filled part covers x 2..51 and the empty part 51..198.
        const int filled = span > 0 ? (int)((long long)inner * ((long long)m_nPos - m_nLower) / span) : 0;
        const RECT fullCell = {2 * v.cell, 0, 3 * v.cell, v.cell};
        const RECT emptyCell = {v.cell, 0, 2 * v.cell, v.cell};
        const RECT fullPart = {v.inset, 0, v.inset + filled, h - v.bottomInset};
        const RECT emptyPart = {v.inset + filled, 0, w - v.inset, h - v.bottomInset};
        // The source offset includes m_nPhase, so each timer tick shifts the track pattern's
        // offset by one.
        m_imgBack.DrawImage(&fullPart, skin, &fullCell, v.inset + m_nPhase, 0, 3, 1);
        m_imgBack.DrawImage(&emptyPart, skin, &emptyCell, v.inset + m_nPhase, 0, 3, 1);
    }

    CTbMemoryDC mem(dc);
    if (mem.Select(m_imgBack.GetBitmap())) ::BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
}

void CUProgress::PreSubclassWindow()
{
    if (m_bInitSkin) {
        _SetDefaults();
        ModifyStyle(WS_CAPTION, WS_CHILD);
        ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 0);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rc;
        GetWindowRect(&rc);
        // This forces the height to one of the two skin heights: a bar taller than 12 becomes 20,
        // and any other becomes 12.
        SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height() > 12 ? 20 : 12, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Both skins are loaded together, so testing only the large one is enough.
        if (sm_imgPrgL.IsEmpty()) {
            LoadSkinImage(sm_imgPrgL, "progress_l.png");
            LoadSkinImage(sm_imgPrgS, "progress_s.png");
        }
    }
    CProgressCtrl::PreSubclassWindow();
}

HBRUSH CUProgress::CtlColor(CDC*, UINT)
{
    return (HBRUSH)GetStockObject(NULL_BRUSH);
}

void CUProgress::OnPaint()
{
    CPaintDC dc(this);
    _Draw(dc);
}

BOOL CUProgress::OnEraseBkgnd(CDC*)
{
    // Nothing is erased because _Draw covers the client from the back buffer, which avoids a flash
    // of the plain background first.
    return TRUE;
}

void CUProgress::OnNcPaint() {}

void CUProgress::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kStripeTimer) {
        CRect rc;
        GetWindowRect(&rc);
        const int last = rc.Height() < 13 ? kSmall.lastPhase : kLarge.lastPhase;
        // On the large bar the phase runs 0..15 and then wraps to 0, which is sixteen steps per
        // cycle.
        m_nPhase = m_nPhase + 1 > last ? 0 : m_nPhase + 1;
        _Redraw();
        // Setting the same identifier again restarts the existing timer rather than adding a
        // second one.
        SetTimer(kStripeTimer, kStripeMs, nullptr);
    }
    CProgressCtrl::OnTimer(nIDEvent);
}

void CUProgress::OnDestroy()
{
    KillTimer(kStripeTimer);
    CProgressCtrl::OnDestroy();
    // Resetting here means a window created again on this object starts at range 0..100, position
    // 0, with no stripes.
    _SetDefaults();
    m_imgBack.Free();
}

}  // namespace Tembra
