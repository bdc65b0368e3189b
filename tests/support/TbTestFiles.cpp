// TbTestFiles.cpp - test pictures, pixel reading and fixture files for the image tests.
#include "TbTestFiles.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

void MakePicture(CTbImage& image, int width, int height, bool alpha, double dpi)
{
    image.CreateEmpty(width, height, dpi, FALSE);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Smooth ramps (so that JPEG keeps them closely), different along x and y.
            DWORD r = (x * 7) & 0xFF, g = (y * 5 + 20) & 0xFF, b = ((x + y) * 3 + 40) & 0xFF;
            DWORD a = alpha ? (DWORD)((x * 13 + y * 17 + 40) & 0xFF) : 255;
            image.SetPixelRaw(x, y, a << 24 | r << 16 | g << 8 | b);
        }
}

DWORD PixelAt(const CTbImage& image, int x, int y)
{
    // A pixel outside the picture (or of an empty one, when a capture failed) reads as 0, so that the test
    // fails on its value instead of the whole program crashing.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight() || !image.GetBits()) return 0;
    const DWORD* bits = (const DWORD*)image.GetBits();
    return bits[(size_t)(image.GetHeight() - 1 - y) * image.GetWidth() + x];
}

bool SamePixels(const CTbImage& a, const CTbImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           memcmp(a.GetBits(), b.GetBits(), a.GetBitsSize()) == 0;
}

int MaxChannelDiff(const CTbImage& a, const CTbImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.IsEmpty() || b.IsEmpty()) return -1;
    int worst = 0;
    const BYTE* p = a.GetBits();
    const BYTE* q = b.GetBits();
    for (size_t i = 0; i < a.GetBitsSize(); i++) {
        int d = p[i] > q[i] ? p[i] - q[i] : q[i] - p[i];
        worst = d > worst ? d : worst;
    }
    return worst;
}

int MaxPremultipliedDiff(const CTbImage& a, const CTbImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.IsEmpty() || b.IsEmpty()) return -1;
    int worst = 0;
    const BYTE* p = a.GetBits();
    const BYTE* q = b.GetBits();
    for (size_t i = 0; i < a.GetBitsSize(); i += 4) {
        int d = p[i + 3] > q[i + 3] ? p[i + 3] - q[i + 3] : q[i + 3] - p[i + 3];
        for (int c = 0; c < 3; c++) {
            int u = (p[i + c] * p[i + 3] + 127) / 255, v = (q[i + c] * q[i + 3] + 127) / 255;
            d = std::max(d, u > v ? u - v : v - u);
        }
        worst = std::max(worst, d);
    }
    return worst;
}

