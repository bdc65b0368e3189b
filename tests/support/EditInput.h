// EditInput.h - what the tests of edit controls share: modifier keys held down for the thread (as GetKeyState
// sees them on a key message sent to a control) while an object lives, and text pasted into an edit by each of
// the ways the user has: WM_PASTE, Ctrl+V, Shift+Insert and the edit's context menu.
#pragma once
#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <vector>

class CHeldKeys
{
public:
    CHeldKeys(std::initializer_list<int> keys) : CHeldKeys(std::vector<int>(keys)) {}
    explicit CHeldKeys(const std::vector<int>& keys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        memcpy(state, m_saved, sizeof(state));
        for (int key : keys) state[key] |= 0x80;
        ::SetKeyboardState(state);
    }
    ~CHeldKeys() { ::SetKeyboardState(m_saved); }
    CHeldKeys(const CHeldKeys&) = delete;
    CHeldKeys& operator=(const CHeldKeys&) = delete;

private:
    BYTE m_saved[256];
};

// The ways text is pasted into an edit control.
enum PasteRoute { kPasteMessage, kPasteCtrlV, kPasteShiftInsert, kPasteContextMenu };
const char* const kPasteRouteNames[] = {"WM_PASTE", "Ctrl+V", "Shift+Insert", "context menu"};

// Pastes the clipboard's text into the edit by that route.
inline void PasteInto(HWND edit, PasteRoute route)
{
    switch (route) {
    case kPasteMessage: ::SendMessageA(edit, WM_PASTE, 0, 0); break;
    case kPasteCtrlV: ::SendMessageA(edit, WM_CHAR, 0x16, 1); break;
    case kPasteShiftInsert: {
        CHeldKeys shift({VK_SHIFT});
        ::SendMessageA(edit, WM_KEYDOWN, VK_INSERT, 1);
        ::SendMessageA(edit, WM_KEYUP, VK_INSERT, 0xC0000001);
        break;
    }
    case kPasteContextMenu: {
        // The menu's own loop takes the mnemonic of its Paste entry from the queue.
        RECT rc;
        ::GetWindowRect(edit, &rc);
        ::PostMessageA(edit, WM_CHAR, 'p', 1);
        ::SendMessageA(edit, WM_CONTEXTMENU, (WPARAM)edit, MAKELPARAM(rc.left + 4, rc.top + 4));
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        break;
    }
    }
}
