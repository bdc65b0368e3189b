// ExifTiffWrite.cpp - CExifTiff writing, removing and creating. A TIFF keeps its metadata in the IFDs of its
// image, so writing rebuilds the whole file: the file's image structure tags, the given metadata, one block
// laid out by the builder, then the strips copied unchanged. Removing is the same rebuild with the baseline
// tags only.
//
// A rebuild carries IFD0 and its strips, the Exif, GPS and Interoperability IFDs and an IFD1 thumbnail;
// nothing else. A file holding more (further pages, SubIFDs, tiles, IFD0 tags that point into the file,
// entries the reader could not take) is refused with "FileFormatError" and left as it is. IFD0 tags the
// tag database does not know are copied as they are. The thumbnail becomes a complete reduced-resolution
// page (uncompressed RGB), which every TIFF reader opens. The file keeps its own byte order, since its
// strips are copied as raw bytes, unless a maker note kept as read needs another and the strips allow it;
// it is replaced only once the new one is complete.
#include "ExifTiff.h"
#include "ExifIfdEntry.h"
#include "ExifItem.h"
#include "ExifLib.h"
#include "ExifMakerNote.h"
#include "ExifUtil.h"
#include "FileStatus.h"
#include "TbTempFile.h"
#include "TbUtil.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

namespace Tembra {

namespace {

// TIFF 6.0 image structure tags of IFD0, structural whatever the tag database says: the file's values stay.
const WORD kStructureFloor[] = {
    TiffTag::NewSubfileType,
    TiffTag::SubfileType,
    TiffTag::ImageWidth,
    TiffTag::ImageLength,
    TiffTag::BitsPerSample,
    TiffTag::Compression,
    TiffTag::PhotometricInterpretation,
    TiffTag::Thresholding,
    TiffTag::CellWidth,
    TiffTag::CellLength,
    TiffTag::FillOrder,
    TiffTag::StripOffsets,
    TiffTag::SamplesPerPixel,
    TiffTag::RowsPerStrip,
    TiffTag::StripByteCounts,
    TiffTag::MinSampleValue,
    TiffTag::MaxSampleValue,
    TiffTag::PlanarConfiguration,
    TiffTag::GrayResponseUnit,
    TiffTag::GrayResponseCurve,
    TiffTag::T4Options,
    TiffTag::T6Options,
    TiffTag::TransferFunction,
    TiffTag::Predictor,
    TiffTag::ColorMap,
    TiffTag::HalftoneHints,
    TiffTag::InkSet,
    TiffTag::InkNames,
    TiffTag::NumberOfInks,
    TiffTag::DotRange,
    TiffTag::ExtraSamples,
    TiffTag::SampleFormat,
    TiffTag::SMinSampleValue,
    TiffTag::SMaxSampleValue,
    TiffTag::TransferRange,
    TiffTag::YCbCrCoefficients,
    TiffTag::YCbCrSubSampling,
    TiffTag::YCbCrPositioning,
    TiffTag::ReferenceBlackWhite,
};

// IFD0 tags whose values point at other places of the file, which a rebuild does not copy.
const WORD kUncarriedOffsets[] = {
    TiffTag::FreeOffsets,
    TiffTag::FreeByteCounts,
    TiffTag::TileOffsets,
    TiffTag::TileByteCounts,
    TiffTag::SubIFDs,
    TiffTag::GlobalParametersIfd,
    TiffTag::JpegInterchangeFormat,
    TiffTag::JpegInterchangeFormatLength,  // old-style JPEG data
    TiffTag::JpegQTables,
    TiffTag::JpegDCTables,
    TiffTag::JpegACTables,  // JPEG tables given by offset
};

bool IsFloorStructure(WORD tag)
{
    return std::find(std::begin(kStructureFloor), std::end(kStructureFloor), tag) != std::end(kStructureFloor);
}

// The IFD0 tag sections of the database ("0101TTTT") in the order EnumSections gives them.
std::vector<WORD> DatabaseIfd0Tags()
{
    std::vector<WORD> tags;
    CExifLib* lib = ExifGetApp();
    if (!lib) return tags;
    std::vector<std::string> sections;
    lib->EnumSections(sections);
    for (const std::string& section : sections) {
        if (section.size() != 8 || StrToULong(section.substr(0, 4).c_str(), 16) != ExifIfd0) continue;
        tags.push_back((WORD)StrToULong(section.substr(4).c_str(), 16));
    }
    return tags;
}

bool RecordedMandatory(WORD tag)
{
    for (int part = 0; part < 3; ++part)
        if (CExifUtil::GetTagInfo(ExifIfd0, tag, "Recorded", part, "") == "M") return true;
    return false;
}

bool KeepsFileValue(WORD ifd, WORD tag)
{
    return ifd == ExifIfd0 && (IsFloorStructure(tag) || CExifUtil::GetTagInfo(ifd, tag, "Modify", 0, "") == "S");
}

void AddId(std::vector<DWORD>& ids, DWORD id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

// Deletes, from the last item to the first, every item `keep` refuses.
template <class Keep> void DeleteItems(std::vector<CExifItem*>& items, Keep keep)
{
    for (size_t i = items.size(); i-- > 0;) {
        if (keep(items[i])) continue;
        delete items[i];
        items.erase(items.begin() + (std::ptrdiff_t)i);
    }
}

// True when the strips hold no number of more than one byte (every BitsPerSample at most 8), so that the file
// can be written in either byte order around them.
bool StripsReadInAnyOrder(CExif& file)
{
    CExifItem* bits = file.GetItem(ExifIfd0, TiffTag::BitsPerSample, 0);
    for (DWORD i = 0; bits && i < bits->GetCount(); ++i)
        if (bits->GetNumValue((int)i) > 8) return false;
    return true;
}

// IFD1 tags that describe a thumbnail laid out otherwise than as the uncompressed RGB page written here.
const WORD kOtherThumbnailLayouts[] = {
    TiffTag::JpegInterchangeFormat,
    TiffTag::JpegInterchangeFormatLength,
    TiffTag::JpegTables,
    TiffTag::JpegQTables,
    TiffTag::JpegDCTables,
    TiffTag::JpegACTables,
    TiffTag::YCbCrCoefficients,
    TiffTag::YCbCrSubSampling,
    TiffTag::YCbCrPositioning,
    TiffTag::ReferenceBlackWhite,
    TiffTag::Predictor,
    TiffTag::ExtraSamples,
    TiffTag::SampleFormat,
    TiffTag::ColorMap,
    TiffTag::TileWidth,
    TiffTag::TileLength,
    TiffTag::TileOffsets,
    TiffTag::TileByteCounts,
    TiffTag::FreeOffsets,
    TiffTag::FreeByteCounts,
    TiffTag::SubIFDs,
};

// In a TIFF file IFD1 is a page that every TIFF reader opens, so the thumbnail goes there as a complete
// reduced-resolution image: uncompressed RGB in one strip, with its size, samples and subfile type (the
// builder adds compression, photometric, size and strip tags from the record). A thumbnail kept only as
// bytes the library could not decode cannot be such a page and is left out, and so is an IFD1 without a
// thumbnail. False when memory runs out.
bool MakeThumbnailPage(std::vector<CExifItem*>& items, tagExifByteOrder order)
{
    CExifItem* record = CExif::EIList_Get(items, ExifIfdThumbnail, ExifTagThumbnail, 0, order, ExifDataRgb);
    const BYTE* header = record && record->GetSize() >= 16 ? record->GetValue() : nullptr;
    const DWORD format = header ? CExifUtil::GetLong(header, ExifOrderII) : 0;
    const DWORD width = header ? CExifUtil::GetLong(header + 8, ExifOrderII) : 0;
    const DWORD height = header ? CExifUtil::GetLong(header + 12, ExifOrderII) : 0;
    const unsigned long long pixels = 3ull * width * height;
    if ((format != 1 && format != 3) || width == 0 || height == 0 || 16 + pixels > record->GetSize()) {
        CExif::EIList_Delete(items, ExifIfdThumbnail);
        CExif::EIList_Delete(items, ExifIfd1);
        return true;
    }
    // The pixels alone, as an uncompressed record (a JPEG stream kept behind them is not needed here).
    std::vector<BYTE> page(header, header + 16 + pixels);
    CExifUtil::SetLong(page.data(), ExifOrderII, 1);
    CExifUtil::SetShort(page.data() + 4, ExifOrderII, 1);
    CExifUtil::SetShort(page.data() + 6, ExifOrderII, 2);
    if (!record->Set(ExifIfdThumbnail, ExifTagThumbnail, 0, ExifTypeUndefined, (DWORD)page.size(), page.data(), order))
        return false;
    for (WORD tag : kOtherThumbnailLayouts)
        while (CExif::EIList_Delete(items, ExifIfd1, tag)) {
        }
    return SetNumbers(items, ExifIfd1, TiffTag::NewSubfileType, ExifTypeLong, {1}, order) &&
           SetNumbers(items, ExifIfd1, TiffTag::BitsPerSample, ExifTypeShort, {8, 8, 8}, order) &&
           SetNumbers(items, ExifIfd1, TiffTag::SamplesPerPixel, ExifTypeShort, {3}, order) &&
           SetNumbers(items, ExifIfd1, TiffTag::PlanarConfiguration, ExifTypeShort, {1}, order);
}

}  // namespace

int CExifTiff::_GetSystemItem(std::vector<DWORD>& ids)
{
    ids.clear();
    for (WORD tag : DatabaseIfd0Tags())
        if (CExifUtil::GetTagInfo(ExifIfd0, tag, "Modify", 0, "") == "S" || RecordedMandatory(tag))
            AddId(ids, ((DWORD)ExifIfd0 << 16) | tag);
    return (int)ids.size();
}

int CExifTiff::_FindInVector(const std::vector<DWORD>& ids, DWORD id)
{
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : (int)(it - ids.begin());
}

long CExifTiff::_ReadImageData(const char* name, CExifItem* stripOffsets, CExifItem* stripByteCounts, DWORD start,
                               BYTE** out)
{
    if (!out) return -1;
    *out = nullptr;
    if (!name || !stripOffsets || !stripByteCounts || stripOffsets->GetCount() != stripByteCounts->GetCount())
        return -1;
    const DWORD strips = stripOffsets->GetCount();
    std::vector<DWORD> offsets(strips), counts(strips);
    unsigned long long total = 0;
    for (DWORD i = 0; i < strips; ++i) {
        if (!ShortOrLong(stripOffsets, i, offsets[i]) || !ShortOrLong(stripByteCounts, i, counts[i])) return -1;
        total += counts[i];
    }
    CTbFileStatus status;
    long long size = status.Get(name) ? status.GetSize() : -1;
    if (size < 0 || total > (unsigned long long)size || total > 0x7FFFFFFF) return -1;
    // The new places must fit the StripOffsets type.
    unsigned long long last = start + total - (strips ? counts[strips - 1] : 0);
    if ((stripOffsets->GetType() == ExifTypeShort && last > 0xFFFF) || last > 0xFFFFFFFF) return -1;

    std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[total ? (size_t)total : 1]);
    if (!data) return -1;
    std::ifstream in(name, std::ios_base::in | std::ios_base::binary);
    if (!in.is_open()) return -1;
    unsigned long long filled = 0;
    for (DWORD i = 0; i < strips; ++i) {
        if ((unsigned long long)offsets[i] + counts[i] > (unsigned long long)size) return -1;
        in.seekg(offsets[i]);
        in.read((char*)data.get() + filled, counts[i]);
        if ((DWORD)in.gcount() != counts[i]) return -1;
        filled += counts[i];
    }
    in.close();

