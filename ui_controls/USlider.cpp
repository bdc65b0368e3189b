// USlider.cpp - CUSlider: skin set-up, the custom drawing of channel, thumb and ticks in both orientations,
// keeping every repaint whole, ALT keys left to the dialog and the system, and the tooltip.
#include "USlider.h"

#include "TbGdi.h"
#include "UIEngine.h"
#include "UISkin.h"
#include "UITooltip.h"
#include "UStatic.h"

#include <algorithm>
#include <cmath>

namespace Tembra {

CTbImage CUSlider::sm_sfArrow;
CTbImage CUSlider::sm_sfChannelH;
CTbImage CUSlider::sm_sfChannelV;

BEGIN_MESSAGE_MAP(CUSlider, CUSkinInit<CSliderCtrl>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

namespace {

const int kThumbW = 13, kThumbH = 14;
const int kChannelW = 12, kChannelH = 5, kChannelTop = 84;
const int kCap = 6;  // the channel's end caps; the middle is stretched from the two pixels between them
const DWORD kTick = 0x7F7F7F;
const BYTE kDisabledOpacity = 70;

// The thumb cell row of "silder.png" for a trackbar style, and how far the thumb's top (or left) edge lies
// before the channel's.
struct ThumbRow
{
    int row, offset;
};

ThumbRow ThumbRowOf(DWORD style)
{
    if (style & TBS_VERT) {
        if (style & TBS_BOTH) return {3, 4};
        if (style & TBS_LEFT) return {4, 6};
        return {5, 2};
    }
    if (style & TBS_BOTH) return {0, 5};
    if (style & TBS_TOP) return {1, 7};
    return {2, 2};
}

// Which sides carry tick marks: the top (or left) side, the bottom (or right) side.
void TickSides(DWORD style, bool& before, bool& after)
{
    const bool both = (style & TBS_BOTH) != 0, first = (style & TBS_TOP) != 0;  // TBS_TOP == TBS_LEFT
    before = both || first;
    after = both || !first;
}

// A key pressed with ALT: the dialog's mnemonics, the system menu and ALT+F4, never the bar's keys.
bool IsAltKey(UINT message, LPARAM lParam)
{
    return (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR) && (lParam & (1 << 29));
}

}  // namespace

CUSlider::CUSlider() : m_bThumbHeld(FALSE)
{
    m_imgBack.SetDIB(TRUE);
}

CUSlider::~CUSlider()
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
    m_imgBack.Free();
}

void CUSlider::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUSlider::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

void CUSlider::_LoadMaskBitmap(CTbImage&, const char*, int, int) {}

void CUSlider::PreSubclassWindow()
{
    if (m_bInitSkin) {
        ModifyStyle(0, WS_CHILD);
        CUStatic::_ModifyWndBorder(*this);
        if (sm_sfArrow.IsEmpty() && LoadSkinImage(sm_sfArrow, "silder.png")) {
            sm_sfChannelH.CreateFilled(kChannelW, kChannelH, 72.0, 0, TRUE);
            sm_sfChannelH.CopyImage(0, 0, &sm_sfArrow, 0, kChannelTop, kChannelW, kChannelH, 0, TRUE);
            sm_sfChannelV = sm_sfChannelH;
            sm_sfChannelV.SetDIB(TRUE);
            sm_sfChannelV.Rotate(-90);
        }
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
    }
    CSliderCtrl::PreSubclassWindow();
}

BOOL CUSlider::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

// The bar is drawn whole at the thumb's stage, but the trackbar repaints only the thumb's old and new
// places when the thumb moves or is pressed, and the skinned thumb is larger than the native one. So after
// anything that may move or press the thumb the whole window is invalidated, once, outside any painting:
// the painting itself never invalidates, so it cannot repaint itself without end.
LRESULT CUSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // ALT keys go past the trackbar's keyboard handling to the system's, which closes the window on ALT+F4 and
    // opens the system menu; the dialog has already seen them for its mnemonics.
    if (IsAltKey(message, lParam)) return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_TIMER:
    case WM_KEYDOWN:
    case WM_CAPTURECHANGED:
    case WM_ENABLE:
    case TBM_SETPOS:
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
    case TBM_SETTIC:
    case TBM_SETTICFREQ:
    case TBM_CLEARTICS:
    case TBM_SETTHUMBLENGTH:
    case TBM_SETSEL:
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
    case TBM_CLEARSEL: break;
    default: return CUSkinInit<CSliderCtrl>::WindowProc(message, wParam, lParam);
    }
    if (!GetSafeHwnd()) return CUSkinInit<CSliderCtrl>::WindowProc(message, wParam, lParam);
    const HWND wnd = m_hWnd;
    RECT before = {}, after = {};
    ::SendMessage(wnd, TBM_GETTHUMBRECT, 0, (LPARAM)&before);
    // Not every trackbar marks its thumb as selected while it is dragged: the press is noted here.
    if (message == WM_LBUTTONDOWN)
        m_bThumbHeld = ::PtInRect(&before, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    const BOOL held = ::GetCapture() == wnd;
    const LRESULT result = CUSkinInit<CSliderCtrl>::WindowProc(message, wParam, lParam);
    if (!::IsWindow(wnd)) return result;
    ::SendMessage(wnd, TBM_GETTHUMBRECT, 0, (LPARAM)&after);
    const BOOL pressChanged = held != (::GetCapture() == wnd);
    if (::GetCapture() != wnd) m_bThumbHeld = FALSE;
    if (!::EqualRect(&before, &after) || pressChanged || message == WM_ENABLE || message == TBM_SETTIC ||
        message == TBM_SETTICFREQ || message == TBM_CLEARTICS || message == TBM_SETRANGE ||
        message == TBM_SETRANGEMIN || message == TBM_SETRANGEMAX)
        ::InvalidateRect(wnd, nullptr, FALSE);
    return result;
}

