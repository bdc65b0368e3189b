// UListEdit.cpp - CUListEdit: the values and the current one, the row's layout and scrolling, painting of
// the cells, the in-place editor's movement by Tab, Enter and clicks, and the background its editor asks.
#include "UListEdit.h"

#include "TbGdi.h"
#include "UIEngine.h"
#include "UIFitSize.h"
#include "UIWndClass.h"
#include "UStatic.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace Tembra {

// The literal 283 in the EN_CHANGE and EN_KILLFOCUS entries is the editor's id, kEditId; the two
// must stay equal or the editor's notifications go unhandled.
BEGIN_MESSAGE_MAP(CUListEdit, CUSkinInit<CWnd>)
    ON_MESSAGE(WM_UI_INITWINDOW, OnInitWindow)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_HSCROLL()
    ON_EN_CHANGE(283, OnEditChange)
    ON_EN_KILLFOCUS(283, OnEditKillFocus)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {

// The scroll bar takes a strip kBarHeight pixels tall along the bottom of the client area;
// GetClientRect, OnSize and CalcFixSize all count on that height.
const UINT kEditId = 283, kScrollBarId = 284;
const int kBarHeight = 15;
// Colours are COLORREF values, with red in the low byte.
const COLORREF kBoxFrame = 0xB99D7F, kNumber = 0x7F7F7F;
const UINT kTextFlags = DT_EDITCONTROL | DT_SINGLELINE;

// Gives the width and height of the text in the font selected into dc; a failing measurement
// leaves both at zero.
SIZE TextSize(HDC dc, const std::string& text)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
    return size;
}

}  // namespace

// The current index starts at -1, meaning no current value, and the box is 40 by 20 until
// UpdateView measures it. A background mode of 2 makes OnPaint fill with m_crBk; only mode 1 shows
// the parent through.
CUListEdit::CUListEdit()
    : m_nCurItem(-1), m_rcCell{0, 0, 40, 20}, m_strSeparator(", "), m_rcSeparator{0, 0, 0, 0}, m_rcEdit{0, 0, 40, 20},
      m_rcEditMargin{1, 1, 1, 1}, m_rcPrefix{0, 0, 0, 0}, m_rcSuffix{0, 0, 0, 0}, m_rcView{0, 0, 0, 0}, m_nScrollX(0),
      m_nScrollY(0), m_crText(GetUIEngine()->m_clrText), m_crBk(GetUIEngine()->m_clrBackground), m_nBkMode(2),
      m_crEditBk(GetUIEngine()->m_clrBackground), m_bReadOnly(FALSE)
{
}

CUListEdit::~CUListEdit() {}

BOOL CUListEdit::RegisterWindowClass()
{
    return RegisterControlClass(GetWndClassName());
}

BOOL CUListEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is always added to the caller's style.
    return CWnd::Create(GetWndClassName(), "", style | WS_CHILD, rect, parent, id);
}

// ---- Values ------------------------------------------------------------------------------------------------

int CUListEdit::AddItem(const char* text)
{
    // Appending is an insert at the end, so the returned index is the old count.
    return InsertItem((int)m_items.size(), text);
}

int CUListEdit::InsertItem(int index, const char* text)
{
    // A null text adds nothing and returns -1.
    if (!text) return -1;
    const int count = (int)m_items.size();
    // Any index is accepted: a negative one inserts first, and one past the count appends.
    const int at = index < 0 ? 0 : std::min(index, count);
    m_items.insert(m_items.begin() + at, text);
    // The current index moves with its value: with values a, b, c, b current and an insert at 1, b
    // stays current at index 2.
    if (m_nCurItem >= at) ++m_nCurItem;
    // The first value added to an empty list becomes current.
    if (m_nCurItem < 0) SetCurItem(0, TRUE);
    UpdateView();
    return at;
}

