// ExifTemplet.cpp - CExifTemplet: reading, writing and emptying templet files. Writing and emptying go
// through a temporary file that replaces the templet only when complete.
#include "ExifTemplet.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include "TbTempFile.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace Tembra {

namespace {

// Written by WriteToFile and RemoveFromFile and compared whole on every read, so both sides must
// keep these exact 10 bytes.
const BYTE kHeader[10] = {'E', 'x', 'i', 'f', '0', '2', '2', '1', 0, 0};

}  // namespace

int CExifTemplet::_ReadExifData(std::vector<BYTE>& data, std::istream& in)
{
    data.clear();
    // Error flags are cleared before seeking so that a stream left at end of file can still be
    // measured; end bounds every section length below.
    in.clear();
    in.seekg(0, std::ios_base::end);
    std::streamoff end = in.tellg();
    in.seekg(0);
    BYTE header[10];
    in.read((char*)header, 10);
    // A short or mismatched header gives -2, which _Read returns without touching the EXIF set.
    if (in.gcount() != 10 || std::memcmp(header, kHeader, 10) != 0) {
        m_strErr = "No Exif Templet File";
        return -2;
    }
    for (;;) {
        BYTE code[2], length[4];
        in.read((char*)code, 2);
        // Running out of sections lands here, so a templet with no usable code-1 section reports
        // -1.
        if (in.gcount() != 2) {
            m_strErr = "Read Section Code Error";
            return -1;
        }
        in.read((char*)length, 4);
        if (in.gcount() != 4) {
            m_strErr = "Read Section Data Length Error";
            return -1;
        }
        // Section lengths are always little-endian, whatever byte order the EXIF block inside
        // uses.
        DWORD size = CExifUtil::GetLong(length, ExifOrderII);
        // Empty sections are skipped, code 1 included, so only a code-1 section with data is
        // taken.
        if (size == 0) continue;
        std::streamoff here = in.tellg();
        // The length is checked against what the file holds before anything is allocated.
        if (here < 0 || (unsigned long long)size > (unsigned long long)(end - here)) {
            m_strErr = "Read Exif Data Fail";
            return -1;
        }
        if (CExifUtil::GetShort(code, ExifOrderII) != 1) {  // another kind of section: stepped over
            in.seekg(size, std::ios_base::cur);
            continue;
        }
        try {
            data.resize(size);
        } catch (const std::bad_alloc&) {
            m_strErr = "Memory Alloc Error";
            return -1;
        }
        in.read((char*)data.data(), size);
        if ((DWORD)in.gcount() != size) {
            data.clear();
            m_strErr = "Read Exif Data Fail";
            return -1;
        }
        // Reading stops at the first code-1 section; any later sections are never read.
        return 0;
    }
}

int CExifTemplet::ReadFromFile(const char* name, CExif& exif)
{
    return _ReadFile(name, exif, [&](std::istream& in, const char*) { return _Read(in, exif); });
}

int CExifTemplet::ReadFromMem(const BYTE* data, DWORD size, CExif& exif)
{
    return _ReadMem(data, size, exif, [&](std::istream& in, const char*) { return _Read(in, exif); });
}

int CExifTemplet::_Read(std::istream& in, CExif& exif)
{
    std::vector<BYTE> data;
    int result = _ReadExifData(data, in);
    // -2 leaves exif as it was; a damaged templet (-1) still resets the data format to JPEG.
    if (result == -2) return -2;
    if (result == -1) {
        exif.SetImgDataFormat(ExifDataJpeg);
        return -1;
    }
    tagExifByteOrder order;
    // _ParseExif takes an int length, so the size is capped at 0x7FFFFFFF.
    if (!_ParseExif(*exif.GetItemList(), order, data.data(), (int)std::min<size_t>(data.size(), 0x7FFFFFFF),
                    &_Unread(exif))) {
        // After a failed parse the items are cleared, so no half-parsed set remains.
        CExif::EIList_Clear(*exif.GetItemList());
        exif.SetImgDataFormat(ExifDataJpeg);
        return -1;
    }
    exif.SetByteOrder(order);

    tagExifImgDataFormat format = ExifDataJpeg;
    CExifItem* compression = exif.GetItem(ExifIfd0, TiffTag::Compression, 0);
    CExifItem* photometric = exif.GetItem(ExifIfd0, TiffTag::PhotometricInterpretation, 0);
    // The format follows IFD0: Compression 1 with PhotometricInterpretation 2 gives RGB, with 6
    // YCbCr; anything else, or a missing item, leaves JPEG.
    if (compression && photometric && compression->GetNumValue(0) == 1) {
        if (photometric->GetNumValue(0) == 2) format = ExifDataRgb;
        else if (photometric->GetNumValue(0) == 6) format = ExifDataYCbCr;
    }
    exif.SetImgDataFormat(format);

    // The maker note is read from the same block, and the list is sorted only after all items are
    // in.
    _ReadMakerNote(exif, _BlockInMemory(data.data(), data.size()));
    exif.SortExifList();
    return 0;
}

