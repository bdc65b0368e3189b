// OptionPage.cpp - the option pages' shared background: band, line and page colour, label colours, the
// answer to background requests, and switching a page's controls on and off with its use check box.
#include "OptionPage.h"

#include "PellucineApp.h"
#include "TbImage.h"

namespace {

DWORD OpaqueArgb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace

void ExcludeVisibleChildren(CWnd& parent, CDC& dc, std::initializer_list<UINT> paintedOver)
{
    for (HWND child = ::GetWindow(parent.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        const UINT id = (UINT)::GetDlgCtrlID(child);
        bool skip = false;
        for (UINT over : paintedOver) skip = skip || id == over;
        if (skip) continue;
        CRect rc;
        ::GetWindowRect(child, &rc);
        parent.ScreenToClient(&rc);
        dc.ExcludeClipRect(&rc);
    }
}

LRESULT AnswerBkgndRequest(const RECT* rect, const Tembra::stuUIBkgndRequest* request, COLORREF colour)
{
    if (!rect || !request) return 0;
    const CRect target(request->x, request->y, request->x + (rect->right - rect->left),
                       request->y + (rect->bottom - rect->top));
    if (request->kind == 0 && request->pDC) {
        request->pDC->FillSolidRect(&target, colour);
        return 1;
    }
    if (request->kind == 1 && request->pImage && !request->pImage->IsEmpty()) {
        request->pImage->FillRect(target, OpaqueArgb(colour));
        return 1;
    }
    return 0;
}

BEGIN_MESSAGE_MAP(COptionPage, CDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COptionPage::COptionPage(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_pszSection(""), m_clrBkgnd(kPageColour)
{
    m_brBkgnd.CreateSolidBrush(kPageColour);
}

COptionPage::~COptionPage() {}

CString COptionPage::_Text(const char* key, int part) const
{
    return GetPellucineApp()->m_ini.GetString(m_pszSection, key, "", part).c_str();
}

void COptionPage::_EnableAllBut(UINT keepId, BOOL enable)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if ((UINT)::GetDlgCtrlID(child) != keepId) ::EnableWindow(child, enable);
}

void COptionPage::OnPaint()
{
    CPaintDC dc(this);
    ExcludeVisibleChildren(*this, dc, _PaintedOverChildren());
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(0, 0, rc.Width(), kBandHeight, kBandColour);
    dc.FillSolidRect(0, kBandHeight, rc.Width(), 1, kLineColour);
    dc.FillSolidRect(0, kBandHeight + 1, rc.Width(), rc.Height() - kBandHeight - 1, m_clrBkgnd);
}

HBRUSH COptionPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor != CTLCOLOR_STATIC) return brush;
    pDC->SetBkColor(m_clrBkgnd);
    return (HBRUSH)m_brBkgnd.GetSafeHandle();
}

BOOL COptionPage::OnEraseBkgnd(CDC*)
{
    return TRUE;  // WM_PAINT paints the whole background
}

LRESULT COptionPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_UI_DRAWPARENTBKGND)
        return _OnDrawParentBkgnd((const RECT*)wParam, (const Tembra::stuUIBkgndRequest*)lParam);
    return CDialog::DefWindowProc(message, wParam, lParam);
}

LRESULT COptionPage::_OnDrawParentBkgnd(const RECT* rect, const Tembra::stuUIBkgndRequest* request)
{
    if (!rect || !request) return 0;
    COLORREF colour = m_clrBkgnd;
    if (request->kind == 1) {
        // A control below the band gets the page colour; one that reaches into it, the band's.
        CRect control(0, 0, 0, 0);
        if (request->hWndFrom) {
            ::GetClientRect(request->hWndFrom, &control);
            ::MapWindowPoints(request->hWndFrom, m_hWnd, (POINT*)&control, 2);
        }
        if (control.top < kBandHeight) colour = kBandColour;
    }
    return AnswerBkgndRequest(rect, request, colour);
}
