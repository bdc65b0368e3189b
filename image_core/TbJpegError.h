// TbJpegError.h - stuJpegError: the libjpeg error manager of every caller of the library. Fatal errors
// longjmp back to the caller's jump point (set with the setjmp of TbSetjmp.h) instead of ending the process;
// a quiet manager writes nothing to the standard error stream; a reader may end after a number of scans; the
// manager notes a stream that ends early and a scan that lacks data.
#pragma once
#include <cstdio>
#include <jpeglib.h>
#include "TbSetjmp.h"

// libjpeg's standard error manager with the jump point of the call that is running. The function that sets
// the jump point, and every frame up to the library's longjmp, hold no object with a destructor.
struct stuJpegError
{
    jpeg_error_mgr mgr;
    jmp_buf jump;
    int maxScans;  // TbJpegScanLimit ends a read past this many scans; 0 = no limit
    bool quiet;    // no message of the library or of the scan limit goes to the standard error stream
    // The stream ended before its end of image: the library warned so, put an end of image in its place and
    // went on, leaving the rest of the picture grey (if any of it was missing).
    bool endsEarly;
    // A scan's data ended before its last block: the library warned so and decoded the blocks it lacked as grey.
    bool scanShort;
    void (*libraryEmit)(j_common_ptr cinfo, int level);  // the standard manager's emit_message
};

// Makes `err` libjpeg's standard manager with TbJpegErrorExit (and, when quiet, TbJpegSilentMessage);
// returns the manager for the `err` field of the compress or decompress struct.
jpeg_error_mgr* TbJpegErrorInit(stuJpegError* err, bool quiet, int maxScans = 0);

// emit_message: notes the warnings of a stream that ends early and of a scan short of data, then the standard
// manager's handling.
void TbJpegEmitMessage(j_common_ptr cinfo, int level);
// error_exit: the manager's output_message (the library's own prints the message), then back to the jump point.
void TbJpegErrorExit(j_common_ptr cinfo);
// output_message of a quiet manager: errors and warnings are kept to the caller.
void TbJpegSilentMessage(j_common_ptr cinfo);
// progress_monitor of a reader: a progressive file may hold any number of scans, each one a pass over the
// whole picture, so a few kilobytes of repeated scans could keep the reader busy for hours. Past the
// manager's maxScans the read ends as an error does (with a message unless the manager is quiet).
void TbJpegScanLimit(j_common_ptr cinfo);
