// UITooltip.h - the tooltip of a control, shared by the controls that have one: one tool (id 1) covering the
// control's client area, made on first use (internal to the library).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

namespace Tembra {

// Null text, or a control without a window, does nothing. The first call makes the tooltip (always shown, no
// prefix processing, at most 400 pixels wide, inactive); then the tool's text is set or the tool added, and
// the tooltip is activated or deactivated.
void SetControlTooltip(CToolTipCtrl& tooltip, CWnd& control, const char* text, BOOL activate);
// Only once the tooltip has its tool.
void ActivateControlTooltip(CToolTipCtrl& tooltip, BOOL activate);
// The tool follows the control's new client size.
void FitControlTooltip(CToolTipCtrl& tooltip, CWnd& control, int cx, int cy);

}  // namespace Tembra
