// InputEdit.h - CInputEdit: a single- or multi-line edit of the EXIF editor that lets through only what its
// input mode allows (typed characters, pastes, cuts and deletions by any key, message or menu), paints black on
// white while enabled, and reads its text as a number (a fraction a/b in the fraction mode).
#pragma once
#include <afxwin.h>

#include "InputMask.h"
#include "MaskedInput.h"

class CInputEdit : public CEdit
{
public:
    CInputEdit();
    ~CInputEdit() override;

    // The mode (InputMode) and its limits; they act on later keystrokes and pastes only.
    void SetInputMode(int mode, int maxLength, int decimals, BOOL negatives);
    CString GetText() const;
    // The text as a number: in the fraction mode "a/b" gives a / b (0.0 when either is 0), else atof.
    double GetValue() const;
    // Shows the number with `decimals` decimals (negative: "%f"), trailing zeros and point removed.
    void SetValue(double value, int decimals);

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Every change of the text the user makes goes through the mask (CMaskedEditCheck).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crText;
    COLORREF m_crBk;
    CBrush m_brBk;
    int m_nBkMode;
    stuInputMask m_mask;
    CMaskedEditCheck m_check;
};
