// UTabPage.h - CUTabPage ("TembraTabPage"): a column of icon tabs at the left edge, skinned from
// "tabpage.png" (normal, hot and active tab side by side), and a panel on the right that shows one page
// window at a time. The tabs' texts appear only as tooltips. The control owns its page windows.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include <memory>
#include <vector>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUTabPage : public CUSkinInit<CWnd>
{
public:
    // One tab: its key, a text kept with it (not drawn), its tooltip, its icon and its page window (owned).
    struct stuPage
    {
        CString strName;
        CString strText;
        CString strTooltip;
        CTbImage imgIcon;
        CWnd* pWnd = nullptr;
    };

    CUTabPage();
    virtual ~CUTabPage();

    // Registers "TembraTabPage" once; throws CResourceException when the system refuses.
    static BOOL RegisterWindowClass();
    static const char* GetWndClassName() { return "TembraTabPage"; }
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Appends a tab for `page` (allocated with new; the control deletes it); the page is hidden and placed
    // on the panel. Returns its index, or -1 without a window, page or name.
    int AddPage(CWnd* page, const char* name, const char* text, const char* tooltip, CTbImage* icon);
    // Makes a plain hidden child window as the page of a new tab at `index` (clamped); returns the index.
    int InsertPage(int index, const char* name, const char* text, const char* tooltip, CTbImage* icon);
    void SetPage(int index, const char* text, const char* tooltip, CTbImage* icon);
    void RemovePage(int index);
    void EnablePage(int index, BOOL enable);
    // Shows the page and hides the one shown before; 0 for a bad index.
    int SetActivePage(int index);
    CWnd* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    CWnd* GetPage(int index) const;
    const char* GetPageName(int index) const;
    int GetPageCount() const { return (int)m_pages.size(); }

    void GetPanelRect(CRect& rect) const;
    void GetTabRect(int index, CRect& rect) const;  // empty for a bad index
    // The whole column (full) or only as far down as the tabs reach.
    void GetTabHeadRect(CRect& rect, BOOL full) const;
    void ActivateTooltip(BOOL activate);

    static CTbImage sm_sfImg;

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool _IsValid(int index) const { return index >= 0 && index < (int)m_pages.size(); }
    int _Pitch() const { return m_nTabHeight - m_nOverlap; }
    int _TabAt(CPoint point) const;  // -1 when the point is on no tab
    void _DrawTabHead(CDC* pDC, CRect& column);
    void _PlacePage(CWnd& page);
    void _DestroyPage(stuPage& page);
    void _SetToolText(int index, const char* text);
    void _ResetAllToolTip();
    LRESULT _Notify(int code);

public:
    CTbImage m_imgBack;  // the tab column
    CToolTipCtrl m_tooltip;
    BOOL m_bMouseOver;
    POINT m_ptMouse;
    std::vector<std::unique_ptr<stuPage>> m_pages;
    int m_nActive;
    int m_nTabWidth;
    int m_nTabHeight;
    int m_nOverlap;
    COLORREF m_crBk;
    COLORREF m_crBorder;
};

}  // namespace Tembra
