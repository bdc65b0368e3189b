// MfcTestExtDll.cpp - a minimal extension library for the layer's tests: registers itself in the resource chain
// when loaded and leaves it when unloaded, as Sarnet does.
#include "afxwin.h"

static AFX_EXTENSION_MODULE g_extModule = {};

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_extModule, instance)) return FALSE;
        new CDynLinkLibrary(g_extModule);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_extModule);
    }
    return TRUE;
}
