// TbTiffFile.cpp - CTbTiffFile: TIFF through libtiff. Reads through the library's RGBA interface; writes one
// strip of 8-bit RGBA with unassociated alpha. The library's messages go to the standard error stream.
#include "TbTiffFile.h"
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <tiffio.h>
#include "TbImageMetadata.h"
#include "TbMemory.h"
#include "TbTempFile.h"

namespace {

void _TiffMessage(const char* module, const char* fmt, va_list ap)
{
    if (module) fprintf(stderr, "%s: ", module);
    vfprintf(stderr, fmt, ap);
    fputc('\n', stderr);
}

// Replaces the library's default handlers (message boxes in some Windows builds) once.
void _InstallTiffHandlers()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        TIFFSetErrorHandler(_TiffMessage);
        TIFFSetWarningHandler(_TiffMessage);
    });
}

// R, G, B, A bytes (as the RGBA reader gives them) to B, G, R, A, with the colours divided by alpha when
// the reader premultiplied them.
void _ToImagePixels(uint32_t* px, size_t count, bool premultiplied)
{
    for (size_t i = 0; i < count; i++) {
        uint32_t v = px[i];
        uint32_t r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF, a = v >> 24;
        if (premultiplied && a != 255 && a != 0) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        px[i] = a << 24 | r << 16 | g << 8 | b;
    }
}

struct CTiffCloser
{
    TIFF* tif;
    ~CTiffCloser()
    {
        if (tif) TIFFClose(tif);
    }
};

// A tag holding a counted run of bytes (the profile, the IPTC datasets, the Photoshop resources, the XMP packet);
// empty when the directory has none.
bool _ByteTag(TIFF* tif, uint32_t tag, std::vector<BYTE>& bytes)
{
    uint32_t count = 0;
    void* data = nullptr;
    if (!TIFFGetField(tif, tag, &count, &data) || !data) return false;
    bytes.assign((const BYTE*)data, (const BYTE*)data + count);
    return true;
}

// The file under a TIFF handle, read and written through the library's own procedures, so that an entry can
// be taken or changed as the file stores it.
class CTiffRawIo
{
public:
    explicit CTiffRawIo(TIFF* tif) : m_tif(tif), m_handle(TIFFClientdata(tif)) {}
    uint64_t Size() const { return (uint64_t)TIFFGetSizeProc(m_tif)(m_handle); }
    bool ReadAt(uint64_t at, void* data, size_t size) const
    {
        return _Seek(at) && TIFFGetReadProc(m_tif)(m_handle, data, (tmsize_t)size) == (tmsize_t)size;
    }
    bool WriteAt(uint64_t at, const void* data, size_t size) const
    {
        return _Seek(at) && TIFFGetWriteProc(m_tif)(m_handle, (void*)data, (tmsize_t)size) == (tmsize_t)size;
    }

private:
    bool _Seek(uint64_t at) const { return TIFFGetSeekProc(m_tif)(m_handle, (toff_t)at, SEEK_SET) == (toff_t)at; }
    TIFF* m_tif;
    thandle_t m_handle;
};

uint64_t _GetNumber(const BYTE* p, int size, bool bigEndian)
{
    uint64_t value = 0;
    for (int i = 0; i < size; i++) value |= (uint64_t)p[bigEndian ? i : size - 1 - i] << (8 * (size - 1 - i));
    return value;
}

void _PutNumber(BYTE* p, int size, bool bigEndian, uint64_t value)
{
    for (int i = 0; i < size; i++) p[bigEndian ? size - 1 - i : i] = (BYTE)(value >> (8 * i));
}

// The bytes one value of a TIFF field type takes; 0 for a type TIFF does not define.
uint64_t _TypeSize(uint16_t type)
{
    static const BYTE kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
    return type < sizeof kSizes ? kSizes[type] : 0;
}

// One entry of the file's first directory as the file stores it.
struct stuTiffEntry
{
    bool bigEndian = false;
    bool bigTiff = false;
    uint16_t type = 0;
    uint64_t count = 0;
    uint64_t bytes = 0;    // count times the type's size
    uint64_t entryAt = 0;  // where the entry starts
    uint64_t valueAt = 0;  // where the value lies: in the entry itself when it fits there
};

