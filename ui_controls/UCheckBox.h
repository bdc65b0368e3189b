// UCheckBox.h - CUCheckBox: the library's check box, an image button (automatic two-state by default) drawn
// from "checkbox.png" (18 x 18 cells) or "checkbox_small.png" (15 x 15), the box left or right of the text.
#pragma once
#include "UImgButton.h"

namespace Tembra {

class SARNET_API CUCheckBox : public CUImgButton
{
public:
    CUCheckBox();
    virtual ~CUCheckBox();

    // The small or the normal box, the text left of the box (textLeft) or right of it; with fit and a window
    // the control fits its content.
    void SetCheckBoxStyle(BOOL smallBox, BOOL textLeft, BOOL fit);

    static CTbImage sm_imgBox;   // "checkbox.png"
    static CTbImage sm_imgBoxS;  // "checkbox_small.png"

protected:
    // The strip and the kind are the check box's own.
    using CUImgButton::ReleaseImageList;
    using CUImgButton::SetImageList;
    using CUImgButton::SetType;
};

}  // namespace Tembra
