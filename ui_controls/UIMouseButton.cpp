// UIMouseButton.cpp - the primary mouse button's state through a replaceable probe.
#include "UIMouseButton.h"

#include <atomic>

namespace Tembra {

namespace {

// GetAsyncKeyState sees the physical buttons, so the primary one is found through the swap setting.
BOOL SystemButtonHeld()
{
    const int key = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

std::atomic<UIButtonHeldProbe> s_buttonHeld{&SystemButtonHeld};

}  // namespace

BOOL UIIsPrimaryButtonHeld()
{
    return s_buttonHeld.load()();
}

BOOL UIIsPressHeld(HWND control)
{
    return control && ::GetCapture() == control && UIIsPrimaryButtonHeld();
}

UIButtonHeldProbe SetUIButtonHeldProbe(UIButtonHeldProbe probe)
{
    return s_buttonHeld.exchange(probe ? probe : &SystemButtonHeld);
}

}  // namespace Tembra
