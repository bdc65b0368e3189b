// ExifMakerNotes.h - the maker-note formats the library reads and writes, one class per format (one source
// file each, ExifMN<Maker>.cpp). Each only knows its header and where its IFD and value offsets start.
#pragma once
#include "ExifMakerNote.h"

namespace Tembra {

// One IFD at the start of the note; value offsets are EXIF-block positions.
class TAGWELL_API CExifMNCanon : public CExifMN
{
public:
    CExifMNCanon() : CExifMN(ExifIfdCanon) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

// "Nikon" 00 01 00 with block offsets, "Nikon" 00 02 with a TIFF structure of its own, or a bare IFD.
class TAGWELL_API CExifMNNikon : public CExifMN
{
public:
    CExifMNNikon() : CExifMN(ExifIfdNikon) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

// "FUJIFILM" and the IFD's offset; always little-endian, offsets counted from the note's start.
class TAGWELL_API CExifMNFujifilm : public CExifMN
{
public:
    CExifMNFujifilm() : CExifMN(ExifIfdFujifilm) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

// As Nikon, but offsets of the plain layout count from the note's own offset; written as Canon.
class TAGWELL_API CExifMNKodak : public CExifMN
{
public:
    CExifMNKodak() : CExifMN(ExifIfdKodak) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

// "OLYMP" 00 01 or 00 02, the IFD at 8, block offsets.
class TAGWELL_API CExifMNOlympus : public CExifMN
{
public:
    CExifMNOlympus() : CExifMN(ExifIfdOlympus) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

// "SONY CAM " or "SONY DSC " and three zero bytes, the IFD at 12, block offsets.
class TAGWELL_API CExifMNSony : public CExifMN
{
public:
    CExifMNSony() : CExifMN(ExifIfdSony) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

// "SIGMA" or "FOVEON", the IFD at 10, block offsets.
class TAGWELL_API CExifMNSigma : public CExifMN
{
public:
    CExifMNSigma() : CExifMN(ExifIfdSigma) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

// A bare IFD as Canon; the notes that start "+M+M+M+M", "MINOL" or "MLY" are other formats and refused.
class TAGWELL_API CExifMNMinolta : public CExifMN
{
public:
    CExifMNMinolta() : CExifMN(ExifIfdMinolta) {}
    int Write(CExifItem* makerNote, tagExifByteOrder order, DWORD offset) override;
    int Read(const CExifItem* makerNote) override;
};

}  // namespace Tembra
