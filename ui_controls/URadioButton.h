// URadioButton.h - CURadioButton: the library's radio button, an automatic radio image button drawn from
// "radio.png" (18 x 18 cells); a click checks it and unchecks the other radio buttons of its dialog group.
#pragma once
#include "UImgButton.h"

namespace Tembra {

class SARNET_API CURadioButton : public CUImgButton
{
public:
    CURadioButton();
    virtual ~CURadioButton();

    static CTbImage sm_imgUI;  // "radio.png"

protected:
    // The strip and the kind are the radio button's own.
    void SetType(UINT kind, int arrange, BOOL redraw) { CUImgButton::SetType(kind, arrange, redraw); }
    BOOL SetImageList(CTbImage& strip, DWORD cellWidth, DWORD cellHeight, CRgn* shape, BOOL fit)
    {
        return CUImgButton::SetImageList(strip, cellWidth, cellHeight, shape, fit);
    }
    void ReleaseImageList() { CUImgButton::ReleaseImageList(); }
};

}  // namespace Tembra
