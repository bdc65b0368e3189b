// UStatic.cpp - CUStatic: set-up, painting of labels, separator lines and group boxes; the shared icon and
// text placement (_CalcBoundRect) and the flat borders of every control.
#include "UStatic.h"

#include "TbGdi.h"
#include "UIEngine.h"
#include "UIFitSize.h"

#include <algorithm>

namespace Tembra {

BEGIN_MESSAGE_MAP(CUStatic, CUSkinInit<CStatic>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

const COLORREF kBorderDark = 0x9F9F9F;
const COLORREF kBorderLight = 0xFAFAFA;

}  // namespace

// New labels take the engine's text and background colours and start in mode 1, which copies the
// parent's background under them.
CUStatic::CUStatic()
    : m_crText(GetUIEngine()->m_clrText), m_crBk(GetUIEngine()->m_clrBackground), m_nBkMode(1), m_nArrange(0),
      m_bTextShadow(FALSE), m_crShadow(0xFFFFFF), m_nGroupLine(0), m_crGroupDark(0x99A8AC), m_crGroupLight(0xFFFFFF),
      m_nEllipsis(0), m_dwStyle(0)
{
}

CUStatic::~CUStatic() {}

void CUStatic::SetText(const char* text)
{
    // Null text is stored as an empty string.
    m_strText = text ? text : "";
    if (GetSafeHwnd()) Invalidate();
}

COLORREF CUStatic::SetTextColor(COLORREF colour)
{
    const COLORREF old = m_crText;
    m_crText = colour;
    if (GetSafeHwnd()) Invalidate();
    return old;
}

void CUStatic::SetIcon(const CTbImage* icon)
{
    // The icon is copied; null or an empty image clears the icon.
    if (icon && !icon->IsEmpty()) m_imgIcon = *icon;
    else m_imgIcon.Free();
    if (GetSafeHwnd()) Invalidate();
}

int CUStatic::SetBkMode(int mode)
{
    const int old = m_nBkMode;
    // No repaint is asked for here; the new mode shows at the next paint, and SetBkColor works the
    // same way.
    m_nBkMode = mode;
    return old;
}

COLORREF CUStatic::SetBkColor(COLORREF colour)
{
    const COLORREF old = m_crBk;
    m_crBk = colour;
    return old;
}

void CUStatic::SetGroupLine(int style, COLORREF dark, COLORREF light)
{
    // 0 draws no line, 1 draws a line through the label's middle and 2 draws a group box.
    m_nGroupLine = std::clamp(style, 0, 2);
    m_crGroupDark = dark;
    m_crGroupLight = light;
    if (GetSafeHwnd()) Invalidate();
}

void CUStatic::SetTextShadow(BOOL shadow, COLORREF colour)
{
    m_bTextShadow = shadow;
    m_crShadow = colour;
    if (GetSafeHwnd()) Invalidate();
}

void CUStatic::SetTextEllipsis(UINT flag, BOOL redraw)
{
    // Only the three ellipsis flags are kept; any other value turns the ellipsis off.
    m_nEllipsis = (flag == DT_PATH_ELLIPSIS || flag == DT_END_ELLIPSIS || flag == DT_WORD_ELLIPSIS) ? flag : 0;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUStatic::SetArrange(int arrange, BOOL redraw)
{
    // 0 puts the icon left of the text, 1 right of it, 2 above it and 3 below it.
    m_nArrange = std::clamp(arrange, 0, 3);
    if (redraw && GetSafeHwnd()) Invalidate();
}

// The label's DrawText flags, from its static style as it was at set-up.
DWORD CUStatic::_DrawTextFlags(BOOL withEllipsis) const
{
    DWORD flags = 0;
    switch (m_dwStyle & SS_TYPEMASK) {
    case SS_LEFT: flags = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_CENTER: flags = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_RIGHT: flags = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: flags = DT_EXPANDTABS; break;
    // Other static types get no flags: left-aligned, top, with no wrapping.
    default: break;
    }
    if (m_dwStyle & SS_CENTERIMAGE) flags |= DT_VCENTER;
    if (m_dwStyle & SS_NOPREFIX) flags |= DT_NOPREFIX;
    // FixSize asks for no ellipsis, so it measures the whole text.
    if (withEllipsis) flags |= m_nEllipsis;
    return flags;
}

CRect CUStatic::_CalcBoundRect(CRect& iconRect, CRect& textRect, int arrange, DWORD flags, CDC& dc, const CRect& area,
                               const CTbImage* icon, const CString* text, int gap)
{
    const bool hasIcon = icon && !icon->IsEmpty();
    return _CalcBoundRect(iconRect, textRect, arrange, flags, dc, area, hasIcon ? icon->GetWidth() : 0,
                          hasIcon ? icon->GetHeight() : 0, text, gap);
}

CRect CUStatic::_CalcBoundRect(CRect& iconRect, CRect& textRect, int arrange, DWORD flags, CDC& dc, const CRect& area,
                               int iconWidth, int iconHeight, const CString* text, int gap)
{
    const bool across = arrange == 0 || arrange == 1;
    iconRect.SetRect(0, 0, iconWidth, iconHeight);
    // Without an icon the gap goes as well, so the text alone sets the bound.
    if (iconRect.IsRectEmpty()) {
        iconRect.SetRectEmpty();
        gap = 0;
    }
    textRect.SetRectEmpty();
    if (text && !text->IsEmpty()) {
        CRect space(0, 0, area.Width(), area.Height());
        // The text is measured in the room that is left beside or below the icon and the gap.
        if (across) space.right -= iconRect.Width() + gap;
        else space.bottom -= iconRect.Height() + gap;
        dc.DrawText(*text, &space, flags | DT_CALCRECT);
        textRect.SetRect(0, 0, space.Width(), space.Height());
        // A single line is given the height of one line of the font.
        if (flags & DT_SINGLELINE) textRect.bottom = dc.GetTextExtent("A", 1).cy;
    } else {
        gap = 0;
    }
    const int iw = iconRect.Width(), ih = iconRect.Height(), tw = textRect.Width(), th = textRect.Height();
    // For example, arrange 0, a 16 x 16 icon, a gap of 4 and 50 x 13 of text give a bound of 70 x
    // 16; centred in a 100 x 20 area at 0,0 it starts at (15, 2), with the icon at (15, 2) and the
    // text at (35, 3).
    const int bw = across ? iw + gap + tw : std::max(iw, tw);
    const int bh = across ? std::max(ih, th) : ih + gap + th;

    auto alignX = [&](int w, int left, int width) {  // horizontal place of w within (left, width)
        // Centring wins over right alignment; content wider than the area gives a negative offset,
        // so the bound starts before area.left.
        if (flags & DT_CENTER) return left + (width - w) / 2;
        if (flags & DT_RIGHT) return left + width - w;
        return left;
    };
    auto alignY = [&](int h, int top, int height) {
        if (flags & DT_VCENTER) return top + (height - h) / 2;
        if (flags & DT_BOTTOM) return top + height - h;
        return top;
    };
    const int bx = alignX(bw, area.left, area.Width()), by = alignY(bh, area.top, area.Height());
    int ix, iy, tx, ty;
    if (across) {
        ix = arrange == 0 ? bx : bx + tw + gap;
        tx = arrange == 0 ? bx + iw + gap : bx;
        iy = alignY(ih, by, bh);
        ty = alignY(th, by, bh);
    } else {
        ix = alignX(iw, bx, bw);
        tx = alignX(tw, bx, bw);
        iy = arrange == 2 ? by : by + th + gap;
        ty = arrange == 2 ? by + ih + gap : by;
    }
    // Empty parts stay empty at the origin instead of being moved.
    if (!iconRect.IsRectEmpty()) iconRect.OffsetRect(ix, iy);
    if (!textRect.IsRectEmpty()) textRect.OffsetRect(tx, ty);
    return CRect(bx, by, bx + bw, by + bh);
}

void CUStatic::_ModifyWndBorder(CWnd& wnd)
{
    const DWORD style = wnd.GetStyle();
    // WS_CAPTION includes WS_BORDER, so a thin border that is cleared below is replaced by a
    // client edge, which _DrawWndBorder draws flat.
    DWORD ex = wnd.GetExStyle() & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE);
    if (style & WS_BORDER) ex |= WS_EX_CLIENTEDGE;
    ::SetWindowLong(wnd.m_hWnd, GWL_STYLE, style & ~WS_CAPTION);
    ::SetWindowLong(wnd.m_hWnd, GWL_EXSTYLE, ex);
    // SWP_FRAMECHANGED makes the system recompute the non-client area for the new styles.
    wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CUStatic::_ModifyWndBorderForStatic(CWnd& wnd)
{
    const DWORD style = wnd.GetStyle();
    // A sunken static becomes a static edge, which _DrawWndBorder draws as one two-tone pixel
    // ring.
    if (style & SS_SUNKEN) {
        ::SetWindowLong(wnd.m_hWnd, GWL_STYLE, style & ~SS_SUNKEN);
        ::SetWindowLong(wnd.m_hWnd, GWL_EXSTYLE, wnd.GetExStyle() | WS_EX_STATICEDGE);
    }
    _ModifyWndBorder(wnd);
}

void CUStatic::_DrawWndBorder(CWnd& wnd)
{
    const DWORD ex = wnd.GetExStyle();
    CWindowDC dc(&wnd);
    CRect rc;
    wnd.GetWindowRect(&rc);
    // A window DC starts at the window's top-left corner, so the rectangle is moved to the origin.
    rc.OffsetRect(-rc.left, -rc.top);
    // The static edge is dark on the top and left and light on the bottom and right. The client
    // edge is a dark ring with a light ring inside it, drawn inward from the static edge when both
    // are set.
    if (ex & WS_EX_STATICEDGE) {
        dc.Draw3dRect(&rc, kBorderDark, kBorderLight);
        rc.DeflateRect(1, 1);
    }
    if (ex & WS_EX_CLIENTEDGE) {
        dc.Draw3dRect(&rc, kBorderDark, kBorderDark);
        rc.DeflateRect(1, 1);
        dc.Draw3dRect(&rc, kBorderLight, kBorderLight);
    }
}

void CUStatic::PreSubclassWindow()
{
    if (m_bInitSkin) {
        // The style is saved before SS_NOPREFIX is taken off the window, so _DrawTextFlags still
        // honours it. The text moves into m_strText, and after that only SetText changes what is
        // shown.
        m_dwStyle = GetStyle();
        ModifyStyle(SS_NOPREFIX, 0);
        _ModifyWndBorderForStatic(*this);
        SendMessage(WM_SETFONT, (WPARAM)(HFONT)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
        GetWindowText(m_strText);
        SetWindowText("");
    }
    CStatic::PreSubclassWindow();
}

HBRUSH CUStatic::CtlColor(CDC* pDC, UINT)
{
    // The null brush and transparent mode leave the label's own painting as the only thing drawn.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(m_crBk);
    pDC->SetTextColor(m_crText);
    return (HBRUSH)GetStockObject(NULL_BRUSH);
}

void CUStatic::OnNcPaint()
{
    _DrawWndBorder(*this);
}

BOOL CUStatic::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CUStatic::OnEnable(BOOL bEnable)
{
    CStatic::OnEnable(bEnable);
    // The repaint happens at once so the disabled colours show without waiting.
    Invalidate();
    UpdateWindow();
}

void CUStatic::_PaintBackground(CDC& dc, CRect* rect)
{
    CRect rc;
    if (rect) rc = *rect;
    else GetClientRect(&rc);
    // Mode 2 fills with the colour; any other mode copies the parent's client area beneath, over
    // the whole client area when no rectangle is given.
    if (m_nBkMode == 2) dc.FillSolidRect(&rc, m_crBk);
    else CopyParentWndClient(dc, *this, m_crBk, rect);
}

void CUStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const BOOL enabled = IsWindowEnabled();
    CTbSelectObject font(dc, AfxGdiHandle(GetFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(m_crBk);
    if (m_nGroupLine == 2) {
        _PaintGroupBox(dc, client, enabled);
    } else {
        CRect update(dc.m_ps.rcPaint);
        // A filled background only needs the update rectangle, but a copied one is taken for the
        // whole client area.
        _PaintBackground(dc, m_nBkMode == 2 ? &update : nullptr);
        _PaintLabel(dc, client, enabled);
    }
}

void CUStatic::_PaintLabel(CDC& dc, const CRect& client, BOOL enabled)
{
    const DWORD flags = _DrawTextFlags(TRUE);
    CRect iconRc, textRc;
    const CRect bound =
        _CalcBoundRect(iconRc, textRc, m_nArrange, flags, dc, client, &m_imgIcon, &m_strText, m_nArrange < 2 ? 4 : 2);
    // The bound may reach past the client area when the content is centred or right-aligned, so
    // drawing is clipped to the client area.
    dc.IntersectClipRect(&client);
    if (!m_imgIcon.IsEmpty())
        m_imgIcon.DrawBlended(dc.m_hDC, iconRc.left, iconRc.top, 0, 0, iconRc.Width(), iconRc.Height(), 0, !enabled);
    if (!m_strText.IsEmpty()) {
        // A little room beyond the measured width on the side away from the alignment edge: a measured
        // rectangle can be a pixel short of the last glyph's ink, which would clip it.
        if (flags & DT_CENTER) textRc.InflateRect(2, 0);
        else if (flags & DT_RIGHT) textRc.left -= 4;
        else textRc.right += 4;
        if (m_bTextShadow) {
            CRect shadow = textRc;
            shadow.OffsetRect(0, 1);
            // The disabled shadow is white whatever m_crShadow holds.
            dc.SetTextColor(enabled ? m_crShadow : 0xFFFFFF);
            dc.DrawText(m_strText, &shadow, flags);
        }
        dc.SetTextColor(enabled ? m_crText : GetUIEngine()->m_clrDisabledText);
        dc.DrawText(m_strText, &textRc, flags);
    }
    if (m_nGroupLine == 1) {
        // The line runs through the middle of the label's bound, or of the client area when there
        // is nothing to show. Four more pixels on each side of the bound are cut out, so the line
        // stops short of the label.
        const CRect& around = bound.IsRectEmpty() ? client : bound;
        const int y = around.top + around.Height() / 2;
        if (!bound.IsRectEmpty()) dc.ExcludeClipRect(bound.left - 4, bound.top, bound.right + 4, bound.bottom);
        CPen dark(PS_SOLID, 1, enabled ? m_crGroupDark : GetUIEngine()->m_clrDisabledText);
        CPen light(PS_SOLID, 1, enabled ? m_crGroupLight : 0xFFFFFF);
        {
            CTbSelectObject pen(dc, dark);
            dc.MoveTo(client.left, y);
            dc.LineTo(client.right, y);
        }
        CTbSelectObject pen(dc, light);
        dc.MoveTo(client.left, y + 1);
        dc.LineTo(client.right, y + 1);
    }
}

void CUStatic::_PaintGroupBox(CDC& dc, const CRect& client, BOOL enabled)
{
    // An empty caption still counts one line's height, so the box's top edge sits at the same
    // height either way.
    const CSize ext = m_strText.IsEmpty() ? CSize(0, dc.GetTextExtent("A", 1).cy) : dc.GetTextExtent(m_strText);
    // Left-aligned captions sit 10 pixels in from the left, right-aligned ones 10 pixels in from
    // the right, and centred ones in the middle.
    int x = client.left + 10;
    if ((m_dwStyle & SS_TYPEMASK) == SS_CENTER) x = client.left + (client.Width() - ext.cx) / 2;
    else if ((m_dwStyle & SS_TYPEMASK) == SS_RIGHT) x = client.right - ext.cx - 10;
    CRect caption(x, client.top, x + ext.cx, client.top + ext.cy);
    // The measured width can be a few pixels short of the last glyph's ink (the label allows for it the same
    // way): the text and the gap that breaks the line reach that much further on the right.
    caption.right += 4;
    CRect captionBack = caption;
    captionBack.left -= 2;
    const bool hasCaption = !m_strText.IsEmpty();
    if (hasCaption) {
        // This path paints no background except behind the caption; the caption's area is then cut
        // out of the clip so the box lines stop on either side of it.
        _PaintBackground(dc, &captionBack);
        const DWORD flags = DT_SINGLELINE | DT_END_ELLIPSIS | ((m_dwStyle & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        if (m_bTextShadow) {
            CRect shadow = caption;
            shadow.OffsetRect(0, 1);
            dc.SetTextColor(m_crShadow);
            dc.DrawText(m_strText, &shadow, flags);
        }
        dc.SetTextColor(enabled ? m_crText : GetUIEngine()->m_clrDisabledText);
        dc.DrawText(m_strText, &caption, flags);
        dc.ExcludeClipRect(&captionBack);
    }
    // The null brush makes Rectangle draw only the outline.
    CTbSelectObject hollow(dc, ::GetStockObject(NULL_BRUSH));
    // The top edge runs through the middle of the caption's height.
    const int top = client.top + ext.cy / 2;
    if (m_bTextShadow) {
        CPen shadow(PS_SOLID, 1, m_crShadow);
        CTbSelectObject pen(dc, shadow);
        // The shadow rectangle starts a pixel right and below, and the dark one ends a pixel
        // short, so the shadow shows one pixel outside each dark line.
        dc.Rectangle(client.left + 1, top + 1, client.right, client.bottom);
    }
    CPen dark(PS_SOLID, 1, enabled ? m_crGroupDark : GetUIEngine()->m_clrDisabledText);
    CTbSelectObject pen(dc, dark);
    dc.Rectangle(client.left, top, client.right - 1, client.bottom - 1);
}

CRect CUStatic::FixSize(BOOL move)
{
    CClientDC dc(this);
    CTbSelectObject font(dc, AfxGdiHandle(GetFont()));
    CRect client, iconRc, textRc;
    GetClientRect(&client);
    // The layout is measured in the current client width, with no ellipsis, and the bound's size
    // is what the window is fitted to.
    const CRect bound = _CalcBoundRect(iconRc, textRc, m_nArrange, _DrawTextFlags(FALSE), dc, client, &m_imgIcon,
                                       &m_strText, m_nArrange < 2 ? 4 : 2);
    return FitWindowToClient(*this, bound.Size(), 0, move);
}

}  // namespace Tembra
