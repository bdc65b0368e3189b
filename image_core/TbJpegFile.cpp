// TbJpegFile.cpp - CTbJpegFile: JPEG reading and writing through libjpeg (IJG 6b interface). libjpeg
// reports errors through the image core's error manager (TbJpegError.h), which prints the message and longjmps
// back to the reader or writer; the functions that set the jump point hold no object with a destructor.
#include "TbJpegFile.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include "TbImageMetadata.h"
#include "TbJpegError.h"
#include "TbMemory.h"
#include "TbTempFile.h"

namespace {

// A progressive file may hold any number of scans; no encoder writes anywhere near this many.
const int kMaxJpegScans = 500;

double _JpegDpi(const jpeg_decompress_struct& cinfo)
{
    double dpi = 72.0;
    if (cinfo.density_unit == 1) dpi = cinfo.X_density;
    else if (cinfo.density_unit == 2) dpi = cinfo.X_density * 2.54;
    return dpi < 1.0 ? 72.0 : dpi;
}

// One row of C, M, Y, K samples as blue, green, red, alpha 255. Adobe files store the inks inverted
// (0 = full ink), which is how libjpeg hands them over when the file carries an Adobe marker.
void _CmykRowToImage(const BYTE* src, int width, BYTE* dst, bool inverted)
{
    for (int x = 0; x < width; x++, src += 4, dst += 4) {
        unsigned c = src[0], m = src[1], y = src[2], k = src[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        dst[0] = (BYTE)((y * k + 127) / 255);
        dst[1] = (BYTE)((m * k + 127) / 255);
        dst[2] = (BYTE)((c * k + 127) / 255);
        dst[3] = 255;
    }
}

// The output size: the smallest scale n/8 whose picture is not below minWidth x minHeight, else full size.
// The library rounds each scaled side up; a library that knows fewer scales rounds n/8 to one it knows, so
// the size is checked as the library computes it.
void _ChooseScale(jpeg_decompress_struct& cinfo, int minWidth, int minHeight)
{
    cinfo.scale_denom = 8;
    for (unsigned n = 1; n <= 8; n++) {
        cinfo.scale_num = n;
        jpeg_calc_output_dimensions(&cinfo);
        if ((long long)cinfo.output_width >= minWidth && (long long)cinfo.output_height >= minHeight) return;
    }
}

// The reader's progress monitor with what it notes of the file's scans.
struct stuJpegReadProgress
{
    jpeg_progress_mgr mgr;
    unsigned scannedComponents;  // bit i: component i was in a scan read
};

// progress_monitor of the reader: notes the components of the scan being read, then the scan limit.
void _NoteScan(j_common_ptr cinfo)
{
    j_decompress_ptr dinfo = (j_decompress_ptr)cinfo;
    stuJpegReadProgress* progress = (stuJpegReadProgress*)dinfo->progress;
    for (int i = 0; i < dinfo->comps_in_scan; i++)
        progress->scannedComponents |= 1u << dinfo->cur_comp_info[i]->component_index;
    TbJpegScanLimit(cinfo);
}

// Whether the scans read hold the whole picture: every component, and in a progressive file every coefficient
// at its full precision. A file cut between two scans lacks some; one that lacks only its end marker lacks none.
bool _AllScansRead(const jpeg_decompress_struct& cinfo, unsigned scannedComponents)
{
    if (!cinfo.progressive_mode) return scannedComponents == (1u << cinfo.num_components) - 1;
    if (!cinfo.coef_bits) return false;
    for (int c = 0; c < cinfo.num_components; c++)
        for (int k = 0; k < DCTSIZE2; k++)
            if (cinfo.coef_bits[c][k] != 0) return false;
    return true;
}

// The reader's work on an open file; *endsEarly says whether the file was cut short with part of the picture
// missing. Plain data only between setjmp and the library's longjmp.
BOOL _ReadJpeg(FILE* file, CTbImage* image, int minWidth, int minHeight, int* endsEarly)
{
    jpeg_decompress_struct cinfo;
    stuJpegError err;
    cinfo.err = TbJpegErrorInit(&err, false, kMaxJpegScans);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        image->Free();
        return FALSE;
    }
    stuJpegReadProgress progress = {};
    progress.mgr.progress_monitor = _NoteScan;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.mgr;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // A progressive file is read whole into the library's own buffers before the first row comes out: a
    // picture too big for an image is refused before that.
    if ((unsigned long long)cinfo.image_width * cinfo.image_height * 4 > TB_MAX_IMAGE_BYTES) {
        jpeg_destroy_decompress(&cinfo);
        image->Free();
        return FALSE;
    }
    // CMYK and YCCK files come out as four inks, converted below; every other file as grey or RGB.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) cinfo.out_color_space = JCS_CMYK;
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo writes colour rows straight into the image as blue, green, red, alpha 255: the same
    // values as its RGB output, without a second pass over the picture.
    else if (cinfo.out_color_space == JCS_RGB) cinfo.out_color_space = JCS_EXT_BGRA;
#endif
    if (minWidth > 0 || minHeight > 0) _ChooseScale(cinfo, minWidth, minHeight);
    jpeg_start_decompress(&cinfo);

    int width = (int)cinfo.output_width, height = (int)cinfo.output_height;
    int components = cinfo.output_components;
    bool cmyk = cinfo.out_color_space == JCS_CMYK && components == 4;
    bool direct = !cmyk && components == 4;  // BGRA rows
    if ((components != 1 && components != 3 && !cmyk && !direct) ||
        (unsigned long long)width * height * 4 > TB_MAX_IMAGE_BYTES ||
        !image->CreateEmpty(width, height, _JpegDpi(cinfo), image->IsDIB())) {
        jpeg_destroy_decompress(&cinfo);
        image->Free();
        return FALSE;
    }
    BYTE* bits = image->GetBits();
    size_t stride = (size_t)width * 4;
    if (direct) {
        // Line n of the file (from 0) is buffer row height - 1 - n.
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW rows[16];
            JDIMENSION n = cinfo.output_height - cinfo.output_scanline;
            n = n < 16 ? n : 16;
            for (JDIMENSION i = 0; i < n; i++)
                rows[i] = bits + (size_t)(height - 1 - (int)(cinfo.output_scanline + i)) * stride;
            jpeg_read_scanlines(&cinfo, rows, n);
        }
    } else {
        JSAMPARRAY line = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE, width * components, 1);
        while (cinfo.output_scanline < cinfo.output_height) {
            jpeg_read_scanlines(&cinfo, line, 1);
            int row = height - (int)cinfo.output_scanline;
            if (components == 3) RgbRowToImage(line[0], width, bits, row);
            else if (components == 1) GrayRowToImage(line[0], width, bits, row);
            else _CmykRowToImage(line[0], width, bits + (size_t)row * stride, cinfo.saw_Adobe_marker);
        }
    }
    // All the picture's data is read by now (a file of several scans is read whole before its first row comes
    // out); the precision of a progressive file's coefficients is kept until the library finishes. Arithmetic-
    // coded data that runs short raises no warning: such a file that ends early is taken as cut.
    const bool allScansRead = !cinfo.arith_code && _AllScansRead(cinfo, progress.scannedComponents);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // A file that ends after all of its picture's data lacks only its end marker: it is whole.
    *endsEarly = err.endsEarly && (err.scanShort || !allScansRead) ? 1 : 0;
    return TRUE;
}

