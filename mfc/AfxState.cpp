// AfxState.cpp - per-thread and process-wide state of the layer: thread-local storage, the permanent window
// map, the temporary FromHandle maps of each thread, and the creation hook that attaches a CWnd to its window
// before the window's first message.
#include "AfxState.h"
#include <mutex>

namespace {

DWORD g_tlsIndex = TLS_OUT_OF_INDEXES;
HMODULE g_hSelf = nullptr;

struct ProcessState
{
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> permanent;
};

ProcessState& Process()
{
    static ProcessState* s = new ProcessState;  // never destroyed: windows may outlive static destruction
    return *s;
}

// Takes the entries made at or after `from` out of a temporary map.
template <typename H, typename T>
void TakeTemps(std::unordered_map<H, AfxTempEntry<T>>& map, ULONGLONG from, std::vector<T*>& out)
{
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.serial >= from) {
            if (it->second.pObject) out.push_back(it->second.pObject);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

// Deletes one thread's temporary wrappers made at or after `from` (0: all); each gives up its handle first, so
// nothing is destroyed.
void DeleteTemps(AfxThreadState* st, ULONGLONG from)
{
    // Take them out of the maps first: a destructor may call FromHandle again.
    std::vector<CWnd*> wnds;
    std::vector<CDC*> dcs;
    std::vector<CGdiObject*> gdis;
    std::vector<CMenu*> menus;
    std::vector<CImageList*> imageLists;
    TakeTemps(st->tempWnds, from, wnds);
    TakeTemps(st->tempDCs, from, dcs);
    TakeTemps(st->tempGdi, from, gdis);
    TakeTemps(st->tempMenus, from, menus);
    TakeTemps(st->tempImageLists, from, imageLists);
    for (CWnd* p : wnds) {
        p->m_hWnd = nullptr;
        delete p;
    }
    for (CDC* p : dcs) {
        p->m_hDC = p->m_hAttribDC = nullptr;
        delete p;
    }
    for (CGdiObject* p : gdis) {
        p->m_hObject = nullptr;
        delete p;
    }
    for (CMenu* p : menus) {
        p->m_hMenu = nullptr;
        delete p;
    }
    for (CImageList* p : imageLists) {
        p->m_hImageList = nullptr;
        delete p;
    }
}

}  // namespace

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
    DeleteTemps(st, 0);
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
    return AfxTempObject(st, st->tempWnds, hWnd, [hWnd] {
        CWnd* p = new CWnd;
        p->m_hWnd = hWnd;
        p->m_nFlags |= WF_TEMPORARY;
        return p;
    });
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    if (!hDC) return nullptr;
    AfxThreadState* st = AfxGetThreadState();
    return AfxTempObject(st, st->tempDCs, hDC, [hDC] {
        CDC* p = new CDC;
        p->m_hDC = p->m_hAttribDC = hDC;
        return p;
    });
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (!hObject) return nullptr;
    AfxThreadState* st = AfxGetThreadState();
    return AfxTempObject(st, st->tempGdi, hObject, [hObject] {
        // The wrapper's class follows the handle's kind, so CFont::FromHandle really gives a CFont.
        CGdiObject* p;
        switch (::GetObjectType(hObject)) {
        case OBJ_PEN:
        case OBJ_EXTPEN: p = new CPen; break;
        case OBJ_BRUSH: p = new CBrush; break;
        case OBJ_FONT: p = new CFont; break;
        case OBJ_BITMAP: p = new CBitmap; break;
        case OBJ_REGION: p = new CRgn; break;
        case OBJ_PAL: p = new CPalette; break;
        default: p = new CGdiObject; break;
        }
        p->m_hObject = hObject;
        return p;
    });
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu) return nullptr;
    AfxThreadState* st = AfxGetThreadState();
    return AfxTempObject(st, st->tempMenus, hMenu, [hMenu] {
        CMenu* p = new CMenu;
        p->m_hMenu = hMenu;
        return p;
    });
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
    DeleteTemps(AfxGetThreadState(), 0);
}

void AfxIdleCleanup()
{
    // Only the outermost loop may free them all: a handler below us on the stack may still hold one.
    AfxThreadState* st = AfxGetThreadState();
    if (st->nDispatchDepth == 0) DeleteTemps(st, 0);
}

ULONGLONG AfxTempMark()
{
    return AfxGetThreadState()->nTempSerial + 1;
}

void AfxFreeTempsSince(ULONGLONG mark)
{
    // Everything made since the loop started was made by the handlers it ran, which have all returned.
    DeleteTemps(AfxGetThreadState(), mark);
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

}  // namespace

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