Bytes MakeBmp(int width, int height, int bitCount, uint32_t compression, const std::vector<uint32_t>& table,
              const Bytes& rows, uint32_t clrUsed, int32_t xPelsPerMeter)
{
    Bytes b = {'B', 'M'};
    uint32_t offBits = 14 + 40 + (uint32_t)table.size() * 4;
    PutLe32(b, offBits + (uint32_t)rows.size());
    PutLe32(b, 0);
    PutLe32(b, offBits);
    PutLe32(b, 40);
    PutLe32(b, (uint32_t)width);
    PutLe32(b, (uint32_t)height);
    PutLe16(b, 1);
    PutLe16(b, bitCount);
    PutLe32(b, compression);
    PutLe32(b, 0);
    PutLe32(b, (uint32_t)xPelsPerMeter);
    PutLe32(b, (uint32_t)xPelsPerMeter);
    PutLe32(b, clrUsed);
    PutLe32(b, 0);
    for (uint32_t t : table) PutLe32(b, t);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

Bytes MakeIconImage32(int width, const std::vector<uint32_t>& pixels, const std::vector<bool>& maskSet)
{
    Bytes b;
    PutLe32(b, 40);
    PutLe32(b, (uint32_t)width);
    PutLe32(b, (uint32_t)width * 2);
    PutLe16(b, 1);
    PutLe16(b, 32);
    for (int i = 0; i < 6; i++) PutLe32(b, 0);
    for (int y = width - 1; y >= 0; y--)  // bottom row first
        for (int x = 0; x < width; x++) PutLe32(b, pixels[(size_t)y * width + x]);
    size_t maskStride = ((width + 31) / 32) * 4;
    for (int y = width - 1; y >= 0; y--) {
        Bytes row(maskStride, 0);
        for (int x = 0; x < width; x++)
            if (maskSet[(size_t)y * width + x]) row[x / 8] |= (uint8_t)(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes MakeIcoFile(const std::vector<Bytes>& images, unsigned type)
{
    Bytes b;
    PutLe16(b, 0);
    PutLe16(b, type);
    PutLe16(b, (unsigned)images.size());
    uint32_t offset = 6 + 16 * (uint32_t)images.size();
    for (const Bytes& img : images) {
        uint32_t w = img.size() >= 8 ? img[4] : 0;
        b.push_back((uint8_t)w);
        b.push_back((uint8_t)w);
        b.push_back(0);
        b.push_back(0);
        PutLe16(b, 1);
        PutLe16(b, 32);
        PutLe32(b, (uint32_t)img.size());
        PutLe32(b, offset);
        offset += (uint32_t)img.size();
    }
    for (const Bytes& img : images) b.insert(b.end(), img.begin(), img.end());
    return b;
}

// PackBits of one row: literal runs only where no repeat of 3 or more starts.
static Bytes _PackBits(const uint8_t* p, int n)
{
    Bytes out;
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 128 && p[i + run] == p[i]) run++;
        if (run >= 3) {
            out.push_back((uint8_t)(257 - run));
            out.push_back(p[i]);
            i += run;
            continue;
        }
        int start = i, len = 0;
        while (i < n && len < 128) {
            if (i + 2 < n && p[i] == p[i + 1] && p[i] == p[i + 2]) break;
            i++;
            len++;
        }
        out.push_back((uint8_t)(len - 1));
        out.insert(out.end(), p + start, p + start + len);
    }
    return out;
}

Bytes MakePsd(int width, int height, const std::vector<Bytes>& planes, bool rle, unsigned mode, unsigned depth,
              unsigned version)
{
    Bytes b = {'8', 'B', 'P', 'S'};
    PutBe16(b, version);
    b.insert(b.end(), 6, 0);
    PutBe16(b, (unsigned)planes.size());
    PutBe32(b, (uint32_t)height);
    PutBe32(b, (uint32_t)width);
    PutBe16(b, depth);
    PutBe16(b, mode);
    PutBe32(b, 0);  // colour mode data
    PutBe32(b, 4);  // image resources: four bytes of padding, skipped
    PutBe32(b, 0);
    PutBe32(b, 0);  // layers
    PutBe16(b, rle ? 1 : 0);
    if (!rle) {
        for (const Bytes& p : planes) b.insert(b.end(), p.begin(), p.end());
        return b;
    }
    std::vector<Bytes> rows;
    for (const Bytes& p : planes)
        for (int y = 0; y < height; y++) rows.push_back(_PackBits(p.data() + (size_t)y * width, width));
    for (const Bytes& r : rows) PutBe16(b, (unsigned)r.size());
    for (const Bytes& r : rows) b.insert(b.end(), r.begin(), r.end());
    return b;
}

bool MakeGif(const std::string& path, int screenW, int screenH, const std::vector<uint32_t>& rgbMap, int background,
             const std::vector<stuGifFrame>& frames)
{
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    if (!gif) return false;
    int bits = 1;
    while ((1 << bits) < (int)rgbMap.size()) bits++;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    for (size_t i = 0; i < rgbMap.size(); i++) {
        map->Colors[i].Red = (GifByteType)(rgbMap[i] >> 16);
        map->Colors[i].Green = (GifByteType)(rgbMap[i] >> 8);
        map->Colors[i].Blue = (GifByteType)rgbMap[i];
    }
    // giflib writes the full power-of-two table; the entries past rgbMap are black.
    bool ok = EGifPutScreenDesc(gif, screenW, screenH, bits, background, map) != GIF_ERROR;
    for (const stuGifFrame& f : frames) {
        if (f.transparent >= 0 || f.delay || f.disposal) {
            const int flags = (f.disposal & 7) << 2 | (f.transparent >= 0 ? 1 : 0);
            GifByteType gce[4] = {(GifByteType)flags, (GifByteType)(f.delay & 0xFF), (GifByteType)(f.delay >> 8),
                                  (GifByteType)(f.transparent >= 0 ? f.transparent : 0)};
            ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce) != GIF_ERROR;
        }
        ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, nullptr) != GIF_ERROR;
        // Interlaced frames are stored in pass order.
        std::vector<int> order;
        if (f.interlace) {
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; p++)
                for (int y = start[p]; y < f.height; y += step[p]) order.push_back(y);
        } else {
            for (int y = 0; y < f.height; y++) order.push_back(y);
        }
        for (int y : order)
            ok = ok && EGifPutLine(gif, const_cast<GifPixelType*>(f.indices.data() + (size_t)y * f.width), f.width) !=
                           GIF_ERROR;
    }
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &err) != GIF_ERROR && ok;
    return ok;
}

