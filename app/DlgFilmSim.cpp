// DlgFilmSim.cpp - the film page: its controls' set-up, the options shown for the chosen film, and the
// reading of its settings for the film engine.
#include "DlgFilmSim.h"
#include "FilmProgressBar.h"

#include "FitDialogToDpi.h"
#include "PellucineApp.h"
#include "Resource.h"
#include "TbImage.h"
#include "TbPngFile.h"

// The film list's selection change and the Use box's click are the only notifications this page
// handles; the sliders and option boxes are only read when GetSettings runs.
BEGIN_MESSAGE_MAP(CDlgFilmSim, COptionPage)
    ON_CBN_SELCHANGE(IDC_SIM_FILM, OnFilmTypeChange)
    ON_BN_CLICKED(IDC_SIM_USE, OnUse)
END_MESSAGE_MAP()

CDlgFilmSim::CDlgFilmSim(CWnd* parent) : COptionPage(IDD_FILM_SIM, parent)
{
    m_pszSection = "DlgFilmSim";
}

CDlgFilmSim::~CDlgFilmSim() {}

void CDlgFilmSim::DoDataExchange(CDataExchange* pDX)
{
    // Each member is bound to its dialog control here, so the wrappers are attached before
    // OnInitDialog sets texts, ranges and positions on them.
    COptionPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIM_PICTURE, m_stPicture);
    DDX_Control(pDX, IDC_SIM_SHARPEN, m_sliderSharpen);
    DDX_Control(pDX, IDC_SIM_CHROMA, m_sliderChroma);
    DDX_Control(pDX, IDC_SIM_USE, m_chkUse);
    DDX_Control(pDX, IDC_SIM_EXPOSURE, m_sliderExposure);
    DDX_Control(pDX, IDC_SIM_FILM, m_cbFilm);
    DDX_Control(pDX, IDC_SIM_PORTRAIT, m_chkPortrait);
    DDX_Control(pDX, IDC_SIM_LIGHTPRIORITY, m_chkLightPriority);
    DDX_Control(pDX, IDC_SIM_PROOFBLACK, m_chkProofBlack);
}

void CDlgFilmSim::_SetupCheck(Tembra::CUCheckBox& check, const char* key)
{
    // The key's text at index 0 is the label form and index 1 the form this page hands to tooltips
    // elsewhere; the box is then sized to fit its text.
    check.SetText(_Text(key, 0), _Text(key, 1), FALSE);
    check.CalcFixSize(0, TRUE);
}

BOOL CDlgFilmSim::OnInitDialog()
{
    COptionPage::OnInitDialog();
    FitDialogToDpi(this);

    CTbImage picture;
    CTbPngFile png;
    // A missing or unreadable mark leaves the picture without an icon, but FixSize still runs so
    // the control keeps its size.
    if (png._LoadFile(GetPellucineApp()->m_strModuleFolder + "image\\mark.png", &picture, 0))
        m_stPicture.SetIcon(&picture);
    m_stPicture.FixSize(TRUE);

    m_chkUse.SetText(_Text("UseSim"), "", FALSE);
    m_chkUse.CalcFixSize(0, TRUE);
    // Use starts ticked; the OnUse call at the end makes the other controls' enabled state match
    // it.
    m_chkUse.SetCheck(1);

    m_cbFilm.SetTooltipText(_Text("FilmType", 1), TRUE);
    // Item data holds the film id, which both OnFilmTypeChange and GetSettings read back, so no
    // code depends on the list's order.
    m_cbFilm.SetItemData(m_cbFilm.AddString(_Text("FujiRVP")), kFilmFujiRVP);
    m_cbFilm.SetItemData(m_cbFilm.AddString(_Text("KodakTMax100")), kFilmKodakTMax100);
    // Selecting by code sends no CBN_SELCHANGE, so OnFilmTypeChange does not run here and the
    // option boxes keep the visibility set below.
    m_cbFilm.SetCurSel(0);

    // Light Priority takes Portrait's place and Proof Black the row below: the black-and-white film shows
    // them where the colour film shows Portrait.
    m_chkPortrait.SetCheck(0);
    _SetupCheck(m_chkPortrait, "Portrait");
    // Portrait's rectangle in client coordinates is the anchor: the two black-and-white boxes take
    // its left and top but keep their own width and height.
    CRect portrait;
    m_chkPortrait.GetWindowRect(&portrait);
    ScreenToClient(&portrait);
    CRect rc;
    m_chkLightPriority.GetWindowRect(&rc);
    m_chkLightPriority.MoveWindow(portrait.left, portrait.top, rc.Width(), rc.Height(), TRUE);
    m_chkLightPriority.ShowWindow(SW_HIDE);
    m_chkLightPriority.SetCheck(1);
    _SetupCheck(m_chkLightPriority, "LightPriority");
    m_chkProofBlack.GetWindowRect(&rc);
    // Proof Black is placed 20 client pixels below the anchor.
    m_chkProofBlack.MoveWindow(portrait.left, portrait.top + 20, rc.Width(), rc.Height(), TRUE);
    m_chkProofBlack.ShowWindow(SW_HIDE);
    m_chkProofBlack.SetCheck(0);
    _SetupCheck(m_chkProofBlack, "ProofBlack");

    struct Slider
    {
        Tembra::CUSlider& slider;
        int low, high, pos;
        const char* key;
    };
    // Exposure runs -8..8 from 0, Sharpen 0..5 from 5, Chroma -10..10 from 0; each arrow or page
    // key moves one step.
    for (const Slider& s : {Slider{m_sliderExposure, -8, 8, 0, "Exposure"}, Slider{m_sliderSharpen, 0, 5, 5, "Sharpen"},
                            Slider{m_sliderChroma, -10, 10, 0, "Chroma"}}) {
        s.slider.SetRange(s.low, s.high, TRUE);
        s.slider.SetLineSize(1);
        s.slider.SetPageSize(1);
        // A trackbar places its thumb when the position changes: through the far end to the default.
        s.slider.SetPos(s.pos == s.high ? s.low : s.high);
        // Sharpen's default 5 equals its high end, so it passes through 0 first; Exposure and
        // Chroma pass through 8 and 10 before settling on 0.
        s.slider.SetPos(s.pos);
        s.slider.SetTooltipText(_Text(s.key, 1), TRUE);
    }
    // Chroma's 21 positions get a tick every second step.
    m_sliderChroma.SetTicFreq(2);

    SetDlgItemText(IDC_SIM_FILMLABEL, _Text("FilmType", 0));
    SetDlgItemText(IDC_SIM_EXPOSURELABEL, _Text("Exposure", 0));
    SetDlgItemText(IDC_SIM_CHROMALABEL, _Text("Chroma", 0));
    SetDlgItemText(IDC_SIM_SHARPENLABEL, _Text("Sharpen", 0));
    SetDlgItemText(IDC_SIM_EVLABEL, _Text("EV"));
    // Applies the Use box's starting tick so the rest of the page starts enabled.
    OnUse();
    return TRUE;
}

