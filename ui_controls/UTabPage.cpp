// UTabPage.cpp - CUTabPage: pages and their tooltips, selection by click with the parent's TCN_SELCHANGING
// and TCN_SELCHANGE, hot tracking, and the tab column composed from the "tabpage.png" cells.
#include "UTabPage.h"

#include "TbGdi.h"
#include "UIBkgnd.h"
#include "UIEngine.h"
#include "UIHotTrack.h"
#include "UISkin.h"
#include "UIWndClass.h"
#include "UStatic.h"

#include <algorithm>

namespace Tembra {

// One strip shared by every tab page control; its three equal cells, left to right, are the
// normal, hot and active tab.
CTbImage CUTabPage::sm_sfImg;

BEGIN_MESSAGE_MAP(CUTabPage, CUSkinInit<CWnd>)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// The tab column repainted on mouse moves covers every tab's pitch plus this overlap.
const int kOverlap = 11;
const int kIconTop = 5;  // the icon's offset below its tab's top
// A state is also the index of its cell in the strip.
enum { kStateNormal = 0, kStateHot = 1, kStateActive = 2 };

// Ids of the page windows InsertPage makes, shared by every tab page control.
UINT g_nextPageId = 11;

// A page with no window yet counts as enabled; only an existing, disabled window disables its tab.
BOOL PageEnabled(const CUTabPage::stuPage& page)
{
    return !page.pWnd || !page.pWnd->GetSafeHwnd() || page.pWnd->IsWindowEnabled();
}

}  // namespace

CUTabPage::CUTabPage()
    : m_bMouseOver(FALSE), m_ptMouse{0, 0}, m_nActive(-1), m_nTabWidth(0), m_nTabHeight(0), m_nOverlap(kOverlap),
      m_crBk(0xF4DED4), m_crBorder(0xE4BAA7)
{
    m_imgBack.SetDIB(TRUE);
}

// Every page window given to or made by this control is destroyed and then freed with delete, so
// AddPage must be given heap-allocated windows.
CUTabPage::~CUTabPage()
{
    for (auto& page : m_pages) _DestroyPage(*page);
    m_pages.clear();
}

BOOL CUTabPage::RegisterWindowClass()
{
    return RegisterControlClass(GetWndClassName());
}

BOOL CUTabPage::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(GetWndClassName(), "", style | WS_CHILD, rect, parent, id);
}

void CUTabPage::PreSubclassWindow()
{
    // All skin setup is skipped while m_bInitSkin is false; only the base subclassing then runs.
    if (m_bInitSkin) {
        ModifyStyle(0, WS_CHILD);
        CUStatic::_ModifyWndBorder(*this);
        if (sm_sfImg.IsEmpty()) LoadSkinImage(sm_sfImg, "tabpage.png");
        // A tab is one strip cell wide and the full strip high.
        m_nTabWidth = sm_sfImg.GetWidth() / 3;
        m_nTabHeight = sm_sfImg.GetHeight();
        m_nOverlap = kOverlap;
        m_crBk = 0xF4DED4;
        m_crBorder = 0xE4BAA7;
        m_bMouseOver = FALSE;
        m_nActive = -1;
        m_ptMouse = {0, 0};
        // The tooltip is made only once; its tool j + 1 belongs to page j.
        if (!m_tooltip.GetSafeHwnd() && m_tooltip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
            m_tooltip.SetMaxTipWidth(400);
            m_tooltip.SetDelayTime(TTDT_RESHOW, 500);
            m_tooltip.Activate(TRUE);
        }
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), TRUE);
        CRect client;
        GetClientRect(&client);
        SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd::PreSubclassWindow();
}

// ---- Geometry ---------------------------------------------------------------------------------------------

void CUTabPage::GetPanelRect(CRect& rect) const
{
    CRect client;
    GetClientRect(&client);
    // The panel starts one pixel inside the column so both share the column's edge line, and the
    // deflate leaves a 1-pixel frame for OnPaint. Example: a tab width of 40 and a 300 × 200
    // client give the panel (40, 1, 299, 199).
    rect.SetRect(m_nTabWidth - 1, 0, client.right, client.bottom);
    rect.DeflateRect(1, 1);
}

