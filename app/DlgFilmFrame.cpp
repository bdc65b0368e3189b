// DlgFilmFrame.cpp - the frame page: its controls' set-up, the templets, Equally, the unit lists, the
// background picture's Browse, and its controls read into and written from the frame renderer's settings.
#include "DlgFilmFrame.h"

#include "FitDialogToDpi.h"
#include "FrameRender.h"
#include "PellucineApp.h"
#include "Resource.h"
#include "TbImage.h"
#include "TbPngFile.h"
#include "UserShell.h"

#include <algorithm>

namespace {

// Text colour of both group captions; OnInitDialog gives it to the Border and Underlay groups
// alike.
const COLORREF kGroupText = 0xB42800;
// Dark and light colours of the etched group lines drawn by SetGroupLine, shared by the two
// separator lines and the two group boxes.
const COLORREF kLineDark = 0x7F7F7F, kLineLight = 0xFFFFFF;
// Browse accepts only a file that already exists on a path that exists, so the background name it
// writes always named a real file when it was picked.
const DWORD kBrowseFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;

}  // namespace

// Each margin edit has its own change handler, and all of them pass that edit, its group of four
// and its Equally button to _OnMarginChange; the unit lists convert their group's values, and a
// templet change rewrites the page through SetSettings.
BEGIN_MESSAGE_MAP(CDlgFilmFrame, COptionPage)
    ON_BN_CLICKED(IDC_FRAME_USE, OnUse)
    ON_EN_KILLFOCUS(IDC_FRAME_OPACITY, OnOpacityKillFocus)
    ON_EN_CHANGE(IDC_FRAME_UNDERLAYTOP, OnUnderlayTopChange)
    ON_EN_CHANGE(IDC_FRAME_UNDERLAYLEFT, OnUnderlayLeftChange)
    ON_EN_CHANGE(IDC_FRAME_UNDERLAYBOTTOM, OnUnderlayBottomChange)
    ON_EN_CHANGE(IDC_FRAME_UNDERLAYRIGHT, OnUnderlayRightChange)
    ON_EN_CHANGE(IDC_FRAME_BORDERTOP, OnBorderTopChange)
    ON_EN_CHANGE(IDC_FRAME_BORDERBOTTOM, OnBorderBottomChange)
    ON_EN_CHANGE(IDC_FRAME_BORDERLEFT, OnBorderLeftChange)
    ON_EN_CHANGE(IDC_FRAME_BORDERRIGHT, OnBorderRightChange)
    ON_BN_CLICKED(IDC_FRAME_BROWSE, OnBrowse)
    ON_CBN_SELCHANGE(IDC_FRAME_UNDERLAYUNIT, OnUnderlayUnitChange)
    ON_CBN_SELCHANGE(IDC_FRAME_BORDERUNIT, OnBorderUnitChange)
    ON_CBN_SELCHANGE(IDC_FRAME_TEMPLET, OnTempletChange)
    ON_BN_CLICKED(IDC_FRAME_BORDEREQUALLY, OnBorderEqually)
    ON_BN_CLICKED(IDC_FRAME_UNDERLAYEQUALLY, OnUnderlayEqually)
END_MESSAGE_MAP()

CDlgFilmFrame::CDlgFilmFrame(CWnd* parent) : COptionPage(IDD_FILM_FRAME, parent), m_pImage(nullptr)
{
    m_pszSection = "DlgFilmFrame";
}

CDlgFilmFrame::~CDlgFilmFrame() {}

