// USkinInit.h - CUSkinInit: the init-flag protocol of the skinned controls, written once. A control puts its
// skin set-up in PreSubclassWindow and runs it only while m_bInitSkin is set; the protocol makes that happen
// exactly once however the control gets its window:
// - subclassed from a dialog item (DDX_Control, SubclassDlgItem): the flag is set from construction and the
//   layer calls PreSubclassWindow before it takes over the window;
// - made with Create: PreCreateWindow clears the flag, so the call of the creation hook (before WM_NCCREATE,
//   when the window is not ready for a set-up) does nothing; WM_CREATE then lets the default creation run,
//   sets the flag, calls PreSubclassWindow and clears the flag again.
#pragma once
#include <afxwin.h>

namespace Tembra {

template <class TBase> class CUSkinInit : public TBase
{
public:
    BOOL m_bInitSkin = TRUE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        m_bInitSkin = FALSE;
        return TBase::PreCreateWindow(cs);
    }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (TBase::OnCreate(lpCreateStruct) == -1) return -1;
        m_bInitSkin = TRUE;
        this->PreSubclassWindow();
        m_bInitSkin = FALSE;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_TEMPLATE_MESSAGE_MAP(CUSkinInit, TBase, TBase)
ON_WM_CREATE()
END_MESSAGE_MAP
()

}  // namespace Tembra
