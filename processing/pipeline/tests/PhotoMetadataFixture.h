// PhotoMetadataFixture.h - what the save and batch tests share about a photograph's colour profile, IPTC and XMP:
// a JPEG and a TIFF photograph carrying them with a camera's EXIF, each file laid out here byte by byte (not by
// the program's writers), and a saved file's blocks read back through libjpeg's marker list and libtiff.
#pragma once
#include "ExifFixtures.h"
#include "ExifUtil.h"
#include "JpegPieces.h"
#include "TbImageMetadata.h"
#include "TbTestFiles.h"
#include <algorithm>
#include <string>
#include <tiffio.h>
#include <vector>

inline Bytes FixtureChars(const char* text, size_t length)
{
    return Bytes((const uint8_t*)text, (const uint8_t*)text + length);
}

// An XMP packet that states an orientation and a pixel size (tiff: as attributes, exif: as elements) and a
// caption, which must come through untouched.
inline std::string FixtureXmp(int orientation, int width, int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"\n"
           "    xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
           "    tiff:Orientation=\"" +
           std::to_string(orientation) + "\" tiff:ImageWidth=\"" + w + "\" tiff:ImageLength=\"" + h +
           "\">\n"
           "   <exif:PixelXDimension>" +
           w + "</exif:PixelXDimension>\n   <exif:PixelYDimension>" + h +
           "</exif:PixelYDimension>\n"
           "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">A caption</rdf:li></rdf:Alt></dc:description>\n"
           "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

// The blocks of the fixture photographs: a profile of two JPEG chunks, IPTC with a caption and a keyword, and the
// packet of a width x height picture with Orientation 6.
inline stuTbImageMetadata FixtureBlocks(int width, int height)
{
    stuTbImageMetadata blocks;
    blocks.icc = MakeIccProfile(70000);
    blocks.iptc = FxIptc({{2, 0, std::string("\x00\x04", 2)}, {2, 120, "A caption"}, {2, 25, "keyword"}});
    blocks.xmp = FixtureXmp(6, width, height);
    return blocks;
}

// A camera's JPEG of width x height with the blocks in their segments, laid out by hand.
inline Bytes FixtureJpegWithBlocks(int width, int height, const stuTbImageMetadata& blocks)
{
    FxCamera camera;
    Bytes segments = FxExifSegment(FxCameraBlock(Tembra::ExifOrderMM, camera));
    const std::string xmp = std::string("http://ns.adobe.com/xap/1.0/", 29) + blocks.xmp;
    Bytes more = FxSegment(0xE1, Bytes(xmp.begin(), xmp.end()));
    const size_t chunk = 65519, count = (blocks.icc.size() + chunk - 1) / chunk;
    for (size_t i = 0; i < count; i++) {
        Bytes payload = FixtureChars("ICC_PROFILE", 12);
        payload.push_back((BYTE)(i + 1));
        payload.push_back((BYTE)count);
        const size_t from = i * chunk, to = std::min(blocks.icc.size(), from + chunk);
        payload.insert(payload.end(), blocks.icc.begin() + (long)from, blocks.icc.begin() + (long)to);
        const Bytes segment = FxSegment(0xE2, payload);
        more.insert(more.end(), segment.begin(), segment.end());
    }
    const Bytes iptc = FxIptcSegment(FxResources({{0x03ED, Bytes(16, 1)}, {0x0404, blocks.iptc}}));
    more.insert(more.end(), iptc.begin(), iptc.end());
    segments.insert(segments.end(), more.begin(), more.end());
    const Bytes picture = FxPicture(width, height);
    return FxInsert(picture, FxAfterJfif(picture), segments);
}

// A camera's TIFF of width x height (uncompressed RGB in strips of 10 rows) in that byte order, with the blocks
// in its tags 34675, 33723 and 700, its IFD0 entries in ascending order. The IPTC tag is UNDEFINED, or LONG
// (iptcAsLong) with the datasets padded with zeros to a multiple of 4 bytes, as most writers store it.
inline Bytes FixtureTiffWithBlocks(int width, int height, const stuTbImageMetadata& blocks,
                                   Tembra::tagExifByteOrder order = Tembra::ExifOrderII, bool iptcAsLong = false)
{
    return FxTiffFile(order, width, height, 10, [&](CFxBlock& block, int ifd0) {
        FxCamera camera;
        FxAddCameraIfds(block, ifd0, camera);
        block.AddInOrder(ifd0, FxUndefined(34675, blocks.icc));
        Bytes iptc = blocks.iptc;
        if (iptcAsLong) {
            iptc.resize((iptc.size() + 3) & ~(size_t)3, 0);
            block.AddInOrder(ifd0, FxRaw(33723, Tembra::ExifTypeLong, (DWORD)iptc.size() / 4, iptc));
        } else {
            block.AddInOrder(ifd0, FxUndefined(33723, iptc));
        }
        block.AddInOrder(ifd0, FxRaw(700, Tembra::ExifTypeByte, (DWORD)blocks.xmp.size(),
                                     Bytes(blocks.xmp.begin(), blocks.xmp.end())));
    });
}

// A camera's JPEG of EveryKind's size holding one piece of every kind of metadata (EveryKindJpeg) with the
// camera's EXIF.
inline Bytes FixtureEveryKindJpeg()
{
    return EveryKindJpeg(FxPicture(EveryKind::kWidth, EveryKind::kHeight),
                         FxExifSegment(FxCameraBlock(Tembra::ExifOrderMM, FxCamera())));
}

// Photoshop image resources as the every-kind TIFF holds them: its IPTC again, the copyright flag, a thumbnail and
// a plug-in's resource.
inline Bytes FixtureTiffResources(const Bytes& iptc)
{
    return FxResources({{1028, iptc}, {1034, Bytes{1}}, {1036, Bytes(40, 0x77)}, {4000, FixtureChars("plug-in", 7)}});
}

// A camera's TIFF holding the blocks in their tags (34675, 33723 as LONGs, 700), Photoshop resources with more than
// the IPTC (34377) and a private tag (0xC350, an ASCII note).
inline Bytes FixtureEveryKindTiff(const stuTbImageMetadata& blocks)
{
    return FxTiffFile(Tembra::ExifOrderII, EveryKind::kWidth, EveryKind::kHeight, 8, [&](CFxBlock& block, int ifd0) {
        FxAddCameraIfds(block, ifd0, FxCamera());
        block.AddInOrder(ifd0, FxUndefined(34675, blocks.icc));
        Bytes iptc = blocks.iptc;
        iptc.resize((iptc.size() + 3) & ~(size_t)3, 0);
        block.AddInOrder(ifd0, FxRaw(33723, Tembra::ExifTypeLong, (DWORD)iptc.size() / 4, iptc));
        const Bytes resources = FixtureTiffResources(blocks.iptc);
        block.AddInOrder(ifd0, FxRaw(34377, Tembra::ExifTypeByte, (DWORD)resources.size(), resources));
        block.AddInOrder(ifd0, FxRaw(700, Tembra::ExifTypeByte, (DWORD)blocks.xmp.size(),
                                     Bytes(blocks.xmp.begin(), blocks.xmp.end())));
        block.AddInOrder(ifd0, FxAscii(0xC350, "A private note"));
    });
}

// The tags of a TIFF file's first directory in the order the file lists them (classic TIFF).
inline std::vector<WORD> FirstDirectoryTags(const Bytes& file)
{
    std::vector<WORD> tags;
    if (file.size() < 8 || (file[0] != 'I' && file[0] != 'M')) return tags;
    const Tembra::tagExifByteOrder order = file[0] == 'M' ? Tembra::ExifOrderMM : Tembra::ExifOrderII;
    const DWORD at = Tembra::CExifUtil::GetLong(file.data() + 4, order);
    if (at > file.size() - 2) return tags;
    const DWORD count = Tembra::CExifUtil::GetShort(file.data() + at, order);
    for (DWORD i = 0; i < count && at + 2 + 12 * (i + 1) <= file.size(); i++)
        tags.push_back(Tembra::CExifUtil::GetShort(file.data() + at + 2 + 12 * i, order));
    return tags;
}

// IPTC datasets without the zeros that pad them.
inline Bytes IptcDatasets(Bytes iptc)
{
    iptc.resize(TbIptcLength(iptc.data(), iptc.size()));
    return iptc;
}

// The segments of that marker whose payload opens with the text.
inline std::vector<Bytes> SegmentsStartingWith(const std::vector<stuTbJpegSegment>& segments, int marker,
                                               const std::string& text)
{
    std::vector<Bytes> found;
    for (const stuTbJpegSegment& s : segments)
        if (s.marker == marker && s.payload.size() >= text.size() &&
            std::equal(text.begin(), text.end(), s.payload.begin()))
            found.push_back(s.payload);
    return found;
}

// A tag of a TIFF file's first directory as libtiff reads it (a counted run of bytes); empty when missing.
inline Bytes LibtiffBytes(const std::string& path, uint32_t tag)
{
    Bytes out;
    TIFF* t = TIFFOpen(path.c_str(), "r");
    if (!t) return out;
    uint32_t count = 0;
    void* data = nullptr;
    if (TIFFGetField(t, tag, &count, &data) && data) out.assign((uint8_t*)data, (uint8_t*)data + count);
    TIFFClose(t);
    return out;
}
