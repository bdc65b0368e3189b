// SarnetDll.cpp - entry point of the Sarnet extension library: joins the application's resource and class
// chain and owns the UI engine singleton; GetUIEngine and IsWin98.
#include "UIEngine.h"
#include "TbLayout.h"

namespace {

AFX_EXTENSION_MODULE g_sarnetModule = {FALSE, nullptr, nullptr};
Tembra::CUIEngine* g_pEngine = nullptr;

}  // namespace

namespace Tembra {

CUIEngine* GetUIEngine()
{
    return g_pEngine;
}

int IsWin98()
{
    if (!g_pEngine) return 0;
    const OSVERSIONINFOA& v = g_pEngine->m_osvi;
    return v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && v.dwMajorVersion == 4 && v.dwMinorVersion != 0;
}

DWORD SarnetCoreLayout()
{
    return TbCoreLayout();
}

}  // namespace Tembra

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_sarnetModule, instance)) return FALSE;
        // Joins the application's chain, so that the library's resources and runtime classes are found.
        new CDynLinkLibrary(g_sarnetModule);
        g_pEngine = new (std::nothrow) Tembra::CUIEngine(g_sarnetModule);
        if (!g_pEngine) return FALSE;
    } else if (reason == DLL_PROCESS_DETACH) {
        delete g_pEngine;
        g_pEngine = nullptr;
        AfxTermExtensionModule(g_sarnetModule);
    }
    return TRUE;
}
