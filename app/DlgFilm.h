// DlgFilm.h - CDlgFilm: the single-image page (template 105), the main dialog's child below its toolbar. It
// holds the photograph as opened (m_imgSource) and the processed result (m_imgResult) with the photograph's
// EXIF and file status; shows them in a before and an after view; carries the command buttons, the progress
// bar, the information list and the tab sheet of the option pages (film, watermark, signature, frame).
// Opening and editing the photograph (Open, drop, paste, command line, zoom, rotate, flip, clear, resize) is
// in DlgFilmCommands.cpp; Apply, Save and the information list in DlgFilmProcess.cpp. While a worker processes
// the photograph the page is busy: it is disabled, and no command, drop or paste changes anything it owns until
// the worker is done.
//
// Option pages: each is a COptionPage (OptionPage.h) made in _CreateOptionPages by MakeOptionPages (OptionPages.h),
// one per tab in the order film, watermark, signature, frame; OnTabSelChange shows the page of the active tab, OnSize
// keeps them all on the tab sheet's page area. A page keeps its settings in its controls and offers them to
// the processing through its own members (GetSettings of each; GetPipelineSettings gathers them for a run).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include <array>
#include <atomic>
#include <string>

#include "ApplyThread.h"
#include "Exif.h"
#include "ImageSave.h"
#include "ListEx.h"
#include "Sarnet.h"
#include "TbImage.h"
#include "UButton.h"
#include "UImgButton.h"
#include "UProgress.h"
#include "UTabSheet.h"

class CDlgFilmSim;
class CDlgFilmFrame;
class CDlgFilmMark;
class CHistogramWnd;
class CPellucineApp;
struct PipelineSettings;
namespace Tembra {
class CUImgView;
}

// Posted to itself by the page at its creation: open the file named on the command line.
#define UM_OPENCOMMANDLINE (WM_USER + 20)

class CDlgFilm : public CDialog
{
public:
    explicit CDlgFilm(CWnd* parent = nullptr);
    ~CDlgFilm() override;

    // Opens the file at path into the page. A file that cannot be read leaves the photograph that was open as
    // it was and shows why; FALSE then (and while the page is busy).
    BOOL OpenImageFile(const CString& path);
    // Makes the clipboard's picture the photograph (72 dpi, no file, no EXIF). FALSE, with nothing changed,
    // when the clipboard holds no usable picture or the page is busy.
    BOOL PasteImage();
    // The photograph's new size and resolution, as the image size dialog gives them: the pixels are resampled
    // when the size changes, and the resolution (also in the EXIF resolution items, in their unit) when it
    // changes. FALSE, with nothing changed, when the picture cannot be resampled or the page is busy.
    BOOL ResizeSource(int width, int height, float dpi);
    // After the EXIF editor changed m_exif (OK): a positive EXIF resolution (XResolution, x 2.54 for
    // centimetres) becomes the photograph's, the information list is refilled and the histogram redrawn.
    void ExifEdited();
    // Brings views, buttons, caption and progress bar up to date after every change of the photograph.
    void RefreshControls();
    // The four option pages' settings, as Apply hands them to its run (a page that is not made gives its
    // defaults).
    PipelineSettings GetPipelineSettings() const;
    // Fills the information list anew: the EXIF items by IFD with their meanings, then the file's facts and
    // the picture's size.
    void FillInfoList();

    // A worker is about to read the photograph (TRUE when the page was not busy already): the page disables
    // itself and refuses every change until EndBusy.
    BOOL BeginBusy();
    void EndBusy();
    BOOL IsBusy() const { return m_bBusy.load(); }

