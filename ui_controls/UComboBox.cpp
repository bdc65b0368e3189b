// UComboBox.cpp - CUComboBox: set-up of the edit and list parts, the selection history, the background the
// edit part asks for, the faces of both forms, hot tracking, and the read-only keyboard.
#include "UComboBox.h"

#include "TbGdi.h"
#include "UIBkgnd.h"
#include "UIEngine.h"
#include "UIHotTrack.h"
#include "UISkin.h"
#include "UITooltip.h"
#include "UStatic.h"

#include <algorithm>

namespace Tembra {

CTbImage CUComboBox::sm_imgDropDown;
CTbImage CUComboBox::sm_imgDropList;

BEGIN_MESSAGE_MAP(CUComboBox, CUSkinInit<CComboBox>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DESTROY()
    ON_WM_CHAR()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The skin strips: four cells (normal, pressed, hot, focused) of 41 pixels; a 10-pixel left cap, column 10
// stretched across the middle, the arrow button in columns 21-40 (23-40 on the focused drop-list face).
const int kCell = 41, kFocusedCell = 3 * kCell;
const int kCap = 10, kArrow = 20, kArrowX = 21, kListArrow = 18, kListArrowX = 23;
const int kHotZone = 18;  // a drop-down combo is hot only over its arrow button
const int kIconGap = 5;
const BYTE kDisabledOpacity = 70;

// Counts a processing under way for as long as it lasts.
class CDepthCount
{
public:
    explicit CDepthCount(int& depth) : m_depth(depth) { ++m_depth; }
    ~CDepthCount() { --m_depth; }
    CDepthCount(const CDepthCount&) = delete;
    CDepthCount& operator=(const CDepthCount&) = delete;

private:
    int& m_depth;
};

// The colour as ARGB at an opacity of 0-100.
DWORD ArgbAtOpacity(COLORREF colour, BYTE opacity)
{
    const DWORD alpha = (DWORD)opacity * 255 / 100;
    return (alpha << 24) | (OpaqueArgb(colour) & 0x00FFFFFF);
}

}  // namespace

CUComboBox::CUComboBox()
    : m_crText(GetUIEngine()->m_clrText), m_crBk(GetUIEngine()->m_clrBackground), m_nBkMode(2), m_bReadOnly(FALSE),
      m_bDropListStyle(FALSE), m_nCurSel(-1), m_nPrevSel(-1), m_nBeforeSel(-1), m_bMouseOver(FALSE), m_nDefaultDepth(0)
{
    m_imgBack.SetDIB(TRUE);
    m_edit.SetTextColor(m_crText, FALSE);
    m_edit.SetBkColor(m_crBk, FALSE);
    m_edit.SetBkMode(1, FALSE);
}

CUComboBox::~CUComboBox()
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
    m_imgBack.Free();
    m_imgIcon.Free();
}

COLORREF CUComboBox::SetTextColor(COLORREF colour, BOOL redraw)
{
    m_edit.SetTextColor(colour, redraw);
    return _SetColour(m_crText, colour, redraw);
}

COLORREF CUComboBox::SetBkColor(COLORREF colour, BOOL redraw)
{
    m_edit.SetBkColor(colour, redraw);
    return _SetColour(m_crBk, colour, redraw);
}

COLORREF CUComboBox::_SetColour(COLORREF& member, COLORREF colour, BOOL redraw)
{
    const COLORREF old = member;
    member = colour;
    if (redraw && GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return old;
}

int CUComboBox::SetBkMode(int mode, BOOL redraw)
{
    const int old = m_nBkMode;
    m_nBkMode = mode;
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
    return old;
}

void CUComboBox::SetDropListStyle(BOOL dropList)
{
    m_bDropListStyle = dropList;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

BOOL CUComboBox::SetReadOnly(BOOL readOnly)
{
    m_bReadOnly = readOnly;
    if (m_edit.GetSafeHwnd()) m_edit.SendMessage(EM_SETREADONLY, readOnly);
    m_listBox.SetReadOnly(readOnly);
    return 1;
}

void CUComboBox::SetIcon(CTbImage* icon, BOOL redraw)
{
    if (icon != &m_imgIcon) {
        if (icon && !icon->IsEmpty()) m_imgIcon = *icon;
        else m_imgIcon.Free();
    }
    if (m_edit.GetSafeHwnd()) {
        const int left = m_imgIcon.IsEmpty() ? 1 : m_imgIcon.GetWidth() + kIconGap;
        m_edit.SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, 1));
    }
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
}

void CUComboBox::SetLBTextSplitStr(const char* separator)
{
    m_listBox.SetTextSplitStr(separator);
}

void CUComboBox::SetTooltipText(const char* text, BOOL activate)
{
    SetControlTooltip(m_tooltip, *this, text, activate);
}

