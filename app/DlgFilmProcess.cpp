// DlgFilmProcess.cpp - the single-image page's processing and what it shows of the photograph: Apply on its own
// thread (the page busy from the click until the result is in), Save As in the format the user picks with the
// format's options and the EXIF kept, the information list, and the histogram window that follows the
// photograph.
#include "DlgFilm.h"

#include "DlgFilmSim.h"
#include "HistogramWnd.h"
#include "LeftOutNotice.h"
#include "MMError.h"
#include "MarkMacros.h"
#include "PellucineApp.h"
#include "ReplaceAsk.h"
#include "Resource.h"
#include "TbUtil.h"
#include "UDlgSaveJpegOpt.h"
#include "UDlgSaveTiffOpt.h"
#include "UImgView.h"
#include "UserShell.h"

namespace {

// The save dialog's filter entries in their order ("String"/"SaveFileTypeFilter"); any other index is BMP.
ImageFormat FormatOfFilter(DWORD filterIndex)
{
    switch (filterIndex) {
    case 1: return TB_FORMAT_JPEG;
    case 2: return TB_FORMAT_TIFF;
    case 3: return TB_FORMAT_PNG;
    default: return TB_FORMAT_BMP;
    }
}

}  // namespace

void CDlgFilm::_CreateHistogram()
{
    m_pHistogram = new CHistogramWnd;
    if (!m_pHistogram->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(524, 0, 784, 137), this,
                              IDC_FILM_HISTOGRAM)) {
        delete m_pHistogram;
        m_pHistogram = nullptr;
        return;
    }
    m_pHistogram->ShowWindow(SW_SHOW);
    m_pHistogram->Start(nullptr, nullptr, nullptr);  // the empty chart with its title
}

void CDlgFilm::_StopHistogram()
{
    if (m_pHistogram) m_pHistogram->Stop();
}

void CDlgFilm::_StartHistogram()
{
    if (m_pHistogram) m_pHistogram->Start(&m_imgSource, &m_exif, &m_fileStatus);
}

BOOL CDlgFilm::_IsHistogramBusy() const
{
    return m_pHistogram && m_pHistogram->IsBusy();
}

void CDlgFilm::_RedrawHistogram()
{
    // The counts stay what they were; the lines follow the picture and its EXIF.
    if (m_pHistogram) m_pHistogram->DrawHistogram(&m_imgSource, &m_exif, &m_fileStatus, TRUE);
}

MarkFileInfo CDlgFilm::_MarkFileInfo() const
{
    MarkFileInfo file;
    if (!m_fileStatus.m_szFullName[0]) return file;  // a pasted photograph has no file
    file.strPath = m_strFile.GetString();
    file.tCreated = (long long)m_fileStatus.m_ctime.GetTime();
    file.tModified = (long long)m_fileStatus.m_mtime.GetTime();
    file.nSize = m_fileStatus.m_size;
    return file;
}

void CDlgFilm::OnApply()
{
    // Busy before the thread exists: a second click, or any other command, finds the page disabled.
    if (m_imgSource.IsEmpty() || !BeginBusy()) return;
    BeginWaitCursor();
    const ApplyStart started =
        m_apply.Start(m_hWnd, m_imgSource, _PipelineSettings(), _MarkFileInfo(), &m_exif, &m_progress);
    if (started == kApplyStarted) return;
    EndWaitCursor();
    EndBusy();
    if (started == kApplyNoThread) throw CMMError("Failed to create thread");
}

LRESULT CDlgFilm::OnApplyDone(WPARAM wParam, LPARAM)
{
    PipelineResult result = kPipelineDone;
    if (!m_apply.Finish(wParam, m_imgResult, &result)) return 0;  // a run already stopped
    EndWaitCursor();
    EndBusy();
    if (result == kPipelineDone) {
        m_rcPhoto = m_apply.GetPhotoRect();
        m_pViewAfter->SetImage(&m_imgResult);
        m_progress.SetPos(100);
        m_btnSave.EnableWindow(TRUE);
        _ReportMarksLeftOut(m_apply.GetMarksLeftOut());
    } else if (result == kPipelineNoMemory) {
        _ShowMessage("ApplyNoMemory");
    } else if (result == kPipelineFailed) {
        // The exception's own text; one that brought none is named by the page.
        const std::string& failure = m_apply.GetFailure();
        if (failure.empty()) _ShowMessage("ApplyFailed");
        else _ShowText(failure.c_str());
    }
    return 0;
}

void CDlgFilm::_ReportMarksLeftOut(unsigned marksLeftOut)
{
    CString text;
    if (marksLeftOut & kWatermarkLeftOut) text = _Text("Message", "WatermarkLeftOut");
    if (marksLeftOut & kSignatureLeftOut) {
        if (!text.IsEmpty()) text += "\r\n";
        text += _Text("Message", "SignatureLeftOut");
    }
    if (!text.IsEmpty()) _ShowText(text);
}

void CDlgFilm::_ReportExifLeftOut(const std::vector<std::string>& leftOut)
{
    if (leftOut.empty()) return;
    const std::string titles = LeftOutTitles(leftOut, (LPCSTR)_Text("Message", "ExifLeftOutMore"));
    _ShowMessage("ExifLeftOut", ": \r\n" + CString(titles.c_str()));
}

