// SkinHeaderCtrl.h - CSkinHeaderCtrl: a list view's header control painted from "headctrl.png" of the UI
// engine's skin folder (x 0 item body, x 17 separator, x 18 first item's body, (0, 17) the bottom line).
#pragma once
#include <afxcmn.h>

#include "TbImage.h"

class CSkinHeaderCtrl : public CHeaderCtrl
{
public:
    CSkinHeaderCtrl();
    virtual ~CSkinHeaderCtrl();

    void DrawHeader(CDC* dc);

    static CTbImage sm_imgSkin;  // read when the first header is attached

protected:
    virtual void PreSubclassWindow();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