void CUComboBox::ActivateTooltip(BOOL activate)
{
    ActivateControlTooltip(m_tooltip, activate);
}

void CUComboBox::PreSubclassWindow()
{
    if (m_bInitSkin) {
        SendMessage(WM_SETFONT, (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle(), FALSE);
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(COMBOBOXINFO);
        if (::GetComboBoxInfo(m_hWnd, &info)) {
            if (info.hwndItem && info.hwndItem != m_hWnd && _StyleType() == CBS_DROPDOWN && !m_edit.GetSafeHwnd())
                m_edit.SubclassWindow(info.hwndItem);
            if (info.hwndList && !m_listBox.GetSafeHwnd()) {
                // The list keeps the system's border: its styles are put back after the list's own set-up.
                const LONG style = ::GetWindowLong(info.hwndList, GWL_STYLE);
                const LONG exStyle = ::GetWindowLong(info.hwndList, GWL_EXSTYLE);
                m_listBox.SubclassWindow(info.hwndList);
                ::SetWindowLong(info.hwndList, GWL_STYLE, style);
                ::SetWindowLong(info.hwndList, GWL_EXSTYLE, exStyle);
                ::SetWindowPos(info.hwndList, nullptr, 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            }
        }
        if (sm_imgDropDown.IsEmpty()) {
            LoadSkinImage(sm_imgDropDown, "dropdown.png");
            LoadSkinImage(sm_imgDropList, "droplist.png");
        }
        CUStatic::_ModifyWndBorder(*this);
        SetIcon(&m_imgIcon, FALSE);
        m_nCurSel = m_nPrevSel = m_nBeforeSel = -1;
    }
    CComboBox::PreSubclassWindow();
}

// ---- Selection history ---------------------------------------------------------------------------------

void CUComboBox::_NoteSelection(int current)
{
    if (current == m_nCurSel) return;
    m_nPrevSel = m_nCurSel;
    m_nCurSel = current;
}

LRESULT CUComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_SETCURSEL: {
        m_nBeforeSel = m_nCurSel;
        const LRESULT result = CComboBox::DefWindowProc(message, wParam, lParam);
        _NoteSelection((int)result);
        return result;
    }
    case CB_DELETESTRING:
    case CB_RESETCONTENT: {
        m_nBeforeSel = m_nCurSel;
        const LRESULT result = CComboBox::DefWindowProc(message, wParam, lParam);
        _NoteSelection((int)CComboBox::DefWindowProc(CB_GETCURSEL, 0, 0));
        return result;
    }
    case WM_UI_DRAWPARENTBKGND: {
        // The edit part asks for what lies under it: the face painted last.
        const RECT* rc = (const RECT*)wParam;
        const stuUIBkgndRequest* req = (const stuUIBkgndRequest*)lParam;
        if (!rc || !req || m_imgBack.IsEmpty()) return 0;
        const int w = rc->right - rc->left, h = rc->bottom - rc->top;
        if (req->kind == 0 && req->pDC)
            return m_imgBack.Draw(req->pDC->m_hDC, req->x, req->y, w, h, rc->left, rc->top, SRCCOPY) ? 1 : 0;
        if (req->kind == 1 && req->pImage && !req->pImage->IsEmpty()) {
            req->pImage->CopyImage(req->x, req->y, &m_imgBack, rc->left, rc->top, w, h, 0, FALSE);
            return 1;
        }
        return 0;
    }
    case WM_KEYDOWN:
        // The system turns the mouse wheel into arrow keys it sends to the combo box itself, past the keyboard
        // filter of PreTranslateMessage.
        if (_IsLockedKey((UINT)wParam)) return 0;
        break;
    }
    LRESULT result;
    {
        CDepthCount depth(m_nDefaultDepth);
        result = CComboBox::DefWindowProc(message, wParam, lParam);
    }
    if (m_nDefaultDepth == 0) _CatchUpSelection();
    return result;
}

// The system also moves the selection without telling the parent: a string selected or inserted before the
// selection, the list following what is typed into the edit part. The history follows it once the message
// that moved it is done, so that the next choice of the user is compared with the selection it replaces.
// While the list is dropped its selection follows the pointer; that is not a choice until the list closes.
void CUComboBox::_CatchUpSelection()
{
    if (!::IsWindow(m_hWnd) || CComboBox::DefWindowProc(CB_GETDROPPEDSTATE, 0, 0)) return;
    const int current = (int)CComboBox::DefWindowProc(CB_GETCURSEL, 0, 0);
    if (current == m_nCurSel) return;
    m_nBeforeSel = m_nCurSel;
    _NoteSelection(current);
}

