// UButton.h - CUButton: the library's owner-drawn push button in eight looks ("types"): 0 plain 3-D, 1 flat
// until hot, 2 text link, and five skins drawn in nine parts from a five-cell state strip: 3 classic
// ("button_win_xp.png"), 4 Aqua, 5 Bevel, 6 Flat, 7 Glass ("button_mac_*.png"). An optional icon sits beside,
// above or below the text; text colours follow the state; a tooltip and fit-to-content sizing are offered.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUButton : public CUSkinInit<CButton>
{
public:
    CUButton();
    virtual ~CUButton();

    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Returns the previous type. Resets the text and background colours to the engine's (and the type's);
    // another type value selects type 0 and keeps the margins. The arrangement is clamped to 0..3.
    int SetType(int type, int arrange, BOOL redraw);
    // -1 (CLR_NONE) for any colour gives its default.
    void SetTextColor(COLORREF normal, COLORREF hot, COLORREF pressed, COLORREF disabled, BOOL redraw);
    void SetBkColor(COLORREF background, COLORREF hotBackground, BOOL redraw);
    void SetIcon(CTbImage* icon, BOOL redraw);  // copied; null or empty clears it
    // Sets the window text and, with a tooltip text, the tooltip.
    void SetText(const char* text, const char* tooltip, BOOL redraw);
    void SetArrange(int arrange, BOOL redraw);  // icon 0 left, 1 right, 2 above, 3 below the text
    int GetArrange() const { return m_nArrange; }
    void SetTextShadow(BOOL shadow, BOOL redraw);  // a white copy of the text one pixel lower
    BOOL GetTextShadow() const { return m_bTextShadow; }
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);
    // The size that fits icon and text (align: UI_FIT_* flags of UIFitSize.h); with move the button takes it.
    CRect CalcFixSize(int align, BOOL move);

    // The state of an owner-drawn item (ODS_* flags), in the order that decides it: 5 disabled, 2 pressed,
    // 3 hot (the mouse is over it), 4 focused, else 1 normal.
    static int _StateOf(UINT itemState, BOOL mouseOver);

    static CTbImage sm_imgWinXP;
    static CTbImage sm_imgMacAqua;
    static CTbImage sm_imgMacBevel;
    static CTbImage sm_imgMacFlat;
    static CTbImage sm_imgMacGlass;

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    void _DrawBackground(CDC& dc, const CRect& rc, CRect& content, int state);
    void _DrawSkinCell(int state);

public:
    CTbImage m_imgBack;  // back buffer
    int m_nType;
    int m_nArrange;
    COLORREF m_crText;  // normal and focused
    COLORREF m_crTextHot;
    COLORREF m_crTextPressed;
    COLORREF m_crTextDisabled;
    COLORREF m_crBk;     // plain type; behind the skin where the parent does not answer
    COLORREF m_crBkHot;  // type 1 while hot or pressed
    RECT m_rcMargin;
    BOOL m_bTextShadow;
    CTbImage m_imgIcon;
    CToolTipCtrl m_tooltip;
    DWORD m_dwStyle;  // the button style before the control made itself owner-drawn
    BOOL m_bMouseOver;
};

}  // namespace Tembra
