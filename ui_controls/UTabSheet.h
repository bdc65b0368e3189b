// UTabSheet.h - CUTabSheet ("TembraTabSheet"): a row of skinned tabs centred above a framed page area, each
// tab bound to a page window the caller owns. A click on an enabled tab asks the parent (TCN_SELCHANGING),
// shows that tab's page, hides the previous one and tells the parent (TCN_SELCHANGE). Skins:
// "tabsheet_l.png" (style 0, tabs 23 high) and "tabsheet_s.png" (other styles, 19 high).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include <memory>
#include <vector>

#include "SarnetApi.h"
#include "TbImage.h"
#include "UItem.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUTabSheet : public CUSkinInit<CWnd>
{
public:
    CUTabSheet();
    virtual ~CUTabSheet();

    static BOOL RegisterWindowClass();
    static const char* GetWndClassName() { return "TembraTabSheet"; }
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Both return the new tab's index, or -1 when no record could be made. Adding never activates a page.
    int AddPage(const char* caption, const char* tooltip, CTbImage* icon, CWnd* page);
    int InsertPage(int index, const char* caption, const char* tooltip, CTbImage* icon, CWnd* page);
    void RemovePage(int index);  // the page window is neither hidden nor destroyed
    // Texts and icon anew; the tab is enabled again.
    void SetPageCaption(int index, const char* caption, const char* tooltip, CTbImage* icon);
    void EnablePage(int index, BOOL enable);
    void SetPageData(int index, LPARAM data);
    LPARAM GetPageData(int index) const;  // 0 out of range
    void ActivateTooltip(BOOL activate);

    // Shows the page and hides the previous one; sends no notification. 0 for an index out of range.
    BOOL SetActivePage(int index);
    int GetActiveIndex() const { return m_nActive; }
    CUItem* GetActivePage() const { return GetPage(m_nActive); }
    CUItem* GetPage(int index) const;  // null out of range
    int GetPageCount() const { return (int)m_items.size(); }
    // Client coordinates: the area of the pages, and the band of the tabs.
    void GetSheetRect(CRect* rect) const;
    void GetHeadRect(CRect* rect) const;

    void SetTabStyle(int style);  // 0 large, any other small
    COLORREF SetBkColor(COLORREF colour, BOOL redraw);
    int SetBkMode(int mode, BOOL redraw);  // 1 transparent, 2 opaque
    COLORREF GetBkColor() const { return m_crBk; }
    int GetBkMode() const { return m_nBkMode; }

    static CTbImage sm_imgSkinL;
    static CTbImage sm_imgSkinS;

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int _Insert(int index, int id, const char* caption, const char* tooltip, CTbImage* icon, CWnd* page);
    void _Relayout();  // layout, tooltips and a full repaint
    void _ResetAllItemRect();
    void _ResetAllToolTip();
    void _MovePage(CWnd* page);
    static CWnd* _PageOf(const CUItem& item);
    BOOL _Notify(UINT code);
    void _DrawTabHead(CDC& dc);
    void _DrawTab(CDC& memDC, const CUItem& item, BOOL active);
    void _DrawPageFrame(CDC& dc);
    void _FillSheet(CDC& dc);

public:
    CTbImage m_imgBack;  // the tab head, composed here before it is copied to the window
    CToolTipCtrl m_tooltip;
    std::vector<std::unique_ptr<CUItem>> m_items;  // wParam: the page window (CWnd*); lParam: the caller's data
    int m_nActive;
    COLORREF m_crBk;
    int m_nBkMode;
    int m_nTabHeight;
    int m_nHeadHeight;
};

}  // namespace Tembra