// The writer's work on an open file. The rows come from the image itself (libjpeg-turbo reads blue, green,
// red and an ignored fourth byte, converting exactly as from RGB) or from a top-down RGB copy. The metadata
// segments follow the JFIF segment.
BOOL _WriteJpeg(FILE* file, const CTbImage* image, const BYTE* rgb, int quality, const stuTbJpegSegment* segments,
                size_t segmentCount)
{
    int width = image->GetWidth(), height = image->GetHeight();
    jpeg_compress_struct cinfo;
    stuJpegError err;
    cinfo.err = TbJpegErrorInit(&err, false);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return FALSE;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
#ifdef JCS_EXTENSIONS
    if (!rgb) {
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_EXT_BGRX;
    }
#endif
    jpeg_set_defaults(&cinfo);
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 2;
    cinfo.density_unit = 1;
    double dpiValue = image->GetResolution();
    UINT16 dpi = (UINT16)(dpiValue > 0.0 && dpiValue < 65536.0 ? (unsigned)dpiValue : 0);
    cinfo.X_density = dpi;
    cinfo.Y_density = dpi;
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_IFAST;
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (size_t i = 0; i < segmentCount; i++)
        jpeg_write_marker(&cinfo, segments[i].marker, segments[i].payload.data(), (unsigned)segments[i].payload.size());
    const BYTE* bits = image->GetBits();
    while (cinfo.next_scanline < cinfo.image_height) {
        size_t y = cinfo.next_scanline;
        JSAMPROW row = rgb ? (JSAMPROW)(rgb + y * width * 3) : (JSAMPROW)(bits + (height - 1 - y) * width * 4);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return TRUE;
}

}  // namespace