    BYTE* value = stripOffsets->GetData();
    tagExifByteOrder order = stripOffsets->GetByteOrder();
    DWORD position = start;
    for (DWORD i = 0; i < strips; ++i) {
        if (stripOffsets->GetType() == ExifTypeShort) CExifUtil::SetShort(value + 2 * i, order, (WORD)position);
        else CExifUtil::SetLong(value + 4 * i, order, position);
        position += counts[i];
    }
    *out = data.release();
    return (long)total;
}

int CExifTiff::WriteToFile(const char* name, CExif& exif, tagExifByteOrder order)
{
    (void)order;  // the order is the file's, or the one a maker note kept as read needs (below)
    if (!name) {
        m_strErr = _Message("FilenameIsNull");
        return 0;
    }
    CExifTiff reader;
    CExif file;
    if (reader.ReadFromFile(name, file) < -1) {
        m_strErr = _Message("ReadFileFail");
        return 0;
    }
    std::vector<CExifItem*>& merged = *file.GetItemList();
    const tagExifByteOrder fileOrder = file.GetByteOrder();

    // What the rebuild would lose: then the file is left as it is.
    bool carriable = reader.m_walk.lostIfd0Entries == 0 && !reader.m_walk.morePages &&
                     (CExif::EIList_Count(merged, ExifIfd1) == 0 || reader.m_walk.ifd1Thumbnail);
    for (WORD tag : kUncarriedOffsets)
        if (file.GetItem(ExifIfd0, tag, 0)) carriable = false;
    if (!carriable) {
        m_strErr = _Message("FileFormatError");
        return 0;
    }

    // The file's image structure, and the IFD0 tags the database does not know, which are copied as they are.
    std::vector<DWORD> structure;
    _GetSystemItem(structure);
    DeleteItems(merged, [&](const CExifItem* item) {
        if (item->GetIFD() != ExifIfd0) return false;
        return _FindInVector(structure, item->GetID()) >= 0 || IsFloorStructure(item->GetTag()) ||
               CExifUtil::GetTagName(ExifIfd0, item->GetTag()).empty();
    });

    // The given metadata over it; structure tags marked to keep the file's value keep it.
    for (const CExifItem* given : *exif.GetItemList()) {
        if (given->IsEmpty()) continue;
        CExifItem* own = CExif::EIList_Get(merged, given->GetIFD(), given->GetTag(), 0, fileOrder, ExifDataRgb);
        if (own) {
            if (KeepsFileValue(own->GetIFD(), own->GetTag())) continue;
            if (!own->CloneFrom(*given)) {
                m_strErr = _Message("CreateExifDataFail");
                return 0;
            }
        } else {
            CExifItem* copy = new (std::nothrow) CExifItem(*given);
            if (!copy || copy->IsEmpty()) {
                delete copy;
                m_strErr = _Message("CreateExifDataFail");
                return 0;
            }
            merged.push_back(copy);
        }
    }

    // The file keeps its byte order, unless a maker note that goes out as the bytes it was read from needs
    // the order of the block it came from and the strips read the same in either order. Else a parsed note
    // is rebuilt in the file's order (the builder refuses when that would lose data); a note no maker class
    // reads cannot be, and the file is left as it is.
    tagExifByteOrder writeOrder = _WriteOrder(exif, fileOrder);
    if (writeOrder != fileOrder && !StripsReadInAnyOrder(file)) {
        CExifMN* makerNote = exif.GetMakerNote();
        if (!makerNote || makerNote->IsEmpty()) {
            m_strErr = _Message("CreateExifDataFail");
            return 0;
        }
        writeOrder = fileOrder;
    }
    for (CExifItem* item : merged) item->ChangeByteOrder(writeOrder);
    if (!MakeThumbnailPage(merged, writeOrder)) {
        m_strErr = _Message("MemoryAllocFail");
        return 0;
    }

    CExifItem* stripOffsets = file.GetItem(ExifIfd0, TiffTag::StripOffsets, 0);
    CExifItem* stripByteCounts = file.GetItem(ExifIfd0, TiffTag::StripByteCounts, 0);
    if (!stripOffsets || !stripByteCounts) {
        m_strErr = _Message("FileFormatError");
        return 0;
    }
    auto measure = [&]() {
        return _CreateExifStruct(nullptr, 0, merged, exif.GetMakerNote(), writeOrder, file.GetImgDataFormat());
    };
    long length = measure();
    if (length < 0) {
        m_strErr = _Message("CreateExifDataFail");
        return 0;
    }
    // SHORT strip offsets that the new places outgrow become LONG (the block then grows, the offsets only more).
    if (stripOffsets->GetType() == ExifTypeShort) {
        unsigned long long last = (unsigned long long)length;
        for (DWORD i = 0; i + 1 < stripByteCounts->GetCount(); ++i) {
            DWORD count = 0;
            ShortOrLong(stripByteCounts, i, count);
            last += count;
        }
        if (last > 0xFFFF) {
            std::vector<BYTE> values(4 * (size_t)stripOffsets->GetCount());
            for (DWORD i = 0; i < stripOffsets->GetCount(); ++i)
                CExifUtil::SetLong(values.data() + 4 * i, writeOrder,
                                   CExifUtil::GetShort(stripOffsets->GetValue() + 2 * i, stripOffsets->GetByteOrder()));
            if (!stripOffsets->Set(ExifIfd0, TiffTag::StripOffsets, stripOffsets->GetOffset32(), ExifTypeLong,
                                   stripOffsets->GetCount(), values.data(), writeOrder) ||
                (length = measure()) < 0) {
                m_strErr = _Message("CreateExifDataFail");
                return 0;
            }
        }
    }

    BYTE* stripData = nullptr;
    long stripBytes = _ReadImageData(name, stripOffsets, stripByteCounts, (DWORD)length, &stripData);
    std::unique_ptr<BYTE[]> strips(stripData);
    if (stripBytes < 0) {
        m_strErr = _Message("ReadFileFail");
        return 0;
    }
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[(size_t)length]);
    if (!block) {
        m_strErr = _Message("MemoryAllocFail");
        return 0;
    }
    if (_CreateExifStruct(block.get(), length, merged, exif.GetMakerNote(), writeOrder, file.GetImgDataFormat()) !=
        length) {
        m_strErr = _Message("CreateExifDataFail");
        return 0;
    }

