// ModalDriver.cpp - CModalDriver: the drivers waiting for their window, polled from one thread timer each until
// their window is in the state they wait for or their time runs out.
#include "ModalDriver.h"

#include <cstring>
#include <vector>

namespace {

// Live drivers are added by the constructor and dropped by Stop. Tick finds the one whose timer
// fired by its id.
std::vector<CModalDriver*> g_drivers;

struct Search
{
    const std::function<bool(HWND)>* match;
    HWND found;
};

// Returning FALSE stops the enumeration at the first window that matches.
BOOL CALLBACK FindMatch(HWND wnd, LPARAM lp)
{
    Search* s = (Search*)lp;
    if (!(*s->match)(wnd)) return TRUE;
    s->found = wnd;
    return FALSE;
}

BOOL CALLBACK NameVisible(HWND wnd, LPARAM lp)
{
    if (::IsWindowVisible(wnd))
        *(std::string*)lp += "; " + WindowName(wnd) + (::IsWindowEnabled(wnd) ? "" : " disabled");
    return TRUE;
}

// A dialog (message boxes included) that still takes input: the one whose modal loop runs.
BOOL CALLBACK CancelDialog(HWND wnd, LPARAM)
{
    // Sixteen characters hold the dialog class name "#32770". The posted IDCANCEL ends a modal
    // loop that would otherwise keep the test waiting.
    char cls[16] = "";
    ::GetClassNameA(wnd, cls, sizeof(cls));
    if (::IsWindowVisible(wnd) && ::IsWindowEnabled(wnd) && strcmp(cls, "#32770") == 0)
        ::PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

}  // namespace

// A thread timer without a window fires on this thread only while its messages run, for example
// inside the modal loop under test.
CModalDriver::CModalDriver(Match match, std::function<void(HWND)> action, DWORD timeoutMs)
    : m_match(std::move(match)), m_action(std::move(action)), m_timeoutMs(timeoutMs), m_start(::GetTickCount64()),
      m_timer(::SetTimer(nullptr, 0, 10, &Tick))
{
    g_drivers.push_back(this);
}

CModalDriver::~CModalDriver()
{
    Stop();
    // A driver that never acted and whose result nobody checked still reports its failure.
    if (!m_asked && !m_ran) ADD_FAILURE() << Ran().message();
}

void CModalDriver::Stop()
{
    if (m_timer) ::KillTimer(nullptr, m_timer);
    m_timer = 0;
    for (size_t i = 0; i < g_drivers.size(); ++i)
        if (g_drivers[i] == this) g_drivers.erase(g_drivers.begin() + i);
}

testing::AssertionResult CModalDriver::Ran() const
{
    // m_asked is set even in this const member, so the destructor knows the result was taken.
    m_asked = true;
    if (m_ran) return testing::AssertionSuccess();
    if (!m_failure.empty()) return testing::AssertionFailure() << m_failure;
    // The driver neither acted nor gave up, so the modal loop returned before the window appeared
    // and before the time ran out.
    return testing::AssertionFailure() << "the loop ended after " << ::GetTickCount64() - m_start << " ms before "
                                       << m_match.what << " came";
}

CModalDriver::Match CModalDriver::WithChild(int id)
{
    return {"a visible window with a child " + std::to_string(id),
            [id](HWND wnd) { return ::IsWindowVisible(wnd) && ::GetDlgItem(wnd, id) != nullptr; }};
}

CModalDriver::Match CModalDriver::WithTitle(const std::string& title)
{
    return {"a visible window titled \"" + title + "\"", [title](HWND wnd) {
                char text[256] = "";
                ::GetWindowTextA(wnd, text, sizeof(text));
                return ::IsWindowVisible(wnd) && title == text;
            }};
}

void CALLBACK CModalDriver::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    // A copy is walked because Poll can call Stop, which erases from g_drivers, and an action can
    // add or remove drivers.
    for (CModalDriver* driver : std::vector<CModalDriver*>(g_drivers))
        if (driver->m_timer == id) driver->Poll();
}

void CModalDriver::Poll()
{
    // A WM_TIMER already queued before Stop can still arrive, so a finished driver ignores it.
    if (m_ran || !m_failure.empty()) return;
    // Only the top-level windows of this thread are searched.
    Search search = {&m_match.test, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMatch, (LPARAM)&search);
    if (!search.found) {
        if (::GetTickCount64() - m_start >= m_timeoutMs) GiveUp();
        return;
    }
    // The driver is marked done and its timer stopped before the action runs, so a nested modal
    // loop inside the action cannot run it twice.
    m_ran = true;
    Stop();
    m_action(search.found);
}

void CModalDriver::GiveUp()
{
    std::string windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &NameVisible, (LPARAM)&windows);
    m_failure = "waited " + std::to_string(::GetTickCount64() - m_start) + " ms for " + m_match.what + "; saw " +
                InputState() + (windows.empty() ? "; no visible window" : windows);
    // After stopping, any dialog that still takes input is cancelled, so the loop under test
    // returns with the failure recorded.
    Stop();
    ::EnumThreadWindows(::GetCurrentThreadId(), &CancelDialog, 0);
}

void ClickWithCapture(HWND wnd, POINT point)
{
    ::SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    // If button-down set a capture, button-up goes to the capturing window, with the point mapped
    // into its client coordinates.
    HWND target = ::GetCapture() ? ::GetCapture() : wnd;
    POINT at = point;
    ::MapWindowPoints(wnd, target, &at, 1);
    ::SendMessage(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

POINT ItemCentre(HWND dialog, int id)
{
    RECT rc = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
    // The centre is computed in screen coordinates from the window rectangle, then converted to
    // the dialog's client coordinates.
    POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(dialog, &centre);
    return centre;
}
