// USaveOptionControls.cpp - the shared set-up of the save-option dialogs: texts, the group line and the
// Aqua buttons.
#include "USaveOptionControls.h"

#include "UIEngine.h"

namespace Tembra {

namespace {

const COLORREF kGroupDark = 0x7F7F7F;
const COLORREF kGroupLight = 0xFFFFFF;
const int kGroupBox = 2;    // CUStatic::SetGroupLine style
const int kAquaButton = 4;  // CUButton::SetType

}  // namespace

void InitSaveOptionControls(CDialog& dialog, const char* section, const char* groupKey,
                            const stuSaveOptionControls& controls, BOOL saveExif)
{
    const CUIEngine* engine = GetUIEngine();
    dialog.SetWindowText(engine->GetLangText(section, "DlgTitle"));

    controls.group.SetText(engine->GetLangText(section, groupKey));
    controls.group.SetGroupLine(kGroupBox, kGroupDark, kGroupLight);

    controls.saveExif.SetCheck(saveExif ? 1 : 0);
    controls.saveExif.SetText(engine->GetLangText(section, "SaveExif"), "", TRUE);

    controls.ok.SetType(kAquaButton, 0, FALSE);
    controls.ok.SetText(engine->GetLangText("Button", "Ok"), "", TRUE);
    controls.cancel.SetType(kAquaButton, 0, FALSE);
    controls.cancel.SetText(engine->GetLangText("Button", "Cancel"), "", TRUE);
}

}  // namespace Tembra