// The parent hears CBN_SELCHANGE after this, so its handler finds the selection before the user's choice
// in GetPrevSel. The system also reports a key that left the selection where it was (Down on the last
// item); the parent hears only real changes, so that a handler that undoes a choice with GetPrevSel never
// undoes an older one.
BOOL CUComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE)
        return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
    m_nBeforeSel = m_nCurSel;
    const BOOL handled = CComboBox::OnChildNotify(message, wParam, lParam, pResult);
    const int current = GetCurSel();
    if (current == m_nCurSel) return TRUE;
    _NoteSelection(current);
    return handled;
}

// ---- Painting ------------------------------------------------------------------------------------------

void CUComboBox::OnPaint()
{
    CPaintDC dc(this);
    if (_StyleType() == CBS_DROPDOWNLIST) _DrawStatic(&dc);
    else if (_StyleType() == CBS_DROPDOWN) _DrawEdit(&dc);
}

// The system paints a drop-down list's face outside WM_PAINT too (when the selection changes); it asks for
// colours first, and the face is drawn here then, with nothing left for the system to paint over it.
HBRUSH CUComboBox::CtlColor(CDC* pDC, UINT nCtlColor)
{
    pDC->SetTextColor(IsWindowEnabled() ? m_crText : GetUIEngine()->m_clrDisabledText);
    pDC->SetBkColor(m_crBk);
    pDC->SetBkMode(TRANSPARENT);
    if (_StyleType() == CBS_DROPDOWNLIST && nCtlColor != CTLCOLOR_LISTBOX) {
        _DrawStatic(pDC);
        pDC->IntersectClipRect(0, 0, 0, 0);
    }
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CUComboBox::_ComposeFace(CTbImage& skin, BOOL focused, BOOL dropListLook, BYTE opacity)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    CopyParentWndClient(m_imgBack, *this, m_crBk);
    if (skin.IsEmpty() || m_imgBack.IsEmpty()) return;
    int state = 1;
    if (m_bMouseOver) state = GetDroppedState() ? 2 : 3;
    const int cell = (state - 1) * kCell;
    skin.SetOpacity(opacity);
    const int capX = focused ? kFocusedCell : cell;
    const BOOL narrowArrow = focused && dropListLook;
    const int arrowW = narrowArrow ? kListArrow : kArrow, arrowX = cell + (narrowArrow ? kListArrowX : kArrowX);
    m_imgBack.BlendImage(0, 0, &skin, capX, 0, kCap, h, 0, FALSE);
    m_imgBack.StretchBlendImage(kCap, 0, w - kCap - arrowW, h, &skin, capX + kCap, 0, 1, h, TB_RESAMPLE_NEAREST, 0,
                                FALSE);
    m_imgBack.BlendImage(w - arrowW, 0, &skin, arrowX, 0, arrowW, h, 0, FALSE);
    skin.SetOpacity(100);
}

void CUComboBox::_FillBackColour(const CRect& rc, BYTE opacity)
{
    const DWORD colour = ArgbAtOpacity(m_crBk, opacity);
    m_imgBack.DrawFrame(rc.left, rc.top, rc.Width(), rc.Height(), colour, colour);
}

void CUComboBox::_DrawIcon(int x, int y, int w, int h, BOOL enabled)
{
    if (m_imgIcon.IsEmpty()) return;
    m_imgIcon.SetOpacity(enabled ? 100 : kDisabledOpacity);
    m_imgBack.BlendImage(x, y, &m_imgIcon, 0, 0, std::min(m_imgIcon.GetWidth(), w), std::min(m_imgIcon.GetHeight(), h),
                         0, !enabled);
    m_imgIcon.SetOpacity(100);
}