void CUTabPage::GetTabRect(int index, CRect& rect) const
{
    if (!_IsValid(index)) {
        rect.SetRectEmpty();
        return;
    }
    // Tab i fills the slot from i × pitch to (i + 1) × pitch; an invalid index gives an empty
    // rectangle.
    rect.SetRect(0, index * _Pitch(), m_nTabWidth, (index + 1) * _Pitch());
}

void CUTabPage::GetTabHeadRect(CRect& rect, BOOL full) const
{
    CRect client;
    GetClientRect(&client);
    // The full form covers the whole column height, for painting; the short form covers only the
    // tabs, for hot-track repaints.
    rect.SetRect(0, 0, m_nTabWidth, full ? client.bottom : m_nOverlap + _Pitch() * GetPageCount());
}

int CUTabPage::_TabAt(CPoint point) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CRect rc;
        GetTabRect(i, rc);
        if (rc.PtInRect(point)) return i;
    }
    return -1;
}

// ---- Pages ------------------------------------------------------------------------------------------------

// The panel rectangle in the coordinates of the page's parent (normally this control).
void CUTabPage::_PlacePage(CWnd& page)
{
    // A page whose parent is some other window gets the panel mapped into that parent's
    // coordinates.
    if (!page.GetSafeHwnd()) return;
    CRect panel;
    GetPanelRect(panel);
    HWND parent = ::GetParent(page.m_hWnd);
    if (parent && parent != m_hWnd) ::MapWindowPoints(m_hWnd, parent, (POINT*)&panel, 2);
    page.MoveWindow(&panel, TRUE);
}

void CUTabPage::_DestroyPage(stuPage& page)
{
    // pWnd is cleared afterwards, so a second call on the same record does nothing.
    if (!page.pWnd) return;
    if (page.pWnd->GetSafeHwnd()) {
        // The page is hidden before it is destroyed, and its CWnd object is deleted even when it
        // has no window.
        page.pWnd->ShowWindow(SW_HIDE);
        page.pWnd->DestroyWindow();
    }
    delete page.pWnd;
    page.pWnd = nullptr;
}

int CUTabPage::AddPage(CWnd* page, const char* name, const char* text, const char* tooltip, CTbImage* icon)
{
    // Both the page placement and the tooltip tool need this control's window, so without it
    // nothing is added.
    if (!GetSafeHwnd() || !page || !name) return -1;
    auto record = std::make_unique<stuPage>();
    record->strName = name;
    record->strText = text ? text : "";
    record->strTooltip = tooltip ? tooltip : "";
    if (icon && !icon->IsEmpty()) record->imgIcon = *icon;
    record->pWnd = page;
    // A page without a window yet is not placed here; OnSize places it once it has one.
    if (page->GetSafeHwnd()) {
        page->ShowWindow(SW_HIDE);
        _PlacePage(*page);
    }
    m_pages.push_back(std::move(record));
    const int index = GetPageCount() - 1;
    if (m_tooltip.GetSafeHwnd()) {
        CRect rc;
        GetTabRect(index, rc);
        m_tooltip.AddTool(this, m_pages[index]->strTooltip, &rc, index + 1);
    }
    return index;
}

int CUTabPage::InsertPage(int index, const char* name, const char* text, const char* tooltip, CTbImage* icon)
{
    // The page window is made here, hidden, and given the next id from the counter shared by all
    // controls; the counter advances even when Create fails.
    if (!GetSafeHwnd() || !name) return -1;
    CRect panel;
    GetPanelRect(panel);
    // Hidden like a page given to AddPage: only the active page shows.
    CWnd* page = new CWnd;
    if (!page->Create(nullptr, "", WS_CHILD, panel, this, g_nextPageId++)) {
        delete page;
        return -1;
    }
    auto record = std::make_unique<stuPage>();
    record->strName = name;
    record->strText = text ? text : "";
    record->strTooltip = tooltip ? tooltip : "";
    if (icon) record->imgIcon = *icon;
    record->pWnd = page;
    // Example: an index of -5 inserts first and 99 inserts last. The return value is the new count
    // minus one, for any index.
    index = std::clamp(index, 0, GetPageCount());
    m_pages.insert(m_pages.begin() + index, std::move(record));
    // Example: with page 2 active, inserting at 1 makes the same page active at index 3.
    if (m_nActive >= index) ++m_nActive;  // the shown page keeps its tab
    // Every tab from the insertion point down has moved, so all tool ids, texts and rectangles are
    // rebuilt.
    _ResetAllToolTip();
    Invalidate();
    return GetPageCount() - 1;
}

