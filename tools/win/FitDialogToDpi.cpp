// FitDialogToDpi.cpp - FitDialogToDpi: scales a dialog's children (and a top-level dialog's client area)
// from the screen's logical resolution back to 96 dpi and gives them one fixed-size Arial.
#include "FitDialogToDpi.h"

namespace {

// 9 points at 96 dpi on every screen; made on first need, released at program end.
CFont s_fontFit;

int Scale(LONG v, int dpi)
{
    return (int)((long long)v * 96 / dpi);  // truncates toward zero
}

CRect ScaleRect(const CRect& r, int dpi)
{
    return CRect(Scale(r.left, dpi), Scale(r.top, dpi), Scale(r.right, dpi), Scale(r.bottom, dpi));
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
    const WPARAM font = (WPARAM)s_fontFit.GetSafeHandle();
    for (HWND child = ::GetWindow(dialog->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, dialog->m_hWnd, (POINT*)&r, 2);
        const CRect s = ScaleRect(r, dpi);
        ::MoveWindow(child, s.left, s.top, s.Width(), s.Height(), TRUE);
        ::SendMessage(child, WM_SETFONT, font, TRUE);
    }
    if (dialog->GetStyle() & WS_CHILD) return;  // pages are placed by their host
    CRect client;
    dialog->GetClientRect(&client);
    CRect frame = ScaleRect(client, dpi);
    dialog->CalcWindowRect(&frame);
    CRect window;
    dialog->GetWindowRect(&window);
    dialog->MoveWindow(window.left, window.top, frame.Width(), frame.Height(), TRUE);
    dialog->SendMessage(WM_SETFONT, font, TRUE);
}
