// ThreadEndPost.h - CThreadEndPost: a worker thread's report of its end, posted to a window when the guard
// leaves its scope. Made first in a thread procedure, it posts whatever ends the work (a return or an
// exception on its way to the thread's boundary), so that a window that waits for the report never waits for
// good.
#pragma once
#include <windows.h>

class CThreadEndPost
{
public:
    CThreadEndPost(HWND wnd, UINT message, WPARAM wParam) : m_wnd(wnd), m_message(message), m_wParam(wParam) {}
    ~CThreadEndPost() { ::PostMessageA(m_wnd, m_message, m_wParam, 0); }
    CThreadEndPost(const CThreadEndPost&) = delete;
    CThreadEndPost& operator=(const CThreadEndPost&) = delete;

private:
    HWND m_wnd;
    UINT m_message;
    WPARAM m_wParam;
};
