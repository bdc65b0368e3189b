// USaveOptionControls.h - what the JPEG and TIFF save-option dialogs set up alike: the caption, the group
// box, the "save EXIF" check box and the OK and Cancel buttons, with their texts from the engine's language
// file. Internal to the library.
#pragma once
#include <afxwin.h>

#include "UButton.h"
#include "UCheckBox.h"
#include "UStatic.h"

namespace Tembra {

struct stuSaveOptionControls
{
    CUStatic& group;
    CUCheckBox& saveExif;
    CUButton& ok;
    CUButton& cancel;
};

// `section` is the dialog's section of the language file, `groupKey` the key of the group box's text. A text
// missing from the file leaves its control empty.
void InitSaveOptionControls(CDialog& dialog, const char* section, const char* groupKey,
                            const stuSaveOptionControls& controls, BOOL saveExif);

}  // namespace Tembra
