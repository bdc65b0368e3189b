// AfxliteMain.cpp - the program's WinMain, linked statically into the program (a DLL cannot supply it): hands
// over to AfxWinMain in Afxlite, which runs the global CWinApp-derived object.
#include "afxwin.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