BOOL CDlgFilm::_AskSaveOptions(ImageSaveOptions& options)
{
    // Each with no parent: the main window owns it while it runs. PNG and BMP have no options.
    if (options.nFormat == TB_FORMAT_JPEG) {
        Tembra::CUDlgSaveJpegOpt dialog(nullptr);
        if (dialog.DoModal() != IDOK) return FALSE;
        options.nJpegQuality = dialog.m_nQuality;
        options.bSaveExif = dialog.m_bSaveExif;
    } else if (options.nFormat == TB_FORMAT_TIFF) {
        Tembra::CUDlgSaveTiffOpt dialog(nullptr);
        if (dialog.DoModal() != IDOK) return FALSE;
        options.nTiffCompression = dialog.m_nCompression;
        options.bSaveExif = dialog.m_bSaveExif;
    }
    return TRUE;
}

void CDlgFilm::OnSave()
{
    if (m_imgResult.IsEmpty()) {
        _ShowMessage("ImageNoProcess");
        return;
    }
    // Proposed: "PL_" and the opened file's title, in the folder of the last Save As, or at first in the
    // photograph's own. The folder goes to the dialog as the folder it opens in, apart from the name: a folder
    // that has gone since then opens the dialog elsewhere instead of keeping it from opening.
    std::string folder, name, title, extension;
    SplitPath(folder, name, m_strFile);
    SplitFileExt(title, extension, name.c_str());
    if (!m_strSaveFolder.empty()) folder = m_strSaveFolder;
    std::string typed = "PL_" + title;
    DWORD filterIndex = 1;
    if (!UserSaveFileDialog(typed, &filterIndex, "jpg", _Text("String", "SaveFileTypeFilter"), m_hWnd, nullptr,
                            OFN_LONGNAMES | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                            folder.empty() ? nullptr : folder.c_str()))
        return;
    SplitPath(m_strSaveFolder, name, typed.c_str());
    // The filter the user left selected decides the format, whatever the typed name says.
    ImageSaveOptions options;
    options.nFormat = FormatOfFilter(filterIndex);
    options.strSoftware = m_pApp->m_strName.GetString();
    ReadMetadataTitles(m_pApp->m_ini, options.titles);
    const std::string path = PathForFormat(typed, options.nFormat);
    if (!AskReplaceAppendedName(GetTopLevelParent()->GetSafeHwnd(), typed, path)) return;
    if (!_AskSaveOptions(options)) return;
    // The histogram's thread reads m_exif for its lines, and a JPEG's save stamps the program's name into it
    // (new items: the item list may move): the count stops first and starts again after, as for the editor,
    // also when the save throws.
    std::string exifError;
    std::vector<std::string> exifLeftOut;
    ImageSaveResult saved = kSaveFailed;
    {
        CHistogramPause pause(*this);
        saved = _SaveResult(path, options, &exifError, &exifLeftOut);
        pause.Resume();
    }
    switch (saved) {
    case kSaveDone: _ReportExifLeftOut(exifLeftOut); break;
    case kSaveFailed:
    case kSaveNoMemory: _ShowMessage("SaveFileFail"); break;
    case kSaveExifFailed:
        _ShowMessage("SaveExifFail", (": " + exifError).c_str());
        _ReportExifLeftOut(exifLeftOut);  // the XMP packet, when it did not fit either
        break;
    }
}

ImageSaveResult CDlgFilm::_SaveResult(const std::string& path, const ImageSaveOptions& options, std::string* exifError,
                                      std::vector<std::string>* exifLeftOut)
{
    return SaveProcessedImage(path.c_str(), m_imgResult, options, &m_exif, &m_metadata, m_bReoriented, exifError,
                              exifLeftOut);
}

CDlgFilm::CHistogramPause::~CHistogramPause()
{
    if (!m_bPaused) return;
    // Left by an exception: a restart that fails as well is dropped, the exception on its way is the one told.
    try {
        m_page._StartHistogram();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

void CDlgFilm::CHistogramPause::Resume()
{
    m_bPaused = false;
    m_page._StartHistogram();
}

void CDlgFilm::FillInfoList()
{
    m_listInfo.m_pExif = &m_exif;
    m_listInfo.SetRedraw(FALSE);
    m_listInfo.DeleteAllItems();
    m_listInfo.AddExifRows(m_exif);
    const bool file = m_fileStatus.m_szFullName[0] != '\0';
    if (file || !m_imgSource.IsEmpty()) {
        m_listInfo.AddGroupRow(_Text("DlgFilm", "FileInfo"), 7);
        if (file) {
            std::string folder, name;
            SplitPath(folder, name, m_fileStatus.m_szFullName);
            const char* const kTime = "%Y-%m-%d %H:%M:%S";
            m_listInfo.AddPlainRow(_Text("DlgFilm", "Filename"), name.c_str());
            m_listInfo.AddPlainRow(
                _Text("DlgFilm", "FileSize"),
                (FormatFileSize(m_fileStatus.m_size) + " " + (LPCSTR)_Text("DlgFilm", "Byte")).c_str());
            m_listInfo.AddPlainRow(_Text("DlgFilm", "FileCreateTime"), m_fileStatus.m_ctime.Format(kTime));
            m_listInfo.AddPlainRow(_Text("DlgFilm", "FileModifyTime"), m_fileStatus.m_mtime.Format(kTime));
        }
        if (!m_imgSource.IsEmpty()) {
            CString size;
            size.Format("%lu x %lu", (unsigned long)m_imgSource.GetWidth(), (unsigned long)m_imgSource.GetHeight());
            m_listInfo.AddPlainRow(_Text("DlgFilm", "ImageSize"), size);
        }
    }
    m_listInfo.SetRedraw(TRUE);
}
