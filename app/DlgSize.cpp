// DlgSize.cpp - the Image Size dialog: its texts, unit lists and input filters, the handlers that hand each
// edit, unit choice and switch to the size model and show what it leaves, and OK's range messages.
#include "DlgSize.h"

#include "FitDialogToDpi.h"
#include "PellucineApp.h"
#include "Resource.h"
#include "TbUnits.h"
#include "UserShell.h"

// Each edit change and unit selection is routed by its field to a shared helper; the two switches
// set the model directly.
BEGIN_MESSAGE_MAP(CDlgSize, Tembra::CUDialog)
    ON_EN_CHANGE(IDC_SIZE_PIXELWIDTH, OnChangePixelWidth)
    ON_EN_CHANGE(IDC_SIZE_PIXELHEIGHT, OnChangePixelHeight)
    ON_EN_CHANGE(IDC_SIZE_DOCWIDTH, OnChangeDocWidth)
    ON_EN_CHANGE(IDC_SIZE_DOCHEIGHT, OnChangeDocHeight)
    ON_EN_CHANGE(IDC_SIZE_RESOLUTION, OnChangeResolution)
    ON_CBN_SELCHANGE(IDC_SIZE_PIXELWIDTHUNIT, OnSelPixelWidthUnit)
    ON_CBN_SELCHANGE(IDC_SIZE_PIXELHEIGHTUNIT, OnSelPixelHeightUnit)
    ON_CBN_SELCHANGE(IDC_SIZE_DOCWIDTHUNIT, OnSelDocWidthUnit)
    ON_CBN_SELCHANGE(IDC_SIZE_DOCHEIGHTUNIT, OnSelDocHeightUnit)
    ON_CBN_SELCHANGE(IDC_SIZE_RESOLUTIONUNIT, OnSelResolutionUnit)
    ON_BN_CLICKED(IDC_SIZE_CONSTRAIN, OnConstrainProportion)
    ON_BN_CLICKED(IDC_SIZE_RESAMPLE, OnResample)
END_MESSAGE_MAP()

namespace {

// Reads a text from the application's ini by section and key, copying it into a CString before the
// returned string goes away.
CString DlgText(const char* section, const char* key)
{
    return CString(GetPellucineApp()->m_ini.GetString(section, key).c_str());
}

// The order in which fields are set up and refreshed; resolution comes last, matching _Edit's and
// _UnitList's default branch, which serves it and any value not listed there.
const SizeField kAllFields[] = {kSizePixelWidth, kSizePixelHeight, kSizeDocWidth, kSizeDocHeight, kSizeResolution};

}  // namespace

// The model exists from construction, so SetImageInfo can be called before DoModal, when there is
// no window yet.
CDlgSize::CDlgSize(CWnd* parent) : Tembra::CUDialog(IDD_SIZE, parent), m_model(kSizeLimit) {}

CDlgSize::~CDlgSize() {}