// Finds the tag among the first directory's entries (classic and BigTIFF), every offset and size checked
// against the file's size.
bool _FindFirstDirectoryEntry(const CTiffRawIo& io, uint16_t tag, stuTiffEntry& found)
{
    const uint64_t fileSize = io.Size();
    BYTE header[16];
    if (fileSize < 8 || !io.ReadAt(0, header, 8)) return false;
    if (header[0] != header[1] || (header[0] != 'I' && header[0] != 'M')) return false;
    const bool bigEndian = header[0] == 'M';
    const uint64_t version = _GetNumber(header + 2, 2, bigEndian);
    if (version != 42 && version != 43) return false;
    const bool bigTiff = version == 43;
    if (bigTiff && (fileSize < 16 || !io.ReadAt(8, header + 8, 8))) return false;
    const uint64_t directory = bigTiff ? _GetNumber(header + 8, 8, bigEndian) : _GetNumber(header + 4, 4, bigEndian);
    const uint64_t countSize = bigTiff ? 8 : 2, entrySize = bigTiff ? 20 : 12, fieldSize = bigTiff ? 8 : 4;
    BYTE number[8];
    if (directory < 8 || directory > fileSize || fileSize - directory < countSize ||
        !io.ReadAt(directory, number, (size_t)countSize))
        return false;
    const uint64_t entries = _GetNumber(number, (int)countSize, bigEndian);
    if (entries > (fileSize - directory - countSize) / entrySize || entries > 0xFFFF) return false;
    std::vector<BYTE> table((size_t)(entries * entrySize));
    if (!table.empty() && !io.ReadAt(directory + countSize, table.data(), table.size())) return false;
    for (uint64_t i = 0; i < entries; i++) {
        const BYTE* e = table.data() + i * entrySize;
        if (_GetNumber(e, 2, bigEndian) != tag) continue;
        stuTiffEntry entry;
        entry.bigEndian = bigEndian;
        entry.bigTiff = bigTiff;
        entry.type = (uint16_t)_GetNumber(e + 2, 2, bigEndian);
        entry.count = _GetNumber(e + 4, (int)fieldSize, bigEndian);
        const uint64_t size = _TypeSize(entry.type);
        if (size == 0 || entry.count > fileSize / size) return false;
        entry.bytes = entry.count * size;
        entry.entryAt = directory + countSize + i * entrySize;
        entry.valueAt = entry.bytes <= fieldSize ? entry.entryAt + 4 + fieldSize
                                                 : _GetNumber(e + 4 + fieldSize, (int)fieldSize, bigEndian);
        if (entry.valueAt > fileSize || entry.bytes > fileSize - entry.valueAt) return false;
        found = entry;
        return true;
    }
    return false;
}

// The value of a tag of the first directory as the file stores it, whatever its type says; empty when the
// directory has none or it lies outside the file.
bool _StoredBytes(TIFF* tif, uint16_t tag, std::vector<BYTE>& bytes)
{
    const CTiffRawIo io(tif);
    stuTiffEntry entry;
    if (!_FindFirstDirectoryEntry(io, tag, entry) || entry.bytes > SIZE_MAX || entry.bytes > io.Size()) return false;
    bytes.resize((size_t)entry.bytes);
    return bytes.empty() || io.ReadAt(entry.valueAt, bytes.data(), bytes.size());
}

// The IPTC tag of a written directory retyped from UNDEFINED to LONG, as the writers that readers of IPTC expect
// store it (the library knows the tag only as UNDEFINED). Its bytes stay where they are: a run of LONGs in the
// file's own order is the same bytes. False only when the file could not be read or written.
bool _StoreIptcAsLong(TIFF* tif)
{
    const CTiffRawIo io(tif);
    stuTiffEntry entry;
    if (!_FindFirstDirectoryEntry(io, TIFFTAG_RICHTIFFIPTC, entry))
        return true;  // nothing to retype (or no directory this code reads: the tag stays as it is)
    if (entry.type != TIFF_UNDEFINED || entry.count % 4 != 0) return true;
    const int fieldSize = entry.bigTiff ? 8 : 4;
    BYTE field[2 + 8];
    _PutNumber(field, 2, entry.bigEndian, TIFF_LONG);
    _PutNumber(field + 2, fieldSize, entry.bigEndian, entry.count / 4);
    return io.WriteAt(entry.entryAt + 2, field, (size_t)(2 + fieldSize));
}