BOOL CUListEdit::DeleteItem(int index)
{
    const int count = (int)m_items.size();
    if (index < 0 || index >= count) return FALSE;
    // Removing the only value is the same as clearing.
    if (count == 1) {
        ClearAllItem();
        return TRUE;
    }
    // When the current value goes and it is the last one, the previous value becomes current. The
    // index moves before the editor's text is set, so the write-back from the change notification
    // goes to the value that becomes current.
    if (index == m_nCurItem && index == count - 1) {
        m_nCurItem = index - 1;
        _SetEditorText(m_items[index - 1].c_str());
    } else if (index == m_nCurItem) {
        // Here the index stays as it is: the deleted value's slot gets the next value's text and
        // is then erased, and the next value slides into that index.
        _SetEditorText(m_items[index + 1].c_str());
    } else if (index < m_nCurItem) {
        // Removing a value before the current one shifts the current index down by one, so it
        // keeps naming the same value.
        --m_nCurItem;
    }
    m_items.erase(m_items.begin() + index);
    UpdateView();
    return TRUE;
}

void CUListEdit::ClearAllItem()
{
    // The current index is cleared before the editor is emptied, so the change notification finds
    // no current value to write into.
    m_items.clear();
    m_nCurItem = -1;
    _SetEditorText("");
    UpdateView();
}

BOOL CUListEdit::SetItemText(int index, const char* text)
{
    // A null text or an index outside the list changes nothing and returns FALSE.
    if (!text || index < 0 || index >= (int)m_items.size()) return FALSE;
    m_items[index] = text;
    // The editor shows the current value, so it is updated too.
    if (index == m_nCurItem) _SetEditorText(text);
    if (GetSafeHwnd()) Invalidate();
    return TRUE;
}

const char* CUListEdit::GetItemText(int index) const
{
    // The pointer refers into the stored string and stays valid only until that value or the list
    // changes; an index outside the list gives null.
    return index < 0 || index >= (int)m_items.size() ? nullptr : m_items[index].c_str();
}

int CUListEdit::GetItemTextList(std::vector<std::string>& list) const
{
    // The caller's list is replaced, not appended to.
    list = m_items;
    return (int)list.size();
}

void CUListEdit::_SetEditorText(const char* text)
{
    // A copy: the editor's change notification writes the current value while the text is being set.
    const std::string copy = text;
    if (m_edit.GetSafeHwnd()) m_edit.SetText(copy.c_str());
}

// ---- Current value, layout and scrolling -------------------------------------------------------------------

void CUListEdit::SetCurItem(int index, BOOL scroll)
{
    // An index outside the list leaves the current value as it is.
    if (index < 0 || index >= (int)m_items.size()) return;
    // The outgoing value takes the editor's text first, so what was typed into it is kept when
    // another value becomes current.
    if (m_nCurItem >= 0 && m_nCurItem < (int)m_items.size() && m_edit.GetSafeHwnd())
        m_items[m_nCurItem] = (const char*)m_edit.GetText();
    m_nCurItem = index;
    _SetEditorText(m_items[index].c_str());
    _PlaceEditor();
    if (scroll) ScrollToVisual();
    if (GetSafeHwnd()) Invalidate();
}

int CUListEdit::_RowWidth() const
{
    if (m_items.empty()) return 0;
    // The row is count pitches less one separator width, since _PaintCell draws no separator after
    // the last value; for example 3 values, pitch 50 and separator 8 give 142. The product is
    // taken in 64 bits and clamped, so a long list cannot overflow int.
    const long long width = (long long)m_items.size() * _Pitch() - m_rcSeparator.right;
    return (int)std::clamp(width, 0LL, (long long)INT_MAX);
}

CRect CUListEdit::_EditBoxOf(int index) const
{
    // The left edge of a value's box in client coordinates is its pitch offset less the scroll,
    // after the prefix. The clamp to half the int range keeps x plus the box width, which
    // SetEditWidth holds to a quarter of it, inside int.
    const int x = (int)std::clamp((long long)index * _Pitch() - m_nScrollX + m_rcPrefix.right, (long long)INT_MIN / 2,
                                  (long long)INT_MAX / 2);
    return CRect(x, -m_nScrollY, x + m_rcEdit.right, -m_nScrollY + m_rcEdit.bottom);
}

