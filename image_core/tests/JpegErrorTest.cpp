// JpegErrorTest.cpp - the shared libjpeg error manager: fatal errors come back to the jump point, a quiet
// manager writes nothing to the standard error stream, and the scan limit a reader is given.
#include <gtest/gtest.h>
#include <string>
#include "TbJpegError.h"
#include <jerror.h>
#include "TbTestFiles.h"

namespace {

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
    Bytes file = MakeProgressiveGreyJpeg(&scans);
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