void CUTabPage::SetPage(int index, const char* text, const char* tooltip, CTbImage* icon)
{
    if (!_IsValid(index)) return;
    stuPage& page = *m_pages[index];
    page.strText = text ? text : "";
    page.strTooltip = tooltip ? tooltip : "";
    if (icon) page.imgIcon = *icon;
    else page.imgIcon.Free();
    // The active tab keeps an empty tooltip.
    _SetToolText(index, index == m_nActive ? "" : (const char*)page.strTooltip);
    if (GetSafeHwnd()) {
        CRect column;
        // Only the tab column changes, so the panel is not invalidated.
        GetTabHeadRect(column, TRUE);
        InvalidateRect(&column);
    }
}

void CUTabPage::RemovePage(int index)
{
    if (!_IsValid(index)) return;
    _DestroyPage(*m_pages[index]);
    m_pages.erase(m_pages.begin() + index);
    // Tool index + 1 goes first; _ResetAllToolTip then gives the pages that moved up their new ids
    // and deletes the leftover tool.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.DelTool(this, index + 1);
    // Removing the active page leaves no page active, and the panel then shows white. Example:
    // with page 3 active, removing page 1 makes it page 2.
    if (index == m_nActive) m_nActive = -1;
    else if (index < m_nActive) --m_nActive;
    _ResetAllToolTip();
    if (GetSafeHwnd()) Invalidate();
}

void CUTabPage::EnablePage(int index, BOOL enable)
{
    if (!_IsValid(index)) return;
    CWnd* page = m_pages[index]->pWnd;
    if (page && page->GetSafeHwnd()) page->EnableWindow(enable);
    if (GetSafeHwnd()) Invalidate();
}

int CUTabPage::SetActivePage(int index)
{
    // Returns 0 only for an invalid index. It sends no notification; only a click sends
    // TCN_SELCHANGING and TCN_SELCHANGE.
    if (!_IsValid(index)) return 0;
    if (index == m_nActive) return 1;
    CWnd* page = m_pages[index]->pWnd;
    if (page && page->GetSafeHwnd()) {
        // The new page is shown and focused before the old one is hidden.
        page->ShowWindow(SW_SHOW);
        page->SetFocus();
    }
    _SetToolText(index, "");  // the active tab needs no tooltip
    if (_IsValid(m_nActive)) {
        CWnd* previous = m_pages[m_nActive]->pWnd;
        if (previous && previous->GetSafeHwnd()) previous->ShowWindow(SW_HIDE);
        // The tab that was active gets its tooltip text back.
        _SetToolText(m_nActive, m_pages[m_nActive]->strTooltip);
    }
    m_nActive = index;
    if (GetSafeHwnd()) Invalidate();
    return 1;
}

CWnd* CUTabPage::GetPage(int index) const
{
    return _IsValid(index) ? m_pages[index]->pWnd : nullptr;
}

const char* CUTabPage::GetPageName(int index) const
{
    return _IsValid(index) ? (const char*)m_pages[index]->strName : nullptr;
}

// ---- Tooltips ---------------------------------------------------------------------------------------------

void CUTabPage::ActivateTooltip(BOOL activate)
{
    // Activation is skipped while the tooltip has no tools.
    if (m_tooltip.GetSafeHwnd() && m_tooltip.GetToolCount() > 0) m_tooltip.Activate(activate);
}

BOOL CUTabPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

void CUTabPage::_SetToolText(int index, const char* text)
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.UpdateTipText(text, this, index + 1);
}

