// SaveOptionAsk.h - asks how a JPEG or TIFF file is to be written (its quality, its compression) before a save,
// with the control library's save-option dialogs. Tests answer through a sink instead.
#pragma once
#include <windows.h>

#include "TbImageFile.h"

// IDOK with the options for SaveImageFile (JPEG quality 1-100, TIFF compression 1 none or 5 LZW); any other
// result when the user cancelled. PNG and BMP ask nothing: IDOK with options 0.
typedef int (*SaveOptionsSink)(ImageFormat format, HWND owner, unsigned* options);

int AskSaveOptions(ImageFormat format, HWND owner, unsigned* options);

// Test seam: returns the sink it replaces; null puts the dialogs back.
SaveOptionsSink SetSaveOptionsSink(SaveOptionsSink sink);
