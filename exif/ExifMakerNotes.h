// ExifMakerNotes.h - the maker-note formats the library reads and writes. A format only differs from another
// in its headers, where its IFD starts and what its value offsets count from, so one class reads and writes
// them all from one table (ExifMakerNoteFormats.cpp), a row per maker IFD id.
#pragma once
#include "ExifMakerNote.h"

namespace Tembra {

// A maker note read and written by its maker's row of the format table.
class TAGWELL_API CExifMNFormat : public CExifMN
{
public:
    explicit CExifMNFormat(WORD makerIfd) : CExifMN(makerIfd) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;

    // The maker IFD id of the format that reads a file's note, for the maker id its Make text gives; 0 when
    // the library reads no note of that maker from files.
    static WORD FormatForMake(WORD makerIfd);
    // A file's note whose items the library does not show (its Make has no row that shows them, or that row did
    // not read it), read only for what it reaches outside itself by the row its own header names: of rows that
    // share a header, the one that knows most of what such a note reaches, the maker id and the Make text telling
    // apart rows that know as much. A note with such a header whose directory cannot be read is kept as one that
    // cannot be written (a write of its set fails, leaving it out is for the caller). Null for a note without
    // such a header.
    static CExifMN* ReadForWhatItReaches(const CExifItem* makerNote, WORD makerIfd, const char* make);
};

// The note of one maker, as a type of its own.
template <WORD Maker> class CExifMNOf : public CExifMNFormat
{
public:
    CExifMNOf() : CExifMNFormat(Maker) {}
};

using CExifMNCanon = CExifMNOf<ExifIfdCanon>;        // one IFD at the start, block offsets
using CExifMNNikon = CExifMNOf<ExifIfdNikon>;        // "Nikon" 00 01 00, "Nikon" 00 02 and a TIFF structure, or bare
using CExifMNFujifilm = CExifMNOf<ExifIfdFujifilm>;  // "FUJIFILM" and the IFD's offset; little-endian, own offsets
using CExifMNKodak = CExifMNOf<ExifIfdKodak>;        // as Nikon, offsets of the plain layout from the note's offset
using CExifMNOlympus = CExifMNOf<ExifIfdOlympus>;    // "OLYMP" 00 01 or 00 02, the IFD at 8
using CExifMNSony = CExifMNOf<ExifIfdSony>;          // "SONY CAM " or "SONY DSC " and three zero bytes, IFD at 12
using CExifMNSigma = CExifMNOf<ExifIfdSigma>;        // "SIGMA" or "FOVEON", the IFD at 10
using CExifMNMinolta = CExifMNOf<ExifIfdMinolta>;    // bare; "+M+M+M+M", "MINOL" and "MLY" notes refused

}  // namespace Tembra
