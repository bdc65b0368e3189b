// ExifMakerNoteFactory.cpp - CExifMN::CreateByMaker: the maker-note class of each maker IFD id, used when a
// CExif is copied.
#include "ExifMakerNotes.h"
#include <new>

namespace Tembra {

CExifMN* CExifMN::CreateByMaker(WORD makerIfd)
{
    switch (makerIfd) {
    case ExifIfdCanon: return new (std::nothrow) CExifMNCanon;
    case ExifIfdNikon: return new (std::nothrow) CExifMNNikon;
    case ExifIfdFujifilm: return new (std::nothrow) CExifMNFujifilm;
    case ExifIfdKodak: return new (std::nothrow) CExifMNKodak;
    case ExifIfdOlympus: return new (std::nothrow) CExifMNOlympus;
    case ExifIfdSony: return new (std::nothrow) CExifMNSony;
    case ExifIfdSigma: return new (std::nothrow) CExifMNSigma;
    case ExifIfdMinolta: return new (std::nothrow) CExifMNMinolta;
    default: return nullptr;
    }
}

}  // namespace Tembra
