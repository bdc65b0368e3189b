// UIButtonLayout.h - what the library's owner-drawn buttons share about their content: the caption's
// draw-text flags from the button style, the caption drawn in its state colour (with an optional white
// shadow), and the size that fits a picture and the caption (internal to the library).
#pragma once
#include <afxwin.h>

namespace Tembra {

// From the button style as it was before the control made itself owner-drawn: BS_LEFT, BS_RIGHT or centred;
// BS_TOP, BS_BOTTOM or vertically centred; BS_MULTILINE wraps, otherwise the end gets an ellipsis.
DWORD ButtonTextFlags(DWORD style);

// How far an antialiased caption's ink can reach past its measured width: the caption may draw into it, and
// a button fitted to its content keeps it.
const int kCaptionInkSlack = 2;

// Draws the caption in `textRect` (as the placement measured it) within `content`: first in white one pixel
// lower when `shadow` is set, then in `colour`. The dc's font and background mode are the caller's.
void DrawButtonCaption(CDC& dc, const CString& text, CRect textRect, const CRect& content, DWORD flags, COLORREF colour,
                       BOOL shadow);

// The window rectangle that fits a picture of `picture` size and the window text, placed by `arrange` (0-3,
// the picture left of, right of, above or below the text), inside `margin`; the client area is at least
// `minWindowHeight` less the non-client height high. Anchored and moved as FitWindowToClient does (align:
// UI_FIT_* flags). Empty without a window.
CRect FitButtonToContent(CWnd& button, DWORD style, int arrange, CSize picture, const RECT& margin, int minWindowHeight,
                         UINT align, BOOL move);

}  // namespace Tembra