// The photograph's blocks into the directory being written: each only when it is there. The IPTC datasets are
// padded with zeros to a multiple of 4 bytes, to be stored as LONGs (_StoreIptcAsLong).
bool _SetMetadataTags(TIFF* tif, const stuTbImageMetadata& metadata)
{
    std::vector<BYTE> iptc = metadata.iptc;
    iptc.resize((iptc.size() + 3) & ~(size_t)3, 0);
    struct Block
    {
        uint32_t tag;
        const void* data;
        size_t size;
    };
    // The Photoshop resources only when some are carried beside the IPTC, which then has its resource there too.
    const std::vector<BYTE> resources =
        metadata.resources.empty() ? std::vector<BYTE>() : TbPhotoshopResources(metadata);
    const Block blocks[] = {{TIFFTAG_ICCPROFILE, metadata.icc.data(), metadata.icc.size()},
                            {TIFFTAG_RICHTIFFIPTC, iptc.data(), iptc.size()},
                            {TIFFTAG_PHOTOSHOP, resources.data(), resources.size()},
                            {TIFFTAG_XMLPACKET, metadata.xmp.data(), metadata.xmp.size()}};
    for (const Block& block : blocks)
        if (block.size > 0 && ((uint32_t)block.size != block.size ||  // a count holds 32 bits
                               !TIFFSetField(tif, block.tag, (uint32_t)block.size, block.data)))
            return false;
    return true;
}

// A strip or tile of the directory lies (partly) past the end of the file: libtiff reports it as a read error
// and reads nothing of it, so the file was cut short.
bool _DataPastTheEnd(TIFF* tif)
{
    const uint64_t size = CTiffRawIo(tif).Size();
    const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    for (uint32_t i = 0; i < count; i++) {
        const uint64_t offset = TIFFGetStrileOffset(tif, i), bytes = TIFFGetStrileByteCount(tif, i);
        if (bytes > size || offset > size - bytes) return true;
    }
    return false;
}

}  // namespace

