// UISkin.cpp - LoadSkinImage: the controls' skin pictures from the engine's skin folder.
#include "UISkin.h"

#include "TbPngFile.h"
#include "UIEngine.h"

namespace Tembra {

BOOL LoadSkinImage(CTbImage& image, const char* fileName)
{
    image.Free();
    image.SetDIB(TRUE);
    CUIEngine* engine = GetUIEngine();
    if (!engine || !fileName) return FALSE;
    const CString path = engine->m_strResFolder + fileName;
    CTbPngFile png;
    return png._LoadFile(path, &image, 0);
}

}  // namespace Tembra
