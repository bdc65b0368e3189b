// ModalDriver.cpp - CModalDriver: the drivers waiting for their window, polled from one thread timer each.
#include "ModalDriver.h"

#include <vector>

namespace {

std::vector<CModalDriver*> g_drivers;

}  // namespace

CModalDriver::CModalDriver(std::function<bool(HWND)> match, std::function<void(HWND)> action)
    : m_match(std::move(match)), m_action(std::move(action)), m_timer(::SetTimer(nullptr, 0, 10, &Tick))
{
    g_drivers.push_back(this);
}

CModalDriver::~CModalDriver()
{
    if (m_timer) ::KillTimer(nullptr, m_timer);
    for (size_t i = 0; i < g_drivers.size(); ++i)
        if (g_drivers[i] == this) g_drivers.erase(g_drivers.begin() + i);
}

std::function<bool(HWND)> CModalDriver::WithChild(int id)
{
    return [id](HWND wnd) { return ::IsWindowVisible(wnd) && ::GetDlgItem(wnd, id) != nullptr; };
}

void CALLBACK CModalDriver::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    for (CModalDriver* driver : std::vector<CModalDriver*>(g_drivers))
        if (driver->m_timer == id) driver->Poll();
}

namespace {

struct Search
{
    const std::function<bool(HWND)>* match;
    HWND found;
};

BOOL CALLBACK FindMatch(HWND wnd, LPARAM lp)
{
    Search* s = (Search*)lp;
    if (!(*s->match)(wnd)) return TRUE;
    s->found = wnd;
    return FALSE;
}

}  // namespace

void CModalDriver::Poll()
{
    if (m_ran) return;
    Search search = {&m_match, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMatch, (LPARAM)&search);
    if (!search.found) return;
    m_ran = true;
    ::KillTimer(nullptr, m_timer);
    m_timer = 0;
    m_action(search.found);
}

void ClickWithCapture(HWND wnd, POINT point)
{
    ::SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    HWND target = ::GetCapture() ? ::GetCapture() : wnd;
    POINT at = point;
    ::MapWindowPoints(wnd, target, &at, 1);
    ::SendMessage(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

POINT ItemCentre(HWND dialog, int id)
{
    RECT rc = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
    POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(dialog, &centre);
    return centre;
}
