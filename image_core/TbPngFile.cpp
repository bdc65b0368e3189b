// TbPngFile.cpp - CTbPngFile: PNG reading and writing through libpng. libpng reports errors by longjmp, so
// the functions that set the jump point hold no object with a destructor.
#include "TbPngFile.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include "TbImageMetadata.h"
#include "TbMemory.h"
#include "TbSetjmp.h"
#include "TbTempFile.h"
#include "TbTpfFile.h"

namespace {

// Closes a stream on every path out of a reader.
struct CFileCloser
{
    FILE* f;
    ~CFileCloser()
    {
        if (f) fclose(f);
    }
};

// A copy of the bytes; FALSE when there is no memory for it.
BOOL _CopyBytes(const BYTE* data, size_t size, std::vector<BYTE>* out)
{
    try {
        out->assign(data, data + size);
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

// The iCCP profile of the stream after its first four signature bytes (none: icc stays empty). Plain data only
// between setjmp and the library's longjmp: the profile is copied by a function of its own.
BOOL _ReadProfile(FILE* file, std::vector<BYTE>* icc)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!info) {
        png_destroy_read_struct(&png, NULL, NULL);
        return FALSE;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, NULL);
        return FALSE;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, 4);
    png_read_info(png, info);
    png_charp name = NULL;
    int compression = 0;
    png_bytep profile = NULL;
    png_uint_32 length = 0;
    BOOL ok = TRUE;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length) && profile)
        ok = _CopyBytes(profile, length, icc);
    png_destroy_read_struct(&png, &info, NULL);
    return ok;
}

// Adam7 interlacing stores a picture in seven passes, each over the whole picture.
const int kAdam7Passes = 7;

// What a read of a PNG stream keeps beside the library's structures, outside the frame that sets the jump point.
struct stuPngRead
{
    FILE* file;
    unsigned long long unread;  // bytes of the file after the read position (as many as can be when unknown)
    bool endsEarly = false;     // the file ended before the data the library asked for
    bool interlaced = false;
    bool rowsMissing = false;  // the picture was kept without the rows the file lacks
};

// The library reads pixel data in blocks of its own size, and a block the file cannot fill is lost whole. Blocks
// of no more than the file holds hand the decoder every byte of a file cut short, so every complete row shows.
void _FitPixelDataBlocks(png_structp png, unsigned long long unread)
{
    const unsigned long long block = std::min<unsigned long long>(unread, PNG_IDAT_READ_SIZE);
    png_set_compression_buffer_size(png, block > 0 ? (size_t)block : 1);
}

// libpng's read procedure: the stdio read, noting a file that ends before the data asked for.
void _ReadPngData(png_structp png, png_bytep data, size_t length)
{
    stuPngRead* read = (stuPngRead*)png_get_io_ptr(png);
    const size_t got = fread(data, 1, length, read->file);
    read->unread -= std::min<unsigned long long>(got, read->unread);
    _FitPixelDataBlocks(png, read->unread);
    if (got == length) return;
    if (feof(read->file)) read->endsEarly = true;
    png_error(png, "Read Error");
}

// The rows the library has stored in the image, from the top: of a picture stored in order those it has read,
// of an interlaced one all or none. Once past the last row it has stored them all, whatever follows went wrong.
png_uint_32 _RowsStored(png_structp png, bool interlaced, png_uint_32 height)
{
    if (interlaced) return png_get_current_pass_number(png) >= kAdam7Passes ? height : 0;
    return std::min(png_get_current_row_number(png), height);
}

