// DemoButton.h - the demo dialog's "Close" button: an owner-drawn button subclassed into this object, which
// draws itself when the dialog's WM_DRAWITEM is reflected back to it.
#pragma once
#include "afxwin.h"

class CDemoButton : public CButton
{
public:
    static constexpr COLORREF kFace = RGB(0x4A, 0x86, 0xC8);         // the button at rest
    static constexpr COLORREF kPressedFace = RGB(0x2E, 0x5C, 0x8A);  // while it is held down

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};