// DDX_Control attaches each member to its dialog control; the members are used as windows only
// after this exchange has run.
void CDlgFilmFrame::DoDataExchange(CDataExchange* pDX)
{
    COptionPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FRAME_BORDERLINE, m_stBorderLine);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYLINE, m_stUnderlayLine);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYEQUALLY, m_btnUnderlayEqual);
    DDX_Control(pDX, IDC_FRAME_BORDEREQUALLY, m_btnBorderEqual);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYGROUP, m_grpUnderlay);
    DDX_Control(pDX, IDC_FRAME_BORDERGROUP, m_grpBorder);
    DDX_Control(pDX, IDC_FRAME_TEMPLET, m_cbTemplet);
    DDX_Control(pDX, IDC_FRAME_BORDERCOLOR, m_btnBorderColor);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYTOP, m_edUnderlayTop);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYRIGHT, m_edUnderlayRight);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYLEFT, m_edUnderlayLeft);
    DDX_Control(pDX, IDC_FRAME_BACKFILE, m_edBackFile);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYBOTTOM, m_edUnderlayBottom);
    DDX_Control(pDX, IDC_FRAME_BORDERTOP, m_edBorderTop);
    DDX_Control(pDX, IDC_FRAME_BORDERRIGHT, m_edBorderRight);
    DDX_Control(pDX, IDC_FRAME_OPACITY, m_edOpacity);
    DDX_Control(pDX, IDC_FRAME_BORDERLEFT, m_edBorderLeft);
    DDX_Control(pDX, IDC_FRAME_BORDERBOTTOM, m_edBorderBottom);
    DDX_Control(pDX, IDC_FRAME_BORDERUNIT, m_cbBorderUnit);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYUNIT, m_cbUnderlayUnit);
    DDX_Control(pDX, IDC_FRAME_BACKIMAGE, m_chkBackImage);
    DDX_Control(pDX, IDC_FRAME_INNER, m_chkInner);
    DDX_Control(pDX, IDC_FRAME_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_FRAME_UNDERLAYCOLOR, m_btnUnderlayColor);
    DDX_Control(pDX, IDC_FRAME_USE, m_chkUse);
}

// Order is left, top, right, bottom, the same side index GetSettings and SetSettings use for
// adUnderlay and adBorder; _OnEqually reads group[kFrameTop] from this array, so the order must
// agree with that index.
std::array<Tembra::CUEdit*, 4> CDlgFilmFrame::_UnderlayEdits()
{
    return {&m_edUnderlayLeft, &m_edUnderlayTop, &m_edUnderlayRight, &m_edUnderlayBottom};
}

std::array<Tembra::CUEdit*, 4> CDlgFilmFrame::_BorderEdits()
{
    return {&m_edBorderLeft, &m_edBorderTop, &m_edBorderRight, &m_edBorderBottom};
}

// One strip serves both Equally buttons; when equally.png did not load the strip is empty and the
// button keeps working as a check without pictures. It always starts unchecked.
void CDlgFilmFrame::_SetupEqually(Tembra::CUImgButton& button, CTbImage& strip)
{
    button.SetType(3, 0, TRUE);  // a check button: row 0 off, row 1 on
    button.SetText("", _Text("Equally", 1), FALSE);
    if (!strip.IsEmpty()) button.SetImageList(strip, 16, 16, nullptr, TRUE);
    button.SetCheck(0);
}

