// afxcmn.h - wrappers of the common controls: image list, tooltip, slider (trackbar), progress bar, date-time
// picker, list view and header.
#pragma once

#include "afxwin.h"

// An image list; destroys the list it holds unless detached.
class AFX_API CImageList : public CObject
{
    // The constructor leaves the list empty. Every inline wrapper passes m_hImageList straight to
    // the ImageList_* call, so Create or Attach must supply a list before any of them is used.
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() : m_hImageList(nullptr) {}
    ~CImageList() override;
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const;
    // Lets the object be passed wherever an HIMAGELIST is expected, such as an ImageList_* call or
    // a list view's image-list message.
    operator HIMAGELIST() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip bitmap from the resource search chain, cut into cells cx wide; crMask is the transparent colour.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // The mask bitmap marks which pixels are transparent. AfxGdiHandle turns each CBitmap pointer
    // into the handle the API takes. The result is the index of the first new image, or -1 on
    // failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask)
    {
        return ImageList_Add(m_hImageList, (HBITMAP)AfxGdiHandle(pbmImage), (HBITMAP)AfxGdiHandle(pbmMask));
    }
    // Instead of a separate mask, a mask is built from the image: every pixel of colour crMask
    // becomes transparent.
    int Add(CBitmap* pbmImage, COLORREF crMask)
    {
        return ImageList_AddMasked(m_hImageList, (HBITMAP)AfxGdiHandle(pbmImage), crMask);
    }
    int Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
    {
        return ImageList_Replace(m_hImageList, nImage, (HBITMAP)AfxGdiHandle(pbmImage), (HBITMAP)AfxGdiHandle(pbmMask));
    }
    // Passing nImage -1 appends the icon instead of replacing one. The result is the index the
    // icon ended up at, or -1 on failure.
    int Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // Passing nImage -1 removes every image in the list.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    BOOL SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }
    // Returns the previous background colour. CLR_NONE makes images draw transparently through
    // their masks.
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
    {
        return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
    }
    // pt is the top-left corner of the image in pDC's coordinates, and nStyle takes ILD_* flags.
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
    {
        return ImageList_Draw(m_hImageList, nImage, AfxHdc(pDC), pt.x, pt.y, nStyle);
    }
    // The icon is newly created from the image, so the caller must release it with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ImageList_ExtractIcon(nullptr, m_hImageList, nImage); }

    // Public, so a caller can read or overwrite the handle directly, bypassing Attach and Detach.
    HIMAGELIST m_hImageList;
};

