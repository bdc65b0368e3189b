// SaveOptionAsk.cpp - the save options of a JPEG or TIFF file, through a sink (the defaults of the save-option
// dialogs until those are built).
#include "SaveOptionAsk.h"

#include <atomic>

namespace {

const unsigned kDefaultJpegQuality = 75;
const unsigned kDefaultTiffCompression = 5;  // LZW

int DefaultOptions(ImageFormat format, HWND, unsigned* options)
{
    *options = format == TB_FORMAT_JPEG ? kDefaultJpegQuality : kDefaultTiffCompression;
    return IDOK;
}

std::atomic<SaveOptionsSink> s_sink{&DefaultOptions};

}  // namespace

int AskSaveOptions(ImageFormat format, HWND owner, unsigned* options)
{
    *options = 0;
    if (format != TB_FORMAT_JPEG && format != TB_FORMAT_TIFF) return IDOK;
    return s_sink.load()(format, owner, options);
}

SaveOptionsSink SetSaveOptionsSink(SaveOptionsSink sink)
{
    return s_sink.exchange(sink ? sink : &DefaultOptions);
}