BOOL CDlgFilmFrame::OnInitDialog()
{
    COptionPage::OnInitDialog();
    FitDialogToDpi(this);

    // Use starts unchecked, so the OnUse call at the end of set-up leaves every other control
    // disabled until the user turns the frame on.
    m_chkUse.SetCheck(0);
    _SetupCheck(m_chkUse, _Text("UseFrame"), "", 0);

    struct Margin
    {
        Tembra::CUEdit& edit;
        const char* key;
        UINT label;
    };
    // Each margin's tooltip is text 1 of its key and its label is text 0 of the same key, so one
    // key names both.
    for (const Margin& m : {Margin{m_edUnderlayTop, "TopBack", IDC_FRAME_UNDERLAYTOPLABEL},
                            Margin{m_edUnderlayBottom, "BottomBack", IDC_FRAME_UNDERLAYBOTTOMLABEL},
                            Margin{m_edUnderlayLeft, "LeftBack", IDC_FRAME_UNDERLAYLEFTLABEL},
                            Margin{m_edUnderlayRight, "RightBack", IDC_FRAME_UNDERLAYRIGHTLABEL},
                            Margin{m_edBorderTop, "TopBorder", IDC_FRAME_BORDERTOPLABEL},
                            Margin{m_edBorderBottom, "BottomBorder", IDC_FRAME_BORDERBOTTOMLABEL},
                            Margin{m_edBorderLeft, "LeftBorder", IDC_FRAME_BORDERLEFTLABEL},
                            Margin{m_edBorderRight, "RightBorder", IDC_FRAME_BORDERRIGHTLABEL}}) {
        m.edit.SetInputType(Tembra::CUEdit::kInputDecimal, 10, 3, FALSE);
        m.edit.SetTooltipText(_Text(m.key, 1), TRUE);
        SetDlgItemText(m.label, _Text(m.key, 0));
    }

    _FillUnitList(m_cbUnderlayUnit);
    m_btnUnderlayColor.SetCurrentColor(0xFFFFFF);
    m_btnUnderlayColor.SetTooltipText(_Text("BackgroundColor"), TRUE);
    _SetupCheck(m_chkBackImage, _Text("BackgroundImage", 0), _Text("BackgroundImage", 1), 2);
    m_edBackFile.SetTooltipText(_Text("BackgroundFilename"), TRUE);
    _SetupIconButton(m_btnBrowse, "image\\load.png", _Text("Browse"));
    m_stBorderLine.SetGroupLine(1, kLineDark, kLineLight);
    m_stUnderlayLine.SetGroupLine(1, kLineDark, kLineLight);

    _FillUnitList(m_cbBorderUnit);
    CTbImage strip;
    CTbPngFile png;
    // The strip comes from the program's own folder; a failed load leaves it empty, which
    // _SetupEqually checks before giving it to a button.
    png._LoadFile(GetPellucineApp()->m_strModuleFolder + "image\\equally.png", &strip, 0);
    _SetupEqually(m_btnBorderEqual, strip);
    _SetupEqually(m_btnUnderlayEqual, strip);

    m_btnBorderColor.SetCurrentColor(0x000000);
    m_btnBorderColor.SetTooltipText(_Text("BoderColor"), TRUE);
    m_edOpacity.SetInputType(Tembra::CUEdit::kInputDecimal, 3, 0, FALSE);
    // Opacity starts at 100; OnOpacityKillFocus keeps what the user types within the page's limit
    // when the edit loses focus.
    m_edOpacity.SetULong(100);
    m_edOpacity.SetTooltipText(_Text("Opacity", 1), TRUE);
    _SetupCheck(m_chkInner, _Text("InnerImage", 0), _Text("InnerImage", 1), 0);

    m_cbTemplet.AddString(_Text("WhiteOnBlack"));
    m_cbTemplet.AddString(_Text("BlackOnWhite"));
    // Black on white is selected first; OnTempletChange at the end of set-up applies it to the
    // margins and colours.
    m_cbTemplet.SetCurSel(kTempletBlackOnWhite);
    m_cbTemplet.SetTooltipText(_Text("SelectTemplet"), TRUE);

    SetDlgItemText(IDC_FRAME_OPACITYLABEL, _Text("Opacity", 0));
    for (Tembra::CUStatic* group : {&m_grpBorder, &m_grpUnderlay}) {
        group->SetText(_Text(group == &m_grpBorder ? "Border" : "Underlay"));
        group->SetTextColor(kGroupText);
        group->SetGroupLine(2, kLineDark, kLineLight);
    }

    // SetSettings ends with OnUse only when the templet is applied, so OnUse is called here as
    // well to set the controls' enabled state in every case.
    OnTempletChange();
    OnUse();
    return TRUE;
}

// The list is static because an initializer_list only refers to its array: a list built on each
// call would leave the caller pointing at an array already gone.
std::initializer_list<UINT> CDlgFilmFrame::_PaintedOverChildren() const
{
    static const std::initializer_list<UINT> groups = {IDC_FRAME_UNDERLAYGROUP, IDC_FRAME_BORDERGROUP};
    return groups;
}

