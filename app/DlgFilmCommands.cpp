// DlgFilmCommands.cpp - the single-image page's commands that bring a photograph in or change it: Open, a
// dropped file, the command line, paste, rotate, flip, clear, the new size from the image size dialog, the EXIF
// editor and the full-screen comparison.
// Every one of them is refused while the page is busy (a worker reads the photograph).
#include "DlgFilm.h"

#include "DlgCompare.h"
#include "DlgExifEditor.h"
#include "DlgSize.h"
#include "ExifItem.h"
#include "ExifUtil.h"
#include "ImageExif.h"
#include "PellucineApp.h"
#include "PhotoOpen.h"
#include "Resource.h"
#include "UImgView.h"
#include "UserShell.h"

#include <string>

namespace {

// The wait cursor for one scope.
class CWaitCursorScope
{
public:
    explicit CWaitCursorScope(CCmdTarget& target) : m_target(target) { m_target.BeginWaitCursor(); }
    ~CWaitCursorScope() { m_target.EndWaitCursor(); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

private:
    CCmdTarget& m_target;
};

// An item that holds at least one unsigned rational, which may be overwritten in place.
bool IsRationalItem(const Tembra::CExifItem* item)
{
    return item && item->GetType() == Tembra::ExifTypeRational && item->GetSize() >= 8 && item->GetValue();
}

const WORD kIfd0 = Tembra::ExifIfd0, kTagXResolution = 282, kTagYResolution = 283;
const WORD kUnitCentimetre = 3;

}  // namespace

BOOL CDlgFilm::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsBusy()) return TRUE;  // nothing reaches the photograph while a worker reads it
    // Paste in the before view's context menu.
    if (wParam == ID_EDIT_PASTE && m_pViewBefore && (HWND)lParam == m_pViewBefore->m_hWnd) {
        PasteImage();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgFilm::OnOpen()
{
    std::string path;
    DWORD filterIndex = 1;
    const CString filter = _Text("String", "OpenFileTypeFilter");
    if (!UserOpenFileDialog(path, &filterIndex, filter, m_hWnd, nullptr,
                            OFN_LONGNAMES | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY))
        return;
    OpenImageFile(path.c_str());
}

void CDlgFilm::OnDropFiles(HDROP hDropInfo)
{
    // The first file is opened, the others are ignored; the drop is released in every case.
    CString path;
    if (!IsBusy() && ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0) > 0) {
        const UINT length = ::DragQueryFileA(hDropInfo, 0, nullptr, 0);
        ::DragQueryFileA(hDropInfo, 0, path.GetBuffer((int)length + 1), length + 1);
        path.ReleaseBuffer();
    }
    ::DragFinish(hDropInfo);
    if (!path.IsEmpty()) OpenImageFile(path);
}

BOOL CDlgFilm::OpenImageFile(const CString& path)
{
    if (IsBusy()) return FALSE;
    CWaitCursorScope wait(*this);
    _StopHistogram();
    // The file is read into a picture of its own first: a file that cannot be read changes nothing.
    CTbImage picture;
    Tembra::CExif exif;
    stuTbImageMetadata metadata;
    MarkFileInfo file;
    BOOL reoriented = FALSE, noMemory = FALSE, endsEarly = FALSE;
    if (!OpenPhotograph(path, picture, exif, metadata, file, nullptr, &reoriented, &noMemory, &endsEarly)) {
        _StartHistogram();
        // A picture too large for the memory left is a picture all the same: the message says which it was.
        _ShowMessage(noMemory ? "OpenNoMemory" : "OpenFileFail", ": \r\n" + path);
        return FALSE;
    }
    m_imgSource.Swap(picture);
    m_bReoriented = reoriented;
    m_exif = exif;  // a copy: the set is small
    m_metadata = std::move(metadata);
    m_strFile = path;
    m_fileStatus = CFileStatus();
    CFile::GetStatus(path, m_fileStatus);
    RefreshControls();
    FillInfoList();
    _StartHistogram();
    // A file cut short opens with what it holds, as viewers show it; the user is told that part is missing.
    if (endsEarly) _ShowMessage("OpenEndsEarly", ": \r\n" + path);
    return TRUE;
}

BOOL CDlgFilm::PasteImage()
{
    if (IsBusy()) return FALSE;
    _StopHistogram();
    CTbImage clipboard, pasted;
    if (!clipboard.PasteFromClipboard(this)) return FALSE;
    const int w = clipboard.GetWidth(), h = clipboard.GetHeight();
    if (!pasted.CreateFilled(w, h, 72.0, 0, TRUE)) {
        _StartHistogram();
        return FALSE;
    }
    pasted.StretchBlendImage(0, 0, w, h, &clipboard, 0, 0, w, h, TB_RESAMPLE_BILINEAR, 0xFFFFFFFF, FALSE);
    m_imgSource.Swap(pasted);
    _ForgetFile();
    return TRUE;
}

void CDlgFilm::_ForgetFile()
{
    m_bReoriented = FALSE;
    m_strFile = "";
    m_fileStatus = CFileStatus();
    RefreshControls();
    m_exif.Release();
    m_metadata.Clear();
    FillInfoList();
    _StartHistogram();
}

void CDlgFilm::OnFullSize()
{
    m_pViewBefore->ZoomToFullSize();
    m_pViewAfter->ZoomToFullSize();
}

void CDlgFilm::OnBestFit()
{
    m_pViewBefore->ZoomToFitSize();
    m_pViewAfter->ZoomToFitSize();
}

