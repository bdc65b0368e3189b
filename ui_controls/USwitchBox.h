// USwitchBox.h - CUSwitchBox: an owner-drawn segmented switch ("switchbutton.png"); exactly one segment can
// be selected, a click on an enabled segment selects it and the parent hears BN_CLICKED.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "UItem.h"

namespace Tembra {

class SARNET_API CUSwitchBox : public CButton
{
public:
    CUSwitchBox();
    virtual ~CUSwitchBox();

    // Returns the segment's index, or -1 for a null caption; an index out of 0..count-1 appends.
    int InsertItem(int index, const char* caption, const char* tooltip, const CTbImage* icon);
    void Clear();
    int SetCurSel(int index, BOOL notify);  // returns the previous selection
    int GetCurSel() const { return m_nCurSel; }
    int GetPrevSel() const { return m_nPrevSel; }
    int GetItemCount() const { return (int)m_items.size(); }
    CUItem* GetItem(int index);
    void EnableItem(int index, BOOL enable);
    void SetTextColor(COLORREF colour, BOOL redraw);
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);
    CRect CalcFixSize(BOOL move);

    static CTbImage sm_sfBackImg;

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    void _ResetState();
    void _RefreshAllItemRect(CDC& dc);
    void _DrawSegment(CDC& dc, int index, UINT itemState);

public:
    int m_nCurSel;
    int m_nPrevSel;
    std::vector<CUItem> m_items;
    CTbImage m_imgBack;
    BOOL m_bMouseOver;
    POINT m_ptDown;
    COLORREF m_crText;
    CToolTipCtrl m_tooltip;
};

}  // namespace Tembra
