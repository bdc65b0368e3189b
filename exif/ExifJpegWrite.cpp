// ExifJpegWrite.cpp - CExifJpeg writing and removing EXIF: the APP1 "Exif" segment is exchanged, inserted or
// taken out while every other byte of the file is copied as it is. The new file is written beside the old
// one and moved over it only when complete, so a failure at any point leaves the photograph as it was.
#include "ExifJpeg.h"
#include "ExifFormat.h"
#include "ExifItem.h"
#include "FileStatus.h"
#include "TbTempFile.h"
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace Tembra {

namespace {

enum CopyResult { CopyDone, CopyReadFailed, CopyWriteFailed };

// Copies `count` bytes of the input from `from` to the output.
CopyResult CopyRange(std::istream& in, FILE* out, unsigned long long from, unsigned long long count)
{
    in.clear();
    in.seekg((std::streamoff)from);
    std::vector<char> chunk((size_t)std::min<unsigned long long>(count, 1u << 20));
    while (count > 0) {
        size_t part = (size_t)std::min<unsigned long long>(count, chunk.size());
        in.read(chunk.data(), (std::streamsize)part);
        if ((size_t)in.gcount() != part) return CopyReadFailed;
        if (fwrite(chunk.data(), 1, part, out) != part) return CopyWriteFailed;
        count -= part;
    }
    return CopyDone;
}

struct stuSpan
{
    DWORD offset;
    DWORD length;
};

}  // namespace

int CExifJpeg::WriteToFile(const char* name, CExif& exif, tagExifByteOrder order)
{
    order = _WriteOrder(exif, order);
    std::ifstream in;
    if (!_OpenFile(name, in)) return 0;

    // Where the segment goes: in place of the first APP1 "Exif", after the first APP0 "JFIF", or after SOI.
    unsigned long long start = 2, dropped = 0;
    {
        std::vector<tagJpegSection*> sections;
        int kept = _ReadJMS(sections, in);
        if (kept < 1) {
            _ReleaseJMS(sections);
            m_strErr = _Message("ReadJMSFail");
            return 0;
        }
        if (tagJpegSection* app1 = _GetJpegSection(sections, 0xE1, "Exif")) {
            start = app1->offset;
            dropped = app1->length;
        } else if (tagJpegSection* app0 = _GetJpegSection(sections, 0xE0, "JFIF")) {
            start = (unsigned long long)app0->offset + app0->length;
        }
        _ReleaseJMS(sections);
    }

    long length =
        _CreateExifStruct(nullptr, 0, *exif.GetItemList(), exif.GetMakerNote(), order, exif.GetImgDataFormat());
    if (length < 0) {
        m_strErr = _Message("CreateExifDataFail");
        return 0;
    }
    if (length > kJpegMaxExifBlock) {
        // The text comes from the editable language file: it is filled by a checked formatter.
        FormatTagText(m_strErr, _Message("JPEGExifGreaterThan65535"), {(DWORD)(length + 10)});
        return 0;
    }
    std::vector<BYTE> segment((size_t)length + 10);
    segment[0] = 0xFF;
    segment[1] = 0xE1;
    segment[2] = (BYTE)((length + 8) >> 8);
    segment[3] = (BYTE)(length + 8);
    std::copy_n("Exif\0\0", 6, segment.begin() + 4);
    if (_CreateExifStruct(segment.data() + 10, length, *exif.GetItemList(), exif.GetMakerNote(), order,
                          exif.GetImgDataFormat()) != length) {
        m_strErr = _Message("CreateExifDataFail");
        return 0;
    }

    CTbFileStatus status;
    long long size = status.Get(name) ? status.GetSize() : -1;
    if (size < 0 || (unsigned long long)size < start + dropped) {
        m_strErr = _Message("ReadFileFail");
        return 0;
    }
    CTbTempFile temp(name);
    FILE* out = temp.Open();
    if (!out) {
        m_strErr = _Message("WriteFileFail");
        return 0;
    }
    CopyResult copied = CopyRange(in, out, 0, start);
    if (copied == CopyDone && fwrite(segment.data(), 1, segment.size(), out) != segment.size())
        copied = CopyWriteFailed;
    if (copied == CopyDone) copied = CopyRange(in, out, start + dropped, (unsigned long long)size - start - dropped);
    in.close();  // the file is about to be replaced
    if (copied != CopyDone) {
        m_strErr = _Message(copied == CopyReadFailed ? "ReadFileFail" : "WriteFileFail");
        return 0;
    }
    if (!temp.Commit()) {
        m_strErr = _Message("WriteFileFail");
        return 0;
    }
    return 1;
}

// Every APP1 "Exif" segment is taken out. A file without APP0 "JFIF" gets one in the place of the first, with
// the resolution of the EXIF data, so that the picture keeps its density.
int CExifJpeg::RemoveFromFile(const char* name)
{
    if (!name) return 0;
    std::ifstream in(name, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open()) return 0;

    std::vector<stuSpan> removed;
    bool hasJfif = false;
    {
        std::vector<tagJpegSection*> sections;
        int kept = _ReadJMS(sections, in);
        for (tagJpegSection* section : sections) {
            if (section->marker == 0xE1 && section->identifier == "Exif")
                removed.push_back({section->offset, section->length});
            if (section->marker == 0xE0 && section->identifier == "JFIF") hasJfif = true;
        }
        _ReleaseJMS(sections);
        if (kept < 1) return 0;
    }
    if (removed.empty()) return 1;

    BYTE app0[18] = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2, 1, 0, 72, 0, 72, 0, 0};
    if (!hasJfif) {
        CExifJpeg reader;
        if (reader.ReadFromFile(name) == 0) {
            CExif* read = reader.GetExif();
            double x = read->GetItemNumValue(ExifIfd0, TiffTag::XResolution, 0);
            double y = read->GetItemNumValue(ExifIfd0, TiffTag::YResolution, 0);
            double unit = read->GetItemNumValue(ExifIfd0, TiffTag::ResolutionUnit, 0);
            // A density must be a whole number from 1 to 65535; a missing or smaller one stays 72.
            auto density = [](double value) -> DWORD {
                if (!(value >= 1.0)) return 72;
                return value >= 65535.0 ? 65535 : (DWORD)value;
            };
            DWORD xd = density(x), yd = density(y);
            app0[11] = unit == 3.0 ? 2 : 1;
            app0[12] = (BYTE)(xd >> 8);
            app0[13] = (BYTE)xd;
            app0[14] = (BYTE)(yd >> 8);
            app0[15] = (BYTE)yd;
        }
    }

    CTbFileStatus status;
    long long size = status.Get(name) ? status.GetSize() : -1;
    if (size < 0 || (unsigned long long)removed.back().offset + removed.back().length > (unsigned long long)size)
        return 0;
    CTbTempFile temp(name);
    FILE* out = temp.Open();
    if (!out) return 0;
    unsigned long long position = 0;
    bool ok = true;
    for (size_t i = 0; ok && i < removed.size(); ++i) {
        ok = CopyRange(in, out, position, removed[i].offset - position) == CopyDone;
        if (ok && i == 0 && !hasJfif) ok = fwrite(app0, 1, sizeof(app0), out) == sizeof(app0);
        position = (unsigned long long)removed[i].offset + removed[i].length;
    }
    ok = ok && CopyRange(in, out, position, (unsigned long long)size - position) == CopyDone;
    in.close();  // the file is about to be replaced
    return ok && temp.Commit() ? 1 : 0;
}

}  // namespace Tembra
