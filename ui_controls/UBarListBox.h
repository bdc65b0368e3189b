// UBarListBox.h - CUBarListBox: the library's list box whose own vertical scroll bar wears the skin of the
// scroll bars (a CUWindowScrollBar painted over the standard one, with its mouse handling). The combo box's
// drop-down list is one.
#pragma once
#include <afxwin.h>

#include "SarnetApi.h"
#include "UListBox.h"
#include "UWindowScrollBar.h"

namespace Tembra {

class SARNET_API CUBarListBox : public CUListBox
{
public:
    CUBarListBox();
    virtual ~CUBarListBox();

protected:
    virtual void PreSubclassWindow();
    // Non-client painting and the mouse on the bar go to the skinned bar.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    BOOL _MayDrawSystemBar(UINT message);

public:
    CUWindowScrollBar m_bar;
};

}  // namespace Tembra
