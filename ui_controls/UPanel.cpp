// UPanel.cpp - CUPanel: the native frame removed at creation, the flat frame and rounded region, the caption
// strip with its icon and text, the body, and the background answers for the panel's controls.
#include "UPanel.h"

#include "TbGdi.h"
#include "UIBkgnd.h"
#include "UIEngine.h"
#include "UISkin.h"
#include "UStatic.h"

#include <algorithm>

namespace Tembra {

BEGIN_MESSAGE_MAP(CUPanel, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

// Both frame colours, like kStaticEdge, are greys with equal red, green and blue parts. OnNcPaint
// draws the outer and inner lines with them, and OnEraseBkgnd uses them for the client corner
// pixels.
const COLORREF kFrameDark = 0x7F7F7F;   // thick frame, outer line
const COLORREF kFrameLight = 0xDDDDDD;  // thick frame, inner line
const COLORREF kStaticEdge = 0x959595;

// A copy in DIB storage (a pattern brush and DrawBlended need the bitmap).
void CopyAsDib(CTbImage& dst, const CTbImage& src)
{
    dst = src;
    dst.SetDIB(TRUE);
}

}  // namespace

CUPanel::CUPanel()
{
    _Init();
}

CUPanel::CUPanel(const char* templateName, CWnd* parent) : CDialog(templateName, parent)
{
    _Init();
}

CUPanel::CUPanel(UINT templateId, CWnd* parent) : CDialog(templateId, parent)
{
    _Init();
}

CUPanel::~CUPanel() {}

void CUPanel::_Init()
{
    // The icon is kept in DIB storage from the start, because OnEraseBkgnd draws it with
    // DrawBlended.
    m_imgIcon.SetDIB(TRUE);
    m_nArrange = 0;
    // This must be set before _MakeCaptionBrush runs below, which falls back to a solid brush of
    // this colour when no skin bitmap was loaded.
    m_crCaption = 0xFFBDB2;
    m_nBkMode = 2;
    m_crBk = 0xFAFAFA;
    m_dwSavedStyle = m_dwSavedExStyle = 0;
    m_bActive = FALSE;
    // A missing skin leaves no strip until SetCaption gives one.
    LoadSkinImage(m_imgCaption, "panel_caption.png");
    m_nCaptionHeight = m_imgCaption.GetHeight();
    _MakeCaptionBrush();
}

void CUPanel::_MakeCaptionBrush()
{
    // The old brush is deleted first, so that Attach or CreateSolidBrush always works on an empty
    // CBrush.
    m_brCaption.DeleteObject();
    HBRUSH pattern = m_imgCaption.GetBitmap() ? ::CreatePatternBrush(m_imgCaption.GetBitmap()) : nullptr;
    if (pattern) m_brCaption.Attach(pattern);
    else m_brCaption.CreateSolidBrush(m_crCaption);
}

void CUPanel::_InvalidateCaption(BOOL redraw)
{
    if (!redraw || !GetSafeHwnd()) return;
    CRect rc;
    GetClientRect(&rc);
    // Only the client rows from the top down to the caption image's height are invalidated, not
    // the whole panel.
    rc.bottom = rc.top + m_imgCaption.GetHeight();
    InvalidateRect(&rc);
}

void CUPanel::Set(const char* caption, CTbImage* icon, int arrange, BOOL redraw)
{
    m_strCaption = caption ? caption : "";
    // Out-of-range values are pinned to the ends, e.g. 5 becomes 2 and -1 becomes 0.
    m_nArrange = std::clamp(arrange, 0, 2);
    if (icon && !icon->IsEmpty()) CopyAsDib(m_imgIcon, *icon);
    else m_imgIcon.Free();
    _InvalidateCaption(redraw);
}

void CUPanel::SetCaption(long height, COLORREF colour, CTbImage* image, BOOL redraw)
{
    m_nCaptionHeight = std::max(height, 0L);
    m_crCaption = colour;
    if (!image || image->IsEmpty()) {
        // A 2-pixel-wide image of the colour is made at least 1 pixel tall, e.g. height 0 gives
        // 2x1. This keeps m_imgCaption non-empty, and the brush is made solid directly.
        m_imgCaption.CreateFilled(2, std::max<int>(m_nCaptionHeight, 1), 72.0, OpaqueArgb(colour), TRUE);
        m_brCaption.DeleteObject();
        m_brCaption.CreateSolidBrush(colour);
    } else {
        CopyAsDib(m_imgCaption, *image);
        _MakeCaptionBrush();
    }
    _InvalidateCaption(redraw);
}

void CUPanel::DoDataExchange(CDataExchange*) {}

int CUPanel::_FrameWidth() const
{
    // The styles saved in OnCreate are read, not the live ones.
    if (m_dwSavedStyle & WS_THICKFRAME) return 2;
    if (m_dwSavedExStyle & WS_EX_STATICEDGE) return 1;
    return 0;
}

int CUPanel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
    m_rgnWnd.DeleteObject();
    m_rgnWnd.CreateRectRgn(0, 0, 0, 0);
    if (!m_brCaption.GetSafeHandle()) _MakeCaptionBrush();  // a panel made again after its window went
    SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontBold12.GetSafeHandle(), TRUE);
    // The styles are saved before the caption, system menu and edge bits are cleared, so
    // _FrameWidth and OnNcHitTest still see the panel's original look.
    m_dwSavedStyle = GetStyle();
    m_dwSavedExStyle = GetExStyle();
    ::SetWindowLong(m_hWnd, GWL_STYLE, m_dwSavedStyle & ~(WS_CAPTION | WS_SYSMENU));
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE,
                    m_dwSavedExStyle & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE));
    // SWP_FRAMECHANGED makes the system recompute the frame through OnNcCalcSize, so the stripped
    // styles and the flat frame take effect at once.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return 0;
}

