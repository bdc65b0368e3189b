// DlgSize.h - CDlgSize: the modal Image Size dialog of the single-image page. It shows a picture's size three
// ways that stay in step (pixel dimensions in pixels or percent, document size in inches, centimetres or
// millimetres, resolution per inch or per centimetre) with the constrain-proportions and resample switches,
// and on OK gives back the new pixel size and resolution. The arithmetic is CSizeModel's; the dialog shows it.
//
// Opening it for a picture (the single-image page's Resize):
//     CDlgSize dlg(nullptr);
//     dlg.SetImageInfo(image.GetWidth(), image.GetHeight(), (float)image.GetResolution());
//     if (dlg.DoModal() == IDOK) dlg.GetResult(width, height, dpi);  // resample when the size differs
// The dialog always opens with constrain proportions and resample ticked.
#pragma once
#include <afxwin.h>

#include "SizeModel.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UComboBox.h"
#include "UDialog.h"
#include "UEdit.h"
#include "UStatic.h"

class CDlgSize : public Tembra::CUDialog
{
public:
    explicit CDlgSize(CWnd* parent = nullptr);
    ~CDlgSize() override;

    // The starting values (held to their ranges); with a window every field shows them again.
    void SetImageInfo(unsigned width, unsigned height, float resolution);
    // The starting values, or after OK the new pixel size and the resolution in pixels per inch.
    void GetResult(unsigned& width, unsigned& height, float& resolution) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes the values only when the pixel sizes and the resolution are within their ranges; otherwise shows
    // the range message and puts the failing field's text under the caret.
    void OnOK() override;

    // Each edit handler acts only while its own field has the focus: the dialog's own writes into the other
    // fields never set off further handlers.
    afx_msg void OnChangePixelWidth();
    afx_msg void OnChangePixelHeight();
    afx_msg void OnChangeDocWidth();
    afx_msg void OnChangeDocHeight();
    afx_msg void OnChangeResolution();
    afx_msg void OnSelPixelWidthUnit();
    afx_msg void OnSelPixelHeightUnit();
    afx_msg void OnSelDocWidthUnit();
    afx_msg void OnSelDocHeightUnit();
    afx_msg void OnSelResolutionUnit();
    afx_msg void OnConstrainProportion();
    afx_msg void OnResample();
    DECLARE_MESSAGE_MAP()

    Tembra::CUEdit& _Edit(SizeField field);
    Tembra::CUComboBox& _UnitList(SizeField field);
    void _OnEditChange(SizeField field);
    void _OnUnitChange(SizeField field);
    void _FillUnitList(SizeField field, std::initializer_list<std::pair<const char*, int>> units);
    // Every field, unit list and switch as the model holds them; only texts that differ are written.
    void _ShowModel();

    Tembra::CUStatic m_stDocWidth;
    Tembra::CUStatic m_stPixelWidth;
    Tembra::CUStatic m_grpDocSize;
    Tembra::CUStatic m_stResolution;
    Tembra::CUStatic m_stDocHeight;
    Tembra::CUStatic m_stPixelHeight;
    Tembra::CUStatic m_grpPixelSize;
    Tembra::CUButton m_btnOK;
    Tembra::CUButton m_btnCancel;
    Tembra::CUCheckBox m_chkResample;
    Tembra::CUEdit m_edPixelWidth;
    Tembra::CUEdit m_edPixelHeight;
    Tembra::CUEdit m_edDocWidth;
    Tembra::CUEdit m_edDocHeight;
    Tembra::CUEdit m_edResolution;
    Tembra::CUComboBox m_cbPixelWidthUnit;
    Tembra::CUComboBox m_cbPixelHeightUnit;
    Tembra::CUComboBox m_cbDocWidthUnit;
    Tembra::CUComboBox m_cbDocHeightUnit;
    Tembra::CUComboBox m_cbResolutionUnit;
    Tembra::CUCheckBox m_chkConstrain;
    // The limit, the starting values (the result after OK), the two switches and the fields' texts and units.
    CSizeModel m_model;
};
