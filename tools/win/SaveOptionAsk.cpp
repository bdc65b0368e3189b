// SaveOptionAsk.cpp - the save options of a JPEG or TIFF file: the JPEG or TIFF option dialog run modally over
// the saving window, or a test's sink.
#include "SaveOptionAsk.h"

#include <afxwin.h>

#include <atomic>

#include "UDlgSaveJpegOpt.h"
#include "UDlgSaveTiffOpt.h"

namespace {

int RunOptionDialog(ImageFormat format, HWND owner, unsigned* options)
{
    CWnd* parent = owner ? CWnd::FromHandle(owner) : nullptr;
    if (format == TB_FORMAT_JPEG) {
        Tembra::CUDlgSaveJpegOpt dlg(parent);
        const int result = (int)dlg.DoModal();
        *options = (unsigned)dlg.m_nQuality;  // its EXIF choice does not apply to a sheet
        return result;
    }
    Tembra::CUDlgSaveTiffOpt dlg(parent);
    const int result = (int)dlg.DoModal();
    *options = (unsigned)dlg.m_nCompression;
    return result;
}

std::atomic<SaveOptionsSink> s_sink{&RunOptionDialog};

}  // namespace

int AskSaveOptions(ImageFormat format, HWND owner, unsigned* options)
{
    *options = 0;
    if (format != TB_FORMAT_JPEG && format != TB_FORMAT_TIFF) return IDOK;
    return s_sink.load()(format, owner, options);
}

SaveOptionsSink SetSaveOptionsSink(SaveOptionsSink sink)
{
    return s_sink.exchange(sink ? sink : &RunOptionDialog);
}
