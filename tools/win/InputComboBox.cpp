// InputComboBox.cpp - CInputComboBox: the character filter on the edit field, the check of every other change of
// its text, the colours, the number reading and the selection history.
#include "InputComboBox.h"

#include <algorithm>
#include <cstdlib>

#include "ExifEditorFields.h"
#include "TbGdi.h"

// The control colour message is reflected back here, so the combo box paints its own edit field;
// WM_CREATE and WM_DESTROY reset the selection history.
BEGIN_MESSAGE_MAP(CInputComboBox, CComboBox)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CInputComboBox::CInputComboBox()
    : m_crText(RGB(0, 0, 0)), m_crBk(RGB(255, 255, 255)), m_nPrevSel(-1), m_nCurSel(-1), m_editField(m_mask)
{
    // One brush for the life of the control, in the background colour; CtlColor hands it out while
    // the control is enabled.
    m_brBk.CreateSolidBrush(m_crBk);
}

CInputComboBox::~CInputComboBox() {}

void CInputComboBox::SetInputMode(int mode, int maxLength, int decimals, BOOL negatives)
{
    // The whole mask is replaced; PreTranslateMessage reads m_mask afresh at every WM_CHAR.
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
    // atoi reads leading digits only: "12abc" gives 12, and a text that does not start with a
    // number gives 0.
    return std::atoi(GetText());
}

double CInputComboBox::GetDouble() const
{
    return ExifFieldNumber(GetText(), m_mask.mode == kInputFraction);
}

int CInputComboBox::SetCurSel(int index)
{
    // CB_SETCURSEL returns CB_ERR (-1) for index -1 or one out of range, so with 2 selected,
    // SetCurSel(-1) makes the previous selection 2 and the current -1, while setting 2 again
    // leaves the history as it is.
    const int result = CComboBox::SetCurSel(index);
    if (result != m_nCurSel) {
        m_nPrevSel = m_nCurSel;
        m_nCurSel = result;
    }
    return result;
}

void CInputComboBox::ResetContent()
{
    // Each deletion moves the rest up, so index 0 exists for all GetCount() passes.
    for (int i = GetCount(); i > 0; --i) DeleteString(0);
    // This goes through this class's SetCurSel, so the history records that nothing is selected.
    SetCurSel(-1);
}

void CInputComboBox::FitDroppedWidth()
{
    if (!m_hWnd) return;
    int longest = 0;
    {
        // The entries are measured in a memory DC with the control's font selected; an entry whose
        // extent cannot be read counts as 0 wide.
        CTbMemoryDC dc(nullptr);
        CTbSelectObject font(dc, (HFONT)SendMessage(WM_GETFONT));
        CString text;
        for (int i = 0; i < GetCount(); ++i) {
            GetLBText(i, text);
            SIZE size = {};
            if (::GetTextExtentPoint32A(dc, text, text.GetLength(), &size)) longest = std::max(longest, (int)size.cx);
        }
    }
    // The entries sit a few pixels in from the list's border, beside the scroll bar of a long list.
    const int kEntryInsets = 8;
    const int wanted = longest + kEntryInsets + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    CRect window;
    GetWindowRect(&window);
    // With a longest entry of 150, SM_CXEDGE 2 and SM_CXVSCROLL 17, the wanted width is 150 + 8 +
    // 4 + 17 = 179, so a control 200 wide keeps a 200-wide list.
    SetDroppedWidth((UINT)std::max(wanted, window.Width()));
}

HWND CInputComboBox::_EditField() const
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(COMBOBOXINFO);
    if (!m_hWnd || !::GetComboBoxInfo(m_hWnd, &info)) return nullptr;
    // For a drop-down list, hwndItem is the combo box itself, so null is returned and no edit
    // field is subclassed.
    return info.hwndItem && info.hwndItem != m_hWnd ? info.hwndItem : nullptr;
}

void CInputComboBox::_AttachEditField()
{
    // Both PreSubclassWindow and OnCreate call this, and a window is subclassed only once.
    if (m_editField.m_hWnd) return;
    if (HWND edit = _EditField()) m_editField.SubclassWindow(edit);
}

BOOL CInputComboBox::PreTranslateMessage(MSG* pMsg)
{
    // A character is checked whether it was posted to the edit field or to the combo box itself.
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
    // Returning null leaves the disabled look to the default painting.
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

LRESULT CInputComboBox::CEditFieldCheck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message is offered to the mask check first, with the base window procedure passed as a
    // callback, so m_check decides whether and when the default handling runs.
    return m_check.Message(m_hWnd, message, [&] { return CWnd::WindowProc(message, wParam, lParam); });
}
