// ExifMakerNoteFactory.cpp - CExifMN::CreateByMaker: the maker-note class of each maker IFD id, used when a
// CExif is copied: 0xA001 Canon, 0xA002 Nikon, 0xA003 Fujifilm, 0xA004 Kodak, 0xA005 Olympus, 0xA006 Sony,
// 0xA009 Sigma, 0xA00C Minolta.
#include "ExifMakerNote.h"

namespace Tembra {

CExifMN* CExifMN::CreateByMaker(WORD makerIfd)
{
    // No maker format is built into the library yet, so no id has a class and a copy keeps no maker note.
    (void)makerIfd;
    return nullptr;
}

} // namespace Tembra
