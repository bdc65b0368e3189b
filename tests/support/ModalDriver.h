// ModalDriver.h - drives a modal window from inside its own message loop: a thread timer looks for the
// window among the thread's visible top-level windows and, once it is up, runs the test's action on it.
#pragma once
#include <windows.h>

#include <functional>

class CModalDriver
{
public:
    // `match` recognises the window; `action` runs once with it, from the timer.
    CModalDriver(std::function<bool(HWND)> match, std::function<void(HWND)> action);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

    bool Ran() const { return m_ran; }

    // A visible top-level window of this thread that has a child with this id.
    static std::function<bool(HWND)> WithChild(int id);

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
    void Poll();

    std::function<bool(HWND)> m_match;
    std::function<void(HWND)> m_action;
    UINT_PTR m_timer;
    bool m_ran = false;
};

// Sends a press and a release at `point` (client coordinates of `wnd`) the way the system delivers them when
// a window holds the capture: the press to `wnd`, the release to whichever window holds the capture then.
void ClickWithCapture(HWND wnd, POINT point);
// The centre of a dialog item, in the dialog's client coordinates.
POINT ItemCentre(HWND dialog, int id);
