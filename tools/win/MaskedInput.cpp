// MaskedInput.cpp - the masked inputs' checks on a live edit window.
#include "MaskedInput.h"

#include <vector>

namespace {

void EditSelection(HWND edit, int& start, int& end)
{
    DWORD s = 0, e = 0;
    ::SendMessageA(edit, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    start = (int)s;
    end = (int)e;
}

// The messages by which the user changes an edit's text, directly or through the edit's own handling of them:
// the edit pastes on Shift+Insert and deletes on the Delete key without a message of its own, and its context
// menu pastes, cuts and clears by messages sent while WM_CONTEXTMENU is handled.
bool ChangesText(UINT message)
{
    switch (message) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case EM_REPLACESEL:
    case WM_CONTEXTMENU: return true;
    default: return false;
    }
}

}  // namespace

std::string MaskedEditText(HWND edit)
{
    const int length = ::GetWindowTextLengthA(edit);
    if (length <= 0) return std::string();
    std::vector<char> text((size_t)length + 1, '\0');
    const int got = ::GetWindowTextA(edit, text.data(), length + 1);
    return std::string(text.data(), (size_t)(got > 0 ? got : 0));
}

bool MaskedCharAllowed(HWND edit, const stuInputMask& mask, UINT ch)
{
    int start = 0, end = 0;
    EditSelection(edit, start, end);
    return InputCharAccepted(mask, MaskedEditText(edit), start, end, ch);
}

LRESULT CMaskedEditCheck::Message(HWND edit, UINT message, const std::function<LRESULT()>& handle)
{
    if (message == WM_SETTEXT) {
        const LRESULT result = handle();
        ++m_programTexts;
        m_programText = MaskedEditText(edit);
        EditSelection(edit, m_programStart, m_programEnd);
        return result;
    }
    if (!ChangesText(message)) return handle();
    std::string before = MaskedEditText(edit);
    int start = 0, end = 0;
    EditSelection(edit, start, end);
    const unsigned programTexts = m_programTexts;
    const LRESULT result = handle();
    if (!::IsWindow(edit)) return result;
    if (m_programTexts != programTexts) {
        before = m_programText;
        start = m_programStart;
        end = m_programEnd;
    }
    if (InputChangeAccepted(m_mask, before, MaskedEditText(edit))) return result;
    ::SetWindowTextA(edit, before.c_str());
    ::SendMessageA(edit, EM_SETSEL, (WPARAM)start, (LPARAM)end);
    return result;
}
