// InputComboBox.h - CInputComboBox: a combo box of the EXIF editor whose edit field lets through only what its
// input mode allows (typed characters, pastes, cuts and deletions by any key, message or menu), paints black on
// white while enabled, reads its text as a number, and remembers its previous and current selection: a
// selection-change notification that does not change the selection never reaches the parent.
#pragma once
#include <afxwin.h>

#include "InputMask.h"
#include "MaskedInput.h"

class CInputComboBox : public CComboBox
{
public:
    CInputComboBox();
    ~CInputComboBox() override;

    // The mode (InputMode) and its limits; they act on later keystrokes and pastes only.
    void SetInputMode(int mode, int maxLength, int decimals, BOOL negatives);
    void SetText(const CString& text);
    CString GetText() const;
    int GetInt() const;
    // The text as a number: in the fraction mode "a/b" gives a / b (0.0 when either is 0), else atof.
    double GetDouble() const;
    // CB_SETCURSEL; the selection history moves on when its result differs from the current selection.
    int SetCurSel(int index);
    // Deletes every item, then selects none.
    void ResetContent();
    // Widens the dropped list (never below the control's own width) to show its longest entry whole, in the
    // control's font; call it once the list is filled.
    void FitDroppedWidth();
    // The list index selected before the current one, and the one last seen selected (-1: none).
    int GetPrevSel() const { return m_nPrevSel; }
    int GetLastSel() const { return m_nCurSel; }

    // Drops a character typed into the edit field that the mode does not accept.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The edit field, subclassed so that every change the user makes to its text is checked against the mode;
    // the entries the combo box puts in from its list are its own.
    class CEditFieldCheck : public CWnd
    {
    public:
        explicit CEditFieldCheck(const stuInputMask& mask) : m_check(mask) {}

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CMaskedEditCheck m_check;
    };

    // The edit field's window (null for a drop-down list).
    HWND _EditField() const;
    void _AttachEditField();

    COLORREF m_crText;
    COLORREF m_crBk;
    CBrush m_brBk;
    stuInputMask m_mask;
    int m_nPrevSel;
    int m_nCurSel;
    CEditFieldCheck m_editField;
};