void CUListEdit::UpdateView()
{
    const int count = (int)m_items.size();
    // The current index is pulled back into -1..count-1 even when there is no window.
    m_nCurItem = std::clamp(m_nCurItem, -1, count - 1);
    if (!GetSafeHwnd()) return;
    {
        CClientDC dc(this);
        // Measuring uses the editor's font when there is an editor, so the boxes fit the text it
        // shows.
        CTbSelectObject font(dc, m_edit.GetSafeHwnd() ? (HGDIOBJ)m_edit.SendMessage(WM_GETFONT)
                                                      : GetUIEngine()->m_fontNormal12.GetSafeHandle());
        // The height is the text margins plus one line of text; margins of 1 and 1 with a 16-pixel
        // line give 18. Of the box, only the width set by SetEditWidth is kept.
        const int h = m_rcEditMargin.top + m_rcEditMargin.bottom + TextSize(dc, "A").cy;
        m_rcEdit = {0, 0, m_rcEdit.right, h};
        m_rcSeparator = {0, 0, TextSize(dc, m_strSeparator).cx, h};
        m_rcPrefix = {0, 0, TextSize(dc, m_strPrefix).cx, h};
        m_rcSuffix = {0, 0, TextSize(dc, m_strSuffix).cx, h};
        m_rcCell = {0, 0, m_rcPrefix.right + m_rcEdit.right + m_rcSuffix.right, h};
        m_rcView = {0, 0, _RowWidth(), h};
    }
    CRect client;
    CWnd::GetClientRect(&client);
    const int row = _RowWidth();
    if (m_scrollBar.GetSafeHwnd()) {
        // The bar is shown only while the row is wider than the client area.
        m_scrollBar.ShowWindow(client.Width() < row ? SW_SHOW : SW_HIDE);
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
        info.nMin = 0;
        // The range is 0..row-1 and the page is the visible width, so the highest position is row
        // minus page: a 300-pixel row in a 120-pixel client allows 0..180, and the current scroll
        // is clamped into that.
        info.nMax = std::max(row - 1, 0);
        info.nPage = (UINT)std::max(0, std::min(row, (int)client.Width()));
        info.nPos = std::max(0, std::min(m_nScrollX, info.nMax - (int)info.nPage + 1));
        m_scrollBar.SetScrollInfo(&info, TRUE);
        // The view follows the position the bar holds after that clamping.
        _ScrollView(info.nPos, TRUE);
    } else {
        _ScrollView(m_nScrollX, TRUE);
    }
}

void CUListEdit::_ScrollView(int x, BOOL redraw)
{
    const int row = _RowWidth();
    CRect visible;
    GetClientRect(&visible);
    // The visible width is capped at the row width.
    const int c = std::clamp((int)visible.Width(), 0, row);
    // x is held so that the row's end meets the right edge: a 300-pixel row and a 120-pixel width
    // allow x up to 180. With a visible width under 2 the limit is row - 1, and the max below
    // keeps an empty row at 0.
    if (x < 0) x = 0;
    else x = std::min(x, c >= 2 ? row - c : row - 1);
    m_nScrollX = std::max(x, 0);
    // The row never scrolls vertically.
    m_nScrollY = 0;
    // The editor moves with the scroll, so it stays over the current box.
    _PlaceEditor();
    if (redraw && GetSafeHwnd()) Invalidate();
}

