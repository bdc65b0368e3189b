// Tagwell.cpp - the library's free functions.
#include "Tagwell.h"
#include "TbLayout.h"

namespace Tembra {

DWORD TagwellCoreLayout()
{
    return TbCoreLayout();
}

}  // namespace Tembra
