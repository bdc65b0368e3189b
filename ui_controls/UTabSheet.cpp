// UTabSheet.cpp - CUTabSheet: pages added, removed and switched; tab layout and tooltips; the tab head composed
// from the skin's inactive tab (x 0-21), active tab (x 22-43, two rows taller) and baseline (under the active
// tab); the page frame, the opaque sheet fill and the background requests of the controls on the pages.
#include "UTabSheet.h"

#include "TbGdi.h"
#include "UIEngine.h"
#include "UISkin.h"
#include "UIWndClass.h"
#include "UStatic.h"

namespace Tembra {

// Shared by every tab sheet. SetTabStyle loads each skin only while it is still empty, so each
// file is read at most once per process.
CTbImage CUTabSheet::sm_imgSkinL;
CTbImage CUTabSheet::sm_imgSkinS;

BEGIN_MESSAGE_MAP(CUTabSheet, CUSkinInit<CWnd>)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_UI_DRAWPARENTBKGND, OnDrawParentBkgnd)
END_MESSAGE_MAP()

namespace {

// Tab height against head height. The difference gives the baseline rows under the tabs: 31 - 23 =
// 8 for large tabs and 26 - 19 = 7 for small ones. The head height is also where GetSheetRect's
// page area begins.
const int kLargeTab = 23, kLargeHead = 31, kSmallTab = 19, kSmallHead = 26;
const int kEnd = 11;                      // width of a tab's (and the baseline's) left and right end
const int kInactiveX = 0, kActiveX = 22;  // skin columns of the two tab looks
// All three are greys with equal channels, so the COLORREF byte order (0x00BBGGRR) does not matter
// here.
const COLORREF kFrameLight = 0xE0E0E0, kFrameDark = 0x666666, kFrameBottom = 0xF0F0F0;

}  // namespace

// Starts with no active tab, in opaque mode (2), with large-tab metrics and the engine's
// background colour.
CUTabSheet::CUTabSheet()
    : m_nActive(-1), m_crBk(GetUIEngine()->m_clrBackground), m_nBkMode(2), m_nTabHeight(kLargeTab),
      m_nHeadHeight(kLargeHead)
{
    m_imgBack.SetDIB(TRUE);
}

CUTabSheet::~CUTabSheet() {}

BOOL CUTabSheet::RegisterWindowClass()
{
    return RegisterControlClass(GetWndClassName());
}

BOOL CUTabSheet::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(GetWndClassName(), "", style | WS_CHILD, rect, parent, id);
}

