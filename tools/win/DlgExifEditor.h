// DlgExifEditor.h - CDlgExifEditor: the modal dialog (template 236) in which the user edits the EXIF data of
// the single-image page's photograph: shooting data, image size and resolution, camera and accessories (with
// the device lists), artist and copyright, description and comment. It works on the caller's set: OK keeps
// the fields in it, Modify also writes them into the photograph's file, Delete removes the EXIF from that
// file (CExifEditorStore); Cancel leaves it as it was. Reset fills every field from the set again.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "DeviceTables.h"
#include "ExifEditorFields.h"
#include "InputComboBox.h"
#include "InputEdit.h"
#include "UDialog.h"

class CTbImage;
namespace Tembra {
class CExif;
}

class CDlgExifEditor : public Tembra::CUDialog
{
public:
    // exif: the set being edited; image: the photograph (size and resolution of a new set); status: its file's
    // status, whose full name is the file that Modify and Delete change (null or "": no file). None is owned.
    CDlgExifEditor(Tembra::CExif* exif, CTbImage* image, const CFileStatus* status, CWnd* parent = nullptr);
    ~CDlgExifEditor() override;

    // Fills every field from the set (also the Reset button) and keeps what they show: OK and Modify write only
    // the fields the user changed from it.
    afx_msg void FillFromExif();
    // The fields as they stand, as the store path takes them.
    stuExifEditorFields GetFields() const;

    // An EXIF date-time "YYYY:MM:DD HH:MM:SS": TRUE with the fields set when it names a real date and time
    // (years 1602 to 2038); otherwise every field 0 and FALSE.
    static BOOL ParseExifDateTime(SYSTEMTIME* out, const char* text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnKillFocusResolution();
    afx_msg void OnSetFocusModel();
    afx_msg void OnSetFocusLens();
    afx_msg void OnSetFocusFilm();
    afx_msg void OnSetFocusFilterLens();
    afx_msg void OnSetFocusScanner();
    afx_msg void OnSetFocusFlashLamp();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    // The combo's list becomes the tag's "InputList"; its text the digits, points, slashes and signs of the
    // meaning.
    void FillNumericCombo(CInputComboBox& combo, const char* meaning, WORD ifd, WORD tag);
    // The list becomes the tag's value list ("value - description", the value as item data) and the entry of
    // the current value is selected (an entry of its own is added when the list lacks it).
    void FillComboFromValueList(CInputComboBox& combo, WORD current, WORD ifd, WORD tag);

private:
    std::string _Meaning(WORD ifd, WORD tag) const;
    // Shows a date-time meaning in a picker; a text that names no real date shows "no date".
    void _FillDate(CDateTimeCtrl& picker, WORD ifd, WORD tag);
    // A device list filled once with every row of its table.
    void _FillDeviceListOnce(CInputComboBox& combo, const DeviceEntry* table);
    std::string _SourcePath() const;
    // Before OK and Modify build the set: a number field the user left naming no number ("1/0", "1/", ".") and
    // an ISO speed above 65535 (set to 65535) are refused with a message and the field is focused; FALSE keeps
    // the dialog open.
    BOOL _FieldsWritable();

    CBrush m_brDialog;
    COLORREF m_crDialog;
    Tembra::CExif* m_pExif;
    CTbImage* m_pImgSource;
    const CFileStatus* m_pFileStatus;

    // Shooting.
    CInputComboBox m_cbShutter, m_cbAperture, m_cbExposureBias, m_cbFocalLength, m_cbFocalLength35, m_cbSubjectDistance,
        m_cbISO, m_cbMaxAperture;
    CInputComboBox m_cbFlash, m_cbWhiteBalance, m_cbLightSource, m_cbMeteringMode, m_cbExposureProgram,
        m_cbExposureMode;
    CDateTimeCtrl m_dtShootTime, m_dtDigitizedTime;
    // Image.
    CInputEdit m_edWidth, m_edHeight, m_edResolution;
    CInputComboBox m_cbResolutionUnit;
    CDateTimeCtrl m_dtModifyTime;
    // Equipment.
    CInputComboBox m_cbMaker, m_cbModel, m_cbLens, m_cbFilm, m_cbFilterLens, m_cbScanner, m_cbFlashLamp;
    // Artist, copyright, description and comment.
    CInputEdit m_edArtist, m_edCopyright, m_edEditor, m_edDescription, m_edComment;
    CButton m_btnModify, m_btnDelete;

    // The fields as FillFromExif showed them.
    stuExifEditorFields m_shown;
};
