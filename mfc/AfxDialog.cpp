// AfxDialog.cpp - CDialog: templates found through the resource search chain, modal dialogs run by our own
// modal loop with the owner disabled, modeless and child dialogs, OnInitDialog/OnOK/OnCancel, keyboard
// navigation through IsDialogMessage, and dialogs centred over their owner once initialised.
#include "AfxState.h"
#include <string.h>

namespace {

// The dialog procedure the system keeps for our dialogs. Every message reaches our window procedure first;
// what it leaves to the default arrives here, and the default dialog behaviour follows.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Restores the owner and destroys the dialog window however DoModal is left.
struct ModalCleanup
{
    CDialog* pDlg;
    HWND hOwner;
    bool bEnableOwner;
    ~ModalCleanup()
    {
        if (pDlg->m_hWnd)
            ::SetWindowPos(pDlg->m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (bEnableOwner) ::EnableWindow(hOwner, TRUE);
        if (hOwner && pDlg->m_hWnd && ::GetActiveWindow() == pDlg->m_hWnd) ::SetActiveWindow(hOwner);
        if (pDlg->m_hWnd) ::DestroyWindow(pDlg->m_hWnd);
        pDlg->m_nFlags &= ~(WF_MODALDLG | WF_MODALLOOP | WF_CONTINUEMODAL);
    }
};

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr), m_lpDialogTemplate(nullptr), m_pParentWnd(nullptr), m_nIDHelp(0),
      m_pszTemplateCopy(nullptr)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    SetTemplateName(lpszTemplateName);
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::~CDialog()
{
    delete[] m_pszTemplateCopy;
}

void CDialog::SetTemplateName(LPCSTR lpszTemplateName)
{
    delete[] m_pszTemplateCopy;
    m_pszTemplateCopy = nullptr;
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        size_t n = strlen(lpszTemplateName) + 1;
        m_pszTemplateCopy = new char[n];
        memcpy(m_pszTemplateCopy, lpszTemplateName, n);
        m_lpszTemplateName = m_pszTemplateCopy;
    } else {
        m_lpszTemplateName = lpszTemplateName;
    }
}

BOOL CDialog::LoadTemplate(LPCDLGTEMPLATEA& lpTemplate, HINSTANCE& hInst)
{
    if (m_lpDialogTemplate) {
        lpTemplate = m_lpDialogTemplate;
        hInst = AfxGetResourceHandle();
        return TRUE;
    }
    if (!m_lpszTemplateName) return FALSE;
    hInst = AfxFindResourceHandle(m_lpszTemplateName, MAKEINTRESOURCEA(5) /*RT_DIALOG*/);
    HRSRC hRes = ::FindResourceA(hInst, m_lpszTemplateName, MAKEINTRESOURCEA(5));
    if (!hRes) return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
    lpTemplate = hGlobal ? static_cast<LPCDLGTEMPLATEA>(::LockResource(hGlobal)) : nullptr;
    return lpTemplate != nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATEA lpTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (m_hWnd) return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpTemplate, AfxHwnd(pParentWnd), &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    SetTemplateName(lpszTemplateName);
    if (pParentWnd) m_pParentWnd = pParentWnd;
    LPCDLGTEMPLATEA lpTemplate = nullptr;
    HINSTANCE hInst = nullptr;
    if (!LoadTemplate(lpTemplate, hInst)) return FALSE;
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (pParent == this) pParent = nullptr;
    return CreateDlgIndirect(lpTemplate, pParent, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (m_nIDHelp == 0) m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd) m_pParentWnd = pParentWnd;
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (pParent == this) pParent = nullptr;
    return CreateDlgIndirect(lpDialogTemplate, pParent, AfxGetResourceHandle());
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

namespace {

HWND SafeOwnerOf(HWND hParent, HWND* phTopLevel)
{
    // The parent's top-level window, else the main window; then its last active popup, so that a dialog opened
    // from inside another modal dialog is owned by that dialog.
    HWND hWnd = hParent;
    if (!hWnd) hWnd = AfxHwnd(AfxGetMainWnd());
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    HWND hTop = hWnd;
    for (HWND hOwner; hTop && (hOwner = ::GetWindow(hTop, GW_OWNER)) != nullptr;) hTop = hOwner;
    if (phTopLevel) *phTopLevel = hTop;
    if (hWnd) hWnd = ::GetLastActivePopup(hWnd);
    return hWnd;
}

}  // namespace

HWND PASCAL CDialog::GetSafeOwner_(HWND hParent, HWND* phTopLevel)
{
    return SafeOwnerOf(hParent, phTopLevel);
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    return FromHandle(SafeOwnerOf(AfxHwnd(pParent), pWndTop));
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATEA lpTemplate = nullptr;
    HINSTANCE hInst = nullptr;
    if (m_hWnd || !LoadTemplate(lpTemplate, hInst)) return -1;

    HWND hOwner = GetSafeOwner_(AfxHwnd(m_pParentWnd), nullptr);
    ModalCleanup cleanup{this, hOwner, false};
    if (hOwner && ::IsWindowEnabled(hOwner)) {
        ::EnableWindow(hOwner, FALSE);
        cleanup.bEnableOwner = true;
    }

    m_nModalResult = -1;
    m_nFlags |= WF_MODALDLG | WF_CONTINUEMODAL;  // EndDialog inside OnInitDialog already counts
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hOwner), hInst)) {
        if (m_nFlags & WF_CONTINUEMODAL) {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALDLG | WF_MODALLOOP)) {
        EndModalLoop(nResult);
        return;
    }
    if (m_hWnd) ::EndDialog(m_hWnd, nResult);  // modeless: hides it
}

AfxInitDialogPlace AfxPreInitDialog(HWND hWnd)
{
    AfxInitDialogPlace place = {};
    ::GetWindowRect(hWnd, &place.rcBefore);
    place.dwStyleBefore = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    return place;
}

void AfxPostInitDialog(CWnd* pWnd, const AfxInitDialogPlace& before)
{
    // A window already shown, or one that placed itself (a drop-down palette, a full-screen view), keeps its
    // place; so does a modeless dialog beside an owner the user can still use.
    if (before.dwStyleBefore & WS_VISIBLE) return;
    if (pWnd->GetStyle() & (WS_VISIBLE | WS_CHILD)) return;
    CRect rc;
    pWnd->GetWindowRect(&rc);
    if (rc.left != before.rcBefore.left || rc.top != before.rcBefore.top) return;
    HWND hOwner = ::GetWindow(pWnd->m_hWnd, GW_OWNER);
    if (hOwner && ::IsWindowEnabled(hOwner)) return;
    pWnd->CenterWindow();
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    // A page (DS_CONTROL child) inside another dialog leaves navigation to that dialog, which reaches the page's
    // controls as long as every window between them is a control parent too.
    if ((GetStyle() & WS_CHILD) && (GetExStyle() & WS_EX_CONTROLPARENT)) {
        for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
            CWnd* pWnd = FromHandlePermanent(hWnd);
            if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CDialog))) return FALSE;
            LONG style = ::GetWindowLongA(hWnd, GWL_STYLE), exStyle = ::GetWindowLongA(hWnd, GWL_EXSTYLE);
            if (!(style & WS_CHILD) || !(exStyle & WS_EX_CONTROLPARENT)) break;
        }
    }
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
