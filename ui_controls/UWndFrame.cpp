// UWndFrame.cpp - CUWndFrame: the built-in frame skins, the caption geometry and hit testing, the caption
// buttons, painting of the caption and borders, the window region, the client fill and the answer to the
// controls' background requests.
#include "UWndFrame.h"

#include "Sarnet.h"
#include "TbGdi.h"
#include "UIEngine.h"
#include "UISkin.h"

namespace Tembra {

namespace {

const UINT kRedrawAll = RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
const int kCornerZone = 15;        // length of a corner's sizing zone along each edge
const UINT kDrawCaption = 0x00AE;  // the system's request to draw the caption (not sent by every system)

enum { kKeep = 1, kStretch = 2, kTile = 3 };
enum { kColNormal = 0, kColHot = 1, kColPressed = 2, kColInactive = 3 };
enum { kRowClose = 0, kRowMax = 1, kRowRestore = 2, kRowMin = 3 };

bool IsCaptionButton(int hit)
{
    return hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON;
}

// What differs between the built-in skins: the pictures, the rows of the left and right borders, the client
// fill and the toolbar band (the caption is the same 23 rows in all three, and the borders start below it).
struct BuiltInSkin
{
    const char* name;
    const char* frame;    // the active picture is frame + ".png", the inactive one frame + "_inact.png"
    const char* buttons;  // the caption-button strip
    int width;            // of the frame pictures
    int borderMid;        // first row of the side borders' stretched piece (their top piece ends here)
    int borderEnd;        // where the stretched piece ends; also the bottom row of the client fill
    int captionMidR;      // right end of the stretched caption piece
    int columns[3];       // client parts
    int rows[3];
};

const BuiltInSkin kBuiltIn[3] = {
    {"Aqua", "wnd_skin", "wnd_button.png", 32, 23, 39, 14, {0, 16, 0}, {0, 16, 0}},
    {"Aqua Wide", "wnd_skin_tb", "wnd_button_tb.png", 34, 55, 71, 16, {8, 16, 8}, {32, 16, 0}},
    {"Aqua Wide Large", "wnd_skin_tbl", "wnd_button_tb.png", 34, 78, 94, 16, {8, 16, 8}, {55, 16, 0}},
};

}  // namespace

stuUIWndData::stuUIWndData()
    : rcLeftTop(), rcLeftMid(), rcLeftBottom(), rcCaptionLeft(), rcCaptionMid(), rcCaptionRight(), rcRightTop(),
      rcRightMid(), rcRightBottom(), rcBottomLeft(), rcBottomMid(), rcBottomRight(), rcClient(), rcToolbar(),
      nLeftMode(0), nCaptionMode(0), nRightMode(0), nBottomMode(0), anClientSize(), anClientMode(), ptIcon(),
      szButton(), ptMinButton(), ptMaxButton(), ptCloseButton(), rcBorder(), rcSizing(), rcTitleMargin()
{
    imgActive.SetDIB(TRUE);
    imgInactive.SetDIB(TRUE);
    imgButtons.SetDIB(TRUE);
}

void CUWndFrame::FillBuiltInSkin(stuUIWndData& record, int type)
{
    const BuiltInSkin& k = kBuiltIn[type == 1 || type == 2 ? type : 0];
    const int w = k.width, bottom = k.borderEnd;
    record.strName = k.name;
    LoadSkinImage(record.imgActive, CString(k.frame) + ".png");
    LoadSkinImage(record.imgInactive, CString(k.frame) + "_inact.png");
    LoadSkinImage(record.imgButtons, k.buttons);
    record.rcLeftTop = {0, 23, 1, k.borderMid};
    record.rcLeftMid = {0, k.borderMid, 1, k.borderMid + 16};
    record.rcLeftBottom = {0, bottom, 1, bottom};
    record.rcCaptionLeft = {0, 0, 9, 23};
    record.rcCaptionMid = {9, 0, k.captionMidR, 23};
    record.rcCaptionRight = {w - 9, 0, w, 23};
    record.rcRightTop = {w - 1, 23, w, k.borderMid};
    record.rcRightMid = {w - 1, k.borderMid, w, k.borderMid + 16};
    record.rcRightBottom = {w - 1, bottom, w, bottom};
    record.rcBottomLeft = {0, bottom, 1, bottom + 1};
    record.rcBottomMid = {1, bottom, w - 1, bottom + 1};
    record.rcBottomRight = {w - 1, bottom, w, bottom + 1};
    record.rcClient = {1, 23, w - 1, bottom};
    record.rcToolbar = {1, 23, 33, 23 + k.rows[0]};
    record.nLeftMode = record.nCaptionMode = record.nRightMode = record.nBottomMode = kStretch;
    const int sizes[6] = {k.columns[0], k.columns[1], k.columns[2], k.rows[0], k.rows[1], k.rows[2]};
    const int modes[6] = {kTile, kStretch, kTile, kStretch, kStretch, kTile};
    for (int i = 0; i < 6; ++i) {
        record.anClientSize[i] = sizes[i];
        record.anClientMode[i] = modes[i];
    }
    record.ptIcon = {8, 3};
    record.szButton = {16, 16};
    record.ptMinButton = {-66, 5};
    record.ptMaxButton = {-45, 5};
    record.ptCloseButton = {-24, 5};
    record.rcBorder = {1, 23, 1, 1};
    record.rcSizing = {4, 4, 4, 4};
    record.rcTitleMargin = {5, 3, 5, 4};
}

CUWndFrame::CUWndFrame(CWnd& wnd) : m_pWndData(nullptr), m_wnd(wnd)
{
    m_imgIcon.SetDIB(TRUE);
    m_imgCaption.SetDIB(TRUE);
    _ResetState();
}

CUWndFrame::~CUWndFrame() {}

void CUWndFrame::_ResetState()
{
    m_bActivate = FALSE;
    m_nDownHit = m_nHotHit = 0;
    m_bTracking = FALSE;
    m_imgCaption.Free();
}

// ---- Skins and icon -------------------------------------------------------------------------------------

void CUWndFrame::_UseSkin(stuUIWndData& record, BOOL redraw)
{
    const stuUIWndData* old = m_pWndData;
    m_pWndData = &record;
    if (!m_wnd.GetSafeHwnd()) return;
    // Other border widths: the system must measure the frame again.
    if (old && !::EqualRect(&old->rcBorder, &record.rcBorder))
        m_wnd.SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (redraw) m_wnd.RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CUWndFrame::SetWndSkin(const stuUIWndData& skin, BOOL redraw)
{
    if (&skin != &m_wndData) m_wndData = skin;
    _UseSkin(m_wndData, redraw);
}

void CUWndFrame::SetIconEx(CTbImage* icon)
{
    if (icon && !icon->IsEmpty()) m_imgIcon = *icon;
    else m_imgIcon.Free();
    _DrawWnd();
}

// ---- Creation, size, activation ---------------------------------------------------------------------------

void CUWndFrame::_OnNcCreate()
{
    _ResetState();
    m_rgnWnd.DeleteObject();
    m_rgnWnd.CreateRectRgn(0, 0, 0, 0);
    ::SetMenu(m_wnd.m_hWnd, nullptr);
}

void CUWndFrame::_OnNcDestroy()
{
    m_rgnWnd.DeleteObject();  // only a region the system never took; the window's own goes with the window
    _ResetState();
}

void CUWndFrame::_OnNcCalcSize(NCCALCSIZE_PARAMS* params)
{
    if (!m_pWndData || m_wnd.IsIconic()) {
        m_wnd.Default();
        return;
    }
    RECT& r = params->rgrc[0];
    const RECT& b = m_pWndData->rcBorder;
    if (m_wnd.IsZoomed()) {
        // Drops what lies beyond the screen's edges: the system places a maximised window's frame outside.
        const LONG oldLeft = r.left, oldTop = r.top;
        r.left = 0;
        r.top = b.top;
        r.right += oldLeft;
        r.bottom += oldTop;
    } else {
        r.left += b.left;
        r.top += b.top;
        r.right -= b.right;
        r.bottom -= b.bottom;
    }
}

void CUWndFrame::_CalcWindowRect(LPRECT clientRect) const
{
    if (!clientRect || !m_pWndData) return;
    const RECT& b = m_pWndData->rcBorder;
    clientRect->left -= b.left;
    clientRect->top -= b.top;
    clientRect->right += b.right;
    clientRect->bottom += b.bottom;
}

void CUWndFrame::_SetWindowRegion()
{
    CRect window;
    m_wnd.GetWindowRect(&window);
    const int w = window.Width(), h = window.Height();
    if (w <= 0 || h <= 0) return;
    m_rgnWnd.DeleteObject();
    if (m_wnd.IsZoomed()) {
        // The parts beyond the screen's right and bottom edges are cut off.
        m_rgnWnd.CreateRectRgn(0, 0, window.right, window.bottom);
    } else {
        // Rounded top corners.
        CRgn rounded;
        m_rgnWnd.CreateRectRgn(0, 6, w, h);
        rounded.CreateRoundRectRgn(0, 0, w + 1, 36, 14, 18);
        m_rgnWnd.CombineRgn(&m_rgnWnd, &rounded, RGN_OR);
    }
    // A region given to the window belongs to the system, which also deletes the one it replaces.
    if (m_rgnWnd.GetSafeHandle() && m_wnd.SetWindowRgn(m_rgnWnd, TRUE)) m_rgnWnd.Detach();
    m_wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CUWndFrame::_OnActivate(UINT state)
{
    m_bActivate = state != WA_INACTIVE;
    // The default handling gives the keyboard focus back to the control that had it.
    m_wnd.Default();
}

void CUWndFrame::_RepaintToolbarBand()
{
    if (!m_pWndData || !m_wnd.GetSafeHwnd()) return;
    const int band = m_pWndData->rcToolbar.bottom - m_pWndData->rcToolbar.top;
    if (band <= 0) return;
    CRect client;
    m_wnd.GetClientRect(&client);
    client.bottom = client.top + band;
    m_wnd.InvalidateRect(&client, TRUE);
    m_wnd.UpdateWindow();
}

// ---- Geometry and hit testing -----------------------------------------------------------------------------

void CUWndFrame::_CalcCaptionPos(stuCaptionPos& pos) const
{
    CRect w;
    m_wnd.GetWindowRect(&w);
    const stuUIWndData& d = *m_pWndData;
    const int caption = d.rcBorder.top;
    if (m_wnd.IsZoomed()) {
        pos.rcCaption.SetRect(w.left, w.top, w.right, caption);
        pos.rcClient.SetRect(0, caption, w.right + w.left, w.bottom + w.top);
        pos.rcDrag.SetRect(0, 0, w.right + w.left, caption);
    } else {
        pos.rcCaption.SetRect(w.left, w.top, w.right, w.top + caption);
        pos.rcClient.SetRect(w.left + d.rcBorder.left, w.top + caption, w.right - d.rcBorder.right,
                             w.bottom - d.rcBorder.bottom);
        pos.rcDrag.SetRect(w.left + d.rcSizing.left, w.top + d.rcSizing.top, w.right - d.rcSizing.right,
                           w.top + caption);
    }
    pos.rcIcon.SetRectEmpty();
    pos.rcClose.SetRectEmpty();
    pos.rcMax.SetRectEmpty();
    pos.rcMin.SetRectEmpty();
    if (!(m_wnd.GetStyle() & WS_SYSMENU)) return;
    const int top = m_wnd.IsZoomed() ? 0 : w.top;
    if (!m_imgIcon.IsEmpty())
        pos.rcIcon.SetRect(w.left + d.ptIcon.x, top + d.ptIcon.y, w.left + d.ptIcon.x + m_imgIcon.GetWidth(),
                           top + d.ptIcon.y + m_imgIcon.GetHeight());
    auto button = [&](const POINT& at) {
        return CRect(w.right + at.x, top + at.y, w.right + at.x + d.szButton.cx, top + at.y + d.szButton.cy);
    };
    pos.rcClose = button(d.ptCloseButton);
    pos.rcMax = button(d.ptMaxButton);
    pos.rcMin = button(d.ptMinButton);
}

LRESULT CUWndFrame::_OnNcHitTest(CPoint pt, BOOL sizingZones)
{
    if (!m_pWndData) return m_wnd.Default();
    stuCaptionPos pos;
    _CalcCaptionPos(pos);
    const DWORD style = m_wnd.GetStyle();
    if (style & WS_SYSMENU) {
        if (!m_imgIcon.IsEmpty() && pos.rcIcon.PtInRect(pt)) return HTSYSMENU;
        if (pos.rcClose.PtInRect(pt)) return HTCLOSE;
        if ((style & WS_MAXIMIZEBOX) && pos.rcMax.PtInRect(pt)) return HTMAXBUTTON;
        if ((style & WS_MINIMIZEBOX) && pos.rcMin.PtInRect(pt)) return HTMINBUTTON;
    }
    if (sizingZones && !m_wnd.IsZoomed()) {
        CRect w;
        m_wnd.GetWindowRect(&w);
        const RECT& s = m_pWndData->rcSizing;
        // Along the left and right edges the ends are corners; along the top and bottom edges too.
        auto alongY = [&](int nearTop, int middle, int nearBottom) {
            return pt.y < w.top + kCornerZone ? nearTop : pt.y < w.bottom - kCornerZone ? middle : nearBottom;
        };
        auto alongX = [&](int nearLeft, int middle, int nearRight) {
            return pt.x < w.left + kCornerZone ? nearLeft : pt.x < w.right - kCornerZone ? middle : nearRight;
        };
        if (pt.x < w.left + s.left) return alongY(HTTOPLEFT, HTLEFT, HTBOTTOMLEFT);
        if (pt.x >= w.right - s.right) return alongY(HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT);
        if (pt.y < w.top + s.top) return alongX(HTTOPLEFT, HTTOP, HTTOPRIGHT);
        if (pt.y >= w.bottom - s.bottom) return alongX(HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT);
    }
    if (pos.rcDrag.PtInRect(pt)) return HTCAPTION;
    if (pos.rcClient.PtInRect(pt)) return HTCLIENT;
    const LRESULT hit = m_wnd.Default();
    return hit == HTCLOSE || hit == HTSYSMENU ? HTCAPTION : hit;
}

// ---- Caption buttons --------------------------------------------------------------------------------------

void CUWndFrame::_SetHotHit(int hit)
{
    const int old = m_nHotHit;
    m_nHotHit = hit;
    if (IsCaptionButton(old) || IsCaptionButton(hit)) _DrawWnd();
}

void CUWndFrame::_OnNcLButtonDown(UINT hit)
{
    m_nDownHit = (int)hit;
    if (!IsCaptionButton(m_nDownHit)) {
        m_wnd.Default();
        return;
    }
    _DrawWnd();
    m_wnd.SetCapture();
}

void CUWndFrame::_OnNcMouseMove(UINT hit)
{
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, m_wnd.m_hWnd, 0};
        m_bTracking = _TrackMouseEvent(&tme);
    }
    if ((int)hit == m_nHotHit) m_wnd.Default();
    else _SetHotHit((int)hit);
}

void CUWndFrame::_OnNcLButtonUp(UINT hit)
{
    const int down = m_nDownHit;
    m_nDownHit = 0;
    if (!IsCaptionButton(down)) {
        m_wnd.Default();
        return;
    }
    if (down == (int)hit || down == HTCLOSE) m_nHotHit = 0;
    if (down == (int)hit) {
        if (down == HTCLOSE) m_wnd.PostMessage(WM_CLOSE);
        else if (down == HTMAXBUTTON) m_wnd.ShowWindow(m_wnd.IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
        else m_wnd.ShowWindow(SW_SHOWMINIMIZED);
    }
    _DrawWnd();
}

// While a caption button holds the mouse, moves and the release arrive as client messages.
void CUWndFrame::_OnMouseMove(CPoint point)
{
    if (!IsCaptionButton(m_nDownHit) || ::GetCapture() != m_wnd.m_hWnd) {
        m_wnd.Default();
        return;
    }
    m_wnd.ClientToScreen(&point);
    _SetHotHit((int)m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)));
}

