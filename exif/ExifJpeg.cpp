// ExifJpeg.cpp - CExifJpeg reading: the marker segments of a JPEG file (or of one in memory) and the CExif
// filled from them: the EXIF block of APP1 "Exif", the IPTC datasets of the APP13 "Photoshop 3.0" segments,
// the density of APP0 "JFIF" and the size and bit depth of the frame header. The walk ends at the first SOS or
// EOI, so the compressed image data is never read.
#include "ExifJpeg.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace Tembra {

namespace {

// Releases a segment list whatever way the caller leaves.
struct CSectionList
{
    std::vector<tagJpegSection*> sections;
    ~CSectionList() { CExifJpeg::_ReleaseJMS(sections); }
};

bool PayloadStartsWith(const std::vector<BYTE>& segment, const char* text, size_t length)
{
    return segment.size() >= 4 + length && std::memcmp(segment.data() + 4, text, length) == 0;
}

}  // namespace

void CExifJpeg::_ReleaseJMS(std::vector<tagJpegSection*>& sections)
{
    for (tagJpegSection* section : sections) delete section;
    sections.clear();
}

tagJpegSection* CExifJpeg::_GetJpegSection(std::vector<tagJpegSection*>& sections, int marker, const char* identifier)
{
    for (tagJpegSection* section : sections)
        if (section->marker == marker && (!identifier || section->identifier == identifier)) return section;
    return nullptr;
}

// The segments are found byte by byte: anything up to an 0xFF, any number of 0xFF fill bytes, then the
// marker code (0x00 after 0xFF is a stuffed byte, not a marker).
int CExifJpeg::_ReadJMS(std::vector<tagJpegSection*>& sections, std::istream& in)
{
    // Any segments already in the vector are freed first, so the same vector can be passed to a
    // second walk.
    _ReleaseJMS(sections);
    // Rewinds so that a stream the caller has already read is walked from its start. A stream in a
    // failed state is not rewound, and the SOI read below then fails.
    if (in.good()) in.seekg(0);
    BYTE soi[2] = {0, 0};
    in.read((char*)soi, 2);
    if (!in || soi[0] != 0xFF || soi[1] != 0xD8) {
        m_strErr = "No JPEG File";
        return -1;
    }
    for (;;) {
        int marker = 0;
        for (;;) {
            // Bytes before an 0xFF are skipped, so stray data between segments does not stop the
            // walk.
            int c = in.get();
            if (c == EOF) {
                m_strErr = "Too Many Padding Bytes";
                return -1;
            }
            if (c != 0xFF) continue;
            do c = in.get();
            while (c == 0xFF);
            if (c == EOF) {
                m_strErr = "Too Many Padding Bytes";
                return -1;
            }
            if (c != 0x00) {
                marker = c;
                break;
            }
        }
        // EOI ends the walk successfully, even if no segment was kept.
        if (marker == 0xD9) return (int)sections.size();
        // TEM and RST0 to RST7 have no length field, so the search goes straight on to the next
        // marker.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;

        BYTE lengthBytes[2];
        in.read((char*)lengthBytes, 2);
        if (!in) {
            m_strErr = "Read Section Length Error";
            return -1;
        }
        // The big-endian length counts its own two bytes. For example, 0x00 0x10 gives 16, which
        // is 14 bytes of payload.
        DWORD length = ((DWORD)lengthBytes[0] << 8) | lengthBytes[1];
        if (length < 2) {
            m_strErr = "Invalid jpeg marker section length";
            return -1;
        }
        // After the marker and the length field, the stream is 4 bytes past the last 0xFF, so
        // `position - 4` is where the segment starts.
        std::streamoff position = in.tellg();
        if (position < 4 || position - 4 > 0xFFFFFFFFll) return -1;
        DWORD offset = (DWORD)(position - 4);

        // Only APP0, APP1, APP2, APP13 and SOF0 to SOF2 are read into memory. Every other segment
        // is skipped by seeking.
        const bool kept = marker == 0xE0 || marker == 0xE1 || marker == 0xE2 || marker == 0xED || marker == 0xC0 ||
                          marker == 0xC1 || marker == 0xC2;
        std::unique_ptr<tagJpegSection> section;
        if (kept) {
            section.reset(new (std::nothrow) tagJpegSection);
            if (!section) return -1;
            // The whole segment is stored with its 4-byte header. For example, a length of 16
            // gives 18 bytes, and 14 of them are read at `data + 4`.
            section->data.resize(length + 2);
            BYTE* data = section->data.data();
            data[0] = 0xFF;
            data[1] = (BYTE)marker;
            data[2] = lengthBytes[0];
            data[3] = lengthBytes[1];
            in.read((char*)data + 4, length - 2);
            if (!in) {
                m_strErr = "Read Section Data Fail";
                return -1;
            }
            section->marker = marker;
            section->offset = offset;
            section->length = length + 2;
        }

        switch (marker) {
        // SOS is not a kept marker, so `section` is null here, and the walk ends before the
        // compressed scan.
        case 0xDA: return (int)sections.size();
        case 0xE1:
            // A segment that is too short only sets the message. Its identifier stays empty, so it
            // is dropped below and the walk goes on.
            if (length < 8) m_strErr = "Exif Section Data Error";
            else if (PayloadStartsWith(section->data, "Exif\0\0", 6)) section->identifier = "Exif";
            break;
        case 0xE2:
            if (length < 7) m_strErr = "FPXR Section Data Error";
            else if (PayloadStartsWith(section->data, "FPXR\0", 5)) section->identifier = "FPXR";
            break;
        case 0xED:
            if (length < 16) m_strErr = "Adobe IRB Section Data Error";
            else if (PayloadStartsWith(section->data, "Photoshop 3.0\0", 14)) section->identifier = "Photoshop 3.0";
            break;
        case 0xE0:
            if (length < 7) break;
            if (PayloadStartsWith(section->data, "JFIF\0", 5)) section->identifier = "JFIF";
            else if (PayloadStartsWith(section->data, "JFXX\0", 5)) section->identifier = "JFXX";
            break;
        case 0xC0:
        case 0xC1:
        case 0xC2: {
            // Gives "SOF0", "SOF1" or "SOF2", the same names that _Read looks up.
            std::string name = "SOF" + std::to_string(marker - 0xC0);
            if (length >= 8) section->identifier = name;
            else m_strErr = name + " Error";
            break;
        }
        default:
            if (in.good()) in.seekg(length - 2, std::ios_base::cur);
            break;
        }
        // A kept segment without a recognised identifier is deleted here by the unique_ptr.
        if (section && !section->identifier.empty()) sections.push_back(section.release());
        // A failed read or seek ends the walk with -1. Segments already pushed stay in the vector
        // for the caller to free.
        if (!in.good()) return -1;
    }
}

