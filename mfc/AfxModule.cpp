// AfxModule.cpp - modules and resources: the program's resource handle, the chain of extension libraries
// (AfxInitExtensionModule, CDynLinkLibrary), the resource search that walks it, and window-class registration.
#include "AfxState.h"
#include <mutex>
#include <set>
#include <stdio.h>
#include <string>

namespace {

struct ModuleState
{
    std::mutex lock;
    HINSTANCE hResource = nullptr;  // AfxSetResourceHandle; null means the program
    // Kept in registration order, which is the order AfxFindResourceHandle searches them.
    std::vector<CDynLinkLibrary*> libraries;
    std::set<std::string> wndClassNames;  // names handed out by AfxRegisterWndClass
};

ModuleState& Modules()
{
    static ModuleState* s = new ModuleState;  // libraries detach after static destruction may have begun
    return *s;
}

bool HasResource(HMODULE hModule, LPCSTR lpszName, LPCSTR lpszType)
{
    // A null module counts as not having the resource.
    return hModule && ::FindResourceA(hModule, lpszName, lpszType) != nullptr;
}

}  // namespace

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    ModuleState& m = Modules();
    std::lock_guard<std::mutex> guard(m.lock);
    // Null, the default, resolves to the program's own module.
    return m.hResource ? m.hResource : ::GetModuleHandleA(nullptr);
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    ModuleState& m = Modules();
    std::lock_guard<std::mutex> guard(m.lock);
    m.hResource = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE hProgram = AfxGetResourceHandle();
    if (HasResource(hProgram, lpszName, lpszType)) return hProgram;

    // Handles are copied under the lock and searched after it is released, so FindResource never
    // runs while the mutex is held; system libraries are left out.
    std::vector<HMODULE> chain;
    {
        ModuleState& m = Modules();
        std::lock_guard<std::mutex> guard(m.lock);
        for (CDynLinkLibrary* lib : m.libraries) {
            if (!lib->m_bSystem) chain.push_back(lib->m_hResource);
        }
    }
    for (HMODULE h : chain) {
        if (HasResource(h, lpszName, lpszType)) return h;
    }
    HMODULE hLayer = AfxGetLayerModule();
    if (HasResource(hLayer, lpszName, lpszType)) return hLayer;
    // When nothing has the resource the program's handle is still returned, so a later load fails
    // there.
    return hProgram;
}

// --- Extension libraries ------------------------------------------------------------------------------------------
BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (!hModule) return FALSE;
    // A second call on initialized state returns TRUE and keeps the first module.
    if (state.bInitialized) return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.pFirstSharedClass = nullptr;
    state.pFirstSharedFactory = nullptr;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    if (!state.bInitialized) return;
    // Libraries are gathered under the lock and deleted after it is released, because each
    // destructor locks the same non-recursive mutex.
    std::vector<CDynLinkLibrary*> mine;
    {
        ModuleState& m = Modules();
        std::lock_guard<std::mutex> guard(m.lock);
        for (CDynLinkLibrary* lib : m.libraries) {
            if (lib->m_hModule == state.hModule) mine.push_back(lib);
        }
    }
    for (CDynLinkLibrary* lib : mine) delete lib;  // each removes itself from the chain
    state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    ModuleState& m = Modules();
    std::lock_guard<std::mutex> guard(m.lock);
    m.libraries.push_back(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE)
{
    ModuleState& m = Modules();
    std::lock_guard<std::mutex> guard(m.lock);
    m.libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    ModuleState& m = Modules();
    std::lock_guard<std::mutex> guard(m.lock);
    // Only the first entry for this object is removed.
    for (auto it = m.libraries.begin(); it != m.libraries.end(); ++it) {
        if (*it == this) {
            m.libraries.erase(it);
            break;
        }
    }
}

// --- Window classes ------------------------------------------------------------------------------------------------
BOOL AFXAPI AfxRegisterClass(WNDCLASSA* lpWndClass)
{
    WNDCLASSA existing;
    // A class already registered for that instance counts as success.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    char name[96];
    HINSTANCE hInst = AfxGetLayerModule();
    // The name encodes module, style, cursor, brush and icon, so equal arguments give the same
    // name and share one class.
    snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor, (void*)hbrBackground,
             (void*)hIcon);

    ModuleState& m = Modules();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.wndClassNames.find(name);
    // Returned pointers point into the set, whose nodes do not move and which is never destroyed,
    // so they stay valid.
    if (it != m.wndClassNames.end()) return it->c_str();

    WNDCLASSA wc = {};
    wc.style = nClassStyle | CS_GLOBALCLASS;  // found whatever instance a caller passes
    wc.lpfnWndProc = &::DefWindowProcA;       // the creation hook puts AfxWndProc in front
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    WNDCLASSA existing;
    // GetClassInfo catches a class of this name registered outside the set; a failed registration
    // throws, and the guard releases the lock during unwinding.
    if (!::GetClassInfoA(hInst, name, &existing) && !::RegisterClassA(&wc)) AfxThrowResourceException();
    return m.wndClassNames.insert(name).first->c_str();
}