void CDlgFilmSim::OnUse()
{
    // The Use box itself is the exception passed to _EnableAllBut, and the other controls follow
    // its tick.
    _EnableAllBut(IDC_SIM_USE, m_chkUse.GetCheck() == 1);
}

void CDlgFilmSim::OnFilmTypeChange()
{
    const int sel = m_cbFilm.GetCurSel();
    // With no selection, CB_ERR matches neither test below, so all three option boxes are hidden.
    const DWORD_PTR film = sel == CB_ERR ? (DWORD_PTR)CB_ERR : m_cbFilm.GetItemData(sel);
    const bool colour = film == 1 || film == 2 || film == 4;
    const bool blackAndWhite = film == kFilmKodakTMax100;
    m_chkPortrait.ShowWindow(colour ? SW_SHOW : SW_HIDE);
    m_chkLightPriority.ShowWindow(blackAndWhite ? SW_SHOW : SW_HIDE);
    m_chkProofBlack.ShowWindow(blackAndWhite ? SW_SHOW : SW_HIDE);
}

FilmSettings CDlgFilmSim::GetSettings() const
{
    FilmSettings settings;
    settings.bUse = m_chkUse.GetCheck() == 1;
    const int sel = m_cbFilm.GetCurSel();
    // No selection reads as kFilmNone, and item data other than the two listed ids also becomes
    // kFilmNone, so nFilm is always one of the three.
    const DWORD_PTR film = sel == CB_ERR ? (DWORD_PTR)kFilmNone : m_cbFilm.GetItemData(sel);
    settings.nFilm = film == kFilmFujiRVP || film == kFilmKodakTMax100 ? (int)film : kFilmNone;
    settings.nExposure = m_sliderExposure.GetPos();
    settings.nChroma = m_sliderChroma.GetPos();
    // Each option box is read whatever its visibility, so a hidden box still passes on its tick.
    settings.bPortrait = m_chkPortrait.GetCheck() == 1;
    settings.bLightPriority = m_chkLightPriority.GetCheck() == 1;
    settings.bProofBlack = m_chkProofBlack.GetCheck() == 1;
    settings.nSharpen = m_sliderSharpen.GetPos();
    return settings;
}

BOOL CDlgFilmSim::ApplyFilm(CTbImage& dst, CTbImage& src, Tembra::CUProgress* progress, int share)
{
    // The settings are read afresh at every call, so each render uses the controls as they stand
    // at that moment.
    CFilmProgressBar bar(progress);
    return RenderFilm(dst, src, GetSettings(), bar.Get(), share);
}
