// Sarnet.h - the Sarnet library's free functions and the background request that every skinned control
// sends to its parent (WM_UI_DRAWPARENTBKGND with a stuUIBkgndRequest).
#pragma once
#include "SarnetApi.h"
#include "TbPlatform.h"

class CDC;
class CWnd;
class CRect;
class CTbImage;

// A control asks its parent to paint the parent's background under it. wParam: RECT* in the receiver's
// client coordinates; lParam: stuUIBkgndRequest*. The receiver returns 1 when it painted. Always sent,
// never posted: both pointers refer to the sender's stack.
#define WM_UI_DRAWPARENTBKGND (WM_USER + 182)
// A control posts this to itself to finish its set-up once the window around it is complete; answered 1.
#define WM_UI_INITWINDOW (WM_USER + 181)

namespace Tembra {

struct stuUIBkgndRequest
{
    int kind;  // 0: paint into pDC; 1: paint into pImage
    CDC* pDC;
    CTbImage* pImage;
    HWND hWndFrom;  // the asking control; null when a window asks itself
    int x;          // where the requested rectangle's left edge lands in the destination
    int y;          // where its top edge lands
};

class CUIEngine;

// The engine singleton: null before the library is attached to the process and after it is detached.
SARNET_API CUIEngine* GetUIEngine();
// 1 on Windows 98 and Me (platform 1, version 4.x with x not 0).
SARNET_API int IsWin98();
// The region of the bitmap's pixels whose colour differs from `transparent`; the caller owns it.
SARNET_API HRGN BuildRgn(HBITMAP bitmap, COLORREF transparent);
// Fills `image` (sized to `rect`) with what `window` paints of its own background there, else with the
// fallback colour.
SARNET_API void CopyWndClient(CTbImage& image, CWnd& window, const CRect& rect, COLORREF fallback);
// Fills `image` with what the control's parent paints under the control (or under `rect`, in the
// control's client coordinates), else with the fallback colour. Nothing happens without a parent.
SARNET_API void CopyParentWndClient(CTbImage& image, CWnd& control, COLORREF fallback, CRect* rect = nullptr);
// The same into the control's own device context, where the rectangle lies.
SARNET_API void CopyParentWndClient(CDC& dc, CWnd& control, COLORREF fallback, CRect* rect = nullptr);

// The image-core layout signature as Sarnet was compiled (the program compares it with its own).
SARNET_API DWORD SarnetCoreLayout();

}  // namespace Tembra
