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

LRESULT MaskedPaste(HWND edit, const stuInputMask& mask, const std::function<LRESULT()>& paste)
{
    const std::string before = MaskedEditText(edit);
    int start = 0, end = 0;
    EditSelection(edit, start, end);
    const LRESULT result = paste();
    const std::string after = MaskedEditText(edit);
    // The edit keeps what stood before and after the selection; what lies between is the inserted text.
    const size_t kept = before.size() - (size_t)(end - start);
    const bool shapeKept =
        start >= 0 && end >= start && (size_t)end <= before.size() && after.size() >= kept &&
        after.compare(0, (size_t)start, before, 0, (size_t)start) == 0 &&
        after.compare(after.size() - (before.size() - end), std::string::npos, before, end, std::string::npos) == 0;
    // Otherwise the whole new text is judged as if pasted into an empty field.
    const bool accepted =
        shapeKept ? InputPasteAccepted(mask, before, start, end, after.substr((size_t)start, after.size() - kept))
                  : InputPasteAccepted(mask, std::string(), 0, 0, after);
    if (accepted) return result;
    ::SetWindowTextA(edit, before.c_str());
    ::SendMessageA(edit, EM_SETSEL, (WPARAM)start, (LPARAM)end);
    return result;
}
