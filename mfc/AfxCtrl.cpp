// AfxCtrl.cpp - the standard control wrappers: creation with the system class, text helpers, and the
// reflected owner-draw messages that reach virtual DrawItem/MeasureItem.
#include "AfxState.h"

namespace {

// The qualified call goes straight to CWnd's Create, never to a control's own Create overloads.
// Each wrapper then only supplies its system class name.
BOOL CreateControl(CWnd* pWnd, LPCSTR lpszClass, LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParent,
                   UINT nID)
{
    return pWnd->CWnd::Create(lpszClass, lpszText, dwStyle, rect, pParent, nID);
}

// Owner-draw messages reflected from the parent go to the control's virtual handlers.
template <typename Ctl> BOOL OwnerDrawNotify(Ctl* pCtl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // For these messages Win32 passes a DRAWITEMSTRUCT* or MEASUREITEMSTRUCT* in lParam.
    if (message == WM_DRAWITEM) {
        pCtl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if (message == WM_MEASUREITEM) {
        pCtl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
        // Any other message returns FALSE and leaves pResult untouched, so the caller passes it on
        // to CWnd::OnChildNotify.
        return FALSE;
    }
    // TRUE tells the system the owner-draw message was handled.
    if (pResult) *pResult = TRUE;
    return TRUE;
}

}  // namespace

// --- CStatic ---------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CStatic, CWnd)
CStatic::~CStatic() = default;

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Creates the control with the system "STATIC" window class.
    return CreateControl(this, "STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Empty default, so an owner-drawn static draws nothing unless a derived class overrides it.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Statics handle only WM_DRAWITEM. Unlike list and combo boxes they have no measure step.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CButton ---------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CButton, CWnd)
CButton::~CButton() = default;

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, "BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Empty default, so an owner-drawn button draws nothing unless overridden.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CEdit
// -------------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CEdit, CWnd)
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Edit controls start with no text.
    return CreateControl(this, "EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const
{
    // EM_GETLINE takes the buffer size in its first WORD, so the buffer must hold at least that.
    if (nMaxLength < (int)sizeof(WORD)) return 0;
    *reinterpret_cast<WORD*>(lpszBuffer) = (WORD)(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    // The size word is clamped (70000 becomes 65535). The return value is the number of characters
    // copied, and EM_GETLINE adds no terminator, so callers must end the string at that count.
    return (int)::SendMessageA(m_hWnd, EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}

// --- CListBox
// ----------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CListBox, CWnd)
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, "LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int n = GetTextLen(nIndex);
    // An invalid index gives an empty string instead of an error.
    if (n == LB_ERR) {
        rString.Empty();
        return;
    }
    // GetBufferSetLength(n) gives room for n characters plus a terminator. ReleaseBuffer then sets
    // the length to what LB_GETTEXT actually copied, or 0 on failure.
    int got = (int)::SendMessageA(m_hWnd, LB_GETTEXT, nIndex, (LPARAM)rString.GetBufferSetLength(n));
    rString.ReleaseBuffer(got == LB_ERR ? 0 : got);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The reply holds the nearest item in its low word and the outside flag in its high word.
    // MAKELPARAM keeps only 16 bits of each coordinate.
    DWORD r = (DWORD)::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

// Empty default, so an owner-drawn list box draws nothing unless overridden.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // List boxes take both the draw and the measure messages through the shared helper.
    if (OwnerDrawNotify(this, message, lParam, pResult)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CComboBox
// ---------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, "COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int n = GetLBTextLen(nIndex);
    if (n == CB_ERR) {
        rString.Empty();
        return;
    }
    // Same buffer handling as CListBox::GetText: length n plus a terminator, trimmed to the copied
    // count, or to 0 on CB_ERR.
    int got = (int)::SendMessageA(m_hWnd, CB_GETLBTEXT, nIndex, (LPARAM)rString.GetBufferSetLength(n));
    rString.ReleaseBuffer(got == CB_ERR ? 0 : got);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Combo boxes also take both owner-draw messages.
    if (OwnerDrawNotify(this, message, lParam, pResult)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CScrollBar
// --------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
CScrollBar::~CScrollBar() = default;

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, "SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollLimit()
{
    // SB_CTL asks about the scroll bar control itself, not a window's built-in scroll bar.
    return CWnd::GetScrollLimit(SB_CTL);
}
