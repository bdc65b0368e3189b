// MaskedInput.h - what the two masked inputs (CInputComboBox, CInputEdit) do alike on an edit window: judge a
// typed character against the text and selection it would change, and take back any change the user makes to
// the text (typed, pasted, cut, cleared, deleted, whatever way the edit is told to do it) that breaks the mask,
// while the text the program sets - a combo box's list entry among it - stands.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "InputMask.h"

// The edit window's text.
std::string MaskedEditText(HWND edit);
// A typed character, judged on the edit's text with its selection replaced (InputCharAccepted).
bool MaskedCharAllowed(HWND edit, const stuInputMask& mask, UINT ch);

// The check of one masked edit window, kept across the messages it handles within one another.
class CMaskedEditCheck
{
public:
    explicit CMaskedEditCheck(const stuInputMask& mask) : m_mask(mask) {}

    // Runs `handle` (the edit's own handling of `message`). When the message is one by which the user changes
    // the text - a character or key (Backspace, Delete, Shift+Insert, Ctrl+V, Ctrl+X), WM_PASTE, WM_CUT,
    // WM_CLEAR, EM_REPLACESEL or the context menu, with whatever the edit does in answer - and the text it left
    // is a change that InputChangeAccepted refuses, the text and selection are put back as they were.
    // Text set with WM_SETTEXT is the program's, also while a user's message is handled: the combo box puts the
    // list entry the user picks with Up, Down, Page Up, Page Down or F4 and Enter into its edit so, in answer to
    // the key. It stands, and only what changed after it is judged. Returns handle's result.
    LRESULT Message(HWND edit, UINT message, const std::function<LRESULT()>& handle);

private:
    const stuInputMask& m_mask;
    unsigned m_programTexts = 0;  // texts set with WM_SETTEXT so far
    std::string m_programText;    // the last of them, with the selection it left
    int m_programStart = 0, m_programEnd = 0;
};
