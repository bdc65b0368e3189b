// UImgButton.h - CUImgButton: an owner-drawn button whose picture is one cell of an image strip (columns: 0
// normal, 1 pressed, 2 hot, 3 disabled, 4 focused; rows: 0 unchecked, 1 checked, 2 indeterminate), acting as
// a push button, a two- or three-state check box or an automatic radio button, with its text beside, above
// or below the picture. CUCheckBox and CURadioButton derive from it with the library's own strips.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"

// Asks a window whether it is an image button. wParam: a character buffer; lParam: its size. An image button
// copies "CUImgButton" (cut to the buffer, always ending in a zero) and returns the characters copied before
// the zero. The number is only meaningful to the library's own buttons: the radio group never sends it to
// other windows, it finds its siblings in the permanent window map.
#define WM_UI_GETCLASSNAME (WM_USER + 202)

namespace Tembra {

class SARNET_API CUImgButton : public CButton
{
public:
    CUImgButton();
    virtual ~CUImgButton();

    // Copies the strip (at least two cells across and one down); with a shape the window takes a copy of it
    // as its region; with fit the button fits its content keeping its horizontal centre. 0 changes nothing.
    BOOL SetImageList(CTbImage& strip, DWORD cellWidth, DWORD cellHeight, CRgn* shape, BOOL fit);
    // Frees the button's own strip, forgets the cell size and the window region.
    void ReleaseImageList();
    CTbImage* GetImgList() const { return m_pImgStrip; }
    int GetImgWidth() const { return m_nCellWidth; }
    int GetImgHeight() const { return m_nCellHeight; }

    // Kinds are the low four bits of the button styles: 2 check box, 3 automatic check box, 4 radio button,
    // 5 three-state, 6 automatic three-state, 9 automatic radio button; any other value is a push button (0).
    void SetType(UINT kind, int arrange, BOOL redraw);
    int GetType() const { return m_nType; }
    void SetArrange(int arrange, BOOL redraw);  // picture 0 left, 1 right, 2 above, 3 below the text
    int GetArrange() const { return m_nArrange; }
    // A push button stays unchecked; other kinds store the state, capped at 2 (a negative one as 0).
    void SetCheck(int check);
    int GetCheck() const { return m_nCheck; }

    void SetText(const char* text, const char* tooltip, BOOL redraw);
    // -1 (CLR_NONE) for any colour gives its default.
    void SetTextColor(COLORREF normal, COLORREF hot, COLORREF pressed, COLORREF disabled, BOOL redraw);
    void SetTextShadow(BOOL shadow, BOOL redraw);
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);
    // The size that fits a cell and the text (align: UI_FIT_* flags of UIFitSize.h); with move the button
    // takes it.
    CRect CalcFixSize(int align, BOOL move);

    // The strip column and row a paint shows, and whether the picture is greyed at 70 % opacity: a disabled
    // button without a disabled column (a strip of three columns or fewer) shows column 0 greyed.
    static void _CellOf(UINT itemState, BOOL mouseOver, int check, int columns, int rows, int& column, int& row,
                        BOOL& greyed);

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void _UncheckGroupSiblings();
    LRESULT _AnswerClassName(char* buffer, LPARAM size) const;

public:
    CTbImage m_imgStrip;
    CTbImage* m_pImgStrip;  // m_imgStrip, or a strip of the derived classes
    int m_nCellWidth;
    int m_nCellHeight;
    CRgn m_rgnShape;  // our copy of the shape; the window owns the region it was given
    int m_nType;
    int m_nCheck;
    int m_nArrange;
    COLORREF m_crText;
    COLORREF m_crTextHot;
    COLORREF m_crTextPressed;
    COLORREF m_crTextDisabled;
    BOOL m_bTextShadow;
    CTbImage m_imgBack;  // back buffer
    CToolTipCtrl m_tooltip;
    DWORD m_dwStyle;  // the button style before the control made itself owner-drawn
    BOOL m_bMouseOver;
};

}  // namespace Tembra
