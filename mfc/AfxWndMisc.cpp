// AfxWndMisc.cpp - CWnd's helpers that need more than one Win32 call: text into CString, style changes, family
// lookups, centring, scroll information, data exchange entry.
#include "AfxState.h"

// GetBufferSetLength(n) leaves room for n characters plus the terminator, so n + 1 is the size
// given to GetWindowTextA; ReleaseBuffer then sets the string's length from the terminator that
// was written.
void CWnd::GetWindowText(CString& rString) const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(n), n + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // The string is emptied first, so a missing control yields an empty string and 0.
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (!hItem) return 0;
    int n = ::GetWindowTextLengthA(hItem);
    ::GetWindowTextA(hItem, rString.GetBufferSetLength(n), n + 1);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

namespace {

// Returns FALSE without writing when the bits already match (removing and adding the same bit,
// say); SetWindowPos runs only for a non-zero nFlags and applies just those flags, keeping size,
// position, z-order and activation.
BOOL ModifyStyleImpl(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, nStyleOffset);
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle) return FALSE;
    ::SetWindowLongA(hWnd, nStyleOffset, (LONG)dwNewStyle);
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleImpl(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleImpl(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

CWnd* CWnd::GetTopLevelParent() const
{
    // The top-level window that holds this one, then up its chain of owners.
    HWND hWnd = m_hWnd;
    // Alternates two climbs: up through parents to the first window without WS_CHILD, then one
    // step to its owner; the loop ends at a top-level window that has no owner.
    while (hWnd) {
        while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
        HWND hOwner = hWnd ? ::GetWindow(hWnd, GW_OWNER) : nullptr;
        if (!hOwner) break;
        hWnd = hOwner;
    }
    return FromHandle(hWnd);
}

CWnd* CWnd::GetParentOwner() const
{
    HWND hWnd = m_hWnd;
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    return FromHandle(hWnd);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // The lowest checked ID in the inclusive range wins; 0 means none is checked.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
        if (::IsDlgButtonChecked(m_hWnd, nID)) return nID;
    }
    return 0;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        ::SendMessageA(hChild, message, wParam, lParam);
        // Recursion happens only for a child that has children of its own.
        if (bDeep && ::GetTopWindow(hChild)) {
            // A stack CWnd wraps the child's handle just for the recursive member call.
            CWnd child(hChild);
            child.SendMessageToDescendants(message, wParam, lParam, TRUE);
            // With the handle cleared, the temporary's destructor finds no window to act on.
            child.m_hWnd = nullptr;
        }
    }
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    if (!lpszCaption) lpszCaption = AfxGetAppName();
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = AfxHwnd(pAlternateOwner);
    // Without an alternate owner, a child centres over its parent and a popup over its owner.
    if (!hWndCenter) hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea, rcCenter;
    // For a popup all rectangles are in screen coordinates; for a child they are in the parent's
    // client coordinates, so rcDlg is mapped from the screen into it.
    if (!(dwStyle & WS_CHILD)) {
        // Inside the work area of the monitor that holds the owner (or this window).
        HMONITOR hMon = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO mi = {};
        mi.cbSize = sizeof mi;
        ::GetMonitorInfoA(hMon, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &rcCenter);
        else rcCenter = rcArea;
    } else {
        HWND hParent = ::GetParent(m_hWnd);
        ::GetClientRect(hParent, &rcArea);
        if (hWndCenter && hWndCenter != hParent) {
            ::GetClientRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(hWndCenter, hParent, (LPPOINT)&rcCenter, 2);
        } else {
            rcCenter = rcArea;
        }
        ::MapWindowPoints(nullptr, hParent, (LPPOINT)&rcDlg, 2);
    }

    // Example: centre rectangle 1800..2000 and dialog width 400 give x = 1900 - 200 = 1700; with a
    // work area ending at 1920, 1700 + 400 > 1920, so x becomes 1520.
    int x = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    if (x + rcDlg.Width() > rcArea.right) x = rcArea.right - rcDlg.Width();
    // The left and top clamps come after the right and bottom ones, so a dialog larger than the
    // area keeps its top-left corner visible.
    if (x < rcArea.left) x = rcArea.left;
    if (y + rcDlg.Height() > rcArea.bottom) y = rcArea.bottom - rcDlg.Height();
    if (y < rcArea.top) y = rcArea.top;
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    // adjustBorder leaves the client edge out of the computed frame.
    if (nAdjustType == adjustBorder) dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(m_hWnd, nBar, &si)) return 0;
    // Example: nMin 0, nMax 99, nPage 10 give 99 - 9 = 90; with nPage 0 the limit is nMax.
    int limit = si.nMax - (si.nPage > 0 ? (int)si.nPage - 1 : 0);
    // A page larger than the range (nMax 5, nPage 20 gives -14) is raised to nMin.
    return limit < si.nMin ? si.nMin : limit;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();  // the user was told already
        return FALSE;
    } catch (CException* e) {
        // Any other failure (a control missing from the template) is reported; the caller goes on without it.
        char text[512] = "";
        if (!e->GetErrorMessage(text, sizeof text)) lstrcpynA(text, "The dialog data exchange failed.", sizeof text);
        e->Delete();
        AfxReportCaughtException(text, &AfxGetThreadState()->lastSentMsg);
        return FALSE;
    }
    return TRUE;
}

// --- DDX ---------------------------------------------------------------------------------------------------------
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!hWndCtrl) AfxThrowNotSupportedException();  // the template has no such control
    // Remembered so Fail can put the focus back on the control that failed validation.
    m_hWndLastControl = hWndCtrl;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving and validating and a control has been prepared; the exception
    // is thrown in every case.
    if (m_bSaveAndValidate && m_hWndLastControl) ::SetFocus(m_hWndLastControl);
    AfxThrowUserException();
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd) return;  // attached already (OnOK runs DoDataExchange again)
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // A control that cannot be subclassed, for example because its handle is already in the
    // permanent map, stops the exchange as a non-user failure.
    if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

int CDC::ExcludeUpdateRgn(CWnd* pWnd)
{
    return ::ExcludeUpdateRgn(m_hDC, AfxHwnd(pWnd));
}
