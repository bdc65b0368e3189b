// FitDialogToDpi.h - FitDialogToDpi: keeps a dialog at its 96-dpi pixel layout (and a 9-point Arial) on
// screens of another logical resolution. Call it right after the base class's OnInitDialog.
#pragma once
#include <afxwin.h>

void FitDialogToDpi(CWnd* dialog);
// The same for a given screen resolution (dots per inch); FitDialogToDpi passes the screen's.
void FitDialogToDpiAt(CWnd* dialog, int dpi);