// The stream read into image. A file cut short after rows stored in order (not interlaced) keeps the rows it
// holds whole, the rows it lacks transparent; an interlaced file, whose passes each cover the whole picture, keeps
// nothing unless all of its rows were read. A picture whose rows are all there opens whole whatever lacks or
// fails after them (its end chunk, a checksum). Plain data only between setjmp and the library's longjmp.
BOOL _ReadPng(stuPngRead* read, CTbImage* image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    if (!png) return FALSE;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, NULL, NULL);
        return FALSE;
    }
    png_bytep* volatile rows = NULL;
    if (setjmp(png_jmpbuf(png))) {
        const int height = image->GetHeight();  // 0 while the image is not made
        const png_uint_32 stored = rows ? _RowsStored(png, read->interlaced, (png_uint_32)height) : 0;
        free((void*)rows);
        png_destroy_read_struct(&png, &info, NULL);
        if (height > 0 && stored == (png_uint_32)height) return TRUE;
        if (read->endsEarly && stored > 0) {
            const int unread = height - (int)stored;  // at the bottom of the buffer
            memset(image->GetBits(), 0, (size_t)unread * image->GetWidth() * 4);
            read->rowsMissing = true;
            return TRUE;
        }
        image->Free();
        return FALSE;
    }
    png_set_read_fn(png, read, _ReadPngData);
    _FitPixelDataBlocks(png, read->unread);
    png_set_sig_bytes(png, 4);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, NULL, NULL, NULL);
    double dpi = png_get_pixels_per_meter(png, info) * 0.0254;
    if (dpi <= 0.0) dpi = 72.0;

    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        hasAlpha = true;
    }
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    read->interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);

    // Every row must come out as width BGRA pixels before the library writes into the image.
    if ((unsigned long long)width * height * 4 > TB_MAX_IMAGE_BYTES ||
        png_get_rowbytes(png, info) != (size_t)width * 4 ||
        !image->CreateEmpty((int)width, (int)height, dpi, image->IsDIB()))
        png_error(png, "image size not supported");
    rows = (png_bytep*)TbAllocBlock(sizeof(png_bytep) * height);
    if (!rows) png_error(png, "out of memory");
    BYTE* bits = image->GetBits();
    for (png_uint_32 i = 0; i < height; i++) rows[i] = bits + (size_t)(height - 1 - i) * width * 4;
    png_read_image(png, rows);
    png_read_end(png, NULL);

    free((void*)rows);
    png_destroy_read_struct(&png, &info, NULL);
    return TRUE;
}

}  // namespace

BOOL CTbPngFile::_ReadStream(FILE* file, CTbImage* image, int* endsEarly)
{
    stuPngRead read{file, TbBytesLeftInFile(file)};
    const BOOL ok = _ReadPng(&read, image);
    if (endsEarly) *endsEarly = ok && read.rowsMissing ? 1 : 0;
    return ok;
}

BOOL CTbPngFile::_WriteStream(FILE* file, const CTbImage* image, const std::vector<BYTE>* icc)
{
    int width = image->GetWidth(), height = image->GetHeight();
    png_bytep* rows = (png_bytep*)TbAllocBlock(sizeof(png_bytep) * height);
    if (!rows) return FALSE;
    // The top row first: buffer row height - 1. libpng only reads through these pointers.
    BYTE* bits = const_cast<BYTE*>(image->GetBits());
    for (int i = 0; i < height; i++) rows[i] = bits + (size_t)(height - 1 - i) * width * 4;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!info) {
        png_destroy_write_struct(&png, NULL);
        free(rows);
        return FALSE;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(rows);
        return FALSE;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Truncated toward zero; a resolution past what the chunk holds (2^31 - 1) is stored as its limit.
    double ppmValue = image->GetResolution() * 100 * 0.39370078740157477;
    png_uint_32 ppm = ppmValue >= 1.0 ? (png_uint_32)std::min(ppmValue, (double)PNG_UINT_31_MAX) : 0;
    png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
    if (icc && !icc->empty()) {
        // A profile the library finds fault with is left out (a warning), never the cause of a failed save.
        png_set_benign_errors(png, 1);
        png_set_iCCP(png, info, "ICC profile", PNG_COMPRESSION_TYPE_BASE, icc->data(), (png_uint_32)icc->size());
    }
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_BGR, NULL);

    png_destroy_write_struct(&png, &info);
    free(rows);
    return TRUE;
}

BOOL CTbPngFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    m_bEndsEarly = 0;
    if (!path) return FALSE;
    CFileCloser file{fopen(path, "rb")};
    if (!file.f) return FALSE;
    unsigned char sig[4];
    if (fread(sig, 1, 4, file.f) != 4) return FALSE;
    if (memcmp(sig, TB_TPF_MAGIC, 4) == 0) memcpy(sig, TB_PNG_MAGIC, 4);
    if (memcmp(sig, TB_PNG_MAGIC, 4) != 0) return FALSE;
    return _ReadStream(file.f, image, &m_bEndsEarly);
}

BOOL CTbPngFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    if (!path || !image || image->IsEmpty()) return FALSE;
    CTbTempFile temp(path);
    FILE* f = temp.Open();
    if (!f || !_WriteStream(f, image, m_pSaveMetadata ? &m_pSaveMetadata->icc : nullptr)) return FALSE;
    return temp.Commit();
}

BOOL CTbPngFile::ReadMetadata(const char* path, stuTbImageMetadata& metadata)
{
    metadata.Clear();
    if (!path) return FALSE;
    CFileCloser file{fopen(path, "rb")};
    if (!file.f) return FALSE;
    unsigned char sig[4];
    if (fread(sig, 1, 4, file.f) != 4) return FALSE;
    if (memcmp(sig, TB_PNG_MAGIC, 4) != 0 && memcmp(sig, TB_TPF_MAGIC, 4) != 0) return FALSE;
    if (!_ReadProfile(file.f, &metadata.icc)) return FALSE;
    TbKeepUsableMetadata(metadata);
    return TRUE;
}
