// SavedMetadata.cpp - the blocks that go into a saved file (the XMP packet brought up to date by SavedXmp.cpp)
// and the blocks among the EXIF items of a TIFF.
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

void PutBytes(CExif& exif, WORD tag, WORD type, const BYTE* data, size_t size)
{
    CExifItem item;
    if (size == 0 || (DWORD)size != size) return;  // an item's count holds 32 bits
    if (item.Set(ExifIfd0, tag, 0, type, (DWORD)size, data,
                 exif.GetByteOrder() == ExifOrderMM ? ExifOrderMM : ExifOrderII))
        exif.AddItem(item);
}

}  // namespace

stuTbImageMetadata SavedMetadata(const stuTbImageMetadata* photo, BOOL withExif, const CTbImage& picture,
                                 BOOL reoriented)
{
    stuTbImageMetadata blocks;
    if (!photo) return blocks;
    blocks.icc = photo->icc;
    if (!withExif) return blocks;
    blocks.iptc = photo->iptc;
    blocks.xmp = photo->xmp;
    if (!blocks.xmp.empty() && !DescribeSavedXmp(blocks.xmp, picture, reoriented)) blocks.xmp.clear();
    return blocks;
}

void PlaceMetadataInExif(CExif& exif, const stuTbImageMetadata& blocks, int format)
{
    for (WORD tag : kBlockTags)
        while (exif.DelItem(ExifIfd0, tag)) {
        }
    if (format == TB_FORMAT_TIFF) {
        PutBytes(exif, TiffTag::InterColorProfile, ExifTypeUndefined, blocks.icc.data(), blocks.icc.size());
        PutBytes(exif, TiffTag::IptcNaa, ExifTypeUndefined, blocks.iptc.data(), blocks.iptc.size());
        PutBytes(exif, TiffTag::XmlPacket, ExifTypeByte, (const BYTE*)blocks.xmp.data(), blocks.xmp.size());
    }
    exif.SortExifList();
}