// Tooltips. Tool records use the size that every comctl32 version accepts.
class AFX_API CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override;
    // A popup tooltip owned by pParentWnd (TTS_ALWAYSTIP | TTS_NOPREFIX and the like in dwStyle).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // FALSE keeps every tool's tip from appearing until the tooltip is activated again.
    void Activate(BOOL bActivate) { ::SendMessageA(m_hWnd, TTM_ACTIVATE, bActivate, 0); }
    // The default text makes the tooltip ask the owner for its text each time, through a
    // TTN_GETDISPINFO notification. The pWnd and nIDTool pair given here is the key that DelTool,
    // UpdateTipText, SetToolRect and GetToolInfo take later.
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACKA, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    // Fills the caller's record for the tool named by pWnd and nIDTool.
    BOOL GetToolInfo(TOOLINFOA* lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(TOOLINFOA* lpToolInfo) { ::SendMessageA(m_hWnd, TTM_SETTOOLINFOA, 0, (LPARAM)lpToolInfo); }
    int GetToolCount() const { return (int)::SendMessageA(m_hWnd, TTM_GETTOOLCOUNT, 0, 0); }
    // Forwards a mouse message from the tool window so the tooltip can track hovering over a tool
    // that does not send it mouse messages itself.
    void RelayEvent(LPMSG lpMsg) { ::SendMessageA(m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    // Returns the previous width. A positive width makes long text wrap onto several lines, and -1
    // removes the limit.
    int SetMaxTipWidth(int iWidth) { return (int)::SendMessageA(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth); }
    int GetMaxTipWidth() const { return (int)::SendMessageA(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0); }
    // TTDT_AUTOMATIC derives all three delays from one value, in milliseconds. For example, 500
    // gives an initial delay of 500, an auto-pop time of 5000 (ten times) and a reshow delay of
    // 100 (one fifth).
    void SetDelayTime(UINT nDelay) { ::SendMessageA(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    // dwDuration picks one delay (TTDT_INITIAL, TTDT_AUTOPOP or TTDT_RESHOW). The time in
    // milliseconds travels in the low word of lParam.
    void SetDelayTime(DWORD dwDuration, int iTime)
    {
        ::SendMessageA(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELONG(iTime, 0));
    }
    int GetDelayTime(DWORD dwDuration) const { return (int)::SendMessageA(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0); }
    void SetTipBkColor(COLORREF clr) { ::SendMessageA(m_hWnd, TTM_SETTIPBKCOLOR, clr, 0); }
    void SetTipTextColor(COLORREF clr) { ::SendMessageA(m_hWnd, TTM_SETTIPTEXTCOLOR, clr, 0); }
    // Hides the tip if one is showing.
    void Pop() { ::SendMessageA(m_hWnd, TTM_POP, 0, 0); }
    void Update() { ::SendMessageA(m_hWnd, TTM_UPDATE, 0, 0); }

protected:
    void FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

// Trackbar.
class AFX_API CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    ~CSliderCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The line size is how far the arrow keys move the thumb. SetLineSize returns the previous
    // value.
    int GetLineSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETLINESIZE, 0, 0); }
    int SetLineSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, nSize); }
    // The page size is how far Page Up, Page Down and clicks in the channel move the thumb.
    // SetPageSize returns the previous value.
    int GetPageSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETPAGESIZE, 0, 0); }
    int SetPageSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, nSize); }
    int GetRangeMax() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0); }
    int GetRangeMin() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0); }
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }
    // The minimum is set first without a redraw and the maximum with bRedraw. The control
    // therefore repaints at most once, after both bounds are in place.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SetRangeMin(nMin, FALSE);
        SetRangeMax(nMax, bRedraw);
    }
    void GetSelection(int& nMin, int& nMax) const
    {
        nMin = (int)::SendMessageA(m_hWnd, TBM_GETSELSTART, 0, 0);
        nMax = (int)::SendMessageA(m_hWnd, TBM_GETSELEND, 0, 0);
    }
    // The start is sent without a redraw and the end with one, so there is a single repaint after
    // both ends are set. The range is drawn only when the control has the TBS_ENABLESELRANGE
    // style.
    void SetSelection(int nMin, int nMax)
    {
        ::SendMessageA(m_hWnd, TBM_SETSELSTART, FALSE, nMin);
        ::SendMessageA(m_hWnd, TBM_SETSELEND, TRUE, nMax);
    }
    void ClearSel(BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_CLEARSEL, bRedraw, 0); }
    void GetChannelRect(LPRECT lprc) const { ::SendMessageA(m_hWnd, TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { ::SendMessageA(m_hWnd, TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
    int GetPos() const { return (int)::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0); }
    // Always redraws. A position outside the range is clamped to the nearer bound.
    void SetPos(int nPos) { ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nPos); }
    // The count includes the first and last ticks, which the control draws by itself.
    UINT GetNumTics() const { return (UINT)::SendMessageA(m_hWnd, TBM_GETNUMTICS, 0, 0); }
    // Points into the control's own storage. It excludes the first and last ticks, so it holds
    // GetNumTics() - 2 positions.
    DWORD* GetTicArray() const { return (DWORD*)::SendMessageA(m_hWnd, TBM_GETPTICS, 0, 0); }
    // nTic indexes the same array GetTicArray returns. The result is the tick's logical position,
    // or -1 if there is no such tick.
    int GetTic(int nTic) const { return (int)::SendMessageA(m_hWnd, TBM_GETTIC, nTic, 0); }
    // Returns the tick's client x or y coordinate (by orientation), or -1 for an invalid index.
    int GetTicPos(int nTic) const { return (int)::SendMessageA(m_hWnd, TBM_GETTICPOS, nTic, 0); }
    BOOL SetTic(int nTic) { return (BOOL)::SendMessageA(m_hWnd, TBM_SETTIC, 0, nTic); }
    // Takes effect only with the TBS_AUTOTICKS style. For example, a frequency of 5 on a range of
    // 0 to 100 puts a tick at every fifth position.
    void SetTicFreq(int nFreq) { ::SendMessageA(m_hWnd, TBM_SETTICFREQ, nFreq, 0); }
    void ClearTics(BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_CLEARTICS, bRedraw, 0); }
    // fLocation TRUE asks for the buddy on the left (or top, if vertical), and FALSE for the one
    // on the right (or bottom).
    CWnd* GetBuddy(BOOL fLocation = TRUE) const
    {
        return FromHandle((HWND)::SendMessageA(m_hWnd, TBM_GETBUDDY, fLocation, 0));
    }
    // Places pWndBuddy on the side chosen by fLocation. Returns the window that was there before,
    // wrapped through FromHandle.
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE)
    {
        return FromHandle((HWND)::SendMessageA(m_hWnd, TBM_SETBUDDY, fLocation, (LPARAM)AfxHwnd(pWndBuddy)));
    }
    CToolTipCtrl* GetToolTips() const;
    void SetToolTips(CToolTipCtrl* pWndTip) { ::SendMessageA(m_hWnd, TBM_SETTOOLTIPS, (WPARAM)AfxHwnd(pWndTip), 0); }
};

