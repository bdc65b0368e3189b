// USlider.h - CUSlider: the library's trackbar. The native control keeps its range, position, keys, mouse
// and ticks; its whole look is replaced by custom drawing from "silder.png" (thumb cells 13 x 14 by
// orientation and tick side, a 12 x 5 channel piece) over the parent's background, faded when disabled,
// with grey tick marks and an optional tooltip.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "SarnetApi.h"
#include "TbImage.h"
#include "USkinInit.h"

namespace Tembra {

class SARNET_API CUSlider : public CUSkinInit<CSliderCtrl>
{
public:
    CUSlider();
    virtual ~CUSlider();

    // The first call makes the tooltip; null text does nothing.
    void SetTooltipText(const char* text, BOOL activate);
    void ActivateTooltip(BOOL activate);
    // Kept for the callers that load a mask picture; the slider has none.
    void _LoadMaskBitmap(CTbImage& image, const char* fileName, int width, int height);

    // Where the tick marks lie along the bar, in client coordinates (x across a horizontal bar, y down a
    // vertical one), for the channel `along0`..`along1` and the native thumb's length along the bar.
    std::vector<int> _TickPositions(int along0, int along1, int thumbLength) const;

    static CTbImage sm_sfArrow;     // "silder.png"
    static CTbImage sm_sfChannelH;  // 12 x 5, from (0, 84) of the skin
    static CTbImage sm_sfChannelV;  // the same turned a quarter counter-clockwise, 5 x 12

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnDestroy();
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Composes the whole bar into m_imgBack and copies it onto `dc`.
    void _Draw(HDC dc, BOOL pressed);

public:
    CTbImage m_imgBack;
    CToolTipCtrl m_tooltip;
    BOOL m_bThumbHeld;  // the left button went down on the thumb and the bar still has the mouse
};

}  // namespace Tembra
