// TbJpegMemory.cpp - CTbJpegFile::EncodeJpegToMem and DecodeJpegFromMem: JPEG thumbnails encoded into and
// decoded from memory through libjpeg, with our own destination and source managers.
//
// libjpeg reports a fatal error through the image core's error manager, kept quiet here, which longjmps back
// into the function that set the jump point. Those functions therefore hold no object with a destructor, and
// use the image core's setjmp, which never unwinds through SEH. The source never waits for data: at the end
// of the bytes it feeds an EOI marker, so a truncated stream ends as a (partly grey) finished image, never in
// a loop.
#include "TbJpegFile.h"
#include "TbImage.h"
#include <cstdio>
#include <cstring>
#include "TbJpegError.h"
#include <jerror.h>

namespace {

// Decoded thumbnails are small; a stream that claims more is not decoded (its bytes are kept raw).
const JDIMENSION kMaxDecodeSide = 2048;
// A progressive stream of real pictures has about ten scans; thousands of tiny scans would only burn time.
const int kMaxScans = 100;
const size_t kScratchSize = 16384;

// ---- destination: counting into a scratch block, or writing into the caller's buffer ----

struct stuMemDestination
{
    jpeg_destination_mgr pub;
    bool measuring;
    unsigned long long counted;  // measuring mode: bytes produced
    BYTE* buffer;                // buffer mode: the caller's buffer
    DWORD bufferSize;
    bool sinking;  // the stream ended exactly at the buffer's end; anything more overflows
    bool overflow;
    JOCTET scratch[kScratchSize];
};

void _DestInit(j_compress_ptr cinfo)
{
    stuMemDestination* dest = (stuMemDestination*)cinfo->dest;
    if (dest->measuring) {
        dest->counted = 0;
        dest->pub.next_output_byte = dest->scratch;
        dest->pub.free_in_buffer = kScratchSize;
    }
}

boolean _DestEmpty(j_compress_ptr cinfo)
{
    stuMemDestination* dest = (stuMemDestination*)cinfo->dest;
    if (dest->measuring) {
        dest->counted += kScratchSize;
    } else if (dest->sinking) {
        dest->overflow = true;  // bytes beyond the caller's buffer: the result is "too small"
    } else if (dest->bufferSize >= 2 && dest->buffer[dest->bufferSize - 2] == 0xFF &&
               dest->buffer[dest->bufferSize - 1] == 0xD9) {
        dest->sinking = true;  // the EOI filled the buffer exactly; catch whatever might follow
    } else {
        return FALSE;  // libjpeg stops with JERR_CANT_SUSPEND
    }
    dest->pub.next_output_byte = dest->scratch;
    dest->pub.free_in_buffer = kScratchSize;
    return TRUE;
}

void _DestTerm(j_compress_ptr cinfo)
{
    stuMemDestination* dest = (stuMemDestination*)cinfo->dest;
    if (dest->measuring) dest->counted += kScratchSize - dest->pub.free_in_buffer;
    else if (dest->sinking && dest->pub.free_in_buffer < kScratchSize) dest->overflow = true;
}

// ---- source: the whole stream at once, an EOI marker after its end ----

struct stuMemSource
{
    jpeg_source_mgr pub;
    JOCTET eoi[2];
};

void _SrcInit(j_decompress_ptr) {}

boolean _SrcFill(j_decompress_ptr cinfo)
{
    stuMemSource* src = (stuMemSource*)cinfo->src;
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->eoi[0] = 0xFF;
    src->eoi[1] = JPEG_EOI;
    src->pub.next_input_byte = src->eoi;
    src->pub.bytes_in_buffer = 2;
    return TRUE;
}

void _SrcSkip(j_decompress_ptr cinfo, long count)
{
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    if ((unsigned long)count >= src->bytes_in_buffer) {
        src->next_input_byte += src->bytes_in_buffer;
        src->bytes_in_buffer = 0;  // the next fill gives the EOI marker
    } else {
        src->next_input_byte += count;
        src->bytes_in_buffer -= (size_t)count;
    }
}

void _SrcTerm(j_decompress_ptr) {}

double _StreamDpi(const jpeg_decompress_struct& cinfo)
{
    double dpi = 72.0;
    if (cinfo.density_unit == 1) dpi = cinfo.X_density;
    else if (cinfo.density_unit == 2) dpi = cinfo.X_density * 2.54;
    return dpi < 1.0 ? 72.0 : dpi;
}

}  // namespace

