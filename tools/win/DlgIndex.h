// DlgIndex.h - CDlgIndex: the index photo dialog (template 154), run modally by the main dialog's mode switch.
// The user collects pictures in a list, picks a templet and a resolution, types a title, a signature and a block
// of text, chooses numbered captions and a logo, renders the contact sheet with Apply into a zoomable preview
// and saves it as JPEG, TIFF, PNG or BMP. The sheet is drawn by CIndexPrint, on the UI thread under the wait
// cursor (the progress bar moves from inside the render).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "IndexPrint.h"
#include "ListEx.h"
#include "TbImageLoader.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UColorSelBtn.h"
#include "UComboBox.h"
#include "UDialog.h"
#include "UEdit.h"
#include "UImgButton.h"
#include "UImgView.h"
#include "UProgress.h"

class CDlgIndex : public Tembra::CUDialog
{
public:
    // The smallest size the dialog's frame may be dragged to (the main and batch dialogs keep it too).
    static const int kMinTrackWidth = 794, kMinTrackHeight = 556;

    explicit CDlgIndex(CWnd* parent = nullptr);
    ~CDlgIndex() override;

    // The templet list's texts: the first six are followed by the language's word for a photo.
    static const char* const kTempletNames[INDEX_TEMPLET_COUNT];
    // The save's file name: the typed one, with the chosen format's extension appended unless it already ends
    // in one of that format's extensions (compared ignoring case). filterIndex 1 JPEG, 2 TIFF, 3 PNG, other BMP.
    static std::string SavePathFor(const std::string& typed, DWORD filterIndex, ImageFormat* format);
    // The title as a proposed file name: characters a file name cannot hold become "_".
    static std::string FileNameOf(const CString& title);

    Tembra::CUImgView* m_pPreview;   // the sheet; made in OnInitDialog, deleted in OnDestroy
    Tembra::CUImgView* m_pLogoView;  // the logo
    CTbImageLoader m_logo;           // the logo picture while the Logo box is checked
    CIndexPrint m_indexPrint;
    CImageList m_ilFileTypes;
    COLORREF m_clrBack;
    CBrush m_brBack;

    CListEx m_listFiles;
    Tembra::CUButton m_btnAdd;
    Tembra::CUButton m_btnDelete;
    Tembra::CUButton m_btnDeleteAll;
    Tembra::CUCheckBox m_chkFitMode;
    Tembra::CUCheckBox m_chkIndexNumber;
    Tembra::CUEdit m_editStart;
    Tembra::CUImgButton m_btnApply;
    Tembra::CUProgress m_progress;
    Tembra::CUImgButton m_btnFullSize;
    Tembra::CUImgButton m_btnBestFit;
    Tembra::CUImgButton m_btnPrintSize;
    Tembra::CUButton m_btnSave;
    Tembra::CUComboBox m_cbTemplet;
    Tembra::CUComboBox m_cbResolution;
    Tembra::CUEdit m_editTitle;
    Tembra::CUEdit m_editSignature;
    Tembra::CUEdit m_editContent;
    Tembra::CUCheckBox m_chkLogo;
    Tembra::CUColorSelBtn m_btnColorKey;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter does not close the dialog

    afx_msg void OnDestroy();
    afx_msg void OnDropFiles(HDROP drop);
    afx_msg void OnAdd();
    afx_msg void OnDeleteAll();
    afx_msg void OnDelete();
    afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnApply();
    afx_msg void OnSave();
    afx_msg void OnLogo();
    afx_msg void OnZoomFullSize();
    afx_msg void OnZoomFitSize();
    afx_msg void OnZoomPrintSize();
    afx_msg void OnColorKey();
    afx_msg void OnListKeyDown(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnIndexNumber();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    DECLARE_MESSAGE_MAP()

private:
    // Texts of the settings table: part -1 the whole value, 0 or 1 a part of a "text, tooltip" value.
    std::string _Setting(const char* section, const char* key, int part) const;
    CString _Text(const char* key) const;         // DlgIndex/key
    std::string _Message(const char* key) const;  // Message/key
    CString _ModulePath(const char* relative) const;
    void _CreateViews();
    void _SetupFileList();
    void _SetupControls();
    void _SetupIconButton(Tembra::CUButton& button, const char* image, const char* tooltipKey);
    void _SetupStripButton(Tembra::CUImgButton& button, const char* image, int cellWidth, int cellHeight,
                           const char* tooltip);
    void _ResetColorKey(BOOL enable);
    // Appends a row for the picture at path; FALSE (with a message) for a file of no picture format.
    BOOL _AddFile(const std::string& path);
    LRESULT _OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam);
};
