// FitDialogToDpi.cpp - FitDialogToDpi: scales a dialog's children (and a top-level dialog's client area)
// from the screen's logical resolution back to 96 dpi and gives them one fixed-size Arial.
#include "FitDialogToDpi.h"

#include "TbGdi.h"

namespace {

// 9 points at 96 dpi on every screen; made on first need, released at program end.
CFont s_fontFit;

// num / den along one axis.
struct Ratio
{
    int num, den;
};

int Scale(LONG v, Ratio r)
{
    return (int)((long long)v * r.num / r.den);  // truncates toward zero
}

CRect ScaleRect(const CRect& r, Ratio x, Ratio y)
{
    return CRect(Scale(r.left, x), Scale(r.top, y), Scale(r.right, x), Scale(r.bottom, y));
}

// The dialog manager's base units of `font`: half the width of the letters A-Z and a-z per letter pair,
// rounded, and the character height.
CSize DialogBaseUnits(HFONT font)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    CTbMemoryDC dc(nullptr);
    CTbSelectObject selected(dc, font);
    TEXTMETRICA tm = {};
    SIZE letters = {};
    if (!selected.IsSelected() || !::GetTextMetricsA(dc, &tm) || !::GetTextExtentPoint32A(dc, kLetters, 52, &letters))
        return CSize(0, 0);
    return CSize((letters.cx / 26 + 1) / 2, tm.tmHeight);
}

// The height at 96 dpi of a dialog font that is `height` pixels high at `dpi`. The dialog manager makes the
// font -MulDiv(points, dpi, 72) pixels high from the template's whole point size; at 72 dpi and above a point
// is at least a pixel, so that rounding is undone exactly and the 96-dpi height comes from the point size as
// it does on a 96-dpi screen (8 points: -13 pixels at 120 dpi, -11 at 96; scaling the rounded -13 would give
// -10). A character height (positive) scales as it is.
LONG HeightAt96(LONG height, int dpi)
{
    if (height >= 0 || dpi < 72) return MulDiv(height, 96, dpi);
    const int points = MulDiv(-height, 72, dpi);
    return -MulDiv(points, 96, 72);
}

// How far the dialog's layout scales back along each axis to be the one its template gives at 96 dpi: the base
// units of its template font at 96 dpi over those it has now. Font metrics round, so dialog units do not follow
// the resolution exactly, and 96 / dpi alone leaves a dialog some per cent too large, enough to push controls
// out of a page that its host sizes in pixels. A window without a dialog font scales by 96 / dpi.
void FitRatios(CWnd* dialog, int dpi, Ratio& x, Ratio& y)
{
    x = y = Ratio{96, dpi};
    const HFONT font = (HFONT)dialog->SendMessage(WM_GETFONT);
    LOGFONTA lf = {};
    CRect units(0, 0, 4, 8);  // one base unit each way
    if (!font || !::GetObjectA(font, sizeof lf, &lf) || !::MapDialogRect(dialog->m_hWnd, &units)) return;
    lf.lfHeight = HeightAt96(lf.lfHeight, dpi);
    lf.lfWidth = MulDiv(lf.lfWidth, 96, dpi);
    CTbGdiObj<HFONT> at96(::CreateFontIndirectA(&lf));
    const CSize base96 = DialogBaseUnits(at96);
    if (base96.cx <= 0 || base96.cy <= 0 || units.right <= 0 || units.bottom <= 0) return;
    x = Ratio{base96.cx, units.right};
    y = Ratio{base96.cy, units.bottom};
}

}  // namespace

void FitDialogToDpi(CWnd* dialog)
{
    HDC ic = ::CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    if (!ic) return;
    const int dpi = ::GetDeviceCaps(ic, LOGPIXELSY);
    ::DeleteDC(ic);
    FitDialogToDpiAt(dialog, dpi);
}

void FitDialogToDpiAt(CWnd* dialog, int dpi)
{
    if (!dialog || !dialog->GetSafeHwnd() || dpi == 96 || dpi <= 0) return;
    if (!s_fontFit.GetSafeHandle())
        s_fontFit.CreateFont(-MulDiv(9, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS,
                             "Arial");
    Ratio x, y;
    FitRatios(dialog, dpi, x, y);
    const WPARAM font = (WPARAM)s_fontFit.GetSafeHandle();
    for (HWND child = ::GetWindow(dialog->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, dialog->m_hWnd, (POINT*)&r, 2);
        const CRect s = ScaleRect(r, x, y);
        ::MoveWindow(child, s.left, s.top, s.Width(), s.Height(), TRUE);
        ::SendMessage(child, WM_SETFONT, font, TRUE);
    }
    if (dialog->GetStyle() & WS_CHILD) return;  // pages are placed by their host
    CRect client;
    dialog->GetClientRect(&client);
    CRect frame = ScaleRect(client, x, y);
    dialog->CalcWindowRect(&frame);
    CRect window;
    dialog->GetWindowRect(&window);
    dialog->MoveWindow(window.left, window.top, frame.Width(), frame.Height(), TRUE);
    dialog->SendMessage(WM_SETFONT, font, TRUE);
}