void CUPanel::OnDestroy()
{
    CDialog::OnDestroy();
    m_brCaption.DeleteObject();
    m_rgnWnd.DeleteObject();  // only a region the window was never given
}

void CUPanel::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    RECT& rc = lpncsp->rgrc[0];
    if (IsZoomed()) {
        // A maximised panel hangs over its parent by its frame: the client area is the visible part.
        const int overhang = -rc.left;
        ::InflateRect(&rc, -overhang, -overhang);
    } else if (IsIconic()) {
        Default();
    } else {
        // The client area is inset by the flat frame on all four sides: 2 pixels for a thick
        // frame, 1 for a static edge.
        const int w = _FrameWidth();
        ::InflateRect(&rc, -w, -w);
    }
}

void CUPanel::OnNcPaint()
{
    const int w = _FrameWidth();
    if (w == 0) return;
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(&rc);
    // CWindowDC works in window coordinates, so the rectangle is moved to start at (0,0).
    rc.OffsetRect(-rc.left, -rc.top);
    if (w == 2) {
        dc.Draw3dRect(&rc, kFrameDark, kFrameDark);
        CRect inner = rc;
        inner.DeflateRect(1, 1);
        dc.Draw3dRect(&inner, kFrameLight, kFrameLight);
        // The inner corners continue the rounded outline.
        dc.SetPixel(1, 1, kFrameDark);
        dc.SetPixel(rc.right - 2, 1, kFrameDark);
        dc.SetPixel(1, rc.bottom - 2, kFrameDark);
        dc.SetPixel(rc.right - 2, rc.bottom - 2, kFrameDark);
    } else {
        dc.Draw3dRect(&rc, kStaticEdge, kStaticEdge);
    }
}