HBRUSH CUSlider::CtlColor(CDC*, UINT)
{
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CUSlider::OnSize(UINT nType, int cx, int cy)
{
    CSliderCtrl::OnSize(nType, cx, cy);
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

BOOL CUSlider::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CUSlider::OnNcPaint()
{
    CUStatic::_DrawWndBorder(*this);
}

void CUSlider::OnDestroy()
{
    CSliderCtrl::OnDestroy();
}

void CUSlider::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMCUSTOMDRAW* cd = (NMCUSTOMDRAW*)pNMHDR;
    switch (cd->dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT:
        if (cd->dwItemSpec == TBCD_THUMB) _Draw(cd->hdc, (cd->uItemState & CDIS_SELECTED) || m_bThumbHeld);
        *pResult = CDRF_SKIPDEFAULT;
        return;
    default: *pResult = CDRF_DODEFAULT; return;
    }
}

std::vector<int> CUSlider::_TickPositions(int along0, int along1, int thumbLength) const
{
    std::vector<int> positions;
    const DWORD style = GetStyle();
    const int n = (int)GetNumTics();
    if (!(style & TBS_AUTOTICKS)) {
        // Ticks set one by one: where the trackbar places them (it reports no place for the two ends).
        for (int i = 0; i < n; ++i) {
            const int pos = GetTicPos(i);
            if (pos >= 0) positions.push_back(pos);
        }
        return positions;
    }
    // Automatic ticks: the two ends and every tick between, each where its value lies on the channel. A
    // range of one value puts every tick at the start.
    const int lower = GetRangeMin(), upper = GetRangeMax();
    std::vector<int> values;
    if (n >= 1) values.push_back(lower);
    for (int i = 0; i + 2 < n; ++i) values.push_back(GetTic(i));
    if (n >= 2) values.push_back(upper);
    const double travel = (double)along1 - along0 - thumbLength;
    const double span = (double)upper - lower;
    for (int value : values) {
        const double share = span > 0 ? ((double)value - lower) / span : 0.0;
        positions.push_back((int)std::trunc(share * travel + along0 + thumbLength * 0.5));
    }
    return positions;
}

void CUSlider::_Draw(HDC dc, BOOL pressed)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    CopyParentWndClient(m_imgBack, *this, 0);
    if (m_imgBack.IsEmpty()) return;

    const DWORD style = GetStyle();
    const bool vertical = (style & TBS_VERT) != 0;
    const BOOL enabled = IsWindowEnabled();
    const BYTE opacity = enabled ? 100 : kDisabledOpacity;
    CRect thumb, channel;
    GetThumbRect(&thumb);
    GetChannelRect(&channel);
    if (vertical) {
        // The system reports a vertical bar's channel as if the bar lay horizontally (some versions report
        // it upright): it is taken upright either way.
        if (channel.Width() > channel.Height())
            channel = CRect(channel.top, channel.left, channel.bottom, channel.right);
        channel.right += 1;
    } else {
        channel.bottom += 1;
    }

    // The channel: both caps 1:1 along the bar, the middle stretched between them.
    CTbImage& piece = vertical ? sm_sfChannelV : sm_sfChannelH;
    piece.SetOpacity(opacity);
    if (vertical) {
        const int x = channel.left, w = channel.Width();
        m_imgBack.StretchBlendImage(x, channel.top, w, kCap, &piece, 0, 0, kChannelH, kCap, TB_RESAMPLE_NEAREST, 0,
                                    FALSE);
        m_imgBack.StretchBlendImage(x, channel.top + kCap, w, channel.Height() - 2 * kCap, &piece, 0, kCap - 1,
                                    kChannelH, 2, TB_RESAMPLE_NEAREST, 0, FALSE);
        m_imgBack.StretchBlendImage(x, channel.bottom - kCap, w, kCap, &piece, 0, kCap, kChannelH, kCap,
                                    TB_RESAMPLE_NEAREST, 0, FALSE);
    } else {
        const int y = channel.top, h = channel.Height();
        m_imgBack.StretchBlendImage(channel.left, y, kCap, h, &piece, 0, 0, kCap, kChannelH, TB_RESAMPLE_NEAREST, 0,
                                    FALSE);
        m_imgBack.StretchBlendImage(channel.left + kCap, y, channel.Width() - 2 * kCap, h, &piece, kCap - 1, 0, 2,
                                    kChannelH, TB_RESAMPLE_NEAREST, 0, FALSE);
        m_imgBack.StretchBlendImage(channel.right - kCap, y, kCap, h, &piece, kCap, 0, kCap, kChannelH,
                                    TB_RESAMPLE_NEAREST, 0, FALSE);
    }
    piece.SetOpacity(100);

    // The thumb: one skin cell, centred on the native thumb along the bar, placed across it by the row.
    const ThumbRow row = ThumbRowOf(style);
    CRect cell;
    if (vertical) {
        const int top = thumb.top - (kThumbH - thumb.Height()) / 2;
        cell = CRect(channel.left - row.offset, top, channel.left - row.offset + kThumbW, top + kThumbH);
    } else {
        const int left = thumb.left - (kThumbW - thumb.Width()) / 2;
        cell = CRect(left, channel.top - row.offset, left + kThumbW, channel.top - row.offset + kThumbH);
    }
    sm_sfArrow.SetOpacity(opacity);
    m_imgBack.BlendImage(cell.left, cell.top, &sm_sfArrow, pressed ? kThumbW : 0, row.row * kThumbH, kThumbW, kThumbH,
                         0, FALSE);
    sm_sfArrow.SetOpacity(100);

    // Tick marks: short grey lines beside the thumb's place, on the sides the style asks for.
    if (!(style & TBS_NOTICKS)) {
        const DWORD colour = ((DWORD)(enabled ? 255 : 178) << 24) | kTick;
        bool before = false, after = false;
        TickSides(style, before, after);
        GetThumbRect(&thumb);
        const std::vector<int> ticks = vertical ? _TickPositions(channel.top, channel.bottom, thumb.Height())
                                                : _TickPositions(channel.left, channel.right, thumb.Width());
        for (int at : ticks) {
            if (vertical) {
                if (before) m_imgBack.DrawLine(cell.left - 3, at, cell.left - 5, at, colour);
                if (after) m_imgBack.DrawLine(cell.right + 2, at, cell.right + 4, at, colour);
            } else {
                if (before) m_imgBack.DrawLine(at, cell.top - 2, at, cell.top - 4, colour);
                if (after) m_imgBack.DrawLine(at, cell.bottom + 2, at, cell.bottom + 4, colour);
            }
        }
    }
    m_imgBack.Draw(dc, 0, 0, SRCCOPY);
}

}  // namespace Tembra
