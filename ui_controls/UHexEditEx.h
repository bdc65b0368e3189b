// UHexEditEx.h - CUHexEditEx ("TembraHexEditEx"; "TembraHexEditEx_SC" makes its own object): a byte editor
// showing rows of an address column, a hexadecimal column and an ASCII column. A block caret moves over the
// hex digits; typed hex digits overwrite nibbles; mouse and Shift+keys select; the selection is copied as raw
// bytes ("BinaryData": a 32-bit count and the bytes) and as text, and raw bytes are pasted back over the data.
// One range can be highlighted with an outline. The data size never changes. Multi-line mode is the style
// bit ES_MULTILINE; without it all bytes stand in one row.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"

// Posted by the layout to itself: the window's scroll bars follow the new ranges.
#define WM_UI_SETSCROLLRANGE 0x5400

namespace Tembra {

class SARNET_API CUHexEditEx : public CWnd
{
    DECLARE_DYNCREATE(CUHexEditEx)
public:
    static const UINT kNone = 0xFFFFFFFF;  // no selection, highlight or anchor

    CUHexEditEx();
    virtual ~CUHexEditEx();

    // Registers both window classes once; throws CResourceException when the system refuses.
    static BOOL RegisterWindowClass();
    // The procedure of "TembraHexEditEx_SC": a window of that class (say, in a dialog template) makes its own
    // control object, which deletes itself when the window goes.
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* windowName, DWORD style, int x, int y, int cx, int cy, HWND parent,
                  HMENU menu, void* param = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* param = nullptr);

    // Data: a copy the control owns, or the caller's buffer edited in place (it must outlive its use).
    void SetData(const BYTE* data, UINT size, bool redraw);
    void SetDirectDataPtr(BYTE* data, UINT size, bool redraw);
    UINT GetData(BYTE* dst, UINT max) const;  // copies min(max, size) bytes; returns the size
    BYTE* GetDataPtr() const { return m_pData; }
    UINT GetDataSize() const { return m_nDataSize; }
    void Release();

    // Ends at or beyond the size become the last byte; the values are kept in the order given.
    void SetSelection(UINT start, UINT end, bool makeVisible, bool redraw);
    void SetHighlighted(UINT start, UINT end, bool makeVisible, bool redraw);
    bool IsSelection() const { return m_nSelStart != kNone && m_nSelEnd != kNone; }
    bool IsHighlighted() const { return m_nHighlightStart != kNone && m_nHighlightEnd != kNone; }
    bool GetSelection(UINT& start, UINT& end) const;
    bool GetHighlighted(UINT& start, UINT& end) const;
    void MakeVisible(UINT start, UINT end, bool redraw);

    void SetBytesPerRow(UINT count, bool autoFit, bool redraw);
    void SetShowAddress(bool show, bool redraw);
    void SetShowAscii(bool show, bool redraw);
    void SetAddressSize(BYTE digits, bool redraw);
    virtual void SetReadonly(bool readOnly, bool redraw);
    void SetAdrCol(COLORREF background, COLORREF text, bool redraw);
    void SetAsciiCol(COLORREF background, COLORREF text, bool redraw);
    void SetHexCol(COLORREF background, COLORREF text, bool redraw);
    void SetHighlightCol(COLORREF frame, COLORREF background, COLORREF text, bool redraw);
    void SetSelectedNoFocusCol(COLORREF background, COLORREF text, bool redraw);
    void SetSelectedFocusCol(COLORREF text, COLORREF background, bool redraw);
    void SetNotUsedCol(COLORREF colour, bool redraw);
    void SetContextCopyStr(const CString& text) { m_strContextCopy = text; }
    void SetContextPasteStr(const CString& text) { m_strContextPaste = text; }

    // Scrolling: rows (multi-line mode only) and pixels, absolute or relative (stopping at 0).
    void SetScrollPositionY(UINT row, bool redraw);
    void SetScrollPositionX(int x, bool redraw);
    void ScrollRows(int rows, bool redraw);
    void ScrollPixels(int dx, bool redraw);

