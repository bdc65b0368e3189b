// UDateTime.h - CUDateTime: the library's date-time picker. It keeps all behaviour of the common controls'
// picker and only gives it the engine's font and the library's border: the flat one, or the edit box's
// 3-pixel sunken frame when it has both the client and the static edge.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "SarnetApi.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUDateTime : public CUSkinInit<CDateTimeCtrl>
{
public:
    CUDateTime();
    virtual ~CUDateTime();

protected:
    virtual void PreSubclassWindow();

    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};

}  // namespace Tembra