FrameSettings CDlgFilmFrame::GetSettings() const
{
    FrameSettings s;
    // Only state 1 counts as on; any other check state reads as off.
    s.bUse = m_chkUse.GetCheck() == 1;
    // Local arrays in the same left, top, right, bottom order as _UnderlayEdits and _BorderEdits,
    // built here because this method is const.
    const Tembra::CUEdit* const underlay[4] = {&m_edUnderlayLeft, &m_edUnderlayTop, &m_edUnderlayRight,
                                               &m_edUnderlayBottom};
    const Tembra::CUEdit* const border[4] = {&m_edBorderLeft, &m_edBorderTop, &m_edBorderRight, &m_edBorderBottom};
    for (int side = 0; side < 4; side++) {
        s.adUnderlay[side] = underlay[side]->GetDouble();
        s.adBorder[side] = border[side]->GetDouble();
    }
    s.nUnderlayUnit = _SelectedUnit(m_cbUnderlayUnit);
    // Masking keeps only the low three bytes, so whatever the colour button holds in the top byte
    // never reaches the renderer.
    s.clrUnderlay = m_btnUnderlayColor.GetCurrentColor() & 0xFFFFFF;
    s.bBackground = m_chkBackImage.GetCheck() == 1;
    s.strBackground = (const char*)m_edBackFile.GetText();
    s.nBorderUnit = _SelectedUnit(m_cbBorderUnit);
    s.clrBorder = m_btnBorderColor.GetCurrentColor() & 0xFFFFFF;
    s.nOpacity = _OpacityOf(m_edOpacity);
    s.bInner = m_chkInner.GetCheck() == 1;
    return s;
}

void CDlgFilmFrame::SetSettings(const FrameSettings& s)
{
    m_chkUse.SetCheck(s.bUse ? 1 : 0);
    m_btnUnderlayEqual.SetCheck(0);  // first, so that no edit copies its new value to the others
    m_btnBorderEqual.SetCheck(0);
    const std::array<Tembra::CUEdit*, 4> underlay = _UnderlayEdits(), border = _BorderEdits();
    for (int side = 0; side < 4; side++) {
        underlay[side]->SetDouble(s.adUnderlay[side], 3);
        border[side]->SetDouble(s.adBorder[side], 3);
    }
    _SelectUnit(m_cbUnderlayUnit, s.nUnderlayUnit);
    _SelectUnit(m_cbBorderUnit, s.nBorderUnit);
    m_btnUnderlayColor.SetCurrentColor(s.clrUnderlay);
    m_chkBackImage.SetCheck(s.bBackground ? 1 : 0);
    m_edBackFile.SetText(s.strBackground.c_str());
    m_btnBorderColor.SetCurrentColor(s.clrBorder);
    // Clamped before the cast, so 150 shows as 100 and -5 as 0 instead of wrapping to a huge
    // unsigned number.
    m_edOpacity.SetULong((unsigned long)std::clamp(s.nOpacity, 0, 100));
    m_chkInner.SetCheck(s.bInner ? 1 : 0);
    OnUse();
}

// The renderer reports in rc the margins it added around the picture; rc starts at zero and
// margins may be null when the caller does not need them.
void CDlgFilmFrame::ApplyFrame(CTbImage& image, RECT* margins)
{
    RECT rc = {0, 0, 0, 0};
    RenderFrame(image, GetSettings(), &rc);
    if (margins) *margins = rc;
}

void CDlgFilmFrame::OnUse()
{
    // Every control except the Use box follows the Use box's check.
    _EnableAllBut(IDC_FRAME_USE, m_chkUse.GetCheck() == 1);
}

void CDlgFilmFrame::OnOpacityKillFocus()
{
    _LimitOpacity(m_edOpacity);
}

void CDlgFilmFrame::_OnMarginChange(Tembra::CUEdit& edit, const std::array<Tembra::CUEdit*, 4>& group,
                                    const Tembra::CUImgButton& equally)
{
    // Copying needs both the focus and Equally: SetText on the other three fires their change
    // handlers, which return at once because they lack the focus, so a change never echoes back;
    // values written by SetSettings or a templet are not copied either. Typing 5 into Top with
    // Equally on sets Left, Right and Bottom to 5.
    if (::GetFocus() != edit.m_hWnd || equally.GetCheck() != 1) return;
    const CString text = edit.GetText();
    for (Tembra::CUEdit* other : group)
        if (other != &edit) other->SetText(text);
}