long CTbJpegFile::EncodeJpegToMem(BYTE* out, DWORD outSize, const BYTE* rgb, DWORD width, DWORD height, BYTE writeJfif,
                                  int quality)
{
    if (!rgb || width == 0 || height == 0 || (out && outSize == 0)) return 0;
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return 0;

    jpeg_compress_struct cinfo;
    stuJpegError err;
    stuMemDestination dest;
    cinfo.err = TbJpegErrorInit(&err, true);
    if (setjmp(err.jump)) {
        int code = err.mgr.msg_code;
        jpeg_destroy_compress(&cinfo);
        return code == JERR_CANT_SUSPEND ? -1 : 0;
    }
    jpeg_create_compress(&cinfo);

    dest.pub.init_destination = _DestInit;
    dest.pub.empty_output_buffer = _DestEmpty;
    dest.pub.term_destination = _DestTerm;
    dest.measuring = out == nullptr;
    dest.counted = 0;
    dest.buffer = out;
    dest.bufferSize = outSize;
    dest.sinking = false;
    dest.overflow = false;
    dest.pub.next_output_byte = out;
    dest.pub.free_in_buffer = out ? outSize : 0;
    cinfo.dest = &dest.pub;

    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    cinfo.write_JFIF_header = writeJfif ? TRUE : FALSE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 2;
    cinfo.density_unit = 1;
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_IFAST;
    jpeg_set_quality(&cinfo, quality, TRUE);

    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = (size_t)width * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = (JSAMPROW)(rgb + cinfo.next_scanline * stride);
        if (jpeg_write_scanlines(&cinfo, &row, 1) != 1) ERREXIT(&cinfo, JERR_CANT_SUSPEND);
    }
    jpeg_finish_compress(&cinfo);

    long result;
    if (dest.measuring) result = dest.counted > 0x7FFFFFFF ? 0 : (long)dest.counted;
    else if (dest.overflow) result = -1;
    else result = dest.sinking ? (long)outSize : (long)(outSize - dest.pub.free_in_buffer);
    jpeg_destroy_compress(&cinfo);
    return result;
}

int CTbJpegFile::DecodeJpegFromMem(CTbImage& image, const BYTE* data, DWORD size)
{
    if (!data || size == 0) return 0;
    image.Free();

    jpeg_decompress_struct cinfo;
    stuJpegError err;
    stuMemSource src;
    jpeg_progress_mgr progress;
    cinfo.err = TbJpegErrorInit(&err, true, kMaxScans);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        image.Free();
        return 0;
    }
    jpeg_create_decompress(&cinfo);

    src.pub.init_source = _SrcInit;
    src.pub.fill_input_buffer = _SrcFill;
    src.pub.skip_input_data = _SrcSkip;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = _SrcTerm;
    src.pub.next_input_byte = data;
    src.pub.bytes_in_buffer = size;
    cinfo.src = &src.pub;
    progress.progress_monitor = TbJpegScanLimit;
    cinfo.progress = &progress;

    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width > kMaxDecodeSide || cinfo.image_height > kMaxDecodeSide) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    jpeg_start_decompress(&cinfo);
    const int width = (int)cinfo.output_width;
    const int height = (int)cinfo.output_height;
    const int components = cinfo.output_components;
    if (!image.CreateFilled(width, height, _StreamDpi(cinfo), 0, image.IsDIB())) {
        jpeg_abort_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE, (JDIMENSION)(width * components), 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1) ERREXIT(&cinfo, JERR_CANT_SUSPEND);
        int storedRow = height - (int)cinfo.output_scanline;  // the picture's top row is the last stored row
        if (components == 3) RgbRowToImage(row[0], width, image.GetBits(), storedRow);
        else if (components == 1) GrayRowToImage(row[0], width, image.GetBits(), storedRow);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 1;
}