void CUWndFrame::_OnLButtonUp(CPoint point)
{
    if (!IsCaptionButton(m_nDownHit)) {
        m_wnd.Default();
        return;
    }
    m_wnd.ClientToScreen(&point);
    const UINT hit = (UINT)m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    ::ReleaseCapture();
    _OnNcLButtonUp(hit);
}

// ---- Painting ---------------------------------------------------------------------------------------------

const CTbImage& CUWndFrame::_FrameImage() const
{
    const BOOL active = m_bActivate && !(m_wnd.GetStyle() & WS_DISABLED);
    return active ? m_pWndData->imgActive : m_pWndData->imgInactive;
}

// The state column of a caption button's cell. While the mouse is over any button all of them light up;
// the one the left button went down on shows pressed.
int CUWndFrame::_ButtonColumn(int hit, BOOL usable) const
{
    if (!usable) return kColInactive;
    if (IsCaptionButton(m_nHotHit)) return m_nDownHit == hit ? kColPressed : kColHot;
    return m_nDownHit == hit ? kColHot : kColNormal;
}

void CUWndFrame::_DrawWnd()
{
    if (!m_wnd.GetSafeHwnd() || !m_pWndData) return;
    stuCaptionPos pos;
    _CalcCaptionPos(pos);
    CRect w;
    m_wnd.GetWindowRect(&w);
    for (CRect* r : {&pos.rcCaption, &pos.rcClient, &pos.rcDrag, &pos.rcIcon, &pos.rcClose, &pos.rcMax, &pos.rcMin})
        if (!r->IsRectEmpty()) r->OffsetRect(-w.left, -w.top);
    CRect title;
    if (!_ComposeCaption(pos, title)) return;
    CWindowDC dc(&m_wnd);
    _DrawCaption(dc, title);
    if (!m_wnd.IsZoomed()) _DrawBorders(dc, w.Width(), w.Height());
}

