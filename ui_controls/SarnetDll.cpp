// SarnetDll.cpp - entry point of the Sarnet DLL and its free functions.
#include "Sarnet.h"
#include "TbLayout.h"

namespace Tembra {

DWORD SarnetCoreLayout()
{
    return TbCoreLayout();
}

} // namespace Tembra

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    return TRUE;
}
