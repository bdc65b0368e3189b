// JpegErrorTest.cpp - the shared libjpeg error manager: fatal errors come back to the jump point, a quiet
// manager writes nothing to the standard error stream, and the scan limit a reader is given.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "TbJpegError.h"
#include <jerror.h>
#include "TbTestFiles.h"

namespace {

// A 16 x 16 progressive grey picture made in memory; `scans` receives its number of scans.
Bytes MakeProgressiveGrey(int* scans)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = cinfo.image_height = 16;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_simple_progression(&cinfo);
    *scans = cinfo.num_scans;
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPLE row[16];
    for (int i = 0; i < 16; i++) row[i] = (JSAMPLE)(i * 16);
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

// Decodes a stream through the shared manager: TRUE when it was read whole, FALSE when the manager jumped
// back (with the library's message code in `code`). Plain data only between setjmp and the longjmp.
BOOL DecodeThroughManager(const BYTE* data, size_t size, bool quiet, int maxScans, int* code)
{
    jpeg_decompress_struct cinfo;
    stuJpegError err;
    jpeg_progress_mgr progress = {};
    cinfo.err = TbJpegErrorInit(&err, quiet, maxScans);
    if (setjmp(err.jump)) {
        *code = err.mgr.msg_code;
        jpeg_destroy_decompress(&cinfo);
        return FALSE;
    }
    progress.progress_monitor = TbJpegScanLimit;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, (unsigned char*)data, (unsigned long)size);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    JSAMPLE line[16];
    JSAMPROW row = line;
    while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, &row, 1);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return TRUE;
}

}  // namespace

TEST(JpegError, FatalErrorsJumpBackAndAQuietManagerPrintsNothing)
{
    // No SOI marker: the library's fatal "Not a JPEG file".
    const BYTE notJpeg[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    for (bool quiet : {false, true}) {
        int code = 0;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(DecodeThroughManager(notJpeg, sizeof notJpeg, quiet, 0, &code)) << quiet;
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, JERR_NO_SOI) << quiet;
        EXPECT_EQ(printed.empty(), quiet) << printed;
    }
}

TEST(JpegError, TheScanLimitComesFromTheManager)
{
    int scans = 0;
    Bytes file = MakeProgressiveGrey(&scans);
    ASSERT_GT(scans, 2);
    struct Case
    {
        int maxScans;
        bool quiet;
        BOOL ok;
        const char* printed;
    } cases[] = {
        {0, true, TRUE, ""},  // no limit
        {scans, true, TRUE, ""},      {scans, false, TRUE, ""},
        {scans - 1, true, FALSE, ""}, {2, false, FALSE, "JPEG file has more than 2 scans\n"},
    };
    for (const Case& c : cases) {
        int code = 0;
        testing::internal::CaptureStderr();
        BOOL ok = DecodeThroughManager(file.data(), file.size(), c.quiet, c.maxScans, &code);
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, c.ok) << c.maxScans << " of " << scans;
        EXPECT_EQ(printed, c.printed) << c.maxScans << " of " << scans;
    }
}
