// UListBox.h - CUListBox: the library's list box, a standard list box with the flat border that can be made
// read-only (the mouse no longer selects) and that cuts item texts at a separator when they are read back
// (the combo box shows only the part of an item before a tab, for example).
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUListBox : public CUSkinInit<CListBox>
{
public:
    CUListBox();
    virtual ~CUListBox();

    void SetReadOnly(BOOL readOnly);
    BOOL GetReadOnly() const { return m_bReadOnly; }
    void SetTextSplitStr(const char* separator);   // null or empty: texts are read whole
    void GetText(int index, CString& text) const;  // cut at the separator

protected:
    virtual void PreSubclassWindow();
    // LB_GETTEXT answers only the part before the separator.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL _SwallowsMouse(CPoint point) const;

public:
    BOOL m_bReadOnly;
    CString m_strSplit;
};

}  // namespace Tembra