// Tool j + 1 for page j, with the tab's text and place; tools beyond the pages go.
void CUTabPage::_ResetAllToolTip()
{
    if (!m_tooltip.GetSafeHwnd()) return;
    const int count = GetPageCount();
    // Existing tools are updated in place and missing ones are added, so ids stay page index + 1
    // after inserts and removals.
    for (int j = 0; j < count; ++j) {
        CRect rc;
        GetTabRect(j, rc);
        const char* text = j == m_nActive ? "" : (const char*)m_pages[j]->strTooltip;
        TOOLINFOA info = {};
        info.cbSize = sizeof(info);
        if (m_tooltip.GetToolInfo(&info, this, j + 1)) {
            m_tooltip.UpdateTipText(text, this, j + 1);
            m_tooltip.SetToolRect(this, j + 1, &rc);
        } else {
            m_tooltip.AddTool(this, text, &rc, j + 1);
        }
    }
    // left is the number of tools beyond the pages. Ids are scanned upward from count + 1,
    // skipping ids that have no tool, until that many are deleted. Example: 4 tools and 3 pages
    // delete tool 4.
    for (int id = count + 1, left = m_tooltip.GetToolCount() - count; left > 0; ++id) {
        TOOLINFOA info = {};
        info.cbSize = sizeof(info);
        if (!m_tooltip.GetToolInfo(&info, this, id)) continue;
        m_tooltip.DelTool(this, id);
        --left;
    }
}

// ---- Messages ---------------------------------------------------------------------------------------------

LRESULT CUTabPage::_Notify(int code)
{
    // Without a parent the result is 0, which OnLButtonDown reads as permission to change.
    CWnd* parent = GetParent();
    if (!parent) return 0;
    NMHDR nm = {m_hWnd, (UINT_PTR)GetDlgCtrlID(), (UINT)code};
    return parent->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
}

