// UDlgColorSelect.h - CUDlgColorSelect: the colour palette that a colour button opens under itself: a
// borderless popup with a no-colour cell, twenty fixed colours, a screen colour picker and a Custom button
// for the system colour dialog. It holds the mouse capture while it is up (taking it back whenever no window
// holds it); a click outside it closes it.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "UStatic.h"

namespace Tembra {

class SARNET_API CUDlgColorSelect : public CDialog
{
public:
    explicit CUDlgColorSelect(CWnd* parent = nullptr);
    virtual ~CUDlgColorSelect();

    // Puts the colour into the custom slot and chooses it.
    void SetColor(COLORREF colour);
    // The chosen colour; 0xFFFFFFFF (no colour) when nothing is chosen.
    COLORREF GetColor() const;
    // Releases the mouse capture (and the picker's cursor) first.
    void EndDialog(int nResult) override;

    // The red, green and blue text the picker shows for a colour ("#RRGGBB").
    static CString _PickerText(COLORREF colour);

    enum { kCustomSlot = 20 };
    // The fixed colours of the cells 5101-5120 and, last, the custom slot; shared by every palette.
    static COLORREF m_Colors[21];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnOther();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnColor(UINT nID);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The child window under a point of the client area, other than the palette itself; null when none.
    CWnd* _ChildAt(CPoint point);
    void _EndPicking();

public:
    int m_nIndex;  // into m_Colors; -1 for no colour
    BOOL m_bPicking;
    HCURSOR m_hPickCursor;
    HCURSOR m_hOldCursor;
    RECT m_rcAnchor;  // the button's window rectangle, in screen coordinates
    CUStatic m_stcPicker;
    CPen m_penGray;
};

}  // namespace Tembra