void CDlgSize::DoDataExchange(CDataExchange* pDX)
{
    Tembra::CUDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIZE_DOCWIDTHLABEL, m_stDocWidth);
    DDX_Control(pDX, IDC_SIZE_PIXELWIDTHLABEL, m_stPixelWidth);
    DDX_Control(pDX, IDC_SIZE_DOCGROUP, m_grpDocSize);
    DDX_Control(pDX, IDC_SIZE_RESOLUTIONLABEL, m_stResolution);
    DDX_Control(pDX, IDC_SIZE_DOCHEIGHTLABEL, m_stDocHeight);
    DDX_Control(pDX, IDC_SIZE_PIXELHEIGHTLABEL, m_stPixelHeight);
    DDX_Control(pDX, IDC_SIZE_PIXELGROUP, m_grpPixelSize);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_SIZE_RESAMPLE, m_chkResample);
    DDX_Control(pDX, IDC_SIZE_PIXELWIDTH, m_edPixelWidth);
    DDX_Control(pDX, IDC_SIZE_PIXELHEIGHT, m_edPixelHeight);
    DDX_Control(pDX, IDC_SIZE_DOCWIDTH, m_edDocWidth);
    DDX_Control(pDX, IDC_SIZE_DOCHEIGHT, m_edDocHeight);
    DDX_Control(pDX, IDC_SIZE_RESOLUTION, m_edResolution);
    DDX_Control(pDX, IDC_SIZE_PIXELWIDTHUNIT, m_cbPixelWidthUnit);
    DDX_Control(pDX, IDC_SIZE_PIXELHEIGHTUNIT, m_cbPixelHeightUnit);
    DDX_Control(pDX, IDC_SIZE_DOCWIDTHUNIT, m_cbDocWidthUnit);
    DDX_Control(pDX, IDC_SIZE_DOCHEIGHTUNIT, m_cbDocHeightUnit);
    DDX_Control(pDX, IDC_SIZE_RESOLUTIONUNIT, m_cbResolutionUnit);
    DDX_Control(pDX, IDC_SIZE_CONSTRAIN, m_chkConstrain);
}

BOOL CDlgSize::OnInitDialog()
{
    Tembra::CUDialog::OnInitDialog();
    FitDialogToDpi(this);
    SetWindowText(DlgText("DlgSize", "DlgTitle"));

    for (Tembra::CUStatic* group : {&m_grpPixelSize, &m_grpDocSize}) group->SetGroupLine(2, 0x7F7F7F, 0xFFFFFF);
    m_grpDocSize.SetText(DlgText("DlgSize", "DocumentSize"));
    m_grpPixelSize.SetText(DlgText("DlgSize", "Dimensions"));
    m_stDocWidth.SetText(DlgText("DlgSize", "Width"));
    m_stPixelWidth.SetText(DlgText("DlgSize", "Width"));
    m_stDocHeight.SetText(DlgText("DlgSize", "Height"));
    m_stPixelHeight.SetText(DlgText("DlgSize", "Height"));
    m_stResolution.SetText(DlgText("DlgSize", "Resolution"));
    m_chkConstrain.SetText(DlgText("DlgSize", "ConstrainProportion"), "", FALSE);
    m_chkConstrain.CalcFixSize(0, TRUE);
    m_chkResample.SetText(DlgText("DlgSize", "Resample"), "", FALSE);
    m_chkResample.CalcFixSize(0, TRUE);
    m_btnOK.SetType(4, 0, TRUE);  // Mac Aqua
    m_btnOK.SetText(DlgText("DlgSize", "Ok"), "", FALSE);
    m_btnCancel.SetType(4, 0, TRUE);
    m_btnCancel.SetText(DlgText("DlgSize", "Cancel"), "", FALSE);

    // Each item's data is the unit code the model uses, which _ShowModel matches to pick the item
    // to select.
    _FillUnitList(kSizePixelWidth, {{"Pixel", TB_UNIT_PIXEL}, {"Percent", kSizeUnitPercent}});
    _FillUnitList(kSizePixelHeight, {{"Pixel", TB_UNIT_PIXEL}, {"Percent", kSizeUnitPercent}});
    _FillUnitList(kSizeDocWidth, {{"Inch", TB_UNIT_INCH}, {"CM", TB_UNIT_CM}, {"MM", TB_UNIT_MM}});
    _FillUnitList(kSizeDocHeight, {{"Inch", TB_UNIT_INCH}, {"CM", TB_UNIT_CM}, {"MM", TB_UNIT_MM}});
    _FillUnitList(kSizeResolution, {{"PixPerInch", kSizePerInch}, {"PixPerCm", kSizePerCm}});
    // The boxes take the model's switches before the two handlers at the end read them back;
    // without this the handlers would push unticked switches into the model.
    m_chkConstrain.SetCheck(m_model.GetConstrain() ? 1 : 0);
    m_chkResample.SetCheck(m_model.GetResample() ? 1 : 0);

    for (SizeField field : kAllFields) {
        const bool document = field == kSizeDocWidth || field == kSizeDocHeight;
        // The only difference between fields is the second argument: 10 for the document width and
        // height, 9 for the others.
        _Edit(field).SetInputType(Tembra::CUEdit::kInputDecimal, document ? 10 : 9, 3, FALSE);
    }
    unsigned width, height;
    float resolution;
    // The model's starting values are sent back through SetImageInfo because now the window exists
    // and _ShowModel fills every field; a call made before DoModal only stored them.
    m_model.GetResult(width, height, resolution);
    SetImageInfo(width, height, resolution);
    // The switches' states take effect.
    OnConstrainProportion();
    OnResample();
    return TRUE;
}