void RgbRowToImage(const BYTE* src, int width, BYTE* bits, int row)
{
    BYTE* dst = bits + (size_t)row * width * 4;
    for (int x = 0; x < width; x++, src += 3, dst += 4) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = 255;
    }
}

void GrayRowToImage(const BYTE* src, int width, BYTE* bits, int row)
{
    DWORD* dst = (DWORD*)(bits + (size_t)row * width * 4);
    for (int x = 0; x < width; x++) dst[x] = 0xFF000000u | src[x] * 0x010101u;
}

BOOL ImageToRgb24(BYTE* dst, const BYTE* bits, int width, int height)
{
    if (!dst || !bits) return FALSE;
    for (int y = 0; y < height; y++) {
        const BYTE* src = bits + (size_t)(height - 1 - y) * width * 4;
        for (int x = 0; x < width; x++, src += 4, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return TRUE;
}

BOOL CTbJpegFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    m_bEndsEarly = 0;
    if (!path) return FALSE;
    FILE* f = fopen(path, "rb");
    if (!f) return FALSE;
    BOOL ok = _ReadJpeg(f, image, m_nMinWidth, m_nMinHeight, &m_bEndsEarly);
    fclose(f);
    return ok;
}

BOOL CTbJpegFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    if (!path || !image || image->IsEmpty()) return FALSE;
    std::unique_ptr<BYTE[], void (*)(void*)> rgb(nullptr, free);
#ifndef JCS_EXTENSIONS
    // A plain libjpeg reads R, G, B triples: a top-down copy without alpha.
    rgb.reset((BYTE*)TbAllocBlock((size_t)image->GetWidth() * image->GetHeight() * 3));
    if (!rgb) return FALSE;
    ImageToRgb24(rgb.get(), image->GetBits(), image->GetWidth(), image->GetHeight());
#endif
    int quality = options < 1 ? 1 : options > 100 ? 100 : (int)options;
    std::vector<stuTbJpegSegment> segments;
    if (m_pSaveMetadata) segments = TbJpegMetadataSegments(*m_pSaveMetadata);
    CTbTempFile temp(path);
    FILE* f = temp.Open();
    return f && _WriteJpeg(f, image, rgb.get(), quality, segments.data(), segments.size()) && temp.Commit();
}

BOOL CTbJpegFile::ReadMetadata(const char* path, stuTbImageMetadata& metadata)
{
    metadata.Clear();
    std::unique_ptr<FILE, int (*)(FILE*)> f(path ? fopen(path, "rb") : nullptr, fclose);
    if (!f) return FALSE;
    // The whole file: the walk goes through the scans to the end of the picture, and what follows it counts too.
    // Its copy is counted as a picture is, so that a file too large for the memory left is told.
    const unsigned long long size = TbBytesLeftInFile(f.get());
    if (size == ~0ull || size > (size_t)-1) return FALSE;
    std::unique_ptr<BYTE[], void (*)(void*)> file((BYTE*)TbAllocBlock((size_t)size), free);
    if (!file) return FALSE;
    const size_t got = fread(file.get(), 1, (size_t)size, f.get());
    if (ferror(f.get())) return FALSE;
    return TbMetadataFromJpegFile(file.get(), got, metadata);
}