class AFX_API CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    ~CProgressCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Both bounds are packed as 16-bit words into lParam. A bound such as 70000 does not fit and
    // needs SetRange32.
    void SetRange(short nLower, short nUpper) { ::SendMessageA(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { ::SendMessageA(m_hWnd, PBM_SETRANGE32, nLower, nUpper); }
    // With wParam FALSE the message fills both members of the record. The zeroed record means a
    // bound the control does not write reads as 0.
    void GetRange(int& nLower, int& nUpper) const
    {
        PBRANGE range = {};
        ::SendMessageA(m_hWnd, PBM_GETRANGE, FALSE, (LPARAM)&range);
        nLower = range.iLow;
        nUpper = range.iHigh;
    }
    int GetPos() const { return (int)::SendMessageA(m_hWnd, PBM_GETPOS, 0, 0); }
    // Returns the previous position.
    int SetPos(int nPos) { return (int)::SendMessageA(m_hWnd, PBM_SETPOS, nPos, 0); }
    // Moves by nPos relative to the current position and returns the previous position.
    int OffsetPos(int nPos) { return (int)::SendMessageA(m_hWnd, PBM_DELTAPOS, nPos, 0); }
    // Returns the previous step. StepIt advances by this amount.
    int SetStep(int nStep) { return (int)::SendMessageA(m_hWnd, PBM_SETSTEP, nStep, 0); }
    // Advances by the step and returns the previous position. Once the position passes the
    // maximum, the bar starts over from the minimum.
    int StepIt() { return (int)::SendMessageA(m_hWnd, PBM_STEPIT, 0, 0); }
    // Returns the previous colour. CLR_DEFAULT restores the system colour.
    COLORREF SetBarColor(COLORREF clr) { return (COLORREF)::SendMessageA(m_hWnd, PBM_SETBARCOLOR, 0, clr); }
    COLORREF SetBkColor(COLORREF clr) { return (COLORREF)::SendMessageA(m_hWnd, PBM_SETBKCOLOR, 0, clr); }
};

class AFX_API CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    ~CDateTimeCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Returns GDT_VALID when pTimeDest was filled, GDT_NONE when a DTS_SHOWNONE control is
    // unchecked, and GDT_ERROR otherwise.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const
    {
        return (DWORD)::SendMessageA(m_hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest);
    }
    DWORD GetTime(CTime& timeDest) const;
    BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr)
    {
        // A null pointer selects GDT_NONE, which sets a DTS_SHOWNONE control to "no date". Any
        // other pointer is sent as a valid time.
        return (BOOL)::SendMessageA(m_hWnd, DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, (LPARAM)pTimeNew);
    }
    BOOL SetTime(const CTime* pTimeNew);
    // A null format returns the control to its default display format for its style.
    BOOL SetFormat(LPCSTR pstrFormat) { return (BOOL)::SendMessageA(m_hWnd, DTM_SETFORMATA, 0, (LPARAM)pstrFormat); }
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    // iColor is one of the MCSC_* parts of the drop-down calendar. Returns that part's previous
    // colour.
    COLORREF SetMonthCalColor(int iColor, COLORREF ref)
    {
        return (COLORREF)::SendMessageA(m_hWnd, DTM_SETMCCOLOR, iColor, ref);
    }
    // The font belongs to the control. The returned wrapper comes from CFont::FromHandle and must
    // not be deleted by the caller.
    CFont* GetMonthCalFont() const { return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, DTM_GETMCFONT, 0, 0)); }
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE)
    {
        ::SendMessageA(m_hWnd, DTM_SETMCFONT, (WPARAM)hFont, bRedraw);
    }
};

