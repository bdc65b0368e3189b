// UDialog.h - CUDialog: the dialog of every top-level window of the system. It paints its whole frame from a
// skin (caption with icon, title and close, maximise and minimise buttons; one-pixel borders; a region with
// rounded top corners), fills its client area from the skin and answers its controls' background requests
// with the same fill, so that skinned controls look transparent on it. Derived dialogs chain their message
// maps to CUDialog's and call its OnInitDialog, OnSize, OnEraseBkgnd and DefWindowProc.
#pragma once
#include <afxwin.h>

#include "UFrameHost.h"

namespace Tembra {

class SARNET_API CUDialog : public CUFrameHost<CDialog>
{
public:
    CUDialog();
    CUDialog(const char* templateName, CWnd* parent);
    CUDialog(UINT templateId, CWnd* parent);
    virtual ~CUDialog();

    // 1 "Aqua Wide", 2 "Aqua Wide Large", any other type "Aqua". The records are shared by all dialogs.
    void SetDefWndSkin(int type, BOOL redraw) override;

    static stuUIWndData sm_DefSkin;
    static stuUIWndData sm_DefSkinTb;
    static stuUIWndData sm_DefSkinTbl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // CDialog's, then the engine's normal font for every child.
    BOOL OnInitDialog() override;
    // Clips every visible child out of the device context (before a dialog paints a background of its own).
    void _ExcludeAllChildWndRect(CDC* pDC);

    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};

}  // namespace Tembra