void CUTabSheet::PreSubclassWindow()
{
    // Only when m_bInitSkin is set. The tooltip is made only if none exists, so subclassing twice
    // does not create a second one.
    if (m_bInitSkin) {
        m_nActive = -1;
        ModifyStyle(0, WS_CHILD);
        CUStatic::_ModifyWndBorder(*this);
        if (!m_tooltip.GetSafeHwnd() && m_tooltip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
            m_tooltip.SetMaxTipWidth(400);
            m_tooltip.SetDelayTime(TTDT_RESHOW, 500);
            m_tooltip.Activate(TRUE);
        }
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
        // Loads the large skin and sets the large metrics.
        SetTabStyle(0);
        CRect client;
        GetClientRect(&client);
        // A size change without moving the window or changing its z-order. OnSize is where tab
        // rectangles, tooltips and page positions are rebuilt.
        SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd::PreSubclassWindow();
}

BOOL CUTabSheet::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control sees this window's mouse messages only through RelayEvent, before they
    // are dispatched.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Pages ------------------------------------------------------------------------------------------------

int CUTabSheet::AddPage(const char* caption, const char* tooltip, CTbImage* icon, CWnd* page)
{
    // Index and id are both the current count, so 3 tabs give the new tab position 3 and id 3.
    return _Insert((int)m_items.size(), (int)m_items.size(), caption, tooltip, icon, page);
}

int CUTabSheet::InsertPage(int index, const char* caption, const char* tooltip, CTbImage* icon, CWnd* page)
{
    return _Insert(index, index, caption, tooltip, icon, page);
}

int CUTabSheet::_Insert(int index, int id, const char* caption, const char* tooltip, CTbImage* icon, CWnd* page)
{
    std::unique_ptr<CUItem> item;
    // The position is clamped to 0..count. With 2 tabs, 5 becomes 2 and -1 becomes 0. The id keeps
    // the unclamped value.
    const int at = index < 0 ? 0 : (index > (int)m_items.size() ? (int)m_items.size() : index);
    // A null or dead page window still yields a tab; it simply has no page, and wParam is left
    // unset.
    const bool isWindow = page && ::IsWindow(page->GetSafeHwnd());
    try {
        item.reset(new CUItem);
        item->Set(id, caption, tooltip, icon, 0, TRUE);
        if (isWindow) item->SetWParam((WPARAM)page);
        m_items.insert(m_items.begin() + at, std::move(item));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (isWindow) {
        // The page is placed on the sheet area and hidden. Adding never shows it; only
        // SetActivePage does.
        _MovePage(page);
        page->ShowWindow(SW_HIDE);
    }
    // The active index follows its tab when one is inserted before it.
    if (m_nActive >= at) ++m_nActive;
    // Does nothing before the window exists; OnSize does the layout then.
    _Relayout();
    return at;
}

void CUTabSheet::RemovePage(int index)
{
    if (index < 0 || index >= (int)m_items.size()) return;
    m_items.erase(m_items.begin() + index);
    // Example: active 3 and removing 1 gives 2. Removing the active tab leaves no tab selected.
    if (index == m_nActive) m_nActive = -1;
    else if (index < m_nActive) --m_nActive;
    _Relayout();
}

void CUTabSheet::SetPageCaption(int index, const char* caption, const char* tooltip, CTbImage* icon)
{
    CUItem* item = GetPage(index);
    if (!item) return;
    // The tab's id becomes its current index, which can differ from the id it was inserted with.
    item->Set(index, caption, tooltip, icon, 0, TRUE);
    _Relayout();
}

void CUTabSheet::EnablePage(int index, BOOL enable)
{
    CUItem* item = GetPage(index);
    if (!item) return;
    item->m_bEnabled = enable;
    // Only a repaint: widths do not depend on the enabled state.
    if (GetSafeHwnd()) Invalidate();
}

void CUTabSheet::SetPageData(int index, LPARAM data)
{
    if (CUItem* item = GetPage(index)) item->SetLParam(data);
}

LPARAM CUTabSheet::GetPageData(int index) const
{
    const CUItem* item = GetPage(index);
    return item ? item->GetLParam() : 0;
}

CUItem* CUTabSheet::GetPage(int index) const
{
    // -1, the "no active tab" value, yields null; GetActivePage relies on this.
    return index >= 0 && index < (int)m_items.size() ? m_items[index].get() : nullptr;
}

CWnd* CUTabSheet::_PageOf(const CUItem& item)
{
    // Checked on every use, so a page destroyed by its owner after it was added counts as no page.
    CWnd* page = (CWnd*)item.GetWParam();
    return page && ::IsWindow(page->GetSafeHwnd()) ? page : nullptr;
}

void CUTabSheet::ActivateTooltip(BOOL activate)
{
    if (m_tooltip.GetSafeHwnd() && m_tooltip.GetToolCount() > 0) m_tooltip.Activate(activate);
}

BOOL CUTabSheet::SetActivePage(int index)
{
    CUItem* item = GetPage(index);
    if (!item) return FALSE;
    // Reselecting the active tab changes nothing and returns success.
    if (index == m_nActive) return TRUE;
    // If either tab lacks a live page, only the other half of the swap happens.
    if (CWnd* page = _PageOf(*item)) page->ShowWindow(SW_SHOW);
    if (CUItem* previous = GetPage(m_nActive))
        if (CWnd* page = _PageOf(*previous)) page->ShowWindow(SW_HIDE);
    m_nActive = index;
    if (GetSafeHwnd()) {
        // Repainted at once: the tab head shows the new active tab, and in opaque mode _FillSheet
        // excludes the now-visible page.
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

void CUTabSheet::GetSheetRect(CRect* rect) const
{
    if (!rect) return;
    CRect c;
    GetClientRect(&c);
    // Insets of 2 leave room for the frame lines at x 0, 1, W-2 and W-1 and at rows H-2 and H-1. A
    // 300x200 client with large tabs gives (2, 31, 298, 198).
    rect->SetRect(c.left + 2, c.top + m_nHeadHeight, c.right - 2, c.bottom - 2);
}

void CUTabSheet::GetHeadRect(CRect* rect) const
{
    if (!rect) return;
    CRect c;
    GetClientRect(&c);
    rect->SetRect(c.left, c.top, c.right, c.top + m_nHeadHeight);
}

void CUTabSheet::SetTabStyle(int style)
{
    // Style 0 is large; any other value is small.
    CTbImage& skin = style == 0 ? sm_imgSkinL : sm_imgSkinS;
    if (skin.IsEmpty()) LoadSkinImage(skin, style == 0 ? "tabsheet_l.png" : "tabsheet_s.png");
    m_nTabHeight = style == 0 ? kLargeTab : kSmallTab;
    m_nHeadHeight = style == 0 ? kLargeHead : kSmallHead;
    _Relayout();
}

COLORREF CUTabSheet::SetBkColor(COLORREF colour, BOOL redraw)
{
    // The old value is returned so the caller can restore it.
    const COLORREF old = m_crBk;
    m_crBk = colour;
    if (redraw && GetSafeHwnd()) Invalidate();
    return old;
}

int CUTabSheet::SetBkMode(int mode, BOOL redraw)
{
    const int old = m_nBkMode;
    m_nBkMode = mode;
    if (redraw && GetSafeHwnd()) Invalidate();
    return old;
}

// ---- Layout -----------------------------------------------------------------------------------------------

void CUTabSheet::_Relayout()
{
    // Without a window there is nothing to measure with; OnSize rebuilds all of this later.
    if (!GetSafeHwnd()) return;
    _ResetAllItemRect();
    _ResetAllToolTip();
    Invalidate();
}

// Each tab as wide as its icon, gap and caption plus its two ends; the row centred.
void CUTabSheet::_ResetAllItemRect()
{
    CClientDC dc(this);
    // Measured with the same font _DrawTabHead selects, so the widths fit the drawn captions.
    CTbSelectObject font(dc, GetUIEngine()->m_fontNormal12.GetSafeHandle());
    std::vector<int> widths(m_items.size());
    int row = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CUItem& item = *m_items[i];
        int w = item.m_strCaption.IsEmpty() ? 0 : dc.GetTextExtent(item.m_strCaption).cx;
        // Example: a 40 px caption and a 16 px icon give 40 + 16 + 4 = 60, plus 22 for the ends =
        // 82. An icon alone gives 38; a tab with neither gives 22.
        if (!item.m_imgIcon.IsEmpty()) w += item.m_imgIcon.GetWidth() + (item.m_strCaption.IsEmpty() ? 0 : 4);
        widths[i] = w + 2 * kEnd;
        row += widths[i];
    }
    CRect client;
    GetClientRect(&client);
    // Centred: a client 300 wide with a 200-wide row starts at x = 50. A row wider than the client
    // starts at a negative x and is cut off evenly on both sides.
    int x = client.left + (client.Width() - row) / 2;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const RECT rc = {x, 0, x + widths[i], m_nTabHeight};
        m_items[i]->SetRect(&rc);
        x += widths[i];
    }
}

void CUTabSheet::_ResetAllToolTip()
{
    if (!m_tooltip.GetSafeHwnd()) return;
    // Tool ids run from 1 to the count, matching the i + 1 given below, so every old tool is
    // removed first.
    for (int id = m_tooltip.GetToolCount(); id >= 1; --id) m_tooltip.DelTool(this, id);
    // Each tool's rectangle is its tab's rectangle, so hovering a tab shows that tab's tooltip.
    for (size_t i = 0; i < m_items.size(); ++i)
        m_tooltip.AddTool(this, m_items[i]->m_strTooltip, &m_items[i]->m_rcItem, i + 1);
}

// The page onto the sheet rectangle, in the coordinates of the sheet's parent.
void CUTabSheet::_MovePage(CWnd* page)
{
    // The rectangle is mapped into the parent's client coordinates, so a page is placed correctly
    // when it is a child of the sheet's parent. _FillSheet and OnNcHitTest make the same
    // assumption.
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!parent) return;
    CRect sheet;
    GetSheetRect(&sheet);
    ::MapWindowPoints(m_hWnd, parent->m_hWnd, (POINT*)&sheet, 2);
    page->MoveWindow(&sheet, TRUE);
}

// ---- Messages ---------------------------------------------------------------------------------------------

void CUTabSheet::OnDestroy()
{
    CWnd::OnDestroy();
    // Frees the item records; with m_nActive at -1, GetActivePage then returns null.
    m_items.clear();
    m_nActive = -1;
}

BOOL CUTabSheet::OnEraseBkgnd(CDC*)
{
    // Nothing is erased. OnPaint covers the head and the frame, and also the sheet in opaque mode.
    return TRUE;
}

void CUTabSheet::OnNcPaint()
{
    // The base class is not called, so _DrawWndBorder paints the whole non-client area.
    CUStatic::_DrawWndBorder(*this);
}

void CUTabSheet::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    _ResetAllItemRect();
    _ResetAllToolTip();
    // Every page, shown or hidden, follows the new sheet rectangle.
    for (const auto& item : m_items)
        if (CWnd* page = _PageOf(*item)) _MovePage(page);
}