bool MakePng(const std::string& path, const stuPngSpec& spec, const Bytes& samples)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color pal[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        png_set_PLTE(png, info, pal, 4);
    }
    if (spec.trnsGray >= 0) {
        png_color_16 t = {};
        t.gray = (png_uint_16)spec.trnsGray;
        png_set_tRNS(png, info, nullptr, 0, &t);
    }
    if (spec.ppmX) png_set_pHYs(png, info, spec.ppmX, spec.ppmY, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    int channels = spec.colorType == 2 ? 3 : spec.colorType == 6 ? 4 : spec.colorType == 4 ? 2 : 1;
    size_t rowBytes = ((size_t)spec.width * channels * spec.bitDepth + 7) / 8;
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; pass++)
        for (int y = 0; y < spec.height; y++) png_write_row(png, samples.data() + (size_t)y * rowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(f);
    return true;
}

bool MakeJpeg(const std::string& path, int width, int height, int components, const Bytes& samples, int densityUnit,
              int density)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    cinfo.density_unit = (UINT8)densityUnit;
    cinfo.X_density = cinfo.Y_density = (UINT16)density;
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = (JSAMPROW)(samples.data() + (size_t)cinfo.next_scanline * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    fclose(f);
    return true;
}

namespace {

// A 16 x 16 JPEG compressed in memory: each row a ramp from 0 to 240 in every component, with the library's
// defaults changed by `settings`.
Bytes CompressRampJpeg(int components, const std::function<void(jpeg_compress_struct&)>& settings)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = cinfo.image_height = 16;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    settings(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPLE row[16 * 3];
    for (int i = 0; i < 16 * components; i++) row[i] = (JSAMPLE)(i / components * 16);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes file(out, out + outSize);
    jpeg_destroy_compress(&cinfo);
    free(out);
    return file;
}

}  // namespace

Bytes MakeProgressiveGreyJpeg(int* scans)
{
    return CompressRampJpeg(1, [scans](jpeg_compress_struct& cinfo) {
        jpeg_simple_progression(&cinfo);
        if (scans) *scans = cinfo.num_scans;
    });
}

Bytes MakeArithmeticJpeg()
{
    return CompressRampJpeg(3, [](jpeg_compress_struct& cinfo) { cinfo.arith_code = TRUE; });
}

