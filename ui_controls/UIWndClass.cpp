// UIWndClass.cpp - RegisterControlClass: one registration for every control class of the library.
#include "UIWndClass.h"

#include "UIEngine.h"

namespace Tembra {

BOOL RegisterControlClass(const char* className, UINT style)
{
    CUIEngine* engine = GetUIEngine();
    // Without an engine the class goes into the module that MFC reports as this code's instance.
    HINSTANCE instance = engine ? engine->GetInstance() : AfxGetInstanceHandle();
    WNDCLASSA wc;
    // An existing class is kept as it is, so a repeated call returns TRUE and changes nothing.
    if (::GetClassInfoA(instance, className, &wc)) return TRUE;
    wc = WNDCLASSA();
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = className;
    // Failure throws, so TRUE is the only value a caller ever gets back.
    if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
    return TRUE;
}

}  // namespace Tembra