// `p` points just past the length field. The payload holds precision, height, width and the
// component count, then 3 bytes per component, so it needs `3 * components + 6` bytes. For
// example, 3 components need `n` of at least 15, and `bits` becomes 3 × 8 = 24.
int CExifJpeg::ParseJpegSOF0(tagImageInformation& info, const BYTE* p, int n)
{
    if (!p || n < 6) return 0;
    DWORD precision = p[0];
    DWORD height = ((DWORD)p[1] << 8) | p[2];
    DWORD width = ((DWORD)p[3] << 8) | p[4];
    DWORD components = p[5];
    if (components != 0 && (components + 2) * 3 <= (DWORD)n) {
        info.width = width;
        info.height = height;
        info.bits = (WORD)(components * precision);
        return 1;
    }
    m_strErr = "Invalid Components Number";
    return 0;
}

// `p` is 11 bytes into the segment: the 4-byte header, "JFIF\0" and the 2 version bytes. It points
// at the units byte and then the two big-endian densities.
int CExifJpeg::ParseJpegJFIF(tagImageInformation& info, const BYTE* p, int n)
{
    if (!p || n < 7) return 0;
    info.densityUnit = p[0];
    info.xDensity = (WORD)(((DWORD)p[1] << 8) | p[2]);
    info.yDensity = (WORD)(((DWORD)p[3] << 8) | p[4]);
    return 1;
}

int CExifJpeg::ReadFromFile(const char* name, CExif& exif)
{
    // File and memory reads both end in _Read. The lambda hands it the stream and the path.
    return _ReadFile(name, exif, [&](std::istream& in, const char* path) { return _Read(in, exif, path); });
}