class AFX_API CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    ~CHeaderCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)::SendMessageA(m_hWnd, HDM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int nPos, HDITEMA* pHeaderItem) const
    {
        return (BOOL)::SendMessageA(m_hWnd, HDM_GETITEMA, nPos, (LPARAM)pHeaderItem);
    }
    BOOL SetItem(int nPos, HDITEMA* pHeaderItem)
    {
        return (BOOL)::SendMessageA(m_hWnd, HDM_SETITEMA, nPos, (LPARAM)pHeaderItem);
    }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (BOOL)::SendMessageA(m_hWnd, HDM_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    // Returns the new item's index, or -1. An nPos past the last item appends the item at the end.
    int InsertItem(int nPos, HDITEMA* phdi) { return (int)::SendMessageA(m_hWnd, HDM_INSERTITEMA, nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)::SendMessageA(m_hWnd, HDM_DELETEITEM, nPos, 0); }
    // Fills the WINDOWPOS in the record with the size and position the header should take inside
    // the record's rectangle.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)::SendMessageA(m_hWnd, HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
    {
        return (int)::SendMessageA(m_hWnd, HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo);
    }
    // The order is the left-to-right display position, and the index is the insertion position.
    // The two differ once columns are reordered, for example by dragging with HDS_DRAGDROP.
    int OrderToIndex(int nOrder) const { return (int)::SendMessageA(m_hWnd, HDM_ORDERTOINDEX, nOrder, 0); }
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class AFX_API CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    ~CListCtrl() override;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Columns.
    int InsertColumn(int nCol, const LVCOLUMNA* pColumn)
    {
        // Returns the new column's index, or -1 on failure.
        return (int)::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, nCol, (LPARAM)pColumn);
    }
    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)::SendMessageA(m_hWnd, LVM_DELETECOLUMN, nCol, 0); }
    BOOL GetColumn(int nCol, LVCOLUMNA* pColumn) const
    {
        return (BOOL)::SendMessageA(m_hWnd, LVM_GETCOLUMNA, nCol, (LPARAM)pColumn);
    }
    BOOL SetColumn(int nCol, const LVCOLUMNA* pColumn)
    {
        return (BOOL)::SendMessageA(m_hWnd, LVM_SETCOLUMNA, nCol, (LPARAM)pColumn);
    }
    int GetColumnWidth(int nCol) const { return (int)::SendMessageA(m_hWnd, LVM_GETCOLUMNWIDTH, nCol, 0); }
    // The width travels in the low word of lParam. LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER ask
    // the control to fit the width to the column's contents or to its header.
    BOOL SetColumnWidth(int nCol, int cx)
    {
        return (BOOL)::SendMessageA(m_hWnd, LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0));
    }
    CHeaderCtrl* GetHeaderCtrl() const
    {
        return reinterpret_cast<CHeaderCtrl*>(FromHandle((HWND)::SendMessageA(m_hWnd, LVM_GETHEADER, 0, 0)));
    }

    // Styles, colours, image lists.
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessageA(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // With wParam 0 the mask covers all extended styles, so dwNewStyle replaces every one of them.
    // To add a style, combine it with GetExtendedStyle() first. Returns the previous styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle)
    {
        return (DWORD)::SendMessageA(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle);
    }
    // CLR_NONE leaves the background unpainted.
    BOOL SetBkColor(COLORREF cr) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETBKCOLOR, 0, cr); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETTEXTCOLOR, 0, cr); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETTEXTBKCOLOR, 0, cr); }
    COLORREF GetBkColor() const { return (COLORREF)::SendMessageA(m_hWnd, LVM_GETBKCOLOR, 0, 0); }
    COLORREF GetTextColor() const { return (COLORREF)::SendMessageA(m_hWnd, LVM_GETTEXTCOLOR, 0, 0); }
    COLORREF GetTextBkColor() const { return (COLORREF)::SendMessageA(m_hWnd, LVM_GETTEXTBKCOLOR, 0, 0); }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageList) const;

    // Items.
    int GetItemCount() const { return (int)::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
    // Preallocates room for nItems items. For an LVS_OWNERDATA control, it sets the virtual item
    // count instead.
    void SetItemCount(int nItems) { ::SendMessageA(m_hWnd, LVM_SETITEMCOUNT, nItems, 0); }
    // Returns the new item's index, or -1. The record's iSubItem must be 0, and an iItem past the
    // end appends the item.
    int InsertItem(const LVITEMA* pItem) { return (int)::SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, (LPARAM)pItem); }
    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessageA(m_hWnd, LVM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0); }
    // The caller fills mask, iItem and iSubItem, plus pszText and cchTextMax when asking for text.
    BOOL GetItem(LVITEMA* pItem) const { return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMA, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEMA* pItem) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMA, 0, (LPARAM)pItem); }
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    // Only the bits in nMask, such as LVIS_SELECTED, are reported.
    UINT GetItemState(int nItem, UINT nMask) const
    {
        return (UINT)::SendMessageA(m_hWnd, LVM_GETITEMSTATE, nItem, nMask);
    }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // An nItem of -1 applies the record's state and mask to every item.
    BOOL SetItemState(int nItem, LVITEMA* pItem)
    {
        return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)pItem);
    }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    // nItem -1 starts the search before the first item. The LVNI_* flags go in the low word of
    // lParam.
    int GetNextItem(int nItem, int nFlags) const
    {
        return (int)::SendMessageA(m_hWnd, LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0));
    }
    UINT GetSelectedCount() const { return (UINT)::SendMessageA(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0); }
    // A POSITION holds the item index plus one, so "nothing selected" (-1) becomes a null
    // POSITION. For example, if item 3 is the first selection, the result is 4.
    POSITION GetFirstSelectedItemPosition() const { return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED)); }
    // Call this only while pos is non-null. It decodes the current index and advances pos to the
    // next selected item. For example, with items 3 and 7 selected: pos 4 returns 3 and becomes 8,
    // then pos 8 returns 7 and becomes 0, which ends the loop.
    int GetNextSelectedItem(POSITION& pos) const
    {
        int nItem = (int)(INT_PTR)pos - 1;
        pos = (POSITION)(INT_PTR)(1 + GetNextItem(nItem, LVNI_SELECTED));
        return nItem;
    }
    // The selection mark is the anchor item from which a shift-click extends a range selection.
    int GetSelectionMark() const { return (int)::SendMessageA(m_hWnd, LVM_GETSELECTIONMARK, 0, 0); }
    int SetSelectionMark(int iIndex) { return (int)::SendMessageA(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex); }
    int GetHotItem() const { return (int)::SendMessageA(m_hWnd, LVM_GETHOTITEM, 0, 0); }
    int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, LVM_GETTOPINDEX, 0, 0); }
    // Counts only the items that fit fully in list or report view.
    int GetCountPerPage() const { return (int)::SendMessageA(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0); }
    // bPartialOK TRUE accepts an item that is already partly visible, without scrolling further.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
    {
        return (BOOL)::SendMessageA(m_hWnd, LVM_ENSUREVISIBLE, nItem, bPartialOK);
    }
    BOOL Scroll(CSize size) { return (BOOL)::SendMessageA(m_hWnd, LVM_SCROLL, size.cx, size.cy); }
    // Only invalidates the inclusive range nFirst to nLast. The items repaint when the control
    // next receives WM_PAINT.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)::SendMessageA(m_hWnd, LVM_REDRAWITEMS, nFirst, nLast); }
    BOOL Update(int nItem) { return (BOOL)::SendMessageA(m_hWnd, LVM_UPDATE, nItem, 0); }
    // The record's point is in client coordinates. Returns the item index or -1, and the record's
    // flags tell where the point fell.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const
    {
        return (int)::SendMessageA(m_hWnd, LVM_HITTEST, 0, (LPARAM)pHitTestInfo);
    }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // Like HitTest, but also fills the record's iSubItem with the column under the point.
    int SubItemHitTest(LPLVHITTESTINFO pInfo)
    {
        return (int)::SendMessageA(m_hWnd, LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo);
    }
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
    {
        // dwData is passed through to every call of pfnCompare. The callback receives the two
        // items' lParam values, not their indexes, and returns a negative, zero or positive result
        // to order them.
        return (BOOL)::SendMessageA(m_hWnd, LVM_SORTITEMS, dwData, (LPARAM)pfnCompare);
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
