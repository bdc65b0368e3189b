// TbJpegError.cpp - stuJpegError: libjpeg's fatal errors as a longjmp to the caller, an optionally silent
// message output, the scan limit of progressive reads and the notes of a stream that ends early and of a scan
// short of data.
#include "TbJpegError.h"
#include "TbMemory.h"
#include <jerror.h>

jpeg_error_mgr* TbJpegErrorInit(stuJpegError* err, bool quiet, int maxScans)
{
    jpeg_std_error(&err->mgr);
    err->mgr.error_exit = TbJpegErrorExit;
    if (quiet) err->mgr.output_message = TbJpegSilentMessage;
    err->libraryEmit = err->mgr.emit_message;
    err->mgr.emit_message = TbJpegEmitMessage;
    err->maxScans = maxScans;
    err->quiet = quiet;
    err->endsEarly = false;
    err->scanShort = false;
    return &err->mgr;
}

void TbJpegEmitMessage(j_common_ptr cinfo, int level)
{
    stuJpegError* err = (stuJpegError*)cinfo->err;
    if (level < 0 && err->mgr.msg_code == JWRN_JPEG_EOF) err->endsEarly = true;
    if (level < 0 && err->mgr.msg_code == JWRN_HIT_MARKER) err->scanShort = true;
    err->libraryEmit(cinfo, level);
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
