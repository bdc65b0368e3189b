// WindowAnswer.h - answers a window that a test's action opens modally: as soon as a top-level window with the
// title shows in this process, a message is posted to it (WM_CLOSE, or a WM_COMMAND such as IDOK).
#pragma once
#include <windows.h>

#include <thread>

class CWindowAnswer
{
public:
    CWindowAnswer(const char* title, UINT message, WPARAM wParam = 0);
    ~CWindowAnswer();
    // Whether the window came (waits for the watch to end).
    bool Found();

    CWindowAnswer(const CWindowAnswer&) = delete;
    CWindowAnswer& operator=(const CWindowAnswer&) = delete;

private:
    volatile bool m_found = false;
    std::thread m_thread;
};
