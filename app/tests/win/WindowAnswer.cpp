// WindowAnswer.cpp - the watch for a window: polled from a thread of its own for up to 15 seconds.
#include "WindowAnswer.h"

#include "WindowShot.h"

CWindowAnswer::CWindowAnswer(const char* title, UINT message, WPARAM wParam)
    : m_thread([this, title, message, wParam] {
          for (int i = 0; i < 300 && !m_found; i++) {
              if (HWND wnd = FindTopWindow(title, GetCurrentProcessId())) {
                  m_found = true;
                  ::PostMessageA(wnd, message, wParam, 0);
              } else Sleep(50);
          }
      })
{
}

CWindowAnswer::~CWindowAnswer()
{
    if (m_thread.joinable()) m_thread.join();
}

bool CWindowAnswer::Found()
{
    if (m_thread.joinable()) m_thread.join();
    return m_found;
}
