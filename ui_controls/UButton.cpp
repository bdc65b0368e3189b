// UButton.cpp - CUButton: the types and their skins, colours, set-up, hot tracking, and painting into a back
// buffer over the parent's background: the type's background or skin cell in nine parts, then icon and text.
#include "UButton.h"

#include <algorithm>

#include "TbGdi.h"
#include "UIButtonLayout.h"
#include "UIEngine.h"
#include "UIHotTrack.h"
#include "UISkin.h"
#include "UITooltip.h"
#include "UStatic.h"

namespace Tembra {

// Static strips shared by all buttons of a type; SetType loads a strip from the skin folder only
// while it is still empty, so each file is read at most once per process.
CTbImage CUButton::sm_imgWinXP;
CTbImage CUButton::sm_imgMacAqua;
CTbImage CUButton::sm_imgMacBevel;
CTbImage CUButton::sm_imgMacFlat;
CTbImage CUButton::sm_imgMacGlass;

BEGIN_MESSAGE_MAP(CUButton, CUSkinInit<CButton>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {

// State values 1 to 5 pick the skin cell, since cell n starts at x = (n - 1) * cellW, and they
// index the text colour table in DrawItem, where slot 0 is unused.
enum { kNormal = 1, kPressed = 2, kHot = 3, kFocus = 4, kDisabled = 5 };
// Type values index kLooks; kClassic and every type above it are drawn from a skin strip, the
// three below with GDI or not at all.
enum { kPlain = 0, kFlatUntilHot = 1, kLink = 2, kClassic = 3, kAqua = 4, kBevel = 5, kMacFlat = 6, kGlass = 7 };

// COLORREF values are 0x00BBGGRR, so kHotText is pure blue and kPressedLinkText pure red.
const COLORREF kHotText = 0xFF0000, kPressedLinkText = 0x0000FF, kHotBack = 0xEBFCFF;
// Opacity for disabled skins and icons, on the scale where 100 is the full value restored after
// each draw.
const BYTE kDisabledOpacity = 70;

// A type: its inner margins and, for the skinned ones, the strip and the nine-part geometry of one cell.
struct ButtonLook
{
    RECT margin;
    CTbImage* skin;
    const char* file;
    int cellW, cellH;
    int cornerW;        // width of the left and right columns
    int topH, bottomH;  // heights of the top and bottom rows
    int edgeW;          // width of the top and bottom edges' source
    int midW, midH;     // the stretched middle's source (midH is also the side edges' source height)
};

// Indexed by type. For Aqua, a 40 x 23 cell with 15-pixel side columns and rows of 10 and 12
// pixels leaves a 10 x 1 middle source, so the middle repeats one row when stretched.
const ButtonLook kLooks[8] = {
    {{1, 1, 1, 1}, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0},
    {{1, 1, 1, 1}, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0},
    {{0, 0, 0, 0}, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0},
    {{3, 3, 3, 3}, &CUButton::sm_imgWinXP, "button_win_xp.png", 19, 19, 4, 4, 4, 1, 11, 11},
    {{8, 3, 8, 4}, &CUButton::sm_imgMacAqua, "button_mac_aqua.png", 40, 23, 15, 10, 12, 10, 10, 1},
    {{5, 5, 5, 6}, &CUButton::sm_imgMacBevel, "button_mac_bevel.png", 44, 46, 10, 10, 10, 24, 24, 26},
    {{3, 3, 3, 3}, &CUButton::sm_imgMacFlat, "button_mac_flat.png", 24, 24, 3, 3, 3, 1, 18, 18},
    {{3, 3, 3, 3}, &CUButton::sm_imgMacGlass, "button_mac_glass.png", 24, 24, 3, 3, 3, 1, 18, 18},
};

// The cell a skinned type shows for a state (0: none, the parent's background stays) and its opacity.
int CellOf(int type, int state, BYTE& opacity)
{
    // Traced: Aqua focused shows cell 3 (hot); Aqua disabled shows cell 1 at opacity 70; Flat
    // shows nothing unless pressed or hot; Glass focused or disabled uses cell 1; the classic skin
    // uses one cell per state.
    opacity = 100;
    switch (type) {
    case kAqua:
    case kBevel:
        if (state == kFocus) return kHot;
        if (state == kDisabled) opacity = kDisabledOpacity;
        return state == kDisabled ? kNormal : state;
    case kMacFlat: return state == kPressed || state == kHot ? state : 0;
    case kGlass:
        if (state == kDisabled) opacity = kDisabledOpacity;
        return state == kFocus || state == kDisabled ? kNormal : state;
    default: return state;
    }
}

// One cell of a strip in nine parts over the whole of `dst`: corners 1:1, edges and middle stretched.
void DrawNinePart(CTbImage& dst, const CTbImage& skin, const ButtonLook& k, int cell)
{
    const int w = dst.GetWidth(), h = dst.GetHeight();
    // For the classic skin (19-pixel cells, 4-pixel corners) in the pressed state, cell 2 gives x0
    // = 19, right = 34 and bottom = 15.
    const int x0 = (cell - 1) * k.cellW, right = x0 + k.cellW - k.cornerW, bottom = k.cellH - k.bottomH;
    const int c = k.cornerW, t = k.topH, b = k.bottomH;
    // The four corners are copied unscaled to the destination's corners; a destination smaller
    // than two corners makes them overlap.
    dst.BlendImage(0, 0, &skin, x0, 0, c, t, 0, FALSE);
    dst.BlendImage(w - c, 0, &skin, right, 0, c, t, 0, FALSE);
    dst.BlendImage(0, h - b, &skin, x0, bottom, c, b, 0, FALSE);
    dst.BlendImage(w - c, h - b, &skin, right, bottom, c, b, 0, FALSE);
    // Parts with no width or height are skipped, e.g. a button exactly two corner widths wide has
    // no middle.
    auto stretch = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
        if (dw > 0 && dh > 0)
            dst.StretchBlendImage(dx, dy, dw, dh, &skin, sx, sy, sw, sh, TB_RESAMPLE_BILINEAR, 0, FALSE);
    };
    // A classic button 80 x 24 gets midW = 72 and midH = 16, so the 11 x 11 middle source is
    // stretched to 72 x 16.
    const int midW = w - 2 * c, midH = h - t - b;
    stretch(c, 0, midW, t, x0 + c, 0, k.edgeW, t);
    stretch(c, h - b, midW, b, x0 + c, bottom, k.edgeW, b);
    stretch(0, t, c, midH, x0, t, c, k.midH);
    stretch(w - c, t, c, midH, right, t, c, k.midH);
    stretch(c, t, midW, midH, x0 + c, t, k.midW, k.midH);
}

}  // namespace

// SetType reads the engine's colours through GetUIEngine without a check, so a button can only be
// built while the library is attached and the engine exists.
CUButton::CUButton()
    : m_nType(kPlain), m_nArrange(0), m_crText(0), m_crTextHot(0), m_crTextPressed(0), m_crTextDisabled(0), m_crBk(0),
      m_crBkHot(0), m_rcMargin(), m_bTextShadow(FALSE), m_dwStyle(0), m_bMouseOver(FALSE)
{
    m_imgBack.SetDIB(TRUE);
    m_imgIcon.SetDIB(TRUE);
    SetType(kPlain, 0, TRUE);
}

CUButton::~CUButton() {}

BOOL CUButton::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is always added, whatever style the caller passes.
    return CButton::Create(text, style | WS_CHILD, rect, parent, id);
}