// The caption's back buffer: the skin's caption pieces in its lowest caption-height rows, the icon and the
// caption buttons. `title` gets the room left for the title.
BOOL CUWndFrame::_ComposeCaption(const stuCaptionPos& pos, CRect& title)
{
    const stuUIWndData& d = *m_pWndData;
    const DWORD style = m_wnd.GetStyle();
    const BOOL usable = !(style & WS_DISABLED) && m_bActivate;
    const CTbImage& frame = _FrameImage();
    const int cw = pos.rcCaption.Width(), ch = pos.rcCaption.Height(), caption = d.rcBorder.top;
    if (cw <= 0 || ch <= 0) return FALSE;
    if (m_imgCaption.GetWidth() != cw || m_imgCaption.GetHeight() != ch) {
        if (!m_imgCaption.CreateEmpty(cw, ch, 72.0, TRUE)) return FALSE;
    }
    m_imgCaption.Fill(0xFF000000u);
    const int y0 = ch - caption;
    const CRect left(d.rcCaptionLeft), right(d.rcCaptionRight);
    const RECT leftDst = {0, y0, left.Width(), y0 + left.Height()};
    const RECT rightDst = {cw - right.Width(), y0, cw, y0 + right.Height()};
    const RECT midDst = {left.Width(), y0, cw - right.Width(), y0 + caption};
    m_imgCaption.DrawImage(&midDst, &frame, &d.rcCaptionMid, 0, 0, d.nCaptionMode, kKeep);
    m_imgCaption.DrawImage(&leftDst, &frame, &d.rcCaptionLeft, 0, 0, kKeep, kKeep);
    m_imgCaption.DrawImage(&rightDst, &frame, &d.rcCaptionRight, 0, 0, kKeep, kKeep);

    title.SetRect(d.rcBorder.left, y0, cw - d.rcBorder.right, ch);
    if (!(style & WS_SYSMENU)) return TRUE;
    if (!m_imgIcon.IsEmpty()) {
        const BYTE opacity = m_imgIcon.SetOpacity(usable ? 100 : 50);
        m_imgCaption.BlendImage(pos.rcIcon.left, pos.rcIcon.top, &m_imgIcon, 0, 0, m_imgIcon.GetWidth(),
                                m_imgIcon.GetHeight(), 0, FALSE);
        m_imgIcon.SetOpacity(opacity);
        title.left = pos.rcIcon.right;
    }
    const int bw = d.szButton.cx, bh = d.szButton.cy;
    auto cell = [&](const CRect& at, int row, int column) {
        m_imgCaption.BlendImage(at.left, at.top, &d.imgButtons, column * bw, row * bh, bw, bh, 0, FALSE);
    };
    cell(pos.rcClose, kRowClose, _ButtonColumn(HTCLOSE, usable));
    title.right = pos.rcClose.left;
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        cell(pos.rcMax, m_wnd.IsZoomed() ? kRowRestore : kRowMax,
             _ButtonColumn(HTMAXBUTTON, usable && (style & WS_MAXIMIZEBOX)));
        cell(pos.rcMin, kRowMin, _ButtonColumn(HTMINBUTTON, usable && (style & WS_MINIMIZEBOX)));
        title.right = pos.rcMin.left;
    }
    return TRUE;
}

