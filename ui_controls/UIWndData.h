// UIWndData.h - stuUIWndData: the skin of a window frame: the active and inactive frame pictures, the
// caption-button strip, where each frame piece lies in the pictures and how it is drawn, and the frame's
// metrics. The built-in skins are filled by CUWndFrame::FillBuiltInSkin; a caller may fill its own record
// and hand it to SetWndSkin of a dialog or frame window.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"

namespace Tembra {

// Rectangles are pixels of the frame pictures. Draw modes: 1 keep size, 2 stretch, 3 tile.
struct SARNET_API stuUIWndData
{
    stuUIWndData();

    CString strName;
    CTbImage imgActive;    // an active, enabled window
    CTbImage imgInactive;  // an inactive or disabled window (same layout)
    RECT rcLeftTop, rcLeftMid, rcLeftBottom;
    RECT rcCaptionLeft, rcCaptionMid, rcCaptionRight;
    RECT rcRightTop, rcRightMid, rcRightBottom;
    RECT rcBottomLeft, rcBottomMid, rcBottomRight;
    RECT rcClient;        // the client fill; its top-left corner is the origin of the client parts
    RECT rcToolbar;       // only its height counts: the client's top band repainted when the activation changes
    int nLeftMode;        // left border middle, vertically
    int nCaptionMode;     // caption middle, horizontally
    int nRightMode;       // right border middle, vertically
    int nBottomMode;      // bottom border middle, horizontally
    int anClientSize[6];  // widths of the left, middle, right column; heights of the top, middle, bottom row
    int anClientMode[6];  // left column down, top row across, right column down, bottom row across, centre
                          // across, centre down
    POINT ptIcon;         // caption icon, from the window's top-left corner
    CTbImage imgButtons;  // caption buttons: columns normal, hot, pressed, inactive; rows close, maximise,
                          // restore, minimise
    SIZE szButton;
    POINT ptMinButton, ptMaxButton, ptCloseButton;  // x from the window's right edge (negative), y from its top
    RECT rcBorder;                                  // non-client widths: left, top (the caption height), right, bottom
    RECT rcSizing;                                  // widths of the sizing zones along each edge
    RECT rcTitleMargin;                             // taken off the title rectangle on each side
};

}  // namespace Tembra
