// UDlgSaveJpegOpt.h - CUDlgSaveJpegOpt: the modal dialog that asks how a JPEG file is saved: the quality
// (1-100, typed, chosen as a preset or set with a slider, the three kept in step) and whether the EXIF data
// is kept. The caller reads the results after DoModal returned IDOK; a kept object opens with the last
// confirmed choice.
#pragma once
#include <afxwin.h>

#include "UButton.h"
#include "UCheckBox.h"
#include "UComboBox.h"
#include "UDialog.h"
#include "UEdit.h"
#include "USlider.h"
#include "UStatic.h"

namespace Tembra {

class SARNET_API CUDlgSaveJpegOpt : public CUDialog
{
public:
    explicit CUDlgSaveJpegOpt(CWnd* parent = nullptr);
    virtual ~CUDlgSaveJpegOpt();

    // The presets in their list order (Low, Medium, High, Maximum) and the quality each one sets.
    enum { kPresetCount = 4 };
    static const int sm_PresetQuality[kPresetCount];
    // The preset whose band holds a quality: below 50 Low, below 75 Medium, below 90 High, else Maximum.
    static int _PresetOf(int quality);
    // A typed quality brought into 1-100.
    static int _ClampQuality(long quality);

    // Results.
    int m_nQuality;    // 1-100, default 75
    BOOL m_bSaveExif;  // default 1

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes the typed quality, clamped: Enter in the edit confirms without the edit losing the focus first.
    void OnOK() override;

    afx_msg void OnPresetChanged();
    afx_msg void OnQualityChanged();
    afx_msg void OnQualityLeft();
    afx_msg LRESULT OnQualityLeftSettled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQualityPasted(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // The quality shown while the dialog is open: m_nQuality changes only on OK, so Cancel leaves it.
    void _ShowQuality(int quality, BOOL edit, BOOL preset, BOOL slider);
    // The focus is on a field of the open dialog other than the quality edit (not on OK or Cancel).
    BOOL _FocusOnAnotherField() const;
    // A typed quality outside 1-100: the range message, and the nearest quality shown.
    void _CorrectQualityRange();

public:
    // The quality edit: after a paste (by any route) has changed its text it posts UM_QUALITYPASTED to its
    // parent, so that a pasted quality outside 1-100 is corrected at once rather than when the edit is left.
    class CQualityEdit : public CUEdit
    {
    protected:
        LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    CUCheckBox m_btnSaveExif;
    CUSlider m_sldQuality;
    CQualityEdit m_edtQuality;
    CUComboBox m_cmbPreset;
    CUStatic m_stcGroup;
    CUStatic m_stcQuality;
    CUStatic m_stcSmallFile;
    CUStatic m_stcLargeFile;
    CUButton m_btnOk;
    CUButton m_btnCancel;
    int m_nShownQuality;
};

}  // namespace Tembra
