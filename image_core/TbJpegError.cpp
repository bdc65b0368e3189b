// TbJpegError.cpp - stuJpegError: libjpeg's fatal errors as a longjmp to the caller, an optionally silent
// message output, and the scan limit of progressive reads.
#include "TbJpegError.h"
#include "TbMemory.h"
#include <jerror.h>

jpeg_error_mgr* TbJpegErrorInit(stuJpegError* err, bool quiet, int maxScans)
{
    jpeg_std_error(&err->mgr);
    err->mgr.error_exit = TbJpegErrorExit;
    if (quiet) err->mgr.output_message = TbJpegSilentMessage;
    err->maxScans = maxScans;
    err->quiet = quiet;
    return &err->mgr;
}

void TbJpegErrorExit(j_common_ptr cinfo)
{
    // A large progressive picture keeps all its coefficients in the library's memory: it may run out there.
    if (cinfo->err->msg_code == JERR_OUT_OF_MEMORY) TbNoteOutOfMemory();
    (*cinfo->err->output_message)(cinfo);
    longjmp(((stuJpegError*)cinfo->err)->jump, 1);
}

void TbJpegSilentMessage(j_common_ptr) {}

void TbJpegScanLimit(j_common_ptr cinfo)
{
    stuJpegError* err = (stuJpegError*)cinfo->err;
    if (err->maxScans <= 0 || !cinfo->is_decompressor || ((j_decompress_ptr)cinfo)->input_scan_number <= err->maxScans)
        return;
    if (!err->quiet) fprintf(stderr, "JPEG file has more than %d scans\n", err->maxScans);
    longjmp(err->jump, 1);
}
