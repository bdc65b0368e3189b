// UDialog.cpp - CUDialog: the dialog's share of the skinned frame (its three built-in skins, the toolbar band
// repainted on activation, no sizing zones for a modal frame) and the engine font for its controls.
#include "UDialog.h"

#include "UIEngine.h"

namespace Tembra {

stuUIWndData CUDialog::sm_DefSkin;
stuUIWndData CUDialog::sm_DefSkinTb;
stuUIWndData CUDialog::sm_DefSkinTbl;

BEGIN_MESSAGE_MAP(CUDialog, CUFrameHost<CDialog>)
    ON_WM_NCACTIVATE()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CUDialog::CUDialog() {}

CUDialog::CUDialog(const char* templateName, CWnd* parent) : CUFrameHost<CDialog>(templateName, parent) {}

CUDialog::CUDialog(UINT templateId, CWnd* parent) : CUFrameHost<CDialog>(templateId, parent) {}

CUDialog::~CUDialog() {}

void CUDialog::SetDefWndSkin(int type, BOOL redraw)
{
    stuUIWndData& record = type == 1 ? sm_DefSkinTb : type == 2 ? sm_DefSkinTbl : sm_DefSkin;
    if (record.imgButtons.IsEmpty()) FillBuiltInSkin(record, type == 1 || type == 2 ? type : 0);
    _UseSkin(record, redraw);
}

void CUDialog::DoDataExchange(CDataExchange*) {}

BOOL CUDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const WPARAM font = (WPARAM)GetUIEngine()->m_fontNormal12.GetSafeHandle();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessage(child, WM_SETFONT, font, TRUE);
    return TRUE;
}

void CUDialog::_ExcludeAllChildWndRect(CDC* pDC)
{
    if (!pDC) return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        CRect rc;
        ::GetWindowRect(child, &rc);
        ScreenToClient(&rc);
        pDC->ExcludeClipRect(&rc);
    }
}

// The frame and the toolbar band show the new state.
BOOL CUDialog::OnNcActivate(BOOL bActive)
{
    m_bActivate = bActive;
    _DrawWnd();
    _RepaintToolbarBand();
    return TRUE;
}

void CUDialog::OnSize(UINT, int cx, int cy)
{
    Default();
    if (cx != 0 && cy != 0) _SetWindowRegion();
}

void CUDialog::OnEnable(BOOL)
{
    Default();
    _DrawWnd();
    _RepaintToolbarBand();
}

// A modal frame has no sizing zones.
LRESULT CUDialog::OnNcHitTest(CPoint point)
{
    return _OnNcHitTest(point, !(GetStyle() & DS_MODALFRAME));
}

}  // namespace Tembra