LRESULT CUTabSheet::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CWnd::OnNcHitTest(point);
    // Only client-area hits are changed; border codes pass through unchanged.
    if (hit != HTCLIENT) return hit;
    // The point arrives in screen coordinates.
    ScreenToClient(&point);
    CRect sheet;
    GetSheetRect(&sheet);
    // The pages lie below the sheet in the z-order; they take the mouse there.
    return sheet.PtInRect(point) ? HTTRANSPARENT : hit;
}

BOOL CUTabSheet::_Notify(UINT code)
{
    const NMHDR nm = {m_hWnd, (UINT_PTR)GetDlgCtrlID(), code};
    // The parent's reply is returned. A nonzero reply to TCN_SELCHANGING vetoes the switch in
    // OnLButtonDown.
    return (BOOL)GetParent()->SendMessage(WM_NOTIFY, (WPARAM)GetDlgCtrlID(), (LPARAM)&nm);
}

void CUTabSheet::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Only the first tab under the point counts. A click on a disabled or already active tab ends
    // the search without any notification.
    for (int i = 0; i < (int)m_items.size(); ++i) {
        const CUItem& item = *m_items[i];
        if (!::PtInRect(&item.m_rcItem, point)) continue;
        if (item.m_bEnabled && i != m_nActive && GetParent() && !_Notify(TCN_SELCHANGING)) {
            SetActivePage(i);
            _Notify(TCN_SELCHANGE);
        }
        break;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

LRESULT CUTabSheet::OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam)
{
    // wParam holds a rectangle in this window's client coordinates; lParam holds the request.
    const RECT* rc = (const RECT*)wParam;
    stuUIBkgndRequest* req = (stuUIBkgndRequest*)lParam;
    if (!rc || !req) return 0;
    // In transparent mode the rectangle is remapped and the request is passed to the parent
    // unchanged, so the parent paints the background. Its result is returned.
    if (m_nBkMode == 1) {
        HWND parent = ::GetParent(m_hWnd);
        if (!parent) return 0;
        RECT inParent = *rc;
        ::MapWindowPoints(m_hWnd, parent, (POINT*)&inParent, 2);
        return ::SendMessage(parent, WM_UI_DRAWPARENTBKGND, (WPARAM)&inParent, lParam);
    }
    // In any other mode the request is filled with m_crBk. A request of an unknown kind, or one
    // without a DC or image, returns 0.
    const int w = rc->right - rc->left, h = rc->bottom - rc->top;
    if (req->kind == 0 && req->pDC) {
        req->pDC->FillSolidRect(req->x, req->y, w, h, m_crBk);
        return 1;
    }
    if (req->kind == 1 && req->pImage && !req->pImage->IsEmpty()) {
        // Example: RGB(0x20, 0x40, 0x60) is the COLORREF 0x00604020 and becomes 0xFF204060, fully
        // opaque with red in bits 16-23.
        const DWORD argb =
            0xFF000000u | ((DWORD)GetRValue(m_crBk) << 16) | ((DWORD)GetGValue(m_crBk) << 8) | GetBValue(m_crBk);
        req->pImage->FillRect(req->x, req->y, w, h, argb);
        return 1;
    }
    return 0;
}

