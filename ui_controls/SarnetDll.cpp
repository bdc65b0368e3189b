// SarnetDll.cpp - entry point of the Sarnet DLL and its free functions.
#include "afxwin.h"
#include "Sarnet.h"
#include "TbLayout.h"

// The library's module record: registered as an extension library so that its resources (dialog templates,
// cursors) and runtime classes are found through the layer's resource chain.
static AFX_EXTENSION_MODULE g_sarnetModule = {};

namespace Tembra {

DWORD SarnetCoreLayout()
{
    return TbCoreLayout();
}

} // namespace Tembra

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_sarnetModule, instance)) return FALSE;
        new CDynLinkLibrary(g_sarnetModule);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_sarnetModule);
    }
    return TRUE;
}
