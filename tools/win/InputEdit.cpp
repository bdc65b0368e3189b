// InputEdit.cpp - CInputEdit: the character filter, the check of every other change of the text, the colours and
// the number text.
#include "InputEdit.h"

#include "ExifEditorFields.h"

// Both the control colour message and WM_CHAR are handled by the edit itself.
BEGIN_MESSAGE_MAP(CInputEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CInputEdit::CInputEdit() : m_crText(RGB(0, 0, 0)), m_crBk(RGB(255, 255, 255)), m_nBkMode(OPAQUE), m_check(m_mask)
{
    m_brBk.CreateSolidBrush(m_crBk);
}

CInputEdit::~CInputEdit() {}

void CInputEdit::SetInputMode(int mode, int maxLength, int decimals, BOOL negatives)
{
    m_mask = InputMaskOf(mode, maxLength, decimals, negatives != FALSE);
}

CString CInputEdit::GetText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

double CInputEdit::GetValue() const
{
    return ExifFieldNumber(GetText(), m_mask.mode == kInputFraction);
}

void CInputEdit::SetValue(double value, int decimals)
{
    SetWindowText(InputValueText(value, decimals).c_str());
}

HBRUSH CInputEdit::CtlColor(CDC* pDC, UINT)
{
    if (!IsWindowEnabled()) return nullptr;  // the parent's own painting
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBk);
    // The mode is OPAQUE unless changed, so text cells are filled with m_crBk.
    pDC->SetBkMode(m_nBkMode);
    return (HBRUSH)m_brBk.GetSafeHandle();
}

void CInputEdit::OnChar(UINT nChar, UINT, UINT)
{
    // A character the mask rejects is dropped simply by not calling Default.
    if (MaskedCharAllowed(m_hWnd, m_mask, nChar)) Default();
}

LRESULT CInputEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message is first offered to m_check, which receives CEdit's own procedure as a
    // callback for the default handling.
    return m_check.Message(m_hWnd, message, [&] { return CEdit::WindowProc(message, wParam, lParam); });
}
