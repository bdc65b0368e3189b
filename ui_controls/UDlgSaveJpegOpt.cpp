// UDlgSaveJpegOpt.cpp - CUDlgSaveJpegOpt: its texts, the quality edit, preset list and slider kept in step,
// the range message when the edit is left for another field, or a paste has put in it, a quality outside 1-100,
// and the results on OK.
#include "UDlgSaveJpegOpt.h"

#include "SarnetResource.h"
#include "UIEngine.h"
#include "UIShell.h"
#include "USaveOptionControls.h"

namespace Tembra {

namespace {

const char kSection[] = "DlgJpegSaveOption";
const char* const kPresetKeys[CUDlgSaveJpegOpt::kPresetCount] = {"Low", "Medium", "High", "Maximum"};
const int kMinQuality = 1, kMaxQuality = 100;
// Posted when the quality edit has lost the focus: the range is checked once the focus has settled.
const UINT UM_QUALITYLEFT = WM_APP + 0x120;
// Posted by the quality edit when a paste has changed its text.
const UINT UM_QUALITYPASTED = WM_APP + 0x121;

}  // namespace

const int CUDlgSaveJpegOpt::sm_PresetQuality[kPresetCount] = {30, 50, 75, 90};

BEGIN_MESSAGE_MAP(CUDlgSaveJpegOpt, CUDialog)
    ON_CBN_SELCHANGE(IDC_UI_QUALITY_PRESET, OnPresetChanged)
    ON_EN_CHANGE(IDC_UI_QUALITY_EDIT, OnQualityChanged)
    ON_EN_KILLFOCUS(IDC_UI_QUALITY_EDIT, OnQualityLeft)
    ON_MESSAGE(UM_QUALITYLEFT, OnQualityLeftSettled)
    ON_MESSAGE(UM_QUALITYPASTED, OnQualityPasted)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CUDlgSaveJpegOpt::CUDlgSaveJpegOpt(CWnd* parent)
    : CUDialog(IDD_UI_SAVEJPEGOPT, parent), m_nQuality(75), m_bSaveExif(1), m_nShownQuality(75)
{
}

CUDlgSaveJpegOpt::~CUDlgSaveJpegOpt() {}

int CUDlgSaveJpegOpt::_PresetOf(int quality)
{
    int preset = 0;
    while (preset + 1 < kPresetCount && quality >= sm_PresetQuality[preset + 1]) ++preset;
    return preset;
}

int CUDlgSaveJpegOpt::_ClampQuality(long quality)
{
    return quality < kMinQuality ? kMinQuality : quality > kMaxQuality ? kMaxQuality : (int)quality;
}

void CUDlgSaveJpegOpt::DoDataExchange(CDataExchange* pDX)
{
    CUDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UI_SAVE_EXIF, m_btnSaveExif);
    DDX_Control(pDX, IDC_UI_QUALITY_SLIDER, m_sldQuality);
    DDX_Control(pDX, IDC_UI_QUALITY_EDIT, m_edtQuality);
    DDX_Control(pDX, IDC_UI_QUALITY_PRESET, m_cmbPreset);
    DDX_Control(pDX, IDC_UI_SAVE_GROUP, m_stcGroup);
    DDX_Control(pDX, IDC_UI_QUALITY_LABEL, m_stcQuality);
    DDX_Control(pDX, IDC_UI_SMALL_FILE, m_stcSmallFile);
    DDX_Control(pDX, IDC_UI_LARGE_FILE, m_stcLargeFile);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CUDlgSaveJpegOpt::OnInitDialog()
{
    CUDialog::OnInitDialog();
    const CUIEngine* engine = GetUIEngine();
    InitSaveOptionControls(*this, kSection, "ImageQuality", {m_stcGroup, m_btnSaveExif, m_btnOk, m_btnCancel},
                           m_bSaveExif);

    // At most three digits, no point and no minus: a typed quality lies in 0-999 and is clamped later.
    m_edtQuality.SetInputType(CUEdit::kInputDecimal, 3, 0, FALSE);
    m_cmbPreset.ResetContent();
    for (const char* key : kPresetKeys) m_cmbPreset.AddString(engine->GetLangText(kSection, key));
    m_sldQuality.SetRange(kMinQuality, kMaxQuality, FALSE);
    m_sldQuality.SetLineSize(1);
    m_sldQuality.SetPageSize(10);
    _ShowQuality(m_nQuality, TRUE, TRUE, TRUE);

    m_stcQuality.SetText(engine->GetLangText(kSection, "Quality"));
    m_stcSmallFile.SetText(engine->GetLangText(kSection, "SmallFile"));
    m_stcLargeFile.SetText(engine->GetLangText(kSection, "LargeFile"));
    return TRUE;
}

void CUDlgSaveJpegOpt::_ShowQuality(int quality, BOOL edit, BOOL preset, BOOL slider)
{
    m_nShownQuality = quality;
    if (edit) m_edtQuality.SetLong(quality);
    if (preset) m_cmbPreset.SetCurSel(_PresetOf(quality));
    if (slider) m_sldQuality.SetPos(quality);
}

void CUDlgSaveJpegOpt::OnPresetChanged()
{
    const int preset = m_cmbPreset.GetCurSel();
    if (preset < 0 || preset >= kPresetCount) return;
    _ShowQuality(sm_PresetQuality[preset], TRUE, FALSE, TRUE);
}

// Only what the user types counts: the dialog's own updates of the edit come while another control has the
// focus.
void CUDlgSaveJpegOpt::OnQualityChanged()
{
    if (::GetFocus() != m_edtQuality.GetSafeHwnd()) return;
    _ShowQuality((int)m_edtQuality.GetLong(), FALSE, TRUE, TRUE);
}

// A message box shown while the focus moves would take the click that moved it (a click on OK would be
// lost), and the edit also loses the focus when Cancel, Esc or the close box end the dialog. So the range is
// checked after the move, and only when the focus went to another field of the dialog.
void CUDlgSaveJpegOpt::OnQualityLeft()
{
    PostMessage(UM_QUALITYLEFT);
}

LRESULT CUDlgSaveJpegOpt::OnQualityLeftSettled(WPARAM, LPARAM)
{
    if (_FocusOnAnotherField()) _CorrectQualityRange();
    return 0;
}

// A paste puts a whole quality in at once: one outside 1-100 is corrected as soon as the paste is over, as a
// typed one is when the edit is left.
LRESULT CUDlgSaveJpegOpt::OnQualityPasted(WPARAM, LPARAM)
{
    if (IsWindowVisible()) _CorrectQualityRange();
    return 0;
}

// The edit pastes on WM_PASTE (Ctrl+V and its context menu send one) and on Shift+Insert by itself; what the
// filter let through has changed the text.
LRESULT CUDlgSaveJpegOpt::CQualityEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool paste = message == WM_PASTE || (message == WM_KEYDOWN && wParam == VK_INSERT);
    if (!paste) return CUEdit::DefWindowProc(message, wParam, lParam);
    const CString before = GetText();
    const LRESULT result = CUEdit::DefWindowProc(message, wParam, lParam);
    if (GetText() != before && GetParent()) GetParent()->PostMessage(UM_QUALITYPASTED);
    return result;
}