// The editor covers the current value's box less the text margins; with no current value it has no size.
void CUListEdit::_PlaceEditor()
{
    if (!m_edit.GetSafeHwnd()) return;
    CRect rc(0, 0, 0, 0);
    if (m_nCurItem >= 0 && m_nCurItem < (int)m_items.size()) {
        rc = _EditBoxOf(m_nCurItem);
        rc.DeflateRect(m_rcEditMargin.left, m_rcEditMargin.top, m_rcEditMargin.right, m_rcEditMargin.bottom);
    }
    // With no current value the editor is sized 0 by 0; negative sizes from wide margins are
    // raised to zero.
    m_edit.SetWindowPos(nullptr, rc.left, rc.top, std::max(0, (int)rc.Width()), std::max(0, (int)rc.Height()),
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUListEdit::ScrollToVisual()
{
    // Without a current value or a scroll bar the view is left where it is.
    if (m_nCurItem < 0 || !m_scrollBar.GetSafeHwnd()) return;
    CRect visible;
    GetClientRect(&visible);
    const int c = std::max(0, (int)visible.Width());
    // If the cell starts left of the view, the view moves to its start. If it ends past the right
    // edge, its end is brought to that edge, or its start is shown when the cell is wider than the
    // view. With pitch 50, cell 42, view 120, scroll 0 and value 4 current: start 200, end 242, so
    // x becomes 122.
    const int start = m_nCurItem * _Pitch(), end = start + m_rcCell.right;
    int x = m_nScrollX;
    if (start < x) x = start;
    else if (end > x + c) x = m_rcCell.right > c ? start : end - c;
    // The position goes through the bar and is read back, so the view uses the position the bar
    // kept.
    m_scrollBar.SetScrollPos(x, TRUE);
    _ScrollView(m_scrollBar.GetScrollPos(), TRUE);
}

int CUListEdit::GetCellRect(CPoint point, RECT* cell, RECT* editBox, BOOL* inEdit) const
{
    const int pitch = _Pitch();
    const long long along = (long long)point.x + m_nScrollX;
    // The value under the point is the scrolled x divided by the pitch: pitch 50, scroll 30 and x
    // 95 give 125 / 50 = 2. A point left of the row, or a pitch of zero, gives -1.
    const int index = pitch > 0 && along >= 0 ? (int)std::min(along / pitch, (long long)INT_MAX) : -1;
    // An index past the last value also counts as outside; then both rectangles are empty and
    // *inEdit is FALSE.
    const BOOL inside = index >= 0 && index < (int)m_items.size();
    CRect box(0, 0, 0, 0), area(0, 0, 0, 0);
    if (inside) {
        box = _EditBoxOf(index);
        // The cell starts at the prefix's left edge and spans the cell width: prefix, box and
        // suffix.
        area = CRect(box.left - m_rcPrefix.right, box.top, box.left - m_rcPrefix.right + m_rcCell.right, box.bottom);
    }
    if (cell) *cell = area;
    if (editBox) *editBox = box;
    if (inEdit) {
        // The point must fall inside the box less the text margins, not just on its frame.
        CRect text = box;
        text.DeflateRect(m_rcEditMargin.left, m_rcEditMargin.top, m_rcEditMargin.right, m_rcEditMargin.bottom);
        *inEdit = inside && text.PtInRect(point);
    }
    return inside ? index : -1;
}

void CUListEdit::GetClientRect(RECT* rect) const
{
    // This client area leaves out the scroll bar's strip while the bar is shown, and its height
    // never goes below zero. Painting and scrolling use it, while UpdateView, CalcFixSize and
    // OnInitWindow call CWnd::GetClientRect for the full area.
    CWnd::GetClientRect(rect);
    if (m_scrollBar.GetSafeHwnd() && m_scrollBar.IsWindowVisible())
        rect->bottom = std::max(rect->top, rect->bottom - kBarHeight);
}

CRect CUListEdit::CalcFixSize(int keepWidth, int resize)
{
    // Without a window and a scroll bar the result is an empty rectangle.
    if (!GetSafeHwnd() || !m_scrollBar.GetSafeHwnd()) return CRect(0, 0, 0, 0);
    CRect client;
    CWnd::GetClientRect(&client);
    const int row = _RowWidth();
    // The width is either kept or made the full row width, and the height is one cell.
    CSize size(keepWidth ? client.Width() : row, m_rcCell.bottom);
    // A kept width narrower than the row needs the scroll bar. Room is added for it and for the
    // small-font value numbers drawn between the cells and the bar, less 2 pixels.
    if (keepWidth && row > client.Width()) {
        CClientDC dc(this);
        CTbSelectObject font(dc, GetUIEngine()->m_fontNormal8.GetSafeHandle());
        size.cy += kBarHeight + TextSize(dc, "0").cy - 2;
    }
    // The returned rectangle comes from the call with FALSE; the call with TRUE runs only when
    // resize is asked for.
    const CRect rc = FitWindowToClient(*this, size, 0, FALSE);
    if (resize) FitWindowToClient(*this, size, 0, TRUE);
    return rc;
}

// ---- Format and colours ----------------------------------------------------------------------------------

void CUListEdit::SetFormat(const char* prefix, const char* suffix, const char* separator)
{
    // A null text becomes empty, which makes that part zero wide in the next measurement.
    m_strPrefix = prefix ? prefix : "";
    m_strSuffix = suffix ? suffix : "";
    m_strSeparator = separator ? separator : "";
    UpdateView();
}

void CUListEdit::SetEditWidth(long width)
{
    // The width is held to 0..INT_MAX/4; together with the clamp in _EditBoxOf this keeps box
    // edges inside int.
    m_rcEdit.right = (int)std::clamp(width, 0L, (long)(INT_MAX / 4));
    UpdateView();
}

COLORREF CUListEdit::SetTextColor(COLORREF colour, BOOL redraw)
{
    const COLORREF old = m_crText;
    m_crText = colour;
    // Text and background colours are passed on to the editor; the box colour from SetEditBkColor
    // is not.
    if (m_edit.GetSafeHwnd()) m_edit.SetTextColor(colour, redraw);
    if (redraw && GetSafeHwnd()) Invalidate();
    return old;
}

COLORREF CUListEdit::SetBkColor(COLORREF colour, BOOL redraw)
{
    const COLORREF old = m_crBk;
    m_crBk = colour;
    if (m_edit.GetSafeHwnd()) m_edit.SetBkColor(colour, redraw);
    if (redraw && GetSafeHwnd()) Invalidate();
    return old;
}

COLORREF CUListEdit::SetEditBkColor(COLORREF colour, BOOL redraw)
{
    const COLORREF old = m_crEditBk;
    // This colour fills the boxes of values that are not current and answers the editor's
    // background requests.
    m_crEditBk = colour;
    if (redraw && GetSafeHwnd()) Invalidate();
    return old;
}

int CUListEdit::SetBkMode(int mode, BOOL redraw)
{
    const int old = m_nBkMode;
    // Mode 1 shows the parent's client area through the row; any other mode fills with m_crBk.
    m_nBkMode = mode;
    if (redraw && GetSafeHwnd()) Invalidate();
    return old;
}

void CUListEdit::SetReadOnly(BOOL readOnly)
{
    m_bReadOnly = readOnly;
    // A read-only control also fills its boxes with m_crBk instead of m_crEditBk.
    if (m_edit.GetSafeHwnd()) m_edit.SendMessage(EM_SETREADONLY, readOnly);
    if (GetSafeHwnd()) Invalidate();
}

BOOL CUListEdit::EnableWindow(BOOL enable)
{
    // The children are enabled or disabled first. The result is CWnd::EnableWindow's, nonzero when
    // the control was disabled before.
    if (m_edit.GetSafeHwnd()) m_edit.EnableWindow(enable);
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.EnableWindow(enable);
    const BOOL result = CWnd::EnableWindow(enable);
    if (GetSafeHwnd()) Invalidate();
    return result;
}

void CUListEdit::SetIcon(CTbImage* icon)
{
    // An empty icon counts as none.
    if (icon && !icon->IsEmpty()) m_imgIcon = *icon;
    else m_imgIcon.Free();
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, so the strip on the left that
    // OnNcCalcSize keeps for the icon is recomputed.
    if (GetSafeHwnd())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- Set-up ------------------------------------------------------------------------------------------------

void CUListEdit::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Nothing is set up unless the skin is in use.
    if (!m_bInitSkin) return;
    m_nCurItem = -1;
    CRect client;
    CWnd::GetClientRect(&client);
    m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, m_rcEdit, this, kEditId);
    m_edit.SetFont(&GetUIEngine()->m_fontNormal12, FALSE);
    m_edit.SetBkMode(1, FALSE);
    m_edit.SetMargins(1, 1);
    // The bar is created with style 0 on the bottom strip; UpdateView decides whether it is shown.
    m_scrollBar.Create(0, CRect(0, client.bottom - kBarHeight, client.right, client.bottom), this, kScrollBarId);
    // The rest of the set-up is posted, so it runs from the message queue after subclassing has
    // finished.
    PostMessage(WM_UI_INITWINDOW);
}

LRESULT CUListEdit::OnInitWindow(WPARAM, LPARAM)
{
    SetFont(&GetUIEngine()->m_fontNormal12, FALSE);
    ModifyStyle(0, WS_CHILD);
    CRect client;
    // The client size is read before the border changes, and the window is then fitted to that
    // same client size.
    CWnd::GetClientRect(&client);
    CUStatic::_ModifyWndBorder(*this);
    FitWindowToClient(*this, client.Size(), 0, TRUE);
    return 1;
}

void CUListEdit::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The bar is kept on the bottom strip at the new width, and the scroll range is recomputed for
    // it.
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.MoveWindow(0, cy - kBarHeight, cx, kBarHeight);
    UpdateView();
}