int CExifTemplet::WriteToFile(const char* name, CExif& exif, tagExifByteOrder order)
{
    // The byte order is resolved before anything else, even when the name is null.
    order = _WriteOrder(exif, order);
    if (!name) {
        m_strErr = _Message("FilenameIsNull");
        return 0;
    }
    // A first pass with no buffer only measures; the second must fill exactly that many bytes or
    // the write fails.
    long length =
        _CreateExifStruct(nullptr, 0, *exif.GetItemList(), exif.GetMakerNote(), order, exif.GetImgDataFormat());
    if (length < 0) {
        m_strErr = _Message("CreateExifDataFail");
        return 0;
    }
    std::vector<BYTE> section;
    try {
        // Six more bytes for the section code and length written in front of the block.
        section.resize((size_t)length + 6);
    } catch (const std::bad_alloc&) {
        m_strErr = _Message("MemoryAllocFail");
        return 0;
    }
    CExifUtil::SetShort(section.data(), ExifOrderII, 1);
    CExifUtil::SetLong(section.data() + 2, ExifOrderII, (DWORD)length);
    if (_CreateExifStruct(section.data() + 6, length, *exif.GetItemList(), exif.GetMakerNote(), order,
                          exif.GetImgDataFormat()) != length) {
        m_strErr = _Message("CreateExifDataFail");
        return 0;
    }
    // Nothing reaches the templet until Commit succeeds; any failed write leaves the existing file
    // as it was.
    CTbTempFile temp(name);
    FILE* out = temp.Open();
    if (!out || fwrite(kHeader, 1, sizeof(kHeader), out) != sizeof(kHeader) ||
        fwrite(section.data(), 1, section.size(), out) != section.size() || !temp.Commit()) {
        m_strErr = _Message("WriteFileFail");
        return 0;
    }
    return 1;
}

int CExifTemplet::RemoveFromFile(const char* name)
{
    {
        // This scope closes the read stream before the temporary file replaces the templet.
        std::ifstream in;
        if (!_OpenFile(name, in)) return 0;
        BYTE header[10];
        in.read((char*)header, 10);
        if (in.gcount() != 10) {
            m_strErr = _Message("ReadFileFail");
            return 0;
        }
        if (std::memcmp(header, kHeader, 10) != 0) {
            m_strErr = _Message("FileFormatError");
            return 0;
        }
    }
    CTbTempFile temp(name);
    FILE* out = temp.Open();
    // Writing the header alone empties the templet; every section is dropped.
    if (!out || fwrite(kHeader, 1, sizeof(kHeader), out) != sizeof(kHeader) || !temp.Commit()) {
        m_strErr = _Message("WriteFileFail");
        return 0;
    }
    return 1;
}

int CExifTemplet::Create(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
                         tagExifImgDataFormat format)
{
    // Any other format is refused with 0 and no error message set.
    if (format != ExifDataRgb && format != ExifDataYCbCr && format != ExifDataJpeg) return 0;
    if (m_exif.CreateNormal(width, height, xres, yres, unit, order, format)) return 1;
    m_strErr = m_exif.GetErrMsg();
    // A failed CreateNormal leaves no half-built set behind.
    m_exif.Release();
    return 0;
}

}  // namespace Tembra
