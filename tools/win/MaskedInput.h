// MaskedInput.h - what the two masked inputs (CInputComboBox, CInputEdit) do alike on an edit window: judge a
// typed character against the text and selection it would change, and take back a paste whose text breaks
// the mask.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "InputMask.h"

// The edit window's text.
std::string MaskedEditText(HWND edit);
// A typed character, judged on the edit's text with its selection replaced (InputCharAccepted).
bool MaskedCharAllowed(HWND edit, const stuInputMask& mask, UINT ch);
// Runs `paste` (the edit's own WM_PASTE) and, when the text it inserted would not have been accepted
// (InputPasteAccepted), puts the text and selection back as they were. Returns paste's result.
LRESULT MaskedPaste(HWND edit, const stuInputMask& mask, const std::function<LRESULT()>& paste);