void CUPanel::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A zero width or height, as when minimised, leaves the region unchanged.
    if (cx == 0 || cy == 0 || !GetSafeHwnd()) return;
    CRect rc;
    GetWindowRect(&rc);
    if (_FrameWidth() > 0) {
        m_rgnWnd.DeleteObject();
        // The +1 covers the right and bottom edges, which CreateRoundRectRgn leaves out. Detach
        // empties m_rgnWnd, so OnDestroy never deletes a region the window owns.
        if (m_rgnWnd.CreateRoundRectRgn(0, 0, rc.Width() + 1, rc.Height() + 1, 5, 5))
            SetWindowRgn((HRGN)m_rgnWnd.Detach(), TRUE);  // the system owns it from here
    } else {
        // A panel without a frame goes back to a plain rectangular window.
        SetWindowRgn(nullptr, TRUE);
    }
    Invalidate();
}

// Only a top-level panel that had a caption can be dragged by its strip.
LRESULT CUPanel::OnNcHitTest(CPoint point)
{
    // WS_CAPTION is two style bits, so both must be set for a real caption.
    if (!(m_dwSavedStyle & WS_CHILD) && (m_dwSavedStyle & WS_CAPTION) == WS_CAPTION) {
        CRect rc;
        GetWindowRect(&rc);
        const int w = _FrameWidth();
        // The strip is built in screen coordinates, like the point, inside the frame and
        // m_nCaptionHeight tall.
        const CRect strip(rc.left + w, rc.top + w, rc.right - w, rc.top + w + m_nCaptionHeight);
        if (strip.PtInRect(point)) return HTCAPTION;
    }
    return CDialog::OnNcHitTest(point);
}

BOOL CUPanel::OnNcActivate(BOOL bActive)
{
    // The state is kept first, so the strip repaint that follows picks the active or inactive text
    // colour.
    m_bActive = bActive;
    _InvalidateCaption(TRUE);
    const BOOL result = (BOOL)Default();
    OnNcPaint();  // the default may have painted a frame of the system's
    return result;
}

void CUPanel::OnEnable(BOOL)
{
    // The whole panel is repainted after the default handling, because OnEraseBkgnd draws the icon
    // and text differently when disabled.
    Default();
    Invalidate();
}

BOOL CUPanel::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CRect strip = client;
    strip.bottom = strip.top + m_nCaptionHeight;
    const BOOL enabled = IsWindowEnabled();
    if (m_nCaptionHeight > 0) {
        if (m_imgCaption.IsEmpty()) pDC->FillSolidRect(&strip, m_crCaption);
        else pDC->FillRect(&strip, &m_brCaption);

        CRect inner = strip;
        inner.DeflateRect(2, 2, 2, 1);
        const DWORD flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        CTbSelectObject font(*pDC, GetUIEngine()->m_fontBold12.GetSafeHandle());
        CRect iconRc, textRc;
        CUStatic::_CalcBoundRect(iconRc, textRc, m_nArrange, flags, *pDC, inner, &m_imgIcon, &m_strCaption, 4);
        if (!m_imgIcon.IsEmpty()) {
            // A disabled icon is drawn at 70 opacity and put back to 100 straight after, so later
            // draws are not faded.
            if (!enabled) m_imgIcon.SetOpacity(70);
            m_imgIcon.DrawBlended(pDC->m_hDC, iconRc.left, iconRc.top, 0, 0, iconRc.Width(), iconRc.Height(), 0,
                                  !enabled);
            m_imgIcon.SetOpacity(100);
        }
        if (!m_strCaption.IsEmpty()) {
            CUIEngine* engine = GetUIEngine();
            // A child panel always counts as active. A top-level one uses the dark text only while
            // it is active.
            const BOOL lively = (GetStyle() & WS_CHILD) || m_bActive;
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(!enabled ? engine->m_clrDisabledText
                              : lively ? engine->m_clrDarkGray
                                       : engine->m_clrInactiveCaptionText);
            textRc.right = std::max(textRc.right, inner.right);  // the ellipsis needs the room up to the edge
            textRc.IntersectRect(&textRc, &inner);
            pDC->DrawText(m_strCaption, &textRc, flags);
        }
    }
    // In mode 1 the body is left unpainted, so the parent's background shows.
    if (m_nBkMode == 2) {
        CRect body = client;
        body.top = strip.bottom;
        if (!body.IsRectEmpty()) pDC->FillSolidRect(&body, m_crBk);
    }
    const int w = _FrameWidth();
    if (w > 0) {
        // Each client corner pixel takes the colour of the frame line next to it, which fills out
        // the rounded outline.
        const COLORREF corner = w == 2 ? kFrameLight : kFrameDark;
        pDC->SetPixel(client.left, client.top, corner);
        pDC->SetPixel(client.right - 1, client.top, corner);
        pDC->SetPixel(client.left, client.bottom - 1, corner);
        pDC->SetPixel(client.right - 1, client.bottom - 1, corner);
    }
    return TRUE;
}