int CUButton::SetType(int type, int arrange, BOOL redraw)
{
    // Every call overwrites all text and background colours, so SetTextColor and SetBkColor must
    // come after SetType to last.
    const int old = m_nType;
    const CUIEngine* engine = GetUIEngine();
    m_crText = m_crTextHot = m_crTextPressed = engine->m_clrText;
    m_crTextDisabled = engine->m_clrDisabledText;
    m_crBk = m_crBkHot = engine->m_clrBackground;
    if (type == kFlatUntilHot) {
        m_crTextHot = m_crTextPressed = kHotText;
        m_crBkHot = kHotBack;
    } else if (type == kLink) {
        m_crTextHot = kHotText;
        m_crTextPressed = kPressedLinkText;
    }
    // An out-of-range type falls back to plain but keeps the previous margins and looks.
    if (type >= kPlain && type <= kGlass) {
        const ButtonLook& look = kLooks[type];
        m_nType = type;
        m_rcMargin = look.margin;
        if (look.skin && look.skin->IsEmpty()) LoadSkinImage(*look.skin, look.file);
    } else {
        m_nType = kPlain;
    }
    // Values outside 0..3 are clamped, e.g. 7 becomes 3 (icon below the text).
    m_nArrange = std::clamp(arrange, 0, 3);
    if (redraw && GetSafeHwnd()) Invalidate();
    return old;
}