// ---- Painting ----------------------------------------------------------------------------------------------

BOOL CUListEdit::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here because OnPaint covers the whole view itself.
    return TRUE;
}

void CUListEdit::OnPaint()
{
    CPaintDC dc(this);
    CRect view;
    GetClientRect(&view);
    // Painting is clipped to the view above the scroll bar.
    dc.IntersectClipRect(&view);
    CTbSelectObject font(dc, m_edit.GetSafeHwnd() ? (HGDIOBJ)m_edit.SendMessage(WM_GETFONT)
                                                  : GetUIEngine()->m_fontNormal12.GetSafeHandle());
    dc.SetBkMode(TRANSPARENT);
    if (m_nBkMode == 1) CopyParentWndClient(dc, *this, m_crBk, &view);
    else dc.FillSolidRect(&view, m_crBk);
    // The pitch is 64-bit so that i * pitch cannot overflow.
    const long long pitch = _Pitch();
    for (int i = 0; i < (int)m_items.size(); ++i) {
        const long long x = i * pitch - m_nScrollX;
        if (x + pitch <= view.left) continue;  // this value's separator ends before the visible part
        // Values start further right at each step, so the first one past the right edge ends the
        // loop. With pitch 50 and scroll 120, values 0 and 1 are skipped and value 2 starts at
        // -20.
        if (x >= view.right) break;
        _PaintCell(dc, i, (int)x, view);
    }
}

