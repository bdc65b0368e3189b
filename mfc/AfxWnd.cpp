// AfxWnd.cpp - CWnd's life: attaching and detaching handles, subclassing, creation through the creation hook,
// destruction, the window procedure with its exception boundary, Default() and the modal loop.
#include "AfxState.h"
#include <stdio.h>

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0) {}

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0) {}

CWnd::~CWnd()
{
    // An object destroyed while its window lives takes the window with it (when it may), and never leaves a
    // dangling entry in the map or a window procedure pointing at freed memory.
    if (m_hWnd && AfxPermanentLookup(m_hWnd) == this) {
        HWND hWnd = m_hWnd;
        if (GetWindowThreadProcessId(hWnd, nullptr) == GetCurrentThreadId()) ::DestroyWindow(hWnd);
        if (m_hWnd == hWnd && AfxPermanentLookup(hWnd) == this) {
            if (m_pfnSuper && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == &AfxWndProc)
                SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
            Detach();
        }
    }
}

HWND CWnd::GetSafeHwnd() const
{
    return this ? m_hWnd : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew || m_hWnd) return FALSE;
    if (!AfxPermanentInsert(hWndNew, this)) return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd) AfxPermanentRemove(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    if (old != &AfxWndProc) {
        m_pfnSuper = old;
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    } else if (!m_pfnSuper) {
        m_pfnSuper = &::DefWindowProcA;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(AfxHwnd(pParent), (int)nID);
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// --- Creation ---------------------------------------------------------------------------------------------------
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        // A plain child or popup: the layer's default class (double clicks, arrow cursor, window colour).
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
    return cs.lpszClass != nullptr;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, AfxHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                    lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd) return FALSE;  // one window per object

    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    if (!hWnd) return FALSE;
    // A window whose class procedure is ours attaches itself before the hook would (nothing else to do).
    return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

void CWnd::OnNcDestroy()
{
    Default();
}

// --- Window procedure -------------------------------------------------------------------------------------------
namespace {

// Called once the window is gone: forget the handle, clear the application's main window, then let the object
// finish (PostNcDestroy may delete it).
void FinalNcDestroy(CWnd* pWnd, HWND hWnd)
{
    if (pWnd->m_hWnd != hWnd) return;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    bool wasModal = (pWnd->m_nFlags & WF_MODALDLG) != 0;
    pWnd->Detach();
    pWnd->m_pfnSuper = nullptr;
    if (pThread && pThread->m_pMainWnd == pWnd) {
        pThread->m_pMainWnd = nullptr;
        // A main window that is not a finished modal dialog ends the thread's message loop.
        if (!wasModal && pThread->m_pfnThreadProc == nullptr) ::PostQuitMessage(0);
    }
    if (pApp && pApp != pThread && pApp->m_pMainWnd == pWnd) pApp->m_pMainWnd = nullptr;
    pWnd->PostNcDestroy();
}

LRESULT FailedResult(UINT nMsg, HWND hWnd)
{
    switch (nMsg) {
    case WM_CREATE: return -1;
    case WM_NCCREATE: return FALSE;
    case WM_PAINT: ::ValidateRect(hWnd, nullptr); return 0;
    default: return 0;
    }
}

}  // namespace

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState* st = AfxGetThreadState();
    MSG saved = st->lastSentMsg;
    st->lastSentMsg.hwnd = hWnd;
    st->lastSentMsg.message = nMsg;
    st->lastSentMsg.wParam = wParam;
    st->lastSentMsg.lParam = lParam;
    ++st->nDispatchDepth;

    // The failure answer comes before the report: a message box runs a loop, which must not find the same
    // WM_PAINT still pending.
    LRESULT lResult = 0;
    AfxInitDialogPlace place = {};
    if (nMsg == WM_INITDIALOG) place = AfxPreInitDialog(hWnd);
    AfxCallAtBoundary(
        {"An operation failed.", "An unknown exception was thrown in a window procedure."}, &st->lastSentMsg,
        [&] { lResult = pWnd->WindowProc(nMsg, wParam, lParam); }, [&] { lResult = FailedResult(nMsg, hWnd); });
    if (nMsg == WM_INITDIALOG && AfxPermanentLookup(hWnd) == pWnd) AfxPostInitDialog(pWnd, place);

    if (nMsg == WM_NCDESTROY) FinalNcDestroy(pWnd, hWnd);
    --st->nDispatchDepth;
    st->lastSentMsg = saved;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = AfxPermanentLookup(hWnd);
    if (!pWnd) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& m = AfxGetThreadState()->lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    AfxThreadState* st = AfxGetThreadState();
    st->lastSentMsg.time = ::GetMessageTime();
    DWORD pos = ::GetMessagePos();
    st->lastSentMsg.pt.x = GET_X_LPARAM(pos);
    st->lastSentMsg.pt.y = GET_Y_LPARAM(pos);
    return &st->lastSentMsg;
}

// --- PreTranslateMessage walk and modal loop ----------------------------------------------------------------------
BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // From the target window up through its parents; a top-level window ends the walk.
    for (HWND hWnd = pMsg->hwnd; hWnd;) {
        if (CWnd* pWnd = AfxPermanentLookup(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
        }
        if (hWnd == hWndStop) break;
        if (!(::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) break;
        hWnd = ::GetParent(hWnd);
    }
    return FALSE;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) && m_hWnd && ::IsWindow(m_hWnd);
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wake the loop
    }
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    bool bIdle = true;
    bool bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    LONG lIdleCount = 0;
    const ULONGLONG tempMark = AfxTempMark();  // temporary objects older than the loop may be held by its caller
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG msg = {};
    for (;;) {
        if (!ContinueModal()) break;
        // Idle: show the window the first time, tell it the queue is empty, free temporary objects.
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = false;
            }
            if (!ContinueModal()) goto ExitModal;
            if (!(dwFlags & MLF_NOKICKIDLE)) ::SendMessageA(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++);
            AfxFreeTempsSince(tempMark);
            bIdle = false;
        }
        do {
            if (!AfxInternalPumpMessage(msg)) {
                ::PostQuitMessage((int)msg.wParam);  // let the outer loop see WM_QUIT too
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (bShowIdle && (msg.message == 0x118 /*WM_SYSTIMER*/ || msg.message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = false;
            }
            if (!ContinueModal()) goto ExitModal;
            if (AfxIsIdleMessageDefault(&msg)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread()) return pThread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL AfxIsIdleMessageDefault(const MSG* pMsg)
{
    // Mouse moves and caret blinks arrive constantly; they do not end an idle period.
    return pMsg->message != WM_MOUSEMOVE && pMsg->message != WM_NCMOUSEMOVE && pMsg->message != 0x118 &&
           pMsg->message != WM_PAINT && pMsg->message != WM_NULL;
}

void AFXAPI AfxReportCaughtException(LPCSTR text, const MSG* pMsg)
{
    // One report at a time per thread: while its message box runs, a handler that keeps failing (a timer, a
    // paint) is only logged instead of stacking box upon box.
    AfxThreadState* st = AfxGetThreadState();
    if (CWinApp* pApp = AfxGetApp(); pApp && !st->bReporting) {
        st->bReporting = true;
        try {
            pApp->ReportException(text, pMsg);
            st->bReporting = false;
            return;
        } catch (...) {
        }
        st->bReporting = false;
    }
    char line[600];
    snprintf(line, sizeof line, "Afxlite: exception stopped at a callback boundary: %s\n", text);
    ::OutputDebugStringA(line);
    fputs(line, stderr);
}
