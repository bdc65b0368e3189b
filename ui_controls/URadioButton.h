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
    using CUImgButton::ReleaseImageList;
    using CUImgButton::SetImageList;
    using CUImgButton::SetType;
};

}  // namespace Tembra