void CUButton::SetTextColor(COLORREF normal, COLORREF hot, COLORREF pressed, COLORREF disabled, BOOL redraw)
{
    // CLR_NONE gives system colours here, which can differ from the engine colours SetType
    // assigns.
    m_crText = normal == CLR_NONE ? ::GetSysColor(COLOR_BTNTEXT) : normal;
    m_crTextHot = hot == CLR_NONE ? kHotText : hot;
    m_crTextPressed = pressed == CLR_NONE ? kPressedLinkText : pressed;
    m_crTextDisabled = disabled == CLR_NONE ? ::GetSysColor(COLOR_GRAYTEXT) : disabled;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUButton::SetBkColor(COLORREF background, COLORREF hotBackground, BOOL redraw)
{
    m_crBk = background == CLR_NONE ? ::GetSysColor(COLOR_BTNFACE) : background;
    m_crBkHot = hotBackground == CLR_NONE ? kHotBack : hotBackground;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUButton::SetIcon(CTbImage* icon, BOOL redraw)
{
    // The icon is copied into the button's own image, so the caller's image may be freed
    // afterwards.
    if (icon && !icon->IsEmpty()) m_imgIcon = *icon;
    else m_imgIcon.Free();
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUButton::SetText(const char* text, const char* tooltip, BOOL redraw)
{
    // Without a window the text is not stored anywhere; only the tooltip call still runs.
    if (GetSafeHwnd()) SetWindowText(text ? text : "");
    if (tooltip) SetTooltipText(tooltip, TRUE);
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUButton::SetArrange(int arrange, BOOL redraw)
{
    m_nArrange = std::clamp(arrange, 0, 3);
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUButton::SetTextShadow(BOOL shadow, BOOL redraw)
{
    m_bTextShadow = shadow;
    if (redraw && GetSafeHwnd()) Invalidate();
}

void CUButton::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUButton::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

void CUButton::PreSubclassWindow()
{
    // The original style is kept before BS_OWNERDRAW replaces it, because text alignment flags and
    // fit sizing are later read from m_dwStyle, not from the live style.
    if (m_bInitSkin) {
        m_dwStyle = GetStyle();
        SendMessage(BM_SETSTYLE, BS_OWNERDRAW, FALSE);
        CUStatic::_ModifyWndBorder(*this);
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
    }
    CButton::PreSubclassWindow();
}

BOOL CUButton::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip needs the mouse messages relayed to it to show and hide itself.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CUButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A double click acts as a second click.
    if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(message, wParam, lParam);
}

// Text and background drawn by the reflected colour request stay transparent; DrawItem paints
// everything itself.
HBRUSH CUButton::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

// DrawItem covers the whole client from the back buffer, so erasing first would only make it
// flicker.
BOOL CUButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CUButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // m_bMouseOver, which _StateOf reads to choose the hot state, is handed by reference to the
    // hot-tracking helpers.
    BeginHotTracking(*this, m_bMouseOver);
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CUButton::OnMouseLeave(WPARAM, LPARAM)
{
    EndHotTracking(*this, m_bMouseOver);
    return 0;
}

void CUButton::OnDestroy()
{
    CButton::OnDestroy();
    // Cleared so that a window created again does not begin in the hot state.
    m_bMouseOver = FALSE;
}

BOOL CUButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A link shows the engine's hand cursor over the whole button.
    if (m_nType == kLink) {
        ::SetCursor(GetUIEngine()->m_hHandCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CUButton::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // Keeps the tooltip's tool area matched to the new client size.
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

void CUButton::OnNcPaint()
{
    // Replaces the default non-client painting with the library's own border.
    CUStatic::_DrawWndBorder(*this);
}

// Order matters: a disabled button never looks pressed, and a focused button with the mouse over
// it is hot (3), not focused.
int CUButton::_StateOf(UINT itemState, BOOL mouseOver)
{
    if (itemState & ODS_DISABLED) return kDisabled;
    if (itemState & ODS_SELECTED) return kPressed;
    if (mouseOver) return kHot;
    if (itemState & ODS_FOCUS) return kFocus;
    return kNormal;
}

// Types 0 and 1 fill and frame with GDI (a pressed button's content moves by a pixel); type 2 draws nothing.
void CUButton::_DrawBackground(CDC& dc, const CRect& rc, CRect& content, int state)
{
    const CUIEngine* engine = GetUIEngine();
    const COLORREF light = engine->m_clr3DLight, shadow = engine->m_clr3DShadow;
    // Pressed swaps the light and shadow edges so the frame looks sunken.
    if (m_nType == kPlain) {
        dc.FillSolidRect(&rc, m_crBk);
        if (state == kPressed) {
            dc.Draw3dRect(&rc, shadow, light);
            content.OffsetRect(1, 1);
        } else {
            dc.Draw3dRect(&rc, light, shadow);
        }
    } else if (m_nType == kFlatUntilHot && (state == kPressed || state == kHot)) {
        dc.FillSolidRect(&rc, m_crBkHot);
        dc.Draw3dRect(&rc, state == kPressed ? shadow : light, state == kPressed ? light : shadow);
        if (state == kPressed) content.OffsetRect(1, 1);
    } else if (m_nType >= kClassic) {
        _DrawSkinCell(state);
    }
    ::GdiFlush();
}

void CUButton::_DrawSkinCell(int state)
{
    // Only reached for skinned types, whose kLooks entry always has a strip.
    const ButtonLook& look = kLooks[m_nType];
    CTbImage& skin = *look.skin;
    BYTE opacity = 100;
    const int cell = CellOf(m_nType, state, opacity);
    // A strip that failed to load, or a state without a cell, leaves the parent's background as it
    // is.
    if (skin.IsEmpty() || cell == 0) return;
    skin.SetOpacity(opacity);
    DrawNinePart(m_imgBack, skin, look, cell);
    // The strip is shared with every other button of this type, so its opacity is put back at
    // once.
    skin.SetOpacity(100);
}

void CUButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CRect rc;
    GetClientRect(&rc);
    // A zero-size button draws nothing.
    if (rc.IsRectEmpty()) return;
    // The back buffer starts as the parent's background under the button, or m_crBk when the
    // parent does not paint it.
    CopyParentWndClient(m_imgBack, *this, m_crBk);
    if (m_imgBack.IsEmpty()) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(CDC::FromHandle(lpDrawItemStruct->hDC))) return;
    // Selecting the buffer's bitmap lets GDI drawing and CTbImage blending work on the same
    // pixels.
    CTbSelectObject bitmap(mem, m_imgBack.GetBitmap());
    if (!bitmap.IsSelected()) return;

    const int state = _StateOf(lpDrawItemStruct->itemState, m_bMouseOver);
    // An Aqua button 100 x 23 gets the content rectangle (8, 3) to (92, 19).
    CRect content(rc.left + m_rcMargin.left, rc.top + m_rcMargin.top, rc.right - m_rcMargin.right,
                  rc.bottom - m_rcMargin.bottom);
    _DrawBackground(mem, rc, content, state);

    CString text;
    GetWindowText(text);
    CTbSelectObject font(mem, AfxGdiHandle(GetFont()));
    mem.SetBkMode(TRANSPARENT);
    mem.SetBkColor(m_crBk);
    const DWORD flags = ButtonTextFlags(m_dwStyle);
    CRect iconRc, textRc;
    // Icon and text are 4 pixels apart side by side, 2 pixels when stacked.
    CUStatic::_CalcBoundRect(iconRc, textRc, m_nArrange, flags, mem, content, &m_imgIcon, &text,
                             m_nArrange < 2 ? 4 : 2);
    // GDI and the image are both clipped to the content, so neither icon nor text spills onto the
    // margins; both clips are undone after drawing.
    mem.SaveDC();
    mem.IntersectClipRect(&content);
    m_imgBack.SetClipRect(content);

    if (!m_imgIcon.IsEmpty()) {
        const BOOL disabled = state == kDisabled;
        m_imgIcon.SetOpacity(disabled ? kDisabledOpacity : 100);
        // The disabled flag goes to the blend along with the lowered opacity.
        m_imgBack.BlendImage(iconRc.left, iconRc.top, &m_imgIcon, 0, 0, iconRc.Width(), iconRc.Height(), 0, disabled);
        m_imgIcon.SetOpacity(100);
    }
    if (!text.IsEmpty()) {
        // A link shows underlined while hot or pressed.
        CTbGdiObj<HFONT> underlined;
        LOGFONTA lf;
        const HGDIOBJ current = ::GetCurrentObject(mem, OBJ_FONT);
        // The underlined copy is made only for a link while hot or pressed, and only when the
        // current font's description could be read.
        if (m_nType == kLink && (state == kPressed || state == kHot) && ::GetObjectA(current, sizeof(lf), &lf)) {
            lf.lfUnderline = TRUE;
            underlined.Reset(::CreateFontIndirectA(&lf));
        }
        CTbSelectObject link(mem, underlined.Get());
        // Indexed by state 1 to 5; focused uses the normal colour, and slot 0 is never used.
        const COLORREF colours[6] = {m_crText, m_crText, m_crTextPressed, m_crTextHot, m_crText, m_crTextDisabled};
        DrawButtonCaption(mem, text, textRc, content, flags, colours[state], m_bTextShadow);
    }
    mem.RestoreDC(-1);
    m_imgBack.SetClipRect(0, 0, m_imgBack.GetWidth(), m_imgBack.GetHeight());
    ::GdiFlush();
    ::BitBlt(lpDrawItemStruct->hDC, rc.left, rc.top, rc.Width(), rc.Height(), mem, 0, 0, SRCCOPY);
}

CRect CUButton::CalcFixSize(int align, BOOL move)
{
    // An Aqua button is never lower than its skin.
    const int minHeight = m_nType == kAqua ? kLooks[kAqua].cellH : 0;
    // No icon counts as zero size.
    const CSize icon = m_imgIcon.IsEmpty() ? CSize() : CSize(m_imgIcon.GetWidth(), m_imgIcon.GetHeight());
    return FitButtonToContent(*this, m_dwStyle, m_nArrange, icon, m_rcMargin, minHeight, (UINT)align, move);
}

}  // namespace Tembra
