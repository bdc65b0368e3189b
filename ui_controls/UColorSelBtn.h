// UColorSelBtn.h - CUColorSelBtn: a colour-swatch button with a small drop-down arrow. A click opens the
// colour palette (CUDlgColorSelect) under the button; only when a colour is chosen there does the button
// take it and its parent hear the click (BN_CLICKED).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "SarnetApi.h"
#include "UDlgColorSelect.h"

namespace Tembra {

class SARNET_API CUColorSelBtn : public CButton
{
public:
    CUColorSelBtn();
    virtual ~CUColorSelBtn();

    // 0xFFFFFFFF is no colour: the swatch shows a cross.
    void SetCurrentColor(COLORREF colour);
    COLORREF GetCurrentColor() const { return m_crCurrent; }
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    // Runs the palette; TRUE (the parent does not hear the click) unless it ended with OK.
    afx_msg BOOL OnClicked();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

public:
    CToolTipCtrl m_tooltip;
    COLORREF m_crCurrent;
    CUDlgColorSelect m_dlgSelect;
    CPen m_penBlack;
    CPen m_penGray;
    CPen m_penWhite;
    CBrush m_brFace;
    CBrush m_brNull;
    CPen m_penNull;
};

}  // namespace Tembra
