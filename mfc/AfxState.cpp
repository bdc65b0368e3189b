// AfxState.cpp - per-thread and process-wide state of the layer: thread-local storage, the permanent window
// map, the temporary FromHandle maps of each thread, and the creation hook that attaches a CWnd to its window
// before the window's first message.
#include "AfxState.h"
#include <mutex>

namespace {

DWORD g_tlsIndex = TLS_OUT_OF_INDEXES;
HMODULE g_hSelf = nullptr;

struct ProcessState {
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> permanent;
};

ProcessState& Process()
{
    static ProcessState* s = new ProcessState; // never destroyed: windows may outlive static destruction
    return *s;
}

// Deletes the temporary wrappers of one thread; each gives up its handle first, so nothing is destroyed.
void DeleteTemps(AfxThreadState* st)
{
    // Take the maps out first: a destructor may call FromHandle again.
    auto wnds = std::move(st->tempWnds);
    auto dcs = std::move(st->tempDCs);
    auto gdis = std::move(st->tempGdi);
    auto menus = std::move(st->tempMenus);
    auto imageLists = std::move(st->tempImageLists);
    st->tempImageLists.clear();
    st->tempWnds.clear();
    st->tempDCs.clear();
    st->tempGdi.clear();
    st->tempMenus.clear();
    for (auto& e : wnds) {
        e.second->m_hWnd = nullptr;
        delete e.second;
    }
    for (auto& e : dcs) {
        e.second->m_hDC = e.second->m_hAttribDC = nullptr;
        delete e.second;
    }
    for (auto& e : gdis) {
        e.second->m_hObject = nullptr;
        delete e.second;
    }
    for (auto& e : menus) {
        e.second->m_hMenu = nullptr;
        delete e.second;
    }
    for (auto& e : imageLists) {
        e.second->m_hImageList = nullptr;
        delete e.second;
    }
}

} // namespace

void AfxStateProcessAttach(HMODULE hSelf)
{
    g_hSelf = hSelf;
    g_tlsIndex = TlsAlloc();
    Process();
}

void AfxStateProcessDetach()
{
    AfxFreeThreadState();
    if (g_tlsIndex != TLS_OUT_OF_INDEXES) TlsFree(g_tlsIndex);
    g_tlsIndex = TLS_OUT_OF_INDEXES;
}

HMODULE AfxGetLayerModule()
{
    return g_hSelf;
}

AfxThreadState* AfxGetThreadState()
{
    auto* st = static_cast<AfxThreadState*>(TlsGetValue(g_tlsIndex));
    if (!st) {
        st = new AfxThreadState;
        TlsSetValue(g_tlsIndex, st);
    }
    return st;
}

void AfxFreeThreadState()
{
    if (g_tlsIndex == TLS_OUT_OF_INDEXES) return;
    auto* st = static_cast<AfxThreadState*>(TlsGetValue(g_tlsIndex));
    if (!st) return;
    DeleteTemps(st);
    if (st->hHookCbt) UnhookWindowsHookEx(st->hHookCbt);
    TlsSetValue(g_tlsIndex, nullptr);
    delete st;
}

// --- Permanent window map -------------------------------------------------------------------------------------
CWnd* AfxPermanentLookup(HWND hWnd)
{
    if (!hWnd) return nullptr;
    ProcessState& ps = Process();
    AcquireSRWLockShared(&ps.lock);
    auto it = ps.permanent.find(hWnd);
    CWnd* p = it == ps.permanent.end() ? nullptr : it->second;
    ReleaseSRWLockShared(&ps.lock);
    return p;
}

bool AfxPermanentInsert(HWND hWnd, CWnd* pWnd)
{
    ProcessState& ps = Process();
    AcquireSRWLockExclusive(&ps.lock);
    bool inserted = ps.permanent.emplace(hWnd, pWnd).second;
    ReleaseSRWLockExclusive(&ps.lock);
    return inserted;
}

void AfxPermanentRemove(HWND hWnd, CWnd* pWnd)
{
    ProcessState& ps = Process();
    AcquireSRWLockExclusive(&ps.lock);
    auto it = ps.permanent.find(hWnd);
    if (it != ps.permanent.end() && it->second == pWnd) ps.permanent.erase(it);
    ReleaseSRWLockExclusive(&ps.lock);
}

