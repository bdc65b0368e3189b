// ExifMakerNoteFactory.cpp - CExifMN::CreateByMaker: the maker-note class of each maker IFD id, used when a
// CExif is copied: 0xA001 Canon, 0xA002 Nikon, 0xA003 Fujifilm, 0xA004 Kodak, 0xA005 Olympus, 0xA006 Sony,
// 0xA009 Sigma, 0xA00C Minolta.
#include "ExifMakerNotes.h"
#include <new>

namespace Tembra {

CExifMN* CExifMN::CreateByMaker(WORD makerIfd)
{
    switch (makerIfd) {
    case 0xA001: return new (std::nothrow) CExifMNCanon;
    case 0xA002: return new (std::nothrow) CExifMNNikon;
    case 0xA003: return new (std::nothrow) CExifMNFujifilm;
    case 0xA004: return new (std::nothrow) CExifMNKodak;
    case 0xA005: return new (std::nothrow) CExifMNOlympus;
    case 0xA006: return new (std::nothrow) CExifMNSony;
    case 0xA009: return new (std::nothrow) CExifMNSigma;
    case 0xA00C: return new (std::nothrow) CExifMNMinolta;
    default: return nullptr;
    }
}

}  // namespace Tembra