int CExifJpeg::ReadFromMem(const BYTE* data, DWORD size, CExif& exif)
{
    return _ReadMem(data, size, exif, [&](std::istream& in, const char* path) { return _Read(in, exif, path); });
}

int CExifJpeg::_Read(std::istream& in, CExif& exif, const char* path)
{
    // The segments are freed on every return from here on.
    CSectionList list;
    // If the walk fails or keeps no segment, -2 is returned before `exif` is touched.
    if (_ReadJMS(list.sections, in) < 1) return -2;

    int result = 0;
    CExifMN::BlockReader block;
    if (tagJpegSection* app1 = _GetJpegSection(list.sections, 0xE1, "Exif")) {
        // The payload starts 10 bytes in, after the header and "Exif\0\0". An APP1 of exactly 10
        // bytes leaves the block reader empty.
        const size_t payload = std::min<size_t>(app1->data.size(), app1->length);
        if (payload > 10) block = _BlockInMemory(app1->data.data() + 10, payload - 10);
        tagExifByteOrder order;
        // A failed parse clears the items and gives -1, but the IPTC data, the image information
        // and the byte order are still filled in.
        if (!_ParseExif(*exif.GetItemList(), order, app1->data.data() + 10, (int)app1->length - 10, &_Unread(exif))) {
            CExif::EIList_Clear(*exif.GetItemList());
            result = -1;
        }
        exif.SetByteOrder(order);
    } else {
        m_strErr = _Message("NoExifExist");
        result = -1;
    }
    exif.SetImgDataFormat(ExifDataJpeg);

    // A resource block too large for one segment goes on in the next ones: the payloads after "Photoshop 3.0"
    // are joined in file order before the resources are walked.
    std::vector<BYTE> resources;
    bool haveResources = false;
    for (const tagJpegSection* section : list.sections) {
        if (section->marker != 0xED || section->identifier != "Photoshop 3.0") continue;
        // The offset 18 skips the header and the 14-byte "Photoshop 3.0\0". An identified segment
        // has a length of at least 16, so its data has at least 18 bytes.
        resources.insert(resources.end(), section->data.begin() + 18, section->data.end());
        haveResources = true;
    }
    const BYTE none = 0;  // an empty payload is a block without resources, not a missing one
    // A joined size above 0x7FFFFFFF does not fit the int count, so the IPTC list is cleared
    // instead.
    if (haveResources &&
        (resources.size() > 0x7FFFFFFF ||
         !_ParseIPTC(*exif.GetIptcList(), resources.empty() ? &none : resources.data(), (int)resources.size())))
        CExif::EIList_Clear(*exif.GetIptcList());

    tagImageInformation& info = _Info(exif);
    info.path = path;
    tagJpegSection* app0 = _GetJpegSection(list.sections, 0xE0, "JFIF");
    if (app0 && app0->length > 11) ParseJpegJFIF(info, app0->data.data() + 11, (int)app0->length - 11);
    // SOF0 is preferred, then SOF1, then SOF2, regardless of file order.
    tagJpegSection* frame = _GetJpegSection(list.sections, 0xC0, "SOF0");
    if (!frame) frame = _GetJpegSection(list.sections, 0xC1, "SOF1");
    if (!frame) frame = _GetJpegSection(list.sections, 0xC2, "SOF2");
    // A bad frame header resets the whole information record, including the path and density set
    // just above.
    if (frame && !ParseJpegSOF0(info, frame->data.data() + 4, (int)frame->length - 4)) info = tagImageInformation();

    // The maker note is read after the items, using the block saved from APP1. Both lists are
    // sorted last.
    _ReadMakerNote(exif, block);
    exif.SortExifList();
    exif.SortItemList();
    return result;
}

int CExifJpeg::Create(DWORD width, DWORD height, double xres, double yres, int unit, tagExifByteOrder order,
                      tagExifImgDataFormat format)
{
    // Only the JPEG format is accepted. Any other returns 0 without setting a message.
    if (format != ExifDataJpeg) return 0;
    if (m_exif.CreateNormal(width, height, xres, yres, unit, order, ExifDataJpeg)) return 1;
    // On failure the message is taken from `m_exif` before it is released.
    m_strErr = m_exif.GetErrMsg();
    m_exif.Release();
    return 0;
}

}  // namespace Tembra
