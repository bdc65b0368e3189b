// InputMask.h - the rules of the EXIF editor's masked inputs (CInputComboBox, CInputEdit): which characters an
// input mode lets through, whether the text that a keystroke or a paste would leave is acceptable, and how a
// number is shown. Platform-free; the controls apply it to their window text and selection.
#pragma once
#include <string>

// The input modes. Any other value behaves like kInputNone.
enum InputMode {
    kInputNone = 0,      // everything
    kInputText = 1,      // any text of at most the maximum length
    kInputDecimal = 2,   // a signed decimal number
    kInputDateTime = 3,  // digits, "-", ":" and blanks, at most 19 characters (2004:05:12 10:20:30)
    kInputFraction = 4,  // a signed decimal number or a fraction a/b
};

struct stuInputMask
{
    int mode = kInputNone;
    int maxLength = 65535;  // bytes; modes 1, 2 and 4
    int decimals = 0;       // characters after the point (2, 4) or the slash (4)
    bool negatives = true;  // a leading "-" (2, 4)
};

// A mask of the four settings the inputs' SetInputMode takes.
stuInputMask InputMaskOf(int mode, int maxLength, int decimals, bool negatives);

// The control characters the inputs always let through: backspace, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z. Their
// effect is the edit's own, judged afterwards on what it changed (InputChangeAccepted).
bool IsInputControlChar(unsigned ch);
// A typed character at the selection [selStart, selEnd) of `text`: accepted when its class is one the mode
// lets through and the text it would leave follows the mode's rules.
bool InputCharAccepted(const stuInputMask& mask, const std::string& text, int selStart, int selEnd, unsigned ch);
// A paste of `pasted` over the selection: every pasted character of a class the mode lets through, and the
// text it would leave following the mode's rules.
bool InputPasteAccepted(const stuInputMask& mask, const std::string& text, int selStart, int selEnd,
                        const std::string& pasted);
// Whether a whole text follows the mode's rules (length, sign, point or fraction, decimals).
bool InputTextAccepted(const stuInputMask& mask, const std::string& text);
// A change the user made to the text by any means (a paste, a cut, a deletion, a replaced selection): `before`
// became `after`. What lies between the beginning and the end the two texts share was put in place of what
// stood there before, and is judged as a paste of it (InputPasteAccepted). A change that only takes text away
// is refused only when it breaks a text that followed the rules, so that a text the program set may still be
// shortened.
bool InputChangeAccepted(const stuInputMask& mask, const std::string& before, const std::string& after);

// A number as the inputs show it: `decimals` fixed decimals (negative: "%f"), then trailing zeros and a
// trailing point removed from a text with a point (72.00 -> 72, 2.50 -> 2.5).
std::string InputValueText(double value, int decimals);