    CListEx m_listInfo;                 // 1110: an EXIF list over m_exif
    Tembra::CUButton m_btnExifEditor;   // 1012
    Tembra::CUImgButton m_btnSameZoom;  // 1020
    Tembra::CUImgButton m_btnFullSize;  // 1015
    Tembra::CUImgButton m_btnBestFit;   // 1017
    Tembra::CUImgButton m_btnCompare;   // 1021
    Tembra::CUImgButton m_btnResize;    // 1011
    Tembra::CUImgButton m_btnFlipV;     // 1009
    Tembra::CUImgButton m_btnFlipH;     // 1008
    Tembra::CUImgButton m_btnRotate;    // 1007
    Tembra::CUImgButton m_btnClear;     // 1010
    Tembra::CUTabSheet m_tabSheet;      // 1056: film, watermark, signature, frame
    Tembra::CUProgress m_progress;      // 1016, 0..100
    Tembra::CUButton m_btnOpen;         // 1003
    Tembra::CUButton m_btnSave;         // 1004
    Tembra::CUImgButton m_btnApply;     // 1005
    HICON m_hIcon;
    CTbImage m_imgSource;           // the photograph as opened; empty when none
    CTbImage m_imgResult;           // the processed result; empty until the first Apply
    Tembra::CExif m_exif;           // the opened file's EXIF; empty when none
    stuTbImageMetadata m_metadata;  // the opened file's colour profile, IPTC and XMP; empty when none
    CFileStatus m_fileStatus;       // the opened file's status; all zero when the photograph has no file
    CDlgFilmSim* m_pDlgFilmSim;     // owned, tab 0, like the three pages below
    CDlgFilmMark* m_pDlgWatermark;  // tab 1, mode 0
    CDlgFilmMark* m_pDlgSignature;  // tab 2, mode 1
    CDlgFilmFrame* m_pDlgFrame;     // tab 3
    CPellucineApp* m_pApp;
    Tembra::CUImgView* m_pViewBefore;  // owned; shows m_imgSource
    Tembra::CUImgView* m_pViewAfter;   // owned; shows m_imgResult from the first Apply on
    CHistogramWnd* m_pHistogram;       // owned; the histogram of m_imgSource
    CString m_strFile;                 // the opened file's path; "" when none
    CImageList m_imageList;
    RECT m_rcPhoto;  // the last result's frame margins; all 0 whenever the photograph changes
    // The photograph's pixels stand otherwise than its file stores them (turned upright by its EXIF
    // Orientation when it was opened, or turned or flipped since): a saved EXIF says Orientation 1.
    BOOL m_bReoriented;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter and Esc never close the page
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnOpenCommandLine(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOpen();
    afx_msg void OnFullSize();
    afx_msg void OnBestFit();
    afx_msg void OnSameZoom();
    afx_msg void OnRotate();
    afx_msg void OnFlipHorizontal();
    afx_msg void OnFlipVertical();
    afx_msg void OnClear();
    afx_msg void OnResize();
    afx_msg void OnCompare();
    afx_msg void OnExifEditor();
    afx_msg void OnApply();
    afx_msg LRESULT OnApplyDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSave();
    DECLARE_MESSAGE_MAP()

    // The save options of the format the user chose (quality and EXIF for JPEG, compression for TIFF), asked
    // with the format's option dialog; FALSE when the user cancels it.
    virtual BOOL _AskSaveOptions(ImageSaveOptions& options);
    // The settings a run of the pipeline gets, read on this thread before the run starts: the option pages'.
    virtual PipelineSettings _PipelineSettings() const { return GetPipelineSettings(); }

    // The histogram window's thread reads the photograph: it stops before a change and starts after it.
    virtual void _StopHistogram();
    virtual void _StartHistogram();
    virtual BOOL _IsHistogramBusy() const;
    // Draws the histogram and its lines again (after Rotate and an EXIF edit) without restarting its thread.
    virtual void _RedrawHistogram();
    // Writes the result to path as Save chose it (SaveProcessedImage, with the photograph's EXIF and metadata);
    // exifLeftOut names the EXIF items and the XMP packet the saved file could not keep.
    virtual ImageSaveResult _SaveResult(const std::string& path, const ImageSaveOptions& options,
                                        std::string* exifError, std::vector<std::string>* exifLeftOut);

private:
    // Stops the histogram's count while it lives and starts it again however the scope is left: Resume on the
    // way out, the destructor when an exception leaves it.
    class CHistogramPause
    {
    public:
        explicit CHistogramPause(CDlgFilm& page) : m_page(page) { m_page._StopHistogram(); }
        ~CHistogramPause();
        CHistogramPause(const CHistogramPause&) = delete;
        CHistogramPause& operator=(const CHistogramPause&) = delete;
        // Starts the count again here, where a restart that fails is reported as any other failure.
        void Resume();

    private:
        CDlgFilm& m_page;
        bool m_bPaused = true;
    };

    void _SetupImageButton(Tembra::CUImgButton& button, CTbImage& picture, const char* file, const char* key);
    void _SetupTextButton(Tembra::CUButton& button, CTbImage& picture, const char* file, const char* key);
    void _CreateViews();
    void _SetupTabSheet();
    void _CreateOptionPages();
    // The option pages in the order of their tabs (null for a page that is not made).
    std::array<CDialog*, 4> _OptionPages() const;
    // The tab sheet's page area in this page's client coordinates.
    CRect _SheetRect() const;
    void _LoadEmptyViews();
    void _SetupInfoList();
    void _CreateHistogram();
    // The file facts the text marks of a run show.
    MarkFileInfo _MarkFileInfo() const;
    // The buttons that act on a photograph, on or off together.
    void _EnablePhotoButtons(BOOL enable);
    // Rotation or a flip of the photograph, refused while the histogram is being counted.
    BOOL _Transform(BOOL (*transform)(CTbImage&));
    // After a change that leaves the photograph without a file (paste, clear): no path, file status or EXIF;
    // controls, information list and histogram follow.
    void _ForgetFile();
    // The edited EXIF's resolution into the photograph, the file's status read again, the list refilled.
    void _TakeEditedExif();
    void _ShowMessage(const char* key, const CString& detail = CString());
    void _ShowText(const CString& text);
    // After a run whose result is kept: tells the user of the marks (MarksLeftOut bits) it could not draw.
    void _ReportMarksLeftOut(unsigned marksLeftOut);
    // Tells which EXIF items (and whether the XMP packet) a saved file is without because it could not keep them
    // (nothing when none).
    void _ReportExifLeftOut(const std::vector<std::string>& leftOut);
    CString _Text(const char* section, const char* key, int part = -1) const;
    CString _ModulePath(const char* relative) const;

    std::atomic<bool> m_bBusy;
    CApplyThread m_apply;         // Apply's run, with the pictures it reuses from run to run
    std::string m_strSaveFolder;  // where the last Save As went (ending with "\"); "" before the first
};
