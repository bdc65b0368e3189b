// UDlgSaveTiffOpt.h - CUDlgSaveTiffOpt: the modal dialog that asks how a TIFF file is saved: without
// compression or with LZW, and whether the EXIF data is kept. The caller reads the results after DoModal
// returned IDOK; a kept object opens with the last confirmed choice.
#pragma once
#include <afxwin.h>

#include "UButton.h"
#include "UCheckBox.h"
#include "UDialog.h"
#include "URadioButton.h"
#include "UStatic.h"

namespace Tembra {

class SARNET_API CUDlgSaveTiffOpt : public CUDialog
{
public:
    // The TIFF compression codes the TIFF writer takes.
    enum { kNoCompression = 1, kLzwCompression = 5 };

    explicit CUDlgSaveTiffOpt(CWnd* parent = nullptr);
    virtual ~CUDlgSaveTiffOpt();

    // Results.
    int m_nCompression;  // kNoCompression or kLzwCompression (the default)
    BOOL m_bSaveExif;    // default 1

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

public:
    CUStatic m_stcGroup;
    CURadioButton m_btnNone;
    CURadioButton m_btnLzw;
    CUCheckBox m_btnSaveExif;
    CUButton m_btnOk;
    CUButton m_btnCancel;
};

}  // namespace Tembra
