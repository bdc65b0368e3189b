// OptionPage.cpp - the option pages' shared background: band, line and page colour, label colours, the
// answer to background requests, and switching a page's controls on and off with its use check box.
#include "OptionPage.h"

#include "PellucineApp.h"
#include "TbImage.h"
#include "TbPngFile.h"
#include "TbUnits.h"
#include "UButton.h"
#include "UComboBox.h"
#include "UEdit.h"
#include "UImgButton.h"

#include <algorithm>
#include <climits>

namespace {

// Paints the option pages' shared background and lets controls match it. OnPaint fills a band, a
// one-pixel line and the page colour, with visible child controls clipped out. _OnDrawParentBkgnd
// answers a control's background request with the same three stripes, so a control that draws its
// own background matches the page behind it. OnCtlColor gives static controls the page colour and
// brush. The other helpers fill and read unit lists, convert edit values when the unit changes,
// bound opacity values and enable or disable every control but one.
DWORD OpaqueArgb(COLORREF c)
{
    // COLORREF keeps red in its low byte, so the bytes are reordered into ARGB with full alpha:
    // RGB(0x10,0x20,0x30) becomes 0xFF102030.
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace

void ExcludeVisibleChildren(CWnd& parent, CDC& dc, std::initializer_list<UINT> paintedOver)
{
    // Only direct children are visited; a control listed in paintedOver stays inside the clip, so
    // the page's fill is painted under it.
    for (HWND child = ::GetWindow(parent.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        const UINT id = (UINT)::GetDlgCtrlID(child);
        bool skip = false;
        for (UINT over : paintedOver) skip = skip || id == over;
        if (skip) continue;
        CRect rc;
        ::GetWindowRect(child, &rc);
        // The clip rectangle is in client coordinates, so the child's screen rectangle is
        // converted first.
        parent.ScreenToClient(&rc);
        dc.ExcludeClipRect(&rc);
    }
}

LRESULT AnswerBkgndRequest(const RECT* rect, const Tembra::stuUIBkgndRequest* request, COLORREF colour)
{
    if (!rect || !request) return 0;
    // The requester's size is placed at its own x and y. Kind 0 fills a DC and kind 1 an image;
    // any other kind, a missing DC or an empty image returns 0, leaving the request unanswered.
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

void COptionPage::_SetupCheck(Tembra::CUImgButton& check, const CString& text, const CString& tooltip, int align)
{
    check.SetText(text, tooltip, FALSE);
    check.CalcFixSize(align, TRUE);
}

void COptionPage::_SetupIconButton(Tembra::CUButton& button, const char* file, const CString& tooltip)
{
    CTbImage icon;
    CTbPngFile png;
    if (png._LoadFile(GetPellucineApp()->m_strModuleFolder + file, &icon, 0)) button.SetIcon(&icon, FALSE);
    button.SetType(6, 0, TRUE);  // flat
    button.SetText("", tooltip, FALSE);
    button.CalcFixSize(0, TRUE);
}

void COptionPage::_FillUnitList(Tembra::CUComboBox& list)
{
    const CTbIniFile& ini = GetPellucineApp()->m_ini;
    struct Unit
    {
        const char* key;
        int unit;
    };
    // Each item's data holds its unit code, so the lookups below depend on the data and not on the
    // position.
    for (const Unit& u :
         {Unit{"Pixel", TB_UNIT_PIXEL}, Unit{"Inch", TB_UNIT_INCH}, Unit{"CM", TB_UNIT_CM}, Unit{"MM", TB_UNIT_MM}})
        list.SetItemData(list.AddString(ini.GetString("String", u.key, "").c_str()), (DWORD_PTR)u.unit);
    list.SetCurSel(0);
}

int COptionPage::_SelectedUnit(const Tembra::CUComboBox& list)
{
    const int sel = list.GetCurSel();
    // With no selection the value counts as pixels.
    return sel == CB_ERR ? TB_UNIT_PIXEL : (int)list.GetItemData(sel);
}

void COptionPage::_SelectUnit(Tembra::CUComboBox& list, int unit)
{
    for (int i = 0; i < list.GetCount(); i++)
        if ((int)list.GetItemData(i) == unit) {
            list.SetCurSel(i);
            return;
        }
    // A unit that is not in the list selects the first item.
    list.SetCurSel(0);
}

void COptionPage::_ConvertUnits(const Tembra::CUComboBox& list, std::initializer_list<Tembra::CUEdit*> edits,
                                const CTbImage* image)
{
    const int prev = list.GetPrevSel(), sel = list.GetCurSel();
    // The previous selection is the unit the values are in now; without it nothing is converted.
    if (prev < 0 || sel < 0) return;
    const int from = (int)list.GetItemData(prev), to = (int)list.GetItemData(sel);
    // Without a picture 72 dpi is used; either resolution is narrowed to float.
    const double dpi = (float)(image ? image->GetResolution() : 72.0);
    const int decimals = to == TB_UNIT_PIXEL ? 0 : 3;
    for (Tembra::CUEdit* edit : edits) edit->SetDouble(ConvertUnit(to, from, edit->GetDouble(), decimals, dpi), 3);
}

void COptionPage::_LimitOpacity(Tembra::CUEdit& edit)
{
    // Only the upper bound is corrected here; _OpacityOf clamps to 0..100 and truncates, so 37.9
    // gives 37.
    if (edit.GetDouble() > 100) edit.SetULong(100);
}

int COptionPage::_OpacityOf(const Tembra::CUEdit& edit)
{
    return (int)std::clamp(edit.GetDouble(), 0.0, 100.0);
}

void COptionPage::_EnableAllBut(UINT keepId, BOOL enable)
{
    // Hidden controls are switched as well.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if ((UINT)::GetDlgCtrlID(child) != keepId) ::EnableWindow(child, enable);
}

void COptionPage::OnPaint()
{
    CPaintDC dc(this);
    // Visible controls are left out of the fills so they are not painted over.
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
    // wParam carries the rectangle and lParam the request.
    if (message == WM_UI_DRAWPARENTBKGND)
        return _OnDrawParentBkgnd((const RECT*)wParam, (const Tembra::stuUIBkgndRequest*)lParam);
    return CDialog::DefWindowProc(message, wParam, lParam);
}

LRESULT COptionPage::_OnDrawParentBkgnd(const RECT* rect, const Tembra::stuUIBkgndRequest* request)
{
    if (!rect || !request) return 0;
    // What OnPaint paints under the rectangle (page coordinates), row by row: the band, its line and the page
    // colour, so that a control that reaches across the line shows the line through it.
    struct Stripe
    {
        int top, bottom;
        COLORREF colour;
    };
    // INT_MIN and INT_MAX leave the outer stripes open, so rows above or below the page still get
    // a colour.
    const Stripe stripes[] = {{INT_MIN, kBandHeight, kBandColour},
                              {kBandHeight, kBandHeight + 1, kLineColour},
                              {kBandHeight + 1, INT_MAX, m_clrBkgnd}};
    // An empty or inverted rectangle is answered whole with the page colour.
    if (rect->top >= rect->bottom) return AnswerBkgndRequest(rect, request, m_clrBkgnd);
    for (const Stripe& stripe : stripes) {
        const int top = std::max<int>(rect->top, stripe.top), bottom = std::min<int>(rect->bottom, stripe.bottom);
        if (top >= bottom) continue;
        const RECT part = {rect->left, top, rect->right, bottom};
        Tembra::stuUIBkgndRequest shifted = *request;
        shifted.y += top - rect->top;
        // One stripe that fails makes the whole request fail, though earlier stripes may already
        // be drawn.
        if (!AnswerBkgndRequest(&part, &shifted, stripe.colour)) return 0;
    }
    return 1;
}