void CDlgFilm::OnSameZoom()
{
    // The after view takes the before view's zoom and the matching place, allowing for the result's frame.
    if (m_imgSource.IsEmpty()) return;
    const float rate = m_pViewBefore->GetZoomRate();
    const POINT at = m_pViewBefore->GetZoomPos();
    m_pViewAfter->ZoomTo(rate, FALSE);
    m_pViewAfter->ScrollTo((long)(m_rcPhoto.left * rate + at.x + 0.5), (long)(m_rcPhoto.top * rate + at.y + 0.5), FALSE,
                           FALSE);
    m_pViewAfter->Invalidate(FALSE);
    m_pViewAfter->UpdateWindow();
}

BOOL CDlgFilm::_Transform(BOOL (*transform)(CTbImage&))
{
    if (IsBusy() || m_imgSource.IsEmpty()) return FALSE;
    if (_IsHistogramBusy()) {
        _ShowMessage("HistogramCalcing");
        return FALSE;
    }
    if (!transform(m_imgSource)) return FALSE;  // no memory for the turned picture: it stays as it was
    m_bReoriented = TRUE;
    RefreshControls();
    FillInfoList();  // the picture size row follows the turn
    return TRUE;
}

void CDlgFilm::OnRotate()
{
    if (!_Transform([](CTbImage& image) { return image.Rotate(90); })) return;
    _RedrawHistogram();
}

void CDlgFilm::OnFlipHorizontal()
{
    _Transform([](CTbImage& image) {
        image.FlipHorizontal();
        return TRUE;
    });
}

void CDlgFilm::OnFlipVertical()
{
    _Transform([](CTbImage& image) {
        image.FlipVertical();
        return TRUE;
    });
}

void CDlgFilm::OnClear()
{
    if (IsBusy() || m_imgSource.IsEmpty()) return;
    _StopHistogram();
    m_imgSource.Free();
    m_imgResult.Free();
    _ForgetFile();
}

void CDlgFilm::OnResize()
{
    if (IsBusy() || m_imgSource.IsEmpty()) return;
    CDlgSize dlg(nullptr);
    dlg.SetImageInfo(m_imgSource.GetWidth(), m_imgSource.GetHeight(), (float)m_imgSource.GetResolution());
    if (dlg.DoModal() != IDOK) return;
    unsigned width, height;
    float dpi;
    dlg.GetResult(width, height, dpi);
    // A size the picture cannot take (no memory for it) is said, and the photograph stays as it was.
    if (!ResizeSource((int)width, (int)height, dpi)) _ShowMessage("ResizeFail");
}

BOOL CDlgFilm::ResizeSource(int width, int height, float dpi)
{
    if (IsBusy() || m_imgSource.IsEmpty()) return FALSE;
    CWaitCursorScope wait(*this);
    _StopHistogram();
    if ((width != m_imgSource.GetWidth() || height != m_imgSource.GetHeight()) &&
        !m_imgSource.Resize(width, height, TB_RESAMPLE_BICUBIC)) {
        _StartHistogram();
        return FALSE;
    }
    if ((double)dpi != m_imgSource.GetResolution()) {
        m_imgSource.SetResolution(dpi);
        // The EXIF resolution follows, in the unit the EXIF states (pixels per centimetre for unit 3).
        Tembra::CExifItem* x = m_exif.GetItem(kIfd0, kTagXResolution, 0);
        Tembra::CExifItem* y = m_exif.GetItem(kIfd0, kTagYResolution, 0);
        if (IsRationalItem(x) && IsRationalItem(y)) {
            const bool centimetres = GetExifResolutionUnit(m_exif) == kUnitCentimetre;
            const double value = centimetres ? dpi / 2.54 : dpi;
            Tembra::CExifUtil::SetRational(x->GetData(), x->GetByteOrder(), value);
            Tembra::CExifUtil::SetRational(y->GetData(), y->GetByteOrder(), value);
        }
    }
    RefreshControls();
    FillInfoList();
    _StartHistogram();
    return TRUE;
}

void CDlgFilm::OnCompare()
{
    if (IsBusy() || m_imgSource.IsEmpty()) return;
    CDlgCompare dlg(nullptr);
    dlg.m_pBefore = &m_imgSource;
    dlg.m_pAfter = &m_imgResult;  // empty until the first Apply
    dlg.DoModal();
}

void CDlgFilm::OnExifEditor()
{
    if (IsBusy() || m_imgSource.IsEmpty()) return;
    // The histogram's thread reads m_exif for its information lines and the editor may rewrite it: the count
    // stops before the editor opens and starts again once it is closed.
    _StopHistogram();
    CDlgExifEditor editor(&m_exif, &m_imgSource, &m_fileStatus, nullptr);
    if (editor.DoModal() == IDOK) _TakeEditedExif();
    _StartHistogram();
}

void CDlgFilm::ExifEdited()
{
    if (IsBusy()) return;
    _StopHistogram();
    _TakeEditedExif();
    _StartHistogram();
}

void CDlgFilm::_TakeEditedExif()
{
    // The photograph takes the edited resolution, and so does a result made from it: Save writes the result
    // with its own resolution, which must be the one the user set last. Modify and Delete have rewritten the
    // photograph's file.
    const double dpi = GetExifDpi(m_exif);
    if (dpi > 0.0) {
        m_imgSource.SetResolution(dpi);
        if (!m_imgResult.IsEmpty()) m_imgResult.SetResolution(dpi);
    }
    const CString path = m_fileStatus.m_szFullName;
    if (!path.IsEmpty()) CFile::GetStatus(path, m_fileStatus);
    FillInfoList();
}
