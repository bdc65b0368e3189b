// afxext.h - extension-library support and frame windows live in afxwin.h; this header exists so that code
// written as MFC code can include it. Control bars, splitter windows and document/view are not provided.
#pragma once

#include "afxwin.h"
