// UItem.h - CUItem: one entry of a segmented control or a tab row (id, caption, tooltip, icon, rectangle,
// enabled flag and two caller values).
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "TbImage.h"

namespace Tembra {

class SARNET_API CUItem
{
public:
    CUItem();
    CUItem(const CUItem& other);
    CUItem& operator=(const CUItem& other);
    virtual ~CUItem();

    void Reset();
    // Null texts become ""; a null icon frees the icon. Rectangle and caller values stay.
    void Set(int id, const char* caption, const char* tooltip, const CTbImage* icon, int state, BOOL enabled);
    void SetRect(const RECT* rect);  // null empties it
    void GetRect(RECT* rect) const;
    // Pointer-sized, so that a caller may keep a pointer here (the tab sheet keeps a page window).
    void SetWParam(WPARAM value) { m_wParam = value; }
    WPARAM GetWParam() const { return m_wParam; }
    void SetLParam(LPARAM value) { m_lParam = value; }
    LPARAM GetLParam() const { return m_lParam; }

    int m_nID;
    CString m_strCaption;
    CString m_strTooltip;
    CTbImage m_imgIcon;
    RECT m_rcItem;
    int m_nState;  // kept for the owner, not interpreted
    BOOL m_bEnabled;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

}  // namespace Tembra