// --- Temporary maps ---------------------------------------------------------------------------------------------
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return AfxPermanentLookup(hWnd);
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd) return nullptr;
    if (CWnd* p = AfxPermanentLookup(hWnd)) return p;
    AfxThreadState* st = AfxGetThreadState();
    CWnd*& slot = st->tempWnds[hWnd];
    if (!slot) {
        slot = new CWnd;
        slot->m_hWnd = hWnd;
        slot->m_nFlags |= WF_TEMPORARY;
    }
    return slot;
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    if (!hDC) return nullptr;
    AfxThreadState* st = AfxGetThreadState();
    CDC*& slot = st->tempDCs[hDC];
    if (!slot) {
        slot = new CDC;
        slot->m_hDC = slot->m_hAttribDC = hDC;
    }
    return slot;
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (!hObject) return nullptr;
    AfxThreadState* st = AfxGetThreadState();
    CGdiObject*& slot = st->tempGdi[hObject];
    if (!slot) {
        // The wrapper's class follows the handle's kind, so CFont::FromHandle really gives a CFont.
        switch (::GetObjectType(hObject)) {
        case OBJ_PEN:
        case OBJ_EXTPEN: slot = new CPen; break;
        case OBJ_BRUSH: slot = new CBrush; break;
        case OBJ_FONT: slot = new CFont; break;
        case OBJ_BITMAP: slot = new CBitmap; break;
        case OBJ_REGION: slot = new CRgn; break;
        case OBJ_PAL: slot = new CPalette; break;
        default: slot = new CGdiObject; break;
        }
        slot->m_hObject = hObject;
    }
    return slot;
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu) return nullptr;
    AfxThreadState* st = AfxGetThreadState();
    CMenu*& slot = st->tempMenus[hMenu];
    if (!slot) {
        slot = new CMenu;
        slot->m_hMenu = hMenu;
    }
    return slot;
}

void PASCAL CWnd::DeleteTempMap()
{
    AfxDeleteTempMaps();
}

void PASCAL CDC::DeleteTempMap()
{
    AfxDeleteTempMaps();
}

void AFXAPI AfxDeleteTempMaps()
{
    DeleteTemps(AfxGetThreadState());
}

void AfxIdleCleanup()
{
    // Only the outermost loop may free them: a handler below us on the stack may still hold one.
    AfxThreadState* st = AfxGetThreadState();
    if (st->nDispatchDepth == 0) DeleteTemps(st);
}

// --- Creation hook ------------------------------------------------------------------------------------------------
namespace {

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState* st = AfxGetThreadState();
    if (code != HCBT_CREATEWND || !st->pWndInit) return CallNextHookEx(st->hHookCbt, code, wParam, lParam);

    HWND hWnd = reinterpret_cast<HWND>(wParam);
    // Input-method windows the system makes on the side are not ours.
    char cls[16] = "";
    GetClassNameA(hWnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "IME") == 0) return CallNextHookEx(st->hHookCbt, code, wParam, lParam);

    CWnd* pWnd = st->pWndInit;
    st->pWndInit = nullptr;
    try {
        if (pWnd->Attach(hWnd)) {
            pWnd->PreSubclassWindow();
            WNDPROC old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
            if (old != &AfxWndProc) {
                pWnd->m_pfnSuper = old;
                SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
            } else if (!pWnd->m_pfnSuper) {
                pWnd->m_pfnSuper = &::DefWindowProcA;
            }
        }
    } catch (...) {
        AfxReportCaughtException("An exception was thrown while a window was being attached.", nullptr);
    }
    return CallNextHookEx(st->hHookCbt, code, wParam, lParam);
}

} // namespace

void AfxHookWindowCreate(CWnd* pWnd)
{
    AfxThreadState* st = AfxGetThreadState();
    if (st->nHookRefs++ == 0)
        st->hHookCbt = SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, GetCurrentThreadId());
    st->pWndInit = pWnd;
}

bool AfxUnhookWindowCreate()
{
    AfxThreadState* st = AfxGetThreadState();
    bool attached = st->pWndInit == nullptr;
    st->pWndInit = nullptr;
    if (st->nHookRefs > 0 && --st->nHookRefs == 0 && st->hHookCbt) {
        UnhookWindowsHookEx(st->hHookCbt);
        st->hHookCbt = nullptr;
    }
    return attached;
}
