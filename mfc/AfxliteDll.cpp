// AfxliteDll.cpp - entry point of Afxlite, the MFC-compatible class layer shared by Pellucine and Sarnet.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    return TRUE;
}