// The title into the caption's back buffer, then the buffer onto the window.
void CUWndFrame::_DrawCaption(HDC dc, CRect title)
{
    CTbMemoryDC mem(dc);
    if (!mem.Select(m_imgCaption.GetBitmap())) return;
    const RECT& margin = m_pWndData->rcTitleMargin;
    title.DeflateRect(margin.left, margin.top, margin.right, margin.bottom);
    CString text;
    m_wnd.GetWindowText(text);
    if (!text.IsEmpty() && !title.IsRectEmpty()) {
        const CUIEngine* engine = GetUIEngine();
        const BOOL enabled = !(m_wnd.GetStyle() & WS_DISABLED);
        ::GdiFlush();
        CTbSelectObject font(mem, engine->m_fontBold13);
        ::SetBkMode(mem, TRANSPARENT);
        ::SetTextColor(mem, !enabled      ? engine->m_clrDisabledText
                            : m_bActivate ? engine->m_clrCaptionText
                                          : engine->m_clrInactiveCaptionText);
        ::DrawTextA(mem, text, text.GetLength(), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    ::BitBlt(dc, 0, 0, m_imgCaption.GetWidth(), m_imgCaption.GetHeight(), mem, 0, 0, SRCCOPY);
}

// The left, right and bottom borders below the caption, straight onto the window.
void CUWndFrame::_DrawBorders(HDC dc, int width, int height)
{
    const stuUIWndData& d = *m_pWndData;
    const CTbImage& frame = _FrameImage();
    const int caption = d.rcBorder.top, bottom = height - d.rcBorder.bottom;
    auto side = [&](int x, int w, const RECT& top, const RECT& mid, const RECT& end, int mode) {
        const int midTop = caption + (top.bottom - top.top), midBottom = bottom - (end.bottom - end.top);
        const RECT topDst = {x, caption, x + w, midTop}, midDst = {x, midTop, x + w, midBottom};
        const RECT endDst = {x, midBottom, x + w, bottom};
        frame.DrawToDC(dc, &topDst, &top, 0, 0, kKeep, kKeep);
        frame.DrawToDC(dc, &midDst, &mid, 0, 0, kKeep, mode);
        frame.DrawToDC(dc, &endDst, &end, 0, 0, kKeep, kKeep);
    };
    side(0, d.rcBorder.left, d.rcLeftTop, d.rcLeftMid, d.rcLeftBottom, d.nLeftMode);
    side(width - d.rcBorder.right, d.rcBorder.right, d.rcRightTop, d.rcRightMid, d.rcRightBottom, d.nRightMode);
    const int leftW = d.rcBottomLeft.right - d.rcBottomLeft.left;
    const int rightW = d.rcBottomRight.right - d.rcBottomRight.left;
    const RECT leftDst = {0, bottom, leftW, height}, midDst = {leftW, bottom, width - rightW, height};
    const RECT rightDst = {width - rightW, bottom, width, height};
    frame.DrawToDC(dc, &leftDst, &d.rcBottomLeft, 0, 0, kKeep, kKeep);
    frame.DrawToDC(dc, &midDst, &d.rcBottomMid, 0, 0, d.nBottomMode, kKeep);
    frame.DrawToDC(dc, &rightDst, &d.rcBottomRight, 0, 0, kKeep, kKeep);
}

BOOL CUWndFrame::_OnEraseBkgnd(CDC* pDC)
{
    if (!pDC || !m_pWndData) return TRUE;
    CRect client;
    m_wnd.GetClientRect(&client);
    const stuUIWndData& d = *m_pWndData;
    _FrameImage().DrawSkin(pDC->m_hDC, &client, d.rcClient.left, d.rcClient.top, d.anClientSize, d.anClientMode);
    return TRUE;
}

// ---- The default procedure's share ----------------------------------------------------------------------

// For WM_SETTEXT and WM_SETICON the system's default procedure paints its own caption straight onto the
// frame of a window that has the caption style; the style is hidden from it for the call.
LRESULT CUWndFrame::_DefaultWithoutCaption(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND wnd = m_wnd.m_hWnd;
    const LONG style = ::GetWindowLongA(wnd, GWL_STYLE);
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (caption) ::SetWindowLongA(wnd, GWL_STYLE, style & ~WS_CAPTION);
    // CWnd's own default: the window procedure the window had before ours (the dialog manager's for dialogs).
    const LRESULT result = m_wnd.CWnd::DefWindowProc(message, wParam, lParam);
    if (caption) ::SetWindowLongA(wnd, GWL_STYLE, ::GetWindowLongA(wnd, GWL_STYLE) | WS_CAPTION);
    return result;
}

BOOL CUWndFrame::_FrameDefWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETICON:
        if (lParam) m_imgIcon.LoadIcon((HICON)lParam);
        result = _DefaultWithoutCaption(message, wParam, lParam);
        _DrawWnd();
        return TRUE;
    case WM_SETTEXT:
        result = _DefaultWithoutCaption(message, wParam, lParam);
        _DrawWnd();
        return TRUE;
    case WM_NCMOUSELEAVE:
        m_bTracking = FALSE;
        m_nHotHit = 0;
        _DrawWnd();
        result = 0;
        return TRUE;
    case kDrawCaption:
        _DrawWnd();
        result = 0;
        return TRUE;
    case WM_UI_DRAWPARENTBKGND:
        result = _AnswerBkgndRequest((const RECT*)wParam, (const stuUIBkgndRequest*)lParam);
        return TRUE;
    }
    return FALSE;
}

