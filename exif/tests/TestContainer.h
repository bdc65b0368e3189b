// TestContainer.h - a container that opens the protected parsers of CExifFileBase to the tests.
#pragma once
#include "ExifItemList.h"
#include "ExifJpeg.h"
#include "ExifMakerNote.h"
#include "TbTestFiles.h"
#include <string>

class CTestContainer : public Tembra::CExifJpeg
{
public:
    using Tembra::CExifFileBase::_ParseExif;
    using Tembra::CExifFileBase::_ParseIPTC;
    using Tembra::CExifFileBase::_ParseMakerNote;
    using Tembra::CExifFileBase::_ParseThumb;
    const std::string& Error() const { return m_strErr; }
};

// An EXIF block read with the block parser: the result, its byte order and its items.
struct CParsedBlock
{
    int result = 0;
    Tembra::tagExifByteOrder order = (Tembra::tagExifByteOrder)0;
    Tembra::CExifItemList items;
    explicit CParsedBlock(const Bytes& block)
    {
        CTestContainer container;
        result = container._ParseExif(items, order, block.data(), (int)block.size());
    }
    Tembra::CExifItem* Get(WORD ifd, WORD tag)
    {
        return Tembra::CExif::EIList_Get(items, ifd, tag, 0, Tembra::ExifOrderII, Tembra::ExifDataJpeg);
    }
};

// A maker note whose shared IFD readers and writers the tests call directly.
class CTestNoteIfd : public Tembra::CExifMN
{
public:
    CTestNoteIfd() : CExifMN(0xA00E) {}
    int Write(Tembra::CExifItem*, Tembra::tagExifByteOrder, DWORD) override { return 0; }
    int Read(const Tembra::CExifItem*) override { return 0; }
    using Tembra::CExifMN::_CreateIFD;
    using Tembra::CExifMN::_CreateTiffIFD;
    using Tembra::CExifMN::_ParseIFD;
    using Tembra::CExifMN::_ParseTiffIFD;
};