// Prefix, framed box with the value (the editor covers the current one), suffix, separator and, while the
// row scrolls, the value's number under the cell.
void CUListEdit::_PaintCell(CDC& dc, int index, int x, const CRect&)
{
    const int top = -m_nScrollY, h = m_rcCell.bottom;
    // A disabled control draws with the engine's disabled text colour.
    dc.SetTextColor(IsWindowEnabled() ? m_crText : GetUIEngine()->m_clrDisabledText);
    auto text = [&](const std::string& s, int left, int width) {
        // Each text sits within the cell height less the top and bottom margins.
        CRect rc(left, top + m_rcEditMargin.top, left + width, top + h - m_rcEditMargin.bottom);
        dc.DrawText(s.c_str(), (int)s.size(), &rc, kTextFlags);
    };
    const CRect box = _EditBoxOf(index);
    text(m_strPrefix, x, m_rcPrefix.right);
    text(m_strSuffix, box.right, m_rcSuffix.right);
    // No separator follows the last value.
    if (index + 1 < (int)m_items.size()) text(m_strSeparator, x + m_rcCell.right, m_rcSeparator.right);
    dc.Draw3dRect(&box, kBoxFrame, kBoxFrame);
    // The current box is only framed; the editor over it shows its text.
    if (index != m_nCurItem) {
        CRect inner = box;
        inner.DeflateRect(m_rcEditMargin.left, m_rcEditMargin.top, m_rcEditMargin.right, m_rcEditMargin.bottom);
        // In transparent mode the inner box is left unfilled, so the parent shows through.
        if (m_nBkMode != 1) dc.FillSolidRect(&inner, m_bReadOnly ? m_crBk : m_crEditBk);
        inner.left += 1;
        const std::string& value = m_items[index];
        dc.DrawText(value.c_str(), (int)value.size(), &inner, kTextFlags);
    }
    if (m_scrollBar.GetSafeHwnd() && m_scrollBar.IsWindowVisible()) {
        CTbSelectObject small(dc, GetUIEngine()->m_fontNormal8.GetSafeHandle());
        const int lineHeight = TextSize(dc, "0").cy;
        char number[16];
        // The number is 1-based, and the 16-byte buffer holds any int.
        snprintf(number, sizeof(number), "%d", index + 1);
        // The number is centred under the cell, starting one pixel above the cell's bottom, and is
        // drawn only while the bar is shown.
        CRect line(x, top + h - 1, x + m_rcCell.right, top + h - 1 + lineHeight);
        dc.SetTextColor(kNumber);
        dc.DrawText(number, -1, &line, DT_CENTER | DT_SINGLELINE);
    }
}

void CUListEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    // An icon takes its width plus 5 pixels from the left of the client area.
    if (!m_imgIcon.IsEmpty()) lpncsp->rgrc[0].left += m_imgIcon.GetWidth() + 5;
}

void CUListEdit::OnNcPaint()
{
    const DWORD both = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    // A window with both edge styles gets the sunken frame; otherwise the library's border is
    // drawn.
    if ((GetExStyle() & both) == both) CUEdit::_DrawSunkenFrame(*this);
    else CUStatic::_DrawWndBorder(*this);
    if (m_imgIcon.IsEmpty()) return;
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    // The icon strip is filled with m_crBk in window coordinates, then the icon is drawn blended
    // at 4, 3.
    dc.FillSolidRect(CRect(3, 3, m_imgIcon.GetWidth() + 8, window.Height() - 3), m_crBk);
    m_imgIcon.DrawBlended(dc, 4, 3, 0, 0, m_imgIcon.GetWidth(), m_imgIcon.GetHeight(), 0, FALSE);
}

// The editor asks for what lies under it: the box's own colour, or in transparent mode the parent's.
LRESULT CUListEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_UI_DRAWPARENTBKGND) return CWnd::DefWindowProc(message, wParam, lParam);
    // wParam is the rectangle in this window's coordinates and lParam is the request; if either is
    // null the answer is 0.
    const RECT* rect = (const RECT*)wParam;
    stuUIBkgndRequest* req = (stuUIBkgndRequest*)lParam;
    if (!rect || !req) return 0;
    // In transparent mode the rectangle is mapped into the parent's coordinates and the same
    // request is passed on, so the parent paints what it shows there.
    if (m_nBkMode == 1) {
        HWND parent = ::GetParent(m_hWnd);
        if (!parent) return 0;
        RECT onParent = *rect;
        ::MapWindowPoints(m_hWnd, parent, (POINT*)&onParent, 2);
        return ::SendMessageA(parent, WM_UI_DRAWPARENTBKGND, (WPARAM)&onParent, lParam);
    }
    const int w = rect->right - rect->left, h = rect->bottom - rect->top;
    // Kind 0 fills the request's DC at its x, y with the rectangle's size, using m_crBk when the
    // control is read-only.
    if (req->kind == 0 && req->pDC) {
        req->pDC->FillSolidRect(req->x, req->y, w, h, m_bReadOnly ? m_crBk : m_crEditBk);
        return 1;
    }
    if (req->kind == 1 && req->pImage && !req->pImage->IsEmpty()) {
        const COLORREF c = m_crEditBk;
        // Kind 1 fills the image with an opaque ARGB value. COLORREF keeps red in the low byte, so
        // the channels are moved: 0x00B99D7F becomes 0xFF7F9DB9.
        req->pImage->FillRect(req->x, req->y, w, h,
                              0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c));
        return 1;
    }
    // Any other request, or one without a DC or image, is answered with 0.
    return 0;
}

// ---- Mouse, keyboard and notifications ---------------------------------------------------------------------

