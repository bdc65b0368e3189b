// ModalDriver.h - drives a modal window from inside its own message loop: a thread timer looks for the window
// among the thread's visible top-level windows and, once one is in the state the test waits for, runs the test's
// action on it. The wait is bounded: when it runs out the driver says what it waited for and what it saw, and
// cancels the thread's dialogs so that the test goes on to its failure.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WaitUntil.h"

class CModalDriver
{
public:
    // The state a driver waits for: a test of a top-level window, and its name for a failure.
    struct Match
    {
        std::string what;
        std::function<bool(HWND)> test;
    };

    // `action` runs once, from the timer, with the first window that `match` accepts.
    CModalDriver(Match match, std::function<void(HWND)> action, DWORD timeoutMs = kWaitMs);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

    // Whether the action ran; if not, what the driver waited for and what it saw.
    testing::AssertionResult Ran() const;

    // A visible top-level window of this thread that has a child with this id.
    static Match WithChild(int id);
    // A visible top-level window of this thread with this title.
    static Match WithTitle(const std::string& title);

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
    void Poll();
    void GiveUp();
    void Stop();

    Match m_match;
    std::function<void(HWND)> m_action;
    DWORD m_timeoutMs;
    ULONGLONG m_start;
    UINT_PTR m_timer;
    bool m_ran = false;
    std::string m_failure;         // set when the wait ran out
    mutable bool m_asked = false;  // Ran() was consulted, so the destructor need not report
};

// Sends a press and a release at `point` (client coordinates of `wnd`) the way the system delivers them when
// a window holds the capture: the press to `wnd`, the release to whichever window holds the capture then.
void ClickWithCapture(HWND wnd, POINT point);
// The centre of a dialog item, in the dialog's client coordinates.
POINT ItemCentre(HWND dialog, int id);