// ---- Painting ---------------------------------------------------------------------------------------------

void CUTabSheet::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // A zero-size client paints nothing.
    if (client.IsRectEmpty()) return;
    _DrawTabHead(dc);
    _DrawPageFrame(dc);
    // Only opaque mode fills the page area; otherwise this control leaves it unpainted.
    if (m_nBkMode == 2) _FillSheet(dc);
}

void CUTabSheet::_DrawTabHead(CDC& dc)
{
    CRect head;
    GetHeadRect(&head);
    CopyParentWndClient(m_imgBack, *this, m_crBk, &head);
    // If m_imgBack is still empty, neither the baseline nor the tabs are drawn.
    if (m_imgBack.IsEmpty()) return;
    // The skin is chosen by tab height, so it follows SetTabStyle.
    const CTbImage& skin = m_nTabHeight == kLargeTab ? sm_imgSkinL : sm_imgSkinS;
    const int t = m_nTabHeight, d = m_nHeadHeight - m_nTabHeight;
    if (!skin.IsEmpty()) {
        // The baseline, stored as it is: the page's top edge, which the active tab opens.
        const int left = head.left + 2, right = head.right - 2 - kEnd;
        // The baseline comes from the active column at row t + 2, just below the taller active
        // tab. It is drawn in three slices: an 11 px left end, column kActiveX+10 stretched
        // across, and an 11 px right end. With a head 300 wide, left = 2 and right = 287.
        m_imgBack.CopyImage(left, t, &skin, kActiveX, t + 2, kEnd, d, 0, FALSE);
        if (right > left + kEnd)
            m_imgBack.StretchCopyImage(left + kEnd, t, right - left - kEnd, d, &skin, kActiveX + 10, t + 2, 1, d, 0, 0,
                                       FALSE);
        m_imgBack.CopyImage(right, t, &skin, kActiveX + kEnd, t + 2, kEnd, d, 0, FALSE);
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc)) return;
    CTbSelectObject bitmap(mem, m_imgBack.GetBitmap());
    CTbSelectObject font(mem, GetUIEngine()->m_fontNormal12.GetSafeHandle());
    mem.SetBkMode(TRANSPARENT);
    for (int i = 0; i < (int)m_items.size(); ++i) _DrawTab(mem, *m_items[i], i == m_nActive);
    // GDI may batch calls; flushing makes sure the text drawn into the memory DC is in the bitmap
    // before the copy.
    GdiFlush();
    dc.BitBlt(0, 0, m_imgBack.GetWidth(), m_imgBack.GetHeight(), &mem, 0, 0, SRCCOPY);
}