void CDlgSize::SetImageInfo(unsigned width, unsigned height, float resolution)
{
    m_model.SetImageInfo(width, height, resolution);
    // Without a window only the model is updated; OnInitDialog shows the values later.
    if (GetSafeHwnd()) _ShowModel();
}

void CDlgSize::GetResult(unsigned& width, unsigned& height, float& resolution) const
{
    m_model.GetResult(width, height, resolution);
}

// [Fields and lists]

Tembra::CUEdit& CDlgSize::_Edit(SizeField field)
{
    switch (field) {
    case kSizePixelWidth: return m_edPixelWidth;
    case kSizePixelHeight: return m_edPixelHeight;
    case kSizeDocWidth: return m_edDocWidth;
    case kSizeDocHeight: return m_edDocHeight;
    default: return m_edResolution;
    }
}

Tembra::CUComboBox& CDlgSize::_UnitList(SizeField field)
{
    switch (field) {
    case kSizePixelWidth: return m_cbPixelWidthUnit;
    case kSizePixelHeight: return m_cbPixelHeightUnit;
    case kSizeDocWidth: return m_cbDocWidthUnit;
    case kSizeDocHeight: return m_cbDocHeightUnit;
    default: return m_cbResolutionUnit;
    }
}

// Each item carries its unit code as item data.
void CDlgSize::_FillUnitList(SizeField field, std::initializer_list<std::pair<const char*, int>> units)
{
    // A failed AddString returns a negative index, and that item's data is then not set.
    Tembra::CUComboBox& list = _UnitList(field);
    for (const auto& unit : units) {
        const int index = list.AddString(DlgText("String", unit.first));
        if (index >= 0) list.SetItemData(index, (DWORD_PTR)unit.second);
    }
}

void CDlgSize::_ShowModel()
{
    for (SizeField field : kAllFields) {
        Tembra::CUEdit& edit = _Edit(field);
        const std::string& text = m_model.GetText(field);
        // Only differing texts are written, so the edit the user is typing in is not rewritten and
        // does not raise EN_CHANGE again.
        if (edit.GetText() != text.c_str()) edit.SetText(text.c_str());
        Tembra::CUComboBox& list = _UnitList(field);
        for (int i = 0; i < list.GetCount(); ++i) {
            // SetCurSel by code sends no CBN_SELCHANGE, so selecting the model's unit does not
            // re-enter _OnUnitChange.
            if ((int)list.GetItemData(i) == m_model.GetUnit(field) && list.GetCurSel() != i) list.SetCurSel(i);
        }
    }
    m_chkConstrain.SetCheck(m_model.GetConstrain() ? 1 : 0);
    m_chkResample.SetCheck(m_model.GetResample() ? 1 : 0);
    // Without resample the pixel size is fixed and the proportions with it.
    const BOOL pixels = m_model.CanEditPixels();
    for (CWnd* control : {(CWnd*)&m_edPixelWidth, (CWnd*)&m_edPixelHeight, (CWnd*)&m_cbPixelWidthUnit,
                          (CWnd*)&m_cbPixelHeightUnit, (CWnd*)&m_chkConstrain}) {
        if (control->IsWindowEnabled() != pixels) control->EnableWindow(pixels);
    }
}

