// UStatic.h - CUStatic: the library's label (text with an optional icon and shadow over the parent's skinned
// background, or a separator line or group box), and the placement and flat-border helpers that every
// control of the library shares.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUStatic : public CUSkinInit<CStatic>
{
public:
    CUStatic();
    virtual ~CUStatic();

    void SetText(const char* text);  // the text lives here, not in the window text
    CString GetText() const { return m_strText; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_crText; }
    void SetIcon(const CTbImage* icon);
    int SetBkMode(int mode);  // 1 transparent, 2 filled with the background colour; no repaint
    COLORREF SetBkColor(COLORREF colour);
    void SetGroupLine(int style, COLORREF dark, COLORREF light);  // 0 label, 1 separator line, 2 group box
    void SetTextShadow(BOOL shadow, COLORREF colour);
    void SetTextEllipsis(UINT flag, BOOL redraw);
    void SetArrange(int arrange, BOOL redraw);  // icon 0 left, 1 right, 2 above, 3 below
    CRect FixSize(BOOL move);

    // Places an icon and a text in `area` by the arrangement and the draw-text alignment flags; returns
    // their bounding rectangle. The second form takes the icon's size (for cells of image strips).
    static CRect _CalcBoundRect(CRect& iconRect, CRect& textRect, int arrange, DWORD flags, CDC& dc, const CRect& area,
                                const CTbImage* icon, const CString* text, int gap);
    static CRect _CalcBoundRect(CRect& iconRect, CRect& textRect, int arrange, DWORD flags, CDC& dc, const CRect& area,
                                int iconWidth, int iconHeight, const CString* text, int gap);
    // Classic borders become the library's flat ones (client edge for WS_BORDER; for statics also the
    // static edge for SS_SUNKEN), painted by _DrawWndBorder on WM_NCPAINT.
    static void _ModifyWndBorder(CWnd& wnd);
    static void _ModifyWndBorderForStatic(CWnd& wnd);
    static void _DrawWndBorder(CWnd& wnd);

protected:
    virtual void PreSubclassWindow();

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()

private:
    DWORD _DrawTextFlags(BOOL withEllipsis) const;
    void _PaintBackground(CDC& dc, CRect* rect);
    void _PaintLabel(CDC& dc, const CRect& client, BOOL enabled);
    void _PaintGroupBox(CDC& dc, const CRect& client, BOOL enabled);

public:
    CTbImage m_imgIcon;
    CString m_strText;
    COLORREF m_crText;
    COLORREF m_crBk;
    int m_nBkMode;
    int m_nArrange;
    BOOL m_bTextShadow;
    COLORREF m_crShadow;
    int m_nGroupLine;
    COLORREF m_crGroupDark;
    COLORREF m_crGroupLight;
    UINT m_nEllipsis;
    DWORD m_dwStyle;
};

}  // namespace Tembra
