// AfxCommCtrl.cpp - common-control wrappers: image lists (with the resource search), tooltips (tool records
// filled here once), slider, progress bar, date-time picker, header and list view.
#include "AfxState.h"
#include "afxcmn.h"

namespace {

// The call is qualified with CWnd:: so it reaches the generic Create, not the wrapper's own Create
// of another signature; the window gets no text.
BOOL CreateControl(CWnd* pWnd, LPCSTR lpszClass, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return pWnd->CWnd::Create(lpszClass, nullptr, dwStyle, rect, pParent, nID);
}

}  // namespace

// --- CImageList
// --------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::~CImageList()
{
    // Destroys the list held at destruction time; a list taken out with Detach outlives the
    // object.
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    // A null handle gives null without touching the thread's temporary map.
    if (!hImageList) return nullptr;
    AfxThreadState* st = AfxGetThreadState();
    // The lambda is the factory for a wrapper of this handle in the thread's tempImageLists map,
    // used when AfxTempObject needs a new entry.
    return AfxTempObject(st, st->tempImageLists, hImageList, [hImageList] {
        CImageList* p = new CImageList;
        p->m_hImageList = hImageList;
        return p;
    });
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    return this ? m_hImageList : nullptr;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Refuses a null handle and refuses while a list is already held; the held list is neither
    // replaced nor destroyed.
    if (!hImageList || m_hImageList) return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    // Detach empties the member before ImageList_Destroy, so the object no longer names the list
    // whatever the result.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // FALSE when ImageList_Create fails (null) or when this object already holds a list.
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // The module is found by the bitmap's name and type; LR_CREATEDIBSECTION keeps the loaded
    // bitmap as a DIB section.
    return Attach(ImageList_LoadImageA(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

// --- CToolTipCtrl
// ------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // A topmost popup; pParentWnd's window becomes the owner through the parent argument, with no
    // menu.
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, AfxHwnd(pParentWnd), nullptr);
}

// Two identification schemes: nIDTool 0 means the window itself is the tool, registered on its
// parent by HWND; any other id names an area inside pWnd. Add, delete and update must use the same
// pair to address one tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = TOOLINFOA{};
    // The record size every comctl32 version accepts (no lpReserved member).
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    HWND hWnd = AfxHwnd(pWnd);
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    } else {
        ti.hwnd = hWnd;
        ti.uFlags = 0;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Without a rectangle an id tool covers the whole client area; a window tool needs none, as
    // TTF_IDISHWND makes the window itself the area.
    if (lpRectTool) ti.rect = *lpRectTool;
    else if (nIDTool != 0) ::GetClientRect(AfxHwnd(pWnd), &ti.rect);
    // Only window tools are subclassed, so the tooltip sees their mouse messages itself; id tools
    // get no such flag.
    if (nIDTool == 0) ti.uFlags |= TTF_SUBCLASS;
    // No module handle, so lpszText is read as a string, not as a resource id.
    ti.hinst = nullptr;
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return (BOOL)::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString text;
    // The text is loaded from the string table and passed on as a plain string.
    text.LoadString(nIDText);
    return AddTool(pWnd, text, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessageA(m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Only the text field is added to the identifying record; the rectangle stays zero.
    ti.lpszText = const_cast<LPSTR>(lpszText);
    ::SendMessageA(m_hWnd, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString text;
    text.LoadString(nIDText);
    UpdateTipText(text, pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // lpRect is dereferenced unconditionally and must not be null.
    ti.rect = *lpRect;
    ::SendMessageA(m_hWnd, TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOA* lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // The caller's record is overwritten with the identifying fields first, including the V2 size,
    // and then filled in by the control.
    FillInToolInfo(*lpToolInfo, pWnd, nIDTool);
    return (BOOL)::SendMessageA(m_hWnd, TTM_GETTOOLINFOA, 0, (LPARAM)lpToolInfo);
}

// --- Slider, progress, date-time, header -----------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
CSliderCtrl::~CSliderCtrl() = default;

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, TRACKBAR_CLASSA, dwStyle, rect, pParentWnd, nID);
}

CToolTipCtrl* CSliderCtrl::GetToolTips() const
{
    // The slider's tooltip window is wrapped through FromHandle and reinterpreted as a
    // CToolTipCtrl.
    return reinterpret_cast<CToolTipCtrl*>(FromHandle((HWND)::SendMessageA(m_hWnd, TBM_GETTOOLTIPS, 0, 0)));
}

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, PROGRESS_CLASSA, dwStyle, rect, pParentWnd, nID);
}

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
CDateTimeCtrl::~CDateTimeCtrl() = default;

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, DATETIMEPICK_CLASSA, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st = {};
    DWORD r = GetTime(&st);
    // Only GDT_VALID yields a real time; any other code, such as GDT_NONE when the date is
    // unchecked, leaves a default CTime, and the code is returned so callers can tell them apart.
    timeDest = (r == GDT_VALID) ? CTime(st) : CTime();
    return r;
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    // A null time is passed on as a null SYSTEMTIME pointer.
    if (!pTimeNew) return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    SYSTEMTIME st;
    // A time that cannot be converted returns FALSE and leaves the control as it was.
    if (!pTimeNew->GetAsSystemTime(st)) return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    // DTM_SETRANGE reads two entries, minimum then maximum; a bound not given stays zeroed and its
    // GDTR flag stays off.
    SYSTEMTIME range[2] = {};
    WPARAM flags = 0;
    if (pMinRange) {
        range[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange) {
        range[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return (BOOL)::SendMessageA(m_hWnd, DTM_SETRANGE, flags, (LPARAM)range);
}

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
CHeaderCtrl::~CHeaderCtrl() = default;

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_HEADERA, dwStyle, rect, pParentWnd, nID);
}

// Does nothing here; owner-drawn headers override it.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A WM_DRAWITEM that reaches the control goes to DrawItem and is reported handled with result
    // TRUE; anything else is left to CWnd.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CListCtrl
// -----------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTVIEWA, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA col = {};
    // Text and format are always set; width and subitem only when not -1, e.g. nWidth -1 leaves
    // the width to the control.
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = const_cast<LPSTR>(lpszColumnHeading);
    col.fmt = nFormat;
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // LVM_SETIMAGELIST returns the list that was set before, so the result wraps the previous
    // list, or is null when there was none.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        ::SendMessageA(m_hWnd, LVM_SETIMAGELIST, nImageListType, (LPARAM)pImageList->GetSafeHandle())));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(::SendMessageA(m_hWnd, LVM_GETIMAGELIST, nImageList, 0)));
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    // The mask says which fields count; all other fields stay zero.
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    LVITEMA item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
{
    LVITEMA item = {};
    // LVM_SETITEMTEXTA takes the item index from wParam, so iItem is left at zero.
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMTEXTA, nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer size; grow until the text fits.
    CString text;
    for (int cap = 256;; cap *= 2) {
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = cap;
        item.pszText = text.GetBufferSetLength(cap);
        // n is the number of characters copied, without the terminator.
        int n = (int)::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
        // A result of cap - 1 means the text may have been cut, so the buffer doubles: a
        // 300-character text gives 255 at 256, then 300 at 512, and is kept. At 0x100000 the loop
        // stops and returns what fits; a negative count gives an empty string.
        if (n < cap - 1 || cap >= 0x100000) {
            text.ReleaseBuffer(n < 0 ? 0 : n);
            return text;
        }
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    // Copies into the caller's buffer of nLen characters and returns the count copied.
    return (int)::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 both for a missing item and for an item whose data is 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.stateMask = nMask;
    item.state = nState;
    // The item index goes in wParam; an index of -1 applies the state to every item.
    return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // LVM_GETITEMRECT reads the requested portion (LVIR_*) from left on input and overwrites the
    // rectangle with the result.
    lpRect->left = (LONG)nCode;
    return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // LVM_GETSUBITEMRECT reads the subitem from top and the area code from left on input.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)::SendMessageA(m_hWnd, LVM_GETSUBITEMRECT, iItem, (LPARAM)(RECT*)&ref);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    int n = (int)::SendMessageA(m_hWnd, LVM_HITTEST, 0, (LPARAM)&hti);
    // Flags are passed back even when no item was hit and the index is -1.
    if (pFlags) *pFlags = hti.flags;
    return n;
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    // The edit window the list creates for label editing is wrapped through FromHandle.
    return reinterpret_cast<CEdit*>(FromHandle((HWND)::SendMessageA(m_hWnd, LVM_EDITLABELA, nItem, 0)));
}

CEdit* CListCtrl::GetEditControl() const
{
    return reinterpret_cast<CEdit*>(FromHandle((HWND)::SendMessageA(m_hWnd, LVM_GETEDITCONTROL, 0, 0)));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