void CDlgSize::_OnEditChange(SizeField field)
{
    Tembra::CUEdit& edit = _Edit(field);
    // The text is read before the focus test because both branches hand it to the model.
    const std::string text = (const char*)edit.GetText();
    // An unfocused edit changes only through _ShowModel's SetText; SetText records the text
    // without recalculating, so the dialog's writes never loop back through the handlers.
    if (GetFocus() != &edit) {
        m_model.SetText(field, text);  // the dialog's own write: nothing follows
        return;
    }
    // ChangeText lets the model recompute the fields tied to this one; every field, list and
    // switch is then redrawn from the model.
    m_model.ChangeText(field, text);
    _ShowModel();
}

void CDlgSize::_OnUnitChange(SizeField field)
{
    Tembra::CUComboBox& list = _UnitList(field);
    const int selected = list.GetCurSel();
    // No selection gives CB_ERR, which is negative, and the model's unit stays as it was.
    if (selected < 0) return;
    m_model.ChangeUnit(field, (int)list.GetItemData(selected));
    _ShowModel();
}

// [Handlers]

void CDlgSize::OnChangePixelWidth()
{
    _OnEditChange(kSizePixelWidth);
}

void CDlgSize::OnChangePixelHeight()
{
    _OnEditChange(kSizePixelHeight);
}

void CDlgSize::OnChangeDocWidth()
{
    _OnEditChange(kSizeDocWidth);
}

void CDlgSize::OnChangeDocHeight()
{
    _OnEditChange(kSizeDocHeight);
}

void CDlgSize::OnChangeResolution()
{
    _OnEditChange(kSizeResolution);
}

void CDlgSize::OnSelPixelWidthUnit()
{
    _OnUnitChange(kSizePixelWidth);
}

void CDlgSize::OnSelPixelHeightUnit()
{
    _OnUnitChange(kSizePixelHeight);
}

void CDlgSize::OnSelDocWidthUnit()
{
    _OnUnitChange(kSizeDocWidth);
}

void CDlgSize::OnSelDocHeightUnit()
{
    _OnUnitChange(kSizeDocHeight);
}

void CDlgSize::OnSelResolutionUnit()
{
    _OnUnitChange(kSizeResolution);
}

// Ticking constrain resets every field to the starting values.
void CDlgSize::OnConstrainProportion()
{
    m_model.SetConstrain(m_chkConstrain.GetCheck() != 0);
    _ShowModel();
}

// Clearing resample resets every field, fixes the pixel size and forces constrain on.
void CDlgSize::OnResample()
{
    m_model.SetResample(m_chkResample.GetCheck() != 0);
    // _ShowModel writes back the forced constrain tick and the disabled pixel controls, since the
    // boxes only show what the model holds.
    _ShowModel();
}

void CDlgSize::OnOK()
{
    // Validate reports an error kind and the failing field; the dialog closes only when the kind
    // is kNone.
    const SizeRangeError error = m_model.Validate();
    if (error.kind == SizeRangeError::kNone) {
        Tembra::CUDialog::OnOK();
        return;
    }
    // The kind picks the ini key of the message format: pixel range, percent range, and anything
    // else is treated as resolution range.
    const char* key = error.kind == SizeRangeError::kPixelRange     ? "PixelRange"
                      : error.kind == SizeRangeError::kPercentRange ? "PercentRange"
                                                                    : "ResRange";
    const std::string format = GetPellucineApp()->m_ini.GetString("DlgSize", key);
    // The error fills the ini's format with its own values before the message is shown.
    UserMessageBox(m_hWnd, error.Format(format.c_str()).c_str(), AfxGetAppName(), MB_OK);
    Tembra::CUEdit& edit = _Edit(error.field);
    // Selecting all of the failing field's text, scrolling it into view and focusing it lets the
    // user type a new value at once, while the dialog stays open.
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET);
    edit.SetFocus();
}