    // The byte and digit under a client point (the nearest one in the hex column).
    UINT GetAddressFromPoint(CPoint point, bool& highNibble);
    // Places the caret (and remembers the place), or removes it where it cannot show.
    void SetEditCaretPos(UINT address, bool highNibble);

protected:
    // Adds items to the context menu before it opens.
    virtual void OnExtendContextMenu(CMenu& menu) {}
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual void PostNcDestroy();

    // The context menu as it would open now: copy and paste, then OnExtendContextMenu's items.
    void _BuildContextMenu(CMenu& menu);

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetScrollRange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditSelectAll();
    DECLARE_MESSAGE_MAP()

private:
    bool _IsMultiLine() const;
    HFONT _Font() const;
    void _SetBuffer(BYTE* data, UINT size, bool owns, bool redraw);
    void _FreeData();
    void _Relayout(bool redraw);
    void _EnsureLayout();
    void CalculatePaintingDetails(CDC& dc);
    void _ApplyScrollRanges();
    void _DestroyCaret();
    void _StopRepeat();
    void MoveCurrentAddress(long long target, bool highNibble, bool extend);
    void _SelectOrdered(UINT a, UINT b);
    void _NotifyChange();
    bool _CanPaste() const;
    int _HexLeft() const;  // client x of the hex column's first digit
    void _Paint(CDC& paint);
    void _PaintAddresses(CDC& dc);
    void _PaintHex(CDC& dc);
    void _PaintAscii(CDC& dc);
    int CreateHighlightingPolygons(POINT* points);  // the outline's points (up to 8); 0 when out of view

public:
    bool m_bAutoDelete;
    bool m_bOwnsData;
    // Layout (CalculatePaintingDetails).
    UINT m_nFullRows;
    int m_nLastRowHeight;
    UINT m_nVisibleRows;
    int m_nCharHeight;
    int m_nCharWidth;
    UINT m_nRowBytes;  // bytes per row in use
    int m_nHexX, m_nHexWidth;
    int m_nAsciiX, m_nAsciiWidth;
    int m_nAddressX, m_nAddressWidth;
    RECT m_rcData;

    BYTE* m_pData;
    UINT m_nBytesPerRow;  // asked for
    int m_nAddressDigits;
    UINT m_nHighlightEnd, m_nHighlightStart;
    UINT m_nSelStart, m_nSelEnd;
    UINT m_nCurrentAddress;
    UINT m_nCaretHeight;
    UINT m_nDataSize;
    UINT m_nScrollY, m_nScrollYMax;
    int m_nScrollX;
    UINT m_nScrollXMax;
    UINT m_nCaretWidth;
    UINT m_nSelAnchor;
    UINT m_nLastSelEnd;
    UINT m_nClipboardFormat;
    bool m_bRecalc;
    bool m_bCaretExists;
    bool m_bHighNibble;
    bool m_bAutoBytesPerRow;
    bool m_bShowAddress, m_bShowAscii;
    bool m_bReadOnly;
    COLORREF m_clrAddressBk, m_clrAddressText;
    COLORREF m_clrAsciiBk, m_clrAsciiText;
    COLORREF m_clrHighlightBk, m_clrHighlightText, m_clrHighlightFrame;
    COLORREF m_clrHexText, m_clrHexBk;
    COLORREF m_clrNotUsed;
    COLORREF m_clrSelNoFocusText, m_clrSelNoFocusBk;
    COLORREF m_clrSelFocusText, m_clrSelFocusBk;
    CString m_strContextCopy, m_strContextPaste;
    CFont m_font;
    // Selecting with the mouse beyond the data area scrolls on a timer.
    RECT m_rcDragStart;
    POINT m_ptLastMouse;
    int m_nRepeatStep;  // -1 up, +1 down
    short m_nRepeatSpeed;
    short m_nRepeatCountdown;
    bool m_bRepeatTimer;
};

}  // namespace Tembra
