// UDlgSaveTiffOpt.cpp - CUDlgSaveTiffOpt: its texts, the compression radio buttons and the results on OK.
#include "UDlgSaveTiffOpt.h"

#include "SarnetResource.h"
#include "UIEngine.h"
#include "USaveOptionControls.h"

namespace Tembra {

namespace {

const char kSection[] = "DlgTiffSaveOption";

}  // namespace

// The map is empty, so every message goes to CUDialog's handlers.
BEGIN_MESSAGE_MAP(CUDlgSaveTiffOpt, CUDialog)
END_MESSAGE_MAP()

CUDlgSaveTiffOpt::CUDlgSaveTiffOpt(CWnd* parent)
    : CUDialog(IDD_UI_SAVETIFFOPT, parent), m_nCompression(kLzwCompression), m_bSaveExif(1)
{
}

CUDlgSaveTiffOpt::~CUDlgSaveTiffOpt() {}

void CUDlgSaveTiffOpt::DoDataExchange(CDataExchange* pDX)
{
    CUDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UI_SAVE_GROUP, m_stcGroup);
    DDX_Control(pDX, IDC_UI_TIFF_NONE, m_btnNone);
    DDX_Control(pDX, IDC_UI_TIFF_LZW, m_btnLzw);
    DDX_Control(pDX, IDC_UI_SAVE_EXIF, m_btnSaveExif);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

// The controls take the engine's font in their own set-up.
BOOL CUDlgSaveTiffOpt::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CUIEngine* engine = GetUIEngine();
    InitSaveOptionControls(*this, kSection, "Compression", {m_stcGroup, m_btnSaveExif, m_btnOk, m_btnCancel},
                           m_bSaveExif);
    // Any value other than kNoCompression checks the LZW button, so exactly one of the two radio
    // buttons starts checked; for example, the default 5 checks LZW.
    const BOOL none = m_nCompression == kNoCompression;
    m_btnNone.SetCheck(none ? 1 : 0);
    m_btnLzw.SetCheck(none ? 0 : 1);
    m_btnNone.SetText(engine->GetLangText(kSection, "None"), "", TRUE);
    m_btnLzw.SetText(engine->GetLangText(kSection, "LZW"), "", TRUE);
    return TRUE;
}

void CUDlgSaveTiffOpt::OnOK()
{
    // The results are written only here, so Cancel leaves both at the values the dialog opened
    // with. Anything but a checked None button counts as LZW.
    m_nCompression = m_btnNone.GetCheck() ? kNoCompression : kLzwCompression;
    m_bSaveExif = m_btnSaveExif.GetCheck() ? 1 : 0;
    CUDialog::OnOK();
}

}  // namespace Tembra
