// AfxliteDll.cpp - entry point of Afxlite, the MFC-compatible class layer shared by Pellucine and Sarnet: sets up
// the layer's thread-local state and frees each thread's state when the thread ends.
#include "AfxState.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH: AfxStateProcessAttach(instance); break;
    case DLL_THREAD_DETACH: AfxFreeThreadState(); break;
    case DLL_PROCESS_DETACH: AfxStateProcessDetach(); break;
    default: break;
    }
    return TRUE;
}
