// exifsamples.cpp - writes the sample files the exifcopy test copies between, made with the tests' fixture
// writer, into the folder given:
//   camera.jpg    a big-endian EXIF block with a JPEG thumbnail and a "Nikon" maker note whose preview
//                 directory and preview are reached by offsets alone
//   unparsed.jpg  a big-endian EXIF block with the maker note of a maker the library has no class for
//   picture.jpg   a picture without EXIF
//   cut.jpg       a picture without EXIF cut in the middle of its scan, as a broken-off copy leaves it
//   no-end.jpg    a picture without EXIF whose file lacks only its end marker
//   page.tif      a little-endian uncompressed RGB TIFF without EXIF
//   layered.tif   a big-endian camera TIFF with a caption in its IPTC tag typed LONG, as most writers store it,
//                 and what describes that file alone: page number 1 of 2 and the layers of a layered TIFF
//   iptc-junk.tif a big-endian camera TIFF whose IPTC tag holds "JUNKJUNK", with a caption in its Photoshop
//                 resources
//   xmp-utf16.jpg a camera JPEG with a UTF-16 XMP packet that its APP1 segment holds but whose UTF-8 form does
//                 not (a long description in Chinese), a lone surrogate in its title
//   xmp-unreadable.jpg  a camera JPEG whose XMP packet is no XML (an element named exif:TIFF/EPStandardID, as a
//                 raw converter wrote it) and names an orientation; xmp-unreadable-turned.jpg the same with
//                 EXIF Orientation 6 (turned upright when opened)
//   exif-resource.jpg  a camera JPEG without an APP1 EXIF block whose EXIF (Orientation 6) stands only in its
//                 Photoshop resources (resource 1058)
//   iptc-exif.jpg a camera JPEG without APP13 whose EXIF holds a caption in IFD0's IPTC tag, typed LONG
//   privates.tif  a big-endian camera TIFF with sixty private IFD0 items of 2,000 bytes (tags 0xB000 on), more
//                 than a JPEG's EXIF segment holds beside the standard values
//   kinds.jpg     a camera JPEG holding one piece of every kind of metadata a JPEG may carry (EveryKindJpeg)
//   reach-<n>.jpg a camera JPEG whose maker note is the n-th of FxReachingNotes: it reaches a preview (and
//                 sub-directories) outside its own bytes, stored after the thumbnail
// and, as `exifsamples --reaches <n> FILE`, prints what the maker note of a JPEG or TIFF reaches as the fixtures'
// own reader walks it (the n-th layout's shape): a line per value, its name, length and a checksum of its
// bytes; "no maker note" when the file has none.
#include "ExifFixtures.h"
#include "ExifUtil.h"
#include "JpegPieces.h"
#include <cstdio>
#include <string>

using namespace Tembra;