void CUComboBox::_DrawStatic(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    const BOOL focused = ::GetFocus() == m_hWnd && !GetDroppedState();
    const BOOL enabled = IsWindowEnabled();
    const BYTE opacity = enabled ? 100 : kDisabledOpacity;
    CTbImage& skin = m_bDropListStyle ? sm_imgDropList : sm_imgDropDown;
    _ComposeFace(skin, focused, m_bDropListStyle, opacity);
    if (m_imgBack.IsEmpty()) return;
    CString text;
    GetWindowText(text);

    CTbMemoryDC mem(pDC->m_hDC);
    if (!mem.Select(m_imgBack.GetBitmap())) return;
    CTbSelectObject font(mem, (HFONT)SendMessage(WM_GETFONT));
    ::SetBkMode(mem, TRANSPARENT);
    ::SetTextColor(mem, enabled ? m_crText : GetUIEngine()->m_clrDisabledText);

    SIZE digit = {};
    ::GetTextExtentPoint32A(mem, "0", 1, &digit);
    CRect textRect(client.left + 3, client.top + 3, client.right - 20, client.top + 3 + digit.cy);
    const int iconW = m_imgIcon.IsEmpty() ? 0 : m_imgIcon.GetWidth();
    const int iconH = m_imgIcon.IsEmpty() ? 0 : m_imgIcon.GetHeight();
    const int maxH = h - 2 * textRect.top;
    if (!m_bDropListStyle) {
        if (focused) {
            ::SetTextColor(mem, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
            CRect mark = textRect;
            mark.bottom = mark.top + std::min(std::max((int)digit.cy, iconH), maxH);
            ::SetBkColor(mem, ::GetSysColor(COLOR_HIGHLIGHT));
            ::ExtTextOutA(mem, 0, 0, ETO_OPAQUE, &mark, nullptr, 0, nullptr);
            ::GdiFlush();
        } else if (m_nBkMode != 1) {
            _FillBackColour(textRect, opacity);
        }
    }
    _DrawIcon(textRect.left + 1, textRect.top, textRect.Width() - 2, maxH, enabled);

    textRect.left += iconW ? iconW + kIconGap : 1;
    textRect.right -= 1;
    ::DrawTextA(mem, text, text.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::BitBlt(pDC->m_hDC, 0, 0, w, h, mem, 0, 0, SRCCOPY);
}

void CUComboBox::_DrawEdit(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    const BOOL enabled = IsWindowEnabled();
    const BYTE opacity = enabled ? 100 : kDisabledOpacity;
    _ComposeFace(sm_imgDropDown, FALSE, FALSE, opacity);
    if (m_imgBack.IsEmpty()) return;

    CRect edit;
    if (m_edit.GetSafeHwnd()) {
        m_edit.GetWindowRect(&edit);
        ScreenToClient(&edit);
        if (m_nBkMode != 1) _FillBackColour(edit, opacity);
        _DrawIcon(edit.left + 1, edit.top, edit.Width() - 2, h - 2 * edit.top, enabled);
        pDC->ExcludeClipRect(&edit);
    }
    m_imgBack.Draw(pDC->m_hDC, 0, 0, w, h, 0, 0, SRCCOPY);
}

void CUComboBox::OnNcPaint()
{
    CUStatic::_DrawWndBorder(*this);
}

BOOL CUComboBox::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

// ---- Mouse, keys and the rest --------------------------------------------------------------------------

void CUComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bMouseOver) {
        CRect client;
        GetClientRect(&client);
        if (_StyleType() != CBS_DROPDOWN || point.x >= client.right - kHotZone) BeginHotTracking(*this, m_bMouseOver);
    }
    CComboBox::OnMouseMove(nFlags, point);
}

LRESULT CUComboBox::OnMouseLeave(WPARAM, LPARAM)
{
    EndHotTracking(*this, m_bMouseOver);
    return 0;
}

// Over the icon at the left of the edit part the cursor is an arrow, not the text cursor.
BOOL CUComboBox::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_edit.GetSafeHwnd() && !m_imgIcon.IsEmpty()) {
        const DWORD pos = ::GetMessagePos();
        CPoint pt(GET_X_LPARAM(pos), GET_Y_LPARAM(pos));
        ScreenToClient(&pt);
        CRect edit;
        m_edit.GetWindowRect(&edit);
        ScreenToClient(&edit);
        if (pt.x <= m_imgIcon.GetWidth() + edit.left + kIconGap) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
    }
    return CComboBox::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CUComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        const HWND edit = m_edit.GetSafeHwnd(), list = m_listBox.GetSafeHwnd();
        switch (pMsg->wParam) {
        case VK_RETURN:
        case VK_ESCAPE:
            // A read-only edit part leaves closing the list to the list itself.
            if (edit && (::GetWindowLong(edit, GWL_STYLE) & ES_READONLY) && list) {
                ::SendMessage(list, WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            break;
        default:
            if (_IsLockedKey((UINT)pMsg->wParam)) return TRUE;
            break;
        }
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

BOOL CUComboBox::_IsLockedKey(UINT key) const
{
    if (!m_bReadOnly) return FALSE;
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: return TRUE;
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT: return !m_edit.GetSafeHwnd();  // with an edit part they move its caret
    default: return FALSE;
    }
}

void CUComboBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bReadOnly) CComboBox::OnChar(nChar, nRepCnt, nFlags);
}

void CUComboBox::OnSize(UINT nType, int cx, int cy)
{
    CComboBox::OnSize(nType, cx, cy);
    FitControlTooltip(m_tooltip, *this, cx, cy);
}

void CUComboBox::OnDestroy()
{
    if (m_edit.GetSafeHwnd()) m_edit.UnsubclassWindow();
    if (m_listBox.GetSafeHwnd()) m_listBox.UnsubclassWindow();
    m_bMouseOver = FALSE;
    CComboBox::OnDestroy();
}

}  // namespace Tembra
