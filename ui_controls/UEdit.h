// UEdit.h - CUEdit: the library's edit box. It paints its own background (the parent's, or its own colour),
// a flat or 3-pixel sunken border and an optional icon at the left end, shows a tooltip, and can filter what
// the user types, deletes, cuts and pastes so that the text stays a date, a decimal number, a fraction, a
// percentage or a hexadecimal number; it reads and writes its text as numbers.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUEdit : public CUSkinInit<CEdit>
{
public:
    // Input types: what the user may enter.
    enum {
        kInputAny = 0,        // no filter
        kInputLimited = 1,    // no filter; the control's own text limit is the maximum length
        kInputDate = 2,       // digits, space, "-" and ":", at most 19 characters
        kInputDecimal = 3,    // digits, "." and a leading "-"
        kInputFraction = 4,   // digits, "/" and a leading "-"
        kInputDecOrFrac = 5,  // digits, "." or "/" (not both) and a leading "-"
        kInputPercent = 6,    // digits, ".", a trailing "%" and a leading "-"
        kInputHex = 7,        // hexadecimal digits, at most the maximum length
    };

    CUEdit();
    virtual ~CUEdit();

    // For the number types maxLen is the length of the integer part and decimals the digits after the point
    // or slash; a type outside 0-7 is stored as 0. The current text is left as it is.
    void SetInputType(int type, UINT maxLen, UINT decimals, BOOL allowMinus);
    int GetInputType() const { return m_nInputType; }

    void SetText(const CString& text);  // not filtered
    void SetText(const char* text);
    CString GetText() const;
    void SetLong(int value);
    void SetULong(unsigned long value);
    // Parsed in base 10 for the number types, 16 for hexadecimal, and by the C prefix rules otherwise.
    long GetLong() const;
    unsigned long GetULong() const;
    // With at most `decimals` digits after the point, trailing zeros removed.
    void SetDouble(double value, int decimals);
    void SetFloat(float value, int decimals);
    // Fractions divide (0.0 when a part is 0 or missing), percentages are hundredths, hexadecimal is unsigned.
    double GetDouble() const;
    float GetFloat() const;

    // Colour and mode setters return the previous value and repaint only when asked.
    COLORREF SetTextColor(COLORREF colour, BOOL redraw);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF SetBkColor(COLORREF colour, BOOL redraw);
    COLORREF GetBkColor() const { return m_crBk; }
    int SetBkMode(int mode, BOOL redraw);  // 1 transparent (the parent's background), 2 opaque
    int GetBkMode() const { return m_nBkMode; }
    // Copied; null or empty removes it. The left margin makes room for it.
    void SetIcon(CTbImage* icon, BOOL redraw);
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);
    // The 3-pixel sunken frame of a window with both the client and the static edge (the list editor has it
    // too).
    static void _DrawSunkenFrame(CWnd& wnd);

protected:
    virtual void PreSubclassWindow();
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // Each returns non-zero when the action may go ahead. virtKey: 0 for a typed character, VK_DELETE for the
    // Delete key, VK_INSERT for a paste; ch: the character, 0x18 for a cut or clear, 0 otherwise.
    BOOL _DatePass(UINT ch);
    BOOL _HexPass(UINT virtKey, UINT ch);
    BOOL _NumberPass(UINT virtKey, UINT ch, BOOL allowMinus, BOOL allowPoint, BOOL allowSlash, BOOL allowPercent);
    // The number filter of the current type for a key, a cut or a paste; TRUE for the other types.
    BOOL _NumberTypePass(UINT virtKey, UINT ch);
    // The selection, kept within the text.
    void _GetSelection(const CString& text, int& start, int& end) const;
    // The text after the selection is replaced by `insert` (a typed character or pasted text).
    CString _TextWithSelectionReplaced(const CString& insert) const;
    // What a deletion takes when nothing is selected.
    enum DeletionReach {
        kDeleteNothing,   // a cut or clear
        kDeleteBefore,    // the character before the caret: backspace, Shift+Delete
        kDeleteAfter,     // the character at the caret: Delete
        kDeleteLineRest,  // from the caret to the end: Ctrl+Delete
    };
    // The text after a deletion: the selection when there is one, else what the reach takes.
    CString _TextAfterDeletion(DeletionReach reach) const;
    // What the Delete key takes with the modifiers held now, as the system's edit control reads them.
    static DeletionReach _DeleteKeyReach();
    // The filter of the current type for a paste, however it is asked for.
    BOOL _PastePass();
    // What a refused deletion or paste shows: the whole text selected, and a beep.
    void _RefuseWithFeedback();
    int _Radix() const;

public:
    COLORREF m_crText;
    COLORREF m_crBk;
    CBrush m_brBk;  // of m_crBk
    int m_nBkMode;
    int m_nInputType;
    UINT m_nMaxLen;
    UINT m_nDecimals;
    BOOL m_bAllowMinus;
    CTbImage m_imgIcon;
    CToolTipCtrl m_tooltip;
};

}  // namespace Tembra
