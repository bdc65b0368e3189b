// UComboBox.h - CUComboBox: the library's combo box. It paints the whole face of a drop-down list and the
// frame of a drop-down combo from "dropdown.png" or "droplist.png" (four 41-pixel cells: normal, pressed,
// hot, focused), keeps its edit part as a CUEdit and its list part as a list box with the skinned scroll
// bar, shows an optional icon and tooltip, can be made read-only, and remembers the selection before the
// last change so that a parent can undo a choice.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"
#include "UBarListBox.h"
#include "UEdit.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUComboBox : public CUSkinInit<CComboBox>
{
public:
    CUComboBox();
    virtual ~CUComboBox();

    // The selection before the last change, and the one remembered when the last selection message came.
    int GetPrevSel() const { return m_nPrevSel; }
    int GetBeforeSel() const { return m_nBeforeSel; }
    // The edit part; it has a window only in the drop-down form (CBS_DROPDOWN).
    CUEdit* GetEditCtrl() { return &m_edit; }

    // Colour and mode setters return the previous value; the colours go to the edit part too.
    COLORREF SetTextColor(COLORREF colour, BOOL redraw);
    COLORREF SetBkColor(COLORREF colour, BOOL redraw);
    int SetBkMode(int mode, BOOL redraw);  // 1 the skin shows under the text, 2 the text area is filled
    // The face of a drop-down list is drawn from "droplist.png" instead of "dropdown.png".
    void SetDropListStyle(BOOL dropList);
    // The keyboard and the mouse can no longer change the selection; returns 1.
    BOOL SetReadOnly(BOOL readOnly);
    void SetIcon(CTbImage* icon, BOOL redraw);  // copied; null or empty removes it
    // The face shows only the part of an item's text before the separator.
    void SetLBTextSplitStr(const char* separator);
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);

    static CTbImage sm_imgDropDown;  // "dropdown.png"
    static CTbImage sm_imgDropList;  // "droplist.png"

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The combo's own colour request comes back here; the edit part's request to the combo (WM_CTLCOLOREDIT)
    // is reflected to the edit by the base class's colour handler.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // Stores a colour of the face; repaints at once when asked. Returns the previous colour.
    COLORREF _SetColour(COLORREF& member, COLORREF colour, BOOL redraw);
    void _DrawStatic(CDC* pDC);  // drop-down list
    void _DrawEdit(CDC* pDC);    // drop-down combo
    // Composes the parent's background and the skin cell into m_imgBack; the skin's opacity is `opacity`.
    void _ComposeFace(CTbImage& skin, BOOL focused, BOOL dropListLook, BYTE opacity);
    // Fills a rectangle of m_imgBack with the background colour at the skin's opacity.
    void _FillBackColour(const CRect& rc, BYTE opacity);
    // Draws the icon into m_imgBack at (x, y), cut to w x h, greyed when disabled.
    void _DrawIcon(int x, int y, int w, int h, BOOL enabled);
    // After a message that may have changed the selection: the history moves on when it did.
    void _NoteSelection(int current);
    // The history brought up to the selection the system moved without a notification.
    void _CatchUpSelection();
    // A key that a read-only combo box keeps from changing its selection.
    BOOL _IsLockedKey(UINT key) const;
    int _StyleType() const { return (int)(GetStyle() & 0xF); }

public:
    CTbImage m_imgIcon;
    CUEdit m_edit;
    CUBarListBox m_listBox;
    COLORREF m_crText;
    COLORREF m_crBk;
    int m_nBkMode;
    BOOL m_bReadOnly;
    BOOL m_bDropListStyle;
    int m_nCurSel;
    int m_nPrevSel;
    int m_nBeforeSel;
    BOOL m_bMouseOver;
    CTbImage m_imgBack;
    CToolTipCtrl m_tooltip;

private:
    int m_nDefaultDepth;  // default processings under way; the selection is caught up when the outermost ends
};

}  // namespace Tembra