Bytes MakeScanPerComponentJpeg()
{
    jpeg_scan_info scans[3];
    for (int c = 0; c < 3; c++) scans[c] = {1, {c}, 0, 63, 0, 0};
    return CompressRampJpeg(3, [&scans](jpeg_compress_struct& cinfo) {
        cinfo.scan_info = scans;
        cinfo.num_scans = 3;
    });
}

Bytes JpegWithExif(const CTestDir& dir, const std::function<void(TiffBuilder&, int ifd0)>& entries, int density)
{
    const std::string plain = dir.Path("plain.jpg");
    Bytes samples(8 * 6 * 3, 0x80);
    MakeJpeg(plain, 8, 6, 3, samples, 1, density);
    const Bytes jpeg = ReadBytes(plain);
    TiffBuilder tiff(true);
    const int ifd0 = tiff.AddIfd();
    entries(tiff, ifd0);
    const Bytes block = tiff.Build();
    Bytes app1 = {0xFF, 0xE1};
    PutBe16(app1, (unsigned)(block.size() + 8));
    for (char c : std::string("Exif\0\0", 6)) app1.push_back((uint8_t)c);
    app1.insert(app1.end(), block.begin(), block.end());
    Bytes out(jpeg.begin(), jpeg.begin() + 2);  // SOI, then the EXIF segment, then the rest
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

bool MakeTiff(const std::string& path, int width, int height, const Bytes& rgb, float xres, int unit, int orientation)
{
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t) return false;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, (uint32_t)width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, (uint32_t)height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, (uint32_t)height);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    if (xres > 0) {
        TIFFSetField(t, TIFFTAG_XRESOLUTION, xres);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, xres);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, (uint16_t)unit);
    }
    if (orientation) TIFFSetField(t, TIFFTAG_ORIENTATION, (uint16_t)orientation);
    bool ok = TIFFWriteEncodedStrip(t, 0, const_cast<uint8_t*>(rgb.data()), (tmsize_t)rgb.size()) != -1;
    TIFFClose(t);
    return ok;
}

Bytes MakeIccProfile(size_t size, const char* colourSpace)
{
    Bytes profile(size < 132 ? 132 : size, 0);
    for (size_t i = 132; i < profile.size(); i++) profile[i] = (uint8_t)(i * 7 + i / 251);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; k++) profile[at + k] = (uint8_t)(v >> (24 - 8 * k));
    };
    put32(0, (uint32_t)profile.size());
    put32(8, 0x02100000);  // version 2.1
    memcpy(&profile[12], "mntr", 4);
    memcpy(&profile[16], colourSpace, 4);
    memcpy(&profile[20], "XYZ ", 4);
    memcpy(&profile[36], "acsp", 4);
    put32(68, 0x0000F6D6);  // the D50 illuminant of the connection space
    put32(72, 0x00010000);
    put32(76, 0x0000D32D);
    put32(128, 0);  // no tags
    return profile;
}

Bytes JpegCutInItsScan(const Bytes& jpeg)
{
    // Entropy-coded data never holds FF DA (a data byte FF is followed by 00): the last one starts the last scan,
    // whose data follows its header.
    for (size_t i = jpeg.size() >= 4 ? jpeg.size() - 4 : 0; i > 0; i--) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xDA) continue;
        const size_t data = i + 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
        if (data >= jpeg.size()) break;
        return Bytes(jpeg.begin(), jpeg.begin() + data + (jpeg.size() - data) / 2);
    }
    return jpeg;
}

std::vector<stuTbJpegSegment> LibjpegMarkers(const std::string& path)
{
    std::vector<stuTbJpegSegment> out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    for (int marker = JPEG_APP0; marker <= JPEG_APP0 + 15; marker++) jpeg_save_markers(&cinfo, marker, 0xFFFF);
    jpeg_save_markers(&cinfo, JPEG_COM, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        out.push_back({m->marker, Bytes(m->data, m->data + m->data_length)});
    jpeg_destroy_decompress(&cinfo);
    fclose(f);
    return out;
}