BOOL CTbTiffFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    m_bEndsEarly = 0;
    if (!path) return FALSE;
    _InstallTiffHandlers();
    CTiffCloser tiff{TIFFOpen(path, "r")};
    if (!tiff.tif) return FALSE;
    uint32_t width = 0, height = 0;
    float xres = 0.0f;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetField(tiff.tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff.tif, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetFieldDefaulted(tiff.tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    double dpi = unit == RESUNIT_CENTIMETER ? xres * 2.54 : xres;
    if (!(dpi > 0.0) || !std::isfinite(dpi)) dpi = 72.0;
    if (width < 1 || height < 1 || (unsigned long long)width * height * 4 > TB_MAX_IMAGE_BYTES || width > 0x7FFFFFFF ||
        height > 0x7FFFFFFF || !image->CreateEmpty((int)width, (int)height, dpi, image->IsDIB()))
        return FALSE;
    // The RGBA reader's lower-left origin matches the bottom-up buffer. It stops at no error, so a file
    // with missing strips still gives what could be read (and the user is told when the file was cut short).
    uint32_t* raster = (uint32_t*)image->GetBits();
    char message[1024] = "";
    TIFFRGBAImage reader;
    if (!TIFFRGBAImageOK(tiff.tif, message) || !TIFFRGBAImageBegin(&reader, tiff.tif, 0, message)) {
        image->Free();
        return FALSE;
    }
    reader.req_orientation = ORIENTATION_BOTLEFT;
    int got = TIFFRGBAImageGet(&reader, raster, width, height);
    // The reader hands alpha images over premultiplied, whatever the file stored; the image is not.
    bool premultiplied = reader.alpha != 0;
    TIFFRGBAImageEnd(&reader);
    if (!got) {
        image->Free();
        return FALSE;
    }
    _ToImagePixels(raster, (size_t)width * height, premultiplied);
    m_bEndsEarly = _DataPastTheEnd(tiff.tif) ? 1 : 0;
    return TRUE;
}

BOOL CTbTiffFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    if (!path || !image || image->IsEmpty()) return FALSE;
    _InstallTiffHandlers();
    int width = image->GetWidth(), height = image->GetHeight();
    size_t bytes = (size_t)width * height * 4;
    std::unique_ptr<BYTE[], void (*)(void*)> rgba((BYTE*)TbAllocBlock(bytes), free);
    if (!rgba) return FALSE;
    // The top row first, each pixel R, G, B, A.
    for (int y = 0; y < height; y++) {
        const DWORD* src = (const DWORD*)image->GetBits() + (size_t)(height - 1 - y) * width;
        DWORD* dst = (DWORD*)(rgba.get() + (size_t)y * width * 4);
        for (int x = 0; x < width; x++) {
            DWORD v = src[x];
            dst[x] = (v & 0xFF00FF00u) | ((v & 0xFF) << 16) | ((v >> 16) & 0xFF);
        }
    }

    CTbTempFile temp(path);
    if (!temp.Reserve()) return FALSE;
    CTiffCloser tiff{TIFFOpen(temp.GetPath(), "w")};
    if (!tiff.tif) return FALSE;
    float dpi = (float)image->GetResolution();
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFF* t = tiff.tif;
    bool ok = TIFFSetField(t, TIFFTAG_IMAGEWIDTH, (uint32_t)width) &&
              TIFFSetField(t, TIFFTAG_IMAGELENGTH, (uint32_t)height) && TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4) && TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, (uint32_t)height) &&
              TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(t, TIFFTAG_COMPRESSION, options == COMPRESSION_LZW ? COMPRESSION_LZW : COMPRESSION_NONE) &&
              TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB) &&
              TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra) && TIFFSetField(t, TIFFTAG_XRESOLUTION, dpi) &&
              TIFFSetField(t, TIFFTAG_YRESOLUTION, dpi) && TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(t, TIFFTAG_SOFTWARE, m_pszSoftware && *m_pszSoftware ? m_pszSoftware : "Tembra") &&
              (!m_pSaveMetadata || _SetMetadataTags(t, *m_pSaveMetadata)) &&
              TIFFWriteEncodedStrip(t, 0, rgba.get(), (tmsize_t)bytes) != -1;
    // The directory is written by the flush; TIFFClose alone would not report its failure.
    if (!TIFFFlush(t)) ok = false;
    if (ok && m_pSaveMetadata && !m_pSaveMetadata->iptc.empty() && !_StoreIptcAsLong(t)) ok = false;
    tiff.tif = nullptr;
    TIFFClose(t);
    return ok && temp.Commit();
}

BOOL CTbTiffFile::ReadMetadata(const char* path, stuTbImageMetadata& metadata)
{
    metadata.Clear();
    if (!path) return FALSE;
    _InstallTiffHandlers();
    CTiffCloser tiff{TIFFOpen(path, "r")};
    if (!tiff.tif) return FALSE;
    // The IPTC tag is taken as the file stores it: most writers type it LONG, and the library turns every four
    // bytes of such a tag round in a file of the other byte order than the machine's.
    std::vector<BYTE> icc, iptc, photoshop, xmp;
    const bool hasIcc = _ByteTag(tiff.tif, TIFFTAG_ICCPROFILE, icc);
    const bool hasIptc = _StoredBytes(tiff.tif, TIFFTAG_RICHTIFFIPTC, iptc);
    const bool hasPhotoshop = _ByteTag(tiff.tif, TIFFTAG_PHOTOSHOP, photoshop);
    const bool hasXmp = _ByteTag(tiff.tif, TIFFTAG_XMLPACKET, xmp);
    TbMetadataFromTiffTags(hasIcc ? &icc : nullptr, hasIptc ? &iptc : nullptr, hasPhotoshop ? &photoshop : nullptr,
                           hasXmp ? &xmp : nullptr, metadata);
    return TRUE;
}
