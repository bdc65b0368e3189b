// RawKodakJpeg.cpp - the Kodak DC120 raw data stored as a half-height baseline JPEG whose bytes are swapped in
// pairs: libjpeg decodes it through a source that reads the camera file and swaps the bytes back, and each
// JPEG line (two pixels at a time) gives two mosaic rows.
#include "RawDecoder.h"
#include <cstdio>
#include <cstring>
#include "TbJpegError.h"

namespace camraw {

namespace {
struct KodakJpegSource
{
    jpeg_source_mgr mgr;
    JOCTET buffer[4096];
};

void kodak_jpeg_init_source(j_decompress_ptr) {}
void kodak_jpeg_term_source(j_decompress_ptr) {}

// Up to 4096 bytes of the camera file with every 16-bit pair swapped. At the end of the file the library
// gets an end-of-image marker, so a truncated stream ends as a short image instead of an endless read.
boolean kodak_jpeg_fill_input(j_decompress_ptr cinfo)
{
    KodakJpegSource* src = (KodakJpegSource*)cinfo->src;
    size_t count = in().Read(src->buffer, sizeof src->buffer);
    if (count == 0) {
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        count = 2;
    } else {
        for (size_t i = 0; i + 1 < count; i += 2) {
            const JOCTET t = src->buffer[i];
            src->buffer[i] = src->buffer[i + 1];
            src->buffer[i + 1] = t;
        }
    }
    src->mgr.next_input_byte = src->buffer;
    src->mgr.bytes_in_buffer = count;
    return TRUE;
}

void kodak_jpeg_skip_input(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* src = cinfo->src;
    while (count > 0) {
        if (src->bytes_in_buffer == 0) kodak_jpeg_fill_input(cinfo);
        const size_t take = (size_t)count < src->bytes_in_buffer ? (size_t)count : src->bytes_in_buffer;
        src->next_input_byte += take;
        src->bytes_in_buffer -= take;
        count -= (long)take;
    }
}
}  // namespace

// Only plain data lives in this frame: a libjpeg error jumps back into it.
void kodak_jpeg_rows_load_raw()
{
    jpeg_decompress_struct cinfo;
    stuJpegError err;
    KodakJpegSource src;
    memset(&src, 0, sizeof src);
    // libjpeg's fatal errors print their message and come back here by longjmp, never ending the process.
    cinfo.err = TbJpegErrorInit(&err, false);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        raw_fatal(FATAL_BAD_DATA);
    }
    jpeg_create_decompress(&cinfo);
    src.mgr.init_source = kodak_jpeg_init_source;
    src.mgr.fill_input_buffer = kodak_jpeg_fill_input;
    src.mgr.skip_input_data = kodak_jpeg_skip_input;
    src.mgr.resync_to_restart = jpeg_resync_to_restart;
    src.mgr.term_source = kodak_jpeg_term_source;
    cinfo.src = &src.mgr;
    jpeg_read_header(&cinfo, TRUE);
    // The geometry is checked before decoding starts: a header that claims a huge picture would otherwise
    // have the library allocate and decode all of it first.
    jpeg_calc_output_dimensions(&cinfo);
    const int width = raw.image_width;
    if ((int)cinfo.output_width != width || (int)cinfo.output_height != raw.image_height / 2 ||
        cinfo.output_components != 3) {
        fprintf(stderr, "%s: incorrect JPEG dimensions\n", raw.input_path);
        jpeg_destroy_decompress(&cinfo);
        raw_fatal(FATAL_JPEG_DIMENSIONS);
    }
    jpeg_start_decompress(&cinfo);
    // One pixel of slack: an odd width still reads a whole pair at its last column.
    JSAMPARRAY line = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE, (JDIMENSION)(width + 1) * 3, 1);
    memset(line[0], 0, (size_t)(width + 1) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int j = (int)cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, line, 1);
        const JSAMPLE* p = line[0];
        for (int col = 0; col < width; col += 2, p += 6) {
            store_cfa(2 * j, col, 2u * p[1]);
            store_cfa(2 * j + 1, col + 1, 2u * p[4]);
            store_cfa(2 * j, col + 1, (unsigned)p[0] + p[3]);
            store_cfa(2 * j + 1, col, (unsigned)p[2] + p[5]);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    raw.white_level = 510;
}

}  // namespace camraw
