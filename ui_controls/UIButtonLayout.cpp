// UIButtonLayout.cpp - caption flags, caption drawing and fit-to-content sizing of the owner-drawn buttons.
#include "UIButtonLayout.h"

#include <algorithm>

#include "TbGdi.h"
#include "UIFitSize.h"
#include "UStatic.h"

namespace Tembra {

DWORD ButtonTextFlags(DWORD style)
{
    const DWORD across = style & BS_CENTER, down = style & BS_VCENTER;
    DWORD flags = across == BS_LEFT ? DT_LEFT : across == BS_RIGHT ? DT_RIGHT : DT_CENTER;
    flags |= down == BS_TOP ? DT_TOP : down == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
    flags |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_END_ELLIPSIS;
    return flags;
}

void DrawButtonCaption(CDC& dc, const CString& text, CRect textRect, const CRect& content, DWORD flags, COLORREF colour,
                       BOOL shadow)
{
    if (text.IsEmpty() || textRect.IsRectEmpty()) return;
    // A measured rectangle can be short of the last glyph's ink; what does not fit in the content ends in an
    // ellipsis.
    if (flags & DT_CENTER) textRect.InflateRect(kCaptionInkSlack, 0);
    else if (flags & DT_RIGHT) textRect.left -= kCaptionInkSlack;
    else textRect.right += kCaptionInkSlack;
    textRect &= content;
    ::GdiFlush();
    if (shadow) {
        CRect below = textRect;
        below.OffsetRect(0, 1);
        dc.SetTextColor(0xFFFFFF);
        dc.DrawText(text, &below, flags);
    }
    dc.SetTextColor(colour);
    dc.DrawText(text, &textRect, flags);
}

CRect FitButtonToContent(CWnd& button, DWORD style, int arrange, CSize picture, const RECT& margin, int minWindowHeight,
                         UINT align, BOOL move)
{
    if (!button.GetSafeHwnd()) return CRect();
    CRect client, window;
    button.GetClientRect(&client);
    button.GetWindowRect(&window);
    const CRect area(client.left + margin.left, client.top + margin.top, client.right - margin.right,
                     client.bottom - margin.bottom);
    CString text;
    button.GetWindowText(text);
    CClientDC dc(&button);
    CTbSelectObject font(dc, AfxGdiHandle(button.GetFont()));
    CRect pictureRc, textRc;
    const CRect bound = CUStatic::_CalcBoundRect(pictureRc, textRc, arrange, ButtonTextFlags(style) & ~DT_END_ELLIPSIS,
                                                 dc, area, picture.cx, picture.cy, &text, arrange < 2 ? 4 : 2);
    CSize size(bound.Width() + margin.left + margin.right, bound.Height() + margin.top + margin.bottom);
    // Room for the ink of a caption that ends at the right edge (a picture right of it leaves its gap).
    const bool pictureRight = arrange == 1 && picture.cx > 0;
    if (!text.IsEmpty() && !pictureRight) size.cx += kCaptionInkSlack;
    const int nonClientHeight = window.Height() - client.Height();
    size.cy = std::max<int>(size.cy, minWindowHeight - nonClientHeight);
    return FitWindowToClient(button, size, align, move);
}

}  // namespace Tembra
