// TagwellDll.cpp - entry point of the Tagwell DLL: keeps the module handle (the tag database lies beside the
// DLL) and deletes the library object when the process lets the DLL go.
#include <windows.h>
#include "ExifLib.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        DisableThreadLibraryCalls(instance);
        Tembra::ExifSetModuleHandle(instance);
        break;
    case DLL_PROCESS_DETACH:
        Tembra::ExifUnInitialize();
        Tembra::ExifSetModuleHandle(nullptr);
        break;
    }
    return TRUE;
}
