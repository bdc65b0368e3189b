// SavedMetadata.cpp - the blocks that go into a saved file (the XMP packet brought up to date by SavedXmp.cpp,
// and made to fit a JPEG's segment) and the blocks among the EXIF items of a TIFF.
#include "SavedMetadata.h"
#include "Exif.h"
#include "ExifItem.h"
#include "TbImage.h"
#include "TbImageFile.h"
#include "SavedXmp.h"

using namespace Tembra;

namespace {

// IFD0 tags of the blocks in a TIFF.
const WORD kBlockTags[] = {TiffTag::InterColorProfile, TiffTag::IptcNaa, TiffTag::Photoshop, TiffTag::XmlPacket};

// The name a packet left out of a file is told by: the standard's own, in every language.
const char kXmpTitle[] = "XMP";

tagExifByteOrder OrderOf(const CExif& exif)
{
    return exif.GetByteOrder() == ExifOrderMM ? ExifOrderMM : ExifOrderII;
}

void PutBytes(CExif& exif, WORD tag, WORD type, const BYTE* data, size_t size)
{
    CExifItem item;
    if (size == 0 || (DWORD)size != size) return;  // an item's count holds 32 bits
    if (item.Set(ExifIfd0, tag, 0, type, (DWORD)size, data, OrderOf(exif))) exif.AddItem(item);
}

// The IPTC datasets as a TIFF's writers store them: LONGs, the bytes padded with zeros to a multiple of 4 (the
// EXIF library never turns this tag's bytes round, whatever the byte order).
void PutIptc(CExif& exif, const BYTE* data, size_t size)
{
    if (size == 0 || size > 0xFFFFFFFC) return;
    std::vector<BYTE> padded(data, data + size);
    padded.resize((size + 3) & ~(size_t)3, 0);
    CExifItem item;
    if (item.Set(ExifIfd0, TiffTag::IptcNaa, 0, ExifTypeLong, (DWORD)(padded.size() / 4), padded.data(), OrderOf(exif)))
        exif.AddItem(item);
}

}  // namespace

stuTbImageMetadata SavedMetadata(const stuTbImageMetadata* photo, BOOL withExif, const CTbImage& picture,
                                 BOOL reoriented, std::vector<std::string>* leftOut)
{
    stuTbImageMetadata blocks;
    if (!photo) return blocks;
    blocks.icc = photo->icc;
    if (!withExif) return blocks;
    blocks.iptc = photo->iptc;
    blocks.xmp = photo->xmp;
    if (blocks.xmp.empty() || DescribeSavedXmp(blocks.xmp, picture, reoriented)) return blocks;
    // A packet the rewrite cannot read goes as stored, as other metadata tools carry such packets; but not one
    // that may state an orientation the turned pixels no longer have: readers would turn the picture again.
    blocks.xmp = photo->xmp;
    if (reoriented && TbXmpText(blocks.xmp).find("Orientation") != std::string::npos) {
        blocks.xmp.clear();
        if (leftOut) leftOut->push_back(kXmpTitle);
    }
    return blocks;
}

BOOL FitXmpIntoJpeg(stuTbImageMetadata& blocks, std::vector<std::string>* leftOut)
{
    if (blocks.xmp.empty() || TbFitXmpIntoJpeg(blocks.xmp)) return TRUE;
    blocks.xmp.clear();
    if (leftOut) leftOut->push_back(kXmpTitle);
    return FALSE;
}

void PlaceMetadataInExif(CExif& exif, const stuTbImageMetadata& blocks, int format)
{
    for (WORD tag : kBlockTags)
        while (exif.DelItem(ExifIfd0, tag)) {
        }
    if (format == TB_FORMAT_TIFF) {
        PutBytes(exif, TiffTag::InterColorProfile, ExifTypeUndefined, blocks.icc.data(), blocks.icc.size());
        PutIptc(exif, blocks.iptc.data(), blocks.iptc.size());
        PutBytes(exif, TiffTag::XmlPacket, ExifTypeByte, (const BYTE*)blocks.xmp.data(), blocks.xmp.size());
    }
    exif.SortExifList();
}
