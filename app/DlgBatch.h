// DlgBatch.h - CDlgBatch: the batch dialog (template 138), run modally by the main dialog's mode switch. The
// user collects picture files in a list and previews them, sets the effects on the same option pages the
// single-image page has, chooses the output format with its options, the output folder and a name prefix, and
// Begin Process opens the batch-run dialog with a copy of all of it. It lives with the program's pages because
// it hosts them.
#pragma once
#include <afxcmn.h>

#include <array>
#include <memory>

#include "BatchProcessor.h"
#include "ListEx.h"
#include "TbImage.h"
#include "TbImageLoader.h"
#include "UButton.h"
#include "UComboBox.h"
#include "UDialog.h"
#include "UDlgSaveJpegOpt.h"
#include "UDlgSaveTiffOpt.h"
#include "UEdit.h"
#include "UImgView.h"
#include "UStatic.h"
#include "UTabSheet.h"

class CDlgFilmSim;
class CDlgFilmMark;
class CDlgFilmFrame;
class CPellucineApp;

class CDlgBatch : public Tembra::CUDialog
{
public:
    explicit CDlgBatch(CWnd* parent = nullptr);
    ~CDlgBatch() override;

    // The output formats in the order of the format list.
    static const ImageFormat sm_formats[4];  // JPEG, TIFF, PNG, BMP

    // The batch as the dialog stands: the list's paths in order, the pages' settings, the output choices and
    // the log's texts. Read on the user-interface thread; the run works from this copy.
    BatchSettings BuildSettings() const;
    // The path of a list row: its folder (column 1) and its file name (column 0).
    CString GetRowPath(int row) const;

    CListEx m_listFiles;              // 1032
    Tembra::CUButton m_btnAdd;        // 4
    Tembra::CUButton m_btnRemove;     // 7
    Tembra::CUButton m_btnRemoveAll;  // 5
    Tembra::CUEdit m_edtCaption;      // 1036: the previewed file's name, size and resolution
    Tembra::CUTabSheet m_tabSheet;    // 1056: film, watermark, signature, frame
    Tembra::CUStatic m_stOutput;      // 1195: the Output group
    Tembra::CUStatic m_stFormat;      // 1196
    Tembra::CUComboBox m_cbFormat;    // 1035: JPEG, TIFF, PNG, BMP
    Tembra::CUButton m_btnOption;     // 1071
    Tembra::CUStatic m_stFolder;      // 1197
    Tembra::CUEdit m_edtFolder;       // 1033
    Tembra::CUButton m_btnBrowse;     // 6
    Tembra::CUStatic m_stPrefix;      // 1198
    Tembra::CUEdit m_edtPrefix;       // 1040
    Tembra::CUButton m_btnBegin;      // 3

    Tembra::CUImgView m_viewPreview;             // 300, made at run time
    std::unique_ptr<CTbImageLoader> m_pPicture;  // the previewed file; null when none
    CTbImage m_imgReference;   // stays empty: the mark and frame pages convert their lengths at 72 dpi
    CImageList m_ilFileTypes;  // bitmap 240
    COLORREF m_clrBack;
    CBrush m_brBack;
    CDlgFilmSim* m_pPageFilm;        // owned, tab 0, like the three pages below
    CDlgFilmMark* m_pPageWatermark;  // tab 1, mark mode 0
    CDlgFilmMark* m_pPageSignature;  // tab 2, mark mode 1
    CDlgFilmFrame* m_pPageFrame;     // tab 3
    // The output options: what the user last confirmed in them stays for the run (JPEG quality and save-EXIF,
    // TIFF compression).
    Tembra::CUDlgSaveJpegOpt m_dlgJpegOpt;
    Tembra::CUDlgSaveTiffOpt m_dlgTiffOpt;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter does not close the dialog

    afx_msg void OnDestroy();
    afx_msg void OnAdd();
    afx_msg void OnRemoveAll();
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnRemove();
    afx_msg void OnBrowse();
    afx_msg void OnBeginProcess();
    afx_msg void OnListKeyDown(NMHDR* header, LRESULT* result);
    afx_msg void OnTabSelChange(NMHDR* header, LRESULT* result);
    afx_msg void OnOption();
    afx_msg void OnFormatChange();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    CString _Text(const char* section, const char* key, int part = -1) const;
    void _SetupIconButton(Tembra::CUButton& button, const char* file, int type, const char* tooltipKey);
    std::array<CWnd*, 4> _Pages() const;
    void _MovePagesOntoSheet();
    void _ClearPreview();
    // FALSE (after telling the user) when the output folder is empty or depends on the current folder.
    BOOL _CheckOutputFolder();

    CPellucineApp* m_pApp;
};
