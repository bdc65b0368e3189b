// TbLayout.h - the layout signature of the image core's shared types. Each of the three modules links its
// own copy of the core and images cross between them by pointer, so the program checks at start that every
// module sees the same CTbImage.
#pragma once
#include "TbPlatform.h"

// A number made of the sizes and alignments of the types that cross module boundaries.
DWORD TbCoreLayout();

// TRUE when a module's signature equals this module's own.
BOOL TbCheckLayout(DWORD otherLayout);