BOOL CUDlgSaveJpegOpt::_FocusOnAnotherField() const
{
    if (!IsWindowVisible()) return FALSE;  // the dialog is closing
    HWND focus = ::GetFocus();
    if (!focus || focus == m_edtQuality.GetSafeHwnd() || !::IsChild(m_hWnd, focus)) return FALSE;
    while (focus && ::GetParent(focus) != m_hWnd) focus = ::GetParent(focus);  // a control's own part
    const int id = ::GetDlgCtrlID(focus);
    return id != IDOK && id != IDCANCEL;
}

void CUDlgSaveJpegOpt::_CorrectQualityRange()
{
    const long typed = m_edtQuality.GetLong();
    if (typed >= kMinQuality && typed <= kMaxQuality) return;
    CString caption;
    GetWindowText(caption);
    UIMessageBox(m_hWnd, GetUIEngine()->GetLangText(kSection, "QualityRange"), caption, MB_OK | MB_ICONINFORMATION);
    _ShowQuality(_ClampQuality(typed), TRUE, TRUE, TRUE);
}

void CUDlgSaveJpegOpt::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!pScrollBar || pScrollBar->GetSafeHwnd() != m_sldQuality.GetSafeHwnd()) {
        CUDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    _ShowQuality(m_sldQuality.GetPos(), TRUE, TRUE, FALSE);
}

void CUDlgSaveJpegOpt::OnOK()
{
    m_nQuality = _ClampQuality(m_edtQuality.GetLong());
    m_bSaveExif = m_btnSaveExif.GetCheck() ? 1 : 0;
    CUDialog::OnOK();
}

}  // namespace Tembra
