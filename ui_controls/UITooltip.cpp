// UITooltip.cpp - the controls' shared tooltip handling.
#include "UITooltip.h"

namespace Tembra {

namespace {

// Ready only with a window and a tool, so the activate and fit calls do nothing until
// SetControlTooltip has added one.
bool HasTool(const CToolTipCtrl& tooltip)
{
    return tooltip.GetSafeHwnd() && tooltip.GetToolCount() > 0;
}

}  // namespace

void SetControlTooltip(CToolTipCtrl& tooltip, CWnd& control, const char* text, BOOL activate)
{
    if (!text || !control.GetSafeHwnd()) return;
    if (!tooltip.GetSafeHwnd()) {
        if (!tooltip.Create(&control, TTS_ALWAYSTIP | TTS_NOPREFIX)) return;
        tooltip.Activate(FALSE);
        tooltip.SetMaxTipWidth(400);
    }
    if (HasTool(tooltip)) {
        // Tool 1 is the only tool ever added, so later calls change its text instead of adding
        // another tool.
        tooltip.UpdateTipText(text, &control, 1);
    } else {
        CRect rc;
        control.GetClientRect(&rc);
        tooltip.AddTool(&control, text, &rc, 1);
    }
    tooltip.Activate(activate);
}

void ActivateControlTooltip(CToolTipCtrl& tooltip, BOOL activate)
{
    if (HasTool(tooltip)) tooltip.Activate(activate);
}

void FitControlTooltip(CToolTipCtrl& tooltip, CWnd& control, int cx, int cy)
{
    // A control resized to 100 by 40 gives the tool the rectangle (0, 0, 99, 39).
    if (HasTool(tooltip)) tooltip.SetToolRect(&control, 1, CRect(0, 0, cx - 1, cy - 1));
}

}  // namespace Tembra
