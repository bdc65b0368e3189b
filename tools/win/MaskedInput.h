// MaskedInput.h - what the two masked inputs (CInputComboBox, CInputEdit) do alike on an edit window: judge a
// typed character against the text and selection it would change, and take back any change the user makes to
// the text (typed, pasted, cut, cleared, deleted, whatever way the edit is told to do it) that breaks the mask.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "InputMask.h"

// The edit window's text.
std::string MaskedEditText(HWND edit);
// A typed character, judged on the edit's text with its selection replaced (InputCharAccepted).
bool MaskedCharAllowed(HWND edit, const stuInputMask& mask, UINT ch);
// Runs `handle` (the edit's own handling of `message`). When the message is one by which the user changes the
// text - a character or key (Backspace, Delete, Shift+Insert, Ctrl+V, Ctrl+X), WM_PASTE, WM_CUT, WM_CLEAR,
// EM_REPLACESEL or the context menu, with whatever the edit does in answer, WM_SETTEXT included - and the text
// it left is a change that InputChangeAccepted refuses, the text and selection are put back as they were.
// Text the program sets (WM_SETTEXT of its own) is not judged. Returns handle's result.
LRESULT MaskedEditMessage(HWND edit, const stuInputMask& mask, UINT message, const std::function<LRESULT()>& handle);