void CUTabPage::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int tab = _TabAt(point);
    // Clicks on the active tab, on a disabled tab or below the tabs do nothing here.
    if (tab >= 0 && tab != m_nActive && PageEnabled(*m_pages[tab])) {
        // A non-zero answer to TCN_SELCHANGING vetoes the change, and then no TCN_SELCHANGE is
        // sent.
        if (_Notify(TCN_SELCHANGING) == 0) {
            SetActivePage(tab);
            _Notify(TCN_SELCHANGE);
        }
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CUTabPage::OnMouseMove(UINT nFlags, CPoint point)
{
    BeginHotTracking(*this, m_bMouseOver);
    // Each move repaints the tab column so the hot state follows the pointer.
    m_ptMouse = point;
    CRect column;
    GetTabHeadRect(column, FALSE);
    InvalidateRect(&column);
    CWnd::OnMouseMove(nFlags, point);
}

LRESULT CUTabPage::OnMouseLeave(WPARAM, LPARAM)
{
    EndHotTracking(*this, m_bMouseOver);
    return 0;
}

BOOL CUTabPage::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The hand shows over any inactive tab, enabled or not, when the engine has a hand cursor;
    // elsewhere the default cursor applies.
    const int tab = point.y < _Pitch() * GetPageCount() ? _TabAt(point) : -1;
    if (tab >= 0 && tab != m_nActive && GetUIEngine()->m_hHandCursor) {
        ::SetCursor(GetUIEngine()->m_hHandCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CUTabPage::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Zero sizes, as when minimized, leave the pages where they are.
    if (cx <= 0 || cy <= 0) return;
    for (auto& page : m_pages)
        if (page->pWnd) _PlacePage(*page->pWnd);
}

void CUTabPage::OnDestroy()
{
    CWnd::OnDestroy();
    // Pages are freed here already, so the destructor later finds an empty list.
    for (auto& page : m_pages) _DestroyPage(*page);
    m_pages.clear();
    m_nActive = -1;
}

void CUTabPage::OnNcPaint()
{
    CUStatic::_DrawWndBorder(*this);
}

BOOL CUTabPage::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CUTabPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Background requests from the page windows are handed on toward the parent, whose skin lies
    // behind this control.
    if (message == WM_UI_DRAWPARENTBKGND) return PassBkgndRequestToParent(m_hWnd, wParam, lParam);
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- Painting ---------------------------------------------------------------------------------------------

void CUTabPage::OnPaint()
{
    CPaintDC dc(this);
    CRect column;
    GetTabHeadRect(column, TRUE);
    _DrawTabHead(&dc, column);

    CRect panel;
    GetPanelRect(panel);
    // Without a shown page the panel shows the class's white ground.
    CWnd* shown = GetActivePage();
    // A visible active page covers the panel; otherwise the panel is painted white.
    if (!shown || !shown->GetSafeHwnd() || !shown->IsWindowVisible()) dc.FillSolidRect(&panel, 0xFFFFFF);
    // The frame's top, right and bottom; the column's edge line is its left side.
    CRect frame = panel;
    // Example: the panel (40, 1, 299, 199) gives the frame (40, 0, 300, 200), whose lines run from
    // (39, 0) to (299, 0), down to (299, 199) and back to (38, 199) over the column's edge.
    frame.InflateRect(0, 1, 1, 1);
    CPen pen(PS_SOLID, 1, m_crBorder);
    CTbSelectObject selected(dc, pen);
    dc.MoveTo(frame.left - 1, frame.top);
    dc.LineTo(frame.right - 1, frame.top);
    dc.LineTo(frame.right - 1, frame.bottom - 1);
    dc.LineTo(frame.left - 2, frame.bottom - 1);
}

void CUTabPage::_DrawTabHead(CDC* pDC, CRect& column)
{
    if (column.IsRectEmpty()) return;
    // The parent's background under the column, with m_crBk as the fallback colour, is the base
    // the tabs blend over.
    CopyParentWndClient(m_imgBack, *this, m_crBk, &column);
    if (m_imgBack.IsEmpty()) return;
    CTbImage& back = m_imgBack;
    // This is the column's right edge line, which the panel frame joins.
    back.DrawLine(column.Width() - 1, 0, column.Width() - 1, column.Height(), OpaqueArgb(m_crBorder));

    const int pitch = _Pitch();
    // Tabs are drawn bottom-up, so each tab image, which may be taller than its pitch, covers the
    // top of the tab below it.
    for (int i = GetPageCount() - 1; i >= 0; --i) {
        const stuPage& page = *m_pages[i];
        const BOOL enabled = PageEnabled(page);
        CRect tab;
        GetTabRect(i, tab);
        int state = i == m_nActive ? kStateActive : kStateNormal;
        if (m_bMouseOver && state != kStateActive && tab.PtInRect(m_ptMouse)) state = kStateHot;
        if (!enabled) state = kStateNormal;
        if (!sm_sfImg.IsEmpty()) {
            // Above the active tab the image is cut to one pitch, so the active tab is not covered
            // and stays in front.
            const int height = i + 1 == m_nActive ? pitch : m_nTabHeight;  // the active tab stays in front
            back.BlendImage(0, i * pitch, &sm_sfImg, state * m_nTabWidth, 0, m_nTabWidth, height, 0, FALSE);
        }
        if (!page.imgIcon.IsEmpty()) {
            CTbImage& icon = const_cast<CTbImage&>(page.imgIcon);
            // Example: a disabled tab's icon is drawn at 50 opacity, a normal one at 90, and a hot
            // or active one at 100.
            const BYTE old = icon.SetOpacity(!enabled ? 50 : state == kStateNormal ? 90 : 100);
            // The clip keeps the icon 1 pixel inside its own tab slot.
            back.SetClipRect(1, i * pitch + 1, m_nTabWidth - 2, pitch - 2);
            // The icon is centred horizontally and sits kIconTop below its tab's top.
            back.BlendImage((m_nTabWidth - icon.GetWidth()) / 2, i * pitch + kIconTop, &icon, 0, 0, icon.GetWidth(),
                            icon.GetHeight(), 0, !enabled);
            back.SetClipRect(0, 0, back.GetWidth(), back.GetHeight());
            icon.SetOpacity(old);
        }
    }
    // The composed column is copied opaquely to the column's place in the window.
    back.Draw(pDC->m_hDC, column.left, column.top, SRCCOPY);
}

}  // namespace Tembra
