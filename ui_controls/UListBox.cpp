// UListBox.cpp - CUListBox: set-up with the flat border, the read-only mouse, and texts cut at a separator.
#include "UListBox.h"

#include "UStatic.h"

#include <cstring>

namespace Tembra {

BEGIN_MESSAGE_MAP(CUListBox, CUSkinInit<CListBox>)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CUListBox::CUListBox() : m_bReadOnly(FALSE) {}

CUListBox::~CUListBox() {}

void CUListBox::SetReadOnly(BOOL readOnly)
{
    m_bReadOnly = readOnly;
    if (GetSafeHwnd()) Invalidate();
}

void CUListBox::SetTextSplitStr(const char* separator)
{
    m_strSplit = separator ? separator : "";
}

void CUListBox::GetText(int index, CString& text) const
{
    CListBox::GetText(index, text);
}

void CUListBox::PreSubclassWindow()
{
    if (m_bInitSkin) CUStatic::_ModifyWndBorder(*this);
    CListBox::PreSubclassWindow();
}

LRESULT CUListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CListBox::DefWindowProc(message, wParam, lParam);
    if (message != LB_GETTEXT || result == LB_ERR || !lParam || m_strSplit.IsEmpty()) return result;
    // Only lists that keep their strings hand back text here (owner-drawn ones hand back item data).
    if ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(GetStyle() & LBS_HASSTRINGS)) return result;
    char* text = (char*)lParam;
    const char* cut = strstr(text, m_strSplit);
    if (!cut) return result;
    text[cut - text] = '\0';
    return cut - text;
}

BOOL CUListBox::_SwallowsMouse(CPoint point) const
{
    if (!m_bReadOnly) return FALSE;
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point);
}

void CUListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!_SwallowsMouse(point)) CListBox::OnMouseMove(nFlags, point);
}

void CUListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!_SwallowsMouse(point)) CListBox::OnLButtonDown(nFlags, point);
}

}  // namespace Tembra
