// UFrameWnd.h - CUFrameWnd: a frame window with the skinned frame of CUDialog: the same skins, caption,
// buttons, region, client fill and background answer. It offers "Aqua" and "Aqua Wide", redraws itself
// whole when its activation changes and can always be sized from its edges. Made with CreateObject (its
// runtime class); like every frame window it lives on the heap and deletes itself when its window goes.
#pragma once
#include <afxwin.h>

#include "UFrameHost.h"

namespace Tembra {

class SARNET_API CUFrameWnd : public CUFrameHost<CFrameWnd>
{
    DECLARE_DYNCREATE(CUFrameWnd)

protected:
    CUFrameWnd();

public:
    virtual ~CUFrameWnd();

    // 1 "Aqua Wide", any other type "Aqua". The records are shared by all frame windows; they have no
    // toolbar band of their own.
    void SetDefWndSkin(int type, BOOL redraw) override;

    static stuUIWndData sm_DefSkin;
    static stuUIWndData sm_DefSkinTb;

protected:
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};

}  // namespace Tembra