void CDlgFilmFrame::OnUnderlayTopChange()
{
    _OnMarginChange(m_edUnderlayTop, _UnderlayEdits(), m_btnUnderlayEqual);
}

void CDlgFilmFrame::OnUnderlayLeftChange()
{
    _OnMarginChange(m_edUnderlayLeft, _UnderlayEdits(), m_btnUnderlayEqual);
}

void CDlgFilmFrame::OnUnderlayBottomChange()
{
    _OnMarginChange(m_edUnderlayBottom, _UnderlayEdits(), m_btnUnderlayEqual);
}

void CDlgFilmFrame::OnUnderlayRightChange()
{
    _OnMarginChange(m_edUnderlayRight, _UnderlayEdits(), m_btnUnderlayEqual);
}

void CDlgFilmFrame::OnBorderTopChange()
{
    _OnMarginChange(m_edBorderTop, _BorderEdits(), m_btnBorderEqual);
}

void CDlgFilmFrame::OnBorderBottomChange()
{
    _OnMarginChange(m_edBorderBottom, _BorderEdits(), m_btnBorderEqual);
}

void CDlgFilmFrame::OnBorderLeftChange()
{
    _OnMarginChange(m_edBorderLeft, _BorderEdits(), m_btnBorderEqual);
}

void CDlgFilmFrame::OnBorderRightChange()
{
    _OnMarginChange(m_edBorderRight, _BorderEdits(), m_btnBorderEqual);
}

void CDlgFilmFrame::_OnEqually(const std::array<Tembra::CUEdit*, 4>& group, const Tembra::CUImgButton& equally)
{
    // Runs after the click has toggled the button: turning Equally on copies Top to the other
    // three sides, turning it off changes nothing.
    if (equally.GetCheck() != 1) return;
    const CString top = group[kFrameTop]->GetText();
    for (Tembra::CUEdit* edit : group)
        if (edit != group[kFrameTop]) edit->SetText(top);
}

void CDlgFilmFrame::OnUnderlayEqually()
{
    _OnEqually(_UnderlayEdits(), m_btnUnderlayEqual);
}

void CDlgFilmFrame::OnBorderEqually()
{
    _OnEqually(_BorderEdits(), m_btnBorderEqual);
}

void CDlgFilmFrame::OnUnderlayUnitChange()
{
    // The four edits, in left, top, right, bottom order, are handed to _ConvertUnits together with
    // m_pImage, which the constructor leaves null.
    _ConvertUnits(m_cbUnderlayUnit, {&m_edUnderlayLeft, &m_edUnderlayTop, &m_edUnderlayRight, &m_edUnderlayBottom},
                  m_pImage);
}

void CDlgFilmFrame::OnBorderUnitChange()
{
    _ConvertUnits(m_cbBorderUnit, {&m_edBorderLeft, &m_edBorderTop, &m_edBorderRight, &m_edBorderBottom}, m_pImage);
}

void CDlgFilmFrame::OnTempletChange()
{
    // Starting from the page's current settings, fields the templet leaves alone keep their
    // values; when SetFrameTemplet returns false the page is left untouched.
    FrameSettings settings = GetSettings();
    if (SetFrameTemplet(settings, m_cbTemplet.GetCurSel())) SetSettings(settings);
}

void CDlgFilmFrame::OnBrowse()
{
    std::string path;
    DWORD filter = 1;
    const CString filterText = GetPellucineApp()->m_ini.GetString("String", "OpenFileTypeFilter", "").c_str();
    // The filter text is read from the String section of the program's settings; a choice also
    // checks the background picture box, so picking a file turns the background picture on.
    if (UserOpenFileDialog(path, &filter, filterText, m_hWnd, nullptr, kBrowseFlags) != 1) return;
    m_edBackFile.SetText(path.c_str());
    m_chkBackImage.SetCheck(1);
}