    CTbTempFile temp(name);
    FILE* out = temp.Open();
    if (!out || fwrite(block.get(), 1, (size_t)length, out) != (size_t)length ||
        fwrite(strips.get(), 1, (size_t)stripBytes, out) != (size_t)stripBytes || !temp.Commit()) {
        m_strErr = _Message("WriteFileFail");
        return 0;
    }
    return 1;
}

int CExifTiff::RemoveFromFile(const char* name)
{
    if (!name) {
        m_strErr = _Message("FilenameIsNull");
        return 0;
    }
    CExifTiff reader;
    if (reader.ReadFromFile(name) < -1) {
        m_strErr = reader.GetErrMsg();
        return 0;
    }
    std::vector<DWORD> baseline;
    for (WORD tag : DatabaseIfd0Tags())
        if (RecordedMandatory(tag) ||
            CompareText(CExifUtil::GetTagInfo(ExifIfd0, tag, "Extend", -1, "").c_str(), "Tiff6", 1) == 0)
            AddId(baseline, ((DWORD)ExifIfd0 << 16) | tag);
    CExif* exif = reader.GetExif();
    DeleteItems(*exif->GetItemList(), [&](const CExifItem* item) {
        return item->GetIFD() == ExifIfd0 &&
               (_FindInVector(baseline, item->GetID()) >= 0 || IsFloorStructure(item->GetTag()));
    });
    return reader.WriteToFile(name, *exif, exif->GetByteOrder());
}

}  // namespace Tembra