BOOL CUListEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        const DWORD pos = ::GetMessagePos();
        // The message position is in screen coordinates; the short casts keep negative values on
        // monitors left of or above the primary one.
        CPoint pt((short)LOWORD(pos), (short)HIWORD(pos));
        ScreenToClient(&pt);
        BOOL inEdit = FALSE;
        // The I-beam shows only over a box's text area, not over the prefix, suffix, separator or
        // frame.
        if (GetCellRect(pt, nullptr, nullptr, &inEdit) >= 0 && inEdit) {
            ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// A click on another value's box makes it current and lands in the editor that now covers the box.
void CUListEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The default handling runs first; the click goes on to the editor only when it hits a box's
    // text area.
    Default();
    BOOL inEdit = FALSE;
    const int index = GetCellRect(point, nullptr, nullptr, &inEdit);
    if (index < 0 || !inEdit) return;
    // SetCurItem moves the editor over the clicked box. The click is then passed on at the
    // matching point in the editor's coordinates, so the caret lands where the user clicked.
    SetCurItem(index, TRUE);
    CPoint inEditor = point;
    MapWindowPoints(&m_edit, &inEditor, 1);
    m_edit.SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(inEditor.x, inEditor.y));
}

void CUListEdit::_FocusEditor()
{
    m_edit.SetFocus();
    // All of the value's text is selected and the caret is scrolled into view.
    m_edit.SendMessage(EM_SETSEL, 0, -1);
    m_edit.SendMessage(EM_SCROLLCARET);
}

void CUListEdit::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // With an empty list the focus stays on the control itself.
    if (m_items.empty() || !m_edit.GetSafeHwnd()) return;
    // With Shift held, as when arriving by Shift+Tab, editing starts at the last value; otherwise
    // at the first.
    SetCurItem(::GetKeyState(VK_SHIFT) < 0 ? (int)m_items.size() - 1 : 0, TRUE);
    _FocusEditor();
}

// Tab and Enter go to the next value, Shift+Tab to the previous one; past either end the key goes its
// normal way and the focus leaves the control.
BOOL CUListEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN) && m_edit.GetSafeHwnd()) {
        // Only Tab with Shift goes back; Enter always goes forward.
        const BOOL back = pMsg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0;
        const int next = m_nCurItem + (back ? -1 : 1);
        // With 3 values and the last one current, Tab gives 3, which is outside the list, so the
        // message is not consumed.
        if (next >= 0 && next < (int)m_items.size()) {
            SetCurItem(next, TRUE);
            _FocusEditor();
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CUListEdit::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Only the control's own bar scrolls the row.
    if (AfxHwnd(reinterpret_cast<CWnd*>(pScrollBar)) == m_scrollBar.GetSafeHwnd() && m_scrollBar.GetSafeHwnd()) {
        int x = m_nScrollX;
        switch (nSBCode) {
        // A line is one pixel and a page is one pitch.
        case SB_LINELEFT: x -= 1; break;
        case SB_LINERIGHT: x += 1; break;
        case SB_PAGELEFT: x -= _Pitch(); break;
        case SB_PAGERIGHT: x += _Pitch(); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: x = m_scrollBar.GetTrackPos(); break;
        }
        // SB_ENDSCROLL moves nothing. _ScrollView clamps every other position, and the bar is then
        // set to the clamped scroll.
        if (nSBCode != SB_ENDSCROLL) _ScrollView(x, TRUE);
        m_scrollBar.SetScrollPos(m_nScrollX, TRUE);
    }
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Notifications reach the parent the way an edit control's do: the control id and code in wParam,
// this window in lParam.
void CUListEdit::_Notify(UINT code)
{
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), (LPARAM)m_hWnd);
}

void CUListEdit::OnEditChange()
{
    // Each change in the editor is written into the current value before the parent hears of it.
    if (m_nCurItem >= 0 && m_nCurItem < (int)m_items.size()) m_items[m_nCurItem] = (const char*)m_edit.GetText();
    _Notify(EN_CHANGE);
}

void CUListEdit::OnEditKillFocus()
{
    // The editor losing focus is passed on as the control's own EN_KILLFOCUS.
    _Notify(EN_KILLFOCUS);
}

}  // namespace Tembra