LRESULT CUPanel::_OnCopyClient(CRect& area, COLORREF colour, WPARAM wParam, LPARAM lParam)
{
    const RECT* rc = (const RECT*)wParam;
    const stuUIBkgndRequest* req = (const stuUIBkgndRequest*)lParam;
    if (!rc || !req) return 0;
    // One corner inside is enough. For example, with area (0,0,100,20) and rectangle
    // (90,10,120,40), the top-left corner is inside, so it is filled.
    if (!area.PtInRect(CPoint(rc->left, rc->top)) && !area.PtInRect(CPoint(rc->right, rc->bottom))) return 0;
    return FillBkgndRequest(*rc, *req, colour);
}

LRESULT CUPanel::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_UI_DRAWPARENTBKGND) return _OnDrawParentBkgnd(wParam, lParam);
    return CDialog::DefWindowProc(message, wParam, lParam);
}

LRESULT CUPanel::_OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam)
{
    const RECT* rc = (const RECT*)wParam;
    stuUIBkgndRequest* req = (stuUIBkgndRequest*)lParam;
    if (!rc || !req) return 0;
    const int w = rc->right - rc->left, h = rc->bottom - rc->top;

    // Any rectangle reaching below the strip is answered as body. For example, with a 24-pixel
    // strip, rectangle (0,20,50,30) gets m_crBk.
    if (rc->bottom > m_nCaptionHeight) {  // the body
        if (m_nBkMode == 1) return PassBkgndRequestToParent(m_hWnd, wParam, lParam);
        return FillBkgndRequest(*rc, *req, m_crBk);
    }

    // The strip: the pattern continues where the panel's own strip would be, whoever draws it.
    if (m_imgCaption.IsEmpty()) return FillBkgndRequest(*rc, *req, m_crCaption);
    if (req->kind == 0 && req->pDC) {
        CDC& dc = *req->pDC;
        // The brush origin is shifted so the panel's point (rc->left, rc->top) lands on (req->x,
        // req->y). For example, rc->left 30 and req->x 0 give origin x -30, and the pattern lines
        // up with the panel's own strip.
        const CPoint old = dc.SetBrushOrg(req->x - rc->left, req->y - rc->top);
        const CRect dst(req->x, req->y, req->x + w, req->y + h);
        dc.FillRect(&dst, &m_brCaption);
        dc.SetBrushOrg(old);
        return 1;
    }
    if (req->kind == 1 && req->pImage && !req->pImage->IsEmpty()) {
        const CRect dst(req->x, req->y, req->x + w, req->y + h);
        const CRect src(0, 0, m_imgCaption.GetWidth(), m_imgCaption.GetHeight());
        // The panel offset of the request is passed along, so the image is sampled at the matching
        // place in the caption image.
        req->pImage->DrawImage(&dst, &m_imgCaption, &src, rc->left, rc->top, 3, 3);
        return 1;
    }
    // Other kinds, or a request with no DC or image, are not painted and answer 0.
    return 0;
}

}  // namespace Tembra