namespace {

// Where the maker note lies in a TIFF-structured block (IFD0, then the Exif IFD's 0x927C): false without one.
bool MakerNoteAt(const Bytes& block, DWORD& at, tagExifByteOrder& order)
{
    if (block.size() < 8 || (block[0] != 'I' && block[0] != 'M')) return false;
    order = block[0] == 'I' ? ExifOrderII : ExifOrderMM;
    // The value field of the entry with that tag in the directory at `ifd`; false when it has none.
    auto field = [&](unsigned long long ifd, WORD tag, DWORD& value) {
        if (ifd + 2 > block.size()) return false;
        const DWORD count = CExifUtil::GetShort(block.data() + ifd, order);
        for (DWORD k = 0; k < count && ifd + 2 + 12ull * (k + 1) <= block.size(); ++k)
            if (CExifUtil::GetShort(block.data() + ifd + 2 + 12 * k, order) == tag) {
                value = CExifUtil::GetLong(block.data() + ifd + 2 + 12 * k + 8, order);
                return true;
            }
        return false;
    };
    DWORD exif = 0;
    return field(CExifUtil::GetLong(block.data() + 4, order), 0x8769, exif) && field(exif, 0x927C, at);
}

int PrintReaches(size_t row, const std::string& path)
{
    if (row >= FxReachingNotes().size()) return 2;
    const Bytes file = ReadBytes(path);
    const Bytes block = file.size() > 2 && file[0] == 0xFF && file[1] == 0xD8 ? FxExifBlockOf(file) : file;
    DWORD at = 0;
    tagExifByteOrder order = ExifOrderII;
    if (!MakerNoteAt(block, at, order)) {
        printf("no maker note\n");
        return 0;
    }
    for (const auto& reached : FxNoteReaches(block, at, order, FxReachingNotes()[row].shape)) {
        unsigned long long sum = 1469598103934665603ull;  // FNV-1a
        for (BYTE b : reached.second) sum = (sum ^ b) * 1099511628211ull;
        printf("%s %u %016llx\n", reached.first.c_str(), (unsigned)reached.second.size(), sum);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--reaches") return PrintReaches(std::stoul(argv[2]), argv[3]);
    if (argc != 2) {
        fprintf(stderr, "usage: exifsamples <folder> | exifsamples --reaches <n> FILE\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const Bytes preview = FxPicture(12, 8);
    FxCamera nikon;
    nikon.make = "NIKON CORPORATION";
    nikon.note = [&](DWORD) { return FxNikonNoteWithPreview(ExifOrderMM, FxNoteEntries(ExifOrderMM), preview); };
    nikon.noteLength = (DWORD)nikon.note(0).size();
    nikon.thumbnail = FxPicture(16, 12);
    FxCamera other;
    other.make = "Panasonic";
    other.note = [](DWORD at) { return FxCanonNote(ExifOrderMM, FxNoteEntries(ExifOrderMM), at); };
    other.noteLength = (DWORD)other.note(0).size();

    WriteBytes(folder + "camera.jpg", FxInsert(FxPicture(16, 16), 2, FxExifSegment(FxCameraBlock(ExifOrderMM, nikon))));
    WriteBytes(folder + "unparsed.jpg",
               FxInsert(FxPicture(16, 16), 2, FxExifSegment(FxCameraBlock(ExifOrderMM, other))));
    WriteBytes(folder + "picture.jpg", FxPicture(24, 16));
    WriteBytes(folder + "cut.jpg", JpegCutInItsScan(FxPicture(48, 32)));
    const Bytes whole = FxPicture(40, 24);
    WriteBytes(folder + "no-end.jpg", Bytes(whole.begin(), whole.end() - 2));
    WriteBytes(folder + "page.tif", FxTiffFile(ExifOrderII, 12, 8, 3));
    const Bytes caption = FxIptc({{2, 120, "A caption"}});
    Bytes iptc = caption;
    iptc.resize((iptc.size() + 3) / 4 * 4, 0);
    WriteBytes(folder + "layered.tif", FxTiffFile(ExifOrderMM, 12, 8, 4, [&](CFxBlock& block, int ifd0) {
                   FxAddCameraIfds(block, ifd0, FxCamera());
                   block.Add(ifd0, FxShort(ExifOrderMM, 0x0129, {0, 2}));  // PageNumber
                   block.Add(ifd0, FxRaw(0x83BB, ExifTypeLong, (DWORD)iptc.size() / 4, iptc));
                   block.Add(ifd0, FxUndefined(0x935C, Bytes(64, 0x5A)));  // ImageSourceData
               }));
    WriteBytes(
        folder + "iptc-junk.tif", FxTiffFile(ExifOrderMM, 12, 8, 4, [&](CFxBlock& block, int ifd0) {
            FxAddCameraIfds(block, ifd0, FxCamera());
            block.AddInOrder(ifd0, FxRaw(0x83BB, ExifTypeLong, 2, Bytes{'J', 'U', 'N', 'K', 'J', 'U', 'N', 'K'}));
            const Bytes resources = FxResources({{0x0404, caption}});
            block.AddInOrder(ifd0, FxRaw(0x8649, ExifTypeByte, (DWORD)resources.size(), resources));
        }));
    std::string description;
    for (int i = 0; i < 22000; i++) description += "\xE6\xBC\xA2";  // U+6F22: 3 bytes in UTF-8, 2 in UTF-16
    const std::string packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta "
        "xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
        "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "tiff:ImageWidth=\"16\" tiff:ImageLength=\"16\"><dc:title>A title |</dc:title><dc:description>" +
        description + "</dc:description></rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    std::string utf16 = Utf8As(packet, 2, true, true);
    utf16.replace(utf16.find(std::string("\0|", 2)), 2, "\xD8\x3D");  // a high surrogate alone
    const std::string payload = std::string("http://ns.adobe.com/xap/1.0/", 29) + utf16;
    const Bytes xmp(payload.begin(), payload.end());
    const Bytes segments = Cat({FxExifSegment(FxCameraBlock(ExifOrderMM, FxCamera())), FxSegment(0xE1, xmp)});
    WriteBytes(folder + "xmp-utf16.jpg", FxInsert(FxPicture(16, 16), 2, segments));
    const std::string unreadable =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta "
        "xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
        "rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
        "tiff:Orientation=\"1\"><exif:TIFF/EPStandardID>1 0 0 0</exif:TIFF/EPStandardID></rdf:Description>"
        "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    const std::string unreadablePayload = std::string("http://ns.adobe.com/xap/1.0/", 29) + unreadable;
    const Bytes unreadableSegment = FxSegment(0xE1, Bytes(unreadablePayload.begin(), unreadablePayload.end()));
    FxCamera turned;
    turned.orientation = 6;
    WriteBytes(folder + "xmp-unreadable.jpg",
               FxInsert(FxPicture(16, 16), 2,
                        Cat({FxExifSegment(FxCameraBlock(ExifOrderMM, FxCamera())), unreadableSegment})));
    WriteBytes(
        folder + "xmp-unreadable-turned.jpg",
        FxInsert(FxPicture(16, 16), 2, Cat({FxExifSegment(FxCameraBlock(ExifOrderMM, turned)), unreadableSegment})));
    WriteBytes(
        folder + "exif-resource.jpg",
        FxInsert(FxPicture(16, 16), 2, FxIptcSegment(FxResources({{0x0422, FxCameraBlock(ExifOrderMM, turned)}}))));
    FxCamera captioned;
    captioned.ifd0More.push_back(FxRaw(0x83BB, ExifTypeLong, (DWORD)iptc.size() / 4, iptc));
    WriteBytes(folder + "iptc-exif.jpg",
               FxInsert(FxPicture(16, 16), 2, FxExifSegment(FxCameraBlock(ExifOrderMM, captioned))));
    WriteBytes(folder + "privates.tif", FxTiffFile(ExifOrderMM, 12, 8, 4, [&](CFxBlock& block, int ifd0) {
                   FxAddCameraIfds(block, ifd0, FxCamera());
                   for (WORD tag = 0xB000; tag < 0xB000 + 60; ++tag)
                       block.AddInOrder(ifd0, FxUndefined(tag, Bytes(2000, 'q')));
               }));
    for (size_t n = 0; n < FxReachingNotes().size(); ++n)
        WriteBytes(
            folder + "reach-" + std::to_string(n) + ".jpg",
            FxInsert(FxPicture(16, 16), 2,
                     FxExifSegment(FxCameraBlock(ExifOrderII, FxReachingCamera(FxReachingNotes()[n], ExifOrderII)))));
    WriteBytes(folder + "kinds.jpg", EveryKindJpeg(FxPicture(EveryKind::kWidth, EveryKind::kHeight),
                                                   FxExifSegment(FxCameraBlock(ExifOrderMM, FxCamera()))));
    return 0;
}
