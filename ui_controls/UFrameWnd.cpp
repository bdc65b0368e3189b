// UFrameWnd.cpp - CUFrameWnd: the frame window's share of the skinned frame: its two built-in skins, a whole
// redraw on activation and enabling, sizing zones whatever its style, and CFrameWnd's own layout first.
#include "UFrameWnd.h"

namespace Tembra {

namespace {

const UINT kRedraw = RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME;

}  // namespace

stuUIWndData CUFrameWnd::sm_DefSkin;
stuUIWndData CUFrameWnd::sm_DefSkinTb;

IMPLEMENT_DYNCREATE(CUFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CUFrameWnd, CUFrameHost<CFrameWnd>)
    ON_WM_NCACTIVATE()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CUFrameWnd::CUFrameWnd() {}

CUFrameWnd::~CUFrameWnd() {}

void CUFrameWnd::SetDefWndSkin(int type, BOOL redraw)
{
    stuUIWndData& record = type == 1 ? sm_DefSkinTb : sm_DefSkin;
    if (record.imgButtons.IsEmpty()) {
        FillBuiltInSkin(record, type == 1 ? 1 : 0);
        ::SetRectEmpty(&record.rcToolbar);
    }
    _UseSkin(record, redraw);
}

// The whole window, children included, shows the new state at once.
BOOL CUFrameWnd::OnNcActivate(BOOL bActive)
{
    m_bActivate = bActive;
    RedrawWindow(nullptr, nullptr, kRedraw | RDW_UPDATENOW);
    return TRUE;
}

void CUFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);  // lays out the pane first
    if (cx != 0 && cy != 0) _SetWindowRegion();
}

void CUFrameWnd::OnEnable(BOOL bEnable)
{
    CFrameWnd::OnEnable(bEnable);
    RedrawWindow(nullptr, nullptr, kRedraw);
}

LRESULT CUFrameWnd::OnNcHitTest(CPoint point)
{
    return _OnNcHitTest(point, TRUE);
}

}  // namespace Tembra
