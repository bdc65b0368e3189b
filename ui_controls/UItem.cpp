// UItem.cpp - CUItem: the item record of the switch box and the tab sheet.
#include "UItem.h"

namespace Tembra {

CUItem::CUItem()
{
    Reset();
}

CUItem::CUItem(const CUItem& other)
{
    // Reset gives every field a defined value before the assignment runs, and operator= then sets
    // each field itself without reading anything of this object first.
    Reset();
    *this = other;
}

CUItem& CUItem::operator=(const CUItem& other)
{
    // Assigning an item to itself returns at once and leaves it as it is.
    if (this == &other) return *this;
    m_nID = other.m_nID;
    m_strCaption = other.m_strCaption;
    m_strTooltip = other.m_strTooltip;
    m_imgIcon = other.m_imgIcon;
    m_rcItem = other.m_rcItem;
    m_nState = other.m_nState;
    m_bEnabled = other.m_bEnabled;
    m_wParam = other.m_wParam;
    m_lParam = other.m_lParam;
    return *this;
}

CUItem::~CUItem() {}

void CUItem::Reset()
{
    m_nID = 0;
    m_strCaption.Empty();
    m_strTooltip.Empty();
    // The icon is freed before SetDIB(TRUE), so a reset item starts with no picture and with that
    // setting.
    m_imgIcon.Free();
    m_imgIcon.SetDIB(TRUE);
    ::SetRectEmpty(&m_rcItem);
    m_nState = 0;
    m_bEnabled = TRUE;
    m_wParam = 0;
    m_lParam = 0;
}

void CUItem::Set(int id, const char* caption, const char* tooltip, const CTbImage* icon, int state, BOOL enabled)
{
    m_nID = id;
    m_strCaption = caption ? caption : "";
    m_strTooltip = tooltip ? tooltip : "";
    if (icon) m_imgIcon = *icon;
    else m_imgIcon.Free();
    m_nState = state;
    m_bEnabled = enabled;
}

void CUItem::SetRect(const RECT* rect)
{
    if (rect) m_rcItem = *rect;
    else ::SetRectEmpty(&m_rcItem);
}

void CUItem::GetRect(RECT* rect) const
{
    // A null pointer is ignored and nothing is written.
    if (rect) *rect = m_rcItem;
}

}  // namespace Tembra
