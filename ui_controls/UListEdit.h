// UListEdit.h - CUListEdit: an editor of a short list of text values laid out in one row (window class
// "TembraListEdit"). Every value sits in a framed box between an optional prefix and suffix, values are
// separated by a separator text (", "), the box of the current value is covered by a live CUEdit, and a
// horizontal CUScrollBar appears, with the values' numbers under the cells, when the row is wider than the
// control. Tab, Shift+Tab and Enter move between the values; typing changes the current value at once.
// The parent hears WM_COMMAND with EN_CHANGE after every change of the text and EN_KILLFOCUS when the
// editor loses the focus.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

#include "SarnetApi.h"
#include "TbImage.h"
#include "UEdit.h"
#include "UScrollBar.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUListEdit : public CUSkinInit<CWnd>
{
public:
    CUListEdit();
    virtual ~CUListEdit();

    // The engine registers the class at start-up; throws the resource exception when it cannot.
    static BOOL RegisterWindowClass();
    static const char* GetWndClassName() { return "TembraListEdit"; }
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Each returns the value's index, or -1 for a null text. A negative index inserts at the front, one
    // past the list appends.
    int AddItem(const char* text);
    int InsertItem(int index, const char* text);
    BOOL DeleteItem(int index);  // 0 for an index outside the list
    void ClearAllItem();
    BOOL SetItemText(int index, const char* text);
    const char* GetItemText(int index) const;  // null for an index outside the list
    int GetItemCount() const { return (int)m_items.size(); }
    int GetCurItem() const { return m_nCurItem; }
    // Empties `list` and fills it with the values; returns their count.
    int GetItemTextList(std::vector<std::string>& list) const;
    int GetItemTextListA(std::vector<std::string>& list) const { return GetItemTextList(list); }

    void SetCurItem(int index, BOOL scroll);  // ignored for an index outside the list
    void ScrollToVisual();                    // brings the current value's cell into view
    void UpdateView();                        // lays the row out again

    void SetFormat(const char* prefix, const char* suffix, const char* separator);  // null: empty
    void SetEditWidth(long width);
    // Colour and mode setters return the previous value and repaint only when asked.
    COLORREF SetTextColor(COLORREF colour, BOOL redraw);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF SetBkColor(COLORREF colour, BOOL redraw);
    COLORREF GetBkColor() const { return m_crBk; }
    COLORREF SetEditBkColor(COLORREF colour, BOOL redraw);  // of the boxes not being edited
    int SetBkMode(int mode, BOOL redraw);                   // 1 transparent, 2 opaque
    int GetBkMode() const { return m_nBkMode; }
    void SetReadOnly(BOOL readOnly);
    BOOL EnableWindow(BOOL enable = TRUE);  // the editor and the scroll bar too
    void SetIcon(CTbImage* icon);           // copied; null or empty removes it
    // The client area less the scroll bar while it shows.
    void GetClientRect(RECT* rect) const;
    CUEdit& GetEditCtrl() { return m_edit; }
    CUScrollBar& GetScrollBar() { return m_scrollBar; }
    // The window rectangle (screen) that fits the row: the current client width with keepWidth (and room for
    // the scroll bar and the numbers when the row is wider), else the row's width. With resize the control
    // takes it. All zero without a window.
    CRect CalcFixSize(int keepWidth, int resize);

    // The value whose cell holds the point (client coordinates), with its cell and edit box and whether the
    // point is inside the box's text area; -1 and empty rectangles elsewhere.
    int GetCellRect(CPoint point, RECT* cell, RECT* editBox, BOOL* inEdit) const;

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg LRESULT OnInitWindow(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnEditChange();
    afx_msg void OnEditKillFocus();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    int _Pitch() const { return m_rcCell.right + m_rcSeparator.right; }  // one cell and one separator
    int _RowWidth() const;
    CRect _EditBoxOf(int index) const;  // in client coordinates
    void _ScrollView(int x, BOOL redraw);
    void _PlaceEditor();
    void _SetEditorText(const char* text);
    void _FocusEditor();
    void _Notify(UINT code);
    void _PaintCell(CDC& dc, int index, int x, const CRect& view);

public:
    int m_nCurItem;
    std::vector<std::string> m_items;
    RECT m_rcCell;
    std::string m_strSeparator;
    RECT m_rcSeparator;
    CUEdit m_edit;
    RECT m_rcEdit;
    RECT m_rcEditMargin;
    std::string m_strPrefix;
    RECT m_rcPrefix;
    std::string m_strSuffix;
    RECT m_rcSuffix;
    RECT m_rcView;
    int m_nScrollX;
    int m_nScrollY;
    COLORREF m_crText;
    COLORREF m_crBk;
    int m_nBkMode;
    COLORREF m_crEditBk;
    BOOL m_bReadOnly;
    CUScrollBar m_scrollBar;
    CTbImage m_imgIcon;
};

}  // namespace Tembra