void CUTabSheet::_DrawTab(CDC& memDC, const CUItem& item, BOOL active)
{
    const CRect r(item.m_rcItem);
    const CTbImage& skin = m_nTabHeight == kLargeTab ? sm_imgSkinL : sm_imgSkinS;
    if (!skin.IsEmpty()) {
        // The active tab is two rows taller: it covers the baseline under it.
        const int sx = active ? kActiveX : kInactiveX, h = active ? m_nTabHeight + 2 : m_nTabHeight;
        m_imgBack.BlendImage(r.left, r.top, &skin, sx, 0, kEnd, h, 0, FALSE);
        // Tabs are at least 22 wide, so the middle is skipped only for a tab with neither icon nor
        // caption.
        if (r.Width() > 2 * kEnd)
            m_imgBack.StretchBlendImage(r.left + kEnd, r.top, r.Width() - 2 * kEnd, h, &skin, sx + 10, 0, 1, h, 0, 0,
                                        FALSE);
        m_imgBack.BlendImage(r.right - kEnd, r.top, &skin, sx + kEnd, 0, kEnd, h, 0, FALSE);
    }

    // Inset by the ends at the sides, 2 rows at the top and 1 at the bottom.
    const CRect content(r.left + kEnd, r.top + 2, r.right - kEnd, r.bottom - 1);
    if (!m_imgBack.SetClipRect(content)) return;
    CRect text = content;
    if (!item.m_imgIcon.IsEmpty()) {
        CTbImage& icon = const_cast<CTbImage&>(item.m_imgIcon);
        // Disabled icons are drawn at opacity 70. The previous opacity is restored afterwards
        // because the image belongs to the item and is drawn again on every paint.
        const BYTE oldOpacity = icon.SetOpacity(item.m_bEnabled ? 100 : 70);
        const int iw = icon.GetWidth(), ih = icon.GetHeight();
        // Centred vertically: a large tab's content is 20 high, so a 16-high icon sits 2 rows
        // down.
        m_imgBack.BlendImage(content.left, content.top + (content.Height() - ih) / 2, &icon, 0, 0, iw, ih, 0,
                             !item.m_bEnabled);
        icon.SetOpacity(oldOpacity);
        // The same 4 px gap that _ResetAllItemRect counted.
        text.left += iw + 4;
    }
    // Resets the clip so that later tabs are not cut to this tab's content.
    m_imgBack.SetClipRect(0, 0, m_imgBack.GetWidth(), m_imgBack.GetHeight());
    if (item.m_strCaption.IsEmpty()) return;
    // The flushes keep GDI's text and the image's own pixel writes on this bitmap in order.
    GdiFlush();
    // SaveDC and RestoreDC keep this tab's clip and text colour from reaching the next tab.
    memDC.SaveDC();
    memDC.IntersectClipRect(&content);
    memDC.SetTextColor(item.m_bEnabled ? GetUIEngine()->m_clrText : GetUIEngine()->m_clrDisabledText);
    memDC.DrawText(item.m_strCaption, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    memDC.RestoreDC(-1);
    GdiFlush();
}

// One-pixel lines round the page area: light outside, dark inside, the bottom edge closed.
void CUTabSheet::_DrawPageFrame(CDC& dc)
{
    CRect c;
    GetClientRect(&c);
    // Example: H = 200 and t = 23 give a light column at x = 0 for rows 25-197, a dark column at x
    // = 1 for rows 24-198, a dark row at y = 198 and a light row at y = 199.
    const int W = c.Width(), H = c.Height(), t = m_nTabHeight;
    auto line = [&](int x, int y, int w, int h, COLORREF colour) {
        // Non-positive sizes are skipped, such as those of a window shorter than t + 3.
        if (w > 0 && h > 0) dc.FillSolidRect(x, y, w, h, colour);
    };
    line(0, t + 2, 1, H - t - 3, kFrameLight);
    line(1, t + 1, 1, H - t - 2, kFrameDark);
    line(W - 1, t + 2, 1, H - t - 3, kFrameLight);
    line(W - 2, t + 1, 1, H - t - 2, kFrameDark);
    line(2, H - 2, W - 4, 1, kFrameDark);
    line(1, H - 1, W - 2, 1, kFrameBottom);
}

// The sheet in the background colour, except where the pages (the visible windows above the sheet) lie.
void CUTabSheet::_FillSheet(CDC& dc)
{
    CRect sheet;
    GetSheetRect(&sheet);
    if (sheet.IsRectEmpty()) return;
    dc.SaveDC();
    dc.IntersectClipRect(&sheet);
    // GW_HWNDPREV walks the windows above the sheet in the z-order. Each visible one, such as the
    // shown page, is cut out of the fill; hidden pages are passed over.
    for (HWND w = ::GetWindow(m_hWnd, GW_HWNDPREV); w; w = ::GetWindow(w, GW_HWNDPREV)) {
        if (!::IsWindowVisible(w)) continue;
        CRect rc;
        ::GetWindowRect(w, &rc);
        // Window rectangles are in screen coordinates; this maps them to the sheet's client area.
        ScreenToClient(&rc);
        dc.ExcludeClipRect(&rc);
    }
    dc.FillSolidRect(&sheet, m_crBk);
    dc.RestoreDC(-1);
}

}  // namespace Tembra
