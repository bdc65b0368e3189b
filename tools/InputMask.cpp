// InputMask.cpp - the masked inputs' character classes, text rules and number text.
#include "InputMask.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool IsDigit(unsigned ch)
{
    return ch >= '0' && ch <= '9';
}

// The printable characters a mode lets through (control characters aside).
bool InClass(int mode, unsigned ch)
{
    // Text, none and any unknown mode accept every character; the other three accept only digits
    // and their own punctuation.
    switch (mode) {
    case kInputDecimal: return IsDigit(ch) || ch == '-' || ch == '.';
    case kInputDateTime: return IsDigit(ch) || ch == '-' || ch == ':' || ch == ' ';
    case kInputFraction: return IsDigit(ch) || ch == '-' || ch == '.' || ch == '/';
    default: return true;
    }
}

// The text with [selStart, selEnd) replaced; the selection is held within the text.
std::string Replaced(const std::string& text, int selStart, int selEnd, const std::string& insert)
{
    // Negative bounds become 0, and the end is raised to the start and held to the length: "12"
    // with (5, 1) gives start 2 and end 2, an insertion at the end.
    const size_t length = text.size();
    size_t start = (size_t)std::max(selStart, 0), end = (size_t)std::max(selEnd, 0);
    start = std::min(start, length);
    end = std::min(std::max(end, start), length);
    return text.substr(0, start) + insert + text.substr(end);
}

// Length and sign rules shared by the decimal and the fraction modes.
bool SignAndLengthAccepted(const stuInputMask& mask, const std::string& text)
{
    // Compared as long long, so a negative maxLength refuses every text instead of turning into a
    // huge size_t.
    if ((long long)text.size() > (long long)mask.maxLength) return false;
    const size_t minus = text.find('-');
    if (minus == std::string::npos) return true;
    // A minus is allowed once and only as the first character. "-" alone passes when negatives are
    // on.
    if (minus != 0 || text.find('-', 1) != std::string::npos) return false;
    return mask.negatives;
}

// At most one separator, with at most `decimals` characters after it.
bool DecimalsAccepted(const stuInputMask& mask, const std::string& text, char separator)
{
    // Callers come here only when the separator is present, so zero or negative decimals refuse
    // it. With decimals 2, "3.141" has the point at 1, and 5 - 1 - 1 = 3 > 2 is refused.
    if (mask.decimals <= 0) return false;
    const size_t at = text.find(separator);
    if (text.find(separator, at + 1) != std::string::npos) return false;
    return (long long)(text.size() - at - 1) <= (long long)mask.decimals;
}

}  // namespace

stuInputMask InputMaskOf(int mode, int maxLength, int decimals, bool negatives)
{
    stuInputMask mask;
    mask.mode = mode;
    mask.maxLength = maxLength;
    mask.decimals = decimals;
    mask.negatives = negatives;
    return mask;
}

bool IsInputControlChar(unsigned ch)
{
    return ch == 8 || ch == 3 || ch == 22 || ch == 24 || ch == 26;
}

bool InputTextAccepted(const stuInputMask& mask, const std::string& text)
{
    switch (mask.mode) {
    case kInputText: return (long long)text.size() <= (long long)mask.maxLength;
    // Only the length is checked here; the shape of the date is left to the character class.
    case kInputDateTime: return text.size() <= 19;
    case kInputDecimal:
        if (!SignAndLengthAccepted(mask, text)) return false;
        return text.find('.') == std::string::npos || DecimalsAccepted(mask, text, '.');
    case kInputFraction: {
        if (!SignAndLengthAccepted(mask, text)) return false;
        const bool point = text.find('.') != std::string::npos, slash = text.find('/') != std::string::npos;
        // A fraction takes a point or a slash, never both. Decimals also bound what follows the
        // slash: with 2, "3/16" passes and "1/100" fails.
        if (!point && !slash) return true;
        if (point && slash) return false;
        return DecimalsAccepted(mask, text, point ? '.' : '/');
    }
    default: return true;
    }
}

bool InputCharAccepted(const stuInputMask& mask, const std::string& text, int selStart, int selEnd, unsigned ch)
{
    // Control characters pass unjudged here; what they change is judged afterwards by
    // InputChangeAccepted.
    if (IsInputControlChar(ch)) return true;
    if (!InClass(mask.mode, ch)) return false;
    return InputTextAccepted(mask, Replaced(text, selStart, selEnd, std::string(1, (char)ch)));
}

bool InputPasteAccepted(const stuInputMask& mask, const std::string& text, int selStart, int selEnd,
                        const std::string& pasted)
{
    // Read as unsigned char so bytes above 127 reach InClass as 128..255, not as sign-extended
    // values.
    for (unsigned char ch : pasted)
        if (!InClass(mask.mode, ch)) return false;
    return InputTextAccepted(mask, Replaced(text, selStart, selEnd, pasted));
}

bool InputChangeAccepted(const stuInputMask& mask, const std::string& before, const std::string& after)
{
    if (before == after) return true;
    // The shared head and tail are found, with the tail kept within what the head leaves. "12.5"
    // to "12.75" gives head 3 and tail 1, so "7" is judged as a paste at [3, 3).
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    const std::string inserted = after.substr(head, after.size() - head - tail);
    // A pure deletion passes if the result fits, or if the text before already broke the rules.
    if (inserted.empty()) return InputTextAccepted(mask, after) || !InputTextAccepted(mask, before);
    return InputPasteAccepted(mask, before, (int)head, (int)(before.size() - tail), inserted);
}

std::string InputValueText(double value, int decimals)
{
    char format[16] = "%f";
    // Decimals above 60 are capped at 60.
    if (decimals >= 0) std::snprintf(format, sizeof(format), "%%.%df", std::min(decimals, 60));
    char text[400];
    std::snprintf(text, sizeof(text), format, value);
    std::string out = text;
    // Zeros are trimmed only after a point, so "100" keeps its zeros while "72.00" becomes "72".
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    return out;
}
