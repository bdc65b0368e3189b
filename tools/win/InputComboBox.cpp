// InputComboBox.cpp - CInputComboBox: the character filter on the edit field, the paste check, the colours,
// the number reading and the selection history.
#include "InputComboBox.h"

#include <cstdlib>

#include "ExifEditorFields.h"
#include "MaskedInput.h"

BEGIN_MESSAGE_MAP(CInputComboBox, CComboBox)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CInputComboBox::CInputComboBox()
    : m_crText(RGB(0, 0, 0)), m_crBk(RGB(255, 255, 255)), m_nPrevSel(-1), m_nCurSel(-1), m_editField(m_mask)
{
    m_brBk.CreateSolidBrush(m_crBk);
}

CInputComboBox::~CInputComboBox() {}

void CInputComboBox::SetInputMode(int mode, int maxLength, int decimals, BOOL negatives)
{
    m_mask = InputMaskOf(mode, maxLength, decimals, negatives != FALSE);
}

void CInputComboBox::SetText(const CString& text)
{
    SetWindowText(text);
}

CString CInputComboBox::GetText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

int CInputComboBox::GetInt() const
{
    return std::atoi(GetText());
}

double CInputComboBox::GetDouble() const
{
    return ExifFieldNumber(GetText(), m_mask.mode == kInputFraction);
}

int CInputComboBox::SetCurSel(int index)
{
    const int result = CComboBox::SetCurSel(index);
    if (result != m_nCurSel) {
        m_nPrevSel = m_nCurSel;
        m_nCurSel = result;
    }
    return result;
}

void CInputComboBox::ResetContent()
{
    for (int i = GetCount(); i > 0; --i) DeleteString(0);
    SetCurSel(-1);
}

HWND CInputComboBox::_EditField() const
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(COMBOBOXINFO);
    if (!m_hWnd || !::GetComboBoxInfo(m_hWnd, &info)) return nullptr;
    return info.hwndItem && info.hwndItem != m_hWnd ? info.hwndItem : nullptr;
}

void CInputComboBox::_AttachEditField()
{
    if (m_editField.m_hWnd) return;
    if (HWND edit = _EditField()) m_editField.SubclassWindow(edit);
}

BOOL CInputComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR) {
        HWND edit = _EditField();
        if (edit && (pMsg->hwnd == edit || pMsg->hwnd == m_hWnd) &&
            !MaskedCharAllowed(edit, m_mask, (UINT)pMsg->wParam))
            return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

BOOL CInputComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        const int selected = CComboBox::GetCurSel();
        if (selected == m_nCurSel) {
            if (pResult) *pResult = 0;
            return TRUE;  // nothing changed: the parent never hears of it
        }
        m_nPrevSel = m_nCurSel;
        m_nCurSel = selected;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CInputComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    _AttachEditField();
}

HBRUSH CInputComboBox::CtlColor(CDC* pDC, UINT)
{
    if (!IsWindowEnabled()) return nullptr;  // the parent's own painting
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBk);
    return (HBRUSH)m_brBk.GetSafeHandle();
}

int CInputComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
    m_nPrevSel = m_nCurSel = -1;
    _AttachEditField();
    return 0;
}

void CInputComboBox::OnDestroy()
{
    CComboBox::OnDestroy();
    m_nPrevSel = m_nCurSel = -1;
}

LRESULT CInputComboBox::CPasteCheck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PASTE) return CWnd::WindowProc(message, wParam, lParam);
    return MaskedPaste(m_hWnd, m_mask, [&] { return CWnd::WindowProc(message, wParam, lParam); });
}