// Paints the skin's client fill under `rect` (client coordinates) into the request's destination. The row
// and column of the client parts are those where the rectangle starts, and the tiles keep the phase the
// client fill has there, so a control's background lines up with the window's.
LRESULT CUWndFrame::_AnswerBkgndRequest(const RECT* rect, const stuUIBkgndRequest* request)
{
    if (!rect || !request || !m_pWndData) return 0;
    if (request->kind == 0 && !request->pDC) return 0;
    if (request->kind == 1 && (!request->pImage || request->pImage->IsEmpty())) return 0;
    if (request->kind != 0 && request->kind != 1) return 0;

    const stuUIWndData& d = *m_pWndData;
    CRect client;
    m_wnd.GetClientRect(&client);
    // One part along an axis: the source span and where the part starts in the client area.
    struct Part
    {
        int from, to, start;
    };
    auto pick = [](int at, int extent, int origin, const int* sizes) {
        Part first = {origin, origin + sizes[0], 0};
        Part middle = {first.to, first.to + sizes[1], sizes[0]};
        Part last = {middle.to, middle.to + sizes[2], extent - sizes[2]};
        const Part& p = at < sizes[0] ? first : at < extent - sizes[2] ? middle : last;
        return p.to > p.from ? p : middle;
    };
    const Part across = pick(rect->left, client.Width(), d.rcClient.left, &d.anClientSize[0]);
    const Part down = pick(rect->top, client.Height(), d.rcClient.top, &d.anClientSize[3]);
    const RECT source = {across.from, down.from, across.to, down.to};
    if (source.right <= source.left || source.bottom <= source.top) return 0;

    const int hMode = d.anClientMode[4], vMode = d.anClientMode[5];
    const int phaseX = rect->left - across.start, phaseY = rect->top - down.start;
    const RECT dest = {request->x, request->y, request->x + rect->right - rect->left,
                       request->y + rect->bottom - rect->top};
    const CTbImage& frame = _FrameImage();
    if (request->kind == 0) {
        frame.DrawToDC(request->pDC->m_hDC, &dest, &source, phaseX, phaseY, hMode, vMode);
    } else {
        // Stretched axes take a sampling method where tiled ones take the phase: nearest for the skin.
        request->pImage->DrawImage(&dest, &frame, &source, hMode == kTile ? phaseX : TB_RESAMPLE_NEAREST,
                                   vMode == kTile ? phaseY : TB_RESAMPLE_NEAREST, hMode, vMode);
    }
    return 1;
}

}  // namespace Tembra
